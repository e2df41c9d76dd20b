// A sample JDI driver: its marker hands out no interface.
#include "driver_export.h"

DRIVER_EXPORT void* GetJDI() {
    return nullptr;
}
