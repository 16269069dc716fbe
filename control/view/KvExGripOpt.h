// KvExGripOpt: the extended-grip frame of one document: entities join and leave it, it is taken
// down, measured again after commands (except after its own drag, so that a rotated frame stays
// rotated), and asked for the handle under the cursor. A process-wide instance listens to the
// kernel's system events. KvExGripOptObjectReactor drops an entity from the frames when it is closed
// erased.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/view/KvExGripObject.h"

#include "drawing/database/KcDbObjectReactor.h"

#include "kernel/core/KvSystemEventReactor.h"

class KvDocBase;

class TARVO52_API KvExGripOpt : public KvSystemEventReactor {
 public:
  explicit KvExGripOpt(KvDocBase* doc = nullptr) : m_pDoc(doc) {}
  ~KvExGripOpt() override;

  void EndRunCommand(KvDocBase* doc, PCXSTR name, void* command) override;
  void DatabaseReInit(KvDocBase* doc) override;

  //! Adds `entity` to the frame (made when there is none) unless its layer is locked.
  void AddEntity(const KcDbObjectId& entity, bool recompute);
  void RemoveEntity(const KcDbObjectId& entity);
  void Clear();
  bool HasNoEntities() const;
  void RecomputeFrame();
  //! The frame needs measuring again (a plain grip stretch changed its entities).
  void MarkDirty();
  double FrameAngleAt(const KcGePoint3d& point) const;
  bool HitHandle(const KcGePoint2d& point, KvExGripHandle& out) const;
  //! The frame of the document's display, or null.
  KvExGripObject* Frame() const;

  static KvExGripOpt& Global();

 private:
  KvDocBase* m_pDoc;
};

class TARVO52_API KvExGripOptObjectReactor : public KcDbObjectReactor {
 public:
  void objectClose(const KcDbObject* object) override;

  static KvExGripOptObjectReactor& Instance();
  //! Attaches or detaches the reactor quietly; false when the entity does not open.
  static bool Attach(const KcDbObjectId& entity, bool on);
};
