/*
 * Turns a quote Document and the printout Settings into pages on a PrintSurface. output reads the
 * settings, chooses the printer or the preview window, and calls draw, which hands the work to a
 * Drawer. The Drawer gives OrderPage a head to draw on each page, plus a foot in layout 2. Layout
 * 1 lays the rows and the rest of the body out as one flow; every other layout goes page by page
 * and repeats the rest under each page's rows. paymentLines works every price out in whole cents
 * from rates read as millionths, so no amount depends on floating-point rounding.
 */
#include "quotes/QuotePrint.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "closing/OrderPage.h"
#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "common/ReportOutput.h"
#include "orders/Items.h"
#include "platform/Forms.h"
#include "platform/PrintSurface.h"
#include "platform/PtBr.h"
#include "shell/frmRelaPreVisualiza.h"

namespace QuotePrint {

namespace {

const QString kSpace = QStringLiteral(" ");  // an empty line prints as one space

// A rate ("0,05") in millionths; 0 when it is not a number.
qint64 millionths(const QString& rate) {
    // A text parseNumber cannot read counts as a zero rate. Example: "0,05" gives 0.05, and 0.05 ×
    // 1e6 rounded is 50000.
    const auto v = PtBr::parseNumber(rate);
    return v ? std::llround(*v * 1e6) : 0;
}

// numerator / denominator, rounded half away from zero.
qint64 roundedDivision(__int128 numerator, __int128 denominator) {
    // Works on magnitudes and restores the sign at the end, so halves round away from zero on both
    // sides: 7 / 2 gives (14 + 2) / 4 = 4, and -7 / 2 gives -4. The 128-bit operands keep
    // numerator × 2 from overflowing when cents are multiplied by millionths.
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0) numerator = -numerator;
    if (denominator < 0) denominator = -denominator;
    const __int128 q = (numerator * 2 + denominator) / (denominator * 2);
    return static_cast<qint64>(negative ? -q : q);
}

QString priceLine(const QString& label, qint64 cents) {
    // 32 spaces of indent, then the label, then the amount right-aligned in 10 characters, so the
    // amounts of all the payment lines form one column.
    return QString(32, QLatin1Char(' ')) + label + PadLeft(PtBr::money(PtBr::fromCents(cents)), 10);
}

bool isOn(const QString& flag) { return PtBr::val(flag) == 0; }  // "0" is yes

// The quote on the page engine of the printed orders: the head (logo, title,
// data lines, item header) and the layout-2 foot on every page; each page's
// rows followed by the rest of the body.
class Drawer {
  public:
    Drawer(PrintSurface& out, int layout, const Document& doc, const Settings& s,
           const QString& logo)
        : out_(out), layout_(layout), doc_(doc), s_(s), logo_(logo) {
        // Only a p5 of 1 turns the payment options off. The lines are computed once here because
        // restHeight and rest both use them on every page.
        payment_ = PtBr::val(s_.p5) != 1;
        if (payment_) paymentLines_ = paymentLines(Items::readCents(doc_.total), s_);
    }

    int draw() {
        OrderPage::Frame frame;
        frame.head = [this](OrderPage& p) { head(p); };
        if (layout_ == 2) {
            frame.footer = [this](OrderPage& p) { foot2(p); };
            // Layout 2 ends the body at 26, where foot2 starts drawing.
            frame.bodyBottom = 26;
        }
        OrderPage p(out_, frame);
        p.start();
        const int rows = doc_.rows.size();
        if (layout_ == 1) {
            // One flow: the rows go on over as many pages as they take, each
            // under the head and the column header; the total, the payment
            // options and the closing lines follow the last row once. The
            // last row goes on with them when they do not fit below it.
            const double room = p.bodyBottom() - p.y();
            const double restH = OrderPage::measure([this](OrderPage& q) { rest(q); });
            const double keep = p.lineHeight() + restH;
            for (int i = 0; i < rows; ++i) {
                // The last row and the rest are kept together only when they fit in that room at
                // all; a taller block is left to break over pages as it falls.
                if (i == rows - 1 && keep <= room) p.keepHeight(keep);
                p.itemRow(doc_.rows[i]);
            }
            // Set before rest, so a page that rest spills onto gets its head without the item
            // column header.
            rowsDone_ = true;
            rest(p);
            const int pages = p.page();
            p.finish();
            return pages;
        }
        int first = 0;  // 0-based first row of the page
        for (int page = 1;; ++page) {
            const int window = page == 1 ? FirstPageRows : NextPageRows;
            // Each page takes the smallest of three counts: the rows left, its row window (40 on
            // the first page, 45 after), and the rows that fit above the rest. max(1, …) keeps at
            // least one row per page, so the loop always advances. Example: 50 rows with 30
            // fitting on page 1 put rows 0–29 there and the rest on page 2. With no rows at all,
            // one page holds only the rest.
            const int last = std::min({rows, first + window, first + std::max(1, rowsThatFit(p))});
            for (int i = first; i < last; ++i) p.itemRow(doc_.rows[i]);
            // The total, payment options and closing lines follow the rows on every page, not only
            // the last.
            rest(p);
            first = last;
            if (first >= rows) break;
            p.breakPage();
        }
        const int pages = p.page();
        p.finish();
        return pages;
    }

  private:
    // Height of what follows the rows on every page.
    double restHeight(OrderPage& p) const {
        // The sizes are set only to read their line heights, and the size is left at 10. The
        // counts below mirror what rest prints, line by line; rowsThatFit depends on the two
        // matching.
        p.setSize(12);
        const double h12 = p.lineHeight();
        p.setSize(10);
        const double h10 = p.lineHeight();
        double h = h10 * 4;  // the total and three empty lines
        if (!doc_.obs.isEmpty()) h += h10 * obsLines().size();
        if (payment_) h += h12 + h10 * (3 + paymentLines_.size() + 3);
        h += h10 * 2;                          // closing lines
        if (layout_ == 1) h += h10 * (3 + 4);  // the workshop's lines at the end
        return h;
    }

    QStringList obsLines() const { return PrintWrapped(doc_.obs, 90); }

    // A header line: its label and value; a value longer than the text width
    // leaves goes on under itself on lines of its own, so nothing is cut.
    static void field(OrderPage& p, const QString& label, const QString& value) {
        // 96 is the text width in characters. The labels here are 22 characters long, so a value
        // gets 74 before it wraps, and each continuation line is indented by the label's width.
        const int room = 96 - int(label.size());
        const QStringList parts =
            value.size() <= room ? QStringList{value} : PrintWrapped(value, room);
        p.field(label, parts.front(), std::max(58, int(parts.front().size())));
        for (qsizetype i = 1; i < parts.size(); ++i)
            p.line(QString(label.size(), QLatin1Char(' ')) + parts[i]);
    }

    int rowsThatFit(OrderPage& p) const {
        // The room left above both the body bottom and the rest. The 1e-9 stops a quotient such as
        // 29.9999999 from losing a whole row to floating error. No room gives 0, which draw raises
        // to 1.
        const double room = p.bodyBottom() - p.y() - restHeight(p);
        return room <= 0 ? 0 : static_cast<int>(std::floor(room / p.lineHeight() + 1e-9));
    }

    void head(OrderPage& p) {
        const QString t = title(doc_.number);
        p.setSize(12);
        p.setBold(false);
        p.setUnderline(false);
        // Layout 2 puts a smaller logo in the top corner with its title beside it at x 12; the
        // other layouts place the logo lower and centre the title on a 24-point line.
        if (layout_ == 2)
            out_.paintPicture(logo_, 0, 1, 12, 3.5);
        else
            out_.paintPicture(logo_, 4, 1.5, 12, 4);
        switch (layout_) {
            case 1:
                p.setSize(24);
                p.setY(5);
                p.line(kSpace);
                p.setBold(true);
                p.line(PadCentre(t, 40));
                break;
            case 2:
                p.setSize(14);
                p.setY(2);
                out_.setCurrentX(12);
                p.setBold(true);
                p.line(t);
                break;
            // Every layout other than 1 and 2, including 3, puts the workshop's address, district
            // and phone above the title.
            default:
                p.setY(5);
                p.setSize(10);
                p.line(kSpace);
                for (const QString& l : {s_.endereco, s_.bairro, s_.telefone})
                    p.line(PadCentre(l, 96));
                p.setSize(24);
                p.line(kSpace);
                p.setBold(true);
                p.line(PadCentre(t, 40));
                break;
        }
        p.setBold(false);
        p.setSize(10);
        p.line(kSpace);
        // Layout 2 starts the data lines at 4, whatever height the title took.
        if (layout_ == 2) p.setY(4);

        const QString values[] = {doc_.date, doc_.codCliente, doc_.nome,
                                  doc_.fone, doc_.marca,      doc_.ano};
        static const char* const labels[] = {
            "DATA................: ", "CÓDIGO DO CLIENTE...: ", "NOME DO CLIENTE.....: ",
            "TELEFONE............: ", "VEÍCULO MARCA/MODELO: ", "ANO.................: "};
        // The labels hold accented letters as UTF-8 bytes, hence fromUtf8; each value goes through
        // field, so a long one wraps under itself.
        for (int i = 0; i < 6; ++i) field(p, QString::fromUtf8(labels[i]), values[i]);
        p.line(kSpace);
        // A page that the rest of the body goes on to has no rows to head.
        if (!rowsDone_) p.itemHeader();
    }

    void rest(OrderPage& p) {
        p.setSize(10);
        p.setBold(true);
        p.totalLine(OrderPage::totalLabel(QStringLiteral("VALOR TOTAL.....:")), doc_.total, true);
        p.blank(3);
        if (!doc_.obs.isEmpty()) {
            p.piece(QStringLiteral("OBS:"));
            p.setBold(false);
            // The whole observation: what passes the line goes on under it.
            const QStringList parts = obsLines();
            // The first piece follows "OBS:", and later pieces are indented by four spaces, the
            // width of "OBS:".
            p.line(PadRight(parts.front(), 90));
            for (qsizetype i = 1; i < parts.size(); ++i)
                p.line(QString(4, QLatin1Char(' ')) + parts[i]);
        }
        if (payment_) {
            p.setSize(12);
            p.line(PadCentre(QStringLiteral("FORMAS DE PAGAMENTO"), 80));
            p.setSize(10);
            p.blank(3);
            p.setBold(false);
            for (const QString& l : paymentLines_) p.line(l);
            p.blank(3);
        }
        p.line(PadCentre(s_.texto1, 96));
        p.line(PadCentre(s_.texto2, 96));
        // Only layout 1 ends with the company's name and address; layout 2 carries the address in
        // its foot and layout 3 in its head.
        if (layout_ == 1) {
            p.blank(3);
            for (const QString& l : {s_.nomeEmpresa, s_.endereco, s_.bairro, s_.telefone})
                p.line(PadCentre(l, 96));
        }
    }

    void foot2(OrderPage& p) {
        p.setY(26);
        p.setUnderline(true);
        // 96 underlined spaces draw the rule above the address line, which is printed at 8 pt and
        // centred in 120 characters.
        p.line(QString(96, QLatin1Char(' ')));
        p.setUnderline(false);
        p.setSize(8);
        p.line(PadCentre(
            s_.endereco + QStringLiteral(" - ") + s_.bairro + QStringLiteral(" - ") + s_.telefone,
            120));
    }

    PrintSurface& out_;
    int layout_;
    const Document& doc_;
    const Settings& s_;
    QString logo_;
    bool payment_ = true;
    bool rowsDone_ = false;
    QStringList paymentLines_;
};

}  // namespace

Settings readSettings() {
    // The plan flags, instalment count and closing texts come from [Orcamento], and the rates and
    // the workshop's address from [Config]. The company name comes from the global NomeEmpresa,
    // not from the file.
    const QString o = QStringLiteral("Orcamento");
    const QString c = QStringLiteral("Config");
    Settings s;
    s.p1 = ReadIni(o, QStringLiteral("P1"));
    s.p2 = ReadIni(o, QStringLiteral("P2"));
    s.p3 = ReadIni(o, QStringLiteral("P3"));
    s.p4 = ReadIni(o, QStringLiteral("P4"));
    s.p5 = ReadIni(o, QStringLiteral("P5"));
    s.parcelas = ReadIni(o, QStringLiteral("Parcelas"));
    s.texto1 = ReadIni(o, QStringLiteral("Texto1"));
    s.texto2 = ReadIni(o, QStringLiteral("Texto2"));
    s.desconto = ReadIni(c, QStringLiteral("Desconto"));
    s.juros = ReadIni(c, QStringLiteral("Juros"));
    s.nomeEmpresa = NomeEmpresa;
    s.endereco = ReadIni(c, QStringLiteral("Endereco"));
    s.bairro = ReadIni(c, QStringLiteral("Bairro"));
    s.telefone = ReadIni(c, QStringLiteral("Telefone"));
    return s;
}

QString title(const QString& number) {
    if (number.trimmed().isEmpty()) return QStringLiteral("ORÇAMENTO");
    // The number is read with val and reformatted by PtBr::code rather than printed as typed.
    return QStringLiteral("ORÇAMENTO Nº ") + PtBr::code(qint64(PtBr::val(number)));
}

QStringList paymentLines(qint64 t, const Settings& s) {
    constexpr qint64 kOne = 1000000;
    const qint64 d = millionths(s.desconto);
    const qint64 j = millionths(s.juros);
    QStringList out;
    // With p1 on, a total of 100,00 (t = 10000) and a desconto of "0,05" (d = 50000) give 10000 ×
    // 950000 / 1000000 = 9500, that is R$ 95,00. With p1 off, the cash price is the total.
    const qint64 cash = isOn(s.p1) ? roundedDivision(__int128(t) * (kOne - d), kOne) : t;
    out << priceLine(QStringLiteral("À VISTA...........: R$ "), cash);
    if (isOn(s.p2)) {
        // The 30-day line appears only when p2 is on, with the juros rate added when p3 is on as
        // well.
        const qint64 days30 = isOn(s.p3) ? roundedDivision(__int128(t) * (kOne + j), kOne) : t;
        out << priceLine(QStringLiteral("30 DIAS...........: R$ "), days30);
    }
    const int parcelas = static_cast<int>(PtBr::val(s.parcelas));
    // Instalment interest needs p4 on and a juros text that is neither empty nor "0".
    const bool interest = isOn(s.p4) && !s.juros.isEmpty() && s.juros != QStringLiteral("0");
    // Writes lines for 2 up to parcelas payments, labelled "01 + k" with k zero-padded; a parcelas
    // below 2 gives none. Each amount is the total, plus k times the rate when interest applies,
    // split into k + 1 parts. Example: t = 10000, juros "0,02", k = 2 gives 10000 × 1040000 /
    // 3000000 = 3466.67, rounded to 3467 (R$ 34,67).
    for (int k = 1; k < parcelas; ++k) {
        const qint64 amount = interest ? roundedDivision(__int128(t) * (kOne + qint64(k) * j),
                                                         __int128(kOne) * (k + 1))
                                       : roundedDivision(t, k + 1);
        out << priceLine(QStringLiteral("01 + %1...........: R$ ").arg(k, 2, 10, QLatin1Char('0')),
                         amount);
    }
    return out;
}

int draw(PrintSurface& out, int layout, const Document& doc, const Settings& s,
         const QString& logoPath) {
    return Drawer(out, layout, doc, s, logoPath).draw();
}

int output(int layout, int acao, const Document& doc) {
    // Layouts outside 1 to 3 draw nothing and give 0.
    if (layout < 1 || layout > 3) return 0;
    const Settings s = readSettings();
    // Layout 1 always goes to the printer, whatever acao is; other layouts go there only for
    // DestinoImpressora.
    if (layout == 1 || acao == DestinoImpressora) {
        PrinterOutput::Handle printer = PrinterOutput::open();
        printer->setColorMode(2);
        return draw(*printer, layout, doc, s, ArquivoLogo);
    }
    // Any acao other than printer or preview draws nothing, and so does a preview form that cannot
    // be had.
    if (acao != DestinoPreVisualizacao) return 0;
    auto* preview = Forms::get<frmRelaPreVisualiza>();
    if (!preview) return 0;
    PrintSurface& out = preview->beginPreview(QString(), false);
    draw(out, layout, doc, s, ArquivoLogo);
    // Returns what showPreview returns, not draw's page count.
    return preview->showPreview();
}

}  // namespace QuotePrint
