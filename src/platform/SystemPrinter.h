#pragma once
// Opening a print job on the system printer. Every printout that goes to the
// printer asks here for its surface instead of building a PrinterPrintSurface
// itself, so a test can put a recorder in the printer's place and read what
// each job printed (several jobs on one recorder: one document each).
//
//     std::shared_ptr<PrintSurface> out = SystemPrinter::open();  // current printer
//     ... draw ...
//     out->endDoc();
//     if (out->failed()) ...  // no printer, or the job could not start (already told)
#include <QString>
#include <functional>
#include <memory>

class PrintSurface;

namespace SystemPrinter {

// A surface on the named printer ("" = the program's current printer).
std::shared_ptr<PrintSurface> open(const QString& printerName = QString());

// What open() returns instead of the system printer; an empty function puts
// the system printer back. For tests.
using Opener = std::function<std::shared_ptr<PrintSurface>(const QString& printerName)>;
void setOpener(Opener opener);
// The opener in force (empty: the system printer), to put it back later.
Opener currentOpener();

}  // namespace SystemPrinter
