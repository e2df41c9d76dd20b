/*
 * Turns one configuration into a Makefile and hands it to the file system. WriteMakefile fills one
 * MakefileValues step by step, from the model's names and paths, the sources sorted by file type
 * and the options of the shared builders; MakefileText then joins these values with the fixed
 * rules. The names are checked before the options are built and before anything is written, so a
 * refusal leaves an existing Makefile as it was. The text holds plain line feeds until the last
 * step, which turns them into CR LF.
 */
#include "toolchain/makefile_writer.h"

#include <string_view>

#include "config/attribute_values.h"
#include "config/file_types.h"
#include "config/output_names.h"
#include "config/settings_keys.h"
#include "toolchain/assembler_options.h"
#include "toolchain/compiler_options.h"
#include "toolchain/linker_options.h"
#include "toolchain/makefile_names.h"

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

// The sources, assembler files and link-only objects, each a blank and its "RelativePath".
struct MakefileSources {
    std::string c;
    std::string assembler;
    std::string linkOnly;
};

MakefileSources ListSources(const ElementList& files) {
    MakefileSources lists;
    for (const ProjectElement* file : files) {
        if (file == nullptr) {
            continue;
        }
        int type = 0;
        file->GetAttributeInt(key::kFileType, &type);
        std::string* list = nullptr;
        switch (type) {
            case kFileC:
            case kFileCpp:
                list = &lists.c;
                break;
            case kFileAssembler:
                list = &lists.assembler;
                break;
            case kFileLibrary:
            case kFileObject:
                list = &lists.linkOnly;
                break;
            // Goes on with the next file of the loop, so list is never null below the switch.
            default:
                continue;
        }
        *list += ' ';
        *list += AttributeText(file, key::kRelativePath);
    }
    return lists;
}

void RemoveAll(std::string& text, std::string_view piece) {
    // The search resumes at the cut, where the rest of the text has moved up, so pieces in a row
    // all go. piece must not be empty: it would be found at the same place without end.
    std::size_t at = 0;
    while ((at = text.find(piece, at)) != std::string::npos) {
        text.erase(at, piece.size());
    }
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
    MakefileSources sources;
    std::string cflags;
    std::string asflags;
    std::string ldflags;
    // Decides whether FLASH_FLAGS and EEPROM_FLAGS are defined; image decides what they hold and
    // whether rules use them.
    bool hasOutputSection = false;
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

std::string MakefileText(const MakefileValues& v) {
    const bool converts = v.image != ImageKind::None;
    const bool hex = v.image == ImageKind::Hex;
    std::string text;
    text.reserve(4096 + v.sources.c.size() + v.sources.assembler.size() +
                 v.sources.linkOnly.size());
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
    text += "SRC = " + v.sources.c + "\n";
    text += "\n## List Assembler source files here.\n";
    text += "ASRC = " + v.sources.assembler + "\n";
    text += "\n## Objects explicitly added by the user.\n";
    text += "LINKONLYOBJECTS = " + v.sources.linkOnly + "\n";

    text += "\n##Compile options for all C compilation units.\n";
    text += "CFLAGS = " + v.cflags + "\n";
    text += "\n##Assembly specific flags.\n";
    text += "ASFLAGS = " + v.asflags + "\n";
    text += "\n##Linker flags.\n";
    text += "LDFLAGS = " + v.ldflags + "\n";

    text += "\n##production flags for HEX/BIN file.\n";
    if (v.hasOutputSection) {
        text += "FLASH_FLAGS = " + FlashFlags(v.image) + "\n";
        text += "EEPROM_FLAGS = " + EepromFlags(v.image) + "\n";
    }

    text += "\n## Objects that must be built in order to link.\n";
    // The link rule depends on this list and clean deletes it. "main.c" gives "main.o" and
    // "start.S" gives "start.o", each beside its source.
    text += "OBJ = $(SRC:.c=.o) $(ASRC:.S=.o) \n";
    text += "\n##Build\n";
    // Naming the converted files under all is what sets off the pattern rules further down, which
    // are written under the same condition: the two must change together.
    if (converts) {
        text += hex ? "all : $(TARGET) $(PROJECT).hex $(PROJECT).eep size\n"
                    : "all : $(TARGET) $(PROJECT).bin $(PROJECT).eep size\n";
    } else {
        text += "all : $(TARGET) size\n";
    }

    text += "\n##Compiler\n";
    text += "%.o : %.c\n";
    // A rule's command has to start with a tab, or make does not take it as a command.
    text += "\t$(CC) -c $(CFLAGS) $< -o $@ \n";
    text += "\n%.o : %.S\n";
    text += "\t$(AS) -c $(ASFLAGS) $< -o $@\n";
    text += "\n%.o : %.s\n";
    text += "\t$(AS) -c $(ASFLAGS) $< -o $@\n";

    text += "\n##link\n";
    text += "$(TARGET): $(OBJ)\n";
    text += "\t$(LD) $(LDFLAGS) $(OBJ) $(LINKONLYOBJECTS) -o $(TARGET)\n";

    if (converts) {
        text += hex ? "\n%.hex: $(TARGET)\n" : "\n%.bin: $(TARGET)\n";
        text += "\t$(ENV)\\mcore-elf-objcopy  $(FLASH_FLAGS)  $< $@\n";
        text += "\n%.eep: $(TARGET)\n";
        // The leading "-" and "exit 0" let the build go on when the EEPROM conversion fails; the
        // .hex or .bin rule above has neither, so its failure stops make.
        text += "\t-$(ENV)\\mcore-elf-objcopy  $(EEPROM_FLAGS)  $< $@ || exit 0 \n";
    }

    text += "\nsize: ${TARGET}\n";
    text += "\t@echo\n";
    text += "\t@$(ENV)\\mcore-elf-size -C ${TARGET}\n";

    text += "\n##clean\n";
    text += ".PHONY: clean\nclean:\n";
    text +=
        "\t-rm -rf $(OBJ) $(TARGET) dep/* $(PROJECT).hex $(PROJECT).bin $(PROJECT).eep "
        "$(PROJECT).map\n";

    text += "\n## Other dependencies\n";
    // make runs mkdir while it reads this line, so dep is there before the first compile. mkdir
    // prints nothing on standard output, so only the files found in dep are included.
    text += "-include $(shell mkdir dep 2>/dev/null) $(wildcard dep/*)\n";
    return text;
}

}  // namespace

MakefileResult WriteMakefile(const BuildConfig& model, platform::FileSystem& disk,
                             const ProjectElement* configuration) {
    // Without a project folder there is no place for the file.
    const std::string projectFolder = model.GetProjectFolder();
    if (projectFolder.empty()) {
        return {};
    }
    const ProjectElement* output = ChildOf(configuration, element::kOutput);

    MakefileValues values;
    values.project = model.projectName;
    values.mcu = model.mcuName;
    values.compiler = model.compilerPath;
    values.assembler = model.assemblerPath;
    values.linker = model.linkerPath;
    values.toolchainFolder = model.toolchainFolder;
    values.hasOutputSection = output != nullptr;

    MakefileOutput image = MakefileOutputOf(AttributeText(output, key::kOutName), projectFolder,
                                            model.activeConfiguration, model.projectName);
    values.outputFolder = std::move(image.folder);
    values.outputName = std::move(image.name);
    // Needs the image's name, so it has to follow MakefileOutputOf.
    if (std::optional<UnsafeMakefileName> unsafe =
            FindUnsafeMakefileName(model, configuration, values.outputName)) {
        return {false, "Makefile not written: \"" + unsafe->name + "\" holds '" +
                           std::string(1, unsafe->character) +
                           "', which make or its shell would read as part of a command."};
    }

    int kind = AttributeNumber(output, key::kOutHex);
    // 1 gives a .hex file and 2 a .bin file, each with an .eep file; with any other number only
    // the .elf is built.
    values.image = kind == 1 ? ImageKind::Hex : kind == 2 ? ImageKind::Binary : ImageKind::None;

    values.sources = ListSources(model.files);
    values.cflags =
        BuildCompilerOptions(model, ChildOf(configuration, element::kC), configuration, output, "");
    values.asflags = BuildAssemblerOptions(model, ChildOf(configuration, element::kAssembler),
                                           configuration, output, "");
    values.ldflags =
        BuildLinkerOptions(model, configuration, ChildOf(configuration, element::kLinker), output,
                           LinkerOptionsForm::Makefile);
    // LDFLAGS ends up in a shell command, where unquoted parentheses are syntax.
    RemoveAll(values.ldflags, " (*.obj)");

    // A failed write gives written false with an empty refusal, the same result as a missing
    // project folder.
    return {disk.WriteFile(projectFolder + "\\Makefile", WithLineEnds(MakefileText(values))), {}};
}
