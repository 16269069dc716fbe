# kv_library: declares one library of the system in a few lines.
#
#   kv_library(<name> PORTABLE|WINDOWS [SHARED] EXPORT <PREFIX>
#              SOURCES <files...>   [WIN_SOURCES <files...>] [NATIVE_SOURCES <files...>]
#              [PUBLIC_LINKS <targets...>] [PUBLIC_INCLUDE <dir>] [FOLDERS <dirs...>]
#              LINKS <targets...>   [WIN_LINKS <libs...>]    [NATIVE_LINKS <libs...>]
#              TESTS <files...>     [TEST_LINKS <targets...>])
#
# A library declares every library it includes (scripts/check-includes holds it to that): PUBLIC_LINKS
# those its public headers include, LINKS (private, like WIN_LINKS and NATIVE_LINKS) the ones only its
# sources use. Its test program links both, as the tests use what the library uses.
# A library's users see only its own folder: its public include directory (build/include/<name>) holds
# one link to the library's source folder (or to each of its FOLDERS) under the path its headers are
# included by (`drawing/`, `kernel/` for platform/kernel), so a header of a library that is not linked
# is not found.
# PUBLIC_INCLUDE names another public directory instead (the kit's `include/`; its sources then see the
# platform folder privately).
# PORTABLE libraries build in both builds; WINDOWS ones only in the MinGW build. On Windows every
# library is a DLL. Natively a library is static unless SHARED is given (a library that owns
# process-wide state shared by several modules must be shared on both).
#
# The export macro of a library comes from its own header and keys on two definitions set here:
# <PREFIX>_EXPORTS while the library itself is compiled as a shared library, <PREFIX>_STATIC for
# everyone when it is static. TESTS become one GoogleTest program, <name>_tests.
# kv_export_own_folder(<target> [<folder>...]): makes build/include/<target> the target's public include
# directory, holding one link to each folder (the current source folder by default) under its path from
# the tree root, or from platform/ for the platform layers.
function(kv_export_own_folder name)
  set(folders ${ARGN})
  if(NOT folders)
    set(folders "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  foreach(folder IN LISTS folders)
    file(RELATIVE_PATH path "${CMAKE_SOURCE_DIR}" "${folder}")
    string(REGEX REPLACE "^platform/" "" path "${path}")
    get_filename_component(parent "${root}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT IS_SYMLINK "${root}/${path}")
      file(CREATE_LINK "${folder}" "${root}/${path}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC "${root}")
endfunction()

function(kv_library name)
  cmake_parse_arguments(PARSE_ARGV 1 KV "PORTABLE;WINDOWS;SHARED" "EXPORT;PUBLIC_INCLUDE"
    "FOLDERS;SOURCES;WIN_SOURCES;NATIVE_SOURCES;PUBLIC_LINKS;LINKS;WIN_LINKS;NATIVE_LINKS;TESTS;TEST_LINKS")
  if(KV_WINDOWS AND NOT WIN32)
    return()
  endif()
  if(NOT KV_PORTABLE AND NOT KV_WINDOWS)
    message(FATAL_ERROR "kv_library(${name}): say PORTABLE or WINDOWS")
  endif()
  if(NOT KV_EXPORT)
    message(FATAL_ERROR "kv_library(${name}): EXPORT <PREFIX> is required")
  endif()

  set(sources ${KV_SOURCES})
  set(links ${KV_LINKS})
  if(WIN32)
    list(APPEND sources ${KV_WIN_SOURCES})
    list(APPEND links ${KV_WIN_LINKS})
  else()
    list(APPEND sources ${KV_NATIVE_SOURCES})
    list(APPEND links ${KV_NATIVE_LINKS})
  endif()

  if(WIN32 OR KV_SHARED)
    add_library(${name} SHARED ${sources})
    target_compile_definitions(${name} PRIVATE ${KV_EXPORT}_EXPORTS)
    if(WIN32)
      set_target_properties(${name} PROPERTIES PREFIX "")
    endif()
  else()
    add_library(${name} STATIC ${sources})
    target_compile_definitions(${name} PUBLIC ${KV_EXPORT}_STATIC)
  endif()
  if(KV_PUBLIC_INCLUDE)
    target_include_directories(${name} PUBLIC "${KV_PUBLIC_INCLUDE}" PRIVATE "${CMAKE_SOURCE_DIR}/platform")
  else()
    kv_export_own_folder(${name} ${KV_FOLDERS})
  endif()
  target_compile_options(${name} PRIVATE ${KV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${KV_PUBLIC_LINKS} PRIVATE ${links})

  if(KV_TESTS AND KV_BUILD_TESTS)
    kv_test_program(${name}_tests SOURCES ${KV_TESTS} LINKS ${name} ${links} ${KV_TEST_LINKS})
  endif()
endfunction()
