// The viewport-table pass, both directions, and the view-coordinate conversion.
#include "dwgbridge/KvOptViewportTable.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptTableSupport.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KcDbViewportTableIterator.h"
#include "drawing/database/KcDbViewportTableRecord.h"

#include "base/KvConstants.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdError.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

//! Above this a value can be divided by (it is not zero or denormal).
constexpr double kDivisible = 1e-300;

//! Components of a direction or target read from the kit below this size are 0.
double snapSmall(double value) { return std::fabs(value) < KvConst::kZeroTol ? 0.0 : value; }

// The kit gives positions as points and increments as vectors; the two overloads let copyViewOd2Kc
// treat them alike.
KcGePoint2d point2d(const OdGePoint2d& p) { return KcGePoint2d(p.x, p.y); }
KcGePoint2d point2d(const OdGeVector2d& v) { return KcGePoint2d(v.x, v.y); }

void copyViewOd2Kc(const OdDbViewportTableRecord& kit, KcDbViewportTableRecord* record) {
  record->setLowerLeftCorner(point2d(kit.lowerLeftCorner()));
  record->setUpperRightCorner(point2d(kit.upperRightCorner()));
  record->setCenterPoint(point2d(kit.centerPoint()));
  record->setSnapBase(point2d(kit.snapBase()));
  record->setSnapIncrements(point2d(kit.snapIncrements()));
  record->setGridIncrements(point2d(kit.gridIncrements()));
  const OdGeVector3d& direction = kit.viewDirection();
  // Direction and target are the only values cleaned of tiny components; apart from the sign of
  // the twist, the others go over as they come.
  record->setViewDirection(KcGeVector3d(snapSmall(direction.x), snapSmall(direction.y), snapSmall(direction.z)));
  const OdGePoint3d& target = kit.target();
  record->setTarget(KcGePoint3d(snapSmall(target.x), snapSmall(target.y), snapSmall(target.z)));
  record->setHeight(kit.height());
  record->setWidth(kit.width());
  record->setLensLength(kit.lensLength());
  record->setFrontClipDistance(kit.frontClipDistance());
  record->setBackClipDistance(kit.backClipDistance());
  record->setSnapAngle(kit.snapAngle());
  // The two sides count the twist with opposite signs. copyRecordKc2Od negates it again, so 0.5 in
  // the kit is -0.5 in the program and 0.5 once more after a write.
  record->setViewTwist(-kit.viewTwist());
}

void copySwitchesOd2Kc(const OdDbViewportTableRecord& kit, KcDbViewportTableRecord* record) {
  record->setPerspectiveEnabled(kit.perspectiveEnabled());
  record->setFrontClipEnabled(kit.frontClipEnabled());
  record->setBackClipEnabled(kit.backClipEnabled());
  record->setUcsFollowMode(kit.ucsFollowMode());
  record->setFrontClipAtEye(kit.frontClipAtEye());
  record->setCircleSides(kit.circleSides());
  record->setFastZoomsEnabled(kit.fastZoomsEnabled());
  record->setIconEnabled(kit.iconEnabled());
  record->setIconAtOrigin(kit.iconAtOrigin());
  record->setSnapEnabled(kit.isSnapEnabled());
  record->setGridEnabled(kit.isGridEnabled());
  // The cast carries the bare number over, so it relies on both enumerations numbering their modes
  // alike.
  record->setRenderMode(static_cast<KcDbAbstractViewTableRecord::RenderMode>(kit.renderMode()));
  record->setDefaultLightingOn(kit.isDefaultLightingOn());
  record->setDefaultLightingType(kit.defaultLightingType());
  record->setGridAdaptive(kit.isGridAdaptive());
  record->setGridBoundToLimits(kit.isGridBoundToLimits());
  record->setGridFollow(kit.isGridFollow());
  record->setGridSubdivisionRestricted(kit.isGridSubdivisionRestricted());
  record->setGridMajor(static_cast<std::int16_t>(kit.gridMajor()));
  record->setSnapPair(kit.snapIsoPair());
  OdGePoint3d origin;
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  kit.getUcs(origin, xAxis, yAxis);
  record->setUcs(KcGePoint3d(origin.x, origin.y, origin.z), KcGeVector3d(xAxis.x, xAxis.y, xAxis.z),
                 KcGeVector3d(yAxis.x, yAxis.y, yAxis.z));
  record->setBrightness(kit.brightness());
  record->setContrast(kit.contrast());
  record->setElevation(kit.elevation());
}

// Records are matched by name, erased ones included, and a match is revived and overwritten. When
// two kit records share a name, the later one's values therefore replace the earlier one's, and
// both kit ids map to the same program record.
void readRecord(KvOptDatabase& owner, KcDbViewportTable* table, const OdDbViewportTableRecord& kit) {
  const OdString& name = kit.getName();
  KcDbObjectPointer<KcDbViewportTableRecord> held;
  KcDbViewportTableRecord* record = nullptr;
  if (table->getAt(name.c_str(), record, KcDb::kForWrite, true) == Kcad::eOk && record) {
    record->erase(false);
    KvTableSupport::TakeKitHandle(owner, record, kit.getDbHandle());
  } else {
    record = new KcDbViewportTableRecord;
    record->setName(name.c_str());
  }
  // `held` owns the object until the method returns; `open` is the pointer used from here on,
  // whatever acquire leaves in `record`.
  KcDbViewportTableRecord* open = record;
  held.acquire(record);
  copyViewOd2Kc(kit, open);
  copySwitchesOd2Kc(kit, open);
  // A revived record already has an id and must not be added twice. A new one joins the table only
  // after its values are set, and if the table refuses it, no map entry is made.
  if (open->objectId().isNull() &&
      KvTableSupport::AddProgramRecord(owner, table, open, kit.getDbHandle()) != Kcad::eOk) {
    return;
  }
  owner.MapViewportOd2Kc(kit.objectId(), open->objectId());
}

//! Below 0.0001 or above 1e50: 1.
double kitSize(double size) { return size < 0.0001 || size > 1e50 ? 1.0 : size; }

// This carries fewer values than a read does: the corners, the render mode and the lighting, for
// example, are not touched, so the kit record keeps its own.
void copyRecordKc2Od(const KcDbViewportTableRecord& record, OdDbViewportTableRecord* kit) {
  const KcGePoint2d center = record.centerPoint();
  kit->setCenterPoint(OdGePoint2d(center.x, center.y));
  const KcGePoint2d snapBase = record.snapBase();
  kit->setSnapBase(OdGePoint2d(snapBase.x, snapBase.y));
  const KcGePoint2d snap = record.snapIncrements();
  kit->setSnapIncrements(OdGeVector2d(snap.x, snap.y));
  const KcGePoint2d grid = record.gridIncrements();
  kit->setGridIncrements(OdGeVector2d(grid.x, grid.y));
  const KcGeVector3d direction = record.viewDirection();
  kit->setViewDirection(OdGeVector3d(direction.x, direction.y, direction.z));
  const KcGePoint3d target = record.target();
  kit->setTarget(OdGePoint3d(target.x, target.y, target.z));
  // A size of 0, a negative one and 0.00005 all go out as 1.0, while 0.0001 and 297 pass
  // unchanged.
  kit->setHeight(kitSize(record.height()));
  kit->setWidth(kitSize(record.width()));
  kit->setLensLength(record.lensLength());
  kit->setFrontClipDistance(record.frontClipDistance());
  kit->setBackClipDistance(record.backClipDistance());
  kit->setSnapAngle(record.snapAngle());
  kit->setViewTwist(-record.viewTwist());
  kit->setIconEnabled(record.iconEnabled());
  kit->setIconAtOrigin(record.iconAtOrigin());
  kit->setSnapEnabled(record.snapEnabled());
  kit->setGridEnabled(record.gridEnabled());
  kit->setGridMajor(static_cast<OdUInt16>(record.gridMajor()));
  kit->setSnapIsoPair(record.snapPair());
  kit->setBrightness(record.brightness());
  kit->setContrast(record.contrast());
  kit->setElevation(record.elevation());
  KcGePoint3d origin;
  KcGeVector3d xAxis;
  KcGeVector3d yAxis;
  record.getUcs(origin, xAxis, yAxis);
  kit->setUcs(OdGePoint3d(origin.x, origin.y, origin.z), OdGeVector3d(xAxis.x, xAxis.y, xAxis.z),
              OdGeVector3d(yAxis.x, yAxis.y, yAxis.z));
}

OdDbObjectId addKitRecord(KvOptDatabase& owner, OdDbSymbolTable* kitTable, KcDbViewportTableRecord* record,
                          const CString& name) {
  OdDbViewportTableRecordPtr fresh = OdDbViewportTableRecord::createObject();
  // An asterisk anywhere in the name leads to the other branch, so a "*Active" record for which
  // writeRecord found no kit record is added as "*U", not under its own name.
  if (name.Find(u'*') < 0) {
    KvTableSupport::NameKitRecord(fresh.get(), name, u"KvOptViewportTable::Kc2Od() Error");
  } else {
    KvTableSupport::NameKitRecord(fresh.get(), u"*U", u"KvOptViewportTable spOdRec->setName(_T(\"*U\")) Error");
  }
  return KvTableSupport::AddKitRecord(owner, kitTable, record, fresh.get());
}

void writeRecord(KvOptDatabase& owner, OdDbSymbolTable* kitTable, KcDbViewportTableRecord* record) {
  CString name;
  record->getNameEx(name);
  OdDbObjectId id = KvTableSupport::FindKitRecord(owner, kitTable, record, name);
  if (id.isNull()) {
    id = addKitRecord(owner, kitTable, record, name);
  }
  // The pair is stored before any value is copied, so the record stays mapped even if the copy
  // below throws. The try covers one record only: an error there costs that record its remaining
  // values, and the walk in Kc2Od goes on.
  owner.pair(KvOptDatabase::kViewports).insertKc2Od(record->objectId(), id);
  try {
    OdDbViewportTableRecordPtr kit = id.safeOpenObject(OdDb::kForWrite, true);
    copyRecordKc2Od(*record, kit.get());
  } catch (...) {
    AfxOutputDebugString(u"KvOptViewportTable::Kc2Od() Set Prop Error");
  }
}

// ---- view coordinates ----

struct Vec {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// The order of the operands matters: world x by world y gives +z, and swapping them flips the
// sign.
Vec cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(const Vec& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec scaled(const Vec& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
Vec sum(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

//! False (and `v` unchanged) when `v` is within `tolerance` of zero length.
bool normalise(Vec& v, double tolerance) {
  const double n = length(v);
  // The comparison is strict, so a tolerance of 0 rejects nothing; a caller passing 0 must already
  // know that the vector has a length.
  if (n < tolerance) {
    return false;
  }
  // A vector of exactly unit length is left alone and so picks up no rounding.
  if (n != 1.0) {
    v = scaled(v, 1.0 / n);
  }
  return true;
}

//! The point `p` in the frame of columns x, y, z and origin t (p = t + a·x + b·y + c·z); `p` itself when
//! the frame is singular (the inverse leaves such a matrix unchanged).
Vec intoFrame(const Vec& p, const Vec& x, const Vec& y, const Vec& z, const Vec& t) {
  // Determinant of the matrix whose columns are x, y and z. For the frames that ConvertViewPoint
  // passes, with world z as the third column, it equals the z component of the unit view direction
  // and shrinks to zero as the view turns horizontal.
  const double det = x.x * (y.y * z.z - y.z * z.y) - y.x * (x.y * z.z - x.z * z.y) + z.x * (x.y * y.z - x.z * y.y);
  if (std::fabs(det) < kDivisible) {
    // Here the frame is applied forwards instead of inverted, which needs no division. An
    // untwisted view along (1, 0, 0) ends up here, since its determinant is 0.
    return sum(t, sum(scaled(x, p.x), sum(scaled(y, p.y), scaled(z, p.z))));
  }
  // Cramer's rule: a, b and c each come from the determinant with q put in place of one column.
  // With world axes, t = (10, 20, 0) and p = (13, 25, 0), q is (3, 5, 0) and so is the result.
  const Vec q{p.x - t.x, p.y - t.y, p.z - t.z};
  const double a =
      (q.x * (y.y * z.z - y.z * z.y) - y.x * (q.y * z.z - q.z * z.y) + z.x * (q.y * y.z - q.z * y.y)) / det;
  const double b =
      (x.x * (q.y * z.z - q.z * z.y) - q.x * (x.y * z.z - x.z * z.y) + z.x * (x.y * q.z - x.z * q.y)) / det;
  const double c =
      (x.x * (y.y * q.z - y.z * q.y) - y.x * (x.y * q.z - x.z * q.y) + q.x * (x.y * y.z - x.z * y.y)) / det;
  return {a, b, c};
}

}  // namespace

// ---- the pass ---------------------------------------------------------------------------------------

KvOptViewportTable::~KvOptViewportTable() = default;

bool KvOptViewportTable::Od2Kc() {
  KcDbSymbolTablePointer<KcDbViewportTable> table(m_pOwner->database(), KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  // One try surrounds the whole walk: an error drops the records still to come, keeps those
  // already read and leaves the result true. False means only that the program table could not be
  // opened.
  try {
    OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getViewportTableId().safeOpenObject();
    for (OdDbSymbolTableIteratorPtr it = kitTable->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbViewportTableRecordPtr kit = it->getRecordId().safeOpenObject();
      readRecord(*m_pOwner, table.object(), *kit);
    }
  } catch (...) {
    AfxOutputDebugString(u"KvOptViewportTable::Od2Kc error");
  }
  return true;
}

bool KvOptViewportTable::Kc2Od() {
  KcDbSymbolTablePointer<KcDbViewportTable> table(m_pOwner->database(), KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getViewportTableId().safeOpenObject(OdDb::kForWrite);
  KcDbViewportTableIterator* raw = nullptr;
  if (table->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return true;
  }
  // The iterator is handed over as a raw pointer; the unique_ptr deletes it on every way out, an
  // exception included.
  std::unique_ptr<KcDbViewportTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getRecordId(id);
    KcDbObjectPointer<KcDbViewportTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      writeRecord(*m_pOwner, kitTable.get(), record.object());
    }
  }
  return true;
}

// ---- view coordinates -------------------------------------------------------------------------------

double ViewSqrt(double a) {
  // Exactly 1 is answered at once, so a unit length gains no rounding; near-zero input is answered
  // just below, before the estimate.
  if (std::fabs(1.0 - a) < kDivisible) {
    return 1.0;
  }
  if (std::fabs(a) < kDivisible) {
    return 0.0;
  }
  std::uint64_t bits = 0;
  std::memcpy(&bits, &a, sizeof bits);
  const auto high = static_cast<std::uint32_t>(bits >> 32);
  const auto low = static_cast<std::uint32_t>(bits);
  // Subtracting and halving the high word roughly negates and halves the exponent, which gives a
  // first estimate of 1/sqrt(a). The low word is carried over as it is, since the steps below
  // refine the estimate anyway.
  const std::uint32_t guessHigh = (0xBFCD4600u - high) >> 1;
  const std::uint64_t guessBits = (static_cast<std::uint64_t>(guessHigh) << 32) | low;
  double r = 0.0;
  std::memcpy(&r, &guessBits, sizeof r);
  for (int i = 0; i < 4; ++i) {
    // Newton's step for 1/sqrt(a). For a = 4 the value 0.5 stays put: 0.5 * (1.5 - 2 * 0.25) =
    // 0.5, and the final product 4 * 0.5 gives the root 2 without a division.
    r = r * (1.5 - a * 0.5 * r * r);
  }
  return a * r;
}

// Builds a right-handed unit frame with x along `first` and z along first × second. `second` need
// not be perpendicular: (2, 0, 0) and (1, 1, 0) give the world axes. Any output pointer may be
// null and is then skipped.
void ViewCoordinateFrame(const double origin[3], const double first[3], const double second[3], double outOrigin[3],
                         double xAxis[3], double yAxis[3], double zAxis[3]) {
  Vec a{first[0], first[1], first[2]};
  Vec b{second[0], second[1], second[2]};
  Vec x{1.0, 0.0, 0.0};
  Vec y{0.0, 1.0, 0.0};
  Vec z{0.0, 0.0, 1.0};
  // If either vector is too short, or the two are nearly parallel, no plane is defined and x, y
  // and z keep the world axes set above.
  if (normalise(a, KvConst::kTinyLength) && normalise(b, KvConst::kTinyLength)) {
    Vec normal = cross(a, b);
    if (normalise(normal, KvConst::kZeroTol)) {
      x = a;
      z = normal;
      y = cross(z, x);
    }
  }
  const auto put = [](double* out, const Vec& v) {
    if (out) {
      out[0] = v.x;
      out[1] = v.y;
      out[2] = v.z;
    }
  };
  put(outOrigin, Vec{origin[0], origin[1], origin[2]});
  put(xAxis, x);
  put(yAxis, y);
  put(zAxis, z);
}

KcGePoint2d ConvertViewPoint(bool toView, double px, double py, double dx, double dy, double dz, double twist,
                             double tx, double ty, double tz, double elevation) {
  const double zero[3] = {0.0, 0.0, 0.0};
  const double worldX[3] = {1.0, 0.0, 0.0};
  const double worldY[3] = {0.0, 1.0, 0.0};
  double frameZ[3] = {0.0, 0.0, 1.0};
  ViewCoordinateFrame(zero, worldX, worldY, nullptr, nullptr, nullptr, frameZ);
  Vec d{dx, dy, dz};
  // The test is relative to the length of the direction, so its scale does not matter. An almost
  // horizontal view becomes exactly horizontal, which keeps a tiny d.z from being used as a
  // divisor later.
  if (std::fabs(d.z) < KvConst::kZeroTol * length(d)) {
    d.z = 0.0;
  }
  if (!normalise(d, kDivisible)) {
    d = Vec{frameZ[0], frameZ[1], frameZ[2]};  // no direction: looking down the world z axis
  }
  // This is world z × d, the horizontal axis across the view. It vanishes when the view looks
  // straight along z, so that case gets fixed axes below.
  Vec x{-d.y, d.x, 0.0};
  Vec y;
  if (length(x) < KvConst::kZeroTol) {
    // From below, x is (-1, 0, 0) while y stays (0, 1, 0), so x × y still equals d and the frame
    // stays right-handed.
    x = Vec{d.z > 0.0 ? 1.0 : -1.0, 0.0, 0.0};
    y = Vec{0.0, 1.0, 0.0};
    d = Vec{0.0, 0.0, d.z > 0.0 ? 1.0 : -1.0};
  } else {
    normalise(x, 0.0);
    y = cross(d, x);
  }
  const double angle = -twist;
  // With angle = -twist both axes turn counter-clockwise about d by the twist: a quarter turn
  // makes the new x the old y, and the new y the old x reversed.
  const Vec twistedX = sum(scaled(x, std::cos(angle)), scaled(y, -std::sin(angle)));
  const Vec twistedY = sum(scaled(x, std::sin(angle)), scaled(y, std::cos(angle)));
  const Vec target{tx, ty, tz};
  const bool tilted = std::fabs(d.z) > KvConst::kZeroTol * ViewSqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (!toView) {
    // The display point is first placed on the plane through the target that is perpendicular to
    // the view direction.
    const Vec p = sum(target, sum(scaled(twistedX, px), scaled(twistedY, py)));
    if (!tilted) {
      return KcGePoint2d(p.x, p.y);
    }
    // The point then slides along the view direction until its z equals the elevation. With d =
    // (0.6, 0, 0.8), no twist, target and elevation 0, the input (0, 1) lies at (-0.8, 0, 0.6); k
    // is -0.75 and the result is (-1.25, 0). A horizontal view never meets that plane, so it has
    // already returned above.
    const double k = (elevation - p.z) / d.z;
    return KcGePoint2d(p.x + k * d.x, p.y + k * d.y);
  }
  Vec p{px, py, 0.0};
  if (tilted) {
    const double k = (elevation - twistedX.z) / d.z;
    p.x -= k * d.x;
    p.y -= k * d.y;
  }
  const Vec inView = intoFrame(p, twistedX, twistedY, Vec{0.0, 0.0, 1.0}, target);
  return KcGePoint2d(inView.x, inView.y);
}
