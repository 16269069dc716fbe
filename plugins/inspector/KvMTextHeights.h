// The numbers of the multi-line text editor that need no window: the editor's zoom for a text's
// height, the texts of the height list, the remembered list of heights, what OK makes of the list
// (the list to remember, the largest height, the map from shown size to height) and the width a new
// text gets from its contents.
#pragma once

#include "afx/core/afxstr.h"

#include <map>
#include <vector>

namespace KvMTextHeights {

inline constexpr XCHAR kSection[] = u"MTextEditDialog";
inline constexpr XCHAR kEntry[] = u"MTextEditDialog_TextHeight";
inline constexpr XCHAR kDefaultList[] = u"2.5000";

//! 9 / h, with 1 for a height of 0 (within 1e-10): the text's own height shows at one size.
double EditorZoom(double textHeight);
//! A height as the list shows it ("%.6lf").
CString HeightText(double height);
//! The heights of a remembered list (comma-separated), each entry that is a non-empty number, in order.
std::vector<double> RememberedHeights(const CString& list);

//! One entry of the height list: its text and its item data (the editor's size for it).
struct Entry {
  CString text;
  long shown = 0;
};

//! What OK takes from the height list.
struct OkValues {
  CString remembered;            //!< the list to remember (empty: write nothing)
  double maxHeight = 0;          //!< the largest listed height, at least the text's
  double singleHeight = 0;       //!< the one height in single-height mode, else the text's
  std::map<long, double> sizes;  //!< shown size -> height (the first entry of a size wins)
};
//! `fieldText`: the height field's text; `chosenText`: the selected entry's text (the field's when
//! nothing is selected), read only in single-height mode.
OkValues OnOk(const std::vector<Entry>& entries, const CString& fieldText, const CString& chosenText, double textHeight,
              bool singleHeight);

//! The width of a new text: characters of the contents (format codes included) x largest height x 20.
double WidthFor(const CString& contents, double maxHeight);

}  // namespace KvMTextHeights
