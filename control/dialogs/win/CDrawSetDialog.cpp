// The drawing-settings dialog and its sheet.
#include "control/dialogs/win/CDrawSetDialog.h"

#include "control/api/ML.h"

#include "drawing/runtime/KvArxSwitches.h"

namespace {

// The dialog grows around a sheet taller than itself by these margins (pixels).
constexpr int kButtonsBand = 70;
constexpr int kSideMargin = 8;

}  // namespace

// The order of the AddPage calls fixes the page indexes that the start page and SetActivePage use:
// 0 object snap, 1 polar tracking, 2 grid.
CDrawSetSheet::CDrawSetSheet(KvDocArx* doc, COcxDlg* control, CWnd* parent)
    : CPropertySheet(static_cast<UINT>(kCaptionId), parent),
      m_pDoc(doc),
      m_osnap(doc),
      m_polar(doc),
      m_grid(doc, control) {
  AddPage(&m_osnap);
  AddPage(&m_polar);
  AddPage(&m_grid);
}

// A start page outside 0 to 2 falls back to 0, so 3 opens the object snap page. The sheet object
// is made here without a parent; its window comes in OnInitDialog, with this dialog as parent.
CDrawSetDialog::CDrawSetDialog(int startPage, KvDocArx* doc, COcxDlg* control, CWnd* parent)
    : CTarvoDialog(IDD, parent),
      m_pSheet(std::make_unique<CDrawSetSheet>(doc, control, nullptr)),
      m_pDoc(doc),
      m_startPage(startPage >= 0 && startPage <= 2 ? startPage : 0) {
  m_hIcon = Kv::GetKvIcon();
}

CDrawSetDialog::~CDrawSetDialog() = default;

BOOL CDrawSetDialog::OnInitDialog() {
  CTarvoDialog::OnInitDialog();
  if (PCXSTR caption = ML::GetLanguageString("DrawSetDialog_WinText", nullptr, nullptr);
      caption != nullptr && *caption) {
    SetWindowText(caption);
  }
  ML::SetOkText(this);
  ML::SetCancleText(this);
  if (!m_pSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT)) {
    return TRUE;
  }
  m_pSheet->SetFont(GetFont());
  m_pSheet->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  m_pSheet->ModifyStyle(0, WS_TABSTOP);
  CRect sheet;
  m_pSheet->GetClientRect(&sheet);
  m_pSheet->MoveWindow(0, 0, sheet.Width(), sheet.Height());
  m_pSheet->ShowWindow(SW_SHOW);
  // A property sheet makes a page's window when the page is first activated, and Create has shown
  // page 0 already. Visiting 1 and 2 makes the others exist before their titles are read below.
  m_pSheet->SetActivePage(1);
  m_pSheet->SetActivePage(2);
  m_pSheet->SetActivePage(m_startPage);
  FitToSheet();
  if (CTabCtrl* tabs = m_pSheet->GetTabControl()) {
    for (int i = 0; i < m_pSheet->GetPageCount(); ++i) {
      CString title;
      // The tab labels were made before the pages set their captions from the language file, so
      // they are copied over again from the page windows.
      m_pSheet->GetPage(i)->GetWindowText(title);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(title.GetString()));
      tabs->SetItem(i, &item);
    }
  }
  return TRUE;
}

void CDrawSetDialog::FitToSheet() {
  CRect own;
  GetWindowRect(&own);
  CRect sheet;
  m_pSheet->GetClientRect(&sheet);
  if (own.Height() >= sheet.Height()) {
    return;
  }
  // With a dialog 300 high and a sheet 400 high, gained is 400 + 70 - 300 = 170, and both buttons
  // move down by 170 to stay below the sheet.
  const int gained = sheet.Height() + kButtonsBand - own.Height();
  SetWindowPos(nullptr, 0, 0, sheet.Width() + kSideMargin, sheet.Height() + kButtonsBand,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (const int id : {IDOK, IDCANCEL}) {
    if (CWnd* button = GetDlgItem(id)) {
      CRect place;
      button->GetWindowRect(&place);
      // GetWindowRect answers in screen coordinates, while a child window is placed in its
      // parent's client coordinates.
      ScreenToClient(&place);
      button->SetWindowPos(nullptr, place.left, place.top + gained, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

// The snap page only computes `osmode`; ApplyOsmode is what writes it. The || stops at the first
// refusal, so the grid page is not asked after the polar page refuses, and skipping the base OnOK
// keeps the dialog open for a correction.
void CDrawSetDialog::OnOK() {
  std::int32_t osmode = 0;
  m_pSheet->m_osnap.Apply(osmode);
  KvDrawSettings::ApplyOsmode(m_pDoc, osmode);
  if (!m_pSheet->m_polar.Apply() || !m_pSheet->m_grid.Apply()) {
    return;
  }
  CTarvoDialog::OnOK();
}
