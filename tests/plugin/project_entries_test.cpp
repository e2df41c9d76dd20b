/*
 * Follows a project through the entries that tell the plug-in about its elements: creation,
 * opening, and notices of removal, renaming and activation. The effects are read in two places,
 * the plug-in's lists of configurations and build files, and the attributes and children of the
 * host's own project tree. OpenProject scans the tree into those lists the first time; afterwards
 * the lists change through creation and notices, not through another scan. Configurations also
 * have matching children under each file, which must follow when a configuration is removed or
 * renamed.
 */
#include "support/plugin_fixture.h"

#include "platform/platform.h"

namespace {

using ::testing::ElementsAre;
using ProjectEntriesTest = PluginTest;

TEST_F(ProjectEntriesTest, NewConfigurationIsListedOnceAndGetsItsSectionsAndFolder) {
    ProjectElement* debug = NewConfiguration("Debug");
    // Announcing the element must leave a single entry in the list and a single set of sections.
    table->ElementCreated(debug);
    EXPECT_THAT(config().configurations, ElementsAre(debug));
    EXPECT_THAT(ChildNames(debug), ElementsAre("VEXA_Output", "VEXA_User", "VEXA_CParam",
                                               "VEXA_AsmParam", "VEXA_Linker", "VEXA_Debug"));
    // OldName records the name under which the configuration is known, which a later rename relies
    // on to tell what the name was before.
    EXPECT_STREQ(debug->GetAttribute("OldName"), "Debug");
    EXPECT_TRUE(platform::IsFolder(host.folder + "\\Debug"));
}

TEST_F(ProjectEntriesTest, RenewingAConfigurationKeepsItsOtherKeysAndSections) {
    ProjectElement* debug = NewConfiguration("Debug");
    debug->SetAttribute("DEV_NAME", "Z5");
    // A stale OldName is overwritten with the current name, while DEV_NAME, which the plug-in does
    // not derive, is left as it was.
    debug->SetAttribute("OldName", "Stale");
    table->ElementCreated(debug);
    EXPECT_STREQ(debug->GetAttribute("DEV_NAME"), "Z5");
    EXPECT_STREQ(debug->GetAttribute("OldName"), "Debug");
    EXPECT_EQ(ChildNames(debug).size(), 6u);
}

TEST_F(ProjectEntriesTest, NewFilesAreClassifiedAndOnlyBuildInputsAreListed) {
    // The upper-case extensions show that case does not matter when a file is classified. The
    // output name drops the folder: .\src\main.C gives main.o.
    ProjectElement* main = NewFile(".\\src\\main.C");
    ProjectElement* header = NewFile(".\\src\\main.h");
    ProjectElement* library = NewFile("lib\\libx.A");
    EXPECT_STREQ(main->GetAttribute("FileType"), "1");
    EXPECT_STREQ(main->GetAttribute("Output"), "main.o");
    EXPECT_STREQ(header->GetAttribute("FileType"), "4");
    // A header has no output of its own and so gets no attribute at all, which differs from an
    // empty one.
    EXPECT_EQ(header->GetAttribute("Output"), nullptr);
    EXPECT_STREQ(library->GetAttribute("FileType"), "10");
    EXPECT_THAT(config().files, ElementsAre(main, library));
}

// A project opened the first time: both lists are scanned once; later activations only switch.
TEST_F(ProjectEntriesTest, OpenProjectScansOnceAndSelectsTheActiveConfiguration) {
    ProjectElement* debug = host.AddConfiguration("Debug");
    ProjectElement* release = host.AddConfiguration("Release");
    ProjectElement* group = host.AddGroup("src");
    ProjectElement* main = host.AddFile("main.c", group);
    // These files are put straight into the host's tree, so the type that the scan goes by is set
    // by hand.
    main->SetAttribute("FileType", "1");
    host.AddFile("notes.txt")->SetAttribute("FileType", "12");
    ProjectElement* object = host.AddFile("x.obj");
    object->SetAttribute("FileType", "11");

    table->OpenProject(host.root, "Debug");
    EXPECT_THAT(config().configurations, ElementsAre(debug, release));
    // The scan descends into the group to find main.c and also takes x.obj of type 11, but leaves
    // out notes.txt of type 12.
    EXPECT_THAT(config().files, ElementsAre(main, object));
    EXPECT_EQ(config().GetCurrentConfiguration(), debug);
    EXPECT_TRUE(platform::IsFolder(host.folder + "\\Debug"));

    // Added after the first scan and not announced, so it must not show up: the second open still
    // sees two configurations.
    host.AddConfiguration("Late");
    table->OpenProject(host.root, "Test");
    EXPECT_EQ(config().configurations.size(), 2u);
    // No listed configuration is called Test. The current one is then release, while the requested
    // name is stored as it was given.
    EXPECT_EQ(config().GetCurrentConfiguration(), release);
    EXPECT_EQ(config().activeConfiguration, "Test");
}

TEST_F(ProjectEntriesTest, OpenProjectCreatesTheListingFolder) {
    ProjectElement* debug = host.AddConfiguration("Debug");
    ProjectElement* output = ProjectElement::Create("VEXA_Output");
    // The folder is the part after the comma, and it is resolved against the project folder.
    output->SetAttribute("OutList", "1,.\\lists");
    debug->AppendChild(output);
    table->OpenProject(host.root, "Debug");
    EXPECT_TRUE(platform::IsFolder(host.folder + "\\lists"));
}

TEST_F(ProjectEntriesTest, OpenProjectSeedsTheHeaderMapFromTheFiles) {
    host.AddConfiguration("Debug");
    ProjectElement* main = host.AddFile("main.c");
    main->SetAttribute("FileType", "1");
    host.AddNamedChild(main, "Debug");
    ProjectElement* dep = ProjectElement::Create("Dependency");
    // The stored dependency seeds the header map, so prerequisites are known before a build has
    // run. The map is keyed by the full path of the source, while the header path is taken over as
    // stored.
    dep->SetAttribute("RelativePath", "c:\\inc\\a.h");
    main->AppendChild(dep);
    table->OpenProject(host.root, "Debug");
    std::string key = platform::FullPath(host.folder + "\\main.c");
    ASSERT_EQ(TheApp().build.headers.count(key), 1u);
    EXPECT_THAT(TheApp().build.headers[key], ElementsAre("c:\\inc\\a.h"));
}

// Builds a project with two configurations and nested groups: main.c in src, util.c and util.h in
// inner below src. Each file gets one child per configuration, and Debug is opened last so that
// the lists and the current configuration are in place before a notice is sent. The base SetUp
// must run first, as it provides the host and the table.
class NotifyTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        debug = NewConfiguration("Debug");
        release = NewConfiguration("Release");
        group = host.AddGroup("src");
        inner = host.AddGroup("inner", group);
        main = NewFile("main.c", group);
        util = NewFile("util.c", inner);
        header = NewFile("util.h", inner);
        for (ProjectElement* file : {main, util, header}) {
            host.AddNamedChild(file, "Debug");
            host.AddNamedChild(file, "Release");
        }
        table->OpenProject(host.root, "Debug");
    }

    ProjectElement *debug, *release, *group, *inner, *main, *util, *header;
};

TEST_F(NotifyTest, RemovedConfigurationTakesExactlyItsFileChildren) {
    // The second argument depends on the code: an element for a removal, but the text of a name
    // for a rename or an activation.
    table->ElementNotify(kNotifyElementRemoved, release);
    EXPECT_THAT(config().configurations, ElementsAre(debug));
    EXPECT_THAT(ChildNameAttributes(main), ElementsAre("Debug"));
    EXPECT_THAT(ChildNameAttributes(util), ElementsAre("Debug"));
    // A header is no build input, but its children follow the configurations all the same.
    EXPECT_THAT(ChildNameAttributes(header), ElementsAre("Debug"));
}

TEST_F(NotifyTest, RemovedFileAndGroupLeaveTheFileList) {
    table->ElementNotify(kNotifyElementRemoved, main);
    EXPECT_THAT(config().files, ElementsAre(util));
    // Only src is removed, yet util.c goes too although it sits one group deeper, so the whole
    // subtree is taken out of the list.
    table->ElementNotify(kNotifyElementRemoved, group);
    EXPECT_TRUE(config().files.empty());
}

TEST_F(NotifyTest, RenamedConfigurationRenamesTheFileChildrenAndItsOldName) {
    // At this moment Name is already Final while OldName still holds Release. The notice carries
    // only the new name, so OldName is what links the configuration to the file children still
    // called Release.
    release->SetAttribute("Name", "Final");  // the host renames first, then tells
    table->ElementNotify(kNotifyRenamed, const_cast<char*>("Final"));
    EXPECT_STREQ(release->GetAttribute("OldName"), "Final");
    EXPECT_THAT(ChildNameAttributes(main), ElementsAre("Debug", "Final"));
    EXPECT_THAT(ChildNameAttributes(util), ElementsAre("Debug", "Final"));
    EXPECT_THAT(ChildNameAttributes(header), ElementsAre("Debug", "Final"));
    EXPECT_TRUE(platform::IsFolder(host.folder + "\\Final"));
}

TEST_F(NotifyTest, RenameToAnUnknownNameChangesNothing) {
    // The count is compared before and after, so even a needless update of the host would show.
    int before = host.updates;
    table->ElementNotify(kNotifyRenamed, const_cast<char*>("Nobody"));
    EXPECT_EQ(host.updates, before);
    EXPECT_STREQ(release->GetAttribute("OldName"), "Release");
}

TEST_F(NotifyTest, ActivationSwitchesTheCurrentConfiguration) {
    table->ElementNotify(kNotifyActivated, const_cast<char*>("Release"));
    EXPECT_EQ(config().GetCurrentConfiguration(), release);
}

}  // namespace
