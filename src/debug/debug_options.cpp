#include "debug/debug_options.h"

#include "config/text_scan.h"
#include "platform/character_scan.h"

namespace {

// A bracketed part as read, "<c:\s.ini", without its opening bracket. A part that lacks the
// bracket keeps its first character.
std::string Unbracketed(const std::string& part) {
    return !part.empty() && (part[0] == '<' || part[0] == '(') ? part.substr(1) : part;
}

}  // namespace

bool UsesAngleBrackets(std::string_view value) {
    return platform::HoldsCharacter(value, ">");
}

int ReadSimulatorOptions(std::string_view value, SimulatorOptions& options) {
    // The fourth part is matched but not assigned, so a complete value gives 3.
    // "1,1,<c:\s.ini>,<>" yields 1, 1 and "<c:\s.ini".
    const char* format = UsesAngleBrackets(value) ? "%d,%d,%[^>]>,%*[^>]>" : "%d,%d,%[^)]),%*[^)])";
    std::string script;
    int read = ScanText(value, format, &options.runToMain, &options.alwaysLoad, &script);
    // An empty script "<>" still counts as read: the scan takes "<", which becomes an empty string
    // here.
    if (read >= 3) {
        options.script = Unbracketed(script);
    }
    return read;
}

std::string FormatSimulatorOptions(const SimulatorOptions& options) {
    return std::to_string(options.runToMain) + "," + std::to_string(options.alwaysLoad) + ",<" +
           options.script + ">,<>";
}

int ReadHardwareOptions(std::string_view value, HardwareOptions& options) {
    const char* format = UsesAngleBrackets(value) ? "%d,%d,%d,%[^>]>" : "%d,%d,%d,%[^)])";
    std::string script;
    int read = ScanText(value, format, &options.runToMain, &options.alwaysLoad, &options.download,
                        &script);
    if (read >= 4) {
        options.script = Unbracketed(script);
    }
    return read;
}

std::string FormatHardwareOptions(const HardwareOptions& options) {
    return std::to_string(options.runToMain) + "," + std::to_string(options.alwaysLoad) + "," +
           std::to_string(options.download) + ",<" + options.script + ">";
}

int ReadLaunchDriver(std::string_view value, LaunchDriver& driver) {
    // The driver part has round brackets in both forms. "(RDI 0),<c:\d.dll>" gives "(RDI", 0 and
    // "<c:\d.dll". "(),<>" has no blank, so the first run takes it whole and the result is 1.
    const char* format = UsesAngleBrackets(value) ? "%[^ ] %d),%[^>]>" : "%[^ ] %d),%[^)])";
    std::string kind;
    std::string path;
    int read = ScanText(value, format, &kind, &driver.number, &path);
    if (read >= 1) {
        driver.kind = Unbracketed(kind);
    }
    if (read >= 3) {
        driver.path = Unbracketed(path);
    }
    return read;
}

int ReadDriverChoice(std::string_view value, DriverChoice& choice) {
    const char* format = UsesAngleBrackets(value) ? "%[^)]),%[^>]>" : "%[^)]),%[^)])";
    std::string driver;
    std::string path;
    int read = ScanText(value, format, &driver, &path);
    if (read >= 1) {
        // For "(),<>" the text left here is empty, so kindName and index keep their values.
        ScanText(Unbracketed(driver), "%s %d", &choice.kindName, &choice.index);
    }
    if (read >= 2) {
        choice.path = Unbracketed(path);
    }
    // ScanText gives -1 for an empty value; callers get 0 parts.
    return read < 0 ? 0 : read;
}

std::string FormatDriverChoice(std::string_view kindName, int index, std::string_view path) {
    return "(" + std::string(kindName) + " " + std::to_string(index) + "),<" + std::string(path) +
           ">";
}
