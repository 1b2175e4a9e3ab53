// Counter steps for an order of 65,00 closed on a cheque, a booklet, the client's
// account or a custom plan, reopened and closed again with the other windows
// kept open. Shared by the reclosing test files.
//
// At the counter, as a new operator works it through the real windows: orders of 65,00 (a 25,00 filter and 40,00 of service) closed in a
// booklet at 3%, on the client's account and on a post-dated cheque; amounts
// typed down in "Alterar" and settled, items taken off and the orders closed
// again, reversals after a reclosing, and money windows left open across a
// reclosing. After each step every book, the client's account and the open
// documents are read back with plain SQL and held against the workshop
// owner's own arithmetic: the money in equals what the order now charges,
// plus what the closing said is to be given back.
#pragma once
#include <QRegularExpression>
#include <functional>
#include "closing/CounterFixture.h"

namespace {

class ReclosingKeepingSteps : public AtTheCounter {
  protected:
    // An open order of 65,00: a filter of 25,00 and 40,00 of service.
    qint64 order65() {
        const qint64 o = order(silva, gol);
        item(o, filtro, 1, "FILTRO", 25, "P");
        item(o, servico, 1, "MAO DE OBRA", 40, "S");
        EXPECT_TRUE(db().exec("UPDATE OrdemServico SET Valor = 65 WHERE Codigo = ?", {o}));
        return o;
    }
    void closeChequePre(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabChequePre);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "12345");
        typeAndLeave(edit("txtNumCheque_1"), "777");
        type(edit("txtData_1"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(Closing::TabChequePre, {MsgResult::Yes, MsgResult::No});
    }
    void closeBooklet(qint64 o, int instalments) {
        ASSERT_TRUE(handOver(o));
        tab(Closing::TabCarne);
        for (int i = 1; i < instalments; ++i) click(button("btnParcelasAdd_2"));
        closeOn(Closing::TabCarne, {MsgResult::Yes, MsgResult::No});
    }
    // "Outros": the whole order debited on the client's account.
    void closeOnAccount(qint64 o) {
        ASSERT_TRUE(handOver(o));
        tab(4);
        type(edit("txtData_4"), QDate::currentDate().addDays(30).toString("ddMMyyyy"));
        closeOn(4, {MsgResult::Yes, MsgResult::No});
    }
    void closeCustomOnCredit(qint64 o) {
        ASSERT_TRUE(handOver(o));
        typeCustom({{1, 30, "65"}});
        closeOn(Closing::TabPersonalizado, {MsgResult::Yes, MsgResult::No});
    }
    // Whatever the window asks answered Yes (its posting or reversal).
    void yesToAll(const std::function<void()>& action) {
        boxes_.setLenient(true);
        action();
        boxes_.setLenient(false);
    }
    // The reopened order closed again on the cash tab with what the window
    // asks; the closing's messages joined.
    QString recloseInCash(qint64 o) {
        EXPECT_TRUE(handOver(o));
        tab(0);
        const int before = boxes_.count();
        boxes_.setLenient(true);
        click(button("btnFechar_0"));
        boxes_.setLenient(false);
        EXPECT_TRUE(bothClosed()) << boxes_.texts().join(" | ").toStdString();
        return boxes_.texts().mid(before).join(" | ");
    }
    // "Altera O.S." opened on the order and closed again, every other window
    // left as it stands: "O.S. em aberto" Sim saved, or the line of `what`
    // taken off.
    frmOSAltera* alterationKeeping(qint64 o) {
        auto* w = Forms::show<frmOSAltera>();
        EXPECT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(o));
        w->txtCodOS_LostFocus();
        return w;
    }
    void reopenKeeping(qint64 o) {
        frmOSAltera* w = alterationKeeping(o);
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        boxes_.answer(MsgResult::Yes);  // "Confirma Alteração"
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        QCoreApplication::processEvents();
        ASSERT_EQ(sql("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {o}), 1);
    }
    void removeLineKeeping(qint64 o, const QString& what) {
        frmOSAltera* w = alterationKeeping(o);
        auto* lista = ctl<ListView>(w, "Lista");
        int at = 0;
        for (int i = 1; i <= lista->count(); ++i)
            if (lista->row(i).join('|').contains(what)) at = i;
        ASSERT_GT(at, 0) << what.toStdString();
        lista->setSelectedIndex(at);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemRemove"), Qt::LeftButton);
        w->unload();
        QCoreApplication::processEvents();
    }
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const QRegularExpressionMatch m = back.match(said);
        if (!m.hasMatch()) return 0;
        return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
               m.captured(2).toLongLong();
    }
    // The order's money in the three books, from the rows of its payments.
    qint64 inBooks(qint64 o) {
        qint64 sum = 0;
        for (const char* b : {"Caixa", "Banco1", "Banco2"})
            sum += sql(QStringLiteral("SELECT IFNULL(SUM(ROUND(IFNULL(Entrada, 0) * 100)), 0) - "
                                      "IFNULL(SUM(ROUND(IFNULL(Saida, 0) * 100)), 0) FROM %1 "
                                      "WHERE CodPagamento IN (SELECT Codigo FROM Pagamentos "
                                      "WHERE CodOs = ?)")
                           .arg(QLatin1String(b)),
                       {o});
        return sum;
    }
    qint64 openOf(qint64 o) {
        return sql(
            "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) "
            "= 0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
            {o});
    }
    qint64 receivableOf(qint64 o, const char* like) {
        return sql(QStringLiteral("SELECT MIN(Codigo) FROM ContasReceber WHERE Descricao LIKE "
                                  "'%1' AND CodPagamento IN (SELECT Codigo FROM Pagamentos "
                                  "WHERE CodOs = ?)")
                       .arg(QLatin1String(like)),
                   {o});
    }
    // Every row of the order's money, for a failure's message.
    std::string rowsOf(qint64 o) {
        QStringList out;
        const QString ofOrder =
            QStringLiteral("CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = %1)")
                .arg(o);
        out << rows("ContasReceber", "Codigo, Descricao, Valor, Pago", ofOrder);
        out << rows("Cheques", "Codigo, Valor, Pago", ofOrder);
        out << rows("Fiados", "Codigo, Valor, Pago", ofOrder);
        for (const char* b : {"Caixa", "Banco1", "Banco2", "ContaFiado"})
            out << rows(b, "Codigo, Descricao, Entrada, Saida", ofOrder);
        return out.join("\n").toStdString();
    }
};








}  // namespace
