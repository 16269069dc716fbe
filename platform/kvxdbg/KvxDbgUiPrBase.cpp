// KvxDbgUiPrBase: the prompt state shared by every prompt object and the loop of go.
#include "kvxdbg/KvxDbgUiPrBase.h"

#include "kvxdbg/KvxDbgScript.h"

#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "drawing/runtime/Resbuf.h"
#include "kernel/core/KvKernelKv.h"

namespace {

// Result codes of the drawing library's prompts.
constexpr int kRtNothingPicked = 5101;
constexpr int kRtNone = 5000;
constexpr int kRtKeyword = -5005;

// Input controls of Kv::kcedInitGet.
constexpr int kNoEmptyAnswer = 1;
constexpr int kNoZeroFlag = 2;
constexpr int kNoNegativeFlag = 4;

//! Kv::kcedInitGet's bit for a dynamic-input kind; kinds without one leave the prompt's own.
int DynamicInputFlag(KcEdJig::DynamicInputType type) {
  switch (type) {
    case 2:
      return 0x400;
    case 3:
      return 0x800;
    case 4:
      return 0x1000;
    default:
      return 0;
  }
}

}  // namespace

KvxDbgUiPrBase::KvxDbgUiPrBase(PCXSTR message, PCXSTR keyWords) : m_message(message), m_keyWords(keyWords) {}

KvxDbgUiPrBase::~KvxDbgUiPrBase() = default;

void KvxDbgUiPrBase::setMessage(PCXSTR message) { m_message = message; }

void KvxDbgUiPrBase::setKeyWords(PCXSTR keyWords) { m_keyWords = keyWords; }

bool KvxDbgUiPrBase::isKeyWordPicked(PCXSTR keyWord) const {
  return keyWord != nullptr && !m_keyWordPicked.IsEmpty() && m_keyWordPicked.CompareNoCase(keyWord) == 0;
}

void KvxDbgUiPrBase::setRange(double low, double high) {
  m_bHasRange = true;
  m_dLow = low;
  m_dHigh = high;
}

KvxDbgUiPrBase::Status KvxDbgUiPrBase::go() {
  m_keyWordPicked.Empty();
  const CString shown = shownMessage();
  if (KvxDbgScript* script = KvxDbgScript::Installed()) {
    return goScripted(*script, shown);
  }
  for (;;) {
    if (Kv::kcedInitGet(initGetFlags(), m_keyWords.IsEmpty() ? nullptr : m_keyWords.GetString()) != KvRb::kRtNorm) {
      return kError;
    }
    const int result = ask(shown.GetString());
    // An entity pick that hit nothing and a refused value ask again; Escape ends the loop.
    if (result == kRtNothingPicked || (result == KvRb::kRtNorm && !acceptAnswer())) {
      continue;
    }
    return statusOf(result);
  }
}

KvxDbgUiPrBase::Status KvxDbgUiPrBase::goScripted(KvxDbgScript& script, const CString& shown) {
  bool drawn = false;
  for (;;) {
    KvxDbgScriptPrompt prompt;
    prompt.className = className();
    prompt.message = m_message;
    prompt.keyWords = m_keyWords;
    prompt.defaultText = hasDefault() ? defaultText() : CString();
    prompt.useBasePt = m_bUseBasePt;
    prompt.basePt = m_basePt;
    prompt.dynamicInputType = m_nDynamicInputType;
    prompt.hasRange = m_bHasRange;
    prompt.low = m_dLow;
    prompt.high = m_dHigh;
    describe(prompt);
    script.record(prompt);
    Kv::kcutPrintf(u"%s", shown.GetString());

    const KvxDbgScriptAnswer scripted = script.take();
    if (!drawn && scripted.kind == KvxDbgScriptAnswer::kPoint) {
      drawScripted(script, scripted);
      drawn = true;
    }
    if (scripted.kind == KvxDbgScriptAnswer::kKeyWord && !takesKeyWordValue()) {
      m_keyWordPicked = scripted.text;
      return kKeyword;
    }
    const int result = answer(scripted);
    // As the real prompts do: a refused or missing value and a refused empty answer ask again.
    const bool emptyRefused = result == kRtNone && !m_bAllowNone && !hasDefault();
    if (result == kRtNothingPicked || emptyRefused || (result == KvRb::kRtNorm && !acceptAnswer())) {
      continue;
    }
    return statusOf(result);
  }
}

void KvxDbgUiPrBase::drawScripted(const KvxDbgScript& script, const KvxDbgScriptAnswer& scripted) const {
  if (m_pUserDraw == nullptr) {
    return;
  }
  m_pUserDraw->setCurrentPoint(scripted.point);
  if (script.worldDraw() != nullptr) {
    m_pUserDraw->draw(script.worldDraw(), scripted.point);
  }
}

int KvxDbgUiPrBase::answer(const KvxDbgScriptAnswer& scripted) {
  switch (scripted.kind) {
    case KvxDbgScriptAnswer::kNone:
      return kRtNone;
    case KvxDbgScriptAnswer::kCancel:
      return KvRb::kRtCancel;
    default:
      return KvRb::kRtError;
  }
}

KvxDbgUiPrBase::Status KvxDbgUiPrBase::statusOf(int result) {
  switch (result) {
    case KvRb::kRtNorm:
      return kNormal;
    case kRtNone:
      if (hasDefault()) {
        takeDefault();
        return kNormal;
      }
      return kNone;
    case kRtKeyword: {
      XCHAR buffer[512] = {};
      if (Kv::kcedGetInput(buffer) != KvRb::kRtNorm) {
        return kError;
      }
      m_keyWordPicked = buffer;
      return kKeyword;
    }
    case KvRb::kRtCancel:
      return kCancel;
    default:
      return kError;
  }
}

int KvxDbgUiPrBase::initGetFlags() const {
  int flags = kindFlags() | DynamicInputFlag(m_nDynamicInputType);
  if (!m_bAllowNone && !hasDefault()) {
    flags |= kNoEmptyAnswer;
  }
  return flags;
}

CString KvxDbgUiPrBase::shownMessage() const {
  if (!hasDefault()) {
    return m_message;
  }
  return m_message + u" <" + defaultText() + u">: ";
}

bool KvxDbgUiPrBase::checkRange(double value, const CString& lowText, const CString& highText) const {
  if (!m_bHasRange || (value >= m_dLow && value <= m_dHigh)) {
    return true;
  }
  const CString format = Kv::GetLanguageString("ID_KVXDBG_RANGE", u"\n数值必须介于 %s 和 %s 之间。");
  Kv::kcutPrintf(format.GetString(), lowText.GetString(), highText.GetString());
  return false;
}

const double* KvxDbgUiPrBase::basePointFor(double storage[3]) const {
  if (!m_bUseBasePt) {
    return nullptr;
  }
  storage[0] = m_basePt.x;
  storage[1] = m_basePt.y;
  storage[2] = m_basePt.z;
  return storage;
}

int KvxDbgUiPrBase::FlagsOfKind(std::int32_t kind) {
  if (kind == kPositive) {
    return kNoZeroFlag | kNoNegativeFlag;
  }
  int flags = 0;
  if ((kind & kNoNegative) != 0) {
    flags |= kNoNegativeFlag;
  }
  if ((kind & kNoZero) != 0) {
    flags |= kNoZeroFlag;
  }
  return flags;
}

bool KvxDbgUiPrBase::KindRefuses(int flags, double value) {
  return ((flags & kNoZeroFlag) != 0 && value == 0.0) || ((flags & kNoNegativeFlag) != 0 && value < 0.0);
}

CString KvxDbgUiPrBase::NumberText(double value) { return Kv::kcdbRToS(value, 2, 4, true); }
