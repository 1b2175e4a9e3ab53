/*
 * Each test starts on a fresh data file with two operators and operator 1 signed in, and ends by
 * discarding the open windows and resetting the program values, so that one test's windows do not
 * carry into the next. The members at the bottom are built before SetUp runs, in declaration
 * order, so the print capture is tied to the recorder before any window opens. The helpers find
 * controls by object name, post rows into a book and read the balances back in cents.
 */
#pragma once
// What the finance window tests share: a program folder with a real data file
// made by the schema creation, an administrator (1) and a clerk (2), the
// scripted boxes, the printer captured by a recorder, and helpers to post
// rows and read balances.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "common/ReportOutput.h"
#include "ledgers/Books.h"
#include "platform/Database.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PrintRecorder.h"
#include "platform/PtBr.h"
#include "shell/StartUp.h"
#include "support/NewDataFile.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"
#include "support/Postings.h"

class FinanceFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(startOnNewDataFile());
        // The Senha table is made here only when it is absent, because the insert below needs it
        // either way.
        if (!db().hasTable(QStringLiteral("Senha"))) CreateSenhaTable(db());
        ASSERT_TRUE(db().exec(QStringLiteral(
            "INSERT INTO Senha (Codigo, Nome, Senha, Admin) VALUES (1, 'ADM', 'x', 1), "
            "(2, 'CAIXA', 'x', 0)")));
        // Operator 1 is the administrator inserted just above.
        CodOperador = 1;
    }
    void TearDown() override {
        Forms::discardAll();
        resetProgramValues();
    }

    static Database& db() { return BancoDados(); }

    // A registered client with a closed, unpaid order of theirs.
    static void clientWithClosedOrder(qint64 client, qint64 order) {
        ASSERT_TRUE(db().exec("INSERT INTO Clientes (Codigo, Nome) VALUES (?, ?)",
                              {client, QStringLiteral("TRANSPORTES ALFA")}));
        ASSERT_TRUE(
            db().exec("INSERT INTO OrdemServico (Codigo, CodCliente, EmAberto, Pago) VALUES "
                      "(?, ?, 0, 0)",
                      {order, client}));
    }

    // Returns null when no child of type T has that name. The EXPECT then records a non-fatal
    // failure naming the control, so a caller that uses the pointer needs its own ASSERT.
    template <class T>
    T* ctl(QWidget* w, const char* name) {
        auto* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void click(QWidget* w, const char* button) {
        QTest::mouseClick(ctl<QPushButton>(w, button), Qt::LeftButton);
    }
    void type(QWidget* w, const char* field, const QString& text) {
        auto* e = ctl<QLineEdit>(w, field);
        e->setFocus();
        // setText replaces the text without key events, so the field's keystroke handling is not
        // exercised here.
        e->setText(text);
    }

    // Returns the posted row's Codigo. A failed post is a non-fatal failure, and the function
    // still returns whatever codigo the result holds.
    qint64 post(Books::Book book, const QDate& date, qint64 cents,
                Books::Direction d = Books::Direction::In,
                const QString& text = QStringLiteral("MOVIMENTO"), qint64 client = 0) {
        const Books::PostResult r =
            Books::LancaNoLivro(db(), posting(book, date, cents, d, text, client));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.codigo;
    }
    // (Data, Saldo in cents) of a book in (Data, Codigo) order.
    std::vector<std::pair<QDate, qint64>> chain(Books::Book book, qint64 client = 0) {
        std::vector<std::pair<QDate, qint64>> out;
        // Only the client account book is filtered by client. For the other books the client
        // argument is ignored and no parameter is bound.
        const bool account = book == Books::Book::ContaFiado;
        for (const QVariantList& r :
             db().rows(QStringLiteral("SELECT Data, Saldo FROM %1%2 ORDER BY Data, Codigo")
                           .arg(Books::tableName(book),
                                account ? QStringLiteral(" WHERE CodCliente = ?") : QString()),
                       account ? QVariantList{client} : QVariantList{}))
            out.emplace_back(PtBr::fromDb(r[0])->date(), PtBr::toCents(r[1].toDouble()));
        return out;
    }
    // Every balance is the running sum of the rows before it.
    void expectChained(Books::Book book, qint64 client = 0) {
        const bool account = book == Books::Book::ContaFiado;
        qint64 running = 0;
        for (const QVariantList& r : db().rows(
                 QStringLiteral("SELECT Entrada, Saida, Saldo FROM %1%2 ORDER BY Data, Codigo")
                     .arg(Books::tableName(book),
                          account ? QStringLiteral(" WHERE CodCliente = ?") : QString()),
                 account ? QVariantList{client} : QVariantList{})) {
            // A row with a null Entrada counts as an exit. For example, Entrada 100.00 and then
            // Saida 30.00 give running totals of 10000 and then 7000 cents, and each is compared
            // to that row's Saldo.
            running +=
                r[0].isNull() ? -PtBr::toCents(r[1].toDouble()) : PtBr::toCents(r[0].toDouble());
            EXPECT_EQ(PtBr::toCents(r[2].toDouble()), running);
        }
    }
    qint64 count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    static QStringList trimmed(const QStringList& lines) {
        QStringList out;
        for (QString s : lines) {
            while (s.endsWith(' ')) s.chop(1);
            out.append(s);
        }
        return out;
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
    PrintRecorder printer;
    // Declared after printer, so the recorder already exists when the capture is built from it.
    PrinterOutput::Capture capture{printer};
    // Fixed when the fixture is constructed, so the rows and the comparisons in one test all use
    // the same day.
    const QDate today = QDate::currentDate();
};
