// The description column of the cash book and accounts lists takes the room
// the window has left, so a settlement's text (prefix, client name, cheque
// and order numbers) is read whole at the window's opening size.
#include <QHeaderView>

#include "FinanceFixture.h"
#include "finance/Accounts.h"
#include "ledgers/PostingTexts.h"

namespace {

struct ListCase {
    const char* form;
    const char* list;
    int column;
};

class BooksListWidths : public FinanceFixture, public ::testing::WithParamInterface<ListCase> {};

}  // namespace

TEST_P(BooksListWidths, ASettlementTextIsShownWhole) {
    const ListCase& c = GetParam();
    const QString text = PostingTexts::accountPayment(
        PostingTexts::customCheque(QStringLiteral("JOSÉ DA SILVA SAURO"), 31, 12, 3));
    ASSERT_GE(text.size(), 50);
    post(Books::Book::Caixa, today, 10000, Books::Direction::In, text);
    db().insert("ContasReceber", {{"Data", PtBr::toDbDate(today)},
                                  {"Descricao", text},
                                  {"Valor", 100.0},
                                  {"Vencimento", PtBr::toDbDate(today)},
                                  {"Pago", 0}});
    ModoAbertura = ModoNormal;
    Form* f = Forms::show(QString::fromLatin1(c.form));
    ASSERT_NE(f, nullptr);
    f->show();
    QCoreApplication::processEvents();
    auto* l = ctl<ListView>(f, c.list);
    ASSERT_GE(l->count(), 1);
    ASSERT_EQ(l->text(1, c.column), text);
    EXPECT_GE(l->header()->sectionSize(c.column), l->fontMetrics().horizontalAdvance(text) + 8)
        << l->header()->sectionSize(c.column);
    // Nothing beyond the last column is left empty while the text is cut.
    EXPECT_LE(l->header()->length(), l->viewport()->width() + 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, BooksListWidths,
                         ::testing::Values(ListCase{"frmMoviCaixa", "Lista", 2},
                                           ListCase{"frmMoviContasPR", "Lista_0", 2}),
                         [](const ::testing::TestParamInfo<ListCase>& info) {
                             return std::string(info.param.form);
                         });
