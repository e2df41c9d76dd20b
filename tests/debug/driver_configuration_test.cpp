// The configure and program operations through the stand-in SVexa.dll, copied into the host
// folder of each test, where it records what it was given.
#include "debug/driver_configuration.h"

#include <map>

#include "platform/platform.h"
#include "support/plugin_fixture.h"

namespace {

// Gives each test an open Debug configuration and a debug section that stands outside the project,
// so a changed SrvOpt shows that the operation wrote to the section it was handed.
class DriverOperationTest : public PluginTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines below use its host and table.
        PluginTest::SetUp();
        NewConfiguration("Debug");
        table->OpenProject(host.root, "Debug");
        section = ProjectElement::Create("VEXA_Debug");
        section->SetAttribute("SrvOpt", "-old");
    }
    void TearDown() override { ProjectElement::Delete(section); }

    // Puts a library into the host folder under the configurator's name.
    void InstallConfigurator(const std::string& library = StagedPath("SVexa.dll")) {
        // The library is copied under the fixed name whatever its source is called, which lets a
        // test put a wrong library in the configurator's place. A failed ASSERT leaves only this
        // helper, not the calling test.
        std::string bytes;
        ASSERT_TRUE(platform::ReadWholeFile(library, bytes)) << library;
        ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\SVexa.dll", bytes));
    }

    // What the configurator recorded of its last call.
    std::map<std::string, std::string> Recorded() const {
        std::string text;
        platform::ReadWholeFile(host.folder + "\\SVexa.txt", text);
        std::map<std::string, std::string> fields;
        std::size_t start = 0;
        // Only lines that end in a newline are taken. Each is split at its first ": ", so "driver:
        // c:\drivers\a.dll" keeps the colon of the drive in its value.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            std::string line = text.substr(start, end - start);
            std::size_t colon = line.find(": ");
            if (colon != std::string::npos) {
                fields[line.substr(0, colon)] = line.substr(colon + 2);
            }
        }
        return fields;
    }

    // The window and the device are left at their defaults; a test that needs them sets them on
    // the returned value.
    DriverOperation Operation(int kind, int mode) {
        return DriverOperation{kind, mode, "c:\\drivers\\a.dll",
                               config().GetCurrentConfiguration()};
    }

    ProjectElement* section = nullptr;
};

TEST(ProjectPathWithConfiguration, InsertsBeforeTheFileNamesExtension) {
    struct Case {
        const char* project;
        const char* path;
    };
    // The name goes before the last dot of the file name, so "demo.v2.prj" becomes
    // "demo.v2Debug.prj". A dot in a folder name, as in "work.old", is no extension, and a path
    // without one comes back unchanged.
    const Case cases[] = {
        {"Z:\\work\\demo.prj", "Z:\\work\\demoDebug.prj"},
        {"Z:\\work\\demo.v2.prj", "Z:\\work\\demo.v2Debug.prj"},
        {"Z:\\work.old\\demo", "Z:\\work.old\\demo"},
        {"demo", "demo"},
        {"demo.prj", "demoDebug.prj"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectPathWithConfiguration(c.project, "Debug"), c.path) << c.project;
    }
}

TEST_F(DriverOperationTest, ByteOrderFlagFollowsBigEndian) {
    struct Case {
        const char* bigEndian;  // null: absent
        int flag;
    };
    // An absent, empty or "0" attribute means little-endian, flag 1. Other values clear the flag,
    // as "2" shows.
    const Case cases[] = {{nullptr, 1}, {"0", 1}, {"1", 0}, {"2", 0}, {"", 1}};
    for (const Case& c : cases) {
        ProjectElement* configuration = NewConfiguration(c.bigEndian ? c.bigEndian : "absent");
        if (c.bigEndian != nullptr) {
            configuration->SetAttribute("Big_endian", c.bigEndian);
        }
        EXPECT_EQ(LittleEndianFlag(configuration), c.flag) << (c.bigEndian ? c.bigEndian : "-");
    }
    // No configuration at all gives 0, unlike a configuration that merely lacks the attribute,
    // which gives 1.
    EXPECT_EQ(LittleEndianFlag(nullptr), 0);
}

TEST_F(DriverOperationTest, ConfiguratorGetsTheBlockAndGivesTheOptionsBack) {
    InstallConfigurator();
    int window = 0;
    const char* const properties[] = {nullptr};
    const DeviceRecord device{"Vexa", "VX300", 0, properties, 0, nullptr, "vexa"};
    config().GetCurrentConfiguration()->SetAttribute("Big_endian", "1");

    DriverOperation operation = Operation(2, kXdiProgram);
    operation.hostWindow = &window;
    operation.device = &device;
    ASSERT_EQ(RunDriverOperation(config(), operation, *section), DriverOperationResult::Done);
    EXPECT_STREQ(section->GetAttribute("SrvOpt"), "SVexa kind=2 mode=1");
    std::map<std::string, std::string> recorded = Recorded();
    EXPECT_EQ(recorded["kind"], "2");
    EXPECT_EQ(recorded["mode"], "1");
    EXPECT_EQ(recorded["driver"], "c:\\drivers\\a.dll");
    EXPECT_EQ(recorded["options"], "-old");
    EXPECT_EQ(recorded["window"], std::to_string(reinterpret_cast<std::uintptr_t>(&window)));
    EXPECT_EQ(recorded["device"], "VX300");
    EXPECT_EQ(recorded["project"], host.folder + "\\demoDebug.prj");
    EXPECT_EQ(recorded["little-endian"], "0");

    DriverOperation configure = Operation(0, kXdiConfigure);
    configure.configuration = nullptr;
    ASSERT_EQ(RunDriverOperation(config(), configure, *section), DriverOperationResult::Done);
    EXPECT_STREQ(section->GetAttribute("SrvOpt"), "SVexa kind=0 mode=0");
    recorded = Recorded();
    EXPECT_EQ(recorded["options"], "SVexa kind=2 mode=1");
    EXPECT_EQ(recorded["little-endian"], "0");
}

TEST_F(DriverOperationTest, ServerOptionsAreNeverCut) {
    InstallConfigurator();
    DriverOperation operation = Operation(1, kXdiConfigure);
    operation.driverPath = std::string(300, 'd');
    // At the limit they go to the configurator whole.
    section->SetAttribute("SrvOpt", std::string(4095, 'o').c_str());
    ASSERT_EQ(RunDriverOperation(config(), operation, *section), DriverOperationResult::Done);
    std::map<std::string, std::string> recorded = Recorded();
    EXPECT_EQ(recorded["options"], std::string(4095, 'o'));
    EXPECT_EQ(recorded["driver"], std::string(259, 'd'));
    EXPECT_EQ(recorded["little-endian"], "1");

    // Beyond it, the configurator is not called and the stored options stay.
    const std::string tooLong(4096, 'o');
    section->SetAttribute("SrvOpt", tooLong.c_str());
    platform::RemoveFile(host.folder + "\\SVexa.txt");
    EXPECT_EQ(RunDriverOperation(config(), operation, *section),
              DriverOperationResult::OptionsTooLong);
    EXPECT_EQ(std::string(section->GetAttribute("SrvOpt")), tooLong);
    EXPECT_FALSE(platform::PathExists(host.folder + "\\SVexa.txt"));

    // A configurator that fills the whole field leaves it without a terminating zero: the
    // options it gave are not taken.
    section->SetAttribute("SrvOpt", "fill");
    EXPECT_EQ(RunDriverOperation(config(), operation, *section),
              DriverOperationResult::ReturnedTooLong);
    EXPECT_STREQ(section->GetAttribute("SrvOpt"), "fill");
}

TEST_F(DriverOperationTest, NothingChangesWithoutAConfigurator) {
    EXPECT_EQ(RunDriverOperation(config(), Operation(0, kXdiConfigure), *section),
              DriverOperationResult::NoConfigurator);
    EXPECT_STREQ(section->GetAttribute("SrvOpt"), "-old");
    // A library of that name without the export.
    InstallConfigurator(StagedPath("DevCat.dll"));
    EXPECT_EQ(RunDriverOperation(config(), Operation(0, kXdiConfigure), *section),
              DriverOperationResult::NoConfigurator);
    EXPECT_STREQ(section->GetAttribute("SrvOpt"), "-old");
    // Only the host folder's copy counts, never one that a search for the bare name finds.
    InstallConfigurator();
    ASSERT_TRUE(platform::SetCurrentFolder(host.folder));
    config().hostFolder.clear();
    EXPECT_EQ(RunDriverOperation(config(), Operation(0, kXdiConfigure), *section),
              DriverOperationResult::NoConfigurator);
    EXPECT_STREQ(section->GetAttribute("SrvOpt"), "-old");
}

}  // namespace
