// The scale drag with its remembered factor.
#include "control/commands/CScaleEntitysJig.h"

#include "control/api/TarvoLanguage.h"
#include "control/commands/KvEditSteps.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include <algorithm>
#include <memory>

namespace {
constexpr double kSmallest = 0.00001;
constexpr double kLargestScale = 100000.0;
constexpr int kAcquireFollow = 3;
//! Input controls of the factor prompt: no zero, no negative, and with a default an empty answer.
constexpr int kFactorControls = 0x60;
constexpr int kFactorWithDefault = 0x62;

// Factor of the last drag that ended normally, shared by all jigs; below zero means there is none,
// which also selects the prompt without a default.
double g_remembered = -1.0;

CString LanguageText(PCXSTR key, PCXSTR chinese) {
  return TarvoLanguage::Get()->GetLanguageText(key, chinese, nullptr);
}

//! A third of the plan width plus height of the entities' extents; 1 without extents or when tiny.
double PlanReferenceLength(const KcArray<KcDbObjectId>& ids) {
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    KcDbExtents extents;
    if (entity.openStatus() != Kcad::eOk || entity->getGeomExtents(extents) != Kcad::eOk) {
      continue;
    }
    for (const KcGePoint3d& p : {extents.minPoint(), extents.maxPoint()}) {
      // The first corner seeds the box and later ones widen it. The flag is set last, since
      // setting it earlier would let the zero start values count as a point.
      minX = any ? std::min(minX, p.x) : p.x;
      minY = any ? std::min(minY, p.y) : p.y;
      maxX = any ? std::max(maxX, p.x) : p.x;
      maxY = any ? std::max(maxY, p.y) : p.y;
      any = true;
    }
  }
  const double length = any ? ((maxY - minY) + (maxX - minX)) / 3.0 : 1.0;
  // This length is the divisor for the pointer distance, so it must not reach zero, as it would
  // for a single point. A selection 6 wide and 3 high gives 3.
  return length < kSmallest ? 1.0 : length;
}

}  // namespace

// --- CScaleEntitys

CScaleEntitys::CScaleEntitys(const KcArray<KcDbObjectId>& ids, const KcGePoint3d& base)
    : m_base(base), m_current(base), m_reference(PlanReferenceLength(ids)) {
  KvEditSteps::CloneForDrag(ids, false, m_clones);
}

CScaleEntitys::~CScaleEntitys() {
  for (int i = 0; i < m_clones.length(); ++i) {
    delete m_clones[i];
  }
}

bool CScaleEntitys::worldDraw(KcGiWorldDraw* worldDraw) {
  worldDraw->subEntityTraits().setColor(7);
  worldDraw->geometry().line(m_base, m_current);
  return true;
}

void CScaleEntitys::ResetPos() { m_next = 0; }

int CScaleEntitys::DoSetpWorldDraw(EntityWorldDrawOption* option) {
  if (m_next >= m_clones.length()) {
    return 0;
  }
  // The scale is applied to a new copy each time, because m_scale is relative to the stored
  // clones; scaling those directly would multiply the factors of successive frames.
  std::unique_ptr<KcDbEntity> fresh(KvEditSteps::DragClone(m_clones[m_next]));
  if (fresh) {
    KvEditSteps::Transform(fresh.get(), KcGeMatrix3d::scaling(m_scale, m_base));
    KvEditSteps::DrawTemporary(fresh.get(), option);
  }
  // Counted even without a copy, so that a clone that fails is passed over.
  ++m_next;
  return 1;
}

void CScaleEntitys::SetCurrentPoint(const KcGePoint3d& point) {
  m_current = point;
  // On the base point the distance is zero and would give a factor that collapses the entities, so
  // the last factor is kept. Otherwise, with a reference length of 3, a pointer 6 away gives 2;
  // the upper limit caps far points.
  if (!point.isEqualTo(m_base)) {
    m_scale = std::min(point.distanceTo(m_base) / m_reference, kLargestScale);
  }
}

// --- CScaleEntitysJig

CScaleEntitysJig::CScaleEntitysJig() = default;

CScaleEntitysJig::~CScaleEntitysJig() { delete m_pScale; }

double CScaleEntitysJig::RememberedFactor() { return g_remembered; }

void CScaleEntitysJig::SetRememberedFactor(double factor) { g_remembered = factor; }

bool CScaleEntitysJig::ApplySample() { return true; }

KcDbEntity* CScaleEntitysJig::DragEntity() { return m_pScale; }

// The distance prompt supplies the factor itself, not a length to be divided. Only when it yields
// neither a value nor a refusal is the pointer asked, whose distance SetCurrentPoint turns into a
// factor.
KcEdJig::DragStatus CScaleEntitysJig::sampler() {
  double value = 0.0;
  DragStatus status = kNormal;
  {
    KcDbJigPromptTransaction prompts(this);
    status = acquireDist(value);
    if (status == kRefused) {
      prompts.Print();
    }
    prompts.Stop();
  }
  if (status == kNormal) {
    m_pScale->SetScale(value);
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
  m_pScale->SetCurrentPoint(point);
  return kNormal;
}

bool CScaleEntitysJig::DragScale(KcGeMatrix3d& matrix, CScaleEntitysJig& jig, const KcArray<KcDbObjectId>& ids,
                                 bool& copy) {
  copy = false;
  double picked[3] = {0.0, 0.0, 0.0};
  if (Kv::kcedGetPoint(nullptr, KvEditSteps::Text("ID_ARX_MOVE1", u"\n 指定基点:").GetString(), picked) !=
      KvRb::kRtNorm) {
    return false;
  }
  CString prompt;
  if (g_remembered < 0.0) {
    prompt = LanguageText(u"ID_ARX_SCALET1", u"\n 指定比例因子，或 [复制(C)]:");
    jig.setUserInputControls(static_cast<UserInputControls>(kFactorControls));
  } else {
    const CString factor = Kv::kcdbRToS(g_remembered, -1, -1);
    prompt.Format(LanguageText(u"ID_ARX_SCALET2", u"\n 指定比例因子，或 [复制(C)] <%s>:").GetString(),
                  factor.GetString());
    jig.setUserInputControls(static_cast<UserInputControls>(kFactorWithDefault));
  }
  jig.setKeywordList(u"C");
  delete jig.m_pScale;
  jig.m_pScale = nullptr;
  const KcGePoint3d base = KvEditSteps::ToWorld(picked);
  DragStatus status = kCancel;
  for (;;) {
    Kv::kcutPrintf(u"%s", prompt.GetString());
    // C starts the drag over with new clones on the same base point. The copy flag stays set from
    // then on, so the next normal or empty answer ends with it true.
    delete jig.m_pScale;
    jig.m_pScale = new CScaleEntitys(ids, base);
    status = jig.drag(nullptr, nullptr, 1, 4);
    if (status == kNormal || status == kNull) {
      break;
    }
    if (status != kKW1) {
      return false;
    }
    Kv::kcutPrintf(u"%s", LanguageText(u"ID_ARX_ROTATION_ANGLE3", u"\n 缩放后自动复制 .").GetString());
    copy = true;
  }
  // A normal end makes its factor the next default, while an empty answer reuses the old one.
  // Anything under 0.00001, including the negative mark for none, is replaced by 1, so the matrix
  // then leaves sizes unchanged.
  if (status == kNormal) {
    g_remembered = jig.m_pScale->Scale();
  } else {
    jig.m_pScale->SetScale(g_remembered < kSmallest ? 1.0 : g_remembered);
  }
  matrix = KcGeMatrix3d::scaling(jig.m_pScale->Scale(), base);
  return true;
}
