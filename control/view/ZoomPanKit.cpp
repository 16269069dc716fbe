// The helpers the zoom, pan and key tools share.
#include "control/view/ZoomPanKit_p.h"

#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/view/IntelliSelect_p.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/ViewCursorManager.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

namespace ZoomPanKit {

// The cast gives null for a null document as well as for one of another kind, so the helpers built
// on it need no null test of their own.
KvDocArx* Arx(KvDocBase* doc) { return dynamic_cast<KvDocArx*>(doc); }

KcDbDatabase* Database(KvDocBase* doc) {
  KvDocArx* arx = Arx(doc);
  return arx != nullptr ? arx->DataBase() : nullptr;
}

KcDbObjectId CurrentViewport(KvDocBase* doc) {
  KcDbDatabase* database = Database(doc);
  const KvDabebaseSystemVariable* vars =
      database != nullptr && database->GetImp() != nullptr ? database->GetImp()->SysVar() : nullptr;
  return vars != nullptr ? vars->GetCurViewportId() : KcDbObjectId();
}

// The display is looked up on each call and nothing is cached, since a document's display can be
// destroyed while a tool runs.
KvViewData* View(KvDocBase* doc) {
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  return display != nullptr ? KvDisplay::GetViewData(display) : nullptr;
}

KcGePoint2d World(KvDocBase* doc, const KcGePoint2d& pixel) {
  const KvViewData* view = View(doc);
  return view != nullptr ? view->VpointToDpoint(pixel) : pixel;
}

// A null document counts as closing, so a caller that stops on true may use the document
// afterwards without a further test.
bool IsClosing(KvDocBase* doc) { return doc == nullptr || doc->IsFastExit(); }

bool IsEnabled(KvDocBase* doc, IntelliCmdDocData::Tool tool) {
  const IntelliCmdDocData* tools = IntelliCmdDocData::Find(doc);
  return tools != nullptr && tools->IsEnabled(tool);
}

// Without a database or an undo controller the mark is dropped silently; the view step itself does
// not depend on it.
void MarkUndo(KvDocBase* doc, PCXSTR name, std::uint32_t flag) {
  KcDbDatabase* database = Database(doc);
  KvUndo* undo = database != nullptr && database->GetImp() != nullptr ? database->GetImp()->UndoController() : nullptr;
  if (undo != nullptr) {
    undo->InCmdFlag(name, flag);
  }
}

namespace {

// Null for a document that is not a COcxDoc; the cursor functions below then work with the
// document's own cursor alone.
ViewCursorManager* CursorManager(KvDocBase* doc) {
  auto* ocx = dynamic_cast<COcxDoc*>(doc);
  return ocx != nullptr ? ocx->GetViewCursorManager() : nullptr;
}

// Stores the cursor in the manager and the document before showing it. Both must be written,
// because CurrentCursor reads the manager when there is one and the document otherwise.
void MakeCurrent(KvDocBase* doc, HCURSOR cursor) {
  if (ViewCursorManager* manager = CursorManager(doc)) {
    manager->SetCurrentCursor(cursor);
  }
  if (doc != nullptr) {
    doc->SetCurrentCursor(cursor);
  }
  TarvoCorePlatform::SetSystemCursor(cursor);
}

}  // namespace

// Without the shared resources a null cursor is made current, not the previous one kept.
void SetCursorIndex(KvDocBase* doc, int index) {
  const KvResourcesManager* resources = Tarvo52::Data().m_resources;
  MakeCurrent(doc, resources != nullptr ? resources->GetCursor(index) : nullptr);
}

// Searches the shared set for the index that has this resource id: 4003, for example, is the pan
// cursor at index 3. An id outside the set leaves the current cursor unchanged.
void SetCursorResource(KvDocBase* doc, int resourceId) {
  for (int index = 0; index < KvResourcesManager::kCursorCount; ++index) {
    if (KvResourcesManager::CursorResourceId(index) == resourceId) {
      SetCursorIndex(doc, index);
      return;
    }
  }
}

// When there is a manager its answer stands even if it is null; the document is asked only when
// there is none.
HCURSOR CurrentCursor(KvDocBase* doc) {
  if (ViewCursorManager* manager = CursorManager(doc)) {
    return manager->GetCurrentCursor();
  }
  return doc != nullptr ? doc->GetCurrentCursor() : nullptr;
}

void RestoreCursor(KvDocBase* doc, HCURSOR cursor) {
  if (cursor == nullptr) {
    ViewCursorManager* manager = CursorManager(doc);
    cursor = manager != nullptr ? manager->GetDefaultCursor() : (doc != nullptr ? doc->GetDefaultCursor() : nullptr);
  }
  MakeCurrent(doc, cursor);
}

void ShowTip(KvDocBase* doc, const CString& tip) {
  if (doc == nullptr) {
    return;
  }
  CInformationFace* face = doc->GetInformationFace();
  // The text is set before Notify, so that the observers being told find the new tip.
  face->SetTipInfo(tip);
  face->Notify();
}

void Redraw(KvDocBase* doc) { IntelliSelectKit::Redraw(doc); }

// Registered for the object's whole life, not only while a cursor is held, so Set and Reset need
// not touch the registration.
ToolCursor::ToolCursor() { Kv::SystemEventManager()->RegisterReactor(this); }

ToolCursor::~ToolCursor() {
  // Leaving the event manager comes first, so that no display event can reach this object while it
  // is being taken apart.
  Kv::SystemEventManager()->RemoveReactor(this);
  Reset();
}

void ToolCursor::Set(KvDocBase* doc, int kind) {
  // The old cursor must go before the new one is made. Assigning over it would destroy it after
  // the new one exists, and its restoring step would then undo the new cursor.
  Reset();
  m_pDisplay = doc != nullptr ? doc->DisplayHandle() : nullptr;
  if (m_pDisplay != nullptr) {
    m_pCursor = std::make_unique<KvSpecialCursor>(m_pDisplay, kind);
  }
}

void ToolCursor::Reset() {
  m_pCursor.reset();
  m_pDisplay = nullptr;
}

void ToolCursor::ResetKeeping() {
  if (m_pCursor) {
    // The restoring is done when the cursor is destroyed, so it has to be switched off before
    // Reset destroys it.
    m_pCursor->SetNoRestore();
  }
  Reset();
}

void ToolCursor::BeginDestoryDispalyHandle(KvDisplay* display) {
  // Events of other displays are ignored. For its own display the cursor goes without restoring,
  // so that the dying display is not touched, and the stored pointer is cleared.
  if (display != nullptr && display == m_pDisplay) {
    ResetKeeping();
  }
}

}  // namespace ZoomPanKit
