// LZMA-alone compression of one file into another: a 13-byte header (properties byte, dictionary
// size, uncompressed size, little-endian) followed by one raw LZMA stream without end marker.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

class KVBASE52_API Kv7Z {
 public:
  Kv7Z() = default;
  Kv7Z(const Kv7Z&) = default;
  Kv7Z& operator=(const Kv7Z&) = default;
  virtual ~Kv7Z();
};

namespace KvT {

//! Compresses file `inPath` into `outPath` (replaced if it exists). `mode` 1 is fast (level 0,
//! 16 KiB dictionary), any other value normal (level 6, 32 MiB dictionary). Returns 0 when the
//! output is complete; 30 when the input cannot be opened; 31 when the output cannot be created;
//! otherwise the LZMA codes: 2 no memory for the encoder, 5 invalid settings, 8 the input could not
//! be read, 9 the output could not be written (also a short header), 11 another encoder failure.
//! A failed encoding leaves the partial output file in place. Nothing goes to the error object.
KVBASE52_API int Kv7ZEncode(const CString& inPath, const CString& outPath, int mode);

}  // namespace KvT
