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

}  // namespace
