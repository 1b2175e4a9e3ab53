/*
 * Sets up and takes down program-wide test state: reset() before a test, openDataFile() when the
 * test does not run the start-up itself, and end() afterwards to undo every hook and value.
 */
#include "support/StartedProgram.h"

#include "common/Modulo.h"
#include "platform/Program.h"
#include "shell/Operators.h"
#include "shell/StartUp.h"
#include "shell/frmSenha.h"
#include "shell/frmSenhaManut.h"

namespace StartedProgram {

void reset() {
    resetProgramValues();
    Program::resetEndRequests();
    Operators::setHashStrength(Operators::HashStrength::Minimal);
}

bool openDataFile() {
    StartUp::setConfigPath();
    StartUp::readValues(0);
    return StartUp::openDataFile().ok;
}

void end() {
    frmSenha::setModalRunner({});
    frmSenhaManut::setModalRunner({});
    StartUp::setPause({});
    StartUp::releaseInstanceLock();
    // Puts back the interactive hash strength that reset() lowered to Minimal.
    Operators::setHashStrength(Operators::HashStrength::Interactive);
    resetProgramValues();
    Program::resetEndRequests();
}

}  // namespace StartedProgram
