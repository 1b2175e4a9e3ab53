#pragma once
// An earlier version's order at the order windows, as the operator works it:
// written as the earlier version left it (a vehicle and two typed lines,
// closed), put back in the open and changed in "Altera O.S.", handed over
// from the order query to the payment window and closed again on its cash
// tab. The steps say nothing of the boxes: the test's operator answers them.
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include "closing/frmOSFormaPagto.h"
#include "finance/OlderFileFixture.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"

class EarlierOrderWindows : public OlderFileFixture {
  protected:
    // Whether a step leaves the windows as they stand or closes them all.
    enum class Windows { Kept, Closed };

    // The order query, the payment window and "Altera O.S." ready to open,
    // and the order as the earlier version left it on `closed`: a vehicle,
    // two typed lines (REVISAO and MAO DE OBRA) of `line` reais each, the
    // order of their sum; marked closed again in the same write when
    // `markedClosed`.
    void earlierOrder(const QDate& closed, int line, bool markedClosed = false) {
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        const qint64 vehicle = add("Veiculos", {{"CodCliente", kClient},
                                                {"MarcaModelo", "VW GOL"},
                                                {"Ano", "2010"},
                                                {"Placas", "ABC1234"}});
        for (const char* what : {"REVISAO", "MAO DE OBRA"})
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", what},
                            {"ValorUnit", double(line)},
                            {"PSA", "A"}});
        ASSERT_TRUE(db().exec(
            QStringLiteral("UPDATE OrdemServico SET CodVeiculo = ?, DataIn = ?, DataOut = ?, "
                           "KM = '1000', Valor = ?%1 WHERE Codigo = ?")
                .arg(markedClosed ? QStringLiteral(", EmAberto = 0") : QString()),
            {vehicle, PtBr::toDbDate(closed), PtBr::toDbDate(closed), 2 * line, kOrder}));
    }

    // A cheque of the order of `cents` (numbered 100 + `n`), written on
    // `day`, not cleared, due on `due`, with its receivable naming it by its
    // code: instalment `n` ("CHEQUE CÓD 0031/0012-01"), or the one cheque of
    // a cheque-pré closing.
    enum class ChequeKind { Instalment, PostDated };
    struct ChequeRow {
        qint64 cheque = 0;
        qint64 receivable = 0;
    };
    ChequeRow chequeWithItsReceivable(qint64 cents, int n, const QDate& day, const QDate& due,
                                      ChequeKind kind = ChequeKind::Instalment) {
        ChequeRow row;
        row.cheque = add("Cheques", {{"CodOs", kOrder},
                                     {"Data", PtBr::toDbDate(day)},
                                     {"Banco", "BANCO"},
                                     {"Numero", QString::number(100 + n)},
                                     {"Valor", PtBr::fromCents(cents)},
                                     {"Vencimento", PtBr::toDbDate(due)},
                                     {"Pago", 0}});
        const QString text = kind == ChequeKind::PostDated
                                 ? PostingTexts::postDatedCheque(row.cheque, kOrder)
                                 : PostingTexts::instalmentCheque(row.cheque, kOrder, n);
        row.receivable = receivable(text, cents, day, due, true);
        return row;
    }

    // ---- "Altera O.S." ----

    // The alteration window on the order: its code typed and left.
    frmOSAltera* alteration() { return CounterSteps::alteration(kOrder); }
    // The order put back in the open: "O.S. em aberto" Sim, saved (the
    // operator confirms "Confirma Alteração"); the windows as `after` says.
    void reopenOrder(Windows after = Windows::Kept) {
        frmOSAltera* w = alteration();
        ASSERT_NE(w, nullptr);
        CounterSteps::reopenIn(w, nullptr);
        if (after == Windows::Closed) Forms::discardAll();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1);
    }
    // The line of `what` selected and taken off; every window closed after.
    void removeLine(const QString& what) {
        frmOSAltera* w = alteration();
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(CounterSteps::removeLineIn(w, what));
        Forms::discardAll();
    }

    // ---- the closing ----

    // The order query in its closing mode: the order's row clicked, its
    // closing button pressed; the payment window.
    frmOSFormaPagto* handOver() {
        auto* query = CounterSteps::queryToClose();
        if (!query) return nullptr;
        CounterSteps::clickOrderRow(query, kOrder);
        return CounterSteps::pressClose(query);
    }
    // The payment window's cash tab, its "Fechar" clicked: the order closed
    // on what it shows.
    void closeOnCashTab(frmOSFormaPagto* pay) {
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_0"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The order handed over and closed again on the cash tab, every window
    // closed after; what the payment window showed to pay (nothing when it
    // did not open). `why` gives a failure's message.
    std::optional<QString> closedAgainInCash(const std::function<std::string()>& why) {
        frmOSFormaPagto* pay = handOver();
        EXPECT_NE(pay, nullptr);
        if (!pay) return std::nullopt;
        const QString shown = ctl<QLabel>(pay, "lblValor")->text();
        closeOnCashTab(pay);
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << why();
        return shown;
    }
    // The order handed over, the payment window showing `charged` to pay,
    // and closed again on the cash tab; the windows as `after` says (kept:
    // those the test left open stay).
    void closeAgainInCash(const char* charged, Windows after,
                          const std::function<std::string()>& why) {
        frmOSFormaPagto* pay = handOver();
        ASSERT_NE(pay, nullptr);
        EXPECT_EQ(ctl<QLabel>(pay, "lblValor")->text(), QString::fromLatin1(charged)) << why();
        closeOnCashTab(pay);
        if (after == Windows::Closed) Forms::discardAll();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << why();
    }

    // ---- the book and cheques windows ----

    // The window `name` (the cash book or Relação de Cheques, an
    // administrator) listing a year either side of today, its row `row`
    // selected (clicked) in `f`.
    template <class Window>
    void selectInWindow(const char* name, qint64 row, Window*& f) {
        CounterSteps::selectInListing(name, row, f);
    }

    // What a reclosing's message said is to be given back, in cents.
    static qint64 givenBack(const QString& said) { return CounterSteps::givenBack(said); }
};
