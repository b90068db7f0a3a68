#pragma once

// The screen as the forms runtime reports it: its size in twips and the twips
// per pixel in each direction, all single-precision as there.
struct ScreenMetrics {
    float widthTwips = 0;
    float heightTwips = 0;
    float twipsPerPixelX = 15;
    float twipsPerPixelY = 15;

    static ScreenMetrics FromPixels(int width, int height, float dpi = 96);
};

// The primary screen of the running application.
ScreenMetrics CurrentScreenMetrics();
