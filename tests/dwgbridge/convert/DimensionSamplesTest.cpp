// The dimensions of the shared sample DXF files, opened through the drawing library's file entry point,
// beside what an independent reader (ezdxf, through tools/dwgbridge/sample_dimensions.py) sees in them:
// as many dimensions, each of the same kind with the same defining points and text position, and the
// measurement those points give (computed here per kind) equal to the one the file stores. Natively the
// script runs and its output must equal the checked-in listing, which the Windows build reads.
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDb3PointAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"

#include "base/KvConstants.h"

#include "tests/dwgbridge/BridgeTestKit.h"
#include "tests/dwgbridge/convert/ConvertTestKit.h"
#ifndef _WIN32
#  include "tests/support/RunCommand.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<std::string, KcGePoint3d>>;

//! One dimension as the program holds it.
struct Held {
  std::string kind;
  Points points;
  //! Named values beside the points (rotation, arc parameters).
  std::vector<std::pair<std::string, double>> values;
};

double angleOf(const KcGePoint3d& from, const KcGePoint3d& to) { return std::atan2(to.y - from.y, to.x - from.x); }

double turn(double angle) {
  const double full = 2.0 * KvConst::kPi;
  angle = std::fmod(angle, full);
  return angle < 0.0 ? angle + full : angle;
}

//! The angle of the sector between the rays `a` and `b` (directions) that holds the direction `at`,
//! taken below a half turn (the quadrant of two lines).
double sectorHolding(double a, double b, double at) {
  double span = turn(b - a);
  if (span > KvConst::kPi) {
    std::swap(a, b);
    span = turn(b - a);
  }
  return turn(at - a) <= span + 1e-12 ? span : -1.0;
}

const KcGePoint3d& pointNamed(const Held& held, const std::string& name) {
  for (const auto& [label, point] : held.points) {
    if (label == name) {
      return point;
    }
  }
  static const KcGePoint3d none;
  ADD_FAILURE() << "no point " << name;
  return none;
}

double valueNamed(const Held& held, const std::string& name) {
  for (const auto& [label, value] : held.values) {
    if (label == name) {
      return value;
    }
  }
  ADD_FAILURE() << "no value " << name;
  return 0.0;
}

double planeDistance(const KcGePoint3d& a, const KcGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }

//! The value the kind measures, from the program's points (in the drawing's plane).
double measured(const Held& held) {
  auto p = [&](const char* name) { return pointNamed(held, name); };
  if (held.kind == "aligned") {
    return planeDistance(p("xLine1Point"), p("xLine2Point"));
  }
  if (held.kind == "rotated") {
    const KcGePoint3d a = p("xLine1Point"), b = p("xLine2Point");
    const double rotation = valueNamed(held, "rotation");
    return std::fabs((b.x - a.x) * std::cos(rotation) + (b.y - a.y) * std::sin(rotation));
  }
  if (held.kind == "ordinateX" || held.kind == "ordinateY") {
    const KcGePoint3d o = p("origin"), d = p("definingPoint");
    return std::fabs(held.kind == "ordinateX" ? d.x - o.x : d.y - o.y);
  }
  if (held.kind == "radial") {
    return planeDistance(p("center"), p("chordPoint"));
  }
  if (held.kind == "diametric") {
    return planeDistance(p("chordPoint"), p("farChordPoint"));
  }
  if (held.kind == "angular3" || held.kind == "arc") {
    // The angle (the arc's length for an arc-length dimension) on the side of the arc point.
    const KcGePoint3d c = p("centerPoint");
    const double a = angleOf(c, p("xLine1Point")), b = angleOf(c, p("xLine2Point")), at = angleOf(c, p("arcPoint"));
    const double span = turn(b - a);
    const double angle = turn(at - a) <= span ? span : 2.0 * KvConst::kPi - span;
    return held.kind == "arc" ? angle * planeDistance(c, p("xLine1Point")) : angle;
  }
  // Two lines: the quadrant at their crossing that holds the arc point.
  const KcGePoint3d s1 = p("xLine1Start"), e1 = p("xLine1End"), s2 = p("xLine2Start"), e2 = p("xLine2End");
  const double d1x = e1.x - s1.x, d1y = e1.y - s1.y, d2x = e2.x - s2.x, d2y = e2.y - s2.y;
  const double t = ((s2.x - s1.x) * d2y - (s2.y - s1.y) * d2x) / (d1x * d2y - d1y * d2x);
  const KcGePoint3d cross(s1.x + t * d1x, s1.y + t * d1y, 0.0);
  const double at = angleOf(cross, p("arcPoint"));
  for (double sign1 : {1.0, -1.0}) {
    for (double sign2 : {1.0, -1.0}) {
      const double span = sectorHolding(std::atan2(sign1 * d1y, sign1 * d1x), std::atan2(sign2 * d2y, sign2 * d2x), at);
      if (span >= 0.0) {
        return span;
      }
    }
  }
  return -1.0;
}

Held describe(const KcDbDimension* d) {
  Held held;
  if (auto a = KcDbAlignedDimension::cast(d)) {
    held = {"aligned",
            {{"xLine1Point", a->xLine1Point()}, {"xLine2Point", a->xLine2Point()}, {"dimLinePoint", a->dimLinePoint()}},
            {}};
  } else if (auto r = KcDbRotatedDimension::cast(d)) {
    held = {"rotated",
            {{"xLine1Point", r->xLine1Point()}, {"xLine2Point", r->xLine2Point()}, {"dimLinePoint", r->dimLinePoint()}},
            {{"rotation", r->rotation()}}};
  } else if (auto a2 = KcDb2LineAngularDimension::cast(d)) {
    held = {"angular2",
            {{"xLine1Start", a2->xLine1Start()},
             {"xLine1End", a2->xLine1End()},
             {"xLine2Start", a2->xLine2Start()},
             {"xLine2End", a2->xLine2End()},
             {"arcPoint", a2->arcPoint()}},
            {}};
  } else if (auto a3 = KcDb3PointAngularDimension::cast(d)) {
    held = {"angular3",
            {{"xLine1Point", a3->xLine1Point()},
             {"xLine2Point", a3->xLine2Point()},
             {"centerPoint", a3->centerPoint()},
             {"arcPoint", a3->arcPoint()}},
            {}};
  } else if (auto di = KcDbDiametricDimension::cast(d)) {
    held = {"diametric", {{"chordPoint", di->chordPoint()}, {"farChordPoint", di->farChordPoint()}}, {}};
  } else if (auto ra = KcDbRadialDimension::cast(d)) {
    held = {"radial", {{"center", ra->center()}, {"chordPoint", ra->chordPoint()}}, {}};
  } else if (auto o = KcDbOrdinateDimension::cast(d)) {
    held = {o->isUsingXAxis() ? "ordinateX" : "ordinateY",
            {{"origin", o->origin()}, {"definingPoint", o->definingPoint()}, {"leaderEndPoint", o->leaderEndPoint()}},
            {}};
  } else if (auto ar = KcDbArcDimension::cast(d)) {
    held = {"arc",
            {{"arcPoint", ar->arcPoint()},
             {"xLine1Point", ar->xLine1Point()},
             {"xLine2Point", ar->xLine2Point()},
             {"centerPoint", ar->centerPoint()},
             {"leader1Point", ar->leader1Point()},
             {"leader2Point", ar->leader2Point()}},
            {{"arcStartParam", ar->arcStartParam()}, {"arcEndParam", ar->arcEndParam()}}};
  } else {
    held.kind = "another kind";
  }
  held.points.emplace_back("text", d->textPosition());
  return held;
}

//! Every dimension of every block record of `db`.
std::vector<Held> programDimensions(KcDbDatabase& db) {
  std::vector<Held> found;
  std::vector<KcDbObjectId> records;
  {
    KcDbSymbolTablePointer<KcDbBlockTable> table(&db, KcDb::kForRead);
    KcDbBlockTableIterator* raw = nullptr;
    table->newIterator(raw);
    std::unique_ptr<KcDbBlockTableIterator> it(raw);
    for (; !it->done(); it->step()) {
      KcDbObjectId id;
      it->getRecordId(id);
      records.push_back(id);
    }
  }
  for (const KcDbObjectId& id : records) {
    KcDbObjectPointer<KcDbBlockTableRecord> record(id, KcDb::kForRead);
    KcDbBlockTableRecordIterator* raw = nullptr;
    record->newIterator(raw);
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
      KcDbObject* object = nullptr;
      if (it->getEntity(object, KcDb::kForRead) != Kcad::eOk) {
        continue;
      }
      if (const KcDbDimension* dimension = KcDbDimension::cast(object)) {
        found.push_back(describe(dimension));
      }
      object->close();
    }
  }
  return found;
}

std::vector<std::vector<std::string>> rowsOf(const std::string& listing) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::stringstream row(line);
    for (std::string field; std::getline(row, field, '\t');) {
      fields.push_back(field);
    }
    if (fields.size() >= 3) {
      rows.push_back(fields);
    }
  }
  return rows;
}

std::string checkedInListing() {
  std::ifstream in(std::string(KV_DWGBRIDGE_TEST_DATA) + "/sample_dimensions.tsv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

KcGePoint3d pointOf(const std::string& text) {
  KcGePoint3d p;
  std::sscanf(text.c_str(), "%lf,%lf,%lf", &p.x, &p.y, &p.z);
  return p;
}

bool closeTo(double a, double b, double relative) { return std::fabs(a - b) <= relative * std::max(1.0, std::fabs(b)); }

//! The listed point `field` ("name=x,y,z") is where `held` has it.
bool samePoint(const Held& held, const std::string& field) {
  const std::size_t equals = field.find('=');
  const std::string name = field.substr(0, equals);
  const std::string value = field.substr(equals + 1);
  for (const auto& [label, actual] : held.values) {
    if (label == name) {
      return closeTo(actual, std::stod(value), 1e-12);
    }
  }
  for (const auto& [label, actual] : held.points) {
    if (label == name) {
      const KcGePoint3d expected = pointOf(value);
      return closeTo(actual.x, expected.x, 1e-12) && closeTo(actual.y, expected.y, 1e-12) &&
             closeTo(actual.z, expected.z, 1e-12);
    }
  }
  return false;
}

//! The program's dimension that is the listed one: same kind, every point where the listing has it.
const Held* matching(const std::vector<Held>& held, const std::vector<std::string>& seen) {
  for (const Held& candidate : held) {
    bool same = candidate.kind == seen[3];
    for (std::size_t i = 5; same && i < seen.size(); ++i) {
      same = samePoint(candidate, seen[i]);
    }
    if (same) {
      return &candidate;
    }
  }
  return nullptr;
}

std::string listed(const std::vector<Held>& held) {
  std::ostringstream out;
  out.precision(17);
  for (const Held& h : held) {
    out << h.kind;
    for (const auto& [name, p] : h.points) {
      out << " " << name << "=" << p.x << "," << p.y << "," << p.z;
    }
    for (const auto& [name, v] : h.values) {
      out << " " << name << "=" << v;
    }
    out << "\n";
  }
  return out.str();
}

//! The listing of ezdxf's view: natively the script's output, which must equal the checked-in one.
std::string independentListing(const std::string& root) {
  const std::string listing = checkedInListing();
#ifndef _WIN32
  std::string fresh;
  const std::string script = std::string(KV_DWGBRIDGE_TEST_DATA) + "/../../../tools/dwgbridge/sample_dimensions.py";
  EXPECT_EQ(kvtest::RunCommand("/usr/bin/python3 '" + script + "' '" + root + "'", fresh), 0) << fresh;
  EXPECT_EQ(fresh, listing) << "tests/dwgbridge/data/sample_dimensions.tsv is not what the script writes now";
#else
  (void)root;
#endif
  return listing;
}

//! The listing's rows by file.
std::map<std::string, std::vector<std::vector<std::string>>> rowsByFile(const std::string& root) {
  std::map<std::string, std::vector<std::vector<std::string>>> byFile;
  for (const std::vector<std::string>& row : rowsOf(independentListing(root))) {
    byFile[row[1]].push_back(row);
  }
  return byFile;
}

//! `path` read through the drawing library's file entry point: the count and every listed dimension with
//! its kind, points and measurement. The number of dimensions compared.
int expectListed(const CString& path, const std::vector<std::vector<std::string>>& rows) {
  KcDbDatabase db(true, true);
  EXPECT_EQ(db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr, false,
                                     nullptr),
            Kcad::eOk);
  const std::vector<Held> held = programDimensions(db);
  int compared = 0;
  for (const std::vector<std::string>& row : rows) {
    if (row[0] == "C") {
      EXPECT_EQ(held.size(), std::stoul(row[2])) << listed(held);
      continue;
    }
    const Held* found = matching(held, row);
    EXPECT_NE(found, nullptr) << "no dimension of the program is " << row[2] << "; it has\n" << listed(held);
    if (found && row[4] != "-") {
      EXPECT_TRUE(closeTo(measured(*found), std::stod(row[4]), 1e-6)) << row[2] << " measures " << measured(*found);
    }
    compared += found ? 1 : 0;
  }
  return compared;
}

//! The version text a DWG file starts with.
std::string versionOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[6] = {};
  in.read(head, sizeof head);
  return std::string(head, sizeof head);
}

}  // namespace

TEST(DimensionSamples, EverySampleDimensionArrivesWithTheIndependentReadersPoints) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  converttest::startLibraryData();
  const auto byFile = rowsByFile(root);
  ASSERT_GE(byFile.size(), 6u);
  int compared = 0;
  for (const auto& [file, rows] : byFile) {
    SCOPED_TRACE(file);
    compared += expectListed(kvtest::FromFsPath(root + "/" + file), rows);
  }
  EXPECT_GE(compared, 30);
}

TEST(DimensionSamples, DwgTwinsCarryTheDimensionsOfTheirDxfFiles) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  converttest::startLibraryData();
  int twins = 0;
  for (const auto& [file, rows] : rowsByFile(root)) {
    const std::string dwg = root + "/" + file.substr(0, file.size() - 4) + ".dwg";
    const std::string version = versionOf(dwg);
    if (version.rfind("AC10", 0) != 0) {
      continue;  // no twin
    }
    SCOPED_TRACE(dwg);
    // Every dimension of the twin, the arc-length ones (a class of their own in DWG files) too. The R14
    // twin's writer kept the drawing's arc-length dimension as a proxy the DXF reader does not count.
    std::vector<std::vector<std::string>> expected = rows;
    const int proxiesOfTheTwin = file == "dwg/example_r14.dxf" ? 1 : 0;
    for (std::vector<std::string>& row : expected) {
      if (row[0] == "C") row[2] = std::to_string(std::stoul(row[2]) + proxiesOfTheTwin);
    }
    expectListed(kvtest::FromFsPath(dwg), expected);
    ++twins;
  }
  EXPECT_GE(twins, 5);
}
