// Drawings written by scripts with ezdxf and read through the file entry point into a control: the
// table readers return the rows the script laid out (tools/control/table_drawing.py), and the graph
// over a street network matches what networkx builds from ezdxf's own reading of the file
// (tools/control/street_drawing.py).
#include "control/api/Tarvo.h"
#include "control/graph/KvGraph.h"
#include "control/graph/KvTableSearch.h"
#include "tests/control/api/ControlDocTestKit.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "tests/support/KvTestPaths.h"
#include "tests/support/RunCommand.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)  // the ezdxf script runs natively

namespace {

// Each test has a Python script write a DXF file and print the expected results, reads the file
// into a control, and compares what the code finds with that text. The fixture first writes a
// small font into a temporary folder, where the drawing files go too, and TearDown removes the
// folder. Open must come before any search: it makes the drawing's document the active one, which
// Do2 needs because it is given no database. The street test reads the script's output in stages,
// so its extractions must keep the printed order.
constexpr int kReadAll = 0x11FFFF;

// Puts a bar between cells so that a whole row compares as one string; an empty cell keeps its
// place, as {"a", "", "c"} gives "a||c".
std::string Joined(const std::vector<CString>& row) {
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) {
    out += (i ? "|" : "") + std::string(row[i].ToUtf8().GetString());
  }
  return out;
}

class ScriptedDrawingsTest : public ControlDocFixture {
 protected:
  void SetUp() override {
    ControlDocFixture::SetUp();
    // The result is only stored here. The tests assert it, and TearDown calls Uninit only after an
    // Init that succeeded.
    m_bridge = Init();
    m_folder = KvT::GetTmpFileNameEx(u"KvScriptedTables");
    std::filesystem::create_directories(kvtest::FsPath(m_folder));
    Kv::ShxFilesManager()->Reset();
    Kv::SetShxFileDir(m_folder);
    KvShxTestFontWriter font(KvShxTestFontWriter::kTextFont);
    font.SetFont("squares", 8, 2);
    // Each pair holds the first and last character of a run, both included: "09" adds ten shapes.
    for (const char* range : {"AZ", "az", "09"}) {
      for (int c = range[0]; c <= range[1]; ++c) {
        font.AddShape(static_cast<uint16_t>(c), std::string(1, static_cast<char>(c)),
                      {0x44, 0x40, 0x4C, 0x48, 0x02, 0x60});
      }
    }
    ASSERT_TRUE(font.Write(m_folder + u"\\squares.shx"));
  }
  void TearDown() override {
    // The active document belongs to a control of the base fixture, so the global pointer is
    // cleared before the base TearDown runs.
    Kv::SetActiveDoc(nullptr);
    Kv::ShxFilesManager()->Reset();
    // With an error code, remove_all reports a failure instead of throwing, so the rest of the
    // teardown still runs.
    std::error_code ignored;
    std::filesystem::remove_all(kvtest::FsPath(m_folder), ignored);
    if (m_bridge) {
      Uninit();
    }
    ControlDocFixture::TearDown();
  }

  //! Runs a script of tools/control with the arguments; its output.
  static std::string Script(const std::string& name, const std::string& arguments) {
    // The arguments reach the shell as they are, so the caller quotes paths. A non-zero exit is
    // recorded with EXPECT, since ASSERT cannot be used in a function that returns a value; the
    // caller then goes on with whatever was printed.
    std::string out;
    EXPECT_EQ(
        kvtest::RunCommand(std::string("/usr/bin/python3 '") + KV_CONTROL_TOOLS + "/" + name + "' " + arguments, out),
        0)
        << out;
    return out;
  }
  //! A control with the drawing read through the file entry, its display built, its document active.
  COcxDlg* Open(const std::string& file) {
    COcxDlg* control = AddControl(800, 600);
    // Widens byte by byte, which keeps the path intact as long as it is ASCII.
    const std::wstring wide(file.begin(), file.end());
    EXPECT_EQ(Tarvo::ReadDwg(control, wide.c_str(), true, kReadAll, nullptr, nullptr, 0, nullptr, false, 0), 1);
    Kv::SetActiveDoc(DocOf(control));
    // A control without a window builds its display data when asked (a shown one does on its first paint).
    Kv::Regen(DocOf(control)->KcApDoc());
    return control;
  }

  CString m_folder;
  bool m_bridge = false;
};

TEST_F(ScriptedDrawingsTest, BothReadersReturnTheScriptsRows) {
  ASSERT_TRUE(m_bridge);
  const std::string file = kvtest::FsPath(m_folder).string() + "/tables.dxf";
  std::string out;
  ASSERT_EQ(kvtest::RunCommand(
                std::string("/usr/bin/python3 '") + KV_CONTROL_TOOLS + "/table_drawing.py' '" + file + "'", out),
            0)
      << out;
  std::vector<std::string> head, rows;
  std::vector<double> window, widths;
  std::istringstream lines(out);
  // Splits a line into its first word and the rest: "row a|b" gives "row" and " a|b", and substr
  // drops the leading space. The check for an empty rest matters because substr(1) throws on an
  // empty string.
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    std::string rest;
    std::getline(words, rest);
    rest = rest.empty() ? rest : rest.substr(1);
    if (word == "head") {
      head.push_back(rest);
    } else if (word == "row") {
      rows.push_back(rest);
    } else if (word == "window") {
      std::istringstream numbers(rest);
      // The first four numbers are the window's two corners and the others are column widths: "0 0
      // 40 30 10 10" gives two widths.
      for (double v; numbers >> v;) {
        (window.size() < 4 ? window : widths).push_back(v);
      }
    }
  }
  ASSERT_EQ(window.size(), 4u);
  ASSERT_EQ(head.size(), 3u);

  COcxDlg* control = Open(file);

  KvTableSearch search;
  for (const XCHAR* unit : {u"A", u"B", u"C"}) {
    search.AddTableHeadUnit(CString(unit), 1.0);
  }
  std::vector<std::vector<CString>> found;
  ASSERT_TRUE(search.Do(found, DocOf(control)->DataBase(), nullptr));
  std::vector<std::string> foundRows;
  for (const auto& row : found) {
    foundRows.push_back(Joined(row));
  }
  EXPECT_EQ(foundRows, head);

  std::vector<std::vector<CString>*> read;
  ASSERT_TRUE(
      KvTableSearch::Do2(KcGePoint3d(window[0], window[1], 0), KcGePoint3d(window[2], window[3], 0), widths, read));
  std::vector<std::string> readRows;
  for (auto* row : read) {
    readRows.push_back(Joined(*row));
    // Do2 fills the list with rows on the heap, and the caller has to delete them.
    delete row;
  }
  EXPECT_EQ(readRows, rows);
}

TEST_F(ScriptedDrawingsTest, AStreetDrawingGivesNetworkxsGraphAndPaths) {
  ASSERT_TRUE(m_bridge);
  const std::string file = kvtest::FsPath(m_folder).string() + "/streets.dxf";
  std::istringstream out(Script("street_drawing.py", "'" + file + "' 110"));
  double tol = 0, sx = 0, sy = 0;
  out >> tol >> sx >> sy;
  // The count must equal the number of pairs the script prints; otherwise every later extraction
  // is out of step.
  std::vector<std::pair<KcGePoint3d, KcGePoint3d>> pairs(50);
  for (auto& [a, b] : pairs) {
    out >> a.x >> a.y >> b.x >> b.y;
  }
  std::size_t vertexCount = 0, edgeCount = 0;
  out >> vertexCount >> edgeCount;
  // Extraction with >> leaves the newline after the edge count, and getline would return an empty
  // degree line without this.
  out.ignore();
  std::string degreeLine;
  std::getline(out, degreeLine);
  // A failed extraction leaves the count at 0, so this also stops the test when the output is
  // short.
  ASSERT_GT(edgeCount, 100u);

  COcxDlg* control = Open(file);
  // The start: the line that begins at the start point.
  KcDbObjectId start;
  {
    KcDbObjectPointer<KcDbBlockTableRecord> space(DocOf(control)->DataBase()->modelSpace(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(space->newIterator(it), Kcad::eOk);
    // Stops at the first match. Entities that do not open as a line are passed over, and a line
    // that merely ends at the start point does not count.
    for (; !it->done() && start.isNull(); it->step()) {
      KcDbObjectId id;
      it->getEntityId(id);
      KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
      if (line.openStatus() == Kcad::eOk && line->startPoint().distanceTo(KcGePoint3d(sx, sy, 0)) < 1e-9) {
        start = id;
      }
    }
    delete it;
  }
  ASSERT_FALSE(start.isNull());
  resbuf* inserts = Kv::kcutBuildList(KvRb::kDxf0, u"INSERT", 0);
  KvGraph g;
  const KvGraph::ErrorStatus built = g.Create(start, nullptr, tol, nullptr, inserts, nullptr);
  // The filter list stays the test's own; releasing it before the assertion frees it even when
  // Create fails.
  Kv::kcutRelRb(inserts);
  ASSERT_EQ(built, KvGraph::kGraphOk);

  std::vector<KvGraphVertex*> vertices;
  g.GetAllVertex(vertices);
  std::vector<KvGraphEdge*> edges;
  g.GetAllEdge(edges);
  EXPECT_EQ(vertices.size(), vertexCount);
  EXPECT_EQ(edges.size(), edgeCount);
  // A multiset keeps duplicates and sorts them, so the order of the vertices does not matter:
  // degrees 3, 1, 3 become "1 3 3". The script's line has to be ascending with single spaces too.
  std::multiset<std::size_t> degrees;
  int withBlock = 0;
  for (const KvGraphVertex* v : vertices) {
    degrees.insert(std::distance(v->LinkNumberBegin(), v->LinkNumberEnd()));
    withBlock += v->GetId().isNull() ? 0 : 1;
  }
  std::string mine;
  for (std::size_t d : degrees) {
    mine += (mine.empty() ? "" : " ") + std::to_string(d);
  }
  EXPECT_EQ(mine, degreeLine);
  EXPECT_GT(withBlock, 5) << "the block references are their crossings' vertex entities";

  // The script gives path ends as coordinates, while GetShortestPath takes vertex numbers, so the
  // nearest vertex stands for the point. The result is -1 only if there are no vertices.
  auto vertexAt = [&](const KcGePoint3d& p) {
    long best = -1;
    double bestDistance = 1e300;
    for (const KvGraphVertex* v : vertices) {
      if (v->GetPos().distanceTo(p) < bestDistance) {
        bestDistance = v->GetPos().distanceTo(p);
        best = v->GetNumber();
      }
    }
    return best;
  };
  int reachable = 0;
  for (const auto& [a, b] : pairs) {
    std::string expected;
    // One answer is read for each pair before any branch, which keeps the stream and the pairs in
    // step when a pair has no path.
    out >> expected;
    std::vector<KvGraphVertex*> path;
    std::vector<KvGraphEdge*> pathEdges;
    const bool found = g.GetShortestPath(vertexAt(a), vertexAt(b), path, pathEdges);
    if (expected == "none") {
      EXPECT_FALSE(found);
      continue;
    }
    ++reachable;
    ASSERT_TRUE(found) << expected;
    // Only the total length is compared, so another path of equal length passes as well.
    double length = 0;
    for (const KvGraphEdge* e : pathEdges) {
      length += e->GetLong();
    }
    EXPECT_NEAR(length, std::stod(expected), 1e-9) << a.x << "," << a.y << " to " << b.x << "," << b.y;
  }
  // At least 41 of the 50 pairs must have a path, or the length check would have proved little.
  EXPECT_GT(reachable, 40);
}

}  // namespace

#endif
