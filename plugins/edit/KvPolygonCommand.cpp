// The regular polygon command and its drawers.
#include "plugins/edit/KvPolygonCommand.h"

#include "plugins/edit/KvArcCommand.h"
#include "plugins/edit/KvEditGeometry.h"
#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrInt.h"
#include "kvxdbg/KvxDbgUiPrKeyWord.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/editor/KvxDbgUtils.h"

#include "geometry/KcGeContext.h"

#include <cmath>
#include <memory>
#include <numbers>

using KvEditGeometry::Turned;
using KvEditTexts::Text;

namespace {

// Draws a closed regular polygon either about a centre or on a given edge. Run asks for the side
// count and the method, then CentreMethod or EdgeMethod collects the remaining input, converts
// points to world coordinates and shows a preview through a drawer. Preview and final polygon come
// from the same two functions, AboutCentre and OnEdge, which end in Ring unless their points
// coincide. The side count and the inscribed choice live in file-level variables and serve as
// defaults for the next run.
constexpr double kPi = std::numbers::pi;
constexpr int kNormal = KvxDbgUiPrBase::kNormal;

int g_sides = 5;
bool g_inscribed = true;

KcGePoint3d Wcs(const KcGePoint3d& p) { return KvxDbgUtils::ucsToWcs(p); }

// Used where centre and point, or both edge ends, coincide and give no direction, so callers still
// get a polyline and not a null pointer.
KcDbPolyline* TwoOn(const KcGePoint3d& p) {
  auto* pl = new KcDbPolyline;
  pl->addVertexAt(KcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
  pl->addVertexAt(KcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
  return pl;
}

//! n vertices centre + v, v turned by 2π ÷ n after each; closed.
KcDbPolyline* Ring(const KcGePoint3d& centre, KcGeVector3d v, int sides) {
  auto* pl = new KcDbPolyline;
  const double step = 2.0 * kPi / sides;
  for (int i = 0; i < sides; ++i) {
    const KcGePoint3d p = centre + v;
    pl->addVertexAt(KcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
    v = Turned(v, step);
  }
  pl->setClosed(true);
  return pl;
}

// Takes ownership of the polyline and frees it even when there is nothing to draw on.
void DrawAndDrop(KcGiWorldDraw* worldDraw, KcDbPolyline* made) {
  std::unique_ptr<KcDbPolyline> pl(made);
  if (pl && worldDraw != nullptr) {
    pl->worldDraw(worldDraw);
  }
}

class CTarvoPolygonDragDraw : public CTarvoCursorDragDraw {
 public:
  explicit CTarvoPolygonDragDraw(const KcGePoint3d& centre)
      : m_centre(centre), m_sides(g_sides), m_inscribed(g_inscribed) {
    // Gives polygon() a defined point before the first draw: a radius typed without moving the
    // cursor then uses the X axis direction.
    m_current = centre;
  }
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    m_current = point;
    DrawAndDrop(worldDraw, polygon());
  }
  KcDbPolyline* polygon(double radius = -1.0) const {
    return KvPolygonCommand::AboutCentre(m_centre, m_current, m_sides, m_inscribed, radius);
  }

 private:
  KcGePoint3d m_centre;
  int m_sides;
  bool m_inscribed;
};

class CTarvoPolygonFromTowPoint : public CTarvoCursorDragDraw {
 public:
  CTarvoPolygonFromTowPoint(const KcGePoint3d& first, int sides) : m_first(first), m_sides(sides) {}
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    m_current = point;
    DrawAndDrop(worldDraw, KvPolygonCommand::OnEdge(m_first, point, m_sides));
  }

 private:
  KcGePoint3d m_first;
  int m_sides;
};

void Add(KcDbPolyline* pl) {
  if (pl != nullptr && KvxDbgUtils::addToCurrentSpaceAndClose(pl) != 0) {
    delete pl;
  }
}

void CentreMethod(const KcGePoint3d& centre) {
  KvxDbgUiPrKeyWordDef kind(
      Text("ID_ARX_PO3", u"[内接于圆(I)/外切于圆(C)]").GetString(), u"I C", g_inscribed ? u"I" : u"C",
      g_inscribed ? Text("ID_ARX_PO4", u"内接").GetString() : Text("ID_ARX_PO5", u"外切").GetString());
  if (kind.go() != kNormal) {
    return;
  }
  if (kind.isKeyWordPicked(u"I")) {
    g_inscribed = true;
  } else if (kind.isKeyWordPicked(u"C")) {
    g_inscribed = false;
  }
  // Created after the keyword answer, because the drawer copies g_inscribed when it is
  // constructed. It works in world coordinates, while the prompt below takes the centre in user
  // coordinates.
  CTarvoPolygonDragDraw drawer(Wcs(centre));
  KvxDbgUiPrDist radius(Text("ID_ARX_PO6", u"指定圆的半径").GetString(), nullptr, 3, centre);
  radius.setUserDraw(&drawer);
  if (radius.go() != kNormal) {
    return;
  }
  // A typed radius fixes the size and leaves the direction to the last cursor position; with a
  // picked point, that position gives both.
  Add(radius.isKeyboardInput() ? drawer.polygon(radius.value()) : drawer.polygon());
}

void EdgeMethod() {
  KvxDbgUiPrPoint firstPrompt(Text("ID_ARX_PO7", u"指定边的第一个端点").GetString(), nullptr);
  if (firstPrompt.go() != kNormal) {
    return;
  }
  const KcGePoint3d a = Wcs(firstPrompt.value());
  CTarvoPolygonFromTowPoint drawer(a, g_sides);
  KvxDbgUiPrPoint secondPrompt(Text("ID_ARX_PO8", u"指定边的第二个端点").GetString(), nullptr);
  secondPrompt.setUserDraw(&drawer);
  if (secondPrompt.go() != kNormal) {
    return;
  }
  Add(KvPolygonCommand::OnEdge(a, Wcs(secondPrompt.value()), g_sides));
}

}  // namespace

namespace KvPolygonCommand {

KcDbPolyline* AboutCentre(const KcGePoint3d& centre, const KcGePoint3d& point, int sides, bool inscribed,
                          double radius) {
  KcGePoint3d p = point;
  if (radius > 0.0) {
    KcGeVector3d direction = p.isEqualTo(centre, KcGeContext::gTol) ? KcGeVector3d::kXAxis : (p - centre).normal();
    p = centre + direction * radius;
  }
  if (p.isEqualTo(centre, KcGeContext::gTol)) {
    return TwoOn(centre);
  }
  const double step = 2.0 * kPi / sides;
  KcGeVector3d v = KvEditGeometry::Flat(p) - KvEditGeometry::Flat(centre);
  if (!inscribed) {
    // Here the point is the middle of a side, so the first vertex lies half a step further round
    // and farther out. With 4 sides and a point 1 away, the half step is 45 degrees and the
    // distance 1 / cos 45 = 1.414, giving a square of side 2.
    v = Turned(v, step / 2.0) * (1.0 / std::cos(step / 2.0));
  }
  return Ring(centre, v, sides);
}

KcDbPolyline* OnEdge(const KcGePoint3d& a, const KcGePoint3d& b, int sides) {
  if (b.isEqualTo(a, KcGeContext::gTol)) {
    return TwoOn(a);
  }
  const double step = 2.0 * kPi / sides;
  // Half the edge over the sine of half a step is the distance from centre to vertex. An edge from
  // (0,0) to (2,0) with 4 sides gives 1.414; v is the edge turned by 45 degrees at that length,
  // (1,1), which is also the centre. Ring starts from -v, so a is the first vertex and b the
  // second.
  const double r = (a.distanceTo(b) / 2.0) / std::sin(step / 2.0);
  const KcGeVector3d v = Turned(KvEditGeometry::Flat(b) - KvEditGeometry::Flat(a), kPi / 2.0 - step / 2.0).normal() * r;
  return Ring(a + v, -v, sides);
}

void ResetSettings() {
  g_sides = 5;
  g_inscribed = true;
}

void Run() {
  KvxDbgUiPrIntDef sides(Text("ID_ARX_PO1", u"输入边的数目").GetString(), nullptr, 4, g_sides);
  // At least 3 sides keep the cosine of the half step in AboutCentre above zero; with 2 it would
  // be the cosine of 90 degrees.
  sides.setRange(3, 3000);
  if (sides.go() != kNormal) {
    return;
  }
  g_sides = sides.value();
  KvxDbgUiPrPoint centre(Text("ID_ARX_PO2", u"指定正多边形的中心点或 [边(E)]").GetString(), u"E");
  const KvxDbgUiPrBase::Status status = centre.go();
  if (status == kNormal) {
    CentreMethod(centre.value());
  } else if (status == KvxDbgUiPrBase::kKeyword && centre.isKeyWordPicked(u"E")) {
    EdgeMethod();
  }
}

}  // namespace KvPolygonCommand
