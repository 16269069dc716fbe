# kv_library: declares one library of the system in a few lines.
#
#   kv_library(<name> PORTABLE|WINDOWS [SHARED] EXPORT <PREFIX>
#              SOURCES <files...>   [WIN_SOURCES <files...>] [NATIVE_SOURCES <files...>]
#              [PUBLIC_LINKS <targets...>]
#              LINKS <targets...>   [WIN_LINKS <libs...>]    [NATIVE_LINKS <libs...>]
#              TESTS <files...>     [TEST_LINKS <targets...>])
#
# A library declares every library it includes (scripts/check-includes holds it to that): PUBLIC_LINKS
# those its public headers include, LINKS (private, like WIN_LINKS and NATIVE_LINKS) the ones only its
# sources use. Its test program links both, as the tests use what the library uses.
# PORTABLE libraries build in both builds; WINDOWS ones only in the MinGW build. On Windows every
# library is a DLL. Natively a library is static unless SHARED is given (a library that owns
# process-wide state shared by several modules must be shared on both).
#
# The export macro of a library comes from its own header and keys on two definitions set here:
# <PREFIX>_EXPORTS while the library itself is compiled as a shared library, <PREFIX>_STATIC for
# everyone when it is static. TESTS become one GoogleTest program, <name>_tests.
function(kv_library name)
  cmake_parse_arguments(PARSE_ARGV 1 KV "PORTABLE;WINDOWS;SHARED" "EXPORT"
    "SOURCES;WIN_SOURCES;NATIVE_SOURCES;PUBLIC_LINKS;LINKS;WIN_LINKS;NATIVE_LINKS;TESTS;TEST_LINKS")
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
  target_include_directories(${name} PUBLIC ${KV_INCLUDE_ROOTS})
  target_compile_options(${name} PRIVATE ${KV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${KV_PUBLIC_LINKS} PRIVATE ${links})

  if(KV_TESTS AND KV_BUILD_TESTS)
    kv_test_program(${name}_tests SOURCES ${KV_TESTS} LINKS ${name} ${links} ${KV_TEST_LINKS})
  endif()
endfunction()
