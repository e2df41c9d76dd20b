// What the pages and the settings command share across the sheet.
#pragma once

// Set by a page when the user changes a setting that needs a rebuild; cleared by ShowSettings
// before the sheet opens and read after it has closed.
extern int g_bSettingsChanged;

// The message a page sends (not posts) to its sheet when it applies modified settings:
// WM_USER + 100, both parameters 0.
inline constexpr unsigned kSettingsAppliedMessage = 0x464;
