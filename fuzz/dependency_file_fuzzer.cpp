// Drives ParseDependencyText over any dependency file, and over files written the way the compiler
// writes them, which must give back the names written.
//
// Input: one byte of flags (bit 0: the rest is a list of names to write, not a file's text; bit 1:
// CR LF line ends; bits 2 to 7: where lines are continued), the source's name up to a line feed,
// and the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "builder/dependency_file.h"
#include "fuzz_input.h"

namespace {

constexpr std::string_view kResolved = "resolved:";

// Whether a file exists: a fixed choice by the name, so that both answers occur.
bool Exists(const std::string& name) {
    return name.size() % 3 != 0;
}

std::string Resolve(const std::string& name) {
    return std::string(kResolved) + name;
}

std::string EscapeBlanks(std::string_view name) {
    std::string escaped;
    for (const char c : name) {
        escaped += c == ' ' ? std::string("\\ ") : std::string(1, c);
    }
    return escaped;
}

// A name that the compiler's spelling carries: not empty, no white space but blanks, and neither
// a backslash at its end (it would escape the blank after it) nor a blank (a continued line loses
// its trailing white space).
bool Writable(std::string_view name) {
    if (name.empty() || name.back() == '\\' || name.back() == ' ') {
        return false;
    }
    for (const char c : name) {
        if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            return false;
        }
    }
    return true;
}

std::string Unslashed(std::string name) {
    for (char& c : name) {
        c = c == '/' ? '\\' : c;
    }
    return name;
}

void CheckAnyText(std::string_view source, std::string_view text) {
    const std::string escaped = EscapeBlanks(source);
    const auto names = ParseDependencyText(text, source, Exists, Resolve);
    Check(names.has_value() == (!escaped.empty() && text.find(escaped) != std::string_view::npos),
          "a list exactly when the text names the source");
    if (!names) {
        return;
    }
    for (const std::string& name : *names) {
        Check(!name.empty(), "no empty name");
        Check(name.find('\n') == std::string::npos, "no name across lines");
        Check(name.find('/') == std::string::npos, "every / turned into \\");
    }
}

// The names written as "object: source name name \ (line end) name ...", each blank as "\ ".
void CheckWrittenNames(std::string_view source, FuzzInput& in, std::uint8_t flags) {
    std::vector<std::string> names;
    while (!in.Empty()) {
        const std::string_view name = in.Until('\n');
        if (Writable(name)) {
            names.emplace_back(name);
        }
    }
    if (!Writable(source)) {
        return;
    }
    const std::string target = "out.o: ";
    const char* lineEnd = flags & 2 ? " \\\r\n " : " \\\n ";
    std::string text = target + EscapeBlanks(source);
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (flags >> (2 + i % 6)) & 1 ? lineEnd : " ";
        text += EscapeBlanks(names[i]);
    }
    text += flags & 2 ? "\r\n" : "\n";
    if (text.find(EscapeBlanks(source)) != target.size()) {
        return;  // the source's name occurs in the object's, where the reading would start
    }

    const auto read = ParseDependencyText(
        text, source, [](const std::string&) { return true; }, Resolve);
    Check(read.has_value(), "the written file names the source");
    Check(read->size() == names.size(), "as many names as written");
    for (std::size_t i = 0; i < names.size(); ++i) {
        Check((*read)[i] == Unslashed(names[i]), "each name as written");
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
