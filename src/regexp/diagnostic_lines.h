// What a line of tool output is beyond the words that the counting looks for: the lines with which
// GCC quotes the source under a diagnostic, and the messages of GNU ld and of the compiler driver
// that runs it. Each function reads one line, with or without its line end.
#pragma once

#include <string_view>

// A diagnostic of GCC that names a place: "FILE:LINE:" or "FILE:LINE:COLUMN:", a blank and one of
// GCC's kinds ("error", "warning", "note", "fatal error", "internal compiler error", "sorry,
// unimplemented", "anachronism", "debug") with its colon. GCC may quote the source under it.
bool IsLocatedDiagnostic(std::string_view line);

// A line that GCC prints under a located diagnostic, when it follows that diagnostic or another
// such line:
// - with line numbers: a quoted source line "  12 | int x;" (or "100000 | ..." when the number is
//   wider than the margin), a caret, label or fix-it line "     |     ^~~~", an inserted line
//   "  +++ |+#include <stdio.h>", and the gap between distant lines "......";
// - without them (-fno-diagnostics-show-line-numbers): the source, caret, label and fix-it lines,
//   which all begin with a blank, an inserted line "+#include <stdio.h>", and the heading of a
//   distant line, a bare location "file.c:8:3:";
// - what begins with a blank besides: the continuation lines of a message that
//   -fmessage-length wraps and the event paths of -fanalyzer;
// - a fix-it of -fdiagnostics-parseable-fixits, "fix-it:"file.c":{10:23-10:37}:"text"".
// An include chain ("In file included from a.h:1," or "... from x.c:3:", and its continuations
// "                 from x.c:3:") comes before a diagnostic, never under one, and so is no such
// line.
bool ContinuesSourceQuote(std::string_view line);

enum class LinkerLineKind {
    kOther,
    // "ld: main.o: in function `main':", the place of the messages that follow.
    kContext,
    // A problem ld names: "cannot find -lfoo", "undefined reference to `f'", "multiple definition
    // of `x'", "cannot open linker script file", "relocation truncated to fit", "unrecognized
    // option '--x'", a linker script's "ld:m.ld:3: syntax error".
    kProblem,
    // "section `.bss' will not fit in region `RAM'" or "region `RAM' overflowed by 40 bytes":
    // together, one problem of the region.
    kRegion,
    // The driver's closing line after ld failed, "collect2: error: ld returned 1 exit status".
    kDriverClosing,
};

struct LinkerLine {
    LinkerLineKind kind = LinkerLineKind::kOther;
    std::string_view region;  // the region's name, for kRegion
};

LinkerLine ReadLinkerLine(std::string_view line);
