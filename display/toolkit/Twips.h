#pragma once
// Twips (1/1440 inch) are the unit of window geometry; the screen's logical dpi converts them
// (15 twips per pixel at 96 dpi).

#include <QRect>

namespace toolkit {

int TwipsPerPixelX();
int TwipsPerPixelY();
int twipsToPixelsX(int twips); // nearest pixel
int twipsToPixelsY(int twips);
QRect twipsRect(int left, int top, int width, int height);
int ScreenWidthTwips(); // primary screen, logical pixels times twips per pixel
int ScreenHeightTwips();

} // namespace toolkit
