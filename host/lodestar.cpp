#include "lodestar.h"

#include <cstdio>

#include "command_line.h"
#include "commands.h"
#include "console.h"
#include "element_pointer.h"
#include "host_services.h"
#include "platform/platform.h"
#include "plugin_session.h"
#include "project_file.h"
#include "project_json.h"
#include "project_tree.h"
#include "stored_path.h"

namespace {

#if defined(_WIN32)
constexpr const char* kPluginFileName = "VexaGccSetting.dll";
#else
constexpr const char* kPluginFileName = "VexaGccSetting.so";
#endif
constexpr const char* kCatalogFileName = "DevCat.dll";

using Document = ElementPointer;

// Keeps the host's state registered for the services while a command runs.
class RegisteredState {
public:
    explicit RegisteredState(HostState& state) { SetHostState(&state); }
    ~RegisteredState() { SetHostState(nullptr); }
    RegisteredState(const RegisteredState&) = delete;
    RegisteredState& operator=(const RegisteredState&) = delete;
};

std::string WithFinalSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

// The project of a new project file: the root with its two lists.
Document NewDocument() {
    Document root(ProjectElement::Create(kRootElementName));
    if (root && ChildOrNew(*root, kConfigurationsElement) != nullptr &&
        ChildOrNew(*root, kFilesElement) != nullptr) {
        return root;
    }
    return nullptr;
}

SessionSettings SettingsFor(const LodestarOptions& options, const CommandContext& context) {
    std::string programFolder = FolderOf(platform::ExecutablePath());
    SessionSettings settings;
    settings.pluginPath = options.plugin ? FullHostPath(*options.plugin, context.startFolder)
                                         : programFolder + "\\" + kPluginFileName;
    settings.hostFolder = WithFinalSeparator(
        options.hostFolder ? FullHostPath(*options.hostFolder, context.startFolder)
                           : programFolder);
    settings.projectFile = context.projectFile;
    settings.toolchainName = AttributeText(context.root, kToolchainAttribute);
    settings.deviceName = AttributeText(context.root, kDeviceAttribute);
    settings.catalogPath = programFolder + "\\" + kCatalogFileName;
    return settings;
}

}  // namespace

int RunLodestar(const std::vector<std::string>& arguments) {
    std::string error;
    std::optional<LodestarOptions> options = ParseCommandLine(arguments, error);
    if (!options) {
        ReportError(error);
        std::fputs(UsageText().c_str(), stderr);
        return 2;
    }
    if (options->help) {
        PrintText(UsageText());
        return 0;
    }
    std::size_t words = 0;
    const CommandEntry* entry = FindCommand(options->command, options->arguments, words);
    if (entry == nullptr) {
        return ReportError("unknown command \"" + options->command + "\"; see lodestar --help");
    }

    CommandContext context;
    context.command = entry->words;
    context.arguments.assign(options->arguments.begin() + static_cast<std::ptrdiff_t>(words) - 1,
                             options->arguments.end());
    if (context.arguments.size() < entry->minArguments ||
        context.arguments.size() > entry->maxArguments) {
        return ReportError(std::string("usage: lodestar PROJECT ") + entry->words + " " +
                           entry->usage);
    }
    if (entry->start == CommandStart::None) {
        return entry->run(context);
    }

    context.startFolder = platform::CurrentFolder();
    context.projectFile = FullHostPath(options->project, context.startFolder);
    if (context.projectFile.empty()) {
        return ReportError(options->project + ": the path is too long");
    }
    context.projectFolder = FolderOf(context.projectFile);

    // The plug-in is unloaded last: the document may hold elements that it made.
    PluginSession session;
    Document root;
    if (entry->start == CommandStart::NewProject) {
        if (platform::PathExists(context.projectFile)) {
            return ReportError(options->project + ": the file exists already");
        }
        root = NewDocument();
    } else {
        root.reset(LoadProjectFile(context.projectFile, options->project, error));
        if (!root) {
            return ReportError(error);
        }
    }
    if (!root) {
        return ReportError("out of memory");
    }
    HostState state;
    state.root = root.get();
    state.changed = entry->start == CommandStart::NewProject;
    RegisteredState registered(state);
    if (options->toolchain &&
        AttributeText(root.get(), kToolchainAttribute) != *options->toolchain) {
        root->SetAttribute(kToolchainAttribute, options->toolchain->c_str());
        MarkDocumentChanged();
    }
    if (options->device && AttributeText(root.get(), kDeviceAttribute) != *options->device) {
        root->SetAttribute(kDeviceAttribute, options->device->c_str());
        MarkDocumentChanged();
    }
    context.root = root.get();

    if (!session.Load(SettingsFor(*options, context), error)) {
        return ReportError(error);
    }
    context.plugin = &session.Table();
    session.Init();
    context.plugin->OpenProject(context.root,
                                AttributeText(context.root, kActiveAttribute).c_str());

    int status = entry->run(context);
    if (state.changed && !SaveProjectFile(context.projectFile, *root)) {
        return ReportError(options->project + ": cannot write the project file");
    }
    return status;
}
