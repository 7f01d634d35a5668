# Run in script mode after a test program is built: lists its tests and
# writes CTEST_FILE, which declares one CTest test per GoogleTest suite
# (every test of the suite in one process), or per test with EACH_TEST.
# A process per test costs far more than most tests themselves (the
# sanitizers' start and leak check, Qt's start), so suites share one.
#
# Variables: TEST_EXECUTABLE, CTEST_FILE, SUFFIX (appended to each name) and
# EACH_TEST (ON/OFF). Every test gets the ENVIRONMENT list `environment` and
# the `properties`, which the file including CTEST_FILE sets.
# Listing runs no test code, so the leak check at its exit is skipped.
set(ENV{ASAN_OPTIONS} detect_leaks=0)
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
endif()

set(names)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([^ ]+)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        if(NOT EACH_TEST)
            list(APPEND names "${suite}")
        endif()
    elseif(line MATCHES "^  ([^ ]+)$" AND EACH_TEST)
        list(APPEND names "${suite}.${CMAKE_MATCH_1}")
    endif()
endforeach()

set(script "")
foreach(name IN LISTS names)
    set(filter "${name}")
    if(NOT EACH_TEST)
        set(filter "${name}.*")
    endif()
    set(test "${name}${SUFFIX}")
    string(APPEND script "add_test([==[${test}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n")
    string(APPEND script "set_tests_properties([==[${test}]==] PROPERTIES ENVIRONMENT \"\${environment}\" \${properties})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
