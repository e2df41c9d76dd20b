// A sample RDI driver: its marker hands out no procedure vector.
#include "driver_export.h"

DRIVER_EXPORT void* WinRDI_GetRDIProcVec() {
    return nullptr;
}
