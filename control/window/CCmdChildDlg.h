// CCmdChildDlg: the command-line window of a control: the history on top and, in one row below it,
// the prompt label and the input. It keeps no command logic: it shows the document's command face
// (history, command text, prompt), pushes every edit of the input back into the face, and offers
// every key typed in the input to the document's message manager, where the editor's strategies and
// the running prompt read Enter, Escape, Space and the arrows. The window half lives in win/ (rich
// edits in a child window); native/ keeps a headless record of what the window would show.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "kernel/core/KvFaces.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <functional>
#include <memory>

class CWnd;
class KvDocBase;

class TARVO52_API CCmdChildDlg : public CCmdObserver {
 public:
  //! Control ids of the window's parts.
  enum : unsigned { kHistoryId = 1000, kPromptId = 1001, kInputId = 1002, kScrollId = 1003 };
  //! The one-shot timer that opens a context menu after a right click, and the menu's items.
  enum : unsigned { kMenuTimer = 33, kCopyItem = 8577, kCutItem = 8578, kPasteItem = 8579 };
  //! The private message the window answers with 1.
  enum : unsigned { kQueryMessage = 0x7102 };
  //! Thickness of the splitter above a docked command line.
  enum : int { kSplitterThickness = 4 };

  //! `doc` (not owned) is the document whose command face the window shows; a non-null `parent`
  //! (the control window) gives the command line a splitter above it (a docked command line).
  CCmdChildDlg(KvDocBase* doc, CWnd* parent);
  ~CCmdChildDlg() override;
  CCmdChildDlg(const CCmdChildDlg&) = delete;
  CCmdChildDlg& operator=(const CCmdChildDlg&) = delete;

  //! Starts / stops observing the document's command face.
  void AttachFace();
  void DetachFace();
  bool IsAttached() const { return m_pFace != nullptr; }

  //! Creates the window as a child of `parent` (hidden) and initialises it: the input's caret scale,
  //! its change notification, the prompt font and, when attached to the face, the idle prompt.
  //! False when the window could not be made.
  bool Create(CWnd* parent);
  void DestroyWindow();
  bool HasWindow() const;
  HWND GetSafeHwnd() const;
  //! The input's window (null without one): where keys typed outside the control go while a prompt
  //! waits.
  HWND GetInputHwnd() const;
  //! Shows or hides the window (and the splitter window given by SetSplitterWindow).
  void Show(bool show);
  bool IsShown() const { return m_bShown; }
  void SetShown(bool shown) { m_bShown = shown; }

  //! With a splitter: the splitter at (x, y), 2·(cx/2) wide and kSplitterThickness high, the window
  //! below it; without one the window takes the whole rectangle.
  void MoveWithSplitter(int x, int y, int cx, int cy);
  bool HasSplitter() const { return m_bSplitter; }
  //! The splitter's window (made by the control window; not owned), placed by MoveWithSplitter.
  void SetSplitterWindow(CWnd* splitter) { m_pSplitterWnd = splitter; }

  //! Enter or Space in the input first moves the focus to the view (the desk command window).
  void SetFocusViewOnEnter(bool on) { m_bFocusViewOnEnter = on; }
  //! Asked on F2 in the input: true when the control window accepted to toggle the desk command
  //! window (the key is then consumed). Unset: F2 is not consumed.
  void SetDeskWindowToggle(std::function<bool()> toggle) { m_deskToggle = std::move(toggle); }

  // --- The face's observer.
  //! Refreshes the window from the face: texts, caret at the end of the input, prompt, history
  //! scrolled to its bottom.
  void Update(CCmdFace* face) override;
  //! Gives the input the focus and posts the key message to it; 0 when the window is hidden.
  int PostCmdMessage(const MSG& msg) override;
  bool IsCmdWindowVisible() override;

  // --- What the window half calls.
  //! The user edited the input: the face takes the text and its other observers refresh.
  void OnInputChanged(const CString& text);
  //! A message of the input, in the route the routing mode selects (`windowProc`: the window
  //! procedure's route, else the pre-translation route): true when it is consumed. An Enter (or a
  //! Space taken as one) that the editor took empties the command text it read.
  bool RouteInputKey(const MSG& msg, bool windowProc);
  //! A key message of the history or the prompt label: with a visible command line and Ctrl up, a
  //! key-down goes to the input and every key message is consumed.
  bool RouteDisplayKey(const MSG& msg, bool ctrlDown);
  //! The process-wide routing mode: true routes the input's keys in the window procedure.
  static bool IsWindowProcRoute();

  // --- Geometry.
  //! LOGPIXELSX / 96, at least 1 and at most 4.
  static double DpiScale(int logPixelsX);
  //! The input caret's height in pixels for a character height in twips.
  static int CaretHeight(int charHeightTwips, double scale);
  struct Layout {
    RECT history, prompt, input, scroll;
  };
  //! The parts in a client area w × h, for a prompt label of `promptWidth` × `rowHeight`, a scroll
  //! bar `scrollWidth` wide and the system's vertical scroll-bar width `vScroll`.
  static Layout LayoutFor(int w, int h, int promptWidth, int rowHeight, int scrollWidth, int vScroll);

  KvDocBase* GetDocument() const { return m_pDoc; }
  CCmdFace* GetFace() const { return m_pFace; }
  //! What the window shows (for the headless window and tests): history, input and prompt texts.
  CString GetHistoryText() const;
  CString GetInputText() const;
  CString GetPromptText() const;

 private:
  struct Window;
  //! Window half: puts the texts into the controls, the caret at `caret`, and scrolls the history.
  void ShowTexts(const CString& history, const CString& command, int caret);
  //! Window half: sizes the prompt label to the tip's width and moves the input after it.
  void SetCmdTip(const CString& tip);
  //! Window half: activates the view window and gives the kernel view the focus.
  void FocusView();
  //! Window half: sends a key-down of the key-up `msg` (same key data) to the input itself.
  void ResendKeyDown(const MSG& msg);
  bool IsSystemQuiet() const;

  KvDocBase* m_pDoc;
  CCmdFace* m_pFace = nullptr;
  std::unique_ptr<Window> m_pWindow;
  CWnd* m_pSplitterWnd = nullptr;
  std::function<bool()> m_deskToggle;
  bool m_bSplitter;
  bool m_bShown = false;
  bool m_bFocusViewOnEnter = false;
};
