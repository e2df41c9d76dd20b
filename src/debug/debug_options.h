// The stored forms of the options in "VEXA_Debug": "sfSIM", "hwSIM" and "Drv".
//
// Each bracketed part is stored in angle brackets ("1,1,1,<c:\s.ini>"); older projects use round
// ones ("1,1,1,(c:\s.ini)"). A value is read in the form it holds: angle brackets when it holds a
// ">", else round ones. Readers return the number of fields read, as ScanText counts them; the
// fields that were not read keep the values they had.
#pragma once

#include <string>
#include <string_view>

// The stored value of a configuration without a chosen driver.
inline constexpr const char* kNoDriverChosen = "(),<>";

// True when value holds its bracketed parts in angle brackets.
bool UsesAngleBrackets(std::string_view value);

// "sfSIM": run to main, always load debug information, the initialisation script, and a fourth
// part that nothing reads.
struct SimulatorOptions {
    int runToMain = 0;
    int alwaysLoad = 0;
    std::string script;
};
int ReadSimulatorOptions(std::string_view value, SimulatorOptions& options);
// The value in the angle-bracket form, with an empty fourth part: "1,1,<c:\s.ini>,<>".
std::string FormatSimulatorOptions(const SimulatorOptions& options);

// "hwSIM": run to main, always load debug information, download the code, the initialisation
// script.
struct HardwareOptions {
    int runToMain = 0;
    int alwaysLoad = 0;
    int download = 0;
    std::string script;
};
int ReadHardwareOptions(std::string_view value, HardwareOptions& options);
// The value in the angle-bracket form.
std::string FormatHardwareOptions(const HardwareOptions& options);

// "Drv" as the debugger's launch parameters read it: the kind up to the first blank, a number
// that nothing uses, the driver's path.
struct LaunchDriver {
    std::string kind;
    int number = 0;
    std::string path;
};
int ReadLaunchDriver(std::string_view value, LaunchDriver& driver);

// "Drv" as the driver list reads it: the two bracketed parts, the first read again as the kind's
// name and the driver's index in the registry. Returns the number of parts read (0 to 2); the
// kind and the index are set as far as the first part gives them.
struct DriverChoice {
    std::string kindName;
    int index = -1;
    std::string path;
};
int ReadDriverChoice(std::string_view value, DriverChoice& choice);
// The value in the angle-bracket form: "(RDI 0),<c:\d.dll>".
std::string FormatDriverChoice(std::string_view kindName, int index, std::string_view path);
