// KvViewGrips: what the selection tool asks of a view's grips and extended grips (showing the grips
// of selected entities, taking them down, counting them). The grip tools install their answer when
// they start; until then no grips exist and every call is a quiet no-op.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include <set>

class KvDocBase;

class TARVO52_API KvViewGrips {
 public:
  virtual ~KvViewGrips();

  //! Adds to `owners` the entities whose grips the document's view shows.
  virtual void CollectGripEntities(KvDocBase* doc, std::set<KcDbObjectId>& owners);
  //! Shows the grips of `entity`; an entity in `skip` already shows them.
  virtual void AddEntityGrips(KvDocBase* doc, const KcDbObjectId& entity, const std::set<KcDbObjectId>& skip);
  virtual void RemoveEntityGrips(KvDocBase* doc, const KcDbObjectId& entity);
  //! Takes down every grip of the document's view.
  virtual void ClearGrips(KvDocBase* doc);
  virtual bool HasNoGrips(KvDocBase* doc);
  //! The grip display objects the view holds.
  virtual int GripCount(KvDocBase* doc);

  //! Extended grips: the entities they hold and the frame drawn about them.
  virtual void AddExEntity(KvDocBase* doc, const KcDbObjectId& entity);
  virtual void RemoveExEntity(KvDocBase* doc, const KcDbObjectId& entity);
  virtual bool HasNoExEntities(KvDocBase* doc);
  virtual void RecomputeExFrame(KvDocBase* doc);
  //! Takes the extended-grip frame down when the view shows it.
  virtual void ClearEx(KvDocBase* doc);

  //! The grips in force: the installed ones, else the no-op default.
  static KvViewGrips& Installed();
  //! Installs `grips` (not owned; null: the default).
  static void Install(KvViewGrips* grips);
};
