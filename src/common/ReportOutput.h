#pragma once
// Where a printout goes: the printer (output code 4) or the preview window
// (5). The printouts draw on a PrintSurface and never choose the device
// themselves:
//
//  - PrinterOutput::open() gives the surface of the program's current
//    printer through SystemPrinter::open (the one seam every printout's job
//    goes through; it tells the operator once when no printer is installed).
//    Tests install a recorder in its place with PrinterOutput::Capture (or
//    SystemPrinter::setOpener), so a printout that goes "to the printer" is
//    read line by line.
//  - PrintReportPage(destino, ...) prints a text report page listing
//    (common/PaginaRelatorio.h) on the printer for 4, draws it into the
//    preview for 5 (owned by `ownerForm`, which prints it again when the
//    preview's Print is pressed) and does nothing for any other code.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class PrintSurface;
namespace ReportPage {
struct Layout;
}

namespace PrinterOutput {

// The surface a printout prints on; owned by the handle, or borrowed from a
// Capture in force.
class Handle {
  public:
    explicit Handle(std::shared_ptr<PrintSurface> surface);
    ~Handle();
    Handle(Handle&&) noexcept;
    PrintSurface& operator*() const { return *surface_; }
    PrintSurface* operator->() const { return surface_.get(); }

  private:
    std::shared_ptr<PrintSurface> surface_;
};

Handle open();

// While it lives, every open() hands out `surface` (tests pass a
// PrintRecorder); the earlier choice comes back when it ends.
class Capture {
  public:
    explicit Capture(PrintSurface& surface);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

  private:
    std::function<std::shared_ptr<PrintSurface>(const QString&)> previous_;
};

}  // namespace PrinterOutput

// Output codes of the printouts.
inline constexpr qint32 DestinoLista = 1;
inline constexpr qint32 DestinoImpressora = 4;
inline constexpr qint32 DestinoPreVisualizacao = 5;

// The listing on the printer (4: the document is ended) or in the preview
// (5: shown, page count in its lblPaginas). Returns the pages drawn, 0 for any
// other output code.
int PrintReportPage(qint32 destino, const ReportPage::Layout& layout,
                    const QList<QStringList>& rows, const QString& ownerForm);
