#include "toolchain/compiler_options.h"

#include <cmath>
#include <cstdint>

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "toolchain/source_options.h"
#include "toolchain/target_settings.h"
#include "toolchain/tool_names.h"

namespace {

// The folder above the compiler's "bin": the compiler path cut before "\bin\mcore-elf-gcc.exe".
// A compiler outside such a folder gives the folder above the one that holds it.
std::string_view ToolchainRoot(std::string_view compilerPath) {
    constexpr std::string_view kBin = "\\bin\\";
    std::size_t at = 0;
    while ((at = compilerPath.find(kBin, at)) != std::string_view::npos) {
        if (compilerPath.substr(at + kBin.size()).starts_with(kCompilerName)) {
            return compilerPath.substr(0, at);
        }
        ++at;
    }
    return platform::FolderOf(platform::FolderOf(compilerPath));
}

// The clock in Hz for F_CPU: the whole MHz of "CLK" times 1000000, held within 64 bits.
long long ClockInHertz(const ProjectElement& target) {
    double megahertz = 0.0;
    ScanText(AttributeText(&target, key::kClock), "%lf", &megahertz);
    constexpr double kLimit = 9.2e12;  // INT64_MAX / 1000000, rounded down
    if (!(std::fabs(megahertz) < kLimit)) {
        megahertz = std::isnan(megahertz) ? 0.0 : std::copysign(kLimit, megahertz);
    }
    return static_cast<long long>(std::trunc(megahertz)) * 1000000;
}

// The options of the "Language" flags, in the order in which they are written.
struct LanguageOption {
    std::size_t field;
    int value;
    const char* text;
};
constexpr LanguageOption kLanguageOptions[] = {
    {0, 1, " -funsigned-char"}, {1, 1, " -funsigned-bitfields"},
    {3, 1, " -fpack-struct"},   {2, 1, " -fshort-enums"},
    {4, 0, "  -Wall"},          {5, 1, " -Wstrict-prototypes"},
};

const char* StandardOption(int standard) {
    switch (standard) {
        case 0:
            return " -std=gnu99";
        case 1:
            return " -std=c99";
        case 2:
            return " -std=gnu89";
        case 3:
            return " -std=c89";
        default:
            return "";
    }
}

}  // namespace

std::string BuildCompilerOptions(const BuildConfig& model, const ProjectElement* section,
                                 const ProjectElement* owner, const ProjectElement* context,
                                 const char* objectName) {
    SourceOptionFrame frame;
    if (!FindSourceOptionFrame(section, owner, context, model.GetCurrentConfiguration(), frame)) {
        return {};
    }
    const ProjectElement& target = *frame.target;
    std::string options;
    options.reserve(320);

    if (HasCore(target, "Z5")) {
        options += " -mz5";
    } else if (HasCore(target, "Z1")) {
        options += " -mno-div";
    }

    GatheredTexts texts;
    CompilerChoices choices;
    GatherSettings(frame.levels, texts, choices);

    AppendSymbolOptions(texts, options);
    const char* clockDefine = target.GetAttribute(key::kClockDefine);
    if (clockDefine != nullptr && TextToInt(clockDefine) == 1) {
        options += " -DF_CPU=";
        options += std::to_string(ClockInHertz(target));
        options += "UL";
    }
    AppendIncludeOptions(texts, options);
    options += " -I";
    options += platform::QuotedText(std::string(ToolchainRoot(model.compilerPath)) +
                                    "\\mcore-elf\\include");
    AppendMiscOptions(texts, options);

    if (WantsDebugInfo(context, *frame.configuration)) {
        options += " -gdwarf-2";
    }
    options += " -O";
    if (choices.optimize == 4 || choices.optimize == 5) {
        options += 's';
    } else {
        options += std::to_string(choices.optimize);
    }
    options += StandardOption(choices.standard);
    options += IsBigEndian(target) ? " -mbig-endian" : " -mlittle-endian";

    for (const LanguageOption& option : kLanguageOptions) {
        if (choices.language[option.field] == option.value) {
            options += option.text;
        }
    }
    options += " -c -MD";

    if (ListingFlag(*section, *frame.configuration, element::kC) == 1) {
        AppendListingOption(*frame.configuration, TextOrEmpty(objectName),
                            " -Wa,-adhlns=", options);
    }
    return options;
}
