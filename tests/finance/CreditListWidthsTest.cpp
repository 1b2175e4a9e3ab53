// The lists of the cheques, pending-orders, client-account, origins and
// notices windows show every header and every cell of an everyday workshop's
// rows whole: a bank's name, a client's name, a settlement's description, the
// code beside the order picture, the "Registro Não Localizado" row.
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>

#include "CreditWindowsFixture.h"

namespace {

class CreditListWidths : public CreditWindowsFixture {
  protected:
    // Every header and cell of the list that does not fit its column, as
    // "window/list col: text".
    QStringList clipped(const char* form, int mode, const char* listName = "Lista") {
        // The mode is set before Forms::show, so the list is filled as that mode fills it.
        ModoAbertura = static_cast<qint16>(mode);
        Form* f = Forms::show(QString::fromLatin1(form));
        QStringList out;
        // A missing window or list becomes a failure line, not a crash, and is reported with the
        // rest.
        if (!f) return {QStringLiteral("no window ") + form};
        ListView* l = list(f, listName);
        if (!l) return {QStringLiteral("no list")};
        auto* view = l->findChild<QTreeView*>();
        // Cells are measured in the tree view's font and headers in its header font; without a
        // tree view, the list's font serves both.
        const QFontMetrics fm(view ? view->font() : l->font());
        const QFontMetrics hm(view ? view->header()->font() : l->font());
        const int iconRoom = 22;  // the order picture and its gap
        const int textMargin = 10;
        for (int c = 0; c < l->columnCount(); ++c) {
            // Column widths are kept in twips and converted to pixels before comparing.
            const int room = ListView::twipsToPixels(l->columnWidthTwips(c));
            const auto fits = [&](const QString& text, const QFontMetrics& m, int extra) {
                // Text fits when its width plus the 10-pixel margin and any extra is no more than
                // the column's room.
                return m.horizontalAdvance(text) + textMargin + extra <= room;
            };
            if (!fits(l->columnText(c), hm, 0))
                out << QStringLiteral("%1/%2 %3 header: %4")
                           .arg(form, listName)
                           .arg(c)
                           .arg(l->columnText(c));
            // List rows are numbered from 1, while the model's extras are indexed from 0, hence r
            // - 1.
            for (int r = 1; r <= l->count(); ++r) {
                // Only a column-0 cell whose row has extras gets the 22 pixels for the picture;
                // every other cell gets none.
                const int extra = c == 0 && !l->listModel()->extras(r - 1) ? 0
                                  : c == 0                                 ? iconRoom
                                                                           : 0;
                if (!fits(l->text(r, c), fm, extra))
                    out << QStringLiteral("%1/%2 %3: %4")
                               .arg(form, listName)
                               .arg(c)
                               .arg(l->text(r, c));
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(CreditListWidths, EverydayRowsShowWhole) {
    // A long name with an apostrophe and accents widens the client columns.
    const qint64 ana = addClient("ANA MARIA D'ÁVILA SOUZA");
    const qint64 o1 = addOrder(ana);
    // The bank name and the five-digit amount widen the cheques list.
    db().insert("Cheques", {{"CodOs", o1},
                            {"Data", day(today)},
                            {"Banco", "BANCO DO BRASIL S.A."},
                            {"Conta", "123456-7"},
                            {"Numero", "000850"},
                            {"Valor", 12345.67},
                            {"Vencimento", day(today)},
                            {"Pago", 0}});
    // This cheque has no order, is already cleared and has no account or number.
    db().insert("Cheques", {{"CodOs", 0},
                            {"Data", day(today)},
                            {"Banco", "ITAÚ UNIBANCO"},
                            {"Valor", 99.5},
                            {"Vencimento", day(today)},
                            {"Pago", -1}});
    addSale(o1, ana, 12480.0, today.addDays(10));
    // Long settlement descriptions go into the client's account, forty and twenty days back.
    accountRow(ana, today.addDays(-40), "ORDEM SERVIÇO Nº " + PtBr::code(o1) + " PARCELA 02",
               1248000, true);
    accountRow(ana, today.addDays(-20), "PAGAMENTO: CARNÊ Nº " + PtBr::code(o1) + "-01", 20000,
               false);
    db().insert("LivroOrigem", {{"Data", day(today)},
                                {"Origem", "SERVIÇOS DE OFICINA - BALCÃO"},
                                {"Dinheiro", 12345.0},
                                {"Avista", 50.0},
                                {"Aprazo", 0.0},
                                {"Duplicata", 12.5}});
    db().insert("ContasPagar", {{"Data", day(today)},
                                {"Descricao", "ALUGUEL DO GALPÃO"},
                                {"Valor", 2500.0},
                                {"Vencimento", day(today.addDays(5))},
                                {"Pago", 0}});
    // This receivable fell due two days ago.
    db().insert("ContasReceber", {{"Data", day(today)},
                                  {"Descricao", "CARNÊ Nº " + PtBr::code(o1) + "-02"},
                                  {"Valor", 140.0},
                                  {"Vencimento", day(today.addDays(-2))},
                                  {"Pago", 0}});
    // CodRegistro is set so the client-account window opens on this client.
    CodRegistro = static_cast<qint32>(ana);
    QStringList bad = clipped("frmMoviCheques", ModoNormal);
    bad += clipped("frmMoviFiados", ModoNormal);
    bad += clipped("frmMoviFiadosConta", ModoNormal);
    bad += clipped("frmMoviLivroOrigem", ModoNormal);
    // Each of the notices window's four lists is checked on its own.
    for (const char* l : {"Lista_0", "Lista_1", "Lista_2", "Lista_3"})
        bad += clipped("frmInfoAviso", ModoNormal, l);
    EXPECT_TRUE(bad.isEmpty()) << bad.join("\n").toStdString();
}

TEST_F(CreditListWidths, TheNotFoundRowsShowWhole) {
    // With nothing seeded, each list shows its "Registro Não Localizado" row, which must fit too.
    QStringList bad = clipped("frmMoviCheques", ModoNormal);
    bad += clipped("frmMoviFiados", ModoNormal);
    bad += clipped("frmMoviLivroOrigem", ModoNormal);
    bad += clipped("frmInfoAviso", ModoNormal, "Lista_3");
    EXPECT_TRUE(bad.isEmpty()) << bad.join("\n").toStdString();
}
