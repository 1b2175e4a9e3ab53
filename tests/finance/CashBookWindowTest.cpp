/*
 * Drives the cash book window through its controls against the fixture's database, for each of the
 * books Caixa, Banco1 and Banco2, and checks the stored running balances through chain(), along
 * with the list rows, message boxes and printed pages. The helpers set ModoAbertura before
 * Forms::show, pick a book with its radio button, set a period and refill the list with
 * btnPreenche, and type an entry's date, description, direction and value. A row is found by the
 * code in its first column, then selected both in the list and through Lista_ItemClick, so the
 * window loads it as a click would. post and chain work in cents, while the fields and the list
 * show pt-BR text with thousands points and a decimal comma, so 1.234,56 is 123456.
 */
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include "finance/CashBook.h"
#include "finance/FinanceFixture.h"
#include "finance/frmMoviCaixa.h"
#include "platform/ChangeLabel.h"

using Books::Book;
using Books::Direction;

namespace {

class CashBookWindowTest : public FinanceFixture {
  protected:
    // The mode has to be set before Forms::show opens the window; the listing tests pass
    // ModoRelaLivroCaixa here, and the others use the default ModoNormal.
    frmMoviCaixa* open(qint16 mode = ModoNormal) {
        ModoAbertura = mode;
        auto* f = qobject_cast<frmMoviCaixa*>(Forms::show(QStringLiteral("frmMoviCaixa")));
        EXPECT_NE(f, nullptr);
        return f;
    }
    void period(frmMoviCaixa* f, const QDate& from, const QDate& to) {
        ctl<QDateEdit>(f, "txtDataInicio")->setDate(from);
        ctl<QDateEdit>(f, "txtDataFim")->setDate(to);
        click(f, "btnPreenche");
    }
    // Any book other than Banco1 or Banco2 maps to optCaixa. The button is clicked with the mouse
    // at (5, 5), inside it, the same way an operator would choose a book.
    void chooseBook(frmMoviCaixa* f, Book book) {
        const char* name = book == Book::Banco1   ? "optBanco1"
                           : book == Book::Banco2 ? "optBanco2"
                                                  : "optCaixa";
        QTest::mouseClick(ctl<QRadioButton>(f, name), Qt::LeftButton, {}, QPoint(5, 5));
    }
    void entry(frmMoviCaixa* f, const QDate& date, const QString& description, const QString& value,
               bool in = true) {
        type(f, "txtData", PtBr::date(date));
        type(f, "txtDescricao", description);
        ctl<QRadioButton>(f, in ? "optEntrada" : "optSaida")->setChecked(true);
        type(f, "txtValor", value);
    }
    ListView* list(frmMoviCaixa* f) { return ctl<ListView>(f, "Lista"); }
    // List rows run from 1 to count(). The first column is compared as a number, and 0 means the
    // code was not found, which select then turns into a failed assertion.
    int rowOf(frmMoviCaixa* f, qint64 code) {
        for (int i = 1; i <= list(f)->count(); ++i)
            if (list(f)->text(i).toLongLong() == code) return i;
        return 0;
    }
    void select(frmMoviCaixa* f, qint64 code) {
        const int i = rowOf(f, code);
        ASSERT_GT(i, 0);
        list(f)->setSelectedIndex(i);
        // Selecting the row in the list alone would not run the click handler, so Lista_ItemClick
        // is called as well to load the row into the window.
        f->Lista_ItemClick(i);
    }
};

}  // namespace

TEST_F(CashBookWindowTest, EntriesInEachBookKeepEveryLaterBalanceExact) {
    for (Book book : {Book::Caixa, Book::Banco1, Book::Banco2}) {
        SCOPED_TRACE(Books::tableName(book).toStdString());
        // Rows already there on later days.
        post(book, today.addDays(2), 10000);
        post(book, today.addDays(5), 2550, Direction::Out);
        auto* f = open();
        chooseBook(f, book);
        EXPECT_EQ(f->selectedBook(), book);
        period(f, today, today.addDays(10));
        ASSERT_EQ(list(f)->count(), 2);

        // An entry dated before the existing rows moves both their balances.
        entry(f, today, QStringLiteral("VENDA DE SUCATA"), QStringLiteral("1.234,56"));
        // No message box may appear at all, and the texts of any that do are printed if it fails.
        click(f, "btnIncluir");
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
        // The new 1.234,56 dated today goes first: 123456, then 123456 + 10000 = 133456, then
        // 133456 - 2550 = 130906.
        EXPECT_EQ(chain(book),
                  (std::vector<std::pair<QDate, qint64>>{
                      {today, 123456}, {today.addDays(2), 133456}, {today.addDays(5), 130906}}));
        ASSERT_EQ(list(f)->count(), 3);
        // mid(1) drops the code column. The blank exit column shows as a single space, and the
        // balance equals the entry.
        EXPECT_EQ(list(f)->row(1).mid(1),
                  QStringList({PtBr::date(today), "VENDA DE SUCATA", "1.234,56", " ", "1.234,56"}));
        EXPECT_EQ(list(f)->text(3, 5), "1.309,06");
        EXPECT_TRUE(ctl<QLineEdit>(f, "txtData")->text().isEmpty());

        // An exit on the same day as the last row.
        entry(f, today.addDays(5), QStringLiteral("TARIFA"), QStringLiteral("0,07"), false);
        click(f, "btnIncluir");
        // An exit of 0,07 on the last row's day chains after it: 130906 - 7 = 130899.
        EXPECT_EQ(chain(book).back().second, 130899);
        expectChained(book);
        f->unload();
        // The other books are untouched.
        EXPECT_EQ(chain(book).size(), 4u);
    }
}

TEST_F(CashBookWindowTest, AlterationAndDeletionInEachBookKeepLaterBalancesExact) {
    for (Book book : {Book::Caixa, Book::Banco1, Book::Banco2}) {
        SCOPED_TRACE(Books::tableName(book).toStdString());
        // The balances start at 10000, then 7000 after the 30,00 exit, then 7500 after the 5,00
        // in. mid's code is kept so the row can be selected again.
        post(book, today.addDays(-2), 10000);
        const qint64 mid = post(book, today.addDays(-1), 3000, Direction::Out);
        const qint64 last = post(book, today, 500);
        auto* f = open();
        chooseBook(f, book);
        period(f, today.addDays(-5), today);
        select(f, mid);
        // The first click loads the row for editing and the second one saves it, once the value
        // has been typed in between.
        click(f, "btnAlterar");
        type(f, "txtValor", QStringLiteral("40,10"));
        click(f, "btnAlterar");
        // The exit becomes 40,10: 10000 - 4010 = 5990, then 5990 + 500 = 6490.
        EXPECT_EQ(chain(book),
                  (std::vector<std::pair<QDate, qint64>>{
                      {today.addDays(-2), 10000}, {today.addDays(-1), 5990}, {today, 6490}}));
        select(f, mid);
        // The answer is queued before the click that asks the question.
        boxes.answer(MsgResult::Yes);
        click(f, "btnExcluir");
        // With the middle row gone, the last row rechains from 10000: 10000 + 500 = 10500.
        EXPECT_EQ(chain(book), (std::vector<std::pair<QDate, qint64>>{{today.addDays(-2), 10000},
                                                                      {today, 10500}}));
        EXPECT_EQ(list(f)->count(), 2);
        (void)last;
        f->unload();
    }
}

TEST_F(CashBookWindowTest, AlterationWritesTheLoadedRowOfItsBookAndRechains) {
    const qint64 a = post(Book::Banco1, today.addDays(-3), 10000);
    const qint64 b = post(Book::Banco1, today.addDays(-1), 5000);
    const qint64 c = post(Book::Banco1, today, 2000, Direction::Out);
    const qint64 cashRow = post(Book::Caixa, today, 777);
    auto* f = open();
    chooseBook(f, Book::Banco1);
    period(f, today.addDays(-10), today);
    select(f, b);
    click(f, "btnAlterar");
    // While altering, the buttons read Salvar and Cancelar and the list is disabled, so no other
    // row can be loaded halfway through.
    EXPECT_TRUE(f->isAltering());
    EXPECT_EQ(ctl<QLineEdit>(f, "txtValor")->text(), "50,00");
    EXPECT_TRUE(ctl<QRadioButton>(f, "optEntrada")->isChecked());
    EXPECT_EQ(ctl<QPushButton>(f, "btnAlterar")->text(), "Salvar");
    EXPECT_EQ(ctl<QPushButton>(f, "btnVoltar")->text(), "Cancelar");
    EXPECT_FALSE(list(f)->isEnabled());

    // The in-row becomes an out-row dated before the first row (an
    // alteration may move a row into the past); meanwhile the operator looks
    // at the cash book.
    type(f, "txtData", PtBr::date(today.addDays(-4)));
    ctl<QRadioButton>(f, "optSaida")->setChecked(true);
    type(f, "txtValor", QStringLiteral("12,34"));
    // The cash book is picked before saving, yet the save still goes to the Banco1 row that was
    // loaded, as the checks below show.
    chooseBook(f, Book::Caixa);
    click(f, "btnAlterar");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(f->isAltering());

    // Row b now comes first as an exit of 12,34, so -1234, then a gives -1234 + 10000 = 8766, then
    // c gives 8766 - 2000 = 6766.
    EXPECT_EQ(chain(Book::Banco1),
              (std::vector<std::pair<QDate, qint64>>{
                  {today.addDays(-4), -1234}, {today.addDays(-3), 8766}, {today, 6766}}));
    const auto row = db().rows(
        QStringLiteral("SELECT Entrada, Saida, Descricao FROM Banco1 WHERE Codigo = ?"), {b});
    // The row that became an exit has its Entrada set to null instead of zero.
    EXPECT_TRUE(row[0][0].isNull());
    EXPECT_DOUBLE_EQ(row[0][1].toDouble(), 12.34);
    // The cash book's row with whatever code stays as it was.
    EXPECT_EQ(chain(Book::Caixa), (std::vector<std::pair<QDate, qint64>>{{today, 777}}));
    (void)a;
    (void)c;
    (void)cashRow;
}

TEST_F(CashBookWindowTest, CancelAndRefusedChecksWriteNothing) {
    post(Book::Caixa, today, 10000);
    auto* f = open();
    const auto before = chain(Book::Caixa);

    struct Case {
        const char* date;
        const char* description;
        const char* value;
        const char* message;
        const char* field;
    };
    const QString past = PtBr::date(today.addDays(-1));
    const QString now = PtBr::date(today);
    // One character over the 100-character limit that the message names.
    const QString longText(101, QLatin1Char('X'));
    const std::vector<Case> cases = {
        {"31/02/2026", "ALUGUEL", "10", "Data Inválida", "txtData"},
        {"", "ALUGUEL", "10", "Data Inválida", "txtData"},
        {"x", "ALUGUEL", "10", "Data Inválida", "txtData"},
        {"past", "ALUGUEL", "10", "A data escolhida já passou", "txtData"},
        {"now", "   ", "10", "Descrição Inválida", "txtDescricao"},
        {"now", "long", "10", "O Campo ultrapassou o limite máximo de caracteres (100)",
         "txtDescricao"},
        {"now", "ALUGUEL", "12A", "Valor Inválido", "txtValor"},
        {"now", "ALUGUEL", "", "Valor Inválido", "txtValor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The words "past" and "now" in the cases stand for yesterday's and today's dates, which
        // are worked out when the test runs.
        const QString date = QString::fromUtf8(c.date) == "past"  ? past
                             : QString::fromUtf8(c.date) == "now" ? now
                                                                  : QString::fromUtf8(c.date);
        ctl<QLineEdit>(f, "txtData")->setText(date);
        ctl<QLineEdit>(f, "txtDescricao")
            ->setText(QString::fromUtf8(c.description) == "long"
                          ? longText
                          : QString::fromUtf8(c.description));
        ctl<QLineEdit>(f, "txtValor")->setText(QString::fromUtf8(c.value));
        // Each refused check shows a single exclamation box, which is answered with OK.
        boxes.answer(MsgResult::OK);
        f->btnIncluir_Click();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
        auto* field = ctl<QLineEdit>(f, c.field);
        // The offending field gets the focus back, unless no widget holds focus at all, as when
        // the window is not active.
        EXPECT_TRUE(field->hasFocus() || QApplication::focusWidget() == nullptr);
        // The whole text of the field is selected, so the next thing typed replaces it.
        EXPECT_EQ(field->selectedText(), field->text());
        boxes.clear();
        EXPECT_EQ(chain(Book::Caixa), before);
    }

    // An alteration cancelled writes nothing; one refused stays in its step.
    list(f)->setSelectedIndex(1);
    // The handlers are called directly here. The first call enters alteration, and Voltar cancels
    // it without saving the typed 1,00.
    f->btnAlterar_Click();
    type(f, "txtValor", QStringLiteral("1,00"));
    click(f, "btnVoltar");
    EXPECT_FALSE(f->isAltering());
    EXPECT_EQ(chain(Book::Caixa), before);
    f->btnAlterar_Click();
    // Day 32 is refused on save: the box names the date, and the window stays in alteration.
    ctl<QLineEdit>(f, "txtData")->setText(QStringLiteral("32/01/2026"));
    boxes.answer(MsgResult::OK);
    f->btnAlterar_Click();
    EXPECT_EQ(boxes.last().text, "Data Inválida");
    EXPECT_TRUE(f->isAltering());
    EXPECT_EQ(chain(Book::Caixa), before);
}

TEST_F(CashBookWindowTest, DeletionAsksAndRechainsTheBook) {
    const qint64 a = post(Book::Banco2, today, 10000);
    const qint64 b = post(Book::Banco2, today, 2500, Direction::Out);
    post(Book::Banco2, today.addDays(1), 100);
    auto* f = open();
    chooseBook(f, Book::Banco2);
    period(f, today, today.addDays(1));
    select(f, a);
    // Answering No keeps all three rows. The question defaults to No, so just pressing Enter
    // deletes nothing.
    boxes.answer(MsgResult::No);
    click(f, "btnExcluir");
    EXPECT_EQ(boxes.last().text, "Excluir o Registro Selecionado");
    EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(count("Banco2"), 3);
    select(f, a);
    boxes.answer(MsgResult::Yes);
    click(f, "btnExcluir");
    // Once a, the 100,00 in, is gone, the chain restarts from b: -2500, then -2500 + 100 = -2400.
    EXPECT_EQ(chain(Book::Banco2),
              (std::vector<std::pair<QDate, qint64>>{{today, -2500}, {today.addDays(1), -2400}}));
    EXPECT_EQ(list(f)->count(), 2);
    (void)b;
}

TEST_F(CashBookWindowTest, AClerkInsertsButNeitherAltersNorDeletes) {
    // With CodOperador 2 the window opens with Alterar and Excluir disabled, and it still accepts
    // an insertion.
    CodOperador = 2;
    const qint64 a = post(Book::Caixa, today, 10000);
    auto* f = open();
    EXPECT_FALSE(ctl<QPushButton>(f, "btnAlterar")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(f, "btnExcluir")->isEnabled());
    select(f, a);
    f->btnExcluir_Click();  // the handler checks the right too
    f->btnAlterar_Click();
    EXPECT_EQ(count("Caixa"), 1);
    EXPECT_FALSE(f->isAltering());
    entry(f, today, QStringLiteral("TROCO"), QStringLiteral("5"));
    click(f, "btnIncluir");
    EXPECT_EQ(count("Caixa"), 2);
}

TEST_F(CashBookWindowTest, OrderRowsCarryTheIconAndOpenTheirOrder) {
    post(Book::Caixa, today, 10000, Direction::In, QStringLiteral("O.S. 0012"));
    post(Book::Caixa, today, 5000, Direction::In, QStringLiteral("O.S. 12345 Parcela 02"));
    post(Book::Caixa, today, 100, Direction::In, QStringLiteral("VENDA AVULSA"));
    // This row is written directly with CodOs 37 and a carnê description that names no O.S., so
    // its order comes from that column and reaches the row's tag.
    db().exec(QStringLiteral("INSERT INTO Caixa (Data, Descricao, Entrada, Saldo, CodOs) "
                             "VALUES (?, 'CARNÊ Nº 0040-01', 10, 10, 37)"),
              {PtBr::toDbDate(today)});
    auto* f = open();
    ASSERT_EQ(list(f)->count(), 4);
    auto hasIcon = [&](int i) {
        // The model's extras are 0-based, while the list's rows are 1-based.
        const auto* e = list(f)->listModel()->extras(i - 1);
        return e && !e->icon.isNull();
    };
    EXPECT_TRUE(hasIcon(1));
    EXPECT_TRUE(hasIcon(2));
    EXPECT_FALSE(hasIcon(3));
    EXPECT_TRUE(hasIcon(4));
    EXPECT_EQ(list(f)->tag(4).toLongLong(), 37);
    // The row of no order keeps the icon's room, so its code lines up with theirs.
    EXPECT_TRUE(list(f)->model()->index(2, 0).data(Qt::DecorationRole).isValid());

    // Orders 12 and 12345 are in the data file; order 37 was deleted after
    // its row was written.
    for (const qint64 order : {12, 12345})
        ASSERT_TRUE(
            db().exec("INSERT INTO OrdemServico (Codigo, EmAberto) VALUES (?, 0)", {order}));
    boxes.setLenient(true);
    const std::vector<std::pair<int, qint64>> opens = {{1, 12}, {2, 12345}};
    for (const auto& [row, order] : opens) {
        // CodRegistro is reset before each double click, so a match shows that this click set it.
        // Any order window that opens is unloaded before the next one.
        CodRegistro = 0;
        list(f)->setSelectedIndex(row);
        f->Lista_DblClick();
        EXPECT_EQ(CodRegistro, order);
        EXPECT_EQ(ModoAbertura, ModoVerOS);
        if (Form* q = Forms::find(QStringLiteral("frmOSConsulta"))) q->unload();
    }
    // The deleted order is said, and no empty order window opens.
    boxes.clear();
    // Order 37 is not in OrdemServico, so the double click only shows the message and leaves
    // CodRegistro at 0.
    CodRegistro = 0;
    list(f)->setSelectedIndex(4);
    f->Lista_DblClick();
    EXPECT_EQ(boxes.texts(), QStringList{"Código da O.S. não localizado"});
    EXPECT_EQ(Forms::find(QStringLiteral("frmOSConsulta")), nullptr);
    EXPECT_EQ(CodRegistro, 0);
    CodRegistro = 0;
    // Row 3 names no order, so neither CodRegistro nor the mode changes.
    ModoAbertura = ModoNormal;
    list(f)->setSelectedIndex(3);
    f->Lista_DblClick();
    EXPECT_EQ(CodRegistro, 0);
    EXPECT_EQ(ModoAbertura, ModoNormal);
}

TEST_F(CashBookWindowTest, SearchFindsTheFirstDescriptionBeginningWithTheText) {
    post(Book::Caixa, today, 100, Direction::In, QStringLiteral("ALUGUEL"));
    const qint64 b = post(Book::Caixa, today, 100, Direction::In, QStringLiteral("VENDA PNEU"));
    post(Book::Caixa, today, 100, Direction::In, QStringLiteral("VENDA OLEO"));
    auto* f = open();
    // The lowercase "venda" finds "VENDA PNEU", the first of the two rows beginning with that
    // word, and the code label shows that row's code.
    type(f, "txtTexto", QStringLiteral("venda"));
    click(f, "btnLocalizar");
    EXPECT_EQ(list(f)->selectedIndex(), rowOf(f, b));
    EXPECT_EQ(ctl<QLabel>(f, "lblCodigo")->text(), PtBr::code(b));
}

TEST_F(CashBookWindowTest, TheBookListingPrintsTheListInPagesOfFifty) {
    // 51 rows: the first page holds 50, the second the last one.
    for (int i = 1; i <= 51; ++i)
        post(Book::Caixa, today, i * 100, i % 2 ? Direction::In : Direction::Out,
             i == 1 ? QStringLiteral("DESCRIÇÃO LONGA DEMAIS PARA CABER NA COLUNA DA LISTAGEM")
                    : QStringLiteral("MOVIMENTO %1").arg(i));
    // The listing mode hides the entry panel and shows the print button.
    auto* f = open(ModoRelaLivroCaixa);
    EXPECT_FALSE(ctl<QWidget>(f, "painel")->isVisible());
    EXPECT_TRUE(ctl<QPushButton>(f, "btnPrint")->isVisible());
    EXPECT_EQ(f->windowTitle(), "OFICINA TESTE - [Relatório de Livro Caixa]");
    ASSERT_EQ(list(f)->count(), 51);
    click(f, "btnPrint");
    EXPECT_EQ(printer.documentsEnded(), 1);
    // 51 rows print as one page of 50 and a second page holding the last row, and each page
    // repeats the header.
    ASSERT_EQ(printer.pageCount(), 2);
    const QString d = PtBr::date(today);
    const QStringList one = trimmed(printer.pageLines(1));
    const QStringList head = {
        "",
        "               LIVRO CAIXA",
        QStringLiteral("                                          OFICINA TESTE"),
        "",
        "",
        "Data.............: " + d,
        "Registros Entre..: " + d + " à " + d,
        "Nº de Registros..: 51",
        "Exibindo.....: de: 1 à 50",
        "",
        "DATA       - DESCRIÇÃO                                    - ENTRADA    - SAÍDA      - "
        "SALDO",
    };
    EXPECT_EQ(one.mid(0, head.size()), head);
    ASSERT_EQ(one.size(), head.size() + 50);
    // The long description is cut to the 44 characters of its column.
    EXPECT_EQ(one[head.size()], d + "   DESCRIÇÃO LONGA DEMAIS PARA CABER NA COLUNA          1,00  "
                                    "                    1,00");
    EXPECT_EQ(one[head.size() + 1], d + "   MOVIMENTO 2                                            "
                                        "           2,00        -1,00");
    const QStringList two = trimmed(printer.pageLines(2));
    EXPECT_EQ(two[8], "Exibindo.....: de: 51 à 51");
    ASSERT_EQ(two.size(), head.size() + 1);
    // The odd rows come in and the even rows go out, so rows 1 to 50 net 25 × -1,00 and row 51
    // adds 51,00, leaving 26,00.
    EXPECT_EQ(two.last(), d + "   MOVIMENTO 51                                        51,00        "
                              "             26,00");

    // The preview draws the same pages; its Print reaches the window's print.
    click(f, "btnPrevisualizar");
    auto* preview = Forms::find(QStringLiteral("frmRelaPreVisualiza"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(ctl<QLabel>(preview, "lblPaginas")->text(), "2");
    // Setting lblPrint to "1" is how the preview's Print reaches the window, and the printer then
    // counts a second document.
    ctl<ChangeLabel>(f, "lblPrint")->setText(QStringLiteral("1"));
    EXPECT_EQ(printer.documentsEnded(), 2);
}

// An amount wider than its 10-character field of the listing takes the blank
// room before it (one space kept) and prints whole with its points, ending
// where its column ends; with too little room it drops its points. Never is it
// cut to a different amount nor printed as asterisks.
TEST_F(CashBookWindowTest, TheBookListingNeverCutsAnAmount) {
    // 1.234.567,00 in, then 1.500.000,00 out gives -265.433,00, and 1.000.000,00 more out gives
    // -1.265.433,00.
    post(Book::Caixa, today, 123456700, Direction::In, QStringLiteral("APORTE"));
    post(Book::Caixa, today, 150000000, Direction::Out, QStringLiteral("COMPRA DO GALPAO"));
    post(Book::Caixa, today, 100000000, Direction::Out, QStringLiteral("REFORMA"));
    auto* f = open(ModoRelaLivroCaixa);
    ASSERT_EQ(list(f)->count(), 3);
    ASSERT_EQ(list(f)->text(1, 5), "1.234.567,00");
    ASSERT_EQ(list(f)->text(2, 5), "-265.433,00");
    ASSERT_EQ(list(f)->text(3, 5), "-1.265.433,00");
    click(f, "btnPrint");
    const QStringList lines = trimmed(printer.pageLines(1));
    const QString d = PtBr::date(today);
    const auto text = [&d](const char* t) { return d + "   " + PadRight(QString::fromLatin1(t), 44); };
    ASSERT_GE(lines.size(), 14);
    // Each amount field is 10 characters after a 3-space gap. The 12-character 1.234.567,00 takes
    // two spaces of the gap and keeps one.
    EXPECT_EQ(lines[11], text("APORTE") + " 1.234.567,00" + QString(14, ' ') + "1.234.567,00");
    EXPECT_EQ(lines[12], text("COMPRA DO GALPAO") + QString(14, ' ') + "1.500.000,00  -265.433,00");
    // -1.265.433,00 is 13 characters, more than the 12 that are left with one space kept, so it
    // prints without its points as -1265433,00.
    EXPECT_EQ(lines[13], text("REFORMA") + QString(14, ' ') + "1.000.000,00  -1265433,00");
    // Every line keeps the full width: a 10-character date, a 44-character description and three
    // 10-character amounts, with 3-character gaps, 96 in all.
    for (int i = 11; i <= 13; ++i) EXPECT_EQ(lines[i].size(), 10 + 3 + 44 + 3 + 10 + 3 + 10 + 3 + 10);
}

TEST_F(CashBookWindowTest, TheReceiptRepeatsTheFieldsAndWritesTheAmountInWords) {
    auto* f = open();
    entry(f, today, QStringLiteral("CONSERTO DE PORTÃO"), QStringLiteral("1.234,56"));
    click(f, "btnOSPrint");
    ASSERT_EQ(printer.documentsEnded(), 1);
    const QStringList lines = trimmed(printer.pageLines(1));
    // The first text drawn is the title with the amount, in 18-point bold at (12, 2).
    EXPECT_EQ(printer.pageTexts(1).first().text, "  RECIBO R$ 1.234,56");
    const int body = lines.indexOf(
        "Valor Extenso.: UM MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
    ASSERT_GT(body, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[body + 1], QStringLiteral("Descrição.....: CONSERTO DE PORTÃO"));
    EXPECT_EQ(lines[body + 2], "Data..........: " + PtBr::date(today));
    EXPECT_EQ(lines[body - 1], "");
    EXPECT_EQ(lines[body - 2], "");
    // Above the ASSIGNATURA line there is a 44-character rule to sign on.
    EXPECT_EQ(lines.at(lines.size() - 2).trimmed(), QString(44, '_'));
    EXPECT_EQ(lines.last().trimmed(), "ASSINATURA");
    const auto texts = printer.pageTexts(1);
    EXPECT_EQ(texts.first().fontSize, 18);
    EXPECT_TRUE(texts.first().bold);
    EXPECT_DOUBLE_EQ(texts.first().x, 12);
    EXPECT_DOUBLE_EQ(texts.first().y, 2);

    // No amount: nothing printed, the field named.
    ctl<QLineEdit>(f, "txtValor")->clear();
    // With the value cleared, the receipt is refused before anything is printed, and the document
    // count stays at 1.
    boxes.answer(MsgResult::OK);
    click(f, "btnOSPrint");
    EXPECT_EQ(boxes.last().text, "Valor Inválido");
    EXPECT_EQ(printer.documentsEnded(), 1);
}

TEST_F(CashBookWindowTest, AnEntryWhoseRechainingFailsIsNotWritten) {
    // The existing row is dated tomorrow, so a new entry dated today changes its Saldo, and the
    // trigger aborts every such update.
    post(Book::Caixa, today.addDays(1), 10000);
    ASSERT_TRUE(
        db().exec("CREATE TRIGGER falha BEFORE UPDATE OF Saldo ON Caixa "
                  "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    auto* f = open();
    entry(f, today, QStringLiteral("TROCO"), QStringLiteral("5"));
    boxes.answer(MsgResult::OK);
    click(f, "btnIncluir");
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("O lançamento não foi gravado")));
    // The count staying at 1 shows that the inserted row was not kept either, and the typed fields
    // stay in place for another try.
    EXPECT_EQ(count("Caixa"), 1);
    EXPECT_EQ(ctl<QLineEdit>(f, "txtDescricao")->text(), "TROCO");  // nothing typed is lost
}

// The listing's description column is narrower than the book's texts: a text
// that names an order keeps its order and instalment in the column, however
// many prefixes a settlement and a reversal put before it; the client's name
// in it is what gives way. Any other text is cut at its end.
TEST_F(CashBookWindowTest, TheBookListingKeepsTheOrderOfALongTextInItsColumn) {
    const struct {
        const char* stored;
        const char* printed;
    } cases[] = {
        {"ESTORNO: P.P. O.S. PENDENTE: PEDRO ALVES - Nº 0012-03",
         "ESTORNO: P.P. O.S. PENDENTE: PE - Nº 0012-03"},
        {"P.P. O.S. PENDENTE: TRANSPORTES ALFA LTDA - Nº 0012-03",
         "P.P. O.S. PENDENTE: TRANSPORTES - Nº 0012-03"},
        {"ESTORNO: CHEQUE: TRANSPORTES ALFA LTDA - CÓD 0031/0012-03",
         "ESTORNO: CHEQUE: TRANSPOR - CÓD 0031/0012-03"},
        {"ESTORNO: O.S. PENDENTE: MARIA DAS DORES SOUZA - Nº 12345-01",
         "ESTORNO: O.S. PENDENTE: MARIA - Nº 12345-01"},
        {"ESTORNO: P.P. CARNÊ Nº 0012-03", "ESTORNO: P.P. CARNÊ Nº 0012-03"},
        {"ESTORNO: O.S. PENDENTE: ANA - Nº 0012-03", "ESTORNO: O.S. PENDENTE: ANA - Nº 0012-03"},
        {"ESTORNO: ALUGUEL DA SALA DO ESCRITORIO DE MARCO",
         "ESTORNO: ALUGUEL DA SALA DO ESCRITORIO DE MA"},
    };
    for (const auto& c : cases)
        post(Book::Caixa, today, 100, Direction::In, QString::fromUtf8(c.stored));
    auto* f = open(ModoRelaLivroCaixa);
    ASSERT_EQ(list(f)->count(), int(std::size(cases)));
    click(f, "btnPrint");
    ASSERT_EQ(printer.pageCount(), 1);
    const QStringList lines = printer.pageLines(1);
    // There are 11 header lines, then one line for each case, all on a single page.
    ASSERT_EQ(lines.size(), 11 + int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString printed = QString::fromUtf8(cases[i].printed);
        ASSERT_LE(printed.size(), 44);
        // The list shows the whole text; the page its fitted form.
        EXPECT_EQ(list(f)->text(int(i) + 1, 2), QString::fromUtf8(cases[i].stored));
        // The description column starts after the 10-character date and 3 spaces, and it is padded
        // to 44 characters.
        EXPECT_EQ(lines[11 + i].mid(13, 44), printed + QString(44 - printed.size(), ' '))
            << cases[i].stored;
    }
}
