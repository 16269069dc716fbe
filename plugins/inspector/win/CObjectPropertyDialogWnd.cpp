// CObjectPropertyDialogWnd: the definitions of what CObjectPropertyDialogWnd.h declares (described
// there), and the factory of the palette's window.
#include "plugins/inspector/win/CObjectPropertyDialogWnd.h"

#include "plugins/common/win/CKcExtensionModule.h"
#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/KvGridWriteBack.h"
#include "plugins/inspector/KvValueTextList.h"
#include "plugins/inspector/ObjectPropertyMap.h"
#include "plugins/inspector/win/CKvGridColorProperty.h"
#include "plugins/inspector/win/CKvGridCoordProperty.h"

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

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Shows the palette's property rows as grid items and turns the user's edits into commands. Fill
// leads through the groups to their rows, and each item made for a row carries the row's pointer
// as its data. A change arrives in OnPropertyChanged, which either shows another vertex or sends a
// command with a token that the palette can trade back for item and row. Colour and point requests
// are put off to a timer, with the item kept in a pending pointer. Those pointers have to be
// cleared whenever the grid's items are deleted, as RemoveAll does.
constexpr std::int16_t kTokenCode = -8000;
// In milliseconds; long enough for the requesting message to finish before the dialog or the pick
// begins.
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
    // The same test as in the constructor, so a pop happens only where a push did.
    if (m_documents != nullptr) {
      m_documents->popResourceHandle();
    }
  }
  // A copy would pop the resource handle a second time.
  PluginResources(const PluginResources&) = delete;
  PluginResources& operator=(const PluginResources&) = delete;

 private:
  KcApDocManager* m_documents;
};

//! The names of the records of a symbol table of `database` in table order, erased records left out
//! (anonymous ones too with `skipAnonymous`).
template <typename Table, typename Record>
std::vector<CString> RecordNames(KcDbDatabase* database, bool skipAnonymous) {
  // Stays empty when there is no database, when the table cannot be opened or when no iterator is
  // made; the row then simply offers no names.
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
    // The order matters: the record may be asked for its name or anonymity only after it has
    // opened.
    if (record.openStatus() == Kcad::eOk && !(skipAnonymous && record->isAnonymity()) &&
        record->getName(name) == Kcad::eOk && name != nullptr) {
      names.push_back(CString(name));
    }
  }
  return names;
}

//! The fixed name and description of a row kind chosen from a list; false for a kind that keeps its row's.
bool FixedNameOf(std::int32_t kind, CString& name, CString& description) {
  // Texts come from the language table, with the Chinese ones here as fallback. Kind 8 gets the
  // layer texts; a kind missing from the table, such as 90, leaves both strings as the caller
  // passed them.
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

CString SelectorText(const CMFCPropertyGridProperty& item) { return static_cast<const CString&>(item.GetValue()); }

//! "<row>X", "<row>Y" or "<row>Z".
CString AxisName(const CString& row, int axis) {
  // Each element holds one letter and its terminator. `axis` must be 0 to 2; a row "Start" with
  // axis 1 gives "StartY".
  static constexpr XCHAR kAxes[3][2] = {u"X", u"Y", u"Z"};
  CString name;
  name.Format(u"%s%s", row.GetString(), kAxes[axis]);
  return name;
}

//! The X item makes the point's group, the Y and Z items join it.
void JoinGroup(CKvGridCoordProperty* (&axes)[3]) {
  // All three items must exist by now. They share one group object, which also points back at each
  // of them, so any axis can reach the whole point.
  KvCoordGroup* group = axes[0]->CreateGroup();
  axes[1]->SetGroup(group);
  axes[2]->SetGroup(group);
  group->pX = axes[0];
  group->pY = axes[1];
  group->pZ = axes[2];
}

//! Free typing as the row allows it, and greyed for a read-only row.
void SetTyping(CMFCPropertyGridProperty& item, CObjectPropertyData& row) {
  item.AllowEdit(row.isEditable() ? TRUE : FALSE);
  if (row.isReadOnly()) {
    item.Enable(FALSE);
  }
}

void AddItem(CMFCPropertyGridProperty& group, PCXSTR name, const CString& value, PCXSTR description) {
  // The parent item takes ownership of the new one. No row pointer is given, so its data is 0 and
  // OnPropertyChanged ignores it.
  group.AddSubItem(new CMFCPropertyGridProperty(name, COleVariant(value), description));
}

}  // namespace

// Makes the window with the plug-in's resources in force. OnInitDialog runs inside Create and
// therefore finds them as well; the inner scope takes them away again before the window is shown.
// On failure the object is freed and null is returned.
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

// Destroys the window while the member controls still exist, and forgets the pending items first
// so that no late timer message can reach them.
CObjectPropertyDialogWnd::~CObjectPropertyDialogWnd() {
  m_pendingColor = nullptr;
  m_pendingPoint = nullptr;
  if (::IsWindow(GetSafeHwnd())) {
    DestroyWindow();
  }
}

// The grid is missing here because it is not in the template; OnInitDialog creates it.
void CObjectPropertyDialogWnd::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kSeparator, m_separator);
  DDX_Control(dx, kClose, m_close);
  DDX_Control(dx, kTypes, m_types);
}

BOOL CObjectPropertyDialogWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  m_close.SetTooltipText(Text("ID_ARXOPE_CLOSE", u"关闭"));
  // Created without a size, which LayoutControls supplies at the end. It must exist before
  // SetGridFont and Fill, since both pass over a grid that has no window.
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
  // Size messages that came before the grid existed could not place it, so the layout is done once
  // more with the current client size.
  LayoutControls(client.Width(), client.Height());
  return TRUE;
}

BOOL CObjectPropertyDialogWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
    // Swallowed because a dialog would otherwise take Escape as Cancel and Enter as OK, and close.
    // Windows further down, such as the grid's edit field, see the key before this one does.
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// Builds the grid's font from the regular interface font, taking only height, weight and italic
// from the system's menu font. If the system call fails, the regular font is used as it is.
void CObjectPropertyDialogWnd::SetGridFont() {
  // A CFont must give up its old handle before it can create another; this also runs each time a
  // system setting changes.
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
  // The first size messages arrive while the dialog is still being created, before the controls
  // are attached; there is nothing to place then.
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
  // The new places are worked out from the client size and the controls' present rectangles, which
  // is why those are converted to client coordinates first.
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
  // The dialog passes the focus on, so that keys reach the grid as soon as the palette is
  // activated.
  if (::IsWindow(m_grid.GetSafeHwnd())) {
    m_grid.SetFocus();
  }
}

void CObjectPropertyDialogWnd::OnSettingChange(UINT flags, PCXSTR section) {
  CDialog::OnSettingChange(flags, section);
  SetGridFont();
}

void CObjectPropertyDialogWnd::OnClose() { Tarvo::ShowPropertyEditWindow(m_palette.GetControl(), 0); }

// Takes edges, not sizes: left 10, top 20, right 310, bottom 620 makes a window of 300 by 600.
// Returns false while there is no window.
bool CObjectPropertyDialogWnd::Move(const RECT& rect) {
  if (!::IsWindow(GetSafeHwnd())) {
    return false;
  }
  MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  return true;
}

// Describes a grid item without exposing its class, for callers that hold it as a plain pointer.
// The pointer must have been a CMFCPropertyGridProperty pointer when it became void*, because it
// is cast straight back. Items of ordinary classes keep the default kind and carry name and text
// only.
bool CObjectPropertyDialogWnd::ItemValue(void* item, KvGridItemValue& value) {
  auto* property = static_cast<CMFCPropertyGridProperty*>(item);
  if (property == nullptr) {
    return false;
  }
  value = KvGridItemValue();
  value.name = property->GetName();
  value.text = property->FormatProperty();
  if (property->IsKindOf(RUNTIME_CLASS(CKvGridColorProperty))) {
    value.kind = KvGridItemValue::kColor;
    value.color = static_cast<CKvGridColorProperty*>(property)->GetColor();
  } else if (property->IsKindOf(RUNTIME_CLASS(CKvGridCoordProperty))) {
    auto* coord = static_cast<CKvGridCoordProperty*>(property);
    value.kind = KvGridItemValue::kCoord;
    if (const KvCoordGroup* group = coord->GetGroup()) {
      double typed = 0.0;
      if (!group->GetAxisValue(coord, value.axis, typed)) {
        // Marks an item that its group does not know as one of its axes.
        value.axis = -1;
      }
      value.applying = group->bApplying;
      // The whole point goes along with the single axis, so that a caller changing one coordinate
      // knows the other two.
      value.groupPoint = KcGePoint3d(group->x, group->y, group->z);
    }
    // Tested inside the coordinate branch because a vertex coordinate is also a coordinate item;
    // the more special kind replaces the one set above.
    if (property->IsKindOf(RUNTIME_CLASS(CKvGridVertexCoordProperty))) {
      value.kind = KvGridItemValue::kVertexCoord;
      const CKvGridVertexProperty* selector = static_cast<CKvGridVertexCoordProperty*>(property)->m_pVertex;
      value.vertexText = selector != nullptr ? SelectorText(*selector) : CString();
    }
  } else if (property->IsKindOf(RUNTIME_CLASS(CKvGridVertexWidthProperty))) {
    value.kind = KvGridItemValue::kVertexWidth;
    const CKvGridVertexProperty* selector = static_cast<CKvGridVertexWidthProperty*>(property)->m_pVertex;
    value.vertexText = selector != nullptr ? SelectorText(*selector) : CString();
  } else if (property->IsKindOf(RUNTIME_CLASS(CKvGridVertexProperty))) {
    value.kind = KvGridItemValue::kVertexSelector;
  }
  return true;
}

// Only stores the point and marks it as valid. PickPoint applies it once the command has come
// back, and items of other classes are left alone.
void CObjectPropertyDialogWnd::TakePickedPoint(void* item, const KcGePoint3d& point) {
  auto* property = static_cast<CMFCPropertyGridProperty*>(item);
  if (property != nullptr && property->IsKindOf(RUNTIME_CLASS(CKvGridCoordProperty))) {
    auto* coord = static_cast<CKvGridCoordProperty*>(property);
    coord->m_ptPicked = point;
    coord->m_bPicked = true;
  }
}

void CObjectPropertyDialogWnd::RemoveAll() {
  // Must come before the grid deletes its items. A timer that is still running then finds null and
  // does nothing.
  m_pendingColor = nullptr;
  m_pendingPoint = nullptr;
  if (::IsWindow(m_grid.GetSafeHwnd())) {
    m_grid.RemoveAll();
  }
}

// Adds to what the grid already holds and removes nothing, so old items have to be cleared with
// RemoveAll beforehand. Without `withTypes` the type list keeps its entries and selection.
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
  // Without any property groups the grid shows information about the control itself.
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
  // The first entry is left for last. AddString may sort, while InsertString puts a text exactly
  // where it is told, so the first entry ends up on top in either case. With A, B, C the calls add
  // B and C and then insert A at 0.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const int at = m_types.AddString(entries[i].text);
    // Uses the index AddString returned, since a sorted list may place the text anywhere.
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
  // Without a selection GetItemData has no valid index, so the palette gets position -1 with data
  // 0.
  const std::intptr_t data = position >= 0 ? static_cast<std::intptr_t>(m_types.GetItemData(position)) : 0;
  m_palette.ChooseType(position, data);
}

void CObjectPropertyDialogWnd::AddBaseGroup() {
  auto* group = new CMFCPropertyGridProperty(Text("ID_ARXOPE_BASE", u"基本"));
  CString first, second, version;
  bool flag = false;
  Tarvo::AboutInformation(first, second, version, flag);
  // The flag decides on the first and last rows; when it is false the group holds the version
  // number alone.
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
    // AddRowItems stands on the left of || on purpose: the other way round, the first handled row
    // would stop all later rows from being added.
    handled = AddRowItems(*group, *row) || handled;
  }
  if (handled) {
    m_grid.AddProperty(group, TRUE, TRUE);
  } else {
    // AddProperty hands the group to the grid; a group that is not added still belongs to this
    // method. This happens, for example, when its one row is a vertex row whose objects differ.
    delete group;
  }
}

// Picks the item class by row kind and reports whether the group is worth showing. A kind that
// MakeRowItem does not know adds no item but still counts as handled.
bool CObjectPropertyDialogWnd::AddRowItems(CMFCPropertyGridProperty& group, CObjectPropertyData& row) {
  switch (row.kind()) {
    case KvPropertyKind::kColor:
      group.AddSubItem(MakeColorItem(row));
      return true;
    case KvPropertyKind::kPoint:
      AddPointItems(group, row);
      return true;
    case KvPropertyKind::kVertices:
      return AddVertexItems(group, row);
    default:
      if (CMFCPropertyGridProperty* item = MakeRowItem(row)) {
        group.AddSubItem(item);
      }
      return true;
  }
}

CMFCPropertyGridProperty* CObjectPropertyDialogWnd::MakeColorItem(CObjectPropertyData& row) {
  auto* item = new CKvGridColorProperty(Text("ID_ARXOPE_COLOR", u"颜色"), row.getColor(),
                                        Text("ID_ARXOPE_COLOR", u"修改对象的颜色"));
  // A colour is chosen from the list or the dialog, not typed.
  item->AllowEdit(FALSE);
  item->AddOption(u"其它颜色...", TRUE);
  item->SetMulti(!row.isSameValue());
  // Only the pointer is stored, so the row must live as long as the item does. OnPropertyChanged
  // casts it back.
  item->SetData(reinterpret_cast<DWORD_PTR>(&row));
  return item;
}

void CObjectPropertyDialogWnd::AddPointItems(CMFCPropertyGridProperty& group, CObjectPropertyData& row) {
  CString name, description;
  row.getNameAndDescription(name, description);
  const KcGePoint3d point = row.getPoint(KvPropertySub::kOwnValue);
  const CString mixed = Text("ID_ARXOPE_MUILTTYPE", u"*多种*");
  const bool same[3] = {row.isSameX(), row.isSameY(), row.isSameZ()};
  const double values[3] = {point.x, point.y, point.z};
  CKvGridCoordProperty* axes[3] = {};
  for (int axis = 0; axis < 3; ++axis) {
    // Each axis is compared on its own. For the points (1, 2, 0) and (1, 5, 0), X shows 1, Y shows
    // the "several" text and Z shows 0.
    axes[axis] =
        new CKvGridCoordProperty(AxisName(name, axis), same[axis] ? Kv::kcdbRToS(values[axis], -1, -1, false) : mixed,
                                 description, reinterpret_cast<DWORD_PTR>(&row));
    SetTyping(*axes[axis], row);
  }
  // The group is joined once all three items exist, and they enter the grid afterwards as
  // neighbours in X, Y, Z order.
  JoinGroup(axes);
  for (CKvGridCoordProperty* item : axes) {
    group.AddSubItem(item);
  }
}

// Makes a selector for the vertex number and five items for the chosen vertex: three coordinates,
// a start width and an end width. Rows whose objects differ add nothing, because one vertex number
// could not stand for all of them.
bool CObjectPropertyDialogWnd::AddVertexItems(CMFCPropertyGridProperty& group, CObjectPropertyData& row) {
  if (!row.isSameValue()) {
    return false;
  }
  CString name, description;
  row.getNameAndDescription(name, description);
  const KvGridWriteBack::VertexSelector shown = KvGridWriteBack::VertexSelectorOf(row.getInt());
  auto* selector = new CKvGridVertexProperty(name, shown.value, description, reinterpret_cast<DWORD_PTR>(&row));
  selector->AllowEdit(FALSE);
  for (int n = 1; n <= shown.shown; ++n) {
    CString number;
    number.Format(u"%d", n);
    // FALSE turns off the search for duplicates, which counted numbers cannot contain.
    selector->AddOption(number, FALSE);
  }
  selector->m_pPane = &m_palette;
  group.AddSubItem(selector);
  // With no vertex to choose, the selector stands alone and its links to the five items are not
  // set; ShowVertex tests for that.
  if (shown.shown < 1) {
    return true;
  }
  // The bare kVertexPoint reads the first vertex; ShowVertex adds an index to the same base to
  // reach the others.
  const KcGePoint3d point = row.getPoint(KvPropertySub::kVertexPoint);
  const double values[3] = {point.x, point.y, point.z};
  CKvGridCoordProperty* axes[3] = {};
  // The same three items are kept under two types: JoinGroup takes an array of the base class,
  // while the links to the selector need the vertex class.
  CKvGridVertexCoordProperty* vertexAxes[3] = {};
  for (int axis = 0; axis < 3; ++axis) {
    vertexAxes[axis] = new CKvGridVertexCoordProperty(AxisName(name, axis), Kv::kcdbRToS(values[axis], -1, -1, false),
                                                      description, reinterpret_cast<DWORD_PTR>(&row));
    vertexAxes[axis]->m_pVertex = selector;
    axes[axis] = vertexAxes[axis];
  }
  JoinGroup(axes);
  CString startName, endName;
  // The text serves as a format string, so a translation must keep exactly one %s for the row's
  // name.
  startName.Format(Text("ID_ARXOPE_STARTWIDTH", u"%s起始线宽"), name.GetString());
  endName.Format(Text("ID_ARXOPE_ENDWIDTH", u"%s终止线宽"), name.GetString());
  auto* startWidth = new CKvGridVertexWidthProperty(
      startName, Kv::kcdbRToS(row.getReal(KvPropertySub::kVertexStartWidth), -1, -1, false), description);
  auto* endWidth = new CKvGridVertexWidthProperty(
      endName, Kv::kcdbRToS(row.getReal(KvPropertySub::kVertexEndWidth), -1, -1, false), description);
  // The links run both ways: the selector reaches its five items to refresh them, and each item
  // reaches the selector, from which ItemValue reads the chosen vertex.
  selector->m_pX = vertexAxes[0];
  selector->m_pY = vertexAxes[1];
  selector->m_pZ = vertexAxes[2];
  selector->m_pStartWidth = startWidth;
  selector->m_pEndWidth = endWidth;
  for (CKvGridVertexWidthProperty* width : {startWidth, endWidth}) {
    width->m_pVertex = selector;
    // The width items are made without a row pointer, so it is added here; with data 0 their edits
    // would be ignored.
    width->SetData(reinterpret_cast<DWORD_PTR>(&row));
  }
  for (CMFCPropertyGridProperty* item : std::initializer_list<CMFCPropertyGridProperty*>{
           vertexAxes[0], vertexAxes[1], vertexAxes[2], startWidth, endWidth}) {
    SetTyping(*item, row);
    group.AddSubItem(item);
  }
  return true;
}

// Makes the item for a row that needs no class of its own: the switch fetches the value and any
// list of choices, and the rest applies the rules shared by the kinds. An unknown kind gives null.
CMFCPropertyGridProperty* CObjectPropertyDialogWnd::MakeRowItem(CObjectPropertyData& row) {
  const std::int32_t kind = row.kind();
  const bool same = row.isSameValue();
  const CString mixed = Text("ID_ARXOPE_MUILTTYPE", u"*多种*");
  CString rowName, description;
  row.getNameAndDescription(rowName, description);
  CString value;
  std::vector<CString> options;
  // Cleared by the kinds that are typed freely; the others may only be chosen from their list.
  bool listed = true;
  // The database of this palette's control, so the names offered belong to the drawing shown
  // there.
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
      // Text styles without a proper name are left out, unlike layers and linetypes, where every
      // readable name is offered.
      options = RecordNames<KcDbTextStyleTable, KcDbTextStyleTableRecord>(database, true);
      break;
    case 1063:
    case 370:
      // No options yet; the two tables of fixed choices add their own once the item exists.
      value = row.getString();
      break;
    default:
      return nullptr;
  }
  FixedNameOf(kind, rowName, description);
  if (!same) {
    // Comes after the switch, so the "several" text replaces the value of one object when the
    // objects differ.
    value = mixed;
  }
  auto* item =
      new CMFCPropertyGridProperty(rowName, COleVariant(value), description, reinterpret_cast<DWORD_PTR>(&row));
  if (listed) {
    if (!same) {
      // The shown text must also be a choice, because the field cannot be typed in.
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
  // Kinds 6, 7, 1063 and 370 stay enabled even when their row is read-only; the other kinds are
  // greyed.
  if (row.isReadOnly() && kind != 6 && kind != 7 && kind != 1063 && kind != 370) {
    item->Enable(FALSE);
  }
  return item;
}

// Starts a command and hands it a token in place of pointers, because the grid may be refilled
// before they are used. The token is issued first, as the command needs it in its argument list.
// Returns 0 when there is no document manager and nothing was sent.
long long CObjectPropertyDialogWnd::SendWithToken(PCXSTR command, CMFCPropertyGridProperty* item,
                                                  CObjectPropertyData* row) {
  const long long token = m_palette.IssueToken(item, row);
  KcApDocManager* documents = Kv::kcDocManager();
  if (documents == nullptr) {
    return 0;
  }
  // The document is looked up through this control's database, so the command goes to the drawing
  // the palette describes.
  KcApDocument* document = documents->document(Tarvo::GetDatabase(m_palette.GetControl()));
  documents->sendStringToExecute(document, command, true, false, false, Kv::kcutBuildList(kTokenCode, token, 0), false,
                                 false);
  return token;
}

LRESULT CObjectPropertyDialogWnd::OnPropertyChanged(WPARAM /*wParam*/, LPARAM lParam) {
  auto* item = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
  COcxDlg* control = m_palette.GetControl();
  // Ignores changes made while the palette refreshes itself, while a command is running, or
  // without a drawing window, as well as items that have no row, such as the version information.
  if (m_palette.Refreshing() || Tarvo::IsRuningCommand(nullptr) != 0 || Tarvo::GetTarvoWnd(control) == nullptr ||
      item == nullptr || item->GetData() == 0) {
    return 0;
  }
  auto* row = reinterpret_cast<CObjectPropertyData*>(item->GetData());
  // Choosing a vertex number alters no object. It only changes what the five dependent items show,
  // so no command is sent.
  if (row->kind() == KvPropertyKind::kVertices && item->IsKindOf(RUNTIME_CLASS(CKvGridVertexProperty))) {
    ShowVertex(*static_cast<CKvGridVertexProperty*>(item), *row);
    return 0;
  }
  SendWithToken(u"Kv_MProperties", item, row);
  return 0;
}

void CObjectPropertyDialogWnd::ShowVertex(CKvGridVertexProperty& selector, CObjectPropertyData& row) {
  // The links are set together, or not at all when the row had no vertices.
  if (selector.m_pX == nullptr || selector.m_pY == nullptr || selector.m_pZ == nullptr ||
      selector.m_pStartWidth == nullptr || selector.m_pEndWidth == nullptr) {
    return;
  }
  const int index = KvGridWriteBack::VertexIndexOf(SelectorText(selector), row.getInt());
  // The text of the selector does not name a vertex of this row, so the items keep their values.
  if (index < 0) {
    return;
  }
  // The index is added to the base code: index 2 reads the point at kVertexPoint + 2, and the
  // widths below follow the same scheme.
  const KcGePoint3d point = row.getPoint(KvPropertySub::kVertexPoint + index);
  m_palette.ShowVertexMarker(point);
  auto show = [](CMFCPropertyGridProperty* item, double value) {
    item->SetValue(COleVariant(Kv::kcdbRToS(value, -1, -1, false)));
  };
  show(selector.m_pX, point.x);
  show(selector.m_pY, point.y);
  show(selector.m_pZ, point.z);
  show(selector.m_pStartWidth, row.getReal(KvPropertySub::kVertexStartWidth + index));
  show(selector.m_pEndWidth, row.getReal(KvPropertySub::kVertexEndWidth + index));
}

// Only notes the item and starts the timer, so this message is finished before the colour dialog
// opens. A second request within the delay restarts the same timer, and the later item wins.
LRESULT CObjectPropertyDialogWnd::OnChooseColor(WPARAM /*wParam*/, LPARAM lParam) {
  m_pendingColor = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
  if (m_pendingColor != nullptr) {
    SetTimer(kColorTimer, kTimerDelay, nullptr);
  }
  return 0;
}

LRESULT CObjectPropertyDialogWnd::OnPickPoint(WPARAM /*wParam*/, LPARAM lParam) {
  // Follows the same scheme as the colour, with a pointer and timer of its own, so the two
  // requests do not disturb each other.
  m_pendingPoint = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
  if (m_pendingPoint != nullptr) {
    SetTimer(kPointTimer, kTimerDelay, nullptr);
  }
  return 0;
}

void CObjectPropertyDialogWnd::OnTimer(UINT_PTR id) {
  if (id == kColorTimer) {
    // Stopped first, because the colour dialog runs its own message loop and the timer would fire
    // again inside it.
    KillTimer(kColorTimer);
    CMFCPropertyGridProperty* item = m_pendingColor;
    // Cleared before the dialog opens, so a request made in the meantime is not wiped out
    // afterwards.
    m_pendingColor = nullptr;
    if (item != nullptr && item->IsKindOf(RUNTIME_CLASS(CKvGridColorProperty))) {
      static_cast<CKvGridColorProperty*>(item)->OnColorDialog();
    }
  } else if (id == kPointTimer) {
    KillTimer(kPointTimer);
    CMFCPropertyGridProperty* item = m_pendingPoint;
    m_pendingPoint = nullptr;
    if (item != nullptr && item->IsKindOf(RUNTIME_CLASS(CKvGridCoordProperty))) {
      PickPoint(*static_cast<CKvGridCoordProperty*>(item));
    }
  }
  CDialog::OnTimer(id);
}

// The pick runs a prompt, during which the grid may be refilled: the picked point is applied only
// to an item the palette's table still holds.
void CObjectPropertyDialogWnd::PickPoint(CKvGridCoordProperty& item) {
  // An item without a row has nothing to pick for, and a pick cannot start while another command
  // runs or without a drawing window.
  if (item.GetData() == 0 || Tarvo::IsRuningCommand(nullptr) != 0 ||
      Tarvo::GetTarvoWnd(m_palette.GetControl()) == nullptr) {
    return;
  }
  auto* row = reinterpret_cast<CObjectPropertyData*>(item.GetData());
  // Drops the mark of an earlier pick, so an old point is not taken for the result of this one.
  item.m_bPicked = false;
  const long long token = SendWithToken(u"Kv_CoordProperties", &item, row);
  void* still = nullptr;
  CObjectPropertyData* stillRow = nullptr;
  // Compares addresses before `item` is used again. After a refill the token no longer leads to
  // this item, and the reference may then point to a deleted object.
  if (token != 0 && m_palette.Redeem(token, still, stillRow) && still == &item) {
    item.ApplyPickedPoint();
  }
}
