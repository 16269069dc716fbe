// Property sheets and common dialogs under Wine: a child sheet initialises each page once on its first
// activation and its tab titles follow the pages' window texts; a modal sheet applies its pages on OK; the
// explorer file dialog with a child template delivers its notifications to the object; the print
// dialog's defaults come from the spooler; the common-dialog script answers without showing anything.
#include "afx/win/afxdlgs.h"
#include "afx/win/afxsheet.h"

#include "afx/test/win/CommonDialogScript.h"
#include "afx/test/win/FilePrinter.h"
#include "afx/test/win/UiFixture.h"

#include "data/ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class CCountingPage : public CPropertyPage {
 public:
  CCountingPage(UINT id, PCXSTR title) : CPropertyPage(id), m_title(title) {}
  int inits = 0, activations = 0, applies = 0;
  BOOL OnInitDialog() override {
    ++inits;
    SetWindowText(m_title);  // the page names itself; the host copies it into the tab
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    ++activations;
    return CPropertyPage::OnSetActive();
  }
  BOOL OnApply() override {
    ++applies;
    return CPropertyPage::OnApply();
  }

 private:
  CString m_title;
};

struct FivePages {
  CCountingPage pages[5] = {
      {IDD_PAGE0, u"页0"}, {IDD_PAGE1, u"页1"}, {IDD_PAGE2, u"页2"}, {IDD_PAGE3, u"页3"}, {IDD_PAGE4, u"页4"}};
};

TEST(Sheets, ChildSheetInitialisesEachPageOnceAndTabsFollowPageTexts) {
  afx::test::UiFixture ui;
  CWnd host;
  ASSERT_TRUE(host.CreateEx(WS_EX_CONTROLPARENT, nullptr, u"host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400,
                            ui.host().m_hWnd, nullptr));
  FivePages p;
  CPropertySheet sheet(u"选项", &host);
  for (CCountingPage& page : p.pages) sheet.AddPage(&page);
  ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT));
  EXPECT_EQ(::GetParent(sheet.m_hWnd), host.m_hWnd);
  EXPECT_NE(sheet.GetStyle() & WS_CHILD, 0u);
  EXPECT_EQ(sheet.GetStyle() & WS_CAPTION, 0u);
  EXPECT_NE(sheet.GetExStyle() & WS_EX_CONTROLPARENT, 0u);
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet.m_hWnd, IDOK))) << "a child sheet shows no buttons";
  // Only the first page exists so far.
  EXPECT_EQ(p.pages[0].inits, 1);
  EXPECT_EQ(p.pages[1].m_hWnd, nullptr);
  CTabCtrl* tabs = sheet.GetTabControl();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetItemCount(), 5);
  EXPECT_EQ(tabs->GetItemText(3), CString(u"线型")) << "the template's caption before the page exists";

  for (int index : {1, 2, 3, 4, 0}) {
    EXPECT_TRUE(sheet.SetActivePage(index));
    EXPECT_EQ(sheet.GetActiveIndex(), index);
    EXPECT_EQ(sheet.GetActivePage(), &p.pages[index]);
  }
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.pages[i].inits, 1);
    EXPECT_NE(p.pages[i].m_hWnd, nullptr);
    EXPECT_EQ(::GetParent(p.pages[i].m_hWnd), sheet.m_hWnd);
  }
  EXPECT_EQ(p.pages[0].activations, 2);
  EXPECT_EQ(p.pages[3].activations, 1);

  // The host copies each page's window text into its tab.
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    CString text;
    sheet.GetPage(i)->GetWindowText(text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(afx::W(text.GetString()));
    EXPECT_TRUE(tabs->SetItem(i, &item));
  }
  for (int i = 0; i < 5; ++i) {
    CString want;
    want.Format(u"页%d", i);
    EXPECT_EQ(tabs->GetItemText(i), want);
  }
  EXPECT_EQ(sheet.GetPageIndex(&p.pages[2]), 2);
  EXPECT_FALSE(sheet.SetActivePage(5));
  sheet.DestroyWindow();
  for (CCountingPage& page : p.pages) EXPECT_EQ(page.m_hWnd, nullptr);
}

TEST(Sheets, ModalSheetAppliesCreatedPagesOnOk) {
  afx::test::UiFixture ui;
  FivePages p;
  CPropertySheet sheet(u"模态", &ui.host(), 2);
  sheet.AddPage(&p.pages[0]);
  sheet.AddPage(&p.pages[2]);
  sheet.AddPage(&p.pages[4]);
  sheet.SetActivePage(1);
  bool hooked = false;
  auto previous = AfxSetModalHook([&](CWnd& wnd) {
    hooked = true;
    EXPECT_EQ(&wnd, &sheet);
    EXPECT_FALSE(ui.host().IsWindowEnabled()) << "the owner is disabled while the sheet runs";
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    sheet.SetActivePage(2);
    sheet.PressButton(PSBTN_OK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  AfxSetModalHook(previous);
  EXPECT_TRUE(hooked);
  EXPECT_EQ(sheet.m_hWnd, nullptr);
  EXPECT_TRUE(ui.host().IsWindowEnabled());
  EXPECT_EQ(p.pages[0].inits, 0) << "never shown";
  EXPECT_EQ(p.pages[2].applies, 1);
  EXPECT_EQ(p.pages[4].applies, 1);

  // Cancel applies nothing and answers IDCANCEL.
  previous = AfxSetModalHook([&](CWnd&) { sheet.PressButton(PSBTN_CANCEL); });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  AfxSetModalHook(previous);
  EXPECT_EQ(p.pages[2].applies, 1);
  EXPECT_EQ(p.pages[4].applies, 1);
}

// --- Common dialogs.

class CNotedFileDialog : public CFileDialog {
 public:
  using CFileDialog::CFileDialog;
  std::vector<std::string> events;
  CString pathAtSelection, folderAtSelection;
  bool childTemplateUsed = false;

  void OnInitDone() override {
    events.push_back("initdone");
    childTemplateUsed = GetDlgItem(IDC_FILE_PREVIEW) != nullptr;
    // Select the first file once the dialog has settled; give up after five seconds in any case.
    PostMessage(WM_APP);
    SetTimer(1, 5000);
  }
  void OnFileNameChange() override {
    events.push_back("selchange");
    if (pathAtSelection.IsEmpty()) {
      pathAtSelection = GetPathName();
      folderAtSelection = GetFolderPath();
    }
    ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, IDCANCEL, 0);
  }
  afx_msg LRESULT OnSelectFirst(WPARAM, LPARAM) {
    HWND list = FindListView(::GetParent(m_hWnd));
    if (list == nullptr) {
      events.push_back("no list view");
      ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    LVITEMW item{};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    return 0;
  }
  afx_msg void OnTimer(UINT_PTR) {
    events.push_back("timeout");
    ::PostMessageW(::GetParent(m_hWnd), WM_COMMAND, IDCANCEL, 0);
  }
  static BOOL CALLBACK MatchListView(HWND h, LPARAM out) {
    wchar_t name[64] = {};
    ::GetClassNameW(h, name, 64);
    if (wcscmp(name, L"SysListView32") != 0) return TRUE;
    *reinterpret_cast<HWND*>(out) = h;
    return FALSE;
  }
  static HWND FindListView(HWND dialog) {
    HWND found = nullptr;
    ::EnumChildWindows(dialog, &MatchListView, reinterpret_cast<LPARAM>(&found));
    return found;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNotedFileDialog, CFileDialog)
ON_MESSAGE(WM_APP, OnSelectFirst)
ON_WM_TIMER()
END_MESSAGE_MAP()

//! A folder of the temporary folder holding one drawing "a.dwg", removed with the drawing when it goes.
//! The file dialog makes the folder it shows the current directory, which cannot be removed: the
//! current directory of its making comes back first.
class TempFolderWithDrawing {
 public:
  TempFolderWithDrawing() {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    ::GetCurrentDirectoryW(MAX_PATH, m_current);
    m_folder.Format(u"%sKvFileDlg%u", CString(afx::U(temp)).GetString(),
                    static_cast<unsigned>(::GetCurrentProcessId()));
    ::CreateDirectoryW(afx::W(m_folder.GetString()), nullptr);
    HANDLE h = ::CreateFileW(afx::W(Drawing().GetString()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      ::WriteFile(h, "AC1032", 6, &written, nullptr);
      ::CloseHandle(h);
    }
  }
  ~TempFolderWithDrawing() {
    ::SetCurrentDirectoryW(m_current);
    ::DeleteFileW(afx::W(Drawing().GetString()));
    ::RemoveDirectoryW(afx::W(m_folder.GetString()));
  }
  TempFolderWithDrawing(const TempFolderWithDrawing&) = delete;
  TempFolderWithDrawing& operator=(const TempFolderWithDrawing&) = delete;

  const CString& Folder() const { return m_folder; }
  CString Drawing() const { return m_folder + u"\\a.dwg"; }

 private:
  CString m_folder;
  wchar_t m_current[MAX_PATH] = {};
};

TEST(CommonDialogs, ExplorerFileDialogWithTemplateNotifiesTheObject) {
  afx::test::UiFixture ui;
  const TempFolderWithDrawing scratch;
  const CString& folder = scratch.Folder();
  CNotedFileDialog dlg(TRUE, u"dwg", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ENABLETEMPLATE,
                       u"图形 (*.dwg)|*.dwg|所有文件 (*.*)|*.*||", &ui.host());
  dlg.m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_FILE_EXTRA);
  dlg.m_ofn.lpstrInitialDir = afx::W(folder.GetString());
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_GE(dlg.events.size(), 2u);
  EXPECT_EQ(dlg.events[0], "initdone");
  EXPECT_EQ(dlg.events[1], "selchange");
  EXPECT_TRUE(dlg.childTemplateUsed) << "the child dialog is template 4032";
  // While the dialog is open the paths come from it (Wine answers the folder for the path as well).
  EXPECT_EQ(dlg.folderAtSelection.CompareNoCase(folder), 0);
  EXPECT_EQ(dlg.pathAtSelection.Left(folder.GetLength()).CompareNoCase(folder), 0);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_TRUE(ui.host().IsWindowEnabled());
}

TEST(CommonDialogs, PrintDialogDefaultsFillBothBlocks) {
  afx::test::FilePrinter printer;
  ASSERT_TRUE(printer.available()) << CStringA(printer.error().ToUtf8()).GetString();
  CPrintDialog dlg(FALSE);
  ASSERT_TRUE(dlg.GetDefaults()) << "extended error " << ::CommDlgExtendedError();
  ASSERT_NE(dlg.m_pd.hDevMode, nullptr);
  ASSERT_NE(dlg.m_pd.hDevNames, nullptr);
  EXPECT_EQ(dlg.GetDeviceName(), printer.name());
  EXPECT_FALSE(dlg.GetDriverName().IsEmpty());
  LPDEVMODEW mode = dlg.GetDevMode();
  ASSERT_NE(mode, nullptr);
  EXPECT_GE(mode->dmSize, offsetof(DEVMODEW, dmFields));
  EXPECT_NE(mode->dmDeviceName[0], 0) << CStringA(CString(afx::U(mode->dmDeviceName)).ToUtf8()).GetString();
  EXPECT_EQ(dlg.m_pd.Flags & PD_RETURNDEFAULT, 0u) << "the flag is not left behind";
  // A second call refuses: the blocks are already there.
  EXPECT_FALSE(dlg.GetDefaults());
  ::GlobalFree(dlg.m_pd.hDevMode);
  ::GlobalFree(dlg.m_pd.hDevNames);
}

TEST(CommonDialogs, ScriptAnswersAndRecordsWithoutShowing) {
  afx::test::UiFixture ui;
  afx::test::CommonDialogScript script;
  script.file(u"C:\\data\\plan.dxf").color(RGB(1, 2, 3)).cancel(afx::test::CommonDialogScript::Kind::Color);
  script.print([](PRINTDLGW& pd) { pd.nCopies = 3; });

  CFileDialog save(FALSE, u"dxf", u"plan", OFN_OVERWRITEPROMPT | OFN_ENABLETEMPLATE, u"DXF (*.dxf)|*.dxf||",
                   &ui.host());
  save.m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_FILE_EXTRA);
  save.m_ofn.lpstrInitialDir = L"C:\\data";
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), CString(u"C:\\data\\plan.dxf"));
  EXPECT_EQ(save.GetFileName(), CString(u"plan.dxf"));
  EXPECT_EQ(save.GetFileExt(), CString(u"dxf"));
  EXPECT_EQ(save.GetFileTitle(), CString(u"plan"));
  EXPECT_EQ(save.GetFolderPath(), CString(u"C:\\data"));

  CColorDialog color(RGB(255, 0, 0), CC_FULLOPEN, &ui.host());
  ASSERT_EQ(color.DoModal(), IDOK);
  EXPECT_EQ(color.GetColor(), RGB(1, 2, 3));
  CColorDialog cancelled;
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

  CPrintDialog print(FALSE);
  ASSERT_EQ(print.DoModal(), IDOK);
  EXPECT_EQ(print.m_pd.nCopies, 3);

  using Kind = afx::test::CommonDialogScript::Kind;
  const auto& seen = script.seen();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].kind, Kind::File);
  EXPECT_FALSE(seen[0].open);
  EXPECT_EQ(seen[0].filter, CString(u"DXF (*.dxf)|*.dxf||"));
  EXPECT_EQ(seen[0].initialFolder, CString(u"C:\\data"));
  EXPECT_EQ(seen[0].fileName, CString(u"plan"));
  EXPECT_EQ(seen[0].defExt, CString(u"dxf"));
  EXPECT_EQ(seen[0].templateId, static_cast<UINT>(IDD_FILE_EXTRA));
  EXPECT_NE(seen[0].flags & OFN_EXPLORER, 0u);
  EXPECT_EQ(seen[1].kind, Kind::Color);
  EXPECT_EQ(seen[1].color, RGB(255, 0, 0));
  EXPECT_NE(seen[1].flags & CC_RGBINIT, 0u);
  EXPECT_EQ(seen[3].kind, Kind::Print);
}

}  // namespace
