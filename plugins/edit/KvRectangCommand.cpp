// The rectangle command: its mode line, prompts, drawers and the corner treatment.
#include "plugins/edit/KvRectangCommand.h"

#include "plugins/edit/KvArcCommand.h"
#include "plugins/edit/KvEditGeometry.h"
#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrAngle.h"
#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrDouble.h"
#include "kvxdbg/KvxDbgUiPrKeyWord.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvGeometryUtils.h"

#include <cmath>
#include <list>
#include <memory>
#include <numbers>
#include <vector>

using KvEditGeometry::AngleFromTo;
using KvEditGeometry::TurnedAbout;
using KvEditTexts::Text;

namespace KvRectangCommand {

namespace {

// Asks for a rectangle, previews it while the cursor moves and adds it to the current space. Run
// handles the settings keywords and the first corner, then OtherCorner finishes by a picked point,
// by dimensions or by area, coming back to its prompt only after a rotation. Each of these ways
// builds a plain closed polyline and passes it through TreatCorners, which may replace it, so only
// the returned pointer is used afterwards. The settings are one shared object: an answer changes
// the next preview as well as later runs.
constexpr double kPi = std::numbers::pi;
constexpr double kZero = 1e-10;
constexpr double kAreaDefault = 100.0;
constexpr int kNormal = KvxDbgUiPrBase::kNormal;

bool IsZero(double v) { return Tarvo::IsZero(v, kZero); }
bool WithinHalfTurn(double angle) { return angle >= 0.0 && angle <= kPi; }
KcGePoint2d Xy(const KcGePoint3d& p) { return KcGePoint2d(p.x, p.y); }

CString Number(double v) { return Kv::kcdbRToS(v, -1, -1, false); }
CString Degrees(double radians) { return Kv::kcdbAngToS(radians * 180.0 / kPi, -1, -1); }

void PrintModeLine(const Settings& s) {
  CString corner, width, rotation;
  // The conditions mirror the early return of TreatCorners, so a corner mode is shown just when
  // corners would be cut. A chamfer of 0 x 5 still counts; a fillet looks at the first value
  // alone.
  if (s.fillet && !IsZero(s.first)) {
    corner.Format(Text("ID_ARX_DR12", u"圆角=%s  ").GetString(), Number(s.first).GetString());
  } else if (!s.fillet && !(IsZero(s.first) && IsZero(s.second))) {
    corner.Format(Text("ID_ARX_DR13", u"倒角=%s x %s  ").GetString(), Number(s.first).GetString(),
                  Number(s.second).GetString());
  }
  if (!IsZero(s.width)) {
    width.Format(Text("ID_ARX_DR16", u"宽度=%s  ").GetString(), Number(s.width).GetString());
  }
  if (!IsZero(s.rotation)) {
    rotation.Format(Text("ID_ARX_DR14", u"旋转=%s ").GetString(), Degrees(s.rotation).GetString());
  }
  if (corner.IsEmpty() && width.IsEmpty() && rotation.IsEmpty()) {
    return;
  }
  Kv::kcutPrintf(Text("ID_ARX_DR15", u"\n当前矩形模式:  %s%s%s").GetString(), corner.GetString(), width.GetString(),
                 rotation.GetString());
}

double ViewTwist() {
  KcApDocument* doc = Kv::kcDocManager()->document(Kv::kcdbCurDwg());
  KcDbObjectPointer<KcDbViewportTableRecord> viewport(doc ? doc->getAcitveViewportId() : KcDbObjectId(),
                                                      KcDb::kForRead);
  // No document or a viewport that does not open counts as an untwisted view.
  return viewport.openStatus() == Kcad::eOk ? viewport->viewTwist() : 0.0;
}

// Drops the z of the points; the caller owns the polyline until it is added to the drawing.
KcDbPolyline* Closed(const std::vector<KcGePoint3d>& points) {
  auto* pl = new KcDbPolyline;
  for (const KcGePoint3d& p : points) {
    pl->addVertexAt(Xy(p), 0.0, -1.0, -1.0);
  }
  pl->setClosed(true);
  return pl;
}

//! The two-corner rectangle from P0 to C, turned by the rotation and the view's twist; null when it
//! has no width or height.
KcDbPolyline* CornerRectangle(const KcGePoint3d& p0, const KcGePoint3d& c, const Settings& s) {
  const double a = s.rotation + ViewTwist();
  // C is turned back about P0 so that width and height can be read along the axes, and the
  // finished corners are turned forward again. With a = 45 degrees and C 2 units straight above
  // P0, both offsets of q measure 1.414: a square standing on its corner.
  const KcGePoint3d q = TurnedAbout(c, -a, p0);
  if (IsZero(q.x - p0.x) || IsZero(q.y - p0.y)) {
    return nullptr;
  }
  std::vector<KcGePoint3d> corners = {p0, KcGePoint3d(q.x, p0.y, 0.0), q, KcGePoint3d(p0.x, q.y, 0.0)};
  for (KcGePoint3d& p : corners) {
    p = TurnedAbout(p, a, p0);
  }
  // The middle of P0 and C is the middle of the diagonal, which is the rectangle's centre at any
  // angle.
  return TreatCorners(Closed(corners), p0 + (c - p0) / 2.0, s);
}

// Takes ownership: a polyline the drawing refuses is deleted here, and null is let through for
// rectangles without area.
void Add(KcDbPolyline* pl) {
  if (pl != nullptr && KvxDbgUtils::addToCurrentSpaceAndClose(pl) != 0) {
    delete pl;
  }
}

class CTarvoRectangDragDraw : public CTarvoCursorDragDraw {
 public:
  // Starting on the first corner makes the rectangle null until the cursor moves or a point is
  // set.
  explicit CTarvoRectangDragDraw(const KcGePoint3d& first) : m_first(first) { m_current = first; }
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    m_current = point;
    // The preview polyline never enters the drawing, so it is freed after each draw.
    std::unique_ptr<KcDbPolyline> pl(rectangle());
    if (pl && worldDraw != nullptr) {
      pl->worldDraw(worldDraw);
    }
  }
  KcDbPolyline* rectangle() const { return CornerRectangle(m_first, m_current, Remembered()); }

 private:
  KcGePoint3d m_first;
};

class CTarvoRectangDragRotateDraw : public CTarvoCursorDragDraw {
 public:
  CTarvoRectangDragRotateDraw(const KcGePoint3d& first, double height) : m_first(first), m_height(height) {}
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    m_current = point;
    const KcGeVector3d along = point - m_first;
    // Without this test a cursor on the first corner would leave normal() a zero vector to scale.
    if (worldDraw == nullptr || along.length() == 0.0) {
      return;
    }
    // The direction a quarter turn left of the cursor's, as long as the height: for a cursor
    // offset of (3, 4) and height 5 it is (-4, 3).
    const KcGeVector3d left = KcGeVector3d(-along.y, along.x, 0.0).normal() * m_height;
    std::unique_ptr<KcDbPolyline> pl(Closed({m_first, point, point + left, m_first + left}));
    pl->worldDraw(worldDraw);
  }

 private:
  KcGePoint3d m_first;
  double m_height;
};

//! Rectangle P0, P0 + (dx, 0), P0 + (dx, dy), P0 + (0, dy), turned by the rotation (no view twist).
void AddNumeric(const KcGePoint3d& p0, double dx, double dy, const Settings& s) {
  if (IsZero(dx) || IsZero(dy)) {
    return;
  }
  std::vector<KcGePoint3d> corners = {p0, p0 + KcGeVector3d(dx, 0, 0), p0 + KcGeVector3d(dx, dy, 0),
                                      p0 + KcGeVector3d(0, dy, 0)};
  for (KcGePoint3d& p : corners) {
    p = TurnedAbout(p, s.rotation, p0);
  }
  // The centre is taken from the turned corners, so it needs no turning of its own.
  Add(TreatCorners(Closed(corners), corners[0] + (corners[2] - corners[0]) / 2.0, s));
}

// `value` is both the offered default and the result; it stays as it was unless the prompt ends
// normally.
bool AskDistance(const char* key, PCXSTR chinese, int kind, double& value) {
  KvxDbgUiPrDistDef prompt(Text(key, chinese).GetString(), nullptr, kind, value);
  if (prompt.go() != kNormal) {
    return false;
  }
  value = prompt.value();
  return true;
}

//! A settings keyword of the first prompt; false when its prompt ends the command.
bool AskSetting(const KvxDbgUiPrPoint& prompt, Settings& s) {
  if (prompt.isKeyWordPicked(u"C")) {
    if (!AskDistance("ID_ARX_DR2", u"指定第一个倒角距离", 1, s.first) ||
        !AskDistance("ID_ARX_DR3", u"指定第二个倒角距离", 1, s.second)) {
      return false;
    }
    // The mode changes only after both distances are answered.
    s.fillet = false;
    return true;
  }
  if (prompt.isKeyWordPicked(u"F")) {
    if (!AskDistance("ID_ARX_DR4", u"指定矩形的圆角半径", 1, s.first)) {
      return false;
    }
    s.fillet = true;
    return true;
  }
  // W is the one keyword left of the prompt's "C F W", so it is not tested.
  return AskDistance("ID_ARX_DR17", u"指定矩形的线宽", 1, s.width);
}

bool AskRotation(const KcGePoint3d& p0, const KcGePoint3d& current, Settings& s) {
  // The preview keeps the height the rectangle had under the cursor: with no rotation, P0 at (0,
  // 0) and the cursor at (6, -3) it is 3. A cursor still level with P0 would give a flat preview,
  // hence the 1.0 below.
  double height = std::fabs(TurnedAbout(current, -s.rotation, p0).y - p0.y);
  if (IsZero(height)) {
    height = 1.0;
  }
  double base[3] = {p0.x, p0.y, p0.z};
  // The angle prompt is given its base point in user coordinates, while the drawer keeps P0 in
  // world coordinates.
  KvxDbgUtils::wcsToUcs(base);
  CTarvoRectangDragRotateDraw drawer(p0, height);
  const CString degrees = Degrees(s.rotation);
  KvxDbgUiPrAngleDef angle(Text("ID_ARX_DR5", u"指定旋转角度").GetString(), nullptr, 0,
                           KcGePoint3d(base[0], base[1], base[2]), s.rotation, degrees.GetString());
  angle.setUserDraw(&drawer);
  if (angle.go() != kNormal) {
    return false;
  }
  s.rotation = angle.value();
  return true;
}

// Both answers are kept in the settings and become the defaults of the next prompt, also the one
// in ByArea.
void ByDimensions(const KcGePoint3d& p0, Settings& s) {
  if (!AskDistance("ID_ARX_DR8", u"指定矩形的长度", 3, s.length) ||
      !AskDistance("ID_ARX_DR9", u"指定矩形的宽度", 3, s.breadth)) {
    return;
  }
  AddNumeric(p0, s.length, s.breadth, s);
}

void ByArea(const KcGePoint3d& p0, Settings& s) {
  KvxDbgUiPrDoubleDef area(Text("ID_ARX_DR6", u"输入以当前单位计算的矩形面积").GetString(), nullptr, 3, kAreaDefault);
  if (area.go() != kNormal) {
    return;
  }
  KvxDbgUiPrKeyWordDef side(Text("ID_ARX_DR7", u"计算矩形标注时依据 [长度(L)/宽度(W)]").GetString(), u"L W", u"L",
                            u"长度");
  if (side.go() != kNormal) {
    return;
  }
  if (side.isKeyWordPicked(u"L")) {
    // The zero test guards the division. An area of 100 with a length of 20 gives a breadth of 5;
    // the computed side is not remembered, only the one typed.
    if (AskDistance("ID_ARX_DR8", u"指定矩形的长度", 3, s.length) && !IsZero(s.length)) {
      AddNumeric(p0, s.length, area.value() / s.length, s);
    }
    return;
  }
  if (AskDistance("ID_ARX_DR9", u"指定矩形的宽度", 3, s.breadth) && !IsZero(s.breadth)) {
    AddNumeric(p0, area.value() / s.breadth, s.breadth, s);
  }
}

//! The other corner's prompt, again after a rotation; ends the command.
void OtherCorner(const KcGePoint3d& p0, Settings& s) {
  for (;;) {
    // Made anew on each pass, so after a rotation the preview starts from P0 again.
    CTarvoRectangDragDraw drawer(p0);
    KvxDbgUiPrPoint corner(Text("ID_ARX_DR10", u"指定另一个角点或 [面积(A)/尺寸(D)/旋转(R)]").GetString(), u"A D R");
    corner.setDynamicInputType(2);
    corner.setUserDraw(&drawer);
    const int status = corner.go();
    if (status == kNormal) {
      // The answer may differ from the last point drawn, so it is set before the rectangle is
      // built from the drawer.
      drawer.setCurrentPoint(KvxDbgUtils::ucsToWcs(corner.value()));
      KcDbPolyline* pl = drawer.rectangle();
      if (pl == nullptr) {
        Kv::kcutPrintf(u"%s", Text("ID_ARX_DR11", u"\n 端点 *无效*").GetString());
      }
      Add(pl);
      return;
    }
    if (status != KvxDbgUiPrBase::kKeyword) {
      return;
    }
    if (corner.isKeyWordPicked(u"R")) {
      if (!AskRotation(p0, drawer.currentPoint(), s)) {
        return;
      }
      continue;
    }
    if (corner.isKeyWordPicked(u"D")) {
      ByDimensions(p0, s);
    } else if (corner.isKeyWordPicked(u"A")) {
      ByArea(p0, s);
    }
    return;
  }
}

// --- The corner treatment.

struct Node {
  KcGePoint3d point;
  double bulge = 0.0;
  int index = -1;
};

//! The fillet of corner C between P and N: T1 with its bulge and T2, or false when it cannot take it.
bool Fillet(const KcGePoint3d& p, const KcGePoint3d& c, const KcGePoint3d& n, double r, Node& t1, Node& t2) {
  const KcGeVector3d u = (p - c).normal(), w = (n - c).normal();
  const double alpha = u.angleTo(w) / 2.0;
  if (std::fabs(std::tan(alpha)) <= 1e-5 || std::fabs(std::sin(alpha)) <= 1e-5) {
    return false;
  }
  // The distance from C to each tangent point. At a right angle alpha is 45 degrees, so r = 2
  // gives t = 2, and the arc's middle lies 2.828 - 2 = 0.828 from C along the bisector.
  const double t = r / std::tan(alpha);
  if (t > p.distanceTo(c) - 0.01 || t > n.distanceTo(c) - 0.01) {
    return false;
  }
  t1.point = c + u * t;
  t2.point = c + w * t;
  // Turning starts from whichever edge has the other within half a turn ahead, so b points between
  // the two edges and not away from them.
  const KcGeVector3d b =
      WithinHalfTurn(AngleFromTo(w, u)) ? KvEditGeometry::Turned(w, alpha) : KvEditGeometry::Turned(u, alpha);
  const KcGePoint3d middle = c + b * (r / std::sin(alpha)) - b * r;
  double bulge = 0.0;
  if (!Kv::kcutCalcBulge(Xy(t1.point), Xy(middle), Xy(t2.point), bulge) || bulge == 0.0) {
    return false;
  }
  t1.bulge = bulge;
  t2.bulge = 0.0;
  return true;
}

// r1 is cut from the edge arriving at C and r2 from the edge leaving it, so the vertex order
// decides which side gets which distance.
bool Chamfer(const KcGePoint3d& p, const KcGePoint3d& c, const KcGePoint3d& n, double r1, double r2, Node& t1,
             Node& t2) {
  if (r1 > p.distanceTo(c) - 0.01 || r2 > n.distanceTo(c) - 0.01) {
    return false;
  }
  t1.point = c + (p - c).normal() * r1;
  t2.point = c + (n - c).normal() * r2;
  return true;
}

}  // namespace

Settings& Remembered() {
  // Handed out by reference, so drawers and prompts see the same values at once.
  static Settings settings;
  return settings;
}

KcDbPolyline* TreatCorners(KcDbPolyline* polyline, const KcGePoint3d& centre, const Settings& s) {
  // Set before the early returns so that an untreated rectangle gets its width too; a treated one
  // copies it at the end.
  if (!IsZero(s.width)) {
    polyline->setConstantWidth(s.width);
  }
  if ((s.fillet && IsZero(s.first)) || (!s.fillet && IsZero(s.first) && IsZero(s.second))) {
    return polyline;
  }
  const double r1 = s.first, r2 = s.fillet ? s.first : s.second;
  int count = static_cast<int>(polyline->numVerts());
  if (count < 3) {
    return polyline;
  }
  std::vector<Node> vertices(count);
  for (int i = 0; i < count; ++i) {
    KcGePoint2d p;
    polyline->getPointAt(i, p);
    vertices[i].point = KcGePoint3d(p.x, p.y, 0.0);
    polyline->getBulgeAt(i, vertices[i].bulge);
    vertices[i].index = i;
  }
  bool closed = polyline->isClosed();
  // An open polyline ending where it began is handled as a closed one: five points around a
  // rectangle become four vertices, and the closing corner can be cut as well.
  if (!closed && count > 3 && vertices.front().point.distanceTo(vertices.back().point) <= 1e-6) {
    vertices.pop_back();
    --count;
    closed = true;
  }
  const bool interiorLeft =
      WithinHalfTurn(AngleFromTo(vertices[1].point - vertices[0].point, centre - vertices[0].point));
  std::vector<bool> eligible(count, false);
  for (int i = 0; i < count; ++i) {
    // The ends of an open polyline have only one edge.
    if (!closed && (i == 0 || i == count - 1)) {
      continue;
    }
    const int before = (i + count - 1) % count, after = (i + 1) % count;
    // The bulges of the edge before and the edge after: a corner touching an arc is left alone.
    if (!IsZero(vertices[before].bulge) || !IsZero(vertices[i].bulge)) {
      continue;
    }
    const double turn =
        AngleFromTo(vertices[i].point - vertices[before].point, vertices[after].point - vertices[i].point);
    // A corner is convex when it turns to the side on which the centre lies. Comparing the two
    // tests makes this hold for either drawing direction.
    eligible[i] = WithinHalfTurn(turn) == interiorLeft;
  }
  std::list<Node> ring(vertices.begin(), vertices.end());
  for (int i = 0; i < count; ++i) {
    if (!eligible[i]) {
      continue;
    }
    auto node = ring.begin();
    // Searched by index because earlier cuts have inserted nodes and shifted the positions.
    while (node != ring.end() && node->index != i) {
      ++node;
    }
    if (node == ring.end()) {
      continue;
    }
    // The neighbours may be points made by earlier cuts, so an edge's remaining length is what
    // counts. On a 10 by 10 square with radius 5, corner 0 leaves 5 of the edge to corner 1, which
    // needs more than 5 and stays sharp; corner 2 is rounded and corner 3 stays sharp. With radius
    // 4 all four are rounded.
    const auto previous = node == ring.begin() ? std::prev(ring.end()) : std::prev(node);
    const auto next = std::next(node) == ring.end() ? ring.begin() : std::next(node);
    Node t1, t2;
    const bool made = s.fillet ? Fillet(previous->point, node->point, next->point, r1, t1, t2)
                               : Chamfer(previous->point, node->point, next->point, r1, r2, t1, t2);
    if (made) {
      *node = t1;
      ring.insert(std::next(node), t2);
    }
  }
  // Only points, bulges, closure and a constant width are carried over; anything else set on the
  // given polyline is lost with it.
  auto* treated = new KcDbPolyline;
  for (const Node& node : ring) {
    treated->addVertexAt(Xy(node.point), node.bulge, -1.0, -1.0);
  }
  treated->setClosed(closed);
  double width = 0.0;
  if (polyline->getConstantWidth(width) == Kcad::eOk) {
    treated->setConstantWidth(width);
  }
  delete polyline;
  return treated;
}

void Run(double width) {
  // Holds for the whole command, as the guard lives until Run returns.
  KvxDbgDisableOrtho noOrtho;
  Settings& s = Remembered();
  if (width >= 0.0) {
    s.width = width;
  }
  PrintModeLine(s);
  for (;;) {
    KvxDbgUiPrPoint first(Text("ID_ARX_DR1", u"指定第一个角点或 [倒角(C)/圆角(F)/宽度(W)]").GetString(), u"C F W");
    const int status = first.go();
    if (status == kNormal) {
      OtherCorner(KvxDbgUtils::ucsToWcs(first.value()), s);
      return;
    }
    // A settings keyword that was answered leads back to the first corner's prompt; any other
    // ending leaves the command.
    if (status != KvxDbgUiPrBase::kKeyword || !AskSetting(first, s)) {
      return;
    }
  }
}

}  // namespace KvRectangCommand
