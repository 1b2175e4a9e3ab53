// The register and finance lists on a 1366 x 768 screen, opened from the main
// window's menus as the operator opens them: a column that holds names and
// descriptions keeps a readable width (the longest text, or at least 25
// capitals of it); a list with more columns than its width scrolls sideways
// instead of cutting a name to its first letters.
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include "shell/MainWindowFixture.h"
#include "platform/ListView.h"

namespace {

// SetUp loads the main window with the two given strings, then runs CriarDB on the data file so
// that every table exists before the test inserts rows.
class ListNamesAt1366 : public MainWindowFixture {
  protected:
    void SetUp() override {
        loadMainWindow("PreencheCadastroAutomatico", "S");
        CriarDB(BancoDados());
    }
    static Database& db() { return BancoDados(); }
};

// Today's ISO date with a midnight time. It is computed once at static initialization and used for
// every date and due-date column.
const QString kDay = QStringLiteral("%1 00:00:00").arg(QDate::currentDate().toString(Qt::ISODate));

// One menu path to check, along with the object names needed to reach the list and the caption of
// the column whose width is measured.
struct Shown {
    const char* item;     // the menu item that opens the window
    const char* form;
    const char* list;     // its list
    const char* caption;  // the column of names
};

// Scans the captions in order and returns the first match. It returns -1 when none matches, and
// the caller's ASSERT_GE turns that into a failure.
int columnOf(ListView* l, const QString& caption) {
    for (int c = 0; c < l->columnCount(); ++c)
        if (l->columnText(c) == caption) return c;
    return -1;
}

}  // namespace

TEST_F(ListNamesAt1366, NamesReadWholeOrTwentyFiveCapitalsAndTheListScrollsSideways) {
    // Long values in many columns give the client list both a long name and more text than one
    // screen width holds. The returned id ties the vehicle row to this client.
    const qint64 joao =
        db().insert("Clientes", {{"DataCadastro", kDay},
                                 {"Nome", "JOÃO DA COSTA PEREIRA DE ALBUQUERQUE"},
                                 {"Endereco", "RUA DOUTOR JOSÉ BONIFÁCIO DE ANDRADA E SILVA"},
                                 {"Numero", 1234},
                                 {"Bairro", "JARDIM DAS ACÁCIAS"},
                                 {"Cidade", "SÃO JOSÉ DOS CAMPOS"},
                                 {"Estado", "SP"},
                                 {"Fone1", "(12) 3222-1111"},
                                 {"Fone2", "(12) 3222-2222"},
                                 {"Celular", "(12) 99999-0000"},
                                 {"CPF", "52998224725"},
                                 {"Email", "joao.albuquerque@example.com"}});
    // A short second name means the longest text has to be found across rows.
    db().insert("Clientes", {{"DataCadastro", kDay}, {"Nome", "BIA"}, {"Estado", "SP"}});
    db().insert("Veiculos", {{"CodCliente", joao},
                             {"MarcaModelo", "VOLKSWAGEN GOL 1.0 TREND"},
                             {"Ano", "2019/2020"},
                             {"Cor", "PRATA"},
                             {"Placas", "ABC1234"},
                             {"Combustivel", "FLEX"},
                             {"Observacoes", "TROCA DE ÓLEO A CADA 5.000 KM"}});
    db().insert("Pecas", {{"Nome", "FILTRO DE ÓLEO DO MOTOR 1.6 16V FLEX"},
                          {"MarcaModelo", "VOLKSWAGEN GOL / VOYAGE / SAVEIRO"},
                          {"PS", "P"},
                          {"UM", 0},
                          {"ValorCusto", 12.5},
                          {"ValorVenda", 25.9},
                          {"EstoqueMinimo", 2},
                          {"ControlaEstoque", -1}});
    db().insert("Fornecedores",
                {{"DataCadastro", kDay}, {"Nome", "DISTRIBUIDORA DE AUTOPEÇAS SÃO JORGE LTDA"}});
    db().insert("ContasReceber",
                {{"Data", kDay},
                 {"Descricao", "CHEQUE: JOÃO DA COSTA PEREIRA DE ALBUQUERQUE - CÓD 0001/0001-01"},
                 {"Valor", 1234.56},
                 {"Vencimento", kDay},
                 {"Pago", 0}});
    db().insert("Caixa", {{"Data", kDay},
                          {"Descricao", "PAGAMENTO: JOÃO DA COSTA PEREIRA DE ALBUQUERQUE"},
                          {"Entrada", 1234.56},
                          {"Saldo", 1234.56}});
    // Unlike the other lists, the receivables list is looked up by the object name "Lista_0".
    const Shown shown[] = {
        {"itmCadaClie", "frmCadaCliente", "Lista", "Nome Cliente"},
        {"itmCadaVeiculos", "frmCadaVeiculos", "Lista", "Nome Cliente"},
        {"itmCadaPecas", "frmCadaPecas", "Lista", "Descrição Peça/Serviço"},
        {"itmCadaFornecedores", "frmCadaFornecedor", "Lista", "Nome Fornecedor"},
        {"itmMoviContasPR", "frmMoviContasPR", "Lista_0", "Descrição"},
        {"itmMoviCaixa", "frmMoviCaixa", "Lista", "Descrição"},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.item);
        // Every form is discarded and pending events are flushed before each trigger. This way
        // Forms::find returns the form this item opened, and its show and layout events have run
        // before anything is measured.
        Forms::discardAll();
        QCoreApplication::processEvents();
        window->item(s.item)->trigger();
        QCoreApplication::processEvents();
        Form* f = Forms::find(QString::fromLatin1(s.form));
        ASSERT_NE(f, nullptr);
        auto* l = f->findChild<ListView*>(QString::fromLatin1(s.list));
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(l->isVisible());
        ASSERT_GT(l->count(), 0);
        const int col = columnOf(l, QString::fromUtf8(s.caption));
        ASSERT_GE(col, 0);
        const QFontMetrics fm(l->font());
        // The widest rendered text in the column, with rows read from 1 to count.
        int longest = 0;
        for (int i = 1; i <= l->count(); ++i)
            longest = std::max(longest, fm.horizontalAdvance(l->text(i, col)));
        // The data must be wider than a nine-character prefix, so a column cut to a few letters
        // could not pass the width check.
        ASSERT_GT(longest, fm.horizontalAdvance(QStringLiteral("JOÃO DA C")));
        // The focus-frame margin plus one pixel is taken off each side of the section.
        const int margin = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
        const int room = l->header()->sectionSize(col) - 2 * margin;
        // Example: if the longest name measures 300 px and 25 'N's measure 250 px, the room must
        // be at least 250. A 120 px name needs only 120.
        EXPECT_GE(room, std::min(longest, fm.horizontalAdvance(QString(25, 'N'))))
            << "room " << room << " for " << longest << " in a list of "
            << l->viewport()->width();
        // Every column is reached: scrolled sideways when the list is narrower
        // than its columns.
        const int last = l->columnCount() - 1;
        // Scrolls to the last column of the first row. A zero-width, hidden last column is
        // skipped; any other must overlap the viewport after scrolling.
        l->scrollTo(l->model()->index(0, last));
        const QRect r = l->visualRect(l->model()->index(0, last));
        if (l->header()->sectionSize(last) > 0)
            EXPECT_TRUE(l->viewport()->rect().intersects(r)) << r.x();
    }
}
