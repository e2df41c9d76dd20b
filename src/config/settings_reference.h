// The settings reference: every section and key of the settings table as Markdown, one table per
// section, for the README.
#pragma once

#include <string>

std::string SettingsReference();
