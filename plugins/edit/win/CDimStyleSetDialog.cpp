// The dimension-style dialog and its sheet.
#include "plugins/edit/win/CDimStyleSetDialog.h"

#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/KvEditTexts.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "base/KvTextHelpers.h"

namespace {

// Builds a property sheet of five pages for one dimension style and embeds it as a child window in
// a host dialog. The pages share the style id and are held by value, with m_pages pointing to them
// in tab order. A page number is not a tab index, so IndexOfPage translates between them. The
// host's OnInitDialog creates the sheet, activates the pages in turn and only then labels the
// tabs.
constexpr UINT kSheetCaption = 4032;

}  // namespace

CDimStyleSetSheet::CDimStyleSetSheet(CWnd* parent, const KcDbObjectId& style)
    : CPropertySheet(kSheetCaption, parent, 0),
      m_line(style),
      m_symbol(style),
      m_text(style),
      m_adjust(style),
      m_unit(style) {
  // This order is the tab order, and IndexOfPage counts in it; AddPage below has to follow the
  // same list.
  m_pages = {&m_line, &m_symbol, &m_text, &m_adjust, &m_unit};
  for (KvDimStylePage* page : m_pages) {
    AddPage(page);
  }
}

CDimStyleSetSheet::~CDimStyleSetSheet() = default;

// The text page, for example, has number 2 and stands third, so 2 gives index 2. A number no page
// carries gives -1.
int CDimStyleSetSheet::IndexOfPage(int number) const {
  for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
    if (m_pages[i]->PageNumber() == number) {
      return i;
    }
  }
  return -1;
}

CDimStyleSetDialog::CDimStyleSetDialog(CWnd* parent, const KcDbObjectId& style)
    : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()),
      m_style(style),
      m_sheet(std::make_unique<CDimStyleSetSheet>(this, style)) {}

CDimStyleSetDialog::~CDimStyleSetDialog() = default;

BOOL CDimStyleSetDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  // Read before the pages are activated below, so it is last time's value whatever activation
  // does.
  const int remembered = Tarvo::GetProfileIntW(KvDimStylePage::kPageEntry, 0, KvDimStylePage::kSection);
  CString name;
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(m_style, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      record->getNameEx(name);
    }
  }
  const CString title = KvEditTexts::Text("IDD_DIMSTYLE_SET_DIALOG", u"修改标注样式:%s");
  SetWindowText(KvT::Format(title.GetString(), name.GetString()).GetString());

  // WS_CHILD makes the sheet part of this dialog and not a popup; WS_EX_CONTROLPARENT lets the Tab
  // key reach the controls inside it.
  m_sheet->Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
  CRect client;
  m_sheet->GetClientRect(&client);
  m_sheet->MoveWindow(0, 0, client.Width(), client.Height());
  m_sheet->ShowWindow(SW_SHOW);
  // Every page is created and reads the record before the user sees the sheet.
  for (int number : {1, 2, 3, 4, 0}) {
    const int index = m_sheet->IndexOfPage(number);
    if (index >= 0) {
      m_sheet->SetActivePage(index);
    }
  }
  const int shown = m_sheet->IndexOfPage(remembered);
  // A stored number that fits no page falls back to the first tab.
  m_sheet->SetActivePage(shown >= 0 ? shown : 0);
  ML::SetOkText(this);
  ML::SetCancleText(this);
  // Has to follow the activation loop: a page has no window, and so no caption to copy, before it
  // is first activated.
  if (CTabCtrl* tabs = m_sheet->GetTabControl()) {
    for (int i = 0; i < m_sheet->GetPageCount(); ++i) {
      CString text;
      m_sheet->GetPage(i)->GetWindowText(text);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(text.GetString()));
      tabs->SetItem(i, &item);
    }
  }
  return TRUE;
}
