// KvxDbgUiPrInt and KvxDbgUiPrIntDef over Kv::kcedGetInt.
#include "kvxdbg/KvxDbgUiPrInt.h"

#include "kvxdbg/KvxDbgScript.h"

#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/runtime/Resbuf.h"

namespace {

//! A bound or default as a whole number (the range is kept in doubles).
CString IntegerText(double value) {
  CString text;
  text.Format(u"%.0f", value);
  return text;
}

}  // namespace

KvxDbgUiPrInt::KvxDbgUiPrInt(PCXSTR message, PCXSTR keyWords, IntType type)
    : KvxDbgUiPrBase(message, keyWords), m_nType(type) {}

KvxDbgUiPrInt::~KvxDbgUiPrInt() = default;

int KvxDbgUiPrInt::ask(PCXSTR shown) {
  std::int32_t value = 0;
  const int result = Kv::kcedGetInt(shown, &value);
  if (result == KvRb::kRtNorm) {
    m_nCandidate = value;
  }
  return result;
}

int KvxDbgUiPrInt::answer(const KvxDbgScriptAnswer& scripted) {
  if (scripted.kind != KvxDbgScriptAnswer::kInt) {
    return KvxDbgUiPrBase::answer(scripted);
  }
  m_nCandidate = scripted.integer;
  return KvRb::kRtNorm;
}

bool KvxDbgUiPrInt::acceptAnswer() {
  if (!checkRange(m_nCandidate, IntegerText(rangeLow()), IntegerText(rangeHigh()))) {
    return false;
  }
  m_nValue = m_nCandidate;
  return true;
}

KvxDbgUiPrIntDef::KvxDbgUiPrIntDef(PCXSTR message, PCXSTR keyWords, IntType type, int def)
    : KvxDbgUiPrInt(message, keyWords, type), m_nDefault(def) {
  setAllowNone(true);
}

KvxDbgUiPrIntDef::~KvxDbgUiPrIntDef() = default;

CString KvxDbgUiPrIntDef::defaultText() const { return IntegerText(m_nDefault); }
