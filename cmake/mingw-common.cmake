# Shared part of the MinGW toolchain files; KV_MINGW_TRIPLE names the target.
set(CMAKE_C_COMPILER ${KV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KV_MINGW_TRIPLE}-windres)
# The cache folder as scripts/env.sh names it: KV_CACHE_DIR, else ${XDG_CACHE_HOME:-~/.cache}/tarvo.
if(DEFINED ENV{KV_CACHE_DIR} AND NOT "$ENV{KV_CACHE_DIR}" STREQUAL "")
  set(KV_CACHE_DIR "$ENV{KV_CACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(KV_CACHE_DIR "$ENV{XDG_CACHE_HOME}/tarvo")
else()
  set(KV_CACHE_DIR "$ENV{HOME}/.cache/tarvo")
endif()
# Debian's MinGW sysroot, then the libraries scripts/setup cross-builds (liblzma, libcurl).
set(CMAKE_FIND_ROOT_PATH /usr/${KV_MINGW_TRIPLE} ${KV_CACHE_DIR}/mingw/${KV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  # Test programs run under Wine (CTest uses this too), each in a Wine of its own (prefix copy,
  # wineserver and display; see scripts/winelib.sh).
  get_filename_component(kv_wine_test "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test" ABSOLUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${kv_wine_test}")
endif()
