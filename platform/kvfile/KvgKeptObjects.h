// KvgKeptObjects: objects of classes this program does not register, read from a .kvg file, kept in
// the drawing as one xrecord "TARVO_KVG_KEPT" of the named-objects dictionary: one chunk item per
// object, each the object's entry as the body writes it. A save writes them back in their place.
#pragma once

#include "kvfile/KvFile52Export.h"
#include "kvfile/KvgFormat.h"

class KcDbDatabase;

namespace KvgKeptObjects {

KVFILE52_API extern const XCHAR* const kKey;
//! Replaces what the drawing keeps by `entries` (nothing kept when empty).
KVFILE52_API void store(KcDbDatabase* database, const std::vector<Kvg::ObjectEntry>& entries);
//! What the drawing keeps, and the handle of the xrecord holding it (null without one).
KVFILE52_API std::vector<Kvg::ObjectEntry> load(KcDbDatabase* database, KcDbHandle* holder);
//! One entry as bytes and back.
KVFILE52_API KvgBuffer encodeEntry(const Kvg::ObjectEntry& entry);
KVFILE52_API bool decodeEntry(const std::uint8_t* data, std::size_t length, Kvg::ObjectEntry& entry);

}  // namespace KvgKeptObjects
