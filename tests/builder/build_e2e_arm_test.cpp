// Builds of the ARM example by the staged host with the staged ARM toolchain: the shim runs
// Debian's arm-none-eabi GCC, binutils and newlib, so the plug-in's conversions, size table and
// memory usage lines meet real 32-bit images, and each is checked against the ARM tools' own
// figures of the same image.
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "builder/arm_example.h"
#include "builder/e2e_project.h"
#include "platform/path_parts.h"

namespace {

using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// The example's linker options, with ld's own table of the regions after the link.
constexpr const char* kMiscWithTable = "-z noexecstack --print-memory-usage";

// The linker script's regions and the configuration's that stand for them.
const std::map<std::string, std::string> kRegionOf = {
    {"FLASH", "IROM1"}, {"RAM", "IRAM1"}, {"EEPROM", "XROM1"}};

constexpr std::uint64_t kRamLength = 20 * 1024;
constexpr std::uint64_t kDefaultStack = 1024;

struct Figures {
    std::uint64_t used = 0;
    std::uint64_t length = 0;
    bool operator==(const Figures&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Figures& figures) {
    return stream << figures.used << " B of " << figures.length << " B";
}

// A size as ld and the memory usage lines write it: a number and B, KB, MB or GB.
std::uint64_t Bytes(std::uint64_t number, const std::string& unit) {
    const std::map<std::string, std::uint64_t> units = {
        {"B", 1}, {"KB", 1024}, {"MB", 1024 * 1024}, {"GB", 1024 * 1024 * 1024}};
    auto found = units.find(unit);
    EXPECT_NE(found, units.end()) << unit;
    return found == units.end() ? 0 : number * found->second;
}

// The regions' figures in an output: ld's table ("     FLASH:   1352 B   64 KB   2.06%") under
// ld's names, the memory usage lines ("IROM1: 1352 B of 64 KB (2.1 %)") under the plug-in's.
std::map<std::string, Figures> RegionFigures(const std::string& output) {
    std::map<std::string, Figures> figures;
    for (const std::string& line : LinesOf(output)) {
        std::istringstream words(line);
        std::string name, usedUnit, of, lengthUnit;
        std::uint64_t used = 0, length = 0;
        if (!(words >> name >> used >> usedUnit) || !name.ends_with(":")) {
            continue;
        }
        name.pop_back();
        if (!(words >> of)) {
            continue;
        }
        if (of == "of") {
            words >> length >> lengthUnit;
        } else {
            std::istringstream(of) >> length;
            words >> lengthUnit;
        }
        if (words) {
            figures[name] = {Bytes(used, usedUnit), Bytes(length, lengthUnit)};
        }
    }
    return figures;
}

// Every region of the linker script has a memory usage line with ld's own figures.
void ExpectLinkerFigures(const std::string& output) {
    const std::map<std::string, Figures> figures = RegionFigures(output);
    for (const auto& [linkerName, name] : kRegionOf) {
        ASSERT_TRUE(figures.contains(linkerName)) << linkerName << "\n" << output;
        ASSERT_TRUE(figures.contains(name)) << name << "\n" << output;
        EXPECT_EQ(figures.at(name), figures.at(linkerName)) << name << "\n" << output;
    }
}

std::string FileText(const std::string& path) {
    std::string text;
    EXPECT_TRUE(platform::ReadWholeFile(path, text)) << path;
    return text;
}

// The numbers of a size table (text, data, bss, dec, hex): the line after the heading.
Strings SizeFigures(const std::string& output) {
    Strings lines = LinesOf(output);
    auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("text") != std::string::npos && line.find("filename") != std::string::npos;
    });
    if (heading == lines.end() || heading + 1 == lines.end()) {
        ADD_FAILURE() << "no size table in\n" << output;
        return {};
    }
    std::istringstream words(*(heading + 1));
    Strings figures(5);
    for (std::string& figure : figures) {
        words >> figure;
    }
    return figures;
}

class ArmBuildE2eTest : public testing::Test {
protected:
    // The image in the system's spelling, and where the test puts the ARM tools' own outputs.
    std::string Native(const std::string& extension) const {
        return platform::NativePath(arm.InProject(ArmExample::kOutput) + extension);
    }
    std::string Reference(const std::string& name) const {
        return platform::NativePath(arm.Scratch().Inside(name));
    }

    // A build that must succeed without a warning.
    std::string BuildOk() const {
        LodestarResult result = arm.Build();
        EXPECT_EQ(result.status, 0) << result;
        EXPECT_EQ(LinesOf(result.output).back().find(".\\Debug\\cortex-m3.elf "), 0u) << result;
        EXPECT_THAT(result.output, HasSubstr(" 0 Error(s),0 Warning(s).")) << result;
        return result.output;
    }

    // Links again at the next build, with other linker options.
    void Relink(const std::string& misc) const {
        arm.Set("config/VEXA_Linker", "Misc", misc);
        arm.Set("config", "linkModify", "1");
    }

    ArmExample arm;
};

// The image is the ARM cross tools': a 32-bit little-endian ARM ELF image.
TEST_F(ArmBuildE2eTest, TheImageIsA32BitArmImage) {
    BuildOk();
    const std::string image = FileText(arm.InProject(std::string(ArmExample::kOutput) + ".elf"));
    ASSERT_GT(image.size(), 20u);
    EXPECT_EQ(image.substr(0, 4),
              "\x7f"
              "ELF");
    EXPECT_EQ(image[4], 1) << "32 bits";
    EXPECT_EQ(image[5], 1) << "little-endian";
    EXPECT_EQ(static_cast<unsigned char>(image[18]), 40u) << "EM_ARM";
}

// HEX and BIN, and their EEPROM files, byte for byte what arm-none-eabi-objcopy makes of the
// same image with the conversion's options; the BIN holds all of FLASH, the copy of .data too.
TEST_F(ArmBuildE2eTest, HexBinAndEepromAreObjcopysOwn) {
    struct Case {
        const char* outHex;
        const char* extension;
        const char* format;
    };
    for (const Case& c : {Case{"1", ".hex", "ihex"}, Case{"2", ".bin", "binary"}}) {
        arm.Set("config/VEXA_Output", "OutHex", c.outHex);
        Relink(kMiscWithTable);
        const std::string output = BuildOk();
        const std::string image = Native(".elf");

        const std::string converted = Reference(std::string("objcopy") + c.extension);
        ArmToolRun run = RunArmTool("objcopy", {"-O", c.format, "-R", ".eeprom", image, converted});
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string made = FileText(arm.InProject(ArmExample::kOutput) + c.extension);
        EXPECT_EQ(made, FileText(platform::HostPath(converted))) << c.format;

        const std::string eeprom = Reference(std::string("objcopy-eep") + c.extension);
        run = RunArmTool("objcopy", {"-j", ".eeprom", "--set-section-flags=.eeprom=alloc,load",
                                     "--change-section-lma", ".eeprom=0", "--no-change-warnings",
                                     "-O", c.format, image, eeprom});
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string eep = FileText(arm.InProject(ArmExample::kOutput) + ".eep");
        EXPECT_EQ(eep, FileText(platform::HostPath(eeprom))) << c.format;
        EXPECT_THAT(eep, HasSubstr(c.outHex == std::string("1") ? "12345678" : "\x12\x34\x56\x78"))
            << "the calibration record";

        if (c.outHex == std::string("2")) {
            EXPECT_EQ(made.size(), RegionFigures(output).at("FLASH").used);
        }
    }
}

// The size table's figures are arm-none-eabi-size's, and every memory usage line has the
// figures of ld's own table of the same link (FLASH with the load copy of .data).
TEST_F(ArmBuildE2eTest, SizeTableAndMemoryUsageAreTheArmToolsFigures) {
    Relink(kMiscWithTable);
    const std::string output = BuildOk();
    ArmToolRun size = RunArmTool("size", {Native(".elf")});
    ASSERT_EQ(size.status, 0) << size.output;
    EXPECT_EQ(SizeFigures(output), SizeFigures(size.output)) << output;
    ExpectLinkerFigures(output);
    EXPECT_THAT(LinesOf(output), Not(Contains(HasSubstr("outside every region"))));
}

// libgcc's 64-bit division and newlib's functions come into the image: the libraries stand after
// the objects and the shim finds those of the processor.
TEST_F(ArmBuildE2eTest, SixtyFourBitDivisionAndNewlibLink) {
    BuildOk();
    ArmToolRun symbols = RunArmTool("nm", {Native(".elf")});
    ASSERT_EQ(symbols.status, 0) << symbols.output;
    for (const char* name : {"__aeabi_uldivmod", "memcpy", "strlen", "seconds_of", "main"}) {
        EXPECT_THAT(LinesOf(symbols.output), Contains(EndsWith(std::string(" T ") + name))) << name;
    }
}

// A region that overflows: ld writes no image, and the lines show the figures of the image that
// did not fit, linked once more for them only: ld's own, with the overflow ld names.
TEST_F(ArmBuildE2eTest, RegionOverflowShowsTheFiguresOfTheImageThatDidNotFit) {
    Relink(kMiscWithTable);
    const std::uint64_t used = RegionFigures(BuildOk()).at("IRAM1").used;
    const std::uint64_t stack = kDefaultStack + (kRamLength - used) + 40;
    Relink(std::string(kMiscWithTable) + " --defsym=__stack_size=" + std::to_string(stack));
    LodestarResult result = arm.Build();
    EXPECT_EQ(result.status, 1) << result;
    const Strings lines = LinesOf(result.output);
    EXPECT_THAT(lines, Contains(HasSubstr("region `RAM' overflowed by 40 bytes"))) << result;
    auto heading = std::find(lines.begin(), lines.end(),
                             "memory usage of the image that did not fit (linked once more for "
                             "these figures, not kept):");
    ASSERT_NE(heading, lines.end()) << result;
    EXPECT_THAT(Strings(heading + 1, lines.end()), Contains("  IRAM1: 20520 B of 20 KB (100.2 %)"));
    EXPECT_THAT(Strings(heading + 1, lines.end()),
                Contains("  warning: region IRAM1 overflowed by 40 bytes"));
    ExpectLinkerFigures(result.output);
    // ld's message is the one error.
    EXPECT_EQ(lines.back(), ".\\Debug\\cortex-m3.elf not create - 1 Error(s),0 Warning(s).")
        << result;
    EXPECT_THAT(lines, Not(Contains(HasSubstr("names no error")))) << result;
    for (const std::string& name : platform::ListFolder(arm.InProject("Debug"))) {
        EXPECT_THAT(name, Not(HasSubstr("unfit")));
        EXPECT_NE(name, "cortex-m3.elf");
    }
}

// The stage copied elsewhere builds with its own toolchains: the store names them below the host
// folder, and each copy of the shim finds its own record there.
TEST(ArmStageE2eTest, ACopiedStageUsesTheToolchainsBelowItself) {
    ArmExample arm;
    const std::string stage = arm.Scratch().Inside("stage");
    std::filesystem::copy(platform::NativePath(platform::FolderOf(LodestarProgram())).c_str(),
                          platform::NativePath(stage), std::filesystem::copy_options::recursive);
    const std::string lodestar = platform::NativePath(stage + "\\lodestar");
    auto run = [&](const Strings& arguments) {
        std::string line = platform::QuoteArgument(lodestar);
        for (const std::string& argument : arguments) {
            line += " " + platform::QuoteArgument(argument);
        }
        return platform::RunCaptured(line, arm.Scratch().Path(), 1 << 20);
    };
    const std::string project = platform::NativePath(arm.Project());
    for (const auto& [toolchain, folder] : std::map<std::string, std::string>{
             {"Vexa GCC", "vexa-elf-gcc"}, {ArmExample::kToolchain, "arm-none-eabi-gcc"}}) {
        platform::ProcessResult compdb = run({"--toolchain", toolchain, project, "compdb"});
        ASSERT_EQ(compdb.exitCode, 0u) << compdb.output;
        const nlohmann::json database = nlohmann::json::parse(compdb.output);
        ASSERT_FALSE(database.empty());
        const std::string bin = platform::NativePath(stage + "\\Build\\" + folder + "\\bin");
        for (const nlohmann::json& entry : database) {
            const std::filesystem::path program = entry["arguments"][0].get<std::string>();
            EXPECT_EQ(program.parent_path().string(), bin) << toolchain;
        }
    }
    platform::ProcessResult built = run({"--toolchain", ArmExample::kToolchain, project, "build"});
    EXPECT_EQ(built.exitCode, 0u) << built.output;
    const std::string image = FileText(arm.InProject(std::string(ArmExample::kOutput) + ".elf"));
    ASSERT_GT(image.size(), 20u);
    EXPECT_EQ(static_cast<unsigned char>(image[18]), 40u) << "EM_ARM";
}

}  // namespace
