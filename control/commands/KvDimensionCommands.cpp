// The dimension commands: the points or entities they ask for, the drag of the new dimension, and
// the value each hands back to a script caller.
#include "control/commands/KvDimensionCommands.h"

#include "control/api/KvControlKv.h"
#include "control/commands/CDrawDimensionJigs.h"
#include "control/commands/KvDrawCommandSteps_p.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include "afx/core/afxcrt.h"
#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "geometry/KcGeContext.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>

using namespace KvDrawSteps;

namespace {

KvDimensionCommands::ObliqueDialog g_obliqueDialog = nullptr;

//! Oblique angles other than 0 must lie between these (radians).
constexpr double kSmallestOblique = 5.0 * KvConst::kDegToRad;
//! Two oblique angles this close count as the same.
constexpr double kObliqueTolerance = 0.001;

KcDbObjectId CurrentDimensionStyle() {
  KcDbDatabase* db = WorkingDatabase();
  return db ? db->dimstyle() : KcDbObjectId();
}

void ReturnValue(double value) { Kv::kcedSetRetArgs(Kv::kcutBuildList(5001, value, 5000)); }

//! The two extension-line origins of a linear dimension, in world coordinates; false when cancelled.
bool AskTwoOrigins(const char* firstKey, const char* secondKey, KcGePoint3d& a, KcGePoint3d& b) {
  double p[3] = {0, 0, 0};
  double q[3] = {0, 0, 0};
  if (Kv::kcedGetPoint(nullptr, Text(firstKey, u"\n 指定第一条尺寸界线原点:").GetString(), p, nullptr, false) !=
          kRtNorm ||
      Kv::kcedGetPoint(p, Text(secondKey, u"\n 指定第二条尺寸界线原点:").GetString(), q, nullptr, false) != kRtNorm) {
    return false;
  }
  a = ToWorld(p);
  b = ToWorld(q);
  return true;
}

//! Runs the placing drag; the dimension is deleted unless it ends normally.
template <typename Dimension>
bool Place(KcEdJig& jig, std::unique_ptr<Dimension>& dimension) {
  if (jig.drag(nullptr, nullptr, 0, 2, 0, 0, 0, nullptr) != KcEdJig::kNormal) {
    dimension.reset();
    return false;
  }
  return true;
}

//! Picks one entity of the kinds of `filter`; false unless something was picked.
bool PickEntity(const CString& prompt, PCXSTR filter, KcDbObjectId& id, KcGePoint3d& point) {
  const KvxDbgRbList types(Kv::kcutBuildList(5020, filter, 5000));
  return KvxDbgUtils::selectEnt(prompt.GetString(), types, id, point, false, nullptr) == kRtNorm;
}

//! The counter-clockwise angle about +Z from +X to `v`, in [0, 2pi).
double DirectionAngle(const KcGeVector3d& v) { return v.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis); }

//! The sweep (radians) of the sector between the two lines' directions that holds the direction of
//! `inside` as seen from the lines' intersection.
double SectorSweep(const KcDbCurve& first, const KcDbCurve& second, const KcGeVector3d& d1, const KcGeVector3d& d2,
                   const KcGePoint3d& inside) {
  const std::set<double> angles = {DirectionAngle(d1), DirectionAngle(d2), DirectionAngle(-d1), DirectionAngle(-d2)};
  KcArray<KcGePoint3d> crossings;
  first.intersectWith(&second, KcDb::kExtendBoth, crossings);
  const KcGePoint3d corner = crossings.isEmpty() ? KcGePoint3d() : crossings.first();
  const double a = DirectionAngle(inside - corner);
  const auto above = angles.upper_bound(a);
  if (above == angles.end() || above == angles.begin()) {
    return KvBase::k2PI - (*angles.rbegin() - *angles.begin());
  }
  return *above - *std::prev(above);
}

//! The oblique angle of an aligned or rotated dimension; false for any other kind.
bool ObliqueOf(const KcDbDimension* dimension, double& oblique) {
  if (const auto* aligned = KcDbAlignedDimension::cast(dimension)) {
    oblique = aligned->oblique();
    return true;
  }
  if (const auto* rotated = KcDbRotatedDimension::cast(dimension)) {
    oblique = rotated->oblique();
    return true;
  }
  return false;
}

void SetOblique(KcDbDimension* dimension, double oblique) {
  if (auto* aligned = KcDbAlignedDimension::cast(dimension)) {
    aligned->setOblique(oblique);
  } else if (auto* rotated = KcDbRotatedDimension::cast(dimension)) {
    rotated->setOblique(oblique);
  }
}

}  // namespace

KvDimensionCommands::ObliqueDialog KvDimensionCommands::SetObliqueDialog(ObliqueDialog dialog) {
  const ObliqueDialog previous = g_obliqueDialog;
  g_obliqueDialog = dialog;
  return previous;
}

double KvDimensionCommands::RotatedDimensionValue(const KcGePoint3d& a, const KcGePoint3d& b, const KcGePoint3d& t) {
  const double dx = std::fabs(a.x - b.x);
  const double dy = std::fabs(a.y - b.y);
  if (t.y > a.y && t.y > b.y) {
    return dx;
  }
  if (t.x > a.x && t.y > b.y) {
    return dy;
  }
  return dx > dy ? dx : dy;
}

void KvDimensionCommands::CmdDrawAlignedDimension() {
  KcGePoint3d a;
  KcGePoint3d b;
  if (!AskTwoOrigins("ID_SPECIFY_FIRST", "ID_SPECIFY_SECOND", a, b)) {
    return;
  }
  PrintKeyed("ID_SPECIFY_POSITION", u"指定尺寸线位置:");
  auto dimension = std::make_unique<KcDbAlignedDimension>(a, b, b, nullptr, CurrentDimensionStyle());
  CDrawAlignedDimensionJig jig(dimension.get());
  if (!Place(jig, dimension)) {
    return;
  }
  const double value = dimension->xLine1Point().distanceTo(dimension->xLine2Point());
  Append(dimension.release());
  ReturnValue(value);
}

void KvDimensionCommands::CmdDrawRotatedDimension() {
  KcGePoint3d a;
  KcGePoint3d b;
  if (!AskTwoOrigins("ID_SPECIFY_FIRST1", "ID_SPECIFY_SECOND1", a, b)) {
    return;
  }
  PrintKeyed("ID_SELECT_LINE_POSITION", u"指定尺寸线位置:");
  auto dimension = std::make_unique<KcDbRotatedDimension>(0.0, a, b, b, nullptr, CurrentDimensionStyle());
  CDrawRotatedDimensionJig jig(dimension.get());
  if (!Place(jig, dimension)) {
    return;
  }
  const double value = RotatedDimensionValue(a, b, dimension->textPosition());
  Append(dimension.release());
  ReturnValue(value);
}

void KvDimensionCommands::CmdDrawRadialDimension() {
  KcDbObjectId id;
  KcGePoint3d pick;
  if (!PickEntity(Text("ID_SELECT_ARC", u"选择圆弧或圆:"), u"CIRCLE,ARC", id, pick)) {
    return;
  }
  auto dimension = std::make_unique<KcDbRadialDimension>();
  dimension->setDimensionStyle(CurrentDimensionStyle());
  CDrawRadialDimensionJig jig(dimension.get(), id, pick);
  if (!Place(jig, dimension)) {
    return;
  }
  const double value = dimension->center().distanceTo(dimension->chordPoint());
  Append(dimension.release());
  ReturnValue(value);
}

void KvDimensionCommands::CmdDrawDiametricDimension() {
  KcDbObjectId id;
  KcGePoint3d pick;
  if (!PickEntity(Text("ID_SELECT_ARC1", u"选择圆弧或圆:"), u"CIRCLE,ARC", id, pick)) {
    return;
  }
  auto dimension = std::make_unique<KcDbDiametricDimension>();
  dimension->setDimensionStyle(CurrentDimensionStyle());
  CDrawDiametricDimensionJig jig(dimension.get(), id, pick);
  if (!Place(jig, dimension)) {
    return;
  }
  const double value = dimension->chordPoint().distanceTo(dimension->farChordPoint());
  Append(dimension.release());
  ReturnValue(value);
}

void KvDimensionCommands::CmdDraw2LineAngularDimension() {
  KcDbObjectId firstId;
  KcDbObjectId secondId;
  KcGePoint3d firstPick;
  KcGePoint3d secondPick;
  if (!PickEntity(Text("ID_SELECT_LINE_PART", u"选择直线段1:"), u"LINE", firstId, firstPick) ||
      !PickEntity(Text("ID_SELECT_LINE_PART1", u"选择直线段2:"), u"LINE", secondId, secondPick)) {
    return;
  }
  if (firstId == secondId) {
    PrintKeyed("ID_SELECT_LINE_DIFFERENT", u"不能选择同一个直线");
    return;
  }
  KcDbObjectPointer<KcDbCurve> first(firstId, KcDb::kForRead);
  KcDbObjectPointer<KcDbCurve> second(secondId, KcDb::kForRead);
  if (first.openStatus() != Kcad::eOk || second.openStatus() != Kcad::eOk) {
    return;
  }
  KcGePoint3d s1, e1, s2, e2;
  first->getStartPoint(s1);
  first->getEndPoint(e1);
  second->getStartPoint(s2);
  second->getEndPoint(e2);
  const KcGeVector3d d1 = e1 - s1;
  const KcGeVector3d d2 = e2 - s2;
  if (d1.isParallelTo(d2, KcGeContext::gTol)) {
    PrintKeyed("ID_NOT_PARALLEL", u"两个直线不能平行");
    return;
  }
  auto dimension =
      std::make_unique<KcDb2LineAngularDimension>(s1, e1, s2, e2, secondPick, nullptr, CurrentDimensionStyle());
  CDraw2LineAngularDimensionJig jig(dimension.get());
  if (!Place(jig, dimension)) {
    return;
  }
  // The sector of the placed arc point: the last cursor position would give another sector when the
  // point was typed.
  const double sweep = SectorSweep(*first.object(), *second.object(), d1, d2, dimension->arcPoint());
  Append(dimension.release());
  ReturnValue(sweep * 360.0 / KvBase::k2PI);
}

bool KvDimensionCommands::AskObliqueAngle(double& angle, double current) {
  angle = current;
  const double shown = KvT::IsZero(current, KvBase::kDblEpsilon) ? KvBase::kPIDiv2 : current;
  CString text;
  text.Format(u"%.3lf", shown * 180.0 / KvBase::kPI);
  if (!g_obliqueDialog || !g_obliqueDialog(text)) {
    return false;
  }
  angle = afx::wtof(text.GetString()) * KvBase::kPI / 180.0;
  if (KvT::IsEqual(angle, KvBase::kPIDiv2, KvBase::kDblEpsilon)) {
    angle = 0.0;
  }
  return true;
}

void KvDimensionCommands::CmdObliqueDimension() {
  KcDbObjectId id;
  KcGePoint3d pick;
  if (!PickEntity(Text("ID_SELECT_DIMENSION", u"选择需要倾斜的尺寸标注:"), u"ROTATEDDIMENSION,ALIGNEDDIMENSION", id,
                  pick)) {
    return;
  }
  KcDbObjectPointer<KcDbDimension> dimension(id, KcDb::kForRead);
  double current = 0.0;
  if (dimension.openStatus() != Kcad::eOk || !ObliqueOf(dimension.object(), current)) {
    return;
  }
  double angle = current;
  if (!AskObliqueAngle(angle, current) || KvT::IsEqual(angle, current, kObliqueTolerance)) {
    return;
  }
  if (!KvT::IsZero(angle, KvBase::kDblEpsilon) && (angle < kSmallestOblique || angle > KvBase::kPIDiv2)) {
    Kv::KvMessageBox(Text("ID_ANGLE_UNREASONABLE", u"角度不合理.."), 0, nullptr);
    return;
  }
  if (dimension->upgradeOpen() == Kcad::eOk) {
    SetOblique(dimension.object(), angle);
  }
}
