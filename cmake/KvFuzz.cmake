# kv_fuzz_target: a libFuzzer entry (LLVMFuzzerTestOneInput) beside the reader it attacks.
#
#   kv_fuzz_target(<name> [NATIVE_ONLY] SOURCES <entry.cpp...> LINKS <targets...> CORPUS <folder>)
#
# In the `fuzz` preset (clang, KV_FUZZ=ON) it becomes the fuzzer <name>, seeded from CORPUS. In the
# test builds it becomes the GoogleTest program <name>_replay, which feeds every file of CORPUS to the
# entry on both targets (only natively with NATIVE_ONLY, for readers that exist only there), so every
# input a fuzzer once found keeps being checked.

option(KV_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(KV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  set_property(GLOBAL PROPERTY KV_FUZZ_TARGETS "")
endif()

function(kv_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 KV "NATIVE_ONLY" "CORPUS" "SOURCES;LINKS")
  if(KV_FUZZ)
    add_executable(${name} ${KV_SOURCES})
    target_include_directories(${name} PRIVATE ${KV_INCLUDE_ROOTS})
    target_compile_options(${name} PRIVATE ${KV_WARNINGS})
    target_link_libraries(${name} PRIVATE ${KV_LINKS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY KV_FUZZ_TARGETS "$<TARGET_FILE:${name}>\t${KV_CORPUS}")
  elseif(KV_BUILD_TESTS AND NOT (KV_NATIVE_ONLY AND WIN32))
    kv_test_program(${name}_replay SOURCES ${KV_SOURCES} "${CMAKE_SOURCE_DIR}/tests/support/FuzzReplay.cpp"
      LINKS ${KV_LINKS})
    target_compile_definitions(${name}_replay PRIVATE KV_FUZZ_CORPUS="${KV_CORPUS}")
  endif()
endfunction()

# The list scripts/test reads: one "<fuzzer>\t<corpus>" line each.
function(kv_write_fuzz_manifest)
  if(KV_FUZZ)
    get_property(targets GLOBAL PROPERTY KV_FUZZ_TARGETS)
    list(JOIN targets "\n" text)
    file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/fuzz-targets.txt" CONTENT "${text}\n")
  endif()
endfunction()
