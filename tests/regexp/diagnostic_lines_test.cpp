#include "regexp/diagnostic_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(DiagnosticLines, ALocatedDiagnosticNamesAPlaceAndOneOfGccsKinds) {
    struct Case {
        const char* line;
        bool located;
    };
    const Case cases[] = {
        {"e.c:7:14: error: invalid operands\n", true},
        {"e.c:7: warning: unused variable 'x'\r\n", true},
        {"c:\\w\\proj\\src\\a.c:3:5: note: declared here\n", true},
        {"file2:5: fatal error: x.h: No such file or directory\n", true},
        {"a.c:1:1: internal compiler error: Segmentation fault\n", true},
        {"a.c:1:1: sorry, unimplemented: nested functions\n", true},
        {"e.c: In function 'f':\n", false},
        {"In file included from outer.h:1,\n", false},
        {"                 from inc.c:1:\n", false},
        {"cc1: warning: command-line option '-x' is valid for C++\n", false},
        {"gcc: error: a.c: No such file or directory\n", false},
        {"/tmp/u.c:3: undefined reference to `f'\n", false},
        {"a.s:3: Error: bad instruction\n", false},
        {":3: error: no file name\n", false},
        {"a.c:x: error: no line\n", false},
        {" a.c:3: error: begins with a blank\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLocatedDiagnostic(c.line), c.located) << c.line;
    }
}

TEST(DiagnosticLines, WhatGccPrintsUnderADiagnostic) {
    struct Case {
        const char* line;
        bool quote;
    };
    const Case cases[] = {
        {"    2 | int undefined_count;\n", true},
        {"100000 | int undefined_count = \"x\";\n", true},
        {"      |                       undefined_count\r\n", true},
        {"  +++ |+#include <stdio.h>\n", true},
        {"......\n", true},
        {" int undefined_count;\n", true},
        {"+#include <stdio.h>\n", true},
        {"e.c:8:3:\n", true},
        {"fix-it:\"e.c\":{10:23-10:37}:\"undefined_count\"\n", true},
        {"    |......\n", true},
        {"e.c:10:23: note: each undeclared identifier\n", false},
        {"e.c: In function 'h':\n", false},
        {"In file included from outer.h:1,\n", false},
        {"In file included from .\\src\\main.c:3:\n", false},
        {"compilation terminated.\n", false},
        {"12 int x;\n", false},
        {"\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContinuesSourceQuote(c.line), c.quote) << c.line;
    }
}

TEST(DiagnosticLines, LinkerLines) {
    struct Case {
        const char* line;
        LinkerLineKind kind;
        const char* region;
    };
    const Case cases[] = {
        {"ld: u.o: in function `_start':\n", LinkerLineKind::kContext, ""},
        {"rt.o: in function `get':\r\n", LinkerLineKind::kContext, ""},
        {"ld: cannot find -lfoo: No such file or directory\n", LinkerLineKind::kProblem, ""},
        {"u.c:(.text+0x5): undefined reference to `f'\n", LinkerLineKind::kProblem, ""},
        {"ld: dup2.o:(.data+0x0): multiple definition of `dup'; dup1.o:(.data+0x0): first "
         "defined here\n",
         LinkerLineKind::kProblem, ""},
        {"arm-none-eabi-ld: cannot open linker script file none.ld: No such file or directory\n",
         LinkerLineKind::kProblem, ""},
        {"rt.c:(.text+0x2): relocation truncated to fit: R_X86_64_PC32 against symbol `d'\n",
         LinkerLineKind::kProblem, ""},
        {"ld: unrecognized option '--no-such-option'\n", LinkerLineKind::kProblem, ""},
        {"ld:broken.ld:0: syntax error\n", LinkerLineKind::kProblem, ""},
        {"ld: use the --help option for usage information\n", LinkerLineKind::kOther, ""},
        {"arm-none-eabi-ld: a.elf section `.bss' will not fit in region `RAM'\n",
         LinkerLineKind::kRegion, "RAM"},
        {"arm-none-eabi-ld: region `FLASH' overflowed by 1264 bytes\n", LinkerLineKind::kRegion,
         "FLASH"},
        {"collect2: error: ld returned 1 exit status\n", LinkerLineKind::kDriverClosing, ""},
        {"collect2.exe: error: ld returned 1 exit status\r\n", LinkerLineKind::kDriverClosing, ""},
        {"collect2: ld returned 1 exit status\n", LinkerLineKind::kOther, ""},
        {"warning: region IRAM1 overflowed by 96 bytes\n", LinkerLineKind::kOther, ""},
        {"region `RAM region `ROM' is full\n", LinkerLineKind::kOther, ""},
        {"region `\n", LinkerLineKind::kOther, ""},
        {"             RAM:         168 B        128 B    131.25%\n", LinkerLineKind::kOther, ""},
    };
    for (const Case& c : cases) {
        const LinkerLine read = ReadLinkerLine(c.line);
        EXPECT_EQ(read.kind, c.kind) << c.line;
        EXPECT_EQ(read.region, c.region) << c.line;
    }
}

}  // namespace
