// The magnifier's frame.
#include "control/view/win/CMagnifyingGlassDialog.h"

#include "control/view/win/CMagnifyingGlassClientDialog.h"
#include "control/view/win/KvViewToolWindows.h"
#include "control/view/win/TempMagnifyingGlassCommand.h"

#include "drawing/runtime/KvArxSwitches.h"

#include "afx/win/afxgdi.h"

#include <new>

// Frames the magnifier's client window and reports size changes to the command that runs the tool.
// OnSize passes on the new client size with the client's fixed scale, so the command can fit its
// cursor to the part shown. OnClose only saves the placement and schedules the tool's end, so the
// frame is still there when it returns.
BEGIN_MESSAGE_MAP(CMagnifyingGlassDialog, CTarvoDialog)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMagnifyingGlassDialog::CMagnifyingGlassDialog(KvDocBase* doc, TempMagnifyingGlassCommand* command)
    : CTarvoDialog(IDD, nullptr),
      m_pDoc(doc),
      m_pClient(new (std::nothrow) CMagnifyingGlassClientDialog(doc)),
      m_pCommand(command) {
  m_hIcon = Kv::GetKvIcon();
}

CMagnifyingGlassDialog::~CMagnifyingGlassDialog() {
  delete m_pClient;
  if (::IsWindow(m_hWnd)) {
    DestroyWindow();
  }
}

BOOL CMagnifyingGlassDialog::OnInitDialog() {
  CTarvoDialog::OnInitDialog();
  KvViewToolWindows::SetTitleFromLanguage(this, "IDD_MAGNIFYINGGLASS_DIALOG");
  KvViewToolWindows::LoadPlacement(this);
  // The client comes from a non-throwing new and may be null; the frame then opens empty.
  if (m_pClient != nullptr && m_pClient->CreateClient(this)) {
    CRect client;
    GetClientRect(&client);
    m_pClient->MoveWindow(&client, TRUE);
    m_pClient->ShowWindow(SW_SHOW);
  }
  return TRUE;
}

void CMagnifyingGlassDialog::OnCancel() { OnClose(); }

BOOL CMagnifyingGlassDialog::OnEraseBkgnd(CDC* dc) {
  KvViewToolWindows::ExcludeClient(dc, this, m_pClient);
  return CTarvoDialog::OnEraseBkgnd(dc);
}

void CMagnifyingGlassDialog::OnSize(UINT type, int cx, int cy) {
  CTarvoDialog::OnSize(type, cx, cy);
  // Sizes that arrive before CreateClient, such as one caused by LoadPlacement, stop here and do
  // not reach the command's cursor.
  if (m_pClient == nullptr || !::IsWindow(m_pClient->GetSafeHwnd())) {
    return;
  }
  // Moved without repainting; the Invalidate below asks for a single full paint once the cursor
  // has been fitted.
  m_pClient->MoveWindow(0, 0, cx, cy, FALSE);
  if (m_pCommand != nullptr) {
    m_pCommand->FitCursorTo(cx, cy, m_pClient->GetScale());
  }
  m_pClient->Invalidate();
}

void CMagnifyingGlassDialog::OnClose() {
  KvViewToolWindows::SavePlacement(this);
  KvViewToolWindows::EndToolOnClose(m_pDoc);
}

void CMagnifyingGlassDialog::OnDestroy() {
  // The placement is saved here too, for a frame that is destroyed without OnClose.
  KvViewToolWindows::SavePlacement(this);
  CTarvoDialog::OnDestroy();
}
