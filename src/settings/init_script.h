// The initialisation script of the debug panels: chosen in a file dialog, stored relative to the
// project folder when it lies inside it, opened in the host's editor.
#pragma once

#include <string>

#include "platform/platform.h"
#include "settings/settings_context.h"

// Lets the user choose a script over owner and puts it into script; a cancelled dialog leaves
// script as it was. Either way script is then made project-relative.
void BrowseForInitScript(const SettingsContext& context, platform::WindowHandle owner,
                         std::string& script);

// Has the host open the script in its editor; nothing for an empty script.
void OpenInitScript(SettingsContext& context, const std::string& script);
