/*
 * Sends a report layout either to the printer or to the preview window, drawing it with
 * PaginaRelatorio on a PrintSurface. PrinterOutput::open normally makes a new printer surface that
 * the returned Handle owns. While a Capture is alive, open instead lends out the captured surface,
 * so drawing can be redirected without any change to PrintReportPage.
 */
#include "shell/ReportOutput.h"

#include <QDate>

#include "common/Modulo.h"
#include "common/PaginaRelatorio.h"
#include "platform/Forms.h"
#include "platform/PrintSurface.h"
#include "platform/PrinterPrintSurface.h"
#include "shell/frmRelaPreVisualiza.h"

namespace PrinterOutput {

namespace {
// The surface of the innermost live Capture, or null when there is none.
PrintSurface* captured = nullptr;
}

Handle::Handle(std::unique_ptr<PrintSurface> owned) : owned_(std::move(owned)) {
    surface_ = owned_.get();
}
// The Handle does not own a borrowed surface, so that surface must outlive the Handle.
Handle::Handle(PrintSurface* borrowed) : surface_(borrowed) {}
Handle::~Handle() = default;
Handle::Handle(Handle&&) noexcept = default;

Handle open() {
    if (captured) return Handle(captured);
    return Handle(std::make_unique<PrinterPrintSurface>());
}

// Captures nest: each one saves the surface before it and restores it when destroyed, so they must
// end in the reverse order of their creation.
Capture::Capture(PrintSurface& surface) : previous_(captured) { captured = &surface; }
Capture::~Capture() { captured = previous_; }

}  // namespace PrinterOutput

int PrintReportPage(qint32 destino, const ReportPage::Layout& layout,
                    const QList<QStringList>& rows, const QString& ownerForm) {
    if (destino == DestinoImpressora) {
        PrinterOutput::Handle printer = PrinterOutput::open();
        // The orientation is this job's only: the next printout finds the
        // printer as it was.
        const bool wasLandscape = printer->landscape();
        printer->setLandscape(layout.landscape);
        const int pages =
            PaginaRelatorio(*printer, layout, rows, NomeEmpresa, QDate::currentDate());
        printer->endDoc();
        printer->setLandscape(wasLandscape);
        return pages;
    }
    if (destino == DestinoPreVisualizacao) {
        auto* preview = Forms::get<frmRelaPreVisualiza>();
        if (!preview) return 0;
        PrintSurface& out = preview->beginPreview(ownerForm);
        if (layout.landscape) {
            out.setLandscape(true);
            // 1440 twips per inch divided by 25.4 mm per inch is about 56.69, so a 297 mm side
            // gives about 16838 twips.
            const double twipsPerMm = 1440.0 / 25.4;
            preview->setPageSizeTwips(out.toMm(out.pageWidth()) * twipsPerMm,
                                      out.toMm(out.pageHeight()) * twipsPerMm);
        }
        PaginaRelatorio(out, layout, rows, NomeEmpresa, QDate::currentDate());
        // The page count returned here is the preview's own result, not the count PaginaRelatorio
        // drew.
        return preview->showPreview();
    }
    // Any other destination draws nothing and reports 0 pages.
    return 0;
}
