// The rotate drag with its remembered angle.
#include "control/commands/CRotationEntitysJig.h"

#include "control/commands/KvEditSteps.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include "base/KvConstants.h"

#include <cmath>
#include <memory>

namespace {
constexpr int kPromptNone = 5000;
constexpr int kAcquireFollow = 3;
constexpr double kTinyAngle = 2.220446049250313e-16;
//! The jig's drag statuses of the keywords C and R.
constexpr int kCopyKeyword = 1;
constexpr int kReferenceKeyword = 2;

// Angle of the last drag that ended normally, in radians; below zero means there is none. At file
// scope, so all jig objects share it.
double g_remembered = -10.0;

//! The centre of the entities' extents; false when none has extents.
bool ExtentsCentre(const KcArray<KcDbObjectId>& ids, KcGePoint3d& centre) {
  KcDbExtents all;
  bool any = false;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    KcDbExtents extents;
    if (entity.openStatus() == Kcad::eOk && entity->getGeomExtents(extents) == Kcad::eOk) {
      // The boxes are merged before the centre is taken, so the result is the middle of the whole
      // selection and not a mean of the separate centres: spans 0 to 2 and 4 to 10 along x give 5,
      // not 4.
      all.addExt(extents);
      any = true;
    }
  }
  if (any) {
    centre = all.minPoint() + (all.maxPoint() - all.minPoint()) * 0.5;
  }
  return any;
}

CString AnglePrompt() {
  const CString format = KvEditSteps::Text("ID_ARX_ROTATION_ANGLE", u"\n 指定旋转角度，或 [复制(C)/参照(R)] <%s>:");
  if (g_remembered < 0.0) {
    return KvEditSteps::Text("ID_ARX_ROTATION_ANGLE", u"\n 指定旋转角度，或 [复制(C)/参照(R)]:");
  }
  CString text;
  text.Format(format.GetString(), Kv::kcdbAngToS(g_remembered * 180.0 / KvConst::kPi, -1, -1).GetString());
  return text;
}

void SetVisible(const KcArray<KcDbObjectId>& ids, bool visible) {
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->setVisibility(visible ? KcDb::kVisible : KcDb::kInvisible, true);
    }
  }
}

//! Asks for the reference angle from `base` (user coordinates); false when cancelled.
bool AskReference(const KcGePoint3d& base, double& reference) {
  CString shown = KvEditSteps::Text("IDarx_refangle", u"指定参照角:");
  CString fallback = u"0";
  if (std::fabs(reference) > kTinyAngle) {
    fallback.Format(u"%.3lf", reference * 180.0 / KvConst::kPi);
  }
  shown += u"<" + fallback + u">";
  const double at[3] = {base.x, base.y, base.z};
  double angle = reference;
  const int status = Kv::kcedGetAngle(at, shown.GetString(), &angle);
  // An empty answer keeps the reference the caller passed in. The value is written back only for a
  // normal answer, so a cancelled prompt leaves it untouched as well.
  if (status == kPromptNone) {
    return true;
  }
  if (status != KvRb::kRtNorm) {
    return false;
  }
  reference = angle;
  return true;
}

}  // namespace

// --- CCRotationEntitys

CCRotationEntitys::CCRotationEntitys(const KcArray<KcDbObjectId>& ids, bool stepDrawing, const KcGePoint3d& base)
    : m_base(base), m_current(base), m_stepDrawing(stepDrawing) {
  KvEditSteps::CloneForDrag(ids, false, m_clones);
}

CCRotationEntitys::~CCRotationEntitys() {
  for (int i = 0; i < m_clones.length(); ++i) {
    delete m_clones[i];
  }
}

KcGeMatrix3d CCRotationEntitys::Rotation() const {
  return KcGeMatrix3d::rotation(m_angle, KcGeVector3d::kZAxis, m_base);
}

bool CCRotationEntitys::worldDraw(KcGiWorldDraw* worldDraw) {
  worldDraw->subEntityTraits().setColor(7);
  worldDraw->geometry().line(m_base, m_current);
  if (m_stepDrawing) {
    return true;
  }
  for (int i = 0; i < m_clones.length(); ++i) {
    // Each redraw rotates a new copy, because m_angle is measured from the starting place and not
    // from the previous frame; rotating the stored clones would add up the angles of successive
    // frames.
    std::unique_ptr<KcDbEntity> fresh(KvEditSteps::DragClone(m_clones[i]));
    if (fresh) {
      KvEditSteps::Transform(fresh.get(), Rotation());
      fresh->worldDraw(worldDraw);
    }
  }
  return true;
}

void CCRotationEntitys::ResetPos() { m_step = 0; }

int CCRotationEntitys::DoSetpWorldDraw(EntityWorldDrawOption* option) {
  if (m_step >= m_clones.length()) {
    return 0;
  }
  std::unique_ptr<KcDbEntity> fresh(KvEditSteps::DragClone(m_clones[m_step]));
  if (fresh) {
    KvEditSteps::Transform(fresh.get(), Rotation(), true);
    KvEditSteps::DrawTemporary(fresh.get(), option);
  }
  // The counter advances even when no copy could be made, so one failing clone is skipped and does
  // not hold up the rest.
  ++m_step;
  return 1;
}

void CCRotationEntitys::SetCurrentPoint(const KcGePoint3d& point) {
  m_current = point;
  // On the base point there is no direction to measure, so the previous angle stays in force.
  if (point.isEqualTo(m_base)) {
    return;
  }
  const KcGeVector3d to = point - m_base;
  double angle = std::atan2(to.y, to.x) - m_reference;
  // atan2 gives -pi to pi, and taking off the reference can push the value further out, so it is
  // brought back to the range from 0 up to 2 pi. With the pointer at -90 degrees and a reference
  // of 300 the difference is -390; fmod keeps the sign and leaves -30, and adding a full turn
  // gives 330.
  angle = std::fmod(angle, 2.0 * KvConst::kPi);
  m_angle = angle < 0.0 ? angle + 2.0 * KvConst::kPi : angle;
}

// --- CRotationEntitysJig

CRotationEntitysJig::CRotationEntitysJig() = default;

CRotationEntitysJig::~CRotationEntitysJig() { delete m_pRotation; }

double CRotationEntitysJig::RememberedAngle() { return g_remembered; }

void CRotationEntitysJig::SetRememberedAngle(double angle) { g_remembered = angle; }

bool CRotationEntitysJig::ApplySample() { return true; }

KcDbEntity* CRotationEntitysJig::DragEntity() { return m_pRotation; }

// Asks for an angle first and goes on to the pointer only when that gives neither a value nor a
// refusal.
KcEdJig::DragStatus CRotationEntitysJig::sampler() {
  double angle = 0.0;
  DragStatus status = kNormal;
  {
    KcDbJigPromptTransaction prompts(this);
    status = acquireAngle(angle, m_pRotation->Base());
    if (status == kRefused) {
      prompts.Print();
    }
    prompts.Stop();
  }
  if (status == kNormal) {
    // The entered angle is a direction, so the reference is taken off: 90 degrees with a reference
    // of 30 turns the entities by 60.
    m_pRotation->SetAngle(angle - m_pRotation->ReferenceAngle());
    return kNormal;
  }
  if (status == kRefused) {
    return kNoChange;
  }
  KcGePoint3d point;
  status = acquirePoint(point, nullptr, kAcquireFollow);
  if (status != kNormal) {
    return status;
  }
  m_pRotation->SetCurrentPoint(point);
  return kNormal;
}

// Runs one drag per pass of the loop. C and R change copy or reference and go round again, a
// normal or empty answer ends with the matrix, and other statuses return false.
bool CRotationEntitysJig::DragRotate(KcGePoint3d& base, CRotationEntitysJig& jig, const KcArray<KcDbObjectId>& ids,
                                     KcGeMatrix3d& matrix, bool& copy, bool centre, bool stepDrawing, bool image) {
  copy = false;
  KcGePoint3d user;
  if (!(centre && ExtentsCentre(ids, user))) {
    double picked[3] = {0.0, 0.0, 0.0};
    if (Kv::kcedGetPoint(nullptr, KvEditSteps::Text("ID_ARX_MOVE1", u"\n 指定基点:").GetString(), picked) !=
        KvRb::kRtNorm) {
      return false;
    }
    user = KcGePoint3d(picked[0], picked[1], picked[2]);
  }
  const CString prompt = AnglePrompt();
  // An empty answer is enabled here only when there is a remembered angle for the kNull branch to
  // use.
  if (g_remembered >= 0.0) {
    jig.setUserInputControls(kAcceptNullResponse);
  }
  jig.setKeywordList(u"C R");
  double reference = 0.0;
  for (;;) {
    Kv::kcutPrintf(u"%s", prompt.GetString());
    // Every pass starts with a new drag entity, and the local variable carries the reference over
    // to it. The jig keeps the last one after the loop, because the matrix is still read from it.
    delete jig.m_pRotation;
    const double at[3] = {user.x, user.y, user.z};
    base = KvEditSteps::ToWorld(at);
    jig.m_pRotation = new CCRotationEntitys(ids, stepDrawing, base);
    jig.m_pRotation->SetReferenceAngle(reference);
    if (image) {
      SetVisible(ids, false);
    }
    const DragStatus status = jig.drag(nullptr, nullptr, 0, 0, 0, 0, 0, nullptr);
    // Shown again before the status is looked at, so that cancelling and the keywords do not leave
    // the entities hidden.
    if (image) {
      SetVisible(ids, true);
    }
    if (status == kNormal) {
      g_remembered = jig.m_pRotation->Angle();
      break;
    }
    if (status == kNull) {
      jig.m_pRotation->SetAngle(g_remembered);
      break;
    }
    if (status == kCopyKeyword) {
      Kv::kcutPrintf(u"%s", KvEditSteps::Text("ID_ARX_ROTATION_ANGLE3", u"\n 旋转后自动复制 .").GetString());
      copy = true;
      continue;
    }
    if (status != kReferenceKeyword || !AskReference(user, reference)) {
      return false;
    }
  }
  matrix = jig.m_pRotation->Rotation();
  return true;
}
