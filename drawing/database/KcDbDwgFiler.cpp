// KcDbDwgFiler: the definitions of what KcDbDwgFiler.h declares (described there).
#include "drawing/database/KcDbDwgFiler.h"

#include "drawing/database/KcDbDwgFilerImp.h"

#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/ResbufPool_p.h"

#include <cstdlib>
#include <cstring>

KCRX_DEFINE_MEMBERS(KcDbDwgFiler, KcRxObject, nullptr)

namespace {

using Item = KcDbDwgFilerImp::ItemType;

}  // namespace

KcDbDwgFiler::KcDbDwgFiler() : KcDbDwgFiler(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent) {}

// The filer owns the imp, which holds the record's items, the type, the version and the current
// object; the methods below translate values to and from its items.
KcDbDwgFiler::KcDbDwgFiler(KcDb::FilerType type, KcDb::KcDbKvEntityVersion version)
    : m_pImp(new KcDbDwgFilerImp(type, version)) {}

KcDbDwgFiler::~KcDbDwgFiler() { delete m_pImp; }

KcDb::FilerType KcDbDwgFiler::filerType() const { return m_pImp->filerType(); }

KcDb::KcDbKvEntityVersion KcDbDwgFiler::getEntityVersion() const { return m_pImp->entityVersion(); }

// The status is eOk even after a read that found no item. Such reads answer eOk themselves and
// show only as a default value, or as an untouched pointer in the borrowing readString.
Kcad::ErrorStatus KcDbDwgFiler::filerStatus() const { return Kcad::eOk; }

Kcad::ErrorStatus KcDbDwgFiler::seek(std::int32_t offset, int whence) {
  m_pImp->seek(offset, whence);
  return Kcad::eOk;
}

// The answer counts items, not bytes.
std::int32_t KcDbDwgFiler::tell() const { return m_pImp->itemCount(); }

// Three doubles -------------------------------------------------------------------------------

namespace {

// Points, vectors and scales share one item type, so the record does not say which of them was
// written. The 2D writers pass 0.0 for z.
void writeTriple(KcDbDwgFilerImp* imp, double x, double y, double z) {
  resbuf* item = imp->appendItem(Item::kItemPoint);
  item->resval.rpoint[0] = x;
  item->resval.rpoint[1] = y;
  item->resval.rpoint[2] = z;
}

//! The three doubles of the next point item, or zeros.
const double* readTriple(KcDbDwgFilerImp* imp) {
  // The zeros are static because the caller receives a pointer to them. In the other case the
  // pointer leads into the record's own item, so callers copy the values out at once.
  static const double kZero[3] = {0.0, 0.0, 0.0};
  const resbuf* item = imp->takeItem(Item::kItemPoint);
  return item ? item->resval.rpoint : kZero;
}

std::int16_t readShort(KcDbDwgFilerImp* imp) {
  const resbuf* item = imp->takeItem(Item::kItemInt16);
  return item ? item->resval.rint : std::int16_t(0);
}

std::int32_t readWord(KcDbDwgFilerImp* imp) {
  const resbuf* item = imp->takeItem(Item::kItemInt32);
  return item ? item->resval.rlong : 0;
}

void writeShort(KcDbDwgFilerImp* imp, std::int16_t value) { imp->appendItem(Item::kItemInt16)->resval.rint = value; }

void writeWord(KcDbDwgFilerImp* imp, std::int32_t value) { imp->appendItem(Item::kItemInt32)->resval.rlong = value; }

// The id is kept as a 64-bit old id, and the kind of reference lives only in the item type. An id
// written as a soft pointer therefore has to be read as a soft pointer.
void writeId(KcDbDwgFilerImp* imp, Item type, const KcDbObjectId& id) {
  imp->appendItem(type)->resval.rint64 = id.asOldId();
}

// The item is taken before the null test, so passing null skips an id. With no item the id is set
// from old id 0 and does not keep its earlier value.
void readId(KcDbDwgFilerImp* imp, Item type, KcDbObjectId* id) {
  const resbuf* item = imp->takeItem(type);
  if (id) {
    id->setFromOldId(item ? item->resval.rint64 : 0);
  }
}

}  // namespace

// A null destination still takes the item, which lets a caller step over a value. The other
// readers that accept a pointer behave the same way.
Kcad::ErrorStatus KcDbDwgFiler::readVector3d(KcGeVector3d* value) {
  const double* v = readTriple(m_pImp);
  if (value) {
    value->set(v[0], v[1], v[2]);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeVector3d(const KcGeVector3d& value) {
  writeTriple(m_pImp, value.x, value.y, value.z);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readVector2d(KcGeVector2d* value) {
  // The item holds three doubles even for a 2D value; the third is dropped.
  const double* v = readTriple(m_pImp);
  if (value) {
    value->set(v[0], v[1]);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeVector2d(const KcGeVector2d& value) {
  writeTriple(m_pImp, value.x, value.y, 0.0);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readPoint3d(KcGePoint3d* value) {
  const double* v = readTriple(m_pImp);
  if (value) {
    value->set(v[0], v[1], v[2]);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writePoint3d(const KcGePoint3d& value) {
  writeTriple(m_pImp, value.x, value.y, value.z);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readScale3d(KcGeScale3d* value) {
  const double* v = readTriple(m_pImp);
  if (value) {
    value->set(v[0], v[1], v[2]);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeScale3d(const KcGeScale3d& value) {
  writeTriple(m_pImp, value.sx, value.sy, value.sz);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readPoint2d(KcGePoint2d* value) {
  const double* v = readTriple(m_pImp);
  if (value) {
    value->set(v[0], v[1]);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writePoint2d(const KcGePoint2d& value) {
  writeTriple(m_pImp, value.x, value.y, 0.0);
  return Kcad::eOk;
}

// Integers -------------------------------------------------------------------------------------

Kcad::ErrorStatus KcDbDwgFiler::readInt(int* value) {
  // An int occupies a 16-bit item, the same type that readInt16, readUInt8 and readBoolean take.
  const std::int16_t v = readShort(m_pImp);
  if (value) {
    *value = v;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeInt(int value) {
  // Only values from -32768 to 32767 survive this item: 40000 is stored as -25536. Larger numbers
  // belong in writeLong.
  writeShort(m_pImp, static_cast<std::int16_t>(value));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readInt16(std::int16_t* value) {
  const std::int16_t v = readShort(m_pImp);
  if (value) {
    *value = v;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeInt16(std::int16_t value) {
  writeShort(m_pImp, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readUInt16(std::uint16_t* value) {
  // The bits pass through a signed item and are cast back: 65535 is stored as -1 and returns as
  // 65535.
  const std::int16_t v = readShort(m_pImp);
  if (value) {
    *value = static_cast<std::uint16_t>(v);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeUInt16(std::uint16_t value) {
  writeShort(m_pImp, static_cast<std::int16_t>(value));
  return Kcad::eOk;
}

// Only the low byte is kept: an item holding 300 reads as 44. Values from writeUInt8 fit the
// 16-bit item and come back unchanged.
Kcad::ErrorStatus KcDbDwgFiler::readUInt8(std::uint8_t* value) {
  const std::int16_t v = readShort(m_pImp);
  if (value) {
    *value = static_cast<std::uint8_t>(v & 0xFF);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeUInt8(std::uint8_t value) {
  writeShort(m_pImp, value);
  return Kcad::eOk;
}

// Any non-zero item counts as true, though writeBoolean stores just 0 or 1.
Kcad::ErrorStatus KcDbDwgFiler::readBoolean(bool* value) {
  const std::int16_t v = readShort(m_pImp);
  if (value) {
    *value = v != 0;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeBoolean(bool value) {
  writeShort(m_pImp, value ? 1 : 0);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readBool(bool* value) { return readBoolean(value); }

Kcad::ErrorStatus KcDbDwgFiler::writeBool(bool value) { return writeBoolean(value); }

Kcad::ErrorStatus KcDbDwgFiler::readLong(std::int32_t* value) {
  const std::int32_t v = readWord(m_pImp);
  if (value) {
    *value = v;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeLong(std::int32_t value) {
  writeWord(m_pImp, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readInt32(std::int32_t* value) { return readLong(value); }

Kcad::ErrorStatus KcDbDwgFiler::writeInt32(std::int32_t value) { return writeLong(value); }

Kcad::ErrorStatus KcDbDwgFiler::readUInt32(std::uint32_t* value) {
  // As with the 16-bit pair, the sign is only a matter of the cast: 4294967295 is held as -1 and
  // comes back whole.
  const std::int32_t v = readWord(m_pImp);
  if (value) {
    *value = static_cast<std::uint32_t>(v);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeUInt32(std::uint32_t value) {
  writeWord(m_pImp, static_cast<std::int32_t>(value));
  return Kcad::eOk;
}

// Ids and colour ---------------------------------------------------------------------------------

Kcad::ErrorStatus KcDbDwgFiler::readObjectId(KcDbObjectId* value) {
  // The typed id classes derive from KcDbObjectId, so one helper serves all five readers; each
  // differs only in the item type it asks for, which must match its writer's.
  readId(m_pImp, Item::kItemObjectId, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeObjectId(const KcDbObjectId& value) {
  writeId(m_pImp, Item::kItemObjectId, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readHardOwnershipId(KcDbHardOwnershipId* value) {
  readId(m_pImp, Item::kItemHardOwnershipId, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeHardOwnershipId(const KcDbHardOwnershipId& value) {
  writeId(m_pImp, Item::kItemHardOwnershipId, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readSoftOwnershipId(KcDbSoftOwnershipId* value) {
  readId(m_pImp, Item::kItemSoftOwnershipId, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeSoftOwnershipId(const KcDbSoftOwnershipId& value) {
  writeId(m_pImp, Item::kItemSoftOwnershipId, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readHardPointerId(KcDbHardPointerId* value) {
  readId(m_pImp, Item::kItemHardPointerId, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeHardPointerId(const KcDbHardPointerId& value) {
  writeId(m_pImp, Item::kItemHardPointerId, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readSoftPointerId(KcDbSoftPointerId* value) {
  readId(m_pImp, Item::kItemSoftPointerId, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeSoftPointerId(const KcDbSoftPointerId& value) {
  writeId(m_pImp, Item::kItemSoftPointerId, value);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readColor(KcCmColor* value) {
  // A colour has no item type of its own but uses the 32-bit integer one, holding the packed value
  // from color(). When no item is taken the result is white, not the colour the caller had.
  const resbuf* item = m_pImp->takeItem(Item::kItemInt32);
  if (value) {
    if (item) {
      value->setColor(static_cast<std::uint32_t>(item->resval.rlong));
    } else {
      value->setRGB(255, 255, 255);
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeColor(const KcCmColor& value) {
  writeWord(m_pImp, static_cast<std::int32_t>(value.color()));
  return Kcad::eOk;
}

// Reals, strings, chunks -----------------------------------------------------------------------

Kcad::ErrorStatus KcDbDwgFiler::readDouble(double* value) {
  const resbuf* item = m_pImp->takeItem(Item::kItemDouble);
  if (value) {
    *value = item ? item->resval.rreal : 0.0;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::writeDouble(double value) {
  m_pImp->appendItem(Item::kItemDouble)->resval.rreal = value;
  return Kcad::eOk;
}

// The text is lent, not copied: it points into the record's item, so the caller must not free it
// and must copy what it wants to keep. With no string item the caller's pointer is left as it was,
// so it should be initialised first.
Kcad::ErrorStatus KcDbDwgFiler::readString(const XCHAR*& value) {
  if (const resbuf* item = m_pImp->takeItem(Item::kItemString)) {
    value = item->resval.rstring;
  }
  return Kcad::eOk;
}

// This form gives the caller a copy of its own to release, as readXdataTempToFile does with
// kcutDelString.
Kcad::ErrorStatus KcDbDwgFiler::readString(XCHAR** value) {
  const resbuf* item = m_pImp->takeItem(Item::kItemString);
  if (value) {
    Kv::kcutNewString(item ? item->resval.rstring : nullptr, *value);
  }
  return Kcad::eOk;
}

// The item receives its own copy, so the caller's buffer may go away after the call.
Kcad::ErrorStatus KcDbDwgFiler::writeString(const XCHAR* value) {
  Kv::kcutNewString(value, m_pImp->appendItem(Item::kItemString)->resval.rstring);
  return Kcad::eOk;
}

// The chunk is set to empty first, and the length is filled in only after the copy has succeeded.
// An empty item, no item or a failed allocation thus gives length 0 and a null buffer; otherwise
// the caller owns a malloc buffer and releases it with free.
Kcad::ErrorStatus KcDbDwgFiler::readBChunk(vds_binary* value) {
  const resbuf* item = m_pImp->takeItem(Item::kItemBChunk);
  if (!value) {
    return Kcad::eOk;
  }
  value->clen = 0;
  value->buf = nullptr;
  if (item && item->resval.rbinary.clen > 0 && item->resval.rbinary.buf) {
    const auto length = static_cast<std::size_t>(item->resval.rbinary.clen);
    value->buf = static_cast<char*>(std::malloc(length));
    if (value->buf) {
      std::memcpy(value->buf, item->resval.rbinary.buf, length);
      value->clen = item->resval.rbinary.clen;
    }
  }
  return Kcad::eOk;
}

// The item is appended before the size test, so an empty chunk still takes its place in the record
// and later reads stay in step.
Kcad::ErrorStatus KcDbDwgFiler::writeBChunk(const vds_binary& value) {
  resbuf* item = m_pImp->appendItem(Item::kItemBChunk);
  if (value.clen > 0 && value.buf) {
    const auto length = static_cast<std::size_t>(value.clen);
    item->resval.rbinary.buf = static_cast<char*>(std::malloc(length));
    if (item->resval.rbinary.buf) {
      std::memcpy(item->resval.rbinary.buf, value.buf, length);
      item->resval.rbinary.clen = value.clen;
    }
  }
  return Kcad::eOk;
}

// Temporary objects and the current object ------------------------------------------------------

Kcad::ErrorStatus KcDbDwgFiler::writeTempObject(void* object) {
  // The address itself is filed, not the object's content, so it has meaning only while that
  // object is alive in this process.
  m_pImp->appendItem(Item::kItemTempObject)->resval.rptr = object;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDwgFiler::readTempObject(void** object) {
  const resbuf* item = m_pImp->takeItem(Item::kItemTempObject);
  if (object) {
    *object = item ? item->resval.rptr : nullptr;
  }
  return Kcad::eOk;
}

KcDbObject* KcDbDwgFiler::getCurrentObject() const { return m_pImp->currentObject(); }

void KcDbDwgFiler::setCurrentObject(KcDbObject* object) { m_pImp->setCurrentObject(object); }

// The portable extended-data block --------------------------------------------------------------

std::uint8_t KcDbDwgFiler::DXFToType(int code) {
  // Both bounds are inclusive, and the ranges of the tests below do not overlap, so their order
  // does not affect the result. Examples: 1000 gives 11 (text), 1010 gives 12 (point), 1040 gives
  // 13 (real), 1070 gives 14 (16-bit), 1071 gives 15 (32-bit) and 1004 gives 17 (chunk).
  auto in = [code](int low, int high) { return code >= low && code <= high; };
  if (code == -2 || code == -1 || in(320, 369) || in(390, 399) || code == 5006 || code == 5007) {
    return 10;
  }
  if (code == -9001 || code == -4 || in(0, 9) || in(100, 102) || code == 105 || in(110, 112) || in(300, 309) ||
      in(410, 419) || in(999, 1003) || in(1005, 1009) || code == 5005 || code == 5020) {
    return 11;
  }
  if (in(10, 17) || in(210, 219) || in(1010, 1013) || code == 5002 || code == 5008 || code == 5009) {
    return 12;
  }
  if (in(38, 59) || in(140, 149) || in(1038, 1059) || code == 5001 || code == 5004) {
    return 13;
  }
  if (in(60, 79) || in(170, 179) || in(270, 299) || in(370, 389) || in(400, 409) || in(1060, 1070) || code == 5003) {
    return 14;
  }
  if (in(90, 99) || code == 1071 || code == 5010) {
    return 15;
  }
  if (in(-8004, -8000)) {
    return 16;
  }
  if (in(310, 319) || code == 1004) {
    return 17;
  }
  // A code outside the ranges gets kind 0, for which the block carries no value.
  return 0;
}

// The layout is the number of entries, then per entry its name, a 32-bit item count and the items,
// each as code, kind and value. readXdataTempToFile reads these steps in the same order, so a
// change here needs the matching change there.
void KcDbDwgFiler::writeXdataTempToFile(const KcDbXDataMap& xdata) {
  writeInt(static_cast<int>(xdata.size()));
  for (const auto& [name, chain] : xdata) {
    writeString(name.GetString());
    // The count precedes the items in the record, so the chain is walked once to count and again
    // to write.
    std::int32_t count = 0;
    for (const resbuf* item = chain; item; item = item->rbnext) {
      ++count;
    }
    writeLong(count);
    for (const resbuf* item = chain; item; item = item->rbnext) {
      const std::uint8_t kind = DXFToType(item->restype);
      writeInt16(item->restype);
      writeUInt8(kind);
      const resval_t& value = item->resval;
      switch (kind) {
        case 11:
          writeString(value.rstring);
          break;
        case 12:
          writePoint3d(KcGePoint3d(value.rpoint[0], value.rpoint[1], value.rpoint[2]));
          break;
        case 13:
          writeDouble(value.rreal);
          break;
        case 14:
          writeInt16(value.rint);
          break;
        case 15:
          writeLong(value.rlong);
          break;
        case 17:
          writeBChunk(value.rbinary);
          break;
        // Kinds 10, 16 and 0 file their code and kind but no value. The reader's default branch
        // likewise takes nothing, which keeps the two in step.
        default:
          break;
      }
    }
  }
}

void KcDbDwgFiler::readXdataTempToFile(KcDbXDataMap& xdata) {
  int entries = 0;
  // The number starts at 0 and a read without an item gives 0 as well, so an empty record leaves
  // the map untouched.
  readInt(&entries);
  // Counts come from the record and may be damaged: reading stops as soon as a step takes no
  // item of the record, so no count can make it run on past the record's end.
  for (int entry = 0; entry < entries && m_pImp->peekItem(); ++entry) {
    const resbuf* entryStart = m_pImp->peekItem();
    const XCHAR* name = nullptr;
    // The name is only lent by the record; it becomes a copy when the CString key is built at the
    // end of the entry.
    readString(name);
    std::int32_t count = 0;
    readLong(&count);
    if (m_pImp->peekItem() == entryStart) {
      break;
    }
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (std::int32_t i = 0; i < count && m_pImp->peekItem(); ++i) {
      const resbuf* itemStart = m_pImp->peekItem();
      std::int16_t code = 0;
      std::uint8_t kind = 0;
      readInt16(&code);
      readUInt8(&kind);
      if (m_pImp->peekItem() == itemStart) {
        break;
      }
      // The node joins the chain before its value is read, so a value that is later discarded
      // still leaves a node in its place.
      resbuf* item = KvRbPool::newNode(code);
      (tail ? tail->rbnext : head) = item;
      tail = item;
      // The value is gathered in a local and reaches the node only after the kind has been checked
      // against the code.
      resval_t value{};
      switch (kind) {
        case 11:
          // The copying readString is needed here: the chain outlives the read and releases its
          // own strings, which a pointer into the record would not allow.
          readString(&value.rstring);
          break;
        case 12: {
          KcGePoint3d point;
          readPoint3d(&point);
          value.rpoint[0] = point.x;
          value.rpoint[1] = point.y;
          value.rpoint[2] = point.z;
          break;
        }
        case 13:
          readDouble(&value.rreal);
          break;
        case 14:
          readInt16(&value.rint);
          break;
        case 15:
          readLong(&value.rlong);
          break;
        case 17:
          readBChunk(&value.rbinary);
          break;
        default:
          break;
      }
      // A damaged record can pair a group code with a value of another class; the node keeps
      // only a value its code can carry, so releasing it never frees a number as a pointer.
      if (kind != DXFToType(code)) {
        if (kind == 11) {
          Kv::kcutDelString(value.rstring);
        } else if (kind == 17) {
          // readBChunk allocates with malloc, so free is the matching release.
          std::free(value.rbinary.buf);
        }
        value = resval_t{};
      }
      item->resval = value;
    }
    // An entry without items leaves head null and adds no key, so a name written with an empty
    // chain does not come back. On success the map's entry holds the chain; an entry without a
    // name gets the empty key.
    if (head && !xdata.emplace(CString(name ? name : u""), head).second) {
      Kv::kcutRelRb(head);  // the entry already in the map stays; the repeated one is released
    }
  }
}
