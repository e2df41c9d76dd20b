// The settings table: one row for every stored setting of a configuration and of a file-level
// section, and one row per field of a packed attribute ("Language" holds six numbers separated by
// commas). A row says how the value is stored (section, key, field), what it may hold (kind,
// range, named choices), what a new configuration and a new file-level section get, which value
// takes the level above, which page and control show it, and the option it gives.
//
// Everything that is the same for all settings reads the table: the default writers and the
// file-level comparisons, the check boxes and lists of the compiler, assembler and linker pages,
// the options those pages' flags give, and the settings reference. A rule that does not fit a row
// (an option built from two settings) stays as code in the options builder, beside the table.
//
// The rows of one section are contiguous and in the order in which a new configuration writes
// them; the fields of a packed attribute are in the order in which their options are written.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "config/settings_keys.h"

namespace settings {

// What a value is, as a check reads it.
enum class Kind {
    Flag,      // 0 or 1: a check box (2 takes the level above)
    Choice,    // an index into the row's choices: a list or a pair of radio buttons
    Integer,   // a whole number in the row's range
    Number,    // a decimal number ("%lf")
    Address,   // a 32-bit address, "0x%08x"
    Symbol,    // a linker symbol
    Text,      // text the plug-in keeps as it is
    Options,   // tool options, passed on as they are
    Path,      // one file or folder
    PathList,  // files or folders, each followed by "|"
    Commands,  // two user commands, "%d,<%s>#%d,<%s>"
    Regions,   // memory regions, "%d,%x,%x,%d#…"
    Record,    // a packed record that its own reader takes apart
};

// One entry of a Choice row: its name on the command line, the text of its list entry or radio
// button, the option it gives (none: nullptr), and the number it is stored as when that is not
// the row's low end plus its index (the file types skip numbers).
struct Choice {
    const char* name;
    const char* text;
    const char* option = nullptr;
    int value = -1;
};

struct Setting {
    const char* section;  // element name; element::kConfiguration for the target keys
    const char* key;
    int field = -1;  // index in a packed attribute; -1 for a whole value
    Kind kind = Kind::Text;
    int low = 0;  // the range of a Flag, Choice or Integer at project level
    int high = 0;
    std::span<const Choice> choices = {};
    // The value of a new configuration (null: computed by the writer, or none).
    const char* projectDefault = nullptr;
    // The value of a new file-level section (null: the setting has no file level).
    const char* fileDefault = nullptr;
    // At file level, the value that takes the level above; also what a missing key compares as.
    const char* inherit = nullptr;
    const char* page = nullptr;       // the caption of the page that shows it
    int control = 0;                  // the control that shows it (the first of a group)
    const char* option = nullptr;     // a Flag's option when it is 1
    const char* offOption = nullptr;  // a Flag's option when it is anything else
    bool written = true;              // whether a new configuration writes it
    const char* meaning = "";
};

namespace page {
inline constexpr const char* kTarget = "目标设备";
inline constexpr const char* kOutput = "输出";
inline constexpr const char* kList = "列表";
inline constexpr const char* kUser = "用户";
inline constexpr const char* kC = "C/C++";
inline constexpr const char* kAssembler = "ASM";
inline constexpr const char* kLinker = "连接";
inline constexpr const char* kDebug = "调试";
inline constexpr const char* kFile = "属性";
}  // namespace page

namespace choices {
inline constexpr Choice kOptimization[] = {
    {"O0", "Level 0 (-O0)"}, {"O1", "Level 1 (-O1)"}, {"O2", "Level 2 (-O2)"},
    {"O3", "Level 3 (-O3)"}, {"Os", "Level s (-Os)"},
};
inline constexpr Choice kStandard[] = {
    {"gnu99", "GNU99", " -std=gnu99"}, {"c99", "C99", " -std=c99"},
    {"gnu89", "GNU89", " -std=gnu89"}, {"c89", "C89", " -std=c89"},
    {"default", "default", ""},
};
inline constexpr Choice kWarnings[] = {{"all", "All Warnings", "  -Wall"}, {"none", "No Warnings"}};
inline constexpr Choice kOutputType[] = {{"executable", "创建可执行文件(&X):"},
                                         {"library", "创建库文件(&L):"}};
inline constexpr Choice kImageFormat[] = {
    {"none", "None"}, {"hex", "HEX文件"}, {"bin", "BIN文件"}, {"obj", "OBJ文件"}};
inline constexpr Choice kExternalRamUse[] = {
    {"data-and-heap", "变量(.data/.bss)和堆(malloc())空间"},
    {"data", "变量(.data/.bss)空间"},
    {"heap", "堆(malloc())空间"},
};
inline constexpr Choice kDebugType[] = {{"simulator", "软件仿真"}, {"hardware", "硬件调试"}};
inline constexpr Choice kFileType[] = {
    {"c", "C source", nullptr, 1},          {"asm", "assembler source", nullptr, 2},
    {"cpp", "C++ source", nullptr, 3},      {"header", "header", nullptr, 4},
    {"other", "other", nullptr, 5},         {"library", "library", nullptr, 10},
    {"object", "object file", nullptr, 11}, {"text", "text", nullptr, 12},
};
}  // namespace choices

// clang-format off
inline constexpr Setting kTable[] = {
    // The configuration element: the target page and the build's own flags.
    {.section = element::kConfiguration, .key = key::kName, .written = false,
     .meaning = "configuration name, set by the host; also the name of its output folder"},
    {.section = element::kConfiguration, .key = key::kClockDefine, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .page = page::kTarget,
     .meaning = "pass the clock to the compiler as F_CPU"},
    {.section = element::kConfiguration, .key = key::kExternalRom, .kind = Kind::Regions,
     .projectDefault = defaults::kNoExternalRegions, .page = page::kTarget,
     .meaning = "three external ROM regions"},
    {.section = element::kConfiguration, .key = key::kExternalRam, .kind = Kind::Regions,
     .projectDefault = defaults::kNoExternalRegions, .page = page::kTarget,
     .meaning = "three external RAM regions"},
    {.section = element::kConfiguration, .key = key::kOldName,
     .meaning = "the name under which file elements know the configuration"},
    {.section = element::kConfiguration, .key = key::kClock, .kind = Kind::Number,
     .page = page::kTarget, .control = 1051,
     .meaning = "target clock in MHz; a new configuration gets the host's clock"},
    {.section = element::kConfiguration, .key = key::kInternalRom, .kind = Kind::Regions,
     .page = page::kTarget, .meaning = "two internal ROM regions, derived from the device"},
    {.section = element::kConfiguration, .key = key::kInternalRam, .kind = Kind::Regions,
     .page = page::kTarget, .meaning = "two internal RAM regions, derived from the device"},
    {.section = element::kConfiguration, .key = key::kOldDevice,
     .meaning = "the device for which the internal regions were derived"},
    {.section = element::kConfiguration, .key = key::kCoreName, .page = page::kTarget,
     .control = 1000, .written = false, .meaning = "core name (\"Z1\", \"Z5\")"},
    {.section = element::kConfiguration, .key = key::kVendor, .written = false,
     .meaning = "vendor of the chosen device"},
    {.section = element::kConfiguration, .key = key::kDevice, .written = false,
     .meaning = "name of the chosen device"},
    {.section = element::kConfiguration, .key = key::kBigEndian, .kind = Kind::Flag, .high = 1,
     .page = page::kTarget, .control = 1020, .written = false,
     .meaning = "byte order: 1 big-endian (also when absent), 0 little-endian"},
    {.section = element::kConfiguration, .key = key::kExternalMake, .kind = Kind::Flag, .high = 1,
     .page = page::kTarget, .control = 1009, .written = false,
     .meaning = "build with the user's own Makefile"},
    {.section = element::kConfiguration, .key = key::kMakefile, .kind = Kind::Path,
     .page = page::kTarget, .control = 1150, .written = false,
     .meaning = "the user's own Makefile"},
    {.section = element::kConfiguration, .key = key::kCModified, .kind = Kind::Flag, .high = 1,
     .written = false, .meaning = "compile settings changed since the last build"},
    {.section = element::kConfiguration, .key = key::kAsmModified, .kind = Kind::Flag, .high = 1,
     .written = false, .meaning = "assemble settings changed since the last build"},
    {.section = element::kConfiguration, .key = key::kLinkModified, .kind = Kind::Flag, .high = 1,
     .written = false, .meaning = "link settings changed since the last build"},

    // "VEXA_Output".
    {.section = element::kOutput, .key = key::kOutName, .kind = Kind::Record,
     .page = page::kOutput, .control = 1067,
     .meaning = "output image: flag (0 follows the configuration's name), folder and name"},
    {.section = element::kOutput, .key = key::kOutType, .kind = Kind::Choice, .low = 1, .high = 2,
     .choices = choices::kOutputType, .projectDefault = "1", .page = page::kOutput,
     .control = 1023, .meaning = "1 executable, 2 library"},
    {.section = element::kOutput, .key = key::kOutMakefile, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .meaning = "build with a generated Makefile"},
    {.section = element::kOutput, .key = key::kOutHex, .kind = Kind::Choice, .high = 3,
     .choices = choices::kImageFormat, .projectDefault = "0", .page = page::kOutput,
     .control = 1144, .meaning = "image conversion"},
    {.section = element::kOutput, .key = key::kOutList, .kind = Kind::Record,
     .page = page::kList, .control = 1074,
     .meaning = "listing folder: flag (0 follows the configuration's name) and folder"},
    {.section = element::kOutput, .key = key::kDebugInfo, .kind = Kind::Flag, .high = 1,
     .projectDefault = "1", .page = page::kOutput, .control = 1070,
     .meaning = "debug information"},

    // "VEXA_User".
    {.section = element::kUser, .key = key::kBeforeCompile, .kind = Kind::Commands,
     .projectDefault = defaults::kNoUserCommands, .page = page::kUser, .control = 1009,
     .meaning = "two commands run before each compile"},
    {.section = element::kUser, .key = key::kBeforeBuild, .kind = Kind::Commands,
     .projectDefault = defaults::kNoUserCommands, .page = page::kUser, .control = 1015,
     .meaning = "two commands run before the build"},
    {.section = element::kUser, .key = key::kAfterBuild, .kind = Kind::Commands,
     .projectDefault = defaults::kNoUserCommands, .page = page::kUser, .control = 1033,
     .meaning = "two commands run after the build"},
    {.section = element::kUser, .key = key::kBeep, .kind = Kind::Flag, .high = 1,
     .projectDefault = "1", .meaning = "kept for older projects; nothing reads it"},
    {.section = element::kUser, .key = key::kStartDebug, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .meaning = "kept for older projects; nothing reads it"},

    // "VEXA_CParam".
    {.section = element::kC, .key = key::kDefines, .kind = Kind::Options, .projectDefault = "",
     .fileDefault = "", .inherit = "", .page = page::kC, .control = 1095,
     .meaning = "definitions, separated by blanks"},
    {.section = element::kC, .key = key::kUndefines, .projectDefault = "", .fileDefault = "",
     .inherit = "", .meaning = "written and compared; no option uses it"},
    {.section = element::kC, .key = key::kIncludes, .kind = Kind::PathList, .projectDefault = "",
     .fileDefault = "", .inherit = "", .page = page::kC, .control = 1105,
     .meaning = "include folders"},
    {.section = element::kC, .key = key::kMisc, .kind = Kind::Options, .projectDefault = "",
     .fileDefault = "", .inherit = "", .page = page::kC, .control = 1106,
     .meaning = "other compiler options"},
    {.section = element::kC, .key = key::kOptimize, .kind = Kind::Choice, .high = 4,
     .choices = choices::kOptimization, .projectDefault = "0", .fileDefault = "5",
     .inherit = "5", .page = page::kC, .control = 1019, .meaning = "optimisation level"},
    {.section = element::kC, .key = key::kCode, .kind = Kind::Choice, .high = 4,
     .choices = choices::kStandard, .projectDefault = "4", .fileDefault = "5", .inherit = "5",
     .page = page::kC, .control = 1008, .meaning = "C standard"},
    {.section = element::kC, .key = key::kLanguage, .field = 0, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .fileDefault = "2", .inherit = "2", .page = page::kC,
     .control = 1015, .option = " -funsigned-char", .meaning = "char is unsigned"},
    {.section = element::kC, .key = key::kLanguage, .field = 1, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .fileDefault = "2", .inherit = "2", .page = page::kC,
     .control = 1102, .option = " -funsigned-bitfields", .meaning = "bit-fields are unsigned"},
    {.section = element::kC, .key = key::kLanguage, .field = 3, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .fileDefault = "2", .inherit = "2", .page = page::kC,
     .control = 1103, .option = " -fpack-struct", .meaning = "structures are packed"},
    {.section = element::kC, .key = key::kLanguage, .field = 2, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .fileDefault = "2", .inherit = "2", .page = page::kC,
     .control = 1101, .option = " -fshort-enums", .meaning = "enumerations take the fewest bytes"},
    {.section = element::kC, .key = key::kLanguage, .field = 4, .kind = Kind::Choice, .high = 1,
     .choices = choices::kWarnings, .projectDefault = "0", .fileDefault = "2", .inherit = "2",
     .page = page::kC, .control = 1021, .meaning = "warnings"},
    {.section = element::kC, .key = key::kLanguage, .field = 5, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .fileDefault = "2", .inherit = "2", .page = page::kC,
     .control = 1100, .option = " -Wstrict-prototypes", .meaning = "strict prototypes"},
    {.section = element::kC, .key = key::kList, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .page = page::kList, .control = 1078, .meaning = "C listing"},

    // "VEXA_AsmParam".
    {.section = element::kAssembler, .key = key::kDefines, .kind = Kind::Options,
     .projectDefault = "", .fileDefault = "", .inherit = "", .page = page::kAssembler,
     .control = 1111, .meaning = "definitions, separated by blanks"},
    {.section = element::kAssembler, .key = key::kUndefines, .projectDefault = "",
     .fileDefault = "", .inherit = "", .meaning = "written and compared; no option uses it"},
    {.section = element::kAssembler, .key = key::kIncludes, .kind = Kind::PathList,
     .projectDefault = "", .fileDefault = "", .inherit = "", .page = page::kAssembler,
     .control = 1117, .meaning = "include folders"},
    {.section = element::kAssembler, .key = key::kMisc, .kind = Kind::Options,
     .projectDefault = "", .fileDefault = "", .inherit = "", .page = page::kAssembler,
     .control = 1118, .meaning = "other assembler options"},
    {.section = element::kAssembler, .key = key::kCode, .field = 0, .kind = Kind::Flag,
     .high = 1, .projectDefault = "0", .fileDefault = "2", .inherit = "2",
     .page = page::kAssembler, .control = 1113, .option = " --execstack",
     .offOption = " --noexecstack", .meaning = "executable stack"},
    {.section = element::kAssembler, .key = key::kCode, .field = 1, .kind = Kind::Flag,
     .high = 1, .projectDefault = "0", .fileDefault = "2", .inherit = "2",
     .page = page::kAssembler, .control = 1016, .option = " -Z",
     .meaning = "an object file even on errors"},
    {.section = element::kAssembler, .key = key::kCode, .field = 3, .kind = Kind::Flag,
     .high = 1, .projectDefault = "0", .fileDefault = "2", .inherit = "3",
     .page = page::kAssembler, .control = 1114, .option = " -W", .meaning = "no warnings"},
    {.section = element::kAssembler, .key = key::kCode, .field = 2, .kind = Kind::Flag,
     .high = 1, .projectDefault = "0", .fileDefault = "2", .inherit = "2",
     .page = page::kAssembler, .control = 1020, .option = " --fatal-warnings",
     .meaning = "warnings are errors (the box is hidden)"},
    {.section = element::kAssembler, .key = key::kLanguage, .kind = Kind::Integer, .high = 1,
     .projectDefault = "0", .fileDefault = "2", .meaning = "read; no option depends on it"},
    {.section = element::kAssembler, .key = key::kList, .kind = Kind::Flag, .high = 1,
     .projectDefault = "1", .page = page::kList, .control = 1076,
     .meaning = "assembler listing"},

    // "VEXA_Linker".
    {.section = element::kLinker, .key = key::kMisc, .kind = Kind::Options, .projectDefault = "",
     .page = page::kLinker, .control = 1092, .meaning = "options before the generated ones"},
    {.section = element::kLinker, .key = key::kMiscEnd, .kind = Kind::Options,
     .projectDefault = "", .page = page::kLinker, .control = 1094,
     .meaning = "options after the generated ones"},
    {.section = element::kLinker, .key = key::kUseDefaultScript, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .page = page::kLinker, .control = 1084,
     .meaning = "use the toolchain's default linker script (the box is hidden)"},
    {.section = element::kLinker, .key = key::kCode, .field = 0, .kind = Kind::Flag, .high = 1,
     .projectDefault = "0", .page = page::kLinker, .control = 1085,
     .meaning = "use the external RAM (the box is hidden)"},
    {.section = element::kLinker, .key = key::kCode, .field = 1, .kind = Kind::Choice, .high = 2,
     .choices = choices::kExternalRamUse, .projectDefault = "0", .page = page::kLinker,
     .control = 1009, .meaning = "what the external RAM holds (the list is hidden)"},
    {.section = element::kLinker, .key = key::kScript, .kind = Kind::Path, .projectDefault = "",
     .page = page::kLinker, .control = 1089, .meaning = "linker script"},
    {.section = element::kLinker, .key = key::kList, .field = 0, .kind = Kind::Flag, .high = 1,
     .projectDefault = "1", .page = page::kList, .control = 1079, .meaning = "map file"},
    {.section = element::kLinker, .key = key::kList, .field = 1, .kind = Kind::Flag, .high = 1,
     .projectDefault = "1", .page = page::kList, .control = 1018,
     .meaning = "cross reference in the map file"},
    {.section = element::kLinker, .key = key::kLibraries, .kind = Kind::PathList,
     .projectDefault = "", .page = page::kLinker, .control = 1003, .meaning = "library files"},
    {.section = element::kLinker, .key = key::kStandardLibraries, .field = 0, .kind = Kind::Flag,
     .high = 1, .projectDefault = "0", .page = page::kLinker, .control = 1005, .option = " -lc",
     .written = false, .meaning = "the C library"},
    {.section = element::kLinker, .key = key::kStandardLibraries, .field = 3, .kind = Kind::Flag,
     .high = 1, .projectDefault = "0", .page = page::kLinker, .control = 1013, .option = " -lg",
     .written = false, .meaning = "libg"},
    {.section = element::kLinker, .key = key::kStandardLibraries, .field = 1, .kind = Kind::Flag,
     .high = 1, .projectDefault = "0", .page = page::kLinker, .control = 1006, .option = " -lm",
     .written = false, .meaning = "the maths library"},
    {.section = element::kLinker, .key = key::kStandardLibraries, .field = 4, .kind = Kind::Flag,
     .high = 1, .projectDefault = "0", .page = page::kLinker, .control = 1010,
     .option = " -lcmb", .written = false, .meaning = "libcmb"},
    {.section = element::kLinker, .key = key::kStandardLibraries, .field = 5, .kind = Kind::Flag,
     .high = 1, .projectDefault = "0", .page = page::kLinker, .control = 1011,
     .option = " -lsim", .written = false, .meaning = "libsim"},
    {.section = element::kLinker, .key = key::kStandardLibraries, .field = 2, .kind = Kind::Flag,
     .high = 1, .projectDefault = "0", .page = page::kLinker, .control = 1012,
     .option = " -lnosys", .written = false, .meaning = "libnosys"},
    {.section = element::kLinker, .key = key::kLibraryFolders, .kind = Kind::PathList,
     .page = page::kLinker, .control = 1004, .written = false, .meaning = "library folders"},
    {.section = element::kLinker, .key = key::kEntry, .kind = Kind::Symbol, .page = page::kLinker,
     .control = 1090, .written = false, .meaning = "entry symbol"},
    {.section = element::kLinker, .key = key::kRomAddress, .kind = Kind::Address,
     .page = page::kLinker, .control = 1007, .written = false, .meaning = "address of .text"},
    {.section = element::kLinker, .key = key::kRamAddress, .kind = Kind::Address,
     .page = page::kLinker, .control = 1008, .written = false, .meaning = "address of .data"},
    {.section = element::kLinker, .key = key::kBssAddress, .kind = Kind::Address,
     .page = page::kLinker, .control = 1014, .written = false, .meaning = "address of .bss"},

    // "VEXA_Debug".
    {.section = element::kDebug, .key = key::kDebugType, .kind = Kind::Choice, .high = 1,
     .choices = choices::kDebugType, .projectDefault = "1", .page = page::kDebug,
     .control = 1024, .meaning = "0 simulator, 1 hardware"},
    {.section = element::kDebug, .key = key::kSimulator, .kind = Kind::Record,
     .projectDefault = "1,1,<>,<>", .page = page::kDebug,
     .meaning = "simulator options: run to main, always load, start-up script"},
    {.section = element::kDebug, .key = key::kHardware, .kind = Kind::Record,
     .projectDefault = "1,1,1,<>", .page = page::kDebug,
     .meaning = "hardware options: run to main, always load, download, start-up script"},
    {.section = element::kDebug, .key = key::kDriver, .kind = Kind::Record,
     .projectDefault = "(),<>", .page = page::kDebug,
     .meaning = "debug driver: name, index and path"},
    {.section = element::kDebug, .key = key::kServerOptions, .projectDefault = "",
     .page = page::kDebug, .meaning = "the driver's server options"},
    {.section = element::kDebug, .key = key::kSimulatorMemory, .kind = Kind::Record,
     .page = page::kDebug, .written = false, .meaning = "the simulator's memory ranges"},
    {.section = element::kDebug, .key = key::kAppPath, .kind = Kind::Path, .written = false,
     .meaning = "the application the debugger loads"},

    // "VEXA_FileCfg", below a file or group.
    {.section = element::kFileConfig, .key = key::kIncludeInBuild, .kind = Kind::Flag,
     .high = 1, .fileDefault = "2", .inherit = "2", .page = page::kFile, .control = 1121,
     .written = false, .meaning = "build the file"},
    {.section = element::kFileConfig, .key = key::kUseLocal, .kind = Kind::Flag, .high = 1,
     .fileDefault = "2", .inherit = "2", .page = page::kFile, .control = 1122,
     .written = false, .meaning = "always build the file"},

    // The file element itself, as slot 1, the file properties page and the build keep it.
    {.section = element::kFile, .key = key::kRelativePath, .kind = Kind::Path, .written = false,
     .meaning = "the file's path, relative to the project folder; set by the host"},
    {.section = element::kFile, .key = key::kFileType, .kind = Kind::Choice, .low = 1, .high = 12,
     .choices = choices::kFileType, .written = false,
     .meaning = "kind of file, set from the path's suffix by slot 1; only sources are compiled"},
    {.section = element::kFile, .key = key::kObject, .written = false,
     .meaning = "object file name, for sources only"},
    {.section = element::kFile, .key = key::kLocalConfigure, .kind = Kind::Flag, .high = 1,
     .written = false, .meaning = "1 when the file has settings of its own"},
    {.section = element::kFile, .key = key::kCModified, .kind = Kind::Flag, .high = 1,
     .written = false, .meaning = "the file's compile settings changed since the last build"},
    {.section = element::kFile, .key = key::kAsmModified, .kind = Kind::Flag, .high = 1,
     .written = false, .meaning = "the file's assemble settings changed since the last build"},
};
// clang-format on

}  // namespace settings

// One key with the text a new element gets. A null value marks a key whose value the writer
// computes (the output names follow the configuration's name).
struct KeyDefault {
    const char* key;
    const char* value;
};

// What a new section gets, by level: the project level is a new configuration's, the file level a
// new section below a file or group.
enum class SettingsLevel { Project, File };

// The keys and values that a new section named sectionName gets, in the order in which they are
// written, from the settings table; element::kConfiguration gives the target keys. A null value
// marks a key whose value the writer computes (the output names follow the configuration's name).
// Empty for a section without defaults at that level.
std::span<const KeyDefault> SectionDefaults(const char* sectionName,
                                            SettingsLevel level = SettingsLevel::Project);

// The value a new section's key gets at a level: a packed attribute's fields joined with ","
// (empty for a key without a value at that level).
std::string DefaultValue(std::string_view section, std::string_view key, SettingsLevel level);
// Whether a file-level key (or a field of it) has a value that takes the level above.
bool TakesLevelAbove(std::string_view section, std::string_view key);
// What a missing key of a file-level section compares as: its fields' inherit values joined.
std::string InheritValue(std::string_view section, std::string_view key);

// Reads the numbers of a packed attribute as "%d,%d,…" with one conversion per field; the fields
// that the text lacks keep their values. The number of fields read, or -1 for an empty text.
int ReadFields(std::string_view text, std::span<int> fields);
// The fields as "%d,%d,…".
std::string FormatFields(std::span<const int> fields);

namespace settings {

// The rows of one section, in table order (empty for an unknown name).
constexpr std::span<const Setting> SectionRows(std::string_view section) {
    std::size_t first = 0;
    while (first < std::size(kTable) && section != kTable[first].section) {
        ++first;
    }
    std::size_t end = first;
    while (end < std::size(kTable) && section == kTable[end].section) {
        ++end;
    }
    return std::span<const Setting>(kTable).subspan(first, end - first);
}

// The number a row's choice is stored as: its own value, or the row's low end plus its index.
constexpr int ChoiceValue(const Setting& row, std::size_t index) {
    const int own = row.choices[index].value;
    return own >= 0 ? own : row.low + static_cast<int>(index);
}

// The number of fields of a packed attribute (0: the key is not packed).
constexpr std::size_t FieldCount(std::string_view section, std::string_view key) {
    std::size_t count = 0;
    for (const Setting& row : SectionRows(section)) {
        if (key == row.key && row.field >= 0) {
            ++count;
        }
    }
    return count;
}

// The row of a section's key (and field of a packed attribute); null when there is none.
constexpr const Setting* FindSetting(std::string_view section, std::string_view key,
                                     int field = -1) {
    for (const Setting& row : SectionRows(section)) {
        if (key == row.key && row.field == field) {
            return &row;
        }
    }
    return nullptr;
}

// The helpers below that run at compile time walk the rows rather than compare a pointer into
// the table: GCC does not take the sanitizers' null check of such a pointer as a constant
// expression.

// The control of a row, for the pages' names of their controls.
constexpr int ControlOf(std::string_view section, std::string_view key, int field = -1) {
    for (const Setting& row : SectionRows(section)) {
        if (key == row.key && row.field == field) {
            return row.control;
        }
    }
    return 0;
}

// The controls of the Flag fields of a packed attribute, in field order.
template <std::size_t N>
constexpr std::array<int, N> FlagControls(std::string_view section, std::string_view key) {
    std::array<int, N> controls{};
    std::size_t count = 0;
    const std::size_t fields = FieldCount(section, key);
    for (std::size_t field = 0; field < fields && count < N; ++field) {
        for (const Setting& row : SectionRows(section)) {
            if (key == row.key && row.field == static_cast<int>(field) && row.kind == Kind::Flag &&
                row.control != 0) {
                controls[count++] = row.control;
            }
        }
    }
    return controls;
}

// The number of Flag fields with a control of a packed attribute.
constexpr std::size_t FlagCount(std::string_view section, std::string_view key) {
    std::size_t count = 0;
    for (const Setting& row : SectionRows(section)) {
        if (key == row.key && row.field >= 0 && row.kind == Kind::Flag && row.control != 0) {
            ++count;
        }
    }
    return count;
}

// A value of the table's texts ("0", "5") as a number, at compile time.
constexpr int TableNumber(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// The inherit values of a packed attribute's fields, in field order.
template <std::size_t N>
constexpr std::array<int, N> InheritFields(std::string_view section, std::string_view key) {
    std::array<int, N> values{};
    for (const Setting& row : SectionRows(section)) {
        if (key == row.key && row.field >= 0 && static_cast<std::size_t>(row.field) < N) {
            values[static_cast<std::size_t>(row.field)] =
                row.inherit != nullptr ? TableNumber(row.inherit) : 0;
        }
    }
    return values;
}

}  // namespace settings
