// A page's sheet for the page logic in tests: controls in memory, and what the page told the sheet.
#pragma once

#include <initializer_list>

#include "settings/property_page.h"
#include "support/fake_controls.h"

class FakePageSite final : public PageSite {
public:
    // Controls of every id that is used.
    FakePageSite() = default;
    // Only these controls.
    explicit FakePageSite(std::initializer_list<int> ids) : controls(ids) {}

    Controls& DialogControls() override { return controls; }
    platform::WindowHandle DialogWindow() override { return nullptr; }
    void EndDialog(int) override {}
    void SetPageModified() override { modified = true; }
    void SendSettingsApplied() override { ++applied; }

    FakeControls controls;
    bool modified = false;
    int applied = 0;  // settings-applied messages sent
};
