// KvScriptedInput: a message source for tests that plays a script of user input (mouse moves,
// clicks, wheel turns, keys, typed command text) through the kernel's real routing. Installed on the
// cycle manager it feeds the running cycle; when the script runs dry the cycle is broken off, so a
// test never waits. The same script can be turned into window messages (ToMessages) and posted to
// real windows, which hand them to DeliverTo: the native source and a Windows queue then drive the
// document the same way.
#pragma once

#include "kernel/core/KvMessageCycle.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"
#include "geometry/KcGePoint2d.h"

#include <cstddef>
#include <functional>
#include <vector>

class KvDocBase;

class KvScriptedInput : public IKvMessageSource {
 public:
  //! Runs the script's action number wParam (sent to the view).
  static constexpr UINT kActionMessage = WM_APP + 0x4B;
  //! Empties the command text (sent to the command line before typed text).
  static constexpr UINT kClearTextMessage = WM_APP + 0x4C;

  explicit KvScriptedInput(KvDocBase* doc);
  //! Uninstalls itself when it is the manager's source.
  ~KvScriptedInput() override;
  KvScriptedInput(const KvScriptedInput&) = delete;
  KvScriptedInput& operator=(const KvScriptedInput&) = delete;

  // --- The script. Points are view pixels.
  KvScriptedInput& Move(int x, int y);
  //! Left button down and up.
  KvScriptedInput& Click(int x, int y);
  //! Right button down and up.
  KvScriptedInput& RClick(int x, int y);
  KvScriptedInput& Wheel(short delta, int x, int y);
  //! The same at a drawing point, placed on the client pixel that shows it in the document's current
  //! display (as the view is when the script is written).
  KvScriptedInput& MoveAt(const KcGePoint2d& drawing);
  KvScriptedInput& ClickAt(const KcGePoint2d& drawing);
  //! A key typed on the command line (down and up).
  KvScriptedInput& Key(unsigned vk);
  //! Replaces the command text with `text` and presses Enter.
  KvScriptedInput& Type(const CString& text);
  KvScriptedInput& Enter() { return Key(VK_RETURN); }
  KvScriptedInput& Esc() { return Key(VK_ESCAPE); }
  //! Runs `action` when the script reaches this point (breaking a cycle off, closing the document).
  KvScriptedInput& Call(std::function<void()> action);

  //! Makes this the cycle manager's source / puts the one before back.
  void Install();
  void Uninstall();

  //! The script as window messages: view messages to `view`, command-line messages to `cmdLine`.
  std::vector<MSG> ToMessages(HWND view, HWND cmdLine) const;
  //! What a view window (commandLine false) or a command-line window does with a script message:
  //! view messages go to the document's message manager, command-line keys to its CmdEditMsg,
  //! characters edit the command text; the action message runs the action. Nothing for a document
  //! that is gone.
  void DeliverTo(KvDocBase* doc, const MSG& msg, bool commandLine);

  // --- The source.
  bool GetMessage(MSG& msg) override;
  bool Translate(MSG& msg) override;
  void Dispatch(MSG& msg) override;
  bool HasPendingInput() override;

  //! Messages the cycles took / dispatched so far.
  std::size_t GetTakenCount() const { return m_next; }
  std::size_t GetDispatchedCount() const { return m_dispatched; }

  //! The window handles of the native source's messages (no windows exist natively).
  static HWND NativeViewWnd();
  static HWND NativeCmdWnd();

 private:
  struct Step {
    bool commandLine;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  KvScriptedInput& Add(bool commandLine, UINT message, WPARAM wParam, LPARAM lParam);
  //! The client pixel of a drawing point; (0, 0) without a display.
  CPoint PixelOf(const KcGePoint2d& drawing) const;

  KvDocBase* m_pDoc;
  std::vector<Step> m_steps;
  std::vector<std::function<void()>> m_actions;
  std::size_t m_next = 0;
  std::size_t m_dispatched = 0;
  IKvMessageSource* m_pPrevious = nullptr;
  bool m_bInstalled = false;
};
