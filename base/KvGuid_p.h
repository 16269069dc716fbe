// Private to KvBase52: the platform source of new GUIDs behind KvT::CreateGUID.
#pragma once

#include <cstdint>

namespace kvbase {

//! A GUID in the field layout of the Windows structure.
struct GuidFields {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};

//! A new GUID from the system (win/KvGuidSource.cpp, native/KvGuidSource.cpp).
GuidFields NewGuid();

}  // namespace kvbase
