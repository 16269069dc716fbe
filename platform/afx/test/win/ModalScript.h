// Test double: answers modal dialogs. Each expected dialog (by template id, 0 for any) gets a step that
// runs once, when the dialog's modal loop first goes idle (after OnInitDialog, with the window shown).
// A dialog without a step, a step that leaves its dialog open, and steps left over fail the test; the
// dialog is then ended with IDABORT so that no test hangs.
#pragma once

#include "afx/win/afxdlg.h"

#include <deque>
#include <functional>
#include <vector>

namespace afx::test {

class ModalScript {
 public:
  using Step = std::function<void(CDialog& dlg)>;

  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  ModalScript& expect(UINT templateId, Step step);
  //! Template ids of the dialogs seen, in order.
  const std::vector<UINT>& seen() const { return m_seen; }

  // Helpers for steps: they act through the real routing of the dialog.
  static void setText(CWnd& dlg, int id, PCXSTR text);
  static void check(CWnd& dlg, int id, int state);
  //! Selects item `index` and notifies the dialog with CBN_SELCHANGE.
  static void selectCombo(CWnd& dlg, int id, int index);
  //! BN_CLICKED from button `id` to the dialog (WM_COMMAND with the button's handle).
  static void click(CWnd& dlg, int id);
  //! A key press at the focus window: pre-translated (dialog keys) and dispatched as a queued key would be.
  static void pressKey(UINT vk);

 private:
  struct Expected {
    UINT templateId;
    Step step;
  };
  void run(CWnd& wnd);
  std::deque<Expected> m_script;
  std::vector<UINT> m_seen;
  std::function<void(CWnd&)> m_previous;
};

}  // namespace afx::test
