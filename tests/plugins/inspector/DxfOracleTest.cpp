// Values written through the property rows, saved through the DWG bridge as DXF and read back by the
// independent reader ezdxf (data/read_entities.py): what the user gets in the file.
#include "tests/plugins/inspector/InspectorTestKit.h"

#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/CObjectPropertyManager.h"

#include "dwgbridge/IOdbdImp.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"

#include "base/KvConstants.h"
#include "kernel/core/KvKernelT.h"

#include "tests/support/KvTestPaths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using inspectortest::InspectorTest;
using namespace KvPropertyKind;

// Both sides of each comparison are text, so two values count as equal when their six decimals
// agree: 5 and 5.0000001 both give 5.000000, and 1e-7 prints as 0.000000.
[[maybe_unused]] std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// The two tests run in opposite directions: one writes rows and reads the saved file back, the
// other loads a file and reads the rows. Both reduce their values to one text line per entity in
// the listing's format.
class DxfOracleTest : public InspectorTest {
 protected:
  static void SetUpTestSuite() {
    InspectorTest::SetUpTestSuite();
    // Runs once for the suite, after the base class has set up. The result is only stored here;
    // each test asserts it before it saves or loads a drawing.
    s_bridge = Init();
  }
  static void TearDownTestSuite() {
    // Uninit pairs with a successful Init only.
    if (s_bridge) {
      Uninit();
    }
  }

  //! The rows the manager makes for `ids`, by (group text, key).
  CObjectPropertyData* RowOf(const XCHAR* group, std::int32_t key) {
    // A key is unique only within its group: key 0 exists under both 几何图形 and 文字. The group's text
    // is therefore matched first, through the index that groups and groupNames share.
    for (auto& [index, rows] : m_manager.groups) {
      if (m_manager.groupNames[index] != group) continue;
      for (CObjectPropertyData* row : rows) {
        if (row->key == key) return row;
      }
    }
    // ADD_FAILURE because a fatal ASSERT cannot be used in a function that returns a value. The
    // message names the missing key.
    ADD_FAILURE() << "no row " << key;
    return nullptr;
  }
  // RowOf searches the rows built by the latest call, so select an entity before asking for its
  // rows. The ASSERT leaves only this helper, not the calling test.
  void Select(const KcDbObjectId& id) {
    KcArray<KcDbObjectId> ids;
    ids.append(id);
    ASSERT_TRUE(m_manager.buildFromSelection(ids, nullptr));
  }
  //! ezdxf's lines for the drawing saved as DXF.
  std::vector<std::string> SavedAndReadBack() {
    const CString path = m_folder.file(u"rows.dxf");
    // A failed save is recorded but does not stop the helper, so the read-back that follows may
    // fail as well.
    EXPECT_EQ(Db().saveAs(path.GetString(), nullptr, nullptr, 409, static_cast<KcDb::SaveType>(1)), Kcad::eOk);
    return ReadBack(path);
  }
  //! ezdxf's lines for the DXF file at `path`.
  std::vector<std::string> ReadBack(const CString& path) {
    const std::string script = std::string(KV_INSPECTOR_TEST_DATA) + "/read_entities.py";
    const std::string out = kvtest::FsPath(m_folder.file(u"rows.txt")).string();
    // The quotes keep paths with spaces whole. Standard error joins the same output file, so a
    // Python traceback appears among the returned lines and shows up in the failed comparison.
    const std::string command =
        "/usr/bin/python3 '" + script + "' '" + kvtest::FsPath(path).string() + "' > '" + out + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static bool s_bridge;
  // GoogleTest builds a new fixture object for each test, so rows and scratch folder are not
  // carried over; only s_bridge is shared.
  CObjectPropertyManager m_manager;
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvInspectorDxf")};
};

bool DxfOracleTest::s_bridge = false;

TEST_F(DxfOracleTest, GeometryWrittenThroughRowsIsWhatTheIndependentReaderSees) {
#if defined(_WIN32)
  GTEST_SKIP() << "ezdxf runs natively";
#else
  ASSERT_TRUE(s_bridge);
  // Probes for the package first, so that a machine without it skips the test instead of failing
  // it.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3-ezdxf is not installed";
  }
  // The listing is compared unsorted further down, so the order of these Add calls must match the
  // order of the expected lines.
  const KcDbObjectId circle = Add(new KcDbCircle(KcGePoint3d(1, 2, 0), KcGeVector3d::kZAxis, 1.0));
  const KcDbObjectId line = Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0)));
  const KcDbObjectId block = kvtest::makeBlock(Db(), u"Door");
  const KcDbObjectId insert = Add(new KcDbBlockReference(KcGePoint3d(5, 5, 0), block));
  auto* polyline = new KcDbPolyline();
  for (int i = 0; i < 3; ++i) polyline->addVertexAt(KcGePoint2d(i * 10.0, 0.0));
  const KcDbObjectId pline = Add(polyline);
  const KcDbObjectId circle2 = Add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0));

  Select(circle);
  // The sign is dropped: a radius of -5 is expected in the file as 5.
  RowOf(u"几何图形", 1)->setReal(-5.0, -1);
  Select(circle2);
  // This row takes an area, from which the radius follows: sqrt(100 / pi) is about 5.642.
  RowOf(u"几何图形", 3)->setReal(100.0, -1);
  Select(line);
  // Only the end point moves; the expected line still starts at 0,0.
  RowOf(u"几何图形", 1)->setPoint(KcGePoint3d(-3, -4, 0), -1);
  Select(insert);
  // A scale of 0 is expected as 1e-7, and the -2 below as 2. The 45 is in degrees, as the listing
  // has it.
  RowOf(u"几何图形", 2)->setReal(0.0, -1);
  RowOf(u"几何图形", 3)->setReal(-2.0, -1);
  RowOf(u"几何图形", 1)->setReal(45.0, -1);
  Select(pline);
  // The second argument picks a part of a vertex: 0x1000 plus the index is its point, 0x2000 its
  // start width, 0x3000 its end width, counting from 0. So 0x1001 moves the middle vertex from
  // 10,0 to 10,7, while 0x2002 and 0x3002 set the last vertex's widths, -1.5 being expected as
  // 1.5.
  RowOf(u"几何图形", 0)->setPoint(KcGePoint3d(10, 7, 0), 0x1001);
  RowOf(u"几何图形", 0)->setReal(-1.5, 0x2002);
  RowOf(u"几何图形", 0)->setReal(0.75, 0x3002);
  // This row takes display text, not a flag: 是 closes the polyline.
  RowOf(u"几何图形", 2)->setString(u"是");

  const std::string z = Number(0.0);
  const std::vector<std::string> expected = {
      "CIRCLE " + Number(1) + " " + Number(2) + " " + Number(5),
      "LINE " + z + " " + z + " " + Number(-3) + " " + Number(-4),
      "INSERT Door " + Number(5) + " " + Number(5) + " " + Number(1e-7) + " " + Number(2) + " " + Number(45),
      "LWPOLYLINE closed " + z + "," + z + "," + z + "," + z + " " + Number(10) + "," + Number(7) + "," + z + "," + z +
          " " + Number(20) + "," + z + "," + Number(1.5) + "," + Number(0.75),
      "CIRCLE " + z + " " + z + " " + Number(std::sqrt(100.0 / KvConst::kPi)),
  };
  EXPECT_EQ(SavedAndReadBack(), expected);
  char rounded[16];
  // Pins the expected radius to a literal, so a wrong kPi could not go unnoticed by affecting both
  // sides alike.
  std::snprintf(rounded, sizeof rounded, "%.3f", std::sqrt(100.0 / KvConst::kPi));
  EXPECT_STREQ(rounded, "5.642");
#endif
}

// A sample drawing read through the library's file entry point: what the rows show of its lines,
// circles, texts, block references and polylines is what ezdxf reads in the same file. The reader's
// listing is checked in (data/2000_entities-2d.txt, from data/read_entities.py); natively the script's
// output must equal it, so that both builds compare with the independent reader.
TEST_F(DxfOracleTest, RowsOfASampleDrawingShowWhatTheIndependentReaderSees) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  ASSERT_TRUE(s_bridge);
  const CString path = CString::FromUtf8((root + "/dwg/2000_entities-2d.dxf").c_str());
  std::vector<std::string> listing;
  std::ifstream in(std::string(KV_INSPECTOR_TEST_DATA) + "/2000_entities-2d.txt");
  for (std::string line; std::getline(in, line);) listing.push_back(line);
#if !defined(_WIN32)
  // Without ezdxf the test still runs and relies on the checked-in listing alone.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") == 0) {
    EXPECT_EQ(ReadBack(path), listing) << "the checked-in listing is ezdxf's";
  }
#endif
  ASSERT_EQ(Db().GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr, false,
                                       nullptr),
            Kcad::eOk);
  std::vector<std::string> expected;
  for (const std::string& line : listing) {
    // The kind is the text before the first space. Only kinds that the loop below can rebuild from
    // rows are kept.
    const std::string kind = line.substr(0, line.find(' '));
    if (kind == "CIRCLE" || kind == "LINE" || kind == "TEXT" || kind == "INSERT" || kind == "LWPOLYLINE") {
      expected.push_back(line);
    }
  }
  // Guards against an empty pass: with a missing or unreadable listing, two empty vectors could
  // otherwise compare equal.
  ASSERT_EQ(expected.size(), 6u);

  std::vector<std::string> shown;
  KcArray<KcDbObjectId> all;
  KcDbObjectPointer<KcDbBlockTableRecord> space(Db().modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  space->newIterator(walk);
  // The iterator arrives as a raw pointer that the caller must delete.
  std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    // Collected before the class is looked at, so entities of other kinds also take part in the
    // final count.
    all.append(id);
    KcRxClass* cls = nullptr;
    {
      // The inner scope ends this open before Select builds the rows. The class descriptor remains
      // usable because it belongs to the class, not to the entity.
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      cls = entity->isA();
    }
    Select(id);
    if (cls == KcDbCircle::desc()) {
      const KcGePoint3d c = RowOf(u"几何图形", 0)->getPoint(-1);
      shown.push_back("CIRCLE " + Number(c.x) + " " + Number(c.y) + " " + Number(RowOf(u"几何图形", 1)->getReal(-1)));
    } else if (cls == KcDbLine::desc()) {
      const KcGePoint3d s = RowOf(u"几何图形", 0)->getPoint(-1);
      const KcGePoint3d e = RowOf(u"几何图形", 1)->getPoint(-1);
      shown.push_back("LINE " + Number(s.x) + " " + Number(s.y) + " " + Number(e.x) + " " + Number(e.y));
    } else if (cls == KcDbText::desc()) {
      // Keys are read in the order of the listing's fields, not in numeric order; the INSERT
      // branch does the same.
      shown.push_back("TEXT " + std::string(RowOf(u"文字", 0)->getString().ToUtf8().GetString()) + " " +
                      Number(RowOf(u"文字", 2)->getReal(-1)) + " " + Number(RowOf(u"文字", 4)->getReal(-1)) + " " +
                      Number(RowOf(u"文字", 3)->getReal(-1)));
    } else if (cls == KcDbBlockReference::desc()) {
      const KcGePoint3d p = RowOf(u"几何图形", 0)->getPoint(-1);
      shown.push_back("INSERT " + std::string(RowOf(u"几何图形", 4)->getString().ToUtf8().GetString()) + " " +
                      Number(p.x) + " " + Number(p.y) + " " + Number(RowOf(u"几何图形", 2)->getReal(-1)) + " " +
                      Number(RowOf(u"几何图形", 3)->getReal(-1)) + " " + Number(RowOf(u"几何图形", 1)->getReal(-1)));
    } else if (cls == KcDbPolyline::desc()) {
      CObjectPropertyData* vertices = RowOf(u"几何图形", 0);
      std::string line = std::string("LWPOLYLINE ") + (RowOf(u"几何图形", 2)->getString() == u"是" ? "closed" : "open");
      // The vertex row's integer value is the number of vertices.
      for (int i = 0; i < vertices->getInt(); ++i) {
        // The same codes as in the writing test. The bases lie 0x1000 apart, which leaves room for
        // indexes 0 to 4095.
        const KcGePoint3d v = vertices->getPoint(0x1000 + i);
        line += " " + Number(v.x) + "," + Number(v.y) + "," + Number(vertices->getReal(0x2000 + i)) + "," +
                Number(vertices->getReal(0x3000 + i));
      }
      shown.push_back(line);
    }
  }
  // The library's model-space order need not be the file's.
  std::sort(shown.begin(), shown.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
  // The whole model space at once: every entity counted, the common rows merged over all of them.
  ASSERT_TRUE(m_manager.buildFromSelection(all, nullptr));
  int counted = 0;
  // The sum over all classes must equal the number of ids passed in, so a kind left out of the
  // counts would show.
  for (const auto& [cls, count] : m_manager.classCounts) counted += count;
  EXPECT_EQ(counted, all.length());
  EXPECT_EQ(m_manager.depthGroups.size(), 1u);
}

}  // namespace
