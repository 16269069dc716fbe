// The quick selection. The type list offers the classes present when the dialog opens; the matching
// runs over the entities present at OK.
#include "plugins/edit/win/CQuickSelectDialog.h"

#include "plugins/edit/KvCornerCommon.h"
#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/KvEditTexts.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableIterator.h"

#include <memory>

using KvEditTexts::Text;

namespace {

constexpr PCXSTR kPropertyEntry = u"PORP";
constexpr PCXSTR kOperatorEntry = u"OPERATOR";
constexpr PCXSTR kModeEntry = u"APPTO";
constexpr PCXSTR kAppendEntry = u"ADDITION";

struct Caption {
  int id;
  const char* key;
};
constexpr Caption kCaptions[] = {
    {IDOK, "IDOK"},
    {IDCANCEL, "IDCANCEL"},
    {4130, "IDC_QSAPP_STATIC"},
    {4131, "IDC_QSOBJTYPE_STATIC"},
    {4132, "IDC_QSPRO_STATIC"},
    {4133, "IDC_QS_YSF_STATIC"},
    {4134, "IDC_QSVAL_STATIC"},
    {4135, "IDC_QSAPPTO_STATIC"},
    {CQuickSelectDialog::kInclude, "IDC_APP1_RADIO"},
    {4124, "IDC_APP2_RADIO"},
    {CQuickSelectDialog::kAppend, "IDC_ADDITION_CHECK"},
};

//! The names of a symbol table's records that `keep` accepts, in table order.
template <typename Table, typename Record, typename Keep>
std::vector<CString> RecordNames(Keep keep) {
  std::vector<CString> names;
  KcDbDatabase* database = KvCornerCommon::WorkingDatabase();
  if (database == nullptr) {
    return names;
  }
  KcDbSymbolTablePointer<Table> table(database, KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return names;
  }
  KcDbSymbolTableIterator* made = nullptr;
  if (table->KcDbSymbolTable::newIterator(made, true, true) != Kcad::eOk || made == nullptr) {
    return names;
  }
  std::unique_ptr<KcDbSymbolTableIterator> walk(made);
  for (; !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    if (walk->getRecordId(id) != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<Record> record(id, KcDb::kForRead);
    const XCHAR* name = nullptr;
    if (record.openStatus() == Kcad::eOk && keep(*record.object()) && record->getName(name) == Kcad::eOk &&
        name != nullptr) {
      names.push_back(CString(name));
    }
  }
  return names;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQuickSelectDialog, CVdUiDialog)
ON_LBN_SELCHANGE(kProperty, OnPropertyChange)
END_MESSAGE_MAP()

CQuickSelectDialog::CQuickSelectDialog(CWnd* parent) : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()) {}

std::vector<CString> CQuickSelectDialog::CollectLayerNames() {
  return RecordNames<KcDbLayerTable, KcDbLayerTableRecord>(
      [](const KcDbLayerTableRecord& layer) { return !layer.isHidden() && !layer.isFrozen(); });
}

std::vector<CString> CQuickSelectDialog::CollectLinetypeNames() {
  return RecordNames<KcDbLinetypeTable, KcDbLinetypeTableRecord>([](const KcDbLinetypeTableRecord&) { return true; });
}

BOOL CQuickSelectDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  m_applyTo.SetCurSel(m_applyTo.AddString(Text("ID_ARX_QS_ALLOBJECT", u"整个图形").GetString()));
  m_pick.AutoLoad();
  m_maps.CollectEntityClasses();
  for (const auto& type : m_maps.types) {
    m_types.AddString(type.first.GetString());
  }
  m_types.SelectString(-1, Text("ID_KVQS_ALLOBJECT", u"所有图元").GetString());
  FillProperties();
  const CString operators[] = {Text("ID_KVQS_EQUAL", u"= 等于"), Text("ID_KVQS_NO_EQUAL", u"<> 不等于"),
                               Text("ID_KVQS_GREATER", u"> 大于"), Text("ID_KVQS_LESS", u"< 小于"),
                               Text("ID_KVQS_ALLOBJECT", u"全部选择")};
  for (const CString& text : operators) {
    m_operators.AddString(text.GetString());
  }
  m_operators.SelectString(-1, Tarvo::GetProfileStringW(kOperatorEntry, operators[0], kSection).GetString());
  m_mode = Tarvo::GetProfileIntW(kModeEntry, 0, kSection);
  m_append = Tarvo::GetProfileIntW(kAppendEntry, 1, kSection) != 0 ? 1 : 0;
  m_colours.FillColor();
  OnPropertyChange();
  m_pick.EnableWindow(FALSE);
  UpdateData(FALSE);
  ML::setWindowText(this, CString(u"IDD_QUICK_SELECT_DIALOG"), nullptr, nullptr);
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  return TRUE;
}

void CQuickSelectDialog::FillProperties() {
  m_properties.ResetContent();
  for (const auto& property : m_maps.properties) {
    m_properties.AddString(property.first.GetString());
  }
  m_properties.SelectString(-1, Tarvo::GetProfileStringW(kPropertyEntry, u"Color", kSection).GetString());
}

void CQuickSelectDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kApplyTo, m_applyTo);
  DDX_Control(dx, kType, m_types);
  DDX_Control(dx, kProperty, m_properties);
  DDX_Control(dx, kOperator, m_operators);
  DDX_Control(dx, kValue, m_values);
  DDX_Control(dx, kColour, m_colours);
  DDX_Control(dx, kPick, m_pick);
  DDX_Check(dx, kAppend, m_append);
  DDX_Radio(dx, kInclude, m_mode);
}

CString CQuickSelectDialog::SelectedText(const CWnd& box, bool list) {
  const UINT getSel = list ? LB_GETCURSEL : CB_GETCURSEL;
  const UINT getText = list ? LB_GETTEXT : CB_GETLBTEXT;
  const UINT getLength = list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN;
  const LRESULT at = box.SendMessage(getSel);
  if (at < 0) {
    return CString();
  }
  const LRESULT length = box.SendMessage(getLength, static_cast<WPARAM>(at));
  if (length <= 0) {
    return CString();
  }
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
  box.SendMessage(getText, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
  return CString(text.data());
}

void CQuickSelectDialog::OnPropertyChange() {
  const CString property = SelectedText(m_properties, true);
  const bool colour = property == u"Color";
  const bool names = property == u"Layer" || property == u"LineType";
  m_colours.ShowWindow(colour ? SW_SHOW : SW_HIDE);
  m_values.ShowWindow(names ? SW_SHOW : SW_HIDE);
  if (CWnd* edit = GetDlgItem(kValueEdit)) {
    edit->ShowWindow(SW_HIDE);
  }
  if (colour) {
    KcCmColor byLayer;
    m_colours.SelectColor(&byLayer, false, KcDbObjectId());
  } else if (names) {
    m_values.ResetContent();
    const std::vector<CString> collected = property == u"Layer" ? CollectLayerNames() : CollectLinetypeNames();
    for (const CString& name : collected) {
      m_values.AddString(name.GetString());
    }
    if (!collected.empty()) {
      m_values.SelectString(-1, collected.front().GetString());
    }
  }
}

void CQuickSelectDialog::OnOK() {
  UpdateData(TRUE);
  const CString type = SelectedText(m_types, false);
  const CString property = SelectedText(m_properties, true);
  const CString op = SelectedText(m_operators, false);
  const CString value = SelectedText(m_values, false);
  const int chosen = m_colours.GetCurSel();
  const KcCmColor colour = chosen >= 0 ? m_colours.GetColor(chosen) : KcCmColor();
  Tarvo::SetProfileString(kOperatorEntry, op.GetString(), kSection);
  Tarvo::SetProfileInt(kModeEntry, m_mode, kSection);
  Tarvo::SetProfileInt(kAppendEntry, m_append != 0 ? 1 : 0, kSection);
  Tarvo::SetProfileString(kPropertyEntry, property.GetString(), kSection);
  ApplySelection(m_maps, type, property, op, value, m_mode == 1, m_append != 0, colour);
  EndDialog(IDOK);
}
