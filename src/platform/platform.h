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
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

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

// A command line with the host-form paths in its arguments in the file system's own spelling, for
// a program of the system that reads them itself (a compiler launcher such as ccache): on Linux a
// path that starts an argument, follows an option's letter ("-I.\inc", "-IZ:\inc") or follows
// one of , ; = becomes NativePath of it, and every other "\" a "/"; every element is quoted
// again as needed. On Windows the command line itself.
std::string NativeCommandLine(std::string_view commandLine);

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

// Whether a symbolic link (on Windows, any reparse point) at the path of a file is followed to
// the file it names. A file whose name is derived from another, rather than chosen by the user
// (a log beside the project file), is never reached through a link: someone who may make entries
// in the folder could otherwise make the write land on a file of their choice.
enum class Links { Follow, DoNotFollow };

// Reads the whole file; false when it cannot be opened or read (contents are then empty).
bool ReadWholeFile(const std::string& path, std::string& contents);
// Reads a regular file whole when it holds at most maxSize bytes. Anything else is refused before
// its contents are read: a folder, a device (/dev/zero, NUL), a pipe, a file above maxSize. The
// contents, or the reason (the system's message, "not a regular file", or the size and the
// limit). With Links::DoNotFollow, a link at path is refused as well ("a symbolic link").
Result<std::string> ReadRegularFile(const std::string& path, std::uint64_t maxSize,
                                    Links links = Links::Follow);
// Creates or truncates the file and writes data; the system's reason when it cannot be opened or
// written.
Result<void> WriteWholeFile(const std::string& path, std::string_view data);

// Appends data to the end of the file, creating the file when it is missing, and flushes it to
// the disk. A symbolic link at path is not followed: the append fails. An append that fails (a
// full disk, a file size limit) cuts the file back to where it ended before, so that no part of
// data stays; only a crash of the system may leave one at the end, never anything else, and a
// reader that checks what it reads (as the logs do) keeps what came before. On failure the
// system's reason.
Result<void> AppendToFile(const std::string& path, std::string_view data);
// The same without the flush: what is appended outlives the process, however it ends, but not a
// crash of the system. For a log whose loss costs only work done again.
Result<void> AppendToFileUnflushed(const std::string& path, std::string_view data);
// Writes data over the bytes of an existing regular file from offset on, and flushes them to the
// disk; a symbolic link at path is not followed. False when the file is missing, is no regular
// file, or cannot be written; the bytes there may then be the old ones or the new ones.
bool OverwriteInFile(const std::string& path, std::uint64_t offset, std::string_view data);

// Saves data as the new contents of the file at path, so that every reader and every crash sees
// the old contents or the new ones, whole, never a mixture:
// - the data go into a new file beside the file saved, made under a fresh random name with
//   O_CREAT|O_EXCL|O_NOFOLLOW (CREATE_NEW on Windows), so that nothing planted at that name is
//   followed or overwritten; the file is flushed to the disk and renamed over the old one;
// - a symbolic link is followed (FinalFilePath) and the file it names is saved; the link stays;
//   with Links::DoNotFollow the link itself is replaced by the new file, and what it named stays;
// - the file keeps its permissions (and, where this process may set them, its owner and group);
//   a new file gets the ones a new file gets;
// - a read-only file (IsReadOnlyFile) is refused, and so is anything that is no regular file;
// - the temporary files that earlier saves of the same file left behind when their process was
//   killed are removed, once that process is gone (the name carries its process id).
// A file with several names (hard links) gets a new file under the saved name only: the other
// names keep the old contents, since a rename cannot update them.
// On failure the reason; the old file is then as it was.
Result<void> ReplaceFileAtomically(const std::string& path, std::string_view data,
                                   Links links = Links::Follow);

// The file that path names in the end, as the system reaches it when it opens the path: symbolic
// links are followed by the system itself, with all of its rules (on Linux fs.protected_symlinks:
// a link in a sticky folder that others may write is not followed for someone else), and the
// system names the file it opened. A link of this user's own that names no file yet is followed
// to the file it would make. Any other path, a link that the system refuses to follow, and links
// that go round in a circle come back as they are.
std::string FinalFilePath(const std::string& path);

// True when the file exists and may not be written: it has the read-only attribute (Windows), or
// no write permission for anyone, or none for this process, or lies on a read-only file system
// (Linux).
bool IsReadOnlyFile(const std::string& path);

// How many names (hard links) the file has; 0 when it cannot be asked.
std::uint32_t HardLinkCount(const std::string& path);
bool RemoveFile(const std::string& path);
// Removes each file as RemoveFile does and gives how many went. On Linux a long list is removed
// by a few threads side by side, since most of a removal's time is the system's own work on the
// file, which it does for several files at once; on Windows one after the other.
std::size_t RemoveFiles(const std::vector<std::string>& paths);
// Renames a file, replacing an existing target.
bool RenameFile(const std::string& from, const std::string& to);

// Creates one folder level. Success when the folder exists afterwards, else the system's reason
// (a file of that name: "File exists").
Result<void> MakeFolder(const std::string& path);
// Removes an empty folder.
bool RemoveFolder(const std::string& path);
// The names (not paths) of the entries of a folder, without "." and "..", in no set order.
std::vector<std::string> ListFolder(const std::string& path);

std::string CurrentFolder();
bool SetCurrentFolder(const std::string& path);

// A folder for temporary files, in host form, ending without a separator.
std::string TempFolder();

// An exclusive lock on a lock file, between processes: while one FileLock holds it, every other
// attempt fails, in this process or any other. The system frees the lock when the process ends in
// any way (kill -9 included), so a lock is never left behind. The lock file is created when it is
// missing and never removed: removing it would let two processes hold locks on two files of one
// name. Children that the process starts do not inherit the lock.
class FileLock {
public:
    enum class Attempt {
        Locked,  // this object holds the lock now
        Busy,    // another holder has it
        Failed,  // the lock file cannot be opened or locked: see why
    };

    FileLock() = default;
    ~FileLock() { Unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Tries once, without waiting, to lock the lock file at path. A symbolic link in its place is
    // refused (Linux). An object that holds a lock already gives it up first.
    Attempt TryLock(const std::string& path, std::string* why = nullptr);
    void Unlock();
    bool Locked() const { return handle_ != kNone; }

private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;  // the descriptor (Linux) or handle (Windows) of the lock file
};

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
    // When output was cut: the last bytes of what followed the part in output, at most the tail
    // limit of them. When outputSize - output.size() equals tail.size(), output and tail together
    // are everything the child wrote.
    std::string tail;
    std::uint64_t outputSize = 0;  // how many bytes the child wrote in all
    std::string why;               // when not started: the reason, where the system gives one
};

// What a process that cannot start for the length of its command line gives as its reason.
inline constexpr const char* kCommandLineTooLong = "the command line is too long";
// The longest command line, in bytes, that the system may start a program with: Windows takes
// 32767 characters with the final zero; Linux takes ARG_MAX bytes of arguments and environment
// together. The runners below refuse a longer one at once, before it is split or searched.
std::size_t LongestCommandLine();

// Runs to the end with standard output and standard error captured, no standard input. At most
// limit bytes of output are kept, and of the rest the last tailLimit bytes in tail; everything
// else is read and dropped, so the child never blocks.
ProcessResult RunCaptured(const std::string& commandLine, const std::string& folder,
                          std::size_t limit, std::size_t tailLimit = 0);

// Runs a command text through the system's command interpreter (cmd.exe /c on Windows, /bin/sh -c
// on Linux), captured as RunCaptured does. This is for the user's own commands only, where running
// the text is the job.
ProcessResult RunThroughInterpreter(const std::string& command, const std::string& folder,
                                    std::size_t limit, std::size_t tailLimit = 0);

// Runs to the end in a new, hidden console with standard output and standard error going into one
// pipe that is drained while the child runs; no standard input. Output is not limited.
ProcessResult RunPiped(const std::string& commandLine, const std::string& folder);

// Runs to the end with standard output going into outputFile (created or truncated), no standard
// input and no standard error. The result's output stays empty.
ProcessResult RunToFile(const std::string& commandLine, const std::string& folder,
                        const std::string& outputFile);

// Runs to the end with standard input, output and error on a new pseudo-terminal that passes
// every byte unchanged, as a user's terminal would hold the program; everything it writes is
// captured. Linux only: on Windows the result is not started.
ProcessResult RunInTerminal(const std::string& commandLine, const std::string& folder);

// Children that run side by side, each with its standard output and standard error going into
// one place of its own and nothing on its standard input; the caller waits for whichever ends
// first and gets what it wrote. On Linux that place is a pipe, drained while the children run, so
// a child that writes more than a pipe holds never waits; on Windows it is a temporary file, read
// and removed when the child has ended. A child counts as ended when its process has: what a
// program it started writes after that is not waited for. Children still running when the
// object goes are waited for.
class ParallelChildren {
public:
    struct Ended {
        int id = -1;
        std::uint32_t exitCode = 0;
        std::string output;  // standard output and standard error, in the order written
    };

    ParallelChildren() = default;
    ~ParallelChildren() {
        while (WaitForAny()) {
        }
    }
    ParallelChildren(const ParallelChildren&) = delete;
    ParallelChildren& operator=(const ParallelChildren&) = delete;

    // Starts a command line's program in folder. An id of its own (0 or more), or the reason it
    // cannot be started. A program named without a folder is searched for once for each object
    // and name, while the search path stays the same: every later start runs the file found then.
    Result<int> Start(const std::string& commandLine, const std::string& folder);
    // Waits for the next child to end and gives its id, exit code and output; none when none runs.
    std::optional<Ended> WaitForAny();
    std::size_t Running() const { return running_.size(); }

private:
    struct Child {
        int id = -1;
        std::intptr_t process = 0;  // the process id (Linux) or handle (Windows)
        std::intptr_t signal = -1;  // what tells that it ended: a pidfd (Linux, -1 without one)
        std::intptr_t reader = -1;  // the pipe's reading end (Linux), -1 once it has closed
        std::string file;           // the file that the output goes into (Windows)
        std::string output;         // what has arrived through the pipe (Linux)
    };
    std::vector<Child> running_;
    // The programs found for bare names (Linux), valid for searchPath_.
    std::map<std::string, std::string> programs_;
    std::string searchPath_;
    int nextId_ = 0;
};

// A program that runs in the background until it is stopped, such as a server: its standard
// output and standard error go into a file, nothing is on its standard input, and it runs in a
// process group of its own (Linux). Stop ends it by its process id (SIGTERM on Linux,
// TerminateProcess on Windows) and waits for it; a program that has ended by itself is only
// waited for. The object stops its program when it goes, so a program never outlives its owner.
class BackgroundProcess {
public:
    BackgroundProcess() = default;
    ~BackgroundProcess() { Stop(); }
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // Starts a command line's program in folder with its output into outputFile (created or
    // truncated); false when it cannot be started or one already runs.
    bool Start(const std::string& commandLine, const std::string& folder,
               const std::string& outputFile);
    // The process id as the system counts processes; 0 when none was started.
    std::uint32_t ProcessId() const { return processId_; }
    // True while the program runs; false once it has ended (it is waited for then) or when none
    // was started.
    bool Running();
    // Ends the program and waits for it; gives its exit code (Linux: 128 plus the signal's number
    // for a program that a signal ended), or none when no program was started.
    std::optional<std::uint32_t> Stop();

private:
    std::intptr_t process_ = 0;  // the process id (Linux) or handle (Windows); 0: none
    std::uint32_t processId_ = 0;
    std::optional<std::uint32_t> exitCode_;  // once it has ended
};

// How many processors this process may run on; at least 1.
unsigned ProcessorCount();

// The id of this process, as the system counts processes.
std::uint32_t CurrentProcessId();

// Splits a command line into its elements with the rules of the Windows C runtime: blanks and tabs
// separate; double quotes group (a "" inside quotes is one literal quote); 2n backslashes before a
// quote give n backslashes and the quote groups, 2n+1 give n backslashes and a literal quote;
// other backslashes are literal. The program name (first element) takes quotes only, as Windows
// reads it.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// One argument of a command line as SplitCommandLine reads it after the program name: its text,
// and where its spelling starts and ends in the line.
struct CommandLineArgument {
    std::string text;
    std::size_t start = 0;
    std::size_t end = 0;
};

// The arguments of text that follows a program name (the options of a tool, say), every element
// read by the rules of the arguments, none as a program name.
std::vector<CommandLineArgument> SplitArguments(std::string_view arguments);

// Quotes one element so that SplitCommandLine gives it back unchanged.
std::string QuoteArgument(std::string_view argument);

// Text in double quotes in every case, with a quote inside written as \" and the backslashes
// before a quote (or before the closing one) doubled: SplitCommandLine reads it back as the text
// itself, also after an option's prefix ("-I" + QuotedText(folder) is one element, -Ifolder).
std::string QuotedText(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Memory for many small objects that are made at once.

// A zeroed block of at least size bytes straight from the system, in large pages where the system
// offers them (Linux: transparent huge pages), which spares a fault for every few kilobytes first
// touched; null when memory runs out. FreeLargeBlock takes it back, given the same size.
void* AllocateLargeBlock(std::size_t size);
void FreeLargeBlock(void* block, std::size_t size);

// Readies the heap of a process that lives for one command and allocates about expectedBytes in
// many small pieces: on Linux the heap grows by that much at once, in large pages where the system
// offers them, and what is freed stays in it for the next allocations instead of going back to
// the system, so that memory is first touched fewer times. Does nothing on Windows.
void PrepareHeap(std::size_t expectedBytes);

// ---------------------------------------------------------------------------------------------
// Dynamic libraries.

using LibraryHandle = void*;

// Null when it cannot be loaded, with the system's reason in *why when given.
LibraryHandle OpenLibrary(const std::string& path, std::string* why = nullptr);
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
// LODESTAR_REGISTRY), rewritten atomically on every change under a lock that other processes
// respect, so that no change of one process is lost to another's (RegistryChange).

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

// Holds the registry for a change made of several of the calls above, such as finding a free value
// name and writing it: while one RegistryChange holds it, every other one waits, in this process
// and in any other. Each call above is whole on its own; inside a RegistryChange it joins the hold
// (a hold may also be taken again inside one). Linux: a lock on a file beside the registry file;
// Windows: a named mutex of the session.
class RegistryChange {
public:
    RegistryChange();
    ~RegistryChange();
    RegistryChange(const RegistryChange&) = delete;
    RegistryChange& operator=(const RegistryChange&) = delete;

    // False when the registry cannot be held (Linux: no place for the lock file; Windows: another
    // holder did not let go within a minute); a change should not be made then.
    bool Held() const { return held_; }

private:
    bool held_ = false;
    std::intptr_t handle_ = -1;  // Windows: the mutex
};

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
    bool hideReadOnly = false;     // file dialogs: no read-only check box
    bool multiSelect = false;      // open dialog: several files may be chosen (ChooseFiles)
    std::string defaultExtension;  // file dialogs: added to a name typed without one ("c")
};

struct DialogAnswer {
    int button = kIdOk;               // message boxes: the button pressed
    std::optional<std::string> path;  // file dialogs and folder browser: the choice, none = cancel
    std::vector<std::string> paths;   // ChooseFiles: the files chosen; empty = cancel
};

// Tests answer dialogs through this hook instead of the user. Without a hook, Windows shows the
// real dialog; Linux prints message boxes to standard error (answering OK, or Yes) and cancels
// file dialogs, and so does Windows when the environment variable LODESTAR_NO_DIALOGS is set (a
// host without windows, such as the command-line host).
using DialogHook = std::function<DialogAnswer(const DialogRequest&)>;
void SetDialogHook(DialogHook hook);

int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style);
std::optional<std::string> ChooseFile(const DialogRequest& request);  // OpenFile or SaveFile
// An open dialog in which several files may be chosen: their full paths, none when cancelled. A
// hook that gives only path gives that one file.
std::vector<std::string> ChooseFiles(const DialogRequest& request);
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

// Whether standard output goes to a terminal (a console on Windows), not to a pipe or a file.
bool StandardOutputIsTerminal();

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
