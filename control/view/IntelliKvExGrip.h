// IntelliKvExGrip: the extended-grip tool of one document. Hovering a handle of the frame marks it
// green and shows a cursor that says what the handle does; a click stores the handle and queues
// "GridEditEx", whose body DragHandle drags transformed copies of the frame's entities and, when a
// point is picked, transforms the entities and the frame and tells the host ("Kv_ExGripEdit").
// KvExGripDispEntity and KvExGripJig are that drag's entity and jig.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/view/KvExGripObject.h"

#include "drawing/editor/KcDbJigLargeNumbersEntity.h"
#include "drawing/editor/KcEdJig.h"

#include "kernel/core/IMessage.h"

#include <memory>
#include <vector>

class KvSpecialCursor;

class TARVO52_API KvExGripDispEntity : public KcDbJigLargeNumbersEntity {
 public:
  KvExGripDispEntity(const KvExGripObject& frame, const KvExGripHandle& handle);
  ~KvExGripDispEntity() override;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  void ResetPos() override;
  //! Draws the next copy transformed; 0 when all are drawn or no transform can be derived.
  int DoSetpWorldDraw(EntityWorldDrawOption* option) override;

  void SetCurrent(const KcGePoint3d& point) { m_current = point; }
  const KcGePoint3d& Current() const { return m_current; }
  int CloneCount() const { return static_cast<int>(m_clones.size()); }
  //! The matrix of the current point; false when none.
  bool CurrentMatrix(KcGeMatrix3d& out) const;

 private:
  KvExGripCorners m_corners;
  KvExGripHandle m_handle;
  KcGePoint3d m_current;
  std::vector<std::unique_ptr<KcDbEntity>> m_clones;
  int m_next = 0;
  double m_unitsPerPixel = 1.0;
};

class TARVO52_API KvExGripJig : public KcEdJig {
 public:
  explicit KvExGripJig(KvExGripDispEntity* entity) : m_pEntity(entity) {}
  ~KvExGripJig() override;
  DragStatus sampler() override;
  bool ApplySample() override;
  KcDbEntity* DragEntity() override;

 private:
  KvExGripDispEntity* m_pEntity;
};

class TARVO52_API IntelliKvExGrip : public IIntelliCmd {
 public:
  explicit IntelliKvExGrip(KvDocBase* doc);
  ~IntelliKvExGrip() override;

  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;

  //! The body of "GridEditEx".
  void DragHandle();

  const KvExGripHandle& PickedHandle() const { return m_picked; }
  void SetPickedHandle(const KvExGripHandle& handle) { m_picked = handle; }
  bool HasHoverMark() const { return m_pMark != nullptr; }
  //! The cursor number shown over the marked handle (0 when none).
  int MarkedCursorNumber() const { return m_nCursor; }

  static IntelliKvExGrip* Of(KvDocBase* doc);

 private:
  void MarkHandle(const KvExGripHandle& handle);
  void UnmarkHandle();
  void ShowCursor(int number);

  KvExGripFocusObject* m_pMark = nullptr;
  KvExGripHandle m_picked;
  HICON m_savedCursor = nullptr;
  bool m_bCursorSaved = false;
  std::unique_ptr<KvSpecialCursor> m_pSpecialCursor;
  int m_nCursor = 0;
};
