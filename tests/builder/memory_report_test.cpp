// Which linker outputs name a region that did not hold what was put into it, from the real
// outputs of GNU ld and of the ARM cross linker.
#include <gtest/gtest.h>

#include "builder/memory_report.h"

namespace {

TEST(NamesRegionOverflowTest, TheLinkersOwnOverflowMessages) {
    struct Case {
        const char* output;
        bool overflow;
    };
    const Case cases[] = {
        {"/usr/bin/arm-none-eabi-ld: region `RAM' overflowed by 40 bytes\n", true},
        {"/usr/bin/arm-none-eabi-ld: ./Debug/cortex-m3.elf section `.stack' will not fit in "
         "region `RAM'\n",
         true},
        {"ld: h.elf section `.eh_frame' will not fit in region `R'\nld: region `R' overflowed by "
         "56 bytes\n",
         true},
        {"ld: warning: demo.o: missing .note.GNU-stack section\r\nld: region `RAM' overflowed by "
         "4 bytes",
         true},
        {"ld: cannot find -lfoo: No such file or directory\n", false},
        {"main.c:(.text+0x8): undefined reference to `region'\n", false},
        {"collect2: error: ld returned 1 exit status\n", false},
        {"warning: region IRAM1 overflowed by 96 bytes\r\n", false},
        {"region `RAM'\n overflowed by 4 bytes\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesRegionOverflow(c.output), c.overflow) << c.output;
    }
}

}  // namespace
