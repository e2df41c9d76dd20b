// Arguments with host-form paths in the spelling the machine's tools read.
#include <gmock/gmock.h>

#include "platform/native_arguments.h"
#include "platform/scoped_env.h"

namespace {

#ifndef _WIN32

TEST(NativeArguments, PathsInsideArgumentsTakeTheSystemsSpelling) {
    // With the variable unset, drive Z is the root folder, so the expected paths do not depend on
    // the environment of the machine.
    platform_test::ScopedEnv driveZ{"LODESTAR_DRIVE_Z", std::nullopt};
    struct Case {
        const char* argument;
        const char* native;
    };
    // Only the path within an argument changes: option letters, text before "=" and a trailing
    // ",--cref" stay. Quotes and blanks around or in a path are kept, and names outside ASCII pass
    // through unchanged.
    const Case cases[] = {
        {R"(Z:\work\src\main.c)", "/work/src/main.c"},
        {R"(-IZ:\work\inc)", "-I/work/inc"},
        {R"(-I.\inc)", "-I./inc"},
        {R"(.\Debug\main.o)", "./Debug/main.o"},
        {R"(-Wa,-adhlns=Z:\work\l\a.lst)", "-Wa,-adhlns=/work/l/a.lst"},
        {R"(-Wl,-Map=.\Debug\a.map,--cref)", "-Wl,-Map=./Debug/a.map,--cref"},
        {"-DNAME=1", "-DNAME=1"},
        {"-O2", "-O2"},
        {R"(-DPATH="Z:\a b\c")", R"(-DPATH="/a b/c")"},
        {"", ""},
        {R"(源文件\主.c)", "源文件/主.c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::NativeArgument(c.argument), c.native) << c.argument;
    }
    std::vector<platform::PathMapping> mappings;
    // The result is ignored here. Each call adds to the list without clearing it, and records only
    // the path, not the option in front of it.
    platform::NativeArgument(R"(-Wa,-adhlns=Z:\l\a.lst)", &mappings);
    platform::NativeArgument(R"(.\Debug\a.o)", &mappings);
    ASSERT_EQ(mappings.size(), 2u);
    EXPECT_EQ(mappings[0].host, R"(Z:\l\a.lst)");
    EXPECT_EQ(mappings[0].native, "/l/a.lst");
    EXPECT_EQ(mappings[1].native, "./Debug/a.o");
}

#else

TEST(NativeArguments, WindowsToolsReadTheHostsOwnForm) {
    // Nothing is converted on Windows, not even the relative path inside an option.
    for (const char* argument : {R"(Z:\work\src\main.c)", R"(-I.\inc)", "-O2"}) {
        EXPECT_EQ(platform::NativeArgument(argument), argument);
    }
}

#endif

}  // namespace
