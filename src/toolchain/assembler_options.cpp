#include "toolchain/assembler_options.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "toolchain/source_options.h"
#include "toolchain/table_options.h"
#include "toolchain/target_settings.h"

std::string BuildAssemblerOptions(const BuildConfig& model, const ProjectElement* section,
                                  const ProjectElement* owner, const ProjectElement* context,
                                  const char* objectName) {
    SourceOptionFrame frame;
    if (owner == nullptr ||
        !FindSourceOptionFrame(section, owner, context, model.GetCurrentConfiguration(), frame)) {
        return {};
    }
    const ProjectElement& target = *frame.target;
    std::string options;
    options.reserve(192);

    options += IsBigEndian(target) ? " -EB" : " -EL";
    if (HasCore(target, "Z5")) {
        options += " -mz5";
    }

    GatheredTexts texts;
    AssemblerChoices choices;
    GatherSettings(frame.levels, texts, choices);
    AppendSymbolOptions(texts, options);
    AppendIncludeOptions(texts, options);
    AppendMiscOptions(texts, options);

    if (WantsDebugInfo(context, *frame.configuration)) {
        options += " -g -gstabs";
    }
    AppendFieldOptions(element::kAssembler, key::kCode, choices.code, options);

    if (ListingFlag(*section, *frame.configuration, element::kAssembler) == 1) {
        AppendListingOption(*frame.configuration, TextOrEmpty(objectName), " -adhlns=", options);
    }
    return options;
}
