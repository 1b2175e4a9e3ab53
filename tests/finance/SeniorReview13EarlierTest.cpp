// A senior review of an earlier version's order upgraded by the real first
// start and worked through the real windows (the cheques, "Altera O.S.", the
// order's reclosing, the settling), every question at its default; the money
// of the order and its open documents judged with plain SQL on the data file.
//
// (Apart from SeniorReview13Test.cpp: the counter's fixture and the
// earlier-file fixtures cannot meet in one source file.)
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "closing/frmOSFormaPagto.h"
#include "finance/EarlierOrderMoney.h"
#include "orders/frmOSAltera.h"
#include "orders/frmOSConsulta.h"

namespace {

// The operator at a reclosing's boxes: the closing confirmed, the print
// offer declined, a deletion confirmed, every other question at its default.
class AtTheCounter : public OperatorAtTheBoxes {
  public:
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        buttons_ = buttons;
        return OperatorAtTheBoxes::message(text, buttons, icon, title);
    }
    QString said() const { return seen.join(QStringLiteral(" | ")); }

  protected:
    MsgResult decide(const QString& text) override {
        if (text.startsWith(QStringLiteral("Fechar O.S."))) return MsgResult::Yes;
        if (text.startsWith(QStringLiteral("Imprime"))) return MsgResult::No;
        if (text.startsWith(QStringLiteral("Excluir o Registro"))) return MsgResult::Yes;
        return buttons_ == MsgButtons::YesNoDefaultNo ? MsgResult::No : MsgResult::Yes;
    }

  private:
    MsgButtons buttons_ = MsgButtons::OK;
};

class SeniorReview13Earlier : public EarlierOrderMoney {
  protected:
    void SetUp() override {
        EarlierOrderMoney::SetUp();
        Forms::registerForm("frmOSConsulta", [] { return new frmOSConsulta; });
        Forms::registerForm("frmOSFormaPagto", [] { return new frmOSFormaPagto; });
        Forms::registerForm("frmOSAltera", [] { return new frmOSAltera; });
        // The order of 100,00: a vehicle, two typed lines of 50,00, closed
        // sixty days ago.
        const qint64 vehicle = add("Veiculos", {{"CodCliente", kClient},
                                                {"MarcaModelo", "VW GOL"},
                                                {"Ano", "2010"},
                                                {"Placas", "ABC1234"}});
        for (const char* line : {"REVISAO", "MAO DE OBRA"})
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", line},
                            {"ValorUnit", 50.0},
                            {"PSA", "A"}});
        ASSERT_TRUE(db().exec(
            "UPDATE OrdemServico SET CodVeiculo = ?, DataIn = ?, DataOut = ?, KM = '1000', "
            "Valor = 100, EmAberto = 0 WHERE Codigo = ?",
            {vehicle, PtBr::toDbDate(closed), PtBr::toDbDate(closed), kOrder}));
    }

    // The earlier version's cheque-pré closing: the cheque of 100,00 and its
    // receivable naming it by its code, both open.
    struct ChequeRow {
        qint64 cheque = 0;
        qint64 receivable = 0;
    };
    ChequeRow postDatedCheque() {
        ChequeRow row;
        row.cheque = add("Cheques", {{"CodOs", kOrder},
                                     {"Data", PtBr::toDbDate(closed)},
                                     {"Banco", "BANCO"},
                                     {"Numero", "100"},
                                     {"Valor", 100.0},
                                     {"Vencimento", PtBr::toDbDate(today.addDays(5))},
                                     {"Pago", 0}});
        row.receivable = receivable(PostingTexts::postDatedCheque(row.cheque, kOrder), 10000,
                                    closed, today.addDays(5), true);
        return row;
    }

    // "Excluir" on the cheque's row in Relação de Cheques, answered Sim.
    void deleteCheque(qint64 cheque) {
        ModoAbertura = ModoNormal;
        auto* f = qobject_cast<frmMoviCheques*>(Forms::show(QStringLiteral("frmMoviCheques")));
        ASSERT_NE(f, nullptr);
        if (auto* start = f->findChild<QDateEdit*>("txtDataInicio"))
            start->setDate(today.addYears(-1));
        if (auto* end = f->findChild<QDateEdit*>("txtDataFim")) end->setDate(today.addYears(1));
        ctl<QPushButton>(f, "btnPreenche")->click();
        auto* l = ctl<ListView>(f, "Lista");
        const int i = listRowOf(l, cheque);
        ASSERT_GT(i, 0);
        l->setSelectedIndex(i);
        f->Lista_ItemClick(i);
        AtTheCounter deleting;
        ctl<QPushButton>(f, "btnExcluir")->click();
        Forms::discardAll();
        ASSERT_EQ(number("SELECT COUNT(*) FROM Cheques WHERE Codigo = ?", {cheque}), 0);
    }

    // "Altera O.S.": the order put back in the open ("O.S. em aberto" Sim),
    // then its line `what` taken off.
    void reopenWithout(const QString& what) {
        op_.reset();
        AtTheCounter altering;
        {
            auto* w = Forms::show<frmOSAltera>();
            ASSERT_NE(w, nullptr);
            ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(kOrder));
            ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
            w->txtCodOS_LostFocus();
            ctl<QPushButton>(w, "btnIncluir")->setEnabled(true);
            ctl<QRadioButton>(w, "optSim2")->setChecked(true);
            ctl<QPushButton>(w, "btnIncluir")->click();  // "Confirma Alteração": Sim
            w->unload();
            Forms::discardAll();
            ASSERT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 1);
        }
        auto* w = Forms::show<frmOSAltera>();
        ASSERT_NE(w, nullptr);
        ctl<QLineEdit>(w, "txtCodOS")->setText(QString::number(kOrder));
        w->txtCodOS_LostFocus();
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

    // The order closed again on the cash tab from the order query; the amount
    // the payment window showed to pay.
    QString closedAgain() {
        AtTheCounter closing;
        ModoAbertura = ModoFechaOS;
        auto* query = Forms::show<frmOSConsulta>();
        EXPECT_NE(query, nullptr);
        if (!query) return {};
        auto* list = ctl<ListView>(query, "Lista");
        for (int i = 1; i <= list->count(); ++i)
            if (list->text(i) == PtBr::code(kOrder)) {
                const QRect r = list->visualRect(list->model()->index(i - 1, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            }
        ctl<QPushButton>(query, "btnFechar")->click();
        auto* pay = Forms::find<frmOSFormaPagto>();
        EXPECT_NE(pay, nullptr);
        if (!pay) return {};
        const QString shown = ctl<QLabel>(pay, "lblValor")->text();
        ctl<QTabWidget>(pay, "tabPagto")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QTest::mouseClick(ctl<QPushButton>(pay, "btnFechar_0"), Qt::LeftButton);
        QCoreApplication::processEvents();
        Forms::discardAll();
        EXPECT_EQ(number("SELECT EmAberto FROM OrdemServico WHERE Codigo = ?", {kOrder}), 0)
            << closing.said().toStdString();
        closingSaid_ = closing.said();
        op_.emplace();
        return shown;
    }
    QString closingSaid_;

    // What the order's receivables still ask, in cents.
    qint64 openOfOrder() {
        return number(
            "SELECT IFNULL(SUM(ROUND(Valor * 100)), 0) FROM ContasReceber WHERE IFNULL(Pago, 0) = "
            "0 AND CodPagamento IN (SELECT Codigo FROM Pagamentos WHERE CodOs = ?)",
            {kOrder});
    }

    // What the reclosing's message said is to be given back, in cents.
    static qint64 givenBack(const QString& said) {
        static const QRegularExpression back(
            QStringLiteral("passam o total da O\\.S\\. em R\\$ ([0-9.]+),([0-9]{2})"));
        const QRegularExpressionMatch m = back.match(said);
        if (!m.hasMatch()) return 0;
        return QString(m.captured(1)).remove(QLatin1Char('.')).toLongLong() * 100 +
               m.captured(2).toLongLong();
    }

    // Every receivable of the order still open, settled at the defaults.
    void settleAllOpen() {
        op_.emplace();
        const auto open = db().rows(
            "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo");
        for (const QVariantList& r : open)
            if (!paid("ContasReceber", r[0].toLongLong())) settle(r[0].toLongLong());
    }
};

}  // namespace

// An order of 100,00 closed by the earlier version on one post-dated cheque
// of 100,00 with its receivable naming it, both open at the first start. The
// order reopened in "Altera O.S.", a 50,00 line taken off, and closed again on
// the cash tab: the cheque is the client's own paper, held and not lowered, so
// the closing says 50,00 is to be given back, and settling the receivable at
// the defaults brings the cheque's 100,00 in.
TEST_F(SeniorReview13Earlier, AnEarlierChequeKeptAtALowerReclosingIsHeldAndItsExcessGivenBack) {
    const ChequeRow row = postDatedCheque();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(reopenWithout(QStringLiteral("REVISAO")));
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {kOrder}),
              5000);
    EXPECT_EQ(closedAgain(), "0,00") << closingSaid_.toStdString();
    EXPECT_EQ(givenBack(closingSaid_), 5000) << closingSaid_.toStdString();
    EXPECT_EQ(openOfOrder(), 10000) << rowsDump().toStdString();
    settleAllOpen();
    EXPECT_TRUE(paid("ContasReceber", row.receivable));
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("closed again for 50,00, the cheque's receivable settled at the defaults", 10000);
}

// An order of 100,00 closed by the earlier version on one post-dated cheque
// of 100,00 with its receivable naming it, both open at the first start. The
// cheque is then deleted in Relação de Cheques (the client took it back), its
// receivable left open as the client's debt of 100,00. The order reopened in
// "Altera O.S.", a 50,00 line taken off, and closed again on the cash tab: it
// now charges 50,00 and nothing came in, so sound is the receivable lowered
// to 50,00, and settling it at the defaults brings 50,00 in.
// It caught the closing saying "A O.S. foi fechada com os pagamentos
// anteriores, que ainda têm R$ 100,00 em aberto.", the receivable left at
// 100,00 and its settlement bringing in 100,00 for the order of 50,00: with
// its cheque gone the payment (of the cheque kind) read its amount from the
// cheque alone, 0,00, so the order's total at the upgrade counted as written
// off and came off the excess first, and the lowering passed over a payment
// of the cheque kind anyway.
TEST_F(SeniorReview13Earlier, AnOpenReceivableOfADeletedEarlierChequeFallsWithItsOrder) {
    const ChequeRow row = postDatedCheque();
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(deleteCheque(row.cheque));
    ASSERT_FALSE(paid("ContasReceber", row.receivable));
    ASSERT_EQ(openOfOrder(), 10000) << rowsDump().toStdString();

    ASSERT_NO_FATAL_FAILURE(reopenWithout(QStringLiteral("REVISAO")));
    ASSERT_EQ(number("SELECT ROUND(Valor * 100) FROM OrdemServico WHERE Codigo = ?", {kOrder}),
              5000);
    EXPECT_EQ(closedAgain(), "0,00") << closingSaid_.toStdString();
    EXPECT_EQ(openOfOrder(), 5000) << closingSaid_.toStdString() << "\n"
                                   << rowsDump().toStdString();
    settleAllOpen();
    SCOPED_TRACE("the reclosing's boxes: " + closingSaid_.toStdString());
    judge("closed again for 50,00, every open receivable settled at the defaults", 5000);
}
