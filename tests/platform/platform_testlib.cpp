// A library that the library tests load by path: one C function.
#include "platform/library_export.h"

extern "C" VEXA_EXPORT int platform_testlib_answer(int question) {
    return 2 * question + 1;
}
