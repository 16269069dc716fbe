// The floating aerial-view frame.
#include "control/view/win/CDsViewerDialog.h"

#include "control/view/win/CDsViewerClientDialog.h"
#include "control/view/win/KvViewToolWindows.h"

#include "drawing/runtime/KvArxSwitches.h"

#include "afx/win/afxgdi.h"

// Frames an aerial-view client window and keeps it stretched over the whole client area. The
// client object lasts from the frame's constructor to its destructor, but its window exists only
// once OnInitDialog has made it. Closing destroys nothing here: it saves the placement and
// schedules the end of the document's tool.
BEGIN_MESSAGE_MAP(CDsViewerDialog, CTarvoDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDsViewerDialog::CDsViewerDialog(KvDocBase* doc)
    : CTarvoDialog(IDD, nullptr), m_pDoc(doc), m_pClient(new CDsViewerClientDialog(doc)) {
  m_hIcon = Kv::GetKvIcon();
}

CDsViewerDialog::~CDsViewerDialog() {
  delete m_pClient;
  if (::IsWindow(m_hWnd)) {
    DestroyWindow();
  }
}

BOOL CDsViewerDialog::OnInitDialog() {
  CTarvoDialog::OnInitDialog();
  KvViewToolWindows::LoadPlacement(this);
  if (m_pClient->CreateClient(this)) {
    CRect client;
    GetClientRect(&client);
    m_pClient->MoveWindow(&client, TRUE);
    m_pClient->ShowWindow(SW_SHOW);
  }
  KvViewToolWindows::SetTitleFromLanguage(this, "IDD_DSVIEWER_DIALOG");
  return TRUE;
}

// Escape takes the same path as the close box, so the base class does not end the dialog by
// itself.
void CDsViewerDialog::OnCancel() { OnClose(); }

void CDsViewerDialog::OnSize(UINT type, int cx, int cy) {
  CTarvoDialog::OnSize(type, cx, cy);
  // A size can arrive before the client window exists; FitClient then does nothing, and
  // OnInitDialog sets the first size itself.
  KvViewToolWindows::FitClient(m_pClient, cx, cy);
}

void CDsViewerDialog::OnClose() {
  KvViewToolWindows::SavePlacement(this);
  KvViewToolWindows::EndToolOnClose(m_pDoc);
}

void CDsViewerDialog::OnDestroy() {
  // Covers a frame destroyed without passing through OnClose.
  KvViewToolWindows::SavePlacement(this);
  CTarvoDialog::OnDestroy();
}

BOOL CDsViewerDialog::OnEraseBkgnd(CDC* dc) {
  KvViewToolWindows::ExcludeClient(dc, this, m_pClient);
  return CTarvoDialog::OnEraseBkgnd(dc);
}
