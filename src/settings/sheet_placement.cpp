#include "settings/sheet_placement.h"

namespace {

// Where an extent of size starts in [low, high): centred, but never before low.
int Centred(int size, int low, int high) {
    const int start = low + (high - low - size) / 2;
    return start < low ? low : start;
}

}  // namespace

ScreenRect PlaceInWorkArea(const ScreenRect& window, const ScreenRect& workArea) {
    const int left = Centred(window.Width(), workArea.left, workArea.right);
    const int top = Centred(window.Height(), workArea.top, workArea.bottom);
    return {left, top, left + window.Width(), top + window.Height()};
}
