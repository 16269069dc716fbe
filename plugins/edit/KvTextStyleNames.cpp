// The text-style manager's names and delete checks.
#include "plugins/edit/KvTextStyleNames.h"

#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/KvStyleTableWalk.h"

#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableIterator.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/more-entities/KvKcDbObjectIdStatistic.h"

#include "base/KvTextHelpers.h"

#include <set>

namespace KvTextStyleNames {

namespace {

// Answers the text-style manager's questions about names by walking the text style table again on
// each call, so no list is kept that could go stale. Listing and name checks share this one walk,
// and listing and the delete check share one test of use. Names are compared in lower case on both
// sides, so a proposed name also passes the check for taken names.
bool EachStyle(const std::function<void(const KcDbTextStyleTableRecord&)>& visit) {
  return KvStyleTableWalk::EachStyle<KcDbTextStyleTable, KcDbTextStyleTableIterator, KcDbTextStyleTableRecord>(visit);
}

// Without a statistic just the current style counts as in use; with one, a hard reference is
// enough.
bool IsInUse(const KcDbObjectId& id, const InUse& inUse) {
  return id == inUse.current || (inUse.statistic != nullptr && inUse.statistic->IsHardReference(id));
}

std::set<CString> LowerNames() {
  std::set<CString> names;
  EachStyle([&](const KcDbTextStyleTableRecord& record) {
    CString name;
    record.getNameEx(name);
    name.MakeLower();
    names.insert(name);
  });
  return names;
}

}  // namespace

std::vector<CString> collectTextStyleNames(bool all, const InUse& inUse) {
  std::vector<CString> names;
  EachStyle([&](const KcDbTextStyleTableRecord& record) {
    if (all || IsInUse(record.objectId(), inUse)) {
      CString name;
      record.getNameEx(name);
      names.push_back(name);
    }
  });
  return names;
}

CString nextFreeTextStyleName() {
  const std::set<CString> names = LowerNames();
  const CString format = KvEditTexts::Text("CNewTextStyleDialog_T3", u"样式 %d", u"Style %d");
  // Numbers are tried upwards and compared in lower case, but the proposal keeps its own case:
  // with "STYLE 0" and "style 1" present, "Style %d" gives "Style 2". The language text has to
  // keep its %d, because the changing number is what ends the loop.
  for (int number = 0;; ++number) {
    const CString proposal = KvT::Format(format.GetString(), number);
    CString lower = proposal;
    lower.MakeLower();
    if (names.count(lower) == 0) {
      return proposal;
    }
  }
}

bool isTextStyleNameTaken(const CString& name) {
  CString lower = name;
  lower.MakeLower();
  return LowerNames().count(lower) != 0;
}

DeleteCheck checkTextStyleDelete(const KcDbObjectId& style, const InUse& inUse) {
  // Tested before the record is opened, so a "standard" style that is in use reports kInUse and
  // not kStandard.
  if (IsInUse(style, inUse)) {
    return DeleteCheck::kInUse;
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> record(style, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return DeleteCheck::kNotOpen;
  }
  CString name;
  record->getNameEx(name);
  return name.CompareNoCase(u"standard") == 0 ? DeleteCheck::kStandard : DeleteCheck::kAllowed;
}

}  // namespace KvTextStyleNames
