// The exported multi-line text editor on the real rich-edit control: the table of contents loaded and
// written back, an edit that changes the entity's contents, Tab as a character, the parent told of
// releases, and shape fonts kept through the control's own character formats.
#include "control/commands/win/KvMTextEdit.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/runtime/ArxData.h"

#include "afx/test/win/UiFixture.h"

#include "tests/control/commands/CommandsTestKit.h"
#include "tests/control/commands/MTextCases.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/TextTestKit.h"

#include <map>
#include <memory>

namespace {

//! A parent that counts the editor's notification.
class RecordingParent : public CWnd {
 public:
  int notified = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == 4576) {
      ++notified;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class MTextEditTest : public CommandsTestFixture {
 protected:
  static void SetUpTestSuite() {
    CommandsTestFixture::SetUpTestSuite();
    ArxData::current()->initialise();
  }
  void SetUp() override {
    CommandsTestFixture::SetUp();
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(
        m_parent.CreateEx(0, cls, u"Editor host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    CommandsTestFixture::TearDown();
  }

  //! A new editor on the parent, with the default face "Tahoma" as the property dialog sets it.
  std::unique_ptr<KvMTextEdit> Editor() {
    auto edit = std::make_unique<KvMTextEdit>();
    EXPECT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 380, 260), &m_parent, 100));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_FACE | CFM_SIZE;
    format.yHeight = 200;
    wcscpy(format.szFaceName, L"Tahoma");
    edit->SetDefaultCharFormat(format);
    return edit;
  }

  KcDbObjectId MText(const XCHAR* contents) {
    auto* mtext = new KcDbMText();
    mtext->setTextHeight(2.5);
    mtext->setContents(contents);
    return kvtest::appendEntity(Db()->currentSpaceId(), mtext);
  }

  static CString Shown(KvMTextEdit& edit) {
    CWnd* window = edit.Window();
    const int n = window->GetWindowTextLength();
    CString text;
    window->GetWindowText(text);
    text.Replace(u"\r\n", u"\r");
    (void)n;
    return text;
  }

  RecordingParent m_parent;
};

TEST_F(MTextEditTest, ContentsRoundTripThroughTheControl) {
  for (const kvtest::MTextCase& c : kvtest::MTextCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<KvMTextEdit> edit = Editor();
    KcDbObjectPointer<KcDbMText> mtext(MText(c.contents), KcDb::kForRead);
    std::map<long, double> heights;
    EXPECT_EQ(edit->InitData(mtext.object(), heights), 0);
    EXPECT_EQ(kvtest::narrow(Shown(*edit).GetString()), c.shown);
    double height = 0.0;
    const CString written = edit->GetMTextString(u"Tahoma", heights, height);
    EXPECT_EQ(kvtest::narrow(written.GetString()), kvtest::narrow(c.written ? c.written : c.contents));
    EXPECT_EQ(written, CString(c.written ? c.written : c.contents));
    EXPECT_DOUBLE_EQ(height, c.base);
  }
}

// Load a text, edit it as a user would (type, make a word bold), and write the entity's contents back.
TEST_F(MTextEditTest, AnEditChangesTheEntitysContents) {
  std::unique_ptr<KvMTextEdit> edit = Editor();
  const KcDbObjectId id = MText(u"One\\PTwo");
  std::map<long, double> heights;
  {
    KcDbObjectPointer<KcDbMText> mtext(id, KcDb::kForRead);
    edit->InitData(mtext.object(), heights);
  }
  CWnd* window = edit->Window();
  ASSERT_NE(window, nullptr);
  edit->SetSel(1000, 1000);
  for (wchar_t ch : {L'!', L'\\'}) {
    window->SendMessage(WM_CHAR, ch, 1);
  }
  window->SendMessage(WM_KEYDOWN, VK_TAB, 1);
  window->SendMessage(WM_KEYUP, VK_TAB, 1);
  EXPECT_EQ(m_parent.notified, 1);
  edit->SetSel(0, 3);
  CHARFORMAT2W bold{};
  bold.cbSize = sizeof bold;
  bold.dwMask = CFM_BOLD;
  bold.dwEffects = CFE_BOLD;
  edit->SetSelectionCharFormat(bold);
  double height = 0.0;
  {
    KcDbObjectPointer<KcDbMText> mtext(id, KcDb::kForRead);
    const CString written = edit->GetMTextString(u"Tahoma", heights, height);
    KcDbObjectPointer<KcDbMText> writable(id, KcDb::kForWrite);
    writable->setContents(written.GetString());
  }
  KcDbObjectPointer<KcDbMText> changed(id, KcDb::kForRead);
  const std::string contents = kvtest::narrow(changed->contents().GetString());
  EXPECT_EQ(contents.rfind("{\\fTahoma|b1|i0|c", 0), 0u) << contents;
  EXPECT_NE(contents.find(";One}\\PTwo!\\\\\t"), std::string::npos) << contents;
  EXPECT_DOUBLE_EQ(height, 2.5);
}

// Shape fonts through the control's own formats: shown as "Arial", read back by name; a format without
// a face leaves the marks; colours by layer keep their flag.
TEST_F(MTextEditTest, ShapeFontsAndColoursLiveInTheControlsFormats) {
  std::unique_ptr<KvMTextEdit> edit = Editor();
  KcDbObjectPointer<KcDbMText> mtext(MText(u"ab"), KcDb::kForRead);
  std::map<long, double> heights;
  edit->InitData(mtext.object(), heights);
  auto setFace = [&](long at, const wchar_t* face) {
    edit->SetSel(at, at + 1);
    CHARFORMAT2W f{};
    f.cbSize = sizeof f;
    f.dwMask = CFM_FACE;
    wcscpy(f.szFaceName, face);
    edit->SetSelectionCharFormat(f);
  };
  setFace(0, L"txt.shx");
  setFace(1, L"gbcbig.shx");
  CHARFORMAT2W read{};
  read.cbSize = sizeof read;
  edit->SetSel(1, 2);
  edit->GetSelectionCharFormat(read);
  EXPECT_EQ(std::wstring(read.szFaceName), L"gbcbig.shx");
  EXPECT_EQ(read.sStyle & 0x3F, 3);
  KcCmColor red;
  red.setColorIndex(1);
  edit->SetTextColor(red);
  EXPECT_EQ(edit->GetTextColor().colorIndex(), 1);
  edit->SetTextColor(KcCmColor());
  EXPECT_TRUE(edit->GetTextColor().isByLayer());
  edit->GetSelectionCharFormat(read);
  EXPECT_EQ(std::wstring(read.szFaceName), L"gbcbig.shx");
  double height = 0.0;
  const CString written = edit->GetMTextString(u"Tahoma", heights, height);
  EXPECT_NE(written.Find(u"\\Ftxt.shx|i0;"), -1) << kvtest::narrow(written.GetString());
  EXPECT_NE(written.Find(u"\\Fgbcbig.shx|i0;"), -1) << kvtest::narrow(written.GetString());
}

// A caller that gives the editor a shape font as its default face before loading the text (the
// multi-line text dialog does) gets typed text in that font: loading sets the default colour and
// must keep the shape font's number beside it.
TEST_F(MTextEditTest, TypedTextKeepsTheDefaultShapeFontThroughLoading) {
  for (const XCHAR* contents : {u"", u"ab"}) {
    SCOPED_TRACE(kvtest::narrow(contents));
    std::unique_ptr<KvMTextEdit> edit = Editor();
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_FACE;
    wcscpy(format.szFaceName, L"txt.shx");
    edit->SetSel(0, -1);
    edit->SetSelectionCharFormat(format);
    edit->SetDefaultCharFormat(format);
    KcDbObjectPointer<KcDbMText> mtext(MText(contents), KcDb::kForRead);
    std::map<long, double> heights;
    edit->InitData(mtext.object(), heights);
    edit->SetSel(1000, 1000);
    for (wchar_t ch : {L'x', L'y'}) {
      edit->Window()->SendMessage(WM_CHAR, ch, 1);
    }
    double height = 0.0;
    const CString written = edit->GetMTextString(u"txt.shx", heights, height);
    EXPECT_EQ(kvtest::narrow(written.GetString()), kvtest::narrow(contents) + "xy");
  }
}

}  // namespace
