// The status information relay of a control document: receivers that hosts and plug-ins register
// (CStatusBarInformationReactor) get the progress and the status text that the document's status
// face reports, so that a host can show them in a window of its own. Also the making of the
// coordinate text and the tip-once rule that every status observer of the control shares.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/KvFaces.h"
#include "kernel/core/KvReactorControl.h"

#include "afx/core/afx.h"

class COcxDlg;
class KvDocBase;

//! A receiver of a document's status information. Every operation does nothing by default.
class TARVO52_API CStatusBarInformationReactor {
 public:
  CStatusBarInformationReactor();
  CStatusBarInformationReactor(const CStatusBarInformationReactor&);
  CStatusBarInformationReactor& operator=(const CStatusBarInformationReactor&);
  virtual ~CStatusBarInformationReactor();
  virtual void ShowProgressBar(int show);
  virtual void SetProgressBarRange(int range);
  virtual void SetProgressBarPos(int pos);
  virtual void SetProgressBarText(const wchar_t* text);
  //! May fill the coordinate text for the point; true when it did (the default does not).
  virtual bool CreateProgressBarText(double x, double y, double z, CString& text);
};

//! The relay of one document: an observer of its status face that passes everything on to the
//! registered receivers (not owned), in registration order.
class TARVO52_API CStatusBarInformationManager : public CReactorControl<CStatusBarInformationReactor>,
                                                 public CInformationObserver {
 public:
  //! `doc` (not owned) is the document whose status face this relay observes; `control` its control
  //! window (null: none), to which the status-text event goes.
  CStatusBarInformationManager(KvDocBase* doc, COcxDlg* control);
  ~CStatusBarInformationManager() override;
  CStatusBarInformationManager(const CStatusBarInformationManager&) = delete;
  CStatusBarInformationManager& operator=(const CStatusBarInformationManager&) = delete;

  void Update(CInformationFace* face) override;
  KvDocBase* GetDocument() const { return m_pDoc; }
  COcxDlg* GetControl() const { return m_pControl; }

  //! The relay made for `doc`, or null (so that the status bars of a document find its receivers).
  static CStatusBarInformationManager* Of(const KvDocBase* doc);

 private:
  KvDocBase* m_pDoc;
  COcxDlg* m_pControl;
};

//! The coordinate text of the point (x, y, z): the first receiver of `manager` (may be null) that
//! makes one, else the host's answer to "Kv_SendStatustText" (when that event is switched on), else
//! the coordinates with the control's display precision. Always true.
TARVO52_API bool MakeStatusText(CString& text, CStatusBarInformationManager* manager, double x, double y, double z);

//! The tip-once rule of one kind of status observer: a tip of the face is shown once; the next
//! notification shows the coordinates again (and empties the face's tip).
class TARVO52_API KvStatusTipOnce {
 public:
  //! The text to show for the face now; coordinates are the cursor's minus the UCS origin.
  CString Next(CInformationFace* face, CStatusBarInformationManager* manager);

 private:
  CString m_lastTip;
};

//! True while nothing may be shown for `doc`: the system is going down or the document fast-exits.
TARVO52_API bool IsStatusQuiet(const KvDocBase* doc);
