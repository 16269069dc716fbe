// KvxDbgUiPrKeyWord and KvxDbgUiPrKeyWordDef over Kv::kcedGetKword.
#include "kvxdbg/KvxDbgUiPrKeyWord.h"

#include "kvxdbg/KvxDbgScript.h"

#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/runtime/Resbuf.h"

KvxDbgUiPrKeyWord::KvxDbgUiPrKeyWord(PCXSTR message, PCXSTR keyWords) : KvxDbgUiPrBase(message, keyWords) {}

KvxDbgUiPrKeyWord::~KvxDbgUiPrKeyWord() = default;

int KvxDbgUiPrKeyWord::ask(PCXSTR shown) {
  XCHAR buffer[512] = {};
  const int result = Kv::kcedGetKword(shown, buffer);
  if (result == KvRb::kRtNorm) {
    setKeyWordPicked(buffer);
  }
  return result;
}

int KvxDbgUiPrKeyWord::answer(const KvxDbgScriptAnswer& scripted) {
  if (scripted.kind != KvxDbgScriptAnswer::kKeyWord) {
    return KvxDbgUiPrBase::answer(scripted);
  }
  setKeyWordPicked(scripted.text);
  return KvRb::kRtNorm;
}

KvxDbgUiPrKeyWordDef::KvxDbgUiPrKeyWordDef(PCXSTR message, PCXSTR keyWords, PCXSTR defKeyWord, PCXSTR defText)
    : KvxDbgUiPrKeyWord(message, keyWords), m_defKeyWord(defKeyWord), m_defText(defText) {
  setAllowNone(true);
}

KvxDbgUiPrKeyWordDef::~KvxDbgUiPrKeyWordDef() = default;
