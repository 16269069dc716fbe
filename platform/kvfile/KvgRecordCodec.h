// KvgRecordCodec: a chain of resbuf items (a filer's record, extended data, variables) as bytes and
// back. Every item is its type and its value, the value laid out by the type's value class
// (Kv::DXFToType): texts as UTF-16, reals and points as doubles, ids as the handle of the object they
// name (0 for none), chunks with their length. Pointers of the moment (-8500) and selection sets
// keep only their type and come back null.
#pragma once

#include "kvfile/KvFile52Export.h"
#include "kvfile/KvgBytes.h"

#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"

#include <functional>

struct resbuf;

namespace KvgRecordCodec {

using IdToHandle = std::function<KcDbHandle(const KcDbObjectId&)>;
using HandleToId = std::function<KcDbObjectId(const KcDbHandle&)>;

//! Appends the items of `chain` (to its end): a u32 count, then the items.
KVFILE52_API void encode(const resbuf* chain, const IdToHandle& handleOf, KvgBuffer& out);
//! The chain `bytes` hold, the caller owning it (Kv::kcutRelRb). False (and nothing built) when
//! the bytes are not a whole chain.
KVFILE52_API bool decode(const KvgBuffer& bytes, const HandleToId& idOf, resbuf*& chain);
//! Checks that `bytes` are one whole chain without building it.
KVFILE52_API bool isWhole(const KvgBuffer& bytes);
//! Calls `visit` with every handle the id items of `bytes` name (the bytes must be whole).
KVFILE52_API void forEachHandle(const KvgBuffer& bytes, const std::function<void(const KcDbHandle&)>& visit);

}  // namespace KvgRecordCodec
