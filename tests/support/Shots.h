#pragma once
// Pictures and printouts written for a person to look at: windows, boxes,
// previews and PDFs. Their makers are tests that run only on request, with
// VELUTRA_PICTURES=1 (scripts/pictures.sh runs them all); otherwise each one
// is skipped. The files go to $SHOTS_DIR, else to the maker's own folder.
//
//     TEST_F(InvoiceWindow, Screenshot) {
//         MAKES_PICTURES_ON_REQUEST();
//         ...
//         Shots::save(w, "frmNota.png", "/tmp/shots-closing");
//     }
#include <gtest/gtest.h>

#include <QString>

class QWidget;

namespace Shots {

// Whether pictures were asked for: VELUTRA_PICTURES set to 1.
bool requested();

// The folder, made when missing: $SHOTS_DIR, else `fallback`.
QString dir(const QString& fallback);

// The window's picture as `file` (a PNG name) in dir(fallback), after the
// pending events have run; a failed save fails the test.
void save(QWidget* window, const QString& file, const QString& fallback);

}  // namespace Shots

// The first line of a picture or PDF maker: the test is skipped unless
// pictures were asked for.
#define MAKES_PICTURES_ON_REQUEST()                                                    \
    do {                                                                               \
        if (!Shots::requested())                                                       \
            GTEST_SKIP() << "makes pictures for a person to look at, run on request: " \
                            "VELUTRA_PICTURES=1 (scripts/pictures.sh)";                \
    } while (false)
