// What a page tells its sheet across the windows.
#pragma once

// The message a page sends (not posts) to its sheet when it applies modified settings:
// WM_USER + 100, both parameters 0.
inline constexpr unsigned kSettingsAppliedMessage = 0x464;
