// Saving a file safely: what a save keeps (permissions, the link that names the file), what it
// refuses (a read-only file), what it leaves alone (whatever is planted beside the file, other hard
// links) and what it cleans up (temporary files of processes that have ended).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/platform.h"
#include "platform/test_folder.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// No system gives out this process id, so a temporary name with it belongs to an ended process.
constexpr const char* kEndedProcess = "99999999";

class SafeSaveTest : public ::testing::Test {
protected:
    std::string Read(const std::string& path) const {
        std::string text;
        EXPECT_TRUE(platform::ReadWholeFile(path, text)) << path;
        return text;
    }
    fs::path Native(const std::string& name) const { return platform::NativePath(folder / name); }
    Strings Names() const {
        Strings names = platform::ListFolder(folder.Path());
        std::sort(names.begin(), names.end());
        return names;
    }

    platform_test::TestFolder folder;
    const std::string file = folder / "demo.prj";
};

TEST_F(SafeSaveTest, AReadOnlyFileIsRefusedAndStaysAsItWas) {
    ASSERT_TRUE(platform::WriteWholeFile(file, "old"));
    EXPECT_FALSE(platform::IsReadOnlyFile(file));
    fs::permissions(Native("demo.prj"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_TRUE(platform::IsReadOnlyFile(file));
    const platform::Result<void> refused = platform::ReplaceFileAtomically(file, "new");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Why(), "the file is read-only");
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Names(), Strings{"demo.prj"});

    fs::permissions(Native("demo.prj"), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(platform::IsReadOnlyFile(file));
    const platform::Result<void> saved = platform::ReplaceFileAtomically(file, "new");
    EXPECT_TRUE(saved) << saved.Why();
    EXPECT_FALSE(platform::IsReadOnlyFile(folder / "missing.prj")) << "no file, nothing to refuse";
}

TEST_F(SafeSaveTest, AFailureSaysWhy) {
    const platform::Result<void> missing =
        platform::ReplaceFileAtomically(folder / R"(missing\demo.prj)", "x");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.Why().empty());
    ASSERT_TRUE(platform::MakeFolder(file));
    const platform::Result<void> folderInPlace = platform::ReplaceFileAtomically(file, "x");
    EXPECT_FALSE(folderInPlace);
    EXPECT_EQ(folderInPlace.Why(), "not a regular file");
    EXPECT_EQ(Names(), Strings{"demo.prj"});
}

// Atomic replacement gives the saved name a new file; a rename cannot reach the file's other
// names, which keep the old contents.
TEST_F(SafeSaveTest, OtherHardLinksKeepTheOldContents) {
    ASSERT_TRUE(platform::WriteWholeFile(file, "old"));
    EXPECT_EQ(platform::HardLinkCount(file), 1u);
    fs::create_hard_link(Native("demo.prj"), Native("other.prj"));
    EXPECT_EQ(platform::HardLinkCount(file), 2u);
    ASSERT_TRUE(platform::ReplaceFileAtomically(file, "new"));
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Read(folder / "other.prj"), "old");
    EXPECT_EQ(platform::HardLinkCount(file), 1u);
    EXPECT_EQ(platform::HardLinkCount(folder / "missing.prj"), 0u);
}

// A save removes what killed saves of the same file left behind, once their process is gone; the
// temporary file of a process that runs, other files' temporary files, names that only look like
// temporary names, and folders stay.
TEST_F(SafeSaveTest, LeftoversOfEndedProcessesGoAndNothingElse) {
    const std::string self = std::to_string(platform::CurrentProcessId());
    const std::string ended = kEndedProcess;
    const Strings stale = {
        "demo.prj.tmp" + ended + ".0",                 // the earlier form: a counter
        "demo.prj.tmp" + ended + ".0123456789abcdef",  // the form of today
    };
    Strings kept = {
        "demo.prj.tmp" + self + ".0123456789abcdef",
        "demo.prj.tmp",
        "demo.prj.tmp" + ended,
        "demo.prj.tmp0" + ended + ".1",
        "demo.prj.tmp-" + ended + ".1",
        "demo.prj.tmpx.1",
        "demo.prj.tmp0.1",
        "demo.prj.tmp99999999999.1",
        "other.prj.tmp" + ended + ".1",
        "xdemo.prj.tmp" + ended + ".1",
    };
#ifndef _WIN32
    kept.push_back("demo.prj.tmp1.1");             // process 1 runs as long as the system does
    kept.push_back("demo.prj.tmp" + ended + ".");  // Windows drops a final dot of a name
#endif
    ASSERT_TRUE(platform::WriteWholeFile(file, "old"));
    for (const Strings* names : {&stale, static_cast<const Strings*>(&kept)}) {
        for (const std::string& name : *names) {
            ASSERT_TRUE(platform::WriteWholeFile(folder / name, "left over")) << name;
        }
    }
    const std::string folderName = "demo.prj.tmp" + ended + ".d";
    ASSERT_TRUE(platform::MakeFolder(folder / folderName));
    kept.push_back(folderName);

    ASSERT_TRUE(platform::ReplaceFileAtomically(file, "new"));
    kept.push_back("demo.prj");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(), kept);
    EXPECT_EQ(Read(file), "new");
}

#ifndef _WIN32
TEST_F(SafeSaveTest, ThePermissionsStayWhateverTheUmask) {
    for (const fs::perms mode :
         {fs::perms(0666), fs::perms(0600), fs::perms(0640), fs::perms(0604)}) {
        ASSERT_TRUE(platform::WriteWholeFile(file, "old"));
        fs::permissions(Native("demo.prj"), mode);
        ASSERT_TRUE(platform::ReplaceFileAtomically(file, "new"));
        EXPECT_EQ(fs::status(Native("demo.prj")).permissions(), mode)
            << std::oct << static_cast<int>(mode);
        EXPECT_EQ(Read(file), "new");
    }
}

// The save follows the link to the file it names and replaces that file; the link stays a link.
TEST_F(SafeSaveTest, ALinkIsFollowedAndStaysALink) {
    struct Case {
        const char* name;
        const char* link;  // made in the folder, "sub/" when the link is in sub
        std::vector<std::pair<std::string, std::string>> chain;  // link name, its text
        const char* saved;                                       // the file that gets the data
    } const cases[] = {
        {"absolute", "link.prj", {{"link.prj", ""}}, "real.prj"},
        {"relative from a subfolder",
         "sub/link.prj",
         {{"sub/link.prj", "../real.prj"}},
         "real.prj"},
        {"a chain",
         "second.prj",
         {{"second.prj", "first.prj"}, {"first.prj", "real.prj"}},
         "real.prj"},
        {"to a file not made yet", "link.prj", {{"link.prj", "later.prj"}}, "later.prj"},
    };
    for (const Case& c : cases) {
        platform_test::TestFolder here;
        const fs::path base = platform::NativePath(here.Path());
        fs::create_directory(base / "sub");
        ASSERT_TRUE(platform::WriteWholeFile(here / "real.prj", "old"));
        for (const auto& [name, text] : c.chain) {
            fs::create_symlink(text.empty() ? (base / "real.prj").string() : text, base / name);
        }
        const std::string link = platform::HostPath((base / c.link).string());
        EXPECT_EQ(platform::FullPath(platform::FinalFilePath(link)), here / c.saved) << c.name;
        ASSERT_TRUE(platform::ReplaceFileAtomically(link, "new")) << c.name;
        EXPECT_EQ(Read(here / c.saved), "new") << c.name;
        for (const auto& [name, text] : c.chain) {
            EXPECT_TRUE(fs::is_symlink(base / name)) << c.name << ": " << name;
        }
        const auto inSub = std::distance(fs::directory_iterator(base / "sub"), {});
        EXPECT_EQ(inSub, std::string(c.link).starts_with("sub/") ? 1 : 0)
            << c.name << ": nothing is left beside the link";
    }
}

TEST_F(SafeSaveTest, LinksInACircleAreRefused) {
    fs::create_symlink("b.prj", Native("a.prj"));
    fs::create_symlink("a.prj", Native("b.prj"));
    EXPECT_EQ(platform::FinalFilePath(folder / "a.prj"), folder / "a.prj");
    const platform::Result<void> circle = platform::ReplaceFileAtomically(folder / "a.prj", "new");
    EXPECT_FALSE(circle);
    EXPECT_FALSE(circle.Why().empty());
    EXPECT_TRUE(fs::is_symlink(Native("a.prj")));
}

// Links planted at temporary names, by the names a save used to pick, never lead the save to
// another file; the ones of an ended process go as names, and what they point to stays.
TEST_F(SafeSaveTest, LinksPlantedAtTemporaryNamesAreNeverFollowed) {
    const std::string victim = folder / "victim.txt";
    ASSERT_TRUE(platform::WriteWholeFile(victim, "precious"));
    ASSERT_TRUE(platform::WriteWholeFile(file, "old"));
    const std::string self = std::to_string(platform::CurrentProcessId());
    Strings planted;
    for (int counter = 0; counter < 4; ++counter) {
        planted.push_back("demo.prj.tmp" + self + "." + std::to_string(counter));
    }
    const std::string stale = std::string("demo.prj.tmp") + kEndedProcess + ".0";
    for (const std::string& name : planted) {
        fs::create_symlink(Native("victim.txt"), Native(name));
    }
    fs::create_symlink(Native("victim.txt"), Native(stale));

    ASSERT_TRUE(platform::ReplaceFileAtomically(file, "new"));
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_EQ(Read(file), "new");
    for (const std::string& name : planted) {
        EXPECT_TRUE(fs::is_symlink(Native(name))) << name;
    }
    EXPECT_FALSE(fs::is_symlink(Native(stale)));
}
#endif

}  // namespace
