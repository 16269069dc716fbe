// KvDataArchiveFiler: the definitions of what KvDataArchiveFiler.h declares (described there).
#include "drawing/database/KvDataArchiveFiler.h"

#include "drawing/database/KvDataArchiveBase.h"
#include "drawing/runtime/KvStringBuffers.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

// Passes each filer call on to a byte archive, so drawing data lands there as bare fixed-width
// values and must be read back in the order it was written. Scalars go straight through, while
// booleans, ids, colours and addresses are first turned into integers, and points, vectors and
// scales into a run of doubles. Scalar reads end in noteRead, which turns success or failure into
// a status and keeps the count of good reads; the composite and alias operations get there through
// the scalar ones. Writes report success even without an archive, whereas reads then fail.
KCRX_DEFINE_MEMBERS(KvDataArchiveFiler, KcDbDwgFiler, nullptr)

namespace {

//! The text of the last constant-string read, shared by every archive filer of the process.
CString& sharedText() {
  static CString text;
  return text;
}

}  // namespace

// The archive is borrowed: the destructor does not delete it, so it has to outlive the filer. A
// null archive is accepted.
KvDataArchiveFiler::KvDataArchiveFiler(KvDataArchiveBase* archive)
    : KcDbDwgFiler(KcDb::kDataArchiveFiler, KcDb::kKvEntityVersionCurrent), m_pArchive(archive) {}

KvDataArchiveFiler::~KvDataArchiveFiler() = default;

// A missing archive counts as ended, so a loop that reads until the end stops at once.
bool KvDataArchiveFiler::isEnd() const { return !m_pArchive || m_pArchive->isEnd(); }

// Counts successful reads only, one per archive value: a 3D point adds 3 to the count, an object
// id adds 1. A failed read leaves the count as it was.
Kcad::ErrorStatus KvDataArchiveFiler::noteRead(bool ok) {
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  ++m_nGoodReads;
  return Kcad::eOk;
}

// Each operation reads into a local that stays zero when the archive has too little left (the read
// then fails and the position stays), and ignores a null destination.
#define KV_FILER_READ(TYPE, CALL) \
  TYPE v{};                       \
  const bool ok = m_pArchive && m_pArchive->CALL(v);
// The macro contains the return, so it has to be the last thing in a function body.
#define KV_FILER_WRITE(CALL) \
  if (m_pArchive) {          \
    m_pArchive->CALL;        \
  }                          \
  return Kcad::eOk;

// The destination is overwritten with zero on failure too, so only the status tells a stored 0
// from a failed read. A null destination still consumes the value and counts it, which makes it a
// way to skip one. The other scalar reads behave alike.
Kcad::ErrorStatus KvDataArchiveFiler::readInt(int* value) {
  KV_FILER_READ(std::int32_t, readInt)
  if (value) {
    *value = v;
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeInt(int value){KV_FILER_WRITE(writeInt(value))}

Kcad::ErrorStatus KvDataArchiveFiler::readLong(std::int32_t* value) {
  KV_FILER_READ(std::int32_t, readLong)
  if (value) {
    *value = v;
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeLong(std::int32_t value){
    KV_FILER_WRITE(writeLong(value))} Kcad::ErrorStatus KvDataArchiveFiler::readInt32(std::int32_t* value) {
  return readLong(value);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeInt32(std::int32_t value) { return writeLong(value); }

Kcad::ErrorStatus KvDataArchiveFiler::readUInt32(std::uint32_t* value) {
  KV_FILER_READ(std::uint32_t, readUInt32)
  if (value) {
    *value = v;
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeUInt32(std::uint32_t value){KV_FILER_WRITE(writeUInt32(value))}

Kcad::ErrorStatus KvDataArchiveFiler::readInt16(std::int16_t* value) {
  KV_FILER_READ(std::int16_t, readInt16)
  if (value) {
    *value = v;
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeInt16(std::int16_t value){KV_FILER_WRITE(writeInt16(value))}

Kcad::ErrorStatus KvDataArchiveFiler::readUInt16(std::uint16_t* value) {
  KV_FILER_READ(std::uint16_t, readUInt16)
  if (value) {
    *value = v;
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeUInt16(std::uint16_t value){KV_FILER_WRITE(writeUInt16(value))}

Kcad::ErrorStatus KvDataArchiveFiler::readUInt8(std::uint8_t* value) {
  KV_FILER_READ(std::uint8_t, readUInt8)
  if (value) {
    *value = v;
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeUInt8(std::uint8_t value){KV_FILER_WRITE(writeUInt8(value))}

// A boolean takes a full 32-bit integer in the archive, not a byte. Any non-zero word reads as
// true, so a stored 2 gives true and would be written back as 1.
Kcad::ErrorStatus KvDataArchiveFiler::readBool(bool* value) {
  KV_FILER_READ(std::int32_t, readInt)
  if (value) {
    *value = v != 0;
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeBool(bool value){
    KV_FILER_WRITE(writeInt(value ? 1 : 0))} Kcad::ErrorStatus KvDataArchiveFiler::readBoolean(bool* value) {
  return readBool(value);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeBoolean(bool value) { return writeBool(value); }

Kcad::ErrorStatus KvDataArchiveFiler::readDouble(double* value) {
  KV_FILER_READ(double, readDouble)
  if (value) {
    *value = v;
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeDouble(double value) { KV_FILER_WRITE(writeDouble(value)) }

// --- Geometry: the coordinates in order.

namespace {

//! Reads `Count` doubles into a value built from them (left alone when `value` is null).
template <class T, int Count>
Kcad::ErrorStatus readCoordinates(KvDataArchiveFiler* filer, T* value) {
  double c[3] = {0.0, 0.0, 0.0};
  Kcad::ErrorStatus status = Kcad::eOk;
  // Stops at the first failure and leaves the remaining coordinates at zero. With 16 bytes left, a
  // 3D read takes x and y, fails on z, and yields (x, y, 0) with eInvalidInput; the two good reads
  // stay counted and their bytes stay consumed.
  for (int i = 0; i < Count && status == Kcad::eOk; ++i) {
    status = filer->readDouble(&c[i]);
  }
  if (value) {
    // Only the branch for this Count is instantiated, so T needs just the constructor with that
    // many arguments.
    if constexpr (Count == 2) {
      *value = T(c[0], c[1]);
    } else {
      *value = T(c[0], c[1], c[2]);
    }
  }
  return status;
}

// The list order is the stored order and has to match the x, y, z order in which readCoordinates
// rebuilds the value.
Kcad::ErrorStatus writeCoordinates(KvDataArchiveFiler* filer, std::initializer_list<double> values) {
  Kcad::ErrorStatus status = Kcad::eOk;
  for (double value : values) {
    status = filer->writeDouble(value);
  }
  return status;
}

}  // namespace

Kcad::ErrorStatus KvDataArchiveFiler::readPoint2d(KcGePoint2d* value) {
  return readCoordinates<KcGePoint2d, 2>(this, value);
}
Kcad::ErrorStatus KvDataArchiveFiler::writePoint2d(const KcGePoint2d& value) {
  return writeCoordinates(this, {value.x, value.y});
}
Kcad::ErrorStatus KvDataArchiveFiler::readVector2d(KcGeVector2d* value) {
  return readCoordinates<KcGeVector2d, 2>(this, value);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeVector2d(const KcGeVector2d& value) {
  return writeCoordinates(this, {value.x, value.y});
}
Kcad::ErrorStatus KvDataArchiveFiler::readPoint3d(KcGePoint3d* value) {
  return readCoordinates<KcGePoint3d, 3>(this, value);
}
Kcad::ErrorStatus KvDataArchiveFiler::writePoint3d(const KcGePoint3d& value) {
  return writeCoordinates(this, {value.x, value.y, value.z});
}
Kcad::ErrorStatus KvDataArchiveFiler::readVector3d(KcGeVector3d* value) {
  return readCoordinates<KcGeVector3d, 3>(this, value);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeVector3d(const KcGeVector3d& value) {
  return writeCoordinates(this, {value.x, value.y, value.z});
}
Kcad::ErrorStatus KvDataArchiveFiler::readScale3d(KcGeScale3d* value) {
  return readCoordinates<KcGeScale3d, 3>(this, value);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeScale3d(const KcGeScale3d& value) {
  return writeCoordinates(this, {value.sx, value.sy, value.sz});
}

// --- Ids, colours, addresses.

namespace {

//! False (and zero) when the archive does not hold the whole value.
bool readId(KvDataArchiveBase* archive, std::int64_t& v) {
  // Cleared here because with a null archive readInt64 is never called to set it.
  v = 0;
  return archive && archive->readInt64(v);
}

}  // namespace

Kcad::ErrorStatus KvDataArchiveFiler::readObjectId(KcDbObjectId* value) {
  std::int64_t v = 0;
  const bool ok = readId(m_pArchive, v);
  if (value) {
    value->setFromOldId(v);
  }
  return noteRead(ok);
}
// An id is stored as its 64-bit old id. The ownership and pointer variants all forward to this
// pair, so the archive does not record which kind of reference was written; the reader has to ask
// for the right one.
Kcad::ErrorStatus KvDataArchiveFiler::writeObjectId(const KcDbObjectId& value){KV_FILER_WRITE(writeInt64(
    value.asOldId()))} Kcad::ErrorStatus KvDataArchiveFiler::readHardOwnershipId(KcDbHardOwnershipId* value) {
  return readObjectId(value);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeHardOwnershipId(const KcDbHardOwnershipId& value) {
  return writeObjectId(value);
}
Kcad::ErrorStatus KvDataArchiveFiler::readSoftOwnershipId(KcDbSoftOwnershipId* value) { return readObjectId(value); }
Kcad::ErrorStatus KvDataArchiveFiler::writeSoftOwnershipId(const KcDbSoftOwnershipId& value) {
  return writeObjectId(value);
}
Kcad::ErrorStatus KvDataArchiveFiler::readHardPointerId(KcDbHardPointerId* value) { return readObjectId(value); }
Kcad::ErrorStatus KvDataArchiveFiler::writeHardPointerId(const KcDbHardPointerId& value) {
  return writeObjectId(value);
}
Kcad::ErrorStatus KvDataArchiveFiler::readSoftPointerId(KcDbSoftPointerId* value) { return readObjectId(value); }
Kcad::ErrorStatus KvDataArchiveFiler::writeSoftPointerId(const KcDbSoftPointerId& value) {
  return writeObjectId(value);
}

// Only the 32-bit word from color() travels. A failed read sets the destination to colour word 0.
Kcad::ErrorStatus KvDataArchiveFiler::readColor(KcCmColor* value) {
  KV_FILER_READ(std::uint32_t, readUInt32)
  if (value) {
    value->setColor(v);
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeColor(const KcCmColor& value){KV_FILER_WRITE(writeUInt32(value.color()))}

// The raw pointer value is stored, so it means something only within the process that wrote it,
// while the object still lives. Going through intptr_t keeps the round trip exact for 32-bit
// pointers too: 0x80000000 is sign-extended when written and narrowed back to the same value here.
Kcad::ErrorStatus KvDataArchiveFiler::readAddress(void** value) {
  std::int64_t v = 0;
  const bool ok = readId(m_pArchive, v);
  if (value) {
    *value = reinterpret_cast<void*>(static_cast<std::intptr_t>(v));
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeAddress(const void* value){
    KV_FILER_WRITE(writeInt64(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(value))))}

// --- Strings and chunks.

Kcad::ErrorStatus KvDataArchiveFiler::readString(const XCHAR*& value) {
  // The pointer handed out refers to the shared text, so it holds only until the next read of this
  // kind on any archive filer. Copy the text to keep it longer, or use the overload below.
  CString& text = sharedText();
  // Emptied first so that a read without an archive gives an empty text instead of the previous
  // one.
  text.Empty();
  const bool ok = m_pArchive && m_pArchive->readString(text);
  value = text.GetString();
  return noteRead(ok);
}
// Gives the caller a copy of its own, which later reads do not touch. The copy is requested on
// failure as well, then from an empty text. Whatever the pointer held before is overwritten, not
// freed.
Kcad::ErrorStatus KvDataArchiveFiler::readString(XCHAR** value) {
  CString text;
  const bool ok = m_pArchive && m_pArchive->readString(text);
  if (value) {
    *value = nullptr;
    Kv::kcutNewString(text.GetString(), *value);
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeString(const XCHAR* value){KV_FILER_WRITE(writeString(value))}

// The malloc buffer passes to the caller, who has to free it.
Kcad::ErrorStatus KvDataArchiveFiler::readBChunk(vds_binary* value) {
  vds_binary v{};
  const bool ok = m_pArchive && m_pArchive->readBChunk(v);
  if (value) {
    *value = v;
  } else {
    // Without a destination nobody else would own the buffer. For an empty chunk the pointer is
    // null, which free accepts.
    std::free(v.buf);
  }
  return noteRead(ok);
}
Kcad::ErrorStatus KvDataArchiveFiler::writeBChunk(const vds_binary& value) { KV_FILER_WRITE(writeBChunk(value)) }

#undef KV_FILER_READ
#undef KV_FILER_WRITE
