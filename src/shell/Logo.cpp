/*
 * Loads, fits and stores the logo picture. LoadLogoPicture reads any image file, ScaleToLogo fits
 * it into the 1408 x 400 pixel box as 32-bit RGB, and SaveLogo writes the result as BMP. At each
 * step a null image gives a null result or false, so a failed load ends as a failed save.
 */
#include "shell/Logo.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "platform/Program.h"

QSize LogoPixelSize() { return QSize(LogoWidthTwips / 15, LogoHeightTwips / 15); }

QString LogoPath() { return Program::path(QStringLiteral("dados/logo.bmp")); }

bool IsBitmapFileName(const QString& fileName) {
    // For a name shorter than four characters, right(4) is the whole name, and it can only match
    // if the name is ".bmp" itself.
    return fileName.right(4).toLower() == QStringLiteral(".bmp");
}

QImage LoadLogoPicture(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return QImage();
    QImageReader reader(path);
    // The content, not the extension, picks the decoder, so a PNG renamed to .bmp still loads.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QImage ScaleToLogo(const QImage& picture) {
    if (picture.isNull()) return QImage();
    const QSize box = LogoPixelSize();
    // The side that meets the box first sets the scale; the other is rounded,
    // never to nothing, so a thin strip still gives a picture.
    const double scale =
        std::min(double(box.width()) / picture.width(), double(box.height()) / picture.height());
    // For 240 x 90 the scale is min(1408/240, 400/90) = 4.444, which gives 1066.7 → 1067 by 400.
    // The clamp stops rounding from passing the box and keeps a floor of 1 pixel.
    const QSize fitted(std::clamp(int(std::lround(picture.width() * scale)), 1, box.width()),
                       std::clamp(int(std::lround(picture.height() * scale)), 1, box.height()));
    return picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

bool SaveLogo(const QImage& picture, const QString& path) {
    if (picture.isNull()) return false;
    // QSaveFile writes to a temporary file: commit puts it in place of path, and cancelWriting
    // drops it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!picture.save(&file, "BMP")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
