// KcEditor: the process-wide source of editing events, entered in the system registry under
// "AcEditor" at library start-up (Kv::kcedEditor finds it there). KcEditorImp keeps its reactors in
// registration order, without duplicates and without owning them, and fires each event to them; the
// command runner fires the command events and the control core the grip and selection events.
#pragma once

#include "drawing/editor/KcEditorReactor.h"
#include "drawing/runtime/KcRxEvent.h"
#include "drawing/runtime/KvArx52Export.h"

#include "kernel/core/KvReactorControl.h"

//! The registry key of the editor.
inline constexpr char16_t kKcEditorKey[] = u"AcEditor";

class KVARX52_API KcEditor : public KcRxEvent {
  KCRX_DECLARE_MEMBERS(KcEditor);

 public:
  KcEditor() = default;
  ~KcEditor() override;
  virtual void addReactor(KcEditorReactor* reactor) = 0;
  virtual void removeReactor(KcEditorReactor* reactor) = 0;
};

class KVARX52_API KcEditorImp : public KcEditor, public CReactorControl<KcEditorReactor> {
  KCRX_DECLARE_MEMBERS(KcEditorImp);

 public:
  //! An editor without reactors.
  KcEditorImp() = default;
  ~KcEditorImp() override;

  //! Appends `reactor` unless it is registered already; null is ignored.
  void addReactor(KcEditorReactor* reactor) override;
  void removeReactor(KcEditorReactor* reactor) override;

  // Each fires its event to the reactors in registration order. A reactor may remove itself (or
  // another) while it hears the event; one removed before its turn is skipped.
  //! Always true.
  bool FireGripEditEnded(KcDbDatabase* database, KcDbObjectId entity, std::int32_t value);
  //! Always true.
  bool FireGripEditCancelled(KcDbDatabase* database, KcDbObjectId entity, std::int32_t value);
  //! Always true. While a delivery of selectModified is under way (a reactor changes the selection
  //! inside it), a further call reaches nobody.
  bool FireSelectModified(KcDbDatabase* database, const KcArray<KcDbObjectId>& first,
                          const KcArray<KcDbObjectId>& second, bool flag, const KcGePoint3d* point1,
                          const KcGePoint3d* point2);
  void FireUnknownCommand(const XCHAR* command, KcArray<void*>* items);
  void FireCommandWillStart(const XCHAR* command);
  void FireCommandEnded(const XCHAR* command);
  void FireCommandCancelled(const XCHAR* command);
  void FireCommandFailed(const XCHAR* command);
  //! Each reactor may change `mode`; the next one sees the changed value.
  void FireTempOSmodeSettings(std::int32_t& mode);
};
