// The project build's plan on the fake file system: which files take part and what the link reads,
// and why each source is due.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "builder/build_plan.h"
#include "builder/needs_compile.h"
#include "builder/output_paths.h"
#include "support/fake_file_system.h"
#include "support/plugin_fixture.h"

namespace {

using ::testing::ElementsAre;

// The reasons' names, in their order, blank-separated; empty when the source is up to date.
std::string Why(const DueReasons& reasons) {
    const std::pair<bool, const char*> named[] = {
        {reasons.rebuild, "rebuild"},     {reasons.stale, "stale"},
        {reasons.ownFlag, "ownFlag"},     {reasons.sameKind, "sameKind"},
        {reasons.otherKind, "otherKind"}, {reasons.commandChanged, "commandChanged"},
    };
    std::string why;
    for (const auto& [set, name] : named) {
        if (set) {
            why += why.empty() ? name : std::string(" ") + name;
        }
    }
    return why;
}

std::vector<std::string> PathsOf(const std::vector<PlannedSource>& sources) {
    std::vector<std::string> paths;
    for (const PlannedSource& source : sources) {
        paths.emplace_back(source.file->GetAttribute("RelativePath"));
    }
    return paths;
}

// startup.s in the group "Startup" and main.c, on a disk of their own.
class BuildPlanTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        debug = NewConfiguration("Debug");
        startupGroup = host.AddGroup("Startup");
        table->ElementCreated(startupGroup);
        startup = NewFile("src\\startup.s", startupGroup);
        main = NewFile("src\\main.c");
        table->OpenProject(host.root, "Debug");
    }

public:
    BuildContext Context() { return {config(), TheApp().host, disk, TheApp().build}; }
    std::string Object(const std::string& name) { return ObjectFolder(config()) + name; }

    // Both sources as a build left them: objects newer than their sources, and the command lines
    // that made them recorded.
    void Built(BuildContext& context) {
        disk.Create("src\\startup.s");
        disk.Create("src\\main.c");
        disk.Tick();
        disk.Create(Object("startup.o"));
        disk.Create(Object("main.o"));
        context.state.commands.Open(disk, ObjectFolder(config()));
        RecordCompileCommand(context, "VEXA_AsmParam", startup);
        RecordCompileCommand(context, "VEXA_CParam", main);
    }

    FakeFileSystem disk;
    ProjectElement* debug = nullptr;
    ProjectElement* startupGroup = nullptr;
    ProjectElement* startup = nullptr;
    ProjectElement* main = nullptr;
};

TEST_F(BuildPlanTest, EachSourceIsDueForItsOwnReasons) {
    struct Case {
        const char* label;
        bool rebuild;
        ConfigurationModified modified;
        std::function<void(BuildPlanTest&)> change;
        const char* startupWhy;
        const char* mainWhy;
    };
    auto none = [](BuildPlanTest&) {};
    const Case cases[] = {
        {"nothing changed", false, {}, none, "", ""},
        {"a source is newer than its object",
         false,
         {},
         [](BuildPlanTest& t) {
             t.disk.Tick();
             t.disk.Create("src\\main.c");
         },
         "",
         "stale"},
        {"an object is missing",
         false,
         {},
         [](BuildPlanTest& t) { t.disk.RemoveFile(t.Object("startup.o")); },
         "stale",
         ""},
        {"a rebuild",
         true,
         {},
         [](BuildPlanTest& t) {
             t.disk.Tick();
             t.disk.Create("src\\main.c");
         },
         "rebuild",
         "rebuild"},
        {"the group's assembler flag",
         false,
         {},
         [](BuildPlanTest& t) { t.startupGroup->SetAttribute("asModify", "1"); },
         "ownFlag",
         ""},
        {"the group's C flag is not the assembler's",
         false,
         {},
         [](BuildPlanTest& t) { t.startupGroup->SetAttribute("cModify", "1"); },
         "",
         ""},
        {"the file's own flag",
         false,
         {},
         [](BuildPlanTest& t) { t.main->SetAttribute("cModify", "1"); },
         "",
         "ownFlag"},
        {"the configuration's C flag", false, {.c = true}, none, "otherKind", "sameKind"},
        {"the configuration's assembler flag",
         false,
         {.assembler = true},
         none,
         "sameKind",
         "otherKind"},
        {"an object rewritten since its record",
         false,
         {},
         [](BuildPlanTest& t) {
             t.disk.Tick();
             t.disk.Create(t.Object("main.o"));
         },
         "",
         "commandChanged"},
        {"the command log is asked only when nothing else compiles the file",
         false,
         {},
         [](BuildPlanTest& t) {
             t.disk.Tick();
             t.disk.Create(t.Object("main.o"));
             t.main->SetAttribute("cModify", "1");
         },
         "",
         "ownFlag"},
    };
    for (const Case& c : cases) {
        for (ProjectElement* element : {startupGroup, startup, main}) {
            element->SetAttribute("asModify", "0");
            element->SetAttribute("cModify", "0");
        }
        disk = FakeFileSystem();
        TheApp().build = {};
        BuildContext context = Context();
        Built(context);
        c.change(*this);

        BuildPlan plan(context, config().files, c.rebuild, c.modified);
        ASSERT_THAT(PathsOf(plan.Sources()), ElementsAre("src\\startup.s", "src\\main.c"));
        const DueReasons startupReasons = plan.Decide(plan.Sources()[0]);
        const DueReasons mainReasons = plan.Decide(plan.Sources()[1]);
        EXPECT_EQ(Why(startupReasons), c.startupWhy) << c.label;
        EXPECT_EQ(Why(mainReasons), c.mainWhy) << c.label;
        EXPECT_EQ(plan.LinkNeeded(), *c.startupWhy != '\0' || *c.mainWhy != '\0') << c.label;
    }
}

// Due for the other kind's settings alone: the image is linked after it, but it is not compiled.
TEST_F(BuildPlanTest, ASourceDueForTheOtherKindsSettingsIsNotCompiled) {
    BuildContext context = Context();
    Built(context);
    BuildPlan plan(context, config().files, false, {.c = true});
    const DueReasons startupReasons = plan.Decide(plan.Sources()[0]);
    EXPECT_TRUE(startupReasons.Due());
    EXPECT_FALSE(startupReasons.Compiled());
    EXPECT_TRUE(plan.Decide(plan.Sources()[1]).Compiled());
}

// A source is decided from the disk as it is at its turn, not as it was when the plan was made: a
// tool that ran before may have rewritten what it reads.
TEST_F(BuildPlanTest, ASourceIsDecidedAtItsTurn) {
    BuildContext context = Context();
    Built(context);
    BuildPlan plan(context, config().files, false, {});
    EXPECT_EQ(Why(plan.Decide(plan.Sources()[0])), "");
    disk.Tick();
    disk.Create("src\\main.c");
    EXPECT_EQ(Why(plan.Decide(plan.Sources()[1])), "stale");
    EXPECT_TRUE(plan.LinkNeeded());
}

// The walk: excluded files and files that are neither sources nor link inputs are left out; the
// link reads libraries, object files and the sources' objects in the file list's order; a source
// whose object an earlier one writes too is named, whatever the case of its name.
TEST_F(BuildPlanTest, TheWalkFindsTheSourcesTheLinkListAndSharedObjects) {
    NewFile("lib\\libdsp.a");
    ProjectElement* excluded = NewFile("src\\spare.c");
    ProjectElement* settings = ProjectElement::Create("VEXA_FileCfg");
    settings->SetAttribute("IncBld", "0");
    excluded->AppendChild(settings);
    NewFile("inc\\board.h");
    NewFile("lib\\Main.c");
    NewFile("obj\\extra.obj");
    BuildContext context = Context();
    BuildPlan plan(context, config().files, false, {});

    EXPECT_THAT(PathsOf(plan.Sources()),
                ElementsAre("src\\startup.s", "src\\main.c", "lib\\Main.c"));
    EXPECT_STREQ(plan.Sources()[0].section, "VEXA_AsmParam");
    EXPECT_STREQ(plan.Sources()[0].flag, "asModify");
    EXPECT_STREQ(plan.Sources()[1].section, "VEXA_CParam");
    EXPECT_STREQ(plan.Sources()[1].flag, "cModify");
    EXPECT_THAT(plan.LinkInputs(),
                ElementsAre(".\\Debug\\startup.o", ".\\Debug\\main.o", "lib\\libdsp.a",
                            ".\\Debug\\Main.o", "obj\\extra.obj"));
    EXPECT_THAT(plan.Collisions(),
                ElementsAre("error: src\\main.c and lib\\Main.c are both compiled into "
                            ".\\Debug\\Main.o; give one of them another name\r\n"));
    EXPECT_TRUE(plan.InputTimes().missing) << "the library is not on the disk";
}

}  // namespace
