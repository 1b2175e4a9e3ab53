#pragma once
// Pictures and printouts written by the disabled screenshot tests for a person
// to look at: they go to $SHOTS_DIR, else to the test's own default folder.
#include <QString>

class QWidget;

namespace Shots {

// The folder, made when missing: $SHOTS_DIR, else `fallback`.
QString dir(const QString& fallback);

// The window's picture as `file` (a PNG name) in dir(fallback), after the
// pending events have run; a failed save fails the test.
void save(QWidget* window, const QString& file, const QString& fallback);

}  // namespace Shots
