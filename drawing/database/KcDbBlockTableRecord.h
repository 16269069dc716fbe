// KcDbBlockTableRecord: a block definition: a named record of the block table that owns an ordered
// list of entities. Model space, the paper spaces of layouts and every named or anonymous block are
// block table records. The entities are held by id; the record does not need their classes.
#pragma once

#include "drawing/database/KcDbSymbolTableRecord.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>

class KcDbBlockTable;
class KcDbBlockTableRecordImp;
class KcDbBlockTableRecordIterator;

class KVARX52_API KcDbBlockTableRecord : public KcDbSymbolTableRecord {
 public:
  KCRX_DECLARE_MEMBERS(KcDbBlockTableRecord);
  using TableType = KcDbBlockTable;

  //! How a block scales when it is inserted.
  enum BlockScaling { kAny = 0, kUniform = 1 };

  KcDbBlockTableRecord();
  ~KcDbBlockTableRecord() override;

  KcDbBlockTableRecordImp* GetBlockImp() const { return m_pBlockImp; }

  //! Adds `entity` to the record's database at the head of the entity list and makes the record its
  //! owner; the entity is left open for write and the caller closes it. 3 for a null entity or one
  //! already in a database, 124 for a record outside a database.
  Kcad::ErrorStatus appendAcDbEntity(KcDbObject* entity);
  Kcad::ErrorStatus appendAcDbEntity(KcDbObjectId& id, KcDbObject* entity);
  //! An iterator over the entities, newest first; the caller deletes it. 0.
  Kcad::ErrorStatus newIterator(KcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  KcGePoint3d origin() const;
  Kcad::ErrorStatus setOrigin(const KcGePoint3d& origin);
  //! A new copy (Kv::kcutNewString; the caller frees it) or the own buffer. 0.
  Kcad::ErrorStatus comments(XCHAR*& text) const;
  Kcad::ErrorStatus comments(const XCHAR*& text) const;
  Kcad::ErrorStatus setComments(const XCHAR* text);
  Kcad::ErrorStatus pathName(XCHAR*& text) const;
  Kcad::ErrorStatus pathName(const XCHAR*& text) const;
  Kcad::ErrorStatus setPathName(const XCHAR* text);
  bool hasPreviewIcon() const;
  Kcad::ErrorStatus getPreviewIcon(KcArray<std::uint8_t>& icon) const;
  Kcad::ErrorStatus setPreviewIcon(const KcArray<std::uint8_t>& icon);

  bool isFromExternalReference() const;
  bool isFromOverlayReference() const;
  bool isUnloaded() const;
  void setIsUnloaded(bool on);
  bool explodable() const;
  Kcad::ErrorStatus setExplodable(bool on);
  //! No open check.
  bool isInstanceworldDraw() const;
  void setIsInstanceworldDraw(bool on);
  std::int32_t blockInsertUnits() const;
  Kcad::ErrorStatus setBlockInsertUnits(std::int32_t units);
  BlockScaling blockScaling() const;
  Kcad::ErrorStatus setBlockScaling(BlockScaling scaling);

  //! A name beginning with "*" (such as "*U3") that is not the model or a paper space.
  bool isAnonymous() const;
  //! The record keeps no link to its layout (the layout keeps its block record): isLayout answers
  //! false and getLayoutId the null id for every record; setLayoutId is refused with eInvalidInput.
  bool isLayout() const;
  KcDbObjectId getLayoutId() const;
  Kcad::ErrorStatus setLayoutId(const KcDbObjectId& id);
  //! Not answered (the record keeps no list of its references): eInvalidInput, nothing appended.
  Kcad::ErrorStatus getBlockReferenceIds(KcArray<KcDbObjectId>& ids) const;
  //! True when an entity of the record (erased ones passed over) is an attribute definition.
  bool hasAttributeDefinitions() const;

  //! The name, then origin, comments, path name, flags, layout name, insert units and scaling.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbBlockTableRecordImp* m_pBlockImp;
};
