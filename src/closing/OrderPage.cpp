#include "closing/OrderPage.h"

#include "common/Funcoes.h"
#include "platform/PrintRecorder.h"
#include "platform/PrintSurface.h"

namespace {
// A position test tolerates rounding in the sum of line heights.
constexpr double kSlack = 1e-6;
}  // namespace

const QString OrderPage::kItemHeader = QStringLiteral(
    "CÓDIGO - T -     QUANT. - DESCRIÇÃO                                    -   V. UNIT. -   V. "
    "TOTAL");

OrderPage::OrderPage(PrintSurface& out, Frame frame) : out_(out), frame_(std::move(frame)) {}

void OrderPage::start() {
    page_ = 1;
    out_.setFontName(QStringLiteral("Courier New"));
    out_.setScaleMode(PrintSurface::Scale::Centimetres);
    // The pages are 96 characters of 10 points wide (20.3 cm). A device whose
    // printable width is narrower (most A4 printers leave 4 to 6 mm each
    // side) gets the whole page evenly scaled down rather than the last
    // columns of every line cut off.
    out_.setFit(1.0);
    const double size = out_.fontSize();
    out_.setFontSize(10);
    const double needed = out_.textWidth(QString(96, QLatin1Char(' ')));
    out_.setFontSize(size);
    if (out_.pageWidth() < needed) out_.setFit(out_.pageWidth() / needed);
    framing_ = true;
    if (frame_.head) frame_.head(*this);
    framing_ = false;
    lineOpen_ = false;
    bodyTop_ = out_.currentY();
}

void OrderPage::setSize(double points) { out_.setFontSize(points); }
void OrderPage::setBold(bool on) { out_.setFontBold(on); }
void OrderPage::setUnderline(bool on) { out_.setFontUnderline(on); }
double OrderPage::y() const { return out_.currentY(); }
void OrderPage::setY(double y) { out_.setCurrentY(y); }

double OrderPage::lineHeight() const { return out_.textHeight(); }

double OrderPage::bodyBottom() const {
    return frame_.bodyBottom > 0 ? frame_.bodyBottom : out_.pageHeight();
}

bool OrderPage::fits(int lines) const {
    return out_.currentY() + lines * lineHeight() <= bodyBottom() + kSlack;
}

bool OrderPage::pageHoldsBody() const { return out_.currentY() > bodyTop_ + kSlack; }

void OrderPage::keepHeight(double height) {
    if (framing_ || lineOpen_) return;
    // A page that holds nothing but its head takes the block whatever its
    // size: a new page would not hold more.
    if (out_.currentY() + height > bodyBottom() + kSlack && pageHoldsBody()) breakPage();
}

void OrderPage::keepLines(int lines) { keepHeight(lines * lineHeight()); }

void OrderPage::ensureLine() { keepLines(1); }

void OrderPage::piece(const QString& text) {
    ensureLine();
    lineOpen_ = true;
    out_.print(text, false);
}

void OrderPage::line(const QString& text) {
    ensureLine();
    lineOpen_ = false;
    out_.print(text, true);
}

void OrderPage::blank(int count) {
    for (int i = 0; i < count; ++i) {
        if (!framing_ && !fits(1)) {
            // Nothing to keep: the next printed line opens the next page.
            out_.setCurrentY(std::max(out_.currentY(), bodyBottom()));
            continue;
        }
        out_.print(QStringLiteral(" "), true);
    }
}

void OrderPage::field(const QString& label, const QString& value, int width, bool endLine) {
    setBold(true);
    piece(label);
    setBold(false);
    if (endLine)
        line(PadRight(value, width));
    else
        piece(PadRight(value, width));
}

void OrderPage::wrapped(const QString& text, int width) {
    for (const QString& l : PrintWrapped(text, width)) line(l);
}

QString OrderPage::rightField(const QString& text, int width) {
    // An amount of a million or more (12 characters) takes two of the three
    // spaces before its column rather than losing its cents.
    if (text.size() > width && text.size() <= width + 2)
        return QString(width + 3 - text.size(), QLatin1Char(' ')) + text;
    return QStringLiteral("   ") + PadLeft(text, width);
}

QString OrderPage::itemRowText(const QStringList& f) {
    const auto at = [&](int i) { return i < f.size() ? f.at(i) : QString(); };
    const QString sep = QStringLiteral("   ");
    return PadRight(at(0), 6) + sep + PadRight(at(1), 1) + rightField(at(2), 10) + sep +
           PadRight(at(3), 44) + rightField(at(4), 10) + rightField(at(5), 10);
}

void OrderPage::itemHeader() {
    // The header stands over at least one row: it never ends a page alone.
    keepLines(2);
    setUnderline(true);
    setBold(true);
    line(kItemHeader);
    setUnderline(false);
    setBold(false);
}

void OrderPage::itemRow(const QStringList& fields) { line(itemRowText(fields)); }

QString OrderPage::totalLabel(const QString& label) { return PadLeft(label, 83); }

void OrderPage::totalLine(const QString& label83, const QString& value, bool boldAfter) {
    setBold(true);
    piece(label83);
    line(PadLeft(value, 13));
    setBold(boldAfter);
}

void OrderPage::setContinuation(std::function<void(OrderPage&)> continuation) {
    continuation_ = std::move(continuation);
}

void OrderPage::breakPage() {
    // The fonts of the body go on on the next page as they were.
    const double size = out_.fontSize();
    const bool bold = out_.fontBold();
    const bool underline = out_.fontUnderline();
    framing_ = true;
    if (frame_.footer) frame_.footer(*this);
    out_.newPage();
    ++page_;
    out_.setFontName(QStringLiteral("Courier New"));
    out_.setScaleMode(PrintSurface::Scale::Centimetres);
    if (frame_.head) frame_.head(*this);
    framing_ = false;
    lineOpen_ = false;
    if (continuation_) {
        // A continuation draws as the body does, and cannot break again.
        framing_ = true;
        continuation_(*this);
        framing_ = false;
    }
    bodyTop_ = out_.currentY();
    out_.setFontSize(size);
    out_.setFontBold(bold);
    out_.setFontUnderline(underline);
}

double OrderPage::measure(const std::function<void(OrderPage&)>& block) {
    PrintRecorder scratch;
    Frame endless;
    endless.bodyBottom = 1e6;
    OrderPage p(scratch, endless);
    p.start();
    p.setSize(10);
    p.setBold(false);
    p.setUnderline(false);
    const double top = p.y();
    block(p);
    return p.y() - top;
}

void OrderPage::finish(bool withFooter) {
    framing_ = true;
    if (withFooter && frame_.footer) frame_.footer(*this);
    framing_ = false;
    out_.endDoc();
}
