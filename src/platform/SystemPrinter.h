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

// The machine's printers hidden from the program: while hidden, the program
// sees a machine with no printer at all, as it sees one that has none. No
// printer is listed (PrinterInfo), none is current, a page is A4, and a job
// on the system printer (open() with no opener) tells "Nenhuma impressora
// instalada." and draws nothing; CUPS is never asked. The program never hides
// them. Every test program hides them at its start, so that no test prints on
// the machine's printer, whatever printer the machine has; the tests of the
// printer surface show them again around a private print server of their own.
void setMachinePrintersHidden(bool hidden);
bool machinePrintersHidden();

}  // namespace SystemPrinter
