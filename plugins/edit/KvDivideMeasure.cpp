// The divide and measure commands: pick, ask, check the curve, place the points.
#include "plugins/edit/KvDivideMeasure.h"

#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrDouble.h"
#include "kvxdbg/KvxDbgUiPrInt.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"
#include "drawing/runtime/Resbuf.h"

#include <algorithm>
#include <optional>

namespace KvDivideMeasure {

namespace {

using KvEditTexts::Text;

constexpr PCXSTR kSection = u"KvEdit";
constexpr PCXSTR kCountKey = u"KvDivide_KvDivideNum";
constexpr PCXSTR kLengthKey = u"KvDivide_Measure";
constexpr PCXSTR kCurveTypes = u"LINE,*POLYLINE,CIRCLE,ARC,SPLINE,ELLIPSE";
constexpr int kPositiveKind = 4;
//! Below this a curve is too short to place points on.
constexpr double kShortest = 1e-6;
//! The divisions' last distance may pass the length by this much (the sum of the steps rounds).
constexpr double kDivideSlack = 1e-8;

//! The texts of the curve checks of one command.
struct CurveMessages {
  const char* paramKey;
  const char* lengthKey;
  const char* shortKey;
  PCXSTR shortEnglish;
};

bool PickCurve(const CString& prompt, KcDbObjectId& id) {
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, kCurveTypes, 0));
  KcGePoint3d pick;
  return KvxDbgUtils::selectEnt(prompt.GetString(), filter, id, pick) == KvRb::kRtNorm;
}

void Print(const CString& text) { Kv::kcutPrompt(text.GetString()); }

//! The curve's length, or nothing after the message that says why.
std::optional<double> CurveLength(const KcDbCurve& curve, const CurveMessages& texts) {
  const CString paramError = u"\n计算曲线参数出错";
  double end = 0.0;
  if (curve.getEndParam(end) != Kcad::eOk) {
    Print(Text(texts.paramKey, paramError, u"\n Error calculating curve parameters"));
    return std::nullopt;
  }
  double length = 0.0;
  if (curve.getDistAtParam(end, length) != Kcad::eOk) {
    Print(Text(texts.lengthKey, paramError, u"\n Error calculating curve parameters"));
    return std::nullopt;
  }
  if (length < kShortest) {
    Print(Text(texts.shortKey, u"\n曲线太短", texts.shortEnglish));
    return std::nullopt;
  }
  return length;
}

//! The points at the distances along the curve; a distance whose point cannot be found is passed over.
std::vector<KcGePoint3d> PointsAt(const KcDbCurve& curve, const std::vector<double>& distances) {
  std::vector<KcGePoint3d> points;
  for (const double distance : distances) {
    KcGePoint3d point;
    if (curve.getPointAtDist(distance, point) == Kcad::eOk) {
      points.push_back(point);
    }
  }
  return points;
}

void AddPoints(const std::vector<KcGePoint3d>& points) {
  for (const KcGePoint3d& point : points) {
    auto* entity = new KcDbPoint(point);
    if (KvxDbgUtils::addToCurrentSpaceAndClose(entity) != 0) {
      delete entity;
    }
  }
}

//! Opens the curve, checks it and places points at the distances `spacing` gives for its length.
template <typename Spacing>
void PlaceAlong(const KcDbObjectId& id, const CurveMessages& texts, Spacing spacing) {
  std::vector<KcGePoint3d> points;
  {
    KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
    if (curve.openStatus() != Kcad::eOk) {
      return;
    }
    const std::optional<double> length = CurveLength(*curve.object(), texts);
    if (!length) {
      return;
    }
    points = PointsAt(*curve.object(), spacing(*length));
  }
  AddPoints(points);
}

}  // namespace

std::vector<double> Distances(double length, double step, double slack) {
  std::vector<double> distances;
  if (!(step > 0.0) || !(length >= 0.0)) {
    return distances;
  }
  for (int i = 0; i < kMostPoints; ++i) {
    const double distance = step * i;
    if (distance > length + slack) {
      break;
    }
    distances.push_back(std::min(distance, length));
  }
  return distances;
}

void RunDivide() {
  KcDbObjectId id;
  if (!PickCurve(Text("ID_KvDivide_T1", u"\n选择要定数等分的对象:", u"\n Select the objects to divide:"), id)) {
    return;
  }
  const int remembered = Tarvo::GetProfileIntW(kCountKey, 5, kSection);
  const CString message = Text("ID_KvDivide_T2", u"输入线段数目", u"\n Enter the number of segments");
  KvxDbgUiPrIntDef count(message.GetString(), nullptr, kPositiveKind, remembered);
  count.setRange(2, kMostPoints);
  if (count.go() != KvxDbgUiPrBase::kNormal) {
    return;
  }
  const int n = count.value();
  Tarvo::SetProfileInt(kCountKey, n, kSection);
  const CurveMessages texts{"ID_KvDivide_E1", "ID_KvDivide_E2", "ID_KvDivide_E3", u"Curve too short"};
  PlaceAlong(id, texts, [n](double length) { return Distances(length, length / n, kDivideSlack); });
}

void RunMeasure() {
  KcDbObjectId id;
  if (!PickCurve(Text("ID_KvDivide_T4", u"\n选择要定距等分的对象:", u"Select the objects to be equally divided"), id)) {
    return;
  }
  const double remembered = Tarvo::GetProfileDouble(kLengthKey, 1.0, kSection);
  const CString message = Text("ID_KvDivide_T3", u"指定线段长度", u"Specify the length of the line segment");
  KvxDbgUiPrDoubleDef spacing(message.GetString(), nullptr, kPositiveKind, remembered);
  spacing.setRange(1e-7, 1e10);
  if (spacing.go() != KvxDbgUiPrBase::kNormal) {
    return;
  }
  const double d = spacing.value();
  Tarvo::SetProfileDouble(kLengthKey, d, kSection);
  const CurveMessages texts{"ID_KvDivide_E4", "ID_KvDivide_E5", "ID_KvDivide_E6", u"\n Curve too short"};
  PlaceAlong(id, texts, [d](double length) { return Distances(length, d, 0.0); });
}

}  // namespace KvDivideMeasure
