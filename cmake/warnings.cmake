# Every target links tintorello_warnings, so flags are set in one place.
add_library(tintorello_warnings INTERFACE)
target_compile_options(tintorello_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
# GCC 12 warns of overlapping copies inside its own std::string when "text"
# + std::string is inlined at -O3 (GCC bug 105651), a false alarm.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(tintorello_warnings INTERFACE -Wno-restrict)
endif()
if(TINTORELLO_WERROR)
    target_compile_options(tintorello_warnings INTERFACE -Werror)
endif()
# A test's own tool that runs hundreds of times per suite and holds none of
# the program's code (say, one that reads a screen pixel) sets the target
# property TINTORELLO_UNSANITIZED: the sanitizers' start and leak check
# would cost more than its work.
if(TINTORELLO_SANITIZE)
    set(sanitized $<NOT:$<BOOL:$<TARGET_PROPERTY:TINTORELLO_UNSANITIZED>>>)
    target_compile_options(tintorello_warnings INTERFACE
        $<${sanitized}:-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer>)
    target_link_options(tintorello_warnings INTERFACE $<${sanitized}:-fsanitize=address,undefined>)
endif()
# libFuzzer's coverage for everything the fuzz targets reach; only they link the fuzzer itself.
if(TINTORELLO_FUZZ)
    target_compile_options(tintorello_warnings INTERFACE -fsanitize=fuzzer-no-link)
endif()
