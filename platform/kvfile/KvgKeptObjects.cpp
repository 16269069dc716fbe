// The objects of unknown classes a drawing keeps for its next .kvg save: one xrecord of chunks.
#include "kvfile/KvgKeptObjects.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include <cstdlib>
#include <cstring>

namespace {

// Each entry becomes one binary item of a resbuf chain, and the chain is the content of a single
// xrecord in the root dictionary under kKey. store builds it and load turns it back into entries,
// so encodeEntry and decodeEntry must agree on the order of fields. The entries stay encoded
// throughout, so their classes need not be known.
constexpr std::int16_t kChunkItem = 310;

resbuf* chunkOf(const KvgBuffer& bytes) {
  resbuf* item = Kv::kcutNewRb(kChunkItem);
  // At least one byte is requested because malloc may return null for zero, which would look like
  // a failed allocation. If the allocation does fail, the item has no buffer and load passes over
  // it.
  item->resval.rbinary.buf = static_cast<char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
  if (item->resval.rbinary.buf) {
    std::memcpy(item->resval.rbinary.buf, bytes.data(), bytes.size());
    item->resval.rbinary.clen = static_cast<std::int32_t>(bytes.size());
  }
  return item;
}

}  // namespace

namespace KvgKeptObjects {

const XCHAR* const kKey = u"TARVO_KVG_KEPT";

KvgBuffer encodeEntry(const Kvg::ObjectEntry& entry) {
  KvgBuffer bytes;
  KvgByteWriter out(bytes);
  // Handles are split into low and high words, low first, the object's own before its owner's;
  // decodeEntry takes them back as words 0 to 3 in the same order.
  out.u32(entry.handle.low());
  out.u32(entry.handle.high());
  out.u32(entry.owner.low());
  out.u32(entry.owner.high());
  out.u8(entry.container);
  out.u8(entry.filerType);
  out.text(entry.className);
  out.blob(entry.record);
  out.blob(entry.side);
  return bytes;
}

bool decodeEntry(const std::uint8_t* data, std::size_t length, Kvg::ObjectEntry& entry) {
  KvgByteReader in(data, length);
  std::uint32_t words[4] = {};
  for (std::uint32_t& word : words) {
    in.u32(word);
  }
  entry.handle = KcDbHandle(words[0], words[1]);
  entry.owner = KcDbHandle(words[2], words[3]);
  // Bytes left over after the last blob also make the chunk invalid. On false the entry may be
  // partly filled and must be dropped, as load does.
  return in.u8(entry.container) && in.u8(entry.filerType) && in.text(entry.className) && in.blob(entry.record) &&
         in.blob(entry.side) && in.atEnd();
}

void store(KcDbDatabase* database, const std::vector<Kvg::ObjectEntry>& entries) {
  KcDbDictionary* root = nullptr;
  // The empty test comes first, so with nothing to keep the dictionary is not even opened for
  // write.
  if (entries.empty() || database->getNamedObjectsDictionary(root, KcDb::kForWrite) != Kcad::eOk || !root) {
    return;
  }
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const Kvg::ObjectEntry& entry : entries) {
    // Items are appended at the tail, so load returns the entries in the order they were given
    // here.
    resbuf* item = chunkOf(encodeEntry(entry));
    (tail ? tail->rbnext : head) = item;
    tail = item;
  }
  auto* record = new KcDbXrecord();
  record->SetInnerData(head);
  KcDbObjectId id;
  // Once the dictionary has accepted the record, the database owns it and it is only closed. A
  // refused record still belongs to this function and is deleted.
  if (root->setAt(kKey, record, id) == Kcad::eOk) {
    record->close();
  } else {
    delete record;
  }
  // The dictionary was opened for write above and is closed on both paths, or later opens of it
  // would fail.
  root->close();
}

std::vector<Kvg::ObjectEntry> load(KcDbDatabase* database, KcDbHandle* holder) {
  std::vector<Kvg::ObjectEntry> entries;
  // The holder is cleared first, so every early return reports that there is none. It is set only
  // once the object under the key has opened as an xrecord.
  if (holder) {
    holder->setNull();
  }
  KcDbObjectPointer<KcDbDictionary> root(database->namedObjectsDictionaryId(), KcDb::kForRead);
  KcDbObjectId id;
  if (root.openStatus() != Kcad::eOk || root->getAt(kKey, id) != Kcad::eOk) {
    return entries;
  }
  KcDbObjectPointer<KcDbXrecord> record(id, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return entries;
  }
  if (const KvIdStub* stub = KvIdList::stubOf(id); stub && holder) {
    *holder = KcDbHandle(stub->m_nHandleLow, stub->m_nHandleHigh);
  }
  // The chain still belongs to the record and is only read here. Items of another type, without a
  // buffer or not decodable are passed over, and the remaining ones are still loaded.
  for (const resbuf* item = record->GetInnerData(); item; item = item->rbnext) {
    Kvg::ObjectEntry entry;
    if (item->restype == kChunkItem && item->resval.rbinary.buf &&
        decodeEntry(reinterpret_cast<const std::uint8_t*>(item->resval.rbinary.buf),
                    static_cast<std::size_t>(item->resval.rbinary.clen), entry)) {
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

}  // namespace KvgKeptObjects
