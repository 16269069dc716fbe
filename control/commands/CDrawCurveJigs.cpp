// The spline, ellipse and elliptical-arc jigs.
#include "control/commands/CDrawCurveJigs.h"

#include "control/commands/KvDrawCommandSteps_p.h"

#include "drawing/complex/KcDbSpline.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "geometry/KcGeContext.h"

#include <memory>

using namespace KvDrawSteps;

namespace {

constexpr int kPointMode = 3;
constexpr double kFullTurn = KvConst::kTwoPi;

//! The radius ratio that puts the end of the minor axis at the distance of `point` from the centre;
//! a point on the centre gives the smallest ratio, never 0.
void SetRatioFromPoint(KcDbEllipse& ellipse, const KcGePoint3d& point) {
  double d = ellipse.center().distanceTo(point);
  if (KvT::IsZero(d, KvBase::kDblEpsilon)) {
    d = KvBase::kDblEpsilon;
  }
  ellipse.setRadiusRatio(d / ellipse.majorAxis().length());
}

//! The counter-clockwise angle about +Z from the major axis to the direction of `point`.
double AngleFromMajorAxis(const KcDbEllipse& ellipse, const KcGePoint3d& point) {
  return (point - ellipse.center()).angleTo(ellipse.majorAxis(), -KcGeVector3d::kZAxis);
}

//! The common start of the ellipse commands: both ends of the first axis, and a full ellipse with a
//! radius ratio of 1 on it, shown by a new guide entity with its rubber-band line to the second end.
//! False (the guide made, no ellipse) when a prompt is cancelled or the ends are equal.
bool StartEllipse(KcDbEllipse*& ellipse, CDrawEllipseArcJigEnt*& guide) {
  delete ellipse;
  ellipse = nullptr;
  delete guide;
  guide = new CDrawEllipseArcJigEnt;
  double a[3] = {0, 0, 0};
  double b[3] = {0, 0, 0};
  if (Kv::kcedGetPoint(nullptr, Text("ID_ELLIPSE_EP1", u"\n 指定椭圆的轴端点:").GetString(), a, nullptr, false) !=
          kRtNorm ||
      Kv::kcedGetPoint(a, Text("ID_ELLIPSE_EP2", u"\n 指定轴的另一个端点:").GetString(), b, nullptr, false) !=
          kRtNorm) {
    return false;
  }
  const KcGePoint3d p1 = ToWorld(a);
  const KcGePoint3d p2 = ToWorld(b);
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    PrintKeyed("ID_INVALID", u"\n *无效*");
    return false;
  }
  const KcGeVector3d half = (p2 - p1) * 0.5;
  ellipse = new KcDbEllipse(p1 + half, KcGeVector3d::kZAxis, half, 1.0, 0.0, kFullTurn);
  guide->m_pEllipse = ellipse;
  guide->m_cursor = p2;
  guide->m_bShowLine = true;
  return true;
}

//! Prints the prompt and drags with the ellipse's centre as the base point.
bool DragStep(KcEdJig& jig, const KcDbEllipse& ellipse, const char* key, PCXSTR prompt) {
  PrintKeyed(key, prompt);
  KcGePoint3d centre = ellipse.center();
  return jig.drag(nullptr, nullptr, 0, 0, 0, 0, 0, &centre) == KcEdJig::kNormal;
}

//! Hands the finished ellipse over to the current space.
void AppendEllipse(KcDbEllipse*& ellipse, CDrawEllipseArcJigEnt& guide) {
  guide.m_pEllipse = nullptr;
  KcDbEllipse* finished = ellipse;
  ellipse = nullptr;
  Append(finished);
}

}  // namespace

// --- CDrawSplineJig

CDrawSplineJig::CDrawSplineJig() : m_dFitTolerance(KcGeContext::gTol.equalVector()) {}

CDrawSplineJig::~CDrawSplineJig() { delete m_pSpline; }

KcDbEntity* CDrawSplineJig::DragEntity() { return m_pSpline; }

KcEdJig::DragStatus CDrawSplineJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  if (status != kNormal) {
    return status;
  }
  KcArray<KcGePoint3d> points = m_fitPoints;
  points.append(point);
  m_lastPoint = point;
  if (points.length() > 1 && m_pSpline) {
    m_pSpline->setFitData(points, m_nDegree, m_dFitTolerance, m_startTangent, m_endTangent, m_bTangentsExist, true);
  }
  return status;
}

bool CDrawSplineJig::DrawSpline(CDrawSplineJig& jig) {
  double first[3] = {0, 0, 0};
  if (Kv::kcedGetPoint(nullptr, Text("ID_ARX_point1", u"\n 指定第一个点：").GetString(), first, nullptr, false) !=
      kRtNorm) {
    return false;
  }
  jig.m_fitPoints.append(ToWorld(first));
  delete jig.m_pSpline;
  jig.m_pSpline = new KcDbSpline;
  auto next = [&jig] {
    PrintKeyed("ID_ARX_NEXTpoint", u"\n 指定下一个点 <回车退出>:");
    jig.setUserInputControls(kAcceptNullResponse);
    return jig.drag(nullptr, nullptr, 0, 2, 0, 0, 0, nullptr);
  };
  const bool second = next() == kNormal;
  if (second) {
    do {
      jig.m_fitPoints.append(jig.m_lastPoint);
    } while (next() == kNormal);
  }
  delete jig.m_pSpline;
  jig.m_pSpline = nullptr;
  if (second) {
    auto spline = std::make_unique<KcDbSpline>();
    spline->setFitData(jig.m_fitPoints, 3, jig.m_dFitTolerance, KcGeVector3d(), KcGeVector3d(), false, true);
    Append(spline.release());
  }
  return true;
}

// --- CDrawEllipseArcJigEnt

bool CDrawEllipseArcJigEnt::worldDraw(KcGiWorldDraw* worldDraw) {
  if (!m_pEllipse) {
    return true;
  }
  m_pEllipse->worldDraw(worldDraw);
  if (m_bShowLine) {
    worldDraw->geometry().line(m_pEllipse->center(), m_cursor);
  }
  return true;
}

// --- CDrawEllipseJig

CDrawEllipseJig::CDrawEllipseJig() = default;

CDrawEllipseJig::~CDrawEllipseJig() {
  delete m_pEllipse;
  delete m_pGuide;
}

KcEdJig::DragStatus CDrawEllipseJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  if (status != kNormal) {
    return status;
  }
  m_pGuide->m_cursor = point;
  m_pGuide->m_bShowLine = true;
  SetRatioFromPoint(*m_pEllipse, point);
  return kNormal;
}

bool CDrawEllipseJig::DrawEllipse(CDrawEllipseJig& jig) {
  if (!StartEllipse(jig.m_pEllipse, jig.m_pGuide) ||
      !DragStep(jig, *jig.m_pEllipse, "ID_ELLIPSE_EP3", u"\n 指定另一条半轴长度:")) {
    return false;
  }
  AppendEllipse(jig.m_pEllipse, *jig.m_pGuide);
  return true;
}

// --- CDrawEllipseArcJig

CDrawEllipseArcJig::CDrawEllipseArcJig() = default;

CDrawEllipseArcJig::~CDrawEllipseArcJig() {
  delete m_pEllipse;
  delete m_pGuide;
}

KcEdJig::DragStatus CDrawEllipseArcJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kPointMode);
  if (status != kNormal) {
    return status;
  }
  m_pGuide->m_cursor = point;
  m_pGuide->m_bShowLine = true;
  if (m_nMode == kHalfAxis) {
    SetRatioFromPoint(*m_pEllipse, point);
  } else if (m_nMode == kStartAngle) {
    m_pEllipse->setStartAngle(AngleFromMajorAxis(*m_pEllipse, point));
  } else {
    m_pEllipse->setEndAngle(AngleFromMajorAxis(*m_pEllipse, point));
  }
  return kNormal;
}

bool CDrawEllipseArcJig::DrawEllipseArc(CDrawEllipseArcJig& jig) {
  if (!StartEllipse(jig.m_pEllipse, jig.m_pGuide)) {
    return false;
  }
  struct Step {
    Mode mode;
    const char* key;
    PCXSTR prompt;
  } const steps[] = {{kHalfAxis, "ID_ELLIPSE_EP3", u"\n 指定另一条半轴长度:"},
                     {kStartAngle, "ID_ELLIPSE_EP4", u"\n 指定起始角度:"},
                     {kEndAngle, "ID_ELLIPSE_EP5", u"\n 指定终止角度:"}};
  for (const Step& step : steps) {
    jig.m_nMode = step.mode;
    if (!DragStep(jig, *jig.m_pEllipse, step.key, step.prompt)) {
      return false;
    }
  }
  AppendEllipse(jig.m_pEllipse, *jig.m_pGuide);
  return true;
}
