// The faces of a document: the command face (history, command text, prompt, dynamic input) and the
// status face (tip, progress bar, cursor coordinates). Windows of the control observe them; the
// faces hold state only and notify when a caller asks.
#pragma once

#include "kernel/core/KvKernelExport.h"
#include "kernel/core/KvObserver.h"

#include "afx/core/afx.h"
#include "geometry/KcGePoint3d.h"

#include <cstdarg>
#include <memory>

class CCmdFace;
class CInformationFace;

//! A window that shows the command face. Slot order is part of the interface.
class KVKERNEL52_API CCmdObserver : public ObserverPattern::CObserver<CCmdFace> {
 public:
  void Update(CCmdFace* face) override = 0;
  ~CCmdObserver() override;
  //! Hands a key message to the command-line window; non-zero when it took it.
  virtual int PostCmdMessage(const MSG& msg);
  virtual bool IsCmdWindowVisible();
};

//! A window that shows the status face.
class KVKERNEL52_API CInformationObserver : public ObserverPattern::CObserver<CInformationFace> {
 public:
  void Update(CInformationFace* face) override = 0;
  ~CInformationObserver() override;
};

//! The dynamic-input window of a command face. Slot order is part of the interface.
class KVKERNEL52_API IKvDynamicInput {
 public:
  //! A key typed into the view while a cycle runs; true when the input window took it.
  virtual bool SendKeyboardMsgToInputWindow(const MSG& msg) = 0;
  virtual bool IsEnableEdit() = 0;
  virtual bool IsShow() = 0;
  virtual void SetShow(bool show) = 0;
  virtual ~IKvDynamicInput();
};

//! Keeps the one registered dynamic input of a command face (not owned).
class KVKERNEL52_API KvDynamicInputManager {
 public:
  //! Registers `input`; a second registration replaces the first.
  void RegInput(IKvDynamicInput* input) { m_pInput = input; }
  //! Forgets `input` when it is the registered one.
  void UnRegInput(IKvDynamicInput* input);
  IKvDynamicInput* GetInput() const { return m_pInput; }
  //! Shows or hides the registered input (nothing without one).
  void UpDynInputShow(bool show);
  //! The registered input's answer; false without one.
  bool IsEnableEdit();
  //! Offers a key message to the registered input; false without one.
  bool SendKeyboardMsg(const MSG& msg);

 private:
  IKvDynamicInput* m_pInput = nullptr;
};

//! The command line's state: the history, the text being typed and the current prompt.
class KVKERNEL52_API CCmdFace : public CSubject<CCmdObserver> {
 public:
  //! Characters of history kept; older whole lines are dropped first.
  enum : int { kMaxHistory = 64 * 1024 };

  CCmdFace();
  ~CCmdFace() override;

  //! Formats and appends to the history; a non-empty text after the last "\n" becomes the prompt.
  void AcutPrintf(PCXSTR fmt, ...);
  //! Formats and appends to the history as a message: the prompt stays.
  void AcutPrintf2(PCXSTR fmt, ...);
  void AcutPrintfV(PCXSTR fmt, va_list args, bool setsPrompt);
  //! Appends the text unformatted. Flag bit 0: a message (the prompt stays); else as AcutPrintf.
  void AcutPrintfNoFormat(PCXSTR text, int flag);

  CString GetCmdText() const { return m_cmdText; }
  void SetCmdText(CString text) { m_cmdText = text; }
  //! The history.
  CString GetCmdDisplay() const { return m_history; }
  void ClearCmdDisplay() { m_history.Empty(); }
  CString GetCmdTip() const { return m_tip; }
  void SetCmdTip(CString tip) { m_tip = tip; }

  //! True when an attached observer has a visible command-line window.
  bool IsValidCmdWindow();
  //! PostCmdMessage of the first observer with a visible window; 0 when there is none.
  int SendKeyboardMsgToCmdWindow(const MSG& msg);
  KvDynamicInputManager* GetDynamicInput() { return &m_dynamicInput; }

 protected:
  void UpdateObserver(CCmdObserver* observer) override;

 private:
  void Append(const CString& text, bool setsPrompt);

  CString m_history;
  CString m_cmdText;
  CString m_tip;
  KvDynamicInputManager m_dynamicInput;
};

//! The status bar's state: tip, progress bar, cursor coordinates and the UCS origin.
class KVKERNEL52_API CInformationFace : public CSubject<CInformationObserver> {
 public:
  //! The largest range the progress bar is shown with; longer ranges are scaled down to it.
  enum : int { kMaxShowRange = 10000 };

  CInformationFace();
  ~CInformationFace() override;

  CString GetTipInfo() const { return m_tip; }
  void SetTipInfo(CString tip) { m_tip = tip; }
  void ShowProgressBar(bool show) { m_bShowProgress = show; }
  void ShowProgressBar(int show) { m_bShowProgress = show != 0; }
  bool IsShowProgressBar() const { return m_bShowProgress; }
  //! A negative range counts as 0.
  void SetProgressBarRange(int range);
  int GetProgressBarRange() const { return m_nRange; }
  //! The position, kept within 0..range.
  void SetProgressBarPos(int pos);
  int GetProgressBarPos() const { return m_nPos; }
  //! One step further, not beyond the range.
  void StepProgressBar();
  //! min(range, kMaxShowRange).
  int GetShowProgressBarRange() const;
  //! The position scaled to the shown range.
  int GetShowProgressBarPos() const;
  void SetCursorCoord(double x, double y, double z);
  void GetCursorCoord(double& x, double& y, double& z) const;
  KcGePoint3d GetUcs() const { return m_ucs; }
  void SetUcs(const KcGePoint3d& origin) { m_ucs = origin; }
  //! Hides the bar, range and position 0, the tip empty (the bar then shows coordinates again).
  void RetSet();

 protected:
  void UpdateObserver(CInformationObserver* observer) override;

 private:
  CString m_tip;
  bool m_bShowProgress = false;
  int m_nRange = 0;
  int m_nPos = 0;
  double m_cursor[3] = {0.0, 0.0, 0.0};
  KcGePoint3d m_ucs;
};
