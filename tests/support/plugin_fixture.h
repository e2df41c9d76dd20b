#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "plugin/application.h"
#include "plugin/entries.h"
#include "support/fake_host.h"

// The plug-in's entries, called in process as a host would, over a fresh project each time.
class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The plug-in's message boxes are answered here, never shown.
        platform::SetDialogHook([this](const platform::DialogRequest& request) {
            messages.push_back(request.text);
            return platform::DialogAnswer{};
        });
        TheApp().build = {};
        TheApp().dependencyCursor = {};
        TheApp().includeFolderCursor = {};
        table->Init(&info);
    }

    void TearDown() override { platform::SetDialogHook(nullptr); }

    // Creates a configuration as the host does: the element first, then ElementCreated.
    ProjectElement* NewConfiguration(const char* name) {
        ProjectElement* configuration = host.AddConfiguration(name);
        table->ElementCreated(configuration);
        return configuration;
    }
    ProjectElement* NewFile(const char* path, ProjectElement* group = nullptr) {
        ProjectElement* file = host.AddFile(path, group);
        table->ElementCreated(file);
        return file;
    }

    BuildConfig& config() { return TheApp().config; }
    // What the build steps work with, as the build's entries hand it to them.
    BuildContext Build() { return TheApp().Build(); }

    PluginInterface* table = FillInterface();
    FakeHost host{table};
    HostInfo info = host.Info();
    std::vector<std::string> messages;  // texts of the message boxes shown
};
