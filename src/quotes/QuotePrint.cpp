#include "quotes/QuotePrint.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/Items.h"
#include "platform/Forms.h"
#include "platform/PrintSurface.h"
#include "platform/PtBr.h"
#include "shell/ReportOutput.h"
#include "shell/frmRelaPreVisualiza.h"

namespace QuotePrint {

namespace {

const QString kHeading = QStringLiteral(
    "CÓDIGO - T -     QUANT. - DESCRIÇÃO                                    -   V. UNIT. -   "
    "V. TOTAL");
const QString kSpace = QStringLiteral(" ");  // an empty line prints as one space

// A rate ("0,05") in millionths; 0 when it is not a number.
qint64 millionths(const QString& rate) {
    const auto v = PtBr::parseNumber(rate);
    return v ? std::llround(*v * 1e6) : 0;
}

// numerator / denominator, rounded half away from zero.
qint64 roundedDivision(__int128 numerator, __int128 denominator) {
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0) numerator = -numerator;
    if (denominator < 0) denominator = -denominator;
    const __int128 q = (numerator * 2 + denominator) / (denominator * 2);
    return static_cast<qint64>(negative ? -q : q);
}

QString priceLine(const QString& label, qint64 cents) {
    return QString(32, QLatin1Char(' ')) + label + PadLeft(PtBr::money(PtBr::fromCents(cents)), 10);
}

bool isOn(const QString& flag) { return PtBr::val(flag) == 0; }  // "0" is yes

class Drawer {
  public:
    Drawer(PrintSurface& out, int layout, const Document& doc, const Settings& s,
           const QString& logo)
        : out_(out), layout_(layout), doc_(doc), s_(s), logo_(logo) {
        payment_ = PtBr::val(s_.p5) != 1;
        if (payment_) paymentLines_ = paymentLines(Items::readCents(doc_.total), s_);
        measure();
    }

    int draw() {
        const int rows = doc_.rows.size();
        int first = 0;  // 0-based first row of the page
        int pages = 0;
        for (;;) {
            if (pages > 0) out_.newPage();
            ++pages;
            pageStart();
            head();
            headerLines();
            const int window = layout_ == 1 ? rows : (pages == 1 ? FirstPageRows : NextPageRows);
            const int fit = std::max(1, rowsThatFit());
            const int last = std::min({rows, first + window, first + fit});
            for (int i = first; i < last; ++i) out_.print(itemLine(doc_.rows[i]));
            rest();
            foot();
            first = last;
            if (first >= rows) break;
        }
        return pages;
    }

  private:
    void measure() {
        const double size = out_.fontSize();
        out_.setFontSize(10);
        h10_ = out_.textHeight();
        out_.setFontSize(12);
        h12_ = out_.textHeight();
        out_.setFontSize(8);
        h8_ = out_.textHeight();
        out_.setFontSize(size);
    }

    // The lowest point the body may reach: layout 2 keeps its foot at 26 cm.
    double bottom() const {
        const double page = out_.pageHeight();
        return layout_ == 2 ? std::min(26.0, page) : page;
    }

    // Height of what follows the rows on every page.
    double restHeight() const {
        double h = h10_ * 4;  // the total and three empty lines
        if (!doc_.obs.isEmpty()) h += h10_;
        if (payment_) h += h12_ + h10_ * (3 + paymentLines_.size() + 3);
        h += h10_ * 2;                           // closing lines
        if (layout_ == 1) h += h10_ * (3 + 4);  // the foot
        return h;
    }

    int rowsThatFit() const {
        const double room = bottom() - out_.currentY() - restHeight();
        return room <= 0 ? 0 : static_cast<int>(std::floor(room / h10_ + 1e-9));
    }

    void pageStart() {
        out_.setScaleMode(PrintSurface::Scale::Centimetres);
        out_.setFontName(QStringLiteral("Courier New"));
        out_.setFontSize(12);
        out_.setFontBold(false);
        out_.setFontUnderline(false);
        if (layout_ == 2)
            out_.paintPicture(logo_, 0, 1, 12, 3.5);
        else
            out_.paintPicture(logo_, 4, 1.5, 12, 4);
    }

    void head() {
        const QString t = title(doc_.number);
        switch (layout_) {
            case 1:
                out_.setFontSize(24);
                out_.setCurrentY(5);
                out_.print(kSpace);
                out_.setFontBold(true);
                out_.print(PadCentre(t, 40));
                break;
            case 2:
                out_.setFontSize(14);
                out_.setCurrentY(2);
                out_.setCurrentX(12);
                out_.setFontBold(true);
                out_.print(t);
                break;
            default:
                out_.setCurrentY(5);
                out_.setFontSize(10);
                out_.print(kSpace);
                for (const QString& l : {s_.endereco, s_.bairro, s_.telefone})
                    out_.print(PadCentre(l, 96));
                out_.setFontSize(24);
                out_.print(kSpace);
                out_.setFontBold(true);
                out_.print(PadCentre(t, 40));
                break;
        }
        out_.setFontBold(false);
        out_.setFontSize(10);
        out_.print(kSpace);
        if (layout_ == 2) out_.setCurrentY(4);
    }

    void headerLines() {
        const QString values[] = {doc_.date, doc_.codCliente, doc_.nome,
                                  doc_.fone, doc_.marca,      doc_.ano};
        static const char* const labels[] = {
            "DATA................: ", "CÓDIGO DO CLIENTE...: ", "NOME DO CLIENTE.....: ",
            "TELEFONE............: ", "VEÍCULO MARCA/MODELO: ", "ANO.................: "};
        for (int i = 0; i < 6; ++i) {
            out_.setFontBold(true);
            out_.print(QString::fromUtf8(labels[i]), false);
            out_.setFontBold(false);
            out_.print(PadRight(values[i], 58));
        }
        out_.print(kSpace);
        out_.setFontBold(true);
        out_.setFontUnderline(true);
        out_.print(kHeading);
        out_.setFontUnderline(false);
        out_.setFontBold(false);
    }

    static QString itemLine(const QStringList& r) {
        const QString sep = QStringLiteral("   ");
        return PadRight(r.value(Items::ColCode), 6) + sep + PadRight(r.value(Items::ColKind), 1) +
               sep + PadLeft(r.value(Items::ColQty), 10) + sep +
               PadRight(r.value(Items::ColDesc), 44) + sep + PadLeft(r.value(Items::ColUnit), 10) +
               sep + PadLeft(r.value(Items::ColTotal), 10);
    }

    void rest() {
        out_.setFontBold(true);
        out_.print(QString(66, QLatin1Char(' ')) + QStringLiteral("VALOR TOTAL.....:"), false);
        out_.print(PadLeft(doc_.total, 13));
        for (int i = 0; i < 3; ++i) out_.print(kSpace);
        if (!doc_.obs.isEmpty()) {
            out_.print(QStringLiteral("OBS:"), false);
            out_.setFontBold(false);
            out_.print(PadRight(doc_.obs, 90));
        }
        if (payment_) {
            out_.setFontSize(12);
            out_.print(PadCentre(QStringLiteral("FORMAS DE PAGAMENTO"), 80));
            out_.setFontSize(10);
            for (int i = 0; i < 3; ++i) out_.print(kSpace);
            out_.setFontBold(false);
            for (const QString& l : paymentLines_) out_.print(l);
            for (int i = 0; i < 3; ++i) out_.print(kSpace);
        }
        out_.print(PadCentre(s_.texto1, 96));
        out_.print(PadCentre(s_.texto2, 96));
    }

    void foot() {
        if (layout_ == 1) {
            for (int i = 0; i < 3; ++i) out_.print(kSpace);
            for (const QString& l : {s_.nomeEmpresa, s_.endereco, s_.bairro, s_.telefone})
                out_.print(PadCentre(l, 96));
        } else if (layout_ == 2) {
            out_.setCurrentY(26);
            out_.setFontUnderline(true);
            out_.print(QString(96, QLatin1Char(' ')));
            out_.setFontUnderline(false);
            out_.setFontSize(8);
            out_.print(PadCentre(s_.endereco + QStringLiteral(" - ") + s_.bairro +
                                     QStringLiteral(" - ") + s_.telefone,
                                 120));
        }
    }

    PrintSurface& out_;
    int layout_;
    const Document& doc_;
    const Settings& s_;
    QString logo_;
    bool payment_ = true;
    QStringList paymentLines_;
    double h8_ = 0, h10_ = 0, h12_ = 0;
};

}  // namespace

Settings readSettings() {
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
    return QStringLiteral("ORÇAMENTO Nº ") + PtBr::code(qint64(PtBr::val(number)));
}

QStringList paymentLines(qint64 t, const Settings& s) {
    constexpr qint64 kOne = 1000000;
    const qint64 d = millionths(s.desconto);
    const qint64 j = millionths(s.juros);
    QStringList out;
    const qint64 cash = isOn(s.p1) ? roundedDivision(__int128(t) * (kOne - d), kOne) : t;
    out << priceLine(QStringLiteral("À VISTA...........: R$ "), cash);
    if (isOn(s.p2)) {
        const qint64 days30 = isOn(s.p3) ? roundedDivision(__int128(t) * (kOne + j), kOne) : t;
        out << priceLine(QStringLiteral("30 DIAS...........: R$ "), days30);
    }
    const int parcelas = static_cast<int>(PtBr::val(s.parcelas));
    const bool interest = isOn(s.p4) && !s.juros.isEmpty() && s.juros != QStringLiteral("0");
    for (int k = 1; k < parcelas; ++k) {
        const qint64 amount =
            interest ? roundedDivision(__int128(t) * (kOne + qint64(k) * j), __int128(kOne) * (k + 1))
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
    if (layout < 1 || layout > 3) return 0;
    const Settings s = readSettings();
    if (layout == 1 || acao == DestinoImpressora) {
        PrinterOutput::Handle printer = PrinterOutput::open();
        printer->setColorMode(2);
        const int pages = draw(*printer, layout, doc, s, ArquivoLogo);
        printer->endDoc();
        return pages;
    }
    if (acao != DestinoPreVisualizacao) return 0;
    auto* preview = Forms::get<frmRelaPreVisualiza>();
    if (!preview) return 0;
    PrintSurface& out = preview->beginPreview(QString(), false);
    draw(out, layout, doc, s, ArquivoLogo);
    return preview->showPreview();
}

}  // namespace QuotePrint
