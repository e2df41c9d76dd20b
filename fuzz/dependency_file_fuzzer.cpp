// Drives ParseDependencyText and ReadMakeRules over any dependency file, and over files written
// the way GCC writes them, which must give back the names written.
//
// Input: one byte of flags, the source's name up to a line feed, and the rest. Flags: bit 0: the
// rest is a list of names to write (one a line), not a file's text; bit 1: CR LF line ends; bit 2:
// a rule of its own for each name, as -MP writes; bit 3: the target is a Windows path whose folder
// is named after the source; bit 4: the second half of the names in a later rule of the same
// target; bit 5: an empty line between rules; bits 6 and 7: where lines are continued.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "builder/dependency_file.h"
#include "builder/make_rules.h"
#include "fuzz_input.h"
#include "platform/path_parts.h"

namespace {

constexpr std::string_view kResolved = "resolved:";

// Whether a file exists: a fixed choice by the name, so that both answers occur.
bool Exists(const std::string& name) {
    return name.size() % 3 != 0;
}

std::string Resolve(const std::string& name) {
    return std::string(kResolved) + name;
}

std::string HostForm(std::string name) {
    for (char& c : name) {
        c = c == '/' ? '\\' : c;
    }
    return name;
}

// A name as GCC writes it for make: a blank or a tab after the backslashes before it doubled and
// one more, "$" doubled, "#" after a backslash.
std::string Escaped(std::string_view name) {
    std::string escaped;
    std::size_t backslashes = 0;
    for (const char c : name) {
        if (c == ' ' || c == '\t') {
            escaped.append(backslashes + 1, '\\');
        } else if (c == '$') {
            escaped += '$';
        } else if (c == '#') {
            escaped += '\\';
        }
        escaped += c;
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return escaped;
}

// A name that the compiler's spelling carries: not empty, on one line, and no backslash at its end
// (it would escape the blank after it). A name that gets a rule of its own has no colon either.
bool Writable(std::string_view name, bool ownRule) {
    if (name.empty() || name.back() == '\\') {
        return false;
    }
    for (const char c : name) {
        if (c == '\n' || c == '\r' || (ownRule && c == ':')) {
            return false;
        }
    }
    return true;
}

void CheckAnyText(std::string_view source, std::string_view text) {
    const std::vector<MakeRule> rules = ReadMakeRules(text);
    const std::string sourceFile(platform::FileNameOf(HostForm(std::string(source))));
    bool listed = false;
    for (const MakeRule& rule : rules) {
        for (const std::string& target : rule.targets) {
            Check(!target.empty(), "no empty target");
        }
        for (const MakeName& name : rule.prerequisites) {
            Check(!name.text.empty(), "no empty prerequisite");
            Check(name.text.find('\n') == std::string::npos, "no name across lines");
            listed = listed || (!sourceFile.empty() &&
                                platform::FileNameOf(HostForm(name.text)) == sourceFile);
        }
    }
    const auto names = ParseDependencyText(text, source, Exists, Resolve);
    Check(names.has_value() == listed, "a list exactly when a rule lists the source");
    if (!names) {
        return;
    }
    for (const std::string& name : *names) {
        Check(!name.empty(), "no empty name");
        Check(name.find('\n') == std::string::npos, "no name across lines");
        Check(name.find('/') == std::string::npos, "every / turned into \\");
    }
}

void CheckWrittenNames(std::string_view source, FuzzInput& in, std::uint8_t flags) {
    const bool ownRules = (flags & 4) != 0;
    std::vector<std::string> names;
    while (!in.Empty()) {
        const std::string_view name = in.Until('\n');
        if (Writable(name, ownRules)) {
            names.emplace_back(name);
        }
    }
    if (!Writable(source, true) || source.find_first_of("\\/") != std::string_view::npos) {
        return;
    }
    const std::string lineEnd = flags & 2 ? "\r\n" : "\n";
    const std::string target =
        Escaped(flags & 8 ? "C:\\Users\\" + std::string(source) + "\\out.o" : std::string("out.o"));
    const std::size_t later = flags & 16 ? names.size() / 2 : names.size();
    std::string text = target + ": " + Escaped(source);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == later) {
            text += lineEnd + (flags & 32 ? lineEnd : "") + target + ":";
        }
        text += ((i * 7 + (flags >> 6)) % 3 == 0) ? " \\" + lineEnd + " " : std::string(" ");
        text += Escaped(names[i]);
    }
    text += lineEnd;
    if (ownRules) {
        for (const std::string& name : names) {
            text += (flags & 32 ? lineEnd : "") + Escaped(name) + ":" + lineEnd;
        }
    }

    const std::vector<MakeRule> rules = ReadMakeRules(text);
    Check(!rules.empty() && rules[0].targets.size() == 1, "the object's rule comes first");
    Check(rules[0].prerequisites.size() == 1 + later, "its prerequisites as written");
    Check(rules[0].prerequisites[0].text == source, "the source first");
    const auto read = ParseDependencyText(
        text, source, [](const std::string&) { return true; }, Resolve);
    Check(read.has_value(), "the written file lists the source");
    Check(read->size() == names.size(), "as many names as written");
    for (std::size_t i = 0; i < names.size(); ++i) {
        Check((*read)[i] == HostForm(names[i]), "each name as written");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::string source(in.Until('\n'));
    if (flags & 1) {
        CheckWrittenNames(source, in, flags);
    } else {
        CheckAnyText(source, in.Rest());
    }
    return 0;
}
