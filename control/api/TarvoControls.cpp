// Creating and freeing control instances.
#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/KvControlKv.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoText_p.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include "base/KvDebug.h"

#include <utility>

namespace {

constexpr unsigned long kAskHostForFlags = 3324;

//! When `control` is the active document's, the document of the first other control becomes active
//! (none when there is no other).
void HandOverActiveDocument(COcxDlg* control, const char* file, int line) {
  const TarvoData& data = Tarvo52::Data();
  if (control->GetDocument() == nullptr || control->GetDocument() != Kv::ActiveDoc()) {
    return;
  }
  COcxDlg* other = data.m_instances ? data.m_instances->FirstOther(control) : nullptr;
  Kv::SetActiveDoc(other ? other->GetDocument() : nullptr);
  Kv::BugObj().OutInfoBegin(u"File:%s,Line:%d", KvDebug::ProcFilePath(file).GetString(), line);
  Kv::BugObj().OutInfoEndNoFormat(u"FreeTarvoMem SetCurOcxHandle");
}

}  // namespace

COcxDlg* TarvoCoreApi::CreateTarvo(CWnd* parent, CRect rect, unsigned long flags, const wchar_t* toolBarFiles,
                                   const wchar_t* menuFile, int value, int /*unused*/) {
  TarvoData& data = Tarvo52::Data();
  if (!data.m_isInitOcx || data.m_instances == nullptr) {
    Kv::KvMessageBox(u"创建失败，需要在程序启动时调用Tarvo::InitTarvo初始化，退出是调用Tarvo::UnInitTarvo释放内存...",
                     0, nullptr);
    return nullptr;
  }
  TarvoCorePlatform::ResourceScope resources;
  if (flags == kAskHostForFlags) {
    flags = TarvoCorePlatform::AskHostForFlags(parent);
  }
  COcxDlg* control = data.m_instances->Alloc();
  control->m_toolBarFiles = TarvoText::FromWide(toolBarFiles);
  control->m_menuFile = TarvoText::FromWide(menuFile);
  if (!control->CreateChild(flags, value, parent, rect)) {
    data.m_instances->Free_ctl(control);
    return nullptr;
  }
  control->PlaceAndShow(rect);
  return control;
}

int TarvoCoreApi::KvMessageBox(CString text, unsigned type, CWnd* parent) {
  return Kv::KvMessageBox(std::move(text), type, parent);
}

int TarvoCoreApi::FreeTarvoMem(COcxDlg* control) {
  if (control == nullptr) {
    return 0;
  }
  const KvSystemEventManager* events = Kv::SystemEventManager();
  if (!events->IsSuddenExitApping() && !events->IsSystemDestroying()) {
    HandOverActiveDocument(control, __FILE__, __LINE__);
  }
  if (control->GetDocument() && control->GetDocument()->IsFastExit()) {
    return 1;
  }
  TarvoData& data = Tarvo52::Data();
  if (data.m_instances && !data.m_instances->Free_ctl(control)) {
    // A control that is not listed is not ours to delete.
    control->DestroyControlWindow();
  }
  return 1;
}
