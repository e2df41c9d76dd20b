// The plug-in's build entries over a project on disk, with the tools of fake_tools.h behind the
// host's RunCommand and the fake make and objdump programs in the toolchain folder.
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/fake_tools.h"
#include "platform/platform.h"
#include "support/plugin_fixture.h"

// The folder that holds the fake tools under the eight tool names, host form.
inline std::string FakeToolchainFolder() {
    return BuildTreePath(FAKE_TOOLCHAIN_FOLDER);
}

class FakeBuildTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        BuildConfig& c = config();
        c.toolchainFolder = FakeToolchainFolder();
        c.compilerPath = c.toolchainFolder + "\\mcore-elf-gcc.exe";
        c.assemblerPath = c.toolchainFolder + "\\mcore-elf-as.exe";
        c.linkerPath = c.toolchainFolder + "\\mcore-elf-ld.exe";
        c.archiverPath = c.toolchainFolder + "\\mcore-elf-ar.exe";
        c.toolchainPresent = 1;
        table->RunCommand = FakeTools::Run;
        debug = NewConfiguration("Debug");
    }

    void TearDown() override {
        table->RunCommand = nullptr;
        PluginTest::TearDown();
    }

    std::string InProject(const std::string& relative) const {
        return host.folder + "\\" + relative;
    }

    // Writes a file of the project folder, making its folders, with an old time.
    void WriteFile(const std::string& relative, const std::string& text = "int x;\n") {
        std::string path = InProject(relative);
        for (std::size_t slash = path.find('\\', host.folder.size() + 1);
             slash != std::string::npos; slash = path.find('\\', slash + 1)) {
            platform::MakeFolder(path.substr(0, slash));
        }
        ASSERT_TRUE(platform::WriteWholeFile(path, text)) << path;
        ASSERT_TRUE(platform::SetLastWriteTime(path, kOld));
    }

    // A file of the project, written to disk and added as the host adds one.
    ProjectElement* Source(const std::string& relative, ProjectElement* group = nullptr) {
        WriteFile(relative);
        return NewFile(relative.c_str(), group);
    }

    // Announces the project as loaded, as the host does after adding its elements.
    void Open() { table->OpenProject(host.root, "Debug"); }

    // A build (or rebuild) with what it printed and ran kept apart from earlier ones.
    int Build(int rebuild = 0) {
        host.output.clear();
        tools.calls.clear();
        messages.clear();
        return table->BuildProject(rebuild);
    }

    std::string Output() const {
        std::string all;
        for (const std::string& text : host.output) {
            all += text;
        }
        return all;
    }

    // Makes a file newer than everything the fake tools wrote so far.
    void Touch(const std::string& relative) {
        ASSERT_TRUE(platform::SetLastWriteTime(InProject(relative), kNew));
    }

    static int Flag(const ProjectElement* element, const char* key) {
        int value = 0;
        element->GetAttributeInt(key, &value);
        return value;
    }

    static ProjectElement* OutputSection(ProjectElement* configuration) {
        return configuration->FindChild("VEXA_Output");
    }

    FakeTools tools;
    ProjectElement* debug = nullptr;

    // Times before and after anything the fake tools write during a test.
    static constexpr platform::FileTime kOld{130000000000000000};
    static constexpr platform::FileTime kNew{170000000000000000};
};
