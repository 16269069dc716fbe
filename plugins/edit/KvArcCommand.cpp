// The arc command's three methods and their drawers.
#include "plugins/edit/KvArcCommand.h"

#include "plugins/edit/KvEditGeometry.h"
#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "geometry/KcGeContext.h"

#include <memory>

using KvEditGeometry::AngleOf;
using KvEditTexts::Text;

namespace {

// Prompts for the points of one arc, previews it under the cursor and adds it to the current
// space. Run picks the method from the first one or two answers; each method owns a drawer, hands
// it to its last prompt, and then asks the same drawer for the arc to keep, so preview and result
// share one calculation. Prompts work in user coordinates and drawers in world coordinates, with
// Wcs between them. The radius typed in the centre method is held here for the life of the
// process, and a value of zero or less means that none is remembered.
double g_rememberedRadius = -10.0;

//! Draws the drawer's arc through the arc's own drawing, then lets it go.
void DrawArc(KcGiWorldDraw* worldDraw, KcDbArc* made) {
  // Takes ownership: every drawer builds a new arc for each preview, and it must be freed here
  // whether or not it can be drawn.
  std::unique_ptr<KcDbArc> arc(made);
  if (arc && worldDraw != nullptr) {
    arc->worldDraw(worldDraw);
  }
}

//! Adds the arc, or prints `invalid` when there is none.
void AddOrSay(KcDbArc* arc, const CString& invalid) {
  // Null is the drawers' way of saying that the points give no arc.
  if (arc == nullptr) {
    Kv::kcutPrintf(u"%s", invalid.GetString());
    return;
  }
  // An arc that could not be added still belongs to this function, so it is deleted; one that was
  // added must not be.
  if (KvxDbgUtils::addToCurrentSpaceAndClose(arc) != 0) {
    delete arc;
  }
}

KcGePoint3d Wcs(const KcGePoint3d& p) { return KvxDbgUtils::ucsToWcs(p); }

}  // namespace

CTarvoCursorDragDraw::~CTarvoCursorDragDraw() = default;

CTarvoArcDragDraw::~CTarvoArcDragDraw() = default;

void CTarvoArcDragDraw::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  // The point is stored first because arc() reads m_current rather than taking an argument.
  m_current = point;
  DrawArc(worldDraw, arc());
}

KcDbArc* CTarvoArcDragDraw::arc() const { return KvEditGeometry::ArcThrough(m_first, m_second, m_current); }

CKvCenterDrawArcDragDraw::CKvCenterDrawArcDragDraw(const KcGePoint3d& centre, const KcGePoint3d& start)
    : m_centre(centre), m_start(start), m_radius(start.distanceTo(centre)) {}

CKvCenterDrawArcDragDraw::~CKvCenterDrawArcDragDraw() = default;

void CKvCenterDrawArcDragDraw::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  m_current = point;
  DrawArc(worldDraw, arc());
}

KcDbArc* CKvCenterDrawArcDragDraw::arc() const {
  // Only the direction of the current point counts, not its distance. With centre (0,0), start
  // (5,0) and the cursor at (0,9), the radius is 5 and the arc ends at (0,5).
  return new KcDbArc(m_centre, m_radius, AngleOf(m_start - m_centre), AngleOf(m_current - m_centre));
}

CKvEndPointArcDragDraw::CKvEndPointArcDragDraw(const KcGePoint3d& end, const KcGePoint3d& start)
    : m_end(end), m_start(start) {
  // Until a cursor point arrives the centre equals the end point, so arc() gives null and nothing
  // is drawn.
  m_current = end;
}

CKvEndPointArcDragDraw::~CKvEndPointArcDragDraw() = default;

void CKvEndPointArcDragDraw::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  m_current = point;
  DrawArc(worldDraw, arc());
}

KcDbArc* CKvEndPointArcDragDraw::arc() const {
  // A centre lying on either end leaves that end without a direction, so there is no arc.
  if (m_current.isEqualTo(m_end, KcGeContext::gTol) || m_current.isEqualTo(m_start, KcGeContext::gTol)) {
    return nullptr;
  }
  const double radius = m_start.distanceTo(m_current);
  if (Tarvo::IsZero(radius, 1e-7)) {
    return nullptr;
  }
  double start = AngleOf(m_start - m_current), end = AngleOf(m_end - m_current);
  if (m_bReverse) {
    std::swap(start, end);
  }
  // The radius comes from the start alone and the end gives just a direction: centre (0,0), start
  // (3,0) and end (0,8) make an arc of radius 3 that stops at (0,3).
  return new KcDbArc(m_current, radius, start, end);
}

namespace KvArcCommand {

namespace {

//! The centre method, from its first prompt; `start` (user coordinates) when already given.
void CentreMethod(const KcGePoint3d* given) {
  KvxDbgUiPrPoint centrePrompt(Text("ID_SPECIFY_ARC", u"指定圆弧的圆心").GetString(), nullptr);
  if (centrePrompt.go() != KvxDbgUiPrBase::kNormal) {
    return;
  }
  const KcGePoint3d centre = centrePrompt.value();
  KcGePoint3d start;
  if (given != nullptr) {
    start = *given;
  } else {
    KvxDbgUiPrPoint startPrompt(Text("ID_SPECIFY_START", u"指定圆弧的起点").GetString(), nullptr, centre);
    if (startPrompt.go() != KvxDbgUiPrBase::kNormal) {
      return;
    }
    start = startPrompt.value();
  }
  // Made outside the loop so that a typed radius is still in force when the end point is asked for
  // again.
  CKvCenterDrawArcDragDraw drawer(Wcs(centre), Wcs(start));
  for (;;) {
    KvxDbgUiPrPoint endPrompt(Text("ID_SPECIFY_RADIUS", u"指定圆弧的端点或 [输入半径(R)]").GetString(), u"R", centre);
    endPrompt.setUserDraw(&drawer);
    const KvxDbgUiPrBase::Status status = endPrompt.go();
    if (status == KvxDbgUiPrBase::kNormal) {
      // The accepted point is set explicitly, so the arc does not depend on where the last preview
      // was drawn.
      drawer.setCurrentPoint(Wcs(endPrompt.value()));
      AddOrSay(drawer.arc(), Text("ID_ENDPOINT_INVALID", u"\n 端点 *无效*"));
      return;
    }
    if (status != KvxDbgUiPrBase::kKeyword || !endPrompt.isKeyWordPicked(u"R")) {
      return;
    }
    std::unique_ptr<KvxDbgUiPrDist> radius;
    // Without a remembered radius the prompt offers no default.
    if (g_rememberedRadius <= 0.0) {
      radius =
          std::make_unique<KvxDbgUiPrDist>(Text("ID_CIRCULAR_ARC", u"指定圆弧的半径").GetString(), nullptr, 3, centre);
    } else {
      radius = std::make_unique<KvxDbgUiPrDistDef>(Text("ID_CIRCULAR_ARC1", u"指定圆弧的半径").GetString(), nullptr, 3,
                                                   centre, g_rememberedRadius);
    }
    if (radius->go() != KvxDbgUiPrBase::kNormal) {
      return;
    }
    // Replaces the radius but keeps the start direction: centre (0,0), start (5,0) and radius 8
    // begin the arc at (8,0). The loop then asks for the end point again.
    drawer.setRadius(radius->value());
    g_rememberedRadius = radius->value();
  }
}

void EndPointMethod(const KcGePoint3d& start) {
  KvxDbgUiPrPoint endPrompt(Text("ID_DRAW_ARC_ENDPOINTDRAW", u"指定圆弧的端点").GetString(), u"", start);
  if (endPrompt.go() != KvxDbgUiPrBase::kNormal) {
    return;
  }
  const KcGePoint3d end = endPrompt.value();
  CKvEndPointArcDragDraw drawer(Wcs(end), Wcs(start));
  for (;;) {
    KvxDbgUiPrPoint centrePrompt(Text("ID_DRAW_ARC_ENDPOINTDRAW_2", u"指定圆弧的圆心或 [反向(R)]").GetString(), u"R",
                                 end);
    centrePrompt.setUserDraw(&drawer);
    const KvxDbgUiPrBase::Status status = centrePrompt.go();
    if (status == KvxDbgUiPrBase::kKeyword && centrePrompt.isKeyWordPicked(u"R")) {
      // The flag lives in the drawer, so the next preview and the final arc both follow it, and a
      // second R undoes the first.
      drawer.toggleReverse();
      continue;
    }
    if (status == KvxDbgUiPrBase::kNormal) {
      drawer.setCurrentPoint(Wcs(centrePrompt.value()));
      AddOrSay(drawer.arc(), Text("ID_DRAW_ARC_ENDPOINTDRAW_3", u"\n 圆心 *无效*"));
    }
    return;
  }
}

void ThreePoints(const KcGePoint3d& start, const KcGePoint3d& second) {
  CTarvoArcDragDraw drawer(Wcs(start), Wcs(second));
  KvxDbgUiPrPoint endPrompt(Text("ID_CIRCULAR_ENDPOINT", u"指定圆弧的端点").GetString(), nullptr);
  endPrompt.setUserDraw(&drawer);
  if (endPrompt.go() != KvxDbgUiPrBase::kNormal) {
    return;
  }
  drawer.setCurrentPoint(Wcs(endPrompt.value()));
  AddOrSay(drawer.arc(), Text("ID_ENDPOINT_INVALID1", u"\n 端点 *无效*"));
}

}  // namespace

void Run() {
  // Lives until Run returns, so it also covers the prompts of the methods called below.
  KvxDbgDisableOrtho noOrtho;
  KvxDbgUiPrPoint startPrompt(Text("ID_SPECIFY_START1", u"指定圆弧的起点或 [圆心(C)]").GetString(), u"C");
  const KvxDbgUiPrBase::Status first = startPrompt.go();
  if (first == KvxDbgUiPrBase::kKeyword && startPrompt.isKeyWordPicked(u"C")) {
    // No start point exists yet, so the centre method has to ask for it after the centre.
    CentreMethod(nullptr);
    return;
  }
  if (first != KvxDbgUiPrBase::kNormal) {
    return;
  }
  const KcGePoint3d start = startPrompt.value();
  KvxDbgUiPrPoint secondPrompt(Text("ID_SPECIFY_ARC1", u"指定圆弧的第二个点或 [圆心(C)/端点(E)]").GetString(), u"C E",
                               start);
  const KvxDbgUiPrBase::Status second = secondPrompt.go();
  if (second == KvxDbgUiPrBase::kKeyword) {
    if (secondPrompt.isKeyWordPicked(u"C")) {
      CentreMethod(&start);
    } else if (secondPrompt.isKeyWordPicked(u"E")) {
      EndPointMethod(start);
    }
    return;
  }
  if (second == KvxDbgUiPrBase::kNormal) {
    ThreePoints(start, secondPrompt.value());
  }
}

double RememberedRadius() { return g_rememberedRadius; }
void SetRememberedRadius(double radius) { g_rememberedRadius = radius; }

}  // namespace KvArcCommand
