// The definitions of what PopupMenuScript.h declares (described there).
#include "afx/test/win/PopupMenuScript.h"

#include <gtest/gtest.h>

namespace afx::test {

PopupMenuScript::PopupMenuScript() {
  m_previous = AfxSetPopupMenuHook([this](CMenu& menu, UINT flags, CPoint pt, CWnd*) -> std::optional<UINT> {
    Popup popup{flags, pt, {}};
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
      CString text;
      menu.GetMenuString(i, text, MF_BYPOSITION);
      popup.items.push_back(text);
    }
    m_popups.push_back(popup);
    if (m_answers.empty()) {
      ADD_FAILURE() << "a popup menu appeared without a scripted answer";
      return 0u;
    }
    const UINT id = m_answers.front();
    m_answers.pop_front();
    return id;
  });
}

PopupMenuScript::~PopupMenuScript() {
  AfxSetPopupMenuHook(m_previous);
  EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted popup answers were not used";
}

PopupMenuScript& PopupMenuScript::choose(UINT id) {
  m_answers.push_back(id);
  return *this;
}

}  // namespace afx::test
