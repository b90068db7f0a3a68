// The kit's pointing hand: a monochrome 32 x 32 pointer whose index
// fingertip, the hot spot, is the pixel at (5, 0).
#include "Painter.h"

namespace {
// X outline, . fill, blank transparent.
const char* const Hand[] = {
    "     XX",
    "    X..X",
    "    X..X",
    "    X..X",
    "    X..X",
    "    X..XXX",
    "    X..X..XXX",
    "    X..X..X..XX",
    "    X..X..X..X.X",
    " XX X..X..X..X..X",
    "X..XX...........X",
    "X...X...........X",
    " X..............X",
    "  X.............X",
    "  X.............X",
    "   X............X",
    "   X...........X",
    "    X..........X",
    "    X..........X",
    "     X........X",
    "     X........X",
    "     XXXXXXXXXX",
};

void PaintCursor(const QDir& skin)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    for (const char* row : Hand) {
        for (int x = 0; row[x] != '\0'; ++x) {
            if (row[x] == 'X')
                image.setPixelColor(x, y, Qt::black);
            else if (row[x] == '.')
                image.setPixelColor(x, y, Qt::white);
        }
        ++y;
    }
    Save(image, skin, QStringLiteral("cursor/hand.png"));
}

RegisterFamily family{"cursor", PaintCursor};
}  // namespace
