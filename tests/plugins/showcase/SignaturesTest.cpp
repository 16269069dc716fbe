// Title-block signatures through the registry: a drawing file's block placed in the role's cell of
// every title block whose labels match the sheet format (a decoy anchor and the other format's block
// left alone), based at the file's extents' middle half a unit up; a second placement adds nothing;
// the test and the erase of the first title block's signature; a web source fetched through the
// control's download (under Windows from a loopback server) and its temporary file removed; bad
// arguments, a missing file and a failed download give false with the drawing untouched.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbText.h"

#include "dwgbridge/IOdbdImp.h"

#include "base/KvProcessFiles.h"

#include "tests/support/KvTestPaths.h"
#if defined(_WIN32)
#  include "afx/test/win/LoopbackHttpServer.h"
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Signature {
  KcGePoint3d at;
  CString layer;
  CString block;
  KcGePoint3d origin;
};

class SignaturesTest : public ShowcaseFixture {
 protected:
  static CString SignatureFile() {
    return CString::FromUtf8((std::string(KV_SHOWCASE_TEST_DATA) + "/signature.dxf").c_str());
  }
  void Text(double x, double y, const XCHAR* text) { Add(new KcDbText(KcGePoint3d(x, y, 0), text)); }
  //! An A3 title block with its anchor at (x, y).
  void A3(double x, double y) {
    Text(x, y, u"项目负责人");
    Text(x + 32, y, u"设    计");
    Text(x, y - 8.5, u"项目编号");
  }
  void A2(double x, double y) {
    Text(x, y, u"项目负责人");
    Text(x + 41, y, u"专    业");
    Text(x, y + 8.3, u"项目编号");
  }
  std::vector<Signature> Signatures() const {
    std::vector<Signature> out;
    for (const KcDbObjectId& id : EntitiesOf<KcDbBlockReference>()) {
      KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
      KcDbObjectPointer<KcDbBlockTableRecord> block(reference->blockTableRecord(), KcDb::kForRead);
      const XCHAR* name = nullptr;
      block->getName(name);
      out.push_back({reference->position(), reference->layerEx(), CString(name), block->origin()});
    }
    return out;
  }
  static bool Call3(const XCHAR* name, const XCHAR* a, const XCHAR* b, const XCHAR* c = nullptr) {
    KvResbuf arguments, result;
    arguments.AddString(a);
    arguments.AddString(b);
    if (c != nullptr) {
      arguments.AddString(c);
    }
    return Call(name, arguments, result);
  }
  void SetUp() override {
    ShowcaseFixture::SetUp();
    static const bool bridge = Init();  // the drawing library's reader of the signature files
    ASSERT_TRUE(bridge);
    A3(100, 100);
    A3(300, 100);
    A2(100, 200);
    Text(300, 200, u"项目负责人");  // an anchor without the labels
  }
};

//! Ordered by position, x first.
std::vector<Signature> Sorted(std::vector<Signature> signatures) {
  std::sort(signatures.begin(), signatures.end(), [](const Signature& a, const Signature& b) {
    return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y < b.at.y;
  });
  return signatures;
}

void ExpectNear(const KcGePoint3d& a, const KcGePoint3d& b) {
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
}

TEST_F(SignaturesTest, EveryMatchingTitleBlockIsSignedOnceAndTheFirstIsTestedAndErased) {
  const CString file = SignatureFile();
  ASSERT_TRUE(Call3(u"Showcase_QM", u"A3", u"校核", file.GetString()));
  std::vector<Signature> placed = Sorted(Signatures());
  ASSERT_EQ(placed.size(), 2u);
  // The cell of "校核" in A3 is B + 87 X, B = P + 2 Y; the circle (5, 5) r 3 with the line spans
  // (2, 2)-(8, 8): the block is based at (5, 5.5).
  ExpectNear(placed[0].at, KcGePoint3d(187, 102, 0));
  ExpectNear(placed[1].at, KcGePoint3d(387, 102, 0));
  for (const Signature& s : placed) {
    EXPECT_EQ(s.layer, CString(u"MyCustomCN"));
    EXPECT_EQ(s.block, CString(u"signature.dxf"));
    ExpectNear(s.origin, KcGePoint3d(5, 5.5, 0));
  }
  ASSERT_TRUE(Call3(u"Showcase_QM", u"A3", u"校核", file.GetString()));
  EXPECT_EQ(Signatures().size(), 2u) << "signed cells get nothing new";

  // A2: "审核" is B - 13.3 X - 16.6 Y.
  ASSERT_TRUE(Call3(u"Showcase_QM", u"A2", u"审核", file.GetString()));
  placed = Sorted(Signatures());
  ASSERT_EQ(placed.size(), 3u);
  ExpectNear(placed[0].at, KcGePoint3d(100 - 13.3, 202 - 16.6, 0));

  EXPECT_TRUE(Call3(u"Showcase_IsHaveQM", u"A3", u"校核"));
  EXPECT_FALSE(Call3(u"Showcase_IsHaveQM", u"A3", u"审定"));
  EXPECT_TRUE(Call3(u"Showcase_IsHaveQM", u"A2", u"审核"));
  EXPECT_TRUE(Call3(u"Showcase_EraseQM", u"A3", u"校核"));
  placed = Sorted(Signatures());
  ASSERT_EQ(placed.size(), 2u) << "only the first title block's signature goes";
  EXPECT_EQ(placed[1].at.y, 102.0) << "one of the two A3 signatures is left";
  EXPECT_FALSE(Call3(u"Showcase_IsHaveQM", u"A3", u"校核"));
  EXPECT_FALSE(Call3(u"Showcase_EraseQM", u"A3", u"校核"));
}

#if defined(_WIN32)
//! The names in the folder.
std::set<std::wstring> FilesIn(const CString& folder) {
  std::set<std::wstring> names;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(kvtest::FsPath(folder), failed)) {
    names.insert(entry.path().filename().wstring());
  }
  return names;
}

// The user's path on Windows: the control's download from a web server on the loopback address.
TEST_F(SignaturesTest, AWebSourceIsDownloadedAndItsFileRemoved) {
  std::ifstream in(kvtest::FsPath(SignatureFile()), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  afx::test::LoopbackHttpServer server;
  ASSERT_TRUE(server.running());
  server.route("/sign/zhang.dxf", {200, bytes, "", true});
  const std::set<std::wstring> before = FilesIn(Kv::GetTempPathW());
  const std::size_t entities = Entities().size();
  EXPECT_FALSE(Call3(u"Showcase_QM", u"A3", u"设计", (server.base() + u"/sign/none.dxf").GetString()));
  EXPECT_EQ(Entities().size(), entities) << "a failed download changes nothing";
  ASSERT_TRUE(Call3(u"Showcase_QM", u"A3", u"设计", (server.base() + u"/sign/zhang.dxf").GetString()));
  const std::vector<Signature> placed = Sorted(Signatures());
  ASSERT_EQ(placed.size(), 2u);
  ExpectNear(placed[0].at, KcGePoint3d(156, 102, 0));
  ExpectNear(placed[0].origin, KcGePoint3d(5, 5.5, 0));
  EXPECT_EQ(FilesIn(Kv::GetTempPathW()), before) << "the downloaded files are removed after use";
}
#else
// Natively the control has no web transport: a web source fails with the drawing untouched.
TEST_F(SignaturesTest, AWebSourceThatDoesNotDownloadChangesNothing) {
  const std::size_t entities = Entities().size();
  EXPECT_FALSE(Call3(u"Showcase_QM", u"A3", u"设计", u"https://example.org/sign/zhang.dxf"));
  EXPECT_EQ(Entities().size(), entities);
}
#endif

TEST_F(SignaturesTest, BadArgumentsAndMissingFilesChangeNothing) {
  const CString file = SignatureFile();
  const std::size_t entities = Entities().size();
  struct Case {
    const XCHAR* format;
    const XCHAR* role;
    const XCHAR* source;
  };
  for (const Case& c : {Case{u"A4", u"设计", file.GetString()}, Case{u"a3", u"设计", file.GetString()},
                        Case{u"", u"设计", file.GetString()}, Case{u"A3", u"", file.GetString()},
                        Case{u"A3", u"设计", u""}, Case{u"A3", u"设计", u"C:\\no\\such\\sign.dxf"}}) {
    EXPECT_FALSE(Call3(u"Showcase_QM", c.format, c.role, c.source)) << CString(c.format).ToUtf8().GetString();
  }
  KvResbuf two, result;
  two.AddString(u"A3");
  two.AddString(u"设计");
  EXPECT_FALSE(Call(u"Showcase_QM", two, result)) << "no source";
  EXPECT_FALSE(Call3(u"Showcase_IsHaveQM", u"A5", u"设计"));
  EXPECT_FALSE(Call3(u"Showcase_EraseQM", u"A3", u""));
  // A role that is not a cell key signs nothing.
  EXPECT_FALSE(Call3(u"Showcase_QM", u"A3", u"设  计", file.GetString()));
  EXPECT_EQ(Entities().size(), entities);
}

}  // namespace
