# Third-party libraries, one imported target each, the same name in both builds:
#   kv::lzma (liblzma), kv::curl (libcurl), kv::zlib (zlib), kv::rapidjson (headers).
# Natively they come from Debian's -dev packages; for MinGW from the static builds scripts/setup
# makes from Debian's sources (found through the toolchain's CMAKE_FIND_ROOT_PATH), zlib from
# Debian's MinGW package, linked statically so that no zlib1.dll need ship beside the modules.

if(WIN32)
  find_package(liblzma CONFIG REQUIRED)
  find_package(CURL CONFIG REQUIRED)
  add_library(kv::lzma ALIAS liblzma::liblzma)
  add_library(kv::curl ALIAS CURL::libcurl)
  set(ZLIB_USE_STATIC_LIBS ON)
  find_package(ZLIB REQUIRED)
  add_library(kv::zlib ALIAS ZLIB::ZLIB)
else()
  find_package(LibLZMA REQUIRED)
  find_package(CURL REQUIRED)
  add_library(kv::lzma ALIAS LibLZMA::LibLZMA)
  add_library(kv::curl ALIAS CURL::libcurl)
  find_package(ZLIB REQUIRED)
  add_library(kv::zlib ALIAS ZLIB::ZLIB)
endif()

# RapidJSON is header-only; MinGW reads Debian's headers too, from a copy of their folder alone in the
# build tree (/usr/include itself on MinGW's include path would bring in the host's C library headers).
find_path(KV_RAPIDJSON_INCLUDE rapidjson/document.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${KV_RAPIDJSON_INCLUDE}/rapidjson" DESTINATION "${CMAKE_BINARY_DIR}/third-party/rapidjson")
add_library(kv_rapidjson INTERFACE)
target_include_directories(kv_rapidjson SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/third-party/rapidjson")
add_library(kv::rapidjson ALIAS kv_rapidjson)
