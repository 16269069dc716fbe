// "KvET_DrawComment" and "KvET_DrawCircleComment" from their command strings: the text typed in the
// plug-in's text dialog (under Wine the real dialog of the module's template 1002, answered by the
// modal script), then the two picks through the real prompts. Cancelling the dialog or a pick adds
// nothing; an empty text is refused with its message; the comment text style is made once. Natively
// there are no dialogs: the commands end as cancelled. Also the scale and password dialogs over the
// module's templates 1005 and 1006.
#include "tests/plugins/expresstools/CommandFixture.h"

#include "plugins/expresstools/ExpressToolsDialogs.h"

#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableIterator.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbText.h"

#if defined(_WIN32)
#  include "plugins/expresstools/win/CInTextDialog.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"

#  include <windows.h>
#endif

#include <string>
#include <vector>

namespace {

// Sets the current colour to green (index 3) before the tests run, so a comment that comes out red
// (index 1) cannot have taken its colour from the drawing. The two helpers read the text style
// table: one counts its records, so a test can show that a second run adds none, the other looks
// up the style the commands file under "CommentTextStyle".
class CommentCommandTest : public ExpressCommandFixture {
 protected:
  void SetUp() override {
    // The base set-up must come first: Db() reaches the drawing through the control that it
    // creates.
    ExpressCommandFixture::SetUp();
    KcCmColor green;
    green.setColorIndex(3);
    Db().setCecolor(green);
  }
  //! The drawing's text style records.
  int TextStyleCount() {
    KcDbSymbolTablePointer<KcDbTextStyleTable> styles(&Db(), KcDb::kForRead);
    KcDbTextStyleTableIterator* walk = nullptr;
    // The open status is tested first, because the table may only be used through the pointer once
    // it is open. A failure gives -1, which no real count can equal.
    if (styles.openStatus() != Kcad::eOk || styles->newIterator(walk) != Kcad::eOk) {
      return -1;
    }
    int count = 0;
    for (; !walk->done(); walk->step()) {
      ++count;
    }
    // newIterator hands over an iterator that the caller owns, so it is deleted here; the table
    // itself is closed when its smart pointer leaves scope.
    delete walk;
    return count;
  }
  KcDbObjectId CommentStyle() {
    // The id starts null and getAt fills it in. A caller that compares it with another id should
    // also check for null, as the first test does, since two null ids would compare equal.
    KcDbObjectId style;
    KcDbSymbolTablePointer<KcDbTextStyleTable> styles(&Db(), KcDb::kForRead);
    styles->getAt(u"CommentTextStyle", style);
    return style;
  }
};

TEST_F(CommentCommandTest, TheTypedTextAndTwoPicksPlaceTheComment) {
  // Ten texts of heights 1 to 10: the lowest and the highest are left out, the mean of 2 to 9 is 5.5.
  for (int i = 1; i <= 10; ++i) {
    Add(new KcDbText(KcGePoint3d(i * 20.0, 200, 0), u"t", KcDbObjectId(), i, 0.0));
  }
#if defined(_WIN32)
  afx::test::ModalScript dialogs;
  // The answer has to be queued before Run, because the dialog opens and closes inside the command
  // and Run returns only afterwards. The lambda plays the user while the dialog is open.
  dialogs.expect(CInTextDialog::kTemplate, [](CDialog& dlg) {
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, CString(u"输入批注文字")) << "no language table: the template's caption";
    CString typed;
    dlg.GetDlgItemText(1000, typed);
    EXPECT_TRUE(typed.IsEmpty()) << "the text starts empty";
    afx::test::ModalScript::setText(dlg, 1000, u"看这里");
    afx::test::ModalScript::click(dlg, IDOK);
  });
  // The first pick becomes the base point and the second the text point. A third prompt would run
  // past the script's end and turn Run's answer to false.
  EXPECT_TRUE(Run(u"KvET_DrawComment", [](KvScriptedInput& s) { s.Type(u"1,2").Type(u"11,7"); }));
  const std::vector<KcDbObjectId> comments = Comments();
  ASSERT_EQ(comments.size(), 1u);
  KcDbObjectPointer<KvCommentEntity> comment(comments[0], KcDb::kForRead);
  EXPECT_TRUE(kvtest::samePoint(comment->basePoint(), {1, 2, 0}));
  EXPECT_TRUE(kvtest::samePoint(comment->textPoint(), {11, 7, 0}));
  EXPECT_EQ(comment->text(), CString(u"看这里"));
  EXPECT_DOUBLE_EQ(comment->textHeight(), 5.5);
  EXPECT_EQ(comment->frameKind(), 2) << "a circle frame";
  // The frame kind and the circle flag are separate: kind 2 puts a circle frame around the base
  // point of an ordinary comment, while the flag replaces the whole drawing with one circle.
  EXPECT_FALSE(comment->isCircle());
  EXPECT_FALSE(comment->textStyleId().isNull());
  EXPECT_EQ(comment->textStyleId(), CommentStyle());
  // One entry means that the command opened its dialog once and showed no other scripted dialog.
  EXPECT_EQ(dialogs.seen(), (std::vector<UINT>{1002}));
#else
  // The dialog answers as cancelled: the picks are never asked for and nothing is added.
  EXPECT_TRUE(Run(u"KvET_DrawComment", [](KvScriptedInput&) {}));
  // With an empty script, the first prompt would already reach the closing call and make Run
  // false. True therefore shows that the command ended before asking for a pick.
  EXPECT_TRUE(Run(u"KvET_DrawCircleComment", [](KvScriptedInput&) {}));
  EXPECT_TRUE(Comments().empty());
#endif
}

#if defined(_WIN32)

TEST_F(CommentCommandTest, TheDialogOrAPickCancelledOrAnEmptyTextAddNothing) {
  afx::test::ModalScript dialogs;
  afx::test::MessageBoxScript boxes;
  dialogs.expect(CInTextDialog::kTemplate, [](CDialog& dlg) {
    // A text is typed before cancelling, so a command that ignored the dialog's result would have
    // something to place and the final check for no comments would catch it.
    afx::test::ModalScript::setText(dlg, 1000, u"不要");
    afx::test::ModalScript::click(dlg, IDCANCEL);
  });
  EXPECT_TRUE(Run(u"KvET_DrawComment", [](KvScriptedInput&) {})) << "no pick is asked for";

  // OK is clicked with the field untouched, which gives the empty text. The message box script
  // must be filled before Run too, as the box also appears inside the command.
  dialogs.expect(CInTextDialog::kTemplate, [](CDialog& dlg) { afx::test::ModalScript::click(dlg, IDOK); });
  boxes.expect(u"注释的文字内容为空", 0, IDOK);
  EXPECT_TRUE(Run(u"KvET_DrawComment", [](KvScriptedInput&) {}));
  EXPECT_EQ(boxes.pending(), 0u);

  // Both commands are broken off at either pick. The run with one point given matters most:
  // nothing may stay in the drawing from a comment that has a base point but no text point.
  for (const XCHAR* command : {u"KvET_DrawComment", u"KvET_DrawCircleComment"}) {
    dialogs.expect(CInTextDialog::kTemplate, [](CDialog& dlg) {
      afx::test::ModalScript::setText(dlg, 1000, u"取消");
      afx::test::ModalScript::click(dlg, IDOK);
    });
    EXPECT_TRUE(Run(command, [](KvScriptedInput& s) { s.Type(u"1,2").Esc(); })) << "at the second pick";
    dialogs.expect(CInTextDialog::kTemplate, [](CDialog& dlg) {
      afx::test::ModalScript::setText(dlg, 1000, u"取消");
      afx::test::ModalScript::click(dlg, IDOK);
    });
    EXPECT_TRUE(Run(command, [](KvScriptedInput& s) { s.Esc(); })) << "at the first pick";
  }
  EXPECT_TRUE(Comments().empty());
  // One cancelled dialog, one with an empty text, and two commands with two runs each: 1 + 1 + 2 *
  // 2 = 6. Fewer would mean that a run ended before its dialog.
  EXPECT_EQ(dialogs.seen().size(), 6u);
}

TEST_F(CommentCommandTest, TheCircleCommentIsRedAndFifteenHighAndTheTextStyleIsMadeOnce) {
  // The single text of height 2 separates the two commands: the ordinary comment takes its height
  // from it, while the circle comment stays at 15.
  Add(new KcDbText(KcGePoint3d(0, 0, 0), u"t", KcDbObjectId(), 2.0, 0.0));
  afx::test::ModalScript dialogs;
  // Builds a dialog answer for a given text. The inner lambda keeps only the pointer, which is
  // enough here because the callers pass string literals, and these outlive the dialog.
  const auto type = [](const XCHAR* text) {
    return [text](CDialog& dlg) {
      afx::test::ModalScript::setText(dlg, 1000, text);
      afx::test::ModalScript::click(dlg, IDOK);
    };
  };
  dialogs.expect(CInTextDialog::kTemplate, type(u"圆"));
  EXPECT_TRUE(Run(u"KvET_DrawCircleComment", [](KvScriptedInput& s) { s.Type(u"50,50").Type(u"53,54"); }));
  // Counted after the first run, when "CommentTextStyle" is already in the table. A count taken
  // before it would differ by one even though the second run adds nothing.
  const int styles = TextStyleCount();
  dialogs.expect(CInTextDialog::kTemplate, type(u"第二个"));
  EXPECT_TRUE(Run(u"KvET_DrawComment", [](KvScriptedInput& s) { s.Type(u"10,10").Type(u"20,20"); }));
  EXPECT_EQ(TextStyleCount(), styles) << "the second run finds \"CommentTextStyle\"";

  const std::vector<KcDbObjectId> comments = Comments();
  ASSERT_EQ(comments.size(), 2u);
  // The flag, not the position in the list, tells which comment is which. The temporary pointer
  // closes the entity again at the end of this statement, before it is reopened below.
  const bool circleFirst = KcDbObjectPointer<KvCommentEntity>(comments[0], KcDb::kForRead)->isCircle();
  const KcDbObjectId circleId = comments[circleFirst ? 0 : 1];
  KcDbObjectPointer<KvCommentEntity> circle(circleId, KcDb::kForRead);
  EXPECT_TRUE(circle->isCircle());
  EXPECT_EQ(circle->colorIndex(), 1) << "whatever the current colour";
  EXPECT_EQ(circle->textHeight(), 15.0);
  EXPECT_EQ(circle->text(), CString(u"圆"));
  // Only the circle is drawn: centre the first pick, the second on its rim (radius 5).
  EXPECT_EQ(kvtest::textLines(kvtest::drawText(Db(), circleId), true),
            (std::vector<std::string>{"circle c=(50,50,0) r=5"}));
  KcDbObjectPointer<KvCommentEntity> plain(comments[circleFirst ? 1 : 0], KcDb::kForRead);
  EXPECT_DOUBLE_EQ(plain->textHeight(), 2.0) << "one text: its height";
  EXPECT_EQ(plain->textStyleId(), circle->textStyleId());
  EXPECT_EQ(plain->textStyleId(), CommentStyle());
  const XCHAR* typeface = nullptr;
  // The variables start with values other than the expected ones (true against false, 0 against 1
  // and 32), so the checks below pass only if _font really wrote them.
  bool bold = true;
  bool italic = true;
  std::int32_t charset = 0;
  std::int32_t pitch = 0;
  KcDbObjectPointer<KcDbTextStyleTableRecord> style(CommentStyle(), KcDb::kForRead);
  ASSERT_EQ(style.openStatus(), Kcad::eOk);
  style->_font(typeface, bold, italic, charset, pitch);
  EXPECT_EQ(CString(typeface), CString(u"黑体"));
  EXPECT_FALSE(bold || italic);
  EXPECT_EQ(charset, 1);
  EXPECT_EQ(pitch, 32);
}

// With no text in the drawing there is no height to average, so the ordinary comment falls back to
// 15, the same height that the circle comment has.
TEST_F(CommentCommandTest, WithoutTextsTheCommentIsFifteenHigh) {
  afx::test::ModalScript dialogs;
  dialogs.expect(CInTextDialog::kTemplate, [](CDialog& dlg) {
    afx::test::ModalScript::setText(dlg, 1000, u"空图");
    afx::test::ModalScript::click(dlg, IDOK);
  });
  EXPECT_TRUE(Run(u"KvET_DrawComment", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"5,5"); }));
  const std::vector<KcDbObjectId> comments = Comments();
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(KcDbObjectPointer<KvCommentEntity>(comments[0], KcDb::kForRead)->textHeight(), 15.0);
}

// The scale and password dialogs over the module's own templates (pushed as the commands push them).
class InputDialogTest : public ExpressCommandFixture {
 protected:
  void SetUp() override {
    ExpressCommandFixture::SetUp();
    // GetModuleHandleW finds a module only if it is already loaded, here by start-up, and adds no
    // reference to it, so there is nothing to free in TearDown.
    HINSTANCE module = ::GetModuleHandleW(L"KVEXPRESSTOOLS52.KVX");
    ASSERT_NE(module, nullptr);
    // The dialogs look up their templates through the document manager's resource handle, so the
    // plug-in's module has to be on top of that stack before DoModal is called.
    Kv::kcDocManager()->pushResourceHandle(module);
  }
  void TearDown() override {
    // Takes off the handle pushed in SetUp, before the base class takes the control down, so that
    // later tests do not find their resources in this module.
    Kv::kcDocManager()->popResourceHandle();
    ExpressCommandFixture::TearDown();
  }
};

// Both limits belong to the range: 0.01 and 10000 are taken, while 0.001 and 20000 are refused.
// Each case tries the refused value first and then the limit in the same dialog, which shows that
// a refusal leaves the dialog usable.
TEST_F(InputDialogTest, TheScaleIsTakenOnlyFromAHundredthToTenThousand) {
  struct Case {
    const XCHAR* refused;
    const XCHAR* taken;
    double expected;
  };
  for (const Case& c : {Case{u"0.001", u"0.01", 0.01}, Case{u"20000", u"10000", 10000.0}}) {
    afx::test::ModalScript dialogs;
    afx::test::MessageBoxScript boxes;
    // Queued before DoModal because the range message appears inside the click on OK. The count of
    // one at the end shows that the limit value itself raised no second message.
    boxes.expect(u"", MB_ICONEXCLAMATION, IDOK);
    dialogs.expect(CInScaleDialog::kTemplate, [&c](CDialog& dlg) {
      CString shown;
      dlg.GetDlgItemText(1001, shown);
      EXPECT_EQ(shown, CString(u"2.5")) << "the caller's scale is shown";
      afx::test::ModalScript::setText(dlg, 1001, c.refused);
      afx::test::ModalScript::click(dlg, IDOK);
      EXPECT_TRUE(::IsWindowVisible(dlg.GetSafeHwnd()))
          << CString(c.refused).ToUtf8().GetString() << " keeps the dialog open";
      afx::test::ModalScript::setText(dlg, 1001, c.taken);
      afx::test::ModalScript::click(dlg, IDOK);
    });
    CInScaleDialog dialog;
    // The member works in both directions: the value set here fills the edit field as "2.5", and
    // after OK it holds the number that was taken.
    dialog.scale = 2.5;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.scale, c.expected);
    EXPECT_EQ(boxes.boxes().size(), 1u) << "the range message";
  }
}

TEST_F(InputDialogTest, ThePasswordFieldHidesItsText) {
  afx::test::ModalScript dialogs;
  dialogs.expect(CInPasswordDialog::kTemplate, [](CDialog& dlg) {
    HWND edit = ::GetDlgItem(dlg.GetSafeHwnd(), 1002);
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(::GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD, 0);
    // The edit control answers 0 when it has no mask character, and would then show the typed text
    // as it is; any other value means that the text is masked.
    EXPECT_NE(::SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), 0) << "placeholder characters";
    afx::test::ModalScript::setText(dlg, 1002, u"s3cret");
    afx::test::ModalScript::click(dlg, IDOK);
  });
  CInPasswordDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.password, CString(u"s3cret"));
  CString copy = dialog.password;
  ExpressTools::WipeText(copy);
  EXPECT_TRUE(copy.IsEmpty());
}

#endif

}  // namespace
