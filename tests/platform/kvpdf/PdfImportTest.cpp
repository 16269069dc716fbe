// The PDF import through the database's entry point (readPdfFile, which loads the module on its first
// use) and the page count (COdDbOptNew2::getPdfProperties): pages drawn by cairo and by ghostscript
// from known geometry (make_pages.py, run afresh natively; its checked-in output under Wine) must
// import as the entities the script describes, within what the printed numbers allow; the count must
// be pdfinfo's (natively); bad files are refused with their reason and keep the open drawing.
#include "kvpdf/KvPdfImp.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvError.h"
#include "base/KvProcessFiles.h"

#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#  include "tests/support/RunCommand.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A full turn in radians, for comparing arc angles that may differ by whole turns.
constexpr double kTwoPi = 2 * std::numbers::pi;

// Only the bridge is started here; the PDF module is left to its first use. Natively it is taken
// down before the bridge.
class ModulesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ArxBuiltInClasses::registerAll();
#if defined(_WIN32)
    ASSERT_TRUE(IOdbd2::AtuoLoadOdbd());
#else
    ASSERT_TRUE(Init());
#endif
  }
  void TearDown() override {
#if defined(_WIN32)
    IOdbd2::UnLoadOdbd();
#else
    KvPdfModule::Uninit();
    Uninit();
#endif
  }
};

const ::testing::Environment* const g_modules = ::testing::AddGlobalTestEnvironment(new ModulesEnvironment);

//! The module as the product reaches it: on Windows the DLL loaded on first use; natively the static
//! library registered by the program.
void ensureModule() {
#if !defined(_WIN32)
  // Several tests come through here, so the registration is checked to run Init only while no
  // module is registered.
  if (!IOdbdNew2::registered()) {
    KvPdfModule::Init();
  }
#endif
}

//! The folder with the test pages and their descriptions: made now by make_pages.py (natively) or the
//! checked-in copies (under Wine, which cannot run the script).
class Pages {
 public:
  // Natively the script writes into the scratch folder, which therefore has to live as long as the
  // pages are used. m_scratch is declared before m_folder and so is ready when the body runs.
  Pages() : m_scratch(Kv::GetTempPathW() + u"kvpdftest") {
#if defined(_WIN32)
    m_folder = kvtest::FromFsPath(std::string(KV_KVPDF_PAGES));
#else
    m_folder = m_scratch.path();
    std::string output;
    // Exit status 0 counts as made. The script's output is kept in either case, so that a failing
    // test can show why there are no pages.
    m_made = kvtest::RunCommand(std::string("/usr/bin/python3 ") + KV_KVPDF_MAKE_PAGES + " '" +
                                    kvtest::FsPath(m_folder).string() + "'",
                                output) == 0;
    m_error = output;
#endif
  }
  bool made() const { return m_made; }
  const std::string& error() const { return m_error; }
  CString path(const char* name) const { return m_folder + u"\\" + CString::FromUtf8(name); }

 private:
  kvtest::ScratchFolder m_scratch;
  CString m_folder;
  // Stays true under Windows, where no script runs that could fail.
  bool m_made = true;
  std::string m_error;
};

// The local static runs the script once, at the first call, and keeps the folder for all later
// tests.
const Pages& pages() {
  static const Pages made;
  return made;
}

// One entity as plain numbers, either from the script's description or from the drawing. The
// meaning of numbers depends on kind, for example centre x, centre y and radius for a circle. Rows
// made from the drawing leave page and tolerance at 0, since only the expected side supplies them.
struct Row {
  int page = 0;
  std::string kind;
  double tolerance = 0.0;
  std::vector<double> numbers;
  std::u16string text;
};

std::vector<Row> readRows(const CString& path) {
  std::vector<Row> rows;
  std::ifstream in(kvtest::FsPath(path));
  std::string line;
  while (std::getline(in, line)) {
    Row row;
    std::string numbers = line;
    // A text row ends with its string, which is cut off at the last tab before the numbers are
    // parsed. A string such as "12" would otherwise be read as one more number.
    if (const std::size_t tab = line.rfind('\t'); line.find("\ttext\t") != std::string::npos) {
      const CString text = CString::FromUtf8(line.substr(tab + 1).c_str());
      row.text.assign(text.GetString(), text.GetString() + text.GetLength());
      numbers = line.substr(0, tab);
    }
    std::istringstream fields(numbers);
    fields >> row.page >> row.kind >> row.tolerance;
    // Ends at the first field that is no number or at the end of the line.
    for (double value = 0; fields >> value;) {
      row.numbers.push_back(value);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Adds three numbers in either case, so the fields after the colour keep their places. By-layer is
// given as -1, which no colour component can be.
void addColor(const KcDbEntity& entity, std::vector<double>& numbers) {
  const KcCmColor color = entity.color();
  if (color.isByLayer()) {
    numbers.insert(numbers.end(), {-1, -1, -1});
  } else {
    numbers.insert(numbers.end(), {double(color.red()), double(color.green()), double(color.blue())});
  }
}

//! The area inside a loop of vertices and bulges: the polygon's, and each bulge's circular segment.
double loopArea(const KcArray<KcGePoint2d>& vertices, const KcArray<double>& bulges) {
  // The sum is signed: positive for a loop running counter-clockwise, negative for a clockwise
  // one.
  double area = 0.0;
  const int count = vertices.length();
  for (int i = 0; i < count; ++i) {
    const KcGePoint2d& p = vertices[i];
    // The modulo joins the last vertex to the first, so the loop is closed without repeating a
    // vertex.
    const KcGePoint2d& q = vertices[(i + 1) % count];
    area += (p.x * q.y - q.x * p.y) / 2;
    // A vertex beyond the end of the bulge array starts a straight edge.
    const double bulge = i < bulges.length() ? bulges[i] : 0.0;
    if (bulge != 0.0) {
      // A bulge is the tangent of a quarter of the arc's angle. For vertices (0,0) and (2,0), both
      // with bulge 1, theta is pi and the radius 1; the polygon's area is 0 and each segment adds
      // pi/2, together the circle's pi.
      const double theta = 4 * std::atan(std::abs(bulge));
      const double chord = std::hypot(q.x - p.x, q.y - p.y);
      const double radius = chord / (2 * std::sin(theta / 2));
      area += (bulge > 0 ? 1 : -1) * radius * radius / 2 * (theta - std::sin(theta));
    }
  }
  return area;
}

//! Each model-space entity as a row of the script's kinds.
std::vector<Row> entityRows(KcDbDatabase& db) {
  std::vector<Row> rows;
  KcDbObjectPointer<KcDbBlockTableRecord> space(db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(it) != Kcad::eOk) {
    return rows;
  }
  for (; !it->done(); it->step()) {
    KcDbObject* object = nullptr;
    if (it->getEntity(object, KcDb::kForRead) != Kcad::eOk || !object) {
      continue;
    }
    // Objects that are no entities are closed and passed over, so they do not count as imported.
    auto* entity = KcDbEntity::cast(object);
    if (!entity) {
      object->close();
      continue;
    }
    Row row;
    auto& n = row.numbers;
    // The first cast that succeeds decides the kind, and the order of the numbers set in each
    // branch has to agree with the script's rows.
    if (auto* line = KcDbLine::cast(entity)) {
      row.kind = "line";
      n = {line->startPoint().x, line->startPoint().y, line->endPoint().x, line->endPoint().y};
    } else if (auto* arc = KcDbArc::cast(entity)) {
      row.kind = "arc";
      n = {arc->center().x, arc->center().y, arc->radius(), arc->startAngle(), arc->endAngle()};
    } else if (auto* circle = KcDbCircle::cast(entity)) {
      row.kind = "circle";
      n = {circle->center().x, circle->center().y, circle->radius()};
    } else if (auto* polyline = KcDbPolyline::cast(entity)) {
      row.kind = "polyline";
      // The closed flag and vertex count come first, then x, y and bulge for each vertex: a closed
      // triangle gives 2 + 3 * 3 = 11 numbers.
      n = {polyline->isClosed() ? 1.0 : 0.0, double(polyline->numVerts())};
      for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        KcGePoint2d p;
        double bulge = 0.0;
        polyline->getPointAt(i, p);
        polyline->getBulgeAt(i, bulge);
        n.insert(n.end(), {p.x, p.y, bulge});
      }
    } else if (auto* spline = KcDbSpline::cast(entity)) {
      row.kind = "spline";
      int degree = 0;
      bool rational = false, closed = false, periodic = false;
      KcArray<KcGePoint3d> points;
      KcArray<double> knots, weights;
      double pointTol = 0.0, knotTol = 0.0;
      spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol);
      // Only the control points are compared, in x and y; degree, knots and weights are fetched
      // because the call returns them together.
      n = {double(points.length())};
      for (int i = 0; i < points.length(); ++i) {
        n.insert(n.end(), {points[i].x, points[i].y});
      }
    } else if (auto* hatch = KcDbHatch::cast(entity)) {
      row.kind = "hatch";
      addColor(*hatch, n);
      // Hatches are compared by area, so a loop may start at another vertex or run the other way.
      // Each loop counts as positive, so a hole adds: an outer loop of 100 with a hole of 20 gives
      // 120, and the expected number has to be formed the same way.
      double area = 0.0;
      for (int i = 0; i < hatch->numLoops(); ++i) {
        long type = 0;
        KcArray<KcGePoint2d> vertices;
        KcArray<double> bulges;
        hatch->getLoopAt(i, type, vertices, bulges);
        area += std::abs(loopArea(vertices, bulges));
      }
      n.push_back(area);
      EXPECT_TRUE(hatch->isSolid());
    } else if (auto* text = KcDbText::cast(entity)) {
      row.kind = "text";
      addColor(*text, n);
      n.insert(n.end(), {text->position().x, text->position().y, text->height(), text->rotation()});
      row.text = text->textStringConst();
    } else {
      // Any other entity takes its class name as the kind and has no numbers, so a failure message
      // shows what was imported.
      row.kind = CString(entity->isA()->name()).ToUtf8().GetString();
    }
    entity->close();
    rows.push_back(std::move(row));
  }
  delete it;
  return rows;
}

// Kind, text and the count of numbers must agree exactly. The equal count is also what allows one
// index for both arrays below.
bool matches(const Row& expected, const Row& got) {
  if (expected.kind != got.kind || expected.numbers.size() != got.numbers.size() || expected.text != got.text) {
    return false;
  }
  for (std::size_t i = 0; i < expected.numbers.size(); ++i) {
    double difference = std::abs(expected.numbers[i] - got.numbers[i]);
    // Numbers 3 and 4 of an arc are its start and end angles. Angles of 0.001 and 6.282 differ by
    // 6.281, but the shorter way round is about 0.002, and that is held against the tolerance.
    const bool angle = expected.kind == "arc" && i >= 3;
    if (angle) {
      difference = std::fmod(difference, kTwoPi);
      difference = std::min(difference, kTwoPi - difference);
    }
    if (difference > expected.tolerance) {
      return false;
    }
  }
  return true;
}

std::string describe(const Row& row) {
  std::ostringstream out;
  // Ten digits let a difference slightly beyond the tolerance show in the message.
  out.precision(10);
  out << row.kind;
  for (const double value : row.numbers) {
    out << ' ' << value;
  }
  return out.str();
}

//! Every expected row of `page` matches one imported entity, and nothing else was imported.
void expectPage(const std::vector<Row>& expected, int page, const std::vector<Row>& got) {
  // Each entity can serve one expected row only, so a shape drawn twice must be imported twice.
  // The order of the entities does not matter.
  std::vector<bool> used(got.size(), false);
  std::size_t wanted = 0;
  for (const Row& row : expected) {
    if (row.page != page) {
      continue;
    }
    ++wanted;
    bool found = false;
    for (std::size_t i = 0; i < got.size() && !found; ++i) {
      if (!used[i] && matches(row, got[i])) {
        used[i] = found = true;
      }
    }
    EXPECT_TRUE(found) << "page " << page << ": no entity " << describe(row);
  }
  EXPECT_EQ(got.size(), wanted);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_TRUE(used[i]) << "page " << page << ": unexpected " << describe(got[i]);
  }
}

// The option is the page number, counted from 1. The module has to be registered before the call
// natively, where nothing loads it by name.
Kcad::ErrorStatus import(KcDbDatabase& db, const CString& path, int option) {
  ensureModule();
  return db.GetImp()->readPdfFile(path.GetString(), option);
}

TEST(PdfImportTest, PagesImportAsTheGeometryDrawn) {
  ASSERT_TRUE(pages().made()) << pages().error();
  struct Case {
    const char* pdf;
    const char* tsv;
    int pages;
  };
  for (const Case& c : {Case{"cairo-pages.pdf", "cairo-pages.tsv", 2}, Case{"cairo-objstm.pdf", "cairo-objstm.tsv", 2},
                        Case{"gs-page.pdf", "gs-page.tsv", 1}}) {
    SCOPED_TRACE(c.pdf);
    const std::vector<Row> expected = readRows(pages().path(c.tsv));
    // Without this a missing description would show up only as a page full of unexpected entities.
    ASSERT_FALSE(expected.empty());
    for (int page = 1; page <= c.pages; ++page) {
      // Each page gets a new database, so the rows hold the entities of that page alone.
      KcDbDatabase db(true, true);
      ASSERT_EQ(import(db, pages().path(c.pdf), page), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
      expectPage(expected, page, entityRows(db));
    }
  }
#if defined(_WIN32)
  // The product loaded the module by its name on the first import.
  EXPECT_NE(IOdbdNew2::s_hOdbdNew2Lib, nullptr);
#endif
  EXPECT_EQ(IOdbdNew2::registered(), &KvPdfImp::instance());
}

TEST(PdfImportTest, PageOptionZeroTakesTheFirstPage) {
  ASSERT_TRUE(pages().made()) << pages().error();
  KcDbDatabase first(true, true);
  KcDbDatabase zero(true, true);
  ASSERT_EQ(import(first, pages().path("cairo-pages.pdf"), 1), Kcad::eOk);
  ASSERT_EQ(import(zero, pages().path("cairo-pages.pdf"), 0), Kcad::eOk);
  // Compares only how many entities there are; their geometry on page 1 is covered by the test
  // above.
  EXPECT_EQ(entityRows(first).size(), entityRows(zero).size());
}

TEST(PdfImportTest, PageCountIsPdfinfos) {
  ASSERT_TRUE(pages().made()) << pages().error();
  for (const char* name : {"cairo-pages.pdf", "cairo-objstm.pdf", "gs-page.pdf"}) {
    ensureModule();
    // Starts at a value no page count can have, so a call that succeeds without setting it is
    // noticed.
    int count = -1;
    ASSERT_TRUE(COdDbOptNew2(nullptr).getPdfProperties(pages().path(name).GetString(), &count)) << name;
#if defined(_WIN32)
    EXPECT_EQ(count, std::string(name) == "gs-page.pdf" ? 1 : 2) << name;
#else
    std::string output;
    ASSERT_EQ(kvtest::RunCommand("pdfinfo '" + kvtest::FsPath(pages().path(name)).string() + "'", output), 0);
    const std::size_t at = output.find("Pages:");
    ASSERT_NE(at, std::string::npos) << output;
    // Skips the 6 characters of "Pages:"; stoi passes over the blanks that follow and stops after
    // the digits.
    EXPECT_EQ(count, std::stoi(output.substr(at + 6))) << name;
#endif
  }
}

//! A drawing with one line, to see that a refused import keeps it.
void addMarker(KcDbDatabase& db) {
  KcDbObjectPointer<KcDbBlockTableRecord> space(db.modelSpace(), KcDb::kForWrite);
  // A failed assertion leaves only this helper, not the test calling it, which is why the caller
  // counts the entities afterwards.
  ASSERT_EQ(space.openStatus(), Kcad::eOk);
  auto* line = new KcDbLine(KcGePoint3d(1, 2, 0), KcGePoint3d(3, 4, 0));
  ASSERT_EQ(space->appendAcDbEntity(line), Kcad::eOk);
  // After the append the line belongs to the database, so it is closed and not deleted.
  line->close();
}

TEST(PdfImportTest, BadFilesAreRefusedWithTheirReasonAndKeepTheDrawing) {
  ASSERT_TRUE(pages().made()) << pages().error();
  const kvtest::ScratchFolder scratch(Kv::GetTempPathW() + u"kvpdfbad");
  const auto write = [&](const char* name, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, so the bytes are written out
    // and the file closed before its path is returned.
    std::ofstream(kvtest::FsPath(scratch.path() + u"\\" + CString::FromUtf8(name)), std::ios::binary) << bytes;
    return scratch.path() + u"\\" + CString::FromUtf8(name);
  };
  std::string whole;
  {
    std::ifstream in(kvtest::FsPath(pages().path("cairo-pages.pdf")), std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  struct Case {
    CString path;
    int option;
    const char16_t* reason;
  };
  // Four rows have a file that is itself missing or bad; the one with option 3 is a good file of
  // two pages asked for a third.
  const Case cases[] = {
      {scratch.path() + u"\\missing.pdf", 1, u"文件无法读取"},
      {write("text.pdf", "plain text, no PDF header\n"), 1, u"不是PDF文件"},
      {write("cut.pdf", whole.substr(0, 400)), 1, u"文件已损坏"},
      {pages().path("cairo-pages.pdf"), 3, u"文件没有指定的页"},
      {write("locked.pdf", "%PDF-1.4\ntrailer << /Root 1 0 R /Encrypt 2 0 R >>\n"), 1, u"文件已加密,不能导入"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.ToUtf8().GetString());
    KcDbDatabase db(true, true);
    addMarker(db);
    ASSERT_EQ(entityRows(db).size(), 1u);
    EXPECT_NE(import(db, c.path, c.option), Kcad::eOk);
    const CString message = Kv::ErrObj().Get();
    // The reason is searched for within the message, so other text may stand around it.
    EXPECT_GE(message.Find(c.reason), 0) << message.ToUtf8().GetString();
    const std::vector<Row> kept = entityRows(db);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].kind, "line");
    int count = -1;
    // The row with option 3 is left out because its file is intact and its pages can be counted.
    if (c.option == 1) {
      EXPECT_FALSE(COdDbOptNew2(nullptr).getPdfProperties(c.path.GetString(), &count));
    }
  }
}

}  // namespace
