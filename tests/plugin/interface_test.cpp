/*
 * Exercises the function table that the host calls: how it is filled, how entries answer missing
 * input, and what Init derives from the host's record. The fixture supplies the host, its info
 * record and the table; a test changes that record, calls Init again and reads the outcome from
 * the shared configuration state. Init finds the tools either below the host folder or through a
 * store library in the opt folder. It also changes environment variables of the process, so tests
 * clear or restore those that matter to them.
 */
#include "support/plugin_fixture.h"

#include "platform/platform.h"

namespace {

using InterfaceTest = PluginTest;

TEST_F(InterfaceTest, FillingAgainGivesTheSameTableAndKeepsTheHostSlots) {
    auto runCommand = table->RunCommand;
    auto update = table->UpdateElement;
    int marker = 0;
    // HostReserved12 belongs to the host, so a second fill must leave the pointer in it alone,
    // just as it leaves RunCommand.
    table->HostReserved12 = &marker;
    EXPECT_EQ(FillInterface(), table);
    EXPECT_EQ(table->UpdateElement, update);
    EXPECT_EQ(table->RunCommand, runCommand);
    EXPECT_EQ(table->HostReserved12, &marker);
    // The table is the same object after each fill, so the address of the local marker must not
    // stay in it once the test ends.
    table->HostReserved12 = nullptr;
}

TEST_F(InterfaceTest, EntriesRefuseWithoutWhatTheyNeed) {
    EXPECT_EQ(table->Reserved4(), 0);
    EXPECT_EQ(table->Reserved22(), 0);
    table->Reserved11();
    // The settings entry reports refusal with -1, while the other entries here that return a value
    // use 0.
    EXPECT_EQ(table->ShowSettings(host.root), -1);
    EXPECT_EQ(table->BuildProject(0), 0);  // no toolchain: refused with a message
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(table->CompileFile(nullptr), 0);
    EXPECT_EQ(table->GetDebugParameters(nullptr), 0);
    // Nothing is compared here: the call only has to return when there is no project to work on.
    table->RemoveOutputs();
}

TEST_F(InterfaceTest, NullArgumentsDoNothing) {
    EXPECT_EQ(table->Init(nullptr), 0);
    table->ElementCreated(nullptr);
    // Each argument is left out in turn, as OpenProject needs both the root and the name. The last
    // check of this test shows that neither call listed a configuration.
    table->OpenProject(nullptr, "Debug");
    table->OpenProject(host.root, nullptr);
    EXPECT_EQ(table->ElementNotify(0, nullptr), 0u);
    EXPECT_EQ(table->ElementNotify(1, nullptr), 0u);
    EXPECT_EQ(table->ElementNotify(2, nullptr), 0u);
    EXPECT_EQ(table->ElementNotify(3, nullptr), 0u);
    // Codes 4 and -1 lie just outside the codes 0 to 3 tried above, so they give 0 even with a
    // valid element.
    EXPECT_EQ(table->ElementNotify(4, host.root), 0u);
    EXPECT_EQ(table->ElementNotify(-1, host.root), 0u);
    char buffer[8] = "x";
    EXPECT_EQ(table->NextDependency(nullptr, buffer, sizeof buffer, 1), 0);
    EXPECT_EQ(table->NextDependency("a.c", nullptr, 8, 1), 0);
    EXPECT_EQ(table->NextIncludeFolder(nullptr, 8, 1), 0);
    // A size of 0 leaves no room even for the terminating zero, so it is refused like a null
    // buffer.
    EXPECT_EQ(table->NextIncludeFolder(buffer, 0, 1), 0);
    EXPECT_TRUE(config().configurations.empty());
}

TEST_F(InterfaceTest, StopBuildSetsTheStopByte) {
    // The stop byte is a global that outlives the test, so it is cleared before the call and again
    // afterwards.
    g_bStopBuild = 0;
    table->StopBuild();
    EXPECT_EQ(g_bStopBuild, 1);
    g_bStopBuild = 0;
}

TEST_F(InterfaceTest, ElementNameQueryGivesTheNameOrAnEmptyText) {
    // For code 0 the numeric result carries a pointer to text, hence the cast. An element without
    // a name gives a pointer to an empty text rather than null, so the host can read it either
    // way.
    auto* name = reinterpret_cast<const char*>(table->ElementNotify(0, host.configurations));
    EXPECT_STREQ(name, "Configurations");
    ProjectElement* nameless = ProjectElement::Create(nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(table->ElementNotify(0, nameless)), "");
    ProjectElement::Delete(nameless);
}

// Init takes over the host's record: the project name, and whether the tools are there.
TEST_F(InterfaceTest, InitFindsTheBundledToolchain) {
    EXPECT_EQ(config().toolchainPresent, 0);
    EXPECT_EQ(config().projectName, "demo");

    // The folders are made one level at a time, and bin grows with each step until it names
    // Build\vexa-elf-gcc\bin.
    std::string bin = host.folder + "\\Build";
    ASSERT_TRUE(platform::MakeFolder(bin));
    ASSERT_TRUE(platform::MakeFolder(bin += "\\vexa-elf-gcc"));
    ASSERT_TRUE(platform::MakeFolder(bin += "\\bin"));
    for (const char* tool : {"mcore-elf-gcc.exe", "mcore-elf-as.exe", "mcore-elf-ld.exe"}) {
        ASSERT_TRUE(platform::WriteWholeFile(bin + "\\" + tool, ""));
    }
    // Cleared first, so that the value read after Init must have been set by Init.
    platform::UnsetEnv("CYGWIN");
    EXPECT_EQ(table->Init(&info), 1);
    EXPECT_EQ(config().toolchainPresent, 1);
    EXPECT_EQ(config().toolchainFolder, bin);
    EXPECT_EQ(config().compilerPath, bin + "\\mcore-elf-gcc.exe");
    // No archiver file was created: the compiler, assembler and linker are enough for the
    // toolchain to count as present, and the archiver path is derived from the folder alone.
    EXPECT_EQ(config().archiverPath, bin + "\\mcore-elf-ar.exe");
    EXPECT_EQ(platform::GetEnv("CYGWIN").value_or(""), "nodosfilewarning");
    EXPECT_EQ(platform::CurrentFolder(), host.folder);
}

// The staged installation: the store's one record names the staged toolchain folder.
TEST_F(InterfaceTest, InitFindsTheStagedToolchainThroughTheStore) {
    std::string stage = StagedPath("");
    info.hostFolder = stage.c_str();
    std::optional<std::string> saved = platform::GetEnv("Path");
    // A short known value makes the whole resulting Path comparable; the real one is put back at
    // the end.
    platform::SetEnv("Path", "C:\\tools");
    EXPECT_EQ(table->Init(&info), 1);
    std::string bin = platform::FullPath(stage + "Build\\vexa-elf-gcc\\bin");
    EXPECT_EQ(config().toolchainFolder, bin);
    // Cuts the last folder off: ...\vexa-elf-gcc\bin becomes ...\vexa-elf-gcc, the root of the
    // other two folders added to Path.
    std::string base = bin.substr(0, bin.rfind('\\'));
    // The old value comes first, then libexec, mcore-elf\bin and bin, each closed by a semicolon.
    EXPECT_EQ(platform::GetEnv("Path").value_or(""), "C:\\tools;" + base +
                                                         "\\libexec\\gcc\\mcore-elf\\4.0.0;" +
                                                         base + "\\mcore-elf\\bin;" + bin + ";");
    // A variable that was absent before is removed again rather than left behind with the test's
    // value.
    if (saved) {
        platform::SetEnv("Path", *saved);
    } else {
        platform::UnsetEnv("Path");
    }
}

// A store without records: the host's own toolchain folder, and the store is told so.
TEST_F(InterfaceTest, InitFallsBackToTheHostsToolchainWhenTheStoreIsEmpty) {
    std::string library;
    // The staged store library is copied beside an empty record file, so the store can be loaded
    // but has no toolchain to name.
    ASSERT_TRUE(platform::ReadWholeFile(StagedPath("opt\\Toolset.dll"), library));
    ASSERT_TRUE(platform::MakeFolder(host.folder + "\\opt"));
    ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\opt\\Toolset.dll", library));
    ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\opt\\Toolset.txt", ""));
    std::string bin = host.folder + "\\Build";
    ASSERT_TRUE(platform::MakeFolder(bin));
    ASSERT_TRUE(platform::MakeFolder(bin += "\\vexa-elf-gcc"));
    ASSERT_TRUE(platform::MakeFolder(bin += "\\bin"));
    for (const char* tool : {"mcore-elf-gcc.exe", "mcore-elf-as.exe", "mcore-elf-ld.exe"}) {
        ASSERT_TRUE(platform::WriteWholeFile(bin + "\\" + tool, ""));
    }
    EXPECT_EQ(table->Init(&info), 1);
    EXPECT_EQ(config().toolchainFolder, bin);
    std::string settings;
    EXPECT_TRUE(platform::ReadWholeFile(host.folder + "\\opt\\Toolset.settings", settings));
    // Init wrote the fallback back through the store, which keeps it as a line in its settings
    // file.
    EXPECT_EQ(settings, "Vexagcc=default\n");
}

TEST_F(InterfaceTest, InitWithoutToolchainBlockKeepsTheToolchainFlag) {
    // The flag is set by hand to tell "left alone" from "cleared". Init returns 0 here even though
    // the flag stays 1.
    config().toolchainPresent = 1;
    info.toolchainBlock = nullptr;
    EXPECT_EQ(table->Init(&info), 0);
    EXPECT_EQ(config().toolchainPresent, 1);
}

TEST_F(InterfaceTest, ProjectNameComesFromTheFileName) {
    struct Case {
        const char* file;
        const char* name;
    };
    // The name is what lies between the last backslash and the last dot after it. A file without
    // an extension gives "unknown", and the dot in the folder p.d plays no part, so c:\p.d\x.y.prj
    // gives x.y.
    for (Case c : {Case{"c:\\p\\demo.prj", "demo"}, Case{"c:\\p\\demo", "unknown"},
                   Case{"c:\\p.d\\x.y.prj", "x.y"}}) {
        info.projectFile = c.file;
        table->Init(&info);
        EXPECT_EQ(config().projectName, c.name) << c.file;
    }
}

}  // namespace
