// The block table and its records: model and paper spaces, named, anonymous and external-reference
// blocks, each holding its entities in insertion order.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdArray.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdGePoint3d.h"

#include <vector>

class OdDbEntity;
class OdDbObjectIterator;
class OdDbSortentsTable;
using OdDbObjectIteratorPtr = OdSmartPtr<OdDbObjectIterator>;
using OdDbSortentsTablePtr = OdSmartPtr<OdDbSortentsTable>;

class KVKITDB_API OdDbBlockTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE_MEMBERS(OdDbBlockTableRecord)
  KIT_RX_DECLARE_CREATE(OdDbBlockTableRecord)

 public:
  //! Block scaling of inserts (DXF 281).
  enum BlockScaling : int { kAny = 0, kUniform = 1 };

  ~OdDbBlockTableRecord() override;

  const OdGePoint3d& origin() const noexcept { return m_origin; }
  void setOrigin(const OdGePoint3d& origin) noexcept { m_origin = origin; }
  const OdString& comments() const noexcept { return m_comments; }
  void setComments(const OdString& comments) { m_comments = comments; }
  const OdString& pathName() const noexcept { return m_pathName; }
  void setPathName(const OdString& path) { m_pathName = path; }
  bool hasPreviewIcon() const noexcept { return !m_preview.isEmpty(); }
  void getPreviewIcon(OdBinaryData& data) const { data = m_preview; }
  //! An empty array removes the icon.
  void setPreviewIcon(const OdBinaryData& data) { m_preview = data; }
  OdDb::UnitsValue blockInsertUnits() const noexcept { return m_insertUnits; }
  void setBlockInsertUnits(OdDb::UnitsValue units) noexcept { m_insertUnits = units; }
  BlockScaling blockScaling() const noexcept { return m_scaling; }
  void setBlockScaling(BlockScaling scaling) noexcept { m_scaling = scaling == kUniform ? kUniform : kAny; }
  bool explodable() const noexcept { return m_explodable; }
  void setExplodable(bool explodable) noexcept { m_explodable = explodable; }
  bool isUnloaded() const noexcept { return m_unloaded; }
  void setIsUnloaded(bool unloaded) noexcept { m_unloaded = unloaded; }
  bool isFromExternalReference() const noexcept { return m_xref; }
  bool isFromOverlayReference() const noexcept { return m_xref && m_overlay; }
  //! For the external-reference definition and readers.
  void setIsFromExternalReference(bool xref, bool overlay = false) noexcept {
    m_xref = xref;
    m_overlay = xref && overlay;
  }
  //! The name is an anonymous one ("*U", "*D", "*X", "*T", "*A", "*E" with or without a number).
  bool isAnonymous() const noexcept;
  //! Model space, a paper space, or a block linked to a layout.
  bool isLayout() const noexcept;
  OdDbObjectId getLayoutId() const noexcept { return m_layoutId; }
  void setLayoutId(OdDbObjectId id) noexcept { m_layoutId = id; }
  //! Attribute definitions are present (DXF flag 2); kept as read or set.
  bool hasAttributeDefinitions() const noexcept { return m_hasAttributes; }
  void setHasAttributeDefinitions(bool has) noexcept { m_hasAttributes = has; }

  //! Adds a non-resident entity to the database (new handle) and to this block; a resident entity
  //! moves here from the block that held it. The block must be resident.
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
  //! Entities in insertion order; sorted: in draw order (the sort table's, where the block has one).
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true, bool sorted = false) const;
  //! The draw-order table of the block's extension dictionary ("ACAD_SORTENTS"); null when absent and not
  //! created. Creating it needs a resident block.
  OdDbSortentsTablePtr getSortentsTable(OdDb::OpenMode mode, bool createIfNotFound);
  //! Every entity id, erased ones included, in insertion order.
  const std::vector<OdDbObjectId>& entityIds() const noexcept { return m_entities; }

 protected:
  OdDbBlockTableRecord();
  bool isSpecialName(const OdString& name) const override;
  bool isProtected() const override;

 private:
  friend class OdDbBlockTable;
  void removeEntity(OdDbObjectId id);

  OdGePoint3d m_origin;
  OdString m_comments;
  OdString m_pathName;
  OdBinaryData m_preview;
  OdDb::UnitsValue m_insertUnits = OdDb::kUnitsUndefined;
  BlockScaling m_scaling = kAny;
  bool m_explodable = true;
  bool m_unloaded = false;
  bool m_xref = false;
  bool m_overlay = false;
  bool m_hasAttributes = false;
  OdDbObjectId m_layoutId;
  std::vector<OdDbObjectId> m_entities;
};

class KVKITDB_API OdDbBlockTable : public OdDbSymbolTable {
  KIT_RX_DECLARE_MEMBERS(OdDbBlockTable)
  KIT_RX_DECLARE_CREATE(OdDbBlockTable)

 public:
  ~OdDbBlockTable() override;

 protected:
  OdDbBlockTable();
  OdRxClass* recordClass() const override;
  //! "*U" (and "*D", "*X", "*T", "*A", "*E") without a number gets the next free number of its letter;
  //! "*Paper_Space" when present becomes "*Paper_Space0", "*Paper_Space1", …
  OdString numberedName(const OdString& name) const override;
};

//! Walks the entities of a block.
class KVKITDB_API OdDbObjectIterator : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdDbObjectIterator)

 public:
  ~OdDbObjectIterator() override;
  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const noexcept;
  void step(bool forward = true, bool skipErased = true);
  //! Past the end these throw OdError(eInvalidIndex).
  OdDbObjectId objectId() const;
  OdSmartPtr<OdDbEntity> entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  bool seek(OdDbObjectId id);

 private:
  friend class OdDbBlockTableRecord;
  friend struct OdDbOwnedIdsIterator;  //!< iterators over the attributes of an insert and the vertices of a polyline
  OdDbObjectIterator() = default;
  void skip(bool forward);

  std::vector<OdDbObjectId> m_ids;  //!< a snapshot of the block's list
  std::ptrdiff_t m_position = 0;
};

using OdDbBlockTablePtr = OdSmartPtr<OdDbBlockTable>;
using OdDbBlockTableRecordPtr = OdSmartPtr<OdDbBlockTableRecord>;

//! Creates and adds a block record flagged as an external reference (an overlay when asked) with the
//! path; the referenced file is not read. Refusals as OdDbSymbolTable::add.
KVKITDB_API OdDbObjectId odDbAddXRefDefBlock(OdDbDatabase* db, const OdString& path, const OdString& name,
                                             bool overlaid);
