// The window parts of the settings' templates (owner-drawn lists, drag lists, in-place controls,
// child panels), registered with the toolkit before the sheet opens.
#pragma once

namespace ui {

// Registers every template's window extension; does its work once.
void RegisterWindowExtensions();

}  // namespace ui
