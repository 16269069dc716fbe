// Test double: answers popup menus (CMenu::TrackPopupMenu) from a script without showing them, and
// records every popup.
#pragma once

#include "afx/win/afxmenu.h"

#include <deque>
#include <vector>

namespace afx::test {

//! Installs itself as the popup hook; the destructor restores the previous one. A popup without a
//! scripted answer, and answers left over at the end, fail the current test.
class PopupMenuScript {
 public:
  struct Popup {
    UINT flags;
    CPoint pt;
    std::vector<CString> items;  //!< item texts in order (separators empty)
  };

  PopupMenuScript();
  ~PopupMenuScript();
  PopupMenuScript(const PopupMenuScript&) = delete;
  PopupMenuScript& operator=(const PopupMenuScript&) = delete;

  //! The next popup chooses `id` (0: dismissed).
  PopupMenuScript& choose(UINT id);
  const std::vector<Popup>& popups() const { return m_popups; }

 private:
  std::deque<UINT> m_answers;
  std::vector<Popup> m_popups;
  AfxPopupMenuHook m_previous;
};

}  // namespace afx::test
