// The item lists of the three quote windows, and the query window's list of
// quotes, as the operator sees them at the
// window's own size: every column caption whole in its column, and the
// columns filling the list's width (the description takes what is left), so
// no part of the list stands empty beside the last column.
#include <QHeaderView>
#include <QStyle>

#include "quotes/QuoteFixture.h"
#include "quotes/frmOSOrcaAltera.h"
#include "quotes/frmOSOrcaConsulta.h"
#include "quotes/frmOSOrcaNovo.h"

namespace {

class QuoteItemLists : public QuoteFixture {
  protected:
    void check(const char* listName) {
        SCOPED_TRACE(listName);
        ListView* l = list(listName);
        ASSERT_NE(l, nullptr);
        QHeaderView* h = l->header();
        const int margins = 2 * l->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        int sum = 0;
        for (int c = 0; c < l->columnCount(); ++c) {
            const QString caption = l->columnText(c);
            EXPECT_LE(h->fontMetrics().horizontalAdvance(caption) + margins, h->sectionSize(c))
                << caption.toStdString();
            sum += h->sectionSize(c);
        }
        EXPECT_GE(sum, l->viewport()->width() - 2);
    }
};

}  // namespace

TEST_F(QuoteItemLists, EveryCaptionIsWholeAndTheColumnsFillTheList) {
    open<frmOSOrcaNovo>();
    check("Lista");
    Forms::discardAll();
    flushClosed();
    open<frmOSOrcaAltera>();
    check("Lista");
    Forms::discardAll();
    flushClosed();
    open<frmOSOrcaConsulta>();
    check("lstPecas");
    check("Lista");  // the quotes found
}
