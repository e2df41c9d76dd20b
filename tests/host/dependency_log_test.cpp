// The dependency log's records: what is written reads back, later records replace earlier ones,
// and a log that is cut off or damaged keeps every record before the damage.
#include "dependency_log.h"

#include <gtest/gtest.h>

namespace {

// The bytes of a log after a change: the record it replaces retired, its records appended.
void Apply(std::string& bytes, const DependencyLog::Append& change) {
    if (change.retire) {
        bytes[*change.retire] = DependencyLog::kRetiredByte;
    }
    bytes += change.records;
}

const DependencyTable kTable = {
    {".\\src\\main.c", {"inc\\board.h", "inc\\led.h", "Z:\\tools\\include\\stdint.h"}},
    {".\\src\\my file.c", {"inc\\board.h", "inc\\\x80\xfe.h"}},
    {"src\\startup.s", {}},
};

TEST(DependencyLog, WhatIsWrittenReadsBackWithLaterRecordsReplacingEarlierOnes) {
    const std::string bytes = DependencyLog::Compacted(kTable);
    ASSERT_TRUE(bytes.starts_with(DependencyLog::kHeader));
    DependencyLog log = DependencyLog::Read(bytes);
    EXPECT_EQ(log.Table(), kTable);
    EXPECT_FALSE(log.Damage());
    EXPECT_EQ(log.Size(), bytes.size());

    // A change that changes nothing writes nothing; a change writes its paths once.
    EXPECT_TRUE(log.Change(".\\src\\main.c", kTable.at(".\\src\\main.c")).Empty());
    std::string changed = bytes;
    Apply(changed, log.Change(".\\src\\main.c", {"inc\\led.h", "inc\\new.h"}));
    Apply(changed, log.Change(".\\src\\new.c", {"inc\\new.h"}));
    Apply(changed, log.Change(".\\src\\my file.c", {}));
    EXPECT_EQ(log.Size(), changed.size());
    const std::string appended = changed.substr(bytes.size());
    DependencyTable expected = kTable;
    expected[".\\src\\main.c"] = {"inc\\led.h", "inc\\new.h"};
    expected[".\\src\\new.c"] = {"inc\\new.h"};
    expected[".\\src\\my file.c"] = {};
    EXPECT_EQ(log.Table(), expected);
    EXPECT_EQ(DependencyLog::Read(changed).Table(), expected);
    EXPECT_FALSE(DependencyLog::Read(changed).Damage());
    // A log written before records were retired is read as it was: the later record counts.
    EXPECT_EQ(DependencyLog::Read(bytes + appended).Table(), expected);
    EXPECT_LT(DependencyLog::Compacted(expected).size(), changed.size());
    EXPECT_EQ(DependencyLog::Read(DependencyLog::Compacted(expected)).Table(), expected);

    EXPECT_EQ(DependencyLog::Read(DependencyLog::kHeader).Table(), DependencyTable());
    EXPECT_FALSE(DependencyLog::Read(DependencyLog::kHeader).Damage());
}

// The ends of the records of a log of one source after another, each with its own paths.
struct Logged {
    std::string bytes;
    std::vector<std::size_t> ends;  // where the records of each source end
    std::vector<std::string> sources;
};

Logged LogOfThreeSources() {
    Logged logged;
    DependencyLog log;
    logged.bytes = std::string(DependencyLog::kHeader);
    for (const char* source : {"a.c", "b.c", "c.c"}) {
        Apply(logged.bytes, log.Change(source, {std::string(source) + ".h", "common.h"}));
        logged.ends.push_back(logged.bytes.size());
        logged.sources.push_back(source);
    }
    return logged;
}

// The sources whose records lie wholly within the first size bytes.
DependencyTable Before(const Logged& logged, std::size_t size) {
    DependencyTable table;
    for (std::size_t i = 0; i < logged.ends.size() && logged.ends[i] <= size; ++i) {
        table[logged.sources[i]] = {logged.sources[i] + ".h", "common.h"};
    }
    return table;
}

bool EndsARecord(const Logged& logged, std::size_t size) {
    DependencyLog log = DependencyLog::Read(logged.bytes.substr(0, size));
    return !log.Damage();
}

// Cut at every byte: the records before the cut are kept, and the log says it was cut off
// unless the cut falls between two records.
TEST(DependencyLog, ATruncatedLogKeepsTheRecordsBeforeTheCut) {
    const Logged logged = LogOfThreeSources();
    int boundaries = 0;
    for (std::size_t size = DependencyLog::kHeader.size(); size < logged.bytes.size(); ++size) {
        const DependencyLog log = DependencyLog::Read(logged.bytes.substr(0, size));
        EXPECT_EQ(log.Table(), Before(logged, size)) << size;
        if (log.Damage()) {
            EXPECT_NE(log.Damage()->find("cut off"), std::string::npos) << *log.Damage();
            EXPECT_LT(log.Size(), size);
        } else {
            EXPECT_EQ(log.Size(), size);
            ++boundaries;
        }
    }
    // After the header and after each of the ten records but the last: the paths a.c, a.c.h,
    // common.h, b.c, b.c.h, c.c and c.c.h, and three deps records.
    EXPECT_EQ(boundaries, 10);
    EXPECT_TRUE(EndsARecord(logged, logged.ends[0]));
}

// A changed byte anywhere after the header makes its record and everything after it unread; a
// file that is no log holds nothing.
TEST(DependencyLog, ACorruptedLogKeepsTheRecordsBeforeTheDamage) {
    const Logged logged = LogOfThreeSources();
    for (std::size_t at = DependencyLog::kHeader.size(); at < logged.bytes.size(); ++at) {
        std::string bytes = logged.bytes;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        const DependencyLog log = DependencyLog::Read(bytes);
        ASSERT_TRUE(log.Damage()) << at;
        EXPECT_LE(log.Size(), at) << at;
        EXPECT_EQ(log.Table(), Before(logged, log.Size())) << at;
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case foreign[] = {
        {"empty", ""},
        {"cut in the header", std::string(DependencyLog::kHeader.substr(0, 5))},
        {"another file", "{\"name\": \"LodestarProject\"}\n" + logged.bytes},
    };
    for (const Case& c : foreign) {
        const DependencyLog log = DependencyLog::Read(c.bytes);
        EXPECT_TRUE(log.Table().empty()) << c.name;
        ASSERT_TRUE(log.Damage()) << c.name;
        EXPECT_EQ(log.Size(), 0u) << c.name;
    }
}

// Checking a log without its records finds what reading it finds: the same damage at the same
// byte, cut anywhere or changed in any byte, and the same size of a sound one.
TEST(DependencyLog, ACheckFindsTheDamageThatAReadFinds) {
    const Logged logged = LogOfThreeSources();
    std::vector<std::string> logs = {"", std::string(DependencyLog::kHeader), logged.bytes};
    for (std::size_t size = 0; size < logged.bytes.size(); ++size) {
        logs.push_back(logged.bytes.substr(0, size));
    }
    for (std::size_t at = DependencyLog::kHeader.size(); at < logged.bytes.size(); ++at) {
        std::string bytes = logged.bytes;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        logs.push_back(bytes);
    }
    // A path recorded twice, and a deps record of a path not recorded, with sound checksums.
    DependencyLog twice;
    std::string doubled(DependencyLog::kHeader);
    Apply(doubled, twice.Change("a.c", {"a.h"}));
    const std::string pathRecord = doubled.substr(DependencyLog::kHeader.size(), 8 + 1 + 3);
    logs.push_back(doubled + pathRecord);
    logs.push_back(std::string(DependencyLog::kHeader) +
                   doubled.substr(DependencyLog::kHeader.size() + 2 * (8 + 1 + 3)));
    for (const std::string& bytes : logs) {
        const DependencyLog read = DependencyLog::Read(bytes);
        const DependencyLog checked = DependencyLog::Check(bytes);
        EXPECT_EQ(checked.Damage(), read.Damage()) << bytes.size();
        EXPECT_EQ(checked.Size(), read.Size()) << bytes.size();
        EXPECT_TRUE(checked.Numbers().empty());
    }
    EXPECT_EQ(DependencyLog::Read(doubled + pathRecord).Damage().value_or("").find("twice") !=
                  std::string::npos,
              true);
}

// Sources recorded again and again, each change retiring the record it replaces: cut at every
// length, or with any bit of the last record changed, the log never gives a source an earlier
// record in place of its last one. A source whose last record is lost has none, and is compiled.
TEST(DependencyLog, ACutOrDamagedTailNeverBringsBackAnEarlierRecord) {
    DependencyLog log;
    std::string bytes(DependencyLog::kHeader);
    const std::vector<std::pair<std::string, std::vector<std::string>>> changes = {
        {"a.c", {"a.h"}},      {"b.c", {"b.h", "common.h"}}, {"a.c", {"b.h"}},      {"c.c", {}},
        {"b.c", {"common.h"}}, {"a.c", {"a.h", "new.h"}},    {"c.c", {"common.h"}}, {"b.c", {}},
        {"a.c", {"a.h"}},
    };
    for (const auto& [source, prerequisites] : changes) {
        Apply(bytes, log.Change(source, prerequisites));
    }
    const DependencyTable last = log.Table();
    ASSERT_EQ(DependencyLog::Read(bytes).Table(), last);
    const auto holdsOnlyLastRecords = [&](const std::string& read) {
        const DependencyLog log = DependencyLog::Read(read);
        for (const auto& [source, prerequisites] : log.Table()) {
            if (last.at(source) != prerequisites) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
        EXPECT_TRUE(holdsOnlyLastRecords(bytes.substr(0, size))) << "cut at " << size;
    }
    // The last record is a.c's; changed in any bit of any byte, a.c has no record.
    const std::size_t lastRecord = bytes.size() - (8 + 1 + 4 + 4 + 4);
    for (std::size_t at = lastRecord; at < bytes.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            const DependencyLog read = DependencyLog::Read(changed);
            EXPECT_TRUE(holdsOnlyLastRecords(changed)) << at << " bit " << bit;
            EXPECT_EQ(read.Table().count("a.c"), 0u) << at << " bit " << bit;
            EXPECT_TRUE(read.Damage()) << at << " bit " << bit;
        }
    }
}

}  // namespace
