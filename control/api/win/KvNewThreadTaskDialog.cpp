// KvNewThreadTaskDialog and the Windows wait for a threaded task's work phase.
#include "control/api/win/KvNewThreadTaskDialog.h"

#include "control/api/CLocalResource.h"
#include "control/api/KvThreadTaskDialog_p.h"
#include "control/api/KvThreadTaskWork.h"

#include "drawing/runtime/KvArxSwitches.h"

#include <windows.h>

BEGIN_MESSAGE_MAP(KvNewThreadTaskDialog, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

KvNewThreadTaskDialog::KvNewThreadTaskDialog(KvThreadTaskWork& work, const CString& title, CWnd* parent)
    : CDialog(IDD, parent), m_work(work), m_title(title) {}

KvNewThreadTaskDialog::~KvNewThreadTaskDialog() = default;

void KvNewThreadTaskDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kProgressId, m_progress);
  DDX_Control(dx, kTextId, m_text);
}

BOOL KvNewThreadTaskDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (HICON icon = Kv::GetKvIcon()) {
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
  }
  SetWindowText(m_title.GetString());
  CString text;
  text.Format(u"%s...", m_title.GetString());
  m_text.SetWindowText(text.GetString());
  m_progress.SetRange32(0, 20);
  m_progress.SetPos(m_position);
  // The worker waits, held, for the first tick; without one the work runs here, before the dialog shows.
  if (!m_work.Create()) {
    m_work.RunHere();
  }
  SetTimer(kTimerId, kTimerPeriod);
  return TRUE;
}

void KvNewThreadTaskDialog::OnTimer(UINT_PTR id) {
  if (id != kTimerId) {
    CDialog::OnTimer(id);
    return;
  }
  ++m_ticks;
  if (!m_work.HasThread()) {
    Close();
    return;
  }
  m_work.Resume();
  if (m_work.IsDone()) {
    Close();
    return;
  }
  if (++m_position > 25) {
    m_position = 0;
  }
  m_progress.SetPos(m_position);
}

void KvNewThreadTaskDialog::OnCancel() {
  // Escape and the close box: only once the work has returned (the timer closes the dialog then anyway).
  if (m_work.IsDone()) {
    Close();
  }
}

void KvNewThreadTaskDialog::Close() {
  KillTimer(kTimerId);
  EndDialog(IDOK);
}

void KvShowThreadTaskProgress(KvThreadTaskWork& work, const CString& title) {
  CLocalResource resources;
  AfxInitCommonControls();
  KvNewThreadTaskDialog dialog(work, title, nullptr);
  dialog.DoModal();
}
