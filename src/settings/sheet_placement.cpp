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

int HeightToGiveUp(int sheetHeight, int workHeight, int pageHeight) {
    const int excess = sheetHeight - workHeight;
    const int most = pageHeight - pageHeight / 3;
    return excess <= 0 ? 0 : excess < most ? excess : most;
}

int ClampScroll(int position, int viewHeight, int contentHeight) {
    const int last = contentHeight > viewHeight ? contentHeight - viewHeight : 0;
    return position < 0 ? 0 : position > last ? last : position;
}

int ScrollToShow(int position, int viewHeight, int contentHeight, int top, int bottom) {
    if (top < position || bottom - top > viewHeight) {
        return ClampScroll(top, viewHeight, contentHeight);
    }
    if (bottom > position + viewHeight) {
        return ClampScroll(bottom - viewHeight, viewHeight, contentHeight);
    }
    return ClampScroll(position, viewHeight, contentHeight);
}
