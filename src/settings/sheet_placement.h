// Where the settings sheet goes on the screen: as the system places a message box, centred in
// the work area of its monitor (the screen without the task bar), and never beyond it.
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
