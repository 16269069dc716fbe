// The index of a compiled shape file (number and name of each shape), read with every access bounded.
// Layout: a text header ending with byte 0x1A that names the "shapes 1.x" kind, then little-endian
// 16-bit first number, last number and shape count, then one (number, byte count) pair per shape, then
// the shape definitions in index order, each starting with its NUL-terminated name. Plain C++ so the
// fuzz target can build it alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kitent {

struct ShapeIndexEntry {
  std::uint16_t number = 0;
  std::string name;  // bytes as stored (the file's code page)
};

constexpr std::size_t kMaxShapeHeaderLength = 64;

//! Fills `entries` from the file image; false (entries untouched) on a file that is not a compiled
//! shape file, or whose index or definitions run past the end.
bool readShapeFileIndex(const std::uint8_t* data, std::size_t size, std::vector<ShapeIndexEntry>& entries);

}  // namespace kitent
