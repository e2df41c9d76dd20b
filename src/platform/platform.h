// The operating-system services that the plug-in, the reference host and the stand-ins use.
//
// Every path here is in the host's form: backslash separators, optionally a drive letter
// ("Z:\work\demo\demo.prj", ".\Debug\app"). The POSIX implementation maps that form onto the Linux
// file system the way Wine does; the Win32 implementation hands it to the system unchanged.
// Texts are narrow strings in the system code page.
//
// posix/ and win32/ each implement all of this and nothing else. Code outside src/platform/ never
// includes an operating-system header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------------------------
// Paths between the host's form and the file system's own form.

// The file system's own spelling of a host-form path: on Linux "Z:\work\p" becomes "/work/p" (or
// the folder named by LODESTAR_DRIVE_Z), every "\" a "/"; on Windows the path itself.
std::string NativePath(std::string_view hostPath);

// The host form of a path in the file system's own spelling: on Linux "/work/p" becomes
// "Z:\work\p" (or "X:\..." when it lies in the folder named by LODESTAR_DRIVE_X); relative paths
// only change their separators. On Windows the path itself.
std::string HostPath(std::string_view nativePath);

// The longest full path that FullPath gives, as the system's MAX_PATH counts it (without the
// terminating zero: 259 characters).
constexpr std::size_t kMaxPath = 260;

// The full path of a host-form path, resolved against the current folder, with "." and ".."
// resolved. Empty when it cannot be formed or does not fit into kMaxPath characters with its
// terminating zero. The path need not exist.
std::string FullPath(std::string_view path);

// ---------------------------------------------------------------------------------------------
// Files and folders.

// A last-write time in 100-nanosecond units since 1601-01-01 (the system's file time on both
// systems). Two times compare exactly.
struct FileTime {
    std::int64_t ticks = 0;
    friend auto operator<=>(const FileTime&, const FileTime&) = default;
};

bool PathExists(const std::string& path);  // a file or a folder
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);

std::optional<FileTime> LastWriteTime(const std::string& path);
bool SetLastWriteTime(const std::string& path, FileTime time);
std::optional<std::uint64_t> SizeOfFile(const std::string& path);

// Reads the whole file; false when it cannot be opened or read (contents are then empty).
bool ReadWholeFile(const std::string& path, std::string& contents);
// Creates or truncates the file and writes data; false when it cannot be opened or written.
bool WriteWholeFile(const std::string& path, std::string_view data);
// Writes data to a new file beside path and renames it over path, so that an interrupted write
// leaves the old contents in place.
bool ReplaceFileAtomically(const std::string& path, std::string_view data);
bool RemoveFile(const std::string& path);
// Renames a file, replacing an existing target.
bool RenameFile(const std::string& from, const std::string& to);

// Creates one folder level. True when the folder exists afterwards.
bool MakeFolder(const std::string& path);
// Removes an empty folder.
bool RemoveFolder(const std::string& path);
// The names (not paths) of the entries of a folder, without "." and "..", in no set order.
std::vector<std::string> ListFolder(const std::string& path);

std::string CurrentFolder();
bool SetCurrentFolder(const std::string& path);

// A folder for temporary files, in host form, ending without a separator.
std::string TempFolder();

// ---------------------------------------------------------------------------------------------
// Environment variables. Names are exact: on Linux "Path" is a variable of its own, distinct from
// "PATH".

std::optional<std::string> GetEnv(const std::string& name);
bool SetEnv(const std::string& name, const std::string& value);
bool UnsetEnv(const std::string& name);

// ---------------------------------------------------------------------------------------------
// Processes. A command line is split with the Windows rules (SplitCommandLine) and never handed to
// a shell, so no character of an argument can start another command. The first element names the
// program: a path, or a bare name searched in the system's program path. Children inherit the
// process's environment; folder empty means the current folder.

struct ProcessResult {
    bool started = false;        // false: the program could not be started
    std::uint32_t exitCode = 0;  // meaningful when started
    std::string output;          // standard output and standard error, in the order written
    bool truncated = false;      // output was cut at the limit
};

// Runs to the end with standard output and standard error captured, no standard input. At most
// limit bytes of output are kept; the rest is read and dropped, so the child never blocks.
ProcessResult RunCaptured(const std::string& commandLine, const std::string& folder,
                          std::size_t limit);

// Runs a command text through the system's command interpreter (cmd.exe /c on Windows, /bin/sh -c
// on Linux), captured as RunCaptured does. This is for the user's own commands only, where running
// the text is the job.
ProcessResult RunThroughInterpreter(const std::string& command, const std::string& folder,
                                    std::size_t limit);

// Runs to the end in a new, hidden console with standard output and standard error going into one
// pipe that is drained while the child runs; no standard input. Output is not limited.
ProcessResult RunPiped(const std::string& commandLine, const std::string& folder);

// Runs to the end with standard output going into outputFile (created or truncated), no standard
// input and no standard error. The result's output stays empty.
ProcessResult RunToFile(const std::string& commandLine, const std::string& folder,
                        const std::string& outputFile);

// Splits a command line into its elements with the rules of the Windows C runtime: blanks and tabs
// separate; double quotes group (a "" inside quotes is one literal quote); 2n backslashes before a
// quote give n backslashes and the quote groups, 2n+1 give n backslashes and a literal quote;
// other backslashes are literal. The program name (first element) takes quotes only, as Windows
// reads it.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Quotes one element so that SplitCommandLine gives it back unchanged.
std::string QuoteArgument(std::string_view argument);

// Text in double quotes in every case, with a quote inside written as \" and the backslashes
// before a quote (or before the closing one) doubled: SplitCommandLine reads it back as the text
// itself, also after an option's prefix ("-I" + QuotedText(folder) is one element, -Ifolder).
std::string QuotedText(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Dynamic libraries.

using LibraryHandle = void*;

LibraryHandle OpenLibrary(const std::string& path);  // null when it cannot be loaded
void* FindSymbol(LibraryHandle library, const char* name);
void CloseLibrary(LibraryHandle library);

// The full path of the running executable, in host form.
std::string ExecutablePath();

// The full path of the library or executable that holds address, in host form; empty when the
// address belongs to no loaded module.
std::string ModulePath(const void* address);

// ---------------------------------------------------------------------------------------------
// The per-user registry (HKEY_CURRENT_USER). Key paths are given exactly as the caller names them,
// backslashes included (a doubled backslash is part of the name). On Windows this is the real
// registry; on Linux a text file under $HOME/.config/lodestar/ (or the file named by
// LODESTAR_REGISTRY), rewritten atomically on every change.

enum class RegistryType { String, Number, Other };

struct RegistryValue {
    std::string name;
    RegistryType type = RegistryType::Other;
    std::string text;          // for String
    std::uint32_t number = 0;  // for Number
};

// Creates the key (and the keys above it) when missing. True when it exists afterwards.
bool CreateRegistryKey(const std::string& key);
// The values of a key in the registry's value order; empty when the key is missing.
std::vector<RegistryValue> ReadRegistryValues(const std::string& key);
bool WriteRegistryString(const std::string& key, const std::string& name, const std::string& text);
bool WriteRegistryNumber(const std::string& key, const std::string& name, std::uint32_t number);
bool DeleteRegistryValue(const std::string& key, const std::string& name);

// ---------------------------------------------------------------------------------------------
// Windows of the host, message boxes and the common dialogs.

using WindowHandle = void*;

// Message box styles and answers, with the system's values.
constexpr unsigned kMbOk = 0x0;
constexpr unsigned kMbOkCancel = 0x1;
constexpr unsigned kMbYesNo = 0x4;
constexpr unsigned kMbIconError = 0x10;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr unsigned kMbIconWarning = 0x30;
constexpr unsigned kMbIconInformation = 0x40;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

struct DialogRequest {
    enum class Kind { MessageBox, OpenFile, SaveFile, BrowseFolder };
    Kind kind = Kind::MessageBox;
    WindowHandle owner = nullptr;
    std::string title;        // caption or dialog title
    std::string text;         // message box text
    unsigned style = 0;       // message box style (kMb...)
    std::string filter;       // file dialogs: "Name|*.ext;*.ext2|...||"
    std::string initialPath;  // file dialogs: initial file or folder; folder browser: start folder
    bool mustExist = false;   // file dialogs: the chosen file must exist
    bool hideReadOnly = false;  // file dialogs: no read-only check box
};

struct DialogAnswer {
    int button = kIdOk;               // message boxes: the button pressed
    std::optional<std::string> path;  // file dialogs and folder browser: the choice, none = cancel
};

// Tests answer dialogs through this hook instead of the user. Without a hook, Windows shows the
// real dialog; Linux prints message boxes to standard error (answering OK, or Yes) and cancels
// file dialogs, and so does Windows when the environment variable LODESTAR_NO_DIALOGS is set (a
// host without windows, such as the command-line host).
using DialogHook = std::function<DialogAnswer(const DialogRequest&)>;
void SetDialogHook(DialogHook hook);

int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style);
std::optional<std::string> ChooseFile(const DialogRequest& request);    // OpenFile or SaveFile
std::optional<std::string> ChooseFolder(const DialogRequest& request);  // BrowseFolder

// Writes a text to the system's debug output (OutputDebugString). On Linux it goes to standard
// error when LODESTAR_DEBUG_OUTPUT is set, else nowhere.
void DebugOutput(const std::string& text);

// The host side of the open-file message: a window that receives the system's data-copy message
// (WM_COPYDATA) and hands each descriptor's tag and data to the handler. On Linux the handle is a
// token that SendCopyData recognises within the process.
using CopyDataHandler = std::function<void(std::uintptr_t tag, const void* data, std::size_t size)>;
WindowHandle CreateMessageWindow(CopyDataHandler handler);
void DestroyMessageWindow(WindowHandle window);

// Sends the data-copy message (wParam 0) to a window and returns when it was handled. False when
// the window is unknown.
bool SendCopyData(WindowHandle window, std::uintptr_t tag, const void* data, std::size_t size);
// Brings a window to the foreground.
void BringToFront(WindowHandle window);

// ---------------------------------------------------------------------------------------------
// Console.

// Calls handler (from a signal or console-control context: it may only set a flag or call
// something as small) when the user presses Ctrl-C. The process is not ended.
void OnInterrupt(void (*handler)());

// Makes standard output and standard error pass every byte unchanged: on Windows they would
// otherwise turn each "\n" into "\r\n". Nothing to do on Linux.
void UseBinaryStandardStreams();

// Converts between the system code page and UTF-8 (identity on Linux, where the code page is
// UTF-8 already).
std::string SystemToUtf8(std::string_view text);
std::string Utf8ToSystem(std::string_view text);

// The number of bytes of the character that begins at text[at] in the system code page: 1 for a
// single-byte character, 2 for a character of a double-byte code page (Windows), up to 4 for
// UTF-8 (Linux); never more than the bytes left. 0 at or past the end.
std::size_t CharacterSize(std::string_view text, std::size_t at);

}  // namespace platform
