// CMakeBlock: makes a named block from chosen entities, or redefines the block of that name with them,
// and keeps, converts or deletes the sources. A block that would hold a reference to itself is
// refused. CMakeBlockPrvviewEntity draws the chosen entities for the definition dialog's preview.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <set>
#include <vector>

class KcDbBlockTableRecord;

class KVEDIT52_API CMakeBlock {
 public:
  //! What happens to the chosen entities once they are copied into the block.
  enum Mode { kKeep = 0, kConvert = 1, kDelete = 2 };

  CMakeBlock(const CString& name, const CString& description, int mode, const KcGePoint3d& basePoint,
             const KcArray<KcDbObjectId>& ids);
  virtual ~CMakeBlock();

  //! True when the block was made or redefined; false when it was refused or nothing changed.
  bool makeBlock();
  //! Whether a chosen entity refers, directly or through nested blocks, to a block of the new name.
  bool isCircularReference() const;
  bool referencesBlock(const KcDbObjectId& id, std::set<KcDbObjectId>& visited) const;
  bool recordReferencesBlock(const KcDbBlockTableRecord* record, std::set<KcDbObjectId>& visited) const;

 private:
  //! The block record of the name open for write (revived when it was erased), or a new one added to
  //! the block table; null when neither can be had. `created` and `revived` say which.
  KcDbBlockTableRecord* openOrAddRecord(bool& created, bool& revived) const;
  //! Copies the chosen entities into the record: the ids of the sources copied.
  std::vector<KcDbObjectId> copyInto(KcDbBlockTableRecord* record) const;
  //! Mode 1: a reference to the record at the base point in the current space; false when it cannot
  //! be added (the user is told).
  bool placeReference(const KcDbObjectId& recordId, KcDbObjectId& referenceId) const;
  //! Marks the current space's references to the record modified, so that they are drawn anew.
  bool redrawReferences(const KcDbObjectId& recordId, const KcDbObjectId& except) const;

  CString m_name;
  CString m_description;
  int m_mode;
  KcGePoint3d m_basePoint;
  KcArray<KcDbObjectId> m_ids;
};

//! The chosen entities drawn as one entity (never in a database): each draws itself in list order.
class KVEDIT52_API CMakeBlockPrvviewEntity : public KcDbEntity {
 public:
  explicit CMakeBlockPrvviewEntity(const KcArray<KcDbObjectId>& ids) : m_ids(ids) {}
  ~CMakeBlockPrvviewEntity() override;
  //! Entities that do not open are skipped; true.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The union of the entities' extents; 291 when none gives any.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;

 private:
  KcArray<KcDbObjectId> m_ids;
};
