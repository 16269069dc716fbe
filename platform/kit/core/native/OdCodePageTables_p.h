// The single-byte code pages of the native build as Windows decodes them (OdCodePageTables.cpp is
// generated from the table of Windows' decoding that the tests check).
#pragma once

#include "kit/OdCodePage.h"

namespace kit {

//! The characters of bytes 0x80 to 0xFF in a single-byte page (bytes below are ASCII), or null for a
//! page that is not a single-byte page.
const char16_t* singleByteUpperHalf(OdCodePageId codePage);

}  // namespace kit
