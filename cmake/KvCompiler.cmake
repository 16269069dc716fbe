# Compiler settings shared by every target of the tree.

find_program(KV_CCACHE ccache)
if(KV_CCACHE)
  # Paths are hashed relative to the checkout, so every clone of the tree (CI's fresh clone, a second
  # worktree) reuses what another one compiled.
  set(_kv_launcher "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
      "${KV_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${_kv_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_kv_launcher})
endif()

# All binaries of one build land in one folder, so Wine finds every DLL beside the programs.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")

# The warning set of the tree's own targets (third-party code is compiled without it). GCC, which
# builds the product and the native tests, treats every warning as an error; clang (the fuzz build)
# reports them without stopping, since its set differs and the GCC builds are the gate.
option(KV_WERROR "Treat warnings as errors in the tree's own targets (GCC)" ON)
set(KV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow)
if(KV_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12's -Wrestrict misfires on std::string and std::u16string copies once inlined at -O3 (the
  # benchmark build); it stays a warning there. So does its -Warray-bounds of optimised builds on the
  # format descriptions' member pointers: the switch over the value kinds reaches members a small
  # record does not have only on paths the row's kind rules out.
  list(APPEND KV_WARNINGS -Werror -Wno-error=restrict $<$<CONFIG:Release>:-Wno-error=array-bounds>)
endif()

if(WIN32)
  # Every module links the C++ runtime as DLLs, so exceptions, RTTI and heap blocks cross modules.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  add_link_options(-shared-libgcc)
  # ... and those runtime DLLs sit beside the binaries, where Windows (and Wine) look first.
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${path}" AND EXISTS "${path}")
      file(COPY "${path}" DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    endif()
  endforeach()
else()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(CMAKE_CXX_VISIBILITY_PRESET hidden)
  set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
endif()

option(KV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
