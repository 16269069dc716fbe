// The text editing steps without windows, over a stand-in for the two dialogs: which entity a
// double-click at a point edits (the first whose layer is usable), what each helper changes at OK,
// at Cancel and for empty texts, that the entity is left closed on every path, the command
// "Kv_EditText" with made-up and foreign ids, the custom function in its two
// forms, and the numbers of the multi-line editor (zoom, remembered heights, OK, the new width).
#include "tests/plugins/inspector/InspectorTestKit.h"

#include "plugins/inspector/InspectorCommands.h"
#include "plugins/inspector/KvMTextHeights.h"
#include "plugins/inspector/KvTextEditors.h"
#include "plugins/inspector/TextCommands.h"
#include "plugins/inspector/TextEditHelpers.h"

#include "drawing/complex/KcDbComment.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include "tests/drawing/EntityTestKit.h"

#include "afx/test/MessageBoxScript.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using inspectortest::InspectorTest;

// Brings drawing strings into a form that compares with plain literals and prints legibly when a
// check fails. The result is a copy, made before the temporary UTF-8 string goes away.
std::string Utf8(const CString& text) { return text.ToUtf8().GetString(); }

//! The two dialogs as a script answers them: OK with the edit `change` makes, or Cancel.
class ScriptedEditors : public KvTextEditors {
 public:
  // One opening of a dialog. `shown` is taken before the scripted change runs, so it holds the
  // text the dialog was opened with, not the one it left behind.
  struct Call {
    std::string kind;  // "string" or "mtext"
    std::string shown;
    MTextOptions options;
  };
  // Applies to every later call until a test sets it again.
  bool ok = true;
  // By default OK leaves the text as it was; a test that wants an edit puts its own function here.
  std::function<void(CString&)> changeString = [](CString&) {};
  std::function<void(KcDbMText&)> changeMText = [](KcDbMText&) {};
  // Grows over the whole test and is never cleared, so the tests compare running totals: an
  // unchanged size means that no dialog was opened.
  std::vector<Call> calls;

  // The call is recorded even when the answer is Cancel, but the change runs only at OK. A text
  // that differs after Cancel was therefore altered by the helper, not by the script.
  bool EditString(CString& text) override {
    calls.push_back({"string", Utf8(text), {}});
    if (ok) {
      changeString(text);
    }
    return ok;
  }
  bool EditMText(KcDbDatabase& /*database*/, KcDbMText& mtext, const MTextOptions& options) override {
    calls.push_back({"mtext", Utf8(mtext.contents()), options});
    if (ok) {
      changeMText(mtext);
    }
    return ok;
  }
};

// Puts the scripted editors in place of the real dialogs for the length of one test. The fixture
// owns them, while KvTextEditors is only given their address.
class TextEditingTest : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    KvTextEditors::Install(&m_editors);
  }
  void TearDown() override {
    // Must come before the fixture dies, or the installed pointer would outlive m_editors.
    KvTextEditors::Install(nullptr);
    InspectorTest::TearDown();
  }
  KcDbObjectId Text(const XCHAR* contents, const KcDbObjectId& layer = KcDbObjectId()) {
    auto* text = new KcDbText(KcGePoint3d(0, 0, 0), contents, KcDbObjectId(), 2.5, 0.0);
    // Without a layer the text keeps the one it gets by default. The layer is set before the text
    // is appended, so no second open is needed.
    if (!layer.isNull()) {
      text->setLayer(layer);
    }
    return Add(text);
  }
  KcDbObjectId MText(const XCHAR* contents) {
    auto* mtext = new KcDbMText();
    mtext->setContents(contents);
    mtext->setTextHeight(2.5);
    return Add(mtext);
  }
  // Reads the string back from the drawing for any of the three text classes; "?" stands for an
  // entity of another class and equals none of the expected strings.
  static std::string StringOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (KcDbText* text = KcDbText::cast(entity.object())) {
      return Utf8(CString(text->textStringConst()));
    }
    if (KcDbMText* mtext = KcDbMText::cast(entity.object())) {
      return Utf8(mtext->contents());
    }
    if (KcDbComment* comment = KcDbComment::cast(entity.object())) {
      return Utf8(comment->GetText());
    }
    return "?";
  }
  //! Whether the entity was left closed: opened for read now, it is not writable.
  static bool LeftClosed(const KcDbObjectId& id) {
    // Both halves count: the open itself must succeed, and the entity must not come back with
    // write access left over from the helper.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() == Kcad::eOk && !entity->isWriteEnabled();
  }
  // Passes the number on unchecked, so a test can send ids that no drawing ever gave out. The
  // callers look at the result straight after this returns and so rely on the command having run
  // by then.
  void RunWithId(PCXSTR command, std::int64_t value) {
    // The list is the command runner's from here on.
    Kv::kcDocManager()->sendStringToExecute(m_doc.KcApDoc(), command, true, false, false,
                                            Kv::kcutBuildList(-8000, static_cast<long long>(value), 0));
  }

  ScriptedEditors m_editors;
};

TEST_F(TextEditingTest, TheFirstEntityOnAUsableLayerIsChosen) {
  const KcDbObjectId locked = kvtest::makeLayer(Db(), u"Locked");
  {
    // The lock is set on the record itself, in a block of its own, so that the layer is closed
    // again before texts are put on it.
    KcDbObjectPointer<KcDbLayerTableRecord> layer(locked, KcDb::kForWrite);
    layer->setIsLocked(true);
  }
  const KcDbObjectId frozen = kvtest::makeLayer(Db(), u"Frozen", true);
  const KcDbObjectId off = kvtest::makeLayer(Db(), u"Off", false, true);
  const KcDbObjectId open = kvtest::makeLayer(Db(), u"Open");
  const KcDbObjectId onLocked = Text(u"a", locked), onFrozen = Text(u"b", frozen), onOff = Text(u"c", off);
  const KcDbObjectId onOpen = Text(u"d", open), alsoOpen = Text(u"e", open);
  // A null `chosen` means that no entity qualifies, whether the list is empty or each layer in it
  // is unusable.
  struct Case {
    const char* name;
    std::vector<KcDbObjectId> ids;
    KcDbObjectId chosen;
  } const cases[] = {
      {"locked, frozen and off come before the open one", {onLocked, onFrozen, onOff, onOpen, alsoOpen}, onOpen},
      {"the first open one wins", {alsoOpen, onOpen}, alsoOpen},
      {"none usable", {onLocked, onFrozen, onOff}, KcDbObjectId()},
      {"nothing at the point", {}, KcDbObjectId()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KcArray<KcDbObjectId> ids;
    for (const KcDbObjectId& id : c.ids) {
      ids.append(id);
    }
    // The order of the list decides, not the order of creation: onOpen was made before alsoOpen,
    // yet {alsoOpen, onOpen} gives alsoOpen.
    EXPECT_EQ(TextEditing::FirstOnUsableLayer(ids), c.chosen);
  }
}

TEST_F(TextEditingTest, ASingleLineTextChangesOnlyAtOkWithANonEmptyString) {
  afx::test::MessageBoxScript boxes;
  // One box is scripted for three cases, since only OK on an empty string may complain. The
  // pending count of 0 after the loop proves that it did appear.
  boxes.expect(u"字符串内容不能为空", 0, 1);
  struct Case {
    const char* name;
    bool ok;
    const XCHAR* typed;
    std::string after;
  } const cases[] = {{"OK", true, u"new", "new"}, {"Cancel", false, u"new", "old"}, {"OK on empty", true, u"", "old"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new text for each case, so the "new" written by the first cannot leak into the next two,
    // which expect "old".
    const KcDbObjectId id = Text(u"old");
    m_editors.ok = c.ok;
    m_editors.changeString = [&c](CString& text) { text = c.typed; };
    EXPECT_EQ(TextEditing::EditByClass(id, nullptr), 0) << "a single-line text leaves the double-click unhandled";
    EXPECT_EQ(StringOf(id), c.after);
    EXPECT_TRUE(LeftClosed(id));
  }
  EXPECT_EQ(boxes.pending(), 0u);
  // Three calls for three cases: the empty string is refused after the dialog has closed, so the
  // dialog opened in that case as well.
  ASSERT_EQ(m_editors.calls.size(), 3u);
  EXPECT_EQ(m_editors.calls[0].shown, "old");
  // A text whose string is empty opens nothing.
  const KcDbObjectId empty = Text(u"");
  // The helper is called directly with an entity already open for write, without going through
  // EditByClass.
  KcDbObjectPointer<KcDbText> text(empty, KcDb::kForWrite);
  EXPECT_EQ(EditSingleLineText(text.object()), 0);
  EXPECT_EQ(m_editors.calls.size(), 3u);
}

TEST_F(TextEditingTest, AMultiLineTextOrACommentCountsAsHandledEvenWhenCancelled) {
  // The string holds the characters \P, the paragraph break of multi-line text; the editor must
  // receive this code as it is stored.
  const KcDbObjectId mtext = MText(u"one\\Ptwo");
  auto* made = new KcDbComment();
  made->SetText(u"note");
  made->SetTextHeight(2.0);
  const KcDbObjectId comment = Add(made);
  m_editors.changeMText = [](KcDbMText& text) { text.setContents(u"edited"); };
  // Cancel has to come first, while both entities still hold their first strings. After the OK
  // round they read "edited", and a Cancel could no longer be checked against the original text.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    m_editors.ok = ok;
    for (const KcDbObjectId& id : {mtext, comment}) {
      const std::string before = StringOf(id);
      EXPECT_EQ(TextEditing::EditByClass(id, nullptr), 1);
      EXPECT_EQ(StringOf(id), ok ? "edited" : before);
      EXPECT_TRUE(LeftClosed(id));
    }
  }
  // Two rounds over two entities. Calls 0 and 1 belong to the Cancel round, in the order mtext,
  // comment, and so show the unedited strings.
  ASSERT_EQ(m_editors.calls.size(), 4u);
  EXPECT_EQ(m_editors.calls[0].shown, "one\\Ptwo");
  EXPECT_FALSE(m_editors.calls[0].options.applyColor);
  EXPECT_EQ(m_editors.calls[1].shown, "note") << "the comment's label";
  EXPECT_TRUE(m_editors.calls[1].options.applyColor) << "a colour chosen applies to the label at once";
  for (const ScriptedEditors::Call& call : m_editors.calls) {
    EXPECT_FALSE(call.options.setWidth);
    EXPECT_FALSE(call.options.singleHeight);
  }
  // A text outside a drawing is not edited.
  KcDbMText loose;
  // The text was never appended, so it has no database to give to the dialog. The answer is 0 and
  // the count stays at 4.
  EXPECT_EQ(EditMultiLineText(&loose), 0);
  EXPECT_EQ(m_editors.calls.size(), 4u);
}

TEST_F(TextEditingTest, EditTextTakesOnlyTextsAndIdsTheDrawingHandedOut) {
  InspectorCommands::Register();
  m_editors.changeString = [](CString& text) { text = u"typed"; };
  m_editors.changeMText = [](KcDbMText& text) { text.setContents(u"typed"); };
  const KcDbObjectId text = Text(u"old"), mtext = MText(u"old");
  // Its id is genuine but belongs to a class that holds no text, which checks the test of the
  // class apart from the test of the id.
  const KcDbObjectId circle = Add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0));
  RunWithId(u"Kv_EditText", circle.asOldId());
  RunWithId(u"Kv_EditText", 0x5a5a5a50);
  RunWithId(u"Kv_EditText", 0);
  EXPECT_TRUE(m_editors.calls.empty()) << "a circle, a made-up number and 0 open nothing";
  RunWithId(u"Kv_EditText", text.asOldId());
  RunWithId(u"Kv_EditText", mtext.asOldId());
  ASSERT_EQ(m_editors.calls.size(), 2u);
  // Each text reaches the dialog of its own class: the single-line one the string editor, the
  // other the multi-line editor.
  EXPECT_EQ(m_editors.calls[0].kind, "string");
  EXPECT_EQ(m_editors.calls[1].kind, "mtext");
  EXPECT_EQ(StringOf(text), "typed");
  EXPECT_EQ(StringOf(mtext), "typed");
  EXPECT_TRUE(LeftClosed(text));
  EXPECT_TRUE(LeftClosed(mtext));
  // Without an argument the empty pick-first selection supplies nothing.
  Kv::kcDocManager()->sendStringToExecute(m_doc.KcApDoc(), u"Kv_EditText", true, false, false, nullptr);
  EXPECT_EQ(m_editors.calls.size(), 2u);
  InspectorCommands::Remove();
}

TEST_F(TextEditingTest, TheFunctionEditsATextOfTheDrawingByItsId) {
  const KcDbObjectId mtext = MText(u"old");
  // Changes the height too, so that the answer list can show the values after the edit rather than
  // those before it.
  m_editors.changeMText = [](KcDbMText& text) {
    text.setContents(u"new");
    text.setTextHeight(4.0);
  };
  KvResbuf result;
  // A single-line text has a valid id, but this function takes only multi-line ones; the made-up
  // number and 0 match no entity. All three fail before a dialog opens.
  for (const std::int64_t value : {Text(u"a text").asOldId(), std::int64_t{0x5a5a5a50}, std::int64_t{0}}) {
    KvResbuf arguments;
    arguments.AddObjectId(value);
    EXPECT_FALSE(TextCommands::ShowMTextDialog(&arguments, &result)) << value;
  }
  EXPECT_TRUE(m_editors.calls.empty());
  KvResbuf arguments;
  arguments.AddObjectId(mtext.asOldId());
  m_editors.ok = false;
  EXPECT_FALSE(TextCommands::ShowMTextDialog(&arguments, &result));
  // The same result list went through the three refused calls as well, so a count of 0 shows that
  // none of the failures left an item behind.
  EXPECT_EQ(result.GetCount(), 0);
  EXPECT_EQ(StringOf(mtext), "old");
  m_editors.ok = true;
  // Uses the same argument list as the cancelled call, so the function must not use up its
  // arguments.
  ASSERT_TRUE(TextCommands::ShowMTextDialog(&arguments, &result));
  EXPECT_EQ(StringOf(mtext), "new");
  EXPECT_TRUE(LeftClosed(mtext));
  ASSERT_EQ(result.GetCount(), 4);
  EXPECT_EQ(Utf8(result.AtString(0)), "new");
  EXPECT_DOUBLE_EQ(result.AtDouble(1), 4.0);
  EXPECT_FALSE(m_editors.calls.back().options.singleHeight);
}

TEST_F(TextEditingTest, TheFunctionBuildsATextFromItsItems) {
  KcDbObjectId standard;
  {
    // The style's id is needed later to recognise the style by identity; the block closes the
    // table before the function looks the name up itself.
    KcDbSymbolTablePointer<KcDbTextStyleTable> styles(&Db(), KcDb::kForRead);
    ASSERT_EQ(styles->getAt(u"Standard", standard), Kcad::eOk);
  }
  KvResbuf empty, result;
  EXPECT_FALSE(TextCommands::ShowMTextDialog(&empty, &result));
  EXPECT_TRUE(m_editors.calls.empty()) << "an empty list opens nothing";
  struct Case {
    const char* name;
    bool single;
    bool ok;
  } const cases[] = {{"single height, OK", true, true}, {"one height per character, Cancel", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvResbuf arguments, answers;
    // The order carries the meaning: contents, height, colour index, style name, and last 1 for a
    // single height or 0 for none. The answer repeats the first four in the same order.
    arguments.AddString(u"abc");
    arguments.AddDouble(3.5);
    arguments.AddLong(3);
    arguments.AddString(u"Standard");
    arguments.AddLong(c.single ? 1 : 0);
    m_editors.ok = c.ok;
    std::string seenStyle;
    m_editors.changeMText = [&](KcDbMText& text) {
      // Looked at inside the dialog, since the text built from the items is within the test's
      // reach only there.
      seenStyle = text.textStyle() == standard ? "Standard" : "other";
      text.setContents(u"abcd");
    };
    EXPECT_EQ(TextCommands::ShowMTextDialog(&arguments, &answers), c.ok);
    EXPECT_EQ(m_editors.calls.back().shown, "abc");
    EXPECT_EQ(m_editors.calls.back().options.singleHeight, c.single);
    if (!c.ok) {
      // Cancel leaves the answers empty, and the scripted change never ran, so seenStyle is still
      // blank and the checks below make sense only for OK.
      EXPECT_EQ(answers.GetCount(), 0);
      continue;
    }
    EXPECT_EQ(seenStyle, "Standard");
    ASSERT_EQ(answers.GetCount(), 4);
    EXPECT_EQ(Utf8(answers.AtString(0)), "abcd");
    EXPECT_DOUBLE_EQ(answers.AtDouble(1), 3.5);
    EXPECT_EQ(answers.AtLong(2), 3);
    EXPECT_EQ(Utf8(answers.AtString(3)), "Standard");
  }
  // Items of the wrong kind are left out: the text keeps its own values.
  KvResbuf wrong, answers;
  // A number stands where the contents belong, strings where height and colour belong, and the
  // style name is unknown. The call still succeeds, with empty contents and the colour of a newly
  // made KcDbMText.
  wrong.AddDouble(1.0);
  wrong.AddString(u"high");
  wrong.AddString(u"red");
  wrong.AddString(u"no such style");
  m_editors.ok = true;
  // Replaces the function left from the loop, which refers to a seenStyle that no longer exists;
  // it must not run again.
  m_editors.changeMText = [](KcDbMText&) {};
  ASSERT_TRUE(TextCommands::ShowMTextDialog(&wrong, &answers));
  ASSERT_EQ(answers.GetCount(), 4);
  EXPECT_EQ(Utf8(answers.AtString(0)), "");
  EXPECT_EQ(answers.AtLong(2), KcDbMText().colorIndex());
}

TEST(MTextHeightsTest, ZoomHeightTextsAndTheRememberedList) {
  // The zoom is 9 divided by the height: 9 / 3 = 3, 9 / 0.5 = 18, 9 / 90 = 0.1. A height of zero,
  // or as close to it as 1e-11, gives 9 instead of a huge quotient.
  struct Zoom {
    double height, zoom;
  } const zooms[] = {{0.0, 9.0}, {1e-11, 9.0}, {3.0, 3.0}, {0.5, 18.0}, {90.0, 0.1}};
  for (const Zoom& z : zooms) {
    EXPECT_DOUBLE_EQ(KvMTextHeights::EditorZoom(z.height), z.zoom) << z.height;
  }
  EXPECT_EQ(Utf8(KvMTextHeights::HeightText(2.5)), "2.500000");
  // Blanks around an entry do not matter and a negative number is kept. In the next two lists an
  // unquoted word stops the reading, so the 5 after abc is lost, while a quoted string is merely
  // skipped and the 7 after it still counts.
  EXPECT_EQ(KvMTextHeights::RememberedHeights(u"2.5000, 5,-1.5"), (std::vector<double>{2.5, 5.0, -1.5}));
  EXPECT_EQ(KvMTextHeights::RememberedHeights(u"2.5,abc,5"), (std::vector<double>{2.5})) << "a damaged list ends";
  EXPECT_EQ(KvMTextHeights::RememberedHeights(u"\"x\",7"), (std::vector<double>{7.0})) << "a text is no height";
  EXPECT_TRUE(KvMTextHeights::RememberedHeights(u"").empty());
}

TEST(MTextHeightsTest, OkRemembersTheFieldAndEveryNumericEntryAndMapsSizes) {
  // Each entry pairs a height as text with a size number. The list holds one entry that is no
  // number and one duplicate, to show how each is treated.
  const std::vector<KvMTextHeights::Entry> entries = {
      {u"2.500000", 50}, {u"5.000000", 100}, {u"3.000000", 60}, {u"bad", 70}, {u"5.000000", 100}};
  const KvMTextHeights::OkValues plain = KvMTextHeights::OnOk(entries, u"3.000000", u"5.000000", 3.0, false);
  // The field comes first, then the numeric entries in their order. Repeats stay, so 3 and 5
  // appear twice; "bad" is dropped here and its size 70 is missing from the map too.
  EXPECT_EQ(Utf8(plain.remembered), "3.000000,2.500000,5.000000,3.000000,5.000000");
  EXPECT_DOUBLE_EQ(plain.maxHeight, 5.0);
  EXPECT_DOUBLE_EQ(plain.singleHeight, 3.0);
  EXPECT_EQ(plain.sizes, (std::map<long, double>{{50, 2.5}, {100, 5.0}, {60, 3.0}}));
  // With a single height each size maps to 5, whatever its own entry says, yet the remembered list
  // still carries the separate heights. Size 70 stays out here as well.
  const KvMTextHeights::OkValues single = KvMTextHeights::OnOk(entries, u"x", u"5.000000", 3.0, true);
  EXPECT_EQ(Utf8(single.remembered), "2.500000,5.000000,3.000000,5.000000") << "a field that is no number";
  EXPECT_DOUBLE_EQ(single.singleHeight, 5.0);
  EXPECT_EQ(single.sizes, (std::map<long, double>{{50, 5.0}, {100, 5.0}, {60, 5.0}}));
  // With no entries there is no largest height to find, so the height passed in, 7, is used, and
  // nothing is remembered.
  EXPECT_DOUBLE_EQ(KvMTextHeights::OnOk({}, u"", u"", 7.0, false).maxHeight, 7.0);
  EXPECT_TRUE(KvMTextHeights::OnOk({}, u"", u"", 7.0, false).remembered.IsEmpty());
}

TEST(MTextHeightsTest, ANewTextsWidthIsItsLengthTimesTheLargestHeightTimesTwenty) {
  // 10 characters * 5 * 20 = 1000.
  EXPECT_DOUBLE_EQ(KvMTextHeights::WidthFor(u"0123456789", 5.0), 1000.0);
  // The length is that of the raw string: braces and the colour code count, so {\C1;ab} has 8
  // characters, not 2, and the width is 400.
  EXPECT_DOUBLE_EQ(KvMTextHeights::WidthFor(u"{\\C1;ab}", 2.5), 8 * 2.5 * 20);
}

}  // namespace
