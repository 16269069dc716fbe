// Raw group lists: the groups of objects the kit does not model, kept as text ("code\nvalue\n") so that
// the writers can put them back into an ASCII or a binary file.
#pragma once

#include "kit/OdArray.h"
#include "kit/dxf/DxfTokens_p.h"

#include <charconv>
#include <string>

namespace kitdxf {

//! Appends one group in raw form; binary values become their text (numbers shortest round-trip,
//! chunks hexadecimal) so that raw data never depends on the file's format.
inline void appendRaw(std::string& raw, const Group& g) {
  char buffer[40];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, g.code);
  raw.append(buffer, r.ptr);
  raw.push_back('\n');
  if (!g.binary) {
    raw.append(g.text);
  } else {
    switch (groupKind(g.code)) {
      case GroupKind::Double: {
        auto d = std::to_chars(buffer, buffer + sizeof buffer, g.number);
        raw.append(buffer, d.ptr);
        break;
      }
      case GroupKind::Int16:
      case GroupKind::Int32:
      case GroupKind::Int64:
      case GroupKind::Bool: {
        auto i = std::to_chars(buffer, buffer + sizeof buffer, g.integer);
        raw.append(buffer, i.ptr);
        break;
      }
      case GroupKind::Binary: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (unsigned char c : g.text) {
          raw.push_back(kHex[c >> 4]);
          raw.push_back(kHex[c & 15]);
        }
        break;
      }
      default:
        raw.append(g.text);
        break;
    }
  }
  raw.push_back('\n');
}

inline OdBinaryData toBinaryData(const std::string& raw) {
  OdBinaryData data;
  data.resize(static_cast<unsigned>(raw.size()));
  if (!raw.empty()) std::memcpy(data.asArrayPtr(), raw.data(), raw.size());
  return data;
}

}  // namespace kitdxf
