// The layout tabs' portable part: building the tabs from the layout dictionary, the queued switch and
// following CLAYOUTNAME.
#include "control/window/CLayoutControl.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/document/KcApDocManagerImp.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"

#include <memory>
#include <vector>

namespace {

//! Set while a tab click queues its switch, so that the switch's own notifications do not queue another.
bool g_queueing = false;

// Must stay the length of "Layout": it serves both to compare the beginning of a name and to cut
// it off.
constexpr int kLayoutPrefix = 6;

// Case does not matter, so `LAYOUT2` matches; a name shorter than the prefix does not.
bool StartsWithLayout(const CString& name) { return name.Left(kLayoutPrefix).CompareNoCase(u"Layout") == 0; }

KcDbLayoutManager* LayoutManagerOf(KvDocArx* doc) {
  KcDbHostApplicationServices* services = doc != nullptr ? doc->Services() : nullptr;
  return services != nullptr ? services->layoutManager() : nullptr;
}

CString LayoutName(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbLayout> layout(id, KcDb::kForRead);
  const XCHAR* name = nullptr;
  // The pointer is used only while the layout is open: the text is copied into the returned
  // CString. An empty result stands for a layout that could not be read.
  if (layout.openStatus() != Kcad::eOk || layout->getLayoutName(name) != Kcad::eOk || name == nullptr) {
    return CString();
  }
  return CString(name);
}

}  // namespace

CString CLayoutControl::LayoutDisplayName(const CString& name) {
  if (name.CompareNoCase(u"Model") == 0) {
    return Kv::GetLanguageString("ID_ARX_MODEL", u"模型");
  }
  // "Layout" alone has no suffix to show after the translated word: it stands as it is.
  if (name.GetLength() > kLayoutPrefix && StartsWithLayout(name)) {
    // `Layout12` becomes the translated word followed by `12`. What follows the prefix need not be
    // a number, so `LayoutPlan` is changed in the same way.
    return Kv::GetLanguageString("ID_ARX_Layout", u"布局") + name.Mid(kLayoutPrefix);
  }
  return name;
}

CString CLayoutControl::CurrentLayoutName() const {
  KcDbLayoutManager* manager = LayoutManagerOf(m_pDoc);
  return manager != nullptr ? LayoutName(manager->currentLayoutId()) : CString();
}

void CLayoutControl::ReloadLayoutTabs() {
  if (!TabsExist()) {
    return;
  }
  // From here on an early return leaves the control without tabs, as when there is no database or
  // the layout dictionary does not open.
  DeleteTabs();
  const CString current = CurrentLayoutName();
  KcDbDatabase* db = m_pDoc != nullptr ? m_pDoc->DataBase() : nullptr;
  if (db == nullptr) {
    return;
  }
  CString model;
  std::vector<CString> papers;
  {
    KcDbObjectPointer<KcDbDictionary> layouts(db->layoutDictionaryId(), KcDb::kForRead);
    if (layouts.openStatus() != Kcad::eOk) {
      return;
    }
    std::unique_ptr<KcDbDictionaryIterator> it(layouts->newIterator());
    for (; it && !it->done(); it->next()) {
      KcDbObjectPointer<KcDbLayout> layout(it->objectId(), KcDb::kForRead);
      const XCHAR* name = nullptr;
      if (layout.openStatus() != Kcad::eOk || layout->getLayoutName(name) != Kcad::eOk || name == nullptr) {
        continue;
      }
      // Either sign is enough: the layout's block is the model space, or its name is a model space
      // name.
      const bool isModel = layout->getBlockTableRecordId() == db->modelSpace() || KcDbLayoutImp::IsModelSpaceName(name);
      // The model is kept apart so that its tab can come first wherever the dictionary lists it;
      // the papers keep the order of the iterator.
      if (isModel && model.IsEmpty()) {
        model = name;
      } else {
        papers.emplace_back(name);
      }
    }
  }
  int index = 0;
  // Stays 0 when the current layout is not among the papers, which selects the first tab: the
  // model's, when there is one.
  int selected = 0;
  if (!model.IsEmpty()) {
    // A tab carries its label and the real layout name. OnTabSelChange and SelectTabOf work with
    // the stored name, so it must never be the translated one.
    InsertTab(index++, LayoutDisplayName(model), model);
  }
  // Translated labels could repeat when names of both forms are present ("布局3" beside "Layout3").
  bool chinese = false;
  bool english = false;
  for (const CString& name : papers) {
    chinese = chinese || name.Left(2) == CString(u"布局");
    english = english || StartsWithLayout(name);
  }
  // One name of each form is enough to show all paper names as they are, `Layout7` beside `布局3`
  // included. The model's tab is translated in either case.
  const bool translate = !(chinese && english);
  for (const CString& name : papers) {
    if (name == current) {
      selected = index;
    }
    InsertTab(index++, translate ? LayoutDisplayName(name) : name, name);
  }
  SelectTab(selected);
}

// Does not switch the layout itself: it leaves the name in m_pending for SwitchToPendingLayout and
// queues a command.
void CLayoutControl::OnTabSelChange() {
  // m_bSelecting is set while SelectTabOf moves the selection to follow a switch already made;
  // queueing here would ask for that switch again.
  if (!TabsExist() || m_bSelecting) {
    return;
  }
  const CString name = GetTabStoredText(GetCurTab());
  if (name.IsEmpty() || g_queueing || m_pDoc == nullptr) {
    return;
  }
  g_queueing = true;
  // Stored before the command is sent, so that the name is there however soon the command runs. A
  // further click before the switch replaces it, and the last one counts.
  m_pending = name;
  Kv::kcDocManagerImp()->sendStringToExecute(m_pDoc->KcApDoc(), u"KvLayoutTablSelChange", true, false, true, nullptr,
                                             false, false);
  g_queueing = false;
}

void CLayoutControl::SwitchToPendingLayout() {
  if (m_pending.IsEmpty()) {
    return;
  }
  const CString name = m_pending;
  // Emptied before the switch, so that a repeated call without a new click does nothing; the local
  // copy serves the rest of the method.
  m_pending.Empty();
  if (KcDbLayoutManager* manager = LayoutManagerOf(m_pDoc)) {
    manager->setCurrentLayout(name.GetString());
  }
  KvResbuf parameters;
  parameters.AddString(name.GetString(), -10);
  CString result;
  Tarvo::FireCustomEventToTarvoX(TarvoCallbacks::ControlOf(Kv::ActiveDoc()), L"Kv_LayoutTablSelChange", &parameters,
                                 result);
}

void CLayoutControl::headerSysVarChanged(const KcDbDatabase* database, const XCHAR* name, bool) {
  // The order of the tests matters: `database` must be known to be non-null before its status is
  // read, and m_pDoc before ShowCurrentLayoutDisplay uses it unchecked.
  if (name == nullptr || CString(name).CompareNoCase(u"CLAYOUTNAME") != 0 || database == nullptr ||
      (database->GetImp()->status() & 1) != 0 || m_pDoc == nullptr) {
    return;
  }
  // Comes before the test for tabs, so the display follows the current layout even in a control
  // that shows none.
  ShowCurrentLayoutDisplay();
  const CString current = CurrentLayoutName();
  if (!TabsExist() || GetTabStoredText(GetCurTab()).IsEmpty()) {
    return;
  }
  if (KcDbDatabase* db = m_pDoc->DataBase(); db != nullptr && db->GetImp() != nullptr) {
    // Keeps CTAB equal to the layout that has just become current.
    db->GetImp()->SysVar()->SetSysVar(u"CTAB", current.GetString());
  }
  SelectTabOf(current);
}

void CLayoutControl::SelectTabOf(const CString& layout) {
  // Compares stored names, not labels, and leaves a selection that is already right alone.
  if (GetTabStoredText(GetCurTab()) == layout) {
    return;
  }
  for (int i = 0; i < GetTabCount(); ++i) {
    if (GetTabStoredText(i) == layout) {
      // Raised just around SelectTab, so that OnTabSelChange ignores a notification from this call
      // and heeds the user's next click. A layout without a tab leaves the selection as it is.
      m_bSelecting = true;
      SelectTab(i);
      m_bSelecting = false;
      return;
    }
  }
}

// Needs a non-null m_pDoc, which the caller has tested. Makes the layout's display current, fits
// it to the window, then regenerates and paints it.
void CLayoutControl::ShowCurrentLayoutDisplay() {
  KvLayoutViewportComponent* component = m_pDoc->GetViewprotComponent();
  if (component == nullptr) {
    return;
  }
  // Called before the display is asked for, as a layout that has not been shown yet may have none.
  component->CreateDisplayHandle();
  KvDisplay* display = component->DisplayHandle();
  if (display == nullptr) {
    return;
  }
  m_pDoc->GetDisplayTable()->SetCurDisplayData(display);
  KvViewBase* view = m_pDoc->GetView();
  KvViewData* data = KvDisplay::GetViewData(display);
  // A view with no width or height is not fitted: the display keeps its old size instead of
  // shrinking to nothing.
  if (view != nullptr && data != nullptr && view->GetClientWidth() > 0 && view->GetClientHeight() > 0) {
    const int cx = view->GetClientWidth();
    const int cy = view->GetClientHeight();
    const int w = data->GetVxlong();
    const int h = data->GetVylong();
    if (cx != w || cy != h) {
      // The centred cx × cy part of the old view fills the new view at the same scale.
      const KcGePoint2d a = data->VpointToDpoint(KcGePoint2d((w - cx) / 2, (h - cy) / 2));
      // An old view of 1000 × 800 and a new one of 600 × 400 give the pixel corners (200, 200) and
      // (800, 600). When the view grows, the first corner is negative. Both points are converted
      // before SetViewSize, because the conversion depends on the old size.
      const KcGePoint2d b = data->VpointToDpoint(KcGePoint2d((w - cx) / 2 + cx, (h - cy) / 2 + cy));
      data->SetViewSize(cx, cy, true);
      data->ZoomW(a.x, a.y, b.x, b.y);
      KcDbDatabase* db = m_pDoc->DataBase();
      KcDbObjectPointer<KcDbAbstractViewTableRecord> record(db->GetImp()->SysVar()->GetCurViewportId(),
                                                            KcDb::kForWrite);
      if (record.openStatus() == Kcad::eOk) {
        // Read back after the zoom, so that the viewport record agrees with what the display now
        // shows. At 0.5 units per pixel a 600 × 400 view is stored with width 300 and height 200.
        const KcGePoint2d centre = data->VpointToDpoint(KcGePoint2d(cx / 2.0, cy / 2.0));
        record->setCenterPoint(centre);
        record->setHeight(cy * data->GetUnitsPerPixel());
        record->setWidth(cx * data->GetUnitsPerPixel());
      }
    }
  }
  CCmdFace* face = m_pDoc->GetCmdFace();
  face->AcutPrintf(Kv::GetLanguageString("ID_ARX_Regen", u"\n 正在重新生成图形... ").GetString());
  // Runs after the size and zoom are settled, so that the regenerated graphics suit the view
  // painted next.
  Kv::Regen(m_pDoc->KcApDoc(), KcDbObjectId(), true);
  KvDisplay::UpdateDisplay(m_pDoc, display, nullptr, 0, 0, nullptr, 0, true, false, false, false);
  face->AcutPrintf(Kv::GetLanguageString("ID_ARX_Regen2", u"\n 重新生成图形完成 ").GetString());
}
