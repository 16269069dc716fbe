// The two area functions. Object snap is off for the whole call; the hatch is deleted on every path.
#include "plugins/edit/KvAreaFunctions.h"

#include "plugins/edit/BulidHatchForCurves.h"
#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgGuards.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include <memory>

namespace KvAreaFunctions {

namespace {

// Measures a closed region by building a temporary hatch over it and appending its area, then its
// perimeter, to the result list. The region comes either from selected boundary curves, joined
// within a tolerance, or from a point picked inside it. Both ways end in Measure, and a false
// return means that nothing was appended.
constexpr PCXSTR kCurveTypes = u"LINE,*POLYLINE,CIRCLE,ARC,ELLIPSE,SPLINE";

//! Appends area and perimeter of the hatch; false when they cannot be computed.
bool Measure(const KcDbHatch& hatch, KvResbuf* result) {
  double area = 0.0, girth = 0.0;
  if (!hatch.clacAreaAndGirth(area, girth)) {
    return false;
  }
  // A caller may pass no result list; the return value then just tells whether the region could be
  // measured.
  if (result != nullptr) {
    result->AddDouble(area);
    result->AddDouble(girth);
  }
  return true;
}

double Tolerance(const KvResbuf* arguments) {
  // The default is taken from the current view, so it changes with the zoom; a real number in item
  // 0 replaces it.
  double tolerance = Tarvo::ViewLongToDocCoord(Tarvo::GetCurOcxHandle(), 1);
  double given = 0.0;
  if (arguments != nullptr && arguments->AtDouble(0, given)) {
    tolerance = given;
  }
  return tolerance;
}

}  // namespace

bool GetArea(KvResbuf* arguments, KvResbuf* result) {
  KvxDbgTmpDisableSnap noSnap;
  // Read before the selection starts, so the default belongs to the view at the time of the call.
  const double tolerance = Tolerance(arguments);
  Kv::kcutPrompt(u"选择闭合区域曲线:");
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, kCurveTypes, 0));
  KvxDbgSelSet selection;
  if (selection.userSelect(filter) != KvxDbgSelSet::kSelected) {
    return false;
  }
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  if (ids.isEmpty()) {
    return false;
  }
  // Exactly 50 curves are still accepted; 51 are refused before any boundary search begins.
  if (ids.length() > kMostCurves) {
    Kv::kcutPrompt(u"选择边界曲线太多 \n 已经超出搜索闭合区域的最大曲线数量");
    return false;
  }
  auto builder = std::make_unique<BulidHatchForCurves>();
  builder->m_ids = ids;
  if (!builder->buildHatch(tolerance)) {
    Kv::kcutPrompt(u"未找有效边界 \n 边界不闭合，或者边界对象不可访问.");
    return false;
  }
  // The hatch has to be taken out before the builder is destroyed; from here the unique_ptr owns
  // it and deletes it on return.
  const std::unique_ptr<KcDbHatch> hatch(builder->takeHatch());
  builder.reset();
  return hatch != nullptr && Measure(*hatch, result);
}

bool GetAreaFromPoint(KvResbuf* /*arguments*/, KvResbuf* result) {
  KvxDbgTmpDisableSnap noSnap;
  const CString message = KvEditTexts::Text("IDARX_drawhatch", u"拾取内部点");
  KvxDbgUiPrPoint inside(message.GetString(), nullptr);
  inside.setDynamicInputType(2);
  if (inside.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  // The prompt answers in user coordinates, while the hatch is built from a world point.
  const KcGePoint3d world = KvxDbgUtils::ucsToWcs(inside.value());
  const std::unique_ptr<KcDbHatch> hatch(Tarvo::BuilderHatchFromPoint(world, 1, nullptr, nullptr, nullptr, -1.0));
  if (hatch == nullptr) {
    Kv::kcutPrompt(u"\n 未找有效边界 \n 边界不闭合，或者边界对象不可访问.");
    return false;
  }
  return Measure(*hatch, result);
}

}  // namespace KvAreaFunctions
