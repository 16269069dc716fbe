// The multi-line text editor's numbers: the definitions of what KvMTextHeights.h declares (described
// there).
#include "plugins/inspector/KvMTextHeights.h"

#include "control/api/KvStrList.h"
#include "control/api/Tarvo.h"

#include <cstdlib>

namespace KvMTextHeights {
namespace {

// Works out the multi-line text editor's numbers from plain texts and values, without touching a
// window. Texts pass through IsNumber before NumberOf, so an entry that is no number is left out
// rather than counted as 0. OnOk goes through the height list once and builds the list to
// remember, the largest height and the size map together.
constexpr double kZeroHeight = 1e-10;
constexpr double kShownHeight = 9.0;

bool IsNumber(const CString& text) { return !text.IsEmpty() && Tarvo::IsNumerical(text.GetString()); }

double NumberOf(const CString& text) { return std::strtod(text.ToUtf8().GetString(), nullptr); }

}  // namespace

double EditorZoom(double textHeight) {
  // A height of 4.5 gives a zoom of 2, so height times zoom is 9; a zero height is replaced by 1
  // and gives 9 instead of a division by zero.
  return kShownHeight / (Tarvo::IsZero(textHeight, kZeroHeight) ? 1.0 : textHeight);
}

CString HeightText(double height) {
  CString text;
  text.Format(u"%.6lf", height);
  return text;
}

std::vector<double> RememberedHeights(const CString& list) {
  std::vector<double> heights;
  const KvStrList items(list);
  for (int i = 0; i < items.GetCount(); ++i) {
    const CString item = items.GetStrAt(i);
    if (IsNumber(item)) {
      heights.push_back(NumberOf(item));
    }
  }
  return heights;
}

OkValues OnOk(const std::vector<Entry>& entries, const CString& fieldText, const CString& chosenText, double textHeight,
              bool singleHeight) {
  OkValues values;
  values.maxHeight = textHeight;
  values.singleHeight = textHeight;
  if (singleHeight && IsNumber(chosenText)) {
    values.singleHeight = NumberOf(chosenText);
  }
  // The field's text goes first in the remembered list: field "3" with entries "2.5" and "5" gives
  // "3,2.5,5". Duplicates are kept.
  if (IsNumber(fieldText)) {
    values.remembered = fieldText;
  }
  for (const Entry& entry : entries) {
    if (!IsNumber(entry.text)) {
      continue;
    }
    const double height = NumberOf(entry.text);
    values.remembered += values.remembered.IsEmpty() ? entry.text : u"," + entry.text;
    if (height > values.maxHeight) {
      values.maxHeight = height;
    }
    // emplace leaves an existing key alone, which is why the first entry of a shown size wins. In
    // single-height mode every size maps to the same height.
    values.sizes.emplace(entry.shown, singleHeight ? values.singleHeight : height);
  }
  return values;
}

// Ten characters at a height of 2.5 give 500; empty contents give 0.
double WidthFor(const CString& contents, double maxHeight) { return contents.GetLength() * maxHeight * 2.0 * 10.0; }

}  // namespace KvMTextHeights
