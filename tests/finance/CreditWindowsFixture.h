#pragma once
// What the tests of the cheques, credit-sales, client-account, origins and
// notices windows share: a program folder with a real data file made by the
// schema creation, scripted boxes, rows added straight into the tables, and
// the windows' controls found by name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "ledgers/Books.h"
#include "platform/ChangeLabel.h"
#include "platform/Database.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PtBr.h"
#include "support/NewDataFile.h"
#include "support/OperatorSteps.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"
#include "support/Postings.h"

class CreditWindowsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Forms::discardAll();
        flush();
        // The customisation is in the settings before the data file is made:
        // the schema creation reads it.
        ArquivoConfig = home.file("config.ini");
        ASSERT_TRUE(WriteIni("Config", "Personalizacao", "1-1"));
        ASSERT_TRUE(openNewDataFile(home, QStringLiteral("Oficina Teste")));
    }
    void TearDown() override {
        Forms::discardAll();
        flush();
        resetProgramValues();
    }
    static void flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    Database& db() { return BancoDados(); }
    static QString day(const QDate& d) { return PtBr::toDbDate(d); }
    const QDate today = QDate::currentDate();

    // Opens the window in `mode` as the menu does.
    template <class T>
    T* open(int mode = ModoNormal) {
        ModoAbertura = static_cast<qint16>(mode);
        T* f = qobject_cast<T*>(Forms::show(Forms::nameOf<T>()));
        if (f) QApplication::setActiveWindow(f);
        return f;
    }
    template <class T = QWidget>
    T* ctl(QWidget* w, const char* name) {
        auto* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString label(QWidget* w, const char* name) { return ctl<QLabel>(w, name)->text(); }
    ListView* list(QWidget* w, const char* name = "Lista") { return ctl<ListView>(w, name); }
    // The row whose first column reads `code` ("0000"), 0 when none.
    static int rowOf(ListView* l, qint64 code) { return listRowOf(l, code); }
    // The field is the one its window gives the focus to, its text selected.
    static bool focusedAndSelected(QWidget* field);
    qint64 addClient(const QString& nome, const QString& fone = QStringLiteral("(11) 2222-3333")) {
        return db().insert("Clientes", {{"DataCadastro", "2024-03-05 00:00:00"},
                                        {"Nome", nome},
                                        {"Fone1", fone},
                                        {"Celular", "(11) 99999-0000"}});
    }
    qint64 addOrder(qint64 client, qint64 vehicle = 0, bool paid = false) {
        return db().insert("OrdemServico", {{"CodCliente", client},
                                            {"CodVeiculo", vehicle},
                                            {"DataIn", day(today)},
                                            {"Valor", 100.0},
                                            {"EmAberto", 0},
                                            {"Pago", paid ? 1 : 0}});
    }
    qint64 accountRow(qint64 client, const QDate& d, const QString& text, qint64 cents, bool in) {
        const Books::PostResult r = Books::LancaNoLivro(
            db(), posting(Books::Book::ContaFiado, d, cents,
                          in ? Books::Direction::In : Books::Direction::Out, text, client));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.codigo;
    }
    // A sale on credit of order `order` to `client`, made today, due on `due`.
    qint64 addSale(qint64 order, qint64 client, double valor, const QDate& due,
                   bool pago = false) {
        return db().insert("Fiados", {{"CodOs", order},
                                      {"CodCliente", client},
                                      {"Data", day(today)},
                                      {"Valor", valor},
                                      {"Vencimento", day(due)},
                                      {"Pago", pago ? 1 : 0}});
    }
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    TempProgramFolder home;
    ScriptedDialogs boxes;
};

inline bool CreditWindowsFixture::focusedAndSelected(QWidget* field) {
    if (!field || field->window()->focusWidget() != field) return false;
    if (auto* e = qobject_cast<QLineEdit*>(field)) return e->selectedText() == e->text();
    return true;
}
