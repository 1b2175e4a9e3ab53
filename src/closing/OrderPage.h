#pragma once
// The fixed-pitch page of the printed service orders and quotes: one engine
// for every layout of both documents.
//
// A printed order or quote is fixed-pitch text in "Courier New" on a page
// measured in centimetres; 80 characters at 12 points, 96 at 10 and 120 at 8
// span the same width, so every field is a number of characters (PadRight,
// PadLeft, PadCentre). A layout says what stands at the top of each page (its
// head: logo, title, data lines), what stands at its bottom (its footer) and
// what the body holds (item rows, totals, free sections); this engine prints
// the body line by line and keeps every line on the sheet:
//
//   - the body ends above `Frame::bodyBottom` (the footer's top, or the
//     printable height of the page); a line that would pass it goes to a new
//     page, which gets the footer of the page left, then the head again;
//   - a block that runs over pages (an item table, an instalment plan) names
//     its continuation (setContinuation): drawn under the head of each page
//     that the block goes on to (the table's column header, the plan's
//     header), so a continued table is never without its header;
//   - a blank line never opens a page by itself: at the bottom it is dropped.
//
// A layout may also break pages by its own rules (a row count, a position
// test) with breakPage(); the same footer, head and continuation follow.
//
// The printout functions give the engine plain data (an order with its items,
// a payment section, a quote) and a PrintSurface: the system printer, a
// preview page, a PDF or the recorder of the tests, which read the lines back
// without a window.
//
// Typical use (a document head, item rows, totals, a free section, a footer):
//
//     OrderPage::Frame frame;
//     frame.head = [&](OrderPage& p) { ...logo, title, data lines... };
//     frame.footer = [&](OrderPage& p) { p.surface().setCurrentY(26); ... };
//     frame.bodyBottom = 26;
//     OrderPage page(out, frame);
//     page.start();                          // first page, its head
//     page.setContinuation([](OrderPage& p) { p.itemHeader(); });
//     page.itemHeader();
//     for (const QStringList& row : rows) page.itemRow(row);
//     page.setContinuation({});
//     page.totalLine(OrderPage::totalLabel("VALOR TOTAL.....:"), total);
//     page.wrapped(observation, 96);         // a free section, wrapped
//     page.finish();                         // last footer, end of the job
#include <QString>
#include <QStringList>
#include <functional>

class PrintSurface;

class OrderPage {
  public:
    struct Frame {
        // Drawn at the top of every page; it sets its own positions and
        // fonts and leaves the position where the body starts.
        std::function<void(OrderPage&)> head;
        // Drawn at the bottom of every page (before a break and by finish);
        // it places itself (e.g. at Y 26). Empty: no footer.
        std::function<void(OrderPage&)> footer;
        // Lowest position (cm) a body line may reach; 0 or less: the page's
        // printable height.
        double bodyBottom = 0.0;
    };

    OrderPage(PrintSurface& out, Frame frame);

    PrintSurface& surface() { return out_; }
    int page() const { return page_; }

    // Starts the first page: font "Courier New", scale in centimetres, the
    // head. A device narrower than the 96-character line draws the job evenly
    // scaled down to its printable width (PrintSurface::setFit).
    void start();

    // ---- Font and position (the surface's own settings) ----
    void setSize(double points);
    void setBold(bool on);
    void setUnderline(bool on);
    double y() const;
    void setY(double y);

    // ---- Text ----
    // A piece of a line, without line end (the first piece of a line makes
    // room for the line).
    void piece(const QString& text);
    // The rest of a line, with the line end.
    void line(const QString& text = QString());
    // Blank lines (one space each); dropped at the bottom of a page.
    void blank(int count = 1);
    // A data line's label in bold and its value in regular type, fitted to
    // `width` with PadRight; `endLine` ends the line after the value. Bold
    // is off afterwards.
    void field(const QString& label, const QString& value, int width, bool endLine = true);
    // The text wrapped at `width` characters (PrintWrapped), one line each.
    void wrapped(const QString& text, int width);

    // ---- Item table (orders and quotes) ----
    // The 96-character column header over the six fields of an item row.
    static const QString kItemHeader;
    // The six fields of a row (code 6, kind 1, quantity 10, description 44,
    // unit value 10, line total 10) joined by three spaces: 96 characters.
    // Missing fields print as spaces.
    // A quantity or amount too wide for its field (up to two characters
    // more) takes the spaces before the field instead of being cut.
    static QString itemRowText(const QStringList& fields);
    // Three spaces and the text PadLeft `width`, or the wider text taking up
    // to two of those spaces.
    static QString rightField(const QString& text, int width);
    // The header in bold and underlined; bold and underline off after it.
    void itemHeader();
    void itemRow(const QStringList& fields);
    // A total line: the 83-character label in bold, the value PadLeft 13
    // (under the line-total column), line end. Bold stays as the caller
    // leaves it afterwards (`boldAfter`).
    void totalLine(const QString& label83, const QString& value, bool boldAfter = false);
    // A label placed so that it ends at character 83 (spaces in front).
    static QString totalLabel(const QString& label);

    // ---- Room and pages ----
    // The height of one line in the current font (cm).
    double lineHeight() const;
    // True when `lines` lines of the current font still fit above the bottom.
    bool fits(int lines = 1) const;
    // Breaks the page unless `lines` lines of the current font (or a block
    // `height` cm high) fit; a page holding only its head keeps the block.
    void keepLines(int lines);
    void keepHeight(double height);
    // What is drawn under the head of a page that a block goes on to.
    void setContinuation(std::function<void(OrderPage&)> continuation);
    // Footer, new page, head, continuation.
    void breakPage();
    // Footer of the last page (unless `withFooter` is false) and the end of
    // the job.
    void finish(bool withFooter = true);

    double bodyBottom() const;

    // The height (cm) that `block` takes when drawn as a body from the top of
    // a page, in "Courier New" 10 points, regular: measured on a page without
    // end, so the block is never broken. A layout keeps a closing block with
    // the last line before it (keepHeight) when the block fits on a page.
    static double measure(const std::function<void(OrderPage&)>& block);

  private:
    void ensureLine();
    bool pageHoldsBody() const;

    PrintSurface& out_;
    Frame frame_;
    std::function<void(OrderPage&)> continuation_;
    int page_ = 1;
    bool framing_ = false;  // drawing a head or footer: no breaks
    bool lineOpen_ = false;
    double bodyTop_ = 0.0;  // where the body of the current page began
};
