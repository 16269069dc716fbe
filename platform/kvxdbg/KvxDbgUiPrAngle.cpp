// KvxDbgUiPrAngle and KvxDbgUiPrAngleDef over Kv::kcedGetAngle.
#include "kvxdbg/KvxDbgUiPrAngle.h"

#include "kvxdbg/KvxDbgScript.h"

#include "drawing/editor/KvPromptFunctions.h"

#include "base/KvConstants.h"
#include "drawing/runtime/Resbuf.h"

KvxDbgUiPrAngle::KvxDbgUiPrAngle(PCXSTR message, PCXSTR keyWords, AngleType type)
    : KvxDbgUiPrBase(message, keyWords), m_nType(type) {}

KvxDbgUiPrAngle::KvxDbgUiPrAngle(PCXSTR message, PCXSTR keyWords, AngleType type, const KcGePoint3d& basePt)
    : KvxDbgUiPrBase(message, keyWords), m_nType(type) {
  setBasePt(basePt);
  setUseBasePt(true);
}

KvxDbgUiPrAngle::~KvxDbgUiPrAngle() = default;

int KvxDbgUiPrAngle::ask(PCXSTR shown) {
  double base[3];
  double angle = 0.0;
  const int result = Kv::kcedGetAngle(basePointFor(base), shown, &angle, userDraw(), nullptr);
  if (result == KvRb::kRtNorm) {
    m_dValue = angle;
  }
  return result;
}

int KvxDbgUiPrAngle::answer(const KvxDbgScriptAnswer& scripted) {
  if (scripted.kind != KvxDbgScriptAnswer::kReal) {
    return KvxDbgUiPrBase::answer(scripted);
  }
  m_dValue = scripted.real;
  return KvRb::kRtNorm;
}

KvxDbgUiPrAngleDef::KvxDbgUiPrAngleDef(PCXSTR message, PCXSTR keyWords, AngleType type, double def, PCXSTR defText)
    : KvxDbgUiPrAngle(message, keyWords, type), m_dDefault(def), m_defText(defText) {
  setAllowNone(true);
}

KvxDbgUiPrAngleDef::KvxDbgUiPrAngleDef(PCXSTR message, PCXSTR keyWords, AngleType type, const KcGePoint3d& basePt,
                                       double def, PCXSTR defText)
    : KvxDbgUiPrAngle(message, keyWords, type, basePt), m_dDefault(def), m_defText(defText) {
  setAllowNone(true);
}

KvxDbgUiPrAngleDef::~KvxDbgUiPrAngleDef() = default;

CString KvxDbgUiPrAngleDef::defaultText() const {
  // Angles are typed in degrees, so the default shows in degrees too.
  return m_defText.IsEmpty() ? NumberText(m_dDefault * 180.0 / KvConst::kPi) : m_defText;
}
