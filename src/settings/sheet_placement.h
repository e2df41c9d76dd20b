// Where the settings sheet goes on the screen: as the system places a message box, centred in
// the work area of its monitor (the screen without the task bar), and never beyond it. On a
// screen too low for it the sheet is made lower and its pages scroll.
#pragma once

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const ScreenRect&) const = default;
};

// window, moved (its size kept) to the centre of workArea. A window wider or taller than the work
// area starts at its left or top edge, so that the caption and the left of the window, where the
// user reaches it, stay on the screen.
ScreenRect PlaceInWorkArea(const ScreenRect& window, const ScreenRect& workArea);

// How many pixels the sheet gives up to fit a work area of workHeight: none when it fits, else
// what it is taller, but never so much that the page area, pageHeight high, keeps less than a
// third of itself (the pages then scroll through what they lost).
int HeightToGiveUp(int sheetHeight, int workHeight, int pageHeight);

// A vertical scroll position of a view, viewHeight high, over content contentHeight high: within
// 0 and the last position that still fills the view.
int ClampScroll(int position, int viewHeight, int contentHeight);

// The scroll position, from position, that shows the span [top, bottom) of the content: the
// same when the span is in view, else the nearest one that shows it (its top, for a span taller
// than the view).
int ScrollToShow(int position, int viewHeight, int contentHeight, int top, int bottom);
