// The conversion and small functions through the function table: entities grouped into a block that
// keeps them in place, the string prompt answered and cancelled through the real command line, the
// texts-to-curves save, the process-exit switch and the user parameter shown in a message box.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "control/api/KvControlKv.h"
#include "control/api/TarvoData.h"

#include "dwgbridge/IOdbdImp.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"
#include "kvxdbg/KvxDbgScript.h"

#include "afx/test/MessageBoxScript.h"

#include "tests/support/KvTestPaths.h"

#include <filesystem>

namespace {

// The tests call the plug-in's registered functions by name with argument lists they build, then
// check three things: the boolean answer, the items appended to the result list and the effect on
// the drawing or the control. Prompts are answered in two ways, by keystrokes scripted into the
// document's command line or by a script installed in place of the prompt module. The tests that
// save or read a drawing need the drawing bridge initialised first on native builds. The message
// box test runs on Windows only and has its own fixture, because it needs a real control inside a
// host window.
class SmallFunctionsTest : public ShowcaseFixture {
 protected:
  int BlockRecordCount() {
    // The count covers every record the iterator yields, not just blocks a test made, so callers
    // compare it with an earlier count instead of a fixed number. The iterator belongs to the
    // caller and is deleted below.
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(&Db(), KcDb::kForRead);
    KcDbBlockTableIterator* walk = nullptr;
    blocks->newIterator(walk);
    int count = 0;
    for (; !walk->done(); walk->step()) {
      ++count;
    }
    delete walk;
    return count;
  }
  bool Prompt(const XCHAR* prompt, const std::function<void(KvScriptedInput&)>& script, KvResbuf& result) {
    // The answers are queued and installed before the call, because the function asks for its
    // input while it runs. Results are appended to the caller's list, so a test that checks the
    // count passes a fresh one.
    KvScriptedInput input(Doc());
    script(input);
    input.Install();
    KvResbuf arguments;
    arguments.AddString(prompt);
    const bool answer = Call(u"Showcase_GetString", arguments, result);
    input.Uninstall();
    return answer;
  }
};

TEST_F(SmallFunctionsTest, EntitiesGoIntoABlockAroundTheMiddleOfTheirBoxAndKeepTheirPlace) {
  const KcDbObjectId line = Add(new KcDbLine({0, 0, 0}, {10, 0, 0}));
  // The circle's own box is (19, 4)-(21, 6); joined with the line's (0, 0)-(10, 0) it gives (0,
  // 0)-(21, 6), whose middle is (10.5, 3).
  const KcDbObjectId circle = Add(new KcDbCircle({20, 5, 0}, KcGeVector3d::kZAxis, 1.0));
  const int blocks = BlockRecordCount();
  KvResbuf arguments;
  AddId(arguments, line);
  AddId(arguments, circle);
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_MakeEntitysToBlock", arguments, result));
  ASSERT_EQ(result.GetCount(), 1);
  EXPECT_EQ(BlockRecordCount(), blocks + 1);
  const std::vector<KcDbObjectId> left = Entities();
  // The model space held just the line and the circle, so the single entity left is the new block
  // reference.
  ASSERT_EQ(left.size(), 1u) << "the sources are erased";
  KcDbObjectPointer<KcDbBlockReference> reference(ResultId(result, 0), KcDb::kForRead);
  ASSERT_EQ(reference.openStatus(), Kcad::eOk);
  // The box runs from x 0 to 21 and y 0 to 6.
  EXPECT_TRUE(kvtest::samePoint(reference->position(), {10.5, 3, 0}));
  KcDbObjectPointer<KcDbBlockTableRecord> record(reference->blockTableRecord(), KcDb::kForRead);
  // Origin and insertion point must be equal for the contents to stay put: the circle's centre x
  // 20 is drawn at 20 - 10.5 + 10.5 = 20.
  EXPECT_TRUE(kvtest::samePoint(record->origin(), {10.5, 3, 0}));
  KcDbExtents box;
  ASSERT_EQ(reference->getGeomExtents(box), Kcad::eOk);
  EXPECT_TRUE(kvtest::samePoint(box.minPoint(), {0, 0, 0}, 1e-9)) << "in place";
  EXPECT_TRUE(kvtest::samePoint(box.maxPoint(), {21, 6, 0}, 1e-9));

  KvResbuf none;
  KvResbuf empty;
  EXPECT_FALSE(Call(u"Showcase_MakeEntitysToBlock", none, empty)) << "no items";
  KvResbuf nothing;
  nothing.AddLong(0);
  EXPECT_FALSE(Call(u"Showcase_MakeEntitysToBlock", nothing, empty)) << "a null id gives no extents";
  // Both refused calls share this list, so a count of 0 shows that neither appended anything.
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_EQ(BlockRecordCount(), blocks + 1) << "nothing created";
}

TEST_F(SmallFunctionsTest, TheStringPromptTakesBlanksAndACancelIsFalse) {
  // Remembers where the command text ends now, so the search below looks only at what the prompt
  // adds.
  const int mark = Doc()->GetCmdFace()->GetCmdDisplay().GetLength();
  KvResbuf result;
  // The blank must come back as part of the value instead of ending the input.
  ASSERT_TRUE(Prompt(
      u"名称:", [](KvScriptedInput& s) { s.Type(u"two words"); }, result));
  ASSERT_EQ(result.GetCount(), 1);
  EXPECT_EQ(result.AtString(0), CString(u"two words"));
  EXPECT_GE(Doc()->GetCmdFace()->GetCmdDisplay().Mid(mark).Find(u"名称:"), 0) << "the prompt is shown";
  KvResbuf cancelled;
  EXPECT_FALSE(Prompt(
      u"名称:", [](KvScriptedInput& s) { s.Esc(); }, cancelled));
  EXPECT_EQ(cancelled.GetCount(), 0);
}

// The call site's contract with the prompt module: a text prompt with the argument as its message and
// no keywords; only status 1 gives a value.
TEST_F(SmallFunctionsTest, TheStringPromptKeepsItsContractWithThePromptModule) {
  KvxDbgScript script;
  // Answers are used in order: the first call gets the text, the second the cancel.
  script.Text(u"scripted value").Cancel();
  script.Install();
  KvResbuf arguments;
  arguments.AddString(u"输入:");
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_GetString", arguments, result));
  EXPECT_EQ(result.AtString(0), CString(u"scripted value"));
  KvResbuf cancelled;
  EXPECT_FALSE(Call(u"Showcase_GetString", arguments, cancelled));
  EXPECT_EQ(cancelled.GetCount(), 0);
  const std::vector<KvxDbgScriptPrompt>& prompts = script.prompts();
  // The cancelled prompt is recorded too, so both calls are checked for the same class, message
  // and empty keywords.
  ASSERT_EQ(prompts.size(), 2u);
  for (const KvxDbgScriptPrompt& prompt : prompts) {
    EXPECT_EQ(prompt.className, CString(u"KvxDbgUiPrString"));
    EXPECT_EQ(prompt.message, CString(u"输入:"));
    EXPECT_TRUE(prompt.keyWords.IsEmpty());
  }
}

TEST_F(SmallFunctionsTest, TextsToCurvesStillSavesWithoutTextsAndAnEmptyPathIsRefused) {
#if !defined(_WIN32)
  static const bool bridge = Init();
  ASSERT_TRUE(bridge);
#endif
  // With only a line in the drawing there is nothing to convert, yet the file must still be
  // written.
  Add(new KcDbLine({0, 0, 0}, {10, 0, 0}));
  kvtest::ScratchFolder folder{KvT::GetTmpFileNameEx(u"KvShowcaseText")};
  const CString path = folder.file(u"curves.dwg");
  KvResbuf arguments;
  arguments.AddString(path.GetString());
  KvResbuf result;
  EXPECT_TRUE(Call(u"Showcase_Text2Curve", arguments, result));
  EXPECT_TRUE(std::filesystem::exists(kvtest::FsPath(path)));
  // An empty path and a missing argument are separate cases, and both must be refused.
  KvResbuf empty;
  empty.AddString(u"");
  EXPECT_FALSE(Call(u"Showcase_Text2Curve", empty, result));
  KvResbuf none;
  EXPECT_FALSE(Call(u"Showcase_Text2Curve", none, result));
}

TEST_F(SmallFunctionsTest, TextsBecomeCurvesInTheSavedDrawing) {
#if !defined(_WIN32)
  static const bool bridge = Init();
  ASSERT_TRUE(bridge);
#endif
  kvtest::ScratchFolder folder{KvT::GetTmpFileNameEx(u"KvShowcaseCurves")};
  Kv::ShxFilesManager()->Reset();
  Kv::SetShxFileDir(folder.path());
  ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(folder.file(u"two.shx")));
  {
    // The inner scope closes the style, opened for writing, before the text is added and
    // converted.
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(Db().textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    ASSERT_EQ(style->setFileName(u"two"), Kcad::eOk);
  }
  Add(new KcDbText(KcGePoint3d(1, 2, 0), u"AB", KcDbObjectId(), 8.0, 0.0));
  Add(new KcDbLine({0, 0, 0}, {10, 0, 0}));
  const CString path = folder.file(u"converted.dwg");
  KvResbuf arguments;
  arguments.AddString(path.GetString());
  KvResbuf result;
  EXPECT_TRUE(Call(u"Showcase_Text2Curve", arguments, result));
  EXPECT_TRUE(EntitiesOf<KcDbText>().empty()) << "the text is erased";
  // One is taken off for the line, which is not converted; the rest are the text's curves.
  const std::size_t curves = Entities().size() - 1;
  EXPECT_GT(curves, 0u) << "its curves take its place";
  // The saved drawing holds the curves and no text.
  const std::wstring wide(path.GetString(), path.GetString() + path.GetLength());
  // Reading the saved file into the same control makes the checks below look at the file's
  // contents, no longer at the drawing converted in memory.
  ASSERT_EQ(Tarvo::ReadDwg(m_control, wide.c_str(), false, 0x11FFFF, nullptr, nullptr, 0, nullptr, false, 0), 1);
  EXPECT_TRUE(EntitiesOf<KcDbText>().empty());
  EXPECT_EQ(Entities().size(), curves + 1);
  // The font manager is shared by the process, so it is reset again once the scratch folder's font
  // is no longer needed.
  Kv::ShxFilesManager()->Reset();
}

TEST_F(SmallFunctionsTest, TheExitSwitchIsTurnedOff) {
  KvResbuf none;
  KvResbuf result;
  // Cleared first because the data outlives a single test; a switch already on would let the check
  // pass without the call doing anything.
  Tarvo52::Data().m_disableExitProcess = false;
  EXPECT_TRUE(Call(u"Showcase_DisableExitProcess", none, result));
  EXPECT_TRUE(Tarvo52::Data().m_disableExitProcess);
  EXPECT_EQ(result.GetCount(), 0);
}

#if defined(_WIN32)

// A real control window in a host window: its document holds the user parameters.
class ShowcaseControlWindowTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    // Win32 takes a system colour as a class brush when it is passed as its index plus one.
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 400, 300), nullptr, 0));
  }
  void TearDown() override {
    // The base tears down while the host still exists, since destroying a window also destroys its
    // child windows.
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
  }
  CWnd m_host;
};

TEST_F(ShowcaseControlWindowTest, TheUserParameterIsShownInAMessageBox) {
  COcxDlg* control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 320, 280), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
  ASSERT_TRUE(control != nullptr && control->GetOcxDoc() != nullptr);
  // The argument list is empty, so the control is made current before the call.
  Tarvo::SetCurOcxHandle(control);
  Kv::AddUserParam(control, u"MyKey", u"值 42");
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"值 42", MB_OK, IDOK);
  KvResbuf none;
  KvResbuf result;
  EXPECT_TRUE(Kv::CallCustomFunction(u"Showcase_Test", &none, &result));
  // Without this check, a call that returned true but showed no box would pass.
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(result.GetCount(), 0);
  Tarvo::FreeTarvoMem(control);
}

#endif

}  // namespace
