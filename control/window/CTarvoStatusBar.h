// CTarvoStatusBar: the status bar along the bottom of a control window. Its first pane shows a tip
// once or the cursor coordinates of the document's status face; the mode buttons behind it (grid,
// ortho, polar tracking, object snap, snap tracking, dynamic input, lineweight) toggle the drawing's
// system variables and show their state; a progress control covers the bar while the face reports
// progress. CTarvoStatusBarDatabaseReactor and CTarvoStatusBarSysSystemEvent refresh the buttons when
// their variables change or a drawing is read. The window half (a kit status bar) lives in win/;
// native/ keeps a headless record of the panes and the progress.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/database/KcDbDatabaseReactor.h"

#include "kernel/core/KvFaces.h"
#include "kernel/core/KvSystemEventReactor.h"

#include "afx/core/afx.h"

#include <functional>
#include <memory>
#include <vector>

class CWnd;
class KvDocArx;

class TARVO52_API CTarvoStatusBar : public CInformationObserver {
 public:
  enum : unsigned { kBarId = 59393, kProgressId = 55454, kLinkId = 0xFFFF };
  //! Panes: the text, the logo and the online loading state.
  enum : unsigned { kTextPane = 4028, kLogoPane = 4002, kOnlinePane = 4157 };
  //! The mode buttons (their command ids).
  enum : unsigned {
    kOsnapButton = 150,
    kOrthoButton = 153,
    kDynInputButton = 154,
    kDynTraceButton = 155,
    kLineweightButton = 156,
    kPolarButton = 157,
    kGridButton = 158,
  };
  //! The one-shot timers of the right-click menus and the menus' items.
  enum : unsigned { kPolarMenuTimer = 6531, kOsnapMenuTimer = 6532, kGridMenuTimer = 6533 };
  enum : unsigned {
    kOsnapSettings = 32779,
    kOsnapOn = 32781,
    kOsnapOff = 32783,
    kPolarOn = 32785,
    kPolarOff = 32787,
    kPolarSettings = 32788,
    kGridSettings = 32790,
    kGridOn = 32792,
    kGridOff = 32794,
  };
  //! OSMODE's bit that switches object snap off while keeping the chosen modes.
  enum : std::int32_t { kOsnapOffBit = 0x4000, kPolarBit = 8 };

  //! `doc` (not owned) is the control's document.
  explicit CTarvoStatusBar(KvDocArx* doc);
  ~CTarvoStatusBar() override;
  CTarvoStatusBar(const CTarvoStatusBar&) = delete;
  CTarvoStatusBar& operator=(const CTarvoStatusBar&) = delete;

  //! Builds the bar as a child of `parent` (the control window): progress control, text pane, mode
  //! buttons (only lineweight when the buttons are switched off), the logo pane when "LogoBmp" loads,
  //! and the language texts of the buttons. False when the bar cannot be made.
  bool Create(CWnd* parent, bool visible);
  bool HasWindow() const;
  HWND GetSafeHwnd() const;
  void Show(bool show);
  void DestroyWindow();

  //! Starts / stops observing the document's status face.
  void AttachFace();
  void DetachFace();

  //! The face's notification: progress, or the tip-once text (else coordinates) in the first pane.
  void Update(CInformationFace* face) override;
  //! The online tile loader's state in pane 4157 (only when the bar has that pane).
  void ShowOnlineLoadState(int state, int error);
  //! "在线加载天正:%s" with the state's (or the error's) text; empty when neither has one.
  static CString OnlineLoadStateText(int state, int error);

  // --- Mode buttons; each does nothing without the bar's window.
  void ToggleOsnap();
  void ToggleOrtho();
  void ToggleDynInput();
  void ToggleDynTrace();
  void ToggleLineweight();
  void TogglePolar();
  void ToggleGrid();
  //! Runs a button's toggle by its id; false for another id.
  bool RunButton(unsigned id);
  //! The items of the buttons' menus; false for another id.
  bool RunMenuCommand(unsigned id);
  //! Whether the item of a buttons' menu is enabled now.
  bool IsMenuCommandEnabled(unsigned id) const;
  //! The caption of button `id`: the language text of its key when the language file has one.
  static CString ButtonText(unsigned id);
  //! The language replacement of the buttons' captions (each pane then fits its text).
  void SetPaneTexts();
  //! Whether button `id` shows pressed for the document's drawing now.
  static bool IsButtonChecked(KvDocArx* doc, unsigned id);
  //! Sets every button pane's pressed state from the drawing.
  void RefreshButtons();
  //! Opens the drawing settings on page 0 (object snap), 1 (polar) or 2 (grid); the control window
  //! gives the dialog. Without it the settings are not opened.
  void SetSettingsOpener(std::function<void(int page)> opener) { m_openSettings = std::move(opener); }

  KvDocArx* GetDocument() const { return m_pDoc; }
  // --- What the bar shows (the headless window keeps it too).
  std::vector<unsigned> GetPaneIds() const;
  CString GetPaneText(unsigned id) const;
  bool IsPaneChecked(unsigned id) const;
  //! Where the pane lies in the bar (client coordinates); false without such a pane or window.
  bool GetPaneRect(unsigned id, RECT& rect) const;
  bool IsProgressShown() const;
  int GetProgressRange() const;
  int GetProgressPos() const;

 private:
  struct Window;
  //! Leaves the face and the list of the documents' bars.
  void Unregister();
  void ShowProgress(CInformationFace* face);
  void ShowText(CInformationFace* face);
  void OpenSettings(int page);
  void UpdateDisplay();
  //! The grid drawer shows or hides the grid (a regeneration of the view).
  void RegenerateGrid();
  bool GetVar(const XCHAR* name, std::int32_t& value) const;
  void SetVar(const XCHAR* name, std::int32_t value);
  std::int32_t Osmode() const;
  void SetOsmode(std::int32_t mode);
  // Window half.
  void SetText(const CString& text);
  void SetPaneTextOf(unsigned id, const CString& text, bool fit);
  void ShowPane(unsigned id, bool show);
  bool HasPane(unsigned id) const;
  void SetProgressVisible(bool show);
  void SetProgressRangePos(int range, int pos);
  void SetPaneCheckOf(unsigned id, bool checked);

  KvDocArx* m_pDoc;
  std::unique_ptr<Window> m_pWindow;
  std::function<void(int)> m_openSettings;
  bool m_bAttached = false;
  bool m_bBusy = false;
};

//! Refreshes the buttons of a control's status bar when one of their system variables changes.
class TARVO52_API CTarvoStatusBarDatabaseReactor : public KcDbDatabaseReactor {
 public:
  //! `doc` (not owned) is the control's document; the reactor refreshes the status bar shown for it
  //! (none yet is fine: the document is made before its control's status bar).
  explicit CTarvoStatusBarDatabaseReactor(KvDocBase* doc) : m_pDoc(doc) {}
  ~CTarvoStatusBarDatabaseReactor() override;
  void headerSysVarChanged(const KcDbDatabase* database, const XCHAR* name, bool success) override;
  //! Whether a change of `name` refreshes the buttons.
  static bool IsModeVariable(const XCHAR* name);

 private:
  KvDocBase* m_pDoc;
};

//! Refreshes the status bars of every registered control document when its database was
//! re-initialised or a drawing was read (which also forgets the previous command).
class TARVO52_API CTarvoStatusBarSysSystemEvent : public KvSystemEventReactor {
 public:
  void EndDatabaseReInit(KvDocBase* doc) override;
  void OcxOpenDwgFile(KvDocBase* doc) override;
  //! The status bar shown for `doc` (registered by the bar when it starts observing the document's
  //! status face; null when none).
  static CTarvoStatusBar* BarOf(const KvDocBase* doc);
  //! The process's reactor, registered with the kernel's system events on first use.
  static void Register();
};
