// KvGripOpt: the grip set of one document's view: showing the grips of an entity (unless it is
// locked, forbids editing or has none), taking them down, finding the grips under the cursor, and
// rebuilding them after every command. A process-wide instance listens to the kernel's system
// events; other instances live on the stack and carry the document they work on.
// KvGripOptObjectReactor takes the grips of an entity down when it is closed erased.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/view/KvGripObjects.h"

#include "drawing/database/KcDbObjectReactor.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvSystemEventReactor.h"

#include <set>
#include <vector>

class KvDisplay;
class KvDocBase;
class KcDbObject;

class TARVO52_API KvGripOpt : public KvSystemEventReactor {
 public:
  explicit KvGripOpt(KvDocBase* doc = nullptr) : m_pDoc(doc) {}
  ~KvGripOpt() override;

  //! After every command the grips follow the entities again.
  void EndRunCommand(KvDocBase* doc, PCXSTR name, void* command) override;
  void DatabaseReInit(KvDocBase* doc) override;

  //! Shows the grips of `entity` unless `skip` holds it.
  void AddEntityGrips(const std::set<KcDbObjectId>* skip, const KcDbObjectId& entity);
  //! Takes the grips of `entity` down in every display of the document.
  void RemoveEntityGrips(const KcDbObjectId& entity);
  void ClearGrips();
  //! Adds the entities showing grips to `ids`; true when there was a grip.
  bool CollectGripEntities(std::set<KcDbObjectId>& ids);
  bool HasNoGrips();
  int GripCount();
  //! Clears and re-adds the grips of every entity that shows grips.
  void RefreshGrips();
  //! The grip nearest in pixels among those under the view point; null when none.
  KvGripObject* FindGripAt(const KcGePoint2d& point);
  //! The grips under the view point nearest first, with those as near as the first; false when none.
  bool FindGripsAt(const KcGePoint2d& point, std::vector<KvGripObject*>& out);

  KvDocBase* GetDoc() const { return m_pDoc; }
  //! The instance that listens to the system events.
  static KvGripOpt& Global();

 private:
  KvDisplay* Display() const;
  bool MayShowGrips(const KcDbObjectId& entity) const;

  KvDocBase* m_pDoc;
};

class TARVO52_API KvGripOptObjectReactor : public KcDbObjectReactor {
 public:
  void objectClose(const KcDbObject* object) override;

  static KvGripOptObjectReactor& Instance();
  //! Attaches or detaches the reactor without a modified notification; false when it does not open.
  static bool Attach(const KcDbObjectId& entity, bool on);
};

namespace KvGripKit {

//! The kernel document of the application document that holds the object's database.
TARVO52_API KvDocBase* DocumentOf(const KcDbObject* object);
//! Deletes every grip of `entity` from every display of `doc`.
TARVO52_API void DeleteGripsEverywhere(KvDocBase* doc, const KcDbObjectId& entity);
//! Repaints the document's current display.
TARVO52_API void Redraw(KvDocBase* doc);
//! Attaches `reactor` to the entity (once) or detaches it, without a modified notification; false
//! when the entity does not open for write.
TARVO52_API bool AttachReactor(KcDbObjectReactor* reactor, const KcDbObjectId& entity, bool on);
//! The document of an object closed erased while its document stays and the system is not leaving
//! (abruptly or by its destruction); null otherwise, when the object's marks are left alone.
TARVO52_API KvDocBase* DocumentOfErased(const KcDbObject* object);

}  // namespace KvGripKit
