// How lodestar reads and saves the project file: what it refuses before it reads, a read-only
// project, a project behind a link, its permissions and its other names, leftovers of killed
// saves, and the reasons of failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lodestar_runner.h"
#include "platform/platform.h"
#include "project_file.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class LodestarSaveTest : public testing::Test {
protected:
    fs::path Native(const std::string& name) const { return lodestar.Native(name); }
    Strings Names() const {
        Strings names = platform::ListFolder(lodestar.Folder().Path());
        std::sort(names.begin(), names.end());
        return names;
    }

    LodestarRunner lodestar;
};

// A read-only project is refused by every command that may change it, which then writes nothing;
// the commands that only read it work as before.
TEST_F(LodestarSaveTest, AReadOnlyProjectIsRefusedByEveryCommandThatChangesIt) {
    lodestar.Ok({"new", "Debug"});
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("main.c"), "int x;\n"));
    fs::permissions(Native("demo.prj"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string before = lodestar.ProjectText();
    const Strings names = Names();
    const Strings changing[] = {
        {"set", "project", "A", "1"},
        {"config", "add", "Release"},
        {"file", "add", "main.c"},
        {"group", "add", "G"},
        {"build"},
        {"clean"},
    };
    for (const Strings& command : changing) {
        const LodestarResult result = lodestar.Run(command);
        EXPECT_EQ(result.status, 2) << command[0] << "\n" << result;
        EXPECT_TRUE(Says(result, "demo.prj: the project file is read-only; nothing was changed"))
            << result;
        EXPECT_EQ(lodestar.ProjectText(), before);
    }
    EXPECT_EQ(Names(), names) << "nothing beside the project either";
    EXPECT_EQ(lodestar.Ok({"get", "config", "Name"}), "Debug\n");
    EXPECT_EQ(lodestar.Ok({"show"}), before);
    fs::permissions(Native("demo.prj"), fs::perms::owner_write, fs::perm_options::add);
}

// A save replaces the file under the name it saves, so other names of the file keep what it
// held before; lodestar says so.
TEST_F(LodestarSaveTest, AProjectWithOtherHardLinksIsSavedAndSaysSo) {
    lodestar.Ok({"new", "Debug"});
    const std::string before = lodestar.ProjectText();
    fs::create_hard_link(Native("demo.prj"), Native("other.prj"));
    const LodestarResult result = lodestar.Run({"set", "project", "A", "1"});
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_TRUE(Says(result, "had 2 hard links; only this name holds the saved project")) << result;
    EXPECT_EQ(lodestar.Ok({"get", "project", "A"}), "1\n");
    std::string other;
    ASSERT_TRUE(platform::ReadWholeFile(lodestar.Folder().Inside("other.prj"), other));
    EXPECT_EQ(other, before);
    EXPECT_FALSE(Says(lodestar.Run({"set", "project", "A", "2"}), "hard links")) << "once";
}

// A save removes the temporary files that killed saves of the project left behind.
TEST_F(LodestarSaveTest, LeftoversOfKilledSavesAreRemovedByTheNextSave) {
    lodestar.Ok({"new", "Debug"});
    const Strings leftovers = {"demo.prj.tmp99999999.0", "demo.prj.tmp99999999.00ff00ff00ff00ff"};
    for (const std::string& name : leftovers) {
        ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside(name), "{ half a proj"));
    }
    lodestar.Ok({"set", "project", "A", "1"});
    for (const std::string& entry : Names()) {
        EXPECT_FALSE(entry.starts_with("demo.prj.tmp")) << entry;
    }
    EXPECT_EQ(lodestar.Ok({"get", "project", "A"}), "1\n");
}

// What is no regular file, or larger than the limit, is refused at once, before it is read.
TEST_F(LodestarSaveTest, NoRegularFileAndNoFileAboveTheLimitIsRead) {
    ASSERT_TRUE(platform::MakeFolder(lodestar.Folder().Inside("folder.prj")));
    std::vector<std::pair<std::string, std::string>> cases = {
        {lodestar.Native("folder.prj"), "cannot read the project file: not a regular file"},
#ifndef _WIN32
        {"/dev/zero", "cannot read the project file: not a regular file"},
#endif
    };
    // A file one byte above the limit, made without writing it (sparse where the system can).
    std::ofstream(Native("big.prj")).put('{');
    std::error_code made;
    fs::resize_file(Native("big.prj"), kMaxProjectFileSize + 1, made);
    if (!made) {
        cases.emplace_back(lodestar.Native("big.prj"),
                           "cannot read the project file: it holds 268435457 bytes, more than the "
                           "limit of 268435456");
    }
    for (const auto& [path, message] : cases) {
        for (const char* command : {"show", "set"}) {
            Strings arguments{path, command};
            if (std::string(command) == "set") {
                arguments.insert(arguments.end(), {"project", "A", "1"});
            }
            const LodestarResult result = lodestar.RunRaw(arguments);
            EXPECT_EQ(result.status, 2) << path << "\n" << result;
            EXPECT_TRUE(Says(result, path + ": " + message)) << result;
        }
    }
    if (!made) {
        EXPECT_EQ(fs::file_size(Native("big.prj")), kMaxProjectFileSize + 1);
    }
}

// A save that fails says why, in the system's words, and leaves nothing behind.
TEST_F(LodestarSaveTest, ASaveThatFailsSaysWhy) {
    lodestar.Ok({"new", "Debug"});
    const std::string before = lodestar.ProjectText();
#ifdef _WIN32
    // A reader that does not share deletion keeps the file from being replaced.
    std::ifstream reader(Native("demo.prj"));
    ASSERT_TRUE(reader.is_open());
    const LodestarResult result = lodestar.Run({"set", "project", "A", "1"});
    const std::string shown = lodestar.Native("demo.prj");
#else
    // The lock file's name fits the system's limit of 255 bytes for a name, the temporary file's
    // does not. The file lies in the temporary folder itself, so that its path stays within the
    // limit that the host's paths have.
    const std::string folder = platform::TempFolder();
    const std::string unique =
        lodestar.Folder().Path().substr(lodestar.Folder().Path().rfind('\\') + 1);
    const std::string name = unique + std::string(240 - 4 - unique.size(), 'p') + ".prj";
    const std::string path = folder + "\\" + name;
    if (platform::FullPath(path).empty()) {
        GTEST_SKIP() << "the temporary folder " << folder << " is too long for this case";
    }
    ASSERT_TRUE(platform::WriteWholeFile(path, before));
    const std::string shown = platform::NativePath(path);
    const LodestarResult result = lodestar.RunRaw({shown, "set", "project", "A", "1"});
    std::string after;
    EXPECT_TRUE(platform::ReadWholeFile(path, after));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(platform::RemoveFile(path));
    EXPECT_TRUE(platform::RemoveFile(path + ".lock"));
    for (const std::string& entry : platform::ListFolder(folder)) {
        EXPECT_FALSE(entry.starts_with(name + ".tmp")) << entry;
    }
#endif
    EXPECT_EQ(result.status, 2) << result;
    const std::string start = shown + ": cannot write the project file: ";
    const std::size_t at = result.output.find(start);
    ASSERT_NE(at, std::string::npos) << result;
    EXPECT_NE(result.output[at + start.size()], '\n') << "the reason follows";
#ifdef _WIN32
    reader.close();
#endif
    for (const std::string& entry : Names()) {
        EXPECT_EQ(entry.find(".tmp"), std::string::npos) << entry;
    }
}

TEST_F(LodestarSaveTest, APlugInThatCannotBeLoadedSaysWhy) {
    lodestar.Ok({"new", "Debug"});
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("fake.so"), "no library"));
    const LodestarResult result = lodestar.RunRaw(
        {"--plugin", lodestar.Native("fake.so"), lodestar.Native("demo.prj"), "show"});
    EXPECT_EQ(result.status, 2) << result;
    const std::string start =
        "cannot load the plug-in " + platform::FullPath(lodestar.Folder().Inside("fake.so")) + ": ";
    const std::size_t at = result.output.find(start);
    ASSERT_NE(at, std::string::npos) << result;
    EXPECT_NE(result.output[at + start.size()], '\n') << "the reason follows";
}

// A change that would nest the project deeper than its file can be read again is refused, with
// nothing written; the project still opens, and changes that stay within the limit are taken.
TEST_F(LodestarSaveTest, AChangeThatNestsTooDeeplyToBeReadAgainIsRefused) {
    lodestar.Ok({"new", "Debug"});
    // 254 groups in each other: the deepest one's attributes are 512 values deep, the most that
    // the reader takes.
    nlohmann::ordered_json project = nlohmann::ordered_json::parse(lodestar.ProjectText());
    nlohmann::ordered_json chain = nlohmann::ordered_json::array();
    for (int group = 254; group >= 1; --group) {
        nlohmann::ordered_json element = {{"name", "Filter"},
                                          {"attributes", {{"Name", "g" + std::to_string(group)}}},
                                          {"children", std::move(chain)}};
        chain = nlohmann::ordered_json::array({std::move(element)});
    }
    for (nlohmann::ordered_json& child : project["children"]) {
        if (child["name"] == "Files") {
            child["children"] = std::move(chain);
        }
    }
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.ProjectPath(), project.dump(2) + "\n"));
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("a.c"), "int a;\n"));
    const std::string before = lodestar.ProjectText();
    const Strings names = Names();

    const Strings refused[] = {
        {"group", "add", "deeper", "--parent", "g254"},
        {"file", "add", "a.c", "--group", "g254"},
        {"set", "group:g254/VEXA_CParam", "Misc", "-O2"},
#ifndef _WIN32
        // A value that is no UTF-8 is saved as its bytes, one level deeper; under Windows the
        // command line reaches lodestar through the code page, which takes no lone byte 0xFF.
        {"set", "group:g254", "Note", "\xff"},
#endif
    };
    for (const Strings& command : refused) {
        const LodestarResult result = lodestar.Run(command);
        EXPECT_EQ(result.status, 2) << command[0] << "\n" << result;
        EXPECT_TRUE(Says(result, "demo.prj: the change is refused: ")) << result;
        EXPECT_TRUE(Says(result, "too deep for the project file to be read again")) << result;
        EXPECT_TRUE(Says(result, "at most 512)")) << result;
        EXPECT_TRUE(Says(result, "; nothing was changed")) << result;
        EXPECT_EQ(lodestar.ProjectText(), before);
        EXPECT_EQ(Names(), names);
    }
    EXPECT_TRUE(Says(lodestar.Run({"group", "add", "deeper", "--parent", "g254"}),
                     "group \"deeper\" would lie 256 levels below the project"));

    lodestar.Ok({"set", "group:g254", "Note", "plain"});
    lodestar.Ok({"group", "add", "beside", "--parent", "g253"});
    EXPECT_EQ(lodestar.Ok({"get", "group:g254", "Note"}), "plain\n");
    EXPECT_EQ(lodestar.Ok({"get", "group:beside", "Name"}), "beside\n");
}

#ifndef _WIN32
// A project named through a link is saved into the file the link names; the link stays, and
// the lock lies beside the file itself, so that every name of the project shares it.
TEST_F(LodestarSaveTest, AProjectBehindALinkIsSavedWhereTheLinkPoints) {
    ASSERT_TRUE(platform::MakeFolder(lodestar.Folder().Inside("real")));
    fs::create_symlink("real/demo.prj", Native("link.prj"));
    const std::string link = lodestar.Native("link.prj");
    EXPECT_EQ(lodestar.RunRaw({link, "new", "Debug"}).status, 0);
    EXPECT_EQ(lodestar.RunRaw({link, "set", "project", "A", "1"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(Native("link.prj")));
    std::string saved;
    ASSERT_TRUE(platform::ReadWholeFile(lodestar.Folder().Inside("real\\demo.prj"), saved));
    EXPECT_NE(saved.find("\"A\": \"1\""), std::string::npos) << saved;
    EXPECT_TRUE(platform::IsFile(lodestar.Folder().Inside("real\\demo.prj.lock")));
    EXPECT_FALSE(platform::PathExists(lodestar.Folder().Inside("link.prj.lock")));
}

TEST_F(LodestarSaveTest, TheProjectKeepsItsPermissions) {
    lodestar.Ok({"new", "Debug"});
    for (const fs::perms mode : {fs::perms(0666), fs::perms(0600), fs::perms(0640)}) {
        fs::permissions(Native("demo.prj"), mode);
        lodestar.Ok({"set", "project", "A", std::to_string(static_cast<int>(mode))});
        EXPECT_EQ(fs::status(Native("demo.prj")).permissions(), mode)
            << std::oct << static_cast<int>(mode);
    }
}
#endif

}  // namespace
