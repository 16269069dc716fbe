// The multi-line texts and hatches of the shared sample drawings, read through the drawing library's file
// entry point, against what the independent reader ezdxf sees in the same files
// (data/sample_mtext_hatch.tsv, written by tools/dwgbridge/sample_mtext_hatch.py): every text at its
// insertion point with its height and contents, every hatch with the area of each of its loops and, where
// no two loops touch, the area of its loops nested even-odd as the bridge's hatch-area call gives it
// (the loop areas are the kit's areas of the loops the bridge builds, one by one).
#include "dwgbridge/IOdbdImp.h"
#include "dwgbridge/convert/Creators.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "kit/OdDbHatch.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kReadAll = 0x11FFFF;

//! One line of the table: its kind ("M" or "H"), file, handle and the values after them.
struct Expected {
  std::string kind;
  std::string file;
  std::string handle;
  std::vector<std::string> values;
};

std::vector<Expected> expectedEntities() {
  std::vector<Expected> rows;
  std::ifstream in(std::string(KV_DWGBRIDGE_TEST_DATA) + "/sample_mtext_hatch.tsv");
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cols;
    std::stringstream row(line);
    for (std::string col; std::getline(row, col, '\t');) {
      cols.push_back(col);
    }
    if (cols.size() >= 4) {
      rows.push_back({cols[0], cols[1], cols[2], std::vector<std::string>(cols.begin() + 3, cols.end())});
    }
  }
  return rows;
}

//! The table's contents with its escapes ("\\xHH" for control characters and backslashes) undone.
CString unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return CString::FromUtf8(out.c_str());
}

//! What the program holds of one multi-line text or hatch of model space.
struct ProgramEntity {
  bool text = false;
  KcGePoint3d location;
  double height = 0.0;
  CString contents;
  int loops = 0;
  double kitArea = -1.0;
  std::vector<double> ringAreas;  // ascending
  bool used = false;
};

//! The area of each loop of the kit hatch the bridge builds from `hatch`, ascending.
std::vector<double> loopAreas(KcDbHatch* hatch) {
  std::vector<double> areas;
  OdDbHatchPtr built = CreatorOdDbHatch::BuildOdHatch(hatch, false);
  for (int i = 0; i < built->numLoops(); ++i) {
    OdDbHatchPtr single = OdDbHatch::createObject();
    OdInt32 type = 0;
    if (built->loopTypeAt(i) & OdDbHatch::kPolyline) {
      OdGePoint2dArray vertices;
      OdGeDoubleArray bulges;
      built->getLoopAt(i, type, vertices, bulges);
      single->appendLoop(type, vertices, bulges);
    } else {
      OdGeCurve2dPtrArray edges;
      built->getLoopAt(i, type, edges);
      OdGeCurve2dPtrArray copies;
      for (const OdGeCurve2d* edge : edges) {
        copies.append(static_cast<OdGeCurve2d*>(edge->copy()));
      }
      single->appendLoop(type, copies);
    }
    double area = 0.0;
    single->getArea(area);
    areas.push_back(std::fabs(area));
  }
  std::sort(areas.begin(), areas.end());
  return areas;
}

std::vector<ProgramEntity> programEntities(KcDbDatabase& db) {
  std::vector<ProgramEntity> out;
  KcDbObjectPointer<KcDbBlockTableRecord> space(db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  space->newIterator(walk);
  std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    ProgramEntity e;
    if (const KcDbMText* text = KcDbMText::cast(entity.object())) {
      e.text = true;
      e.location = text->location();
      e.height = text->textHeight();
      e.contents = text->contents();
    } else if (KcDbHatch* hatch = KcDbHatch::cast(entity.object())) {
      e.loops = hatch->numLoops();
      IOdbdImp::instance().customCall(1, hatch, &e.kitArea);
      e.ringAreas = loopAreas(hatch);
    } else {
      continue;
    }
    out.push_back(e);
  }
  return out;
}

//! The program text at the row's insertion point with the row's contents: found, and of its height.
void expectText(std::vector<ProgramEntity>& program, const Expected& row) {
  const KcGePoint3d at(std::stod(row.values[0]), std::stod(row.values[1]), std::stod(row.values[2]));
  const CString contents = unescaped(row.values.size() > 4 ? row.values[4] : std::string());
  for (ProgramEntity& e : program) {
    if (e.text && !e.used && e.location.distanceTo(at) < 1e-6 && e.contents == contents) {
      e.used = true;
      EXPECT_NEAR(e.height, std::stod(row.values[3]), 1e-9);
      return;
    }
  }
  ADD_FAILURE() << "no multi-line text at (" << at.x << "," << at.y << ") with " << row.values.back();
}

bool sameAreas(const std::vector<double>& program, const std::vector<double>& expected) {
  if (program.size() != expected.size()) {
    return false;
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (std::fabs(program[i] - expected[i]) > expected[i] * 2e-3) {
      return false;
    }
  }
  return true;
}

//! A program hatch with the row's loops, each of the area ezdxf gives it (within the flattening's
//! precision); where no loops touch, the bridge's hatch area is the row's nested area.
void expectHatch(std::vector<ProgramEntity>& program, const Expected& row) {
  const int loops = std::stoi(row.values[0]);
  const double area = std::stod(row.values[1]);
  const bool touching = row.values[2] == "1";
  std::vector<double> rings;
  std::stringstream list(row.values[3]);
  for (std::string value; std::getline(list, value, ',');) {
    rings.push_back(std::stod(value));
  }
  for (ProgramEntity& e : program) {
    if (!e.text && !e.used && e.loops == loops && sameAreas(e.ringAreas, rings)) {
      e.used = true;
      if (!touching) {
        EXPECT_NEAR(e.kitArea, area, area * 2e-3);
      }
      return;
    }
  }
  ADD_FAILURE() << "no hatch of " << loops << " loops with the loop areas " << row.values[3];
}

}  // namespace

TEST(SampleMTextHatch, TextsAndHatchesReadAsTheIndependentReaderSeesThem) {
  if (std::string(KV_SHARED_TEST_DATA).empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  std::map<std::string, std::vector<Expected>> byFile;
  for (Expected& row : expectedEntities()) {
    byFile[row.file].push_back(std::move(row));
  }
  ASSERT_GE(byFile.size(), 15u);
  int texts = 0;
  int hatches = 0;
  for (const auto& [file, rows] : byFile) {
    SCOPED_TRACE(file);
    KcDbDatabase db(true, true);
    const CString path = kvtest::FromFsPath(std::string(KV_SHARED_TEST_DATA) + "/" + file);
    ASSERT_EQ(db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, kReadAll, nullptr, 0, nullptr, false,
                                       nullptr),
              Kcad::eOk);
    std::vector<ProgramEntity> program = programEntities(db);
    EXPECT_EQ(program.size(), rows.size());
    for (const Expected& row : rows) {
      SCOPED_TRACE(row.handle);
      if (row.kind == "M") {
        expectText(program, row);
        ++texts;
      } else {
        expectHatch(program, row);
        ++hatches;
      }
    }
  }
  EXPECT_GE(texts, 140);
  EXPECT_GE(hatches, 18);
}
