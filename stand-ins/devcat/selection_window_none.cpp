// Without windows the catalogue has no selection window: asking for one only preselects the
// device named (devcat.cpp).
#include "selection.h"

void* OpenSelectionWindow(const char*, const char*, void*) {
    return nullptr;
}
