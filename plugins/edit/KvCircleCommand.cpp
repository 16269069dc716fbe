// The circle command's four methods, their drawers and the tangent constructions.
#include "plugins/edit/KvCircleCommand.h"

#include "plugins/edit/KvArcCommand.h"
#include "plugins/edit/KvEditGeometry.h"
#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgGuards.h"
#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrDouble.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include "geometry/KcGeContext.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using KvEditGeometry::AngleFromTo;
using KvEditGeometry::Turned;
using KvEditTexts::Text;

namespace {

// Draws one circle by the method chosen at the first prompt: centre with radius or diameter, two
// points, three points, or tangent to two objects. Prompts deliver points in the user coordinate
// system; Wcs converts them before drawers and geometry use them, and AddCircle stores the result.
// The drawers preview the circle at the cursor. The centre method keeps its radius in
// g_rememberedRadius for the session, while the tangent method keeps a separate one in the
// profile. The tangent constructions only compute a centre, so TangentCentre can be called without
// prompts.
constexpr double kPi = std::numbers::pi;
constexpr PCXSTR kSection = u"KvEdit";
constexpr PCXSTR kRadiusKey = u"TowCutPointDrawCircle_RadiusDefault";
constexpr int kNormal = KvxDbgUiPrBase::kNormal;

// Zero or less means that no radius is known yet, so the centre method then prompts without a
// default.
double g_rememberedRadius = -10.0;

KcGePoint3d Wcs(const KcGePoint3d& p) { return KvxDbgUtils::ucsToWcs(p); }

void AddCircle(const KcGePoint3d& centre, double radius) {
  auto* circle = new KcDbCircle(centre, KcGeVector3d::kZAxis, radius);
  // A non-zero result leaves the circle with the caller, so it has to be deleted here; after
  // success the drawing owns it and it is already closed.
  if (KvxDbgUtils::addToCurrentSpaceAndClose(circle) != 0) {
    delete circle;
  }
}

//! The circle about the centre through the cursor, or of half that radius in diameter mode.
class CTarvoCircleDragDraw : public CTarvoCursorDragDraw {
 public:
  explicit CTarvoCircleDragDraw(const KcGePoint3d& centre) : m_centre(centre) {}
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    m_current = point;
    // With the cursor 8 units from the centre the preview has radius 8, or 4 once diameter mode is
    // on, because the distance is then read as the whole diameter.
    const double r = point.distanceTo(m_centre) * (m_bRadius ? 1.0 : 0.5);
    if (worldDraw != nullptr && r > 0.0) {
      worldDraw->geometry().circle(m_centre, r, KcGeVector3d::kZAxis);
    }
  }
  void setDiameterMode() { m_bRadius = false; }

 private:
  KcGePoint3d m_centre;
  bool m_bRadius = true;
};

//! The circle on the diameter from P1 to the cursor.
class CTarvoTowPointDrawCircle : public CTarvoCursorDragDraw {
 public:
  explicit CTarvoTowPointDrawCircle(const KcGePoint3d& first) : m_first(first) {}
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    m_current = point;
    // The centre is halfway between both ends: from (0,0) to (6,8) it is (3,4) with radius 5, the
    // same calculation TwoPoints makes for the final circle.
    const KcGePoint3d mid = m_first + (point - m_first) / 2.0;
    if (worldDraw != nullptr && point.distanceTo(mid) > 0.0) {
      worldDraw->geometry().circle(mid, point.distanceTo(mid), KcGeVector3d::kZAxis);
    }
  }

 private:
  KcGePoint3d m_first;
};

//! The circle through P1, P2 and the cursor: refused as the arc through them is, and also when P1
//! shares its x with one of the others.
bool ThreePointCircle(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3, KcGePoint3d& centre,
                      double& radius) {
  if (p1.isEqualTo(p2, KcGeContext::gTol) || p1.isEqualTo(p3, KcGeContext::gTol) ||
      p2.isEqualTo(p3, KcGeContext::gTol)) {
    return false;
  }
  if (Tarvo::IsZero(p1.x - p2.x, 1e-10) || Tarvo::IsZero(p1.x - p3.x, 1e-10)) {
    return false;
  }
  return KvEditGeometry::CircleThrough(p1, p2, p3, centre, radius);
}

// Holds two fixed points and takes the cursor as the third. The preview and the stored circle both
// come from circle(), so what is refused in one is refused in the other.
class CTarvoThreePointDrawCircle : public CTarvoCursorDragDraw {
 public:
  CTarvoThreePointDrawCircle(const KcGePoint3d& first, const KcGePoint3d& second) : m_first(first), m_second(second) {
    // Starting on the second point makes two points coincide, so circle() returns false until a
    // real third point is set.
    m_current = second;
  }
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    m_current = point;
    KcGePoint3d centre;
    double radius = 0.0;
    if (worldDraw != nullptr && circle(centre, radius)) {
      KcDbCircle(centre, KcGeVector3d::kZAxis, radius).worldDraw(worldDraw);
    }
  }
  bool circle(KcGePoint3d& centre, double& radius) const {
    return ThreePointCircle(m_first, m_second, m_current, centre, radius);
  }

 private:
  KcGePoint3d m_first, m_second;
};

// Takes the centre in user coordinates, because the distance prompts measure from it in that
// system; only the drawer and AddCircle get the world point.
void CentreMethod(const KcGePoint3d& centre) {
  CTarvoCircleDragDraw drawer(Wcs(centre));
  std::unique_ptr<KvxDbgUiPrDist> radius;
  // The prompt class with a default is used only once a positive radius is remembered. Both
  // classes are held through the base pointer, so the rest of the method is the same for either.
  if (g_rememberedRadius <= 0.0) {
    radius = std::make_unique<KvxDbgUiPrDist>(Text("ID_CIRCLE_SURE1", u"指定圆的半径或 [直径(D)]").GetString(), u"D", 3,
                                              centre);
  } else {
    radius = std::make_unique<KvxDbgUiPrDistDef>(Text("ID_CIRCLE_SURE2", u"指定圆的半径或 [直径(D)]").GetString(), u"D",
                                                 3, centre, g_rememberedRadius);
  }
  radius->setDynamicInputType(4);
  radius->setUserDraw(&drawer);
  const KvxDbgUiPrBase::Status status = radius->go();
  if (status == kNormal) {
    g_rememberedRadius = radius->value();
    AddCircle(Wcs(centre), radius->value());
    return;
  }
  // Only the D keyword leads on to the diameter prompt; any other status ends the command with the
  // remembered radius unchanged.
  if (status != KvxDbgUiPrBase::kKeyword || !radius->isKeyWordPicked(u"D")) {
    return;
  }
  // The same drawer serves the second prompt, so it must be switched before go() or the preview
  // would be twice the size of the resulting circle.
  drawer.setDiameterMode();
  std::unique_ptr<KvxDbgUiPrDist> diameter;
  if (g_rememberedRadius <= 0.0) {
    diameter =
        std::make_unique<KvxDbgUiPrDist>(Text("ID_CIRCLE_DIAMETER", u"指定圆的直径").GetString(), u"D", 3, centre);
  } else {
    // The remembered value is a radius, so it is doubled for the offer and halved again when
    // stored: a remembered 5 is offered as 10, and accepting that stores 5.
    diameter = std::make_unique<KvxDbgUiPrDistDef>(Text("ID_CIRCLE_DIAMETER1", u"指定圆的直径").GetString(), u"D", 3,
                                                   centre, 2.0 * g_rememberedRadius);
  }
  diameter->setUserDraw(&drawer);
  if (diameter->go() == kNormal) {
    g_rememberedRadius = diameter->value() / 2.0;
    AddCircle(Wcs(centre), g_rememberedRadius);
  }
}

// The first point goes to the second prompt as base point in user coordinates, while the drawer
// gets it in world coordinates. The remembered radius is neither read nor changed.
void TwoPoints() {
  KvxDbgUiPrPoint firstPrompt(u"指定圆直径的第一个端点", nullptr);
  if (firstPrompt.go() != kNormal) {
    return;
  }
  const KcGePoint3d first = Wcs(firstPrompt.value());
  CTarvoTowPointDrawCircle drawer(first);
  KvxDbgUiPrPoint secondPrompt(u"指定圆直径的第二个端点", nullptr, firstPrompt.value());
  secondPrompt.setUserDraw(&drawer);
  if (secondPrompt.go() != kNormal) {
    return;
  }
  const KcGePoint3d second = Wcs(secondPrompt.value());
  const KcGePoint3d mid = first + (second - first) / 2.0;
  AddCircle(mid, second.distanceTo(mid));
}

void ThreePoints() {
  KvxDbgUiPrPoint firstPrompt(u"指定圆上的第一个点", nullptr);
  if (firstPrompt.go() != kNormal) {
    return;
  }
  KvxDbgUiPrPoint secondPrompt(u"指定圆上的第二个点", nullptr, firstPrompt.value());
  if (secondPrompt.go() != kNormal) {
    return;
  }
  CTarvoThreePointDrawCircle drawer(Wcs(firstPrompt.value()), Wcs(secondPrompt.value()));
  KvxDbgUiPrPoint thirdPrompt(u"指定圆上的第三个点", nullptr);
  thirdPrompt.setUserDraw(&drawer);
  if (thirdPrompt.go() != kNormal) {
    return;
  }
  // The accepted point replaces the last cursor position seen by the drawer; without this the
  // stored circle could pass through a point that was only previewed.
  drawer.setCurrentPoint(Wcs(thirdPrompt.value()));
  KcGePoint3d centre;
  double radius = 0.0;
  // Unsuitable points, such as two that coincide, end the command without a circle or a message.
  if (drawer.circle(centre, radius)) {
    AddCircle(centre, radius);
  }
}

// --- Tangent, tangent, radius.

void Say(const char* key, PCXSTR chinese) { Kv::kcutPrintf(u"%s", Text(key, chinese).GetString()); }

// Tests for directions that are parallel or opposite, within 0.01 radian (about 0.57 degrees).
// Both 0 and 2 pi are checked because a tiny turn the other way comes out just under a full turn.
bool NearStraight(double angle) {
  return std::fabs(angle) < 0.01 || std::fabs(angle - kPi) < 0.01 || std::fabs(angle - 2 * kPi) < 0.01;
}

//! Whether the closest point of `p` on the unextended line is one of its end points.
bool ClosestIsEnd(const KcDbLine& line, const KcGePoint3d& p) {
  KcGePoint3d closest;
  // A failed query counts as an end point, so a candidate that cannot be checked is not taken as
  // lying beside the segment.
  if (line.getClosestPointTo(p, closest, false) != Kcad::eOk) {
    return true;
  }
  return closest.isEqualTo(line.startPoint(), KcGeContext::gTol) ||
         closest.isEqualTo(line.endPoint(), KcGeContext::gTol);
}

// The centre has a meaning only while `made` is true; the default value stands for no candidate.
struct Candidate {
  bool made = false;
  KcGePoint3d centre;
};

// Places the centre on the bisector of a and b, r / sin(beta / 2) away from the crossing, which
// puts it at distance r from both lines. For perpendicular directions (1,0) and (0,1) with r = 2
// the distance is 2 / 0.7071 = 2.83, and the centre lies at the crossing plus (2,2).
Candidate LinesCandidate(const KcGePoint3d& crossing, KcGeVector3d a, KcGeVector3d b, double r) {
  double beta = AngleFromTo(a, b);
  if (NearStraight(beta)) {
    return {};
  }
  // Swapping turns a reflex angle into the smaller one, for example 270 degrees into 90. Without
  // it the bisector would point into the opposite sector.
  if (beta > kPi) {
    std::swap(a, b);
    beta = AngleFromTo(a, b);
  }
  return {true, crossing + Turned(a, beta / 2.0).normal() * (r / std::sin(beta / 2.0))};
}

// Two crossing lines leave four sectors, each with one circle of radius r. They are tried in a
// fixed order, and the first circle that touches both segments between their ends is taken.
std::optional<KcGePoint3d> TwoLines(const KcDbLine& l1, const KcDbLine& l2, double r) {
  const KcGeVector3d d1 = l1.startPoint() - l1.endPoint(), d2 = l2.startPoint() - l2.endPoint();
  if (NearStraight(AngleFromTo(d1, d2))) {
    Say("ID_TowCutPointDrawCircle_E5", u"\n相切的两个直线不能平行");
    return std::nullopt;
  }
  KcArray<KcGePoint3d> crossings;
  // Both lines are extended, so segments that stop short of each other still give a crossing to
  // build on.
  if (l1.intersectWith(&l2, KcDb::kExtendBoth, crossings) != Kcad::eOk || crossings.isEmpty()) {
    // A key of its own, so that a language file can tell it from the parallel lines' message.
    Say("ID_TowCutPointDrawCircle_E6", u"\n计算相切线的交点失败");
    return std::nullopt;
  }
  const KcGePoint3d x = crossings[0];
  // Reversing one or both directions moves the bisector from sector to sector, so these four pairs
  // cover them all.
  const KcGeVector3d tries[4][2] = {{d1, d2}, {-d1, d2}, {d1, -d2}, {-d1, -d2}};
  for (int i = 0; i < 4; ++i) {
    const Candidate c = LinesCandidate(x, tries[i][0], tries[i][1], r);
    if (!c.made) {
      Say("ID_TowCutPointDrawCircle_E5", u"\n相切的两个直线不能平行");
      return std::nullopt;
    }
    // The fourth sector is accepted without the end point test, so crossing lines still give a
    // circle when it touches none of the segments between their ends.
    if (i == 3 || (!ClosestIsEnd(l1, c.centre) && !ClosestIsEnd(l2, c.centre))) {
      return c.centre;
    }
  }
  return std::nullopt;
}

//! The points of the line through a and b (extended) at distance `radius` from the centre, in the
//! order of the line's direction.
std::vector<KcGePoint3d> LineCircle(const KcGePoint3d& a, const KcGePoint3d& b, const KcGePoint3d& centre,
                                    double radius) {
  const KcGeVector3d d = b - a;
  const double len2 = d.dotProduct(d);
  if (len2 == 0.0) {
    return {};
  }
  // t is the foot of the perpendicular as a fraction of a to b. For a = (0,0), b = (10,0), centre
  // (4,3) and radius 5, t is 0.4, the foot is (4,0) and h is 3.
  const double t = (centre - a).dotProduct(d) / len2;
  const KcGePoint3d foot = a + d * t;
  const double h = foot.distanceTo(centre);
  // The small relative margin lets a line that just touches the circle through despite rounding.
  if (h > radius + 1e-10 * radius) {
    return {};
  }
  // Half the chord, again as a fraction of a to b: 4 / 10 = 0.4 in the same example, giving (0,0)
  // and (8,0). The max keeps the root real when h exceeds the radius within the margin.
  const double half = std::sqrt(std::max(0.0, radius * radius - h * h)) / std::sqrt(len2);
  if (half == 0.0) {
    return {foot};
  }
  return {foot - d * half, foot + d * half};
}

//! The offset side's candidate: the first whose closest point on the offset segment is inside it,
//! else the last; none without crossings.
std::optional<KcGePoint3d> OffsetSide(const KcGePoint3d& a, const KcGePoint3d& b, const KcGePoint3d& centre,
                                      double radius, bool& inside) {
  const std::vector<KcGePoint3d> found = LineCircle(a, b, centre, radius);
  inside = false;
  if (found.empty()) {
    return std::nullopt;
  }
  // A point level with an end of the segment does not count as inside: for a segment from (0,0) to
  // (10,0) with found points (0,0) and (8,0), the second is returned.
  const KcDbLine offset(a, b);
  for (const KcGePoint3d& p : found) {
    if (!ClosestIsEnd(offset, p)) {
      inside = true;
      return p;
    }
  }
  return found.back();
}

// The centre must be r from the line and rc + r from o, so the line is shifted by r to either side
// and cut with the circle of radius rc + r, which means touching from outside. For a line from
// (0,0) to (10,0), o = (5,6), rc = 3 and r = 2, the shifted line y = 2 meets radius 5 at (2,2) and
// (8,2); (2,2) is returned.
std::optional<KcGePoint3d> LineAndCircle(const KcDbLine& line, const KcGePoint3d& o, double rc, double r) {
  const KcGeVector3d n = Turned(line.startPoint() - line.endPoint(), kPi / 2.0).normal();
  bool plusInside = false, minusInside = false;
  const auto plus = OffsetSide(line.startPoint() + n * r, line.endPoint() + n * r, o, rc + r, plusInside);
  if (plus && plusInside) {
    return plus;
  }
  const auto minus = OffsetSide(line.startPoint() - n * r, line.endPoint() - n * r, o, rc + r, minusInside);
  // With no inside point on the plus side, whatever the minus side offers is preferred, and the
  // plus side's outside point is the last resort.
  return minus ? minus : plus;
}

std::optional<KcGePoint3d> TwoCircles(const KcGePoint3d& o1, double r1, const KcGePoint3d& o2, double r2, double r,
                                      const KcGePoint3d& pick1, const KcGePoint3d& pick2) {
  const double a = r2 + r, b = r1 + r, d = o1.distanceTo(o2);
  // Concentric circles would divide by zero; 2.0 is no valid cosine, so they fall into the refusal
  // below.
  const double cosTheta = Tarvo::IsZero(2 * d * a, 1e-10) ? 2.0 : (d * d + a * a - b * b) / (2 * d * a);
  // Outside this range the triangle cannot close. Were the centres above 12 apart, the cosine
  // would be 1.2, as a circle of radius 2 cannot span the gap of 6.
  if (cosTheta < -1.0 || cosTheta > 1.0) {
    Say("ID_TowCutPointDrawCircle_E7", u"\n计算相切换失败");
    return std::nullopt;
  }
  // Both turns give a tangent circle: the one nearer the picked points is meant.
  const double theta = std::acos(cosTheta);
  const KcGeVector3d toFirst = (o1 - o2).normal() * a;
  const KcGePoint3d left = o2 + Turned(toFirst, theta), right = o2 + Turned(toFirst, -theta);
  const double toLeft = left.distanceTo(pick1) + left.distanceTo(pick2);
  const double toRight = right.distanceTo(pick1) + right.distanceTo(pick2);
  // Equal distances keep the left centre.
  return toRight < toLeft ? right : left;
}

//! A circle standing for the entity: an arc's or circle's centre and radius.
bool CircleOf(const KcDbEntity& entity, KcGePoint3d& centre, double& radius) {
  if (const KcDbCircle* circle = KcDbCircle::cast(&entity)) {
    centre = circle->center();
    radius = circle->radius();
    return true;
  }
  // The arc's start and end are dropped, so the new circle may touch the arc's full circle outside
  // the drawn part.
  if (const KcDbArc* arc = KcDbArc::cast(&entity)) {
    centre = arc->center();
    radius = arc->radius();
    return true;
  }
  return false;
}

// Asks for a point and then searches there for a line, arc or circle, returning the first one
// found. The pick is kept in world coordinates, since TwoCircles compares it with world centres.
bool PickTangentObject(PCXSTR message, const char* key, KcDbObjectId& id, KcGePoint3d& pick) {
  KvxDbgUiPrPoint prompt(message, nullptr);
  if (prompt.go() != kNormal) {
    return false;
  }
  pick = Wcs(prompt.value());
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, u"LINE,ARC,CIRCLE", 0));
  KcArray<KcDbObjectId> ids;
  if (!KvxDbgUtils::findEntAtPoint(pick, filter, ids, -1.0) || ids.isEmpty()) {
    Say(key, u"\n点取位置没有找到相切换圆,圆弧或直线");
    return false;
  }
  id = ids[0];
  return true;
}

//! The tangent method's last radius, kept in the profile as text.
double ProfileRadius() {
  const CString text = Tarvo::GetProfileStringW(kRadiusKey, u"1.0", kSection);
  std::string narrow;
  for (int i = 0; i < text.GetLength(); ++i) {
    // Other characters become '?', which ends the number for strtod, so only the part before them
    // counts.
    narrow += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
  }
  char* end = nullptr;
  const double value = std::strtod(narrow.c_str(), &end);
  // Text that does not start with a number, and infinite or NaN values, give 1.0. Trailing text is
  // ignored: "12abc" reads as 12.
  return end != narrow.c_str() && std::isfinite(value) ? value : 1.0;
}

void TangentTangentRadius() {
  KvxDbgTempSetVar snap(u"OSMODE", 512);
  KvxDbgTempSetVar ortho(u"ORTHOMODE", 0);
  KcDbObjectId firstId, secondId;
  KcGePoint3d firstPick, secondPick;
  if (!PickTangentObject(u"指定对象与圆的第一个切点", "ID_TowCutPointDrawCircle_E1", firstId, firstPick) ||
      !PickTangentObject(u"指定对象与圆的第二个切点", "ID_TowCutPointDrawCircle_E2", secondId, secondPick)) {
    return;
  }
  // One object cannot serve twice: a line is parallel to itself, and a circle is concentric with
  // itself.
  if (firstId == secondId) {
    Say("ID_TowCutPointDrawCircle_E4", u"\n相切的两个对象不能是同一个对象");
    return;
  }
  const double remembered = ProfileRadius();
  KvxDbgUiPrDoubleDef radius(Text("ID_TowCutPointDrawCircle_Radius", u"指定圆的半径").GetString(), nullptr, 3,
                             remembered);
  if (radius.go() != kNormal) {
    return;
  }
  CString text;
  text.Format(u"%f", radius.value());
  Tarvo::SetProfileString(kRadiusKey, text.GetString(), kSection);
  if (radius.value() < 0.01) {
    Say("ID_TowCutPointDrawCircle_E3", u"\n半径数据不合理");
    return;
  }
  KcDbObjectPointer<KcDbEntity> first(firstId, KcDb::kForRead);
  KcDbObjectPointer<KcDbEntity> second(secondId, KcDb::kForRead);
  if (first.openStatus() != Kcad::eOk || second.openStatus() != Kcad::eOk) {
    return;
  }
  if (const auto centre =
          KvCircleCommand::TangentCentre(*first.object(), *second.object(), radius.value(), firstPick, secondPick)) {
    AddCircle(*centre, radius.value());
  }
}

}  // namespace

namespace KvCircleCommand {

// Chooses the construction by the types of the pair; line with circle works in either order
// because the arguments are swapped for LineAndCircle. Only two circles need the picks to choose
// between solutions. Any other entity type gives nothing.
std::optional<KcGePoint3d> TangentCentre(const KcDbEntity& first, const KcDbEntity& second, double r,
                                         const KcGePoint3d& firstPick, const KcGePoint3d& secondPick) {
  const KcDbLine* l1 = KcDbLine::cast(&first);
  const KcDbLine* l2 = KcDbLine::cast(&second);
  KcGePoint3d o1, o2;
  double r1 = 0.0, r2 = 0.0;
  const bool c1 = CircleOf(first, o1, r1), c2 = CircleOf(second, o2, r2);
  if (l1 != nullptr && l2 != nullptr) {
    return TwoLines(*l1, *l2, r);
  }
  if (l1 != nullptr && c2) {
    return LineAndCircle(*l1, o2, r2, r);
  }
  if (c1 && l2 != nullptr) {
    return LineAndCircle(*l2, o1, r1, r);
  }
  if (c1 && c2) {
    return TwoCircles(o1, r1, o2, r2, r, firstPick, secondPick);
  }
  return std::nullopt;
}

// The first prompt doubles as the menu: a point goes straight to the centre method, a keyword
// selects one of the others, and any other status ends the command.
void Run() {
  KvxDbgUiPrPoint centre(Text("NO1_CIRCLE_SURE", u"指定圆的圆心或 [三点(3P)/两点(2P)]/切点、切点、半径(T)").GetString(),
                         u"3P 2P T");
  const KvxDbgUiPrBase::Status status = centre.go();
  if (status == KvxDbgUiPrBase::kKeyword) {
    if (centre.isKeyWordPicked(u"2P")) {
      TwoPoints();
    } else if (centre.isKeyWordPicked(u"3P")) {
      ThreePoints();
    } else if (centre.isKeyWordPicked(u"T")) {
      TangentTangentRadius();
    }
    return;
  }
  if (status == kNormal) {
    CentreMethod(centre.value());
  }
}

double RememberedRadius() { return g_rememberedRadius; }
// Setting zero or a negative value makes the next centre prompt appear without a default.
void SetRememberedRadius(double radius) { g_rememberedRadius = radius; }

}  // namespace KvCircleCommand
