// The polyline command: its vertex records, prompt loop, previews and finish.
#include "plugins/edit/KvPlineCommand.h"

#include "plugins/edit/KvArcCommand.h"
#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvGeometryUtils.h"
#include "drawing/runtime/Resbuf.h"

#include "geometry/KcGeContext.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

using KvEditTexts::Text;

namespace {

// Builds a polyline interactively from a start point and a series of prompts. Run drives one
// PlineRun through Start, Loop and Finish; LineStep and ArcStep each handle one prompt and swap
// through m_bArc. The vertex list is the real result, while the preview entities in the drawing
// mirror it and are erased before the final polyline is added. Leaving the loop by Enter or a
// cancel still reaches Finish, so the segments accepted so far are kept. Vertices are held in
// world coordinates, and g_rememberedWidth carries the width to the next run.
constexpr int kNormal = KvxDbgUiPrBase::kNormal;
constexpr int kKeyword = KvxDbgUiPrBase::kKeyword;
constexpr int kPointCode = 1010;

double g_rememberedWidth = 0.0;

// The widths and bulge describe the segment that leaves this vertex, not the one that reaches it.
// The bulge is the tangent of a quarter of the arc's angle: 0 is straight and 1 a half circle.
struct Vertex {
  double x = 0.0, y = 0.0;
  double startWidth = 0.0, endWidth = 0.0;
  double bulge = 0.0;
  KcGePoint3d point() const { return KcGePoint3d(x, y, 0.0); }
};

KcGePoint2d Xy(const KcGePoint3d& p) { return KcGePoint2d(p.x, p.y); }

KcGeVector3d QuarterTurn(const KcGeVector3d& v) { return KcGeVector3d(-v.y, v.x, 0.0); }

//! The crossing of the lines a + s·u and b + t·v, or none for parallel lines.
std::optional<KcGePoint3d> Crossing(const KcGePoint3d& a, const KcGeVector3d& u, const KcGePoint3d& b,
                                    const KcGeVector3d& v) {
  const double det = u.x * v.y - u.y * v.x;
  const double scale = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
  // The bound scales with both lengths, so the test depends on the angle between the lines and not
  // on the size of the vectors; a zero vector is caught by scale.
  if (scale == 0.0 || std::fabs(det) <= 1e-12 * scale) {
    return std::nullopt;
  }
  const double s = ((b.x - a.x) * v.y - (b.y - a.y) * v.x) / det;
  return a + u * s;
}

//! The two-vertex polyline from `from` (its bulge and widths) to the point `to`.
KcDbPolyline* Segment(const Vertex& from, const KcGePoint3d& to, double bulge) {
  auto* pl = new KcDbPolyline;
  pl->addVertexAt(KcGePoint2d(from.x, from.y), bulge, from.startWidth, from.endWidth);
  pl->addVertexAt(Xy(to), 0.0, -1.0, -1.0);
  return pl;
}

//! Draws the preview segment and, with a closing point, the way back to it.
void DrawPreview(KcGiWorldDraw* worldDraw, const Vertex& last, const KcGePoint3d& cursor, double bulge,
                 const std::optional<KcGePoint3d>& closing) {
  if (worldDraw == nullptr) {
    return;
  }
  std::unique_ptr<KcDbPolyline> segment(Segment(last, cursor, bulge));
  segment->worldDraw(worldDraw);
  if (closing) {
    worldDraw->geometry().line(Xy(cursor), Xy(*closing));
  }
}

class CTarvoPolylineDragDraw : public CTarvoCursorDragDraw {
 public:
  CTarvoPolylineDragDraw(const Vertex& last, const std::optional<KcGePoint3d>& closing)
      : m_last(last), m_closing(closing) {}
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    m_current = point;
    DrawPreview(worldDraw, m_last, point, m_last.bulge, m_closing);
  }

 private:
  Vertex m_last;
  std::optional<KcGePoint3d> m_closing;
};

class CTarvoPolylineDragArcDraw : public CTarvoCursorDragDraw {
 public:
  CTarvoPolylineDragArcDraw(const Vertex& last, const KcGeVector3d& tangent, const std::optional<KcGePoint3d>& closing)
      : m_last(last), m_tangent(tangent), m_closing(closing) {}
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    m_current = point;
    DrawPreview(worldDraw, m_last, point, bulge(point), m_closing);
  }
  // ArcStep calls this again with the accepted point, so the stored arc follows the same rule as
  // the previewed one.
  double bulge(const KcGePoint3d& end) const { return KvPlineCommand::TangentArcBulge(m_last.point(), m_tangent, end); }

 private:
  Vertex m_last;
  KcGeVector3d m_tangent;
  std::optional<KcGePoint3d> m_closing;
};

//! One run of the command.
class PlineRun {
 public:
  explicit PlineRun(bool closed) : m_bPolygon(closed) {}
  //! The segments shown while the run lasted go on every way out.
  ~PlineRun() { ErasePreviews(); }
  // A copy would hold the same preview ids and try to erase them a second time in its destructor.
  PlineRun(const PlineRun&) = delete;
  PlineRun& operator=(const PlineRun&) = delete;

  bool Start();
  void Loop();
  void Finish();

 private:
  //! One prompt of the line or arc mode; false when the run finishes.
  bool LineStep();
  bool ArcStep();
  bool ThreePointArc();
  bool WidthEntry();
  void Undo();
  void Append(const KcGePoint3d& world);
  void ShowSegment();
  void ErasePreviews();
  KcGeVector3d StartTangent() const;
  std::optional<KcGePoint3d> Closing() const {
    return m_bPolygon ? std::optional<KcGePoint3d>(m_vertices.front().point()) : std::nullopt;
  }

  bool m_bPolygon;
  std::vector<Vertex> m_vertices;
  std::vector<KcDbObjectId> m_previews;
  double m_startWidth = 0.0, m_endWidth = 0.0;
  bool m_bArc = false;
  bool m_bClosed = false;
};

bool PlineRun::Start() {
  KcGePoint3d start;
  const resbuf* args = Kv::kcedGetArgs();
  if (args != nullptr && args->restype == kPointCode) {
    // A point passed as an argument is taken as it is, whereas a prompted one goes from user to
    // world coordinates.
    start = KcGePoint3d(args->resval.rpoint[0], args->resval.rpoint[1], args->resval.rpoint[2]);
  } else {
    KvxDbgUiPrPoint prompt(Text("ID_ARX_point1", u"指定起点").GetString(), nullptr);
    if (prompt.go() != kNormal) {
      return false;
    }
    start = KvxDbgUtils::ucsToWcs(prompt.value());
  }
  m_startWidth = m_endWidth = g_rememberedWidth;
  m_vertices.push_back(Vertex{start.x, start.y, g_rememberedWidth, g_rememberedWidth, 0.0});
  Kv::kcutPrintf(Text("ID_ARX_PL1", u"\n 当前线宽为 %s").GetString(),
                 Kv::kcdbRToS(g_rememberedWidth, -1, -1, false).GetString());
  return true;
}

void PlineRun::Loop() {
  for (;;) {
    const bool goOn = m_bArc ? ArcStep() : LineStep();
    if (!goOn) {
      return;
    }
  }
}

bool PlineRun::LineStep() {
  const std::size_t n = m_vertices.size();
  CString message, keywords;
  if (n == 1) {
    message = Text("ID_ARX_PL2", u"指定下一个点或 [圆弧(A)/宽度(W)]");
    keywords = u"[圆弧(A)/宽度(W)]";
  } else if (n == 2 || m_bPolygon) {
    // Closing is offered from the third vertex on, and not for a polygon, which Finish closes
    // anyway.
    message = n == 2 ? Text("ID_ARX_PL4", u"指定下一个点或 [回退(U)/圆弧(A)/宽度(W)]")
                     : Text("ID_ARX_PL3_2", u"指定下一个点或 [回退(U)/圆弧(A)/宽度(W)]");
    keywords = u"[回退(U)/圆弧(A)/宽度(W)]";
  } else {
    message = Text("ID_ARX_PL3", u"指定下一个点或 [回退(U)/圆弧(A)/宽度(W)/闭合(C)]");
    keywords = u"[回退(U)/圆弧(A)/宽度(W)/闭合(C)]";
  }
  CTarvoPolylineDragDraw drawer(m_vertices.back(), Closing());
  KvxDbgUiPrPoint prompt(message.GetString(), keywords.GetString());
  prompt.setAllowNone(true);
  prompt.setUserDraw(&drawer);
  const int status = prompt.go();
  if (status == kNormal) {
    Append(KvxDbgUtils::ucsToWcs(prompt.value()));
    ShowSegment();
    return true;
  }
  if (status != kKeyword) {
    return false;
  }
  if (prompt.isKeyWordPicked(u"A")) {
    m_bArc = true;
    return true;
  }
  if (prompt.isKeyWordPicked(u"W")) {
    return WidthEntry();
  }
  if (prompt.isKeyWordPicked(u"C")) {
    m_bClosed = true;
    return false;
  }
  // The guard keeps the start point: without it an undo at one vertex would empty the list that
  // back() and front() rely on.
  if (prompt.isKeyWordPicked(u"U") && n >= 2) {
    Undo();
    return true;
  }
  return false;
}

// An arc continues the direction in which the last segment arrives. With no earlier segment that
// is the X axis; after a straight one it is the difference of its ends, whose length does not
// matter to TangentArcBulge. After an arc, a temporary two-vertex polyline supplies the derivative
// at its end.
KcGeVector3d PlineRun::StartTangent() const {
  const std::size_t n = m_vertices.size();
  if (n < 2) {
    return KcGeVector3d::kXAxis;
  }
  const Vertex& before = m_vertices[n - 2];
  const Vertex& last = m_vertices[n - 1];
  if (Tarvo::IsZero(before.bulge, 1e-10)) {
    return last.point() - before.point();
  }
  KcDbPolyline temp;
  temp.addVertexAt(KcGePoint2d(before.x, before.y), before.bulge, -1.0, -1.0);
  temp.addVertexAt(KcGePoint2d(last.x, last.y), 0.0, -1.0, -1.0);
  KcGeVector3d tangent;
  if (temp.getFirstDeriv(last.point(), tangent) != Kcad::eOk) {
    return KcGeVector3d::kXAxis;
  }
  return tangent;
}

bool PlineRun::ArcStep() {
  const std::size_t n = m_vertices.size();
  CString message, keywords;
  if (n == 1) {
    message = Text("NO1_ID_ARX_PL5", u"指定圆弧的端点或 [第二个点(S)/直线(L)/宽度(W)]");
    keywords = u"[第二个点(S)/直线(L)/宽度(W)]";
  } else if (n == 2 || m_bPolygon) {
    message = n == 2 ? Text("NO1_ID_ARX_PL7", u"指定圆弧的端点或 [第二个点(S)/回退(U)/直线(L)/宽度(W)]")
                     : Text("NO1_ID_ARX_PL6_2", u"指定圆弧的端点或 [第二个点(S)/回退(U)/直线(L)/宽度(W)]");
    keywords = u"[第二个点(S)/回退(U)/直线(L)/宽度(W)]";
  } else {
    message = Text("NO1_ID_ARX_PL6", u"指定圆弧的端点或 [第二个点(S)/回退(U)/直线(L)/宽度(W)/闭合(C)]");
    keywords = u"[第二个点(S)/回退(U)/直线(L)/宽度(W)/闭合(C)]";
  }
  CTarvoPolylineDragArcDraw drawer(m_vertices.back(), StartTangent(), Closing());
  KvxDbgUiPrPoint prompt(message.GetString(), keywords.GetString());
  prompt.setAllowNone(true);
  prompt.setUserDraw(&drawer);
  const int status = prompt.go();
  if (status == kNormal) {
    const KcGePoint3d end = KvxDbgUtils::ucsToWcs(prompt.value());
    // The bulge belongs to the vertex the arc leaves, so it must be set before Append makes the
    // end point the last vertex; ShowSegment then reads it from there.
    m_vertices.back().bulge = drawer.bulge(end);
    Append(end);
    ShowSegment();
    return true;
  }
  if (status != kKeyword) {
    return false;
  }
  if (prompt.isKeyWordPicked(u"L")) {
    m_bArc = false;
    return true;
  }
  if (prompt.isKeyWordPicked(u"S")) {
    return ThreePointArc();
  }
  if (prompt.isKeyWordPicked(u"W")) {
    return WidthEntry();
  }
  if (prompt.isKeyWordPicked(u"C")) {
    // Closing in arc mode bends the last segment too: its bulge leads back to the first vertex
    // along the current tangent.
    m_vertices.back().bulge = drawer.bulge(m_vertices.front().point());
    m_bClosed = true;
    return false;
  }
  if (prompt.isKeyWordPicked(u"U") && n >= 2) {
    Undo();
    return true;
  }
  return false;
}

bool PlineRun::ThreePointArc() {
  const KcGePoint3d lastWorld = m_vertices.back().point();
  double base[3] = {lastWorld.x, lastWorld.y, lastWorld.z};
  KvxDbgUtils::wcsToUcs(base);
  KvxDbgUiPrPoint secondPrompt(Text("NO1_ID_SPECIFY_ARC2", u"指定圆弧的第二个点").GetString(), u"",
                               KcGePoint3d(base[0], base[1], base[2]));
  if (secondPrompt.go() != kNormal) {
    return false;
  }
  const KcGePoint3d second = KvxDbgUtils::ucsToWcs(secondPrompt.value());
  CTarvoArcDragDraw drawer(lastWorld, second);
  KvxDbgUiPrPoint endPrompt(Text("ID_CIRCULAR_ENDPOINT", u"指定圆弧的端点").GetString(), nullptr);
  endPrompt.setUserDraw(&drawer);
  if (endPrompt.go() != kNormal) {
    return false;
  }
  const KcGePoint3d end = KvxDbgUtils::ucsToWcs(endPrompt.value());
  drawer.setCurrentPoint(end);
  std::unique_ptr<KcDbArc> arc(drawer.arc());
  double bulge = 0.0;
  // The arc serves as a check and is freed here; the polyline needs just the bulge. Points that
  // form no arc leave the vertices untouched, and returning true asks again.
  if (!arc || !Kv::kcutCalcBulge(Xy(lastWorld), Xy(second), Xy(end), bulge)) {
    Kv::kcutPrintf(u"%s", Text("ID_ENDPOINT_INVALID1", u"\n 端点 *无效*").GetString());
    return true;
  }
  m_vertices.back().bulge = bulge;
  Append(end);
  ShowSegment();
  return true;
}

bool PlineRun::WidthEntry() {
  KvxDbgUiPrDistDef start(Text("ID_ARX_PLGETSTARTWIDTH", u"指定起点宽度").GetString(), nullptr, 1, m_startWidth);
  if (start.go() != kNormal) {
    return false;
  }
  KvxDbgUiPrDistDef end(Text("ID_ARX_PLGETVERITXWIDTH", u"指定端点宽度").GetString(), nullptr, 1, start.value());
  if (end.go() != kNormal) {
    return false;
  }
  // Nothing is stored until both prompts are answered. Start 2 and end 5 make the segment from the
  // last vertex taper from 2 to 5, and later segments run at 5 throughout.
  g_rememberedWidth = end.value();
  m_vertices.back().startWidth = start.value();
  m_vertices.back().endWidth = end.value();
  m_startWidth = m_endWidth = end.value();
  return true;
}

void PlineRun::Append(const KcGePoint3d& world) {
  m_vertices.push_back(Vertex{world.x, world.y, m_startWidth, m_endWidth, 0.0});
}

void PlineRun::ShowSegment() {
  const std::size_t n = m_vertices.size();
  if (n < 2) {
    return;
  }
  const Vertex& before = m_vertices[n - 2];
  KcDbPolyline* segment = Segment(before, m_vertices[n - 1].point(), before.bulge);
  if (KvxDbgUtils::addToCurrentSpace(segment) != 0) {
    delete segment;
    return;
  }
  // The id is read before close(), after which the pointer is no longer used; Undo and
  // ErasePreviews reopen the entity by id.
  m_previews.push_back(segment->objectId());
  segment->close();
  Kv::kcedUpdateDisplay();
}

void PlineRun::Undo() {
  // Callers guarantee two vertices or more, so one is left for back() below.
  m_vertices.pop_back();
  if (!m_previews.empty()) {
    KcDbObjectPointer<KcDbEntity> segment(m_previews.back(), KcDb::kForWrite);
    if (segment.openStatus() == Kcad::eOk) {
      segment->erase(true);
    }
    m_previews.pop_back();
  }
  const Vertex& last = m_vertices.back();
  Tarvo::SetPreviousInputPoint(Tarvo::GetCurOcxHandle(), KcGePoint3d(last.x, last.y, 0.0));
}

void PlineRun::ErasePreviews() {
  for (const KcDbObjectId& id : m_previews) {
    KcDbObjectPointer<KcDbEntity> segment(id, KcDb::kForWrite);
    if (segment.openStatus() == Kcad::eOk) {
      segment->erase(true);
    }
  }
  // Clearing leaves a second call nothing to do: Finish calls this, and the destructor calls it
  // again.
  m_previews.clear();
}

void PlineRun::Finish() {
  if (m_bPolygon) {
    m_bClosed = true;
  }
  ErasePreviews();
  if (m_vertices.size() < 2) {
    return;
  }
  auto* pl = new KcDbPolyline;
  for (const Vertex& v : m_vertices) {
    pl->addVertexAt(KcGePoint2d(v.x, v.y), v.bulge, v.startWidth, v.endWidth);
  }
  // When closed, the last vertex's bulge and widths shape the segment back to the first; in an
  // open polyline they have no segment to act on.
  pl->setClosed(m_bClosed);
  if (KvxDbgUtils::addToCurrentSpaceAndClose(pl) != 0) {
    delete pl;
  }
}

}  // namespace

namespace KvPlineCommand {

double TangentArcBulge(const KcGePoint3d& startPoint, const KcGeVector3d& tangent, const KcGePoint3d& end) {
  const KcGePoint3d s(startPoint.x, startPoint.y, 0.0);
  const KcGePoint3d e(end.x, end.y, 0.0);
  if (e.isEqualTo(s, KcGeContext::gTol)) {
    return 0.0;
  }
  const KcGeVector3d t(tangent.x, tangent.y, 0.0);
  const KcGePoint3d mid = s + (e - s) / 2.0;
  const KcGeVector3d chord = e - s;
  // The centre lies on the perpendicular bisector of the chord and on the normal to the tangent at
  // the start. For start (0,0), tangent (1,0) and end (1,1) that is (0,1), with radius 1. The two
  // lines are parallel when the end lies on the tangent line, and the result is then straight.
  const auto centre = Crossing(mid, QuarterTurn(chord), s, QuarterTurn(t));
  if (!centre) {
    return 0.0;
  }
  const double r = centre->distanceTo(s);
  const KcGeVector3d w = QuarterTurn(chord).normal() * r;
  KcGePoint3d middle = *centre + w;
  const KcGePoint3d other = *centre - w;
  // The circle offers two arc middles, on opposite sides of the centre, and the one nearer the
  // tangent's direction lies on the arc that leaves along it. In the same example (0.71,0.29) is
  // at 22.5 degrees and (-0.71,1.71) at 112.5, so the first wins, giving a quarter circle and a
  // bulge of about 0.414.
  if ((other - s).angleTo(t) < (middle - s).angleTo(t)) {
    middle = other;
  }
  double bulge = 0.0;
  if (!Kv::kcutCalcBulge(Xy(s), Xy(middle), Xy(e), bulge)) {
    return 0.0;
  }
  return bulge;
}

void Run(bool closed) {
  PlineRun run(closed);
  if (!run.Start()) {
    return;
  }
  run.Loop();
  run.Finish();
}

void RunPline() { Run(false); }
void RunPolygon2() { Run(true); }

double RememberedWidth() { return g_rememberedWidth; }
// Takes effect at the next Start; a run in progress keeps its own widths.
void SetRememberedWidth(double width) { g_rememberedWidth = width; }

}  // namespace KvPlineCommand
