#pragma once

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

// The skin's shared palette: a dark panel, light yellow lettering, orange rims
// for hover and press.
namespace Palette {
inline const QColor Panel(0x3D, 0x3F, 0x3F);       // &H3F3F3D
inline const QColor PanelDark(0x2A, 0x2B, 0x2B);
inline const QColor PanelLight(0x5A, 0x5C, 0x5C);
inline const QColor Lettering(0xFF, 0xFF, 0x80);   // &H80FFFF
inline const QColor Rim(0xFF, 0x99, 0x20);         // hover and press
inline const QColor RimDark(0xC0, 0x60, 0x10);
inline const QColor Black(0, 0, 0);
}  // namespace Palette

namespace Fonts {
QFont Sans(double pixelSize, bool bold = false);   // Liberation Sans
QFont Chinese(double pixelSize, bool bold = false);  // WenQuanYi Micro Hei
}  // namespace Fonts

// A family of pictures, painted into the skin folder.
struct PictureFamily {
    const char* name;
    std::function<void(const QDir& skin)> paint;
};

// Registers a family at static initialisation: `static RegisterFamily r{"name", fn};`.
struct RegisterFamily {
    RegisterFamily(const char* name, std::function<void(const QDir&)> paint);
};

// Saves `image` as PNG at `relativePath` below `skin`, creating folders.
void Save(const QImage& image, const QDir& skin, const QString& relativePath);
// A transparent-free image of the given pixel size filled with `fill`.
QImage Canvas(int width, int height, const QColor& fill = Palette::Panel);
