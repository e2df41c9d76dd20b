// The user commands page ("用户", template 1008): up to two programs to run before each compile,
// before the build and after it.
#pragma once

#include <array>
#include <string>

#include "settings/property_page.h"
#include "settings/settings_context.h"

class CUserPage : public CVexaPropertyPage {
public:
    static constexpr int kTemplate = 1008;

    // One point of the build: its key and the ids of its two rows (check box, edit, "选择…").
    struct Group {
        const char* key;
        std::array<int, 2> enable;
        std::array<int, 2> command;
        std::array<int, 2> browse;
    };
    static constexpr Group kGroups[] = {
        {"BfC", {1009, 1011}, {1017, 1018}, {1016, 1019}},
        {"BfB", {1015, 1030}, {1028, 1031}, {1029, 1032}},
        {"AfB", {1033, 1036}, {1034, 1037}, {1035, 1038}},
    };

    CUserPage(SettingsContext& context, ProjectElement* userSection);

    void LoadFromElement() override;
    void SaveToElement() override;
    void RestoreDefaults() override;
    void OnCommand(int id, ControlEvent event) override;
    void DoDataExchange(DataExchange& exchange) override;

    // The two programs of each group, in the order of kGroups.
    std::array<std::array<int, 2>, 3> enabled{};
    std::array<std::array<std::string, 2>, 3> commands;

private:
    void Browse(std::size_t group, std::size_t row);

    SettingsContext& context_;
    ProjectElement* section_;
};
