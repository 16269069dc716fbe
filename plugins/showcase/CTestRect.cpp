// CTestRect: the definitions of what CTestRect.h declares (described there).
#include "plugins/showcase/CTestRect.h"

#include "plugins/showcase/EntityDrawing.h"
#include "plugins/showcase/ShowcaseClasses.h"

#include "base/KvConstants.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/runtime/KcDbExtents.h"

#include "geometry/KcGeMatrix3d.h"

#include <new>

namespace {

constexpr double kPolylineWidth = 2.0;
constexpr double kDimensionTextHeight = 0.3;
constexpr double kDimensionScale = 20.0;
//! The dimension line lies this many text heights times the scale away (12 drawing units).
constexpr double kDimensionOffset = kDimensionTextHeight * 40.0;
constexpr double kQuarterTurn = KvConst::kHalfPi;

// Yields a null id when no drawing is current, and SideDimension passes that on as it is. The
// style comes from the current drawing, not from the database the rectangle may belong to.
KcDbObjectId CurrentDimensionStyle() {
  KcDbDatabase* database = Kv::kcdbCurDwg();
  return database != nullptr ? database->dimstyle() : KcDbObjectId();
}

//! The dimension from `from` to `to` with its line a quarter turn (about `axis`) away from the side.
KcDbAlignedDimension* SideDimension(const KcGePoint3d& from, const KcGePoint3d& to, const KcGeVector3d& axis,
                                    bool heightFirst) {
  // A side of zero length can't be normalized, so the vector stays zero and the dimension line
  // point falls on the side's own midpoint.
  KcGeVector3d away = to - from;
  if (away.length() > 0.0) {
    away.normalize();
  }
  // For corners (0,0) and (100,50), the side to (0,50) has direction (0,1). A quarter turn about
  // +Z makes it (-1,0), so the dimension line passes through (-12,25).
  away.rotateBy(kQuarterTurn, axis);
  const KcGePoint3d middle = from + (to - from) * 0.5;
  auto* dimension = new KcDbAlignedDimension(from, to, middle + away * kDimensionOffset, nullptr);
  if (heightFirst) {
    dimension->setDimtxt(kDimensionTextHeight);
    dimension->setDimensionStyle(CurrentDimensionStyle());
  } else {
    dimension->setDimensionStyle(CurrentDimensionStyle());
    dimension->setDimtxt(kDimensionTextHeight);
  }
  dimension->setDimscale(kDimensionScale);
  return dimension;
}

}  // namespace

SHOWCASE_DEFINE_MEMBERS(CTestRect, u"CTestRect")

KcRxClass* CTestRect::registerClass() {
  return Showcase::RegisterEntityClass({u"CTestRect", u"TestRect", u"TarvoObj TestRect Custom Entity"}, &create,
                                       gpDesc);
}

// A failed allocation gives null here instead of an exception.
KcRxObject* CTestRect::create() { return new (std::nothrow) CTestRect(); }

KcGePoint3d CTestRect::point1() const {
  assertReadEnabled();
  return m_point1;
}

void CTestRect::setPoint1(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_point1 = point;
}

KcGePoint3d CTestRect::point2() const {
  assertReadEnabled();
  return m_point2;
}

void CTestRect::setPoint2(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_point2 = point;
}

bool CTestRect::worldDraw(KcGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return Showcase::DrawExploded(*this, worldDraw);
}

Kcad::ErrorStatus CTestRect::dwgOutFields(KcDbDwgFiler* filer) const {
  assertReadEnabled();
  // dwgInFields makes the same test. If the two differed, reading would start at the wrong item
  // and every later value would shift.
  if (Showcase::CarriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  // The version, first corner and second corner go out in the order dwgInFields takes them, so a
  // change to one method needs the same change in the other.
  filer->writeInt32(kRecordVersion);
  filer->writePoint3d(m_point1);
  filer->writePoint3d(m_point2);
  return Kcad::eOk;
}

Kcad::ErrorStatus CTestRect::dwgInFields(KcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (Showcase::CarriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  std::int32_t version = 0;
  // Reading the version moves the filer on to the corners; its value selects nothing, and the
  // corners are read the same way whatever it is.
  filer->readInt32(&version);
  filer->readPoint3d(&m_point1);
  filer->readPoint3d(&m_point2);
  return Kcad::eOk;
}

Kcad::ErrorStatus CTestRect::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  assertReadEnabled();
  // The order of these two appends fixes the grip indices: moveGripPointsAt takes 0 as the first
  // corner and 1 as the second.
  points.append(m_point1);
  points.append(m_point2);
  return Kcad::eOk;
}

Kcad::ErrorStatus CTestRect::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  assertWriteEnabled();
  // An empty list has no first index to read, so it ends here as a success with nothing moved.
  if (indices.length() == 0) {
    return Kcad::eOk;
  }
  if (indices[0] == 0) {
    m_point1 += offset;
  } else if (indices[0] == 1) {
    m_point2 += offset;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus CTestRect::getGeomExtents(KcDbExtents& extents) const {
  assertReadEnabled();
  extents.set(m_point1, m_point2);
  return Kcad::eOk;
}

Kcad::ErrorStatus CTestRect::explode(KcArray<void*>& entities) const {
  assertReadEnabled();
  // Each derived corner takes x from one stored corner and y from the other: (0,0) and (100,50)
  // give (0,50) and (100,0).
  const KcGePoint3d corner12(m_point1.x, m_point2.y, 0.0);
  const KcGePoint3d corner21(m_point2.x, m_point1.y, 0.0);
  auto* outline = new KcDbPolyline();
  // The corners follow the perimeter; putting the two stored corners next to each other would make
  // the outline cross itself.
  for (const KcGePoint3d& corner : {m_point1, corner12, m_point2, corner21}) {
    outline->addVertexAt(outline->numVerts(), corner, 0.0);
  }
  // Closing adds the fourth side, so the first corner isn't repeated as a vertex.
  outline->setClosed(true);
  outline->setConstantWidth(kPolylineWidth);
  entities.append(outline);
  entities.append(SideDimension(m_point1, corner12, KcGeVector3d::kZAxis, false));
  // The axis is reversed because this side runs along x: (1,0) turned about -Z becomes (0,-1),
  // below the rectangle. Both dimensions lie outside when the second corner is above and right of
  // the first, or below and left of it.
  entities.append(SideDimension(m_point1, corner21, -KcGeVector3d::kZAxis, true));
  return Kcad::eOk;
}
