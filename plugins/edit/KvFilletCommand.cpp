// The fillet command: settings keywords, two picks (or the script's ids), the arc and the curves
// cut back or lengthened to it.
#include "plugins/edit/KvFilletCommand.h"

#include "plugins/edit/KvChamferCommand.h"
#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/KvXlineDispose.h"

#include "kvxdbg/KvxDbgGuards.h"
#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrEntity.h"
#include "kvxdbg/KvxDbgUiPrKeyWord.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvTmpSetCurrentLayer.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvGeometryUtils.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"
#include "drawing/runtime/Resbuf.h"

#include "base/KvConstants.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using KvCornerCommon::NearestPoint;
using KvEditTexts::Text;

// Joins two curves by an arc, or by a sharp corner when the interactive radius is zero, and with
// trimming on cuts or lengthens them to fit. run takes the script path when its arguments begin
// with two ids and a real, and otherwise asks for two picks. Either way the new arc goes to work.
// In fillet the tangent points and directions come first; replaceByPoint then splits a curve, or
// passes it to replaceByExtension when the point lies beyond its end. Radius and trim mode come
// from the profile, and askSettings writes changes back there.
constexpr PCXSTR kSection = u"CKvFillet";
constexpr PCXSTR kRadiusKey = u"s_dRadius";
constexpr PCXSTR kTrimKey = u"s_isTrim";
constexpr int kIdCode = -8000;
constexpr int kRealCode = 5001;
constexpr double kZeroRadius = 1e-10;
constexpr double kOnCurve = 1e-6;
// From this distance on, a tangent point counts as lying beyond the curve's end, and the curve is
// lengthened instead of split.
constexpr double kBeyondEnd = 0.001;
constexpr double kOnProbe = 0.00001;
constexpr double kProbeReach = 1e6;
constexpr double kStraight = 1e-10;

// Leaves z out, so curves at different heights are compared as seen from above.
double Planar(const KcGePoint3d& a, const KcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

KcGePoint3d Midpoint(const KcGePoint3d& a, const KcGePoint3d& b) { return a + (b - a) / 2.0; }

KcGePoint2d Flat(const KcGePoint3d& p) { return KcGePoint2d(p.x, p.y); }

// The curves were never added to the database, so they must be freed here; the length is reset so
// that no freed pointer stays in the list.
void DeleteAll(KcArray<void*>& curves) {
  for (int i = 0; i < curves.length(); ++i) {
    delete static_cast<KcDbEntity*>(curves[i]);
  }
  curves.setLogicalLength(0);
}

//! Where the centre of a fillet of radius r may lie: the crossings of the two curves offset
//! towards `side`.
KcArray<KcGePoint3d> OffsetCrossings(const KcDbCurve& first, const KcDbCurve& second, double r,
                                     const KcGePoint3d& side) {
  KcArray<KcGePoint3d> points;
  KcArray<void*> one, two;
  first.getOffsetCurvesEx(r, one, side);
  second.getOffsetCurvesEx(r, two, side);
  // Either offset can come back empty, and the empty result then tells fillet that the radius does
  // not fit. For lines along the two axes, r = 2 and a side point (5,5), the offsets y = 2 and x =
  // 2 cross at (2,2).
  if (!one.isEmpty() && !two.isEmpty()) {
    static_cast<KcDbEntity*>(one[0])->intersectWith(static_cast<KcDbEntity*>(two[0]), KcDb::kExtendBoth, points, 0, 0,
                                                    15);
  }
  DeleteAll(one);
  DeleteAll(two);
  return points;
}

//! The direction of the arm to keep at a sharp corner C: towards the pick when C lies on the
//! curve, else along the curve from the end nearer C.
std::optional<KcGeVector3d> CornerDirection(const KcDbCurve& curve, const KcGePoint3d& c, const KcGePoint3d& pick) {
  KcGePoint3d q, s, e;
  if (curve.getClosestPointTo(c, q, false) != Kcad::eOk) {
    return std::nullopt;
  }
  if (Tarvo::IsZero(Planar(q, c), kOnCurve)) {
    return pick - q;
  }
  curve.getStartPoint(s);
  curve.getEndPoint(e);
  KcGeVector3d d;
  // The corner lies off the curve, so the nearer end decides. For a line from (0,0) to (10,0), a
  // corner at (-2,0) gives the direction +x, and one at (12,0) gives the reversed derivative, -x;
  // both point into the line.
  const bool atStart = Planar(q, s) < Planar(q, e);
  if (curve.getFirstDeriv(atStart ? s : e, d) != Kcad::eOk) {
    return std::nullopt;
  }
  return atStart ? d : d.negate();
}

//! The arc's tangent at `t` (one of its ends), pointing away from the arc.
std::optional<KcGeVector3d> OutwardTangent(const KcDbArc& arc, const KcGePoint3d& t) {
  KcGePoint3d s, e;
  arc.getStartPoint(s);
  arc.getEndPoint(e);
  KcGeVector3d d;
  // The derivative follows the arc from start to end: at the start it points into the arc and has
  // to be turned round, at the end it already points out.
  const bool atStart = t.distanceTo(s) < t.distanceTo(e);
  if (arc.getFirstDeriv(atStart ? s : e, d) != Kcad::eOk) {
    return std::nullopt;
  }
  return atStart ? d.negate() : d;
}

double ProfileRadius() {
  const CString text = Tarvo::GetProfileStringW(kRadiusKey, u"10.0", kSection);
  // Text that holds no number yields 0, which fillet treats as a sharp corner.
  return std::strtod(text.ToUtf8().GetString(), nullptr);
}

//! The live entity of the working database's model or current space whose 64-bit id is `value`.
std::optional<KcDbObjectId> LiveEntity(std::int64_t value) {
  KcDbDatabase* db = KvCornerCommon::WorkingDatabase();
  if (db == nullptr) {
    return std::nullopt;
  }
  // The number from the script is compared with the ids of existing entities instead of being made
  // into an id, so a number that matches none yields no result. When the current space is the
  // model space, it is searched twice with the same outcome.
  for (const KcDbObjectId& spaceId : {db->modelSpace(), db->currentSpaceId()}) {
    KcDbObjectPointer<KcDbBlockTableRecord> space(spaceId, KcDb::kForRead);
    KcDbBlockTableRecordIterator* walk = nullptr;
    if (space.openStatus() != Kcad::eOk || space->newIterator(walk, true, true) != Kcad::eOk || walk == nullptr) {
      continue;
    }
    // The caller owns the iterator, and this frees it on the early return as well.
    std::unique_ptr<KcDbBlockTableRecordIterator> owned(walk);
    for (; !walk->done(); walk->step(true, true)) {
      KcDbObjectId id;
      walk->getEntityId(id);
      if (id.asOldId() == value) {
        return id;
      }
    }
  }
  return std::nullopt;
}

//! The point at half the curve's end parameter.
std::optional<KcGePoint3d> HalfwayPoint(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  double end = 0.0;
  KcGePoint3d p;
  if (curve.openStatus() != Kcad::eOk || curve->getEndParam(end) != Kcad::eOk ||
      curve->getPointAtParam(end / 2.0, p) != Kcad::eOk) {
    return std::nullopt;
  }
  return p;
}

//! The crossing of the curve (extended) with the circle of radius r about p, nearest to `towards`.
std::optional<KcGePoint3d> OnCircle(const KcDbCurve& curve, const KcGePoint3d& p, double r,
                                    const KcGePoint3d& towards) {
  KcDbCircle circle(p, KcGeVector3d::kZAxis, r);
  KcArray<KcGePoint3d> points;
  // The curve alone is extended, so the point may lie beyond its ends but is still at distance r
  // from p.
  if (curve.intersectWith(&circle, KcDb::kExtendThis, points, 0, 0, 15) != Kcad::eOk || points.isEmpty()) {
    return std::nullopt;
  }
  return NearestPoint(towards, points);
}

bool MovePolylineEnd(KcDbPolyline& pl, const KcGePoint3d& to, bool atStart) {
  const unsigned n = pl.numVerts();
  const unsigned moved = atStart ? 0 : n - 1;
  const unsigned segment = atStart ? 0 : n - 2;
  double bulge = 0.0;
  pl.getBulgeAt(segment, bulge);
  if (!Tarvo::IsZero(bulge, kStraight)) {
    KcGePoint2d v0, v1;
    pl.getPointAt(segment, v0);
    pl.getPointAt(segment + 1, v1);
    // The old segment's ends are read and the new bulge found before anything is set, so a failure
    // leaves the polyline as it was. The old end becomes the arc's middle point.
    const bool made = atStart ? Kv::kcutCalcBulge(Flat(to), v0, v1, bulge) : Kv::kcutCalcBulge(v0, v1, Flat(to), bulge);
    if (!made) {
      return false;
    }
    pl.setBulgeAt(segment, bulge);
  }
  pl.setPointAt(moved, Flat(to));
  return true;
}

//! The copy of the curve with the end moved to `to`; null for a kind that cannot be lengthened.
KcDbCurve* LengthenedClone(const KcDbCurve& curve, const KcGePoint3d& to, bool atStart) {
  if (const KcDbLine* line = KcDbLine::cast(&curve)) {
    auto* copy = static_cast<KcDbLine*>(line->clone());
    atStart ? copy->setStartPoint(to) : copy->setEndPoint(to);
    return copy;
  }
  if (const KcDbArc* arc = KcDbArc::cast(&curve)) {
    KcGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    auto* copy = static_cast<KcDbArc*>(arc->clone());
    // Far end, old near end, new point: the arc is rebuilt through the end it had before. If that
    // fails, the clone is freed here, since nobody else knows of it.
    if ((atStart ? copy->computeArc(e, s, to) : copy->computeArc(s, e, to)) != Kcad::eOk) {
      delete copy;
      return nullptr;
    }
    return copy;
  }
  const KcDbPolyline* pl = KcDbPolyline::cast(&curve);
  // Ray-like and other curves end here, as does a polyline without a segment, for which the end
  // segment's index would wrap round.
  if (pl == nullptr || pl->numVerts() < 2) {
    return nullptr;
  }
  auto* copy = static_cast<KcDbPolyline*>(pl->clone());
  if (!MovePolylineEnd(*copy, to, atStart)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

}  // namespace

namespace KvFilletCommand {

// Tests whether extending the given end leads to the point: a long probe is laid through it at
// right angles to the direction, and a crossing has to fall within kOnProbe of the point. The
// curve itself stays unchanged, and the caller owns the copy.
KcDbCurve* ExtendedCopy(const KcDbCurve& curve, const KcGePoint3d& point, const KcGeVector3d& direction, bool atStart) {
  KcGeVector3d across = direction;
  across.rotateBy(KvConst::kPi / 2.0, KcGeVector3d::kZAxis);
  const KcDbLine probe(point - across * kProbeReach, point + across * kProbeReach);
  KcArray<KcGePoint3d> points;
  if (curve.intersectWith(&probe, KcDb::kExtendThis, points, 0, 0, atStart ? 1 : 2) != Kcad::eOk) {
    return nullptr;
  }
  for (int i = 0; i < points.length(); ++i) {
    if (Planar(points[i], point) <= kOnProbe) {
      return LengthenedClone(curve, point, atStart);
    }
  }
  return nullptr;
}

void Run() {
  CKvFillet command;
  command.run();
}

}  // namespace KvFilletCommand

CKvFillet::CKvFillet() : radius(ProfileRadius()), trim(Tarvo::GetProfileIntW(kTrimKey, 1, kSection) != 0) {}

CKvFillet::~CKvFillet() = default;

// Answers true once a keyword has been dealt with, and false for another status or when the radius
// prompt is left without a value. Leaving the trim prompt keeps the old mode and still answers
// true.
bool CKvFillet::askSettings(int status, const KvxDbgUiPrEntity& pick) {
  if (status != KvxDbgUiPrBase::kKeyword) {
    return false;
  }
  if (pick.isKeyWordPicked(u"R")) {
    KvxDbgUiPrDistDef ask(Text("ID_SET_RADIUS", u"指定圆角半径").GetString(), nullptr, 1, radius);
    if (ask.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    radius = ask.value();
    CString text;
    // Stored with six decimals, so 0.25 becomes "0.250000"; this run goes on with the full value,
    // later ones read the rounded text.
    text.Format(u"%lf", radius);
    Tarvo::SetProfileString(kRadiusKey, text.GetString(), kSection);
    return true;
  }
  if (pick.isKeyWordPicked(u"T")) {
    const CString defText = trim ? Text("ID_TRIM_ON2", u"修剪") : Text("ID_TRIM_OFF2", u"不修剪");
    KvxDbgUiPrKeyWordDef mode(Text("ID_INPUT_TRIM_PATTERN", u"输入修剪模式选项 [修剪(T)/不修剪(N)]").GetString(),
                              u"T N", trim ? u"T" : u"N", defText.GetString());
    if (mode.go() == KvxDbgUiPrBase::kNormal) {
      trim = mode.isKeyWordPicked(u"T");
      Tarvo::SetProfileInt(kTrimKey, trim ? 1 : 0, kSection);
    }
  }
  return true;
}

void CKvFillet::run() {
  const resbuf* arguments = Kv::kcedGetArgs();
  // The list is checked link by link before its values are read. Arguments after the third are
  // ignored, and a list of another shape leads to the prompts.
  if (arguments != nullptr && arguments->restype == kIdCode && arguments->rbnext != nullptr &&
      arguments->rbnext->restype == kIdCode && arguments->rbnext->rbnext != nullptr &&
      arguments->rbnext->rbnext->restype == kRealCode) {
    runScript(arguments);
    return;
  }
  const CString modeText = trim ? Text("ID_TRIM_ON1", u"修剪") : Text("ID_TRIM_OFF1", u"不修剪");
  CString line;
  line.Format(Text("ID_Kv_Fillet", u"(\"%s\"模式) 半径 = %s").GetString(), modeText.GetString(),
              Kv::kcdbRToS(radius, -1, -1, false).GetString());
  Kv::kcutPrompt((u"\n" + line).GetString());
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, u"LINE,LWPOLYLINE,ARC,XLINE", 0));
  const CString firstText = Text("ID_SELECT_OBJECT_FILLET", u"选择第一个对象或 [半径(R)/修剪(T)]");
  KvCornerCommon::CornerPicks picks;
  if (!KvCornerCommon::PickCornerObjects(
          filter, firstText.GetString(), u"R T", Text("ID_SELECT_LINE2", u"选择第二个对象").GetString(),
          [this](int status, const KvxDbgUiPrEntity& pick) { return askSettings(status, pick); }, picks)) {
    return;
  }
  // Declared before the object pointers below, so these close their curves before either of the
  // two is destroyed.
  CKvXlineDispose first(picks.first);
  CKvXlineDispose second(picks.second);
  const KcGePoint3d a1 = KvxDbgUtils::ucsToWcs(picks.firstPick);
  const KcGePoint3d a2 = KvxDbgUtils::ucsToWcs(picks.secondPick);
  KcDbObjectId arc;
  // Two picks on one object mean a corner inside a polyline. It cannot be opened for writing
  // twice, so CornerOfPolyline supplies the two curves, and fillet runs with immediate false.
  if (first.effectiveId() == second.effectiveId()) {
    KvCornerCommon::CornerOfPolyline(first.effectiveId(), a1, a2, work,
                                     [&](KcDbCurve& c1, KcDbCurve& c2) { fillet(false, c1, c2, a1, a2, arc); });
    return;
  }
  KcDbObjectPointer<KcDbCurve> c1(first.effectiveId(), KcDb::kForWrite);
  KcDbObjectPointer<KcDbCurve> c2(second.effectiveId(), KcDb::kForWrite);
  if (c1.openStatus() == Kcad::eOk && c2.openStatus() == Kcad::eOk) {
    fillet(true, *c1.object(), *c2.object(), a1, a2, arc);
  }
}

void CKvFillet::runScript(const resbuf* arguments) {
  const std::optional<KcDbObjectId> id1 = LiveEntity(arguments->resval.rint64);
  const std::optional<KcDbObjectId> id2 = LiveEntity(arguments->rbnext->resval.rint64);
  // A curve cannot be filleted with itself here; unlike two picks on one polyline, equal ids end
  // the script call.
  if (!id1 || !id2 || *id1 == *id2) {
    return;
  }
  const std::optional<KcGePoint3d> m1 = HalfwayPoint(*id1);
  const std::optional<KcGePoint3d> m2 = HalfwayPoint(*id2);
  if (!m1 || !m2) {
    return;
  }
  // Replaces the profile's radius for this command object alone, as nothing is written back. The
  // trim mode still comes from the profile.
  radius = arguments->rbnext->rbnext->resval.rreal;
  KcDbObjectId arc;
  if (scriptedFillet(*id1, *id2, *m1, *m2, arc) && !arc.isNull()) {
    // A result list is set only when an arc was made, so a script can tell failure by its absence.
    Kv::kcedSetRetArgs(Kv::kcutBuildList(kIdCode, arc.asOldId(), 0));
  }
}

bool CKvFillet::scriptedFillet(const KcDbObjectId& id1, const KcDbObjectId& id2, const KcGePoint3d& m1,
                               const KcGePoint3d& m2, KcDbObjectId& arc) {
  work.Reset(true);
  KcDbObjectPointer<KcDbCurve> c1(id1, KcDb::kForRead);
  KcDbObjectPointer<KcDbCurve> c2(id2, KcDb::kForRead);
  KcArray<KcGePoint3d> crossings;
  if (c1.openStatus() != Kcad::eOk || c2.openStatus() != Kcad::eOk ||
      c1->intersectWith(c2.object(), KcDb::kExtendBoth, crossings, 0, 0, 15) != Kcad::eOk || crossings.isEmpty()) {
    return false;
  }
  // Of several crossings, the one nearest to the first curve's halfway point is taken as the
  // corner.
  const KcGePoint3d p = NearestPoint(m1, crossings);
  const std::optional<KcGePoint3d> a = OnCircle(*c1.object(), p, radius, m1);
  const std::optional<KcGePoint3d> b = OnCircle(*c2.object(), p, radius, m2);
  if (!a || !b) {
    return false;
  }
  // The centre is sought where the normal at a meets the line from the corner through the middle
  // of a and b. For a right angle at (0,0) along the axes and radius 2, a = (2,0), b = (0,2) and
  // the middle (1,1) give the centre (2,2).
  KcGeVector3d across = *a - p;
  across.rotateBy(KvConst::kPi / 2.0, KcGeVector3d::kZAxis);
  const KcDbLine toCorner(Midpoint(*a, *b), p);
  const KcDbLine normal(*a, *a + across);
  KcArray<KcGePoint3d> centres;
  if (toCorner.intersectWith(&normal, KcDb::kExtendBoth, centres, 0, 0, 15) != Kcad::eOk || centres.isEmpty()) {
    return false;
  }
  const KcGePoint3d c = centres[0];
  KcGeVector3d towards = p - c;
  towards.normalize();
  auto* made = new KcDbArc();
  // The arc's middle point lies on the corner's side of the centre, in the same example at about
  // (0.59, 0.59); the opposite side would give the long way round.
  if (made->computeArc(*a, c + towards * c.distanceTo(*a), *b) != Kcad::eOk) {
    delete made;
    return false;
  }
  arc = work.Add(made);
  if (trim) {
    CKvChamfer cutter;
    cutter.replacePiece(*c1.object(), *a, p);
    cutter.replacePiece(*c2.object(), *b, p);
  }
  return true;
}

bool CKvFillet::fillet(bool immediate, KcDbCurve& first, KcDbCurve& second, const KcGePoint3d& pick1,
                       const KcGePoint3d& pick2, KcDbObjectId& arc) {
  work.Reset(immediate);
  KcArray<KcGePoint3d> crossings;
  if (first.intersectWith(&second, KcDb::kExtendBoth, crossings, 0, 0, 15) != Kcad::eOk || crossings.isEmpty()) {
    return false;
  }
  // Holds until the function returns, so what is added on the way falls on the first curve's
  // layer.
  const KvTmpSetCurrentLayer layer(first.layerId(), KvCornerCommon::WorkingDatabase());
  const KcGePoint3d p = NearestPoint(pick1, crossings);
  // The point between the picks tells which of the angles at the crossing is meant: offsets go
  // towards it, and the nearest candidate centre wins.
  const KcGePoint3d g = Midpoint(pick1, pick2);
  const bool sharp = Tarvo::IsZero(radius, kZeroRadius);
  const KcArray<KcGePoint3d> candidates = sharp ? crossings : OffsetCrossings(first, second, radius, g);
  if (candidates.isEmpty()) {
    Kv::kcutPrintf(u"\n 没有半径为 %.4lf 的有效圆角", radius);
    return false;
  }
  const KcGePoint3d c = NearestPoint(g, candidates);
  // In a sharp corner both curves meet in c itself, no arc is made, and arc keeps the value it
  // came with.
  KcGePoint3d t1 = c, t2 = c;
  std::optional<KcGeVector3d> d1, d2;
  if (sharp) {
    d1 = CornerDirection(first, c, pick1);
    d2 = CornerDirection(second, c, pick2);
  } else {
    KcGePoint3d q2;
    // t2 is sought on the extended curve and may lie beyond its end; q2 brings it back onto the
    // existing part, so that q2 - p points from the corner towards what is to remain.
    if (second.getClosestPointTo(c, t2, true) != Kcad::eOk || second.getClosestPointTo(t2, q2, false) != Kcad::eOk ||
        first.getClosestPointTo(c, t1, true) != Kcad::eOk) {
      return false;
    }
    d2 = q2 - p;
    const KcGeVector3d toT1 = t1 - c;
    KcGeVector3d u = toT1;
    // Half the counter-clockwise angle from t1 to t2 gives the bisector, but on the wrong side
    // when that angle exceeds 180°. With p = (0,0), c = (2,2), t1 = (2,0), t2 = (0,2), the angle
    // is 270° and u points to (1,1); its product with d2 = (0,2) is positive, so it is turned
    // round to face the corner.
    u.rotateBy(toT1.angleTo(t2 - c, KcGeVector3d::kZAxis) / 2.0, KcGeVector3d::kZAxis);
    if (u.dotProduct(*d2) > 0) {
      u.negate();
    }
    u.normalize();
    auto* made = new KcDbArc();
    if (made->computeArc(t1, c + u * radius, t2) != Kcad::eOk) {
      delete made;
      return false;
    }
    // Tangent to the first curve at t1 and leading away from the corner, this is the side of the
    // curve to keep.
    d1 = OutwardTangent(*made, t1);
    made->setLayer(first.layerId(), true);
    arc = work.Add(made);
  }
  if (!d1 || !d2) {
    return false;
  }
  // Both points and both directions are known before either curve is touched, since the second cut
  // must not depend on the first.
  if (trim) {
    replaceByPoint(first, t1, *d1);
    replaceByPoint(second, t2, *d2);
  }
  return true;
}

bool CKvFillet::replaceByPoint(KcDbCurve& curve, const KcGePoint3d& point, const KcGeVector3d& direction) {
  KcGePoint3d q;
  if (curve.getClosestPointTo(point, q, false) != Kcad::eOk) {
    return false;
  }
  // An xline has no ends and so nothing to lengthen; it is split at q in any case.
  if (KcDbXline::cast(&curve) == nullptr && Planar(point, q) >= kBeyondEnd) {
    return replaceByExtension(curve, point, direction);
  }
  KcGeVector3d along;
  if (curve.getFirstDeriv(q, along) != Kcad::eOk) {
    return false;
  }
  // Pieces come in the curve's own direction. A line from (0,0) to (10,0) cut at (2,0) with
  // direction +x has a positive product, so the second piece, from (2,0) to (10,0), is kept.
  const bool keepSecond = along.dotProduct(direction) > 0;
  KcArray<KcGePoint3d> at;
  at.append(q);
  KcArray<void*> pieces;
  curve.getSplitCurves(at, pieces);
  // The second piece may be missing, for instance when there was nothing to split off; keep is
  // then -1, whatever was returned is freed, and the curve stays as it is.
  const int keep = keepSecond ? (pieces.length() > 1 ? 1 : -1) : (pieces.isEmpty() ? -1 : 0);
  for (int i = 0; i < pieces.length(); ++i) {
    if (i != keep) {
      delete static_cast<KcDbEntity*>(pieces[i]);
    }
  }
  if (keep < 0) {
    return false;
  }
  work.Replace(curve, static_cast<KcDbEntity*>(pieces[keep]));
  return true;
}

bool CKvFillet::replaceByExtension(KcDbCurve& curve, const KcGePoint3d& point, const KcGeVector3d& direction) {
  // Both ends are tried, because the caller does not say which one is to grow.
  for (const bool atStart : {true, false}) {
    KcDbCurve* copy = KvFilletCommand::ExtendedCopy(curve, point, direction, atStart);
    if (copy == nullptr) {
      continue;
    }
    KcGeVector3d along;
    KcGePoint3d s, e;
    copy->getStartPoint(s);
    copy->getEndPoint(e);
    if (copy->getFirstDeriv(point, along) == Kcad::eOk) {
      // The copy now ends in the point, and the derivative there must point into the curve to be
      // compared; at the far end it points out and is reversed.
      if (point.distanceTo(e) < point.distanceTo(s)) {
        along.negate();
      }
      // A line from (0,0) to (10,0) lengthened to (-2,0) runs along +x from there, so it fits a
      // direction of +x. For -x the copy is freed and the other end gets its turn.
      if (along.dotProduct(direction) > 0) {
        work.Replace(curve, copy);
        return true;
      }
    }
    delete copy;
  }
  return false;
}
