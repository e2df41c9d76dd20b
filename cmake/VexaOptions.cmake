# Compiler settings shared by every target of the project.

add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-Wall> $<$<COMPILE_LANGUAGE:C,CXX>:-Wextra>)

if(WIN32)
    # Narrow strings are the system code page 936; the sources are UTF-8. A character that the code
    # page lacks is transliterated (the micro sign of <chrono> becomes the Greek mu) instead of
    # failing the build.
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-finput-charset=UTF-8>"
                        "$<$<COMPILE_LANGUAGE:C,CXX>:-fexec-charset=CP936//TRANSLIT>")
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    # GCC 12 warns wrongly about overlapping copies inside std::string's operator+ when it
    # optimises ("text" + std::string(...), GCC bug 105651).
    add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-Wno-restrict>)
    # Everything runs on a bare Windows (and under Wine) without the compiler's own DLLs.
    add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# The fuzz build: every library carries libFuzzer's coverage hooks and the sanitizers; only the
# fuzz targets link libFuzzer itself (fuzz/CMakeLists.txt).
if(VEXA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VEXA_FUZZ needs clang (Debian: clang libclang-rt-14-dev)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

if(VEXA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

# The builds that look for leaks free everything before they end; the others let lodestar end
# without freeing what the system takes back anyway.
if(VEXA_FUZZ OR VEXA_SANITIZE)
    add_compile_definitions(VEXA_FULL_TEARDOWN)
endif()

# Puts a target's output into a folder of the staged installation.
function(vexa_stage target subdir)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${VEXA_STAGE_DIR}/${subdir}
        LIBRARY_OUTPUT_DIRECTORY ${VEXA_STAGE_DIR}/${subdir})
endfunction()

# A library loaded at run time by file name: no "lib" prefix, ".dll" on both systems when asked.
function(vexa_loadable_library target)
    cmake_parse_arguments(ARG "DLL_SUFFIX" "" "" ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "")
    if(ARG_DLL_SUFFIX)
        set_target_properties(${target} PROPERTIES SUFFIX ".dll")
    endif()
endfunction()
