// The comparison's rules: which classes are compared, the common properties, and per class the
// geometry and attributes that must agree for two entities to count as identical.
#include "control/graph/KvCompare.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcRxClass.h"

#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeTol.h"

#include <cmath>
#include <numbers>

namespace {

// Decides whether two drawing entities match and, when they don't, which kind of difference to
// report. EvaluateCandidate is the entry for a pair: it opens the candidate, checks the exact
// class, compares the shared properties, then hands over to CompareGeometry, which picks one
// helper per class. Most helpers answer yes or no, and Verdict turns that into kSame or kGeometry;
// the two text helpers return their own kinds. Symbol-table records are compared by name through
// RecordName. Nothing is kept between calls, so each pair is judged on its own.
constexpr double kTolerance = 1e-7;
// Radians, so about half a degree. SameTurnAngle alone uses it, for the circular arc edges of
// hatch loops; other angles go through Near and its far tighter limit.
constexpr double kArcAngleTolerance = 0.009;
const KcGeTol kTol(kTolerance);

// The limit is absolute and strict: 1.0 and 1.00000005 match, 1.0 and 1.0000002 do not, whatever
// the size of the values. Angles get no reduction here, so 0 and a full turn count as different.
bool Near(double a, double b) { return std::abs(a - b) < kTolerance; }
bool Near(const KcGePoint3d& a, const KcGePoint3d& b) { return a.isEqualTo(b, kTol); }
bool Near(const KcGePoint2d& a, const KcGePoint2d& b) { return a.isEqualTo(b, kTol); }
bool Near(const KcGeVector3d& a, const KcGeVector3d& b) { return a.isEqualTo(b, kTol); }
bool Near(const KcGeVector2d& a, const KcGeVector2d& b) { return a.isEqualTo(b, kTol); }

//! The name of a symbol-table record; empty when it does not open.
CString RecordName(const KcDbObjectId& id) {
  // A record that does not open leaves this empty, so two unreadable records compare as equal, and
  // SameBlock treats an unreadable block like one with a generated name. Comparing names instead
  // of ids lets two distinct records with the same name match.
  CString name;
  KcDbObjectPointer<KcDbSymbolTableRecord> record(id, KcDb::kForRead);
  if (record.openStatus() == Kcad::eOk) {
    record->getNameEx(name);
  }
  return name;
}

// The cast is unchecked. Callers must have established that the entity's class is exactly T, as
// CompareGeometry does before it uses this; otherwise the result is undefined behaviour.
template <class T>
const T* As(const KcDbEntity& entity) {
  return static_cast<const T*>(&entity);
}

// A line has no direction here: (0,0)-(5,0) equals (5,0)-(0,0).
bool SameLine(const KcDbLine& a, const KcDbLine& b) {
  // This is the geometry library's global tolerance, not kTol, so a change to that global moves
  // the outcome for lines and leaves the other classes alone.
  const KcGeTol& tol = KcGeContext::gTol;
  return (a.startPoint().isEqualTo(b.startPoint(), tol) && a.endPoint().isEqualTo(b.endPoint(), tol)) ||
         (a.startPoint().isEqualTo(b.endPoint(), tol) && a.endPoint().isEqualTo(b.startPoint(), tol));
}

// Vertices are paired by index, so both polylines must start at the same vertex and run the same
// way. The same outline drawn backwards, or begun at another corner, counts as different.
bool SamePolyline(const KcDbPolyline& a, const KcDbPolyline& b) {
  // The loop below reads both polylines with one index, so the counts have to agree first.
  if (a.numVerts() != b.numVerts()) {
    return false;
  }
  for (unsigned int i = 0; i < a.numVerts(); ++i) {
    double bulgeA = 0, bulgeB = 0, startA = 0, startB = 0, endA = 0, endB = 0;
    KcGePoint2d pointA, pointB;
    a.getBulgeAt(i, bulgeA);
    b.getBulgeAt(i, bulgeB);
    a.getWidthsAt(i, startA, endA);
    b.getWidthsAt(i, startB, endB);
    a.getPointAt(i, pointA);
    b.getPointAt(i, pointB);
    if (!Near(bulgeA, bulgeB) || !Near(startA, startB) || !Near(endA, endB) || !Near(pointA, pointB)) {
      return false;
    }
  }
  // An open and a closed polyline can share every vertex and still differ by the closing segment.
  return a.isClosed() == b.isClosed();
}

bool SameArc(const KcDbArc& a, const KcDbArc& b) {
  return Near(a.center(), b.center()) && Near(a.radius(), b.radius()) && Near(a.startAngle(), b.startAngle()) &&
         Near(a.endAngle(), b.endAngle());
}

bool SameCircle(const KcDbCircle& a, const KcDbCircle& b) {
  return Near(a.center(), b.center()) && Near(a.radius(), b.radius());
}

bool SameEllipse(const KcDbEllipse& a, const KcDbEllipse& b) {
  return Near(a.center(), b.center()) && Near(a.majorAxis(), b.majorAxis()) && Near(a.minorAxis(), b.minorAxis()) &&
         Near(a.radiusRatio(), b.radiusRatio()) && Near(a.startAngle(), b.startAngle()) &&
         Near(a.endAngle(), b.endAngle());
}

// Two generated names match even when they differ, because such names say nothing about the
// content: "*U3" and "A$C12" count as the same block. A generated name against an ordinary one
// falls through to plain equality and fails. The blocks' contents are not looked at.
bool SameBlock(const KcDbObjectId& a, const KcDbObjectId& b) {
  const CString nameA = RecordName(a);
  const CString nameB = RecordName(b);
  return (KvCompareRules::IsGeneratedBlockName(nameA) && KvCompareRules::IsGeneratedBlockName(nameB)) || nameA == nameB;
}

bool SameBlockReference(const KcDbBlockReference& a, const KcDbBlockReference& b) {
  const KcGeScale3d scaleA = a.scaleFactors();
  const KcGeScale3d scaleB = b.scaleFactors();
  return Near(a.position(), b.position()) && Near(scaleA.sx, scaleB.sx) && Near(scaleA.sy, scaleB.sy) &&
         Near(a.rotation(), b.rotation()) && SameBlock(a.blockTableRecord(), b.blockTableRecord());
}

// Compares the complete NURBS definitions, cheapest parts first: flags, degree and tolerances,
// then control points, knots and weights. Two splines that trace the same curve with different
// knots or control points are therefore different.
bool SameSpline(const KcDbSpline& a, const KcDbSpline& b) {
  int degreeA = 0, degreeB = 0;
  bool rationalA = false, rationalB = false, closedA = false, closedB = false, periodicA = false, periodicB = false;
  KcArray<KcGePoint3d> pointsA, pointsB;
  KcArray<double> knotsA, knotsB, weightsA, weightsB;
  double pointTolA = 0, pointTolB = 0, knotTolA = 0, knotTolB = 0;
  a.getNurbsData(degreeA, rationalA, closedA, periodicA, pointsA, knotsA, weightsA, pointTolA, knotTolA);
  b.getNurbsData(degreeB, rationalB, closedB, periodicB, pointsB, knotsB, weightsB, pointTolB, knotTolB);
  // The point counts are checked here because the next loop indexes both arrays by the length of
  // the first.
  if (degreeA != degreeB || rationalA != rationalB || closedA != closedB || periodicA != periodicB ||
      !Near(pointTolA, pointTolB) || !Near(knotTolA, knotTolB) || pointsA.length() != pointsB.length()) {
    return false;
  }
  for (int i = 0; i < pointsA.length(); ++i) {
    if (!Near(pointsA[i], pointsB[i])) {
      return false;
    }
  }
  // Knots and weights need the same guard before their loops. Empty weight arrays on both sides
  // pass, since their loop then runs zero times.
  if (knotsA.length() != knotsB.length() || weightsA.length() != weightsB.length()) {
    return false;
  }
  for (int i = 0; i < knotsA.length(); ++i) {
    if (!Near(knotsA[i], knotsB[i])) {
      return false;
    }
  }
  for (int i = 0; i < weightsA.length(); ++i) {
    if (!Near(weightsA[i], weightsB[i])) {
      return false;
    }
  }
  return true;
}

// False when either entity has no readable extents, so a failed read never counts as agreement.
bool SameExtents(const KcDbEntity& a, const KcDbEntity& b) {
  KcDbExtents extentsA, extentsB;
  return a.getGeomExtents(extentsA) == Kcad::eOk && b.getGeomExtents(extentsB) == Kcad::eOk &&
         Near(extentsA.minPoint(), extentsB.minPoint()) && Near(extentsA.maxPoint(), extentsB.maxPoint());
}

// The order of the tests fixes which kind is reported: placement and shape, then wording, then
// justification and mirroring, then style. Texts that differ in both wording and style report
// kTextContent.
std::int32_t CompareText(const KcDbText& a, const KcDbText& b) {
  // Matching extents are accepted in place of matching points, so two texts that cover the same
  // box pass this step although their insertion or alignment points differ. SameExtents runs only
  // when the points disagree.
  const bool placed =
      (Near(a.position(), b.position()) && Near(a.alignmentPoint(), b.alignmentPoint())) || SameExtents(a, b);
  if (!placed || !Near(a.oblique(), b.oblique()) || !Near(a.rotation(), b.rotation()) ||
      !Near(a.height(), b.height()) || !Near(a.widthFactor(), b.widthFactor())) {
    return kGeometry;
  }
  // Both sides are decoded first, so a character typed directly equals the same character written
  // as an escape: "A" matches "\U+0041".
  if (KvCompareRules::DecodeEscapes(CString(a.textStringConst())) !=
      KvCompareRules::DecodeEscapes(CString(b.textStringConst()))) {
    return kTextContent;
  }
  // Tested after the wording, so a text with both another wording and another justification is
  // reported as kTextContent, not kGeometry.
  if (a.horizontalMode() != b.horizontalMode() || a.verticalMode() != b.verticalMode() ||
      a.isMirroredInX() != b.isMirroredInX() || a.isMirroredInY() != b.isMirroredInY()) {
    return kGeometry;
  }
  return RecordName(a.textStyle()) == RecordName(b.textStyle()) ? kSame : kTextStyle;
}

// Works in the same order as CompareText: frame, wording, style. There is no fallback to the
// extents here, so the location itself must agree.
std::int32_t CompareMText(const KcDbMText& a, const KcDbMText& b) {
  if (!Near(a.location(), b.location()) || !Near(a.direction(), b.direction()) || !Near(a.rotation(), b.rotation()) ||
      !Near(a.width(), b.width()) || !Near(a.textHeight(), b.textHeight()) || a.attachment() != b.attachment()) {
    return kGeometry;
  }
  // The sense is the reverse of the Same helpers: true means a difference.
  if (a.imp()->compareContent(&b)) {
    return kTextContent;  // the laid-out texts differ
  }
  return RecordName(a.textStyle()) == RecordName(b.textStyle()) ? kSame : kTextStyle;
}

//! Angles equal after reduction to one turn, within the arc tolerance (both ends included).
bool SameTurnAngle(double a, double b) {
  constexpr double kTurn = 2 * std::numbers::pi;
  // The inner fmod keeps the sign of its argument, so a turn is added and reduced once more to
  // land in [0, 2π). For -π/2: fmod gives -π/2, adding 2π gives 3π/2, and the second fmod leaves
  // it, so it equals an angle given as 3π/2. Without the outer fmod, 0 would come out as 2π.
  const double ra = std::fmod(std::fmod(a, kTurn) + kTurn, kTurn);
  const double rb = std::fmod(std::fmod(b, kTurn) + kTurn, kTurn);
  return std::abs(ra - rb) <= kArcAngleTolerance;
}

// The pointers are untyped, and `type` alone decides what they are cast to. The caller must have
// checked that both edges are of the same type, as SameLoopEdges does just before the call.
bool SameEdge(int type, const void* a, const void* b) {
  enum EdgeType { kLineEdge = 1, kCircularArcEdge = 2, kEllipticArcEdge = 3 };
  // Two null edges match; a null against a real edge does not. Past this point both can be
  // dereferenced.
  if (a == nullptr || b == nullptr) {
    return a == b;
  }
  switch (type) {
    case kLineEdge: {
      const auto* la = static_cast<const KcGeLineSeg2d*>(a);
      const auto* lb = static_cast<const KcGeLineSeg2d*>(b);
      return Near(la->startPoint(), lb->startPoint()) && Near(la->endPoint(), lb->endPoint());
    }
    // Start and end angles are compared modulo a full turn, since the same arc can be stored with
    // angles a turn apart. The direction must agree as well, because the same two angles swept the
    // other way give the complementary arc.
    case kCircularArcEdge: {
      const auto* ca = static_cast<const KcGeCircArc2d*>(a);
      const auto* cb = static_cast<const KcGeCircArc2d*>(b);
      return Near(ca->center(), cb->center()) && Near(ca->radius(), cb->radius()) &&
             SameTurnAngle(ca->startAng(), cb->startAng()) && SameTurnAngle(ca->endAng(), cb->endAng()) &&
             ca->isClockWise() == cb->isClockWise();
    }
    // Unlike circular arcs, the angles here are compared as stored, without reduction and within
    // kTolerance. The axes fix the orientation of the ellipse that those angles refer to.
    case kEllipticArcEdge: {
      const auto* ea = static_cast<const KcGeEllipArc2d*>(a);
      const auto* eb = static_cast<const KcGeEllipArc2d*>(b);
      return Near(ea->center(), eb->center()) && Near(ea->minorRadius(), eb->minorRadius()) &&
             Near(ea->majorRadius(), eb->majorRadius()) && ea->isClockWise() == eb->isClockWise() &&
             Near(ea->startAng(), eb->startAng()) && Near(ea->endAng(), eb->endAng()) &&
             Near(ea->minorAxis(), eb->minorAxis()) && Near(ea->majorAxis(), eb->majorAxis());
    }
    default:
      return true;  // other edges (splines) are not compared
  }
}

// Compares one loop read as a list of typed edges, paired by index, so the same edges in another
// order count as different.
bool SameLoopEdges(const KcDbHatch& a, const KcDbHatch& b, int index) {
  long typeA = 0, typeB = 0;
  KcArray<void*> edgesA, edgesB;
  KcArray<int> kindsA, kindsB;
  const bool readA = a.getLoopAt(index, typeA, edgesA, kindsA) == Kcad::eOk;
  const bool readB = b.getLoopAt(index, typeB, edgesB, kindsB) == Kcad::eOk;
  // A loop that cannot be read in this form on either side passes with empty arrays. That lets
  // SameHatch try both forms on every loop and leave the verdict to the form that can be read.
  if (readA != readB || edgesA.length() != edgesB.length() || kindsA.length() != kindsB.length()) {
    return false;
  }
  for (int i = 0; i < edgesA.length() && i < kindsA.length(); ++i) {
    // The kinds are compared first, because SameEdge casts both pointers by the kind of the first.
    if (kindsA[i] != kindsB[i] || !SameEdge(kindsA[i], edgesA[i], edgesB[i])) {
      return false;
    }
  }
  return true;
}

//! A bulge past the end of a loop's bulge list counts as 0.
double BulgeAt(const KcArray<double>& bulges, int index) { return index < bulges.length() ? bulges[index] : 0.0; }

// The counterpart of SameLoopEdges for loops stored as points with bulges. A read that fails on
// both sides leaves nothing to compare and passes in the same way.
bool SameLoopPolyline(const KcDbHatch& a, const KcDbHatch& b, int index) {
  long typeA = 0, typeB = 0;
  KcArray<KcGePoint2d> pointsA, pointsB;
  KcArray<double> bulgesA, bulgesB;
  const bool readA = a.getLoopAt(index, typeA, pointsA, bulgesA) == Kcad::eOk;
  const bool readB = b.getLoopAt(index, typeB, pointsB, bulgesB) == Kcad::eOk;
  if (readA != readB || pointsA.length() != pointsB.length()) {
    return false;
  }
  for (int i = 0; i < pointsA.length(); ++i) {
    // The bulge lists may differ in length, so they are read through BulgeAt: a loop of four
    // points with no bulges equals one with four bulges of 0.
    if (!Near(pointsA[i], pointsB[i]) || !Near(BulgeAt(bulgesA, i), BulgeAt(bulgesB, i))) {
      return false;
    }
  }
  return true;
}

// Loops are paired by index, so the same loops in another order make the hatches different. The
// fill is compared after the boundary, and of the pattern definitions just their number counts.
bool SameHatch(const KcDbHatch& a, const KcDbHatch& b) {
  if (a.numLoops() != b.numLoops()) {
    return false;
  }
  for (int i = 0; i < a.numLoops(); ++i) {
    // Each loop has to pass in both forms; the form that does not apply to it passes trivially
    // when it fails to read on both sides.
    if (!SameLoopEdges(a, b, i) || !SameLoopPolyline(a, b, i)) {
      return false;
    }
  }
  return a.patternType() == b.patternType() && CString(a.patternName()) == CString(b.patternName()) &&
         Near(a.patternAngle(), b.patternAngle()) && Near(a.patternScale(), b.patternScale()) &&
         a.numPatternDefinitions() == b.numPatternDefinitions() && a.hatchObjectType() == b.hatchObjectType() &&
         a.gradientType() == b.gradientType();
}

// The part shared by the dimension helpers below: where the text stands, its wording and its
// rotation. Each helper adds the points that define its own kind.
bool SameDimensionText(const KcDbDimension& a, const KcDbDimension& b) {
  return Near(a.textPosition(), b.textPosition()) && CString(a.dimensionText()) == CString(b.dimensionText()) &&
         Near(a.textRotation(), b.textRotation());
}

// The two extension line points are not interchangeable: the same dimension picked from the other
// end counts as different.
bool SameRotatedDimension(const KcDbRotatedDimension& a, const KcDbRotatedDimension& b) {
  return SameDimensionText(a, b) && Near(a.xLine1Point(), b.xLine1Point()) && Near(a.xLine2Point(), b.xLine2Point()) &&
         Near(a.dimLinePoint(), b.dimLinePoint()) && Near(a.oblique(), b.oblique()) && Near(a.rotation(), b.rotation());
}

// Has no rotation to compare, in contrast to the rotated kind.
bool SameAlignedDimension(const KcDbAlignedDimension& a, const KcDbAlignedDimension& b) {
  return SameDimensionText(a, b) && Near(a.xLine1Point(), b.xLine1Point()) && Near(a.xLine2Point(), b.xLine2Point()) &&
         Near(a.dimLinePoint(), b.dimLinePoint()) && Near(a.oblique(), b.oblique());
}

bool SameRadialDimension(const KcDbRadialDimension& a, const KcDbRadialDimension& b) {
  return SameDimensionText(a, b) && Near(a.leaderLength(), b.leaderLength()) && Near(a.center(), b.center()) &&
         Near(a.chordPoint(), b.chordPoint());
}

bool SameDiametricDimension(const KcDbDiametricDimension& a, const KcDbDiametricDimension& b) {
  return SameDimensionText(a, b) && Near(a.leaderLength(), b.leaderLength()) && Near(a.chordPoint(), b.chordPoint()) &&
         Near(a.farChordPoint(), b.farChordPoint());
}

bool SameAngularDimension(const KcDb2LineAngularDimension& a, const KcDb2LineAngularDimension& b) {
  return SameDimensionText(a, b) && Near(a.arcPoint(), b.arcPoint()) && Near(a.xLine1Start(), b.xLine1Start()) &&
         Near(a.xLine1End(), b.xLine1End()) && Near(a.xLine2Start(), b.xLine2Start()) &&
         Near(a.xLine2End(), b.xLine2End());
}

// For classes whose every mismatch counts as geometry. The text helpers bypass it because they
// tell wording and style apart.
std::int32_t Verdict(bool same) { return same ? kSame : kGeometry; }

//! The first differing common property's kind, kSame when they agree.
std::int32_t CompareCommon(const KcDbEntity& a, const KcDbEntity& b) {
  // The first mismatch wins, so the order is a ranking: entities that differ in both colour and
  // layer report kColor. A differing normal comes last and counts as geometry.
  if (a.colorIndex() != b.colorIndex()) {
    return kColor;
  }
  if (RecordName(a.layerId()) != RecordName(b.layerId())) {
    return kLayer;
  }
  if (RecordName(a.linetypeId()) != RecordName(b.linetypeId())) {
    return kLinetype;
  }
  return Near(a.normal(), b.normal()) ? kSame : kGeometry;
}

// Returns -1 for anything that is not a hex digit, which lets HexPair tell a bad character from
// the digit 0. Both cases are accepted: 'b' and 'B' give 11.
int HexDigit(XCHAR c) {
  if (c >= u'0' && c <= u'9') {
    return c - u'0';
  }
  if (c >= u'a' && c <= u'f') {
    return c - u'a' + 10;
  }
  if (c >= u'A' && c <= u'F') {
    return c - u'A' + 10;
  }
  return -1;
}

//! Two characters as one hexadecimal byte; 0 when either is no hex digit.
int HexPair(XCHAR high, XCHAR low) {
  const int h = HexDigit(high);
  const int l = HexDigit(low);
  // For '4' and '1' this is 4 * 16 + 1 = 65; the largest result is 255 for "FF".
  return h < 0 || l < 0 ? 0 : h * 16 + l;
}

}  // namespace

// The match is on the exact class, not on inheritance, so an entity of a class derived from one of
// these is not compared. Keep the list in step with the branches of CompareGeometry: a class added
// here without a branch there would report kGeometry for every pair.
bool KvCompareRules::IsComparedClass(const KcDbEntity& entity) {
  const KcRxClass* cls = entity.isA();
  for (KcRxClass* compared :
       {KcDbLine::desc(), KcDbPolyline::desc(), KcDbArc::desc(), KcDbCircle::desc(), KcDbEllipse::desc(),
        KcDbBlockReference::desc(), KcDbPoint::desc(), KcDbSpline::desc(), KcDbText::desc(), KcDbMText::desc(),
        KcDbHatch::desc(), KcDbRotatedDimension::desc(), KcDbAlignedDimension::desc(), KcDbRadialDimension::desc(),
        KcDbDiametricDimension::desc(), KcDb2LineAngularDimension::desc()}) {
    if (cls != nullptr && cls == compared) {
      return true;
    }
  }
  return false;
}

// Dispatches on the exact class. Both entities must share it, and that check is what makes the As
// casts in the branches below valid.
std::int32_t KvCompareRules::CompareGeometry(const KcDbEntity& a, const KcDbEntity& b) {
  const KcRxClass* cls = a.isA();
  if (cls != b.isA()) {
    return kGeometry;
  }
  if (cls == KcDbLine::desc()) {
    return Verdict(SameLine(*As<KcDbLine>(a), *As<KcDbLine>(b)));
  }
  if (cls == KcDbPolyline::desc()) {
    return Verdict(SamePolyline(*As<KcDbPolyline>(a), *As<KcDbPolyline>(b)));
  }
  if (cls == KcDbArc::desc()) {
    return Verdict(SameArc(*As<KcDbArc>(a), *As<KcDbArc>(b)));
  }
  if (cls == KcDbCircle::desc()) {
    return Verdict(SameCircle(*As<KcDbCircle>(a), *As<KcDbCircle>(b)));
  }
  if (cls == KcDbEllipse::desc()) {
    return Verdict(SameEllipse(*As<KcDbEllipse>(a), *As<KcDbEllipse>(b)));
  }
  if (cls == KcDbBlockReference::desc()) {
    return Verdict(SameBlockReference(*As<KcDbBlockReference>(a), *As<KcDbBlockReference>(b)));
  }
  if (cls == KcDbPoint::desc()) {
    return Verdict(Near(As<KcDbPoint>(a)->position(), As<KcDbPoint>(b)->position()));
  }
  if (cls == KcDbSpline::desc()) {
    return Verdict(SameSpline(*As<KcDbSpline>(a), *As<KcDbSpline>(b)));
  }
  if (cls == KcDbText::desc()) {
    return CompareText(*As<KcDbText>(a), *As<KcDbText>(b));
  }
  if (cls == KcDbMText::desc()) {
    return CompareMText(*As<KcDbMText>(a), *As<KcDbMText>(b));
  }
  if (cls == KcDbHatch::desc()) {
    return Verdict(SameHatch(*As<KcDbHatch>(a), *As<KcDbHatch>(b)));
  }
  if (cls == KcDbRotatedDimension::desc()) {
    return Verdict(SameRotatedDimension(*As<KcDbRotatedDimension>(a), *As<KcDbRotatedDimension>(b)));
  }
  if (cls == KcDbAlignedDimension::desc()) {
    return Verdict(SameAlignedDimension(*As<KcDbAlignedDimension>(a), *As<KcDbAlignedDimension>(b)));
  }
  if (cls == KcDbRadialDimension::desc()) {
    return Verdict(SameRadialDimension(*As<KcDbRadialDimension>(a), *As<KcDbRadialDimension>(b)));
  }
  if (cls == KcDbDiametricDimension::desc()) {
    return Verdict(SameDiametricDimension(*As<KcDbDiametricDimension>(a), *As<KcDbDiametricDimension>(b)));
  }
  if (cls == KcDb2LineAngularDimension::desc()) {
    return Verdict(SameAngularDimension(*As<KcDb2LineAngularDimension>(a), *As<KcDb2LineAngularDimension>(b)));
  }
  return kGeometry;  // not a compared class: never identical
}

// Judges one candidate against the entity. kNoCounterpart means the candidate could not be opened
// or is of another class, so it is not a match at all rather than a changed one.
std::int32_t KvCompareRules::EvaluateCandidate(const KcDbEntity& entity, const KcDbObjectId& candidate) {
  KcDbObjectPointer<KcDbEntity> other(candidate, KcDb::kForRead);
  if (other.openStatus() != Kcad::eOk || other->isA() != entity.isA()) {
    return kNoCounterpart;
  }
  const std::int32_t common = CompareCommon(entity, *other.object());
  if (common != kSame) {
    // A geometry mismatch outranks a differing property. Two circles that differ just in colour
    // give kColor; if the radius differs too, the result is kGeometry. The same folding applies to
    // texts: another colour together with another wording gives kGeometry, not kTextContent.
    return CompareGeometry(entity, *other.object()) != kSame ? std::int32_t{kGeometry} : common;
  }
  return CompareGeometry(entity, *other.object());
}

CString KvCompareRules::DecodeEscapes(const CString& text) {
  CString decoded;
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    const XCHAR c = text[i];
    // An escape is seven characters long, a backslash, U or u, a plus sign and four digits, so i +
    // 7 <= length admits one that ends exactly at the end of the text and keeps the lookahead in
    // bounds. A shorter tail is copied as it stands.
    if (c == u'\\' && i + 7 <= length && (text[i + 1] == u'U' || text[i + 1] == u'u') && text[i + 2] == u'+') {
      const int high = HexPair(text[i + 3], text[i + 4]);
      const int low = HexPair(text[i + 5], text[i + 6]);
      // The four digits form two bytes, high one first: "4E2D" gives 0x4E and 0x2D, joined to
      // 0x4E2D.
      decoded += static_cast<XCHAR>((high << 8) | low);
      // Skips six characters, and the loop's own increment takes the seventh. In "a\U+0042c" the
      // escape starts at 1, i becomes 7, and the next character read is the 'c' at 8, giving
      // "aBc".
      i += 6;
      continue;
    }
    decoded += c;
  }
  return decoded;
}

bool KvCompareRules::IsGeneratedBlockName(const CString& name) {
  // An empty name counts as generated. RecordName returns one for a record that does not open, so
  // two such blocks match each other, and also match any block with a generated name.
  if (name.IsEmpty()) {
    return true;
  }
  // A name of one character is never generated, not even "*".
  if (name.GetLength() < 2) {
    return false;
  }
  // Upper-casing a copy makes the prefix tests ignore case, so "a$c01" is recognised like "A$C01".
  CString upper = name;
  upper.MakeUpper();
  return name[0] == u'*' || upper.Left(2) == CString(u"A$") || upper.Left(2) == CString(u"$D");
}
