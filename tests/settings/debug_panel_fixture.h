// The debug page's panels over fake controls, with the plug-in in process: the configuration's
// own "VEXA_Debug" and "VEXA_Output" as the working copies, the registered drivers in a registry
// file of the test's own (Linux) or in the test prefix's real registry, whose driver keys each
// test leaves empty (Wine), and the file dialogs answered by the test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "debug/driver_kinds.h"
#include "debug/target_driver_registry.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "settings/dialog_logic.h"
#include "settings/settings_context.h"
#include "support/fake_controls.h"
#include "support/plugin_fixture.h"

// A dialog's window as its logic sees it, over fake controls.
class FakeDialogSite final : public DialogSite {
public:
    Controls& DialogControls() override { return controls; }
    platform::WindowHandle DialogWindow() override { return nullptr; }
    void EndDialog(int) override {}
    FakeControls controls;
};

class DebugPanelTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        EmptyDriverKeys();
        configuration = NewConfiguration("Debug");
        table->OpenProject(host.root, "Debug");
        debug = configuration->FindChild("VEXA_Debug");
        output = configuration->FindChild("VEXA_Output");
        AnswerFileDialogs({});
    }
    void TearDown() override {
        EmptyDriverKeys();
        RemoveTree(registryFolder_);
        PluginTest::TearDown();
    }

    static void EmptyDriverKeys() {
        for (const DriverKind& kind : kDriverKinds) {
            for (const platform::RegistryValue& value :
                 platform::ReadRegistryValues(kind.registryKey)) {
                platform::DeleteRegistryValue(kind.registryKey, value.name);
            }
        }
    }

    // File dialogs take these answers in turn (none: cancelled; beyond them: cancelled) and are
    // recorded; message boxes are recorded in messages.
    void AnswerFileDialogs(std::vector<std::optional<std::string>> answers) {
        answers_ = std::move(answers);
        platform::SetDialogHook([this](const platform::DialogRequest& request) {
            platform::DialogAnswer answer;
            if (request.kind != platform::DialogRequest::Kind::OpenFile) {
                messages.push_back(request.text);
            } else {
                fileDialogs.push_back(request);
                if (!answers_.empty()) {
                    answer.path = answers_.front();
                    answers_.erase(answers_.begin());
                }
            }
            return answer;
        });
    }

    // Something for a panel's library checks and file checks to find.
    static std::string SampleDriver(const char* name) {
        return StagedPath("drivers\\" + std::string(name) + ".dll");
    }

    // What the panels report to the page.
    std::function<void()> Counter() {
        return [this] { ++modifications; };
    }

    ProjectElement* configuration = nullptr;
    ProjectElement* debug = nullptr;
    ProjectElement* output = nullptr;
    std::vector<platform::DialogRequest> fileDialogs;
    int modifications = 0;

private:
    std::vector<std::optional<std::string>> answers_;
    std::string registryFolder_ = MakeTempFolder("vexa-panel-registry-");
#ifndef _WIN32
    platform_test::ScopedEnv registryFile_{"LODESTAR_REGISTRY",
                                           platform::NativePath(registryFolder_ + "\\registry")};
#endif

protected:
    TargetDriverRegistry registry;
    SettingsContext context = [this] {
        SettingsContext made{config(), TheApp().host, TheApp().disk};
        made.drivers = &registry;
        made.hostInfo = &info;
        return made;
    }();
};
