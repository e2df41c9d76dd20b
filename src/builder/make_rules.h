// Reading the rules of a make-syntax text as compilers write their dependency files, such as
// "main.o: main.c a.h" followed by "a.h:" on a line of its own.
//
// A rule is one line, continued by a backslash at its end (LF or CR LF). Names are separated by
// blanks and tabs; in a name "$$" is "$", "\#" is "#", and a blank or tab after an odd run of
// backslashes belongs to the name, with half the run before it ("\ " is " ", "\\\ " is "\ ").
// Any other backslash is part of the name, so Windows paths read as written. The first colon of
// a line ends its targets, except the colon of a drive ("C:\..." or "C:/..."); colons after it
// belong to the prerequisites' names. An unescaped "#" starts a comment up to the line's end.
// A line without a colon is no rule. The reader never fails: any text gives some rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MakeName {
    std::string text;
    // The name is the last one on its line of the text (before the line's end or the backslash
    // that continues it).
    bool endsLine = false;
};

struct MakeRule {
    std::vector<std::string> targets;
    std::vector<MakeName> prerequisites;
};

// The rules of the text in the order written, their names unescaped.
std::vector<MakeRule> ReadMakeRules(std::string_view text);
