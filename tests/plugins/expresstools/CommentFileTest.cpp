// Comments saved as DWG and DXF through the DWG bridge and read back through the library's file entry:
// every field comes back, and the independent readers see the carriage (ezdxf in the DXF, LibreDWG in
// the DWG): a block reference with the comment's data over its leader, text and shoulder.
#include "tests/plugins/expresstools/ExpressToolsTestKit.h"

#include "plugins/expresstools/KvCommentEntity.h"

#include "dwgbridge/IOdbdImp.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"

#include "base/KvError.h"
#include "kernel/core/KvKernelT.h"

#include "tests/support/KvTestPaths.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using expresstest::ExpressToolsTest;

// Holds the text style by name, not by id, because an id belongs to its own database and could not
// be compared between the saved drawing and the one read back.
struct Fields {
  KcGePoint3d base, elbow;
  CString text;
  CString style;
  double height;
  bool circle;
  std::int32_t frame;
  double radius;
  bool operator==(const Fields&) const = default;
};

CString StyleName(KcDbObjectId id) {
  KcDbObjectPointer<KcDbTextStyleTableRecord> style(id, KcDb::kForRead);
  const XCHAR* name = nullptr;
  if (style.openStatus() != Kcad::eOk || style->getName(name) != Kcad::eOk || name == nullptr) {
    return u"<none>";
  }
  return name;
}

//! The fields of every comment of `db`'s model space, in order.
std::vector<Fields> CommentsOf(KcDbDatabase& db) {
  std::vector<Fields> out;
  KcDbObjectPointer<KcDbBlockTableRecord> model(db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (model.openStatus() != Kcad::eOk || model->newIterator(walk) != Kcad::eOk) {
    // An unreadable model space gives an empty list. The callers compare it with a list already
    // known to hold three comments, so this cannot pass for a match.
    return out;
  }
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    walk->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    // The cast gives null for an entity of another class, so a comment that came back as a plain
    // block reference would be missing from the list.
    const KvCommentEntity* c = entity.openStatus() == Kcad::eOk ? KvCommentEntity::cast(entity.object()) : nullptr;
    if (c != nullptr) {
      out.push_back({c->basePoint(), c->textPoint(), c->text(), StyleName(c->textStyleId()), c->textHeight(),
                     c->isCircle(), c->frameKind(), c->frameRadius()});
    }
  }
  delete walk;
  return out;
}

// Runs a shell command and returns what it printed; a command that cannot be started gives an
// empty string. The exit status is not passed on, so callers compare the text and add 2>&1 to see
// error messages in a failed check.
[[maybe_unused]] std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return output;
  }
  char buffer[4096];
  // fread returns 0 at the end of the output, which ends the loop. The last block is usually
  // shorter than the buffer, so only the n characters read are appended.
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
    output.append(buffer, n);
  }
  pclose(pipe);
  return output;
}

// Binds the DWG bridge once for all tests of the suite, since saving and reading go through it. A
// test fills the drawing with AddComment, and SaveAndRead then writes it to a file and loads that
// file into a second database, which is compared with the first.
class CommentFileTest : public ExpressToolsTest {
 protected:
  static void SetUpTestSuite() {
    // This static function hides the one of the base class, and the test framework calls only this
    // one, so the base set-up has to be called by hand.
    ExpressToolsTest::SetUpTestSuite();
    RegisterKvCommentEntityClass();
    s_bridge = Init();
  }
  static void TearDownTestSuite() {
    // Uninit answers only a successful Init. The tests check the same flag first, so a bridge that
    // did not start fails them at once.
    if (s_bridge) {
      Uninit();
    }
  }
  void AddComment(const KcGePoint3d& base, const KcGePoint3d& elbow, const XCHAR* text, std::int32_t frame, bool circle,
                  double radius) {
    auto* comment = new KvCommentEntity();
    comment->setBasePoint(base);
    comment->setTextPoint(elbow);
    comment->setText(text);
    comment->setTextStyleId(Db().textstyle());
    comment->setTextHeight(2.5);
    comment->setFrameKind(frame);
    comment->setIsCircle(circle);
    comment->setFrameRadius(radius);
    Add(comment);
  }
  //! Saves the document's drawing to `name` in the scratch folder (DXF or DWG by its extension) and
  //! reads it into `back`.
  CString SaveAndRead(const XCHAR* name, KcDbDatabase& back) {
    const CString path = m_folder.file(name);
    // The extension alone decides the format, in upper or lower case: save type 1 for DXF, 0 for
    // DWG.
    const bool dxf = path.Right(4).CompareNoCase(u".dxf") == 0;
    EXPECT_EQ(Db().saveAs(path.GetString(), nullptr, nullptr, 409, static_cast<KcDb::SaveType>(dxf ? 1 : 0)), Kcad::eOk)
        << Kv::ErrObj().Get().ToUtf8().GetString();
    EXPECT_EQ(back.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr,
                                         false, nullptr),
              Kcad::eOk)
        << Kv::ErrObj().Get().ToUtf8().GetString();
    std::ifstream in(kvtest::FsPath(path), std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    // The first four bytes must be "AC10" for a DWG and anything else for a DXF. This catches a
    // save in the wrong format, which the read above might not notice if it accepts both.
    EXPECT_EQ(head == "AC10", !dxf) << "a DWG file opens with its version";
    return path;
  }

  static bool s_bridge;
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvExpressFile")};
};

bool CommentFileTest::s_bridge = false;

TEST_F(CommentFileTest, CommentsComeBackFieldByFieldFromDwgAndDxf) {
  ASSERT_TRUE(s_bridge);
  // The three comments cover different ground: text in two scripts with a frame radius of its own,
  // the circle flag with radius 0, and a leader of no length with a frame of 1000 corners.
  AddComment({1, 2, 0}, {11, 7, 0}, u"检查 this", 4, false, 3.5);
  AddComment({-5, 0, 0}, {-9, 3, 0}, u"circle", 0, true, 0.0);
  AddComment({0, 0, 0}, {0, 0, 0}, u"both points equal", 1000, false, 0.0);
  const std::vector<Fields> saved = CommentsOf(Db());
  ASSERT_EQ(saved.size(), 3u);
  for (const XCHAR* name : {u"comments.dwg", u"comments.dxf"}) {
    SCOPED_TRACE(CString(name).ToUtf8().GetString());
    // A new database for each format, so comments read from the DWG cannot stand in for ones
    // missing from the DXF.
    KcDbDatabase back(true, true);
    SaveAndRead(name, back);
    EXPECT_TRUE(CommentsOf(back) == saved);
  }
}

TEST_F(CommentFileTest, TheIndependentReadersSeeTheCarriage) {
#if defined(_WIN32)
  GTEST_SKIP() << "the independent readers run natively";
#else
  ASSERT_TRUE(s_bridge);
  AddComment({1, 2, 0}, {11, 7, 0}, u"note", 0, false, 0.0);
  KcDbDatabase back(true, true);
  const CString dxf = SaveAndRead(u"carriage.dxf", back);
  // The shell returns 0 only if the import works. A missing ezdxf fails the test, whereas a
  // missing node further down only skips the rest.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") == 0) {
    const std::string script = std::string(KV_EXPRESSTOOLS_TEST_DATA) + "/read_carriers.py";
    // One block reference carrying two sets of application data, over three parts: the leader, the
    // text and the shoulder, in the order in which the comment explodes.
    EXPECT_EQ(Output("/usr/bin/python3 '" + script + "' '" + kvtest::FsPath(dxf).string() + "' 2>&1"),
              "INSERT apps=TARVO_CUSTOM_ENTITY_CLASSNAME,TARVO_CUSTOM_ENTITY_DATA parts=LINE,TEXT,LINE\n");
  } else {
    ADD_FAILURE() << "python3-ezdxf is not installed";
  }
  const CString dwg = SaveAndRead(u"carriage.dwg", back);
  const char* home = std::getenv("HOME");
  // KV_CACHE_DIR takes precedence over the home folder. Both variables may be unset, and a string
  // must not be built from a null pointer, hence the checks.
  const std::string dwgref = std::getenv("KV_CACHE_DIR") ? std::string(std::getenv("KV_CACHE_DIR")) + "/dwgref"
                                                         : std::string(home ? home : "") + "/.cache/tarvo/dwgref";
  if (std::system("command -v node > /dev/null 2>&1") != 0) {
    // The skip comes after the DXF checks, so these have already run and a failure among them
    // still counts.
    GTEST_SKIP() << "node is not installed";
  }
  const std::string script = std::string(KV_EXPRESSTOOLS_TEST_DATA) + "/count_dwg.mjs";
  EXPECT_EQ(Output("node '" + script + "' '" + kvtest::FsPath(dwg).string() + "' '" + dwgref + "' 2>&1"),
            "error=0 INSERT=1\n");
#endif
}

}  // namespace
