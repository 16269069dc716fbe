// The shared steps of the view's floating tool windows.
#include "control/view/win/KvViewToolWindows.h"

#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageManager.h"

#include "afx/cmdbars/KvWindowPlacement.h"
#include "afx/win/afxgdi.h"

#include <map>

namespace KvViewToolWindows {
namespace {

//! The documents whose tool ends at the next timer tick, by thread-timer id.
std::map<UINT_PTR, KvDocBase*>& PendingEnds() {
  static std::map<UINT_PTR, KvDocBase*> pending;
  return pending;
}

//! The document still belongs to a control (a freed control's document is gone).
bool IsLiveDocument(KvDocBase* doc) {
  const COcxDlgObjectAlloc* controls = Tarvo52::Data().m_instances;
  return controls != nullptr && controls->FindByDocument(doc) != nullptr;
}

void CALLBACK EndTool(HWND /*wnd*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
  ::KillTimer(nullptr, id);
  const auto it = PendingEnds().find(id);
  if (it == PendingEnds().end()) {
    return;
  }
  KvDocBase* doc = it->second;
  PendingEnds().erase(it);
  if (IsLiveDocument(doc) && doc->GetTempMessageCommandManager() != nullptr) {
    doc->GetTempMessageCommandManager()->EndCmd();
  }
}

}  // namespace

void LoadPlacement(CWnd* frame) { KvWindowPlacement::LoadWindowPos(frame, kPlacementSection, kPlacementEntry); }

void SavePlacement(CWnd* frame) { KvWindowPlacement::SaveWindowPos(frame, kPlacementSection, kPlacementEntry); }

void SetTitleFromLanguage(CWnd* frame, const char* key) {
  const CString title = Kv::GetLanguageString(key, u"");
  if (!title.IsEmpty()) {
    frame->SetWindowText(title.GetString());
  }
}

void FitClient(CWnd* client, int cx, int cy) {
  if (client != nullptr && ::IsWindow(client->GetSafeHwnd())) {
    client->MoveWindow(0, 0, cx, cy, FALSE);
    client->Invalidate();
  }
}

void ExcludeClient(CDC* dc, CWnd* frame, CWnd* client) {
  if (client == nullptr || !::IsWindow(client->GetSafeHwnd())) {
    return;
  }
  CRect rect;
  client->GetWindowRect(&rect);
  frame->ScreenToClient(&rect);
  dc->ExcludeClipRect(&rect);
}

void EndToolOnClose(KvDocBase* doc) {
  Tarvo::StopAllCommand();
  // The tool destroys this frame when it ends: not inside the frame's own close message.
  if (const UINT_PTR id = ::SetTimer(nullptr, 0, 0, EndTool)) {
    PendingEnds()[id] = doc;
  }
}

}  // namespace KvViewToolWindows
