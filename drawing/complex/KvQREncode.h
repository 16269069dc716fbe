// The QR Code encoder (model 2): a byte string becomes a symbol at error-correction level L, in the
// smallest version that holds it, with numeric, alphanumeric, byte and Kanji segments and the mask of
// lowest penalty.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>

//! The largest symbol's modules per side (version 40); also the matrix's column stride.
constexpr int kQRMaxModules = 177;

//! The encoder's record, provided by the caller. After a successful encoding the module in column x
//! and row y is matrix[x * 177 + y]: 1 dark, 0 light; only the first moduleCount columns and rows
//! count.
struct KVARX52_API KvQREncodeState {
  //! Error-correction level as the format information codes it (1 = L); always L.
  int level = 1;
  int version = 0;
  //! -1 while automatic, then the chosen mask 0 to 7.
  int mask = -1;
  //! 4 × version + 17.
  int moduleCount = 0;
  std::uint8_t matrix[kQRMaxModules * kQRMaxModules] = {};
};

//! Encodes `count` bytes (count 0 or less: up to the first zero byte). Non-zero on success; 0 for an
//! empty input or data that version 40 at level L cannot hold, when the matrix is not valid.
//!
//! A byte pair in the Shift JIS double-byte ranges is encoded in Kanji mode, except when the whole
//! input is well-formed UTF-8: readers turn Kanji segments into Shift JIS text, which would garble
//! UTF-8 characters whose bytes happen to fall in those ranges.
KVARX52_API int QREncodeImp(int count, const unsigned char* bytes, KvQREncodeState* state);

namespace Kv {
//! Encodes `text` for the host. The text becomes bytes in the system's code page when `bytesAsIs` is
//! set, otherwise UTF-8. `buffer` is set to null, `width` to 0 and `side` to 177 first; on success
//! `buffer` receives a new 177 × 177 copy of the module matrix (column-major as in KvQREncodeState,
//! allocated with malloc; the caller frees it with free) and `width` the modules per side. False for
//! an empty text and for data no symbol holds.
KVARX52_API bool QREncode(CString text, bool bytesAsIs, unsigned char*& buffer, int& width, int& side);
}  // namespace Kv
