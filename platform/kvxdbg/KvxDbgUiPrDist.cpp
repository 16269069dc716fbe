// KvxDbgUiPrDist and KvxDbgUiPrDistDef over Kv::kcedGetDist.
#include "kvxdbg/KvxDbgUiPrDist.h"

#include "kvxdbg/KvxDbgScript.h"

#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/runtime/Resbuf.h"

KvxDbgUiPrDist::KvxDbgUiPrDist(PCXSTR message, PCXSTR keyWords, DistType type)
    : KvxDbgUiPrBase(message, keyWords), m_nType(type) {}

KvxDbgUiPrDist::KvxDbgUiPrDist(PCXSTR message, PCXSTR keyWords, DistType type, const KcGePoint3d& basePt)
    : KvxDbgUiPrBase(message, keyWords), m_nType(type) {
  setBasePt(basePt);
  setUseBasePt(true);
}

KvxDbgUiPrDist::~KvxDbgUiPrDist() = default;

int KvxDbgUiPrDist::ask(PCXSTR shown) {
  double base[3];
  double dist = 0.0;
  bool typed = false;
  const int result = Kv::kcedGetDist(basePointFor(base), shown, &dist, userDraw(), &typed, true);
  if (result == KvRb::kRtNorm) {
    m_dValue = dist;
    m_bKeyboard = typed;
  }
  return result;
}

int KvxDbgUiPrDist::answer(const KvxDbgScriptAnswer& scripted) {
  if (scripted.kind == KvxDbgScriptAnswer::kReal) {
    m_dValue = scripted.real;
    m_bKeyboard = true;
    return KvRb::kRtNorm;
  }
  if (scripted.kind == KvxDbgScriptAnswer::kPoint && isUseBasePt()) {
    m_dValue = basePt().distanceTo(scripted.point);
    m_bKeyboard = false;
    return KvRb::kRtNorm;
  }
  return KvxDbgUiPrBase::answer(scripted);
}

KvxDbgUiPrDistDef::KvxDbgUiPrDistDef(PCXSTR message, PCXSTR keyWords, DistType type, double def)
    : KvxDbgUiPrDist(message, keyWords, type), m_dDefault(def) {
  setAllowNone(true);
}

KvxDbgUiPrDistDef::KvxDbgUiPrDistDef(PCXSTR message, PCXSTR keyWords, DistType type, const KcGePoint3d& basePt,
                                     double def)
    : KvxDbgUiPrDist(message, keyWords, type, basePt), m_dDefault(def) {
  setAllowNone(true);
}

KvxDbgUiPrDistDef::~KvxDbgUiPrDistDef() = default;

void KvxDbgUiPrDistDef::takeDefault() {
  m_dValue = m_dDefault;
  m_bKeyboard = false;
}
