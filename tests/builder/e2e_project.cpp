/*
 * Drives a real project through the lodestar program: the constructor creates folder and project,
 * the other methods write files, change settings and start builds, and the free functions read the
 * printed output back. Run is the one way to the program, so the options and the project path go
 * into each command. File times are set by hand: Write gives a file a fixed old time and Touch
 * makes it the newest, so what counts as changed does not hang on how fast a test runs.
 */
#include "builder/e2e_project.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

constexpr platform::FileTime kOld{130000000000000000};
// File times count in units of 100 nanoseconds, so ten seconds are 10 * 10,000,000.
constexpr std::int64_t kTenSeconds = 100000000;

// Makes each folder that ends at a backslash at or after from, outermost first; what follows the
// last backslash is taken as a file name. With "C:\p\src\main.c" and from 5, only "C:\p\src" is
// made.
void MakeFoldersFor(const std::string& path, std::size_t from) {
    for (std::size_t slash = path.find('\\', from); slash != std::string::npos;
         slash = path.find('\\', slash + 1)) {
        platform::MakeFolder(path.substr(0, slash));
    }
}

// Goes down into subfolders and only ever raises newest, so one variable serves the whole walk. A
// file whose time cannot be read is passed over.
void NewestIn(const std::string& folder, platform::FileTime& newest) {
    for (const std::string& name : platform::ListFolder(folder)) {
        std::string path = folder + "\\" + name;
        if (platform::IsFolder(path)) {
            NewestIn(path, newest);
        } else if (auto time = platform::LastWriteTime(path)) {
            newest = std::max(newest, *time);
        }
    }
}

}  // namespace

E2eProject::E2eProject(const std::string& folder) {
    folder_ = folder.empty() ? runner_.Folder().Path() : runner_.Folder().Inside(folder);
    // The added backslash makes the last folder count as a folder too. With an empty folder the
    // search starts at the end of the text and nothing is made.
    MakeFoldersFor(folder_ + "\\", runner_.Folder().Path().size() + 1);
    project_ = folder_ + "\\demo.prj";
    LodestarResult created = Run({"new", "Debug"});
    // A constructor cannot use ASSERT, which returns from the function, so a failed creation is
    // reported and the test goes on.
    EXPECT_EQ(created.status, 0) << created;
}

void E2eProject::Write(const std::string& relative, const std::string& text) const {
    std::string path = InProject(relative);
    MakeFoldersFor(path, folder_.size() + 1);
    ASSERT_TRUE(platform::WriteWholeFile(path, text)) << path;
    // Without the old time, a source written just before a build could look newer than its object.
    Age(relative);
}

void E2eProject::Add(const std::string& relative, const std::string& group) const {
    std::vector<std::string> arguments{"file", "add", platform::NativePath(InProject(relative))};
    if (!group.empty()) {
        arguments.insert(arguments.end(), {"--group", group});
    }
    LodestarResult result = Run(arguments);
    EXPECT_EQ(result.status, 0) << relative << "\n" << result;
}

void E2eProject::AddGroup(const std::string& name) const {
    LodestarResult result = Run({"group", "add", name});
    EXPECT_EQ(result.status, 0) << name << "\n" << result;
}

void E2eProject::Set(const std::string& target, const std::string& key,
                     const std::string& value) const {
    LodestarResult result = Run({"set", target, key, value});
    EXPECT_EQ(result.status, 0) << target << " " << key << "\n" << result;
}

std::string E2eProject::Get(const std::string& target, const std::string& key) const {
    LodestarResult result = Run({"get", target, key});
    std::string value = result.output;
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) {
        value.pop_back();
    }
    // A failed get gives "(absent)", so a test can tell a missing key from an empty value.
    return result.status == 0 ? value : "(absent)";
}

LodestarResult E2eProject::Run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> all = options;
    all.push_back(platform::NativePath(project_));
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runner_.RunRaw(all);
}

void E2eProject::Touch(const std::string& relative) const {
    platform::FileTime newest;
    // The walk covers build outputs in the project folder as well, and files touched before, so a
    // second Touch lands ten seconds after the first.
    NewestIn(folder_, newest);
    ASSERT_TRUE(platform::SetLastWriteTime(InProject(relative),
                                           platform::FileTime{newest.ticks + kTenSeconds}));
}

void E2eProject::Age(const std::string& relative) const {
    ASSERT_TRUE(platform::SetLastWriteTime(InProject(relative), kOld)) << relative;
}

Strings E2eProject::FilesIn(const std::string& relative) const {
    Strings names = platform::ListFolder(InProject(relative));
    std::sort(names.begin(), names.end());
    return names;
}

// Empty lines are kept, but a line end at the very end adds none: "a\r\n\nb\n" gives "a", "" and
// "b".
Strings LinesOf(const std::string& output) {
    Strings lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        std::string line = output.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end == std::string::npos ? output.size() : end + 1;
    }
    return lines;
}

Strings CompiledIn(const std::string& output) {
    Strings sources;
    for (const std::string& line : LinesOf(output)) {
        constexpr std::string_view kCompiling = "Compiling \"";
        constexpr std::string_view kAssembling = "Assembling ";
        constexpr std::string_view kEnd = " ...";
        if (!line.ends_with(kEnd)) {
            continue;
        }
        if (line.starts_with(kCompiling)) {
            // The extra 1 drops the closing quote, which assembler lines do not have. For
            // Compiling "a.c" ... the length is 19 - 11 - 4 - 1 = 3.
            sources.push_back(
                line.substr(kCompiling.size(), line.size() - kCompiling.size() - kEnd.size() - 1));
        } else if (line.starts_with(kAssembling)) {
            sources.push_back(
                line.substr(kAssembling.size(), line.size() - kAssembling.size() - kEnd.size()));
        }
    }
    return sources;
}

// A failed ASSERT leaves only the current call, so after a failure in a subfolder the caller still
// copies the remaining names.
void CopyTree(const std::string& from, const std::string& to) {
    platform::MakeFolder(to);
    for (const std::string& name : platform::ListFolder(from)) {
        std::string source = from + "\\" + name;
        if (platform::IsFolder(source)) {
            CopyTree(source, to + "\\" + name);
        } else {
            std::string contents;
            ASSERT_TRUE(platform::ReadWholeFile(source, contents)) << source;
            ASSERT_TRUE(platform::WriteWholeFile(to + "\\" + name, contents)) << name;
        }
    }
}

std::string ExamplesFolder() {
    return platform::HostPath(EXAMPLES_FOLDER);
}

void WriteDemoSources(const E2eProject& project) {
    project.Write("inc\\a.h", "#define A 1\n");
    project.Write("inc\\b.h", "#define B 2\n");
    project.Write("src\\startup.s", "\t.text\n\t.globl _start\n_start:\n\t.long 0\n");
    project.Write("src\\main.c",
                  "#include \"a.h\"\n#include \"b.h\"\nint util(void);\nint other(void);\n"
                  "int main(void) { return A + B + util() + other(); }\n");
    project.Write("src\\util.c", "#include \"b.h\"\nint util(void) { return B; }\n");
    project.Write("src\\other.c", "#include \"a.h\"\nint other(void) { return A; }\n");
    // The group has to exist before startup.s is added to it.
    project.AddGroup("Startup");
    project.Add("src\\startup.s", "Startup");
    project.Add("src\\main.c");
    project.Add("src\\util.c");
    project.Add("src\\other.c");
    // The sources lie in src and include the headers by bare name, so they compile only with inc
    // on the include path.
    project.Set("config/VEXA_CParam", "Inc", ".\\inc|");
}
