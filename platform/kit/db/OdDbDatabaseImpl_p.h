// The inside of OdDbDatabase: object stubs in stable chunks, the flat handle index, the header values
// and the bookkeeping of tables, layouts and anonymous names.
#pragma once

#include "kit/OdDbDatabase.h"
#include "kit/OdDbObject.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

//! One per handle in use: the id of an object points here for the database's life.
struct OdDbStub {
  enum Flags : OdUInt32 { kErased = 1 };
  OdDbDatabase* database = nullptr;
  OdDbObject* object = nullptr;  //!< one reference held; null for a forward reference not read yet
  OdUInt64 handle = 0;
  OdUInt32 flags = 0;
};

//! Stubs in chunks that never move, so ids stay valid while the database grows.
class OdDbStubArena {
 public:
  static constexpr std::size_t kChunk = 4096;

  OdDbStub* allocate() {
    if (m_used == kChunk * m_chunks.size()) {
      m_chunks.push_back(std::make_unique<OdDbStub[]>(kChunk));
    }
    OdDbStub* stub = &m_chunks.back()[m_used % kChunk];
    ++m_used;
    return stub;
  }
  std::size_t size() const noexcept { return m_used; }
  void reserve(std::size_t count) { m_chunks.reserve((count + kChunk - 1) / kChunk); }
  OdDbStub& at(std::size_t index) const noexcept { return m_chunks[index / kChunk][index % kChunk]; }

 private:
  std::vector<std::unique_ptr<OdDbStub[]>> m_chunks;
  std::size_t m_used = 0;
};

//! Handle → stub, open addressing with linear probing (a handle leaves only when its stub moves to another,
//! see OdDbDatabase::changeObjectHandle). Each slot keeps the
//! handle beside the stub, so a probe compares without touching the stub: one cache miss per look-up.
class OdDbHandleIndex {
 public:
  OdDbStub* find(OdUInt64 handle) const noexcept {
    if (m_slots.empty()) {
      return nullptr;
    }
    for (std::size_t i = slotOf(handle);; i = (i + 1) & m_mask) {
      const Slot& slot = m_slots[i];
      if (slot.handle == handle || !slot.stub) {
        return slot.stub;
      }
    }
  }
  //! `stub` must carry a handle not yet indexed (handles are never 0).
  void insert(OdDbStub* stub) {
    if ((m_count + 1) * 10 > m_slots.size() * 7) {
      grow();
    }
    place(stub->handle, stub);
    ++m_count;
  }
  //! Takes `handle` out; the entries probed past it close the gap (backward shift), so every look-up
  //! still meets its entry before an empty slot.
  void erase(OdUInt64 handle) noexcept {
    if (m_slots.empty()) {
      return;
    }
    std::size_t hole = slotOf(handle);
    while (m_slots[hole].stub && m_slots[hole].handle != handle) {
      hole = (hole + 1) & m_mask;
    }
    if (!m_slots[hole].stub) {
      return;
    }
    m_slots[hole] = Slot();
    --m_count;
    for (std::size_t next = (hole + 1) & m_mask; m_slots[next].stub; next = (next + 1) & m_mask) {
      const std::size_t home = slotOf(m_slots[next].handle);
      // The entry stays when its home lies cyclically after the hole, up to its own slot.
      const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
      if (!stays) {
        m_slots[hole] = m_slots[next];
        m_slots[next] = Slot();
        hole = next;
      }
    }
  }
  //! Room for `count` handles without growing.
  void reserve(std::size_t count) {
    while (count * 10 > m_slots.size() * 7) {
      grow();
    }
  }

 private:
  struct Slot {
    OdUInt64 handle = 0;
    OdDbStub* stub = nullptr;
  };

  std::size_t slotOf(OdUInt64 handle) const noexcept {
    return static_cast<std::size_t>((handle * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  void place(OdUInt64 handle, OdDbStub* stub) noexcept {
    std::size_t i = slotOf(handle);
    while (m_slots[i].stub) {
      i = (i + 1) & m_mask;
    }
    m_slots[i] = Slot{handle, stub};
  }
  void grow() {
    std::vector<Slot> old = std::move(m_slots);
    const std::size_t capacity = old.empty() ? 64 : old.size() * 2;
    m_slots.assign(capacity, Slot());
    m_mask = capacity - 1;
    m_shift = 64;
    for (std::size_t c = capacity; c > 1; c >>= 1) {
      --m_shift;
    }
    for (const Slot& slot : old) {
      if (slot.stub) {
        place(slot.handle, slot.stub);
      }
    }
  }

  std::vector<Slot> m_slots;
  std::size_t m_count = 0;
  std::size_t m_mask = 0;
  unsigned m_shift = 64;
};

//! One member per header variable (v_NAME), English or metric defaults.
struct OdDbHeaderValues {
#define KIT_HEADER_MEMBER(NAME, T, code, version, check, english, metric) T v_##NAME = english;
#define KIT_HEADER_DIM_MEMBER(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  T v_##NAME = english;
  KIT_HEADER_VARS(KIT_HEADER_MEMBER)
  KIT_DIM_VARS(KIT_HEADER_DIM_MEMBER)
#undef KIT_HEADER_MEMBER
#undef KIT_HEADER_DIM_MEMBER

  void setDefaults(OdDb::MeasurementValue measurement);
};

//! The summary information of a drawing (title … hyperlink base, custom properties in insertion order).
struct OdDbSummaryData {
  OdString title;
  OdString subject;
  OdString author;
  OdString keywords;
  OdString comments;
  OdString lastSavedBy;
  OdString revisionNumber;
  OdString hyperlinkBase;
  std::vector<std::pair<OdString, OdString>> custom;
};

struct OdDbDatabaseImpl {
  explicit OdDbDatabaseImpl(OdDbDatabase* owner) : self(owner) {}

  //! A stub for a handle not in use.
  OdDbStub* newStub(OdUInt64 handle);
  OdDbObjectId idOf(const OdDbStub* stub) const noexcept { return OdDbObjectId(const_cast<OdDbStub*>(stub)); }
  //! `to` (not resident) takes over the stub, handle and owner of the resident `from`, which leaves the
  //! database (entity conversions that keep the handle).
  static void handOver(OdDbObject* from, OdDbObject* to);

  OdDbDatabase* self;
  OdDbHostAppServices* services = nullptr;
  OdDb::DwgVersion version = OdDb::vAC1032;
  OdString filename;
  OdUInt64 handseed = 1;
  OdDbStubArena stubs;
  OdDbHandleIndex index;
  OdDbObjectId standard[OdDbDatabase::kStandardObjectCount];
  OdDbHeaderValues vars;
  OdCodePageId codePage = CP_ANSI_1252;
  std::vector<OdUInt8> thumbnail;
  //! The thumbnail as an ASCII DXF file carried it (hexadecimal text), decoded into `thumbnail` when it
  //! is first asked for: most reads never need it.
  std::string thumbnailHex;
  OdSecurityParams security;
  OdDbDate tducreate;
  OdDbDate tduupdate;
  OdDbDate tdindwg;
  OdDbDate tdusrtimer;
  OdDbObjectId currentLayout;    //!< the current layout ("Model" or a paper layout)
  OdDbObjectId lastPaperLayout;  //!< the paper layout that was current last
  //! Header variables beyond the table, by upper-case name, in first-stored order.
  std::vector<std::pair<OdString, OdResBufPtr>> unlistedVariables;
  OdDbSummaryData summary;
  //! Handles a DWG file gave what the model does not keep as objects, which a later DWG write gives them
  //! again: the BLOCK and ENDBLK entities of each block record and the SEQEND entity of each insert or
  //! polyline (`begin` only), by their owner's handle; before AC1018 the control object of viewport
  //! entity headers and the summary's xrecord.
  struct DwgMarkers {
    OdUInt64 begin = 0, end = 0;
  };
  std::unordered_map<OdUInt64, DwgMarkers> dwgMarkers;
  OdUInt64 dwgViewportEntityHeaders = 0, dwgSummaryRecord = 0;
  //! Last number handed out per anonymous letter (U, D, X, T, A, E).
  int anonymousCounters[6] = {};
};

//! The database impl of a resident object's stub (null for a non-resident object).
inline OdDbDatabaseImpl* odDbImplOf(const OdDbStub* stub) noexcept {
  return stub && stub->database ? &stub->database->impl() : nullptr;
}
