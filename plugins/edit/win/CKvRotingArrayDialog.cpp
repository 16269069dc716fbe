// The polar page of the array dialog.
#include "plugins/edit/win/CKvRotingArrayDialog.h"

#include "plugins/edit/KvArrayPageValues.h"
#include "plugins/edit/KvArrayPlacement.h"
#include "plugins/edit/win/CKvArrayDialog.h"

#include "kvxdbg/KvxDbgUiPrAngle.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "base/KvTextHelpers.h"
#include "control/api/Tarvo.h"

#include "drawing/runtime/KcDbExtents.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr PCXSTR kSection = CKvArrayDialog::kSection;
constexpr PCXSTR kMethods[] = {u"对象总数和填充角度", u"对象总数和对象间的角度", u"填充角度和对象间的角度"};

//! The text's leading digits as a number, saturated at the largest 32-bit value.
std::uint32_t Digits(const CString& text) {
  std::uint64_t value = 0;
  for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(text[i] - u'0');
    if (value > std::numeric_limits<std::uint32_t>::max()) {
      return std::numeric_limits<std::uint32_t>::max();
    }
  }
  return static_cast<std::uint32_t>(value);
}

//! The real the text begins with, 0 when none (a coordinate is narrow when it is a number at all).
double LeadingReal(const CString& text) {
  std::string narrow;
  for (int i = 0; i < text.GetLength(); ++i) {
    narrow.push_back(text[i] < 128 ? static_cast<char>(text[i]) : ' ');
  }
  return std::strtod(narrow.c_str(), nullptr);
}

}  // namespace

BEGIN_MESSAGE_MAP(CKvRotingArrayDialog, CDialog)
ON_BN_CLICKED(kPickCentre, OnPickCentre)
ON_BN_CLICKED(kPickFill, OnPickFill)
ON_BN_CLICKED(kPickItem, OnPickItem)
ON_BN_CLICKED(kRotate, UpdateValues)
ON_EN_KILLFOCUS(kX, OnXLeft)
ON_EN_KILLFOCUS(kY, OnYLeft)
ON_EN_KILLFOCUS(kCount, UpdateValues)
ON_EN_KILLFOCUS(kFill, UpdateValues)
ON_EN_KILLFOCUS(kItem, UpdateValues)
ON_CBN_SELCHANGE(kMethod, OnMethodChosen)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CKvRotingArrayDialog::CKvRotingArrayDialog(CKvArrayDialog* owner) : CDialog(kTemplate, owner), m_owner(owner) {}

BOOL CKvRotingArrayDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pickCentre.SubclassDlgItem(kPickCentre, this);
  m_pickFill.SubclassDlgItem(kPickFill, this);
  m_pickItem.SubclassDlgItem(kPickItem, this);
  for (KcUiPickButton* button : {&m_pickCentre, &m_pickFill, &m_pickItem}) {
    button->AutoLoad();
  }
  SetDlgItemText(kX, u"0");
  SetDlgItemText(kY, u"0");
  SetDlgItemText(kCount, KvT::Format(u"%d", Tarvo::GetProfileIntW(u"ObjSum", 1, kSection)));
  SetDlgItemText(kFill, KvT::Format(u"%d", Tarvo::GetProfileIntW(u"HatchAngle", 360, kSection)));
  SetDlgItemText(kItem, KvT::Format(u"%d", Tarvo::GetProfileIntW(u"IntervalAngle", 90, kSection)));
  auto* methods = static_cast<CComboBox*>(GetDlgItem(kMethod));
  if (methods != nullptr) {
    for (PCXSTR text : kMethods) {
      methods->AddString(text);
    }
    methods->SetCurSel(Tarvo::GetProfileIntW(u"CobmBoxIndex", 0, kSection));
  }
  ::CheckDlgButton(GetSafeHwnd(), kRotate,
                   Tarvo::GetProfileIntW(u"IsCopyObj", 0, kSection) == 1 ? BST_CHECKED : BST_UNCHECKED);
  m_initialised = true;
  applyMethod();
  UpdateValues();
  return TRUE;
}

std::uint32_t CKvRotingArrayDialog::number(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return Digits(text);
}

std::uint32_t CKvRotingArrayDialog::GetItemCount() const { return number(kCount); }
std::uint32_t CKvRotingArrayDialog::GetFillAngle() const { return number(kFill); }
std::uint32_t CKvRotingArrayDialog::GetItemAngle() const { return number(kItem); }
bool CKvRotingArrayDialog::rotateItems() const { return ::IsDlgButtonChecked(GetSafeHwnd(), kRotate) == BST_CHECKED; }

int CKvRotingArrayDialog::method() const {
  const auto* methods = static_cast<const CComboBox*>(GetDlgItem(kMethod));
  const int m = methods != nullptr ? methods->GetCurSel() : -1;
  return m == 0 || m == 1 ? m : 2;
}

void CKvRotingArrayDialog::applyMethod() {
  const int m = method();
  const auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) {
      control->EnableWindow(on);
    }
  };
  enable(kCount, m == 0 || m == 1);
  enable(kFill, m == 0 || m == 2);
  enable(kPickFill, m == 0 || m == 2);
  enable(kItem, m == 1 || m == 2);
  enable(kPickItem, m == 1 || m == 2);
}

void CKvRotingArrayDialog::OnMethodChosen() {
  applyMethod();
  UpdateValues();
}

void CKvRotingArrayDialog::UpdateValues() {
  KvPolarArrayValues values{method(), GetItemCount(), GetFillAngle(), GetItemAngle()};
  const KvPolarArrayValues before = values;
  for (const CString& message : UpdatePolarArrayValues(values)) {
    Tarvo::KvMessageBox(message, 0, nullptr);
  }
  const auto show = [this](int id, std::uint32_t was, std::uint32_t now) {
    if (was != now) {
      SetDlgItemText(id, KvT::Format(u"%u", now));
    }
  };
  show(kCount, before.count, values.count);
  show(kFill, before.fill, values.fill);
  show(kItem, before.item, values.item);
  m_owner->UpdatePreview();
}

void CKvRotingArrayDialog::SetSelectionCentre(const KcArray<KcDbObjectId>& ids) {
  const KcDbExtents box = getSelectionExtents(ids);
  if (box.IsValid()) {
    const KcGePoint3d a = box.minPoint(), b = box.maxPoint();
    m_selectionCentre = KcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  }
}

void CKvRotingArrayDialog::OnPickCentre() {
  m_owner->beginPick();
  KvxDbgUiPrPoint prompt(u"选择[中心点]", nullptr);
  const bool picked = prompt.go() == KvxDbgUiPrBase::kNormal;
  m_owner->completePick();
  if (!picked) {
    return;
  }
  m_arrayCentre = prompt.value();
  SetDlgItemText(kX, KvT::Format(u"%.3lf", m_arrayCentre.x));
  SetDlgItemText(kY, KvT::Format(u"%.3lf", m_arrayCentre.y));
  m_owner->UpdatePreview();
}

void CKvRotingArrayDialog::pickAngleInto(int id) {
  m_owner->beginPick();
  KvxDbgUiPrAngle prompt(u"选择[角度]", nullptr, 0, m_arrayCentre);
  const bool picked = prompt.go() == KvxDbgUiPrBase::kNormal;
  m_owner->completePick();
  SetDlgItemText(id, KvT::Format(u"%d", picked ? polarPickedDegrees(prompt.value()) : 0));
  m_owner->UpdatePreview();
}

void CKvRotingArrayDialog::OnPickFill() { pickAngleInto(kFill); }
void CKvRotingArrayDialog::OnPickItem() { pickAngleInto(kItem); }

void CKvRotingArrayDialog::centreLeft(int id, double& coordinate) {
  CString text;
  GetDlgItemText(id, text);
  if (text.IsEmpty()) {
    SetDlgItemText(id, u"0");
    return;
  }
  coordinate = LeadingReal(text);
  if (coordinate == 0 && text != u"0") {
    Tarvo::KvMessageBox(u"输入无效", 0, nullptr);
    return;
  }
  m_owner->UpdatePreview();
}

void CKvRotingArrayDialog::OnXLeft() { centreLeft(kX, m_arrayCentre.x); }
void CKvRotingArrayDialog::OnYLeft() { centreLeft(kY, m_arrayCentre.y); }

void CKvRotingArrayDialog::OnDestroy() {
  Tarvo::SetProfileInt(u"ObjSum", static_cast<int>(GetItemCount()), kSection);
  Tarvo::SetProfileInt(u"HatchAngle", static_cast<int>(GetFillAngle()), kSection);
  Tarvo::SetProfileInt(u"IntervalAngle", static_cast<int>(GetItemAngle()), kSection);
  const auto* methods = static_cast<const CComboBox*>(GetDlgItem(kMethod));
  Tarvo::SetProfileInt(u"CobmBoxIndex", methods != nullptr ? methods->GetCurSel() : 0, kSection);
  Tarvo::SetProfileInt(u"IsCopyObj", rotateItems() ? 1 : 0, kSection);
  CDialog::OnDestroy();
}
