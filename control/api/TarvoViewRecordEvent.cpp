// The close event of view records, told to the view's message filters and turned into the host
// event "Kv_ViewModify".
#include "control/api/TarvoViewRecordEvent.h"

#include "control/api/KvDynamicDrawVectorLine.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoViewHooks.h"
#include "control/window/KvRulerManager.h"
#include "control/window/KvScrollManager.h"
#include "control/window/KvShellPanels.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"

#include "kernel/core/KvDisplay.h"

namespace {

// Reacts to the close of a database record by bringing everything that depends on the current view
// into line with it. OnClose first lets CurrentViewDocument reject records that are not a
// document's current view, then FollowView updates the control's own parts, and last the filters
// and the host are told. The first two steps run on every close, nested ones included, while the
// telling is held to the outermost close by m_firing.
constexpr int kRealCode = 1040;

//! The document whose current view `record` is; null for any other record.
KvDocArx* CurrentViewDocument(KcDbObject* record) {
  // A record not open for writing cannot have changed the view, so it ends here.
  if (record == nullptr || record->objectId().isNull() || !record->isWriteEnabled()) {
    return nullptr;
  }
  KcDbDatabase* database = record->database();
  KvDocArx* doc = database ? KvDocArx::FromDatabase(database) : nullptr;
  const KvDabebaseSystemVariable* vars = database && database->GetImp() ? database->GetImp()->SysVar() : nullptr;
  // Other viewport records of the same drawing close too; only the one whose id the system
  // variables name as current counts.
  if (doc == nullptr || vars == nullptr || vars->GetCurViewportId() != record->objectId()) {
    return nullptr;
  }
  return doc;
}

//! The control's rulers, aerial view and scroll bars follow the view, in this order, and the host's
//! temporary lines are drawn again at the new view.
void FollowView(KvDocArx* doc, const KcDbAbstractViewTableRecord* view) {
  COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  const KvShellPanels::Panels panels = KvShellPanels::Of(control);
  if (panels.rulers != nullptr) {
    panels.rulers->UpdateRulersFromView(view);
  }
  if (auto follow = TarvoViewHooks::Installed().aerialViewFollowsView) {
    follow(control);
  }
  if (panels.scroll != nullptr) {
    panels.scroll->SyncScrollBars(view);
  }
  KvDisplay* display = doc->DisplayHandle();
  // Without temporary lines the buffer stays valid and no redraw is asked for.
  if (KvDynamicDrawVectorLine::Find(display) != nullptr) {
    KvDisplay::InvalidateTempObjectBufer(display);
  }
}

}  // namespace

IKcDbAbstractViewTableRecordCloseEventImp& IKcDbAbstractViewTableRecordCloseEventImp::Instance() {
  static IKcDbAbstractViewTableRecordCloseEventImp event;
  return event;
}

void IKcDbAbstractViewTableRecordCloseEventImp::OnClose(KcDbObject* record) {
  KvDocArx* doc = CurrentViewDocument(record);
  const KcDbAbstractViewTableRecord* view = doc ? KcDbAbstractViewTableRecord::cast(record) : nullptr;
  if (view != nullptr) {
    FollowView(doc, view);
  }
  // Tested after FollowView, so a view changed by a filter or host handler still moves the rulers
  // but is not reported again. The instance is shared, so this holds across documents.
  if (view == nullptr || m_firing) {
    return;
  }
  m_firing = true;
  const KcGePoint2d centre = view->centerPoint();
  if (auto modified = TarvoViewHooks::Installed().viewModified) {
    modified(doc, centre.x, centre.y, view->width(), view->height());
  }
  if (Tarvo52::Data().m_viewModifyNotify) {
    // The order is fixed: a view centred at (50, 20), 200 wide and 100 high, arrives as 50, 20,
    // 200, 100.
    KvResbuf params;
    params.AddDouble(centre.x, kRealCode);
    params.AddDouble(centre.y, kRealCode);
    params.AddDouble(view->width(), kRealCode);
    params.AddDouble(view->height(), kRealCode);
    CString result;
    Tarvo::FireCustomEventToTarvoX(TarvoCallbacks::ControlOf(doc), L"Kv_ViewModify", &params, result);
  }
  // Any return added above must also clear this, or later view changes go unreported.
  m_firing = false;
}
