// The image strip of the path list editor's button bar: four 22 x 20 pixel images side by side
// (New, Delete, Move Up, Move Down), as a 16-colour device-independent bitmap of 998 bytes, the
// form of a .bmp file.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/win32.h"

namespace ui {

inline constexpr int kStripWidth = 88;
inline constexpr int kStripHeight = 20;
inline constexpr int kButtonImageWidth = 22;

// The bitmap file: its file header, its information header with the palette, its pixels.
const std::vector<std::uint8_t>& ButtonStripFile();

// Draws the strip at x, y, its background in the colour background.
void DrawButtonStrip(HDC dc, int x, int y, COLORREF background);

}  // namespace ui
