#include "toolchain/linker_options.h"

#include <array>
#include <cstdio>

#include "config/attribute_values.h"
#include "config/memory_regions.h"
#include "config/output_names.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "platform/character_scan.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "toolchain/option_field.h"
#include "toolchain/option_lists.h"
#include "toolchain/table_options.h"
#include "toolchain/target_settings.h"

namespace {

// Data or heap in the first enabled external RAM region that has a length: "--section-start" and
// "--defsym" with the region's addresses as the linker sees RAM (offset by 0x800000).
void AppendExternalRam(const ProjectElement& configuration, int use, std::string& options) {
    MemoryLayout layout;
    const RegionList& externalRam = region_list::kExternalRam;
    layout.ReadList(externalRam, AttributeText(&configuration, externalRam.key));
    const MemoryRegion* region = nullptr;
    for (const MemoryRegion& candidate : layout.RecordsOf(externalRam)) {
        if (candidate.enabled != 0 && candidate.length != 0) {
            region = &candidate;
            break;
        }
    }
    if (region == nullptr) {
        return;
    }
    const unsigned start = region->start + 0x800000u;
    const unsigned end = region->start + region->length + 0x7FFFFFu;
    char text[96];
    switch (use) {
        case 0:
            std::snprintf(text, sizeof text,
                          " --section-start .data=0x%06X --defsym=__heap_end=0x%06X ", start, end);
            break;
        case 1:
            std::snprintf(text, sizeof text, " --section-start .data=0x%06X ", start);
            break;
        case 2:
            std::snprintf(text, sizeof text,
                          " --defsym=__heap_start=0x%06X --defsym=__heap_end=0x%06X ", start, end);
            break;
        default:
            return;
    }
    options += text;
}

// The separator of a stored file or folder list: "|", or ";" in a list without "|".
char ListSeparator(std::string_view list) {
    return platform::HoldsCharacter(list, "|") ? '|' : ';';
}

// The toolchain's library folders below its root, for each byte order; the third only for Z1.
struct LibraryFolder {
    const char* bigEndian;
    const char* littleEndian;
};
constexpr LibraryFolder kToolchainLibraryFolders[] = {
    {"\\lib\\gcc\\mcore-elf\\4.6.0\\big", "\\lib\\gcc\\mcore-elf\\4.6.0"},
    {"\\mcore-elf\\lib\\big", "\\mcore-elf\\lib"},
    {"\\lib\\gcc\\mcore-elf\\4.6.0\\big\\Z1", "\\lib\\gcc\\mcore-elf\\4.6.0\\Z1"},
};

// " -L" and each library folder of the toolchain in double quotes. The root is the toolchain
// folder without its last component: the folder that holds "bin".
void AppendToolchainFolders(std::string_view toolchainFolder, bool bigEndian, bool z1,
                            std::string& options) {
    std::string_view root = platform::FolderOf(toolchainFolder);
    for (std::size_t i = 0; i < (z1 ? 3u : 2u); ++i) {
        const LibraryFolder& folder = kToolchainLibraryFolders[i];
        options += " -L ";
        options += platform::QuotedText(std::string(root) +
                                        (bigEndian ? folder.bigEndian : folder.littleEndian));
    }
}

// The map file, and the cross reference with it, when "List" holds two numbers.
void AppendMapFile(std::string_view list, bool makefile, std::string_view outputBase,
                   std::string& options) {
    int map = 0;
    int crossReference = 0;
    if (ScanText(list, "%d,%d", &map, &crossReference) != 2 || map == 0) {
        return;
    }
    options += " -Map=";
    if (makefile) {
        options += "$(PROJECT).map";
    } else {
        options += platform::QuotedText(std::string(outputBase) + ".map");
    }
    if (crossReference != 0) {
        options += " --cref ";
    }
}

// Without the toolchain's default script: the user's script, or else the section addresses, go
// in front of the options built so far; the bss address goes after them.
void AddScriptOrAddresses(const ProjectElement& linker, std::string& options) {
    std::string_view script = AttributeText(&linker, key::kScript);
    if (!script.empty()) {
        options.insert(0, "-T " + platform::QuotedText(script));
        return;
    }
    const char* rom = linker.GetAttribute(key::kRomAddress);
    const char* ram = linker.GetAttribute(key::kRamAddress);
    if (rom == nullptr || ram == nullptr) {
        return;
    }
    options.insert(0, " -Ttext " + OptionFieldText(rom) + " -Tdata " + OptionFieldText(ram) + " ");
    if (const char* bss = linker.GetAttribute(key::kBssAddress)) {
        options += " -Tbss ";
        options += OptionFieldText(bss);
    }
}

// " " and the option field's text, when there is text.
void AppendIfSet(std::string_view text, std::string& options) {
    if (!text.empty()) {
        options += ' ';
        options += OptionFieldText(text);
    }
}

// Each file or folder of a stored list, after prefix and in double quotes.
void AppendList(std::string_view list, std::string_view prefix, bool files, std::string& options) {
    if (!list.empty()) {
        options += JoinQuotedList(list, prefix, ListSeparator(list), files);
    }
}

// The standard libraries of "Lib_cm"; missing numbers count as 0.
void AppendStandardLibraries(std::string_view stored, std::string& options) {
    constexpr std::size_t kFields = settings::FieldCount(element::kLinker, key::kStandardLibraries);
    std::array<int, kFields> use{};
    ReadFields(stored, use);
    AppendFieldOptions(element::kLinker, key::kStandardLibraries, use, options);
}

}  // namespace

std::string BuildLinkerOptions(const BuildConfig& model, const ProjectElement* configuration,
                               const ProjectElement* linker, const ProjectElement* output,
                               LinkerOptionsForm form) {
    if (configuration == nullptr || linker == nullptr || output == nullptr) {
        return {};
    }
    const bool bigEndian = IsBigEndian(*configuration);
    const bool z1 = HasCore(*configuration, "Z1");
    const bool defaultScript = AttributeNumber(linker, key::kUseDefaultScript) != 0;
    const bool makefile = form == LinkerOptionsForm::Makefile;
    const std::string outputBase = ImagePathOf(AttributeText(output, key::kOutName),
                                               model.activeConfiguration, model.projectName);

    std::string options;
    options.reserve(512);
    options += bigEndian ? " -EB" : " -EL";
    AppendIfSet(AttributeText(linker, key::kMisc), options);
    std::string_view entry = AttributeText(linker, key::kEntry);
    if (!entry.empty()) {
        options += " -e ";
        options += OptionFieldText(entry);
    }

    int useRam = 0;
    int placement = 0;
    if (ScanText(AttributeText(linker, key::kCode), "%d,%d", &useRam, &placement) == 2 &&
        defaultScript && useRam != 0) {
        AppendExternalRam(*configuration, placement, options);
    }
    AppendMapFile(AttributeText(linker, key::kList), makefile, outputBase, options);
    if (!defaultScript) {
        AddScriptOrAddresses(*linker, options);
    }
    if (!makefile) {
        options += " -o ";
        options += platform::QuotedText(outputBase + ".elf");
    }
    options += " (*.obj)";

    AppendIfSet(AttributeText(linker, key::kMiscEnd), options);
    AppendList(AttributeText(linker, key::kLibraries), " ", true, options);
    AppendToolchainFolders(model.toolchainFolder, bigEndian, z1, options);
    AppendList(AttributeText(linker, key::kLibraryFolders), " -L ", false, options);
    std::string_view standard = AttributeText(linker, key::kStandardLibraries);
    if (!standard.empty()) {
        AppendStandardLibraries(standard, options);
    }
    options += z1 ? " -lext -lgcc" : " -lgcc";
    return options;
}
