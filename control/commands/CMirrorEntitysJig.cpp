// The mirror drag.
#include "control/commands/CMirrorEntitysJig.h"

#include "control/commands/KvEditSteps.h"

#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/Resbuf.h"

#include <memory>

namespace {
constexpr int kAcquireFollow = 3;

}  // namespace

// --- CMirrorEntitys

CMirrorEntitys::CMirrorEntitys(const KcArray<KcDbObjectId>& ids, const KcGePoint3d& base)
    : m_base(base), m_current(base) {
  // The clones belong to this object and live until its destructor; they are the unchanged source
  // for every drawing pass.
  KvEditSteps::CloneForDrag(ids, false, m_clones);
}

CMirrorEntitys::~CMirrorEntitys() {
  for (int i = 0; i < m_clones.length(); ++i) {
    delete m_clones[i];
  }
}

bool CMirrorEntitys::worldDraw(KcGiWorldDraw* worldDraw) {
  worldDraw->subEntityTraits().setColor(7);
  worldDraw->geometry().line(m_base, m_current);
  return true;
}

// Starts a new pass at the first clone; DoSetpWorldDraw then advances by one clone per call.
void CMirrorEntitys::ResetPos() { m_step = 0; }

int CMirrorEntitys::DoSetpWorldDraw(EntityWorldDrawOption* option) {
  KcGePoint3d first;
  KcGePoint3d second;
  // Returning 0 ends the pass. Without a line of some length there is nothing to mirror about.
  if (m_step >= m_clones.length() || !GetMirrorLine(first, second)) {
    return 0;
  }
  // A fresh copy is mirrored each time. Mirroring the stored clone would add each pointer position
  // to the one before.
  std::unique_ptr<KcDbEntity> fresh(KvEditSteps::DragClone(m_clones[m_step]));
  if (fresh && fresh->Mirror(m_current, m_base) == Kcad::eOk) {
    KvEditSteps::DrawTemporary(fresh.get(), option);
  }
  // The step advances even when the copy or its mirroring fails, so one bad entity is skipped and
  // cannot hold up the pass.
  ++m_step;
  return 1;
}

bool CMirrorEntitys::GetMirrorLine(KcGePoint3d& first, KcGePoint3d& second) const {
  if (m_current.isEqualTo(m_base)) {
    return false;
  }
  first = m_base;
  second = m_current;
  return true;
}

// --- CMirrorEntitysJig

CMirrorEntitysJig::CMirrorEntitysJig() = default;

CMirrorEntitysJig::~CMirrorEntitysJig() { delete m_pMirror; }

KcEdJig::DragStatus CMirrorEntitysJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kAcquireFollow);
  if (status != kNormal) {
    return status;
  }
  // The new point takes effect at the next drawing pass, which reads the mirror line again.
  if (m_pMirror) {
    m_pMirror->SetCurrentPoint(point);
  }
  return kNormal;
}

bool CMirrorEntitysJig::ApplySample() { return true; }

KcDbEntity* CMirrorEntitysJig::DragEntity() { return m_pMirror; }

bool CMirrorEntitysJig::DragMirror(KcGePoint3d& second, CMirrorEntitysJig& jig, const KcArray<KcDbObjectId>& ids,
                                   KcGePoint3d& first) {
  // The point is asked in user coordinates and converted once, so the line's first point is the
  // picked point in world coordinates whatever the user coordinate system.
  double picked[3] = {0.0, 0.0, 0.0};
  if (Kv::kcedGetPoint(nullptr, KvEditSteps::Text("ID_ARX_MOVE1", u"\n 指定基点:").GetString(), picked) !=
      KvRb::kRtNorm) {
    return false;
  }
  // Clones from an earlier run of the same jig are freed before the new ones are made.
  delete jig.m_pMirror;
  jig.m_pMirror = new CMirrorEntitys(ids, KvEditSteps::ToWorld(picked));
  if (jig.drag(nullptr, nullptr, 0, 2, 0, 0, 0, nullptr) != kNormal) {
    return false;
  }
  // A drag that ended normally can still fail here, when the second point equals the first. The
  // output points are then left unset.
  return jig.m_pMirror->GetMirrorLine(first, second);
}
