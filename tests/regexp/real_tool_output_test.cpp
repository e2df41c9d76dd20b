// The diagnostic filter over what real compilers and linkers print. Every text below was captured
// from the tool named above it, run with LANG=C in the folder /tmp/fx on Debian 12:
//   gcc and g++: gcc (Debian 12.2.0-14+deb12u1) 12.2.0
//   arm-none-eabi-gcc: arm-none-eabi-gcc (15:12.2.rel1-1) 12.2.1 20221205
//   ld (and /usr/bin/ld under gcc): GNU ld (GNU Binutils for Debian) 2.40
//   arm-none-eabi-ld (and its ld under arm-none-eabi-gcc): GNU ld (2.40-2+18+b1) 2.40
// tests/builder/real_tool_diagnostics_test.cpp runs the compilers themselves.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "regexp/diagnostic_filter.h"

namespace {

struct Capture {
    const char* command;
    std::string output;
    int errors;
    int warnings;
};

struct Counts {
    std::string result;
    int errors = 0;
    int warnings = 0;
};

Counts Filter(const std::string& text, const std::string& base = "c:\\w\\proj") {
    DiagnosticFilter filter(text.data(), static_cast<int>(text.size()), base);
    filter.Run("^[^\n]*\n", "^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)", "\\1(\\2)\\3",
               "error:", "warning:");
    return {filter.Result(), filter.Errors(), filter.Warnings()};
}

// The sources of the compiler captures:
//
// e.c, whose quoted lines hold "undefined", "error:" and a fix-it "undefined_count":
//   #include <stddef.h>
//   int undefined_count;
//   struct s { int a; };
//   int f(struct s v)
//   {
//       int unused_error_value;
//       return v +
//              1;
//   }
//   int g(int x) { return undefned_count + x; }
//   void h(void) { printf("error: %d\n", 1); }
//   static int
//   k(int a,
//     int b)
//   {
//       return a;
//   }
//   int m(void) { return k(1); }
//
// l.cpp, whose labels name the type undefined_s:
//   struct undefined_s { int a; };
//   struct undefined_s g_v;
//   int f() { return g_v + 1; }
//
// big.c: 99999 lines "int f(void);", then: int undefined_count = "x";
//
// an.c, a double free of a pointer named undefined_ptr on lines 4 and 8.
//
// inc.c includes outer.h, which includes inner.h, which holds:
//   static int undefined_total;
//   #warning "inner.h is fatal"
//
// up.c: #include "..\inc\missing.h"
const Capture kCompilerCaptures[] = {
    // line numbers (the default): gcc -Wall -c e.c
    {"gcc -Wall -c e.c",
     R"~(e.c: In function 'f':)~"
     "\n"
     R"~(e.c:7:14: error: invalid operands to binary + (have 'struct s' and 'int'))~"
     "\n"
     R"~(    7 |     return v +)~"
     "\n"
     R"~(      |              ^)~"
     "\n"
     R"~(e.c:6:9: warning: unused variable 'unused_error_value' [-Wunused-variable])~"
     "\n"
     R"~(    6 |     int unused_error_value;)~"
     "\n"
     R"~(      |         ^~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(e.c: In function 'g':)~"
     "\n"
     R"~(e.c:10:23: error: 'undefned_count' undeclared (first use in this function); did you mean 'undefined_count'?)~"
     "\n"
     R"~(   10 | int g(int x) { return undefned_count + x; })~"
     "\n"
     R"~(      |                       ^~~~~~~~~~~~~~)~"
     "\n"
     R"~(      |                       undefined_count)~"
     "\n"
     R"~(e.c:10:23: note: each undeclared identifier is reported only once for each function it appears in)~"
     "\n"
     R"~(e.c: In function 'h':)~"
     "\n"
     R"~(e.c:11:16: warning: implicit declaration of function 'printf' [-Wimplicit-function-declaration])~"
     "\n"
     R"~(   11 | void h(void) { printf("error: %d\n", 1); })~"
     "\n"
     R"~(      |                ^~~~~~)~"
     "\n"
     R"~(e.c:2:1: note: include '<stdio.h>' or provide a declaration of 'printf')~"
     "\n"
     R"~(    1 | #include <stddef.h>)~"
     "\n"
     R"~(  +++ |+#include <stdio.h>)~"
     "\n"
     R"~(    2 | int undefined_count;)~"
     "\n"
     R"~(e.c:11:16: warning: incompatible implicit declaration of built-in function 'printf' [-Wbuiltin-declaration-mismatch])~"
     "\n"
     R"~(   11 | void h(void) { printf("error: %d\n", 1); })~"
     "\n"
     R"~(      |                ^~~~~~)~"
     "\n"
     R"~(e.c:11:16: note: include '<stdio.h>' or provide a declaration of 'printf')~"
     "\n"
     R"~(e.c: In function 'm':)~"
     "\n"
     R"~(e.c:18:22: error: too few arguments to function 'k')~"
     "\n"
     R"~(   18 | int m(void) { return k(1); })~"
     "\n"
     R"~(      |                      ^)~"
     "\n"
     R"~(e.c:13:1: note: declared here)~"
     "\n"
     R"~(   13 | k(int a,)~"
     "\n"
     R"~(      | ^)~"
     "\n"
     R"~(e.c: In function 'f':)~"
     "\n"
     R"~(e.c:9:1: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~(    9 | })~"
     "\n"
     R"~(      | ^)~"
     "\n"
     R"~(e.c: In function 'g':)~"
     "\n"
     R"~(e.c:10:43: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~(   10 | int g(int x) { return undefned_count + x; })~"
     "\n"
     R"~(      |                                           ^)~"
     "\n"
     R"~(e.c: In function 'm':)~"
     "\n"
     R"~(e.c:18:28: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~(   18 | int m(void) { return k(1); })~"
     "\n"
     R"~(      |                            ^)~"
     "\n",
     3, 6},
    // no line numbers: gcc -Wall -fno-diagnostics-show-line-numbers -c e.c
    {"gcc -Wall -fno-diagnostics-show-line-numbers -c e.c",
     R"~(e.c: In function 'f':)~"
     "\n"
     R"~(e.c:7:14: error: invalid operands to binary + (have 'struct s' and 'int'))~"
     "\n"
     R"~(     return v +)~"
     "\n"
     R"~(              ^)~"
     "\n"
     R"~(e.c:6:9: warning: unused variable 'unused_error_value' [-Wunused-variable])~"
     "\n"
     R"~(     int unused_error_value;)~"
     "\n"
     R"~(         ^~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(e.c: In function 'g':)~"
     "\n"
     R"~(e.c:10:23: error: 'undefned_count' undeclared (first use in this function); did you mean 'undefined_count'?)~"
     "\n"
     R"~( int g(int x) { return undefned_count + x; })~"
     "\n"
     R"~(                       ^~~~~~~~~~~~~~)~"
     "\n"
     R"~(                       undefined_count)~"
     "\n"
     R"~(e.c:10:23: note: each undeclared identifier is reported only once for each function it appears in)~"
     "\n"
     R"~(e.c: In function 'h':)~"
     "\n"
     R"~(e.c:11:16: warning: implicit declaration of function 'printf' [-Wimplicit-function-declaration])~"
     "\n"
     R"~( void h(void) { printf("error: %d\n", 1); })~"
     "\n"
     R"~(                ^~~~~~)~"
     "\n"
     R"~(e.c:2:1: note: include '<stdio.h>' or provide a declaration of 'printf')~"
     "\n"
     R"~( #include <stddef.h>)~"
     "\n"
     R"~(+#include <stdio.h>)~"
     "\n"
     R"~( int undefined_count;)~"
     "\n"
     R"~(e.c:11:16: warning: incompatible implicit declaration of built-in function 'printf' [-Wbuiltin-declaration-mismatch])~"
     "\n"
     R"~( void h(void) { printf("error: %d\n", 1); })~"
     "\n"
     R"~(                ^~~~~~)~"
     "\n"
     R"~(e.c:11:16: note: include '<stdio.h>' or provide a declaration of 'printf')~"
     "\n"
     R"~(e.c: In function 'm':)~"
     "\n"
     R"~(e.c:18:22: error: too few arguments to function 'k')~"
     "\n"
     R"~( int m(void) { return k(1); })~"
     "\n"
     R"~(                      ^)~"
     "\n"
     R"~(e.c:13:1: note: declared here)~"
     "\n"
     R"~( k(int a,)~"
     "\n"
     R"~( ^)~"
     "\n"
     R"~(e.c: In function 'f':)~"
     "\n"
     R"~(e.c:9:1: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~( })~"
     "\n"
     R"~( ^)~"
     "\n"
     R"~(e.c: In function 'g':)~"
     "\n"
     R"~(e.c:10:43: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~( int g(int x) { return undefned_count + x; })~"
     "\n"
     R"~(                                           ^)~"
     "\n"
     R"~(e.c: In function 'm':)~"
     "\n"
     R"~(e.c:18:28: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~( int m(void) { return k(1); })~"
     "\n"
     R"~(                            ^)~"
     "\n",
     3, 6},
    // parseable fix-its, no columns: gcc -Wall -fdiagnostics-parseable-fixits -fno-show-column -c
    // e.c
    {"gcc -Wall -fdiagnostics-parseable-fixits -fno-show-column -c e.c",
     R"~(e.c: In function 'f':)~"
     "\n"
     R"~(e.c:7: error: invalid operands to binary + (have 'struct s' and 'int'))~"
     "\n"
     R"~(    7 |     return v +)~"
     "\n"
     R"~(      |              ^)~"
     "\n"
     R"~(e.c:6: warning: unused variable 'unused_error_value' [-Wunused-variable])~"
     "\n"
     R"~(    6 |     int unused_error_value;)~"
     "\n"
     R"~(      |         ^~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(e.c: In function 'g':)~"
     "\n"
     R"~(e.c:10: error: 'undefned_count' undeclared (first use in this function); did you mean 'undefined_count'?)~"
     "\n"
     R"~(   10 | int g(int x) { return undefned_count + x; })~"
     "\n"
     R"~(      |                       ^~~~~~~~~~~~~~)~"
     "\n"
     R"~(      |                       undefined_count)~"
     "\n"
     R"~(fix-it:"e.c":{10:23-10:37}:"undefined_count")~"
     "\n"
     R"~(e.c:10: note: each undeclared identifier is reported only once for each function it appears in)~"
     "\n"
     R"~(e.c: In function 'h':)~"
     "\n"
     R"~(e.c:11: warning: implicit declaration of function 'printf' [-Wimplicit-function-declaration])~"
     "\n"
     R"~(   11 | void h(void) { printf("error: %d\n", 1); })~"
     "\n"
     R"~(      |                ^~~~~~)~"
     "\n"
     R"~(e.c:2: note: include '<stdio.h>' or provide a declaration of 'printf')~"
     "\n"
     R"~(    1 | #include <stddef.h>)~"
     "\n"
     R"~(  +++ |+#include <stdio.h>)~"
     "\n"
     R"~(    2 | int undefined_count;)~"
     "\n"
     R"~(fix-it:"e.c":{2:1-2:1}:"#include <stdio.h>\n")~"
     "\n"
     R"~(e.c:11: warning: incompatible implicit declaration of built-in function 'printf' [-Wbuiltin-declaration-mismatch])~"
     "\n"
     R"~(   11 | void h(void) { printf("error: %d\n", 1); })~"
     "\n"
     R"~(      |                ^~~~~~)~"
     "\n"
     R"~(e.c:11: note: include '<stdio.h>' or provide a declaration of 'printf')~"
     "\n"
     R"~(e.c: In function 'm':)~"
     "\n"
     R"~(e.c:18: error: too few arguments to function 'k')~"
     "\n"
     R"~(   18 | int m(void) { return k(1); })~"
     "\n"
     R"~(      |                      ^)~"
     "\n"
     R"~(e.c:13: note: declared here)~"
     "\n"
     R"~(   13 | k(int a,)~"
     "\n"
     R"~(      | ^)~"
     "\n"
     R"~(e.c: In function 'f':)~"
     "\n"
     R"~(e.c:9: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~(    9 | })~"
     "\n"
     R"~(      | ^)~"
     "\n"
     R"~(e.c: In function 'g':)~"
     "\n"
     R"~(e.c:10: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~(   10 | int g(int x) { return undefned_count + x; })~"
     "\n"
     R"~(      |                                           ^)~"
     "\n"
     R"~(e.c: In function 'm':)~"
     "\n"
     R"~(e.c:18: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~(   18 | int m(void) { return k(1); })~"
     "\n"
     R"~(      |                            ^)~"
     "\n",
     3, 6},
    // the cross compiler: arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -Wall -c e.c
    {"arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -Wall -c e.c",
     R"~(e.c: In function 'f':)~"
     "\n"
     R"~(e.c:7:14: error: invalid operands to binary + (have 'struct s' and 'int'))~"
     "\n"
     R"~(    7 |     return v +)~"
     "\n"
     R"~(      |              ^)~"
     "\n"
     R"~(e.c:6:9: warning: unused variable 'unused_error_value' [-Wunused-variable])~"
     "\n"
     R"~(    6 |     int unused_error_value;)~"
     "\n"
     R"~(      |         ^~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(e.c: In function 'g':)~"
     "\n"
     R"~(e.c:10:23: error: 'undefned_count' undeclared (first use in this function); did you mean 'undefined_count'?)~"
     "\n"
     R"~(   10 | int g(int x) { return undefned_count + x; })~"
     "\n"
     R"~(      |                       ^~~~~~~~~~~~~~)~"
     "\n"
     R"~(      |                       undefined_count)~"
     "\n"
     R"~(e.c:10:23: note: each undeclared identifier is reported only once for each function it appears in)~"
     "\n"
     R"~(e.c: In function 'h':)~"
     "\n"
     R"~(e.c:11:16: warning: implicit declaration of function 'printf' [-Wimplicit-function-declaration])~"
     "\n"
     R"~(   11 | void h(void) { printf("error: %d\n", 1); })~"
     "\n"
     R"~(      |                ^~~~~~)~"
     "\n"
     R"~(e.c:2:1: note: include '<stdio.h>' or provide a declaration of 'printf')~"
     "\n"
     R"~(    1 | #include <stddef.h>)~"
     "\n"
     R"~(  +++ |+#include <stdio.h>)~"
     "\n"
     R"~(    2 | int undefined_count;)~"
     "\n"
     R"~(e.c:11:16: warning: incompatible implicit declaration of built-in function 'printf' [-Wbuiltin-declaration-mismatch])~"
     "\n"
     R"~(   11 | void h(void) { printf("error: %d\n", 1); })~"
     "\n"
     R"~(      |                ^~~~~~)~"
     "\n"
     R"~(e.c:11:16: note: include '<stdio.h>' or provide a declaration of 'printf')~"
     "\n"
     R"~(e.c: In function 'm':)~"
     "\n"
     R"~(e.c:18:22: error: too few arguments to function 'k')~"
     "\n"
     R"~(   18 | int m(void) { return k(1); })~"
     "\n"
     R"~(      |                      ^)~"
     "\n"
     R"~(e.c:13:1: note: declared here)~"
     "\n"
     R"~(   13 | k(int a,)~"
     "\n"
     R"~(      | ^)~"
     "\n"
     R"~(e.c: In function 'f':)~"
     "\n"
     R"~(e.c:9:1: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~(    9 | })~"
     "\n"
     R"~(      | ^)~"
     "\n"
     R"~(e.c: In function 'g':)~"
     "\n"
     R"~(e.c:10:43: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~(   10 | int g(int x) { return undefned_count + x; })~"
     "\n"
     R"~(      |                                           ^)~"
     "\n"
     R"~(e.c: In function 'm':)~"
     "\n"
     R"~(e.c:18:28: warning: control reaches end of non-void function [-Wreturn-type])~"
     "\n"
     R"~(   18 | int m(void) { return k(1); })~"
     "\n"
     R"~(      |                            ^)~"
     "\n",
     3, 6},
    // labels: g++ -c l.cpp
    {"g++ -c l.cpp",
     R"~(l.cpp: In function 'int f()':)~"
     "\n"
     R"~(l.cpp:3:22: error: no match for 'operator+' (operand types are 'undefined_s' and 'int'))~"
     "\n"
     R"~(    3 | int f() { return g_v + 1; })~"
     "\n"
     R"~(      |                  ~~~ ^ ~)~"
     "\n"
     R"~(      |                  |     |)~"
     "\n"
     R"~(      |                  |     int)~"
     "\n"
     R"~(      |                  undefined_s)~"
     "\n",
     1, 0},
    // a line number wider than the margin: gcc -c big.c
    {"gcc -c big.c",
     R"~(big.c:100000:23: warning: initialization of 'int' from 'char *' makes integer from pointer without a cast [-Wint-conversion])~"
     "\n"
     R"~(100000 | int undefined_count = "x";)~"
     "\n"
     R"~(       |                       ^~~)~"
     "\n"
     R"~(big.c:100000:23: error: initializer element is not computable at load time)~"
     "\n",
     1, 1},
    // an event path: gcc -fanalyzer -c an.c
    {"gcc -fanalyzer -c an.c",
     R"~(an.c: In function 'release_twice':)~"
     "\n"
     R"~(an.c:8:3: warning: double-'free' of 'undefined_ptr' [CWE-415] [-Wanalyzer-double-free])~"
     "\n"
     R"~(    8 |   free(undefined_ptr);)~"
     "\n"
     R"~(      |   ^~~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(  'release_twice': events 1-2)~"
     "\n"
     R"~(    |)~"
     "\n"
     R"~(    |    4 |   free(undefined_ptr);)~"
     "\n"
     R"~(    |      |   ^~~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(    |      |   |)~"
     "\n"
     R"~(    |      |   (1) first 'free' here)~"
     "\n"
     R"~(    |......)~"
     "\n"
     R"~(    |    8 |   free(undefined_ptr);)~"
     "\n"
     R"~(    |      |   ~~~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(    |      |   |)~"
     "\n"
     R"~(    |      |   (2) second 'free' here; first 'free' was at (1))~"
     "\n"
     R"~(    |)~"
     "\n",
     0, 1},
    // an event path without line numbers, with a heading: gcc -fanalyzer
    // -fno-diagnostics-show-line-numbers -c an.c
    {"gcc -fanalyzer -fno-diagnostics-show-line-numbers -c an.c",
     R"~(an.c: In function 'release_twice':)~"
     "\n"
     R"~(an.c:8:3: warning: double-'free' of 'undefined_ptr' [CWE-415] [-Wanalyzer-double-free])~"
     "\n"
     R"~(   free(undefined_ptr);)~"
     "\n"
     R"~(   ^~~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(  'release_twice': events 1-2)~"
     "\n"
     R"~(    |)~"
     "\n"
     R"~(    |   free(undefined_ptr);)~"
     "\n"
     R"~(    |   ^~~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(    |   |)~"
     "\n"
     R"~(    |   (1) first 'free' here)~"
     "\n"
     R"~(    |an.c:8:3:)~"
     "\n"
     R"~(    |   free(undefined_ptr);)~"
     "\n"
     R"~(    |   ~~~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(    |   |)~"
     "\n"
     R"~(    |   (2) second 'free' here; first 'free' was at (1))~"
     "\n"
     R"~(    |)~"
     "\n",
     0, 1},
    // an include chain: gcc -Wall -c inc.c
    {"gcc -Wall -c inc.c",
     R"~(In file included from outer.h:1,)~"
     "\n"
     R"~(                 from inc.c:1:)~"
     "\n"
     R"~(inner.h:2:2: warning: #warning "inner.h is fatal" [-Wcpp])~"
     "\n"
     R"~(    2 | #warning "inner.h is fatal")~"
     "\n"
     R"~(      |  ^~~~~~~)~"
     "\n",
     0, 1},
    // an include chain, the cross compiler: arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -Wall -c
    // inc.c
    {"arm-none-eabi-gcc -mcpu=cortex-m3 -mthumb -Wall -c inc.c",
     R"~(In file included from outer.h:1,)~"
     "\n"
     R"~(                 from inc.c:1:)~"
     "\n"
     R"~(inner.h:2:2: warning: #warning "inner.h is fatal" [-Wcpp])~"
     "\n"
     R"~(    2 | #warning "inner.h is fatal")~"
     "\n"
     R"~(      |  ^~~~~~~)~"
     "\n",
     0, 1},
    // a quoted line holding "..\": gcc -c up.c
    {"gcc -c up.c",
     R"~(up.c:1:10: fatal error: ..\inc\missing.h: No such file or directory)~"
     "\n"
     R"~(    1 | #include "..\inc\missing.h")~"
     "\n"
     R"~(      |          ^~~~~~~~~~~~~~~~~~)~"
     "\n"
     R"~(compilation terminated.)~"
     "\n",
     1, 0},
};

// The sources of the linker captures: objects of small C files compiled by the same GCC (with
// -g where a line is named), the linker script broken.ld, which ends before its closing brace, and
// for ARM the linker script m.ld with a FLASH region of 1 KB and a RAM region of 128 bytes.
// tests/builder/real_linker_diagnostics_test.cpp runs the linkers themselves.
const Capture kLinkerCaptures[] = {
    {"ld s.o -lfoo -o a.elf",
     R"~(ld: cannot find -lfoo: No such file or directory)~"
     "\n",
     1, 0},
    {"ld u.o -o a.elf",
     R"~(ld: u.o: in function `_start':)~"
     "\n"
     R"~(u.c:(.text+0x5): undefined reference to `f')~"
     "\n"
     R"~(ld: u.c:(.text+0xa): undefined reference to `g')~"
     "\n",
     2, 0},
    {"ld ug.o -o a.elf",
     R"~(ld: ug.o: in function `_start':)~"
     "\n"
     R"~(/tmp/fx/u.c:3: undefined reference to `f')~"
     "\n"
     R"~(ld: /tmp/fx/u.c:3: undefined reference to `g')~"
     "\n",
     2, 0},
    {"ld dup1.o dup2.o -o a.elf",
     R"~(ld: dup2.o:(.data+0x0): multiple definition of `dup'; dup1.o:(.data+0x0): first defined here)~"
     "\n"
     R"~(ld: warning: cannot find entry symbol _start; defaulting to 0000000000401000)~"
     "\n",
     1, 1},
    {"ld -no-pie rt.o fd.o --section-start=.fardata=0x200000000 -o a.elf",
     R"~(rt.o: in function `get':)~"
     "\n"
     R"~(rt.c:(.text+0x2): relocation truncated to fit: R_X86_64_PC32 against symbol `far_data' defined in .fardata section in fd.o)~"
     "\n",
     1, 0},
    {"ld s.o -e nosuch -o a.elf",
     R"~(ld: warning: cannot find entry symbol nosuch; defaulting to 0000000000401000)~"
     "\n",
     0, 1},
    {"ld --no-such-option s.o -o a.elf",
     R"~(ld: unrecognized option '--no-such-option')~"
     "\n"
     R"~(ld: use the --help option for usage information)~"
     "\n",
     1, 0},
    {"ld -T broken.ld s.o -o a.elf",
     R"~(ld:broken.ld:0: syntax error)~"
     "\n",
     1, 0},
    {"ld --fatal-warnings -e nosuch s.o -o a.elf",
     R"~(ld: warning: cannot find entry symbol nosuch; defaulting to 0000000000401000)~"
     "\n",
     0, 1},
    {"gcc -nostdlib -Wl,--fatal-warnings -Wl,-e,nosuch s.o -o a.elf",
     R"~(/usr/bin/ld: warning: cannot find entry symbol nosuch; defaulting to 0000000000001000)~"
     "\n"
     R"~(collect2: error: ld returned 1 exit status)~"
     "\n",
     1, 1},
    {"gcc -nostdlib s.o -lfoo -o a.elf",
     R"~(/usr/bin/ld: cannot find -lfoo: No such file or directory)~"
     "\n"
     R"~(collect2: error: ld returned 1 exit status)~"
     "\n",
     1, 0},
    {"gcc -nostdlib ug.o -o a.elf",
     R"~(/usr/bin/ld: ug.o: in function `_start':)~"
     "\n"
     R"~(/tmp/fx/u.c:3: undefined reference to `f')~"
     "\n"
     R"~(/usr/bin/ld: /tmp/fx/u.c:3: undefined reference to `g')~"
     "\n"
     R"~(collect2: error: ld returned 1 exit status)~"
     "\n",
     2, 0},
    {"gcc -nostdlib u.o -lfoo -o a.elf",
     R"~(/usr/bin/ld: cannot find -lfoo: No such file or directory)~"
     "\n"
     R"~(collect2: error: ld returned 1 exit status)~"
     "\n",
     1, 0},
    {"arm-none-eabi-ld -T m.ld arm_ram.o -o a.elf",
     R"~(arm-none-eabi-ld: a.elf section `.bss' will not fit in region `RAM')~"
     "\n"
     R"~(arm-none-eabi-ld: region `RAM' overflowed by 40 bytes)~"
     "\n",
     1, 0},
    {"arm-none-eabi-ld -T m.ld arm_flash.o -o a.elf",
     R"~(arm-none-eabi-ld: a.elf section `.text' will not fit in region `FLASH')~"
     "\n",
     1, 0},
    {"arm-none-eabi-ld -T m.ld arm_both.o -o a.elf",
     R"~(arm-none-eabi-ld: a.elf section `.text' will not fit in region `FLASH')~"
     "\n"
     R"~(arm-none-eabi-ld: a.elf section `.data' will not fit in region `RAM')~"
     "\n"
     R"~(arm-none-eabi-ld: region `FLASH' overflowed by 1264 bytes)~"
     "\n"
     R"~(arm-none-eabi-ld: region `RAM' overflowed by 72 bytes)~"
     "\n",
     2, 0},
    {"arm-none-eabi-ld -T m.ld --print-memory-usage arm_ram.o -o a.elf",
     R"~(arm-none-eabi-ld: a.elf section `.bss' will not fit in region `RAM')~"
     "\n"
     R"~(arm-none-eabi-ld: region `RAM' overflowed by 40 bytes)~"
     "\n"
     R"~(Memory region         Used Size  Region Size  %age Used)~"
     "\n"
     R"~(           FLASH:          32 B         1 KB      3.12%)~"
     "\n"
     R"~(             RAM:         168 B        128 B    131.25%)~"
     "\n",
     1, 0},
    {"arm-none-eabi-ld -T m.ld arm_ok.o -lfoo -o a.elf",
     R"~(arm-none-eabi-ld: cannot find -lfoo: file format not recognized)~"
     "\n",
     1, 0},
    {"arm-none-eabi-ld -T m.ld arm_und.o -o a.elf",
     R"~(arm-none-eabi-ld: arm_und.o: in function `main':)~"
     "\n"
     R"~(/tmp/fx/und.c:2: undefined reference to `f')~"
     "\n",
     1, 0},
    {"arm-none-eabi-ld -T m.ld arm_dup1.o arm_dup2.o -o a.elf",
     R"~(arm-none-eabi-ld: arm_dup2.o:(.data+0x0): multiple definition of `dup'; arm_dup1.o:(.data+0x0): first defined here)~"
     "\n",
     1, 0},
    {"arm-none-eabi-ld -T none.ld arm_ok.o -o a.elf",
     R"~(arm-none-eabi-ld: cannot open linker script file none.ld: No such file or directory)~"
     "\n",
     1, 0},
    {"arm-none-eabi-gcc -nostartfiles -T m.ld arm_ram.o -o a.elf",
     R"~(/usr/lib/gcc/arm-none-eabi/12.2.1/../../../arm-none-eabi/bin/ld: a.elf section `.bss' will not fit in region `RAM')~"
     "\n"
     R"~(/usr/lib/gcc/arm-none-eabi/12.2.1/../../../arm-none-eabi/bin/ld: region `RAM' overflowed by 40 bytes)~"
     "\n"
     R"~(collect2: error: ld returned 1 exit status)~"
     "\n",
     1, 0},
    {"arm-none-eabi-gcc -nostartfiles -T m.ld arm_ok.o -lfoo -o a.elf",
     R"~(/usr/lib/gcc/arm-none-eabi/12.2.1/../../../arm-none-eabi/bin/ld: cannot find -lfoo: No such file or directory)~"
     "\n"
     R"~(collect2: error: ld returned 1 exit status)~"
     "\n",
     1, 0},
    {"arm-none-eabi-gcc -nostartfiles -T broken.ld arm_ok.o -o a.elf",
     R"~(/usr/lib/gcc/arm-none-eabi/12.2.1/../../../arm-none-eabi/bin/ld:broken.ld:0: syntax error)~"
     "\n"
     R"~(collect2: error: ld returned 1 exit status)~"
     "\n",
     1, 0},
    {"arm-none-eabi-gcc -nostdlib -T m.ld arm_und.o -o a.elf",
     R"~(/usr/lib/gcc/arm-none-eabi/12.2.1/../../../arm-none-eabi/bin/ld: arm_und.o: in function `main':)~"
     "\n"
     R"~(/tmp/fx/und.c:2: undefined reference to `f')~"
     "\n"
     R"~(collect2: error: ld returned 1 exit status)~"
     "\n",
     1, 0},
};

template <std::size_t N>
const std::string& OutputOf(const Capture (&captures)[N], std::string_view command) {
    for (const Capture& capture : captures) {
        if (capture.command == command) {
            return capture.output;
        }
    }
    static const std::string none;
    ADD_FAILURE() << "no capture of " << command;
    return none;
}

TEST(RealCompilerOutput, EachDiagnosticCountsOnceAndTheQuotedSourceNever) {
    for (const Capture& capture : kCompilerCaptures) {
        const Counts counts = Filter(capture.output);
        EXPECT_EQ(counts.errors, capture.errors) << capture.command << "\n" << counts.result;
        EXPECT_EQ(counts.warnings, capture.warnings) << capture.command << "\n" << counts.result;
    }
}

TEST(RealLinkerOutput, EachProblemThatLdNamesIsOneError) {
    for (const Capture& capture : kLinkerCaptures) {
        const Counts counts = Filter(capture.output);
        EXPECT_EQ(counts.errors, capture.errors) << capture.command << "\n" << counts.result;
        EXPECT_EQ(counts.warnings, capture.warnings) << capture.command << "\n" << counts.result;
    }
}

// The quoted source is shown as GCC printed it, while the lines around it are rewritten as
// always: the include chain's continuation too, which begins with blanks but quotes nothing.
TEST(RealCompilerOutput, TheQuotedSourceIsShownAsPrinted) {
    Counts counts = Filter(OutputOf(kCompilerCaptures, "gcc -Wall -c inc.c"));
    EXPECT_EQ(counts.result,
              "In file included from outer.h:1,\n"
              "                 from inc.c(1):\n"
              "inner.h(2):2: warning: #warning \"inner.h is fatal\" [-Wcpp]\n"
              "    2 | #warning \"inner.h is fatal\"\n"
              "      |  ^~~~~~~\n");
    counts = Filter(OutputOf(kCompilerCaptures, "gcc -c up.c"));
    EXPECT_EQ(counts.result,
              "c:\\w\\inc\\missing.h: No such file or directory\n"
              "    1 | #include \"..\\inc\\missing.h\"\n"
              "      |          ^~~~~~~~~~~~~~~~~~\n"
              "compilation terminated.\n");
}

// ld's lines keep their text; a line that names a source line becomes the clickable form.
TEST(RealLinkerOutput, LdsLinesAreShownWithTheirLocations) {
    const Counts counts = Filter(OutputOf(kLinkerCaptures, "gcc -nostdlib ug.o -o a.elf"));
    EXPECT_EQ(counts.result,
              "/usr/bin/ld: ug.o: in function `_start':\n"
              "/tmp/fx/u.c(3): undefined reference to `f'\n"
              "/usr/bin/ld: /tmp/fx/u.c(3): undefined reference to `g'\n"
              "collect2: error: ld returned 1 exit status\n");
}

}  // namespace
