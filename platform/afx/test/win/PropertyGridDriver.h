// Test double for the property grid: reads items (name, value text, options, editing switch, enabled,
// bold) and drives editing through the grid's own paths: a click on the value column, typed characters
// and Enter sent to the in-place editor, a choice in the drop-down announced as the drop-down does, a
// click on an item's button.
#pragma once

#include "afx/propgrid/afxpropertygridctrl.h"

#include <vector>

namespace afx::test {

class PropertyGridDriver {
 public:
  explicit PropertyGridDriver(CMFCPropertyGridCtrl& grid) : m_grid(grid) {}

  //! The value as the grid shows it.
  static CString valueText(CMFCPropertyGridProperty& item) { return item.FormatProperty(); }
  static std::vector<CString> options(const CMFCPropertyGridProperty& item);
  bool bold(const CMFCPropertyGridProperty& item) const { return m_grid.IsDrawnBold(&item) != FALSE; }

  //! Scrolls `item` into view and clicks its value column; TRUE when the in-place editor opened.
  bool beginEdit(CMFCPropertyGridProperty& item);
  //! Selects the editor's text and types `text` into it character by character (WM_CHAR), as a user
  //! would; a read-only editor keeps its text. Returns the editor's text afterwards.
  CString typeValue(CMFCPropertyGridProperty& item, PCXSTR text);
  //! Presses Enter in the editor and runs the queue (the grid ends editing from a posted message).
  void pressEnter(CMFCPropertyGridProperty& item);
  //! Selects `option` in the item's drop-down and sends the drop-down's CBN_SELENDOK to the grid;
  //! false when editing could not start or the option is not listed.
  bool chooseOption(CMFCPropertyGridProperty& item, PCXSTR option);
  //! Clicks the middle of the item's button (the click is sent after the queue was run).
  bool clickButton(CMFCPropertyGridProperty& item);

 private:
  static void pump();
  void click(CPoint point);
  CMFCPropertyGridCtrl& m_grid;
};

}  // namespace afx::test
