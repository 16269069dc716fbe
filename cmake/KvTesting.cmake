# GoogleTest for both builds, from Debian's source package, compiled with the tree's own flags
# (sanitizers natively, MinGW for Windows). Test programs are listed in <build>/test-programs.txt,
# which scripts/test reads; CTest runs them too (under Wine through the cross-compiling emulator).

# The shared sample drawings (DWG/DXF files made by other programs) that tests read in place: beside the
# checkout in the working tree, or named by KV_SHARED_DIR for a clone kept elsewhere. The folder found is
# kept in the cache, so that a later re-configure without KV_SHARED_DIR keeps it. Empty when neither is
# there; the tests that need them then say so and skip. Found with or without tests: the benchmarks
# take their generator from the same shared folder.
set(KV_SHARED_TEST_DATA "" CACHE PATH "Folder of the shared sample drawings (found from KV_SHARED_DIR or ../shared)")
if(NOT KV_SHARED_TEST_DATA OR NOT EXISTS "${KV_SHARED_TEST_DATA}/MANIFEST.tsv")
  foreach(kv_shared_dir "$ENV{KV_SHARED_DIR}" "${CMAKE_SOURCE_DIR}/../shared")
    if(kv_shared_dir AND EXISTS "${kv_shared_dir}/testdata/MANIFEST.tsv")
      get_filename_component(kv_found "${kv_shared_dir}/testdata" ABSOLUTE)
      set(KV_SHARED_TEST_DATA "${kv_found}" CACHE PATH "Folder of the shared sample drawings" FORCE)
      break()
    endif()
  endforeach()
  if(NOT EXISTS "${KV_SHARED_TEST_DATA}/MANIFEST.tsv")
    set(KV_SHARED_TEST_DATA "" CACHE PATH "Folder of the shared sample drawings" FORCE)
  endif()
endif()
if(NOT KV_BUILD_TESTS)
  return()
endif()

set(KV_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree")

if(NOT EXISTS "${KV_GTEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest source not found in ${KV_GTEST_SOURCE}: run scripts/setup")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory("${KV_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/_deps/googletest" EXCLUDE_FROM_ALL SYSTEM)

enable_testing()
set_property(GLOBAL PROPERTY KV_TEST_PROGRAMS "")

# The main of every test program: GoogleTest's, with a report of an abnormal end (abort(), std::terminate,
# an unhandled exception) that names the running test, even while stderr is redirected, and a temporary
# folder of its own.
add_library(KvTestMain STATIC "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/CrashReport.cpp" "${CMAKE_SOURCE_DIR}/tests/support/AnsiPathRelaunch.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/ProcessTempFolder.cpp")
target_include_directories(KvTestMain PRIVATE ${KV_INCLUDE_ROOTS})
target_compile_options(KvTestMain PRIVATE ${KV_WARNINGS})
target_link_libraries(KvTestMain PUBLIC GTest::gtest)

function(kv_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 KV "" "" "SOURCES;LINKS")
  add_executable(${name} ${KV_SOURCES})
  target_include_directories(${name} PRIVATE ${KV_INCLUDE_ROOTS})
  target_compile_options(${name} PRIVATE ${KV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${KV_LINKS} GTest::gmock KvTestMain)
  add_test(NAME ${name} COMMAND ${name})
  set_property(GLOBAL APPEND PROPERTY KV_TEST_PROGRAMS "$<TARGET_FILE:${name}>")
endfunction()

kv_test_program(KvTestSupport_tests SOURCES "${CMAKE_SOURCE_DIR}/tests/support/CrashReport_test.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/AnsiPathRelaunch_test.cpp" "${CMAKE_SOURCE_DIR}/tests/support/ProcessTempFolder_test.cpp")

# Written once every directory has been read.
function(kv_write_test_manifest)
  get_property(programs GLOBAL PROPERTY KV_TEST_PROGRAMS)
  list(JOIN programs "\n" text)
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/test-programs.txt" CONTENT "${text}\n")
endfunction()
