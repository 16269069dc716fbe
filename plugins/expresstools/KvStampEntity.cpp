// KvStampEntity: the definitions of what KvStampEntity.h declares (described there).
#include "plugins/expresstools/KvStampEntity.h"

#include "plugins/expresstools/HexText.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/graphics/KcGiPicture.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvRxClassApi.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxfile.h"

#include <new>

namespace {

// Draws and stores a stamp that shows either a picture, held as chunks of hexadecimal text, or a
// block. Chunks come from setImageData, from the entity's own record or, at the first drawing,
// from an Xrecord in its extension dictionary, which saveStampImageData fills. Picture turns the
// chunks into a temporary file, measures it and loads the pixels when they are first drawn. That
// picture is cached in m_picture, so code that changes m_imageData must reset it. Without chunks a
// block reference, built anew for each use, does the drawing and gives the extents.
constexpr const XCHAR* kClassName = u"KvStampEntity";
constexpr const XCHAR* kParentName = u"KcDbEntity";
constexpr const XCHAR* kDxfName = u"StampEntity";
constexpr const XCHAR* kAppName = u"TarvoObj StampEntity Custom Entity";
// Key of the Xrecord in the extension dictionary; recordChunks and saveStampImageData must use the
// same one, or saved pictures are not found.
constexpr const XCHAR* kRecordKey = u"StampImageData";
constexpr std::int32_t kFileVersion = 500;
constexpr std::int32_t kVersion = 201;
constexpr std::int32_t kProxyFlags = 0x0BFF;
// Items of the Xrecord with this code are taken as chunks, and items with other codes are skipped.
constexpr std::int16_t kStringCode = 1000;

// Decides in both record functions whether the common record and the chunk strings are present, so
// writer and reader must keep using the same test.
bool carriesCommonData(const KcDbDwgFiler* filer) { return filer->filerType() != KcDb::kCustomEntityFiler; }

KcRxObject* createStamp() { return new (std::nothrow) KvStampEntity(); }

//! A fresh temporary file of the control's holding the chunks' bytes; empty when they do not decode.
CString writeChunks(const std::vector<CString>& chunks) {
  if (chunks.empty()) {
    return CString();
  }
  CString file = Tarvo::GetTmpFileName(nullptr);
  // A failed decode or write removes the temporary file, so that an empty name is the one sign of
  // failure a caller has to test.
  if (file.IsEmpty() || !HexChunksToFile(file, chunks)) {
    afx::wremove(file);
    return CString();
  }
  return file;
}

//! The pixel size of the chunks' picture; false when it cannot be read.
bool pictureSize(const CString& file, int& width, int& height) {
  width = height = 0;
  // Both sizes go back to 0 on failure, as the call may already have changed them.
  if (file.IsEmpty() || Tarvo::GetImageSize(file, width, height) != 1) {
    width = height = 0;
    return false;
  }
  return true;
}

}  // namespace

//! The picture of one set of chunks: its file, pixel size and, from the first drawing on, the picture
//! loaded for the display. The file goes with the object.
struct KvStampEntity::Picture {
  // The file is written in the initialiser and measured in the body, once the size members have
  // their defaults. An empty file name leaves the size at 0 by 0.
  explicit Picture(const std::vector<CString>& chunks) : file(writeChunks(chunks)) {
    sized = pictureSize(file, width, height);
  }
  ~Picture() {
    if (!file.IsEmpty()) {
      afx::wremove(file);
    }
  }
  // Two copies would both remove the one file, the first while the other still needs it.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  //! The picture loaded for the display (once; null when it does not load).
  const KcGiPicture* pixels() const {
    // The attempt is noted before the load, so a picture that does not load is not tried again at
    // each redraw. The members are mutable because drawing reaches them through a const Picture.
    if (!loadTried) {
      loadTried = true;
      loaded = KcGiPicture::load(file);
    }
    return loaded.get();
  }

  CString file;
  int width = 0;
  int height = 0;
  bool sized = false;
  mutable std::shared_ptr<const KcGiPicture> loaded;
  mutable bool loadTried = false;
};

KcRxClass* KvStampEntity::gpDesc = nullptr;

KcRxClass* KvStampEntity::desc() { return gpDesc ? gpDesc : KcRxFamily::lookupDesc(gpDesc, kClassName); }

KcRxClass* KvStampEntity::isA() const { return desc(); }

KvStampEntity* KvStampEntity::cast(const KcRxObject* inPtr) {
  return inPtr && KcRxFamily::isDerived(inPtr, desc()) ? static_cast<KvStampEntity*>(const_cast<KcRxObject*>(inPtr))
                                                       : nullptr;
}

void KvStampEntity::rxInit(PCXSTR, std::int16_t, PCXSTR) { RegisterKvStampEntityClass(); }

// Reuses a class the dictionary already knows, so it may be called again; a failed creation
// returns null and leaves gpDesc alone.
KcRxClass* RegisterKvStampEntityClass() {
  if (KcRxClass* known = Kv::ClassDictionaryAt(CString(kClassName))) {
    return KvStampEntity::gpDesc = known;
  }
  KcRxClass* cls = Kv::newKcRxClass(CString(kClassName), CString(kParentName), kFileVersion, kVersion, kProxyFlags,
                                    &createStamp, kDxfName, kAppName);
  if (cls != nullptr) {
    KvStampEntity::gpDesc = cls;
  }
  return cls;
}

KvStampEntity::KvStampEntity() = default;

KvStampEntity::~KvStampEntity() = default;

// Reads the chunks without storing them in the stamp. A missing dictionary, record or chain gives
// an empty list, the same as a stamp without a picture.
std::vector<CString> KvStampEntity::recordChunks() const {
  std::vector<CString> chunks;
  const KcDbObjectId dictionaryId = extensionDictionary();
  if (dictionaryId.isNull()) {
    return chunks;
  }
  KcDbObjectPointer<KcDbDictionary> dictionary(dictionaryId, KcDb::kForRead);
  KcDbObjectId recordId;
  if (dictionary.openStatus() != Kcad::eOk || dictionary->getAt(kRecordKey, recordId) != Kcad::eOk) {
    return chunks;
  }
  KcDbObjectPointer<KcDbXrecord> record(recordId, KcDb::kForRead);
  resbuf* chain = nullptr;
  if (record.openStatus() != Kcad::eOk || record->rbChain(&chain) != Kcad::eOk) {
    return chunks;
  }
  // The chunks are taken in chain order, which must be the order of the cut text, since they are
  // joined again just as they come.
  for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
    if (item->restype == kStringCode && item->resval.rstring != nullptr) {
      chunks.emplace_back(item->resval.rstring);
    }
  }
  // The chain belongs to this function and is released here; the strings were copied into CString
  // objects before.
  Kv::kcutRelRb(chain);
  return chunks;
}

// Null means no chunks, or chunks that gave no file. In the second case m_picture stays set with
// an empty file name, so the decoding is not repeated until the chunks change.
const KvStampEntity::Picture* KvStampEntity::picture() const {
  if (m_imageData.empty()) {
    return nullptr;
  }
  if (m_picture == nullptr) {
    m_picture = std::make_shared<Picture>(m_imageData);
  }
  return m_picture->file.IsEmpty() ? nullptr : m_picture.get();
}

// The reference is a temporary in no drawing; it carries the stamp's position, scale and rotation
// over to the block.
std::unique_ptr<KcDbEntity> KvStampEntity::makeReference() const {
  auto reference = std::make_unique<KcDbBlockReference>(m_position, m_blockId);
  reference->setScaleFactors(m_scale);
  reference->setRotation(m_rotation);
  return reference;
}

bool KvStampEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  assertReadEnabled();
  if (m_imageData.empty() && m_blockId.isNull()) {
    // A stamp read from DWG: the picture is in its record until the first drawing.
    m_imageData = recordChunks();
    // The picture cache must match the new chunks, so it is dropped along with the old ones.
    m_picture.reset();
  }
  // Chunks take precedence over a block. If their picture cannot be loaded, nothing is drawn and
  // the block is not used in its place.
  if (!m_imageData.empty()) {
    const Picture* shown = picture();
    if (const KcGiPicture* pixels = shown != nullptr ? shown->pixels() : nullptr) {
      // A stamp not in a drawing yet (the one a jig drags) shows only the picture's outline.
      worldDraw->geometry().DrawImageEx(m_position, m_rotation, m_scale.sx, *pixels, {}, objectId().isNull());
    }
    return true;
  }
  if (!m_blockId.isNull()) {
    // The temporary reference lives until the end of this full expression, long enough for the
    // drawing call.
    return makeReference()->worldDraw(worldDraw);
  }
  return true;
}

// The order of the writes must match dwgInFields. A stamp not drawn since it was read may hold no
// chunks and then writes a count of 0; its picture remains in the Xrecord.
Kcad::ErrorStatus KvStampEntity::dwgOutFields(KcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (carriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  filer->writeInt(kRecordVersion);
  filer->writePoint3d(m_position);
  filer->writeHardPointerId(m_blockId);
  filer->writeScale3d(m_scale);
  filer->writeDouble(m_rotation);
  // The count is written for every filer, the strings below only with the common data; the reader
  // takes the count in both cases to stay in step.
  filer->writeInt(static_cast<int>(m_imageData.size()));
  if (carriesCommonData(filer)) {
    for (const CString& chunk : m_imageData) {
      filer->writeString(chunk.GetString());
    }
  }
  return filer->filerStatus();
}

Kcad::ErrorStatus KvStampEntity::dwgInFields(KcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (carriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  int version = 1;
  filer->readInt(&version);
  filer->readPoint3d(&m_position);
  filer->readHardPointerId(&m_blockId);
  filer->readScale3d(&m_scale);
  filer->readDouble(&m_rotation);
  int count = 0;
  filer->readInt(&count);
  // A record read back into a stamp (undo) ends with exactly the chunks it holds.
  m_imageData.clear();
  // Without this, the picture of the former chunks would be shown for the new ones.
  m_picture.reset();
  // Records below version 2 have no strings after the count. Their stamps stay without chunks here
  // and find the picture through recordChunks when first drawn.
  if (carriesCommonData(filer) && version >= 2) {
    // The filer's status is tested on each turn, so a count larger than the data ends the loop at
    // the first failed read. A negative count reads nothing.
    for (int i = 0; i < count && filer->filerStatus() == Kcad::eOk; ++i) {
      const XCHAR* chunk = nullptr;
      if (filer->readString(chunk) != Kcad::eOk) {
        break;
      }
      // A null string becomes an empty chunk, so the number of chunks still equals the number of
      // strings read.
      m_imageData.emplace_back(chunk != nullptr ? chunk : u"");
    }
  }
  return filer->filerStatus();
}

Kcad::ErrorStatus KvStampEntity::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  assertReadEnabled();
  points.append(m_position);
  return Kcad::eOk;
}

// The stamp has a single grip, its position, so the indices are not looked at and the offset moves
// the whole stamp.
Kcad::ErrorStatus KvStampEntity::moveGripPointsAt(const KcArray<int>&, const KcGeVector3d& offset) {
  assertWriteEnabled();
  m_position += offset;
  return Kcad::eOk;
}

Kcad::ErrorStatus KvStampEntity::getGeomExtents(KcDbExtents& extents) const {
  assertReadEnabled();
  // A block stamp takes its extents from the same kind of reference that worldDraw draws.
  if (m_imageData.empty() && !m_blockId.isNull()) {
    return makeReference()->getGeomExtents(extents);
  }
  int width = 0, height = 0;
  if (const Picture* shown = picture()) {
    width = shown->width;
    height = shown->height;
  } else if (m_imageData.empty()) {
    // Not drawn since it was read: the record's picture, not kept.
    const Picture fromRecord(recordChunks());
    width = fromRecord.width;
    height = fromRecord.height;
  }
  const double s = m_scale.sx;
  // The pixel size is scaled into drawing units about the position as centre. The halves are
  // integers: 101 by 60 pixels at scale 2 give 50 * 2 = 100 and 30 * 2 = 60. A picture of unknown
  // size shrinks the box to the position.
  const KcGeVector3d half((width / 2) * s, (height / 2) * s, 0.0);
  extents.set(m_position - half, m_position + half);
  return Kcad::eOk;
}

Kcad::ErrorStatus KvStampEntity::explode(KcArray<void*>& entities) const {
  assertReadEnabled();
  if (!m_blockId.isNull()) {
    // Ownership passes from the unique_ptr to the caller through the array of plain pointers.
    entities.append(makeReference().release());
    return Kcad::eOk;
  }
  // A stamp without a block has no simpler entities to become, so an invisible point at its
  // position stands in for it.
  auto* point = new (std::nothrow) KcDbPoint(m_position);
  if (point == nullptr) {
    return Kcad::eOutOfMemory;
  }
  point->setVisibility(KcDb::kInvisible);
  entities.append(point);
  return Kcad::eOk;
}

Kcad::ErrorStatus KvStampEntity::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d&, const KcGePoint3d&,
                                                const KcGeMatrix3d&, KcArray<KcGePoint3d>& points,
                                                KcArray<int>&) const {
  assertReadEnabled();
  // The position answers the insertion-point mode; other modes add nothing and still return eOk.
  if (mode == KcDb::kOsModeIns) {
    points.append(m_position);
  }
  return Kcad::eOk;
}

// The block shows only while the stamp has no chunks, because worldDraw looks at those first.
Kcad::ErrorStatus KvStampEntity::setBlockId(const KcDbObjectId& id) {
  assertWriteEnabled();
  m_blockId = id;
  return Kcad::eOk;
}

KcGePoint3d KvStampEntity::position() const {
  assertReadEnabled();
  return m_position;
}

Kcad::ErrorStatus KvStampEntity::setPosition(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_position = point;
  return Kcad::eOk;
}

KcDbObjectId KvStampEntity::blockId() const {
  assertReadEnabled();
  return m_blockId;
}

KcGeScale3d KvStampEntity::scale() const {
  assertReadEnabled();
  return m_scale;
}

// The three factors are kept for the block reference, while a picture is sized by sx alone.
Kcad::ErrorStatus KvStampEntity::setScale(const KcGeScale3d& scale) {
  assertWriteEnabled();
  m_scale = scale;
  return Kcad::eOk;
}

double KvStampEntity::rotation() const {
  assertReadEnabled();
  return m_rotation;
}

Kcad::ErrorStatus KvStampEntity::setRotation(double rotation) {
  assertWriteEnabled();
  m_rotation = rotation;
  return Kcad::eOk;
}

const std::vector<CString>& KvStampEntity::imageData() const {
  assertReadEnabled();
  return m_imageData;
}

// The chunks are copied and the cached picture dropped, so the next use decodes the new ones. An
// empty list makes worldDraw look in the record again if there is no block.
void KvStampEntity::setImageData(const std::vector<CString>& chunks) {
  m_imageData = chunks;
  m_picture.reset();
}

// Stores the chain under the key that recordChunks reads. The chain stays the caller's, and false
// is returned when a step fails.
bool saveStampImageData(const KcDbObjectId& id, const resbuf* chain) {
  if (chain == nullptr) {
    return false;
  }
  KcDbObjectPointer<KcDbObject> object(id, KcDb::kForWrite);
  if (object.openStatus() != Kcad::eOk) {
    return false;
  }
  // The dictionary is created when the object has none, and its id is read again to make sure that
  // it exists.
  if (object->extensionDictionary().isNull() &&
      (object->createExtensionDictionary() != Kcad::eOk || object->extensionDictionary().isNull())) {
    return false;
  }
  KcDbObjectPointer<KcDbDictionary> dictionary(object->extensionDictionary(), KcDb::kForRead);
  if (dictionary.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbObjectId recordId;
  // A record already there is reused and just gets new contents below. The dictionary was opened
  // for reading, so it is upgraded only when an entry has to be added.
  if (dictionary->getAt(kRecordKey, recordId) != Kcad::eOk) {
    auto* record = new KcDbXrecord();
    if (dictionary->upgradeOpen() != Kcad::eOk || dictionary->setAt(kRecordKey, record, recordId) != Kcad::eOk) {
      // The dictionary did not take the record, so it still belongs to this function.
      delete record;
      return false;
    }
    // The new record must be closed before it can be opened for writing by its id, which setAt has
    // filled in.
    record->close();
  }
  KcDbObjectPointer<KcDbXrecord> record(recordId, KcDb::kForWrite);
  return record.openStatus() == Kcad::eOk && record->setFromRbChain(*chain) == Kcad::eOk;
}
