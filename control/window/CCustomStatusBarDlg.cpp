// The custom status bar's portable part: the face's notification and the progress bar's geometry.
#include "control/window/CCustomStatusBarDlg.h"

#include "control/window/CStatusBarInformationManager.h"

#include "kernel/core/KvDocBase.h"

// Shows progress while the face reports it, otherwise the next tip or status text; nothing changes
// while the status is quiet or no progress bar exists.
void CCustomStatusBarDlg::Update(CInformationFace* face) {
  if (IsStatusQuiet(m_pDoc) || !HasProgress() || face == nullptr) {
    return;
  }
  if (face->IsShowProgressBar()) {
    ShowProgress(true);
    SetProgress(face->GetProgressBarRange(), face->GetProgressBarPos());
    return;
  }
  ShowProgress(false);
  static KvStatusTipOnce tips;
  SetText(tips.Next(face, CStatusBarInformationManager::Of(m_pDoc)));
}

int CCustomStatusBarDlg::ProgressFillRight(int left, int right, int pos, int lower, int upper) {
  if (upper == lower) {
    return right;
  }
  // Multiplying first keeps integer precision: 25 in 0..100 over 0..200 gives 50.
  return left + (pos - lower) * (right - left) / (upper - lower);
}
