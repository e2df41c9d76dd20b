#include "toolchain/makefile_writer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "config/attribute_values.h"
#include "config/output_names.h"
#include "config/settings_keys.h"
#include "platform/platform.h"
#include "toolchain/assembler_options.h"
#include "toolchain/compiler_options.h"
#include "toolchain/linker_options.h"
#include "toolchain/makefile_names.h"
#include "toolchain/makefile_options.h"
#include "toolchain/makefile_sources.h"
#include "toolchain/source_options.h"
#include "toolchain/tool_names.h"

namespace {

const ProjectElement* ChildOf(const ProjectElement* parent, const char* name) {
    return parent != nullptr ? parent->FindChild(name) : nullptr;
}

// The text with every line feed written as carriage return + line feed, as a file opened in text
// mode receives it.
std::string WithLineEnds(std::string_view text) {
    std::string converted;
    // The text must hold bare line feeds: one that already follows a carriage return would get a
    // second. The reserve allows one added character in 16; more line feeds only cost a
    // reallocation.
    converted.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}

void RemoveAll(std::string& text, std::string_view piece) {
    // The search resumes at the cut, where the rest of the text has moved up, so pieces in a row
    // all go. piece must not be empty: it would be found at the same place without end.
    std::size_t at = 0;
    while ((at = text.find(piece, at)) != std::string::npos) {
        text.erase(at, piece.size());
    }
}

// Where the listing option starts that the builders end the options with for the Makefile, npos
// when they ask for no listing. Nothing of the user's follows the listing option.
std::size_t ListingOptionAt(std::string_view options) {
    if (!options.ends_with(kMakefileListing)) {
        return std::string_view::npos;
    }
    return options.rfind(' ') + 1;
}

// Where the map file option starts in the linker's options (" -Map=$(PROJECT).map"), npos when
// there is none. The options of the same section without its "List" are the same text without
// that option: it is the part that differs, whatever the user's own options hold.
std::size_t MapOptionAt(const BuildConfig& model, const ProjectElement* configuration,
                        const ProjectElement* linker, const ProjectElement* output,
                        std::string_view options) {
    constexpr std::string_view kMap = " -Map=$(PROJECT).map";
    if (linker == nullptr || options.find(kMap) == std::string_view::npos) {
        return std::string_view::npos;
    }
    ProjectElement* withoutMap = linker->Clone();
    if (withoutMap == nullptr || !withoutMap->SetAttribute(key::kList, "")) {
        ProjectElement::Delete(withoutMap);
        return options.find(kMap) + 1;
    }
    const std::string other =
        BuildLinkerOptions(model, configuration, withoutMap, output, LinkerOptionsForm::Makefile);
    ProjectElement::Delete(withoutMap);
    if (other.size() >= options.size()) {
        return std::string_view::npos;
    }
    const std::size_t length = options.size() - other.size();
    std::size_t common = 0;
    while (common < other.size() && options[common] == other[common]) {
        ++common;
    }
    for (std::size_t at = std::min(common, other.size()) + 1; at-- > 0;) {
        if (options.substr(at).starts_with(kMap) &&
            options.substr(at + length) == std::string_view(other).substr(at)) {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

// A tool of the toolchain folder in the commands: "$(ENV)\mcore-elf-size" in the host form (the
// system finds the ".exe"), the file itself in the native form ("$(ENV)/mcore-elf-size.exe").
std::string ToolInCommands(MakefileForm form, std::string_view fileName) {
    if (form == MakefileForm::Host) {
        fileName.remove_suffix(std::string_view(".exe").size());
        return "$(ENV)\\" + std::string(fileName);
    }
    return "$(ENV)" + platform::NativePath("\\" + std::string(fileName));
}

// The image conversion of "OutHex".
enum class ImageKind { None, Hex, Binary };

// What the Makefile's text is made of.
struct MakefileValues {
    std::string project;
    std::string mcu;
    std::string outputName;
    std::string outputFolder;
    std::string compiler;
    std::string assembler;
    std::string linker;
    std::string toolchainFolder;
    std::string objcopy;  // the converter and the size tool, as the commands name them
    std::string size;
    MakefileSources sources;
    std::string cflags;
    std::string asflags;
    std::string ldflags;  // the linker's options before the objects
    std::string ldlibs;   // and after them
    bool hasOutputSection = false;
    bool map = false;  // the linker writes $(PROJECT).map
    ImageKind image = ImageKind::None;
};

// The objcopy options of the image and of its EEPROM part; one blank without a conversion.
std::string FlashFlags(ImageKind image) {
    switch (image) {
        case ImageKind::Hex:
            return " -O ihex -R .eeprom ";
        case ImageKind::Binary:
            return " -O binary -R .eeprom ";
        default:
            return " ";
    }
}

// The counterpart of FlashFlags: that one drops .eeprom with -R, this one keeps nothing else with
// -j, so the two files share no section. The load address becomes 0 so that the EEPROM data is
// placed from its own start.
std::string EepromFlags(ImageKind image) {
    constexpr const char* kEeprom =
        " -j .eeprom --set-section-flags=.eeprom=\"alloc,load\" --change-section-lma .eeprom=0 "
        "--no-change-warnings";
    switch (image) {
        case ImageKind::Hex:
            return kEeprom + std::string(" -O ihex ");
        case ImageKind::Binary:
            return kEeprom + std::string(" -O binary ");
        default:
            return " ";
    }
}

void AppendRule(std::string& text, std::string_view extension, bool assembler) {
    text += "\n%.o : %.";
    text += extension;
    text += assembler ? "\n\t$(AS) -c $(ASFLAGS) $< -o $@\n" : "\n\t$(CC) -c $(CFLAGS) $< -o $@ \n";
}

std::string MakefileText(const MakefileValues& v) {
    const bool converts = v.image != ImageKind::None;
    const bool hex = v.image == ImageKind::Hex;
    const MakefileSources& files = v.sources;
    std::string text;
    text.reserve(4096 + files.c.size() + files.assembler.size() + files.linkOnly.size() +
                 files.objects.size() * 3 + files.linkList.size());
    const std::string_view rule =
        "##########################################################################################"
        "####\n";
    text += rule;
    text += "##Makefile for Project " + v.project +
            " ,create by Lodestar IDE for VEXA GCC buildtools.\n";
    text += rule;

    text += "\n##Project Information.\n";
    text += "PROJECT = " + v.project + "\n";
    text += "MCU = " + v.mcu + "\n";
    text += "TARGET = " + v.outputName + ".elf\n";
    text += "OUTPUT = " + v.outputFolder + "\n";

    text += "\n##BuildTools Information.\n";
    text += "CC = " + v.compiler + "\n";
    text += "AS = " + v.assembler + "\n";
    text += "LD = " + v.linker + "\n";
    text += "ENV = " + v.toolchainFolder + "\n";

    text += "\n## List C source files here.\n";
    text += "SRC = " + files.c + "\n";
    text += "\n## List Assembler source files here.\n";
    text += "ASRC = " + files.assembler + "\n";
    text += "\n## Objects explicitly added by the user.\n";
    text += "LINKONLYOBJECTS = " + files.linkOnly + "\n";

    text += "\n##Compile options for all C compilation units.\n";
    text += "CFLAGS = " + v.cflags + "\n";
    text += "\n##Assembly specific flags.\n";
    text += "ASFLAGS = " + v.asflags + "\n";
    text += "\n##Linker flags.\n";
    text += "LDFLAGS = " + v.ldflags + "\n";
    text += "\n##Linker flags after the objects: libraries and their folders.\n";
    text += "LDLIBS = " + v.ldlibs + "\n";

    text += "\n##production flags for HEX/BIN file.\n";
    if (v.hasOutputSection) {
        text += "FLASH_FLAGS = " + FlashFlags(v.image) + "\n";
        text += "EEPROM_FLAGS = " + EepromFlags(v.image) + "\n";
    }

    text += "\n## Objects that must be built in order to link.\n";
    text += "OBJ = " + files.objects + "\n";
    text += "\n## Dependency files that the compiler writes beside the objects.\n";
    text += "DEP = " + files.dependencies + "\n";
    text += "\n## Listings that the compiler and the assembler write beside the objects.\n";
    text += "LST = " + files.listings + "\n";
    text += "\n## The objects and the user's objects, in the order in which they are linked.\n";
    text += "LINKLIST = " + files.linkList + "\n";
    text += "\n##Build\n";
    if (converts) {
        text += hex ? "all : $(TARGET) $(PROJECT).hex $(PROJECT).eep\n"
                    : "all : $(TARGET) $(PROJECT).bin $(PROJECT).eep\n";
    } else {
        text += "all : $(TARGET)\n";
    }

    text += "\n##Compiler\n";
    text += "%.o : %.c\n";
    text += "\t$(CC) -c $(CFLAGS) $< -o $@ \n";
    text += "\n%.o : %.S\n";
    text += "\t$(AS) -c $(ASFLAGS) $< -o $@\n";
    text += "\n%.o : %.s\n";
    text += "\t$(AS) -c $(ASFLAGS) $< -o $@\n";
    for (const MakefileRule& extra : files.rules) {
        AppendRule(text, extra.extension, extra.assembler);
    }

    const std::string sizeCommand = "\t@echo\n\t@" + v.size + " -B ${TARGET}\n";
    text += "\n##link\n";
    text += "$(TARGET): $(OBJ) $(LINKONLYOBJECTS)\n";
    text += "\t$(LD) $(LDFLAGS) $(LINKLIST) $(LDLIBS) -o $(TARGET)\n";
    text += sizeCommand;

    if (converts) {
        text += hex ? "\n%.hex: $(TARGET)\n" : "\n%.bin: $(TARGET)\n";
        text += "\t" + v.objcopy + "  $(FLASH_FLAGS)  $< $@\n";
        text += "\n%.eep: $(TARGET)\n";
        text += "\t-" + v.objcopy + "  $(EEPROM_FLAGS)  $< $@ || exit 0 \n";
    }

    text += "\nsize: ${TARGET}\n";
    text += sizeCommand;

    text += "\n##clean\n";
    text += ".PHONY: clean\nclean:\n";
    text += "\t-rm -f $(OBJ) $(DEP) $(LST) $(TARGET)";
    if (converts) {
        text += hex ? " $(PROJECT).hex $(PROJECT).eep" : " $(PROJECT).bin $(PROJECT).eep";
    }
    text += v.map ? " $(PROJECT).map\n" : "\n";

    text += "\n## Other dependencies\n";
    text += "-include $(DEP)\n";
    return text;
}

}  // namespace

platform::Result<void> WriteMakefile(const BuildConfig& model, platform::FileSystem& disk,
                                     const ProjectElement* configuration, MakefileForm form,
                                     const std::string& file) {
    // Without a project folder there is no place for the file.
    const std::string projectFolder = model.GetProjectFolder();
    if (projectFolder.empty()) {
        return platform::Failure("cannot write Makefile: the project has no folder");
    }
    const ProjectElement* output = ChildOf(configuration, element::kOutput);
    const MakefilePathSpelling spell =
        form == MakefileForm::Native ? &platform::NativePath : &HostSpelling;

    MakefileValues values;
    values.project = model.projectName;
    values.mcu = MakeVariableText(model.mcuName);
    values.compiler = spell(model.compilerPath);
    values.assembler = spell(model.assemblerPath);
    values.linker = spell(model.linkerPath);
    values.toolchainFolder = spell(model.toolchainFolder);
    values.objcopy = ToolInCommands(form, kObjcopyName);
    values.size = ToolInCommands(form, kSizeName);
    values.hasOutputSection = output != nullptr;

    MakefileOutput image = MakefileOutputOf(AttributeText(output, key::kOutName), projectFolder,
                                            model.activeConfiguration, model.projectName);
    values.outputFolder = MakeVariableText(spell(image.folder));
    values.outputName = std::move(image.name);
    if (std::optional<UnsafeMakefileName> unsafe =
            FindUnsafeMakefileName(model, configuration, values.outputName)) {
        return platform::Failure("Makefile not written: \"" + unsafe->name + "\" holds '" +
                                 std::string(1, unsafe->character) +
                                 "', which make or its shell would read as part of a command.");
    }

    int kind = AttributeNumber(output, key::kOutHex);
    values.image = kind == 1 ? ImageKind::Hex : kind == 2 ? ImageKind::Binary : ImageKind::None;

    const std::string cflags =
        BuildCompilerOptions(model, ChildOf(configuration, element::kC), configuration, output, "");
    const std::string asflags = BuildAssemblerOptions(
        model, ChildOf(configuration, element::kAssembler), configuration, output, "");
    const std::size_t cListing = ListingOptionAt(cflags);
    const std::size_t asListing = ListingOptionAt(asflags);
    values.sources = ListMakefileSources(model.files, cListing != std::string::npos,
                                         asListing != std::string::npos, spell);
    if (!values.sources.refusal.empty()) {
        return platform::Failure(values.sources.refusal);
    }
    std::optional<MakefileOptionsText> refused;
    auto optionsOf = [&](std::string_view options, std::size_t ownReference) {
        MakefileOptionsText made = MakefileOptions(form, options, ownReference);
        if (!made.refusedArgument.empty() && !refused) {
            refused = made;
        }
        return std::move(made.text);
    };
    values.cflags = optionsOf(cflags, cListing);
    values.asflags = optionsOf(asflags, asListing);

    // The objects go where the placeholder stands: what follows it, the libraries above all, must
    // follow them.
    const ProjectElement* linker = ChildOf(configuration, element::kLinker);
    std::string ldflags =
        BuildLinkerOptions(model, configuration, linker, output, LinkerOptionsForm::Makefile);
    const std::size_t map = MapOptionAt(model, configuration, linker, output, ldflags);
    constexpr std::string_view kObjects = " (*.obj)";
    const std::size_t objects = ldflags.find(kObjects);
    std::string ldlibs =
        objects != std::string::npos ? ldflags.substr(objects + kObjects.size()) : std::string();
    ldflags.erase(std::min(objects, ldflags.size()));
    // The map file option comes before the placeholder; the placeholder's removal moves nothing
    // in front of it.
    const std::size_t mapAt = map < ldflags.size() ? map : std::string::npos;
    RemoveAll(ldflags, kObjects);
    RemoveAll(ldlibs, kObjects);
    values.map = mapAt != std::string::npos;
    values.ldflags = optionsOf(ldflags, mapAt);
    values.ldlibs = optionsOf(ldlibs, std::string::npos);
    if (refused) {
        return platform::Failure("Makefile not written: the option \"" + refused->refusedArgument +
                                 "\" holds '" + std::string(1, refused->refusedCharacter) +
                                 "', which the shell of make's commands would run as a command.");
    }

    const std::string path = file.empty() ? projectFolder + "\\Makefile" : file;
    std::string text = MakefileText(values);
    platform::Result<void> written =
        disk.WriteFile(path, form == MakefileForm::Host ? WithLineEnds(text) : text);
    if (!written) {
        return platform::Failure("cannot write Makefile: " + written.Why());
    }
    return written;
}
