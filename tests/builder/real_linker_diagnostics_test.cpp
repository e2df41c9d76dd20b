// The diagnostic filter over what the machine's GNU ld and the ARM cross linker print, run by the
// test, alone and under their compiler drivers, on small objects that fail to link in each of the
// ways a user meets: a missing library, undefined and doubly defined symbols, a relocation out of
// range, a region that overflows (a linker script with a FLASH region of 1 KB and a RAM region of
// 128 bytes), a missing or broken linker script, an unknown option. A new wording of binutils shows
// here first. Linux only, where the tools run.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "regexp/diagnostic_filter.h"
#include "support/test_files.h"

namespace {

constexpr const char* kArmGcc = "arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb";

struct SourceFile {
    const char* name;
    const char* text;
};

const SourceFile kFiles[] = {
    {"s.c", "void _start(void) {}\n"},
    {"u.c", "int f(void);\nint g(void);\nvoid _start(void) { f(); g(); }\n"},
    {"dup1.c", "void _start(void) {}\nint dup = 1;\n"},
    {"dup2.c", "int dup = 2;\n"},
    {"rt.c", "extern int far_data;\nint get(void) { return far_data; }\n"},
    {"fd.c", "int far_data __attribute__((section(\".fardata\"))) = 1;\n"},
    {"ram.c", "char big[168];\nint main(void) { return big[0]; }\n"},
    {"flash.c", "const char table[2000] = {1};\nint main(void) { return table[0]; }\n"},
    {"both.c",
     "const char table[2000] = {1};\nchar ram_data[200] = {1};\n"
     "int main(void) { return table[0] + ram_data[0]; }\n"},
    {"ok.c", "int main(void) { return 0; }\n"},
    {"und.c", "int f(void);\nint main(void) { return f(); }\n"},
    {"adup1.c", "int dup = 1;\nint main(void) { return dup; }\n"},
    {"adup2.c", "int dup = 2;\n"},
    {"m.ld",
     "MEMORY\n{\n  FLASH (rx) : ORIGIN = 0x08000000, LENGTH = 1K\n"
     "  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 128\n}\nENTRY(main)\nSECTIONS\n{\n"
     "  .text : { *(.text*) *(.rodata*) } > FLASH\n  .data : { *(.data*) } > RAM AT > FLASH\n"
     "  .bss : { *(.bss*) *(COMMON) } > RAM\n}\n"},
    {"broken.ld", "SECTIONS { .text : { *(.text) }\n"},
};

// The objects, compiled by the linkers' own compilers: with -g where ld is to name source lines.
const char* const kObjects[] = {
    "gcc -c s.c",
    "gcc -c u.c",
    "gcc -g -c u.c -o ug.o",
    "gcc -g -c dup1.c",
    "gcc -g -c dup2.c",
    "gcc -fno-pie -g -c rt.c",
    "gcc -c fd.c",
    "arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -c ram.c -o arm_ram.o",
    "arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -c flash.c -o arm_flash.o",
    "arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -c both.c -o arm_both.o",
    "arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -c ok.c -o arm_ok.o",
    "arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -g -c und.c -o arm_und.o",
    "arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -c adup1.c -o arm_dup1.o",
    "arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -c adup2.c -o arm_dup2.o",
};

struct Link {
    std::string command;
    int errors;
    int warnings;
    // The ends of lines that the result shows: ld's lines that name a source line are in the
    // clickable form.
    std::vector<std::string> shown;
};

std::vector<Link> Links() {
    const std::string arm = kArmGcc;
    return {
        // GNU ld alone.
        {"ld s.o -lfoo -o a.elf", 1, 0, {"ld: cannot find -lfoo: No such file or directory"}},
        {"ld u.o -o a.elf",
         2,
         0,
         {"ld: u.o: in function `_start':", "u.c:(.text+0x5): undefined reference to `f'",
          "ld: u.c:(.text+0xa): undefined reference to `g'"}},
        {"ld ug.o -o a.elf",
         2,
         0,
         {"/u.c(3): undefined reference to `f'", "/u.c(3): undefined reference to `g'"}},
        {"ld dup1.o dup2.o -o a.elf", 1, 0, {"/dup1.c(2): first defined here"}},
        {"ld -no-pie rt.o fd.o --section-start=.fardata=0x200000000 -e get -o a.elf",
         1,
         0,
         {"rt.o: in function `get':",
          "/rt.c(2):(.text+0x6): relocation truncated to fit: R_X86_64_PC32 against symbol "
          "`far_data' defined in .fardata section in fd.o"}},
        {"ld --no-such-option s.o -o a.elf",
         1,
         0,
         {"ld: unrecognized option '--no-such-option'",
          "ld: use the --help option for usage information"}},
        {"ld -T broken.ld s.o -o a.elf", 1, 0, {"ld:broken.ld(0): syntax error"}},
        // A warning that --fatal-warnings makes the failure: ld names no error.
        {"ld --fatal-warnings -e nosuch s.o -o a.elf", 0, 1, {}},
        // GNU ld under gcc, whose closing line adds nothing to an error ld named.
        {"gcc -nostdlib s.o -lfoo -o a.elf",
         1,
         0,
         {"/usr/bin/ld: cannot find -lfoo: No such file or directory",
          "collect2: error: ld returned 1 exit status"}},
        {"gcc -nostdlib ug.o -o a.elf",
         2,
         0,
         {"/u.c(3): undefined reference to `f'", "/u.c(3): undefined reference to `g'"}},
        {"gcc -nostdlib -Wl,--no-such-option s.o -o a.elf", 1, 0, {}},
        // The same warning: here the closing line is the one error.
        {"gcc -nostdlib -Wl,--fatal-warnings -Wl,-e,nosuch s.o -o a.elf",
         1,
         1,
         {"collect2: error: ld returned 1 exit status"}},
        // The ARM cross linker alone.
        {"arm-none-eabi-ld -T m.ld arm_ram.o -o a.elf",
         1,
         0,
         {"arm-none-eabi-ld: a.elf section `.bss' will not fit in region `RAM'",
          "arm-none-eabi-ld: region `RAM' overflowed by 40 bytes"}},
        {"arm-none-eabi-ld -T m.ld arm_flash.o -o a.elf",
         1,
         0,
         {"arm-none-eabi-ld: a.elf section `.text' will not fit in region `FLASH'"}},
        {"arm-none-eabi-ld -T m.ld arm_both.o -o a.elf",
         2,
         0,
         {"region `FLASH' overflowed by 1204 bytes", "region `RAM' overflowed by 72 bytes"}},
        {"arm-none-eabi-ld -T m.ld --print-memory-usage arm_ram.o -o a.elf",
         1,
         0,
         {"             RAM:         168 B        128 B    131.25%"}},
        {"arm-none-eabi-ld -T m.ld arm_ok.o -lfoo -o a.elf",
         1,
         0,
         {"ld: cannot find -lfoo: file format not recognized"}},
        {"arm-none-eabi-ld -T m.ld arm_und.o -o a.elf",
         1,
         0,
         {"arm-none-eabi-ld: arm_und.o: in function `main':",
          "/und.c(2): undefined reference to `f'"}},
        {"arm-none-eabi-ld -T m.ld arm_dup1.o arm_dup2.o -o a.elf",
         1,
         0,
         {"arm-none-eabi-ld: arm_dup2.o:(.data+0x0): multiple definition of `dup'; "
          "arm_dup1.o:(.data+0x0): first defined here"}},
        {"arm-none-eabi-ld -T none.ld arm_ok.o -o a.elf",
         1,
         0,
         {"arm-none-eabi-ld: cannot open linker script file none.ld: No such file or directory"}},
        // The ARM cross linker under its driver.
        {arm + " -nostartfiles -T m.ld arm_ram.o -o a.elf",
         1,
         0,
         {"/ld: region `RAM' overflowed by 40 bytes",
          "collect2: error: ld returned 1 exit status"}},
        {arm + " -nostartfiles -T m.ld -Wl,--print-memory-usage arm_both.o -o a.elf", 2, 0, {}},
        {arm + " -nostartfiles -T m.ld arm_ok.o -lfoo -o a.elf",
         1,
         0,
         {"/ld: cannot find -lfoo: No such file or directory"}},
        {arm + " -nostdlib -T m.ld arm_und.o -o a.elf",
         1,
         0,
         {"/und.c(2): undefined reference to `f'"}},
        {arm + " -nostartfiles -T broken.ld arm_ok.o -o a.elf",
         1,
         0,
         {"/ld:broken.ld(0): syntax error"}},
        {arm + " -nostartfiles -T m.ld -Wl,--fatal-warnings -Wl,-e,nosuch arm_ok.o -o a.elf",
         1,
         1,
         {}},
    };
}

std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool ShowsLineEndingWith(const std::vector<std::string>& lines, std::string_view end) {
    for (const std::string& line : lines) {
        if (line.ends_with(end)) {
            return true;
        }
    }
    return false;
}

class RealLinkerDiagnostics : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::SetEnv("LC_ALL", "C"));  // ld's own words, not a translation
        folder_ = MakeTempFolder("vexa-linker");
        for (const SourceFile& file : kFiles) {
            ASSERT_TRUE(platform::WriteWholeFile(folder_ + "\\" + file.name, file.text));
        }
        for (const char* command : kObjects) {
            const platform::ProcessResult run = Run(command);
            ASSERT_TRUE(run.started && run.exitCode == 0) << command << "\n" << run.output;
        }
    }
    void TearDown() override { RemoveTree(folder_); }

    platform::ProcessResult Run(const std::string& command) const {
        return platform::RunCaptured(command, folder_, 1 << 20);
    }

    std::string folder_;
};

TEST_F(RealLinkerDiagnostics, EachProblemThatTheLinkerNamesIsOneErrorLineAsItPrintedIt) {
    for (const Link& link : Links()) {
        const platform::ProcessResult run = Run(link.command);
        ASSERT_TRUE(run.started) << link.command;
        EXPECT_NE(run.exitCode, 0u) << link.command << "\n" << run.output;

        DiagnosticFilter filter(run.output.data(), static_cast<int>(run.output.size()),
                                "c:\\w\\proj");
        filter.Run("^[^\n]*\n", "^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)", "\\1(\\2)\\3",
                   "error:", "warning:");
        const std::string trace =
            link.command + "\n" + run.output + "--- shown:\n" + filter.Result();
        EXPECT_EQ(filter.Errors(), link.errors) << trace;
        EXPECT_EQ(filter.Warnings(), link.warnings) << trace;

        // Every line is shown, and one that names no place exactly as the linker printed it.
        const std::vector<std::string> printed = LinesOf(run.output);
        const std::vector<std::string> shown = LinesOf(filter.Result());
        ASSERT_EQ(shown.size(), printed.size()) << trace;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            if (printed[i].find_first_of("0123456789") == std::string::npos) {
                EXPECT_EQ(shown[i], printed[i]) << trace;
            }
        }
        for (const std::string& end : link.shown) {
            EXPECT_TRUE(ShowsLineEndingWith(shown, end)) << end << "\n" << trace;
        }
    }
}

}  // namespace
