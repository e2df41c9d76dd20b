#include <gtest/gtest.h>

#include "settings/sheet_placement.h"

namespace {

TEST(SheetPlacement, CentredInTheWorkAreaAndNeverBeyondIt) {
    struct Case {
        const char* name;
        ScreenRect window;
        ScreenRect workArea;
        ScreenRect placed;
    };
    const Case cases[] = {
        {"off the bottom right at 640x480",
         {300, 200, 823, 676},
         {0, 0, 640, 450},
         {58, 0, 581, 476}},
        {"fits: centred", {0, 0, 500, 400}, {0, 0, 640, 450}, {70, 25, 570, 425}},
        {"a task bar on the left", {-200, -50, 300, 350}, {60, 0, 1024, 768}, {292, 184, 792, 584}},
        {"a second monitor", {0, 0, 500, 400}, {1024, 0, 1664, 480}, {1094, 40, 1594, 440}},
        {"wider and taller: top left", {10, 10, 900, 700}, {0, 30, 800, 600}, {0, 30, 890, 720}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceInWorkArea(c.window, c.workArea), c.placed) << c.name;
    }
}

TEST(SheetPlacement, GivesUpWhatItIsTallerButKeepsAThirdOfThePages) {
    EXPECT_EQ(HeightToGiveUp(400, 450, 300), 0) << "fits";
    EXPECT_EQ(HeightToGiveUp(450, 450, 300), 0) << "just fits";
    EXPECT_EQ(HeightToGiveUp(596, 450, 480), 146) << "a 640x480 screen";
    EXPECT_EQ(HeightToGiveUp(596, 200, 480), 320) << "a third of the pages is left";
}

TEST(SheetPlacement, ScrollsAsLittleAsShowsTheControl) {
    struct Case {
        const char* name;
        int position, top, bottom;
        int shown;
    };
    // A view of 100 over content of 300: positions 0 to 200.
    const Case cases[] = {
        {"in view", 50, 60, 80, 50},
        {"below: its bottom at the view's", 0, 120, 140, 40},
        {"above: its top at the view's", 150, 20, 40, 20},
        {"taller than the view: its top", 0, 150, 290, 150},
        {"at the end", 0, 280, 300, 200},
        {"a position beyond the end comes back", 250, 250, 260, 200},
        {"a span beyond the content: the last position", 0, 400, 420, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollToShow(c.position, 100, 300, c.top, c.bottom), c.shown) << c.name;
    }
    EXPECT_EQ(ClampScroll(-5, 100, 300), 0);
    EXPECT_EQ(ClampScroll(30, 100, 80), 0) << "content within the view never scrolls";
}

}  // namespace
