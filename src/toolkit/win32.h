// The system headers of the window toolkit, in the order they build on each other. Only
// src/toolkit and src/ui include this (and src/platform its own).
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>
