#include "builder/command_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/command_hash.h"
#include "support/fake_file_system.h"

namespace {

using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

const CommandRecord kMain{0x0123456789abcdefull, platform::FileTime{133000000000000001}};
const CommandRecord kUtil{0xfedcba9876543210ull, platform::FileTime{133000000000000002}};
const CommandRecord kNewMain{0x1111111111111111ull, platform::FileTime{133000000000000003}};

std::string Log(std::initializer_list<std::pair<const char*, CommandRecord>> records) {
    std::string text(kCommandLogHeader);
    for (const auto& [name, record] : records) {
        text += CommandLogLine(name, record);
    }
    return text;
}

TEST(CommandLogFormat, RecordsReadBackAsWritten) {
    const CommandLogContents read = ReadCommandLog(Log({{"main.o", kMain}, {"my app.elf", kUtil}}));
    EXPECT_TRUE(read.known);
    EXPECT_EQ(read.damaged, 0u);
    EXPECT_THAT(read.records,
                UnorderedElementsAre(Pair("main.o", kMain), Pair("my app.elf", kUtil)));
    EXPECT_EQ(CommandLogLine("main.o", kMain).size(), CommandLogLineSize("main.o"));
}

TEST(CommandLogFormat, TheLastSoundRecordOfAnOutputCounts) {
    EXPECT_THAT(
        ReadCommandLog(Log({{"main.o", kMain}, {"util.o", kUtil}, {"main.o", kNewMain}})).records,
        UnorderedElementsAre(Pair("main.o", kNewMain), Pair("util.o", kUtil)));
    // A damaged later record is passed over: the one before it stays, and the time it holds no
    // longer matches the output that the later command made.
    std::string damaged = CommandLogLine("main.o", kNewMain);
    damaged[12] = damaged[12] == '0' ? '1' : '0';
    const CommandLogContents read = ReadCommandLog(Log({{"main.o", kMain}}) + damaged);
    EXPECT_THAT(read.records, UnorderedElementsAre(Pair("main.o", kMain)));
    EXPECT_EQ(read.damaged, 1u);
}

TEST(CommandLogFormat, ACutOffRecordIsNoRecordWhereverItWasCut) {
    const std::string before = Log({{"main.o", kMain}});
    const std::string last = CommandLogLine("util.o", kUtil);
    for (std::size_t kept = 0; kept < last.size(); ++kept) {
        const CommandLogContents read = ReadCommandLog(before + last.substr(0, kept));
        EXPECT_THAT(read.records, UnorderedElementsAre(Pair("main.o", kMain))) << kept;
        EXPECT_EQ(read.damaged, kept == 0 ? 0u : 1u) << kept;
    }
    // A file cut inside its header holds nothing.
    for (std::size_t kept = 0; kept < kCommandLogHeader.size(); ++kept) {
        EXPECT_FALSE(ReadCommandLog(before.substr(0, kept)).known) << kept;
    }
}

TEST(CommandLogFormat, NoChangedByteOfARecordReadsAsAnotherRecord) {
    const std::string line = CommandLogLine("main.o", kMain);
    for (std::size_t at = 0; at + 1 < line.size(); ++at) {
        for (char replacement : {'0', '7', 'a', 'f', 'F', 'x', ' ', '\n', '\r', '\0'}) {
            if (line[at] == replacement) {
                continue;
            }
            std::string changed = line;
            changed[at] = replacement;
            const CommandLogContents read =
                ReadCommandLog(std::string(kCommandLogHeader) + changed);
            EXPECT_THAT(read.records, IsEmpty()) << at << " " << int{replacement};
            EXPECT_GE(read.damaged, 1u);
        }
    }
}

TEST(CommandLogFormat, GarbageLinesArePassedOverAndTheRecordsAfterThemRead) {
    std::string text(kCommandLogHeader);
    text += "\n";
    text += std::string("\0\xff\xfe garbage\r\n", 13);
    text += CommandLogLine("main.o", kMain);
    text += "00000000 0000000000000000 0000000000000000 util.o\n";  // a wrong checksum
    text += std::string(100000, 'x') + "\n";
    text += CommandLogLine("util.o", kUtil);
    const CommandLogContents read = ReadCommandLog(text);
    EXPECT_THAT(read.records, UnorderedElementsAre(Pair("main.o", kMain), Pair("util.o", kUtil)));
    EXPECT_EQ(read.damaged, 4u);
}

TEST(CommandLogFormat, AForeignFileHoldsNoRecords) {
    const std::string records = CommandLogLine("main.o", kMain);
    for (const std::string& text :
         {records, "# vexa command log 2\n" + records, "# VEXA COMMAND LOG 1\n" + records,
          std::string(), "\n" + Log({{"main.o", kMain}})}) {
        const CommandLogContents read = ReadCommandLog(text);
        EXPECT_FALSE(read.known) << text;
        EXPECT_THAT(read.records, IsEmpty()) << text;
    }
}

TEST(CommandLogFormat, NamesThatALineCannotHoldAreNotWritten) {
    for (const char* name : {"", "a\nb.o", "a\rb.o", "tab\t.o", "del\x7f.o"}) {
        EXPECT_EQ(CommandLogLine(name, kMain), "") << name;
    }
}

TEST(CommandLogFormat, TheCompactLogHoldsEachRecordOnceInNameOrder) {
    const std::string text = CompactCommandLog({{"util.o", kUtil}, {"main.o", kMain}});
    EXPECT_EQ(text, Log({{"main.o", kMain}, {"util.o", kUtil}}));
}

TEST(CommandHash, EveryChangeOfTheTextChangesIt) {
    const std::string command = "\"gcc\" -DA=1 -O2 \"src\\main.c\" -o \"Debug\\main.o\"";
    EXPECT_EQ(CommandHash(command), CommandHash(std::string(command)));
    for (std::size_t at = 0; at < command.size(); ++at) {
        std::string changed = command;
        changed[at] ^= 1;
        EXPECT_NE(CommandHash(changed), CommandHash(command)) << at;
        EXPECT_NE(CommandHash(command.substr(0, at)), CommandHash(command)) << at;
    }
    EXPECT_NE(CommandHash(std::string(9, '\0')), CommandHash(std::string(8, '\0')));
}

// The logs on disk keep these values: the hash of a text never changes.
TEST(CommandHash, KeepsTheValuesThatStoredLogsHold) {
    using namespace std::string_literals;
    EXPECT_EQ(CommandHash(""), 0x16E132362BF98EBDull);
    EXPECT_EQ(CommandHash("a"), 0xE4E2CFC89E61FF1Cull);
    EXPECT_EQ(CommandHash("\"gcc\" -O2 \"src\\main.c\" -o \"Debug\\main.o\"\0inc\\a.h\0inc\\b.h"s),
              0x29623B4BE57B4E02ull);
}

class CommandLogTest : public testing::Test {
protected:
    static constexpr const char* kFolder = "C:\\p\\Debug\\";
    static std::string In(const char* name) { return std::string(kFolder) + name; }
    static std::string LogPath() { return In(kCommandLogName); }

    // The log as a new build reads it.
    CommandLog Reopened() {
        CommandLog log;
        log.Open(disk, kFolder);
        return log;
    }
    bool Matches(const char* name, std::uint64_t hash) {
        return Reopened().Matches(name, hash, disk.LastWriteTime(In(name)));
    }
    std::string LogText() {
        std::string text;
        disk.ReadFile(LogPath(), text);
        return text;
    }

    FakeFileSystem disk;
};

TEST_F(CommandLogTest, AnOutputMatchesTheCommandThatMadeItAndNoOther) {
    disk.Create(In("main.o"), "object");
    CommandLog log = Reopened();
    EXPECT_FALSE(log.Matches("main.o", 1, disk.LastWriteTime(In("main.o")))) << "no record yet";
    log.Record("main.o", 1);
    EXPECT_TRUE(Matches("main.o", 1));
    EXPECT_FALSE(Matches("main.o", 2));
    EXPECT_FALSE(Matches("util.o", 1));
}

// A tool that made its output anew and was stopped before its record was written leaves the
// record of the earlier output: the time tells them apart.
TEST_F(CommandLogTest, AnOutputMadeAgainWithoutARecordIsOutOfDate) {
    disk.Create(In("main.o"), "made by 1");
    Reopened().Record("main.o", 1);
    disk.Tick();
    disk.Create(In("main.o"), "made by 2, stopped");
    EXPECT_FALSE(Matches("main.o", 1));
    disk.RemoveFile(In("main.o"));
    EXPECT_FALSE(Reopened().Matches("main.o", 1, std::nullopt));
}

TEST_F(CommandLogTest, OutputsThatDoNotExistAreNotRecorded) {
    Reopened().Record("main.o", 1);
    EXPECT_FALSE(disk.Exists(LogPath()));
    CommandLog none;
    none.Open(disk, "");
    disk.Create("main.o");
    none.Record("main.o", 1);
    EXPECT_FALSE(none.Matches("main.o", 1, disk.LastWriteTime("main.o")));
}

TEST_F(CommandLogTest, RecordsAreAppendedAndTheLastOneWins) {
    disk.Create(In("main.o"));
    disk.Create(In("util.o"));
    CommandLog log = Reopened();
    log.Record("main.o", 1);
    log.Record("util.o", 5);
    const std::string twoRecords = LogText();
    Reopened().Record("main.o", 2);
    EXPECT_EQ(LogText().substr(0, twoRecords.size()), twoRecords) << "appended";
    EXPECT_TRUE(Matches("main.o", 2));
    EXPECT_FALSE(Matches("main.o", 1));
    EXPECT_TRUE(Matches("util.o", 5));
}

TEST_F(CommandLogTest, ALogThatGrowsIsWrittenAnewWithItsLiveRecords) {
    disk.Create(In("main.o"));
    disk.Create(In("util.o"));
    Reopened().Record("util.o", 7);
    CommandLog log = Reopened();
    for (std::uint64_t hash = 1; hash <= 100; ++hash) {
        log.Record("main.o", hash);
    }
    const std::size_t live = CompactCommandLog(ReadCommandLog(LogText()).records).size();
    EXPECT_LE(LogText().size(), 2 * live + CommandLogLineSize("main.o"));
    EXPECT_TRUE(Matches("main.o", 100));
    EXPECT_TRUE(Matches("util.o", 7));
}

TEST_F(CommandLogTest, ACutOffOrForeignLogIsWrittenAnewByTheNextRecord) {
    disk.Create(In("main.o"));
    disk.Create(In("util.o"));
    Reopened().Record("main.o", 1);
    for (const std::string& bad : {LogText().substr(0, LogText().size() - 3),
                                   std::string("not a log\n"), std::string("\xff\xfe")}) {
        disk.Create(LogPath(), bad);
        Reopened().Record("util.o", 2);
        const CommandLogContents read = ReadCommandLog(LogText());
        EXPECT_TRUE(read.known);
        EXPECT_EQ(read.damaged, 0u);
        EXPECT_TRUE(Matches("util.o", 2));
        EXPECT_FALSE(Matches("main.o", 1)) << "its record was cut off";
    }
}

}  // namespace
