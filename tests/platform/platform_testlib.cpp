// A library that the library tests load by path: one C function.
#ifdef _WIN32
#define PLATFORM_TESTLIB_EXPORT extern "C" __declspec(dllexport)
#else
#define PLATFORM_TESTLIB_EXPORT extern "C" __attribute__((visibility("default")))
#endif

PLATFORM_TESTLIB_EXPORT int platform_testlib_answer(int question) {
    return 2 * question + 1;
}
