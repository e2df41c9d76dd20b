// clean removes the objects, the image and the map; clean --all also what clean leaves of what the
// build made, and nothing that it did not make. Through the staged toolchain shim, so Linux only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "lodestar_runner.h"
#include "platform/platform.h"

namespace {

#ifndef _WIN32
namespace fs = std::filesystem;
using Names = std::set<std::string>;

class LodestarCleanTest : public testing::Test {
protected:
    void SetUp() override {
        lodestar.Ok({"new", "Debug"});
        ASSERT_TRUE(
            platform::WriteWholeFile(lodestar.Folder().Inside("main.c"),
                                     "int main(void) { return 0; }\nvoid _start(void) {}\n"));
        lodestar.Ok({"file", "add", "main.c"});
        lodestar.Ok({"set", "config/VEXA_Output", "OutHex", "hex"});
        lodestar.Ok({"set", "config/VEXA_CParam", "List", "1"});
        lodestar.Ok({"build"});
        // What the build did not make, in the folder where it writes.
        ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("Debug\\notes.txt"), "x\n"));
        ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("Debug\\other.o"), "x\n"));
    }

    Names InOutputFolder() const {
        Names names;
        for (const auto& entry : fs::directory_iterator(lodestar.Native("Debug"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    LodestarRunner lodestar;
};

TEST_F(LodestarCleanTest, CleanLeavesWhatTheIdesCleanLeaves) {
    ASSERT_EQ(InOutputFolder(),
              (Names{".vexa_log", "compile_commands.json", "demo.eep", "demo.elf", "demo.hex",
                     "demo.map", "main.d", "main.lst", "main.o", "notes.txt", "other.o"}));
    lodestar.Ok({"clean"});
    EXPECT_EQ(InOutputFolder(), (Names{".vexa_log", "compile_commands.json", "demo.eep", "demo.hex",
                                       "main.d", "main.lst", "notes.txt", "other.o"}));
}

TEST_F(LodestarCleanTest, CleanAllRemovesEverythingTheBuildMadeAndNothingElse) {
    lodestar.Ok({"clean", "--all"});
    EXPECT_EQ(InOutputFolder(), (Names{"notes.txt", "other.o"}));
    EXPECT_TRUE(platform::PathExists(lodestar.Folder().Inside("main.c")));
    // The next build makes it all again.
    lodestar.Ok({"build"});
    EXPECT_TRUE(InOutputFolder().contains("demo.hex"));
    EXPECT_EQ(lodestar.Run({"clean", "--everything"}).status, 2);
}
#endif

}  // namespace
