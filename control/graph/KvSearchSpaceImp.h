// KvSearchSpaceImp: what a KvSearchSpace and its copies share: the host dialog (owned) and the index
// over the dialog's control. Private to control/graph/.
#pragma once

#include "control/graph/KvSearchSpaceIndex.h"

class COcxDlg;
class CSearchSpaceDialog;

//! The host dialog as the index sees it; the Windows half makes a real dialog, natively there is none
//! (every call answers as for a dialog without window).
namespace KvSearchSpaceHost {
CSearchSpaceDialog* NewDialog();
void DeleteDialog(CSearchSpaceDialog* dialog);
bool HasWindow(const CSearchSpaceDialog* dialog);
//! Creates the hidden window (a child of the desktop) and its control; false when it could not.
bool MakeWindow(CSearchSpaceDialog* dialog);
void Show(CSearchSpaceDialog* dialog, bool show);
//! The control in the window; null before the window exists.
COcxDlg* ControlOf(const CSearchSpaceDialog* dialog);
}  // namespace KvSearchSpaceHost

class KvSearchSpaceImp {
 public:
  KvSearchSpaceImp() : m_dialog(KvSearchSpaceHost::NewDialog()) {}
  ~KvSearchSpaceImp() { KvSearchSpaceHost::DeleteDialog(m_dialog); }
  KvSearchSpaceImp(const KvSearchSpaceImp&) = delete;
  KvSearchSpaceImp& operator=(const KvSearchSpaceImp&) = delete;

  CSearchSpaceDialog* Dialog() const { return m_dialog; }
  //! The index over the dialog's control (none before the window exists).
  KvSearchSpaceIndex& Index() {
    m_index.SetControl(KvSearchSpaceHost::ControlOf(m_dialog));
    return m_index;
  }

 private:
  CSearchSpaceDialog* m_dialog;
  KvSearchSpaceIndex m_index;
};
