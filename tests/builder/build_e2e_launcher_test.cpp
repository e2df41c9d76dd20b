// Whole builds through the real compiler launchers a user has: distcc, with a distccd of the
// test's own on 127.0.0.1 and no local fallback, so that every compile provably ran on the server;
// and ccache, with a cache of the test's own. Each launcher's own record (the server's log,
// ccache's log) says what became of each compile. The project lies in a folder whose name holds
// a blank, so the dependency file that the compile names under a launcher does too.
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/distcc_server.h"
#include "builder/e2e_project.h"
#include "platform/path_parts.h"
#include "platform/scoped_env.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Key;
using Record = std::map<std::string, std::string>;
using Variables = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The staged C compiler in the system's spelling: the program that the launcher runs.
std::string StagedCompiler() {
    return platform::NativePath(std::string(platform::FolderOf(LodestarProgram())) +
                                "\\Build\\vexa-elf-gcc\\bin\\mcore-elf-gcc.exe");
}

// The blank-separated words of a line.
Strings WordsOf(const std::string& line) {
    std::istringstream stream(line);
    Strings words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// A launcher as a test uses it: set up in the scratch folder with its environment for the life
// of the object, and its own record of the compiles that it ran.
class Launcher {
public:
    virtual ~Launcher() = default;
    // The compiles that its record names since the last call: the source as the command line
    // names it ("./src/main.c") and what became of it, in the launcher's own words.
    // Waits until it names at least the compiles given, for a record that a compile's end may
    // reach after the build has ended (distccd logs a job once it has answered).
    virtual Record Since(std::size_t compiles = 0) = 0;
    // The ways of running it that a failed compile must be counted alike in, each a set of
    // variables, with a name.
    virtual std::vector<std::pair<std::string, Variables>> FailureVariants() const {
        return {{"as set up", {}}};
    }

protected:
    void Set(const std::string& name, const std::optional<std::string>& value) {
        variables_.push_back(std::make_unique<platform_test::ScopedEnv>(name, value));
    }

private:
    std::vector<std::unique_ptr<platform_test::ScopedEnv>> variables_;
};

// distcc sending every compile to the test's server alone. It preprocesses here and compiles
// there; where the server cannot take a compile it fails instead of compiling here, and it neither
// retries a failed compile here nor backs off from the server after one.
class Distcc : public Launcher {
public:
    explicit Distcc(const ScratchFolder& scratch) : server_(scratch.Path(), {StagedCompiler()}) {
        const std::string state = scratch.Inside("distcc-state");
        platform::MakeFolder(state);
        Set("VEXA_COMPILER_LAUNCHER", "distcc");
        Set("DISTCC_HOSTS", server_.HostEntry());
        Set("DISTCC_DIR", platform::NativePath(state));
        Set("DISTCC_FALLBACK", "0");
        Set("DISTCC_SKIP_LOCAL_RETRY", "1");
        Set("DISTCC_BACKOFF_PERIOD", "0");
        Set("DISTCC_VERBOSE", std::nullopt);
        Set("DISTCC_LOG", std::nullopt);
    }

    // The server's summary of each job: "... COMPILE_OK exit:0 ... COMPILER SOURCE".
    Record Since(std::size_t compiles) override {
        Record record;
        std::size_t jobs = 0;
        // A minute at most, for a server on a loaded machine.
        for (int attempt = 0; attempt < 3000; ++attempt) {
            const std::string log = server_.Log();
            // Whole lines only: the server may be writing the last one.
            const std::size_t end = log.rfind('\n');
            const std::size_t upTo = end == std::string::npos ? 0 : end + 1;
            for (const std::string& line :
                 LinesOf(log.substr(seen_, upTo - std::min(seen_, upTo)))) {
                const Strings words = WordsOf(line);
                if (line.find("(dcc_job_summary)") == std::string::npos || words.size() < 5) {
                    continue;
                }
                EXPECT_EQ(words[words.size() - 2], StagedCompiler()) << line;
                record[words.back()] = words[4];
                ++jobs;
            }
            seen_ = std::max(seen_, upTo);
            if (jobs >= compiles) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return record;
    }

    // A compile that failed on the server, reported as it is, or retried here, where it fails
    // again: with distcc's retry, without it, and with the fallback to a local compile allowed.
    std::vector<std::pair<std::string, Variables>> FailureVariants() const override {
        return {{"no local retry", {}},
                {"local retry, no fallback", {{"DISTCC_SKIP_LOCAL_RETRY", std::nullopt}}},
                {"local retry and fallback",
                 {{"DISTCC_SKIP_LOCAL_RETRY", std::nullopt}, {"DISTCC_FALLBACK", "1"}}}};
    }

private:
    DistccServer server_;
    std::size_t seen_ = 0;
};

// ccache with a cache and a log of the test's own. Its log tags each line with the process id:
// "[TIME PID] Source file: ./src/main.c", "[TIME PID] Result: direct_cache_hit".
class Ccache : public Launcher {
public:
    explicit Ccache(const ScratchFolder& scratch) : log_(scratch.Inside("ccache.log")) {
        if (platform::RunCaptured("ccache --version", "", 1000).exitCode != 0) {
            ADD_FAILURE() << "ccache is not installed: tools/install-deps.sh installs it";
        }
        Set("VEXA_COMPILER_LAUNCHER", "ccache");
        Set("CCACHE_DIR", platform::NativePath(scratch.Inside("ccache")));
        Set("CCACHE_LOGFILE", platform::NativePath(log_));
        Set("CCACHE_DISABLE", std::nullopt);
        Set("CCACHE_RECACHE", std::nullopt);
    }

    // ccache writes its log before the compile ends.
    Record Since(std::size_t) override {
        std::string log;
        platform::ReadWholeFile(log_, log);
        std::map<std::string, std::string> sources;  // by process id
        Record record;
        for (const std::string& line : LinesOf(log.substr(std::min(seen_, log.size())))) {
            const std::size_t close = line.find("] ");
            if (!line.starts_with('[') || close == std::string::npos) {
                continue;
            }
            const Strings tag = WordsOf(line.substr(1, close - 1));
            const std::string process = tag.empty() ? "" : tag.back();
            const std::string message = line.substr(close + 2);
            if (message.starts_with("Source file: ")) {
                sources[process] = message.substr(13);
            } else if (message.starts_with("Result: ") && sources.count(process) != 0) {
                const std::string result = message.substr(8);
                if (result == "direct_cache_hit" || result == "preprocessed_cache_hit" ||
                    result == "cache_miss" || result == "compile_failed") {
                    record.emplace(sources[process], result);
                }
            }
        }
        seen_ = log.size();
        return record;
    }

private:
    std::string log_;
    std::size_t seen_ = 0;
};

struct LauncherCase {
    const char* name;
    std::unique_ptr<Launcher> (*start)(const ScratchFolder&);
    const char* compiled;  // the record's word for a compile that it ran
    const char* again;     // for the same compile after a clean
    const char* failed;    // for a compile that failed
};

const LauncherCase kLaunchers[] = {
    {"distcc",
     [](const ScratchFolder& s) -> std::unique_ptr<Launcher> {
         return std::make_unique<Distcc>(s);
     },
     "COMPILE_OK", "COMPILE_OK", "COMPILE_ERROR"},
    {"ccache",
     [](const ScratchFolder& s) -> std::unique_ptr<Launcher> {
         return std::make_unique<Ccache>(s);
     },
     "cache_miss", "direct_cache_hit", "compile_failed"},
};

void PrintTo(const LauncherCase& c, std::ostream* stream) {
    *stream << c.name;
}

// The C sources of the usual test project as the compiler's command line names them (the
// stored ".\src\main.c" in the system's spelling).
const Strings kCSources = {"./src/main.c", "./src/other.c", "./src/util.c"};

Record Each(const Strings& sources, const std::string& outcome) {
    Record record;
    for (const std::string& source : sources) {
        record[source] = outcome;
    }
    return record;
}

class LauncherE2eTest : public testing::TestWithParam<LauncherCase> {
protected:
    void SetUp() override { WriteDemoSources(project); }

    void StartLauncher() {
        launcher = GetParam().start(project.Scratch());
        ASSERT_FALSE(HasFailure()) << GetParam().name << " cannot be used";
    }

    LodestarResult Build(const std::string& jobs = "1") const {
        return project.Run({"build", "-j", jobs});
    }

    std::string Image() const {
        std::string image;
        EXPECT_TRUE(platform::ReadWholeFile(project.InProject("Debug\\demo.elf"), image));
        return image;
    }

    E2eProject project{"launched project"};
    std::unique_ptr<Launcher> launcher;
};

// A full build, one compile at a time and four at once, runs every C source through the launcher
// and links the image; a build after a clean runs them again (ccache from its cache).
TEST_P(LauncherE2eTest, FullBuildsOneAtATimeAndSideBySideRunEveryCompileThroughIt) {
    StartLauncher();
    const LauncherCase& c = GetParam();
    for (const char* jobs : {"1", "4"}) {
        ASSERT_EQ(project.Run({"clean"}).status, 0);
        launcher->Since();
        LodestarResult built = Build(jobs);
        EXPECT_EQ(built.status, 0) << built;
        EXPECT_THAT(CompiledIn(built.output), ElementsAre(".\\src\\startup.s", ".\\src\\main.c",
                                                          ".\\src\\util.c", ".\\src\\other.c"))
            << jobs;
        EXPECT_EQ(launcher->Since(kCSources.size()),
                  Each(kCSources, std::string(jobs) == "1" ? c.compiled : c.again))
            << jobs;
        EXPECT_FALSE(Image().empty());
        LodestarResult again = Build(jobs);
        EXPECT_THAT(CompiledIn(again.output), IsEmpty()) << again;
        EXPECT_THAT(launcher->Since(), IsEmpty());
    }
}

// The dependency file lands where the build reads it: a header's change compiles again exactly
// the sources that include it, through the launcher, and nothing after that.
TEST_P(LauncherE2eTest, AHeaderChangeCompilesExactlyItsDependentsThroughIt) {
    StartLauncher();
    ASSERT_EQ(Build("4").status, 0);
    launcher->Since(kCSources.size());
    LodestarResult deps = project.Run({"deps", "src\\util.c"});
    EXPECT_THAT(LinesOf(deps.output), ElementsAre("inc\\b.h")) << deps;

    project.Write("inc\\b.h", "#define B 3\n");
    project.Touch("inc\\b.h");
    LodestarResult changed = Build("4");
    EXPECT_EQ(changed.status, 0) << changed;
    EXPECT_THAT(CompiledIn(changed.output), ElementsAre(".\\src\\main.c", ".\\src\\util.c"));
    EXPECT_EQ(launcher->Since(2), Each({"./src/main.c", "./src/util.c"}, GetParam().compiled));
    // Touch set the header ahead of the clock; back behind the objects, it changes nothing.
    project.Age("inc\\b.h");
    EXPECT_THAT(CompiledIn(Build("4").output), IsEmpty());
    EXPECT_THAT(launcher->Since(), IsEmpty());

    project.Touch("inc\\a.h");
    EXPECT_THAT(CompiledIn(Build("1").output), ElementsAre(".\\src\\main.c", ".\\src\\other.c"));
    EXPECT_THAT(launcher->Since(2), ElementsAre(Key("./src/main.c"), Key("./src/other.c")));
}

// The last line of an output, and the lines that show an error.
std::string LastLine(const LodestarResult& result) {
    const Strings lines = LinesOf(result.output);
    return lines.empty() ? "" : lines.back();
}
int ErrorLines(const LodestarResult& result) {
    int count = 0;
    for (const std::string& line : LinesOf(result.output)) {
        count += line.find("): error: ") != std::string::npos ? 1 : 0;
    }
    return count;
}

// A source with an error and warnings, among them one of the preprocessor: the build and the
// compile of the file alone count them, and show the error, as they do without the launcher, in
// every way of running it; the launcher's record names the failed compile.
TEST_P(LauncherE2eTest, AFailedCompileIsCountedAsWithoutTheLauncher) {
    project.Write("src\\util.c",
                  "#include \"b.h\"\n#warning check the board\n"
                  "int util(void) { int unused; return B + undefined_thing; }\n");
    const LodestarResult plainBuild = Build();
    const LodestarResult plainCompile = project.Run({"compile", "src\\util.c"});
    ASSERT_EQ(LastLine(plainBuild), "Result: 1 Error(s),3 Warning(s).") << plainBuild;
    ASSERT_EQ(LastLine(plainCompile), "Result: 1 Error(s),3 Warning(s).") << plainCompile;
    ASSERT_EQ(ErrorLines(plainBuild), 1);

    StartLauncher();
    for (const auto& [variant, variables] : launcher->FailureVariants()) {
        std::vector<std::unique_ptr<platform_test::ScopedEnv>> set;
        for (const auto& [name, value] : variables) {
            set.push_back(std::make_unique<platform_test::ScopedEnv>(name, value));
        }
        launcher->Since();
        const LodestarResult build = Build("4");
        EXPECT_EQ(build.status, plainBuild.status) << variant << "\n" << build;
        EXPECT_EQ(LastLine(build), LastLine(plainBuild)) << variant << "\n" << build;
        EXPECT_EQ(ErrorLines(build), 1) << variant << "\n" << build;
        const Record failed = launcher->Since(1);
        EXPECT_THAT(failed, ElementsAre(std::pair<const std::string, std::string>(
                                "./src/util.c", GetParam().failed)))
            << variant;

        const LodestarResult compile = project.Run({"compile", "src\\util.c"});
        EXPECT_EQ(compile.status, plainCompile.status) << variant << "\n" << compile;
        EXPECT_EQ(LastLine(compile), LastLine(plainCompile)) << variant << "\n" << compile;
        EXPECT_EQ(ErrorLines(compile), 1) << variant << "\n" << compile;
        EXPECT_EQ(launcher->Since(1), Each({"./src/util.c"}, GetParam().failed)) << variant;
    }
}

INSTANTIATE_TEST_SUITE_P(RealLaunchers, LauncherE2eTest, testing::ValuesIn(kLaunchers),
                         [](const testing::TestParamInfo<LauncherCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
