/*
 * Writes test screenshots on request: dir() picks $SHOTS_DIR or the fallback and creates it, and
 * save() grabs the window into that folder.
 */
#include "support/Shots.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace Shots {

bool requested() { return qEnvironmentVariable("VELUTRA_PICTURES") == QLatin1String("1"); }

QString dir(const QString& fallback) {
    const QString d =
        qEnvironmentVariableIsSet("SHOTS_DIR") ? qEnvironmentVariable("SHOTS_DIR") : fallback;
    QDir().mkpath(d);
    return d;
}

void save(QWidget* window, const QString& file, const QString& fallback) {
    // Runs the pending events first, so the grab shows the window as those events leave it.
    QCoreApplication::processEvents();
    const QString path = dir(fallback) + QLatin1Char('/') + file;
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

}  // namespace Shots
