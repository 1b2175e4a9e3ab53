#include "common/ReportOutput.h"

#include <QDate>

#include "common/Modulo.h"
#include "common/PaginaRelatorio.h"
#include "platform/PreviewPages.h"
#include "platform/PrintSurface.h"
#include "platform/SystemPrinter.h"

namespace PrinterOutput {

Handle::Handle(std::shared_ptr<PrintSurface> surface) : surface_(std::move(surface)) {}
Handle::~Handle() = default;
Handle::Handle(Handle&&) noexcept = default;

Handle open() { return Handle(SystemPrinter::open()); }

Capture::Capture(PrintSurface& surface) : previous_(SystemPrinter::currentOpener()) {
    // Borrowed: the test owns the recorder.
    SystemPrinter::setOpener([&surface](const QString&) {
        return std::shared_ptr<PrintSurface>(&surface, [](PrintSurface*) {});
    });
}
Capture::~Capture() { SystemPrinter::setOpener(previous_); }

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
        PreviewPages* preview = PreviewPages::open();
        if (!preview) return 0;
        PrintSurface& out = preview->beginPreview(ownerForm);
        // The preview shows the printer's sheet turned as the listing turns it.
        out.setLandscape(layout.landscape);
        // Each page is drawn when the preview first shows it: a listing of
        // hundreds of pages shows its first page at once.
        auto pages = std::make_shared<const ReportPage::Pages>(layout, rows, NomeEmpresa,
                                                               QDate::currentDate());
        return preview->showPages(pages->count(), [pages](PrintSurface& page, int n) {
            if (pages->landscape()) page.setLandscape(true);
            pages->draw(page, n);
        });
    }
    return 0;
}
