// The rectangular page of the array dialog.
#include "plugins/edit/win/CKvRectArrayDialog.h"

#include "plugins/edit/win/CKvArrayDialog.h"

#include "kvxdbg/KvxDbgUiPrAngle.h"
#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "base/KvConstants.h"
#include "base/KvTextHelpers.h"
#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/runtime/Resbuf.h"

namespace {

using KvConst::kPi;

struct Caption {
  int id;
  const char* key;
};
constexpr Caption kCaptions[] = {{4139, "IDC_AD_R_STATIC"}, {4140, "IDC_AD_C_STATIC"}, {4141, "IDC_ADD_STATIC"},
                                 {4142, "IDC_ADRF_STATIC"}, {4143, "IDC_ADCF_STATIC"}, {4144, "IDC_ADA_STATIC"},
                                 {4145, "IDC_ADT1_STATIC"}, {4146, "IDC_ADT2_STATIC"}, {4147, "IDC_ADT3_STATIC"},
                                 {4148, "IDC_ADT4_STATIC"}};

CString FourDecimals(double value) { return KvT::Format(u"%.4lf", value); }

}  // namespace

BEGIN_MESSAGE_MAP(CKvRectArrayDialog, CDialog)
ON_BN_CLICKED(kPickCell, OnPickCell)
ON_BN_CLICKED(kPickRowOffset, OnPickRowOffset)
ON_BN_CLICKED(kPickColumnOffset, OnPickColumnOffset)
ON_BN_CLICKED(kPickAngle, OnPickAngle)
ON_EN_KILLFOCUS(kRows, OnFieldLeft)
ON_EN_KILLFOCUS(kColumns, OnFieldLeft)
ON_EN_KILLFOCUS(kRowOffset, OnFieldLeft)
ON_EN_KILLFOCUS(kColumnOffset, OnFieldLeft)
ON_EN_KILLFOCUS(kAngle, OnFieldLeft)
END_MESSAGE_MAP()

CKvRectArrayDialog::CKvRectArrayDialog(CKvArrayDialog* owner) : CDialog(kTemplate, owner), m_owner(owner) {}

BOOL CKvRectArrayDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const KvRectArrayFields defaults;
  m_fields.rows = Tarvo::GetProfileStringW(u"m_sRow", defaults.rows.GetString(), kSection);
  m_fields.columns = Tarvo::GetProfileStringW(u"m_sCol", defaults.columns.GetString(), kSection);
  m_fields.rowOffset = Tarvo::GetProfileStringW(u"m_sRowOffset", defaults.rowOffset.GetString(), kSection);
  m_fields.columnOffset = Tarvo::GetProfileStringW(u"m_sColOffset", defaults.columnOffset.GetString(), kSection);
  m_fields.angle = Tarvo::GetProfileStringW(u"m_sAng", defaults.angle.GetString(), kSection);
  for (KcUiPickButton* button : {&m_pickCell, &m_pickRowOffset, &m_pickColumnOffset, &m_pickAngle}) {
    button->AutoLoad();
  }
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  UpdateData(FALSE);
  return TRUE;
}

void CKvRectArrayDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kPickCell, m_pickCell);
  DDX_Control(dx, kPickRowOffset, m_pickRowOffset);
  DDX_Control(dx, kPickColumnOffset, m_pickColumnOffset);
  DDX_Control(dx, kPickAngle, m_pickAngle);
  DDX_Text(dx, kRows, m_fields.rows);
  DDX_Text(dx, kColumns, m_fields.columns);
  DDX_Text(dx, kRowOffset, m_fields.rowOffset);
  DDX_Text(dx, kColumnOffset, m_fields.columnOffset);
  DDX_Text(dx, kAngle, m_fields.angle);
}

bool CKvRectArrayDialog::CheckAndSave(KvRectArrayValues& values) {
  UpdateData(TRUE);
  const CString message = checkRectArrayFields(m_fields, values);
  if (!message.IsEmpty()) {
    Tarvo::KvMessageBox(message, 0, nullptr);
    return false;
  }
  Tarvo::SetProfileString(u"m_sRow", m_fields.rows.GetString(), kSection);
  Tarvo::SetProfileString(u"m_sCol", m_fields.columns.GetString(), kSection);
  Tarvo::SetProfileString(u"m_sRowOffset", m_fields.rowOffset.GetString(), kSection);
  Tarvo::SetProfileString(u"m_sColOffset", m_fields.columnOffset.GetString(), kSection);
  Tarvo::SetProfileString(u"m_sAng", m_fields.angle.GetString(), kSection);
  return true;
}

KvRectArrayValues CKvRectArrayDialog::GetValues() const { return rectArrayValuesOrDefaults(m_fields); }

void CKvRectArrayDialog::OnFieldLeft() {
  UpdateData(TRUE);
  m_owner->UpdatePreview();
}

template <typename Pick>
void CKvRectArrayDialog::runPick(Pick pick) {
  UpdateData(TRUE);
  m_owner->beginPick();
  const bool picked = pick();
  m_owner->completePick();
  if (picked) {
    UpdateData(FALSE);
    m_owner->UpdatePreview();
  }
}

void CKvRectArrayDialog::OnPickCell() {
  runPick([this] {
    KvxDbgUiPrPoint first(u"指定单位单元", nullptr);
    if (first.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    const double base[3] = {first.value().x, first.value().y, first.value().z};
    double corner[3] = {0, 0, 0};
    if (Kv::kcedGetCorner(base, u"另一角点:", corner) != KvRb::kRtNorm) {
      return false;
    }
    m_fields.columnOffset = FourDecimals(corner[0] - base[0]);
    m_fields.rowOffset = FourDecimals(corner[1] - base[1]);
    return true;
  });
}

void CKvRectArrayDialog::OnPickRowOffset() {
  runPick([this] {
    KvxDbgUiPrDist prompt(u"指定行间距", nullptr, 0);
    if (prompt.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    m_fields.rowOffset = FourDecimals(prompt.value());
    return true;
  });
}

void CKvRectArrayDialog::OnPickColumnOffset() {
  runPick([this] {
    KvxDbgUiPrDist prompt(u"指定列间距", nullptr, 0);
    if (prompt.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    m_fields.columnOffset = FourDecimals(prompt.value());
    return true;
  });
}

void CKvRectArrayDialog::OnPickAngle() {
  runPick([this] {
    KvxDbgUiPrAngle prompt(u"指定阵列角度", nullptr, 0);
    if (prompt.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    m_fields.angle = FourDecimals(prompt.value() * 180.0 / kPi);
    return true;
  });
}
