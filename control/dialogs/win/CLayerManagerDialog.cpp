// The layer manager's window: the list over its placeholder, the clicks that toggle a row's state,
// the colour and linetype choices, adding and deleting rows, and OK.
#include "control/dialogs/win/CLayerManagerDialog.h"

#include "control/api/CLocalResource.h"
#include "control/api/COcxDlg.h"
#include "control/api/KvControlKv.h"
#include "control/api/ML.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/dialogs/win/CLineSelectDialog.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"

#include "base/KvError.h"

#include "afx/win/afxdlgs.h"

namespace {

// Edits the layers of one database in a list whose item i belongs to m_rows[i]; inserting and
// deleting must keep the two in step. Names and on/off, lock, freeze and plot states are held by
// the list as text and images, colours and linetypes by m_rows, and PendingRow joins them. Clicks
// arrive through OnListEvent and change only the window until OnOK gives all rows to
// KvLayerManager::Apply. Deleting is the exception: it erases an existing layer as soon as the
// user confirms. This colour is the one masked out of the state pictures.
constexpr COLORREF kTransparent = RGB(0, 255, 0);

// A missing text becomes an empty string, so callers need only test IsEmpty.
CString Lookup(const char* key) {
  PCXSTR text = ML::GetLanguageString(key, nullptr, nullptr);
  return text != nullptr ? CString(text) : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CLayerManagerDialog, CTarvoDialog)
ON_MESSAGE(WM_LISTCTRL_EVENT, OnListEvent)
ON_BN_CLICKED(kToggleId, OnToggleAll)
ON_BN_CLICKED(kInvertId, OnInvert)
ON_BN_CLICKED(kAddId, OnAddLayer)
ON_BN_CLICKED(kDeleteId, OnDeleteLayer)
END_MESSAGE_MAP()

CLayerManagerDialog::CLayerManagerDialog(KcDbDatabase* database, CWnd* parent)
    : CTarvoDialog(IDD, parent), m_pDatabase(database) {
  m_hIcon = Kv::GetKvIcon();
  // Only the list object is made here; its window needs the dialog's window and follows in
  // CreateList.
  m_pList = std::make_unique<CMyListCtrl>(nullptr, u"", 1, 0, 20, KV_LIST_NONE, FALSE);
}

CLayerManagerDialog::~CLayerManagerDialog() = default;

void CLayerManagerDialog::DoDataExchange(CDataExchange* dx) {
  CTarvoDialog::DoDataExchange(dx);
  DDX_Control(dx, kToggleId, m_toggle);
}

void CLayerManagerDialog::SetTexts() {
  const CString title = Lookup("IDD_LAYER_DIALOG");
  if (!title.IsEmpty()) {
    SetWindowText(title.GetString());
  }
  const std::pair<int, const char*> items[] = {{kListPlaceId, "IDC_LAYERLISTPOS_STATIC"},
                                               {kToggleId, "IDC_OFF_BUTTON"},
                                               {kGroupId, "IDC_MLSTATUS_STATIC"},
                                               {kInvertId, "IDC_REVERSE_OFF_BUTTON"},
                                               {kAddId, "IDC_ADDLAYER_BUTTON"},
                                               {kDeleteId, "IDC_DEL_BUTTON"},
                                               {IDOK, "IDOK"},
                                               {IDCANCEL, "IDCANCEL"}};
  for (const auto& [id, key] : items) {
    ML::SetDlgItemTextW(this, id, key, nullptr, nullptr);
  }
}

void CLayerManagerDialog::CreateList() {
  m_states.LoadBitmap(kStatesBitmap);
  // Add cuts the bitmap into 16 pixel wide pictures, whose positions are the image numbers used
  // for the states.
  m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 6);
  m_images.Add(&m_states, kTransparent);
  CRect place;
  // The placeholder control only marks where the list goes; its screen rectangle is converted to
  // the dialog's client coordinates.
  if (CWnd* placeholder = GetDlgItem(kListPlaceId)) {
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  m_pList->Create(place, this, kListId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  m_pList->SetImageList(&m_images);
  const auto header = [](const char* key, PCXSTR def) { return CString(ML::GetLanguageString(key, def, def)); };
  // The order of the columns has to agree with the constants kName, kVisible, kColour, kLock,
  // kFreeze, kLinetype and kPlot, which index them everywhere else.
  m_pList->SetColumn({{header("ID_LAYERNAME", u"图层名"), 20},
                      {header("ID_LAYERVISIBLE", u"可见"), 7},
                      {header("ID_LAYERCOLOR", u"颜色"), 13},
                      {header("ID_LAYERLOCK", u"锁定"), 7},
                      {header("ID_LAYERFROZEN", u"冻结"), 7},
                      {header("ID_LAYERLINETYPE", u"线型"), 38},
                      {header("ID_LAYERPRINT", u"打印"), 7}},
                     TRUE);
}

BOOL CLayerManagerDialog::OnInitDialog() {
  CTarvoDialog::OnInitDialog();
  SetTexts();
  CreateList();
  // Rows can be appended only after CreateList, since AppendRow inserts into the list's window.
  for (const KvLayerRow& row : KvLayerManager::ReadRows(m_pDatabase)) {
    AppendRow(row);
  }
  return TRUE;
}

int CLayerManagerDialog::AppendRow(const KvLayerRow& row) {
  // The side table grows first: the list's insert notification already looks at the new row.
  m_rows.push_back(row);
  // The row was pushed at the back of m_rows, so the item must land last in the list too; the
  // calls below use the returned index for both.
  const int item = m_pList->InsertItem(row.name.GetString(), -1);
  if (item == KV_LIST_NONE) {
    // Takes the row back when the list refused it, which keeps later indexes paired.
    m_rows.pop_back();
    return item;
  }
  ShowColour(item, row.colour);
  ShowLinetype(item, row.linetypeId, row.linetypeText);
  m_pList->SetItemImage(item, row.off ? kOff : kOn, kVisible);
  m_pList->SetItemImage(item, row.locked ? kLocked : kUnlocked, kLock);
  m_pList->SetItemImage(item, row.frozen ? kFrozen : kThawed, kFreeze);
  m_pList->SetItemImage(item, row.plotted ? kPlotted : kNoPlot, kPlot);
  return item;
}

// Updates the cell and m_rows together. It leaves colourChosen alone, so showing a row's colour on
// loading does not count as a choice; ChooseColour sets that flag itself.
void CLayerManagerDialog::ShowColour(int item, const KcCmColor& colour) {
  CString text;
  unsigned long rgb = 0;
  Kv::GetColorInformation(colour, text, rgb, KcDbObjectId());
  m_pList->SetItemText(item, kColour, static_cast<COLORREF>(rgb), TRUE, text.GetString());
  m_pList->SetItemData(item, kColour, static_cast<LPARAM>(colour.color()));
  m_rows[static_cast<std::size_t>(item)].colour = colour;
}

void CLayerManagerDialog::ShowLinetype(int item, const KcDbObjectId& linetype, const CString& text) {
  m_pList->SetItemText(item, kLinetype, text.GetString());
  m_rows[static_cast<std::size_t>(item)].linetypeId = linetype;
  m_rows[static_cast<std::size_t>(item)].linetypeText = text;
}

void CLayerManagerDialog::Toggle(int item, int column, int first) {
  const int image = m_pList->GetItemImage(item, column);
  // The two pictures of a state lie side by side. If `first` is 4, then 4 becomes 5, and 5 or any
  // other number becomes 4.
  m_pList->SetItemImage(item, image == first ? first + 1 : first, column);
  m_pList->Invalidate();
}

void CLayerManagerDialog::ChooseColour(int item) {
  CColorDialog dialog(static_cast<COLORREF>(Kv::kcedGetRGB(m_rows[static_cast<std::size_t>(item)].colour)), 0, this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  const COLORREF chosen = dialog.GetColor();
  KcCmColor colour;
  // The choice is stored as an RGB colour, whatever kind of colour the row had before.
  colour.setRGB(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
  ShowColour(item, colour);
  m_rows[static_cast<std::size_t>(item)].colourChosen = true;
  m_pList->Invalidate();
}

void CLayerManagerDialog::ChooseLinetype(int item) {
  const KvLayerRow& row = m_rows[static_cast<std::size_t>(item)];
  CString current;
  if (!row.linetypeId.isNull()) {
    current = KvLayerManager::LinetypeTextOf(row.linetypeId);
    // The linetype's text can carry more after a comma; only the part before it is passed as the
    // current name, so "A,B" gives "A".
    const int comma = current.Find(u',');
    if (comma >= 0) {
      current = current.Left(comma);
    }
  }
  CLineSelectDialog dialog(current, this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  KcDbDatabase* working = services != nullptr ? services->workingDatabase() : nullptr;
  KcDbObjectId id;
  {
    // The inner block ends the record pointer's life, and with it the open record, before the id
    // is used to get the text.
    KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> record(dialog.m_name.GetString(), working, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      id = record->objectId();
    }
  }
  // If no record of the chosen name could be opened, the id stays null and the bare name is shown.
  ShowLinetype(item, id, id.isNull() ? dialog.m_name : KvLayerManager::LinetypeTextOf(id));
  m_pList->Invalidate();
}

// Answers -1 after toggling one of the four state columns and 1 in the other cases. Item numbers
// are checked against m_rows here because ChooseColour and ChooseLinetype index it unchecked.
LRESULT CLayerManagerDialog::OnListEvent(WPARAM wParam, LPARAM /*lParam*/) {
  auto* event = reinterpret_cast<ListCtrlEvent*>(wParam);
  if (event == nullptr) {
    return 1;
  }
  switch (event->nCode) {
    case kListInsertItem:
      // Runs while InsertItem is still at work. Layer "0" gets no name editor, as that layer
      // cannot be renamed.
      if (m_pList->GetItemText(event->nInsertItem, kName) != u"0") {
        m_pList->ShowEdit(event->nInsertItem, kName, FALSE);
      }
      return 1;
    case kListButtonClick:
      if (event->nButtonCol == kColour && event->nButtonItem >= 0 &&
          event->nButtonItem < static_cast<int>(m_rows.size())) {
        ChooseColour(event->nButtonItem);
      }
      return 1;
    case kListLButtonDown:
    // Windows reports the second of two quick clicks as a double click instead of another button
    // press, so both events take the same path and two quick clicks toggle twice.
    case kListDblClick: {
      const bool down = event->nCode == kListLButtonDown;
      const int item = down ? event->nLButtonDownItem : event->nDblClickItem;
      const int column = down ? event->nLButtonDownCol : event->nDblClickCol;
      if (item < 0 || item >= static_cast<int>(m_rows.size())) {
        return 1;
      }
      switch (column) {
        case kVisible:
          Toggle(item, column, kOn);
          return -1;
        case kLock:
          Toggle(item, column, kUnlocked);
          return -1;
        case kFreeze:
          Toggle(item, column, kThawed);
          return -1;
        case kPlot:
          Toggle(item, column, kPlotted);
          return -1;
        case kLinetype:
          ChooseLinetype(item);
          return 1;
        default:
          return 1;
      }
    }
    default:
      return 1;
  }
}

void CLayerManagerDialog::OnToggleAll() {
  const CString openAll = ML::GetLanguageString("ID_OPENALLLAYE", u"打开所有图层", u"Turn all layers on");
  CString text;
  m_toggle.GetWindowText(text);
  // The button's caption is the only memory of the direction: the "open all" text means the next
  // press switches on, any other text means off. The caption is then swapped, so presses
  // alternate.
  const bool switchOff = text != openAll;
  m_toggle.SetWindowText(switchOff ? openAll.GetString()
                                   : ML::GetLanguageString("ID_OFFALLLAYE", u"关闭所有图层", u"Turn all layers off"));
  for (int item = 0; item < m_pList->GetItemCount(); ++item) {
    m_pList->SetItemImage(item, switchOff ? kOff : kOn, kVisible);
  }
  m_pList->Invalidate();
}

void CLayerManagerDialog::OnInvert() {
  for (int item = 0; item < m_pList->GetItemCount(); ++item) {
    // Any picture other than kOff counts as on and turns to kOff. Only the list changes;
    // PendingRow reads the pictures later.
    m_pList->SetItemImage(item, m_pList->GetItemImage(item, kVisible) == kOff ? kOn : kOff, kVisible);
  }
  m_pList->Invalidate();
}

// Collects the names from the list rather than m_rows, because names edited in place are not
// copied back there. The new layer is just a row until OK.
void CLayerManagerDialog::OnAddLayer() {
  std::vector<CString> names;
  for (int item = 0; item < m_pList->GetItemCount(); ++item) {
    names.push_back(m_pList->GetItemText(item, kName));
  }
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  AppendRow(KvLayerManager::NewRow(KvLayerManager::NewLayerName(names),
                                   services != nullptr ? services->workingDatabase() : nullptr));
}

void CLayerManagerDialog::OnDeleteLayer() {
  const int item = m_pList->GetCurSel();
  if (item == KV_LIST_NONE || item < 0 || item >= static_cast<int>(m_rows.size())) {
    return;
  }
  const CString name = m_pList->GetItemText(item, kName);
  // Three of the refusals end the command with a message. Other answers go on to the question, but
  // only kNone leads to an erasure in the database below.
  const KvLayerDeleteRefusal refusal = KvLayerManager::CheckDelete(m_pDatabase, name);
  if (refusal == KvLayerDeleteRefusal::kLayerZero || refusal == KvLayerDeleteRefusal::kCurrent ||
      refusal == KvLayerDeleteRefusal::kInUse) {
    Kv::KvMessageBox(KvLayerManager::RefusalText(refusal, name), MB_OK, this);
    return;
  }
  if (Kv::KvMessageBox(KvLayerManager::ConfirmText(name), MB_YESNO, this) != IDYES) {
    return;
  }
  // The list row goes first, and m_rows follows only on success, so a failed deletion leaves both
  // unchanged.
  if (!m_pList->DeleteItem(item)) {
    return;
  }
  m_rows.erase(m_rows.begin() + item);
  if (m_pList->GetItemCount() > 0) {
    // Selects the row that moved up into the gap, or the new last one: deleting item 4 of 5 leaves
    // 4 rows, so item 3 is selected.
    m_pList->SetCurSel(item < m_pList->GetItemCount() ? item : m_pList->GetItemCount() - 1);
  }
  m_pList->Invalidate();
  // A row added in this run has no record yet: nothing to erase. The first erasure is the command's
  // own undo step; each later one, and OK's writing after them, are steps of their own.
  if (refusal == KvLayerDeleteRefusal::kNone && KvLayerManager::EraseLayer(m_pDatabase, name, m_deleted)) {
    // Set after EraseLayer has received the old value, so the first successful erasure gets false
    // and later ones, like Apply in OnOK, get true.
    m_deleted = true;
    KvResbuf arguments;
    arguments.AddString(name.GetString());
    CString answer;
    Tarvo::FireCustomEventToTarvoX(Tarvo::GetCurOcxHandle(), L"Kv_DeleteLayer", &arguments, answer);
  }
}

// Starts from the stored row for its colour and linetype, then overwrites the name and the four
// states from the list, since clicks and name edits do not update those fields in m_rows.
KvLayerRow CLayerManagerDialog::PendingRow(int item) const {
  KvLayerRow row = m_rows[static_cast<std::size_t>(item)];
  row.name = m_pList->GetItemText(item, kName);
  row.off = m_pList->GetItemImage(item, kVisible) == kOff;
  row.locked = m_pList->GetItemImage(item, kLock) == kLocked;
  row.frozen = m_pList->GetItemImage(item, kFreeze) == kFrozen;
  row.plotted = m_pList->GetItemImage(item, kPlot) == kPlotted;
  return row;
}

std::vector<KvLayerRow> CLayerManagerDialog::PendingRows() const {
  std::vector<KvLayerRow> rows;
  for (int item = 0; item < static_cast<int>(m_rows.size()) && item < m_pList->GetItemCount(); ++item) {
    rows.push_back(PendingRow(item));
  }
  return rows;
}

void CLayerManagerDialog::OnOK() {
  const KvLayerApplyResult result = KvLayerManager::Apply(m_pDatabase, PendingRows(), m_deleted);
  // A duplicate name stops the writing. Returning without the base OnOK keeps the dialog and its
  // edits, so the name can be corrected.
  if (!result.written) {
    Kv::ErrObj().Out(u"%s", KvLayerManager::DuplicateText(result.duplicate).GetString());
    return;
  }
  m_created = result.created;
  if (result.regenerate && m_pDatabase != nullptr) {
    Kv::Regen(Kv::kcDocManager()->document(m_pDatabase), KcDbObjectId(), true);
  }
  // The event carries the ids of the layers this OK created; when there are none, it is not fired.
  if (!m_created.empty()) {
    KvResbuf ids;
    for (const KcDbObjectId& id : m_created) {
      ids.AddObjectId(id.asOldId());
    }
    CString answer;
    Tarvo::FireCustomEventToTarvoX(TarvoCallbacks::ControlOf(Kv::ActiveDoc()), L"Kv_NewAddLayer", &ids, answer);
  }
  CTarvoDialog::OnOK();
}

// Runs the dialog on the working database; without one it answers IDCANCEL, the same as a
// cancelled dialog, and opens no window.
INT_PTR KvRunLayerManager() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  KcDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  if (database == nullptr) {
    return IDCANCEL;
  }
  // Constructed before the dialog and so destroyed after it, which keeps it alive during the whole
  // of DoModal.
  const CLocalResource resources;
  COcxDlg* control = TarvoCallbacks::ControlOf(Kv::ActiveDoc());
  // With no control for the active document, the dialog is given a null parent.
  CWnd* parent = control != nullptr ? CWnd::FromHandle(control->GetSafeHwnd()) : nullptr;
  CLayerManagerDialog dialog(database, parent);
  return dialog.DoModal();
}
