// Where the test programs find the child program and the test library, and how they read what it
// printed.
#pragma once

#include <string>
#include <vector>

namespace platform_test {

#ifdef _WIN32
inline constexpr char kExeSuffix[] = ".exe";
#else
inline constexpr char kExeSuffix[] = "";
#endif

// The folder of the running test program, in host form.
std::string TestBinFolder();

// The child program beside the test program.
std::string ChildPath();

// A command line that starts the child with the given arguments, each quoted as needed.
std::string ChildCommand(const std::vector<std::string>& arguments);

// The lines of a program's output, without their line ends ("\n" or "\r\n").
std::vector<std::string> Lines(const std::string& output);

// The first count bytes that the child's "bytes" action prints.
std::string ChildBytes(std::size_t count);

}  // namespace platform_test
