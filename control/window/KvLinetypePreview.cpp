// The linetype preview: its scale, the line it draws, and the boxes' order of names.
#include "control/window/KvLinetypePreview.h"

#include "control/window/KvSymbolTableIds.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDrawToDc.h"
#include "drawing/entities/KcDbLine.h"

#include <cmath>
#include <memory>

double KvLinetypeDashSum(const KcDbLinetypeTableRecord& record) {
  double sum = 0;
  for (int i = 0; i < record.numDashes(); ++i) {
    sum += std::fabs(record.dashLengthAt(i));
  }
  return sum;
}

double KvLinetypePreviewScale(double dashSum, double ltscale, double width) {
  const double base = ltscale != 0 ? 1.0 / ltscale : 1.0;
  return dashSum > width ? base * width / dashSum : base;
}

std::vector<CString> KvLinetypeBoxNames(KcDbDatabase* database) {
  static const char16_t* const kFirst[] = {u"ByLayer", u"ByBlock", u"Continuous"};
  bool present[3] = {false, false, false};
  std::vector<CString> rest;
  for (const KcDbObjectId& id : KvSymbolTableIds<KcDbLinetypeTable>(database)) {
    KcDbObjectPointer<KcDbLinetypeTableRecord> record(id, KcDb::kForRead);
    CString name;
    if (record.openStatus() != Kcad::eOk || record->getNameEx(name) != Kcad::eOk) {
      continue;
    }
    bool first = false;
    for (int i = 0; i < 3; ++i) {
      if (name.CompareNoCase(kFirst[i]) == 0) {
        present[i] = first = true;
      }
    }
    if (!first) {
      rest.push_back(name);
    }
  }
  std::vector<CString> names;
  for (int i = 0; i < 3; ++i) {
    if (present[i]) {
      names.emplace_back(kFirst[i]);
    }
  }
  names.insert(names.end(), rest.begin(), rest.end());
  return names;
}

KcDbObjectId KvLinetypeByName(KcDbDatabase* database, const CString& name) {
  KcDbSymbolTablePointer<KcDbLinetypeTable> table(database, KcDb::kForRead);
  KcDbObjectId id;
  if (table.openStatus() != Kcad::eOk || name.IsEmpty() || table->getAt(name.GetString(), id, true) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return id;
}

bool KvDrawLinetypePreview(CDC* dc, int width, int height, KcDbDatabase* database, const KcDbObjectId& linetype,
                           std::uint32_t background) {
  if (dc == nullptr || database == nullptr || width <= 0 || height <= 0) {
    return false;
  }
  double sum = 0;
  {
    KcDbObjectPointer<KcDbLinetypeTableRecord> record(linetype, KcDb::kForRead, true);
    if (record.openStatus() != Kcad::eOk) {
      return false;
    }
    sum = KvLinetypeDashSum(*record.object());
  }
  const double middle = height / 2.0;
  auto line = std::make_unique<KcDbLine>(KcGePoint3d(0, middle, 0), KcGePoint3d(width, middle, 0));
  line->setLinetypeScale(KvLinetypePreviewScale(sum, database->ltscale(), width));
  line->setColorIndex(7);
  line->setLinetype(linetype);
  // The line is in no database: the exported DrawEntityToDc refuses such an entity, its body does not.
  return Kv::DrawEntityToDcImp(line.get(), width, height, dc, database, &background, 0, 0, width, height);
}
