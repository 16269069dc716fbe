// KcDbXrecord: the owned chain, its copies and its record. Record filers carry the chain in their
// extended-data block; the data-archive filer, which has no such block, gets the same entry as a
// counted list of typed items.
#include "drawing/more-entities/KcDbXrecord.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbXDataMap.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/ResbufPool_p.h"

#include <cstdlib>

namespace {

//! The most items one archived chain gives back.
constexpr int kMaxArchivedItems = 1 << 22;

void writeArchivedChain(KcDbDwgFiler* filer, const resbuf* chain) {
  int count = 0;
  for (const resbuf* item = chain; item; item = item->rbnext) {
    ++count;
  }
  KvRecordLists::writeCount32(filer, count);
  for (const resbuf* item = chain; item; item = item->rbnext) {
    const std::uint8_t kind = KcDbDwgFiler::DXFToType(item->restype);
    filer->writeInt16(item->restype);
    filer->writeUInt8(kind);
    const resval_t& value = item->resval;
    switch (kind) {
      case 11:
        filer->writeString(value.rstring);
        break;
      case 12:
        filer->writePoint3d(KcGePoint3d(value.rpoint[0], value.rpoint[1], value.rpoint[2]));
        break;
      case 13:
        filer->writeDouble(value.rreal);
        break;
      case 14:
        filer->writeInt16(value.rint);
        break;
      case 15:
        filer->writeLong(value.rlong);
        break;
      case 17:
        filer->writeBChunk(value.rbinary);
        break;
      default:
        break;
    }
  }
}

resbuf* readArchivedChain(KcDbDwgFiler* filer) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  KvRecordLists::Progress list(filer);
  for (int i = 0, n = KvRecordLists::readCount32(filer, kMaxArchivedItems); i < n && list.next(); ++i) {
    std::int16_t code = 0;
    std::uint8_t kind = 0;
    filer->readInt16(&code);
    filer->readUInt8(&kind);
    resval_t value{};
    switch (kind) {
      case 11:
        filer->readString(&value.rstring);
        break;
      case 12: {
        KcGePoint3d p;
        filer->readPoint3d(&p);
        value.rpoint[0] = p.x;
        value.rpoint[1] = p.y;
        value.rpoint[2] = p.z;
        break;
      }
      case 13:
        filer->readDouble(&value.rreal);
        break;
      case 14:
        filer->readInt16(&value.rint);
        break;
      case 15:
        filer->readLong(&value.rlong);
        break;
      case 17:
        filer->readBChunk(&value.rbinary);
        break;
      default:
        break;
    }
    // A value whose class does not fit its group code is dropped, so that releasing the node
    // never frees a number as a pointer.
    if (kind != KcDbDwgFiler::DXFToType(code)) {
      if (kind == 11) {
        Kv::kcutDelString(value.rstring);
      } else if (kind == 17) {
        std::free(value.rbinary.buf);
      }
      value = resval_t{};
    }
    resbuf* node = KvRbPool::newNode(code);
    node->resval = value;
    (tail ? tail->rbnext : head) = node;
    tail = node;
  }
  return head;
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbXrecord, KcDbObject, KcRxFamily::create<KcDbXrecord>)

KcDbXrecord::KcDbXrecord() = default;

KcDbXrecord::~KcDbXrecord() { Kv::kcutRelRb(m_pChain); }

const XCHAR* KcDbXrecord::dataName() { return u"KcDbXrecordData"; }

Kcad::ErrorStatus KcDbXrecord::rbChain(resbuf** chain, KcDbDatabase*) const {
  assertReadEnabled();
  if (chain) {
    *chain = m_pChain ? Kv::DuplicateResBuf(m_pChain) : nullptr;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbXrecord::setFromRbChain(const resbuf& chain, KcDbDatabase*) {
  assertWriteEnabled();
  resbuf* copy = Kv::DuplicateResBuf(&chain);
  Kv::kcutRelRb(m_pChain);
  m_pChain = copy;
  return Kcad::eOk;
}

resbuf* KcDbXrecord::GetInnerData() const {
  assertReadEnabled();
  return m_pChain;
}

void KcDbXrecord::SetInnerData(resbuf* chain) {
  assertWriteEnabled();
  if (chain != m_pChain) {
    Kv::kcutRelRb(m_pChain);  // the chain held so far would otherwise be lost
    m_pChain = chain;
  }
}

Kcad::ErrorStatus KcDbXrecord::dwgOutFields(KcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (KvRecordLists::isArchive(filer) || !filer->imp()) {
    writeArchivedChain(filer, m_pChain);
    return Kcad::eOk;
  }
  KcDbXDataMap map;
  if (m_pChain) {
    map.emplace(CString(dataName()), m_pChain);
  }
  filer->imp()->writeXData(map);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbXrecord::dwgInFields(KcDbDwgFiler* filer) {
  assertWriteEnabled();
  Kv::kcutRelRb(m_pChain);
  m_pChain = nullptr;
  if (KvRecordLists::isArchive(filer) || !filer->imp()) {
    m_pChain = readArchivedChain(filer);
    return Kcad::eOk;
  }
  KcDbXDataMap map;
  filer->imp()->readXData(map);
  // The first entry in name order is the record's chain, whatever its name; the others are dropped.
  for (auto& entry : map) {
    if (!m_pChain) {
      m_pChain = entry.second;
    } else {
      Kv::kcutRelRb(entry.second);
    }
  }
  return Kcad::eOk;
}
