// The facade's linetype loader (add, keep, merge, the messages) over linetype files written for the
// test, the library's callback that loads through it, and the curve breaking checked against the
// curves' own geometry.
#include "control/api/Tarvo.h"
#include "control/api/TarvoIKvArx.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvKernelT.h"

#include "base/KvError.h"

#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The linetypes of the files are named apart from the drawing's default linetypes.
class TarvoLinetypeApiTest : public ::testing::Test {
 protected:
  // Googletest runs this once, before it constructs the first fixture, so the classes are
  // registered by the time a fixture builds its m_db member.
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
  void SetUp() override {
    m_folder = KvT::GetTmpFileNameEx(u"TarvoLinetype");
    // An ofstream does not create folders, so without this step write() would produce no file and
    // the loads would fail for the wrong reason.
    std::filesystem::create_directories(kvtest::FsPath(m_folder));
  }
  void TearDown() override {
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // turn a passing test into a failing one.
    std::filesystem::remove_all(kvtest::FsPath(m_folder), ignored);
  }
  CString write(const char16_t* name, const char* text) {
    const CString path = m_folder + u"\\" + name;
    // Binary mode keeps "\n" as one byte on Windows too. The stream is a temporary that is flushed
    // and closed at the end of this statement, so the loader finds the whole text once the path is
    // returned.
    std::ofstream(kvtest::FsPath(path), std::ios::binary) << text;
    return path;
  }
  // Returns -1 for a record that cannot be opened, a value no dash count can take, and leaves
  // comments untouched then. The record is open for read only inside this call, so a later merge
  // is free to change it.
  int dashes(KcDbObjectId id, CString* comments = nullptr) {
    KcDbObjectPointer<KcDbLinetypeTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() != Kcad::eOk) {
      return -1;
    }
    if (comments) {
      record->commentsEx(*comments);
    }
    return record->numDashes();
  }
  CString m_folder;
  KcDbDatabase m_db;
};

TEST_F(TarvoLinetypeApiTest, AddsKeepsAndMergesANamedLinetype) {
  const CString first = write(u"first.lin", "*TVDASH,Dashed __ __\nA,.5,-.25\n*TVDOTS,Dots\nA,0,-.25\n");
  // The two definitions differ in length on purpose: first.lin gives TVDASH two elements (0.5
  // drawn, 0.25 gap), second.lin gives it three. The dash count therefore tells which file the
  // record was filled from.
  const CString second = write(u"second.lin", "*TVDASH,Dashed three\nA,1,-.5,.25\n");
  // The lower-case name has to match the upper-case header in the file, so the lookup ignores
  // case, yet the record is named as the caller spelled it.
  const KcDbObjectId id = Tarvo::LoadLinetypeFromFile(first, u"tvdash", &m_db, false);
  ASSERT_FALSE(id.isNull()) << Kv::ErrObj().Get().ToUtf8().GetString();
  {
    KcDbObjectPointer<KcDbLinetypeTableRecord> record(id, KcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    CString name;
    record->getNameEx(name);
    EXPECT_EQ(name, CString(u"tvdash"));  // as the caller wrote it
  }
  CString comments;
  EXPECT_EQ(dashes(id, &comments), 2);
  EXPECT_EQ(comments, CString(u"Dashed __ __")) << comments.ToUtf8().GetString();

  // Present already: kept without replace, merged with it.
  EXPECT_TRUE(Tarvo::LoadLinetypeFromFile(second, u"TVDASH", &m_db, false).isNull());
  EXPECT_EQ(dashes(id), 2);
  // Merging returns the id of the existing record: the definition is replaced in place, so
  // anything that refers to the linetype by id stays valid.
  EXPECT_EQ(Tarvo::LoadLinetypeFromFile(second, u"TVDASH", &m_db, true), id);
  EXPECT_EQ(dashes(id, &comments), 3);
  EXPECT_EQ(comments, CString(u"Dashed three")) << comments.ToUtf8().GetString();
}

TEST_F(TarvoLinetypeApiTest, FailuresLeaveTheirMessage) {
  // BROKEN has a header that can be found but a body that cannot be parsed: its bracket is never
  // closed and it names a text style the test never creates. That separates "not in the file" from
  // "in the file but invalid".
  const CString file = write(u"lt.lin", "*TVDASH,Dashed\nA,.5,-.25\n*BROKEN,Broken\nA,[\"X\",NOSTYLE\n");
  EXPECT_TRUE(Tarvo::LoadLinetypeFromFile(file, u"", &m_db, false).isNull());
  EXPECT_TRUE(Tarvo::LoadLinetypeFromFile(file, u"nope", &m_db, false).isNull());
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"文件中没有\"nope\"线型数据"));
  EXPECT_TRUE(Tarvo::LoadLinetypeFromFile(file, u"broken", &m_db, false).isNull());
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"文件") + file + u"中线型数据无效");
  // The folder exists and just the file is absent, so this reaches the message for a file that
  // cannot be read. The message carries the full path.
  const CString missing = m_folder + u"\\missing.lin";
  EXPECT_TRUE(Tarvo::LoadLinetypeFromFile(missing, u"tvdash", &m_db, false).isNull());
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"加载线型文件 ") + missing + u"失败");
  EXPECT_FALSE(Tarvo::LoadAllLinetypeFromFile(missing, &m_db, false));
}

TEST_F(TarvoLinetypeApiTest, LoadsEveryLinetypeOfAFile) {
  // EMPTY has a header without a definition line. It is skipped and does not spoil the result: the
  // load still answers true for the other two.
  const CString file = write(u"all.lin", "*TVDASH,Dashed\nA,.5,-.25\n*TVDOTS,Dots\nA,0,-.25\n*EMPTY,Empty\n");
  EXPECT_TRUE(Tarvo::LoadAllLinetypeFromFile(file, &m_db, false));
  KcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(table, KcDb::kForRead), Kcad::eOk);
  EXPECT_TRUE(table->has(u"TVDASH"));
  EXPECT_TRUE(table->has(u"TVDOTS"));
  EXPECT_FALSE(table->has(u"EMPTY"));
  // A table handed out by getSymbolTable stays open until it is closed, and the loads below work
  // on this same table.
  table->close();
  // Everything present: nothing added without replace, everything merged with it.
  EXPECT_FALSE(Tarvo::LoadAllLinetypeFromFile(file, &m_db, false));
  EXPECT_TRUE(Tarvo::LoadAllLinetypeFromFile(file, &m_db, true));
}

TEST_F(TarvoLinetypeApiTest, TheLibrarysLinetypeCallbackLoadsIntoItsDatabase) {
  const CString file = write(u"cb.lin", "*TVDASH,Dashed\nA,.5,-.25\n");
  TarvoIKvArx callback;
  // The callback takes the linetype name first and the file second, the reverse of
  // Tarvo::LoadLinetypeFromFile.
  const KcDbObjectId id = callback.LoadLinetype(u"TVDASH", file, &m_db, false);
  EXPECT_FALSE(id.isNull());
  KcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(table, KcDb::kForRead), Kcad::eOk);
  KcDbObjectId inTable;
  EXPECT_EQ(table->getAt(u"TVDASH", inTable), Kcad::eOk);
  table->close();
  EXPECT_EQ(inTable, id);
}

TEST_F(TarvoLinetypeApiTest, PatternsComeFromThePatternFile) {
  const CString file =
      write(u"p.pat", "*TVLINES,Lines at 45\n45, 0,0, 0,.125\n*TVGRID,Grid\n0, 0,0, 0,1\n90, 0,0, 0,1\n");
  // The three lists run in parallel in file order, so index 1 is TVGRID in each list checked here.
  // TVGRID has two line families, at 0 and 90 degrees, hence two pattern definitions.
  std::vector<CString> names;
  std::vector<CString> texts;
  std::vector<KcDbHatch*> hatches;
  ASSERT_TRUE(Tarvo::LoadPattern(file, names, texts, hatches));
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], CString(u"TVGRID"));
  ASSERT_EQ(hatches.size(), 2u);
  EXPECT_EQ(hatches[1]->numPatternDefinitions(), 2);
  // The hatches were never added to a database, so the caller owns them and has to delete them.
  for (KcDbHatch* hatch : hatches) {
    delete hatch;
  }
  std::unique_ptr<KcDbHatch> grid(Tarvo::LoadPatternDefinition(file, u"TVGRID"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->numPatternDefinitions(), 2);
  EXPECT_EQ(Tarvo::LoadPatternDefinition(file, u"NOPE"), nullptr);
}

// --- Curve breaking.

class TarvoCurveBreak : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

// discreteCurve hands over pieces that belong to no database. Clearing the list after the deletes
// lets it be filled again without a stale pointer being freed twice.
void freeAll(std::vector<KcDbEntity*>& out) {
  for (KcDbEntity* e : out) {
    delete e;
  }
  out.clear();
}

// Start and end of each piece, which must chain from the curve's start to its end.
void expectChain(const std::vector<KcDbEntity*>& out, const KcGePoint3d& start, const KcGePoint3d& end) {
  // Holds the point the chain has reached so far. If the list is empty it stays at the start, and
  // the last check then fails for any open curve.
  KcGePoint3d at = start;
  for (KcDbEntity* e : out) {
    auto* curve = static_cast<KcDbCurve*>(e);
    KcGePoint3d s;
    KcGePoint3d t;
    // A failed ASSERT leaves just this helper, so the calling test still goes on to freeAll.
    ASSERT_EQ(curve->getStartPoint(s), Kcad::eOk);
    ASSERT_EQ(curve->getEndPoint(t), Kcad::eOk);
    // An arc may run either way between its points.
    if (s.distanceTo(at) > 1e-6 && t.distanceTo(at) < 1e-6) {
      std::swap(s, t);
    }
    EXPECT_NEAR(s.distanceTo(at), 0, 1e-6);
    at = t;
  }
  EXPECT_NEAR(at.distanceTo(end), 0, 1e-6);
}

TEST_F(TarvoCurveBreak, LinesAppendNothingCirclesOnlyLines) {
  std::vector<KcDbEntity*> out;
  KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 0, 0));
  // False with an empty list means there was nothing to break, so a caller has to go on using the
  // line itself.
  EXPECT_FALSE(Tarvo::discreteCurve(&line, out, 0.01));
  EXPECT_TRUE(out.empty());
  KcDbCircle circle(KcGePoint3d(1, 2, 0), KcGeVector3d(0, 0, 1), 3);
  ASSERT_TRUE(Tarvo::discreteCurve(&circle, out, 0.01));
  ASSERT_GT(out.size(), 8u);
  for (KcDbEntity* e : out) {
    auto* piece = KcDbLine::cast(e);
    ASSERT_NE(piece, nullptr);
    // Start points are checked because the corners of the polygon lie on the circle, while its
    // sides cut inside the radius.
    EXPECT_NEAR(piece->startPoint().distanceTo(KcGePoint3d(1, 2, 0)), 3, 1e-9);
  }
  freeAll(out);
}

TEST_F(TarvoCurveBreak, AnArcBecomesArcsOnItsOwnCircle) {
  KcDbArc arc(KcGePoint3d(10, -4, 0), 5, 0.3, 2.5);
  std::vector<KcDbEntity*> out;
  ASSERT_TRUE(Tarvo::discreteCurve(&arc, out, 0.05));
  KcGePoint3d start;
  KcGePoint3d end;
  arc.getStartPoint(start);
  arc.getEndPoint(end);
  expectChain(out, start, end);
  for (KcDbEntity* e : out) {
    // A line is accepted as well as an arc, since a sample left over after the last triple is
    // joined by a line. Its ends are already covered by expectChain.
    if (auto* piece = KcDbArc::cast(e)) {
      EXPECT_NEAR(piece->radius(), 5, 1e-6);
      EXPECT_NEAR(piece->center().distanceTo(KcGePoint3d(10, -4, 0)), 0, 1e-6);
    } else {
      ASSERT_NE(KcDbLine::cast(e), nullptr);
    }
  }
  freeAll(out);
}

TEST_F(TarvoCurveBreak, AnEllipseBecomesPiecesThatStayOnIt) {
  // Half axes 8 and 8 * 0.5 = 4, parameter 0 to pi: the upper half from (8, 0) to (-8, 0).
  KcDbEllipse ellipse(KcGePoint3d(0, 0, 0), KcGeVector3d(0, 0, 1), KcGeVector3d(8, 0, 0), 0.5, 0, 3.14159265358979);
  std::vector<KcDbEntity*> out;
  ASSERT_TRUE(Tarvo::discreteCurve(&ellipse, out, 0.01));
  KcGePoint3d start;
  KcGePoint3d end;
  ellipse.getStartPoint(start);
  ellipse.getEndPoint(end);
  expectChain(out, start, end);
  // Every piece's middle lies near the ellipse x^2/64 + y^2/16 = 1.
  for (KcDbEntity* e : out) {
    auto* curve = static_cast<KcDbCurve*>(e);
    double from = 0;
    double to = 0;
    curve->getStartParam(from);
    curve->getEndParam(to);
    KcGePoint3d mid;
    ASSERT_EQ(curve->getPointAtParam((from + to) / 2, mid), Kcad::eOk);
    // The tolerance applies to the equation's value, not to a distance. At (0, 4) an error of 0.02
    // gives 4.02 * 4.02 / 16 = 1.010, just about the limit.
    EXPECT_NEAR(mid.x * mid.x / 64 + mid.y * mid.y / 16, 1, 0.01);
  }
  freeAll(out);
}

// Without arc mode each triple of samples A, B, C becomes one arc only when |AB| / |CB| lies in
// [0.7, 1.4] and the arc turns by less than 30 degrees (by the inscribed angle: 2 (180 - angle ABC)),
// else the two lines AB and BC; an even count of samples ends with one more line.
TEST_F(TarvoCurveBreak, WithoutArcModeOnlyFlatEvenTriplesBecomeArcs) {
  // Half axes 8 and 2 make the curvature radius 0.5 at the tips and 32 on the long sides, so one
  // curve offers both sharp and flat triples.
  KcDbEllipse ellipse(KcGePoint3d(0, 0, 0), KcGeVector3d(0, 0, 1), KcGeVector3d(8, 0, 0), 0.25, 0, 6.28318530717958);
  bool sawArc = false;
  bool sawLines = false;
  for (double precision : {0.5, 0.2, 0.05}) {
    KcArray<KcGePoint3d> p;
    KcArray<double> params;
    // The expected pieces are worked out from these samples, so the test holds only while
    // discreteCurve samples the curve in the same way for the same precision.
    ASSERT_EQ(ellipse.InnerGetSamplePoints(precision, p, params), Kcad::eOk);
    std::vector<bool> expectArcs;
    // Neighbouring triples share a point. Seven samples give (0,1,2), (2,3,4) and (4,5,6); an
    // eighth is left over and adds the closing line.
    for (int k = 2; k < p.length(); k += 2) {
      const KcGeVector3d ba = p[k - 2] - p[k - 1];
      const KcGeVector3d bc = p[k] - p[k - 1];
      const double ratio = ba.length() / bc.length();
      const double angleAtB = std::acos(ba.dotProduct(bc) / (ba.length() * bc.length())) * 180 / 3.14159265358979;
      // With equal sides, an angle of 170 degrees at B gives a turn of 20 and so an arc; 160
      // degrees gives 40 and so two lines.
      expectArcs.push_back(ratio >= 0.7 && ratio <= 1.4 && 2 * (180 - angleAtB) < 30);
    }
    std::vector<KcDbEntity*> out;
    ASSERT_TRUE(Tarvo::discreteCurve(&ellipse, out, precision));
    size_t at = 0;
    for (bool arc : expectArcs) {
      ASSERT_LT(at, out.size());
      if (arc) {
        EXPECT_NE(KcDbArc::cast(out[at++]), nullptr);
        sawArc = true;
      } else {
        ASSERT_LT(at + 1, out.size());
        EXPECT_NE(KcDbLine::cast(out[at++]), nullptr);
        EXPECT_NE(KcDbLine::cast(out[at++]), nullptr);
        sawLines = true;
      }
    }
    EXPECT_EQ(out.size(), at + (p.length() % 2 == 0 ? 1 : 0)) << precision;
    freeAll(out);
  }
  // Without these two checks the loop could pass without having met one of the two cases.
  EXPECT_TRUE(sawArc);
  EXPECT_TRUE(sawLines);
}

TEST_F(TarvoCurveBreak, APolylineKeepsItsLinesAndBreaksItsArcs) {
  KcDbPolyline polyline;
  polyline.addVertexAt(0, KcGePoint2d(0, 0));
  // The bulge is the tangent of a quarter of the arc's angle, so 1.0 means 180 degrees. Over the
  // chord of 10 that gives the radius 5 expected below.
  polyline.addVertexAt(1, KcGePoint2d(10, 0), 1.0);  // a half circle to (20, 0)
  polyline.addVertexAt(2, KcGePoint2d(20, 0));
  std::vector<KcDbEntity*> out;
  ASSERT_TRUE(Tarvo::discreteCurve(&polyline, out, 0.01));
  ASSERT_GE(out.size(), 2u);
  auto* first = KcDbLine::cast(out.front());
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->endPoint().distanceTo(KcGePoint3d(10, 0, 0)), 0, 1e-9);
  for (size_t i = 1; i < out.size(); ++i) {
    auto* piece = KcDbArc::cast(out[i]);
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(piece->radius(), 5, 1e-6);
  }
  expectChain(out, KcGePoint3d(0, 0, 0), KcGePoint3d(20, 0, 0));
  freeAll(out);
}

}  // namespace
