// TarvoResizingDialog: a dialog base for hosts and plug-ins that moves and stretches its controls
// when it is resized (by the anchors of KvResizing), can draw a size grip and remembers its size in
// the application profile. KvDockbarBaseDialog: the base of the panels of a control window's dock
// area; each panel class is made through its run-time class (dynamic creation).
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/win/afxdlg.h"

#include <vector>

class COcxDlg;

class TARVO52_API TarvoResizingDialog : public CDialog {
  DECLARE_DYNAMIC(TarvoResizingDialog)

 public:
  struct stuCtlInfo {
    CWnd* control = nullptr;
    UINT info = 0;  //!< low 16 bits the anchor, high 16 bits the control id when `control` is null
  };

  TarvoResizingDialog(UINT templateId, CWnd* parent);
  ~TarvoResizingDialog() override;

  //! Adds a control to move or stretch (nothing for anchor 0).
  void SetControlInfo(CWnd* control, WORD anchor);
  void SetControlInfo(WORD id, WORD anchor);
  void SetRememberSize(int remember) { m_bRememberSize = remember; }
  int GetRememberSize() const { return m_bRememberSize; }
  void SetShowGrip(int show) { m_bShowGrip = show; }
  //! With remember size: the size written when the dialog last closed, when there is one.
  void LoadPrvPostion();
  //! The profile section of the size: the template id in lower-case hexadecimal.
  virtual void GetDialogProfileEntry(CString& section);
  BOOL OnInitDialog() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy);

 private:
  void OnPaintGrip();
  bool InGrip(CPoint screen) const;
  void OnDestroyDialog();

  int m_bRememberSize = 0;
  int m_bShowGrip = 0;
  int m_nMinTrackWidth = 0;
  int m_nMinTrackHeight = 0;
  int m_nLastWidth = 0;
  int m_nLastHeight = 0;
  int m_bResized = 0;
  std::vector<stuCtlInfo> m_controls;
  UINT m_nTemplateId;
  RECT m_gripRect{0, 0, 0, 0};
};

class TARVO52_API KvDockbarBaseDialog : public TarvoResizingDialog {
  DECLARE_DYNAMIC(KvDockbarBaseDialog)

 public:
  KvDockbarBaseDialog(UINT templateId, CWnd* parent);
  ~KvDockbarBaseDialog() override;

  void setTarvo(COcxDlg* control) { m_pControl = control; }
  COcxDlg* getTarvo() const { return m_pControl; }

  //! Creates the panel's window as a child of the dock area's host dialog.
  virtual void createDockbar(CWnd* host) = 0;
  //! The control's drawing was re-initialised.
  virtual void databaseReInit() {}
  //! The panel's minimum width for the splitter; false leaves `width` as it is.
  virtual bool getMinTrackSize(long& width) const {
    (void)width;
    return false;
  }
  virtual bool isSuppordynamicCreate() const { return true; }

 private:
  COcxDlg* m_pControl = nullptr;
};
