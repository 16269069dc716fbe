// The definitions of what ModalScript.h declares (described there).
#include "afx/test/win/ModalScript.h"

#include <gtest/gtest.h>

namespace afx::test {

// Hooks the modal loop and, for each window reported, takes the front entry of the script, runs
// its step and checks that the step ended the dialog. Entries are used strictly in order, and
// whatever is left fails the test at destruction. The static helpers are meant to be called from
// steps.
ModalScript::ModalScript() {
  m_previous = AfxSetModalHook([this](CWnd& wnd) { run(wnd); });
}

ModalScript::~ModalScript() {
  AfxSetModalHook(m_previous);
  EXPECT_TRUE(m_script.empty()) << m_script.size() << " scripted dialogs did not appear";
}

ModalScript& ModalScript::expect(UINT templateId, Step step) {
  m_script.push_back(Expected{templateId, std::move(step)});
  return *this;
}

void ModalScript::run(CWnd& wnd) {
  CDialog* dlg = DYNAMIC_DOWNCAST(CDialog, &wnd);
  const UINT id = dlg ? dlg->GetTemplateId() : 0;
  m_seen.push_back(id);
  // A window that is not a CDialog fails even against an entry for any template. An entry that
  // does not match stays in the script.
  if (dlg == nullptr || m_script.empty() || (m_script.front().templateId != 0 && m_script.front().templateId != id)) {
    ADD_FAILURE() << "modal window (template " << id << ") appeared without a scripted step";
    wnd.EndModalLoop(IDABORT);
    return;
  }
  // Taken out of the script before it runs, so a step that opens another modal dialog finds that
  // dialog's entry at the front.
  Step step = std::move(m_script.front().step);
  m_script.pop_front();
  step(*dlg);
  if (wnd.ContinueModal()) {
    ADD_FAILURE() << "the step for template " << id << " left its dialog open";
    wnd.EndModalLoop(IDABORT);
  }
}

void ModalScript::setText(CWnd& dlg, int id, PCXSTR text) { dlg.SetDlgItemText(id, text); }

void ModalScript::check(CWnd& dlg, int id, int state) {
  dlg.SendDlgItemMessage(id, BM_SETCHECK, static_cast<WPARAM>(state));
}

void ModalScript::selectCombo(CWnd& dlg, int id, int index) {
  dlg.SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(index));
  // CB_SETCURSEL sends no notification by itself, so the dialog's handler would not run without
  // this message.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, id)));
}

void ModalScript::click(CWnd& dlg, int id) {
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, id)));
}

void ModalScript::pressKey(UINT vk) {
  // Read once, so the key-up goes to the same window even if the key-down moves the focus.
  HWND focus = ::GetFocus();
  for (UINT message : {static_cast<UINT>(WM_KEYDOWN), static_cast<UINT>(WM_KEYUP)}) {
    // The key-up has a repeat count of 1 and the two top bits set, which mark a key that was down
    // and is now released.
    MSG msg{focus, message, vk, message == WM_KEYDOWN ? 1 : static_cast<LPARAM>(0xC0000001u), ::GetTickCount(), {0, 0}};
    if (!AfxPreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

}  // namespace afx::test
