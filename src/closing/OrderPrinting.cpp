/*
 * Builds the order to print, either from the open query window's widgets (labels, a text box and
 * list views found by object name) or from the data file, and draws it in one of the three
 * OrderPrint layouts on the system printer or in the preview window. A static initializer hands
 * printFromQueryWindow to frmOSConsulta when the program loads, so the query window's print
 * requests come back here; fromQueryWindow references that flag. The closing window's procedures
 * and offerPrint go through orderForClosing, which uses the query window only while it shows the
 * same order number. offerPrint prints copies in a loop and reads the layout setting anew for each
 * one.
 */
#include "closing/OrderPrinting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "orders/Items.h"
#include "orders/frmOSConsulta.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListView.h"
#include "platform/PrintSurface.h"
#include "platform/PtBr.h"
#include "platform/SystemPrinter.h"
#include "shell/frmRelaPreVisualiza.h"

namespace OrderPrinting {

namespace {

// Object name used to find the query window among the open forms, and passed to the preview as its
// owner.
const QString kQueryWindow = QStringLiteral("frmOSConsulta");

// A label missing from the window gives an empty text, so the printout shows a blank field instead
// of failing.
QString labelText(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QString();
}

// The list view's rows are read from 1 through count(); a missing list gives no rows.
QVector<QStringList> listRows(QWidget* w, const char* name) {
    QVector<QStringList> rows;
    auto* l = w->findChild<ListView*>(QString::fromLatin1(name));
    if (!l) return rows;
    for (int i = 1; i <= l->count(); ++i) rows.push_back(l->row(i));
    return rows;
}

// A missing or non-numeric LayoutOS gives 0, which offerPrint treats as nothing printed; a
// fractional value is truncated toward zero, so "2,7" reads as 2.
int layoutSetting() {
    const auto n = PtBr::parseNumber(ReadIni(QStringLiteral("Config"), QStringLiteral("LayoutOS")));
    return n ? static_cast<int>(*n) : 0;
}

// The query window draws the order it shows.
void printFromQueryWindow(frmOSConsulta& window, int layout, int acao) {
    const auto order = fromQueryWindow(&window);
    if (!order) return;
    // Layout 1 always goes to the printer, whatever output the window asked for; when the window
    // shows no order, nothing happens.
    print(layout, layout == 1 ? AcaoImprimir : acao, *order, OrderPrint::Source::QueryWindow);
}

// Runs during static initialization, so the query window has its printer callback before any print
// request is made.
const bool installed = [] {
    frmOSConsulta::setPrinter(&printFromQueryWindow);
    return true;
}();

}  // namespace

std::optional<OrderPrint::Order> fromQueryWindow(QWidget* w) {
    (void)installed;
    if (!w) return std::nullopt;
    OrderPrint::Order o;
    o.codigo = labelText(w, "lblCodigo");
    // Without an order code the window shows no order, and the remaining labels are not read.
    if (o.codigo.isEmpty()) return std::nullopt;
    o.dataIn = labelText(w, "lblDataIn");
    o.dataOut = labelText(w, "lblDataOut");
    if (auto* nome = w->findChild<QLabel*>(QStringLiteral("lblNome"))) {
        o.nome = nome->text();
        // The client's code is carried in the name label's "Tag" property, not in its text.
        o.codCliente = nome->property("Tag").toString();
    }
    o.marca = labelText(w, "lblMarca");
    o.ano = labelText(w, "lblAno");
    if (auto* placas = w->findChild<QLabel*>(QStringLiteral("lblPlacas"))) {
        o.placas = placas->text();
        // The chassis is held in the plates label's tooltip.
        o.chassi = placas->toolTip();
    }
    o.km = labelText(w, "lblKm");
    o.mecanico = labelText(w, "lblMecanico");
    o.observacao = labelText(w, "lblObs");
    if (auto* s = w->findChild<QLineEdit*>(QStringLiteral("txtServicos"))) o.servicos = s->text();
    // The window's lists stay as its opening laid them out, whatever the
    // layout setting says now.
    o.tabbed = Items::tabLayoutShown(w->findChild<QTabWidget*>(QStringLiteral("tabItems")));
    o.pecas = listRows(w, "lstPecas");
    o.servicosRows = listRows(w, "lstServicos");
    o.tercerizados = listRows(w, "lstTercerizados");
    o.valor = labelText(w, "lblValor");
    o.totalP = labelText(w, "lblTotalP");
    o.totalS = labelText(w, "lblTotalS");
    o.totalT = labelText(w, "lblTotalT");
    // The phones are not on the window; they are read from the client register through the shared
    // database.
    OrderPrint::lookUpPhones(BancoDados(), o);
    return o;
}

std::optional<OrderPrint::Order> orderForClosing(const QString& codigo, const QString& dataOut) {
    if (codigo.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 number = codigo.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    if (Form* query = Forms::find(kQueryWindow)) {
        auto shown = fromQueryWindow(query);
        // The codes are compared as numbers, so a shown "0012" matches a requested "12".
        if (shown && shown->codigo.toLongLong() == number) return shown;
    }
    // The query window no longer shows the order: the data file has it.
    auto stored =
        OrderPrint::fromDatabase(BancoDados(), number, Items::isTabLayout(Items::currentLayout()));
    // Only the stored order takes the given closing moment; the window's copy keeps its own
    // lblDataOut.
    if (stored && !dataOut.isEmpty()) stored->dataOut = dataOut;
    return stored;
}

bool print(int layout, int acao, const OrderPrint::Order& order, OrderPrint::Source source,
           const OrderPrint::Payment* payment) {
    // Bad codes are rejected before the settings are read, and nothing is drawn.
    if (layout < 1 || layout > 3) return false;
    if (acao != AcaoImprimir && acao != AcaoVisualizar) return false;
    const OrderPrint::Context ctx = OrderPrint::Context::current();
    const auto draw = [&](PrintSurface& out) {
        switch (layout) {
            case 1:
                OrderPrint::layout1(out, order, ctx, payment);
                break;
            case 2:
                OrderPrint::layout2(out, order, ctx, payment);
                break;
            default:
                OrderPrint::layout3(out, order, ctx, source, payment);
                break;
        }
    };
    // Only layouts 2 and 3 preview; layout 1 with AcaoVisualizar falls through to the printer.
    if (acao == AcaoVisualizar && layout != 1) {
        auto* preview = Forms::get<frmRelaPreVisualiza>();
        // When no preview window can be obtained, the result is false and nothing is drawn.
        if (!preview) return false;
        // An order's preview is not printed from the preview window.
        PrintSurface& out = preview->beginPreview(kQueryWindow, false);
        draw(out);
        preview->showPreview();
        return true;
    }
    const std::shared_ptr<PrintSurface> out = SystemPrinter::open();
    draw(*out);
    // The result reflects only whether the printer surface reports a failure after drawing.
    return !out->failed();
}

bool ImprimeOS(const QString& codigo, const OrderPrint::Payment& payment) {
    // No closing moment is passed, so an order read from the data file keeps the dataOut stored
    // there.
    const auto order = orderForClosing(codigo);
    if (!order) return false;
    return print(1, AcaoImprimir, *order, OrderPrint::Source::ClosingWindow, &payment);
}

bool PrintOSLay2(int acao, const QString& codigo, const OrderPrint::Payment& payment) {
    const auto order = orderForClosing(codigo);
    if (!order) return false;
    return print(2, acao, *order, OrderPrint::Source::ClosingWindow, &payment);
}

bool PrintOSLay3(int acao, const QString& codigo, const OrderPrint::Payment& payment) {
    const auto order = orderForClosing(codigo);
    if (!order) return false;
    return print(3, acao, *order, OrderPrint::Source::ClosingWindow, &payment);
}

int offerPrint(const QString& codigo, const OrderPrint::Payment& payment) {
    // The question names the order closed, the one that prints, whatever
    // order the query window has come to show since.
    bool ok = false;
    const qint64 number = codigo.trimmed().toLongLong(&ok);
    // A numeric code is shown as PtBr::code formats it; a code that is not a number is shown as
    // given.
    const QString shown = ok ? PtBr::code(number) : codigo;
    if (MsgBox(QStringLiteral("Imprime Ordem de Serviço Nº ") + shown, MsgButtons::YesNo,
               MsgIcon::Question) != MsgResult::Yes)
        return 0;
    int copies = 0;
    for (;;) {
        // The setting is read anew for each copy.
        bool printed = true;
        switch (layoutSetting()) {
            case 1:
                printed = ImprimeOS(codigo, payment);
                break;
            case 2:
                printed = PrintOSLay2(AcaoImprimir, codigo, payment);
                break;
            case 3:
                printed = PrintOSLay3(AcaoImprimir, codigo, payment);
                break;
            default:
                printed = false;
                break;
        }
        if (printed) ++copies;
        // A job that could not print (no printer: already told) asks for
        // no further copy.
        else if (layoutSetting() >= 1 && layoutSetting() <= 3)
            return copies;
        // Each Yes goes round for one more copy; No returns the count.
        if (MsgBox(QStringLiteral("Imprimir Outra Via ?"), MsgButtons::YesNo, MsgIcon::Question) !=
            MsgResult::Yes)
            return copies;
    }
}

}  // namespace OrderPrinting
