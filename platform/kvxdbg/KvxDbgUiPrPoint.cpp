// KvxDbgUiPrPoint over Kv::kcedGetPoint.
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "kvxdbg/KvxDbgScript.h"

#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/runtime/Resbuf.h"

KvxDbgUiPrPoint::KvxDbgUiPrPoint(PCXSTR message, PCXSTR keyWords) : KvxDbgUiPrBase(message, keyWords) {}

KvxDbgUiPrPoint::KvxDbgUiPrPoint(PCXSTR message, PCXSTR keyWords, const KcGePoint3d& basePt)
    : KvxDbgUiPrBase(message, keyWords) {
  setBasePt(basePt);
  setUseBasePt(true);
}

KvxDbgUiPrPoint::~KvxDbgUiPrPoint() = default;

int KvxDbgUiPrPoint::ask(PCXSTR shown) {
  double base[3];
  double point[3] = {};
  const int result = Kv::kcedGetPoint(basePointFor(base), shown, point, userDraw(), false);
  if (result == KvRb::kRtNorm) {
    m_value.set(point[0], point[1], point[2]);
  }
  return result;
}

int KvxDbgUiPrPoint::answer(const KvxDbgScriptAnswer& scripted) {
  if (scripted.kind != KvxDbgScriptAnswer::kPoint) {
    return KvxDbgUiPrBase::answer(scripted);
  }
  m_value = scripted.point;
  return KvRb::kRtNorm;
}
