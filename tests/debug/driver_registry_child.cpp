// A program that the registry tests start several times at once: it registers drivers and writes
// values into the per-user registry (LODESTAR_REGISTRY on Linux), each change a call of its own.
//
//   driver_registry_child NAME COUNT KEY
//
// For i from 0 to COUNT-1 it writes the string value "NAME-i" into KEY and registers the RDI
// driver "Z:\drivers\NAME-i.dll". Ends with 0 when every call reported success, else with 1
// after a line that says which failed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "debug/driver_kinds.h"
#include "debug/target_driver_registry.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: driver_registry_child NAME COUNT KEY\n", stderr);
        return 2;
    }
    const std::string name = argv[1];
    const int count = std::atoi(argv[2]);
    const std::string key = argv[3];
    TargetDriverRegistry registry;
    for (int i = 0; i < count; ++i) {
        const std::string entry = name + "-" + std::to_string(i);
        if (!platform::WriteRegistryString(key, entry, "v")) {
            std::printf("write %s failed\n", entry.c_str());
            return 1;
        }
        if (registry.AddDriver("Z:\\drivers\\" + entry + ".dll", kRdiDriver) < 0) {
            std::printf("add %s failed\n", entry.c_str());
            return 1;
        }
    }
    return 0;
}
