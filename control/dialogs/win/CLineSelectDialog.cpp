// The linetype selection dialog's window and the load procedure behind its load button.
#include "control/dialogs/win/CLineSelectDialog.h"

#include "control/api/KvControlKv.h"
#include "control/api/ML.h"
#include "control/api/Tarvo.h"
#include "control/dialogs/KvLinetypeLoading.h"
#include "control/window/KvLinetypePreview.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "afx/core/afxhost.h"
#include "afx/win/afxgdi.h"

namespace {

// Lets the user pick a linetype by name, with a small sample of each drawn into an image list.
// OnInitDialog builds the list window, then the image list, then the rows, and m_previewOf links a
// record id to its image index for later redraws. A choice reaches m_name by two paths: OK reads
// the selection, while a double click stores the name and closes through a timer. Loading from a
// file runs KvLoadLinetypeFromDialog, which changes the database first; OnLoad then updates the
// list to match.
constexpr COLORREF kMask = RGB(11, 11, 11);

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLineSelectDialog, CTarvoDialog)
ON_MESSAGE(WM_LISTCTRL_EVENT, OnListEvent)
ON_BN_CLICKED(kLoadId, OnLoad)
ON_WM_TIMER()
END_MESSAGE_MAP()

CLineSelectDialog::CLineSelectDialog(const CString& initial, CWnd* parent)
    : CTarvoDialog(IDD, parent), m_name(initial) {
  m_hIcon = Kv::GetKvIcon();
  // Only the object is made here; its window follows in OnInitDialog, since the parent window does
  // not exist yet.
  m_pList = std::make_unique<CMyListCtrl>(nullptr, u"", 1, 0, 20, KV_LIST_NONE, FALSE);
}

CLineSelectDialog::~CLineSelectDialog() = default;

BOOL CLineSelectDialog::OnInitDialog() {
  CTarvoDialog::OnInitDialog();
  if (PCXSTR title = ML::GetLanguageString("IDD_LINESELECT_DIALOG", nullptr, nullptr); title != nullptr && *title) {
    SetWindowText(title);
  }
  ML::SetDlgItemTextW(this, kLoadId, "IDC_LOAD_FROMFILE_BUTTON", nullptr, nullptr);
  ML::SetDlgItemTextW(this, kLabelId, "IDC_LS_ADY_STATIC", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDOK, "IDOK", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr, nullptr);

  CRect place;
  if (CWnd* placeholder = GetDlgItem(kListPlaceId)) {
    // GetWindowRect answers in screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  m_pList->Create(place, this, kListId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  m_pList->EnableSelection(TRUE);
  m_pList->SetColumn({{u"线型", 30}, {u"外观", 45}, {u"说明", 25}}, TRUE);
  // The image list must exist before the first MakePreview, which adds to it, and before a row
  // refers to an image index.
  m_previews.Create(kPreviewWidth, kPreviewHeight, ILC_COLOR, 6, 6);
  m_pList->SetImageList(&m_previews);

  const KvLinetypeSelectRows rows = KvLinetypeLoading::SelectRows(Kv::kcdbCurDwg(), m_name);
  for (const KvLinetypeSelectRow& row : rows.rows) {
    MakePreview(row.id);
    AppendRow(row.id, row.name, row.description);
  }
  // The index counts the rows in the order they were inserted above; a negative value leaves the
  // list without an initial selection.
  if (rows.selected >= 0) {
    m_pList->SetCurSel(rows.selected);
  }
  return TRUE;
}

bool CLineSelectDialog::MakePreview(const KcDbObjectId& linetype) {
  KcDbDatabase* database = Kv::kcdbCurDwg();
  CClientDC client(this);
  CDC memory;
  CBitmap bitmap;
  if (!memory.CreateCompatibleDC(&client) || !bitmap.CreateCompatibleBitmap(&client, kPreviewWidth, kPreviewHeight)) {
    return false;
  }
  CBitmap* previous = memory.SelectObject(&bitmap);
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  memory.FillSolidRect(0, 0, kPreviewWidth, kPreviewHeight, window);
  const bool drawn = KvDrawLinetypePreview(&memory, kPreviewWidth, kPreviewHeight, database, linetype,
                                           static_cast<std::uint32_t>(window));
  // The bitmap leaves the memory DC before the image list reads it and before it is destroyed:
  // locals die in reverse order, so bitmap goes before memory, and GDI does not delete a bitmap
  // that is still selected.
  memory.SelectObject(previous);
  if (!drawn) {
    return false;
  }
  const int image = m_previews.Add(&bitmap, kMask);
  if (image < 0) {
    return false;
  }
  m_previewOf[linetype] = image;
  return true;
}

void CLineSelectDialog::SetPreview(int item, const KcDbObjectId& id) {
  const auto found = m_previewOf.find(id);
  if (found != m_previewOf.end()) {
    m_pList->SetItemImage(item, found->second, kLook);
  }
}

int CLineSelectDialog::AppendRow(const KcDbObjectId& id, const CString& name, const CString& description) {
  const int item = m_pList->InsertItem(name.GetString(), -1);
  if (item == KV_LIST_NONE) {
    return item;
  }
  SetPreview(item, id);
  m_pList->SetItemText(item, kDescription, description.GetString());
  return item;
}

void CLineSelectDialog::OnOK() {
  const int item = m_pList->GetCurSel();
  if (item == KV_LIST_NONE || item < 0) {
    Kv::KvMessageBox(u"选择项为空", MB_OK, this);
    return;
  }
  m_name = m_pList->GetItemText(item, kName);
  EndDialog(IDOK);
}

LRESULT CLineSelectDialog::OnListEvent(WPARAM wParam, LPARAM /*lParam*/) {
  const auto* event = reinterpret_cast<const ListCtrlEvent*>(wParam);
  if (event != nullptr && event->nCode == kListDblClick && event->nDblClickItem >= 0 &&
      event->nDblClickItem < m_pList->GetItemCount()) {
    // The name is taken now, so the close 100 ms later does not depend on the selection, and the
    // list's event handler returns before the dialog ends.
    m_name = m_pList->GetItemText(event->nDblClickItem, kName);
    SetTimer(kDoubleClickTimer, 100);
  }
  return 1;
}

void CLineSelectDialog::OnTimer(UINT_PTR id) {
  if (id != kDoubleClickTimer) {
    CTarvoDialog::OnTimer(id);
    return;
  }
  // A window timer repeats until it is killed, so it is stopped before the dialog ends.
  KillTimer(kDoubleClickTimer);
  EndDialog(IDOK);
}

void CLineSelectDialog::OnLoad() {
  const KcDbObjectId id = KvLoadLinetypeFromDialog(this);
  if (id.isNull()) {
    return;
  }
  CString name;
  CString description;
  {
    // The block closes the record before MakePreview draws the same linetype.
    KcDbObjectPointer<KcDbLinetypeTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() != Kcad::eOk) {
      return;
    }
    record->getNameEx(name);
    record->commentsEx(description);
  }
  if (m_previewOf.find(id) == m_previewOf.end()) {
    MakePreview(id);
    const int item = AppendRow(id, name, description);
    if (item != KV_LIST_NONE) {
      m_pList->SetCurSel(item);
    }
    return;
  }
  // A replaced definition: its row gets a new preview.
  for (int item = 0; item < m_pList->GetItemCount(); ++item) {
    if (m_pList->GetItemText(item, kName) == name) {
      // Images are only appended, so with five images at 0 to 4 the redrawn one becomes 5 and the
      // indices of the other rows stay valid. Erasing first keeps the map from naming the old
      // picture if the redraw fails.
      m_previewOf.erase(id);
      MakePreview(id);
      SetPreview(item, id);
      m_pList->SetItemText(item, kDescription, description.GetString());
      m_pList->SetCurSel(item);
      return;
    }
  }
}

KcDbObjectId KvLoadLinetypeFromDialog(CWnd* parent) {
  CString name;
  CString description;
  CString definition;
  if (!Tarvo::ShowLoadLinetypeDialog(name, description, definition, parent)) {
    return KcDbObjectId();
  }
  const KvLinetypeLoadResult result =
      KvLinetypeLoading::LoadEntry(WorkingDatabase(), name, description, definition, [](const CString& existing) {
        // Only Yes lets the existing definition be replaced.
        return AfxMessageBox(KvLinetypeLoading::ReplaceQuestion(existing).GetString(), MB_YESNO) == IDYES;
      });
  // Only a bad definition gets a message here; otherwise the caller has just the id to go by.
  if (result.status == KvLinetypeLoadStatus::kBadDefinition) {
    Kv::KvMessageBox(u"文件中的线型数据不正确，加载失败", MB_OK, parent);
  }
  return result.id;
}
