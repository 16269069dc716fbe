// TracedOutline: the definitions of what TracedOutline.h declares (described there).
#include "plugins/showcase/TracedOutline.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/Resbuf.h"

#include <memory>

namespace {

constexpr double kSpacing = 50.0;
constexpr double kBulge = -0.9;
constexpr int kPointControls = 3;

std::unique_ptr<KcDbPolyline> Chain(const KcArray<KcGePoint3d>& points) {
  auto polyline = std::make_unique<KcDbPolyline>(KcDbPolyline::kPolylineTypeDefault);
  for (int i = 0; i < points.length(); ++i) {
    polyline->addVertexAt(static_cast<unsigned int>(i), KcGePoint2d(points[i].x, points[i].y), kBulge, -1.0, -1.0);
  }
  return polyline;
}

}  // namespace

namespace Showcase {

bool CRectSelEnt::worldDraw(KcGiWorldDraw* worldDraw) {
  std::unique_ptr<KcDbPolyline> preview = Chain(points);
  preview->worldDraw(worldDraw);
  return true;
}

KcEdJig::DragStatus CRectSelJig::sampler() {
  KcGePoint3d point;
  UserInputEventType event = kNoCursorEvent;
  const DragStatus status = acquirePoint(point, &event, kPointControls);
  if (status != kNormal) {
    return status;
  }
  KcArray<KcGePoint3d>& points = Points();
  if (event == kCursorMove && points.length() > 0 && point.distanceTo(points[points.length() - 1]) <= kSpacing) {
    return kNoChange;
  }
  points.append(point);
  return kNormal;
}

bool MyTest(KvResbuf* /*arguments*/, KvResbuf* /*result*/) {
  CRectSelJig jig;
  double first[3] = {};
  if (Kv::kcedGetPoint(nullptr, u"\n 第一点：", first) != KvRb::kRtNorm) {
    return false;
  }
  KvxDbgUtils::ucsToWcs(first);
  jig.Points().append(KcGePoint3d(first[0], first[1], first[2]));
  if (jig.drag(nullptr, nullptr, 1, 0, 0, 0, 0, nullptr) != KcEdJig::kNormal) {
    return false;
  }
  std::unique_ptr<KcDbPolyline> outline = Chain(jig.Points());
  outline->setClosed(true);
  if (KvxDbgUtils::addToCurrentSpace(outline.get()) != 0) {
    return false;
  }
  outline.release()->close();
  return true;
}

}  // namespace Showcase
