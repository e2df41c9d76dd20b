// A sample AGDI driver: its marker refuses every initialisation.
#include "driver_export.h"

DRIVER_EXPORT int AG_Init(int code, void* data) {
    (void)code;
    (void)data;
    return 0;
}
