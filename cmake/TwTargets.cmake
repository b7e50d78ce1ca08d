# Targets are made from the files found in their folder, so adding a source
# file never needs a build-file edit.

# The standard headers most sources include. Parsing them is most of what a
# source file of the libraries costs to compile: each library parses them
# once, as a precompiled header.
set(TW_STANDARD_HEADERS <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <list> <map> <memory>
    <mutex> <optional> <set> <span> <string> <string_view> <vector>)

# tw_library(NAME [DEPS lib...] [EXCLUDE file...])
# A static library of every .cpp/.c below the current folder; an interface
# library while the folder has no sources yet.
function(tw_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_precompile_headers(${name} PRIVATE ${TW_STANDARD_HEADERS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The compile settings every test suite shares (its sources aside).
function(tw_test_settings name)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # A test spends its time in the code it tests, built as the program is:
  # the tests' own sources are optimised less, which takes a quarter off
  # compiling them, half of what a build compiles.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  target_compile_definitions(${name} PRIVATE
    TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TW_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 takes a path that never runs for a real one in the standard
    # string's operator+ on a temporary (std::string(n, c) + "..."): in the
    # inlined move of the result it copies a long text out of the small-string
    # buffer, and reports it as -Warray-bounds or, that one off, as
    # -Wstringop-overflow and -Wstringop-overread. The tests build such
    # strings everywhere, so for them alone, under g++ 12, those are off.
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A suite is compiled a few files to a unit, and g++ then takes a file's
    # fixture in an anonymous namespace, with the test classes derived from
    # it, for one declared in a header.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# tw_test_headers(NAME PRINTER): the precompiled headers the test suites
# reuse, made once by a target of their own with the suites' settings.
function(tw_test_headers name printer)
  if(TARGET ${name})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/tests/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The test suites' precompiled headers are made with this file.\n")
  add_library(${name} OBJECT ${source})
  tw_test_settings(${name})
  # With the definitions every suite takes from the libraries it tests
  # (the window system's among them), else the compiler refuses the headers.
  target_link_libraries(${name} PRIVATE tw_host GTest::gmock GTest::gtest)
  target_precompile_headers(${name} PRIVATE <gmock/gmock.h> <gtest/gtest.h> ${TW_STANDARD_HEADERS} ${printer})
endfunction()

# The kinds of test, each test's CTest label: "unit" (a class or a module on
# fakes), "content" (the game's built content checked without playing it
# through: tables, scripts, pictures), "whole_game" (the game played:
# walkthroughs, the explorer, boards in every state, resumes, players'
# files) and "real_window" (under a virtual X server). `make quick` runs
# the unit and content tests; the test layout_test_kinds fails naming any
# test without one of these.
set(TW_TEST_KINDS unit content whole_game real_window)

# tw_test_kind(KIND TEST...): a test added by add_test labelled by its kind.
function(tw_test_kind kind)
  if(NOT kind IN_LIST TW_TEST_KINDS)
    message(FATAL_ERROR "tw_test_kind: \"${kind}\" is none of ${TW_TEST_KINDS}")
  endif()
  set_tests_properties(${ARGN} PROPERTIES LABELS ${kind})
endfunction()

# tw_test_suite(NAME KIND kind [CONTENT suite...] [WHOLE_GAME suite...]
#               [RUNTIME_STRINGS] [FOLDERS folder...] [DEPS lib...])
# One GoogleTest executable of every .cpp in the current folder, each test
# registered with CTest. Test helpers in a "support" subfolder are compiled in.
# KIND: the kind of the suite's tests (TW_TEST_KINDS). CONTENT, WHOLE_GAME:
# the GoogleTest suites of the program (the name before the dot, with its
# prefix when parameterised: "Plays/Explorer") whose tests are of that kind
# instead.
# FOLDERS: subfolders whose tests join the suite (with their own "support"),
# so that the tests mirror the source's folders without a program each.
# RUNTIME_STRINGS: the suite tests the script runtime, whose own TString
# would clash with the framework's, so it goes without the string printer.
function(tw_test_suite name)
  cmake_parse_arguments(ARG "RUNTIME_STRINGS" "KIND" "FOLDERS;DEPS;CONTENT;WHOLE_GAME" ${ARGN})
  if(NOT ARG_KIND IN_LIST TW_TEST_KINDS)
    message(FATAL_ERROR "tw_test_suite(${name}): KIND \"${ARG_KIND}\" is none of ${TW_TEST_KINDS}")
  endif()
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  foreach(folder IN LISTS ARG_FOLDERS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/support/*.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  tw_test_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # Every test file parses the test framework's headers: once for all the
  # suites, not once a file, which is most of what a two-core build spends
  # on the tests. The string printer comes with them, so that every file
  # prints the framework's strings alike.
  if(ARG_RUNTIME_STRINGS)
    tw_test_headers(tw_test_headers_runtime_strings "")
    target_precompile_headers(${name} REUSE_FROM tw_test_headers_runtime_strings)
  else()
    tw_test_headers(tw_test_headers ${PROJECT_SOURCE_DIR}/tests/support/StringPrinter.h)
    target_precompile_headers(${name} REUSE_FROM tw_test_headers)
  endif()
  # Beyond the headers, each file's instantiations of the framework's
  # templates and its code generation are repeated per file; compiling the
  # files of a suite a few to a unit shares them. The batch stays small
  # enough that a two-core build still has units to run side by side.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # Each kind's tests are discovered apart, through a filter of their
  # GoogleTest suites, to be labelled; the suite's own kind takes the rest.
  set(others "")
  foreach(kind IN ITEMS content whole_game)
    string(TOUPPER ${kind} key)
    # Kept for layout_test_kinds, which finds each named suite among the
    # tests of its kind: a suite renamed in the code would else fall back
    # to the program's own kind unseen.
    foreach(suite IN LISTS ARG_${key})
      set_property(GLOBAL APPEND PROPERTY TW_TESTS_NAMED_BY_KIND "${name} ${kind} ${suite}")
    endforeach()
    if(ARG_${key})
      list(TRANSFORM ARG_${key} APPEND ".*" OUTPUT_VARIABLE patterns)
      list(JOIN patterns ":" filter)
      tw_discover_tests(${name} ${kind} ${filter})
      list(APPEND others ${patterns})
    endif()
  endforeach()
  set(rest "")
  if(others)
    list(JOIN others ":" rest)
    set(rest "-${rest}")
  endif()
  tw_discover_tests(${name} ${ARG_KIND} "${rest}")
endfunction()

# A case of a parameterised test is named by its suite, test and case name
# alone: ctest keeps a test's time of the last run by its name, and reads
# back no name with a space (the value a case was made of), so it could not
# start the long cases first.
function(tw_discover_tests name kind filter)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_FILTER ${filter}
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES LABELS ${kind})
endfunction()
