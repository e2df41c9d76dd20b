// The settings command (slot 3): which sheet an element gets, and what reaches the project
// document when the sheet has closed.
#pragma once

#include "settings/settings_context.h"
#include "settings/settings_sheet.h"

// The sheet's windows: shows the sheet modally, the pages going through their protocol, and
// returns platform::kIdOk when the user confirmed, platform::kIdCancel otherwise.
class SheetWindows {
public:
    virtual ~SheetWindows() = default;
    virtual int Run(CVexaGccSettingDlg& sheet) = 0;
};

// Shows the settings of element: the project root ("LodestarProject") the current configuration's,
// a group ("Filter") the group's, any other element a file's. -1 when nothing could be shown or
// written back; 0 when project mode changed nothing; otherwise 1 when a change needs a rebuild
// (its session says so), else 3.
int ShowSettingsSheet(SettingsContext& context, ProjectElement* element, SheetWindows& windows);
