// The linetype loading dialog's window, and the facade member that runs it.
#include "control/dialogs/win/CLoadLinetypeDialog.h"

#include "control/api/CLocalResource.h"
#include "control/api/COcxDlg.h"
#include "control/api/KvControlKv.h"
#include "control/api/ML.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoLinetypeApi.h"

#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "kernel/core/KvDocBase.h"

#include "base/KvProcessFiles.h"

#include "afx/core/afxapp.h"
#include "afx/win/afxdlgs.h"

#include <string>

namespace {

// Offers the entries of a linetype file and returns the strings of one of them. ReadFile fills
// m_entries and the list together, and a row carries the index of its entry, which TakeRow turns
// back into m_name, m_description and m_definition. OK and a double click both go through TakeRow,
// the latter closing by timer. ShowLoadLinetypeDialog copies the three strings out only after
// IDOK, so a cancel leaves the caller's arguments as they were.
constexpr PCXSTR kSection = u"Tarvo";
constexpr PCXSTR kFolderEntry = u"LineType";

CWnd* ActiveControlWindow() {
  COcxDlg* control = TarvoCallbacks::ControlOf(Kv::ActiveDoc());
  return control != nullptr ? CWnd::FromHandle(control->GetSafeHwnd()) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLoadLinetypeDialog, CTarvoDialog)
ON_MESSAGE(WM_LISTCTRL_EVENT, OnListEvent)
ON_BN_CLICKED(kFileId, OnChooseFile)
ON_BN_CLICKED(kReloadAllId, OnReloadAll)
ON_WM_TIMER()
END_MESSAGE_MAP()

CLoadLinetypeDialog::CLoadLinetypeDialog(CWnd* parent) : CTarvoDialog(IDD, parent) {
  m_hIcon = Kv::GetKvIcon();
  m_pList = std::make_unique<CMyListCtrl>(nullptr, u"", 1, 0, 20, KV_LIST_NONE, FALSE);
}

CLoadLinetypeDialog::~CLoadLinetypeDialog() = default;

void CLoadLinetypeDialog::DoDataExchange(CDataExchange* dx) {
  CTarvoDialog::DoDataExchange(dx);
  DDX_Text(dx, kPathId, m_path);
}

BOOL CLoadLinetypeDialog::OnInitDialog() {
  CTarvoDialog::OnInitDialog();
  if (PCXSTR title = ML::GetLanguageString("IDD_LOAD_LINETYPE_DIALOG", nullptr, nullptr); title != nullptr && *title) {
    SetWindowText(title);
  }
  ML::SetDlgItemTextW(this, kFileId, "IDC_OPENLINEFILE_BUTTON", nullptr, nullptr);
  ML::SetDlgItemTextW(this, kLabelId, "IDC_LLUSE_STATIC", nullptr, nullptr);
  ML::SetDlgItemTextW(this, kReloadAllId, "IDC_RELOADALL_BUTTON", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDOK, "IDOK", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr, nullptr);
  CRect place;
  if (CWnd* placeholder = GetDlgItem(kListPlaceId)) {
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  m_pList->Create(place, this, kListId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  m_pList->EnableSelection(TRUE);
  m_pList->SetColumn({{ML::GetLanguageString("ID_LINETYPE", u"线型", u"Linetype"), 25},
                      {ML::GetLanguageString("ID_EXPLAIN", u"说明", u"Description"), 70}},
                     TRUE);
  // The data exchange of the base OnInitDialog ran before m_path was set here, so ReadFile writes
  // the path control itself.
  m_path = KvLinetypeLoading::DefaultFile();
  ReadFile();
  return TRUE;
}

void CLoadLinetypeDialog::ReadFile() {
  // Cleared before reading, so an unreadable file leaves an empty list, which OnOK refuses, and
  // not the rows of the previous file.
  m_pList->DeleteAllItems();
  if (!KvLinetypeLoading::ReadFile(m_path, m_entries)) {
    SetDlgItemText(kPathId, m_path.GetString());
    Kv::KvMessageBox(KvLinetypeLoading::UnreadableFileText(m_path), MB_OK, this);
    return;
  }
  for (std::size_t i = 0; i < m_entries.names.size(); ++i) {
    const int item = m_pList->InsertItem(m_entries.names[i].GetString(), -1);
    if (item == KV_LIST_NONE) {
      continue;
    }
    m_pList->SetItemText(item, 1, i < m_entries.descriptions.size() ? m_entries.descriptions[i].GetString() : u"");
    // The entry index travels with the row, since a failed insertion shifts the rows: if entry 3
    // is skipped, entry 4 may sit in row 3 but still carries 4.
    m_pList->SetItemData(item, 0, static_cast<LPARAM>(i));
  }
  SetDlgItemText(kPathId, m_path.GetString());
}

bool CLoadLinetypeDialog::TakeRow(int item) {
  const LPARAM index = m_pList->GetItemData(item, 0);
  // A name and a definition are required, a description is not. With four names and three
  // definitions, index 3 is refused and the result strings stay as they were.
  if (index < 0 || static_cast<std::size_t>(index) >= m_entries.names.size() ||
      static_cast<std::size_t>(index) >= m_entries.definitions.size()) {
    return false;
  }
  const auto at = static_cast<std::size_t>(index);
  m_name = m_entries.names[at];
  m_description = at < m_entries.descriptions.size() ? m_entries.descriptions[at] : CString();
  m_definition = m_entries.definitions[at];
  return true;
}

void CLoadLinetypeDialog::Refuse(const char* key, PCXSTR chinese, PCXSTR english) {
  Kv::KvMessageBox(ML::GetLanguageString(key, chinese, english), MB_OK, this);
}

void CLoadLinetypeDialog::OnOK() {
  if (m_pList->GetItemCount() == 0) {
    Refuse("IDC_DataEmpty", u"数据为空.", u"Data null.");
    return;
  }
  const int item = m_pList->GetCurSel();
  if (item == KV_LIST_NONE || item < 0) {
    Refuse("IDC_DataEmpty", u"选择的数据为空.", u"Data null.");
    return;
  }
  // A row that TakeRow refuses leaves the dialog open. The base OnOK is not called, so text typed
  // into the path control is not read into m_path.
  if (TakeRow(item)) {
    EndDialog(IDOK);
  }
}

LRESULT CLoadLinetypeDialog::OnListEvent(WPARAM wParam, LPARAM /*lParam*/) {
  const auto* event = reinterpret_cast<const ListCtrlEvent*>(wParam);
  // TakeRow comes last in the test, so the strings are set before the timer starts, and a refused
  // row starts no timer.
  if (event != nullptr && event->nCode == kListDblClick && event->nDblClickItem >= 0 && TakeRow(event->nDblClickItem)) {
    SetTimer(kDoubleClickTimer, 10);
  }
  return 1;
}

void CLoadLinetypeDialog::OnTimer(UINT_PTR id) {
  if (id != kDoubleClickTimer) {
    CTarvoDialog::OnTimer(id);
    return;
  }
  KillTimer(kDoubleClickTimer);
  EndDialog(IDOK);
}

void CLoadLinetypeDialog::OnChooseFile() {
  CWinApp* app = AfxGetApp();
  const CString folder =
      app != nullptr ? app->GetProfileString(kSection, kFolderEntry, Kv::GetAppPath().GetString()) : Kv::GetAppPath();
  // The current folder stays the host's, as with the control's other file dialogs.
  CFileDialog dialog(TRUE, u"lin", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                     u"linetype files (*.lin)|*.lin||", ActiveControlWindow(), 0, TRUE);
  // m_ofn keeps only a pointer, so this copy has to live until DoModal returns.
  const std::wstring initial(reinterpret_cast<const wchar_t*>(folder.GetString()),
                             static_cast<std::size_t>(folder.GetLength()));
  dialog.m_ofn.lpstrInitialDir = initial.c_str();
  if (dialog.DoModal() != IDOK) {
    return;
  }
  if (app != nullptr) {
    // Stored with a closing backslash, C:\types as C:\types\, and before the file is read, so the
    // folder is remembered even if the file proves unreadable.
    app->WriteProfileString(kSection, kFolderEntry, (dialog.GetFolderPath() + u"\\").GetString());
  }
  m_path = dialog.GetPathName();
  ReadFile();
}

void CLoadLinetypeDialog::OnReloadAll() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  // The messages go through "%s", so a percent sign in one is not read as a format.
  KvLinetypeLoading::ReloadAll(services != nullptr ? services->workingDatabase() : nullptr, m_entries,
                               [](const CString& message) { Kv::kcutPrintf(u"%s", message.GetString()); });
  // IDCANCEL makes ShowLoadLinetypeDialog answer false, so its caller does not add a single entry
  // on top.
  EndDialog(IDCANCEL);
}

bool TarvoLinetypeApi::ShowLoadLinetypeDialog(CString& name, CString& description, CString& definition, CWnd* parent) {
  // Declared before the dialog, so that it outlives it and spans both its construction and
  // DoModal.
  const CLocalResource resources;
  CLoadLinetypeDialog dialog(parent != nullptr ? parent : ActiveControlWindow());
  if (dialog.DoModal() != IDOK) {
    return false;
  }
  name = dialog.m_name;
  description = dialog.m_description;
  definition = dialog.m_definition;
  return true;
}
