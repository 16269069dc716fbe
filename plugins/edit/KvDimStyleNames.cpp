// The dimension-style manager's names, delete checks and snapshot.
#include "plugins/edit/KvDimStyleNames.h"

#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/KvStyleTableWalk.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableIterator.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/more-entities/KvKcDbObjectIdStatistic.h"

#include "base/KvTextHelpers.h"

#include <functional>

namespace KvDimStyleNames {
namespace {

// The current style counts as used even when no object refers to it. Without a statistic only the
// current style is recognised as in use.
bool IsInUse(const KcDbObjectId& id, const InUse& inUse) {
  return id == inUse.current || (inUse.statistic != nullptr && inUse.statistic->IsHardReference(id));
}

// Binds the shared table walk to the dimension-style classes, so the collectors below pass only
// what to do with a record. The record reference is meant for use during the visit; the collectors
// copy the name out.
bool EachStyle(const std::function<void(const KcDbDimStyleTableRecord&)>& visit) {
  return KvStyleTableWalk::EachStyle<KcDbDimStyleTable, KcDbDimStyleTableIterator, KcDbDimStyleTableRecord>(visit);
}

}  // namespace

bool collectDimStyleNames(std::vector<CString>& names, bool all, const InUse& inUse) {
  bool found = false;
  EachStyle([&](const KcDbDimStyleTableRecord& record) {
    // Returning from the lambda skips this one record; the walk goes on with the next.
    if (!all && !IsInUse(record.objectId(), inUse)) {
      return;
    }
    CString name;
    record.getNameEx(name);
    names.push_back(name);
    found = true;
  });
  return found;
}

void collectDimStyleNameSet(std::set<CString>& names, bool lowerCase) {
  EachStyle([&](const KcDbDimStyleTableRecord& record) {
    CString name;
    record.getNameEx(name);
    if (lowerCase) {
      name.MakeLower();
    }
    names.insert(name);
  });
}

// The names are collected once, before the loop, and compared with their letter case kept. With
// "样式 0" and "样式 2" present, number 0 is rejected and "样式 1" is returned, so gaps are filled
// first.
CString nextFreeDimStyleName() {
  std::set<CString> names;
  collectDimStyleNameSet(names, false);
  const CString format = KvEditTexts::Text("CDimsetNewDialog_T1", u"样式 %d", u"Style %d");
  // The loop has no upper bound of its own. It ends because the set is finite and each number
  // gives a different text, which requires the format to keep its %d.
  for (int number = 0;; ++number) {
    CString proposal = KvT::Format(format.GetString(), number);
    if (names.count(proposal) == 0) {
      return proposal;
    }
  }
}

// Both sides are lower-cased, the set by the collector and the typed name here. Lowering only one
// of them would miss names that contain capitals.
bool isDimStyleNameTaken(const CString& name) {
  std::set<CString> names;
  collectDimStyleNameSet(names, true);
  CString lower = name;
  lower.MakeLower();
  return names.count(lower) != 0;
}

// The use check comes before the record is opened, so a style in use is reported as kInUse even if
// it could not be opened or is named "Standard".
DeleteCheck checkDimStyleDelete(const KcDbObjectId& style, const InUse& inUse) {
  if (IsInUse(style, inUse)) {
    return DeleteCheck::kInUse;
  }
  KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return DeleteCheck::kNotOpen;
  }
  CString name;
  record->getNameEx(name);
  return name.CompareNoCase(u"standard") == 0 ? DeleteCheck::kStandard : DeleteCheck::kAllowed;
}

}  // namespace KvDimStyleNames

// The filer kind and version are fixed here once, so Take and Restore handle the data in the same
// format.
KvDimStyleSnapshot::KvDimStyleSnapshot() : m_filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent) {}

bool KvDimStyleSnapshot::Take(const KcDbObjectId& style) {
  KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  record->dwgOut(&m_filer);
  // Set only after the record has been filed out, so a Take that could not open its style does not
  // by itself enable Restore.
  m_taken = true;
  return true;
}

bool KvDimStyleSnapshot::Restore(const KcDbObjectId& target) {
  // Without this check the target would be read from a filer that holds no style.
  if (!m_taken) {
    return false;
  }
  KcDbObjectPointer<KcDbDimStyleTableRecord> record(target, KcDb::kForWrite);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  // Filing out leaves the position behind the data. Going back to the start makes dwgIn read from
  // the first field, and lets the same snapshot be restored more than once.
  m_filer.seek(0, 0);
  record->dwgIn(&m_filer);
  return true;
}
