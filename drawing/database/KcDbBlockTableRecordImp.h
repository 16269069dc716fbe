// KcDbBlockTableRecordImp: what a block definition holds beyond its name: the list of its entities'
// id stubs, origin, comments, path name, preview icon, flags, layout name, insert units and scaling,
// the database of an external reference and the cached extents. The DWG bridge calls its setters
// directly, so its members work on the fields without the record's open checks.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afx.h"

#include <cstdint>

class KcDbBlockTableRecord;
class KcDbBlockTableRecordIterator;
class KcDbDatabase;
class KcDbDwgFiler;
class KcDbExtents;
class KcDbHandle;
class KcDbObject;
class KvIdList;

//! Receives the id of every entity appended to a block record (the command stack's record of what
//! the running command appended).
typedef void (*KvAppendedEntityProc)(const KcDbObjectId& id);

class KVARX52_API KcDbBlockTableRecordImp : public UseMemPoolBaseObject {
 public:
  //! The draw order of an entity that has none yet: appending gives it the next one of its record.
  static constexpr std::int32_t kInvalidDrawOrder = -1;

  //! The bits of the flag word.
  enum : std::uint16_t {
    kFromExternalReference = 0x01,
    kFromOverlayReference = 0x02,
    kExplodable = 0x04,
    kUnloaded = 0x08,
    kInstanceWorldDraw = 0x80,
  };

  explicit KcDbBlockTableRecordImp(KcDbBlockTableRecord* owner);
  //! Deletes the entity list (and with it every entity) and the external-reference database.
  ~KcDbBlockTableRecordImp() override;
  KcDbBlockTableRecordImp(const KcDbBlockTableRecordImp&) = delete;
  KcDbBlockTableRecordImp& operator=(const KcDbBlockTableRecordImp&) = delete;

  KcDbBlockTableRecord* owner() const { return m_pOwner; }
  KvIdList* entityList() const { return m_pEntityList; }

  //! Adds `entity` to the record's database through the entity list (newest first) and makes the
  //! record its owner; the entity is left open for write. An entity without a draw order gets the
  //! record's next one; a larger one moves the record's counter on. The new id goes to the
  //! appended-entity recorder. 3 null entity, 124 record outside a database; a refusal of the
  //! database is passed on. Marks the cached extents invalid.
  Kcad::ErrorStatus appendAcDbEntity(KcDbObject* entity, KcDbHandle* handle = nullptr);
  Kcad::ErrorStatus appendAcDbEntity(KcDbObjectId& id, KcDbObject* entity, KcDbHandle* handle = nullptr);
  //! A new iterator over the entity list (always 0; null when allocation fails).
  Kcad::ErrorStatus newIterator(KcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  //! The count of live iterators over the record, kept by whoever hands them out.
  std::int32_t GetIteratorCount() const { return m_nIteratorCount; }
  void IncrementIteratorCount() { ++m_nIteratorCount; }
  void DecrementIteratorCount() { --m_nIteratorCount; }

  const KcGePoint3d& origin() const { return m_origin; }
  void setOrigin(const KcGePoint3d& origin) { m_origin = origin; }
  const CString& comments() const { return m_comments; }
  void setComments(const XCHAR* text) { m_comments = text ? text : u""; }
  const CString& pathName() const { return m_pathName; }
  void setPathName(const XCHAR* text) { m_pathName = text ? text : u""; }
  bool hasPreviewIcon() const { return m_previewIcon.length() > 0; }
  void getPreviewIcon(KcArray<std::uint8_t>& icon) const { icon = m_previewIcon; }
  void setPreviewIcon(const KcArray<std::uint8_t>& icon) { m_previewIcon = icon; }

  bool isFromExternalReference() const { return flag(kFromExternalReference); }
  void setIsFromExternalReference(bool on) { setFlag(kFromExternalReference, on); }
  bool isFromOverlayReference() const { return flag(kFromOverlayReference); }
  void setIsFromOverlayReference(bool on) { setFlag(kFromOverlayReference, on); }
  bool explodable() const { return flag(kExplodable); }
  void setExplodable(bool on) { setFlag(kExplodable, on); }
  bool isUnloaded() const { return flag(kUnloaded); }
  void setIsUnloaded(bool on) { setFlag(kUnloaded, on); }
  bool isInstanceworldDraw() const { return flag(kInstanceWorldDraw); }
  void setIsInstanceworldDraw(bool on) { setFlag(kInstanceWorldDraw, on); }
  std::uint16_t flags() const { return m_nFlags; }

  //! The link from a block record to its layout is not kept here (layouts keep their block record):
  //! the layout id is always null, setting it is refused (eInvalidInput) and no record is a layout.
  KcDbObjectId getLayoutId() const { return KcDbObjectId(); }
  Kcad::ErrorStatus setLayoutId(const KcDbObjectId&) { return Kcad::eInvalidInput; }
  bool isLayout() const { return !getLayoutId().isNull(); }
  //! A name beginning with "*" that is not a space of a layout.
  bool isAnonymous() const;
  const XCHAR* getLayoutName() const { return m_layoutName.GetString(); }
  Kcad::ErrorStatus setLayoutName(const XCHAR* name) {
    m_layoutName = name ? name : u"";
    return Kcad::eOk;
  }

  std::int32_t blockInsertUnits() const { return m_nInsertUnits; }
  void setBlockInsertUnits(std::int32_t units) { m_nInsertUnits = units; }
  std::int32_t blockScaling() const { return m_nScaling; }
  void setBlockScaling(std::int32_t scaling) { m_nScaling = scaling; }
  //! The last draw order handed out; appended entities count on from it.
  std::int32_t drawOrderCounter() const { return m_nDrawOrder; }

  //! Not answered: the record keeps no list of the references that insert it; eInvalidInput and
  //! nothing appended (callers walk the block references themselves).
  Kcad::ErrorStatus getBlockReferenceIds(KcArray<KcDbObjectId>&) const { return Kcad::eInvalidInput; }
  //! True when an entity of the list that is not erased is an attribute definition.
  bool hasAttributeDefinitions() const;

  //! The record's own database for an external reference, made on first call.
  KcDbDatabase* CreateExternalReferenceDatabase();
  KcDbDatabase* externalReferenceDatabase() const { return m_pExternalDatabase; }
  //! An iterator over the external-reference model space; 291 and null without one.
  Kcad::ErrorStatus NewExternalReferenceIterator(KcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                 bool skipDeleted) const;

  //! The extents of the visible entities on layers that are on and thawed (attribute definitions
  //! left out), in x and y; over the external-reference model space when the record is one. The
  //! first 49 entities measure exactly, the rest quickly. 291 when nothing could be measured, 3
  //! without an iterator. Cached until an entity is appended or any object of the database changes.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const;
  //! True while the cached extents answer getGeomExtents.
  bool extentsValid() const;
  void invalidateExtents() { m_bExtentsValid = false; }

  //! Installs the receiver of appended entity ids (null: none) and returns the previous one. It
  //! hears nothing while the command stack's new-object recording is off.
  static KvAppendedEntityProc SetAppendedEntityRecorder(KvAppendedEntityProc recorder);

  //! Origin, comments, path name, flags, layout name, insert units and scaling (after the name).
  void dwgOutFields(KcDbDwgFiler* filer) const;
  //! The same items; a string missing from the record keeps the old value.
  void dwgInFields(KcDbDwgFiler* filer);

 private:
  bool flag(std::uint16_t bit) const { return (m_nFlags & bit) != 0; }
  void setFlag(std::uint16_t bit, bool on) {
    m_nFlags = static_cast<std::uint16_t>(on ? (m_nFlags | bit) : (m_nFlags & ~bit));
  }

  KcDbBlockTableRecord* m_pOwner;
  KvIdList* m_pEntityList;
  KcGePoint3d m_origin;
  std::int32_t m_nDrawOrder = 100;
  std::int32_t m_nIteratorCount = 0;
  CString m_comments;
  CString m_pathName;
  KcArray<std::uint8_t> m_previewIcon;
  std::uint16_t m_nFlags = kExplodable;
  CString m_layoutName;
  std::int32_t m_nInsertUnits = 0;
  std::int32_t m_nScaling = 1;
  KcDbDatabase* m_pExternalDatabase = nullptr;
  mutable double m_dMinX = 0.0;
  mutable double m_dMinY = 0.0;
  mutable double m_dMaxX = 0.0;
  mutable double m_dMaxY = 0.0;
  mutable bool m_bExtentsValid = false;
  //! The database's change count when the extents were cached.
  mutable std::uint64_t m_nExtentsStamp = 0;
};
