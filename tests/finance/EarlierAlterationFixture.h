#pragma once
// An order of an earlier version, 200,00 in two typed lines of 100,00
// (REVISAO and MAO DE OBRA), closed on two booklet instalments of 100,00,
// nothing paid; changed after the first start through the keys of
// "Alterar/Excluir O.S." and closed again in cash.
#include "finance/EarlierCounterFixture.h"

// The operator at the boxes, with the texts typed into the input boxes
// that follow, in order; installed for one step.
class Typing : public Dialogs {
  public:
    Typing(Dialogs& boxes, QStringList typed)
        : boxes_(boxes), typed_(std::move(typed)), previous_(&dialogs()) {
        setDialogs(this);
    }
    ~Typing() override { setDialogs(previous_); }
    Typing(const Typing&) = delete;
    Typing& operator=(const Typing&) = delete;
    MsgResult message(const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) override {
        return boxes_.message(text, buttons, icon, title);
    }
    QString input(const QString& prompt, const QString& title, const QString& shown) override {
        boxes_.input(prompt, title, shown);
        return typed_.isEmpty() ? QString() : typed_.takeFirst();
    }
    QString openFile(const QString& t, const QString& d, const QString& f) override {
        return boxes_.openFile(t, d, f);
    }

  private:
    Dialogs& boxes_;
    QStringList typed_;
    Dialogs* previous_;
};

class EarlierAlteration : public EarlierCounter {
  protected:
    void SetUp() override {
        EarlierCounter::SetUp();
        earlierOrder(closed, 100);
    }
    qint64 booklet(int n) {
        return receivable(PostingTexts::bookletInstalment(kOrder, n), 10000, closed,
                          today.addDays(4 + n), true);
    }
    void started() override {
        EarlierCounter::started();
        op_->answer("^Fechar O.S.", MsgResult::Yes);
        op_->answer("^Imprime", MsgResult::No);
    }
    qint64 givenBack() const { return EarlierCounter::givenBack(op_ ? op_->all() : QString()); }

    // The closed order in "Alterar/Excluir O.S.", `key` pressed on the row
    // of `what`; the reopening question answered `answer`, an Insert's five
    // boxes (only the unit value typed) answered `unit`.
    void press(Qt::Key key, const QString& what, MsgResult answer, const QString& unit = {}) {
        op_->answer("Reabrir a O.S.\\?$", answer);
        Typing typing(*op_, {QString(), QString(), QString(), QString(), unit});
        frmOSAltera* w = alteration();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(ctl<QRadioButton>(w, "optNao2")->isChecked());
        auto* lista = ctl<ListView>(w, "Lista");
        int at = 0;
        for (int i = 1; i <= lista->count(); ++i)
            if (lista->row(i).join('|').contains(what)) at = i;
        ASSERT_GT(at, 0) << what.toStdString();
        const QRect r = lista->visualRect(lista->model()->index(at - 1, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
        ASSERT_EQ(lista->selectedIndex(), at);
        QTest::keyClick(lista, key);
        QCoreApplication::processEvents();
        Forms::discardAll();
    }
    QStringList everyRow() {
        QStringList all;
        for (const char* t : {"Caixa", "Banco1", "Banco2", "ContaFiado", "ContasReceber", "Cheques",
                              "Fiados", "Pagamentos", "OSAnteriores", "OrdemServico", "OSPecas"})
            all << QString::fromLatin1(t) + ":" << rowsOf(t);
        return all;
    }
    QStringList rowsOf(const char* table) {
        return CounterSteps::tableRows(
            db(), QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)),
            CounterSteps::Reals::AsStored);
    }
    // The order's two lines of 100,00 as the earlier version left them.
    void twoLines() {
        ASSERT_TRUE(db().exec("DELETE FROM OSPecas WHERE CodOS = ?", {kOrder}));
        for (const char* line : {"REVISAO", "MAO DE OBRA"})
            add("OSPecas", {{"CodOS", kOrder},
                            {"CodPeca", 0},
                            {"Quantidade", 1},
                            {"Descricao", line},
                            {"ValorUnit", 100.0},
                            {"PSA", "A"}});
    }
    void settleWithEnterAll() {
        for (const QVariantList& r : db().rows(
                 "SELECT Codigo FROM ContasReceber WHERE IFNULL(Pago, 0) = 0 ORDER BY Codigo"))
            settleWithEnter(r.value(0).toLongLong());
    }
};
