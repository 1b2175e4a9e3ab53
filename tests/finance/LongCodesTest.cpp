// The code beside the order picture shows whole in the finance lists however
// long the workshop's codes have grown: five and six digits, on rows of an
// order (with the picture) and rows without one, at the window's first fill
// and at a later fill of the open window.
#include <QDateEdit>
#include <QTabWidget>

#include "finance/FinanceFixture.h"
#include "support/ListCells.h"

namespace {

class LongCodes : public FinanceFixture {
  protected:
    static QString day(const QDate& d) { return PtBr::toDbDate(d); }
    void account(const char* table, qint64 code, const QString& text) {
        db().insert(table, {{"Codigo", code},
                            {"Data", day(today)},
                            {"Descricao", text},
                            {"Valor", 140.0},
                            {"Vencimento", day(today.addDays(2))},
                            {"Pago", 0}});
    }
    void clientRow(qint64 client, qint64 code, const QString& text) {
        db().insert("ContaFiado", {{"Codigo", code},
                                   {"CodCliente", client},
                                   {"Data", day(today)},
                                   {"Descricao", text},
                                   {"Entrada", 80.0},
                                   {"Saldo", 80.0}});
    }
    ListView* list(Form* f, const QString& name) {
        auto* l = f->findChild<ListView*>(name);
        EXPECT_NE(l, nullptr) << name.toStdString();
        return l;
    }
};

struct Case {
    const char* name;
    qint64 orderRowCode;  // a row of an order, with the picture
    qint64 plainRowCode;  // a row typed by hand
};
const Case kCases[] = {
    {"five digits", 39712, 10966},
    {"six digits", 397120, 109660},
    {"an order row of four digits, a plain row of six", 1234, 182345},
};

}  // namespace

TEST_F(LongCodes, AccountsListsShowEveryCodeWhole) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM ContasReceber");
        db().exec("DELETE FROM ContasPagar");
        account("ContasReceber", c.orderRowCode, "CARNÊ Nº 49775-03");
        account("ContasReceber", c.plainRowCode, "ALUGUEL DA SALA DOS FUNDOS");
        account("ContasPagar", c.orderRowCode + 1, "PEÇAS DO FORNECEDOR");
        account("ContasPagar", c.plainRowCode + 1, "ALUGUEL DO GALPÃO");
        ModoAbertura = ModoNormal;
        Form* w = Forms::show(QStringLiteral("frmMoviContasPR"));
        ASSERT_NE(w, nullptr);
        ListView* receber = list(w, "Lista_0");
        ListView* pagar = list(w, "Lista_1");
        ASSERT_GE(receber->count(), 2);
        EXPECT_EQ(ListCells::cutCells(receber, 0), QStringList());
        w->findChild<QTabWidget*>("tabContas")->setCurrentIndex(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(ListCells::cutCells(pagar, 0), QStringList());

        // A longer code that arrives while the window is open: a new fill of
        // the list on show.
        w->findChild<QTabWidget*>("tabContas")->setCurrentIndex(0);
        account("ContasReceber", c.orderRowCode * 10 + 7, "CARNÊ Nº 49775-04");
        click(w, "btnPreenche");
        ASSERT_GE(receber->count(), 3);
        EXPECT_EQ(ListCells::cutCells(receber, 0), QStringList());
        Forms::discardAll();
    }
}

TEST_F(LongCodes, ClientAccountListShowsEveryCodeWhole) {
    const qint64 client = db().insert("Clientes", {{"Nome", "ANA MARIA D'ÁVILA SOUZA"}});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM ContaFiado");
        clientRow(client, c.orderRowCode, "ORDEM SERVIÇO Nº 49775");
        clientRow(client, c.plainRowCode, "SALDO ANTERIOR");
        ModoAbertura = ModoNormal;
        CodRegistro = static_cast<qint32>(client);
        Form* w = Forms::show(QStringLiteral("frmMoviFiadosConta"));
        ASSERT_NE(w, nullptr);
        ListView* l = list(w, "Lista");
        ASSERT_EQ(l->count(), 2);
        EXPECT_EQ(ListCells::cutCells(l, 0), QStringList());
        Forms::discardAll();
    }
}
