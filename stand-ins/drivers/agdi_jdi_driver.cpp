// A sample library with the markers of two kinds, AGDI and JDI; AGDI's marker decides.
#include "driver_export.h"

DRIVER_EXPORT int AG_Init(int code, void* data) {
    (void)code;
    (void)data;
    return 0;
}

DRIVER_EXPORT void* GetJDI() {
    return nullptr;
}
