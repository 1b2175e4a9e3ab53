/*
 * Shows four lists in a two-by-two grid, each under its caption, filled from Notices for the
 * current date. The constructor builds the grid, a hidden Command1 button and a Fechar button.
 * Form_Load then titles the window with the span Notices::firstDay and Notices::lastDay give for
 * today, defines each list's columns and calls Command1_Click. Command1_Click reads the database
 * and replaces every list's rows, so the columns already exist when the rows arrive.
 */
#include "finance/frmInfoAviso.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "finance/Notices.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "registers/RegisterCommon.h"

VELUTRA_REGISTER_FORM(frmInfoAviso)

frmInfoAviso::frmInfoAviso() {
    setWindowTitle(QStringLiteral("Vencimento de Contas"));
    const QString captions[4] = {
        QStringLiteral("Contas a Pagar:"), QStringLiteral("Contas a Receber:"),
        QStringLiteral("Cheques a Receber:"), QStringLiteral("Pendências de Clientes:")};
    auto* g = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Lista_[i] = new ListView(this);
        Lista_[i]->setObjectName(QStringLiteral("Lista_%1").arg(i));
        Lista_[i]->setSortOnHeaderClick(false);
        QLabel* l = Registers::label(this, captions[i], Lista_[i]);
        l->setObjectName(QStringLiteral("Rotulos_%1").arg(i));
        auto* cell = new QVBoxLayout;
        cell->addWidget(l);
        // Stretch 1 gives the cell's spare height to the list rather than to its caption.
        cell->addWidget(Lista_[i], 1);
        // Index i becomes grid row i / 2 and column i % 2: payables at (0,0), receivables at
        // (0,1), cheques at (1,0) and client pendencies at (1,1).
        g->addLayout(cell, i / 2, i % 2);
    }
    Command1_ =
        Registers::button(this, QStringLiteral("Command1"), QStringLiteral("Preenche"), QString());
    // Hidden yet still connected below, so refilling happens through direct calls such as the one
    // in Form_Load.
    Command1_->hide();
    // The window has no Voltar of its own in the lists' windows' sense; a
    // Fechar button (and Escape) closes it.
    btnFechar_ = Registers::button(this, QStringLiteral("btnFechar"), QStringLiteral("Fechar"),
                                   QStringLiteral("Clique aqui para voltar à Tela Inicial"));
    auto* main = new QVBoxLayout(this);
    main->addLayout(g, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnFechar_);
    main->addLayout(row);
    resize(940, 520);
    setCancelButton(btnFechar_);
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(btnFechar_, &QPushButton::clicked, this, [this] { unload(); });
}

void frmInfoAviso::Form_Load() {
    const QDate today = QDate::currentDate();
    setWindowTitle(NomeEmpresa + QStringLiteral(" - [Vencimento de Contas de: ") +
                   PtBr::date(Notices::firstDay(today)) + QStringLiteral(" à ") +
                   PtBr::date(Notices::lastDay(today)) + QStringLiteral("]"));
    CentreForm(this, 0);
    // The first three lists share one layout of description, amount and due date; clearing first
    // keeps a repeated load from adding the columns twice.
    for (int i = 0; i < 3; ++i) {
        Lista_[i]->clearColumns();
        Lista_[i]->addColumn(QStringLiteral("Descrição"), 2800);
        Lista_[i]->addColumn(QStringLiteral("Valor"), 1200, Qt::AlignRight);
        Lista_[i]->addColumn(QStringLiteral("Vencimento"), 1300);
    }
    Lista_[3]->clearColumns();
    // A client's name, the headers and the dates whole.
    Lista_[3]->addColumn(QStringLiteral("Nome Cliente"), 2800);
    Lista_[3]->addColumn(QStringLiteral("Saldo Devedor"), 1500, Qt::AlignRight);
    Lista_[3]->addColumn(QStringLiteral("Data Últ. Registro"), 2000, Qt::AlignHCenter);
    Command1_Click();
}

void frmInfoAviso::Command1_Click() {
    Database& db = BancoDados();
    const QDate today = QDate::currentDate();
    Lista_[0]->setRows(Notices::payables(db, today));
    Lista_[1]->setRows(Notices::receivables(db, today));
    Lista_[2]->setRows(Notices::cheques(db, today));
    // Client balances are read without a date, unlike the three lists above.
    Lista_[3]->setRows(Notices::clientBalances(db));
}
