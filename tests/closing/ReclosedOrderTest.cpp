// An order closed on one payment form, reopened with more work and closed
// again on another: the order keeps a payment form whose breakdown reaches
// every payment it has, the breakdown lists them all, and the printed order
// tells the money received before apart from what is still open, with its
// due dates.
#include <QRadioButton>

#include "closing/OrderPrinting.h"
#include "closing/ReclosingFixture.h"
#include "common/ReportOutput.h"
#include "finance/Accounts.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"
#include "platform/PrintRecorder.h"
#include "platform/PrintSurface.h"
#include "reports/frmRelatorio.h"
#include "shell/frmRelaPreVisualiza.h"
#include "support/Shots.h"

namespace {

class ReclosedOrder : public ReclosingFixture {
  protected:
    static QString day(int days) { return PtBr::date(QDate::currentDate().addDays(days)); }

    // ---- closing and reopening, as the operator does it ----

    struct Row {
        int document;  // 0 cash, 1 on credit, 2 post-dated cheque
        int days;
        const char* amount;
    };
    void closeCustom(const std::vector<Row>& plan) {
        ASSERT_TRUE(handOver(os));
        tab(5);
        int cheques = 0;
        for (size_t i = 0; i < plan.size(); ++i) {
            typeAndLeave(edit("txtParcela_5"), QString::number(i + 1));
            typeAndLeave(edit("txtData_5"), day(plan[i].days));
            typeAndLeave(edit("txtValor_5"), QString::fromLatin1(plan[i].amount));
            ctl<QRadioButton>(pagto_, QStringLiteral("optDocumento_%1").arg(plan[i].document))
                ->setChecked(true);
            click(button("btnItemAdd"));
            cheques += plan[i].document == 2;
        }
        boxes_.answer(MsgResult::Yes);
        for (int c = 0; c < cheques; ++c)
            boxes_.answerInput("ITAU").answerInput("1").answerInput(QString::number(100 + c));
        boxes_.answer(MsgResult::No);  // no printout
        click(button("btnFechar_5"));
        ASSERT_TRUE(bothClosed());
    }
    void closeCash() {
        ASSERT_TRUE(handOver(os));
        tab(0);
        close(0);
        ASSERT_TRUE(bothClosed());
    }
    void closeBooklet() {
        ASSERT_TRUE(handOver(os));
        tab(2);
        close(2);
        ASSERT_TRUE(bothClosed());
    }
    void closeCheque(int days) {
        ASSERT_TRUE(handOver(os));
        tab(1);
        type(ctl<QComboBox>(pagto_, "txtBanco_1"), "ITAU");
        typeAndLeave(edit("txtConta_1"), "1");
        typeAndLeave(edit("txtNumCheque_1"), "77");
        type(edit("txtData_1"), QDate::currentDate().addDays(days).toString("ddMMyyyy"));
        close(1);
        ASSERT_TRUE(bothClosed());
    }
    // A 30,00 service added to the reopened order.
    void addService() {
        item(os, servico, 1, "BALANCEAMENTO", 30, "S");
        ASSERT_TRUE(db().exec("UPDATE OrdemServico SET Valor = Valor + 30 WHERE Codigo = ?", {os}));
    }

    // ---- what the data file holds, read plainly ----

    QString value(const QString& sql, const QVariantList& p = {}) {
        return db().scalar(sql, p).toString();
    }
    // A date column as the lists show it.
    QString dayOf(const QString& sql, const QVariantList& p = {}) {
        const auto d = PtBr::fromDb(db().scalar(sql, p));
        return d ? PtBr::date(d->date()) : QString();
    }

    // ---- the order as the query window shows it ----

    frmOSConsulta* showOrder() {
        Forms::discardAll();
        ModoAbertura = ModoVerOS;
        CodRegistro = static_cast<qint32>(os);
        return Forms::show<frmOSConsulta>();
    }
    // The rows of the breakdown the query window's "Pagamento" opens.
    QVector<QStringList> breakdown(frmOSConsulta* w) {
        auto* b = ctl<QPushButton>(w, "btnPagtoInfo");
        EXPECT_TRUE(b->isEnabled());
        if (!b->isEnabled()) return {};
        b->click();
        QCoreApplication::processEvents();
        auto* report = Forms::find<frmRelatorio>();
        EXPECT_NE(report, nullptr);
        if (!report) return {};
        QVector<QStringList> rows;
        auto* list = ctl<ListView>(report, "Lista");
        for (int i = 1; i <= list->count(); ++i) rows.push_back(list->row(i));
        return rows;
    }

    // The printed texts of the order as the closing window prints it in
    // `layout`, its new payment on the cash tab.
    QStringList printed(int layout) {
        PrintRecorder printer;
        PrinterOutput::Capture capture(printer);
        if (layout == 1) pagto_->ImprimeOS(Closing::TabAVista);
        if (layout == 2) pagto_->PrintOSLay2(OrderPrinting::AcaoImprimir, Closing::TabAVista);
        if (layout == 3) pagto_->PrintOSLay3(OrderPrinting::AcaoImprimir, Closing::TabAVista);
        QStringList texts;
        for (const PrintRecorder::Text& t : printer.texts()) texts << t.text.trimmed();
        return texts;
    }
};

}  // namespace

// The order keeps a payment form whose breakdown opens, and the breakdown
// lists every payment of the order: the earlier plan and the new payment,
// whichever forms the two closings took.
TEST_F(ReclosedOrder, KeepsAFormWhoseBreakdownListsEveryPayment) {
    const QString today = day(0);
    const QString carne = QStringLiteral("CARNÊ Nº ") + PtBr::code(os) + QStringLiteral("-01");
    const QString receivables =
        QStringLiteral("SELECT %1 FROM ContasReceber ORDER BY Codigo LIMIT 1 OFFSET ?");
    struct Case {
        const char* name;
        std::function<void()> first, second;
        QString form;
        // The rows expected, built from the data file's own rows.
        std::function<QVector<QStringList>()> rows;
    };
    const std::vector<Case> cases = {
        {"custom plan, then cash",
         [&] {
             closeCustom({{0, 0, "60"}, {1, 60, "40"}});
         },
         [&] { closeCash(); }, "PAGAMENTO PERSONALIZADO",
         [&]() -> QVector<QStringList> {
             return {{"01", "PAGAMENTO À VISTA", "60,00", today, "Sim", today},
                     {"02", value(receivables.arg("Descricao"), {0}), "40,00", day(60), "Não", ""},
                     {"", "PAGAMENTO À VISTA", "30,00", today, "Sim", today}};
         }},
        {"booklet, then a post-dated cheque", [&] { closeBooklet(); }, [&] { closeCheque(20); },
         "PARCELADO CARNÊ",
         [&]() -> QVector<QStringList> {
             return {
                 {today, carne, "100,00", dayOf(receivables.arg("Vencimento"), {0}), "Não", ""},
                 {today, value(receivables.arg("Descricao"), {1}), "30,00", day(20), "Não", ""}};
         }},
        {"post-dated cheque, then a booklet", [&] { closeCheque(20); }, [&] { closeBooklet(); },
         "CHEQUE-PRÉ",
         [&]() -> QVector<QStringList> {
             return {{today, "ITAU", "1", "77", "100,00", day(20), "Não", ""},
                     {today, "", "", "", "30,00", dayOf(receivables.arg("Vencimento"), {1}), "Não",
                      carne}};
         }},
        {"cash, then a booklet", [&] { closeCash(); }, [&] { closeBooklet(); }, "PARCELADO CARNÊ",
         [&]() -> QVector<QStringList> {
             return {{today, carne, "30,00", dayOf(receivables.arg("Vencimento"), {0}), "Não", ""},
                     {today, "PAGAMENTO À VISTA", "100,00", today, "Sim", today}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber", "Fiados",
                                  "ContaFiado", "Pagamentos", "Estoque"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(
            db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'BALANCEAMENTO'", {os}));
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET EmAberto = 1, Pago = 0, DataOut = NULL, "
                      "DataPagto = NULL, FormaPagto = NULL, Valor = 100 WHERE Codigo = ?",
                      {os}));
        Forms::discardAll();
        boxes_.clear();
        c.first();
        reopenOrder();
        addService();
        c.second();
        EXPECT_EQ(value("SELECT FormaPagto FROM OrdemServico WHERE Codigo = ?", {os}), c.form);

        frmOSConsulta* w = showOrder();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ctl<QLabel>(w, "lblFormaPg")->text(), c.form);
        // "O.S. Paga" as the order's paid mark reads.
        EXPECT_EQ(ctl<QLabel>(w, "lblOsPaga")->text(),
                  db().scalar("SELECT Pago FROM OrdemServico WHERE Codigo = ?", {os}).toInt() != 0
                      ? "SIM"
                      : "NÃO");
        EXPECT_EQ(breakdown(w), c.rows());
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}

// An order closed once keeps the form its tab gives, as before.
TEST_F(ReclosedOrder, AFirstClosingWritesItsTabsForm) {
    closeCash();
    EXPECT_EQ(value("SELECT FormaPagto FROM OrdemServico WHERE Codigo = ?", {os}), "À VISTA");
    frmOSConsulta* w = showOrder();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(ctl<QPushButton>(w, "btnPagtoInfo")->isEnabled());
}

// The printed order of a reclosing, in each layout and in the copy the print
// offer prints after the closing: the money received before, and apart from
// it each amount still open with its due date, then the new payment. Nothing
// calls the open instalment a payment made.
TEST_F(ReclosedOrder, ThePrintoutTellsReceivedFromOpen) {
    ASSERT_TRUE(WriteIni("Config", "PrintFormaPagto", "S"));
    struct Case {
        const char* name;
        std::vector<Row> plan;
        QStringList lines;
        bool settleInPart = false;  // 15,00 of the on-credit instalment, the rest due in 90 days
        // Then reopened in Contas a Receber with the reversal declined: the
        // 15,00 stays in the cash book beside its part open again.
        bool reopenKeepingMoney = false;
    };
    const std::vector<Case> cases = {
        {"one instalment open",
         {{0, 0, "60"}, {1, 60, "40"}},
         {"Pagamentos anteriores recebidos: R$ 60,00.",
          "Em aberto: R$ 40,00 com vencimento em " + day(60) + ".",
          "Pagamento à vista no valor de R$ 30,00."}},
        {"an instalment settled in part",
         {{0, 0, "60"}, {1, 60, "40"}},
         {"Pagamentos anteriores recebidos: R$ 75,00.",
          "Em aberto: R$ 25,00 com vencimento em " + day(90) + ".",
          "Pagamento à vista no valor de R$ 30,00."},
         true},
        {"an instalment settled in part, reopened with its money kept",
         {{0, 0, "60"}, {1, 60, "40"}},
         {"Pagamentos anteriores recebidos: R$ 75,00.",
          "Em aberto: R$ 25,00 com vencimento em " + day(90) + ".",
          "Pagamento à vista no valor de R$ 30,00."},
         true, true},
        {"an instalment and a cheque open",
         {{0, 0, "50"}, {2, 60, "25"}, {1, 30, "25"}},
         {"Pagamentos anteriores recebidos: R$ 50,00.",
          "Em aberto: R$ 25,00 com vencimento em " + day(30) + ".",
          "Em aberto: R$ 25,00 com vencimento em " + day(60) + ".", "Total em aberto: R$ 50,00.",
          "Pagamento à vista no valor de R$ 30,00."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Caixa", "Banco1", "Banco2", "Cheques", "ContasReceber", "Fiados",
                                  "ContaFiado", "Pagamentos", "Estoque"})
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM ") + table));
        ASSERT_TRUE(
            db().exec("DELETE FROM OSPecas WHERE CodOS = ? AND Descricao = 'BALANCEAMENTO'", {os}));
        ASSERT_TRUE(
            db().exec("UPDATE OrdemServico SET EmAberto = 1, Pago = 0, DataOut = NULL, "
                      "DataPagto = NULL, FormaPagto = NULL, Valor = 100 WHERE Codigo = ?",
                      {os}));
        Forms::discardAll();
        boxes_.clear();
        closeCustom(c.plan);
        if (c.settleInPart) {
            Accounts::Settlement part;
            part.receivable = db().scalar("SELECT MIN(Codigo) FROM ContasReceber").toLongLong();
            part.partial = true;
            part.paymentDate = QDate::currentDate();
            part.paidCents = 1500;
            part.newDue = QDate::currentDate().addDays(90);
            ASSERT_TRUE(Accounts::Settle(db(), part).ok);
            if (c.reopenKeepingMoney) {
                ASSERT_TRUE(
                    Accounts::Reopen(db(), Accounts::Table::Receber, part.receivable, false).ok);
                ASSERT_EQ(db().scalar("SELECT COUNT(*) FROM ContasReceber WHERE IFNULL(Pago, 0) "
                                      "= 0 AND Descricao NOT LIKE 'CHEQUE%'")
                              .toInt(),
                          2);
            }
        }
        reopenOrder();
        addService();
        for (int layout : {1, 2, 3}) {
            SCOPED_TRACE(layout);
            ASSERT_TRUE(WriteIni("Config", "LayoutOS", QString::number(layout)));
            Forms::discardAll();
            ASSERT_TRUE(handOver(os));
            const QStringList texts = printed(layout);
            const qsizetype at = texts.indexOf(c.lines.first());
            ASSERT_GE(at, 0) << texts.join('\n').toStdString();
            EXPECT_EQ(texts.mid(at, c.lines.size()), c.lines) << texts.join('\n').toStdString();
            for (const QString& t : texts) {
                EXPECT_FALSE(t.startsWith("Pagamentos anteriores no valor")) << t.toStdString();
                EXPECT_LE(t.size(), 96) << t.toStdString();
            }
        }
        // The copy the print offer prints after the closing reads the same.
        Forms::discardAll();
        ASSERT_TRUE(WriteIni("Config", "LayoutOS", "1"));
        ASSERT_TRUE(handOver(os));
        PrintRecorder printer;
        PrinterOutput::Capture capture(printer);
        boxes_.answer(MsgResult::Yes).answer(MsgResult::Yes).answer(MsgResult::No);
        tab(0);
        click(button("btnFechar_0"));
        ASSERT_TRUE(bothClosed());
        QStringList texts;
        for (const PrintRecorder::Text& t : printer.texts()) texts << t.text.trimmed();
        const qsizetype at = texts.indexOf(c.lines.first());
        ASSERT_GE(at, 0) << texts.join('\n').toStdString();
        EXPECT_EQ(texts.mid(at, c.lines.size()), c.lines) << texts.join('\n').toStdString();
        EXPECT_TRUE(boxes_.allAnswered()) << boxes_.texts().join('|').toStdString();
    }
}

// A picture of the reclosed order's printout in the preview, for a person to
// look at. By hand:
// VELUTRA_PICTURES=1 SHOTS_DIR=/tmp/shots xvfb-run -s "-screen 0 1366x768x24"
// tests/test_closing --gtest_filter='*ReclosedPrintoutShot*'
TEST_F(ReclosedOrder, ReclosedPrintoutShot) {
    MAKES_PICTURES_ON_REQUEST();
    ASSERT_TRUE(WriteIni("Config", "PrintFormaPagto", "S"));
    closeCustom({{0, 0, "60"}, {1, 60, "40"}});
    reopenOrder();
    addService();
    for (int layout : {2, 3}) {
        Forms::discardAll();
        ASSERT_TRUE(handOver(os));
        if (layout == 2) pagto_->PrintOSLay2(OrderPrinting::AcaoVisualizar, Closing::TabAVista);
        if (layout == 3) pagto_->PrintOSLay3(OrderPrinting::AcaoVisualizar, Closing::TabAVista);
        auto* preview = Forms::find<frmRelaPreVisualiza>();
        ASSERT_NE(preview, nullptr);
        preview->setWindowState(Qt::WindowNoState);
        preview->resize(1366, 768);
        Shots::save(preview, QStringLiteral("reclosed-printout-layout%1.png").arg(layout),
                    QStringLiteral("/tmp/shots"));
    }
}
