#pragma once
// The workshop logo that printed orders, quotes and receipts paint. The file
// <program folder>/dados/logo.bmp is the whole setting: choosing a logo
// replaces that file with the chosen picture fitted into the logo's size, its
// proportions kept.
#include <QImage>
#include <QSize>
#include <QString>

// The logo's box: 21120 x 6000 twips, at 15 twips per pixel.
inline constexpr int LogoWidthTwips = 21120;
inline constexpr int LogoHeightTwips = 6000;
QSize LogoPixelSize();  // 1408 x 400

// <program folder>/dados/logo.bmp
QString LogoPath();

// True when the file name ends in ".bmp", in any case.
bool IsBitmapFileName(const QString& fileName);

// The picture in the file; a null image when the file is missing or cannot be
// read as a picture.
QImage LoadLogoPicture(const QString& path);

// The picture scaled, larger or smaller, to the largest size that fits the
// logo's box with its own proportions: a 240 x 90 picture becomes 1067 x 400,
// a square one 400 x 400 (null stays null). A logo is never drawn wider or
// taller than it was made.
QImage ScaleToLogo(const QImage& picture);

// Writes the picture as a Windows bitmap at path, replacing the file there.
// The new file takes the place of the old one only once it is completely
// written: a failed save returns false and leaves the old logo as it was.
bool SaveLogo(const QImage& picture, const QString& path);
