// The arrowhead kinds and their lookups by block name.
#include "plugins/edit/KvArrowHeadTable.h"

#include <array>
#include <map>

namespace KvArrowHeadTable {
namespace {

// clang-format off
constexpr std::array<Entry, 20> kEntries = {{
    {"KvArrowHeadComboBox_T1", u"实心闭合", u"Solid closed", u"_closefilled", 4035},
    {"KvArrowHeadComboBox_T2", u"空心闭合", u"Hollow closed", u"_closedblank", 4002},
    {"KvArrowHeadComboBox_T3", u"闭合", u"closed", u"_closed", 4036},
    {"KvArrowHeadComboBox_T4", u"点", u"point", u"_dot", 4038},
    {"KvArrowHeadComboBox_T5", u"建筑标记", u"Building mark", u"_archtick", 4039},
    {"KvArrowHeadComboBox_T6", u"倾斜", u"tilt", u"_oblique", 4040},
    {"KvArrowHeadComboBox_T7", u"打开", u"Open", u"_open", 4041},
    {"KvArrowHeadComboBox_T8", u"指示原点", u"Indicating origin", u"_origin", 4042},
    {"KvArrowHeadComboBox_T9", u"指示原点2", u"Indicating origin2", u"_origin2", 4043},
    {"KvArrowHeadComboBox_T10", u"直角", u"Right angle", u"_open90", 4044},
    {"KvArrowHeadComboBox_T11", u"30 度角", u"30 degree angle", u"_open30", 4045},
    {"KvArrowHeadComboBox_T12", u"小点", u"smaller", u"_dotsmall", 4046},
    {"KvArrowHeadComboBox_T13", u"空心点", u"Hollow point", u"_dotblank", 4047},
    {"KvArrowHeadComboBox_T14", u"空心小点", u"Hollow dots", u"_small", 4048},
    {"KvArrowHeadComboBox_T15", u"方框", u"Box", u"_boxblank", 4049},
    {"KvArrowHeadComboBox_T16", u"实心方框", u"Solid box", u"_boxfilled", 4050},
    {"KvArrowHeadComboBox_T17", u"基准三角形", u"Base triangle", u"_datumblank", 4052},
    {"KvArrowHeadComboBox_T18", u"实心基准三角形", u"Solid datum triangle", u"_datumfilled", 4051},
    {"KvArrowHeadComboBox_T19", u"积分", u"integral", u"_integral", 4053},
    {"KvArrowHeadComboBox_T20", u"无", u"without", u"_none", 4054},
}};
// clang-format on

const std::map<CString, int>& NameMap() {
  // Built on the first call and kept for the rest of the run. The keys are the block names exactly
  // as spelled in the table, so these must stay lower case: IndexOf lower-cases what it looks up
  // and would miss any other spelling.
  static const std::map<CString, int> names = [] {
    std::map<CString, int> map;
    for (int i = 0; i < static_cast<int>(kEntries.size()); ++i) {
      map.emplace(CString(kEntries[i].block), i);
    }
    return map;
  }();
  return names;
}

}  // namespace

// The span views a constant array of static lifetime, so it stays valid for the whole run. An
// entry's position in it is the index that IndexOf returns and BlockOf takes.
std::span<const Entry> Entries() { return kEntries; }

// Works on a lower-cased copy: "_ClosedBlank" gives 1, the empty name gives 0, and "closedblank"
// without its underscore gives -1.
int IndexOf(const CString& name) {
  CString lower = name;
  lower.MakeLower();
  if (lower.IsEmpty()) {
    lower = u"_closefilled";
  }
  const auto found = NameMap().find(lower);
  return found != NameMap().end() ? found->second : -1;
}

// Searches the map by value. An index outside the table, such as the -1 from IndexOf, matches
// nothing and gives the empty string, so callers need no range check.
CString BlockOf(int index) {
  for (const auto& [block, entry] : NameMap()) {
    if (entry == index) {
      return block;
    }
  }
  return CString();
}

}  // namespace KvArrowHeadTable
