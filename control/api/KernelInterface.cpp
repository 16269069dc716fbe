// The kernel's callbacks into the control core.
#include "control/api/KernelInterface.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/CTarvoSystemEventManager.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoStartupParts.h"
#include "control/api/TarvoViewHooks.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/KvWebFiles.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "base/KvConstants.h"
#include "base/KvDebug.h"

#include "afx/core/afxcodepage.h"

#include <cmath>
#include <string>

namespace TarvoCallbacks {

COcxDlg* ControlOf(const KvDocBase* doc) {
  const TarvoData& data = Tarvo52::Data();
  return data.m_instances ? data.m_instances->FindByDocument(doc) : nullptr;
}

HCURSOR CurrentCursor(KvDocBase* doc) { return doc ? doc->GetCurrentCursor() : nullptr; }

HCURSOR SetViewCursor(KvDocBase* doc, HCURSOR cursor) {
  if (doc == nullptr) {
    return nullptr;
  }
  const HCURSOR current = cursor ? cursor : doc->GetDefaultCursor();
  doc->SetCurrentCursor(current);
  return TarvoCorePlatform::SetSystemCursor(current);
}

}  // namespace TarvoCallbacks

void KernelInterface::DrawViewToDC(KvDisplay* display, CDC* dc, double x1, double y1, double x2, double y2,
                                   double /*a*/, double /*b*/) {
  const KvViewData* view = KvDisplay::GetViewData(display);
  if (view == nullptr || dc == nullptr) {
    return;
  }
  // The view's window in drawing coordinates: its lower-left and upper-right pixels.
  const int cx = view->GetVxlong();
  const int cy = view->GetVylong();
  const double left = view->VxToDx(0, cy - 1), bottom = view->VyToDy(0, cy - 1);
  const double right = view->VxToDx(cx, 0), top = view->VyToDy(cx, 0);
  const int width = static_cast<int>(std::lround(x2 - x1));
  const int height = static_cast<int>(std::lround(y2 - y1));
  if (width < 1 || height < 1 || std::fabs(right - left) <= KvConst::kZeroTol) {
    return;
  }
  // The display's entities rendered at the rectangle's size (the window fitted, aspect kept), then
  // placed at its corner.
  KvBmpDC picture;
  if (!picture.Create(width, height, dc) ||
      !KvDisplay::CoustomViewParamForDisplay(display, width, height, left, bottom, right, top, picture.GetDC(), nullptr,
                                             true, false, nullptr, nullptr)) {
    return;
  }
  picture.CopyToDc(dc, static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
}

int KernelInterface::FetchWebFile(CString url, CString& localFile) {
  return KvWebFiles::DownLoadWebFile(url, localFile, false) ? 1 : 0;
}

int KernelInterface::FreeControl(KvDocBase* doc) {
  COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  if (control == nullptr) {
    return 1;
  }
  if (doc == Kv::ActiveDoc()) {
    COcxDlg* other = Tarvo52::Data().m_instances->FirstOther(control);
    Kv::SetActiveDoc(other ? other->GetDocument() : nullptr);
    Kv::BugObj().OutInfoBegin(u"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(), __LINE__);
    Kv::BugObj().OutInfoEndNoFormat(u"FreeTarvoMem SetCurOcxHandle");
  }
  control->DestroyControlWindow();
  Tarvo52::Data().m_instances->Free_ctl(control);
  return 1;
}

HCURSOR KernelInterface::GetCurrentCursor(KvDocBase* doc) { return TarvoCallbacks::CurrentCursor(doc); }

HCURSOR KernelInterface::SetViewCursor(KvDocBase* doc, HCURSOR cursor) {
  return TarvoCallbacks::SetViewCursor(doc, cursor);
}

HCURSOR KernelInterface::SetViewCursorByIndex(KvDocBase* doc, unsigned index) {
  // Indexes 1 to 30 name the shared cursors; any other selects none, which shows the document's
  // default cursor.
  const KvResourcesManager* resources = Tarvo52::Data().m_resources;
  const bool named = resources != nullptr && index >= 1 && index <= KvResourcesManager::kCursorCount;
  return TarvoCallbacks::SetViewCursor(doc, named ? resources->GetCursor(static_cast<int>(index) - 1) : nullptr);
}

int KernelInterface::ClearSelection(KvDocBase* doc) {
  // No document: the current control's selection; a document of no control has none.
  COcxDlg* control = TarvoCallbacks::ControlOf(doc);
  if (doc != nullptr && control == nullptr) {
    return 0;
  }
  return Tarvo::ClearCurrentSelect(control, 0);
}

PCXSTR KernelInterface::LanguageText(const char* key, PCXSTR /*def*/) {
  const auto& text = TarvoStartupParts::Installed().languageText;
  if (key == nullptr || !text) {
    return nullptr;
  }
  return text(afx::ToWide(key, -1, afx::GetACP()));
}

CString& KernelInterface::LanguageKey(CString& key) {
  const auto& code = TarvoStartupParts::Installed().languageCode;
  if (code) {
    key = code();
  }
  return key;
}

void KernelInterface::IgnoredNotification(void* /*data*/) {}

void KernelInterface::DrawTwinkle(KvDocBase* doc, CDC* dc) {
  if (const auto draw = TarvoViewHooks::Installed().drawTwinkle) {
    draw(doc, dc);
  }
}

bool KernelInterface::AskWhetherToConvertTz() { return CTarvoSystemEventManager::Instance().AskWhetherToConvertTz(); }

int KernelInterface::PostConvertTzEvent(HWND wnd, int event, int param) {
  if (TarvoCorePlatform::IsWindowHandle(wnd)) {
    CStringA line;
    line.Format("event:%d,param:%d", event, param);
    Kv::WriteLogNew(std::string(line.GetString()), "convertTzEvent");
    TarvoCorePlatform::PostToWindow(wnd, kConvertTzMessage, static_cast<WPARAM>(event), static_cast<LPARAM>(param));
  }
  return 1;
}
