// The grip stretch's drag: KvGripEditDispEntity draws copies of the hot entities with their hot
// grip moved to the cursor and a line from the base point (a block reference's copy carries copies
// of its attributes, which follow the grip as the real attributes will); KvGripEditJig samples the point;
// CDisplayGripEdittingFocusObject shows the red mark of the hot grip while it lives. The dimension
// drag status of a dimension's grip comes from GripDimDragStatus.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcEdJig.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <map>
#include <memory>
#include <vector>

class CSetDimDragStatus;
class KvDocBase;
class KvUndo;

//! The hot grips: one grip index per entity, in id order.
using KvHotGrips = std::map<KcDbObjectId, int>;

class TARVO52_API KvGripEditDispEntity : public KcDbEntity {
 public:
  KvGripEditDispEntity(KvDocBase* doc, const KcGePoint3d& base, const KvHotGrips& hot);
  ~KvGripEditDispEntity() override;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! Moves the hot grip of every copy to follow `point`.
  void Update(const KcGePoint3d& point);

  const KcGePoint3d& Current() const { return m_current; }
  bool IsXorDrag() const { return m_bXorDrag; }
  const std::vector<KcGeVector3d>& SnapVectors() const { return m_snaps; }
  //! The copies, one per hot entity that opened.
  int CloneCount() const { return static_cast<int>(m_records.size()); }
  const KcDbEntity* CloneAt(int i) const { return m_records[static_cast<size_t>(i)].clone.get(); }

 private:
  struct Record {
    int index;
    std::unique_ptr<KcDbEntity> clone;
    KcDbObjectId entity;
  };
  void AddRecord(const KcDbObjectId& id, int index);
  //! The copy is made afresh from its entity (for clones that ask for it before every move).
  void Rebuild(Record& record);

  KcGePoint3d m_base;
  KcGePoint3d m_current;
  std::vector<Record> m_records;
  std::vector<KcGeVector3d> m_snaps;
  bool m_bXorDrag = false;
  KvDocBase* m_pDoc;
  //! The undo controller of the entities' database, which holds the attribute copies.
  KvUndo* m_pUndo = nullptr;
};

class TARVO52_API KvGripEditJig : public KcEdJig {
 public:
  explicit KvGripEditJig(KvGripEditDispEntity* entity) : m_pEntity(entity) {}
  ~KvGripEditJig() override;
  DragStatus sampler() override;
  bool ApplySample() override;
  KcDbEntity* DragEntity() override;

 private:
  KvGripEditDispEntity* m_pEntity;
};

//! Shows the red mark at `point` in the document's display while it lives.
class TARVO52_API CDisplayGripEdittingFocusObject {
 public:
  CDisplayGripEdittingFocusObject(KvDocBase* doc, const KcGePoint3d& point);
  ~CDisplayGripEdittingFocusObject();
  CDisplayGripEdittingFocusObject(const CDisplayGripEdittingFocusObject&) = delete;
  CDisplayGripEdittingFocusObject& operator=(const CDisplayGripEdittingFocusObject&) = delete;

 private:
  KvDocBase* m_pDoc;
};

//! The two values of the dimension drag status while grip `index` of `entity` is dragged.
struct KvDimDragStatus {
  int status = 0;
  int second = 0;
};
//! The status of a rotated, aligned or two-line angular dimension's grips 0 to 3; false otherwise.
TARVO52_API bool GripDimDragValues(int index, const KcDbEntity* entity, KvDimDragStatus& out);
//! A new guard holding that status, or null.
TARVO52_API CSetDimDragStatus* GripDimDragStatus(int index, const KcDbEntity* entity);
