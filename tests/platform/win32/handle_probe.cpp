// Started by the inheritance tests: prints, for each handle value given as an argument, whether
// that handle is open in this process ("HANDLE open" or "HANDLE closed").
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        HANDLE handle = reinterpret_cast<HANDLE>(std::strtoull(argv[i], nullptr, 10));
        DWORD flags = 0;
        std::printf("%s %s\n", argv[i], GetHandleInformation(handle, &flags) ? "open" : "closed");
    }
    std::fflush(stdout);
    return 0;
}
