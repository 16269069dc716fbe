// The join command: chain the selection, merge what lies on one line or one circle, replace the
// sources by the result.
#include "plugins/edit/KvJoinCommand.h"

#include "plugins/edit/KvEditTexts.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KvCurvesComposite.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvGeometryUtils.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include <cmath>
#include <memory>

namespace KvJoinCommand {

namespace {

using KvEditTexts::Text;

constexpr double kStraight = 1e-10;
constexpr double kSameAngle = 1e-5;
constexpr double kSameCircle = 1e-8;

struct Vertex {
  KcGePoint2d point;
  double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
};

Vertex VertexAt(const KcDbPolyline& pl, unsigned i) {
  Vertex v;
  pl.getPointAt(i, v.point);
  pl.getBulgeAt(i, v.bulge);
  pl.getWidthsAt(i, v.startWidth, v.endWidth);
  return v;
}

void Append(KcDbPolyline& pl, const Vertex& v) {
  pl.addVertexAt(pl.numVerts(), v.point, v.bulge, v.startWidth, v.endWidth);
}

struct Circle {
  KcGePoint2d centre;
  double radius = 0.0;
};

//! The circle of the segment from a to b with the bulge (not zero).
Circle CircleOf(const KcGePoint2d& a, const KcGePoint2d& b, double bulge) {
  const KcGeVector2d chord = b - a;
  const double length = chord.length();
  const KcGeVector2d left(-chord.y / length, chord.x / length);
  const double off = length / 2.0 * (1.0 - bulge * bulge) / (2.0 * bulge);
  const KcGePoint2d mid(a.x + chord.x / 2.0, a.y + chord.y / 2.0);
  return {KcGePoint2d(mid.x + left.x * off, mid.y + left.y * off),
          length * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge))};
}

//! The arc from a over b with bulge ab and on to c with bulge bc as one bulge, when both lie on one circle.
bool MergedBulge(const Vertex& a, const Vertex& b, const KcGePoint2d& c, double& bulge) {
  const Circle first = CircleOf(a.point, b.point, a.bulge);
  const Circle second = CircleOf(b.point, c, b.bulge);
  const KcGeTol tol(kSameCircle);
  return first.centre.isEqualTo(second.centre, tol) && std::fabs(first.radius - second.radius) <= kSameCircle &&
         Kv::kcutCalcBulge(a.point, b.point, c, bulge);
}

bool Straight(double bulge) { return Tarvo::IsZero(bulge, kStraight); }

//! Whether the pending vertex b between the appended a and the next c can go; the merged arc's
//! bulge is then set on a.
bool DropPending(Vertex& a, const Vertex& b, const KcGePoint2d& c) {
  if (Straight(a.bulge) && Straight(b.bulge)) {
    return std::fabs((b.point - a.point).angle() - (c - b.point).angle()) <= kSameAngle;
  }
  if (Straight(a.bulge) || Straight(b.bulge)) {
    return false;
  }
  if (a.point.isEqualTo(b.point) || b.point.isEqualTo(c)) {
    return true;
  }
  double bulge = 0.0;
  if (!MergedBulge(a, b, c, bulge)) {
    return false;
  }
  a.bulge = bulge;
  return true;
}

//! The single line or arc of a two-vertex polyline, which it replaces; else the polyline itself.
KcDbEntity* SingleSegment(KcDbPolyline* pl) {
  KcArray<void*> pieces;
  pl->explode(pieces);
  if (pieces.length() == 1 && pieces[0] != nullptr) {
    delete pl;
    return static_cast<KcDbEntity*>(pieces[0]);
  }
  for (int i = 0; i < pieces.length(); ++i) {
    delete static_cast<KcDbEntity*>(pieces[i]);
  }
  return pl;
}

void EraseAll(const KcArray<KcDbObjectId>& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> source(ids[i], KcDb::kForWrite);
    if (source.openStatus() == Kcad::eOk) {
      source->erase();
    }
  }
}

}  // namespace

KcDbEntity* simplifyJoinedPolyline(const KcDbPolyline& chained) {
  const unsigned n = chained.numVerts();
  if (n < 2) {
    return nullptr;
  }
  auto* result = new KcDbPolyline();
  double width = 0.0;
  if (chained.getConstantWidth(width) == Kcad::eOk) {
    result->setConstantWidth(width);
  }
  Vertex a = VertexAt(chained, 0);
  Vertex b = VertexAt(chained, 1);
  for (unsigned i = 2; i < n; ++i) {
    const Vertex c = VertexAt(chained, i);
    if (!DropPending(a, b, c.point)) {
      Append(*result, a);
      a = b;
    }
    b = c;
  }
  Append(*result, a);
  Append(*result, b);
  return result->numVerts() == 2 ? SingleSegment(result) : result;
}

void Run() {
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, u"LWPOLYLINE,ARC,LINE", 0));
  KvxDbgSelSet selection;
  const CString prompt = Text("ID_OBJECT_JOIN", u"选择要合并的对象");
  selection.userSelect(prompt.GetString(), nullptr, filter);
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  if (ids.isEmpty()) {
    return;
  }
  const double tolerance = Tarvo::ViewLongToDocCoord(Tarvo::GetCurOcxHandle(), 10);
  std::unique_ptr<KcDbPolyline> chained(Kv::CurvesComposite(ids, tolerance));
  if (!chained) {
    Kv::kcutPrompt(Text("ID_JOIN_FAIL", u"\n 曲线不连续，合并失败").GetString());
    return;
  }
  KcDbEntity* result = simplifyJoinedPolyline(*chained);
  if (result == nullptr) {
    result = chained.release();
  }
  if (KvxDbgUtils::addToCurrentSpaceAndClose(result) != 0) {
    delete result;
    return;
  }
  EraseAll(ids);
}

}  // namespace KvJoinCommand
