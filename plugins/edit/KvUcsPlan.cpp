// The UCS and plan commands.
#include "plugins/edit/KvUcsPlan.h"

#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrAngle.h"
#include "kvxdbg/KvxDbgUiPrKeyWord.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"
#include "drawing/runtime/Resbuf.h"

#include "geometry/KcGeMatrix3d.h"

#include <cmath>
#include <numbers>

// Sets the user coordinate system from a point, an object or the world, and twists the active
// model space view. The UCS command branches on the prompt's status, and a branch that succeeds
// hands a UCS-to-world matrix to one common setter. The plan command turns the chosen option into
// an angle, brings it into a single turn and writes it to the viewport record. The drag class
// draws the line from the new origin to the cursor while the X direction is asked for.
CTarvoUcsDragDraw::~CTarvoUcsDragDraw() = default;

void CTarvoUcsDragDraw::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  if (worldDraw == nullptr) {
    return;
  }
  worldDraw->subEntityTraits().setColor(7);
  worldDraw->subEntityTraits().setLineType(KcDbObjectId());
  worldDraw->subEntityTraits().setLayer(KcDbObjectId());
  worldDraw->geometry().line(m_origin, point);
}

namespace KvUcsPlan {

namespace {

using KvEditTexts::Text;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFullTurnTolerance = 0.0001;

//! The angle of `direction` counter-clockwise from the world X axis, about Z.
double AngleFromXAxis(const KcGeVector3d& direction) {
  // Measuring from the direction to X about minus Z equals measuring from X to the direction about
  // plus Z. For a direction along Y this gives a quarter turn; with plus Z it would give three
  // quarters.
  return direction.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis);
}

KcGeMatrix3d TurnAboutZ(double angle) {
  return KcGeMatrix3d::rotation(angle, KcGeVector3d::kZAxis, KcGePoint3d::kOrigin);
}

void SetUcs(const KcGeMatrix3d& ucsToWorld) { Tarvo::SetUcsMatrix(nullptr, ucsToWorld); }

//! A new origin, then the X direction by an angle (Enter keeps the axes parallel to the world's).
void UcsFromOrigin(const KcGePoint3d& picked) {
  // The pick is in the UCS current now, so it has to be converted before SetUcs replaces that
  // system.
  const KcGePoint3d world = KvxDbgUtils::ucsToWcs(picked);
  const KcGeMatrix3d moved = KcGeMatrix3d::translation(world - KcGePoint3d::kOrigin);
  SetUcs(moved);
  double origin[3] = {world.x, world.y, world.z};
  // Converted after the new UCS is set, so the prompt and the drag line get the origin in the
  // coordinates they now work in.
  KvxDbgUtils::wcsToUcs(origin);
  const KcGePoint3d local(origin[0], origin[1], origin[2]);
  CTarvoUcsDragDraw drag(local);
  const CString message = Text("ID_ARX_KV_UCS2", u"指定 X 轴上的点或 <接受>");
  KvxDbgUiPrAngle angle(message.GetString(), nullptr, 0, local);
  angle.setUserDraw(&drag);
  angle.setAllowNone(true);
  const KvxDbgUiPrBase::Status status = angle.go();
  // A status other than these two leaves the moved UCS from above in place.
  if (status == KvxDbgUiPrBase::kNone) {
    SetUcs(moved);
  } else if (status == KvxDbgUiPrBase::kNormal) {
    // The turn acts first and the shift second. With the origin at (10,0) and a quarter turn, the
    // UCS origin stays at (10,0); the other order would swing it to (0,10).
    SetUcs(moved * TurnAboutZ(angle.value()));
  }
}

//! Aligned to a picked line, polyline or arc: the origin at the nearer end, X along the curve there.
void UcsFromObject() {
  const KvxDbgRbList filter(Kv::kcutBuildList(5020, u"LINE,*POLYLINE,ARC", 0));
  KcDbObjectId id;
  KcGePoint3d pick;
  const CString message = Text("ID_ARX_KV_UCS3", u"\n选择对齐 UCS 的对象:");
  if (KvxDbgUtils::selectEnt(message.GetString(), filter, id, pick) != KvRb::kRtNorm) {
    return;
  }
  KcGePoint3d origin;
  KcGeVector3d direction;
  {
    KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
    if (curve.openStatus() != Kcad::eOk) {
      return;
    }
    KcGePoint3d closest;
    // The pick is in UCS coordinates but the curve works in world coordinates. The direction is
    // taken at the point closest to the pick, not at the end that becomes the origin.
    if (curve->getClosestPointTo(KvxDbgUtils::ucsToWcs(pick), closest, false) != Kcad::eOk ||
        curve->getFirstDeriv(closest, direction) != Kcad::eOk) {
      return;
    }
    KcGePoint3d start, end;
    if (curve->getStartPoint(start) != Kcad::eOk || curve->getEndPoint(end) != Kcad::eOk) {
      return;
    }
    origin = start;
    // Negating makes X run from the chosen end into the curve: on a line from (0,0) to (10,0)
    // picked near (9,0), the origin is (10,0) and X points to (0,0). Equal distances take the
    // start.
    if (closest.distanceTo(end) < closest.distanceTo(start)) {
      origin = end;
      direction.negate();
    }
  }
  SetUcs(KcGeMatrix3d::translation(origin - KcGePoint3d::kOrigin) * TurnAboutZ(AngleFromXAxis(direction)));
}

//! The twist asked after the option; false when the command ends.
bool TwistOfOption(const KvxDbgUiPrKeyWordDef& option, double& twist) {
  // Stays 0 for the world option, which matches neither branch below and so returns true with no
  // twist.
  twist = 0.0;
  if (option.isKeyWordPicked(u"C")) {
    KcGeMatrix3d ucs;
    Kv::getUcsToWcsMatrix(ucs, Kv::kcdbCurDwg());
    twist = AngleFromXAxis(ucs * KcGeVector3d::kXAxis);
    return true;
  }
  if (option.isKeyWordPicked(u"A") || option.isKeyWordPicked(u"X")) {
    const bool relative = option.isKeyWordPicked(u"X");
    const CString message =
        relative ? Text("ID_ARX_PLAN2", u"输入视区旋转相对角度") : Text("ID_ARX_PLAN3", u"输入视区旋转角度");
    KvxDbgUiPrAngle angle(message.GetString(), nullptr, 0);
    if (angle.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    // The typed angle is negated, so a quarter turn becomes minus a quarter, and NormalisedTwist
    // makes that three quarters. The relative option adds the view's present twist to the negated
    // angle.
    twist = -angle.value();
    if (relative) {
      KcApDocument* doc = Kv::kcDocManager()->document(Kv::kcdbCurDwg());
      // Opened for read inside this block, so it is closed again before RunPlan opens the same
      // record for write. Without a document the id is null and the command ends here.
      KcDbObjectPointer<KcDbViewportTableRecord> viewport(doc ? doc->getAcitveViewportId() : KcDbObjectId(),
                                                          KcDb::kForRead);
      if (viewport.openStatus() != Kcad::eOk) {
        return false;
      }
      twist += viewport->viewTwist();
    }
  }
  return true;
}

}  // namespace

// Brings an angle into the range from 0 up to a full turn: minus a quarter turn becomes three
// quarters, and two and a half turns become a half. The last test turns a result within 0.0001 of
// a full turn into 0, which also covers an input of exactly one turn, or of minus one.
double NormalisedTwist(double twist) {
  if (twist > kTwoPi) {
    twist = std::fmod(twist, kTwoPi);
  } else if (twist < 0.0) {
    twist = std::fmod(twist, kTwoPi) + kTwoPi;
  }
  return Tarvo::IsEqual(twist, kTwoPi, kFullTurnTolerance) ? 0.0 : twist;
}

void RunUcs() {
  const CString message = Text("ID_ARX_KV_UCS", u"指定 UCS 的原点或 [对象(OB)] <世界>");
  KvxDbgUiPrPoint origin(message.GetString(), u"OB");
  origin.setAllowNone(true);
  const KvxDbgUiPrBase::Status status = origin.go();
  if (status == KvxDbgUiPrBase::kNone) {
    // The identity matrix makes the UCS equal to the world system; this is the plain Enter.
    SetUcs(KcGeMatrix3d());
  } else if (status == KvxDbgUiPrBase::kNormal) {
    UcsFromOrigin(origin.value());
  } else if (status == KvxDbgUiPrBase::kKeyword && origin.isKeyWordPicked(u"OB")) {
    UcsFromObject();
  }
}

void RunPlan() {
  if (!Tarvo::IsModelSpace(nullptr)) {
    Kv::kcutPrompt(Text("ID_ARX_NO_MODELSPACE", u"\n 该命令只能在模形空间中使用").GetString());
    return;
  }
  const CString message = Text("ID_ARX_PLAN", u"输入选项 [当前 UCS(C)/世界(W)/角度(A)/相对角度(X)]");
  const CString current = Text("ID_ARX_CURRETN_UCS", u"当前 UCS");
  KvxDbgUiPrKeyWordDef option(message.GetString(), u"C W A X", u"C", current.GetString());
  if (option.go() != KvxDbgUiPrBase::kNormal) {
    return;
  }
  double twist = 0.0;
  // Has to finish before the viewport is opened for write below, as the relative option reads the
  // same record.
  if (!TwistOfOption(option, twist)) {
    return;
  }
  KcApDocument* doc = Kv::kcDocManager()->document(Kv::kcdbCurDwg());
  KcDbObjectPointer<KcDbViewportTableRecord> viewport(doc ? doc->getAcitveViewportId() : KcDbObjectId(),
                                                      KcDb::kForWrite);
  if (viewport.openStatus() != Kcad::eOk) {
    return;
  }
  viewport->setViewTwist(NormalisedTwist(twist));
}

}  // namespace KvUcsPlan
