// COcxDlgObjectAlloc: the list of every control instance of the process, in creation order. It owns
// the controls in it.
#pragma once

#include "control/api/Tarvo52Export.h"

#include <list>

class COcxDlg;
class KvDocBase;

class TARVO52_API COcxDlgObjectAlloc {
 public:
  COcxDlgObjectAlloc();
  //! Deletes every control still listed.
  virtual ~COcxDlgObjectAlloc();
  COcxDlgObjectAlloc(const COcxDlgObjectAlloc&) = delete;
  COcxDlgObjectAlloc& operator=(const COcxDlgObjectAlloc&) = delete;

  //! A new control (no window yet) at the end of the list.
  COcxDlg* Alloc();
  //! Destroys the control's window, deletes it and takes it off the list; false (nothing done) for a
  //! control that is not listed.
  bool Free_ctl(COcxDlg* control);
  //! Deletes every listed control, unless `skip` (the library unloads while still started: the
  //! controls are left as they are), and empties the list.
  void DeleteAll(bool skip);
  //! The same as Free_ctl, DeleteAll(false) and DeleteAll(true).
  bool Free(COcxDlg* control) { return Free_ctl(control); }
  void FreeAll() { DeleteAll(false); }
  void ForgetAll() { DeleteAll(true); }

  //! For every control whose popup-menu manager tracks an open popup bar: the popup is forgotten
  //! when the document exits fast or the control has no window, else the control closes its popups
  //! from timer 55533 (100 ms later).
  void ClosePopupsLater();

  bool Contains(const COcxDlg* control) const;
  //! The control whose document is `doc`; null when none.
  COcxDlg* FindByDocument(const KvDocBase* doc) const;
  //! The first listed control other than `control`; null when none.
  COcxDlg* FirstOther(const COcxDlg* control) const;
  int GetCount() const { return static_cast<int>(m_controls.size()); }
  const std::list<COcxDlg*>& Controls() const { return m_controls; }

 private:
  std::list<COcxDlg*> m_controls;
};
