// The registered target drivers: on Linux in a registry file of the test's own, under Wine in the
// test prefix's real registry, whose driver keys each test leaves empty.
#include "debug/target_driver_registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "debug/driver_kinds.h"
#include "debug/driver_validation.h"
#include "interface/plugin_interface.h"
#include "platform/concurrent_tools.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "support/fake_host.h"

namespace {

using Entries = std::vector<DriverEntry>;

// The result of the lookup is used without a null check, so pass only one of the known kinds.
const char* KeyOf(int kind) {
    return FindDriverKind(kind)->registryKey;
}

std::string SampleDriver(const char* name) {
    return StagedPath("drivers\\" + std::string(name) + ".dll");
}

// Each test starts and ends with empty driver keys. The members are set up before the
// constructor's body runs, so on Linux the registry file is already the test's own when the keys
// are emptied.
class DriverRegistryTest : public ::testing::Test {
protected:
    DriverRegistryTest() { EmptyDriverKeys(); }
    // The body runs before the members are destroyed, so the keys are emptied while the
    // environment still names this test's file. The hook has to go because it holds a pointer to
    // this object.
    ~DriverRegistryTest() override {
        EmptyDriverKeys();
        platform::SetDialogHook(nullptr);
        RemoveTree(folder_);
    }

    // Deletes the values and leaves the keys themselves, going through the same table of kinds
    // that the registry code is tested with.
    static void EmptyDriverKeys() {
        for (const DriverKind& kind : kDriverKinds) {
            for (const platform::RegistryValue& value :
                 platform::ReadRegistryValues(kind.registryKey)) {
                platform::DeleteRegistryValue(kind.registryKey, value.name);
            }
        }
    }

    // Records the text and answers with a default value. Call it before constructing a registry
    // whose messages matter, since they come from the constructor.
    void CaptureMessages() {
        platform::SetDialogHook([this](const platform::DialogRequest& request) {
            messages_.push_back(request.text);
            return platform::DialogAnswer{};
        });
    }

    // The order of these members matters: the file path is built from the folder, and the
    // environment setting from the file path.
    std::string folder_ = MakeTempFolder("vexa-drivers-");
    std::string file_ = folder_ + "\\registry";
#ifndef _WIN32
    platform_test::ScopedEnv registryFile_{"LODESTAR_REGISTRY", platform::NativePath(file_)};
#endif
    std::vector<std::string> messages_;
};

// Indexes 0, 1 and 3 are taken, so the first new driver fills the gap at 2 and the next one gets
// 4.
TEST_F(DriverRegistryTest, AddTakesTheSmallestFreeIndex) {
    TargetDriverRegistry registry;
    ASSERT_TRUE(registry.Available());
    for (const char* name : {"0", "1", "3"}) {
        ASSERT_TRUE(platform::WriteRegistryString(KeyOf(kJdiDriver), name,
                                                  std::string("c:\\j") + name + ".dll"));
    }
    EXPECT_EQ(registry.AddDriver("c:\\two.dll", kJdiDriver), 2);
    EXPECT_EQ(registry.AddDriver("c:\\four.dll", kJdiDriver), 4);
    // Every kind counts on its own.
    EXPECT_EQ(registry.AddDriver("c:\\r.dll", kRdiDriver), 0);
    // A value of another type holds its index too.
    ASSERT_TRUE(platform::WriteRegistryNumber(KeyOf(kAgdiDriver), "0", 1));
    EXPECT_EQ(registry.AddDriver("c:\\a.dll", kAgdiDriver), 1);

    // An empty path and one of 260 characters are refused with -1; 259 characters is the longest
    // accepted.
    for (const std::string& bad : {std::string(), std::string(260, 'x')}) {
        EXPECT_EQ(registry.AddDriver(bad, kRdiDriver), -1) << bad.size();
    }
    // Neither 3 nor -1 is a driver kind, so there is no key to write to.
    EXPECT_EQ(registry.AddDriver("c:\\x.dll", 3), -1);
    EXPECT_EQ(registry.AddDriver("c:\\x.dll", -1), -1);
    // Index 1 also shows that the refused calls above stored nothing: only "c:\r.dll" holds an
    // index of this kind.
    EXPECT_EQ(registry.AddDriver(std::string(259, 'x'), kRdiDriver), 1);
}

// The drivers are added in mixed order on purpose. The list must come out grouped by kind, and by
// rising index inside a kind.
TEST_F(DriverRegistryTest, EnumerationGoesRdiAgdiJdi) {
    TargetDriverRegistry registry;
    EXPECT_TRUE(registry.EnumerateDrivers().empty());
    registry.AddDriver("c:\\j0.dll", kJdiDriver);
    registry.AddDriver("c:\\a0.dll", kAgdiDriver);
    registry.AddDriver("c:\\r0.dll", kRdiDriver);
    registry.AddDriver("c:\\j1.dll", kJdiDriver);
    registry.AddDriver("c:\\r1.dll", kRdiDriver);
    EXPECT_EQ(registry.EnumerateDrivers(), (Entries{
                                               {"c:\\r0.dll", kRdiDriver, 0},
                                               {"c:\\r1.dll", kRdiDriver, 1},
                                               {"c:\\a0.dll", kAgdiDriver, 0},
                                               {"c:\\j0.dll", kJdiDriver, 0},
                                               {"c:\\j1.dll", kJdiDriver, 1},
                                           }));
}

// A value counts only if its name is a plain decimal index and its data is a string of fewer than
// 260 characters. "00" is refused although it would read as 0, which is already taken here. The
// index comes from the name and not from the position, so the second driver found is number 3.
TEST_F(DriverRegistryTest, EnumerationSkipsWhatIsNoDriver) {
    TargetDriverRegistry registry;
    const char* key = KeyOf(kRdiDriver);
    ASSERT_TRUE(platform::WriteRegistryString(key, "0", "c:\\good.dll"));
    ASSERT_TRUE(platform::WriteRegistryString(key, "00", "c:\\leading zero.dll"));
    ASSERT_TRUE(platform::WriteRegistryNumber(key, "1", 5));
    ASSERT_TRUE(platform::WriteRegistryString(key, "2", std::string(260, 'p')));
    ASSERT_TRUE(platform::WriteRegistryString(key, "3", "c:\\also good.dll"));
    ASSERT_TRUE(platform::WriteRegistryString(key, "99999999999", "c:\\huge.dll"));
    ASSERT_TRUE(platform::WriteRegistryString(key, "driver", "c:\\named.dll"));
    ASSERT_TRUE(platform::WriteRegistryString(key, "-1", "c:\\negative.dll"));
    EXPECT_EQ(registry.EnumerateDrivers(),
              (Entries{{"c:\\good.dll", kRdiDriver, 0}, {"c:\\also good.dll", kRdiDriver, 3}}));
}

// Path, kind and index must all match the stored value, and the path is compared with regard to
// case. This keeps an outdated entry from removing a driver that has since taken its index.
TEST_F(DriverRegistryTest, RemoveNeedsTheExactPath) {
    TargetDriverRegistry registry;
    ASSERT_EQ(registry.AddDriver("c:\\Drivers\\r.dll", kRdiDriver), 0);
    ASSERT_EQ(registry.AddDriver("c:\\Drivers\\s.dll", kRdiDriver), 1);
    EXPECT_FALSE(registry.RemoveDriver({"c:\\drivers\\r.dll", kRdiDriver, 0}));
    // Index 1 exists but holds "s.dll", so the entry does not match.
    EXPECT_FALSE(registry.RemoveDriver({"c:\\Drivers\\r.dll", kRdiDriver, 1}));
    EXPECT_FALSE(registry.RemoveDriver({"c:\\Drivers\\r.dll", kJdiDriver, 0}));
    EXPECT_FALSE(registry.RemoveDriver({"c:\\Drivers\\r.dll", 7, 0}));
    EXPECT_EQ(registry.EnumerateDrivers().size(), 2u);
    EXPECT_TRUE(registry.RemoveDriver({"c:\\Drivers\\r.dll", kRdiDriver, 0}));
    EXPECT_FALSE(registry.RemoveDriver({"c:\\Drivers\\r.dll", kRdiDriver, 0}));
    // Removal does not renumber: "s.dll" stays at index 1 and leaves a gap at 0.
    EXPECT_EQ(registry.EnumerateDrivers(), (Entries{{"c:\\Drivers\\s.dll", kRdiDriver, 1}}));
    // The freed index is the next one taken.
    EXPECT_EQ(registry.AddDriver("c:\\t.dll", kRdiDriver), 0);
}

TEST_F(DriverRegistryTest, KindKeysCarryTheirDoubledBackslash) {
    TargetDriverRegistry registry;
    registry.AddDriver("c:\\a.dll", kAgdiDriver);
    // Listing the drivers creates the kinds' keys that are missing.
    registry.EnumerateDrivers();
    // The literal's four backslashes are two in the key's name. Windows treats them as one
    // separator, while the file used on Linux keeps both.
    std::vector<platform::RegistryValue> values = platform::ReadRegistryValues(
        "Software\\Lodestar\\Lodestar3\\Debuggers\\VexaDebugger\\TargetDlls\\\\AGDIs");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, "0");
    EXPECT_EQ(values[0].text, "c:\\a.dll");
#ifndef _WIN32
    // The registry file keeps the name as written; a single backslash names another key.
    EXPECT_TRUE(platform::ReadRegistryValues(
                    "Software\\Lodestar\\Lodestar3\\Debuggers\\VexaDebugger\\TargetDlls\\AGDIs")
                    .empty());
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(file_, text));
    // The file writes each backslash of a name twice, so the doubled one appears as four
    // characters, which takes eight in a literal. The quote added below makes the match reach the
    // end of the key's name.
    for (const char* key :
         {"VexaDebugger", "VexaDebugger\\\\TargetDlls\\\\", "TargetDlls\\\\\\\\RDIs",
          "TargetDlls\\\\\\\\JDIs", "TargetDlls\\\\\\\\AGDIs"}) {
        EXPECT_NE(text.find(std::string(key) + "\""), std::string::npos) << key << "\n" << text;
    }
#endif
}

#ifndef _WIN32
// A registry without its keys must stay usable as an object: listing gives nothing, adding gives
// -1 and removing gives false.
TEST_F(DriverRegistryTest, KeysThatCannotBeMadeAreReported) {
    // The registry file would have to live below a file.
    ASSERT_TRUE(platform::WriteWholeFile(folder_ + "\\plain", "x"));
    // "plain" is a file, so no folder of that name can be made to hold the registry. This setting
    // takes the place of the fixture's for the rest of the test.
    platform_test::ScopedEnv unusable{"LODESTAR_REGISTRY",
                                      platform::NativePath(folder_ + "\\plain\\registry")};
    CaptureMessages();
    TargetDriverRegistry registry;
    EXPECT_FALSE(registry.Available());
    // One construction reports the same text twice.
    EXPECT_EQ(messages_, (std::vector<std::string>(2, "Not found key in the Registry Table!")));
    EXPECT_TRUE(registry.EnumerateDrivers().empty());
    EXPECT_EQ(registry.AddDriver("c:\\r.dll", kRdiDriver), -1);
    EXPECT_FALSE(registry.RemoveDriver({"c:\\r.dll", kRdiDriver, 0}));
}
#endif

TEST_F(DriverRegistryTest, ARegistryOpenedAgainSeesWhatWasAdded) {
    CaptureMessages();
    TargetDriverRegistry registry;
    EXPECT_TRUE(registry.Available());
    EXPECT_EQ(registry.AddDriver("c:\\r.dll", kRdiDriver), 0);
    // A second, separate object finds the driver while the first still exists, so the entry is in
    // the registry itself and not just in the first object's memory.
    EXPECT_EQ(TargetDriverRegistry().EnumerateDrivers(), (Entries{{"c:\\r.dll", kRdiDriver, 0}}));
    EXPECT_TRUE(messages_.empty());
}

// Processes that change the registry at the same moment lose nothing: each change reads, edits
// and writes the registry whole, and a driver's free index is found and taken in one step.
TEST_F(DriverRegistryTest, ProcessesThatChangeItAtOnceLoseNothing) {
    constexpr int kProcesses = 6;
    constexpr int kEach = 30;
    const std::string key = "Software\\VexaGccSettingTests\\Concurrent";
    const std::string child = platform::QuoteArgument(BuildTreePath(DRIVER_REGISTRY_CHILD));
    TargetDriverRegistry registry;  // the keys exist before the children start
    ASSERT_TRUE(registry.Available());
    platform::MachineTools tools;
    std::vector<int> ids;
    for (int process = 0; process < kProcesses; ++process) {
        const platform::Result<int> id =
            tools.Start(child + " p" + std::to_string(process) + " " + std::to_string(kEach) + " " +
                            platform::QuoteArgument(key),
                        "");
        ASSERT_TRUE(id) << id.Why();
        ids.push_back(*id);
    }
    while (std::optional<platform::ConcurrentTools::Ended> ended = tools.WaitForAny(4096)) {
        EXPECT_EQ(ended->exitCode, 0u) << ended->output;
    }

    std::set<std::string> written;
    for (const platform::RegistryValue& value : platform::ReadRegistryValues(key)) {
        written.insert(value.name);
        platform::DeleteRegistryValue(key, value.name);
    }
    std::set<std::string> paths;
    std::set<int> indexes;
    for (const DriverEntry& entry : registry.EnumerateDrivers()) {
        paths.insert(entry.path);
        indexes.insert(entry.index);
    }
    std::set<std::string> expectedNames;
    std::set<std::string> expectedPaths;
    std::set<int> expectedIndexes;
    for (int process = 0; process < kProcesses; ++process) {
        for (int i = 0; i < kEach; ++i) {
            const std::string name = "p" + std::to_string(process) + "-" + std::to_string(i);
            expectedNames.insert(name);
            expectedPaths.insert("Z:\\drivers\\" + name + ".dll");
            expectedIndexes.insert(process * kEach + i);
        }
    }
    EXPECT_EQ(written.size(), expectedNames.size());
    EXPECT_EQ(paths.size(), expectedPaths.size());
    EXPECT_EQ(written, expectedNames);
    EXPECT_EQ(paths, expectedPaths);
    EXPECT_EQ(indexes, expectedIndexes);
}

// The plug-in opens its registry when the host takes its table.
TEST_F(DriverRegistryTest, LoadingThePlugInOpensTheKeys) {
    const std::string plugin = StagedPath(LibraryName("VexaGccSetting", ".so"));
    platform::LibraryHandle library = platform::OpenLibrary(plugin);
    ASSERT_NE(library, nullptr) << plugin;
    auto getInterface =
        reinterpret_cast<GetInterfaceFunction>(platform::FindSymbol(library, "GetInterface"));
    ASSERT_NE(getInterface, nullptr);
    // This call is the step under test; the file is read only after the library is closed again.
    ASSERT_NE(getInterface(), nullptr);
    platform::CloseLibrary(library);
#ifndef _WIN32
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(file_, text));
    // The closing quote in the search text makes sure that the parent key itself was created, not
    // just a key below it.
    EXPECT_NE(text.find("VexaDebugger\\\\TargetDlls\\\\\""), std::string::npos) << text;
#endif
}

TEST(ValidateDriver, TellsTheKindFromTheExports) {
    struct Case {
        std::string path;
        int kind;
    };
    // A library that exports the markers of both AGDI and JDI counts as AGDI. One without known
    // markers, a missing file and an empty path all give -1, so the result alone does not tell why
    // a file was refused.
    const Case cases[] = {
        {SampleDriver("SampleRDI"), kRdiDriver},
        {SampleDriver("SampleJDI"), kJdiDriver},
        {SampleDriver("SampleAGDI"), kAgdiDriver},
        {SampleDriver("SampleAGDIJDI"), kAgdiDriver},
        {StagedPath("DevCat.dll"), -1},
        {StagedPath("drivers\\Missing.dll"), -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidateDriver(c.path), c.kind) << c.path;
    }
    EXPECT_TRUE(DriverLoads(SampleDriver("SampleJDI")));
    EXPECT_FALSE(DriverLoads(StagedPath("drivers\\Missing.dll")));
    EXPECT_FALSE(DriverLoads(""));
}

// Follows a driver the whole way: the kind found from its exports chooses the key it is stored
// under, and the listing gives the same kind back.
TEST_F(DriverRegistryTest, ALibraryWithAgdiAndJdiMarkersIsRegisteredAsAgdi) {
    TargetDriverRegistry registry;
    const std::string path = SampleDriver("SampleAGDIJDI");
    const int kind = ValidateDriver(path);
    ASSERT_EQ(kind, kAgdiDriver);
    ASSERT_EQ(registry.AddDriver(path, kind), 0);
    EXPECT_EQ(registry.EnumerateDrivers(), (Entries{{path, kAgdiDriver, 0}}));
    EXPECT_STREQ(DriverKindName(kind), "AGDI");
    // An unknown code still gets a printable name, whereas an unknown name gives -1. Names are
    // matched with regard to case, so "jdi" is not found.
    EXPECT_STREQ(DriverKindName(5), "Unknown");
    EXPECT_EQ(DriverKindCode("JDI"), kJdiDriver);
    EXPECT_EQ(DriverKindCode("jdi"), -1);
}

}  // namespace
