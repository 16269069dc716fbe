// The drawing library's callbacks into the control core.
#include "control/api/TarvoIKvArx.h"

#include "control/api/COcxDlg.h"
#include "control/api/KvControlKv.h"
#include "control/api/TarvoApiHooks.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoEvents.h"
#include "control/api/TarvoLinetypeApi.h"
#include "control/api/TarvoViewHooks.h"
#include "control/window/KvPopMenuBarManager.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KcEdJigPopMenus.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvResbufChain.h"

#include "kernel/core/KvDocBase.h"

#include <memory>

#if defined(_WIN32)
#  include "afx/win/afxmenu.h"
#endif

namespace {

// The status of a drag that could not run (the edit commands, which install the drag, are not loaded).

//! A copy of the chain's values as a parameter list for the host; the chain stays the caller's.
void CopyParameters(const resbuf* chain, KvResbuf& list) {
  for (const resbuf* node = chain; node != nullptr; node = node->rbnext) {
    switch (Kv::DXFToType(node->restype)) {
      case KvRb::kReal:
      case KvRb::kAngle:
      case KvRb::kOrientation:
        list.AddDouble(node->resval.rreal, node->restype);
        break;
      case KvRb::kShort:
        list.AddLong(node->resval.rint, node->restype);
        break;
      case KvRb::kLong:
        list.AddLong(node->resval.rlong, node->restype);
        break;
      case KvRb::kString:
        list.AddString(node->resval.rstring, node->restype);
        break;
      case KvRb::kPoint2d:
      case KvRb::kPoint3d:
        list.AddPoint(KcGePoint3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]),
                      node->restype);
        break;
      default:
        break;
    }
  }
}

//! PICKSTYLE of the database: 1 when it cannot be read.
std::int32_t PickStyle(KcDbDatabase* database) {
  std::int32_t style = 1;
  const KvDabebaseSystemVariable* vars = database->GetImp() ? database->GetImp()->SysVar() : nullptr;
  if (vars == nullptr || !vars->GetSysVar(KvDabebaseSystemVariable::kPICKSTYLE, style)) {
    return 1;
  }
  return style;
}

}  // namespace

TarvoIKvArx::TarvoIKvArx() = default;

TarvoIKvArx& TarvoIKvArx::Instance() {
  static TarvoIKvArx* const arx = new TarvoIKvArx();
  return *arx;
}

int TarvoIKvArx::ExplodeTextToCurves(KcDbObject* object, KcArray<void*>& curves) {
  return TarvoLinetypeApi::TextToCurves(KcDbEntity::cast(object), curves) != 0 ? 1 : 0;
}

bool TarvoIKvArx::IsSelectLockLayer() { return Tarvo52::Data().m_selectLockLayer; }

KcDbObjectId TarvoIKvArx::LoadLinetype(const CString& name, const CString& file, KcDbDatabase* database, bool replace) {
  return TarvoLinetypeApi::LoadLinetypeFromFile(file, name, database, replace);
}

namespace {

//! The context-menu manager of the document's control; null without one.
KvPopMenuBarManager* PopupsOf(const KvDocBase* doc) {
  const COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  return control != nullptr ? control->GetPopMenuBarManager() : nullptr;
}

}  // namespace

void TarvoIKvArx::SetJigPopMenus(KvDocBase* doc, KcEdJigPopMenuBarCustom* custom,
                                 KcEdJigRightKeyOsmodeSetPopMenu* osmode) {
  if (KvPopMenuBarManager* popups = PopupsOf(doc)) {
    popups->SetProviders(custom, osmode);
  }
}

int TarvoIKvArx::ShowJigPopMenu(KvDocBase* doc, int x, int y, double wx, double wy, double wz, CMenu** menu) {
#if defined(_WIN32)
  if (KvPopMenuBarManager* popups = PopupsOf(doc)) {
    return popups->TrackMenu(menu, x, y, wx, wy, wz);
  }
  // Nobody takes the menu: it goes here.
  if (menu != nullptr) {
    delete *menu;
    *menu = nullptr;
  }
#else
  static_cast<void>(doc);
  static_cast<void>(x);
  static_cast<void>(y);
  static_cast<void>(wx);
  static_cast<void>(wy);
  static_cast<void>(wz);
  static_cast<void>(menu);
#endif
  return 0;
}

void TarvoIKvArx::ClearJigPopMenus(KvDocBase* doc) {
  if (KvPopMenuBarManager* popups = PopupsOf(doc)) {
    popups->SetProviders(nullptr, nullptr);
  }
}

int TarvoIKvArx::DragGen(const std::int32_t ss[2], const XCHAR* prompt, int /*cursor*/, KvDragTransformFunc callback,
                         double point[3]) {
  const auto drag = TarvoApiHooks::Installed().dragSelection;
  return drag ? drag(point, ss, prompt, callback) : KvRb::kRtError;
}

bool TarvoIKvArx::AddGroupMembers(KcDbObjectId entity, KcDbDatabase* database, KcArray<KcDbObjectId>& ids) {
  if (database == nullptr) {
    return false;
  }
  const std::int32_t style = PickStyle(database);
  if (style != 1 && style != 3) {
    return false;
  }
  KcDbDictionary* groups = nullptr;
  if (database->getGroupDictionary(groups, KcDb::kForRead) != Kcad::eOk || groups == nullptr) {
    return false;
  }
  std::unique_ptr<KcDbDictionaryIterator> it(groups->newIterator());
  for (; it && !it->done(); it->next()) {
    KcDbObjectPointer<KcDbGroup> group(it->objectId(), KcDb::kForRead);
    if (group.openStatus() == Kcad::eOk && group->has(entity)) {
      group->allEntityIds(ids);
    }
  }
  groups->close();
  return false;
}

bool TarvoIKvArx::IsTwinkleEntity(KcDbObjectId entity, KvDocBase* doc) {
  const auto blinks = TarvoViewHooks::Installed().isTwinkleEntity;
  return blinks != nullptr && blinks(entity, doc);
}

int TarvoIKvArx::ShowMessageBox(const CString& text, unsigned type, CWnd* parent) {
  return Kv::KvMessageBox(text, type, parent);
}

void TarvoIKvArx::FireCustomEvent(KvDocBase* doc, const CString& name, resbuf* parameters, CString& out) {
  ITarvoCustomEventBase* sink = Tarvo52::Data().m_customEvent;
  if (sink == nullptr) {
    return;
  }
  KvResbuf params;
  CopyParameters(parameters, params);
  std::wstring wideName;
  for (int i = 0; i < name.GetLength(); ++i) {
    wideName.push_back(static_cast<wchar_t>(name[i]));
  }
  sink->CallCustomEvent(TarvoCallbacks::ControlOf(doc), wideName.c_str(), &params, out);
}

bool TarvoIKvArx::IsPanRunning() { return Tarvo52::Data().m_panRunning; }

void TarvoIKvArx::ShowCommandLine(KvDocBase* doc, bool show) {
  COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  if (control == nullptr) {
    Tarvo52::Data().m_showCommandWindow = show;
  } else if (Tarvo52::Data().m_customDeskCommandWindow) {
    control->ShowDeskCommandWindow(show);
  } else {
    control->ShowCommandWindow(show);
  }
}

bool TarvoIKvArx::IsCommandLineShown(KvDocBase* doc) {
  const COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  if (control == nullptr) {
    return false;
  }
  return Tarvo52::Data().m_customDeskCommandWindow ? control->IsDeskCommandWindowShown()
                                                   : control->IsCommandWindowShown();
}

bool TarvoIKvArx::IsJigHideCursor(KvDocBase* doc) { return TarvoCallbacks::JigHidesCursor(doc); }

HCURSOR TarvoIKvArx::GetCurrentCursor(KvDocBase* doc) { return TarvoCallbacks::CurrentCursor(doc); }

HCURSOR TarvoIKvArx::SetViewCursor(KvDocBase* doc, HCURSOR cursor) {
  return TarvoCallbacks::SetViewCursor(doc, cursor);
}

bool TarvoIKvArx::HideViewCursor(KvDocBase* doc) {
  if (doc == nullptr || doc->GetCurrentCursor() != doc->GetDefaultCursor()) {
    return false;
  }
  doc->SetCurrentCursor(nullptr);
  TarvoCorePlatform::SetSystemCursor(nullptr);
  return true;
}
