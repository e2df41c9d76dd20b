#include "builder/compile_database.h"

#include <cstdio>
#include <unordered_map>

#include "builder/build_paths.h"
#include "builder/command_line_splitter.h"
#include "platform/native_arguments.h"
#include "platform/platform.h"

namespace {

// The length of the UTF-8 sequence at text[i], 0 when it is none (a stray, overlong or cut-off
// sequence, a surrogate, or beyond U+10FFFF).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The lead byte decides the length. 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could
    // only start overlong ones, and bytes above 0xF4 would pass U+10FFFF, so all of these give 0.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const unsigned char second = length > 1 ? byte(i + 1) : 0;
    // Four lead bytes narrow the range of the second byte: after E0 and F0 a low one would be
    // overlong, after ED a high one is a surrogate, and after F4 a high one lies beyond U+10FFFF.
    // For example, ED A0 80 is U+D800 and is refused.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

void AppendString(std::string& json, std::string_view systemText) {
    const std::string text = platform::SystemToUtf8(systemText);
    json += '"';
    for (std::size_t i = 0; i < text.size();) {
        // A run of printable ASCII that needs no escape goes in whole.
        std::size_t plain = i;
        while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7F &&
               text[plain] != '"' && text[plain] != '\\') {
            ++plain;
        }
        if (plain > i) {
            json.append(text, i, plain - i);
            i = plain;
            continue;
        }
        const char c = text[i];
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0) {
            json += "\xEF\xBF\xBD";  // U+FFFD
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json.append(text, i, length);
        }
        i += length;
    }
    json += '"';
}

}  // namespace

std::string CompileDatabaseText(const std::vector<CompileDatabaseEntry>& commands) {
    std::string json = "[";
    // Most entries have the folder and most arguments of the entry before: those are written as
    // they were written there.
    std::vector<std::string> written;  // the last entry's folder, then its arguments
    const auto appendAsBefore = [&](std::size_t slot, const std::string& text,
                                    const std::string* before) {
        if (written.size() <= slot) {
            written.resize(slot + 1);
        }
        if (before == nullptr || *before != text) {
            written[slot].clear();
            AppendString(written[slot], text);
        }
        json += written[slot];
    };
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const CompileDatabaseEntry& command = commands[i];
        const CompileDatabaseEntry* previous = i > 0 ? &commands[i - 1] : nullptr;
        json += i == 0 ? "\n  {\n    \"directory\": " : ",\n  {\n    \"directory\": ";
        appendAsBefore(0, command.directory, previous != nullptr ? &previous->directory : nullptr);
        json += ",\n    \"file\": ";
        AppendString(json, command.file);
        json += ",\n    \"arguments\": [";
        for (std::size_t a = 0; a < command.arguments.size(); ++a) {
            json += a == 0 ? "" : ", ";
            appendAsBefore(a + 1, command.arguments[a],
                           previous != nullptr && a < previous->arguments.size()
                               ? &previous->arguments[a]
                               : nullptr);
        }
        json += "],\n    \"output\": ";
        AppendString(json, command.output);
        json += "\n  }";
    }
    json += commands.empty() ? "]\n" : "\n]\n";
    return json;
}

std::vector<CompileDatabaseEntry> CompileDatabaseOf(const std::vector<CompileCommand>& commands) {
    std::vector<CompileDatabaseEntry> entries;
    entries.reserve(commands.size());
    // The sources share their folder and most of their arguments: each is mapped once.
    std::unordered_map<std::string, std::string> natives;
    const auto nativeOf = [&](const std::string& argument) -> const std::string& {
        auto native = natives.find(argument);
        if (native == natives.end()) {
            native = natives.emplace(argument, platform::NativeArgument(argument)).first;
        }
        return native->second;
    };
    CommandLineSplitter splitter;
    std::vector<std::string> prefixNatives;  // of the splitter's prefix
    std::size_t prefixGeneration = 0;
    std::string folder;
    std::string nativeFolder;
    for (const CompileCommand& command : commands) {
        CompileDatabaseEntry entry;
        if (entries.empty() || command.folder != folder) {
            folder = command.folder;
            nativeFolder = platform::NativePath(folder);
        }
        entry.directory = nativeFolder;
        bool shared = false;
        std::vector<std::string> arguments = splitter.Split(command.commandLine, shared);
        if (shared) {
            if (entries.empty() || prefixGeneration != splitter.Generation()) {
                prefixNatives.clear();
                for (const std::string& argument : splitter.Prefix()) {
                    prefixNatives.push_back(nativeOf(argument));
                }
                prefixGeneration = splitter.Generation();
            }
            entry.arguments.reserve(prefixNatives.size() + arguments.size());
            entry.arguments = prefixNatives;
            // What follows the prefix is each line's own.
            for (const std::string& argument : arguments) {
                entry.arguments.push_back(platform::NativeArgument(argument));
            }
        } else {
            for (const std::string& argument : arguments) {
                entry.arguments.push_back(nativeOf(argument));
            }
        }
        // Every command line ends with the source, "-o" and the object.
        const std::size_t count = entry.arguments.size();
        if (count >= 3 && entry.arguments[count - 2] == "-o") {
            entry.file = entry.arguments[count - 3];
            entry.output = entry.arguments[count - 1];
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string WriteCompileDatabase(BuildContext& context,
                                 const std::vector<CompileCommand>& commands) {
    const std::string text = CompileDatabaseText(CompileDatabaseOf(commands));
    const std::string& folder = PathsOf(context).objectFolder;
    const std::string path = folder + kCompileDatabaseName;
    std::string stored;
    if (context.disk.ReadFile(path, stored) && stored == text) {
        return {};
    }
    if (!context.disk.Exists(folder)) {
        context.disk.MakeFolder(folder);
    }
    const platform::Result<void> written = context.disk.ReplaceFile(path, text);
    if (written) {
        return {};
    }
    return std::string(kCompileDatabaseName) + " not written to " + folder + ": " + written.Why();
}
