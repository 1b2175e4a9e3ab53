#pragma once
// Process-wide facilities: the program folder and ending the program.
#include <QString>
#include <functional>

namespace Program {

// The program folder: $VELUTRA_HOME when set, else the folder of the
// executable. Never ends with a separator.
QString folder();
// A path inside the program folder ("dados/logo.bmp" -> "<folder>/dados/logo.bmp").
QString path(const QString& relative);

// Ends the program at once (quits the application's event loop and leaves
// nothing asked or saved). Tests replace the action to observe it.
void end();
void setEndHandler(std::function<void()> handler);  // empty restores the default
int endRequests();  // how many times end() was asked since the last reset
void resetEndRequests();

}  // namespace Program
