// Drives the command-line quoting round trip: arguments of any bytes, each quoted with
// QuoteArgument and joined with blanks, split by SplitCommandLine into exactly those arguments
// again. Any command line that is split, quoted and joined again splits into the same elements.
//
// The program name (the first element) takes quotes only (platform.h): it holds no quote, and
// quoted between two quotes with nothing escaped it always comes back. QuoteArgument gives it back
// too, unless it must be quoted and ends with a backslash, which QuoteArgument doubles for the
// argument rules (a program path never ends with one).
//
// Input: one byte that separates the elements, and the rest is the elements, the program first.
// The same bytes are also split as a command line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/platform.h"

namespace {

using Elements = std::vector<std::string>;

bool NeedsQuotes(std::string_view element) {
    return element.empty() || element.find_first_of(" \t\"") != std::string_view::npos;
}

// The program name written by its own rule: between quotes, nothing escaped.
std::string QuoteProgram(std::string_view program) {
    return "\"" + std::string(program) + "\"";
}

// The elements as one command line; the program through QuoteArgument where that gives it back.
std::string Joined(const Elements& elements, bool programByItsRule) {
    const std::string& program = elements.front();
    const bool argumentRuleFits =
        !NeedsQuotes(program) || program.empty() || program.back() != '\\';
    std::string line = programByItsRule || !argumentRuleFits ? QuoteProgram(program)
                                                             : platform::QuoteArgument(program);
    for (std::size_t n = 1; n < elements.size(); ++n) {
        line += ' ';
        line += platform::QuoteArgument(elements[n]);
    }
    return line;
}

void CheckRoundTrip(const Elements& elements) {
    for (const bool programByItsRule : {false, true}) {
        const std::string line = Joined(elements, programByItsRule);
        Check(platform::SplitCommandLine(line) == elements, "the quoted elements come back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const char separator = static_cast<char>(in.Byte());
    const std::string_view rest(reinterpret_cast<const char*>(in.data), in.size);

    Elements elements;
    while (!in.Empty() || elements.empty()) {
        elements.emplace_back(in.Until(separator));
    }
    std::erase(elements.front(), '"');  // a program name cannot hold a quote
    CheckRoundTrip(elements);
    for (std::size_t n = 1; n < elements.size(); ++n) {
        Check(platform::QuoteArgument(elements[n]).size() <= 2 * elements[n].size() + 2,
              "quoting at most doubles an argument");
    }

    const Elements split = platform::SplitCommandLine(rest);
    if (!split.empty()) {
        Check(split.front().find('"') == std::string::npos, "a program name holds no quote");
        CheckRoundTrip(split);
    }
    return 0;
}
