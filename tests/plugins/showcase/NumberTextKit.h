// Number texts as the numbered-region functions write them, made by hand for the functions that
// read them: the number centred at a point, 0.8 high, with its "Number" item and its "Regon" outline.
#pragma once

#include "tests/drawing/EntityTestKit.h"

#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvResultList.h"

#include <cstdint>
#include <vector>

namespace kvtest {

inline KcDbText* NewNumberText(std::int32_t number, const KcGePoint3d& at, const std::vector<KcGePoint3d>& outline) {
  CString digits;
  digits.Format(u"%d", number);
  auto* text = new KcDbText(at, digits.GetString(), KcDbObjectId(), 0.8, 0.0);
  text->setHorizontalMode(KcDb::kTextCenter);
  text->setVerticalMode(KcDb::kTextVertMid);
  text->setAlignmentPoint(at);
  resbuf* numberData = Kv::kcutBuildList(1001, u"Number", 1071, number, 0);
  text->setXData(numberData);
  Kv::kcutRelRb(numberData);
  resbuf* head = Kv::kcutBuildList(1001, u"Regon", 0);
  resbuf* tail = head;
  for (const KcGePoint3d& p : outline) {
    const double xyz[3] = {p.x, p.y, p.z};
    tail->rbnext = Kv::kcutBuildList(1010, xyz, 0);
    tail = tail->rbnext;
  }
  text->setXData(head);
  Kv::kcutRelRb(head);
  return text;
}

//! The triangle (-5, -5), (5, -5), (0, 5) about the point.
inline std::vector<KcGePoint3d> TriangleAbout(const KcGePoint3d& at) {
  return {KcGePoint3d(at.x - 5, at.y - 5, 0), KcGePoint3d(at.x + 5, at.y - 5, 0), KcGePoint3d(at.x, at.y + 5, 0)};
}

}  // namespace kvtest
