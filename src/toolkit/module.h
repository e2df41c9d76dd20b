// The module whose resources the windows are made from: the one that holds this code (the
// plug-in, or a test program that links it), whichever process loaded it.
#pragma once

#include "toolkit/win32.h"

namespace toolkit {

HINSTANCE ResourceModule();

// Registers the common controls' window classes once.
void InitCommonControlsOnce();

}  // namespace toolkit
