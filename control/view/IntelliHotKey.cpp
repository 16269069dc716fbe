// The hot keys and the input-point monitor.
#include "control/view/IntelliHotKey.h"

#include "control/api/TarvoData.h"
#include "control/commands/KvClipboard.h"
#include "control/view/KvViewPlatform_p.h"
#include "control/view/KvZoomPanPlatform_p.h"
#include "control/view/ZoomPanKit_p.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KcEdInputPointManagerImp.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvDocBase.h"

namespace {

namespace kit = ZoomPanKit;

// Turns raw view and key messages into document actions through two tools. The hot-key tool flips
// drawing variables on the spot, but sends everything else as a command string to the document
// manager, so it edits no entity itself. The input-point tool converts mouse pixels to drawing
// coordinates and returns the manager's answer to its caller. Neither tool stores anything here:
// document, database and managers are looked up again for each message, and without an input-point
// manager the second tool answers 0.
constexpr unsigned kKeyDown = 0x0100;  // WM_KEYDOWN
constexpr unsigned kKeyUp = 0x0101;    // WM_KEYUP
constexpr unsigned kF3 = 0x72;
constexpr unsigned kF8 = 0x77;
constexpr unsigned kDelete = 0x2E;
constexpr std::int32_t kSnapOffBit = 0x4000;

// Null when the document has no database or the database no implementation object, so callers must
// test the result.
KvDabebaseSystemVariable* SysVars(KvDocBase* doc) {
  KcDbDatabase* database = kit::Database(doc);
  return database != nullptr && database->GetImp() != nullptr ? database->GetImp()->SysVar() : nullptr;
}

KvUndo* Undo(KvDocBase* doc) {
  KcDbDatabase* database = kit::Database(doc);
  return database != nullptr && database->GetImp() != nullptr ? database->GetImp()->UndoController() : nullptr;
}

// Without a document or manager nothing is sent and the caller is not told, so the key handler
// still answers 1 for a key it has matched.
void Queue(KvDocBase* doc, PCXSTR command, bool echo) {
  KvDocArx* arx = kit::Arx(doc);
  if (arx != nullptr && Kv::kcDocManager() != nullptr) {
    Kv::kcDocManager()->sendStringToExecute(arx->KcApDoc(), command, true, false, echo, nullptr, false, false);
  }
}

// Any non-zero value counts as on and becomes 0. When the variable cannot be read it is left
// alone, rather than written from the initial 0.
void ToggleOrtho(KvDocBase* doc) {
  KvDabebaseSystemVariable* vars = SysVars(doc);
  std::int32_t ortho = 0;
  if (vars != nullptr && vars->GetSysVar(u"ORTHOMODE", ortho)) {
    vars->SetSysVar(u"ORTHOMODE", ortho != 0 ? 0 : 1, true);
  }
}

//! Snapping off by bit 0x4000 when it is on, back on when the bit is set; no modes stay no modes.
void ToggleSnap(KvDocBase* doc) {
  KvDabebaseSystemVariable* vars = SysVars(doc);
  if (vars == nullptr) {
    return;
  }
  const std::int32_t mode = vars->GetOSmode();
  // The chosen modes survive the switch: 0x21 becomes 0x4021, and the next press gives 0x21 again.
  // Mode 0 takes the second branch and stays 0; setting the bit there would leave a "switched off"
  // state with no modes behind it.
  vars->SetOSmode(mode != 0 && (mode & kSnapOffBit) == 0 ? mode | kSnapOffBit : mode & ~kSnapOffBit);
}

// A COcxDoc decides for itself; the global switch counts only for other documents.
bool DeleteKeyEnabled(KvDocBase* doc) {
  const auto* ocx = dynamic_cast<COcxDoc*>(doc);
  return ocx != nullptr ? ocx->IsDeleteKeyEnabled() : Tarvo52::Data().m_deleteKey;
}

//! The key's command, when the key's conditions hold; null otherwise.
PCXSTR CtrlKeyCommand(KvDocBase* doc, unsigned key, bool& echo) {
  const TarvoData& data = Tarvo52::Data();
  const bool idle = !doc->IsRuningCommand();
  echo = true;
  switch (key) {
    // Key-down messages carry virtual key codes, which for letters are the capitals, so Shift and
    // Caps Lock make no difference to these cases.
    case 'C':
      return data.m_clipboard && idle ? u"Kv_CopyClip" : nullptr;
    case 'X':
      return data.m_clipboard && idle ? u"Kv_CutClip" : nullptr;
    case 'V':
      // Paste needs one condition more than copy and cut: a clipboard file name that is not empty.
      return data.m_clipboard && idle && !KvClipboard().GetFileName().IsEmpty() ? u"Kv_PasteClip" : nullptr;
    case 'Y': {
      const KvUndo* undo = Undo(doc);
      // Redo and undo do not ask for an idle document; the switch and a non-empty record on the
      // matching side decide.
      return !data.m_disableUndoHotKey && undo != nullptr && !undo->RedoDataIsEmpty() ? u"Redo" : nullptr;
    }
    case 'Z': {
      const KvUndo* undo = Undo(doc);
      return !data.m_disableUndoHotKey && undo != nullptr && !undo->UndoDataIsEmpty() ? u"U" : nullptr;
    }
    default:
      return nullptr;
  }
}

// The cast also gives null when the document's manager is of another class.
KcEdInputPointManagerImp* InputPoints(KvDocBase* doc) {
  KvDocArx* arx = kit::Arx(doc);
  KcApDocument* document = arx != nullptr ? arx->KcApDoc() : nullptr;
  return document != nullptr ? dynamic_cast<KcEdInputPointManagerImp*>(document->inputPointManager()) : nullptr;
}

KcGePoint3d WorldPoint(KvDocBase* doc, const KcGePoint2d& pixel) {
  const KcGePoint2d world = kit::World(doc, pixel);
  return KcGePoint3d(world.x, world.y, 0.0);
}

// The pixel is converted only once a manager is found, and fire is never called without one.
template <class Fire>
long FireAt(KvDocBase* doc, const KcGePoint2d& pixel, Fire fire) {
  KcEdInputPointManagerImp* manager = InputPoints(doc);
  return manager != nullptr ? fire(*manager, WorldPoint(doc, pixel)) : 0;
}

}  // namespace

// --- IntelliHotKey

long IntelliHotKey::OnCmdEditMsg(MSG* msg) {
  KvDocBase* doc = GetDoc();
  if (msg == nullptr || msg->message != kKeyDown || doc == nullptr) {
    return 0;
  }
  const auto key = static_cast<unsigned>(msg->wParam);
  // The function keys and Delete are tested before Ctrl, so they work the same with Ctrl held.
  if (key == kF8) {
    ToggleOrtho(doc);
    return 1;
  }
  if (key == kF3) {
    ToggleSnap(doc);
    return 0;
  }
  if (key == kDelete) {
    // While a command runs, Delete is answered with 0 and so stays available to other tools.
    if (!DeleteKeyEnabled(doc) || doc->IsRuningCommand()) {
      return 0;
    }
    Queue(doc, u"Kv_DeleteHotKey", false);
    return 1;
  }
  bool echo = true;
  // Without Ctrl a letter yields no command and passes on as ordinary typing.
  PCXSTR command = KvViewPlatform::IsCtrlDown() ? CtrlKeyCommand(doc, key, echo) : nullptr;
  if (command == nullptr) {
    return 0;
  }
  Queue(doc, command, echo);
  return 1;
}

// --- IntelliMouseInputPointMonitor

long IntelliMouseInputPointMonitor::OnViewLButtonDown(unsigned, KcGePoint2d point) {
  return FireAt(GetDoc(), point,
                [](KcEdInputPointManagerImp& m, const KcGePoint3d& p) { return m.FireLButtonDown(p); });
}

long IntelliMouseInputPointMonitor::OnViewLButtonUp(unsigned, KcGePoint2d point) {
  return FireAt(GetDoc(), point, [](KcEdInputPointManagerImp& m, const KcGePoint3d& p) { return m.FireLButtonUp(p); });
}

long IntelliMouseInputPointMonitor::OnViewLButtonDblClk(unsigned, KcGePoint2d point) {
  return FireAt(GetDoc(), point,
                [](KcEdInputPointManagerImp& m, const KcGePoint3d& p) { return m.FireLButtonDblclk(p); });
}

long IntelliMouseInputPointMonitor::OnViewMButtonDown(unsigned, KcGePoint2d point) {
  return FireAt(GetDoc(), point,
                [](KcEdInputPointManagerImp& m, const KcGePoint3d& p) { return m.FireMButtonDown(p); });
}

long IntelliMouseInputPointMonitor::OnViewMButtonUp(unsigned, KcGePoint2d point) {
  return FireAt(GetDoc(), point, [](KcEdInputPointManagerImp& m, const KcGePoint3d& p) { return m.FireMButtonUp(p); });
}

long IntelliMouseInputPointMonitor::OnViewMButtonDblClk(unsigned, KcGePoint2d point) {
  return FireAt(GetDoc(), point,
                [](KcEdInputPointManagerImp& m, const KcGePoint3d& p) { return m.FireMButtonDblClk(p); });
}

long IntelliMouseInputPointMonitor::OnViewRButtonDown(unsigned, KcGePoint2d point) {
  return FireAt(GetDoc(), point,
                [](KcEdInputPointManagerImp& m, const KcGePoint3d& p) { return m.FireRButtonDown(p); });
}

long IntelliMouseInputPointMonitor::OnViewRButtonUp(unsigned, KcGePoint2d point) {
  return FireAt(GetDoc(), point, [](KcEdInputPointManagerImp& m, const KcGePoint3d& p) { return m.FireRButtonUp(p); });
}

long IntelliMouseInputPointMonitor::OnViewMouseWheel(unsigned, short delta, KcGePoint2d screenPoint) {
  // The wheel's point is on the screen: the view's pixel first.
  const CPoint client = KvZoomPanPlatform::ScreenToView(GetDoc(), screenPoint);
  return FireAt(GetDoc(), KcGePoint2d(client.x, client.y),
                [delta](KcEdInputPointManagerImp& m, const KcGePoint3d& p) { return m.FireMouseWheel(p, delta); });
}

long IntelliMouseInputPointMonitor::OnViewMouseMove(unsigned flags, KcGePoint2d point) {
  KvDocBase* doc = GetDoc();
  KcEdInputPointManagerImp* manager = InputPoints(doc);
  if (manager == nullptr) {
    return 0;
  }
  KvDocArx* arx = kit::Arx(doc);
  // arx needs no null test of its own: InputPoints reached the manager through the same object.
  if (Kv::isDynamicHighlight() && arx->ViewArx() != nullptr) {
    arx->ViewArx()->clearDynamicHighlight();
  }
  // The reset comes before the monitors are called, so it cannot wipe a tooltip they put up during
  // this move.
  manager->ReSetDynToolTip();
  const long taken = manager->FireMouseMove(WorldPoint(doc, point));
  // The second notification runs only when no monitor took the move, and gets the view pixel
  // instead of the drawing point.
  if (taken == 0) {
    manager->OnViewMouseMoveEvent(flags, point);
  }
  return taken;
}

long IntelliMouseInputPointMonitor::OnCmdEditMsg(MSG* msg) {
  KcEdInputPointManagerImp* manager = InputPoints(GetDoc());
  if (msg == nullptr || manager == nullptr) {
    return 0;
  }
  // Windows repeats key-down while a key is held, so several FireKeyDown calls may come before one
  // FireKeyUp.
  if (msg->message == kKeyDown) {
    return manager->FireKeyDown(static_cast<int>(msg->wParam));
  }
  if (msg->message == kKeyUp) {
    return manager->FireKeyUp(static_cast<int>(msg->wParam));
  }
  return 0;
}
