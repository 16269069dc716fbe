// Dialogs under Wine with real windows, answered by the modal script: data exchange and validation,
// keyboard ending through pre-translation, the modal pieces in the order a plug-in dialog base uses them,
// templates through the resource chain, modeless child and in-memory templates, the standard resources,
// and a screenshot of a dialog checked by pixels.
#include "afx/win/afxdlg.h"
#include "afx/win/afxgdi.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxformat.h"
#include "afx/core/afxstate.h"

#include "afx/test/MessageBoxScript.h"
#include "afx/test/win/ModalScript.h"
#include "afx/test/win/UiFixture.h"

#include "data/ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using afx::test::ModalScript;

// The starting values of the members differ from what untouched controls would show, so a control
// that the exchange did not fill is noticed.
class CExchangeDlg : public CDialog {
 public:
  explicit CExchangeDlg(CWnd* parent = nullptr) : CDialog(IDD_EXCHANGE, parent) {}
  BOOL OnInitDialog() override {
    // The list is filled before the base call because that call runs the exchange, which selects
    // entry m_kind. With the list still empty, index 1 could not be selected.
    for (PCXSTR item : {u"line", u"arc", u"circle"})
      SendDlgItemMessage(IDC_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return CDialog::OnInitDialog();
  }
  // Runs in both directions: members to controls when the dialog opens, controls to members on OK.
  // Each DDV call directly follows the DDX call of its own control, because a failed check puts
  // the focus on the control exchanged last. A failure also ends the pass, so one attempt shows
  // one message and the later fields are not looked at.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_SCALE, m_scale);
    DDV_MinMaxDouble(dx, m_scale, 0.01, 10000);
    DDX_Text(dx, IDC_COUNT, m_count);
    DDV_MinMaxInt(dx, m_count, 1, 100);
    DDX_Check(dx, IDC_FLAG, m_flag);
    DDX_Radio(dx, IDC_RADIO_A, m_radio);
    DDX_CBIndex(dx, IDC_KIND, m_kind);
    DDX_Text(dx, IDC_NAME, m_name);
    DDV_MaxChars(dx, m_name, 5);
  }
  double m_scale = 1.5;
  int m_count = 3;
  // A three-state value: 2 is BST_INDETERMINATE, 1 is checked and 0 is unchecked.
  int m_flag = 2;
  int m_radio = 1;
  int m_kind = 1;
  CString m_name = u"n";
};

CString Text(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}

TEST(Dialog, ExchangeShowsMembersAndValidatesBeforeClosing) {
  afx::test::UiFixture ui;
  afx::test::MessageBoxScript boxes;
  // One message for each row of failing[] below, in the same order: 20000 is above the range, abc
  // is no number, 12x is no integer, 101 is above 100, and toolong has 7 characters where 5 are
  // allowed.
  boxes.expect(u"请输入一个介于 0.01 和 10000 之间的数字。", MB_ICONEXCLAMATION, IDOK)
      .expect(u"请输入一个数字。", MB_ICONEXCLAMATION, IDOK)
      .expect(u"请输入一个整数。", MB_ICONEXCLAMATION, IDOK)
      .expect(u"请输入一个介于 1 和 100 之间的整数。", MB_ICONEXCLAMATION, IDOK)
      .expect(u"请输入不超过 5 个字符。", MB_ICONEXCLAMATION, IDOK);
  ModalScript script;
  CExchangeDlg dlg(&ui.host());
  HWND shown = nullptr;
  script.expect(IDD_EXCHANGE, [&](CDialog& d) {
    // Kept for the owner check after DoModal, when the dialog's own m_hWnd is null again.
    shown = d.m_hWnd;
    EXPECT_EQ(Text(d, IDC_SCALE), CString(u"1.5"));
    EXPECT_EQ(Text(d, IDC_COUNT), CString(u"3"));
    EXPECT_EQ(d.SendDlgItemMessage(IDC_FLAG, BM_GETCHECK), BST_INDETERMINATE);
    EXPECT_EQ(d.SendDlgItemMessage(IDC_RADIO_B, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(d.SendDlgItemMessage(IDC_KIND, CB_GETCURSEL), 1);
    EXPECT_TRUE(d.IsWindowVisible());
    struct Attempt {
      PCXSTR scale, count, name;
    } failing[] = {{u"20000", u"3", u"n"},
                   {u"abc", u"3", u"n"},
                   {u" 0.01 ", u"12x", u"n"},
                   {u"2", u"101", u"n"},
                   {u"2", u"4", u"toolong"}};
    // Each row is typed over the previous one in the same open dialog. The third row's scale has
    // blanks around it and equals the lower limit; it has to pass, or the count's message would
    // not be reached.
    for (const Attempt& a : failing) {
      ModalScript::setText(d, IDC_SCALE, a.scale);
      ModalScript::setText(d, IDC_COUNT, a.count);
      ModalScript::setText(d, IDC_NAME, a.name);
      ModalScript::click(d, IDOK);
      EXPECT_TRUE(d.ContinueModal()) << "stays open";
    }
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, IDC_NAME));  // the failing control has the focus
    ModalScript::setText(d, IDC_SCALE, u" 0.01 ");
    ModalScript::setText(d, IDC_COUNT, u"+7");
    ModalScript::setText(d, IDC_NAME, u"abc");
    ModalScript::check(d, IDC_FLAG, BST_CHECKED);
    // Both buttons are set explicitly, so exactly one of them is checked when the exchange reads
    // the group.
    ModalScript::check(d, IDC_RADIO_A, BST_CHECKED);
    ModalScript::check(d, IDC_RADIO_B, BST_UNCHECKED);
    ModalScript::selectCombo(d, IDC_KIND, 2);
    ModalScript::click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(boxes.pending(), 0u);
  // Stops the test here on a wrong count, since boxes()[0] is read next.
  ASSERT_EQ(boxes.boxes().size(), 5u);
  EXPECT_EQ(boxes.boxes()[0].owner, shown);  // the validation message belongs to the dialog
  EXPECT_EQ(dlg.m_scale, 0.01);
  EXPECT_EQ(dlg.m_count, 7);
  EXPECT_EQ(dlg.m_flag, 1);
  EXPECT_EQ(dlg.m_radio, 0);
  EXPECT_EQ(dlg.m_kind, 2);
  EXPECT_EQ(dlg.m_name, CString(u"abc"));
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  // The modal run disabled the host window, and ending it must enable the window again.
  EXPECT_TRUE(ui.host().IsWindowEnabled());
}

// The range of a scale dialog: which values keep it open.
TEST(Dialog, RangeBoundsTable) {
  afx::test::UiFixture ui;
  // Both limits belong to the range, and exponents are understood: 1e4 is 10000 and passes, 1e5 is
  // 100000 and fails.
  struct Case {
    PCXSTR text;
    bool accepted;
  } cases[] = {{u"0.001", false}, {u"20000", false}, {u"0.01", true},
               {u"10000", true},  {u"1e4", true},    {u"1e5", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(afx::ToMulti(CString(c.text), CP_UTF8)).GetString());
    afx::test::MessageBoxScript boxes;
    // An accepted row expects no message. The text is only the middle part of the full message
    // used in the test above.
    if (!c.accepted) boxes.expect(u"0.01 和 10000", MB_ICONEXCLAMATION, IDOK);
    ModalScript script;
    CExchangeDlg dlg(&ui.host());
    script.expect(IDD_EXCHANGE, [&](CDialog& d) {
      ModalScript::setText(d, IDC_SCALE, c.text);
      ModalScript::click(d, IDOK);
      // A refused OK leaves the dialog running, and without this Cancel DoModal would not return.
      // After an accepted OK the click is skipped, so the result tells the two cases apart.
      if (d.ContinueModal()) ModalScript::click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), c.accepted ? IDOK : IDCANCEL);
  }
}

TEST(Dialog, EnterAndEscapeEndTheDialogThroughPreTranslation) {
  afx::test::UiFixture ui;
  ModalScript script;
  // The focus is in an edit control, which would otherwise receive the key itself. Pre-translation
  // has to turn Enter into IDOK, and Escape into IDCANCEL in the second handler.
  script.expect(IDD_EXCHANGE, [](CDialog& d) {
    ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_NAME));
    ModalScript::pressKey(VK_RETURN);
  });
  script.expect(IDD_EXCHANGE, [](CDialog& d) {
    ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_NAME));
    ModalScript::pressKey(VK_ESCAPE);
  });
  // The handlers are used in the order they were added, so the first dialog run gets Enter and the
  // second gets Escape.
  CExchangeDlg first(&ui.host()), second(&ui.host());
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_EQ(second.DoModal(), IDCANCEL);
}

// A dialog base that runs modally from the protected pieces and also disables the main frame.
std::vector<std::string>* g_enableLog = nullptr;
class CLoggedFrame : public CFrameWnd {
 public:
  explicit CLoggedFrame(std::string name) : m_name(std::move(name)) {}
  // EnableWindow sends WM_ENABLE before it returns, and only when the state changes, so the log
  // holds real changes in the order of the calls. Nothing is logged while g_enableLog is null.
  afx_msg void OnEnable(BOOL on) {
    if (g_enableLog) g_enableLog->push_back(m_name + (on ? " on" : " off"));
  }
  DECLARE_MESSAGE_MAP()

 private:
  std::string m_name;
};
BEGIN_MESSAGE_MAP(CLoggedFrame, CFrameWnd)
ON_WM_ENABLE()
END_MESSAGE_MAP()

class CPluginDialog : public CDialog {
 public:
  CPluginDialog(UINT id, CWnd* parent) : CDialog(id, parent) {}
  // Does by hand what a modal run consists of: find the template, disable the owner and the main
  // frame, create the dialog, loop, hide it, enable both windows, destroy it. A missing template
  // returns -1 before any window has been touched.
  INT_PTR DoModal() override {
    HINSTANCE inst = nullptr;
    LPCDLGTEMPLATEW t = FindTemplate(&inst);
    if (t == nullptr) return -1;
    HWND owner = PreModal();
    // As in MFC, PreModal leaves the window creation hook set, and CreateDlgIndirect sets its own,
    // so the first one is taken off here.
    AfxUnhookWindowCreate();
    // These remember what this call itself disabled. A window that was already disabled is not
    // enabled at the end.
    bool ownerOff = false, mainOff = false;
    CWnd* main = nullptr;
    if (owner && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner)) {
      ::EnableWindow(owner, FALSE);
      ownerOff = true;
      main = AfxGetMainWnd();
      // When the owner is the main frame, it has just been disabled, so this test fails and it is
      // not handled twice.
      if (main && main->IsFrameWnd() && main->IsWindowEnabled()) {
        main->EnableWindow(FALSE);
        mainOff = true;
      }
    }
    // Set before creation, because EndDialog may be called as early as OnInitDialog and clears the
    // flag. ContinueModal is then false and the loop is not entered.
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateDlgIndirect(t, FromHandle(owner), inst) && ContinueModal()) RunModalLoop(MLF_SHOWONIDLE);
    // The handle is null when creation failed; the enabling below has to happen in that case too.
    if (m_hWnd)
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // The windows are enabled while the hidden dialog still exists. If it were destroyed first,
    // the system would find its owner disabled and could activate some other window.
    if (mainOff) main->EnableWindow(TRUE);
    if (ownerOff) ::EnableWindow(owner, TRUE);
    DestroyWindow();
    PostModal();
    return m_nModalResult;
  }
};

TEST(Dialog, ModalPiecesDisableOwnerAndMainWindowInOrder) {
  afx::test::UiFixture ui;
  std::vector<std::string> log;
  CLoggedFrame main("main"), owner("owner");
  ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
  ASSERT_TRUE(owner.CreateEx(0, nullptr, u"owner", WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, nullptr, nullptr));
  // AfxGetMainWnd finds the frame through this pointer. It is cleared again below because the
  // frame is a local of this test.
  AfxGetThread()->m_pMainWnd = &main;
  // Switched on only after both frames exist and off before they are destroyed, so the log covers
  // the modal run alone.
  g_enableLog = &log;
  ModalScript script;
  script.expect(IDD_EXCHANGE, [&](CDialog& d) {
    log.push_back("shown");
    EXPECT_FALSE(owner.IsWindowEnabled());
    EXPECT_FALSE(main.IsWindowEnabled());
    EXPECT_EQ(::GetWindow(d.m_hWnd, GW_OWNER), owner.m_hWnd);
    ModalScript::click(d, IDCANCEL);
  });
  CPluginDialog dlg(IDD_EXCHANGE, &owner);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  g_enableLog = nullptr;
  AfxGetThread()->m_pMainWnd = nullptr;
  // The main frame is enabled first and the owner last, the reverse of disabling. "shown" in the
  // middle proves that both were off while the dialog was up.
  EXPECT_EQ(log, (std::vector<std::string>{"owner off", "main off", "shown", "main on", "owner on"}));
  EXPECT_EQ(dlg.m_hWndTop, nullptr);
}

TEST(Dialog, TemplateOfThePushedResourceModuleWins) {
  afx::test::UiFixture ui;
  HMODULE plugin = ::LoadLibraryW(L"KvAfxWinTestRes.dll");
  ASSERT_NE(plugin, nullptr);
  std::vector<CString> captions;
  ModalScript script;
  // Both modules hold a template with the same id, and only the caption tells which of them was
  // used.
  auto record = [&](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    captions.push_back(caption);
    ModalScript::click(d, IDOK);
  };
  script.expect(IDD_EXCHANGE, record).expect(IDD_EXCHANGE, record);
  // Restored before the second dialog, which must find the program's own template, and before the
  // library is freed, so the handle does not point to an unloaded module.
  const HINSTANCE saved = AfxGetResourceHandle();
  AfxSetResourceHandle(plugin);
  CDialog fromPlugin(IDD_EXCHANGE, &ui.host());
  EXPECT_EQ(fromPlugin.DoModal(), IDOK);
  AfxSetResourceHandle(saved);
  CDialog fromProgram(IDD_EXCHANGE, &ui.host());
  fromProgram.DoModal();
  EXPECT_EQ(captions, (std::vector<CString>{u"Plugin", u"Core"}));
  ::FreeLibrary(plugin);
  // No module has a template with this id, so DoModal reports -1 and needs no script entry.
  CDialog missing(4242, &ui.host());
  EXPECT_EQ(missing.DoModal(), -1);
}

class CChildDlg : public CDialog {
 public:
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_NAME, m_name); }
  CString m_name = u"child";
};

TEST(Dialog, ModelessChildAndStandardResources) {
  afx::test::UiFixture ui;
  CChildDlg child;
  ASSERT_TRUE(child.Create(IDD_CHILD, &ui.host()));
  EXPECT_TRUE(child.GetStyle() & WS_CHILD);
  EXPECT_EQ(::GetParent(child.m_hWnd), ui.host().m_hWnd);
  EXPECT_EQ(Text(child, IDC_NAME), CString(u"child"));  // OnInitDialog exchanged the member
  child.SetDlgItemText(IDC_NAME, u"edited");
  // Called without an argument, UpdateData reads the controls into the members, the opposite of
  // the pass made at creation.
  EXPECT_TRUE(child.UpdateData());
  EXPECT_EQ(child.m_name, CString(u"edited"));
  CDialog none;
  EXPECT_FALSE(none.Create(4242, &ui.host()));

  CString page;
  EXPECT_TRUE(AfxLoadStringFromChain(AFX_IDS_PRINTPAGENUM, page));
  EXPECT_EQ(page, CString(u"第 %u 页"));
  CString onPort;
  // The text replaces the %1 in the loaded string.
  AfxFormatString1(onPort, AFX_IDS_PRINTONPORT, u"LPT1:");
  EXPECT_EQ(onPort, CString(u"在 LPT1: 上"));
  CDialog printing;
  ASSERT_TRUE(printing.Create(AFX_IDD_PRINTDLG, &ui.host()));
  for (int id :
       {AFX_IDC_PRINT_DOCNAME, AFX_IDC_PRINT_PRINTERNAME, AFX_IDC_PRINT_PORTNAME, AFX_IDC_PRINT_PAGENUM, IDCANCEL}) {
    EXPECT_NE(printing.GetDlgItem(id), nullptr) << id;
  }
  printing.ShowWindow(SW_SHOW);
  printing.EndDialog(IDCANCEL);  // modeless: hidden, not destroyed
  EXPECT_FALSE(printing.IsWindowVisible());
  EXPECT_NE(printing.m_hWnd, nullptr);
}

// An in-memory template: one button, ended by Escape.
TEST(Dialog, InMemoryTemplate) {
  afx::test::UiFixture ui;
  // A DLGTEMPLATE has to start on a DWORD boundary. The zeros supply the fields not set below,
  // such as position and extended style.
  alignas(4) WORD buffer[64] = {};
  auto* t = reinterpret_cast<DLGTEMPLATE*>(buffer);
  // Without DS_SETFONT no font size or name follows the title, so the items come next.
  t->style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t->cdit = 1;
  t->cx = 100;
  t->cy = 40;
  WORD* p = reinterpret_cast<WORD*>(t + 1);
  *p++ = 0;  // no menu
  *p++ = 0;  // default class
  *p++ = 0;  // no title
  // Each item starts on a DWORD boundary. The 18-byte header and three words make 24, which stays
  // as it is; 26 would become 28.
  p = reinterpret_cast<WORD*>((reinterpret_cast<ULONG_PTR>(p) + 3) & ~ULONG_PTR(3));
  auto* item = reinterpret_cast<DLGITEMTEMPLATE*>(p);
  item->style = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;
  item->x = 10;
  item->y = 10;
  item->cx = 40;
  item->cy = 14;
  item->id = IDOK;
  // 0xFFFF says that the next word is the number of a predefined class and not the start of a
  // class name.
  p = reinterpret_cast<WORD*>(item + 1);
  *p++ = 0xFFFF;
  *p++ = 0x0080;  // button
  *p++ = 0;       // no text
  *p++ = 0;       // no creation data
  CDialog dlg;
  // The buffer is declared before the dialog and so outlives it.
  ASSERT_TRUE(dlg.InitModalIndirect(t, &ui.host()));
  ModalScript script;
  // A template from memory has no resource id, so the script expects 0. Escape gives IDCANCEL
  // although the template has no Cancel button.
  script.expect(0, [](CDialog&) { ModalScript::pressKey(VK_ESCAPE); });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// --- A screenshot of a shown dialog, read back from the X server through the screen DC.
class CPictureDlg : public CDialog {
 public:
  CPictureDlg() : CDialog(IDD_PICTURE), m_red(RGB(255, 0, 0)) {}
  // The returned brush fills the swatch's background, and the background colour covers the area
  // behind any text. The brush is a member because the system still paints with it after the
  // handler has returned.
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
    if (type == CTLCOLOR_STATIC && wnd->GetDlgCtrlID() == IDC_SWATCH) {
      dc->SetBkColor(RGB(255, 0, 0));
      return m_red;
    }
    return CDialog::OnCtlColor(dc, wnd, type);
  }
  DECLARE_MESSAGE_MAP()

 private:
  CBrush m_red;
};
BEGIN_MESSAGE_MAP(CPictureDlg, CDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(Dialog, ScreenshotShowsTheDialogByPixels) {
  afx::test::UiFixture ui;
  ModalScript script;
  CPictureDlg dlg;
  script.expect(IDD_PICTURE, [&](CDialog& d) {
    // Kept on top so that no other window covers the area copied from the screen. The zero size is
    // ignored because of SWP_NOSIZE.
    d.SetWindowPos(&CWnd::wndTopMost, 20, 20, 0, 0, SWP_NOSIZE);
    CRect win;
    d.GetWindowRect(&win);
    CDibDC shot;
    ASSERT_TRUE(shot.Create(win.Width(), win.Height()));
    // Gives the centre of a control in the shot's coordinates: both rectangles are in screen
    // coordinates, so the window's corner is subtracted.
    auto at = [&](int id) {
      CRect r;
      d.GetDlgItem(id)->GetWindowRect(&r);
      return CPoint(r.CenterPoint().x - win.left, r.CenterPoint().y - win.top);
    };
    auto pixel = [&](CPoint p) { return shot.GetPixel(p.x, p.y); };
    // The screen shows the window once the display server has drawn it, which on a loaded machine
    // may take a while after the repaint: the shot is taken again (for up to two seconds) until the
    // swatch shows.
    for (int attempt = 0; attempt < 100; ++attempt) {
      d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
      ::GdiFlush();
      {
        // A client DC of no window covers the whole screen, hence win.left and win.top as the
        // source position. The block releases it before the wait.
        CClientDC screen(nullptr);
        ASSERT_TRUE(shot.BitBlt(0, 0, win.Width(), win.Height(), &screen, win.left, win.top, SRCCOPY));
      }
      ::GdiFlush();
      if (pixel(at(IDC_SWATCH)) == RGB(255, 0, 0)) break;
      MSG msg;
      // The modal loop stands still while this handler runs, so waiting messages are dispatched
      // here.
      while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
      ::Sleep(20);
    }
    EXPECT_EQ(pixel(at(IDC_SWATCH)), RGB(255, 0, 0)) << "swatch painted by the dialog's colour handler";
    CRect field;
    d.GetDlgItem(IDC_FIELD)->GetWindowRect(&field);
    // Right of the middle: the focused edit's caret sits at its left.
    EXPECT_EQ(shot.GetPixel(field.right - 6 - win.left, field.CenterPoint().y - win.top), ::GetSysColor(COLOR_WINDOW));
    CRect client;
    d.GetClientRect(&client);
    d.ClientToScreen(&client);
    // Three pixels in from the lower left corner of the client area, where the dialog's plain
    // background shows.
    EXPECT_EQ(shot.GetPixel(client.left + 3 - win.left, client.bottom - 3 - win.top), ::GetSysColor(COLOR_BTNFACE));
    // Counting over the whole window finds red outside the swatch as well as gaps within it, which
    // the single probe at its centre would miss.
    int red = 0;
    for (int y = 0; y < shot.Height(); ++y) {
      for (int x = 0; x < shot.Width(); ++x) red += shot.GetPixel(x, y) == RGB(255, 0, 0);
    }
    CRect sw;
    d.GetDlgItem(IDC_SWATCH)->GetWindowRect(&sw);
    EXPECT_EQ(red, sw.Width() * sw.Height()) << "red exactly where the swatch is";
    ModalScript::click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
