// KcDbOle2Frame: fields, the compound document, the record (bytes in chunks for every filer but the
// file filer, which leaves them to the database) and the guarded drawing.
#include "drawing/complex/KcDbOle2Frame.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/runtime/KvArxSwitches.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Each chunk's length goes into a signed 16-bit field, so this value must not exceed 32767; a
// larger one would turn negative in the cast in dwgOutFields.
constexpr std::int32_t kChunkLength = 32766;

// Holds the one loader that all frames share. It is returned by reference so that SetOleItemLoader
// can assign through it. The static sits inside the function, so it is null from first use until a
// loader is set.
KvOleItemLoader& itemLoader() {
  static KvOleItemLoader loader = nullptr;
  return loader;
}

}  // namespace

// The values behind a frame, with sole ownership of a malloc buffer. The buffer and its length
// change together: either bytes is null and length is 0, or length counts the bytes held. Readers
// still test both before they use them.
class KcDbOle2FrameImp {
 public:
  KcDbOle2FrameImp() = default;
  // Copying is ruled out because two copies would free the same buffer.
  KcDbOle2FrameImp(const KcDbOle2FrameImp&) = delete;
  KcDbOle2FrameImp& operator=(const KcDbOle2FrameImp&) = delete;
  // This must be free and not delete, since the buffer comes from malloc here or is a malloc
  // buffer adopted through SetInnerAryBinData.
  ~KcDbOle2FrameImp() { std::free(bytes); }

  // Replaces the buffer with a copy of n bytes. The old buffer is freed first, so data must not
  // point into it. A null pointer, a count of 0 or less, or a failed allocation leaves the frame
  // without bytes, not with the old ones.
  void setBytes(const unsigned char* data, std::int32_t n) {
    std::free(bytes);
    bytes = nullptr;
    length = 0;
    if (n <= 0 || !data) {
      return;
    }
    bytes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(n)));
    if (bytes) {
      std::memcpy(bytes, data, static_cast<std::size_t>(n));
      length = n;
    }
  }

  std::int32_t unknown0 = 0;
  std::uint8_t unknown1 = 0;
  std::uint8_t unknown2 = 0;
  std::uint16_t himetricWidth = 100;
  std::uint16_t himetricHeight = 100;
  KcRectangle3d position;
  CString userType;
  std::int32_t type = 0;
  CString linkName;
  CString linkPath;
  std::int32_t outputQuality = 0;
  unsigned char* bytes = nullptr;
  std::int32_t length = 0;
  std::int32_t drawAspect = 1;
  bool monikerAssigned = false;
  std::uint32_t itemId = 0;
  std::int32_t adviseType = 1;
};

KCRX_DEFINE_MEMBERS(KcDbOle2Frame, KcDbEntity, KcRxFamily::create<KcDbOle2Frame>)

KcDbOle2Frame::KcDbOle2Frame() : m_pImp(new KcDbOle2FrameImp) {}

KcDbOle2Frame::~KcDbOle2Frame() { delete m_pImp; }

// Hands back the loader it replaces, so a caller can install one for a while and then put the
// former one back.
KvOleItemLoader KcDbOle2Frame::SetOleItemLoader(KvOleItemLoader loader) {
  const KvOleItemLoader previous = itemLoader();
  itemLoader() = loader;
  return previous;
}

// Defines a getter and setter pair over one stored field. The public type and the stored type are
// given apart because the enums are kept as plain 32-bit integers, the form the record reads and
// writes.
#define KV_OLE_FIELD(GETTER, SETTER, TYPE, STORED, FIELD) \
  TYPE KcDbOle2Frame::GETTER() const {                    \
    readCheck();                                          \
    return static_cast<TYPE>(m_pImp->FIELD);              \
  }                                                       \
  void KcDbOle2Frame::SETTER(TYPE value) {                \
    writeCheck(KvWrite::kUndoRedraw);                     \
    m_pImp->FIELD = static_cast<STORED>(value);           \
  }

// No range test is made in either direction: the enums have a fixed 32-bit underlying type, so a
// filed number outside the named values comes back from the getter unchanged.
KV_OLE_FIELD(getType, setType, KcDbOle2Frame::Type, std::int32_t, type)
KV_OLE_FIELD(outputQuality, setOutputQuality, KcDbOle2Frame::PlotQuality, std::int32_t, outputQuality)
KV_OLE_FIELD(drawAspect, setDrawAspect, KcDbOle2Frame::DvAspect, std::int32_t, drawAspect)
KV_OLE_FIELD(monikerAssigned, setMonikerAssigned, bool, bool, monikerAssigned)
KV_OLE_FIELD(itemId, setItemId, std::uint32_t, std::uint32_t, itemId)
KV_OLE_FIELD(adviseType, setAdviseType, KcDbOle2Frame::DvAspect, std::int32_t, adviseType)

#undef KV_OLE_FIELD

std::int32_t KcDbOle2Frame::unhandled_unknown0() const {
  readCheck();
  return m_pImp->unknown0;
}

std::uint8_t KcDbOle2Frame::unhandled_unknown1() const {
  readCheck();
  return m_pImp->unknown1;
}

std::uint8_t KcDbOle2Frame::unhandled_unknown2() const {
  readCheck();
  return m_pImp->unknown2;
}

// The three values are set together and not interpreted; they travel through the record just as
// given.
void KcDbOle2Frame::unhandled_setUnknown(std::int32_t value0, std::uint8_t value1, std::uint8_t value2) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->unknown0 = value0;
  m_pImp->unknown1 = value1;
  m_pImp->unknown2 = value2;
}

std::uint16_t KcDbOle2Frame::unhandled_himetricWidth() const {
  readCheck();
  return m_pImp->himetricWidth;
}

std::uint16_t KcDbOle2Frame::unhandled_himetricHeight() const {
  readCheck();
  return m_pImp->himetricHeight;
}

void KcDbOle2Frame::unhandled_setHimetricSize(std::uint16_t width, std::uint16_t height) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->himetricWidth = width;
  m_pImp->himetricHeight = height;
}

void KcDbOle2Frame::position(KcRectangle3d& rectangle) const {
  readCheck();
  rectangle = m_pImp->position;
}

void KcDbOle2Frame::setPosition(const KcRectangle3d& rectangle) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->position = rectangle;
}

// The pointer refers to the frame's own string, so it holds until the user type is next changed or
// the frame is destroyed. The link name and link path getters work the same way.
const XCHAR* KcDbOle2Frame::getUserType() const {
  readCheck();
  return m_pImp->userType.GetString();
}

void KcDbOle2Frame::setUserType(const XCHAR* type) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->userType = type ? type : u"";
}

const XCHAR* KcDbOle2Frame::getLinkName() const {
  readCheck();
  return m_pImp->linkName.GetString();
}

void KcDbOle2Frame::setLinkName(const XCHAR* name) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->linkName = name ? name : u"";
}

const XCHAR* KcDbOle2Frame::getLinkPath() const {
  readCheck();
  return m_pImp->linkPath.GetString();
}

void KcDbOle2Frame::setLinkPath(const XCHAR* path) {
  writeCheck(KvWrite::kUndoRedraw);
  m_pImp->linkPath = path ? path : u"";
}

// Both outputs are cleared before anything can fail, so a caller that gets null also gets length
// 0. A failed allocation therefore looks the same as a frame without bytes. With a null bytes
// argument nothing is copied and the length stays 0.
void KcDbOle2Frame::getCompoundDocument(unsigned char** bytes, long* length) const {
  readCheck();
  if (bytes) *bytes = nullptr;
  if (length) *length = 0;
  if (!bytes || !m_pImp->bytes || m_pImp->length <= 0) {
    return;
  }
  auto* copy = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(m_pImp->length)));
  if (!copy) {
    return;
  }
  std::memcpy(copy, m_pImp->bytes, static_cast<std::size_t>(m_pImp->length));
  *bytes = copy;
  if (length) *length = m_pImp->length;
}

void KcDbOle2Frame::setCompoundDocument(const unsigned char* bytes, long length) {
  writeCheck(KvWrite::kUndoRedraw);
  // Lengths beyond what a record can describe are refused like a failed allocation.
  const bool fits = length > 0 && length <= 0x7FFFFFFFL;
  // A refused length is passed on as 0, which makes setBytes drop the bytes the frame had.
  m_pImp->setBytes(bytes, fits ? static_cast<std::int32_t>(length) : 0);
}

// The pointer in the pair stays good until the frame's bytes are next replaced or the frame is
// destroyed; deleting the vector does not free it.
std::vector<std::pair<unsigned char*, std::int32_t>>* KcDbOle2Frame::GetInnerAryBinData() const {
  if (!m_pImp->bytes || m_pImp->length <= 0) {
    return nullptr;
  }
  return new std::vector<std::pair<unsigned char*, std::int32_t>>{{m_pImp->bytes, m_pImp->length}};
}

// Takes over the buffer without copying, so the caller must not free it afterwards. The vector
// itself and the buffers of further pairs stay with the caller. The current bytes are freed before
// the pair is read, so the pair must not refer to this frame's own buffer.
void KcDbOle2Frame::SetInnerAryBinData(std::vector<std::pair<unsigned char*, std::int32_t>>* data) {
  std::free(m_pImp->bytes);
  m_pImp->bytes = nullptr;
  m_pImp->length = 0;
  if (data && !data->empty() && data->front().first && data->front().second > 0) {
    m_pImp->bytes = data->front().first;
    m_pImp->length = data->front().second;
  }
}

// Returns true on every path, whether or not something was drawn.
bool KcDbOle2Frame::worldDraw(KcGiWorldDraw* worldDraw) {
  // Loading the bytes starts the server program they name: only ever on the host's say-so.
  if (!Kv::IsEnableOleShow() || !m_pImp->bytes || m_pImp->length <= 0) {
    return true;
  }
  KcGiWorldGeometry& geometry = worldDraw->geometry();
  const KvOleItemLoader loader = itemLoader();
  // The geometry's type is tested before the loader runs, so no item is made for a target that is
  // not a KcGiWorldGeometryImp.
  if (!KcGiWorldGeometryImp::cast(&geometry) || !loader) {
    return true;
  }
  COleDocument* document = nullptr;
  COleClientItem* item = nullptr;
  if (!loader(m_pImp->bytes, m_pImp->length, m_pImp->drawAspect, document, item)) {
    return true;
  }
  // Two opposite corners give the whole rectangle, upright in x and y; z and the other two corners
  // are not used. With a = (0,0) and b = (4,3) the points passed are (0,0), (0,3), (4,3) and
  // (4,0).
  const KcGePoint3d& a = m_pImp->position.corners[2];
  const KcGePoint3d& b = m_pImp->position.corners[1];
  geometry.OleDraw(KcGePoint2d(a.x, a.y), KcGePoint2d(a.x, b.y), KcGePoint2d(b.x, b.y), KcGePoint2d(b.x, a.y), document,
                   item);
  return true;
}

// Writes the fields in the exact order in which dwgInFields reads them. A change of order, width
// or condition must be made in both methods, or the values after it are read from the wrong place.
Kcad::ErrorStatus KcDbOle2Frame::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  const KcDbOle2FrameImp& f = *m_pImp;
  filer->writeInt32(f.unknown0);
  filer->writeUInt8(f.unknown1);
  filer->writeUInt8(f.unknown2);
  // The unsigned value passes through a signed 16-bit slot and back without loss: 40000 is written
  // as -25536 and becomes 40000 again on reading.
  filer->writeInt16(static_cast<std::int16_t>(f.himetricWidth));
  filer->writeInt16(static_cast<std::int16_t>(f.himetricHeight));
  // Corners are filed in the order 2, 3, 0, 1, and dwgInFields stores them back in the same order.
  filer->writePoint3d(f.position.corners[2]);
  filer->writePoint3d(f.position.corners[3]);
  filer->writePoint3d(f.position.corners[0]);
  filer->writePoint3d(f.position.corners[1]);
  filer->writeString(f.userType.GetString());
  filer->writeInt(f.type);
  filer->writeString(f.linkName.GetString());
  filer->writeString(f.linkPath.GetString());
  filer->writeInt(f.outputQuality);
  if (filer->filerType() != KcDb::kFileFiler) {
    const std::int32_t length = f.bytes ? f.length : 0;
    filer->writeInt32((length + kChunkLength - 1) / kChunkLength);
    filer->writeInt32(length);
    // A length of 70000 goes out as chunks of 32766, 32766 and 4468 bytes. Each chunk points
    // straight into the frame's buffer, so nothing is copied here.
    for (std::int32_t done = 0; done < length; done += kChunkLength) {
      const std::int32_t n = std::min(kChunkLength, length - done);
      vds_binary chunk{static_cast<std::int16_t>(n), reinterpret_cast<char*>(f.bytes + done)};
      filer->writeBChunk(chunk);
    }
  }
  filer->writeInt(f.drawAspect);
  filer->writeBool(f.monikerAssigned);
  filer->writeInt32(static_cast<std::int32_t>(f.itemId));
  filer->writeInt(f.adviseType);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbOle2Frame::dwgInFields(KcDbDwgFiler* filer) {
  writeCheck(KvWrite::kUndoRedraw);
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  KcDbOle2FrameImp& f = *m_pImp;
  // Keeps the field's present text when the filer hands back no string.
  auto readText = [filer](CString& field) {
    const XCHAR* text = nullptr;
    filer->readString(text);
    if (text) {
      field = text;
    }
  };
  filer->readInt32(&f.unknown0);
  filer->readUInt8(&f.unknown1);
  filer->readUInt8(&f.unknown2);
  std::int16_t word = 0;
  filer->readInt16(&word);
  f.himetricWidth = static_cast<std::uint16_t>(word);
  word = 0;
  filer->readInt16(&word);
  f.himetricHeight = static_cast<std::uint16_t>(word);
  filer->readPoint3d(&f.position.corners[2]);
  filer->readPoint3d(&f.position.corners[3]);
  filer->readPoint3d(&f.position.corners[0]);
  filer->readPoint3d(&f.position.corners[1]);
  readText(f.userType);
  // The variable starts from the present value, so a read that stores nothing leaves the field as
  // it was. The other integer fields below are read the same way.
  int value = f.type;
  filer->readInt(&value);
  f.type = value;
  readText(f.linkName);
  readText(f.linkPath);
  value = f.outputQuality;
  filer->readInt(&value);
  f.outputQuality = value;
  // The old bytes go whatever the filer is, so a file filer leaves the frame without any until
  // they are set by other means.
  f.setBytes(nullptr, 0);
  if (filer->filerType() != KcDb::kFileFiler) {
    std::int32_t chunks = 0, length = 0;
    filer->readInt32(&chunks);
    filer->readInt32(&length);
    // The bytes are gathered as the chunks arrive, never more than the stated length: a damaged
    // length costs no more memory than the record holds.
    std::vector<unsigned char> gathered;
    KvRecordLists::Progress progress(filer);
    for (std::int32_t i = 0; i < chunks && progress.next(); ++i) {
      vds_binary chunk{0, nullptr};
      filer->readBChunk(&chunk);
      // The sum is made in 64 bits so that it cannot overflow, and a negative chunk length counts
      // as 0. A chunk that would pass the stated length is left out whole, not cut to fit.
      const std::int64_t after = static_cast<std::int64_t>(gathered.size()) + std::max<std::int16_t>(chunk.clen, 0);
      if (chunk.buf && chunk.clen > 0 && after <= length) {
        gathered.insert(gathered.end(), chunk.buf, chunk.buf + chunk.clen);
      }
      // The chunk's buffer is ours to free, also when its bytes were left out.
      std::free(chunk.buf);
    }
    // The length kept is the number of bytes gathered, not the length stated in the record, so it
    // matches the buffer even when chunks are absent.
    f.setBytes(gathered.data(), static_cast<std::int32_t>(gathered.size()));
  }
  value = f.drawAspect;
  filer->readInt(&value);
  f.drawAspect = value;
  f.monikerAssigned = false;
  filer->readBool(&f.monikerAssigned);
  std::int32_t id = 0;
  filer->readInt32(&id);
  f.itemId = static_cast<std::uint32_t>(id);
  value = f.adviseType;
  filer->readInt(&value);
  f.adviseType = value;
  return Kcad::eOk;
}
