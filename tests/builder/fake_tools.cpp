#include "fake_tools.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/platform.h"

namespace {

// Run is a plain function pointer without a context argument, so the object it serves is kept
// here. The constructor sets it and the destructor clears it; with two objects alive at once, the
// later one would get the calls.
FakeTools* g_current = nullptr;

// Gives the bare tool name in lower case, "gcc" for "C:\t\mcore-elf-GCC.exe". Any program without
// that prefix and suffix is a "user" command.
std::string ToolOf(const std::string& program) {
    std::size_t slash = program.find_last_of("\\/");
    std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::string_view kPrefix = "mcore-elf-";
    constexpr std::string_view kSuffix = ".exe";
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return "user";
    }
    return name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
}

// A path of a command line as the tool opens it: relative ones against the working folder.
std::string InFolder(const std::string& path, const std::string& folder) {
    // A colon means a drive letter, so the path is already absolute.
    if (path.find(':') != std::string::npos) {
        return path;
    }
    std::string base = folder.empty() ? platform::CurrentFolder() : folder;
    // ".\out\a.o" in "C:\p" becomes "C:\p\out\a.o".
    return base + "\\" + (path.starts_with(".\\") ? path.substr(2) : path);
}

// Gives an empty string when the option is absent or is the last argument.
std::string ValueAfter(const std::vector<std::string>& arguments, const std::string& option) {
    auto at = std::find(arguments.begin(), arguments.end(), option);
    return at != arguments.end() && at + 1 != arguments.end() ? *(at + 1) : std::string();
}

// The value of the last of the options, which is the one the linker takes.
std::string LastValueAfter(const std::vector<std::string>& arguments, const std::string& option) {
    auto at = std::find(arguments.rbegin(), arguments.rend(), option);
    return at != arguments.rend() && at != arguments.rbegin() ? *(at - 1) : std::string();
}

// A name as a make-syntax dependency file spells it.
std::string MakeSpelling(const std::string& path) {
    std::string spelled;
    for (char c : path) {
        if (c == ' ') {
            spelled += "\\ ";
        } else {
            spelled += c == '\\' ? '/' : c;
        }
    }
    return spelled;
}

std::string DependencyText(const std::string& object, const std::string& source,
                           const std::vector<std::string>& headers) {
    std::string text = MakeSpelling(object) + ": " + MakeSpelling(source);
    for (const std::string& header : headers) {
        text += " \\\n " + MakeSpelling(header);
    }
    return text + "\n";
}

std::string WithExtension(const std::string& path, const std::string& extension) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('\\');
    // A dot before the last backslash belongs to a folder name, so "a.b\c" gets the extension
    // appended instead of being cut at "a".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + extension;
    }
    return path.substr(0, dot) + extension;
}

bool IsInput(const std::string& argument) {
    return argument.ends_with(".o") || argument.ends_with(".a");
}

}  // namespace

FakeTools::FakeTools() {
    g_current = this;
}

FakeTools::~FakeTools() {
    g_current = nullptr;
}

int FakeTools::Run(const char* commandLine, const char* folder, char* buffer, int size,
                   int* exitCode) {
    ToolCall call;
    call.commandLine = commandLine != nullptr ? commandLine : "";
    call.folder = folder != nullptr ? folder : "";
    call.arguments = platform::SplitCommandLine(call.commandLine);
    // Launched keeps the full command line, launcher included. With the launcher taken off the
    // arguments, the tool is recognised and answered just as in a direct run.
    if (!call.arguments.empty() && call.arguments[0] == kLauncher) {
        g_current->launched.push_back(call.commandLine);
        call.arguments.erase(call.arguments.begin());
        // The launcher is given the system's spelling of the paths; the tools take the host's.
        for (std::string& argument : call.arguments) {
            argument = platform::HostPath(argument);
        }
    }
    call.tool = call.arguments.empty() ? "user" : ToolOf(call.arguments[0]);
    // Recorded before the tool runs, so failed runs count as calls too, and a during callback
    // already finds its own call in the list.
    g_current->calls.push_back(call);

    std::string output;
    int code = g_current->RunTool(call, output);
    if (buffer != nullptr && size > 0) {
        // One byte is kept for the terminator, so longer output is cut to size - 1 characters.
        std::size_t length = std::min(output.size(), static_cast<std::size_t>(size) - 1);
        std::memcpy(buffer, output.data(), length);
        buffer[length] = '\0';
    }
    if (exitCode != nullptr) {
        *exitCode = code;
    }
    // The result is a success flag, the reverse of an exit code: 1 for exit code 0, else 0.
    return code == 0 ? 1 : 0;
}

int FakeTools::RunTool(const ToolCall& call, std::string& output) {
    const std::vector<std::string>& arguments = call.arguments;
    ToolReply reply;
    std::vector<std::pair<std::string, std::string>> writes;  // path, contents
    std::vector<std::string> inputs;
    std::string source;  // of a compile

    if (call.tool == "gcc" || call.tool == "as") {
        auto o = std::find(arguments.begin(), arguments.end(), "-o");
        source = o != arguments.begin() && o != arguments.end() ? *(o - 1) : "";
        std::string object = InFolder(ValueAfter(arguments, "-o"), call.folder);
        auto found = compiles.find(source);
        CompileReply compile = found != compiles.end() ? found->second : CompileReply{};
        reply = compile;
        writes.emplace_back(object, "object of " + source);
        if (call.tool == "gcc") {
            writes.emplace_back(
                WithExtension(object, ".d"),
                compile.dependencyText.value_or(DependencyText(object, source, compile.headers)));
        }
    } else if (call.tool == "ld") {
        reply = tools["ld"];
        writes.emplace_back(InFolder(LastValueAfter(arguments, "-o"), call.folder),
                            reply.contents.value_or("image"));
        std::string map;
        for (const std::string& argument : arguments) {
            if (argument.starts_with("-Map=")) {
                map = argument.substr(5);
            } else if (argument == "--noinhibit-exec") {
                reply.writesFiles = true;  // as ld keeps its image in spite of errors
            } else if (IsInput(argument)) {
                inputs.push_back(argument);
            }
        }
        if (!map.empty()) {
            writes.emplace_back(InFolder(map, call.folder), "map");
        }
    } else if (call.tool == "ar") {
        reply = tools["ar"];
        std::string library = ValueAfter(arguments, "-r");
        writes.emplace_back(InFolder(library, call.folder), "library");
        for (std::size_t i = 3; i < arguments.size(); ++i) {
            inputs.push_back(arguments[i]);
        }
    } else if (call.tool == "objcopy") {
        bool eeprom = std::find(arguments.begin(), arguments.end(), "-j") != arguments.end();
        reply = tools[eeprom ? "eeprom" : "objcopy"];
        writes.emplace_back(InFolder(arguments.back(), call.folder),
                            eeprom ? "eeprom" : "converted");
    } else if (call.tool == "size") {
        auto found = tools.find("size");
        if (found != tools.end()) {
            reply = found->second;
        } else {
            reply.output = kSizeTable;
        }
    } else {
        std::string text = arguments.empty() ? std::string() : arguments[0];
        reply = userCommands[text];
    }

    if (reply.during) {
        reply.during();
    }
    for (std::size_t i = 0; i < reply.repeat; ++i) {
        output += reply.output;
    }
    if (!reply.writesFiles) {
        return reply.exitCode;
    }
    // As the compiler does, a source that is not there fails the run.
    if (!source.empty() && !platform::IsFile(InFolder(source, call.folder))) {
        output += call.tool + ": error: " + source + ": No such file or directory\n";
        return 1;
    }
    // As ld and ar do: an input that is not there fails the run, and an output left from an
    // earlier run is deleted.
    for (const std::string& input : inputs) {
        if (!platform::IsFile(InFolder(input, call.folder))) {
            output += call.tool + ": cannot find " + input + ": No such file or directory\n";
            for (const auto& write : writes) {
                platform::RemoveFile(write.first);
            }
            return 1;
        }
    }
    for (const auto& [path, contents] : writes) {
        if (!platform::WriteWholeFile(path, contents)) {
            output += call.tool + ": fatal error: cannot open output file " + path + "\n";
            return 1;
        }
    }
    return reply.exitCode;
}

// Reads the sources back from the recorded calls by the same rule as RunTool, the argument before
// "-o". Compiles that failed are included.
std::vector<std::string> FakeTools::Compiled() const {
    std::vector<std::string> sources;
    for (const ToolCall& call : calls) {
        if (call.tool != "gcc" && call.tool != "as") {
            continue;
        }
        auto o = std::find(call.arguments.begin(), call.arguments.end(), "-o");
        if (o != call.arguments.begin() && o != call.arguments.end()) {
            sources.push_back(*(o - 1));
        }
    }
    return sources;
}

std::vector<ToolCall> FakeTools::CallsOf(const std::string& tool) const {
    std::vector<ToolCall> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [&](const ToolCall& call) { return call.tool == tool; });
    return found;
}

platform::Result<int> FakeConcurrentTools::Start(const std::string& commandLine,
                                                 const std::string& folder) {
    Ended ended;
    ended.id = nextId_++;
    std::string buffer(1 << 20, '\0');
    int exitCode = 0;
    FakeTools::Run(commandLine.c_str(), folder.empty() ? nullptr : folder.c_str(), buffer.data(),
                   static_cast<int>(buffer.size()), &exitCode);
    ended.exitCode = static_cast<std::uint32_t>(exitCode);
    ended.output = buffer.c_str();
    running_.push_back(std::move(ended));
    mostAtOnce = std::max(mostAtOnce, running_.size());
    return running_.back().id;
}

// Hands out the latest start first: after starting A and then B, B ends before A. A caller that
// relies on tools ending in the order they were started fails here. Without a running tool there
// is no value.
std::optional<platform::ConcurrentTools::Ended> FakeConcurrentTools::WaitForAny(std::size_t limit) {
    if (running_.empty()) {
        return std::nullopt;
    }
    Ended ended = std::move(running_.back());
    running_.pop_back();
    if (ended.output.size() > limit) {
        ended.output.resize(limit);
    }
    return ended;
}
