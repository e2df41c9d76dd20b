#include "toolchain/compiler_options.h"

#include <cmath>
#include <cstdint>

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "toolchain/source_options.h"
#include "toolchain/table_options.h"
#include "toolchain/target_settings.h"
#include "toolchain/tool_names.h"

namespace {

// The folder above the compiler's "bin": the compiler path cut before "\bin\mcore-elf-gcc.exe".
// A compiler outside such a folder gives the folder above the one that holds it.
std::string_view ToolchainRoot(std::string_view compilerPath) {
    constexpr std::string_view kBin = "\\bin\\";
    std::size_t at = 0;
    while ((at = compilerPath.find(kBin, at)) != std::string_view::npos) {
        // A "\bin\" higher up in the path does not count unless the compiler's name follows it:
        // "C:\bin\tools\bin\mcore-elf-gcc.exe" gives "C:\bin\tools".
        if (compilerPath.substr(at + kBin.size()).starts_with(kCompilerName)) {
            return compilerPath.substr(0, at);
        }
        ++at;
    }
    return platform::FolderOf(platform::FolderOf(compilerPath));
}

// The clock in Hz for F_CPU: the whole MHz of "CLK" times 1000000, held within 64 bits.
long long ClockInHertz(const ProjectElement& target) {
    // Stays 0 when the text holds no number, which gives a clock of 0 Hz.
    double megahertz = 0.0;
    ScanText(AttributeText(&target, key::kClock), "%lf", &megahertz);
    constexpr double kLimit = 9.2e12;  // INT64_MAX / 1000000, rounded down
    // The negated comparison also catches NaN, for which a plain >= test would be false.
    // Converting NaN or a value too large for long long would be undefined behaviour.
    if (!(std::fabs(megahertz) < kLimit)) {
        megahertz = std::isnan(megahertz) ? 0.0 : std::copysign(kLimit, megahertz);
    }
    // The fraction is dropped before the multiplication: "7.37" gives 7000000, not 7370000.
    return static_cast<long long>(std::trunc(megahertz)) * 1000000;
}

// The optimisation option: "-O" and the index, "s" for level s and for an index that no level
// resolved (the optimisation choice of a file takes the level above).
void AppendOptimization(int optimize, std::string& options) {
    options += " -O";
    if (optimize == 4 || optimize == CompilerChoices::kInheritOptimize) {
        options += 's';
    } else {
        options += std::to_string(optimize);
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
    AppendOptimization(choices.optimize, options);
    options += RowOption(*settings::FindSetting(element::kC, key::kCode), choices.standard);
    options += IsBigEndian(target) ? " -mbig-endian" : " -mlittle-endian";
    AppendFieldOptions(element::kC, key::kLanguage, choices.language, options);
    options += " -c -MD";

    if (ListingFlag(*section, *frame.configuration, element::kC) == 1) {
        AppendListingOption(*frame.configuration, TextOrEmpty(objectName),
                            " -Wa,-adhlns=", options);
    }
    return options;
}
