// KvUndoData: the definitions of what KvUndoData.h declares (described there).
#include "drawing/database/KvUndoData.h"

#include "drawing/database/CKvDataMemBlockArchive.h"
#include "drawing/database/KvDataArchiveFiler.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/ResbufPool_p.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstdio>
#include <limits>
#include <new>

// Holds recorded items with the oldest at the front of m_items and the newest at the back, and
// moves the oldest out once a limit is reached. push leads to checkLimit, which drives the derived
// store's beginSpill, spillItem and endSpill; newestItem and previousCommandIs bring spilled items
// back through reload. The memory store drops what is moved out, while the file store writes each
// batch to a temporary file and reads the newest file back first. This destructor frees only the
// items in memory, since a base destructor no longer reaches the derived removeSpill.
KvUndoData::~KvUndoData() {
  for (Item* item : m_items) {
    Item::free(item);
  }
}

void KvUndoData::push(Item* item) {
  m_items.push_back(item);
  checkLimit();
}

void KvUndoData::clear() {
  for (Item* item : m_items) {
    Item::free(item);
  }
  m_items.clear();
  removeSpill();
}

// Works on the items in memory only and never reloads. A caller that wants the newest item of the
// whole store calls newestItem first, which brings a batch back when memory is empty.
bool KvUndoData::popBack() {
  if (m_items.empty()) {
    return false;
  }
  Item::free(m_items.back());
  m_items.pop_back();
  return true;
}

// The item stays owned by the store and is valid until it is popped or the store is cleared. A
// null text makes reload bring back one batch without comparing commands.
KvUndoData::Item* KvUndoData::newestItem() {
  if (m_items.empty()) {
    bool same = false;
    reload(nullptr, same);
  }
  return m_items.empty() ? nullptr : m_items.back();
}

// Only the nearest command item counts, whatever changes lie above it. When memory holds none,
// reload fetches batches until one contains a command and compares that one.
bool KvUndoData::previousCommandIs(const CString& text) {
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
    if ((*it)->kind == Item::kCommand) {
      return (*it)->commandText == text;
    }
  }
  bool same = false;
  reload(&text, same);
  return same;
}

void KvUndoData::checkLimit() {
  const std::int32_t count = static_cast<std::int32_t>(m_items.size());
  // The new item is already in the list, so reaching the limit is enough to start spilling.
  if (count < m_nItemLimit) {
    return;
  }
  // Keep at least the newest 100 items in memory; batches hold spillBatch + 1 items, and the walk
  // ends after the batch that leaves fewer than spillBatch + 100 items to go.
  const std::int32_t n = count > 200 ? count - 100 : count;
  std::int32_t remaining = n;
  std::int32_t inBatch = 0;
  bool batchOpen = false;
  for (std::int32_t i = 0; i < n && !m_items.empty(); ++i) {
    if (inBatch == 0) {
      beginSpill();
      batchOpen = true;
    }
    Item* item = m_items.front();
    m_items.pop_front();
    spillItem(item);
    // The file store sets the pointer to null when it takes the item. The memory store leaves it
    // set, so the item is freed here.
    if (item) {
      Item::free(item);
    }
    if (inBatch < m_nSpillBatch) {
      ++inBatch;
    } else {
      endSpill();
      batchOpen = false;
      inBatch = 0;
      // Example with a batch size of 100 and 1000 items: n is 900 and each batch takes 101. After
      // seven batches remaining is 194, which is below 200, so the walk stops with 707 items moved
      // and 293 left in memory.
      if (remaining < m_nSpillBatch + 100) {
        break;
      }
    }
    --remaining;
  }
  // Closes a batch that the loop did not fill. With a batch size of 300 and 250 items, n is 150,
  // so the loop ends inside its first batch.
  if (batchOpen) {
    endSpill();
  }
}

// --- The memory store.

KvUndoDataTempMem::~KvUndoDataTempMem() = default;

void KvUndoDataTempMem::beginSpill() {}

// Leaves the pointer set, so checkLimit frees the item. For this store, reaching the limit means
// that the oldest steps are forgotten.
void KvUndoDataTempMem::spillItem(Item*& /*item*/) {}

void KvUndoDataTempMem::endSpill() {}

bool KvUndoDataTempMem::reload(const CString* /*text*/, bool& /*same*/) { return false; }

void KvUndoDataTempMem::removeSpill() {}

bool KvUndoDataTempMem::isSpillEmpty() const { return true; }

// --- The file store.

namespace {

//! The bytes every item takes at least: kind, id, text count, flags and the end of its chain.
constexpr std::size_t kMinItemBytes = 1 + 8 + 4 + 4 + 4;

// endSpill keeps this value with the file's record, and reloadNewest compares it to notice
// contents that changed on disk.
std::uint64_t digestOf(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) {
    hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  return hash;
}

CString newSpillFileName() { return KvT::GetTmpFileNameEx(u"kvud"); }

bool isIdType(int type) { return type >= -8004 && type <= -8000; }
bool isChunk(int type) { return type == 1004 || (type >= 310 && type <= 319); }

//! One filed item's value, by the value kind of its code.
void writeValue(KvDataArchiveFiler& filer, const resbuf* node) {
  // readValue must branch in the same way and read the same widths. Values carry no length or type
  // of their own, so one mismatch would shift everything read after it.
  const int type = Kv::DXFToType(node->restype);
  const resval_t& v = node->resval;
  if (isIdType(type) || type == -8500) {
    filer.writeAddress(v.rptr);  // the whole id or pointer value
    return;
  }
  if (isChunk(type)) {
    filer.writeBChunk(v.rbinary);
    return;
  }
  switch (type) {
    case KvRb::kReal:
      filer.writeDouble(v.rreal);
      break;
    case KvRb::kPoint2d:
    case KvRb::kPoint3d:
      filer.writePoint3d(KcGePoint3d(v.rpoint[0], v.rpoint[1], v.rpoint[2]));
      break;
    case KvRb::kShort:
      filer.writeLong(v.rint);
      break;
    case KvRb::kLong:
      filer.writeLong(v.rlong);
      break;
    case KvRb::kString:
    case KvRb::kDxf0:
    case -4:
      filer.writeString(v.rstring);
      break;
    case KvRb::kEntityName:
    case KvRb::kSelectionSet:
    case -1:
    case -2:
      filer.writeLong(v.rlname[0]);
      filer.writeLong(v.rlname[1]);
      break;
    default:
      break;  // no value
  }
}

//! Reads one value into `node`; false when the archive does not hold it.
bool readValue(CKvDataMemBlockArchive& archive, resbuf* node) {
  const int type = Kv::DXFToType(node->restype);
  resval_t& v = node->resval;
  if (isIdType(type) || type == -8500) {
    return archive.readInt64(v.rint64);
  }
  if (isChunk(type)) {
    return archive.readBChunk(v.rbinary);
  }
  switch (type) {
    case KvRb::kReal:
      return archive.readDouble(v.rreal);
    case KvRb::kPoint2d:
    case KvRb::kPoint3d:
      return archive.readDouble(v.rpoint[0]) && archive.readDouble(v.rpoint[1]) && archive.readDouble(v.rpoint[2]);
    case KvRb::kShort: {
      // A short is written as a 32-bit value, so it has to be read at that width and narrowed
      // afterwards.
      std::int32_t value = 0;
      const bool ok = archive.readLong(value);
      v.rint = static_cast<std::int16_t>(value);
      return ok;
    }
    case KvRb::kLong:
      return archive.readLong(v.rlong);
    case KvRb::kString:
    case KvRb::kDxf0:
    case -4: {
      CString text;
      if (!archive.readString(text)) {
        return false;
      }
      // The node gets its own copy, because the local text ends with this block. A failed copy
      // makes the whole item unreadable.
      return Kv::kcutNewString(text.GetString(), v.rstring) == Kcad::eOk && v.rstring;
    }
    case KvRb::kEntityName:
    case KvRb::kSelectionSet:
    case -1:
    case -2:
      return archive.readLong(v.rlname[0]) && archive.readLong(v.rlname[1]);
    default:
      return true;  // no value: reads back as zero
  }
}

//! One item and its chain; null when the archive does not hold a whole, sound item.
KvUndo::stuUdUnit* readItem(CKvDataMemBlockArchive& archive) {
  using Item = KvUndo::stuUdUnit;
  std::uint8_t kind = 0;
  std::int64_t id = 0;
  CString text;
  std::uint32_t flags = 0;
  // The kind is checked before it is used, so a damaged file cannot produce an item that the undo
  // walk does not know. The reads follow the order in which writeSpillImage writes.
  if (!archive.readUInt8(kind) || kind > Item::kCommand || !archive.readInt64(id) || !archive.readString(text) ||
      !archive.readUInt32(flags)) {
    return nullptr;
  }
  Item* item = Item::create(kind);
  if (!item) {
    return nullptr;
  }
  item->objectId.setFromOldId(id);
  item->commandText = text;
  item->commandFlags = flags;
  resbuf* tail = nullptr;
  for (;;) {
    std::int32_t code = 0;
    if (!archive.readLong(code)) {
      break;  // the end of the chain is missing
    }
    // Tested ahead of the range check, so the end mark need not be a valid item code.
    if (code == KvUndoDataTempFile::kEndOfChain) {
      return item;
    }
    // Item codes are 16 bits wide. Without this check a stored 40000 would be narrowed to -25536
    // and read as another type.
    if (code < std::numeric_limits<std::int16_t>::min() || code > std::numeric_limits<std::int16_t>::max()) {
      break;
    }
    resbuf* node = nullptr;
    try {
      node = KvRbPool::newNode(static_cast<std::int16_t>(code));
    } catch (const std::bad_alloc&) {
      break;
    }
    (tail ? tail->rbnext : item->data) = node;
    tail = node;
    if (!readValue(archive, node)) {
      break;
    }
  }
  Item::free(item);
  return nullptr;
}

}  // namespace

// Writes the item count, then for each item its kind, id, text, flags, chain and end mark. Class
// and owner list of a whole erase are left out; endSpill keeps them in memory.
bool KvUndoDataTempFile::writeSpillImage(const std::vector<Item*>& items, std::vector<std::uint8_t>& bytes) {
  CKvDataMemBlockArchive archive(20);
  KvDataArchiveFiler filer(&archive);
  filer.writeUInt32(static_cast<std::uint32_t>(items.size()));
  for (const Item* item : items) {
    filer.writeUInt8(static_cast<std::uint8_t>(item->kind));
    filer.writeObjectId(item->objectId);
    filer.writeString(item->commandText.GetString());
    filer.writeUInt32(item->commandFlags);
    for (const resbuf* node = item->data; node; node = node->rbnext) {
      filer.writeLong(node->restype);
      writeValue(filer, node);
    }
    filer.writeLong(kEndOfChain);
  }
  // Write errors are checked once for the whole image; on failure the caller's bytes stay
  // untouched.
  if (archive.failed()) {
    return false;
  }
  bytes.assign(archive.buffer(), archive.buffer() + archive.length());
  return true;
}

bool KvUndoDataTempFile::readSpillImage(const std::uint8_t* bytes, std::size_t size, std::vector<Item*>& items) {
  CKvDataMemBlockArchive archive(bytes, size);
  std::uint32_t count = 0;
  // The count is read first, so size is at least 4 when 4 is subtracted. The bound stops a damaged
  // count from reserving huge memory: an image of 46 bytes can hold at most 42 / 21 = 2 items.
  if (!archive.readUInt32(count) || count > (size - 4) / kMinItemBytes) {
    return false;
  }
  // Items gather here first, so the caller receives either the complete batch or nothing.
  std::vector<Item*> read;
  read.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Item* item = readItem(archive);
    if (!item) {
      for (Item* done : read) {
        Item::free(done);
      }
      return false;
    }
    read.push_back(item);
  }
  items.insert(items.end(), read.begin(), read.end());
  return true;
}

KvUndoDataTempFile::~KvUndoDataTempFile() {
  // A batch is still open only when beginSpill was not followed by endSpill; its items are no
  // longer in m_items, so the base destructor would miss them.
  if (m_pSpillBatch) {
    for (Item* item : *m_pSpillBatch) {
      Item::free(item);
    }
    delete m_pSpillBatch;
  }
  removeSpill();
}

void KvUndoDataTempFile::beginSpill() {
  if (!m_pSpillBatch) {
    m_pSpillBatch = new std::vector<Item*>();
  }
}

void KvUndoDataTempFile::spillItem(Item*& item) {
  if (!m_pSpillBatch || !item) {
    return;  // left with the caller, which frees it
  }
  // The batch owns the item from here, and the null pointer tells checkLimit not to free it.
  m_pSpillBatch->push_back(item);
  item = nullptr;
}

void KvUndoDataTempFile::endSpill() {
  std::vector<Item*>* batch = m_pSpillBatch;
  m_pSpillBatch = nullptr;
  if (!batch) {
    return;
  }
  if (!batch->empty()) {
    SpillFile file;
    file.name = newSpillFileName();
    for (std::size_t i = 0; i < batch->size(); ++i) {
      const Item* item = (*batch)[i];
      if (item->kind == Item::kAllErase) {
        // The index ties the two pointers to their item after reloading. For a batch of edit,
        // whole erase, command, one entry with index 1 is kept.
        file.erased.push_back({static_cast<std::uint32_t>(i), item->objectClass, item->ownerList});
      }
    }
    std::vector<std::uint8_t> bytes;
    if (!file.name.IsEmpty() && writeSpillImage(*batch, bytes)) {
      if (FILE* out = afx::wfopen(file.name, "wb")) {
        const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        // fclose comes first in the test so that the file is closed even after a short write, and
        // because buffered data may fail to reach the disk only then.
        file.written = (std::fclose(out) == 0) && wrote;
      }
      file.size = bytes.size();
      file.digest = digestOf(bytes.data(), bytes.size());
    }
    if (!file.name.IsEmpty()) {
      m_spillFiles.push_back(std::move(file));  // also when the file could not be made: its batch is lost
    }
  }
  // The items are freed whether or not the file was written; from here on the batch exists only on
  // disk.
  for (Item* item : *batch) {
    Item::free(item);
  }
  delete batch;
}

bool KvUndoDataTempFile::reloadNewest(std::vector<Item*>& items) {
  // The record leaves the list before the file is read, so each spill file is tried once and then
  // deleted, readable or not.
  SpillFile file = std::move(m_spillFiles.back());
  m_spillFiles.pop_back();
  std::vector<Item*> read;
  if (file.written) {
    if (FILE* in = afx::wfopen(file.name, "rb")) {
      // Only as many bytes as were written are read; a file of another length or other contents
      // is not trusted.
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size));
      // The extra fgetc notices a file that has grown, which the fread count alone would not show.
      const bool whole = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size() && std::fgetc(in) == EOF;
      std::fclose(in);
      if (whole && digestOf(bytes.data(), bytes.size()) == file.digest) {
        readSpillImage(bytes.data(), bytes.size(), read);
      }
    }
  }
  afx::wremove(file.name);
  for (const ErasedItem& erased : file.erased) {
    // After a failed read the vector is empty, so the index test skips every entry.
    if (erased.index < read.size() && read[erased.index]->kind == Item::kAllErase) {
      read[erased.index]->objectClass = erased.objectClass;
      read[erased.index]->ownerList = erased.ownerList;
    }
  }
  items.insert(items.end(), read.begin(), read.end());
  return !read.empty();
}

bool KvUndoDataTempFile::reload(const CString* text, bool& same) {
  if (text) {
    same = false;
  }
  bool any = false;
  bool metCommand = false;
  while (!m_spillFiles.empty()) {
    std::vector<Item*> items;
    reloadNewest(items);
    // Back in front of the items in memory, in their former order.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      Item* item = *it;
      if (text && !metCommand && item->kind == Item::kCommand) {
        metCommand = true;
        same = item->commandText == *text;
      }
      m_items.push_front(item);
      any = true;
    }
    // Without a text one file is enough. With a text, files are read until one holds a command, so
    // a long step spread over several files is brought back whole.
    if (!text || metCommand) {
      break;
    }
  }
  return any;
}

void KvUndoDataTempFile::removeSpill() {
  for (const SpillFile& file : m_spillFiles) {
    afx::wremove(file.name);
  }
  m_spillFiles.clear();
}

bool KvUndoDataTempFile::isSpillEmpty() const { return m_spillFiles.empty(); }

std::vector<CString> KvUndoDataTempFile::spillFileNames() const {
  std::vector<CString> names;
  for (const SpillFile& file : m_spillFiles) {
    names.push_back(file.name);
  }
  return names;
}
