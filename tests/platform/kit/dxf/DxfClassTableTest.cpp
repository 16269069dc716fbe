// The symbol-table records described by group tables (DxfSymbolRecords_p.h, DxfDimStyleRecord_p.h): every
// described group is written, in the tables' order, in exactly the versions its row names, defaults are
// left out where the rows say so, what is written reads back, and a group of the wrong kind is refused.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbHeaderVars.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdDxfWrite.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/dxf/DxfSymbolRecords_p.h"
#include "kit/testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

using namespace kitdxf;

namespace {

std::string written(OdDbDatabase* db, OdDb::DwgVersion version) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), OdDb::kDxf, version);
  std::string data(static_cast<std::size_t>(stream->length()), '\0');
  stream->seek(0, OdDb::kSeekFromStart);
  if (!data.empty()) stream->getBytes(data.data(), static_cast<OdUInt32>(data.size()));
  return data;
}

OdMemoryStreamPtr streamOf(const std::string& data) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
  stream->seek(0, OdDb::kSeekFromStart);
  return stream;
}

class DxfClassTableTest : public ::testing::Test {
 protected:
  void SetUp() override { odrxInitialize(&system); }
  void TearDown() override { odrxUninitialize(); }

  //! The error a read of `data` throws; eOk when it reads.
  OdResult readError(const std::string& data, bool recover = false) {
    try {
      host.readFile(streamOf(data).get(), false, recover);
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

struct Pair {
  int code;
  std::string value;
};

//! The groups of the record of type `type` named `name` in an ASCII file, from its name on.
std::vector<Pair> recordGroups(const std::string& file, const std::string& type, const std::string& name) {
  std::vector<Pair> all;
  std::istringstream in(file);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    all.push_back({std::stoi(code), value});
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].code != 0 || all[i].value != type) continue;
    std::size_t j = i + 1;
    while (j < all.size() && all[j].code != 0 && !(all[j].code == 2 && all[j].value == name)) ++j;
    if (j == all.size() || all[j].code == 0) continue;
    std::vector<Pair> out;
    for (; j < all.size() && all[j].code != 0; ++j) out.push_back(all[j]);
    return out;
  }
  return {};
}

//! The codes of the groups after the record's name (2), extended data left out.
std::vector<int> codesOf(const std::vector<Pair>& groups) {
  std::vector<int> codes;
  for (std::size_t i = 1; i < groups.size(); ++i) {
    if (groups[i].code < 1000) codes.push_back(groups[i].code);
  }
  return codes;
}

//! The value of the `nth` group `code` (spaces before it dropped); "" when there is none.
std::string valueOf(const std::vector<Pair>& groups, int code, int nth = 0) {
  for (const Pair& g : groups) {
    if (g.code != code || nth-- > 0) continue;
    return g.value.substr(std::min(g.value.find_first_not_of(' '), g.value.size()));
  }
  return std::string();
}

//! ASCII file `file` with the value of the first group `code` of record `type` named `name` replaced.
std::string withValue(const std::string& file, const std::string& type, const std::string& name, int code,
                      const std::string& value) {
  std::vector<std::string> lines;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto codeAt = [&](std::size_t i) { return std::stoi(lines[i]); };
  auto valueAt = [&](std::size_t i) {
    std::string v = lines[i + 1];
    if (!v.empty() && v.back() == '\r') v.pop_back();
    return v;
  };
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (codeAt(i) != 0 || valueAt(i) != type) continue;
    std::size_t j = i + 2;
    bool named = false;
    std::size_t at = 0;
    for (; j + 1 < lines.size() && codeAt(j) != 0; j += 2) {
      if (codeAt(j) == 2 && valueAt(j) == name) named = true;
      if (codeAt(j) == code && at == 0) at = j;
    }
    if (!named || at == 0) continue;
    lines[at + 1] = value + "\r";
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }
  ADD_FAILURE() << "no group " << code << " in " << type << " " << name;
  return file;
}

std::string writtenBinary(OdDbDatabase* db, OdDb::DwgVersion version) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  odDxfWrite(db, stream.get(), version, true, false, nullptr);
  std::string data(static_cast<std::size_t>(stream->length()), '\0');
  stream->seek(0, OdDb::kSeekFromStart);
  if (!data.empty()) stream->getBytes(data.data(), static_cast<OdUInt32>(data.size()));
  return data;
}

template <class Record>
OdSmartPtr<Record> recordOf(OdDbObjectId tableId, const char16_t* name) {
  return OdSmartPtr<Record>(OdDbSymbolTablePtr(tableId.safeOpenObject())->getAt(name, OdDb::kForRead));
}

OdDbObjectId addRecord(OdDbObjectId tableId, OdDbSymbolTableRecord* record) {
  return OdDbSymbolTablePtr(tableId.safeOpenObject(OdDb::kForWrite))->add(record);
}

OdString nameOf(const OdDbObjectId& id) {
  OdDbSymbolTableRecordPtr r = OdDbSymbolTableRecord::cast(id.openObject());
  return r ? r->getName() : OdString();
}

//! The squared distance in the palette between colour index `index` and red, green, blue.
long paletteDistance(int index, int red, int green, int blue) {
  const OdUInt32 rgb = OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(index));
  const long dr = long((rgb >> 16) & 0xFF) - red, dg = long((rgb >> 8) & 0xFF) - green, db = long(rgb & 0xFF) - blue;
  return dr * dr + dg * dg + db * db;
}

//! Checks that the groups after the record's name (2) are the rows `dxfCarries` keeps for `version`, in
//! the rows' order, with y and z of points after their x.
template <class Data>
void expectRowsWritten(std::span<const DxfGroup<Data>> rows, const std::vector<Pair>& groups,
                       OdDb::DwgVersion version) {
  std::vector<int> want;
  for (const DxfGroup<Data>& row : rows) {
    if (!dxfCarries(row.versions, version) || row.out == DxfOut::Never) continue;
    want.push_back(row.code);
    if (row.value == DxfValue::Point || row.value == DxfValue::Vector || row.value == DxfValue::Point2) {
      want.push_back(row.code + 10);
      if (row.value != DxfValue::Point2) want.push_back(row.code + 20);
    }
  }
  std::vector<int> got;
  for (std::size_t i = 1; i < groups.size(); ++i) {
    if (groups[i].code < 1000) got.push_back(groups[i].code);
  }
  EXPECT_EQ(got, want) << "version " << version;
}

TEST_F(DxfClassTableTest, RecordRowsAreWrittenInTheirVersionsAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  view->setName(u"Front");
  view->setHeight(12.5);
  view->setWidth(30.25);
  view->setCenterPoint(OdGePoint2d(4.5, -2.0));
  view->setViewDirection(OdGeVector3d(0.0, -1.0, 0.0));
  view->setTarget(OdGePoint3d(1.0, 2.0, 3.0));
  view->setLensLength(35.0);
  view->setFrontClipDistance(0.5);
  view->setBackClipDistance(-7.0);
  view->setViewTwist(std::numbers::pi / 6.0);
  OdDbSymbolTablePtr(db->getViewTableId().safeOpenObject(OdDb::kForWrite))->add(view.get());
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
  ucs->setName(u"Tilted");
  ucs->setOrigin(OdGePoint3d(10.0, 20.0, 5.0));
  ucs->setXAxis(OdGeVector3d(0.0, 1.0, 0.0));
  ucs->setYAxis(OdGeVector3d(0.0, 0.0, 1.0));
  OdDbSymbolTablePtr(db->getUCSTableId().safeOpenObject(OdDb::kForWrite))->add(ucs.get());
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(u"Narrow");
  style->setIsVertical(true);
  style->setTextSize(2.5);
  style->setXScale(0.75);
  style->setObliquingAngle(std::numbers::pi / 12.0);
  style->setIsUpsideDown(true);
  style->setPriorSize(3.5);
  style->setFileName(u"romans.shx");
  style->setBigFontFileName(u"bigfont.shx");
  OdDbSymbolTablePtr(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(style.get());

  for (OdDb::DwgVersion version : {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032}) {
    const std::string file = written(db.get(), version);
    expectRowsWritten<DxfViewRecord::Data>(DxfViewRecord::kGroups, recordGroups(file, "VIEW", "Front"), version);
    expectRowsWritten<DxfUcsRecord::Data>(DxfUcsRecord::kGroups, recordGroups(file, "UCS", "Tilted"), version);
    expectRowsWritten<DxfTextStyleRecord::Data>(DxfTextStyleRecord::kGroups, recordGroups(file, "STYLE", "Narrow"),
                                                version);

    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbViewTableRecordPtr v =
        OdDbSymbolTablePtr(back->getViewTableId().safeOpenObject())->getAt(u"Front", OdDb::kForRead);
    ASSERT_FALSE(v.isNull()) << version;
    EXPECT_DOUBLE_EQ(v->height(), 12.5);
    EXPECT_DOUBLE_EQ(v->width(), 30.25);
    EXPECT_EQ(v->centerPoint(), OdGePoint2d(4.5, -2.0));
    EXPECT_EQ(v->viewDirection(), OdGeVector3d(0.0, -1.0, 0.0));
    EXPECT_EQ(v->target(), OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_DOUBLE_EQ(v->lensLength(), 35.0);
    EXPECT_DOUBLE_EQ(v->frontClipDistance(), 0.5);
    EXPECT_DOUBLE_EQ(v->backClipDistance(), -7.0);
    EXPECT_NEAR(v->viewTwist(), std::numbers::pi / 6.0, 1e-12);
    OdDbUCSTableRecordPtr u =
        OdDbSymbolTablePtr(back->getUCSTableId().safeOpenObject())->getAt(u"Tilted", OdDb::kForRead);
    ASSERT_FALSE(u.isNull()) << version;
    EXPECT_EQ(u->origin(), OdGePoint3d(10.0, 20.0, 5.0));
    EXPECT_EQ(u->xAxis(), OdGeVector3d(0.0, 1.0, 0.0));
    EXPECT_EQ(u->yAxis(), OdGeVector3d(0.0, 0.0, 1.0));
    OdDbTextStyleTableRecordPtr s =
        OdDbSymbolTablePtr(back->getTextStyleTableId().safeOpenObject())->getAt(u"Narrow", OdDb::kForRead);
    ASSERT_FALSE(s.isNull()) << version;
    EXPECT_TRUE(s->isVertical());
    EXPECT_FALSE(s->isShapeFile());
    EXPECT_DOUBLE_EQ(s->textSize(), 2.5);
    EXPECT_DOUBLE_EQ(s->xScale(), 0.75);
    EXPECT_NEAR(s->obliquingAngle(), std::numbers::pi / 12.0, 1e-12);
    EXPECT_TRUE(s->isUpsideDown());
    EXPECT_FALSE(s->isBackwards());
    EXPECT_DOUBLE_EQ(s->priorSize(), 3.5);
    EXPECT_EQ(s->fileName(), OdString(u"romans.shx"));
    EXPECT_EQ(s->bigFontFileName(), OdString(u"bigfont.shx"));
  }
}

using Codes = std::vector<int>;

TEST_F(DxfClassTableTest, LayersReadWhatTheyWrite) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(u"DASHED");
  const OdDbObjectId dashedId = addRecord(db->getLinetypeTableId(), dashed.get());
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(u"Walls");
  walls->setIsFrozen(true);
  walls->setIsLocked(true);
  walls->setIsOff(true);
  OdCmColor rgb;
  rgb.setRGB(10, 20, 30);
  walls->setColor(rgb);
  walls->setLinetypeObjectId(dashedId);
  walls->setLineWeight(OdDb::kLnWt050);
  walls->setIsPlottable(false);
  addRecord(db->getLayerTableId(), walls.get());
  OdDbLayerTableRecordPtr plain = OdDbLayerTableRecord::createObject();
  plain->setName(u"Plain");
  plain->setColor(OdCmColor::fromIndex(3));
  addRecord(db->getLayerTableId(), plain.get());

  for (OdDb::DwgVersion version : {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const bool r12 = version == OdDb::vAC1009;
    const std::string file = written(db.get(), version);
    const std::vector<Pair> w = recordGroups(file, "LAYER", "Walls");
    const std::vector<Pair> p = recordGroups(file, "LAYER", "Plain");
    EXPECT_EQ(codesOf(w), (r12 ? Codes{70, 62, 6} : Codes{70, 62, 420, 6, 290, 370, 390}));
    // A colour index alone has no 420, and a layer that plots no 290.
    EXPECT_EQ(codesOf(p), (r12 ? Codes{70, 62, 6} : Codes{70, 62, 6, 370, 390}));
    EXPECT_EQ(valueOf(w, 70), "5");
    EXPECT_EQ(valueOf(p, 6), "Continuous");
    if (!r12) {
      EXPECT_EQ(valueOf(w, 420), std::to_string(10 * 65536 + 20 * 256 + 30));
    }
    // Off: the nearest colour index of the true colour, negative.
    const int index = -std::stoi(valueOf(w, 62));
    ASSERT_GE(index, 1);
    for (int other = 1; other <= 255; ++other)
      EXPECT_LE(paletteDistance(index, 10, 20, 30), paletteDistance(other, 10, 20, 30));

    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbLayerTableRecordPtr a = recordOf<OdDbLayerTableRecord>(back->getLayerTableId(), u"Walls");
    ASSERT_FALSE(a.isNull());
    EXPECT_TRUE(a->isFrozen());
    EXPECT_TRUE(a->isLocked());
    EXPECT_TRUE(a->isOff());
    EXPECT_FALSE(a->VPDFLT());
    EXPECT_EQ(nameOf(a->linetypeObjectId()), OdString(u"DASHED"));
    if (r12) {
      EXPECT_EQ(a->color().colorIndex(), index);
    } else {
      EXPECT_TRUE(a->color().isByColor());
      EXPECT_EQ(a->color().red() * 65536 + a->color().green() * 256 + a->color().blue(), 10 * 65536 + 20 * 256 + 30);
      EXPECT_EQ(a->lineWeight(), OdDb::kLnWt050);
      EXPECT_FALSE(a->isPlottable());
    }
    OdDbLayerTableRecordPtr b = recordOf<OdDbLayerTableRecord>(back->getLayerTableId(), u"Plain");
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b->color().colorIndex(), 3);
    EXPECT_FALSE(b->isOff());
    EXPECT_TRUE(b->isPlottable());
    EXPECT_EQ(b->linetypeObjectId(), back->getLinetypeContinuousId());
  }
  EXPECT_EQ(readError(withValue(written(db.get(), OdDb::vAC1032), "LAYER", "Walls", 62, "red")), eBadDxfSequence);
}

TEST_F(DxfClassTableTest, LinetypesReadTheirDashesBack) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbTextStyleTableRecordPtr shapes = OdDbTextStyleTableRecord::createObject();
  shapes->setName(u"Shapes");
  shapes->setIsShapeFile(true);
  shapes->setFileName(u"ltypeshp.shx");
  const OdDbObjectId shapesId = addRecord(db->getTextStyleTableId(), shapes.get());
  OdDbLinetypeTableRecordPtr lt = OdDbLinetypeTableRecord::createObject();
  lt->setName(u"Mixed");
  lt->setComments(u"plain, shape, text");
  lt->setNumDashes(4);
  lt->setPatternLength(1.5);
  lt->setDashLengthAt(0, 0.5);
  lt->setDashLengthAt(1, -0.25);
  lt->setShapeNumberAt(1, 132);
  lt->setShapeStyleAt(1, shapesId);
  lt->setShapeScaleAt(1, 0.1);
  lt->setShapeRotationAt(1, std::numbers::pi / 6.0);
  lt->setShapeOffsetAt(1, OdGeVector2d(0.1, -0.05));
  lt->setShapeIsUcsOrientedAt(1, true);
  lt->setDashLengthAt(2, -0.25);
  lt->setTextAt(2, u"GAS");
  lt->setShapeStyleAt(2, shapesId);
  lt->setShapeScaleAt(2, 0.2);
  lt->setShapeOffsetAt(2, OdGeVector2d(0.0, 0.1));
  lt->setDashLengthAt(3, 0.5);
  addRecord(db->getLinetypeTableId(), lt.get());

  for (OdDb::DwgVersion version : {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const bool r12 = version == OdDb::vAC1009;
    const std::string file = written(db.get(), version);
    const std::vector<Pair> g = recordGroups(file, "LTYPE", "Mixed");
    // R12 keeps the dash lengths; later versions each dash's type, and its element's groups when it has one.
    EXPECT_EQ(codesOf(g), (r12 ? Codes{70, 3, 72, 73, 40, 49, 49, 49, 49}
                               : Codes{70, 3,  72, 73, 40, 49,  74, 49, 74, 75, 340, 46, 50,
                                       44, 45, 49, 74, 75, 340, 46, 50, 44, 45, 9,   49, 74}));
    if (!r12) {
      EXPECT_EQ(valueOf(g, 74, 0) + valueOf(g, 74, 1) + valueOf(g, 74, 2) + valueOf(g, 74, 3), "0520");
      EXPECT_EQ(valueOf(g, 75, 1), "0");  // a text has no shape number
      EXPECT_NEAR(std::stod(valueOf(g, 50)), 30.0, 1e-9);
    }

    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbLinetypeTableRecordPtr r = recordOf<OdDbLinetypeTableRecord>(back->getLinetypeTableId(), u"Mixed");
    ASSERT_FALSE(r.isNull());
    EXPECT_EQ(r->comments(), OdString(u"plain, shape, text"));
    EXPECT_DOUBLE_EQ(r->patternLength(), 1.5);
    ASSERT_EQ(r->numDashes(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(r->dashLengthAt(i), lt->dashLengthAt(i)) << i;
    if (r12) {
      EXPECT_EQ(r->shapeNumberAt(1), 0);
      EXPECT_TRUE(r->textAt(2).isEmpty());
      continue;
    }
    EXPECT_EQ(r->shapeNumberAt(1), 132);
    EXPECT_EQ(nameOf(r->shapeStyleAt(1)), OdString(u"Shapes"));
    EXPECT_DOUBLE_EQ(r->shapeScaleAt(1), 0.1);
    EXPECT_NEAR(r->shapeRotationAt(1), std::numbers::pi / 6.0, 1e-12);
    EXPECT_EQ(r->shapeOffsetAt(1), OdGeVector2d(0.1, -0.05));
    EXPECT_EQ(r->shapeNumberAt(2), 0);
    EXPECT_EQ(r->textAt(2), OdString(u"GAS"));
    EXPECT_EQ(nameOf(r->shapeStyleAt(2)), OdString(u"Shapes"));
    EXPECT_DOUBLE_EQ(r->shapeScaleAt(2), 0.2);
    EXPECT_EQ(r->shapeOffsetAt(2), OdGeVector2d(0.0, 0.1));
    EXPECT_EQ(r->shapeNumberAt(3), 0);
    EXPECT_TRUE(r->textAt(3).isEmpty());
  }
  const std::string file = written(db.get(), OdDb::vAC1032);
  EXPECT_EQ(readError(withValue(file, "LTYPE", "Mixed", 49, "long")), eBadDxfSequence);
  // Dashes beyond the count are passed over, their elements with them.
  OdDbDatabasePtr two = host.readFile(streamOf(withValue(file, "LTYPE", "Mixed", 73, "2")).get());
  OdDbLinetypeTableRecordPtr r = recordOf<OdDbLinetypeTableRecord>(two->getLinetypeTableId(), u"Mixed");
  ASSERT_EQ(r->numDashes(), 2);
  EXPECT_EQ(r->shapeNumberAt(1), 132);
  EXPECT_TRUE(r->textAt(1).isEmpty());
}

TEST_F(DxfClassTableTest, ApplicationsAndBlockRecordsReadWhatTheyWrite) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(u"KITAPP");
  addRecord(db->getRegAppTableId(), app.get());
  OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::createObject();
  part->setName(u"Part");
  part->setBlockInsertUnits(OdDb::kUnitsMillimeters);
  part->setExplodable(false);
  part->setBlockScaling(OdDbBlockTableRecord::kUniform);
  OdBinaryData preview;
  for (int i = 0; i < 300; ++i) preview.append(static_cast<OdUInt8>(i * 7));
  part->setPreviewIcon(preview);
  addRecord(db->getBlockTableId(), part.get());

  for (OdDb::DwgVersion version : {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const std::vector<Pair> a = recordGroups(file, "APPID", "KITAPP");
    EXPECT_EQ(codesOf(a), Codes{70});
    EXPECT_EQ(valueOf(a, 70), "0");
    if (version == OdDb::vAC1009) {
      EXPECT_TRUE(recordGroups(file, "BLOCK_RECORD", "Part").empty());  // R12 has no block records
    } else {
      // Three chunks of preview; model space has none.
      EXPECT_EQ(codesOf(recordGroups(file, "BLOCK_RECORD", "Part")), (Codes{340, 70, 280, 281, 310, 310, 310}));
      EXPECT_EQ(codesOf(recordGroups(file, "BLOCK_RECORD", "*Model_Space")), (Codes{340, 70, 280, 281}));
    }
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    EXPECT_FALSE(recordOf<OdDbRegAppTableRecord>(back->getRegAppTableId(), u"KITAPP").isNull());
  }
  // (An application's flags are passed over unread: it has no group to refuse.)
  const OdDbObjectId modelLayout = OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->getLayoutId();
  ASSERT_FALSE(modelLayout.isNull());
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    const std::string file = binary ? writtenBinary(db.get(), OdDb::vAC1032) : written(db.get(), OdDb::vAC1032);
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbBlockTableRecordPtr b = recordOf<OdDbBlockTableRecord>(back->getBlockTableId(), u"Part");
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b->blockInsertUnits(), OdDb::kUnitsMillimeters);
    EXPECT_FALSE(b->explodable());
    EXPECT_EQ(b->blockScaling(), OdDbBlockTableRecord::kUniform);
    OdBinaryData icon;
    b->getPreviewIcon(icon);
    EXPECT_TRUE(icon == preview);
    OdDbBlockTableRecordPtr model = recordOf<OdDbBlockTableRecord>(back->getBlockTableId(), u"*Model_Space");
    EXPECT_FALSE(model->hasPreviewIcon());
    EXPECT_EQ(model->getLayoutId().getHandle(), modelLayout.getHandle());
  }
  EXPECT_EQ(readError(withValue(written(db.get(), OdDb::vAC1032), "BLOCK_RECORD", "Part", 70, "mm")), eBadDxfSequence);
}

template <class T>
bool nullId(const T& value) {
  if constexpr (std::is_same_v<T, OdDbObjectId>)
    return value.isNull();
  else
    return false;
}

TEST_F(DxfClassTableTest, DimensionStylesFollowTheTableOfDimensionVariables) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbTextStyleTableRecordPtr text = OdDbTextStyleTableRecord::createObject();
  text->setName(u"DimText");
  const OdDbObjectId textId = addRecord(db->getTextStyleTableId(), text.get());
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(u"DASHED");
  const OdDbObjectId dashedId = addRecord(db->getLinetypeTableId(), dashed.get());
  OdDbDimStyleTableRecordPtr ds = OdDbDimStyleTableRecord::createObject();
  ds->setName(u"Groups");
  ds->setDefaults(OdDb::kEnglish);
  addRecord(db->getDimStyleTableId(), ds.get());
  ds->setDimscale(2.5);
  ds->setDimtad(1);
  ds->setDimsah(true);
  ds->setDimpost(u"<> mm");
  ds->setDimclrd(OdCmColor::fromIndex(1));
  ds->setDimblk(u"_Dot");
  ds->setDimtxsty(textId);
  ds->setDimdsep(u',');
  ds->setDimlwd(OdDb::kLnWt035);
  ds->setDimtfill(1);
  ds->setDimltype(dashedId);
  ds->setDimarcsym(1);
  ASSERT_FALSE(ds->dimblk().isNull());

  for (OdDb::DwgVersion version :
       {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1021, OdDb::vAC1024, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const bool r12 = version == OdDb::vAC1009;
    const std::string file = written(db.get(), version);
    const std::vector<Pair> g = recordGroups(file, "DIMSTYLE", "Groups");
    // The flags, then every variable of the kit's table the version has, in the table's order: records by
    // handle when there is one (in R12 the arrowheads by name, at 5 to 7).
    Codes want{70};
#define KIT_TEST_DIM_CODE(NAME, lower, Camel, T, code, recordCode, since, check, english, metric) \
  if ((since) <= version && !nullId(ds->lower()))                                                 \
    want.push_back(r12&& std::is_same_v<T, OdDbObjectId> ? (recordCode)-337 : (recordCode));
    KIT_DIM_VARS(KIT_TEST_DIM_CODE)
#undef KIT_TEST_DIM_CODE
    EXPECT_EQ(codesOf(g), want);
    if (r12) {
      EXPECT_EQ(valueOf(g, 5), std::string(nameOf(ds->dimblk()).toUtf8().view()));
    }

    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbDimStyleTableRecordPtr r = recordOf<OdDbDimStyleTableRecord>(back->getDimStyleTableId(), u"Groups");
    ASSERT_FALSE(r.isNull());
    EXPECT_DOUBLE_EQ(r->dimscale(), 2.5);
    EXPECT_EQ(r->dimtad(), 1);
    EXPECT_TRUE(r->dimsah());
    EXPECT_EQ(r->dimpost(), OdString(u"<> mm"));
    EXPECT_EQ(r->dimclrd().colorIndex(), 1);
    if (!r12) {
      EXPECT_EQ(nameOf(r->dimblk()), nameOf(ds->dimblk()));
    }
    const bool from2000 = version >= OdDb::vAC1015, from2007 = version >= OdDb::vAC1021;
    EXPECT_EQ(nameOf(r->dimtxsty()), from2000 ? OdString(u"DimText") : OdString());
    EXPECT_EQ(r->dimdsep(), from2000 ? u',' : u'.');
    EXPECT_EQ(r->dimlwd(), from2000 ? OdDb::kLnWt035 : OdDb::kLnWtByBlock);
    EXPECT_EQ(r->dimtfill(), from2007 ? 1 : 0);
    EXPECT_EQ(nameOf(r->dimltype()), from2007 ? OdString(u"DASHED") : OdString());
    EXPECT_EQ(r->dimarcsym(), from2007 ? 1 : 0);
  }
  // A bad value fails a strict read; recovery leaves that style out and keeps the others.
  const std::string bad = withValue(written(db.get(), OdDb::vAC1032), "DIMSTYLE", "Groups", 40, "big");
  EXPECT_EQ(readError(bad), eBadDxfSequence);
  OdDbDatabasePtr recovered = host.readFile(streamOf(bad).get(), false, true);
  EXPECT_TRUE(recordOf<OdDbDimStyleTableRecord>(recovered->getDimStyleTableId(), u"Groups").isNull());
  EXPECT_FALSE(recordOf<OdDbDimStyleTableRecord>(recovered->getDimStyleTableId(), u"Standard").isNull());
}

TEST_F(DxfClassTableTest, ViewportRecordsReadTheirViewBack) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbViewportTableRecordPtr vp = OdDbViewportTableRecord::createObject();
  vp->setName(u"Second");
  vp->setLowerLeftCorner(OdGePoint2d(0.1, 0.2));
  vp->setUpperRightCorner(OdGePoint2d(0.9, 0.8));
  vp->setCenterPoint(OdGePoint2d(5.0, 6.0));
  vp->setSnapBase(OdGePoint2d(1.0, -1.0));
  vp->setSnapIncrements(OdGeVector2d(0.5, 0.25));
  vp->setGridIncrements(OdGeVector2d(2.0, 3.0));
  vp->setViewDirection(OdGeVector3d(1.0, 1.0, 1.0));
  vp->setTarget(OdGePoint3d(1.0, 2.0, 3.0));
  vp->setHeight(40.0);
  vp->setWidth(100.0);
  vp->setLensLength(35.0);
  vp->setFrontClipDistance(1.0);
  vp->setBackClipDistance(-2.0);
  vp->setSnapAngle(std::numbers::pi / 12.0);
  vp->setViewTwist(std::numbers::pi / 18.0);
  vp->setCircleSides(500);
  addRecord(db->getViewportTableId(), vp.get());

  for (OdDb::DwgVersion version : {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const std::vector<Pair> g = recordGroups(file, "VPORT", "Second");
    expectRowsWritten<DxfViewportRecord::Data>(DxfViewportRecord::kGroups, g, version);
    EXPECT_DOUBLE_EQ(std::stod(valueOf(g, 41)), 2.5);  // the width over the height
    EXPECT_EQ(valueOf(g, 72), "500");
    EXPECT_NEAR(std::stod(valueOf(g, 50)), 15.0, 1e-9);

    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbViewportTableRecordPtr r = recordOf<OdDbViewportTableRecord>(back->getViewportTableId(), u"Second");
    ASSERT_FALSE(r.isNull());
    EXPECT_EQ(r->lowerLeftCorner(), OdGePoint2d(0.1, 0.2));
    EXPECT_EQ(r->upperRightCorner(), OdGePoint2d(0.9, 0.8));
    EXPECT_EQ(r->centerPoint(), OdGePoint2d(5.0, 6.0));
    EXPECT_EQ(r->snapBase(), OdGePoint2d(1.0, -1.0));
    EXPECT_EQ(r->snapIncrements(), OdGeVector2d(0.5, 0.25));
    EXPECT_EQ(r->gridIncrements(), OdGeVector2d(2.0, 3.0));
    EXPECT_EQ(r->viewDirection(), OdGeVector3d(1.0, 1.0, 1.0));
    EXPECT_EQ(r->target(), OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_DOUBLE_EQ(r->height(), 40.0);
    EXPECT_NEAR(r->width(), 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(r->lensLength(), 35.0);
    EXPECT_DOUBLE_EQ(r->frontClipDistance(), 1.0);
    EXPECT_DOUBLE_EQ(r->backClipDistance(), -2.0);
    EXPECT_NEAR(r->snapAngle(), std::numbers::pi / 12.0, 1e-12);
    EXPECT_NEAR(r->viewTwist(), std::numbers::pi / 18.0, 1e-12);
  }
  EXPECT_EQ(readError(withValue(written(db.get(), OdDb::vAC1032), "VPORT", "Second", 40, "tall")), eBadDxfSequence);
}

//! The reader finds a group's row by its code: two value rows of one class never share a code, and
//! constant rows (written, not read) are the only ones it passes over.
template <class Data>
void expectCodesDistinct(std::span<const DxfGroup<Data>> rows, const char* name) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].value == DxfValue::Marker) continue;
    EXPECT_EQ(dxfRowOf(rows, rows[i].code), &rows[i]) << name << " group " << rows[i].code;
  }
}

TEST(DxfClassTableRows, EachGroupCodeNamesOneRow) {
  expectCodesDistinct<DxfViewRecord::Data>(DxfViewRecord::kGroups, "VIEW");
  expectCodesDistinct<DxfUcsRecord::Data>(DxfUcsRecord::kGroups, "UCS");
  expectCodesDistinct<DxfTextStyleRecord::Data>(DxfTextStyleRecord::kGroups, "STYLE");
  expectCodesDistinct<DxfLayerRecord::Data>(DxfLayerRecord::kGroups, "LAYER");
  expectCodesDistinct<DxfLinetypeRecord::Data>(DxfLinetypeRecord::kGroups, "LTYPE");
  expectCodesDistinct<DxfLinetypeRecord::Dash>(DxfLinetypeRecord::kPartGroups, "LTYPE dash");
  expectCodesDistinct<DxfRegAppRecord::Data>(DxfRegAppRecord::kGroups, "APPID");
  expectCodesDistinct<DxfBlockRecord::Data>(DxfBlockRecord::kGroups, "BLOCK_RECORD");
  expectCodesDistinct<DxfViewportRecord::Data>(DxfViewportRecord::kGroups, "VPORT");
  // A dash's groups go to the dash: the linetype's own rows use none of their codes.
  for (const auto& row : DxfLinetypeRecord::kPartGroups) {
    EXPECT_EQ(dxfRowOf<DxfLinetypeRecord::Data>(DxfLinetypeRecord::kGroups, row.code), nullptr) << row.code;
  }
  // DIMTFILLCLR's record group is 70, the record's flags: the flags row comes first, so a reader never
  // takes that variable from a record. Every other code names one row.
  const std::span<const DxfGroup<DxfDimStyleRecord::Data>> dim(DxfDimStyleRecord::kGroups);
  for (const auto& row : dim) {
    if (row.code == 70 && row.integer != &DxfDimStyleRecord::Data::recordFlags) {
      EXPECT_EQ(dxfRowOf(dim, 70)->integer, &DxfDimStyleRecord::Data::recordFlags);
      continue;
    }
    EXPECT_EQ(dxfRowOf(dim, row.code), &row) << "DIMSTYLE group " << row.code;
  }
}

}  // namespace
