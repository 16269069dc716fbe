// The bridge's application object: the kit's file and font searches by hint, font substitution, the
// progress meter on the status face, and the scoped settings.
#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvBridgePaths.h"

#include "kernel/core/KvKernelT.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/test/DebugCapture.h"
#include "kit/OdDbHostAppServices.h"

#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Hint = OdDbHostAppServices::FindFileHint;

CString find(const XCHAR* name, Hint hint) {
  return KvBridgePaths::ProgramPath(CKvDwg50App::instance().hostServices()->findFile(OdString(name), nullptr, hint));
}

void touch(const CString& path) {
  std::error_code ignored;
  std::filesystem::create_directories(kvtest::FsPath(path).parent_path(), ignored);
  std::ofstream(kvtest::FsPath(path)) << "x";
}

CString shxFolder() { return CKvDwg50App::libraryFolder() + u"\\Shx"; }

//! Files put into the library's Shx folder for one test and removed again.
class ShxFiles {
 public:
  ~ShxFiles() {
    for (const CString& path : m_paths) {
      std::error_code ignored;
      std::filesystem::remove(kvtest::FsPath(path), ignored);
    }
  }
  CString add(const CString& relative) {
    const CString path = shxFolder() + u"\\" + relative;
    touch(path);
    m_paths.push_back(path);
    return path;
  }

 private:
  std::vector<CString> m_paths;
};

TEST(BridgeFileSearch, MissingFontsFallBackByHint) {
  struct Case {
    const XCHAR* name;
    Hint hint;
    bool lastResort;  // answered with the Shx folder's hztxt.shx
    bool debugNamed;  // "没有找shx字体文件:" written with this name
    const XCHAR* searchedAs;
  };
  const Case cases[] = {
      {u"nofont_q7", Hint::kFontFile, true, true, u"nofont_q7.shx"},
      {u"nofont_q7", Hint::kCompiledShapeFile, true, true, u"nofont_q7.shx"},
      {u"nofont_q7.shx", Hint::kTrueTypeFontFile, true, true, u"nofont_q7.shx"},
      {u"nofont_q7.ttf", Hint::kTrueTypeFontFile, false, true, u"nofont_q7.ttf"},
      {u"nofont_q7.ttf", Hint::kFontFile, false, true, u"nofont_q7.ttf"},
      {u"nofont_q7.pat", Hint::kPatternFile, false, true, u"nofont_q7.pat"},
      {u"nofont_q7.abc", Hint::kPatternFile, true, true, u"nofont_q7.abc.shx"},
      {u"C:/maps/brick_q7.jpg", Hint::kTextureMapFile, false, false, u"brick_q7.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.name).ToUtf8().GetString());
    afx::test::DebugCapture debug;
    const CString found = find(c.name, c.hint);
    EXPECT_EQ(found, c.lastResort ? shxFolder() + u"\\hztxt.shx" : CString());
    CString text;
    text.Format(u"没有找shx字体文件:%s", c.searchedAs);
    EXPECT_EQ(debug.contains(text), c.debugNamed);
  }
}

TEST(BridgeFileSearch, HintsOutsideTheFontSearchGetTheKitAnswer) {
  for (Hint hint :
       {Hint::kDefault, Hint::kXRefDrawing, Hint::kDRXApplication, Hint::kUnderlayFile, static_cast<Hint>(11)}) {
    afx::test::DebugCapture debug;
    EXPECT_EQ(find(u"nofont_q7", hint), CString()) << static_cast<int>(hint);
    EXPECT_TRUE(debug.lines().empty());
  }
}

TEST(BridgeFileSearch, FontsAreFoundInTheShxFolderAndTheReplacementFolderFirst) {
  ShxFiles files;
  const CString plain = files.add(u"plainfont_q7.shx");
  const CString replaced = files.add(u"repl_q7\\plainfont_q7.shx");
  EXPECT_EQ(find(u"plainfont_q7", Hint::kFontFile), plain);
  {
    OdaErrorRelpeceFontFix fix;
    OdaErrorRelpeceFontFix::AddReplace(u"PlainFont_Q7.SHX", u"repl_q7");
    OdaErrorRelpeceFontFix::AddReplace(u"plainfont_q7.shx", u"ignored");  // the first value stays
    EXPECT_EQ(find(u"plainfont_q7.shx", Hint::kFontFile), replaced);
  }
  // The scope cleared the map.
  EXPECT_EQ(OdaErrorRelpeceFontFix::Lookup(u"plainfont_q7.shx"), CString());
  EXPECT_EQ(find(u"plainfont_q7.shx", Hint::kFontFile), plain);
}

TEST(BridgeFileSearch, ADrawingsFontNameNeverReachesOutsideTheShxFolder) {
  // A file beside the Shx folder that a name with ".." would reach from the Shx folder as current folder.
  const CString outside = CKvDwg50App::libraryFolder() + u"\\escape_probe_q7.shx";
  touch(outside);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::error_code made;
  std::filesystem::create_directories(kvtest::FsPath(shxFolder()), made);
  std::filesystem::current_path(kvtest::FsPath(shxFolder()));
  EXPECT_EQ(find(u"..\\escape_probe_q7.shx", Hint::kFontFile), shxFolder() + u"\\hztxt.shx");
  EXPECT_EQ(find(u"../escape_probe_q7.shx", Hint::kTrueTypeFontFile), shxFolder() + u"\\hztxt.shx");
  EXPECT_EQ(find(outside.GetString(), Hint::kFontFile), shxFolder() + u"\\hztxt.shx");
  std::filesystem::current_path(previous);
  {
    OdaErrorRelpeceFontFix fix;
    OdaErrorRelpeceFontFix::AddReplace(u"escape_probe_q7.shx", u"..");
    EXPECT_EQ(find(u"escape_probe_q7.shx", Hint::kFontFile), shxFolder() + u"\\hztxt.shx");
  }
  std::error_code ignored;
  std::filesystem::remove(kvtest::FsPath(outside), ignored);
}

TEST(BridgeFileSearch, DrawingsAreFoundInTheFirstSearchFolderThatHoldsThem) {
  kvtest::ScratchFolder root(KvT::GetTmpFileNameEx(u"KvBridgeSearch"));
  const CString first = root.file(u"first");
  const CString second = root.file(u"second");
  touch(second + u"\\plan_q7.dwg");
  {
    CKvDwg50AppSearchDir folders({first, second});
    EXPECT_EQ(find(u"X:\\elsewhere\\plan_q7.dwg", Hint::kXRefDrawing), second + u"\\plan_q7.dwg");
    touch(first + u"\\plan_q7.dwg");
    EXPECT_EQ(find(u"X:/elsewhere/plan_q7.dwg", Hint::kXRefDrawing), first + u"\\plan_q7.dwg");
  }
  EXPECT_TRUE(CKvDwg50App::instance().searchFolders().empty());
  EXPECT_EQ(find(u"X:\\elsewhere\\plan_q7.dwg", Hint::kXRefDrawing), CString());
}

TEST(BridgeFonts, SubstitutionByKind) {
  struct Case {
    const XCHAR* font;
    OdFontType type;
    const XCHAR* answer;
  };
  const Case cases[] = {
      {u"STFangsong", kFontTypeTrueType, u"simsun.ttf"}, {u"stfangsong", kFontTypeTrueType, u"simsun.ttf"},
      {u"Arial", kFontTypeTrueType, u"Arial"},           {u"big.shx", kFontTypeBig, u"hztxt.shx"},
      {u"romans.shx", kFontTypeShx, u"txt.shx"},         {u"shape", kFontTypeShape, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CString(CKvDwg50App::instance().hostServices()->getSubstituteFont(c.font, c.type).c_str()),
              CString(c.answer))
        << CString(c.font).ToUtf8().GetString();
  }
}

class BridgeProgress : public KvTestKernel {};

TEST_F(BridgeProgress, LimitsGiveTheBarRangeAndItsSteps) {
  struct Case {
    int limit;
    int range;
    int steps;     // kit steps reported
    int position;  // bar position after them
  };
  const Case cases[] = {{0, 1, 1, 1},    {-5, 1, 3, 1},    {10, 10, 4, 4},
                        {400, 40, 9, 0}, {400, 40, 10, 1}, {400, 40, 400, 40}};
  CKvDwg50AppSetDoc scope(Doc());
  OdDbHostAppProgressMeter* meter = CKvDwg50App::instance().hostServices()->newProgressMeter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    meter->start(u"ignored");
    meter->setLimit(c.limit);
    CInformationFace* face = Doc()->GetInformationFace();
    EXPECT_TRUE(face->IsShowProgressBar());
    EXPECT_EQ(face->GetProgressBarRange(), c.range);
    for (int i = 0; i < c.steps; ++i) {
      meter->meterProgress();
    }
    EXPECT_EQ(face->GetProgressBarPos(), c.position);
    meter->stop();
    EXPECT_FALSE(face->IsShowProgressBar());
  }
  CKvDwg50App::instance().hostServices()->releaseProgressMeter(meter);
}

TEST_F(BridgeProgress, TheDocumentScopeRestoresThePreviousDocumentAndResetsTheFace) {
  CKvDwg50App& app = CKvDwg50App::instance();
  ASSERT_EQ(app.currentDocument(), nullptr);
  {
    CKvDwg50AppSetDoc scope(Doc());
    EXPECT_EQ(app.currentDocument(), Doc());
    Doc()->GetInformationFace()->SetTipInfo(u"reading");
    Doc()->GetInformationFace()->ShowProgressBar(true);
  }
  EXPECT_EQ(app.currentDocument(), nullptr);
  EXPECT_EQ(Doc()->GetInformationFace()->GetTipInfo(), CString());
  EXPECT_FALSE(Doc()->GetInformationFace()->IsShowProgressBar());
}

}  // namespace

namespace {

TEST(BridgeReleaseWorkers, AreWaitedForBeforeTheLibraryEnds) {
  std::atomic<int> finished{0};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(CKvDwg50App::instance().runReleaseWorker([&finished] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ++finished;
    }));
  }
  // What the library's end does before it takes the kit down.
  CKvDwg50App::instance().joinWorkers();
  EXPECT_EQ(finished.load(), 3);
}

}  // namespace
