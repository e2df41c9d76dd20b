// The plug-in as the host sees it: a library loaded by path whose one export gives the table.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "interface/plugin_interface.h"
#include "support/fake_host.h"

namespace {

std::string PluginPath() {
    return StagedPath(LibraryName("VexaGccSetting", ".so"));
}

TEST(PluginModule, LoadsAndHandsOutOneTable) {
    // Taking the table opens the driver registry: a file of the test's own on Linux.
    const std::string folder = MakeTempFolder("vexa-module-");
    platform_test::ScopedEnv registry{"LODESTAR_REGISTRY",
                                      platform::NativePath(folder + "\\registry")};
    platform::LibraryHandle library = platform::OpenLibrary(PluginPath());
    ASSERT_NE(library, nullptr) << PluginPath();
    auto getInterface =
        reinterpret_cast<GetInterfaceFunction>(platform::FindSymbol(library, "GetInterface"));
    ASSERT_NE(getInterface, nullptr);
    PluginInterface* table = getInterface();
    ASSERT_NE(table, nullptr);

    int (*runCommand)(const char*, const char*, char*, int,
                      int*) = [](const char*, const char*, char*, int, int*) { return 7; };
    table->RunCommand = runCommand;
    EXPECT_EQ(getInterface(), table);
    EXPECT_EQ(table->RunCommand, runCommand);
    EXPECT_NE(table->Init, nullptr);
    EXPECT_NE(table->NextIncludeFolder, nullptr);
    EXPECT_EQ(table->ShowSettings(nullptr), -1);
    EXPECT_EQ(table->Reserved4(), 0);
    EXPECT_EQ(table->HostReserved12, nullptr);
    EXPECT_EQ(table->DeviceSelected, nullptr);
    platform::CloseLibrary(library);
    RemoveTree(folder);
}

}  // namespace
