// KvxDbgUiPrString over Kv::kcedGetString.
#include "kvxdbg/KvxDbgUiPrString.h"

#include "kvxdbg/KvxDbgScript.h"

#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/runtime/Resbuf.h"

KvxDbgUiPrString::KvxDbgUiPrString(PCXSTR message, bool allowSpaces, PCXSTR defText)
    : KvxDbgUiPrBase(message, nullptr),
      m_bAllowSpaces(allowSpaces),
      m_bHasDefault(defText != nullptr),
      m_defText(defText) {}

KvxDbgUiPrString::~KvxDbgUiPrString() = default;

int KvxDbgUiPrString::ask(PCXSTR shown) {
  XCHAR buffer[512] = {};
  const int result = Kv::kcedGetString(m_bAllowSpaces ? 1 : 0, shown, buffer);
  if (result == KvRb::kRtNorm) {
    m_value = buffer;
  }
  return result;
}

int KvxDbgUiPrString::answer(const KvxDbgScriptAnswer& scripted) {
  if (scripted.kind != KvxDbgScriptAnswer::kText) {
    return KvxDbgUiPrBase::answer(scripted);
  }
  m_value = scripted.text;
  return KvRb::kRtNorm;
}
