// CObjectPropertyDialogWnd: the definitions of what CObjectPropertyDialogWnd.h declares (described
// there), and the factory of the palette's window.
#include "plugins/inspector/win/CObjectPropertyDialogWnd.h"

#include "plugins/common/win/CKcExtensionModule.h"
#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/KvValueTextList.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include "afx/propgrid/afxvariant.h"
#include "afx/propgrid/afxvisualmanager.h"

#include <memory>
#include <vector>

namespace {

constexpr std::int16_t kTokenCode = -8000;
constexpr UINT kTimerDelay = 10;

CString Text(const char* key, PCXSTR fallback) { return ML::GetLanguageString(key, fallback, nullptr); }

//! The plug-in's resources pushed for the time of a scope.
class PluginResources {
 public:
  PluginResources() : m_documents(Kv::kcDocManager()) {
    if (m_documents != nullptr) {
      m_documents->pushResourceHandle(CKcExtensionModule::Instance().ModuleHandle());
    }
  }
  ~PluginResources() {
    if (m_documents != nullptr) {
      m_documents->popResourceHandle();
    }
  }
  PluginResources(const PluginResources&) = delete;
  PluginResources& operator=(const PluginResources&) = delete;

 private:
  KcApDocManager* m_documents;
};

//! The names of the records of a symbol table of `database` in table order, erased records left out
//! (anonymous ones too with `skipAnonymous`).
template <typename Table, typename Record>
std::vector<CString> RecordNames(KcDbDatabase* database, bool skipAnonymous) {
  std::vector<CString> names;
  if (database == nullptr) {
    return names;
  }
  KcDbSymbolTablePointer<Table> table(database, KcDb::kForRead);
  KcDbSymbolTableIterator* made = nullptr;
  if (table.openStatus() != Kcad::eOk || table->KcDbSymbolTable::newIterator(made, true, true) != Kcad::eOk ||
      made == nullptr) {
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
    if (record.openStatus() == Kcad::eOk && !(skipAnonymous && record->isAnonymity()) &&
        record->getName(name) == Kcad::eOk && name != nullptr) {
      names.push_back(CString(name));
    }
  }
  return names;
}

//! The fixed name and description of a row kind chosen from a list; false for a kind that keeps its row's.
bool FixedNameOf(std::int32_t kind, CString& name, CString& description) {
  struct Fixed {
    std::int32_t kind;
    const char* nameKey;
    const char* descriptionKey;
    PCXSTR name;
    PCXSTR description;
  };
  static constexpr Fixed kFixed[] = {
      {1062, "ID_ARXOPE_CLOSED", "ID_ARXOPE_CLOSED", u"闭合", u"修改闭合属性"},
      {8, "ID_ARXOPE_LAYER", "ID_ARXOPE_LAYER", u"图层", u"修改对象的图层"},
      {6, "ID_ARXOPE_LINETYPE", "ID_ARXOPE_LINETYPE", u"线型", u"修改对象的线型"},
      {1063, "ID_ARXOPE_MTextAttachmentPoint1", "ID_ARXOPE_MTextAttachmentPoint2", u"文字对齐方式",
       u"修改文字对齐方式"},
      {370, "ID_ARXOPE_LINEWEIGHT", "ID_ARXOPE_LINEWEIGHT", u"线宽", u"修改对象的线宽"},
  };
  for (const Fixed& fixed : kFixed) {
    if (fixed.kind == kind) {
      name = ML::GetLanguageString(fixed.nameKey, fixed.name, nullptr);
      description = ML::GetLanguageString(fixed.descriptionKey, fixed.description, nullptr);
      return true;
    }
  }
  return false;
}

void AddItem(CMFCPropertyGridProperty& group, PCXSTR name, const CString& value, PCXSTR description) {
  group.AddSubItem(new CMFCPropertyGridProperty(name, COleVariant(value), description));
}

}  // namespace

std::unique_ptr<CObjectPropertyWindow> MakeObjectPropertyWindow(CObjectPropertyDialog& palette, CWnd* parent) {
  auto window = std::make_unique<CObjectPropertyDialogWnd>(palette);
  BOOL made = FALSE;
  {
    PluginResources resources;
    made = window->Create(CObjectPropertyDialogWnd::kTemplate, parent);
  }
  if (!made) {
    return nullptr;
  }
  window->ShowWindow(SW_SHOW);
  return window;
}

BEGIN_MESSAGE_MAP(CObjectPropertyDialogWnd, CDialog)
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_SETTINGCHANGE()
ON_BN_CLICKED(kClose, OnClose)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, OnPropertyChanged)
ON_MESSAGE(kChooseColorMessage, OnChooseColor)
ON_MESSAGE(kPickPointMessage, OnPickPoint)
ON_WM_TIMER()
ON_CBN_SELCHANGE(kTypes, OnTypeChosen)
END_MESSAGE_MAP()

CObjectPropertyDialogWnd::CObjectPropertyDialogWnd(CObjectPropertyDialog& palette)
    : CDialog(kTemplate, nullptr), m_palette(palette) {}

CObjectPropertyDialogWnd::~CObjectPropertyDialogWnd() {
  m_pendingColor = nullptr;
  m_pendingPoint = nullptr;
  if (::IsWindow(GetSafeHwnd())) {
    DestroyWindow();
  }
}

void CObjectPropertyDialogWnd::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kSeparator, m_separator);
  DDX_Control(dx, kClose, m_close);
  DDX_Control(dx, kTypes, m_types);
}

BOOL CObjectPropertyDialogWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  m_close.SetTooltipText(Text("ID_ARXOPE_CLOSE", u"关闭"));
  m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kGrid);
  m_pendingColor = nullptr;
  m_pendingPoint = nullptr;
  SetGridFont();
  m_grid.EnableHeaderCtrl(FALSE, u"Property", u"Value");
  m_grid.EnableDescriptionArea(TRUE);
  m_grid.SetVSDotNetLook(TRUE);
  m_grid.MarkModifiedProperties(TRUE, TRUE);
  Fill(true);
  CRect client;
  GetClientRect(&client);
  LayoutControls(client.Width(), client.Height());
  return TRUE;
}

BOOL CObjectPropertyDialogWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CObjectPropertyDialogWnd::SetGridFont() {
  m_gridFont.DeleteObject();
  LOGFONTW font{};
  afxGlobalData.fontRegular.GetLogFont(&font);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
    font.lfHeight = metrics.lfMenuFont.lfHeight;
    font.lfWeight = metrics.lfMenuFont.lfWeight;
    font.lfItalic = metrics.lfMenuFont.lfItalic;
  }
  m_gridFont.CreateFontIndirect(&font);
  if (::IsWindow(m_grid.GetSafeHwnd())) {
    m_grid.SetFont(&m_gridFont);
  }
}

void CObjectPropertyDialogWnd::LayoutControls(int cx, int cy) {
  if (!::IsWindow(m_separator.GetSafeHwnd()) || !::IsWindow(m_close.GetSafeHwnd()) ||
      !::IsWindow(m_types.GetSafeHwnd())) {
    return;
  }
  auto rectOf = [this](CWnd& control) {
    CRect rect;
    control.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return RECT(rect);
  };
  const CObjectPropertyLayout layout =
      LayoutPaletteControls(cx, cy, rectOf(m_separator), rectOf(m_close), rectOf(m_types));
  auto place = [](CWnd& control, const RECT& rect, UINT flags) {
    control.SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         flags | SWP_NOZORDER);
  };
  place(m_close, layout.close, 0);
  place(m_separator, layout.separator, 0);
  place(m_types, layout.combo, 0);
  if (::IsWindow(m_grid.GetSafeHwnd())) {
    place(m_grid, layout.grid, SWP_NOACTIVATE);
  }
}

void CObjectPropertyDialogWnd::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  LayoutControls(cx, cy);
}

void CObjectPropertyDialogWnd::OnSetFocus(CWnd* old) {
  CDialog::OnSetFocus(old);
  if (::IsWindow(m_grid.GetSafeHwnd())) {
    m_grid.SetFocus();
  }
}

void CObjectPropertyDialogWnd::OnSettingChange(UINT flags, PCXSTR section) {
  CDialog::OnSettingChange(flags, section);
  SetGridFont();
}

void CObjectPropertyDialogWnd::OnClose() { Tarvo::ShowPropertyEditWindow(m_palette.GetControl(), 0); }

bool CObjectPropertyDialogWnd::Move(const RECT& rect) {
  if (!::IsWindow(GetSafeHwnd())) {
    return false;
  }
  MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  return true;
}

bool CObjectPropertyDialogWnd::ItemValueText(void* item, CString& text) {
  if (item == nullptr) {
    return false;
  }
  text = static_cast<const CString&>(static_cast<CMFCPropertyGridProperty*>(item)->GetValue());
  return true;
}

void CObjectPropertyDialogWnd::RemoveAll() {
  m_pendingColor = nullptr;
  m_pendingPoint = nullptr;
  if (::IsWindow(m_grid.GetSafeHwnd())) {
    m_grid.RemoveAll();
  }
}

void CObjectPropertyDialogWnd::Fill(bool withTypes) {
  if (!::IsWindow(m_grid.GetSafeHwnd())) {
    return;
  }
  FillGrid();
  if (withTypes) {
    FillTypeCombo();
  }
}

void CObjectPropertyDialogWnd::FillGrid() {
  const CObjectPropertyManager& manager = m_palette.Manager();
  if (manager.depthGroups.empty()) {
    AddBaseGroup();
    return;
  }
  for (const auto& [depth, index] : manager.depthGroups) {
    AddPropertyGroup(index);
  }
}

void CObjectPropertyDialogWnd::FillTypeCombo() {
  m_types.ResetContent();
  const std::vector<CObjectPropertyTypeEntry> entries = m_palette.TypeComboEntries();
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const int at = m_types.AddString(entries[i].text);
    m_types.SetItemData(at, static_cast<DWORD_PTR>(entries[i].data));
  }
  if (!entries.empty()) {
    m_types.InsertString(0, entries.front().text);
    m_types.SetItemData(0, static_cast<DWORD_PTR>(entries.front().data));
    m_types.SetCurSel(0);
  }
}

void CObjectPropertyDialogWnd::OnTypeChosen() {
  const int position = m_types.GetCurSel();
  const std::intptr_t data = position >= 0 ? static_cast<std::intptr_t>(m_types.GetItemData(position)) : 0;
  m_palette.ChooseType(position, data);
}

void CObjectPropertyDialogWnd::AddBaseGroup() {
  auto* group = new CMFCPropertyGridProperty(Text("ID_ARXOPE_BASE", u"基本"));
  CString first, second, version;
  bool flag = false;
  Tarvo::AboutInformation(first, second, version, flag);
  if (flag) {
    AddItem(*group, Text("ID_TARVO_version", u"版本"), first, Text("ID_TARVO_version", u"控件的版本说明,"));
  }
  AddItem(*group, Text("ID_TARVO_versionnum", u"版本号"), version,
          Text("ID_TARVO_versionnum", u"控件的版本版本号,由打包日期构成"));
  if (flag) {
    AddItem(*group, Text("ID_TARVO_Apppath", u"程序路径"), Tarvo::GetOcxAppPath(),
            Text("ID_TARVO_Apppath", u"控件核心程序所在位置"));
  }
  m_grid.AddProperty(group, TRUE, TRUE);
}

// Rows become grid items with their value texts and options; the kinds with their own item classes
// (colour, point, polyline vertices) follow them.
void CObjectPropertyDialogWnd::AddPropertyGroup(std::int32_t index) {
  const CObjectPropertyManager& manager = m_palette.Manager();
  const auto rows = manager.groups.find(index);
  if (rows == manager.groups.end()) {
    return;
  }
  const auto name = manager.groupNames.find(index);
  auto* group = new CMFCPropertyGridProperty(name != manager.groupNames.end() ? name->second : CString());
  bool handled = false;
  for (CObjectPropertyData* row : rows->second) {
    handled = true;
    if (CMFCPropertyGridProperty* item = MakeRowItem(*row)) {
      group->AddSubItem(item);
    }
  }
  if (handled) {
    m_grid.AddProperty(group, TRUE, TRUE);
  } else {
    delete group;
  }
}

CMFCPropertyGridProperty* CObjectPropertyDialogWnd::MakeRowItem(CObjectPropertyData& row) {
  const std::int32_t kind = row.kind();
  const bool same = row.isSameValue();
  const CString mixed = Text("ID_ARXOPE_MUILTTYPE", u"*多种*");
  CString rowName, description;
  row.getNameAndDescription(rowName, description);
  CString value;
  std::vector<CString> options;
  bool listed = true;
  KcDbDatabase* database = Tarvo::GetDatabase(m_palette.GetControl());
  switch (kind) {
    case 90:
      value.Format(u"%d", row.getInt());
      listed = false;
      break;
    case 1040:
      value = Kv::kcdbRToS(row.getReal(-1), -1, -1, false);
      listed = false;
      break;
    case 1000:
      value = row.getString();
      listed = false;
      break;
    case 1062:
      value = row.getString();
      options = {CString(u"是"), CString(u"否")};
      break;
    case 8:
      value = row.getString();
      options = RecordNames<KcDbLayerTable, KcDbLayerTableRecord>(database, false);
      break;
    case 6:
      value = row.getString();
      options = RecordNames<KcDbLinetypeTable, KcDbLinetypeTableRecord>(database, false);
      break;
    case 7:
      value = row.getString();
      options = RecordNames<KcDbTextStyleTable, KcDbTextStyleTableRecord>(database, true);
      break;
    case 1063:
    case 370:
      value = row.getString();
      break;
    default:
      return nullptr;
  }
  FixedNameOf(kind, rowName, description);
  if (!same) {
    value = mixed;
  }
  auto* item =
      new CMFCPropertyGridProperty(rowName, COleVariant(value), description, reinterpret_cast<DWORD_PTR>(&row));
  if (listed) {
    if (!same) {
      item->AddOption(mixed, TRUE);
    }
    for (const CString& option : options) {
      item->AddOption(option, TRUE);
    }
    if (kind == 1063) {
      CMTextAttachmentPoint::Instance().AddOptions(item);
    } else if (kind == 370) {
      CKvLineWeightString::Instance().AddOptions(item);
    }
    item->AllowEdit(FALSE);
  } else {
    item->AllowEdit(row.isEditable() ? TRUE : FALSE);
  }
  if (row.isReadOnly() && kind != 6 && kind != 7 && kind != 1063 && kind != 370) {
    item->Enable(FALSE);
  }
  return item;
}

void CObjectPropertyDialogWnd::SendWithToken(PCXSTR command, CMFCPropertyGridProperty* item, CObjectPropertyData* row) {
  const long long token = m_palette.IssueToken(item, row);
  KcApDocManager* documents = Kv::kcDocManager();
  if (documents == nullptr) {
    return;
  }
  KcApDocument* document = documents->document(Tarvo::GetDatabase(m_palette.GetControl()));
  documents->sendStringToExecute(document, command, true, false, false, Kv::kcutBuildList(kTokenCode, token, 0), false,
                                 false);
}

LRESULT CObjectPropertyDialogWnd::OnPropertyChanged(WPARAM /*wParam*/, LPARAM lParam) {
  auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
  COcxDlg* control = m_palette.GetControl();
  if (m_palette.Refreshing() || Tarvo::IsRuningCommand(nullptr) != 0 || Tarvo::GetTarvoWnd(control) == nullptr ||
      item == nullptr || item->GetData() == 0) {
    return 0;
  }
  SendWithToken(u"Kv_MProperties", item, reinterpret_cast<CObjectPropertyData*>(item->GetData()));
  return 0;
}

LRESULT CObjectPropertyDialogWnd::OnChooseColor(WPARAM /*wParam*/, LPARAM lParam) {
  m_pendingColor = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
  if (m_pendingColor != nullptr) {
    SetTimer(kColorTimer, kTimerDelay, nullptr);
  }
  return 0;
}

LRESULT CObjectPropertyDialogWnd::OnPickPoint(WPARAM /*wParam*/, LPARAM lParam) {
  m_pendingPoint = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
  if (m_pendingPoint != nullptr) {
    SetTimer(kPointTimer, kTimerDelay, nullptr);
  }
  return 0;
}

void CObjectPropertyDialogWnd::OnTimer(UINT_PTR id) {
  if (id == kColorTimer) {
    KillTimer(kColorTimer);
    m_pendingColor = nullptr;
  } else if (id == kPointTimer) {
    KillTimer(kPointTimer);
    CMFCPropertyGridProperty* item = m_pendingPoint;
    m_pendingPoint = nullptr;
    if (item != nullptr && item->GetData() != 0 && Tarvo::IsRuningCommand(nullptr) == 0 &&
        Tarvo::GetTarvoWnd(m_palette.GetControl()) != nullptr) {
      SendWithToken(u"Kv_CoordProperties", item, reinterpret_cast<CObjectPropertyData*>(item->GetData()));
    }
  }
  CDialog::OnTimer(id);
}
