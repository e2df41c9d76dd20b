// The prerequisites of every source outlive a build that is killed, that meets a full disk or a
// file size limit, and a dependency log that is cut, damaged or planted as a link: afterwards a
// header change compiles exactly the sources that include it, and every object holds what its
// header says now. Whole builds by the staged lodestar with the real compiler behind the shim.
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/e2e_project.h"
#include "platform/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

constexpr int kSources = 30;
constexpr int kHeaders = 3;

std::string Two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string ReadAll(const std::string& path) {
    std::string text;
    platform::ReadWholeFile(path, text);
    return text;
}

// Gives the files a time newer than every file of the project and every object, and no
// later than a moment ago, so that what the next build makes is newer again.
void FreshenFiles(const E2eProject& project, const std::string& objects, const Strings& relatives) {
    platform::FileTime newest;
    for (const std::string& folder : {project.Folder(), objects}) {
        for (const std::string& name : platform::ListFolder(folder)) {
            if (auto time = platform::LastWriteTime(folder + "\\" + name)) {
                newest = std::max(newest, *time);
            }
        }
    }
    const platform::FileTime fresh{newest.ticks + 10000};  // a millisecond later
    for (const std::string& relative : relatives) {
        ASSERT_TRUE(platform::SetLastWriteTime(project.InProject(relative), fresh));
    }
    platform::FileTime now;
    while (now <= fresh) {
        const std::string clock = project.Scratch().Inside("clock");
        ASSERT_TRUE(platform::WriteWholeFile(clock, ""));
        now = platform::LastWriteTime(clock).value_or(fresh);
    }
}

// kSources sources, each of which includes one of kHeaders shared headers and a header of its own
// with a long name (which makes the dependency log larger than an object and its growth larger
// than a page), and keeps the shared header's VALUE in its object as the text "tag-NN=VALUE!".
class Mesh {
public:
    explicit Mesh(const std::string& folder = "") : project(folder) {}

    static std::string Source(int i) { return "s" + Two(i) + ".c"; }
    static std::string Header(int h) { return "h" + std::to_string(h) + ".h"; }
    // The header of source i's own, whose long name is recorded once for each switch: the log
    // then grows by more than a page of the disk with each switch.
    std::string OwnHeader(int i) const {
        return "own" + Two(i) + "_" + std::to_string(switches) + "_" + std::string(180, 'n') + ".h";
    }

    void Populate() {
        for (int h = 0; h < kHeaders; ++h) {
            values.push_back("h" + std::to_string(h) + "-r0");
            WriteHeader(h);
        }
        for (int i = 0; i < kSources; ++i) {
            includes.push_back(i % kHeaders);
            project.Write(OwnHeader(i), "/* nothing */\n");
            WriteSource(i);
            project.Add(Source(i));
        }
    }

    // Every source includes the next header instead, and is newer than its object.
    void SwitchIncludes() {
        std::vector<int> all;
        for (int i = 0; i < kSources; ++i) {
            all.push_back(i);
        }
        SwitchIncludesOf(all);
    }

    // The same for the sources which alone; gives their stored paths.
    Strings SwitchIncludesOf(const std::vector<int>& which) {
        Strings sources;
        Strings stored;
        ++switches;
        for (const int i : which) {
            includes[i] = (includes[i] + 1) % kHeaders;
            project.Write(OwnHeader(i), "/* nothing */\n");
            WriteSource(i);
            sources.push_back(Source(i));
            stored.push_back(".\\" + Source(i));
        }
        Freshen(sources);
        return stored;
    }

    void Freshen(const Strings& relatives) const { FreshenFiles(project, objects, relatives); }

    // Changes header h; the build compiles exactly the sources that include it now, and every
    // object holds the value of the header that its source includes.
    void ExpectAHeaderChangeCompilesExactlyItsDependents(int h, const std::string& round) {
        values[h] = "h" + std::to_string(h) + "-" + round;
        WriteHeader(h);
        Freshen({Header(h)});
        const LodestarResult result = project.Build();
        EXPECT_EQ(result.status, 0) << result;
        Strings dependents;
        for (int i = 0; i < kSources; ++i) {
            if (includes[i] == h) {
                dependents.push_back(".\\" + Source(i));
            }
        }
        EXPECT_THAT(CompiledIn(result.output), UnorderedElementsAreArray(dependents))
            << Header(h) << "\n"
            << result;
        ExpectObjectsHoldTheirValues();
    }

    void ExpectObjectsHoldTheirValues() const {
        for (int i = 0; i < kSources; ++i) {
            const std::string object = ReadAll(ObjectOf(i));
            const std::string tag = "tag-" + Two(i) + "=" + values[includes[i]] + "!";
            EXPECT_NE(object.find(tag), std::string::npos) << ObjectOf(i) << " lacks " << tag;
        }
    }

    std::string ObjectOf(int i) const { return objects + "\\s" + Two(i) + ".o"; }

    E2eProject project;
    int switches = 0;                 // of the includes
    std::vector<int> includes;        // the shared header of each source
    std::vector<std::string> values;  // each shared header's VALUE
    std::string objects = project.InProject("Debug");

private:
    void WriteHeader(int h) const {
        project.Write(Header(h), "#define VALUE \"" + values[h] + "\"\n");
    }
    void WriteSource(int i) const {
        std::string text = "#include \"" + Header(includes[i]) + "\"\n#include \"" + OwnHeader(i) +
                           "\"\nconst char tag" + Two(i) + "[] = \"tag-" + Two(i) +
                           "=\" VALUE \"!\";\n";
        if (i == 0) {
            text += "void _start(void) {}\n";
        }
        project.Write(Source(i), text);
    }
};

// Before or after the compile with a number: the compile launcher kills the build there.
struct KillPoint {
    int compile = 1;     // counted from 1, in the order the compiles start
    bool after = false;  // once the compiler has written the object and the dependency file
    int jobs = 1;
};

std::ostream& operator<<(std::ostream& stream, const KillPoint& point) {
    return stream << (point.after ? "after" : "before") << " compile " << point.compile << " of "
                  << kSources << ", -j " << point.jobs;
}

// A compile launcher that counts the compiles it starts and kills its parent, the build, with
// SIGKILL before or after the compile named by KILL_BEFORE or KILL_AFTER.
std::string WriteKillingLauncher(const ScratchFolder& scratch) {
    const std::string path = platform::NativePath(scratch.Inside("kill-launcher"));
    std::ofstream(path)
        << "#!/bin/sh\n"
           "exec 9>>\"$KILL_COUNTER.lock\"\n"
           "flock 9\n"
           "echo >> \"$KILL_COUNTER\"\n"
           "n=$(wc -l < \"$KILL_COUNTER\")\n"
           "flock -u 9\n"
           "if [ \"$n\" -eq \"${KILL_BEFORE:-0}\" ]; then kill -9 $PPID; exit 1; fi\n"
           "\"$@\"\n"
           "status=$?\n"
           "if [ \"$n\" -eq \"${KILL_AFTER:-0}\" ]; then kill -9 $PPID; fi\n"
           "exit $status\n";
    fs::permissions(path, fs::perms(0755));
    return path;
}

// After a build that did not end well, one build repairs what it lost, and then every header
// change compiles exactly its dependents.
void ExpectRepairedByTheNextBuild(Mesh& mesh) {
    const LodestarResult repair = mesh.project.Build();
    EXPECT_EQ(repair.status, 0) << repair;
    mesh.ExpectObjectsHoldTheirValues();
    for (int h = 0; h < kHeaders; ++h) {
        mesh.ExpectAHeaderChangeCompilesExactlyItsDependents(h, "r1");
    }
}

// Builds that compile some of the sources only, one at a time, four at once, and a single
// compile, each followed by a change of every header: every source keeps the prerequisites of its
// own last compile, whenever that was, so each header change compiles exactly the sources that
// include that header now, and every object holds what its header says.
TEST(DependencyLogE2e, BuildsThatCompileSomeSourcesKeepThePrerequisitesOfEverySource) {
    struct Round {
        const char* name;
        std::vector<int> sources;  // whose includes change
        Strings command;
    };
    const Round rounds[] = {
        {"every-third", {0, 3, 6, 9, 12, 15, 18, 21, 24, 27}, {"build"}},
        {"four-at-once", {1, 5, 9, 13, 17, 21, 25, 29}, {"build", "-j", "4"}},
        {"one-compile", {7}, {"compile", "s07.c"}},
        {"one-build", {8}, {"build"}},
    };
    Mesh mesh;
    mesh.Populate();
    ASSERT_EQ(mesh.project.Build().status, 0);
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        const Strings changed = mesh.SwitchIncludesOf(round.sources);
        const LodestarResult result = mesh.project.Run(round.command);
        ASSERT_EQ(result.status, 0) << result;
        EXPECT_THAT(CompiledIn(result.output), UnorderedElementsAreArray(changed)) << result;
        for (int h = 0; h < kHeaders; ++h) {
            mesh.ExpectAHeaderChangeCompilesExactlyItsDependents(h, round.name);
        }
    }
}

// kill -9 at points drawn from fixed seeds: before a compile (its object stays old) and after
// one (its object is new, and the build never read its dependency file), one compile at a time
// and four at once. Every source changed its includes, so a record that was not kept leaves an
// object newer than its source with the prerequisites of before.
TEST(DependencyLogE2e, AKilledBuildLosesNoPrerequisites) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 draw(seed);
        KillPoint point;
        point.compile = 1 + static_cast<int>(draw() % kSources);
        point.after = draw() % 2 == 1;
        point.jobs = draw() % 2 == 1 ? 4 : 1;
        SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << point);
        Mesh mesh;
        mesh.Populate();
        ASSERT_EQ(mesh.project.Build().status, 0);
        mesh.SwitchIncludes();
        {
            const std::string launcher = WriteKillingLauncher(mesh.project.Scratch());
            platform_test::ScopedEnv launch("VEXA_COMPILER_LAUNCHER", launcher);
            platform_test::ScopedEnv counter(
                "KILL_COUNTER", platform::NativePath(mesh.project.Scratch().Inside("count")));
            platform_test::ScopedEnv before("KILL_BEFORE",
                                            std::to_string(point.after ? 0 : point.compile));
            platform_test::ScopedEnv after("KILL_AFTER",
                                           std::to_string(point.after ? point.compile : 0));
            const LodestarResult killed =
                mesh.project.Run({"build", "-j", std::to_string(point.jobs)});
            ASSERT_NE(killed.status, 0) << killed;
            ASSERT_THAT(killed.output, Not(HasSubstr("Linking..."))) << killed;
        }
        ExpectRepairedByTheNextBuild(mesh);
    }
}

// A tmpfs of its own for the project folder, in a mount namespace of this test's process alone;
// the objects go to a folder on the usual disk. Filled up, the disk takes no record: the build
// says so, and the next build, with room again, repairs it.
TEST(DependencyLogE2e, AFullDiskLosesNoPrerequisites) {
    Mesh mesh("small");
    const std::string folder = platform::NativePath(mesh.project.Folder());
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here (a mount namespace needs CAP_SYS_ADMIN): "
                     << std::strerror(errno);
    }
    struct Unmount {
        std::string folder;
        ~Unmount() { ::umount2(folder.c_str(), MNT_DETACH); }
    } unmount{folder};
    ASSERT_EQ(mesh.project.Run({"new", "Debug"}).status, 0);
    const std::string out = mesh.project.Scratch().Inside("out");
    ASSERT_TRUE(platform::MakeFolder(out));
    mesh.project.Set("config/VEXA_Output", "OutName", "0," + out.substr(2) + "\\demo");
    mesh.objects = out;
    mesh.Populate();
    ASSERT_EQ(mesh.project.Build().status, 0);
    mesh.SwitchIncludes();

    const std::string filler = mesh.project.InProject("filler");
    const std::string block(4096, 'f');
    while (platform::AppendToFileUnflushed(filler, block)) {
    }
    while (platform::AppendToFileUnflushed(filler, "f")) {
    }
    const LodestarResult full = mesh.project.Build();
    EXPECT_NE(full.status, 0) << full;
    EXPECT_THAT(full.output, HasSubstr("cannot record the prerequisites")) << full;
    EXPECT_THAT(full.output, HasSubstr("cannot write the dependency log")) << full;
    ASSERT_TRUE(platform::RemoveFile(filler));
    ExpectRepairedByTheNextBuild(mesh);
}

// The same with a file size limit of the build's process (RLIMIT_FSIZE, SIGXFSZ ignored), which
// works wherever the build runs: the log may not grow, the objects are smaller and are written.
TEST(DependencyLogE2e, AFileSizeLimitLosesNoPrerequisites) {
    Mesh mesh;
    mesh.Populate();
    ASSERT_EQ(mesh.project.Build().status, 0);
    mesh.SwitchIncludes();
    const std::string log = mesh.project.InProject("demo.prj.deps");
    const std::uint64_t limit = platform::SizeOfFile(log).value_or(0);
    for (int i = 0; i < kSources; ++i) {
        ASSERT_LT(platform::SizeOfFile(mesh.ObjectOf(i)).value_or(0), limit);
    }
    const std::string command =
        "trap '' XFSZ; exec prlimit --fsize=" + std::to_string(limit) + " " +
        platform::QuoteArgument(platform::NativePath(LodestarProgram())) + " " +
        platform::QuoteArgument(platform::NativePath(mesh.project.InProject("demo.prj"))) +
        " build";
    const platform::ProcessResult limited =
        platform::RunThroughInterpreter(command, mesh.project.Folder(), 1 << 20);
    ASSERT_TRUE(limited.started);
    EXPECT_THAT(limited.output, HasSubstr("cannot record the prerequisites")) << limited.output;
    EXPECT_THAT(limited.output, HasSubstr("Compiling \".\\s29.c\"")) << limited.output;
    ExpectRepairedByTheNextBuild(mesh);
}

// The two small projects of the reports: main.c including a.h, then b.h.
class SmallProject : public testing::Test {
protected:
    void SetUp() override {
        project.Write("main.c", Main("a.h"));
        project.Write("a.h", "#define A \"a-1\"\n");
        project.Write("b.h", "#define A \"b-1\"\n");
        project.AddGroup("S");
        project.Add("main.c", "S");
    }
    static std::string Main(const std::string& header) {
        return "#include \"" + header +
               "\"\nconst char tag[] = \"tag=\" A \"!\";\n"
               "void _start(void) {}\n";
    }
    void ChangeHeader(const std::string& header, const std::string& value) {
        project.Write(header, "#define A \"" + value + "\"\n");
        FreshenFiles(project, project.InProject("Debug"), {header});
    }
    void ExpectCompiledHolding(const std::string& value) {
        const LodestarResult result = project.Build();
        EXPECT_EQ(result.status, 0) << result;
        EXPECT_THAT(CompiledIn(result.output), testing::ElementsAre(".\\main.c")) << result;
        EXPECT_NE(ReadAll(project.InProject("Debug\\main.o")).find("tag=" + value + "!"),
                  std::string::npos)
            << value;
    }
    std::string Log() const { return project.InProject("demo.prj.deps"); }

    E2eProject project;
};

// A folder in the log's place: the build says that it kept nothing; once the folder is gone the
// next build compiles the source again, and a header change after it compiles it once more.
TEST_F(SmallProject, ABuildThatCouldNotSaveIsRepairedByTheNext) {
    ASSERT_TRUE(platform::MakeFolder(Log()));
    const LodestarResult blocked = project.Build();
    EXPECT_EQ(blocked.status, 2) << blocked;
    EXPECT_THAT(blocked.output, HasSubstr("cannot write the dependency log")) << blocked;
    ASSERT_TRUE(platform::RemoveFolder(Log()));
    ExpectCompiledHolding("a-1");
    ChangeHeader("a.h", "a-2");
    ExpectCompiledHolding("a-2");
}

// The last record of main.c, cut by 7 bytes or changed anywhere, never brings back the one before
// it (a.h): main.c has no record then, and the next build compiles it.
TEST_F(SmallProject, ADamagedLastRecordNeverBringsBackTheOneBefore) {
    ASSERT_EQ(project.Build().status, 0);
    project.Write("main.c", Main("b.h"));
    FreshenFiles(project, project.InProject("Debug"), {"main.c"});
    ExpectCompiledHolding("b-1");
    const std::string whole = ReadAll(Log());
    ASSERT_GT(whole.size(), 7u);
    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string flipped = whole;
    flipped.back() = static_cast<char>(flipped.back() ^ 0x01);
    const Damage damages[] = {{"cut by 7 bytes", whole.substr(0, whole.size() - 7)},
                              {"last byte changed", flipped}};
    int round = 2;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        ASSERT_TRUE(platform::WriteWholeFile(Log(), damage.bytes));
        const LodestarResult deps = project.Run({"deps", "main.c"});
        EXPECT_THAT(deps.output, Not(HasSubstr("a.h"))) << deps;
        ChangeHeader("b.h", "b-" + std::to_string(round));
        ExpectCompiledHolding("b-" + std::to_string(round));
        ++round;
    }
    ChangeHeader("b.h", "b-last");
    ExpectCompiledHolding("b-last");
}

// A link planted at the log's name, to a file of someone else: the build leaves that file as it
// was, puts a log of its own in the link's place, and stays incremental.
TEST_F(SmallProject, ALinkPlantedAtTheLogIsReplacedAndNeverFollowed) {
    const std::string victim = project.Scratch().Inside("victim.txt");
    ASSERT_TRUE(platform::WriteWholeFile(victim, "precious\n"));
    fs::create_symlink(platform::NativePath(victim), platform::NativePath(Log()));
    ExpectCompiledHolding("a-1");
    EXPECT_EQ(ReadAll(victim), "precious\n");
    EXPECT_FALSE(fs::is_symlink(platform::NativePath(Log())));
    ChangeHeader("a.h", "a-2");
    ExpectCompiledHolding("a-2");
    // A link planted while the log exists is treated the same.
    ASSERT_TRUE(platform::RemoveFile(Log()));
    fs::create_symlink(platform::NativePath(victim), platform::NativePath(Log()));
    ChangeHeader("a.h", "a-3");
    ExpectCompiledHolding("a-3");
    EXPECT_EQ(ReadAll(victim), "precious\n");
    EXPECT_FALSE(fs::is_symlink(platform::NativePath(Log())));
}

// The same for the log of the command lines in the output folder, which the first build writes
// whole: the file the link names keeps its contents, and the next build starts no tool.
TEST_F(SmallProject, ALinkPlantedAtTheCommandLogIsReplacedAndNeverFollowed) {
    const std::string victim = project.Scratch().Inside("victim.txt");
    ASSERT_TRUE(platform::WriteWholeFile(victim, "precious\n"));
    ASSERT_TRUE(platform::MakeFolder(project.InProject("Debug")));
    const std::string log = project.InProject("Debug\\.vexa_log");
    fs::create_symlink(platform::NativePath(victim), platform::NativePath(log));
    ExpectCompiledHolding("a-1");
    EXPECT_EQ(ReadAll(victim), "precious\n");
    EXPECT_FALSE(fs::is_symlink(platform::NativePath(log)));
    const LodestarResult again = project.Build();
    EXPECT_EQ(again.status, 0) << again;
    EXPECT_THAT(CompiledIn(again.output), testing::IsEmpty()) << again;
}

}  // namespace
