// The configuration model of the loaded project: what the host told the plug-in, where the tools
// are, and the project's configuration and file elements. The elements belong to the host; the
// lists only point into its document, and the host announces removals through ElementNotify
// before the elements go.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/header_map.h"
#include "config/memory_regions.h"
#include "document/project_element.h"
#include "interface/plugin_interface.h"

using ElementList = std::vector<ProjectElement*>;

// The caption of the plug-in's message boxes.
inline constexpr const char* kMessageCaption = "VexaGccSetting";
// What a build or compile says when the tools are missing.
inline constexpr const char* kToolchainMissingMessage =
    "没有找到需要的VEXA GCC编译工具链，请配置好工具链以后\r\n重新打开工程或创建工程";
// The output buffer of every build step.
inline constexpr int kToolBufferSize = 81920;

// The host's option block: 2336 bytes.
constexpr std::size_t kOptionBlockSize = 2336;

// The fields of the current device record that the model keeps.
struct DeviceCopy {
    std::string vendor;
    std::string name;
    std::uint32_t value = 0;
    std::vector<std::string> properties;
    std::uint16_t value16 = 0;
};

class BuildConfig {
public:
    explicit BuildConfig(PluginInterface* table);
    virtual ~BuildConfig() = default;
    BuildConfig(const BuildConfig&) = delete;
    BuildConfig& operator=(const BuildConfig&) = delete;

    // --- Tree walks of the project document.

    // Appends every child of root's "Configurations" that the list does not hold yet.
    void ScanConfigurations(const ProjectElement* root);
    // Appends the build-relevant "File" elements below root's "Files", groups included.
    void ScanFiles(const ProjectElement* root);
    // Drops every "File" below a group, at any depth, from the file list.
    void RemoveFilesBelow(const ProjectElement* group);
    // The configuration whose "Name" is the active name; the last listed one when none matches;
    // null for an empty list or when an entry without a "Name" is met first.
    ProjectElement* GetCurrentConfiguration() const;
    // The project file path up to its last "\"; empty when it has none.
    std::string GetProjectFolder() const;
    // The first child whose "Name" attribute equals name byte for byte.
    static ProjectElement* FindChildByName(const ProjectElement* parent, const char* name);
    // Records, for every source below group, the "RelativePath" values of its children as its
    // prerequisites, unless the source has an entry already.
    void SeedHeaderMap(const ProjectElement* group, HeaderMap& headers) const;

    // --- The toolchain.

    // Takes over the host's record, finds the tools and prepares their environment. 1 when the
    // toolchain is usable.
    int SetupToolchain(const HostInfo* info);
    // The toolchain's own header folders, each followed by "|".
    std::string GetSystemIncludeFolders(const std::string& toolchainName) const;

    // --- Defaults of new elements.

    // The target keys of a new or renewed configuration, written onto the element itself.
    void WriteTargetDefaults(ProjectElement* configuration);
    // The default keys of one of the six sections of a configuration.
    void WriteSectionDefaults(const char* sectionName, ProjectElement* section);
    // The automatic output names of a configuration's "VEXA_Output" after its name changed.
    void UpdateOutputNames(ProjectElement* outputSection, const char* newName);
    // Writes "IncBld" and "UseLocl" of a new "VEXA_FileCfg".
    void WriteFileCfgDefaults(ProjectElement* section);
    // Classifies a new "File" element, names its object and lists it when the build uses it.
    void SetUpFile(ProjectElement* file);

    // --- Memory regions.

    // Fills the ten region records from the configuration; what a value does not hold keeps the
    // caller's values.
    void ReadRegions(const ProjectElement* configuration, MemoryRegion xrom[3],
                     MemoryRegion xram[3], MemoryRegion irom[2], MemoryRegion iram[2]) const;
    // Derives "IROM" and "IRAM" again when the device differs from the one they came from.
    void RefreshInternalRegions(ProjectElement* configuration);
    // The device page's form of the internal regions, set on an element the caller owns.
    void SetIromFromDevice(ProjectElement* configuration) const;
    void SetIramFromDevice(ProjectElement* configuration) const;

    // --- Command lines of the tools and the Makefile.

    // The option text after the compiler's (assembler's) path, for a source or a configuration:
    // section comes first; owner is the configuration at configuration level, else the source's
    // own section; context is the configuration's "VEXA_Output" or the file or group element;
    // objectName is the source's "Output", empty (or null) for the Makefile's form of the listing.
    std::string BuildCompilerOptions(const ProjectElement* section, const ProjectElement* owner,
                                     const ProjectElement* context, const char* objectName) const;
    std::string BuildAssemblerOptions(const ProjectElement* section, const ProjectElement* owner,
                                      const ProjectElement* context, const char* objectName) const;
    // The linker's option text, with " (*.obj)" where the objects go; empty when an element is
    // missing. In Makefile mode the map file is "$(PROJECT).map" and there is no "-o".
    std::string BuildLinkerOptions(const ProjectElement* configuration,
                                   const ProjectElement* linker,
                                   const ProjectElement* output) const;
    // Writes the project folder's "Makefile" for the configuration.
    void WriteMakefile(const ProjectElement* configuration);

    // --- Output paths and header dependencies.

    // The folder and base name of the current configuration's image, as stored after the first
    // comma of "OutName" (".\Debug\app"); ".\" + configuration + "\" + project without one.
    std::string OutputPath() const;
    // The joined output path cut after its last "\": where objects, dependency files and the
    // image go.
    std::string ObjectFolder() const;
    // Where a source's object lies, relative to the project folder: the output path's folder and
    // the file's "Output" (".\Debug\main.o").
    std::string ObjectPathOf(const ProjectElement* file) const;
    // 1 when the file's object is missing or older than the source or a recorded prerequisite.
    int NeedsCompile(const ProjectElement* file) const;
    // Reads the dependency file of a project-relative source and replaces its prerequisites.
    void ReadDependencyFile(const std::string& sourcePath);

    // --- Running tools.

    struct ToolOutput {
        std::string text;  // what the output window shows
        int errors = 0;
        int warnings = 0;
    };
    // Rewrites a tool's diagnostics for the output window and counts them; refreshes the
    // prerequisites of the source compiled last first.
    ToolOutput FilterToolOutput(const char* text, int length);
    // Runs the two user commands stored under key ("BfB", "BfC", "AfB") of a configuration.
    void RunUserCommands(const ProjectElement* configuration, const char* key);
    // Runs program with one argument in folder and returns all it wrote; empty, after a message
    // box, when it cannot be started.
    std::string RunPipedProcess(const std::string& program, const std::string& argument,
                                const std::string& folder);

    // Compiles or assembles one source into its object; the tool's output stays in buffer.
    void CompileSourceFile(const char* sectionName, const ProjectElement* file, char* buffer,
                           int size);
    // Links or archives the objects of linkList and converts the image; 1 on success.
    int LinkProject(int errors, int warnings, const std::string& linkList, char* buffer, int size);
    // Converts the linked image (1 HEX, 2 BIN, 3 listing); the conversion's error count.
    int ConvertImage(int kind, const std::string& outputPath, const std::string& projectFolder,
                     char* buffer, int size, int& warnings);

    // Builds the configuration with the user's own Makefile in the project folder: "clean" first
    // when rebuilding, then "all". 0 when there is no Makefile or no make program.
    int MakeBuild(int rebuild, const ProjectElement* configuration);

    // --- Changes through the host.

    // Changes element through a copy: clone, apply change to the clone, hand both to the host's
    // UpdateElement, delete the clone. False when there is no element or no copy.
    template <typename Change>
    bool ChangeThroughCopy(ProjectElement* element, Change&& change);
    // The host's other services; each does nothing when the host has not filled its slot.
    ProjectElement* GetChildElement(ProjectElement* parent, const char* name) const;
    void RemoveChildElement(ProjectElement* parent, ProjectElement* child) const;
    // Runs a command line to its end; output goes into buffer (at most size bytes with the
    // terminating zero). True when it ran and succeeded, else exitCode receives its exit code.
    bool RunCommand(const std::string& commandLine, const char* folder, char* buffer, int size,
                    int& exitCode) const;
    void OutputText(const std::string& text) const;
    void BeginOutput() const;
    // A message box with an OK button, owned by the host's window.
    void ShowMessage(const std::string& text) const;
    // Asks the host to open a file in its editor (the open-file message to its main window).
    void OpenInHostEditor(const std::string& path) const;

    // --- What the host told the plug-in (filled by SetupToolchain).
    std::string hostFolder;
    std::string projectFile;

    // The tools and the folder that holds them.
    std::string compilerPath;
    std::string assemblerPath;
    std::string linkerPath;
    std::string archiverPath;
    std::string toolchainFolder;

    DeviceCopy device;
    std::array<std::uint8_t, kOptionBlockSize> optionBlock{};
    double clock = 0.0;

    // The project-relative path of the source compiled most recently.
    std::string currentSource;

    ElementList configurations;
    ElementList files;

    std::string mcuName;
    std::string projectName;
    std::string activeConfiguration;

    int toolchainPresent = 1;

    // The link step's flag: the linker options are written for a Makefile.
    int makefileMode = 0;

    void* hostWindow = nullptr;
    PluginInterface* table;
    // The recorded prerequisites, owned by the application object.
    HeaderMap* headers = nullptr;
};

// Appends element unless the list holds it already.
void AddUnique(ElementList& list, ProjectElement* element);
// Removes the first occurrence of element; the order of the others stays.
void RemoveFirst(ElementList& list, const ProjectElement* element);

template <typename Change>
bool BuildConfig::ChangeThroughCopy(ProjectElement* element, Change&& change) {
    if (element == nullptr) {
        return false;
    }
    ProjectElement* copy = element->Clone();
    if (copy == nullptr) {
        return false;
    }
    change(*copy);
    if (table != nullptr && table->UpdateElement != nullptr) {
        table->UpdateElement(element, copy);
    }
    ProjectElement::Delete(copy);
    return true;
}
