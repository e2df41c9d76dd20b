// The toolchain store loaded as the real library it is, from a folder of the test's own.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/fake_host.h"
#include "toolchain/toolchain_record.h"

namespace {

// Puts a copy of the staged library into a temporary folder, so that the text and settings files
// beside it belong to one test alone. A test writes its records first and then reads them through
// the library.
class ToolchainStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempFolder("vexa-store-");
        std::string library;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // library.
        ASSERT_TRUE(platform::ReadWholeFile(StagedPath("opt\\Toolset.dll"), library));
        store = folder + "\\Toolset.dll";
        ASSERT_TRUE(platform::WriteWholeFile(store, library));
    }
    void TearDown() override { RemoveTree(folder); }

    // Writes the records text next to the library copy, replacing what an earlier call wrote.
    void Records(const std::string& text) {
        ASSERT_TRUE(platform::WriteWholeFile(folder + "\\Toolset.txt", text));
    }

    std::string folder;
    std::string store;
};

TEST_F(ToolchainStoreTest, PicksTheNamedRecordOrTheFirst) {
    Records("A|x|y|inc1?inc2|bin1?bin2|z*B|x|y||binB|z");
    ToolchainRecord b = ReadToolchainRecord("B", store, "Vexagcc");
    EXPECT_EQ(b.name, "B");
    EXPECT_EQ(b.binFolders, "binB");
    // No record is called C, so the first one, A, is returned.
    ToolchainRecord c = ReadToolchainRecord("C", store, "Vexagcc");
    EXPECT_EQ(c.name, "A");
    EXPECT_EQ(c.includeFolders, "inc1?inc2");
    EXPECT_EQ(c.binFolders, "bin1?bin2");
}

TEST_F(ToolchainStoreTest, ShortRecordsAreCompleted) {
    Records("A|x");
    ToolchainRecord a = ReadToolchainRecord("A", store, "Vexagcc");
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.field1, "x");
    EXPECT_EQ(a.binFolders, "");
    EXPECT_EQ(a.field5, "");
}

TEST_F(ToolchainStoreTest, ThousandsOfRecords) {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        // Gives records such as T7|||inc|bin7|, each closed by "*": the fifth field carries the
        // number, which shows that the right record was found deep in the text.
        text += "T" + std::to_string(i) + "|||inc|bin" + std::to_string(i) + "|*";
    }
    Records(text);
    EXPECT_EQ(ReadToolchainRecord("T4321", store, "Vexagcc").binFolders, "bin4321");
}

TEST_F(ToolchainStoreTest, AnEmptyStoreNamesTheHostsOwnToolchainAndSetsTheDefault) {
    Records("");
    ToolchainRecord record = ReadToolchainRecord("A", store, "Avrgcc");
    std::string exe = platform::ExecutablePath();
    // Keeps the executable's folder with its backslash: C:\app\host.exe gives
    // C:\app\Build\vexa-elf-gcc\bin.
    EXPECT_EQ(record.binFolders, exe.substr(0, exe.rfind('\\') + 1) + "Build\\vexa-elf-gcc\\bin");
    EXPECT_EQ(record.name, "");
    std::string settings;
    ASSERT_TRUE(platform::ReadWholeFile(folder + "\\Toolset.settings", settings));
    EXPECT_EQ(settings, "Vexagcc=default\n");
}

// Unlike a store without records, a library that is not there does not lead to the host's own
// toolchain: the folders stay empty.
TEST_F(ToolchainStoreTest, AMissingStoreGivesAnEmptyRecord) {
    ToolchainRecord record = ReadToolchainRecord("A", folder + "\\none.dll", "Vexagcc");
    EXPECT_EQ(record.name, "");
    EXPECT_EQ(record.binFolders, "");
}

}  // namespace
