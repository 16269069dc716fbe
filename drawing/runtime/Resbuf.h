// resbuf: the tagged value node of the library. Chains of them carry system-variable values,
// selection filters, extended data, custom-function arguments and the items of filer records.
#pragma once

#include "afx/core/afx.h"

#include <cstdint>

//! A chunk of bytes with its length; the bytes come from the run-time heap (malloc).
struct vds_binary {
  std::int32_t clen;
  char* buf;
};

//! The value of a node; which member holds it follows from the node's type (Kv::DXFToType).
union resval_t {
  double rreal;
  double rpoint[3];
  std::int16_t rint;
  std::int32_t rlong;
  XCHAR* rstring;
  //! An entity or selection-set name, and an object id value (low word first).
  std::int32_t rlname[2];
  //! The two name words read as one 64-bit value (an object id).
  std::int64_t rint64;
  //! An untyped pointer that the node does not own.
  void* rptr;
  vds_binary rbinary;
};

//! A node of a chain. Nodes come zero-filled from the pooled allocator (ResbufPool_p.h) and go
//! back through Kv::kcutRelRb, which also frees the string or chunk a node owns.
struct resbuf {
  resbuf* rbnext;
  std::int16_t restype;
  resval_t resval;
};

//! The value type codes of Kv::DXFToType and the result codes of the Kv functions.
namespace KvRb {

enum : std::int16_t {
  kNone = 5000,  //!< no value type; ends the argument list of the list builders
  kReal = 5001,
  kPoint2d = 5002,
  kShort = 5003,
  kAngle = 5004,
  kString = 5005,
  kEntityName = 5006,
  kSelectionSet = 5007,
  kOrientation = 5008,
  kPoint3d = 5009,
  kLong = 5010,
  kListBegin = 5016,
  kListEnd = 5017,
  kDottedPair = 5018,
  kNil = 5019,
  kDxf0 = 5020,
  kTrue = 5021,
};

//! Result codes of the Kv functions.
enum : std::int32_t {
  kRtNorm = 5100,  //!< success
  kRtNone = 5000,  //!< no value, end of a list
  kRtError = -5001,
  kRtCancel = -5002,
  kRtRejected = -5003,
};

}  // namespace KvRb
