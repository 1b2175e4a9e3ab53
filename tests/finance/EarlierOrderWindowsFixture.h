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
    frmOSAltera* alteration() {
        auto* w = Forms::show<frmOSAltera>();
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(kOrder));
        w->txtCodOS_LostFocus();
        return w;
    }
    // The order put back in the open: "O.S. em aberto" Sim, saved (the
    // operator confirms "Confirma Alteração"); the windows as `after` says.
    void reopenOrder(Windows after = Windows::Kept) {
        frmOSAltera* w = alteration();
        ASSERT_NE(w, nullptr);
        ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
        ctl<QRadioButton>(w, "optSim2")->setChecked(true);
        ctl<QPushButton>(w, "btnIncluir")->click();
        w->unload();
        if (after == Windows::Closed) Forms::discardAll();
        ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1);
    }
    // The line of `what` selected and taken off; every window closed after.
    void removeLine(const QString& what) {
        frmOSAltera* w = alteration();
        ASSERT_NE(w, nullptr);
        auto* lista = ctl<ListView>(w, "Lista");
        int at = 0;
        for (int i = 1; i <= lista->count(); ++i)
            if (lista->row(i).join('|').contains(what)) at = i;
        ASSERT_GT(at, 0) << what.toStdString();
        lista->setSelectedIndex(at);
        QTest::mouseClick(ctl<QPushButton>(w, "btnItemRemove"), Qt::LeftButton);
        w->unload();
        Forms::discardAll();
    }

    // ---- the closing ----

    // The order query in its closing mode: the order's row clicked, its
    // closing button pressed; the payment window.
    frmOSFormaPagto* handOver() {
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        EXPECT_NE(query, nullptr);
        if (!query) return nullptr;
        auto* list = ctl<ListView>(query, "Lista");
        for (int i = 1; i <= list->count(); ++i)
            if (list->text(i) == PtBr::code(kOrder)) {
                const QRect r = list->visualRect(list->model()->index(i - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        ctl<QPushButton>(query, "btnFechar")->click();
        return Forms::find<frmOSFormaPagto>();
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
        ModoAbertura = ModoNormal;
        f = qobject_cast<Window*>(Forms::show(QString::fromLatin1(name)));
        ASSERT_NE(f, nullptr);
        if (auto* start = f->template findChild<QDateEdit*>("txtDataInicio"))
            start->setDate(today.addYears(-1));
        if (auto* end = f->template findChild<QDateEdit*>("txtDataFim"))
            end->setDate(today.addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        auto* l = ctl<ListView>(f, "Lista");
        const int i = listRowOf(l, row);
        ASSERT_GT(i, 0) << name << " row " << row << " not listed";
        l->setSelectedIndex(i);
        f->Lista_ItemClick(i);
    }

    // What a reclosing's message said is to be given back, in cents.
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const QRegularExpressionMatch m = back.match(said);
        if (!m.hasMatch()) return 0;
        return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
               m.captured(2).toLongLong();
    }
};
