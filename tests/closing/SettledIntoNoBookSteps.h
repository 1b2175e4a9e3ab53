// Counter steps for a sale's receivable settled into no book or into a book,
// reopened and settled again. Shared by the reclosing test files.
//
// Faults cut down to the fewest steps through the real windows: a sale on the client's account whose receivable was settled in
// part into no book, its remainder cut to nothing by a reclosing, the part
// reopened and settled again, then the sale marked paid in O.S. Pendentes;
// and a receivable settled into a book, reopened with its money kept and
// settled again. Read back with plain SQL, in cents.
#pragma once
#include "closing/CounterOrderFixture.h"

namespace {

class SettledIntoNoBookSteps : public CounterOrder {
  protected:
    // The settling dialog on `receivable`: `cents` settled in part on today
    // (0: in full), into `book` or into none, the boxes answered as given.
    void settleFrom(qint64 receivable, qint64 cents, const char* book,
                    std::initializer_list<MsgResult> answers = {}) {
        auto* f = accounts();
        pressKeyOnRow(f->list(Table::Receber), receivable);
        auto* d = Forms::find<frmMoviContasPRBaixa>();
        ASSERT_NE(d, nullptr);
        ctl<QCheckBox>(d, "chkCaixa")->setChecked(book != nullptr);
        if (book) ctl<QRadioButton>(d, book)->setChecked(true);
        if (cents > 0) {
            ctl<QTabWidget>(d, "tabPagto")->setCurrentIndex(1);
            ctl<QLineEdit>(d, "txtDataPagto")->setText(day(0));
            ctl<QLineEdit>(d, "txtValor")->setText(PtBr::formatUnits(cents, 2));
            d->txtValor_LostFocus();
            ctl<QLineEdit>(d, "txtNovaData")->setText(day(30));
        } else {
            ctl<QLineEdit>(d, "txtVencimento")->setText(day(0));
        }
        for (MsgResult a : answers) boxes_.answer(a);
        // (What it says after, where the money stands, is only read.)
        yesToAll([&] { ctl<QPushButton>(d, "btnSalvar")->click(); });
        EXPECT_EQ(Forms::find<frmMoviContasPRBaixa>(), nullptr)
            << "the dialog stayed open: " << boxes_.texts().join('|').toStdString();
        Forms::discardAll();
    }
    bool asked(const char* what) const {
        for (const QString& t : boxes_.texts())
            if (t.contains(QString::fromUtf8(what))) return true;
        return false;
    }
};

}  // namespace
