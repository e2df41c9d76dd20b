#include "toolchain/source_options.h"

#include "config/attribute_values.h"
#include "config/output_names.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "platform/platform.h"
#include "toolchain/option_lists.h"

bool FindSourceOptionFrame(const ProjectElement* section, const ProjectElement* owner,
                           const ProjectElement* context, const ProjectElement* configuration,
                           SourceOptionFrame& frame) {
    if (section == nullptr || configuration == nullptr ||
        !configuration->name.Equals(element::kConfiguration)) {
        return false;
    }
    frame.configuration = configuration;
    frame.levels = FindSettingsLevels(section, owner, context, configuration);
    // Never null once true is returned: a null owner counts as file level and so gives the
    // configuration.
    frame.target = frame.levels.fileLevel ? configuration : owner;
    return true;
}

void AppendSymbolOptions(const GatheredTexts& texts, std::string& options) {
    if (texts.defines.empty()) {
        return;
    }
    // Every symbol text ends in the blank that gathering added.
    std::string_view symbols(texts.defines);
    // Safe only after the check for empty text. "A B " becomes "A B", which is formatted as " -DA
    // -DB".
    symbols.remove_suffix(1);
    // Symbol texts made of blanks alone pass the first check but format to nothing.
    std::string formatted = FormatDefineList(symbols);
    if (!formatted.empty()) {
        options += ' ';
        options += formatted;
    }
}

void AppendIncludeOptions(const GatheredTexts& texts, std::string& options) {
    // The closing "|" stays on, because FormatIncludeList takes it as the end of the last item.
    std::string formatted = FormatIncludeList(texts.includes);
    if (!formatted.empty()) {
        options += ' ';
        options += formatted;
    }
}

void AppendMiscOptions(const GatheredTexts& texts, std::string& options) {
    if (!texts.misc.empty()) {
        options += ' ';
        options += texts.misc;
    }
}

bool WantsDebugInfo(const ProjectElement* context, const ProjectElement& configuration) {
    // An output element given as context hides the stored one completely: if it lacks "Debug", the
    // answer is false and the configuration is not asked.
    const ProjectElement* output = context != nullptr && context->name.Equals(element::kOutput)
                                       ? context
                                       : configuration.FindChild(element::kOutput);
    if (output == nullptr) {
        return false;
    }
    const char* debug = output->GetAttribute(key::kDebugInfo);
    return debug != nullptr && TextToInt(debug) == 1;
}

int ListingFlag(const ProjectElement& section, const ProjectElement& configuration,
                const char* sectionName) {
    const char* list = section.GetAttribute(key::kList);
    // The key's presence decides, not its value: a "0" in section wins over a "1" in the
    // configuration's section.
    if (list == nullptr) {
        const ProjectElement* shared = configuration.FindChild(sectionName);
        list = shared != nullptr ? shared->GetAttribute(key::kList) : nullptr;
    }
    return list != nullptr ? TextToInt(list) : 0;
}

void AppendListingOption(const ProjectElement& configuration, std::string_view objectName,
                         std::string_view option, std::string& options) {
    const ProjectElement* output = configuration.FindChild(element::kOutput);
    if (output == nullptr) {
        return;
    }
    if (objectName.empty()) {
        options += option;
        options += kMakefileListing;
        return;
    }
    objectName.remove_suffix(1);
    std::string listing(TextAfterPrefix(AttributeText(output, key::kOutList)));
    listing += '\\';
    listing += objectName;
    listing += "lst";
    // The compiler cuts the text after -Wa, at every comma into options of the assembler: a path
    // with a comma reaches the assembler whole only through -Xassembler.
    constexpr std::string_view kPassToAssembler = " -Wa,";
    if (option.starts_with(kPassToAssembler) && listing.find(',') != std::string::npos) {
        options += " -Xassembler ";
        options +=
            platform::QuotedText(std::string(option.substr(kPassToAssembler.size())) + listing);
        return;
    }
    options += option;
    options += platform::QuotedText(listing);
}
