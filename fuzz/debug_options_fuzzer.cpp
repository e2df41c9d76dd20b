// Drives the readers of the debugger's stored options ("sfSIM", "hwSIM", "Drv") over any value,
// and their formatters' round trips: what a formatter writes reads back as written, and what a
// reader read writes and reads back the same.
//
// Input: four bytes of numbers, the text for the formatters (kind, blank, path: the part up to a
// blank is the kind), up to a line feed, and the rest is the stored value.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "debug/debug_options.h"
#include "fuzz_input.h"

namespace {

bool Same(const HardwareOptions& a, const HardwareOptions& b) {
    return a.runToMain == b.runToMain && a.alwaysLoad == b.alwaysLoad && a.download == b.download &&
           a.script == b.script;
}

// The starting values are markers that show whether a field was touched. Fields must be filled in
// order: after a result of 1, alwaysLoad must still be -6 and script "kept"; after 0 or -1, all
// three must be unchanged.
void CheckSimulator(std::string_view value) {
    SimulatorOptions options{-5, -6, "kept"};
    const int read = ReadSimulatorOptions(value, options);
    Check(read >= -1 && read <= 3, "at most three fields read");
    Check(read >= 1 || options.runToMain == -5, "an unread field keeps its value");
    Check(read >= 2 || options.alwaysLoad == -6, "an unread field keeps its value");
    Check(read >= 3 || options.script == "kept", "an unread script keeps its value");
}

void CheckHardware(std::string_view value) {
    HardwareOptions options{-5, -6, -7, "kept"};
    const int read = ReadHardwareOptions(value, options);
    Check(read >= -1 && read <= 4, "at most four fields read");
    Check(read >= 1 || options.runToMain == -5, "an unread field keeps its value");
    Check(read >= 2 || options.alwaysLoad == -6, "an unread field keeps its value");
    Check(read >= 3 || options.download == -7, "an unread field keeps its value");
    Check(read >= 4 || options.script == "kept", "an unread script keeps its value");
    // Only a full read is written back, since after a partial one some fields still hold the
    // markers. The second read starts from a fresh object, so equal fields must have come from the
    // formatted text.
    if (read == 4) {
        HardwareOptions again;
        Check(
            ReadHardwareOptions(FormatHardwareOptions(options), again) == 4 && Same(again, options),
            "options read in full write and read back the same");
    }
}

void CheckLaunchDriver(std::string_view value) {
    LaunchDriver driver{"kind", -5, "path"};
    const int read = ReadLaunchDriver(value, driver);
    Check(read >= -1 && read <= 3, "at most three fields read");
    Check(read >= 1 || driver.kind == "kind", "an unread kind keeps its value");
    Check(read >= 2 || driver.number == -5, "an unread number keeps its value");
    Check(read >= 3 || driver.path == "path", "an unread path keeps its value");
}

// The kind and the index count as one part here, so both must be untouched when nothing was read.
// Unlike the other readers, this one may not return -1.
void CheckDriverChoice(std::string_view value) {
    DriverChoice choice{"kind", -5, "path"};
    const int read = ReadDriverChoice(value, choice);
    Check(read >= 0 && read <= 2, "at most two parts read");
    Check(read >= 1 || (choice.kindName == "kind" && choice.index == -5),
          "an unread first part keeps the kind and the index");
    Check(read >= 2 || choice.path == "path", "an unread path keeps its value");
    if (read == 2) {
        DriverChoice again;
        const std::string stored = FormatDriverChoice(choice.kindName, choice.index, choice.path);
        Check(ReadDriverChoice(stored, again) == 2 && again.kindName == choice.kindName &&
                  again.index == choice.index && again.path == choice.path,
              "a choice read in full writes and reads back the same");
    }
}

// A kind is a word without blanks or ")"; a path has no ">" (neither can be in a file name).
bool IsKind(std::string_view kind) {
    if (kind.empty()) {
        return false;
    }
    for (const char c : kind) {
        // The cast matters: isspace is undefined for negative values, which a plain char can hold
        // for bytes from 0x80 up.
        if (std::isspace(static_cast<unsigned char>(c)) || c == ')') {
            return false;
        }
    }
    return true;
}

void CheckFormatters(std::string_view numbers, std::string_view kind, std::string_view path) {
    std::uint32_t bits = 0;
    for (const char c : numbers) {
        // The first byte ends up highest: 01 02 03 04 gives 0x01020304. The cast to an unsigned
        // byte stops a negative char from setting the higher bits, and short input just gives a
        // smaller number.
        bits = bits << 8 | static_cast<std::uint8_t>(c);
    }
    // Small numbers from single bytes, and one of any value.
    auto small = [&](std::size_t n) {
        // The signed byte lets negative numbers occur: 0xFF becomes -1. A byte that the input
        // lacks counts as 0.
        return n < numbers.size() ? static_cast<int>(static_cast<std::int8_t>(numbers[n])) : 0;
    };
    const int index = static_cast<int>(bits);
    const bool pathFits = path.find('>') == std::string_view::npos;
    // Hardware options hold no kind, so they are checked even when the kind is unusable; only the
    // path has to fit.
    if (pathFits) {
        const HardwareOptions written{small(0), small(1), index, std::string(path)};
        HardwareOptions read;
        Check(ReadHardwareOptions(FormatHardwareOptions(written), read) == 4 && Same(read, written),
              "hardware options read back as written");
    }
    if (!pathFits || !IsKind(kind)) {
        return;
    }
    // One stored text goes through both readers. ReadDriverChoice reports 2 parts for it and
    // ReadLaunchDriver 3, because the latter counts the kind and the number separately.
    const std::string stored = FormatDriverChoice(kind, index, path);
    DriverChoice choice;
    Check(ReadDriverChoice(stored, choice) == 2, "a written choice reads both parts");
    Check(choice.kindName == kind && choice.index == index && choice.path == path,
          "a choice reads back as written");
    LaunchDriver driver;
    Check(ReadLaunchDriver(stored, driver) == 3, "the debugger reads a written choice in full");
    Check(driver.kind == kind && driver.number == index && driver.path == path,
          "and finds the kind, the index and the path");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    // Each call consumes what it returns, so the order of these three fixes the input's layout;
    // swapping them would give existing inputs another meaning.
    const std::string_view numbers = in.Take(4);
    const std::string_view line = in.Until('\n');
    const std::string_view value = in.Rest();

    // Only the first blank splits, so "ab c d" gives the kind "ab" and the path "c d". Without a
    // blank, substr takes the whole line as the kind, and the path is empty.
    const std::size_t blank = line.find(' ');
    const std::string_view kind = line.substr(0, blank);
    const std::string_view path =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    CheckFormatters(numbers, kind, path);

    CheckSimulator(value);
    CheckHardware(value);
    CheckLaunchDriver(value);
    CheckDriverChoice(value);
    return 0;
}
