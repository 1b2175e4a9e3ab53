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
    return std::make_shared<PrinterPrintSurface>(printerName);
}

void SystemPrinter::setOpener(Opener o) { opener() = std::move(o); }

SystemPrinter::Opener SystemPrinter::currentOpener() { return opener(); }
