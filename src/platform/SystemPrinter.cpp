#include "platform/SystemPrinter.h"

#include "platform/PrinterPrintSurface.h"

namespace {
SystemPrinter::Opener& opener() {
    static SystemPrinter::Opener o;
    return o;
}
}  // namespace

std::shared_ptr<PrintSurface> SystemPrinter::open(const QString& printerName) {
    if (opener()) return opener()(printerName);
    // With the machine's printers hidden, the printer surface finds none
    // installed and fails its job as it does on a machine without one.
    return std::make_shared<PrinterPrintSurface>(printerName);
}

void SystemPrinter::setOpener(Opener o) { opener() = std::move(o); }

SystemPrinter::Opener SystemPrinter::currentOpener() { return opener(); }

void SystemPrinter::setMachinePrintersHidden(bool h) { PrinterInfo::setMachinePrintersHidden(h); }

bool SystemPrinter::machinePrintersHidden() { return PrinterInfo::machinePrintersHidden(); }
