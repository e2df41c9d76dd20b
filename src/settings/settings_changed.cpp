/*
 * Defines the one rebuild flag, which starts out as 0.
 */
#include "settings/settings_changed.h"

int g_bSettingsChanged = 0;
