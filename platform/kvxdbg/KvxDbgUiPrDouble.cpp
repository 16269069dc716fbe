// KvxDbgUiPrDouble and KvxDbgUiPrDoubleDef over Kv::kcedGetReal.
#include "kvxdbg/KvxDbgUiPrDouble.h"

#include "kvxdbg/KvxDbgScript.h"

#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/runtime/Resbuf.h"

KvxDbgUiPrDouble::KvxDbgUiPrDouble(PCXSTR message, PCXSTR keyWords, DoubleType type)
    : KvxDbgUiPrBase(message, keyWords), m_nType(type) {}

KvxDbgUiPrDouble::~KvxDbgUiPrDouble() = default;

int KvxDbgUiPrDouble::ask(PCXSTR shown) {
  double value = 0.0;
  const int result = Kv::kcedGetReal(shown, &value);
  if (result == KvRb::kRtNorm) {
    m_dCandidate = value;
  }
  return result;
}

int KvxDbgUiPrDouble::answer(const KvxDbgScriptAnswer& scripted) {
  if (scripted.kind == KvxDbgScriptAnswer::kReal) {
    m_dCandidate = scripted.real;
    return KvRb::kRtNorm;
  }
  if (scripted.kind == KvxDbgScriptAnswer::kInt) {
    m_dCandidate = scripted.integer;
    return KvRb::kRtNorm;
  }
  return KvxDbgUiPrBase::answer(scripted);
}

bool KvxDbgUiPrDouble::acceptAnswer() {
  if (!checkRange(m_dCandidate, NumberText(rangeLow()), NumberText(rangeHigh()))) {
    return false;
  }
  m_dValue = m_dCandidate;
  return true;
}

KvxDbgUiPrDoubleDef::KvxDbgUiPrDoubleDef(PCXSTR message, PCXSTR keyWords, DoubleType type, double def)
    : KvxDbgUiPrDouble(message, keyWords, type), m_dDefault(def) {
  setAllowNone(true);
}

KvxDbgUiPrDoubleDef::~KvxDbgUiPrDoubleDef() = default;
