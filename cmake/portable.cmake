# The half of Tintorello that needs no Qt: the colour model, the settings
# file's format and key table, the version file, the command line's scan,
# tintorello-cli, and their tests. scripts/windows-check builds it for
# Windows with MinGW-w64 and runs the tests under Wine.

# Without Qt's DLLs beside them, the programs carry the compiler's runtime
# inside, so each .exe runs alone.
if(WIN32)
    add_link_options(-static -static-libgcc -static-libstdc++)
endif()

configure_file(src/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h @ONLY)
add_library(tintorello_version INTERFACE)
target_include_directories(tintorello_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

add_subdirectory(src/model)
add_subdirectory(src/settings)
add_subdirectory(src/cli)
foreach(library IN ITEMS version_file:src/update/version_file.cpp command_line:src/app/startup.cpp)
    string(REPLACE ":" ";" library ${library})
    list(GET library 0 name)
    list(GET library 1 source)
    add_library(tintorello_${name} STATIC ${source})
    target_include_directories(tintorello_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tintorello_${name} PUBLIC tintorello_model PRIVATE tintorello_warnings)
endforeach()

# Files on disk and the settings file's place need no Qt; tintorello-cli
# reads the settings file through them.
if(WIN32)
    add_library(tintorello_file_storage STATIC src/platform/settings_storage_windows.cpp
        src/platform/regular_file_windows.cpp)
else()
    add_library(tintorello_file_storage STATIC src/platform/settings_storage.cpp src/platform/regular_file_posix.cpp
        src/platform/unique_fd.cpp)
endif()
target_include_directories(tintorello_file_storage PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tintorello_file_storage PUBLIC tintorello_settings PRIVATE tintorello_warnings)

if(NOT TINTORELLO_TESTS)
    return()
endif()
enable_testing()
# GoogleTest from the sources Debian ships, built with this compiler.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# One test per program (under Wine, listing each program's cases first would double the start-ups).
function(tintorello_add_gtest name)
    cmake_parse_arguments(T "OPTIMISED" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${T_LIBS} tintorello_warnings GTest::gtest_main GTest::gmock)
    if(T_OPTIMISED)
        target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O2>)
    endif()
    add_test(NAME ${name} COMMAND ${name})
endfunction()

add_subdirectory(tests/model)
tintorello_add_gtest(test_settings_format
    SOURCES tests/settings/test_ini_file.cpp tests/settings/test_setting_values.cpp tests/settings/test_settings_table.cpp
    LIBS tintorello_settings)
tintorello_add_gtest(test_version_file SOURCES tests/update/test_version_file.cpp LIBS tintorello_version_file)
tintorello_add_gtest(test_startup SOURCES tests/app/test_startup.cpp LIBS tintorello_command_line)
if(WIN32)
    tintorello_add_gtest(test_settings_storage_windows SOURCES tests/platform/test_settings_storage_windows.cpp
        LIBS tintorello_file_storage)
endif()

# The fuzz targets' seeds and findings, replayed.
foreach(target IN ITEMS notation:tintorello_model command_line:tintorello_cli_commands palette:tintorello_model
                        ini:tintorello_settings version_file:tintorello_version_file)
    string(REPLACE ":" ";" target ${target})
    list(GET target 0 name)
    list(GET target 1 library)
    set(fuzz ${PROJECT_SOURCE_DIR}/tests/fuzz)
    add_executable(fuzz_${name} ${fuzz}/fuzz_${name}.cpp ${fuzz}/replay_main.cpp)
    target_link_libraries(fuzz_${name} PRIVATE ${library} tintorello_command_line tintorello_warnings)
    set(inputs ${fuzz}/fuzz_${name}/seeds)
    if(EXISTS ${fuzz}/fuzz_${name}/regressions)
        list(APPEND inputs ${fuzz}/fuzz_${name}/regressions)
    endif()
    add_test(NAME fuzz_${name}_replay COMMAND fuzz_${name} ${inputs})
endforeach()
