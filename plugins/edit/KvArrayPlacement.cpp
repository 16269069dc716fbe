// Array placement. Copies are made with the edit commands' copy step (a multi-line text moves
// through its inner transformation), each opened source closed before the next.
#include "plugins/edit/KvArrayPlacement.h"

#include "plugins/edit/KvEditTexts.h"

#include "base/KvConstants.h"
#include "control/api/Tarvo.h"
#include "control/commands/KvEditSteps.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGeVector3d.h"

#include <algorithm>

using KvEditTexts::Text;

namespace {

using KvConst::kPi;

// Places rectangular and polar arrays by copying the chosen entities into the current space, and
// reconciles the polar page's count, fill angle and item angle. The sources stay where they are
// and count as the first item, so only the remaining items are copied. Both array functions build
// one matrix for each item and pass it to CopyAll while the space is open for write. Angles are in
// degrees until Rotation converts them.
double Radians(double degrees) { return degrees * kPi / 180.0; }

KcGeMatrix3d Rotation(double degrees, const KcGePoint3d& centre) {
  KcGeMatrix3d m;
  m.setToRotation(Radians(degrees), KcGeVector3d::kZAxis, centre);
  return m;
}

KcGeMatrix3d Translation(const KcGeVector3d& by) {
  KcGeMatrix3d m;
  m.setToTranslation(by);
  return m;
}

//! Copies every entity of `ids` into `space`, moved by `matrix`; the copies' ids.
KcArray<KcDbObjectId> CopyAll(const KcArray<KcDbObjectId>& ids, KcDbBlockTableRecord* space,
                              const KcGeMatrix3d& matrix) {
  KcArray<KcDbObjectId> copies;
  KcDbDatabase* database = space->database();
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> source(ids[i], KcDb::kForRead);
    // A source that does not open is skipped, so the returned list can be shorter than `ids` and
    // its positions need not match.
    if (source.openStatus() != Kcad::eOk) {
      continue;
    }
    // New for each source and each item, so no copy sees the id pairs of an earlier one.
    KcDbIdMapping mapping;
    mapping.setOrigDb(database);
    mapping.setDestDb(database);
    const KcDbObjectId copy = KvEditSteps::CopyInto(source.object(), space, mapping, matrix);
    if (!copy.isNull()) {
      copies.append(copy);
    }
  }
  return copies;
}

KcDbExtents ExtentsOf(const KcArray<KcDbObjectId>& ids) {
  KcDbExtents box;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    KcDbExtents extents;
    if (entity.openStatus() == Kcad::eOk && entity->getGeomExtents(extents) == Kcad::eOk && extents.IsValid()) {
      // The first valid extents replace the empty box and later ones extend it; if there are none,
      // the box returned is still invalid, which callers test.
      box.IsValid() ? box.addExt(extents) : void(box = extents);
    }
  }
  return box;
}

KcGePoint3d Centre(const KcDbExtents& box) {
  const KcGePoint3d a = box.minPoint(), b = box.maxPoint();
  return KcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
}

void TurnEach(const KcArray<KcDbObjectId>& ids, const KcGeMatrix3d& matrix) {
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      KvEditSteps::Transform(entity.object(), matrix);
    }
  }
}

}  // namespace

KcDbExtents getSelectionExtents(const KcArray<KcDbObjectId>& ids) {
  const KcDbExtents box = ExtentsOf(ids);
  if (!box.IsValid()) {
    Tarvo::KvMessageBox(Text("ID_ARRAY_FAILED", u"提取阵列对象的外包框失败!"), 0, nullptr);
  }
  return box;
}

void makeRectArray(const KcArray<KcDbObjectId>& ids, std::int32_t rows, std::int32_t columns, double rowOffset,
                   double columnOffset, double angle) {
  const KcDbExtents box = getSelectionExtents(ids);
  // The corner from which the array grows: the minimum side for a positive offset, the maximum
  // side otherwise.
  const KcGePoint3d base(columnOffset > 0 ? box.minPoint().x : box.maxPoint().x,
                         rowOffset > 0 ? box.minPoint().y : box.maxPoint().y, 0);
  const KcGeMatrix3d turn = Rotation(angle, base);
  KcDbDatabase* database = KvEditSteps::WorkingDatabase();
  if (database == nullptr) {
    return;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForWrite);
  if (space.openStatus() != Kcad::eOk) {
    return;
  }
  for (std::int32_t i = 0; i < rows; ++i) {
    for (std::int32_t j = 0; j < columns; ++j) {
      // Cell (0,0) is the sources themselves.
      if (i == 0 && j == 0) {
        continue;
      }
      KcGePoint3d at(base.x + j * columnOffset, base.y + i * rowOffset, 0);
      // Turns the cell's position, not the entities. With base (10,10), column offset 20 and angle
      // 90, cell i=0, j=1 goes from (30,10) to (10,30), so its copies move by (0,20) and keep
      // their orientation.
      at.transformBy(turn);
      CopyAll(ids, space.object(), Translation(at - base));
    }
  }
}

void makePolarArray(const KcArray<KcDbObjectId>& ids, std::int32_t count, std::int32_t itemAngle, bool rotateItems,
                    const KcGePoint3d& centre) {
  KcDbDatabase* database = KvEditSteps::WorkingDatabase();
  if (database == nullptr || count < 2) {
    return;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForWrite);
  if (space.openStatus() != Kcad::eOk) {
    return;
  }
  for (std::int32_t k = 1; k < count; ++k) {
    const double a = static_cast<double>(k) * itemAngle;
    // The angle is negated, so items advance in the opposite sense to a positive angle in
    // makeRectArray. With count 4 and item angle 90, the copies are turned by -90, -180 and -270.
    const KcArray<KcDbObjectId> copies = CopyAll(ids, space.object(), Rotation(-a, centre));
    if (!rotateItems) {
      // Orientation is restored by turning the copies back by the same angle about the centre of
      // their common box: the group stays at its place on the circle but stands as the sources do.
      // Without valid extents there is no centre to turn about, and the copies stay rotated.
      const KcDbExtents box = ExtentsOf(copies);
      if (box.IsValid()) {
        TurnEach(copies, Rotation(a, Centre(box)));
      }
    }
  }
}

namespace {

constexpr std::uint32_t kFullTurn = 360;

bool CheckCount(KvPolarArrayValues& v, std::vector<CString>& messages) {
  if (v.count != 0 && v.count != UINT32_MAX) {
    return true;
  }
  CString text;
  text.Format(u"[项目总数]输入无效，请输入%u到%u之间的数", 0u, UINT32_MAX);
  messages.push_back(text);
  // Leaves a nonzero count, which the divisions in methods 0 and 1 rely on.
  v.count = 2;
  return false;
}

void CheckFill(KvPolarArrayValues& v, std::vector<CString>& messages) {
  // Afterwards fill lies between 1 and 360. Zero is reported and becomes 360, while larger values
  // are reduced silently: 450 becomes 90.
  if (v.fill == 0) {
    messages.push_back(u"[间隔角度]输入无效");
    v.fill = kFullTurn;
  } else if (v.fill > kFullTurn) {
    // A whole number of turns is one turn, not none.
    v.fill %= kFullTurn;
    if (v.fill == 0) {
      v.fill = kFullTurn;
    }
  }
}

void CheckItem(KvPolarArrayValues& v, std::vector<CString>& messages) {
  // The widest step at which all items fit in one turn. Method 2 does not check the count first,
  // hence the guard against dividing by zero.
  const std::uint32_t widest = v.count != 0 ? kFullTurn / v.count : kFullTurn;
  if (v.item != 0 && v.item <= v.fill && v.item <= widest) {
    return;
  }
  messages.push_back(u"[对象间隔角度]输入无效");
  // With count 4, fill 360 and item 120, the widest step is 90, so item becomes 90.
  v.item = std::min(v.fill, widest);
}

}  // namespace

// Corrects the values in place and returns the messages in the order of the checks. The method
// names which value is derived from the other two: 0 the item angle, 1 the fill, anything else the
// count.
std::vector<CString> UpdatePolarArrayValues(KvPolarArrayValues& v) {
  std::vector<CString> messages;
  const int method = v.method == 0 || v.method == 1 ? v.method : 2;
  if (method == 0) {
    CheckCount(v, messages);
    CheckFill(v, messages);
    // Whole degrees only: 360 over 7 items gives 51.
    v.item = v.fill / v.count;
  } else if (method == 1) {
    CheckCount(v, messages);
    CheckItem(v, messages);
    // Six items of 45 degrees give a fill of 270, whatever fill was passed in.
    const std::uint64_t fill = static_cast<std::uint64_t>(v.item) * v.count;
    if (fill > kFullTurn) {
      v.fill = kFullTurn;
      v.item = kFullTurn / v.count;
    } else {
      v.fill = static_cast<std::uint32_t>(fill);
    }
  } else {
    CheckFill(v, messages);
    CheckItem(v, messages);
    // A count above 360 makes the widest step 0, and CheckItem then sets item to 0; returning here
    // avoids dividing by it.
    if (v.item == 0) {
      messages.push_back(u"输入无效");
      return messages;
    }
    // The remainder is dropped: a fill of 360 with an item angle of 50 gives 7 items.
    v.count = v.fill / v.item;
  }
  return messages;
}
