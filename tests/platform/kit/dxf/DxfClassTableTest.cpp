// The classes described by group tables: the symbol-table records (DxfSymbolRecords_p.h,
// DxfDimStyleRecord_p.h), texts and attributes (DxfTextEntities_p.h), polylines and meshes (DxfPolylines_p.h,
// DxfMeshes_p.h), block references and splines (DxfInsert_p.h, DxfCurves_p.h), hatches, images, viewports
// and OLE frames (DxfHatch_p.h, DxfImages_p.h, DxfViewports_p.h, DxfOleFrames_p.h), dimensions, leaders and
// the other annotations (DxfDimensions_p.h, DxfLeaders_p.h, DxfAnnotations_p.h), modeller bodies and tables
// (DxfAcisEntities_p.h, DxfTableEntity_p.h) and named objects (DxfObjects_p.h, DxfSpatialFilter_p.h,
// DxfSummaryInfo_p.h, and the standard objects the writer adds: DxfStandardObjects_p.h). Every described
// group is written, in the tables' order, in exactly the versions its row names, defaults are left out where
// the rows say so, what is written reads back, and a group whose value is not of its row's kind is refused.
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbHeaderVars.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbOle2Frame.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdDxfWrite.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/dxf/DxfAcisEntities_p.h"
#include "kit/dxf/DxfAnnotations_p.h"
#include "kit/dxf/DxfCurves_p.h"
#include "kit/dxf/DxfDimensions_p.h"
#include "kit/dxf/DxfHatch_p.h"
#include "kit/dxf/DxfImages_p.h"
#include "kit/dxf/DxfInsert_p.h"
#include "kit/dxf/DxfLeaders_p.h"
#include "kit/dxf/DxfMeshes_p.h"
#include "kit/dxf/DxfObjects_p.h"
#include "kit/dxf/DxfOleFrames_p.h"
#include "kit/dxf/DxfPolylines_p.h"
#include "kit/dxf/DxfSpatialFilter_p.h"
#include "kit/dxf/DxfStandardObjects_p.h"
#include "kit/dxf/DxfSummaryInfo_p.h"
#include "kit/dxf/DxfSymbolRecords_p.h"
#include "kit/dxf/DxfTableEntity_p.h"
#include "kit/dxf/DxfTextEntities_p.h"
#include "kit/dxf/DxfViewports_p.h"
#include "kit/testing/KitFixtures.h"
#include "tests/platform/kit/dxf/SampleManifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

using namespace kitdxf;

namespace {

// Writes `db` as an ASCII DXF file into memory and returns its bytes. The tests split the result
// into groups or, through streamOf, hand it back to the reader, so a round trip needs no file on
// disk.
std::string written(OdDbDatabase* db, OdDb::DwgVersion version) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), OdDb::kDxf, version);
  std::string data(static_cast<std::size_t>(stream->length()), '\0');
  // Writing leaves the stream's position behind the last byte, so it has to go back to the start
  // before getBytes. Without this the copy would begin at the end of the data.
  stream->seek(0, OdDb::kSeekFromStart);
  if (!data.empty()) stream->getBytes(data.data(), static_cast<OdUInt32>(data.size()));
  return data;
}

// The counterpart of written: puts `data` into a new memory stream and rewinds it, so that a
// reader starts at the first byte. Callers pass `streamOf(x).get()` straight to readFile; the
// temporary pointer lives until that full expression ends, which covers the whole read.
OdMemoryStreamPtr streamOf(const std::string& data) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
  stream->seek(0, OdDb::kSeekFromStart);
  return stream;
}

// Gives the tests an initialised kit and a host application to make and read databases with.
// GoogleTest builds a fresh fixture for each test, and the databases and objects held by a test
// body's local pointers are released before TearDown uninitialises the kit.
class DxfClassTableTest : public ::testing::Test {
 protected:
  void SetUp() override { odrxInitialize(&system); }
  void TearDown() override { odrxUninitialize(); }

  //! The error a read of `data` throws; eOk when it reads.
  OdResult readError(const std::string& data, bool recover = false) {
    // Turns the exception of a failed read into a value that EXPECT_EQ can compare. OdError is the
    // one exception type caught; another type would pass through and fail the test. The database
    // that a good read returns is dropped at once.
    try {
      host.readFile(streamOf(data).get(), false, recover);
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  }

  // The kit gets a pointer to `system` in SetUp, so the object has to outlive TearDown. As a
  // member it does: the fixture is destroyed after TearDown, and `host`, declared later, goes
  // before `system`.
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

// One group of a DXF file: the number on its code line and the text on its value line. The value
// stays text, with any padding spaces in front, because the tests compare what was written and not
// just what it means.
struct Pair {
  int code;
  std::string value;
};

//! The groups of the record of type `type` named `name` in an ASCII file, from its name on.
std::vector<Pair> recordGroups(const std::string& file, const std::string& type, const std::string& name) {
  // The whole file is split into code and value pairs first, then searched. The '\r' of a line end
  // is taken off the values by hand; on code lines it can stay, because std::stoi stops at it, so
  // "  0\r" still gives 0.
  std::vector<Pair> all;
  std::istringstream in(file);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    all.push_back({std::stoi(code), value});
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Group 0 opens a record and its value is the record's type. A table's own header is a TABLE
    // record that carries the type's name in its group 2, so it is not mistaken for a record of
    // that type.
    if (all[i].code != 0 || all[i].value != type) continue;
    std::size_t j = i + 1;
    while (j < all.size() && all[j].code != 0 && !(all[j].code == 2 && all[j].value == name)) ++j;
    // The search for the name stopped at the next group 0 or at the end of the file: this record
    // has another name, and the outer loop goes on to the next one of the type.
    if (j == all.size() || all[j].code == 0) continue;
    std::vector<Pair> out;
    // The name group itself becomes element 0 of the result and what stands before it, such as the
    // handle and the subclass markers, is left out. codesOf and expectRowsWritten rely on this and
    // start at element 1.
    for (; j < all.size() && all[j].code != 0; ++j) out.push_back(all[j]);
    return out;
  }
  return {};
}

//! The codes of the groups after the record's name (2), extended data left out.
std::vector<int> codesOf(const std::vector<Pair>& groups) {
  std::vector<int> codes;
  // Starts at 1 because recordGroups puts the name group first. Codes from 1000 up are extended
  // data, which is attached to a record and is not part of its described groups.
  for (std::size_t i = 1; i < groups.size(); ++i) {
    if (groups[i].code < 1000) codes.push_back(groups[i].code);
  }
  return codes;
}

//! The value of the `nth` group `code` (spaces before it dropped); "" when there is none.
std::string valueOf(const std::vector<Pair>& groups, int code, int nth = 0) {
  for (const Pair& g : groups) {
    // `nth` is counted down on groups of the wanted code alone, because the second test is not
    // reached for other codes. With nth = 1 the first match sees 1 > 0 and is skipped, leaving 0,
    // and the second match is returned.
    if (g.code != code || nth-- > 0) continue;
    // For an empty or blank value find_first_not_of gives npos; taking the smaller of that and the
    // length makes substr start at the end and return "" where it would otherwise throw. Integers
    // are written padded, so without this step "     5" would not equal "5".
    return g.value.substr(std::min(g.value.find_first_not_of(' '), g.value.size()));
  }
  return std::string();
}

//! ASCII file `file` with the value of the first group `code` of record `type` named `name` replaced.
std::string withValue(const std::string& file, const std::string& type, const std::string& name, int code,
                      const std::string& value) {
  // The file is kept as raw lines, '\r' included, so everything but the one replaced line comes
  // out as it went in. Code lines sit at even indexes and their values right after them.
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
    // 0 can stand for "not found yet", because the scan of a record begins at line i + 2 and a
    // real position is therefore at least 2.
    std::size_t at = 0;
    // The whole record is scanned, not just the part behind its name, because whether the record
    // has the right name may be known only after the wanted code has passed. `at` keeps the first
    // group of that code.
    for (; j + 1 < lines.size() && codeAt(j) != 0; j += 2) {
      if (codeAt(j) == 2 && valueAt(j) == name) named = true;
      if (codeAt(j) == code && at == 0) at = j;
    }
    if (!named || at == 0) continue;
    // The lines were split at '\n', so the '\r' belongs to the line's text and has to be put back
    // with the new value.
    lines[at + 1] = value + "\r";
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }
  // A missing group marks the test as failed but does not stop it: the unchanged file is returned.
  // A refusal expected afterwards then fails too, and this message names the cause.
  ADD_FAILURE() << "no group " << code << " in " << type << " " << name;
  return file;
}

// The binary counterpart of written, which calls odDxfWrite itself instead of going through
// writeFile. The result is not made of text lines, so allGroups and the helpers built on it cannot
// take it; the tests check such a file by reading it back.
std::string writtenBinary(OdDbDatabase* db, OdDb::DwgVersion version) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  odDxfWrite(db, stream.get(), version, true, false, nullptr);
  std::string data(static_cast<std::size_t>(stream->length()), '\0');
  stream->seek(0, OdDb::kSeekFromStart);
  if (!data.empty()) stream->getBytes(data.data(), static_cast<OdUInt32>(data.size()));
  return data;
}

// Looks up a record by name and returns it opened for reading, as the type the caller names. The
// result is null when the table has no such record, which the recovery test uses to see that a
// style was left out.
template <class Record>
OdSmartPtr<Record> recordOf(OdDbObjectId tableId, const char16_t* name) {
  return OdSmartPtr<Record>(OdDbSymbolTablePtr(tableId.safeOpenObject())->getAt(name, OdDb::kForRead));
}

// Adds a record to the table `tableId` and returns its new id. The table is open for writing only
// during this statement, while the caller's own pointer to the record stays usable, so values can
// still be set after the record has joined the table.
OdDbObjectId addRecord(OdDbObjectId tableId, OdDbSymbolTableRecord* record) {
  return OdDbSymbolTablePtr(tableId.safeOpenObject(OdDb::kForWrite))->add(record);
}

// Gives the name of the record behind an id, or an empty string when the id leads to no
// symbol-table record. Tests can so compare a reference that an older file could not carry with
// OdString() and need no separate null check.
OdString nameOf(const OdDbObjectId& id) {
  OdDbSymbolTableRecordPtr r = OdDbSymbolTableRecord::cast(id.openObject());
  return r ? r->getName() : OdString();
}

//! The squared distance in the palette between colour index `index` and red, green, blue.
long paletteDistance(int index, int red, int green, int blue) {
  // The palette colour comes packed as 0xRRGGBB and is taken apart by shifts. The result is a sum
  // of squares without a root, which is enough for comparing: black against 10, 20, 30 gives 100 +
  // 400 + 900 = 1400.
  const OdUInt32 rgb = OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(index));
  const long dr = long((rgb >> 16) & 0xFF) - red, dg = long((rgb >> 8) & 0xFF) - green, db = long(rgb & 0xFF) - blue;
  return dr * dr + dg * dg + db * db;
}

//! Checks that the groups after the record's name (2) are the rows `dxfCarries` keeps for `version`, in
//! the rows' order, with y and z of points after their x.
template <class Data>
void expectRowsWritten(std::span<const DxfGroup<Data>> rows, const std::vector<Pair>& groups,
                       OdDb::DwgVersion version) {
  // The expected codes are derived from the class's own table, so a row added there is checked
  // without a change here. Values are not consulted: unlike rowCodes, this helper does not ask
  // dxfLeftOut, so it suits records all of whose carried rows are written for the values the test
  // set.
  std::vector<int> want;
  for (const DxfGroup<Data>& row : rows) {
    // Two kinds of row do not show up in the file: those outside the version's range and those
    // marked Never, which describe a group that is read but not written.
    if (!dxfCarries(row.versions, version) || row.out == DxfOut::Never) continue;
    want.push_back(row.code);
    // One row stands for a whole point. Its y has the code plus 10 and its z the code plus 20, so
    // a row with code 10 gives 10, 20, 30, and a Point2 row stops after 10, 20.
    if (row.value == DxfValue::Point || row.value == DxfValue::Vector || row.value == DxfValue::Point2) {
      want.push_back(row.code + 10);
      if (row.value != DxfValue::Point2) want.push_back(row.code + 20);
    }
  }
  std::vector<int> got;
  for (std::size_t i = 1; i < groups.size(); ++i) {
    if (groups[i].code < 1000) got.push_back(groups[i].code);
  }
  // Whole lists are compared, so a missing group, an extra one and a wrong order all fail here.
  EXPECT_EQ(got, want) << "version " << version;
}

// One database with a view, a UCS and a text style is written in four versions; each file is
// checked against the row tables and then read back. Every value set differs from its neighbours,
// so two members swapped by a row would be noticed.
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
  // The axes are a perpendicular pair that differs from the world's X and Y, so neither a swap nor
  // axes left at their defaults would pass.
  ucs->setXAxis(OdGeVector3d(0.0, 1.0, 0.0));
  ucs->setYAxis(OdGeVector3d(0.0, 0.0, 1.0));
  OdDbSymbolTablePtr(db->getUCSTableId().safeOpenObject(OdDb::kForWrite))->add(ucs.get());
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(u"Narrow");
  // Vertical and upside down are switched on while shape file and backwards stay off. The checks
  // after reading look at all four, which shows that the flags are not mixed up on their way
  // through the file.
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

    // The read-back checks use the file just written and not the original database, so they cover
    // the reader's use of the same rows.
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbViewTableRecordPtr v =
        OdDbSymbolTablePtr(back->getViewTableId().safeOpenObject())->getAt(u"Front", OdDb::kForRead);
    // A fatal assertion returns from the test body at once, so the dereferences below are not
    // reached with a null pointer. It also ends the loop over the remaining versions.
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

// Two layers go through four versions: one with its flags, true colour, linetype and line weight
// set, and one with little but a colour index. The second shows which groups are left out at their
// defaults.
TEST_F(DxfClassTableTest, LayersReadWhatTheyWrite) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(u"DASHED");
  const OdDbObjectId dashedId = addRecord(db->getLinetypeTableId(), dashed.get());
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(u"Walls");
  // Frozen and locked travel as bits of group 70, while off has no bit of its own and shows as a
  // negative colour in group 62.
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
    // R12 files carry the flags, the colour index and the linetype. The true colour (420), the
    // plot flag (290), the line weight (370) and the plot style (390) belong to the later
    // versions.
    EXPECT_EQ(codesOf(w), (r12 ? Codes{70, 62, 6} : Codes{70, 62, 420, 6, 290, 370, 390}));
    // A colour index alone has no 420, and a layer that plots no 290.
    EXPECT_EQ(codesOf(p), (r12 ? Codes{70, 62, 6} : Codes{70, 62, 6, 370, 390}));
    // Frozen is 1 and locked is 4, together 5. The bit worth 2, frozen by default in new
    // viewports, is not set, and the check of VPDFLT below agrees.
    EXPECT_EQ(valueOf(w, 70), "5");
    EXPECT_EQ(valueOf(p, 6), "Continuous");
    if (!r12) {
      // The true colour is one decimal number holding 0xRRGGBB: 10 * 65536 + 20 * 256 + 30 =
      // 660510.
      EXPECT_EQ(valueOf(w, 420), std::to_string(10 * 65536 + 20 * 256 + 30));
    }
    // Off: the nearest colour index of the true colour, negative.
    const int index = -std::stoi(valueOf(w, 62));
    // The value of 62 was negated just above. A layer that is off must therefore have been written
    // with a negative number, or the index would come out below 1 here.
    ASSERT_GE(index, 1);
    // Compares with all 255 palette entries and accepts an equal distance, so the test does not
    // fix which of two equally near colours the writer picks.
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
    // Without group 420 an R12 file knows the colour as its nearest palette index only, and it
    // holds no line weight and no plot flag. Those are checked for the later versions.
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
    // Ids belong to one database, so the linetype is compared with the Continuous linetype of the
    // database that was read and not with that of the original.
    EXPECT_EQ(b->linetypeObjectId(), back->getLinetypeContinuousId());
  }
  EXPECT_EQ(readError(withValue(written(db.get(), OdDb::vAC1032), "LAYER", "Walls", 62, "red")), eBadDxfSequence);
}

// The linetype has four dashes: a plain one, one with a shape, one with a text and another plain
// one. Each kind writes a different set of groups, and the reader has to give every group back to
// the dash it followed.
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
  // The number of dashes is set before the setters that take an index, so that 0 to 3 exist when
  // they are addressed.
  lt->setNumDashes(4);
  // The pattern length is the sum of the dash lengths without their signs: 0.5 + 0.25 + 0.25 + 0.5
  // = 1.5. A negative length stands for a gap.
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
      // Group 74 is a sum of bits: 1 for a rotation that does not follow the line, 2 for a text
      // and 4 for a shape. The shape dash has 4 + 1 = 5, the text dash 2 and the plain ones 0,
      // which gives "0520" in dash order.
      EXPECT_EQ(valueOf(g, 74, 0) + valueOf(g, 74, 1) + valueOf(g, 74, 2) + valueOf(g, 74, 3), "0520");
      EXPECT_EQ(valueOf(g, 75, 1), "0");  // a text has no shape number
      // Angles are radians in memory and degrees in the file, so pi / 6 is written as 30. The
      // conversion there and back is also why angles are compared with a tolerance while lengths
      // are compared directly.
      EXPECT_NEAR(std::stod(valueOf(g, 50)), 30.0, 1e-9);
    }

    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbLinetypeTableRecordPtr r = recordOf<OdDbLinetypeTableRecord>(back->getLinetypeTableId(), u"Mixed");
    ASSERT_FALSE(r.isNull());
    EXPECT_EQ(r->comments(), OdString(u"plain, shape, text"));
    EXPECT_DOUBLE_EQ(r->patternLength(), 1.5);
    ASSERT_EQ(r->numDashes(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(r->dashLengthAt(i), lt->dashLengthAt(i)) << i;
    // An R12 file keeps the four lengths and none of the elements, so the shape number reads as 0
    // and the text as empty, and the checks below do not apply to it.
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
  // The first dash length is replaced by a word; a strict read must refuse the file and not take
  // the length as 0.
  EXPECT_EQ(readError(withValue(file, "LTYPE", "Mixed", 49, "long")), eBadDxfSequence);
  // Dashes beyond the count are passed over, their elements with them.
  OdDbDatabasePtr two = host.readFile(streamOf(withValue(file, "LTYPE", "Mixed", 73, "2")).get());
  OdDbLinetypeTableRecordPtr r = recordOf<OdDbLinetypeTableRecord>(two->getLinetypeTableId(), u"Mixed");
  // Count 2 was put before four dashes. The kept dash 1 still has its own shape, and its empty
  // text shows that "GAS", which belonged to the passed-over third dash, did not land on the last
  // one kept.
  ASSERT_EQ(r->numDashes(), 2);
  EXPECT_EQ(r->shapeNumberAt(1), 132);
  EXPECT_TRUE(r->textAt(1).isEmpty());
}

// Application records and block records are written in three versions and, for the newest, also
// read back from a binary file, because the preview picture is stored differently there.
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
  // 300 bytes need more than two of the 127-byte chunks that binary data is split into: 127 + 127
  // + 46. The pattern i * 7, cut to a byte, makes a lost or swapped chunk show up as a difference.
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
    // The same checks run on both file forms. Comparing the whole preview after the read also
    // proves that the three chunks are put together in order.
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
    // A block without a preview must not come back with one.
    EXPECT_FALSE(model->hasPreviewIcon());
    EXPECT_EQ(model->getLayoutId().getHandle(), modelLayout.getHandle());
  }
  EXPECT_EQ(readError(withValue(written(db.get(), OdDb::vAC1032), "BLOCK_RECORD", "Part", 70, "mm")), eBadDxfSequence);
}

// Lets the macro below ask any dimension variable whether it refers to nothing. `if constexpr` is
// needed because isNull exists for ids and not for the numbers, strings and colours that other
// variables hold; for those the answer is false, so they count as written.
template <class T>
bool nullId(const T& value) {
  if constexpr (std::is_same_v<T, OdDbObjectId>)
    return value.isNull();
  else
    return false;
}

// The expected groups come from KIT_DIM_VARS, the kit's table of dimension variables, and not from
// a list kept here. Variables of several ages are set, so that each version boundary has something
// to lose.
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
  // The defaults come first; called later, they would overwrite the values set below.
  ds->setDefaults(OdDb::kEnglish);
  // The style joins the database before its variables are set. setDimblk takes an arrowhead by
  // name, and the assertion after the setters checks that the name became the id of a block.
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
// Expanded once for each variable of the table: it adds the variable's record code when the
// version has the variable and its value is not a null id. In R12 references are written by name
// under codes lower by 337, so 342, 343 and 344 become 5, 6 and 7.
#define KIT_TEST_DIM_CODE(NAME, lower, Camel, T, code, recordCode, since, check, english, metric) \
  if ((since) <= version && !nullId(ds->lower()))                                                 \
    want.push_back(r12&& std::is_same_v<T, OdDbObjectId> ? (recordCode)-337 : (recordCode));
    KIT_DIM_VARS(KIT_TEST_DIM_CODE)
#undef KIT_TEST_DIM_CODE
    EXPECT_EQ(codesOf(g), want);
    // Group 5 holds the arrowhead's block name here, where most other records have their handle in
    // it.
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
    // The text style, the decimal separator and the line weight exist from AC1015 on; the text
    // fill, the linetype and the arc symbol from AC1021 on. In an older file they are absent, and
    // the style that is read must show their defaults.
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
  // The same damaged file is read in recovery mode. That the style "Standard" is still there shows
  // the reader went on past the broken record and did not give up on the table.
  OdDbDatabasePtr recovered = host.readFile(streamOf(bad).get(), false, true);
  EXPECT_TRUE(recordOf<OdDbDimStyleTableRecord>(recovered->getDimStyleTableId(), u"Groups").isNull());
  EXPECT_FALSE(recordOf<OdDbDimStyleTableRecord>(recovered->getDimStyleTableId(), u"Standard").isNull());
}

// A named viewport record with values off their defaults goes through three versions. The file
// does not store its width: it holds the height and the ratio of width to height.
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
    // The snap angle pi / 12 is 15 degrees in the file.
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
    // The width is worked out again as 2.5 times the height of 40, so it is compared with a
    // tolerance, while the height comes straight from its group.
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
  // Looks every value row up by its code and expects that same row back, compared by address. The
  // lookup returns the first row that matches, so a second row with the same code would get the
  // earlier one and fail. Markers and hooks have no value of their own and are skipped.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].value == DxfValue::Marker || rows[i].value == DxfValue::Hook) continue;
    EXPECT_EQ(dxfRowOf(rows, rows[i].code), &rows[i]) << name << " group " << rows[i].code;
  }
}

//! Rows of one class that share a code (a group each version places elsewhere, a code read into the same
//! member) take the value into the same member the same way.
template <class Data>
void expectSharedCodesAgree(std::span<const DxfGroup<Data>> rows, const char* name) {
  for (const DxfGroup<Data>& row : rows) {
    if (row.value == DxfValue::Marker || row.value == DxfValue::Hook) continue;
    // For a code that occurs twice the first row is what a reader will use. Each later row is held
    // against it, so a value must end up in the same member whichever row wrote it.
    const DxfGroup<Data>* first = dxfRowOf(rows, row.code);
    ASSERT_NE(first, nullptr) << name << " group " << row.code;
    EXPECT_EQ(first->value, row.value) << name << " group " << row.code;
    // A row names its target by one of several member pointers, depending on the kind of value.
    // Comparing them all finds the one in use without a switch over the kinds.
    EXPECT_TRUE(first->real == row.real && first->point == row.point && first->point2 == row.point2 &&
                first->vector == row.vector && first->integer == row.integer && first->text == row.text)
        << name << " group " << row.code;
  }
}

// A plain TEST without the fixture: it looks only at the constant tables and opens no database.
// Classes whose codes are unique get the strict check, and those that repeat a code get the one
// that wants both rows to agree.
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
    // Passes over the one variable row that shares code 70 with the flags, after checking that the
    // lookup gives the flags. Every other row falls through to the strict check below.
    if (row.code == 70 && row.integer != &DxfDimStyleRecord::Data::recordFlags) {
      EXPECT_EQ(dxfRowOf(dim, 70)->integer, &DxfDimStyleRecord::Data::recordFlags);
      continue;
    }
    EXPECT_EQ(dxfRowOf(dim, row.code), &row) << "DIMSTYLE group " << row.code;
  }
  expectCodesDistinct<DxfDictionaryObject::Data>(DxfDictionaryObject::kGroups, "DICTIONARY");
  expectCodesDistinct<DxfDictionaryObject::Data>(DxfDictionaryObject::kDefaultGroups, "ACDBDICTIONARYWDFLT");
  expectCodesDistinct<DxfXrecordObject::Data>(DxfXrecordObject::kGroups, "XRECORD");
  expectCodesDistinct<DxfPlotSettingsObject::Data>(DxfPlotSettingsObject::kGroups, "AcDbPlotSettings");
  expectCodesDistinct<DxfLayoutObject::Data>(DxfLayoutObject::kGroups, "AcDbLayout");
  expectCodesDistinct<DxfGroupObject::Data>(DxfGroupObject::kGroups, "GROUP");
  expectCodesDistinct<DxfImageDefObject::Data>(DxfImageDefObject::kGroups, "IMAGEDEF");
  expectCodesDistinct<DxfRasterVariablesObject::Data>(DxfRasterVariablesObject::kGroups, "RASTERVARIABLES");
  expectCodesDistinct<DxfWipeoutVariablesObject::Data>(DxfWipeoutVariablesObject::kGroups, "WIPEOUTVARIABLES");
  expectCodesDistinct<DxfDictionaryVarObject::Data>(DxfDictionaryVarObject::kGroups, "DICTIONARYVAR");
  // Dimensions: the kinds read by the common rows share their codes with them; the parts of arc and
  // jogged radial dimensions are read by their own rows first (their 40, 41, 70 and 71 are their own).
  expectSharedCodesAgree<DxfDimensionData>(DxfRotatedDimension::kGroups, "DIMENSION rotated");
  expectSharedCodesAgree<DxfDimensionData>(DxfAlignedDimension::kGroups, "DIMENSION aligned");
  expectSharedCodesAgree<DxfDimensionData>(Dxf2LineAngularDimension::kGroups, "DIMENSION 2-line angular");
  expectSharedCodesAgree<DxfDimensionData>(DxfDiametricDimension::kGroups, "DIMENSION diametric");
  expectSharedCodesAgree<DxfDimensionData>(DxfRadialDimension::kGroups, "DIMENSION radial");
  expectSharedCodesAgree<DxfDimensionData>(Dxf3PointAngularDimension::kGroups, "DIMENSION 3-point angular");
  expectSharedCodesAgree<DxfDimensionData>(DxfOrdinateDimension::kGroups, "DIMENSION ordinate");
  expectCodesDistinct<DxfDimensionData>(DxfArcDimension::kPart, "ARC_DIMENSION part");
  expectCodesDistinct<DxfDimensionData>(DxfLargeRadialDimension::kPart, "LARGE_RADIAL_DIMENSION part");
  // Reading a dimension uses one common list of rows for all of these kinds, while writing uses a
  // table for each kind. The loop ties the two together, so that a code moved in one place and not
  // in the other is noticed.
  for (const auto& row : kDxfDimensionReadRows) {
    if (row.value == DxfValue::Marker) continue;
    // Every code a kind writes outside those two parts is read into the member it came from.
    for (std::span<const DxfGroup<DxfDimensionData>> kind :
         {std::span<const DxfGroup<DxfDimensionData>>(DxfRotatedDimension::kGroups),
          std::span<const DxfGroup<DxfDimensionData>>(DxfAlignedDimension::kGroups),
          std::span<const DxfGroup<DxfDimensionData>>(Dxf2LineAngularDimension::kGroups),
          std::span<const DxfGroup<DxfDimensionData>>(DxfDiametricDimension::kGroups),
          std::span<const DxfGroup<DxfDimensionData>>(DxfRadialDimension::kGroups),
          std::span<const DxfGroup<DxfDimensionData>>(Dxf3PointAngularDimension::kGroups),
          std::span<const DxfGroup<DxfDimensionData>>(DxfOrdinateDimension::kGroups)}) {
      const DxfGroup<DxfDimensionData>* written = dxfRowOf(kind, row.code);
      // Not every kind writes every code of the common list; a kind without this one has nothing
      // to compare.
      if (!written) continue;
      const DxfGroup<DxfDimensionData>* read = dxfRowOf<DxfDimensionData>(kDxfDimensionReadRows, row.code);
      EXPECT_TRUE(read->real == written->real && read->point == written->point && read->integer == written->integer &&
                  read->vector == written->vector)
          << "DIMENSION group " << row.code;
    }
  }
  // The reader asks for a part's rows by the name of the subclass it has just met. The arc's name
  // must lead to the arc's own table, compared by address, and a kind without a separate part must
  // get an empty span.
  EXPECT_EQ(dxfDimensionPartRows("AcDbArcDimension").data(), DxfArcDimension::kPart);
  EXPECT_TRUE(dxfDimensionPartRows("AcDbRotatedDimension").empty());
  expectCodesDistinct<DxfLeader::Data>(DxfLeader::kGroups, "LEADER");
  expectCodesDistinct<DxfMline::Data>(DxfMline::kGroups, "MLINE");
  expectCodesDistinct<DxfArcText::Data>(DxfArcText::kGroups, "ARCALIGNEDTEXT");
  expectCodesDistinct<DxfSortentsTableObject::Data>(DxfSortentsTableObject::kGroups, "SORTENTSTABLE");
  expectCodesDistinct<DxfMlineStyleObject::Data>(DxfMlineStyleObject::kGroups, "MLINESTYLE");
  expectCodesDistinct<DxfLwPolylineData>(DxfLwPolyline::kGroups, "LWPOLYLINE");
  expectCodesDistinct<DxfPolylineData>(Dxf2dPolyline::kGroups, "POLYLINE");
  expectCodesDistinct<DxfVertexData>(Dxf2dVertex::kGroups, "VERTEX");
  expectCodesDistinct<DxfTolerance::Data>(DxfTolerance::kGroups, "TOLERANCE");
  expectCodesDistinct<DxfMText::Data>(DxfMText::kGroups, "MTEXT");
  expectSharedCodesAgree<DxfTextData>(DxfText::kGroups, "TEXT");
  expectSharedCodesAgree<DxfTextData>(DxfAttribute::kGroups, "ATTRIB");
  expectSharedCodesAgree<DxfTextData>(DxfAttributeDefinition::kGroups, "ATTDEF");
  expectCodesDistinct<DxfInsertData>(DxfMInsert::kGroups, "MINSERT");
  expectCodesDistinct<DxfSplineData>(DxfSpline::kGroups, "SPLINE");
  // A block reference's rows are a multiple insert's (which the reader reads both kinds with) but for the
  // marker and the grid's writing; the spline's repeated groups have no row.
  const std::span<const DxfGroup<DxfInsertData>> grid(DxfMInsert::kGroups);
  // The two tables are compared row by row below, so they need the same length first. Row 0 is the
  // subclass marker, which differs between the classes, and the loop therefore begins at 1.
  ASSERT_EQ(std::size(DxfBlockReference::kGroups), grid.size());
  for (std::size_t i = 1; i < grid.size(); ++i) {
    const DxfGroup<DxfInsertData>& row = DxfBlockReference::kGroups[i];
    EXPECT_TRUE(row.code == grid[i].code && row.value == grid[i].value && row.real == grid[i].real &&
                row.point == grid[i].point && row.vector == grid[i].vector && row.integer == grid[i].integer &&
                row.text == grid[i].text)
        << "INSERT group " << row.code;
    // Ties the two writing rules together. A row marked Never for the plain reference must be
    // written by the multiple insert, which is the case for the grid's counts and spacings; any
    // other row must have the same rule in both tables.
    EXPECT_EQ(row.out == DxfOut::Never, grid[i].out != row.out) << "INSERT group " << row.code;
  }
  // Knots, weights, control points and fit points repeat, so a hook writes them and the lookup by
  // code must find no row that would store them as single values.
  for (int code : {40, 41, 10, 11}) EXPECT_EQ(dxfRowOf<DxfSplineData>(DxfSpline::kGroups, code), nullptr) << code;
}

// ---- named objects ----

//! Every group of an ASCII file, in order (a group's value without the line end).
std::vector<Pair> allGroups(const std::string& file) {
  std::vector<Pair> all;
  std::istringstream in(file);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    // Leading spaces stay in the value. Comparing two files then also compares the padding of
    // integers, while valueOf drops it for checks of a single number.
    all.push_back({std::stoi(code), value});
  }
  return all;
}

//! The groups of the object with handle `handle` from the subclass marker `marker` on, up to its extended
//! data or the next object; empty when the file has no such object.
std::vector<Pair> objectGroups(const std::string& file, const OdDbHandle& handle, const char* marker) {
  const std::vector<Pair> all = allGroups(file);
  const std::string hex(handle.ascii().toUtf8().view());
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    // The handle must be the group right behind the object's type. This keeps a reference to the
    // object, or a group 5 further inside another object, from being taken for the object itself.
    if (all[i].code != 0 || all[i + 1].code != 5 || all[i + 1].value != hex) continue;
    std::size_t j = i + 1;
    while (j < all.size() && all[j].code != 0 && !(all[j].code == 100 && all[j].value == marker)) ++j;
    std::vector<Pair> out;
    // If the walk above ended at the next group 0, the marker is not in the object and this loop
    // adds nothing, so the caller gets an empty list. Otherwise the marker is element 0.
    for (; j < all.size() && all[j].code != 0 && all[j].code < 1000; ++j) out.push_back(all[j]);
    return out;
  }
  return {};
}

//! The codes the rows put out for record `d` in files of `version` (markers too; values the rows leave out
//! are not; y and z of points after their x); `hook` stands for the repeated groups.
template <class Data>
std::vector<int> rowCodes(std::span<const DxfGroup<Data>> rows, const Data& d, OdDb::DwgVersion version,
                          const std::vector<int>& hook = {}) {
  std::vector<int> codes;
  for (const DxfGroup<Data>& row : rows) {
    // Two questions decide whether a row shows up: does the version have the group, and does the
    // row leave it out for this value? The second is what expectRowsWritten does not ask, so this
    // helper also fits records with defaults in them.
    if (!dxfCarries(row.versions, version) || dxfLeftOut(row, d)) continue;
    if (row.value == DxfValue::Hook) {
      // The same list goes in for each hook row that is reached, so this suits tables with a
      // single hook; hookedRowCodes takes a list for each hook.
      codes.insert(codes.end(), hook.begin(), hook.end());
      continue;
    }
    codes.push_back(row.code);
    if (row.value == DxfValue::Point || row.value == DxfValue::Vector || row.value == DxfValue::Point2) {
      codes.push_back(row.code + 10);
      if (row.value != DxfValue::Point2) codes.push_back(row.code + 20);
    }
  }
  return codes;
}

// Keeps the first group and any extended data, unlike codesOf: the lists it is given begin with a
// subclass marker that is itself to be checked.
std::vector<int> allCodesOf(const std::vector<Pair>& groups) {
  std::vector<int> codes;
  for (const Pair& g : groups) codes.push_back(g.code);
  return codes;
}

// Finds an object of a database by handle and opens it for reading. The cast makes the result null
// when the object is of another class, so one null check covers both a lost object and one that
// was read as something else.
template <class T>
OdSmartPtr<T> openByHandle(OdDbDatabase* db, const OdDbHandle& handle) {
  return OdSmartPtr<T>(T::cast(db->getOdDbObjectId(handle).openObject()));
}

//! A drawing with one object of each described class, its values away from the defaults (one dictionary
//! with hard entries, one without, which leaves its 280 out).
struct ObjectsDrawing {
  OdDbDatabasePtr db;
  // Handles and not ids, because a handle is stored in the file and stays the same after reading,
  // while an id is good only in its own database.
  OdDbHandle hard, soft, withDefault, xrecord, layout, group, imageDef, raster, wipeout, variable, sortents, mline;
  OdDbHandle lines[3];

  explicit ObjectsDrawing(OdDbHostAppServices& host) : db(host.createDatabase()) {
    // Stays open for writing to the end of the constructor: the lines are appended to it, its id
    // becomes an owner again below, and its draw-order table is made from it.
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId lineIds[3];
    for (int i = 0; i < 3; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setDatabaseDefaults(db.get());
      line->setEndPoint(OdGePoint3d(i + 1.0, 2.0, 0.0));
      lineIds[i] = model->appendOdDbEntity(line.get());
      lines[i] = lineIds[i].getHandle();
    }
    OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr hardDict = OdDbDictionary::createObject();
    // The dictionary is entered in its parent before it is filled, and the same goes for the
    // xrecord below. Both are then part of the database, with a handle, when further objects refer
    // to them.
    nod->setAt(u"KV_HARD", hardDict.get());
    hardDict->setTreatElementsAsHard(true);
    hardDict->setMergeStyle(OdDb::kDrcMangleName);
    OdDbXrecordPtr x = OdDbXrecord::createObject();
    hardDict->setAt(u"SETTINGS", x.get());
    x->setMergeStyle(OdDb::kDrcReplace);
    // A chain of two values, a text with code 1 and a real with code 40. These are the two groups
    // expected behind the xrecord's rows when it is written.
    OdResBufPtr chain = OdResBuf::newRb(1, OdString(u"scale"));
    chain->setNext(OdResBuf::newRb(40, 2.5).get());
    x->setFromRbChain(chain.get());
    OdDbDictionaryPtr softDict = OdDbDictionary::createObject();
    nod->setAt(u"KV_SOFT", softDict.get());
    {
      // Opened in a scope of its own, so the line is no longer open for writing when its id is
      // used again for the group.
      OdDbLinePtr line = lineIds[0].safeOpenObject(OdDb::kForWrite);
      softDict->setAt(u"LINE", line.get());
      line->setOwnerId(model->objectId());  // a soft entry: the line stays model space's
    }
    OdDbDictionaryWithDefaultPtr dd = OdDbDictionaryWithDefault::createObject();
    nod->setAt(u"KV_DEFAULT", dd.get());
    OdDbDictionaryVarPtr var = OdDbDictionaryVar::createObject();
    dd->setAt(u"KV_VAR", var.get());
    var->setSchema(3);
    // Contains letters outside ASCII, so the value comes back whole only if each version's way of
    // encoding text is undone by the reader.
    var->setValue(u"A1 Größe");
    // The default points at the dictionary's own entry. It is written behind a second subclass
    // marker, which is why 100 and 340 are expected after the entries.
    dd->setDefaultId(var->objectId());

    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbGroupPtr g = OdDbGroup::createObject();
    g->setDescription(u"Stairs");
    groups->setAt(u"STAIRS", g.get());
    g->setSelectable(false);
    // The third line goes in before the first, so the order of the members is not the order of
    // their handles. The test checks that the file keeps the order in which they were appended.
    g->append(lineIds[2]);
    g->append(lineIds[0]);

    OdDbLayoutPtr l = db->createLayout(u"Sheet B").safeOpenObject(OdDb::kForWrite);
    l->setPlotSettingsName(u"Wide");
    // `ps` is a copy of the layout's plot settings. The changes below reach the layout only when
    // setData puts the copy back.
    OdDbPlotSettings::Data ps = l->data();
    ps.cfgName = u"plotter.pc3";
    ps.mediaName = u"ISO A2";
    ps.marginLeft = 1.5;
    ps.paperWidth = 594.0;
    ps.paperHeight = 420.0;
    ps.windowXMax = 12.25;
    ps.scaleDenominator = 50.0;
    ps.paperUnits = OdDbPlotSettings::kInches;
    ps.rotation = OdDbPlotSettings::k270degrees;
    ps.plotType = OdDbPlotSettings::kWindow;
    ps.stdScaleType = 0;
    ps.flags = OdDbPlotSettings::kPlotCentered | OdDbPlotSettings::kPrintLineweights;
    l->setData(ps);
    l->setTabOrder(7);
    l->setLIMMIN(OdGePoint2d(-1.0, -2.0));
    l->setLIMMAX(OdGePoint2d(420.0, 297.0));
    l->setINSBASE(OdGePoint3d(1.0, 2.0, 3.0));
    l->setEXTMIN(OdGePoint3d(-5.0, -6.0, 0.0));
    l->setEXTMAX(OdGePoint3d(50.0, 60.0, 0.0));

    OdDbDictionaryPtr images = OdDbRasterImageDef::createImageDictionary(db.get()).safeOpenObject(OdDb::kForWrite);
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
    // A relative path with a forward slash; it must come back unchanged.
    def->setSourceFileName(u"plans/ground.png");
    images->setAt(u"ground", def.get());
    def->setSize(OdGeVector2d(640, 480));
    // Different values for the two directions, so an exchange of x and y would be seen.
    def->setResolutionMMPerPixel(OdGeVector2d(0.5, 0.25));
    def->setResolutionUnits(OdDbRasterImageDef::kInch);
    OdDbRasterVariablesPtr rv = OdDbRasterVariables::createRasterVariables(db.get());
    rv->setImageFrame(OdDbRasterVariables::kImageFrameBelow);
    rv->setImageQuality(OdDbRasterVariables::kImageQualityDraft);
    rv->setUserScale(OdDbRasterImageDef::kInch);
    OdDbWipeoutVariablesPtr wv = OdDbWipeoutVariables::createWipeoutVariables(db.get());
    wv->setFrame(0);

    // The second argument asks for the table to be made when the block has none yet. Two of the
    // three lines get a sort handle, so two entries are expected, each written as a 331 with a 5.
    OdDbSortentsTablePtr sort = model->getSortentsTable(OdDb::kForWrite, true);
    sort->setSortHandle(lineIds[1], OdDbHandle(0x7FFF0));
    sort->setSortHandle(lineIds[2], OdDbHandle(0x7FFF1));

    OdDbDictionaryPtr styles = db->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbMlineStylePtr twin = OdDbMlineStyle::createObject();
    // The name is given to the style and again as its key in the dictionary; the object's own name
    // is what the read-back check looks at.
    twin->setName(u"Rails");
    styles->setAt(u"Rails", twin.get());
    twin->setDescription(u"Two rails");
    twin->setFlags(0x10);
    twin->setFillColor(OdCmColor::fromIndex(3));
    twin->setStartAngle(std::numbers::pi / 4.0);
    twin->setEndAngle(std::numbers::pi * 0.75);
    // Two elements on opposite sides of the axis, with different colours and linetypes, so an
    // exchange of their groups would show. They give the two runs of 49, 62 and 6 expected in the
    // file.
    twin->addElement(0.5, OdCmColor::fromIndex(1), db->getLinetypeContinuousId());
    twin->addElement(-0.5, OdCmColor::fromIndex(5), db->getLinetypeByLayerId());

    // The handles are taken last, when all the objects are in the database; before an object is
    // added it has none.
    hard = hardDict->objectId().getHandle();
    soft = softDict->objectId().getHandle();
    withDefault = dd->objectId().getHandle();
    xrecord = x->objectId().getHandle();
    layout = l->objectId().getHandle();
    group = g->objectId().getHandle();
    imageDef = def->objectId().getHandle();
    raster = rv->objectId().getHandle();
    wipeout = wv->objectId().getHandle();
    variable = var->objectId().getHandle();
    sortents = sort->objectId().getHandle();
    mline = twin->objectId().getHandle();
  }
};

//! Checks the groups of the object with `handle` against the rows of `Class` for `version`: the rows'
//! codes from `rows`' marker on, then `more` (entries, further parts).
template <class Class, std::size_t N>
void expectObjectRows(const std::string& file, OdDbDatabase* db, const OdDbHandle& handle,
                      const DxfGroup<typename Class::Data> (&rows)[N], std::vector<int> more,
                      OdDb::DwgVersion version) {
  // The expected codes come from the object itself: the class's capture fills the same record that
  // the writer uses, and rowCodes runs the table over it.
  OdSmartPtr<typename Class::Object> o = openByHandle<typename Class::Object>(db, handle);
  ASSERT_FALSE(o.isNull());
  std::vector<int> want = rowCodes<typename Class::Data>(rows, Class::capture(*o), version);
  want.insert(want.end(), more.begin(), more.end());
  // The search starts from the marker held in the first row, so the table passed in has to begin
  // with its subclass marker.
  std::vector<int> got = allCodesOf(objectGroups(file, handle, rows[0].marker));
  // Cuts off what follows the part under test, so the comparison covers the beginning of the
  // object and says nothing about groups behind it. A list that is too short is left alone and
  // fails below.
  if (got.size() > want.size()) got.resize(want.size());  // an xrecord's data, a layout's own part
  EXPECT_EQ(got, want) << rows[0].marker << ", version " << version;
}

// Each version is checked in three steps: the groups against the tables, the values after reading,
// and the groups once more after writing what was read. The third step finds values that are read
// into the right member but written differently the second time.
TEST_F(DxfClassTableTest, ObjectRowsAreWrittenInTheirVersionsAndReadBack) {
  ObjectsDrawing drawing(host);
  OdDbDatabase* db = drawing.db.get();
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1024, OdDb::vAC1032}) {
    const std::string file = written(db, version);
    // An entry is a name in 3 and a handle. The code of the handle tells the kind of ownership:
    // 360 for the dictionary that owns its entries and 350 for the soft one in the next check.
    expectObjectRows<DxfDictionaryObject>(file, db, drawing.hard, DxfDictionaryObject::kGroups, {3, 360}, version);
    expectObjectRows<DxfDictionaryObject>(file, db, drawing.soft, DxfDictionaryObject::kGroups, {3, 350}, version);
    expectObjectRows<DxfDictionaryObject>(file, db, drawing.withDefault, DxfDictionaryObject::kGroups,
                                          {3, 360, 100, 340}, version);
    expectObjectRows<DxfXrecordObject>(file, db, drawing.xrecord, DxfXrecordObject::kGroups, {1, 40}, version);
    // The one further code, 100, is the marker of the layout's own part, which follows the plot
    // settings within the same object.
    expectObjectRows<DxfPlotSettingsObject>(file, db, drawing.layout, DxfPlotSettingsObject::kGroups, {100}, version);
    expectObjectRows<DxfLayoutObject>(file, db, drawing.layout, DxfLayoutObject::kGroups, {}, version);
    expectObjectRows<DxfGroupObject>(file, db, drawing.group, DxfGroupObject::kGroups, {340, 340}, version);
    expectObjectRows<DxfImageDefObject>(file, db, drawing.imageDef, DxfImageDefObject::kGroups, {}, version);
    expectObjectRows<DxfRasterVariablesObject>(file, db, drawing.raster, DxfRasterVariablesObject::kGroups, {},
                                               version);
    expectObjectRows<DxfWipeoutVariablesObject>(file, db, drawing.wipeout, DxfWipeoutVariablesObject::kGroups, {},
                                                version);
    expectObjectRows<DxfDictionaryVarObject>(file, db, drawing.variable, DxfDictionaryVarObject::kGroups, {}, version);
    expectObjectRows<DxfSortentsTableObject>(file, db, drawing.sortents, DxfSortentsTableObject::kGroups,
                                             {331, 5, 331, 5}, version);
    // 71 is the number of elements, and each element then gives its offset, colour and linetype.
    expectObjectRows<DxfMlineStyleObject>(file, db, drawing.mline, DxfMlineStyleObject::kGroups,
                                          {71, 49, 62, 6, 49, 62, 6}, version);
    // The hard dictionary says so in its 280; the other leaves the default out.
    EXPECT_EQ(allCodesOf(objectGroups(file, drawing.hard, "AcDbDictionary")).at(1), 280);
    EXPECT_EQ(allCodesOf(objectGroups(file, drawing.soft, "AcDbDictionary")).at(1), 281);

    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    SCOPED_TRACE(version);
    OdDbDictionaryPtr hard = openByHandle<OdDbDictionary>(back.get(), drawing.hard);
    ASSERT_FALSE(hard.isNull());
    EXPECT_TRUE(hard->isTreatElementsAsHard());
    EXPECT_EQ(hard->mergeStyle(), OdDb::kDrcMangleName);
    // The entry must lead to the same xrecord as before, found by its handle, and not just to some
    // object under that name.
    EXPECT_EQ(hard->getAt(u"SETTINGS").getHandle(), drawing.xrecord);
    OdDbDictionaryPtr soft = openByHandle<OdDbDictionary>(back.get(), drawing.soft);
    ASSERT_FALSE(soft.isNull());
    EXPECT_FALSE(soft->isTreatElementsAsHard());
    EXPECT_EQ(soft->getAt(u"LINE").getHandle(), drawing.lines[0]);
    OdDbDictionaryWithDefaultPtr dd = openByHandle<OdDbDictionaryWithDefault>(back.get(), drawing.withDefault);
    ASSERT_FALSE(dd.isNull());
    EXPECT_EQ(dd->defaultId().getHandle(), drawing.variable);
    OdDbXrecordPtr x = openByHandle<OdDbXrecord>(back.get(), drawing.xrecord);
    ASSERT_FALSE(x.isNull());
    EXPECT_EQ(x->mergeStyle(), OdDb::kDrcReplace);
    OdResBufPtr chain = x->rbChain(back.get());
    ASSERT_FALSE(chain.isNull());
    EXPECT_EQ(chain->getString(), OdString(u"scale"));
    ASSERT_FALSE(chain->next().isNull());
    EXPECT_DOUBLE_EQ(chain->next()->getDouble(), 2.5);
    OdDbLayoutPtr l = openByHandle<OdDbLayout>(back.get(), drawing.layout);
    ASSERT_FALSE(l.isNull());
    EXPECT_EQ(l->getLayoutName(), OdString(u"Sheet B"));
    EXPECT_EQ(l->getPlotSettingsName(), OdString(u"Wide"));
    const OdDbPlotSettings::Data ps = l->data();
    EXPECT_EQ(ps.cfgName, OdString(u"plotter.pc3"));
    EXPECT_EQ(ps.mediaName, OdString(u"ISO A2"));
    EXPECT_DOUBLE_EQ(ps.marginLeft, 1.5);
    EXPECT_DOUBLE_EQ(ps.paperWidth, 594.0);
    EXPECT_DOUBLE_EQ(ps.paperHeight, 420.0);
    EXPECT_DOUBLE_EQ(ps.windowXMax, 12.25);
    EXPECT_DOUBLE_EQ(ps.scaleDenominator, 50.0);
    EXPECT_EQ(ps.paperUnits, OdDbPlotSettings::kInches);
    EXPECT_EQ(ps.rotation, OdDbPlotSettings::k270degrees);
    EXPECT_EQ(ps.plotType, OdDbPlotSettings::kWindow);
    EXPECT_EQ(ps.stdScaleType, 0);
    EXPECT_EQ(ps.flags, OdDbPlotSettings::kPlotCentered | OdDbPlotSettings::kPrintLineweights);
    EXPECT_EQ(l->getTabOrder(), 7);
    EXPECT_EQ(l->getLIMMIN(), OdGePoint2d(-1.0, -2.0));
    EXPECT_EQ(l->getLIMMAX(), OdGePoint2d(420.0, 297.0));
    EXPECT_EQ(l->getINSBASE(), OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(l->getEXTMIN(), OdGePoint3d(-5.0, -6.0, 0.0));
    EXPECT_EQ(l->getEXTMAX(), OdGePoint3d(50.0, 60.0, 0.0));
    // The block that the layout belongs to is compared by handle, because the two layouts live in
    // different databases.
    EXPECT_EQ(l->getBlockTableRecordId().getHandle(),
              openByHandle<OdDbLayout>(db, drawing.layout)->getBlockTableRecordId().getHandle());
    OdDbGroupPtr g = openByHandle<OdDbGroup>(back.get(), drawing.group);
    ASSERT_FALSE(g.isNull());
    EXPECT_EQ(g->description(), OdString(u"Stairs"));
    EXPECT_FALSE(g->isSelectable());
    EXPECT_FALSE(g->isAnonymous());
    ASSERT_EQ(g->memberIds().size(), 2u);
    // The third line comes first, as it was appended.
    EXPECT_EQ(g->memberIds()[0].getHandle(), drawing.lines[2]);
    EXPECT_EQ(g->memberIds()[1].getHandle(), drawing.lines[0]);
    OdDbRasterImageDefPtr def = openByHandle<OdDbRasterImageDef>(back.get(), drawing.imageDef);
    ASSERT_FALSE(def.isNull());
    EXPECT_EQ(def->sourceFileName(), OdString(u"plans/ground.png"));
    EXPECT_EQ(def->size(), OdGeVector2d(640, 480));
    EXPECT_EQ(def->resolutionMMPerPixel(), OdGeVector2d(0.5, 0.25));
    EXPECT_EQ(def->resolutionUnits(), OdDbRasterImageDef::kInch);
    OdDbRasterVariablesPtr rv = openByHandle<OdDbRasterVariables>(back.get(), drawing.raster);
    ASSERT_FALSE(rv.isNull());
    EXPECT_EQ(rv->imageFrame(), OdDbRasterVariables::kImageFrameBelow);
    EXPECT_EQ(rv->imageQuality(), OdDbRasterVariables::kImageQualityDraft);
    EXPECT_EQ(rv->userScale(), OdDbRasterImageDef::kInch);
    OdDbWipeoutVariablesPtr wv = openByHandle<OdDbWipeoutVariables>(back.get(), drawing.wipeout);
    ASSERT_FALSE(wv.isNull());
    EXPECT_EQ(wv->frame(), 0);
    OdDbDictionaryVarPtr var = openByHandle<OdDbDictionaryVar>(back.get(), drawing.variable);
    ASSERT_FALSE(var.isNull());
    EXPECT_EQ(var->schema(), 3);
    EXPECT_EQ(var->value(), OdString(u"A1 Größe"));
    OdDbSortentsTablePtr sort = openByHandle<OdDbSortentsTable>(back.get(), drawing.sortents);
    ASSERT_FALSE(sort.isNull());
    EXPECT_EQ(sort->blockId().getHandle(), back->getModelSpaceId().getHandle());
    ASSERT_EQ(sort->entries().size(), 2u);
    EXPECT_EQ(sort->entries()[0].first.getHandle(), drawing.lines[1]);
    EXPECT_EQ(sort->entries()[0].second, OdDbHandle(0x7FFF0));
    EXPECT_EQ(sort->entries()[1].first.getHandle(), drawing.lines[2]);
    EXPECT_EQ(sort->entries()[1].second, OdDbHandle(0x7FFF1));
    OdDbMlineStylePtr twin = openByHandle<OdDbMlineStyle>(back.get(), drawing.mline);
    ASSERT_FALSE(twin.isNull());
    EXPECT_EQ(twin->name(), OdString(u"Rails"));
    EXPECT_EQ(twin->description(), OdString(u"Two rails"));
    EXPECT_EQ(twin->flags(), 0x10);
    EXPECT_EQ(twin->fillColor().colorIndex(), 3);
    EXPECT_NEAR(twin->startAngle(), std::numbers::pi / 4.0, 1e-12);
    EXPECT_NEAR(twin->endAngle(), std::numbers::pi * 0.75, 1e-12);
    ASSERT_EQ(twin->numElements(), 2);
    // Output variables of getElementAt, reused for both elements; each call fills all three.
    double offset = 0.0;
    OdCmColor color;
    OdDbObjectId linetype;
    twin->getElementAt(0, offset, color, linetype);
    EXPECT_DOUBLE_EQ(offset, 0.5);
    EXPECT_EQ(color.colorIndex(), 1);
    EXPECT_EQ(linetype, back->getLinetypeContinuousId());
    twin->getElementAt(1, offset, color, linetype);
    EXPECT_DOUBLE_EQ(offset, -0.5);
    EXPECT_EQ(color.colorIndex(), 5);
    EXPECT_EQ(linetype, back->getLinetypeByLayerId());
    // What was read is written as it was: every described object's groups come out the same again.
    const std::string again = written(back.get(), version);
    for (const auto& [handle, marker] :
         {std::pair(drawing.hard, "AcDbDictionary"), std::pair(drawing.withDefault, "AcDbDictionary"),
          std::pair(drawing.xrecord, "AcDbXrecord"), std::pair(drawing.layout, "AcDbPlotSettings"),
          std::pair(drawing.group, "AcDbGroup"), std::pair(drawing.imageDef, "AcDbRasterImageDef"),
          std::pair(drawing.raster, "AcDbRasterVariables"), std::pair(drawing.wipeout, "AcDbWipeoutVariables"),
          std::pair(drawing.variable, "DictionaryVariables"), std::pair(drawing.sortents, "AcDbSortentsTable"),
          std::pair(drawing.mline, "AcDbMlineStyle")}) {
      const std::vector<Pair> first = objectGroups(file, handle, marker), second = objectGroups(again, handle, marker);
      EXPECT_FALSE(first.empty()) << marker;
      // Fatal on a difference, because the loop below indexes the second list by the length of the
      // first.
      ASSERT_EQ(allCodesOf(second), allCodesOf(first)) << marker;
      for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i].value, first[i].value) << marker;
    }
  }
}

//! `file` with the value of the first group `code` of the object with `handle` (from its marker on)
//! replaced by `value`.
std::string withValue(const std::string& file, const OdDbHandle& handle, const char* marker, int code,
                      const std::string& value) {
  // Works on the raw text and not on groups, so the rest of the file stays byte for byte the same.
  // Three searches narrow the place down, each starting where the one before it ended: the handle,
  // the marker, the code.
  const std::string hex(handle.ascii().toUtf8().view());
  std::size_t at = file.find("\r\n  5\r\n" + hex + "\r\n");
  at = file.find(std::string("100\r\n") + marker + "\r\n", at);
  char head[16];
  // Code lines are padded to three places, so 71 is looked for as " 71" with its line end. The
  // handle's "  5" above follows the same rule, and 100 fills the width already.
  std::snprintf(head, sizeof head, "%3d\r\n", code);
  at = file.find(head, at);
  // A search that fails gives npos, and a search starting from npos fails too, so this one check
  // covers all three. Callers test the result for being empty before they use it.
  if (at == std::string::npos) return {};
  const std::size_t from = at + std::strlen(head);
  // The old value ends at the next line end, which is kept, so a new value of a different length
  // fits as well.
  return file.substr(0, from) + value + file.substr(file.find("\r\n", from));
}

// A described group whose value is not of its row's kind (text where a number belongs, a real in an
// integer group) is refused by a strict read; recovery leaves that object out and keeps the others.
TEST_F(DxfClassTableTest, ObjectGroupOfTheWrongKindIsRefused) {
  ObjectsDrawing drawing(host);
  const std::string file = written(drawing.db.get(), OdDb::vAC1032);
  struct Case {
    OdDbHandle handle;
    const char* marker;
    int code;
    const char* value;
  };
  // The values cover three kinds of mistake: a word where a number belongs, a real in an integer
  // group, and a number with something behind it. "0.5mm" and "1,2" begin like numbers and must
  // still be refused, so a value has to parse to its end.
  const Case cases[] = {
      {drawing.hard, "AcDbDictionary", 281, "ignore"},
      {drawing.xrecord, "AcDbXrecord", 280, "2.5"},
      {drawing.layout, "AcDbPlotSettings", 44, "wide"},
      {drawing.layout, "AcDbPlotSettings", 72, "inches"},
      {drawing.layout, "AcDbLayout", 71, "first"},
      {drawing.layout, "AcDbLayout", 12, "1,2"},
      {drawing.group, "AcDbGroup", 71, "yes"},
      {drawing.imageDef, "AcDbRasterImageDef", 11, "0.5mm"},
      {drawing.imageDef, "AcDbRasterImageDef", 281, "inch"},
      {drawing.raster, "AcDbRasterVariables", 71, "draft"},
      {drawing.wipeout, "AcDbWipeoutVariables", 70, "0.5"},
      {drawing.variable, "DictionaryVariables", 280, "three"},
      {drawing.mline, "AcDbMlineStyle", 51, "right"},
      {drawing.mline, "AcDbMlineStyle", 49, "half"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.marker) + " group " + std::to_string(c.code));
    const std::string bad = withValue(file, c.handle, c.marker, c.code, c.value);
    ASSERT_FALSE(bad.empty());
    try {
      host.readFile(streamOf(bad).get());
      // Reached only when the strict read did not throw, which is the failure this test looks for.
      ADD_FAILURE() << "a strict read accepted the file";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eBadDxfSequence);
    }
    OdDbDatabasePtr recovered = host.readFile(streamOf(bad).get(), false, true);
    // Recovery drops the damaged object entirely and does not keep it with a default in place of
    // the bad value. The draw-order table, which no case touches, shows that the rest of the file
    // was still read.
    EXPECT_TRUE(recovered->getOdDbObjectId(c.handle).openObject().isNull());
    EXPECT_FALSE(recovered->getOdDbObjectId(drawing.sortents).openObject().isNull());
  }
  // The same groups with values of their kind read.
  EXPECT_NO_THROW(host.readFile(streamOf(withValue(file, drawing.group, "AcDbGroup", 71, "0")).get()));
}

// An integer beyond 32 bits in a described group is out of every setting's range: it does not wrap
// into one (2^32 would read as 0, 2^32 + 2 as 2).
TEST_F(DxfClassTableTest, IntegerBeyondThirtyTwoBitsKeepsTheSetting) {
  ObjectsDrawing drawing(host);
  const std::string file = written(drawing.db.get(), OdDb::vAC1032);
  // Replaces the units of the raster variables in the file by `value` and returns the setting that
  // is read from it. Recovery mode keeps a doubtful value from ending the read.
  const auto unitsRead = [&](const char* value) {
    const std::string changed = withValue(file, drawing.raster, "AcDbRasterVariables", 72, value);
    EXPECT_FALSE(changed.empty());
    OdDbDatabasePtr back = host.readFile(streamOf(changed).get(), false, true);
    return openByHandle<OdDbRasterVariables>(back.get(), drawing.raster)->userScale();
  };
  // 99 is a small integer outside the setting's range, so what it leaves behind is the reference
  // for the larger numbers.
  const auto kept = unitsRead("99");
  EXPECT_EQ(unitsRead("4294967296"), kept);
  EXPECT_EQ(unitsRead("4294967298"), kept);
  // The low 32 bits of -4294967294 are 2, as those of 4294967298 are; a reader that cut the number
  // down would take both for a valid unit.
  EXPECT_EQ(unitsRead("-4294967294"), kept);
  // Without this check the equalities above would also hold for a reader that ignored the group
  // altogether.
  EXPECT_NE(unitsRead("2"), kept) << "an in-range value is taken";
}

// ---- entities ----

std::string fileOf(const std::vector<Pair>& all) {
  // The inverse of allGroups, used after a test has changed, moved or removed a group. Codes come
  // out without padding and lines end in '\n' alone; the reader takes this form too, which
  // expectRefused checks before it damages a value.
  std::string file;
  for (const Pair& p : all) file += std::to_string(p.code) + "\n" + p.value + "\n";
  return file;
}

//! The index of the first group after the handle of the object `handle` in `all` (0 when there is none).
std::size_t objectAt(const std::vector<Pair>& all, const OdDbObjectId& id) {
  char hex[24];
  std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(id.getHandle().value()));
  for (std::size_t i = 1; i < all.size(); ++i) {
    // The group before the handle must be a 0, so a group 5 elsewhere is not taken for an object's
    // handle. The result is the position behind the handle, which makes 0 free to mean "not found"
    // and puts the object's type at the result minus 2.
    if (all[i].code == 5 && all[i].value == hex && all[i - 1].code == 0) return i + 1;
  }
  return 0;
}

//! The codes of the object's own groups: the common groups of an entity (owner, layer, reactors, its
//! "AcDbEntity" marker, extended data) left out.
std::vector<int> ownCodes(const std::vector<Pair>& all, const OdDbObjectId& id) {
  std::vector<int> codes;
  bool inApp = false;
  // The test for i > 0 covers an object that is not in the file: the loop does not run and the
  // list stays empty.
  for (std::size_t i = objectAt(all, id); i > 0 && i < all.size() && all[i].code != 0; ++i) {
    const Pair& p = all[i];
    // Groups between a 102 that opens with '{' and the closing 102 belong to applications, such as
    // the list of reactors. The brace switches the skipping on, the closing 102 switches it off,
    // and both are dropped themselves.
    if (p.code == 102) {
      inApp = !p.value.empty() && p.value.front() == '{';
      continue;
    }
    // What is left are the groups of the entity's class and those common properties that are not
    // at their defaults. A viewport in paper space, for instance, still shows its 67 here.
    if (inApp || p.code == 330 || p.code == 8 || p.code >= 1000 || (p.code == 100 && p.value == "AcDbEntity")) continue;
    codes.push_back(p.code);
  }
  return codes;
}

//! The members the rows read and keep are equal in `a` and `b` (reals to a rounding of the file's text);
//! given a `version`, only the rows its files carry.
template <class Data>
void expectKeptEqual(std::span<const DxfGroup<Data>> rows, const Data& a, const Data& b, const char* what,
                     OdDb::DwgVersion version = OdDb::kDHL_Unknown) {
  constexpr double kTol = 1e-9;
  for (const DxfGroup<Data>& row : rows) {
    // Rows that are not written, and constants that are not read, say nothing about what a file
    // keeps.
    if (row.out == DxfOut::Never || row.out == DxfOut::Constant) continue;
    // kDHL_Unknown, the default argument, means that no version is given and all rows are
    // compared.
    if (version != OdDb::kDHL_Unknown && !dxfCarries(row.versions, version)) continue;
    switch (row.value) {
      case DxfValue::Real:
      case DxfValue::Angle:
        // NaN marks a member that no group has filled. It equals nothing, not even itself, so
        // without this case two unfilled members would fail the comparison below.
        if (std::isnan(a.*row.real) && std::isnan(b.*row.real)) break;  // unread in both
        EXPECT_NEAR(a.*row.real, b.*row.real, kTol) << what << " group " << row.code;
        break;
      case DxfValue::Point:
        // Measures the distance between the two points and not each coordinate, so one tolerance
        // covers all three.
        EXPECT_LT((a.*row.point - b.*row.point).length(), kTol) << what << " group " << row.code;
        break;
      case DxfValue::Point2:
        EXPECT_LT((a.*row.point2 - b.*row.point2).length(), kTol) << what << " group " << row.code;
        break;
      case DxfValue::Vector:
        EXPECT_LT((a.*row.vector - b.*row.vector).length(), kTol) << what << " group " << row.code;
        break;
      case DxfValue::Int:
      case DxfValue::Flag:
        EXPECT_EQ(a.*row.integer, b.*row.integer) << what << " group " << row.code;
        break;
      case DxfValue::Text:
        EXPECT_EQ(a.*row.text, b.*row.text) << what << " group " << row.code;
        break;
      // Markers and hooks have no member to compare. What the hooks write is checked by the tests
      // of the classes that have them.
      default:
        break;
    }
  }
}

//! The entity `id` of `db` as the same object of `back`, found by its handle.
template <class E>
OdSmartPtr<E> sameIn(OdDbDatabase* back, const OdDbObjectId& id) {
  // Goes from an id of one database through its handle to the id in the other. The result is null
  // when the object is missing or was read as another class, and some tests expect exactly that.
  return OdSmartPtr<E>(E::cast(back->getOdDbObjectId(id.getHandle()).openObject()));
}

//! The members of a record the writers' callers fill: a text's style by name (from R13 on "Standard" when
//! it has none).
template <class Data, class Entity>
void callerFields(Data&, const Entity&, OdDb::DwgVersion) {}
// Preferred over the empty template above for text records, as the more specialised match. An
// overload for a further record has to stand before expectClassKept: ordinary lookup finds it
// there, while lookup by the argument's namespace does not reach this unnamed one.
template <class Entity>
void callerFields(DxfTextData& d, const Entity& e, OdDb::DwgVersion version) {
  OdDbSymbolTableRecordPtr style = OdDbSymbolTableRecord::cast(e.textStyle().openObject());
  d.style = style ? style->getName() : OdString();
  // In an R12 file a text without a style leaves the name empty, so its row can be left out; later
  // versions write a name.
  if (d.style.isEmpty() && version > OdDb::vAC1009) d.style = u"Standard";
}

template <class Entity>
void callerFields(DxfMText::Data& d, const Entity& e, OdDb::DwgVersion) {
  // A multi-line text gets the fallback name in every version, because this class is not tested
  // for R12 files.
  OdDbSymbolTableRecordPtr style = OdDbSymbolTableRecord::cast(e.textStyle().openObject());
  d.style = style ? style->getName() : OdString(u"Standard");
}
template <class Entity>
void callerFields(DxfTolerance::Data& d, const Entity& e, OdDb::DwgVersion) {
  // Here the style is the dimension style that the tolerance frame is drawn with.
  OdDbSymbolTableRecordPtr style = OdDbSymbolTableRecord::cast(e.dimensionStyle().openObject());
  d.style = style ? style->getName() : OdString(u"Standard");
}

// (Block references and multiple inserts: the block's name and whether attributes follow.)
template <class Entity>
void callerFields(DxfInsertData& d, const Entity& e, OdDb::DwgVersion) {
  OdDbSymbolTableRecordPtr block = OdDbSymbolTableRecord::cast(e.blockTableRecord().openObject());
  d.name = block ? block->getName() : OdString();
  // Written as the flag that tells a reader to expect attribute entities behind the reference.
  // With 0 the row counts as a default and is left out.
  d.follows = e.attributeIds().empty() ? 0 : 1;
}

//! Checks entity `id` of class `Class` in the files of each of `versions`: its groups are the rows', and
//! what reads back captures as the original. `hook` gives the repeated groups.
template <class Class>
void expectClassKept(OdDbHostAppServices& host, OdDbDatabase* db, const OdDbObjectId& id,
                     std::initializer_list<OdDb::DwgVersion> versions, const std::vector<int>& hook = {}) {
  using Data = typename Class::Data;
  using Entity = typename Class::Entity;
  // The tests' main check of an entity class: it compares the written codes with the class's rows
  // and the captured record of the original with that of the entity read back. `Class` supplies
  // both the table and the capture.
  const OdSmartPtr<Entity> e = Entity::cast(id.openObject());
  // A fatal assertion in a helper returns from the helper only; the test that called it goes on
  // with its next check.
  ASSERT_FALSE(e.isNull()) << Class::kName;
  for (OdDb::DwgVersion version : versions) {
    SCOPED_TRACE(std::string(Class::kName) + " in " + std::to_string(version));
    // Captured again for each version, because callerFields may fill the record differently for an
    // R12 file.
    Data d = Class::capture(*e);
    callerFields(d, *e, version);
    const std::string file = written(db, version);
    EXPECT_EQ(ownCodes(allGroups(file), id), rowCodes<Data>(Class::kGroups, d, version, hook));
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    const OdSmartPtr<Entity> b = sameIn<Entity>(back.get(), id);
    ASSERT_FALSE(b.isNull());
    Data read = Class::capture(*b);
    callerFields(read, *b, version);
    // Only rows that the version carries are compared: a member that the file could not hold comes
    // back at its default.
    expectKeptEqual<Data>(Class::kGroups, d, read, Class::kName, version);
  }
}

//! A strict read of `file` with the value of group `code` of object `id` replaced by `value` is refused
//! (the first such group; it must be there).
void expectRefused(OdDbHostAppServices& host, const std::string& file, const OdDbObjectId& id, int code,
                   const char* value) {
  std::vector<Pair> all = allGroups(file);
  // Finds the first group `code` of the object, which may be any of several when the code repeats.
  // The two assertions make sure there is one, since a value that was not replaced would prove
  // nothing.
  std::size_t i = objectAt(all, id);
  ASSERT_GT(i, 0u);
  while (i < all.size() && all[i].code != 0 && all[i].code != code) ++i;
  ASSERT_TRUE(i < all.size() && all[i].code == code) << "group " << code;
  // The same groups, put together again without a change, have to read first. A refusal below is
  // then due to the new value and not to the way fileOf writes a file.
  EXPECT_NO_THROW(host.readFile(streamOf(fileOf(all)).get())) << "group " << code;
  all[i].value = value;
  try {
    host.readFile(streamOf(fileOf(all)).get());
    ADD_FAILURE() << "group " << code << " \"" << value << "\" read";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eBadDxfSequence) << "group " << code;
  }
}

// Opens the block for writing just for this call and returns the entity's new id. The caller's
// pointer stays valid, so a polyline or a reference can be appended first and given its vertices
// or attributes afterwards.
OdDbObjectId appendTo(OdDbObjectId block, OdDbEntity* e) {
  OdDbBlockTableRecordPtr owner = block.safeOpenObject(OdDb::kForWrite);
  return owner->appendOdDbEntity(e);
}

//! A text with every row of the family off its default.
void setAllTextRows(OdDbText& t) {
  // Shared by the text, the attribute and the attribute definition, whose rows describe one family
  // of members. Tests change single members afterwards, such as the vertical mode, so that the
  // three do not all look alike.
  t.setThickness(0.5);
  t.setPosition(OdGePoint3d(1.0, 2.0, 0.0));
  t.setHeight(2.5);
  t.setRotation(std::numbers::pi / 6.0);
  t.setWidthFactor(0.75);
  t.setOblique(std::numbers::pi / 18.0);
  t.mirrorInX(true);
  t.setHorizontalMode(OdDbText::kTextCenter);
  t.setVerticalMode(OdDbText::kTextTop);
  // With a justification other than the default the text is placed by this second point, so its
  // group is written too.
  t.setAlignmentPoint(OdGePoint3d(5.0, 2.0, 0.0));
  // A vector of length 1, as 0.36 + 0.64 = 1, so scaling it to unit length would not change what
  // is compared.
  t.setNormal(OdGeVector3d(0.0, 0.6, 0.8));
}

// A fully set text, a text at its defaults, an attribute definition in a block and an attribute on
// a reference go through seven versions. After the generic check come the rules that the rows
// alone do not show: the order of the groups, the lock and the style by name.
TEST_F(DxfClassTableTest, TextFamilyRowsAreWrittenInTheirVersionsAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(u"Narrow");
  const OdDbObjectId styleId =
      OdDbSymbolTablePtr(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(style.get());

  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(db.get());
  setAllTextRows(*text);
  text->setTextString(u"Room 12");
  text->setTextStyle(styleId);
  const OdDbObjectId textId = appendTo(db->getModelSpaceId(), text.get());
  OdDbTextPtr plain = OdDbText::createObject();
  plain->setDatabaseDefaults(db.get());
  plain->setTextString(u"plain");
  // (A file without a style group names "Standard": the text has it.)
  plain->setTextStyle(OdDbSymbolTablePtr(db->getTextStyleTableId().safeOpenObject())->getAt(u"Standard"));
  ASSERT_FALSE(plain->textStyle().isNull());
  const OdDbObjectId plainId = appendTo(db->getModelSpaceId(), plain.get());

  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(u"TAGGED");
  const OdDbObjectId blockId =
      OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block.get());
  OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
  def->setDatabaseDefaults(db.get());
  setAllTextRows(*def);
  // Middle here and bottom on the attribute below, where the plain text has top; each class must
  // bring back its own value.
  def->setVerticalMode(OdDbText::kTextVertMid);
  def->setTextString(u"A-1");
  def->setTextStyle(styleId);
  def->setTag(u"NUMBER");
  def->setPrompt(u"Room number?");
  def->setInvisible(true);
  def->setPreset(true);
  def->setLockPositionInBlock(true);
  const OdDbObjectId defId = appendTo(blockId, def.get());

  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setDatabaseDefaults(db.get());
  insert->setBlockTableRecord(blockId);
  appendTo(db->getModelSpaceId(), insert.get());
  OdDbAttributePtr att = OdDbAttribute::createObject();
  att->setDatabaseDefaults(db.get());
  setAllTextRows(*att);
  att->setVerticalMode(OdDbText::kTextBottom);
  att->setTextString(u"B-7");
  att->setTextStyle(styleId);
  att->setTag(u"NUMBER");
  att->setConstant(true);
  att->setLockPositionInBlock(true);
  // The attribute belongs to its reference and not to model space, so it is appended to the
  // reference, which is already in the database.
  const OdDbObjectId attId = insert->appendAttribute(att.get());

  const auto versions = {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1021,
                         OdDb::vAC1024, OdDb::vAC1027, OdDb::vAC1032};
  expectClassKept<DxfText>(host, db.get(), textId, versions);
  expectClassKept<DxfText>(host, db.get(), plainId, versions);
  // (The attributes' hook is their record's version from AC1024.)
  expectClassKept<DxfAttributeDefinition>(host, db.get(), defId, versions, {280});
  expectClassKept<DxfAttribute>(host, db.get(), attId, versions, {280});

  for (OdDb::DwgVersion version : versions) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const std::vector<Pair> all = allGroups(file);
    // A plain text leaves out every group at its default.
    const std::vector<int> plainCodes = ownCodes(all, plainId);
    // These are thickness, rotation, width factor, oblique angle, mirroring, the two alignment
    // modes, the alignment point and the normal, all at their defaults in the plain text.
    for (int code : {39, 50, 41, 51, 71, 72, 11, 210, 73, 74}) {
      EXPECT_EQ(std::count(plainCodes.begin(), plainCodes.end(), code), 0) << "group " << code;
    }
    // The attribute's own groups follow the value in R12 files, the placement in later ones.
    const std::vector<int> defCodes = ownCodes(all, defId);
    // Gives the position of the first group with a code, or the length of the list when there is
    // none, so a comparison of two positions expresses their order in the file.
    const auto at = [&](int code) { return std::find(defCodes.begin(), defCodes.end(), code) - defCodes.begin(); };
    if (version == OdDb::vAC1009)
      EXPECT_EQ(at(3), at(1) + 1);
    else
      EXPECT_GT(at(3), at(210));
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    // The style is compared within the database that was read: the name in the file must have led
    // to the record "Narrow" there.
    EXPECT_EQ(sameIn<OdDbText>(back.get(), textId)->textStyle(),
              OdDbSymbolTablePtr(back->getTextStyleTableId().safeOpenObject())->getAt(u"Narrow"));
    OdDbAttributeDefinitionPtr d = sameIn<OdDbAttributeDefinition>(back.get(), defId);
    ASSERT_FALSE(d.isNull());
    EXPECT_EQ(d->prompt(), OdString(u"Room number?"));
    EXPECT_TRUE(d->isInvisible() && d->isPreset() && !d->isConstant() && !d->isVerifiable());
    EXPECT_EQ(d->verticalMode(), OdDbText::kTextVertMid);
    EXPECT_NEAR(d->rotation(), std::numbers::pi / 6.0, 1e-12);
    OdDbAttributePtr a = sameIn<OdDbAttribute>(back.get(), attId);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a->tag(), OdString(u"NUMBER"));
    EXPECT_TRUE(a->isConstant() && !a->isInvisible());
    EXPECT_EQ(a->verticalMode(), OdDbText::kTextBottom);
    EXPECT_TRUE(a->isMirroredInX() && !a->isMirroredInY());
    // The lock on an attribute's position travels from AC1021 on, in ASCII and binary files; older files
    // cannot hold it.
    for (bool binary : {false, true}) {
      SCOPED_TRACE(binary);
      // The ASCII file was read above, so its database is used again; the binary one is written
      // and read here.
      OdDbDatabasePtr again = binary ? host.readFile(streamOf(writtenBinary(db.get(), version)).get()) : back;
      EXPECT_EQ(sameIn<OdDbAttributeDefinition>(again.get(), defId)->lockPositionInBlock(), version >= OdDb::vAC1021);
      EXPECT_EQ(sameIn<OdDbAttribute>(again.get(), attId)->lockPositionInBlock(), version >= OdDb::vAC1021);
    }
  }

  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, textId, 40, "tall");
  expectRefused(host, file, textId, 73, "top");
  expectRefused(host, file, defId, 70, "hidden");
  // Begins with a valid number and is refused all the same, because of the words behind it.
  expectRefused(host, file, attId, 50, "30 degrees");
}

//! The groups of an ASCII file's object `id` after its last subclass marker, up to the next object.
std::vector<Pair> lastSubclassGroups(const std::vector<Pair>& all, const OdDbObjectId& id) {
  // The list is emptied at each marker, so what remains at the end is the part behind the last
  // one; the marker itself is not in it.
  std::vector<Pair> groups;
  for (std::size_t i = objectAt(all, id); i > 0 && i < all.size() && all[i].code != 0; ++i) {
    if (all[i].code == 100)
      groups.clear();
    else
      groups.push_back(all[i]);
  }
  return groups;
}

// Tells whether an attribute or an attribute definition has its position locked; any other object
// counts as not locked. The raw pointers are taken from temporary smart pointers, which is valid
// here because the caller holds a reference to the object for the length of the call.
bool lockedInBlock(const OdDbObject* o) {
  if (const OdDbAttribute* a = OdDbAttribute::cast(o).get()) return a->lockPositionInBlock();
  if (const OdDbAttributeDefinition* d = OdDbAttributeDefinition::cast(o).get()) return d->lockPositionInBlock();
  return false;
}

// Attributes of another program's drawing with their positions locked (AC1032: the record's version, a
// 280 of 0, opens the subclass and the lock's 280 follows the flags) keep the lock, and the files the
// writer makes of them place both groups so (AC1021: the lock alone), ASCII and binary.
TEST_F(DxfClassTableTest, LockedAttributesOfAnotherProgramKeepTheLock) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  const std::string sample = root + "/dxf/text.dxf";
  OdDbDatabasePtr db = host.readFile(OdString::fromUtf8(sample));
  std::vector<OdDbObjectId> attributes;
  // The handles are collected from the file's text and not by walking the database, so an
  // attribute that the reader had lost would be noticed as a missing object.
  const std::vector<Pair> sampleGroups = allGroups(kvtest::readWholeFile(sample));
  for (std::size_t i = 1; i < sampleGroups.size(); ++i) {
    const Pair& type = sampleGroups[i - 1];
    if (type.code != 0 || (type.value != "ATTRIB" && type.value != "ATTDEF") || sampleGroups[i].code != 5) continue;
    attributes.push_back(db->getOdDbObjectId(OdDbHandle(OdString::fromUtf8(sampleGroups[i].value))));
    EXPECT_TRUE(lockedInBlock(attributes.back().openObject().get())) << sampleGroups[i].value;
  }
  // Guards the loops below: if the scan found no attributes, they would pass without checking
  // anything.
  ASSERT_EQ(attributes.size(), 12u);
  for (OdDb::DwgVersion version : {OdDb::vAC1021, OdDb::vAC1032}) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (binary ? " binary" : " ASCII"));
      const std::string file = binary ? writtenBinary(db.get(), version) : written(db.get(), version);
      OdDbDatabasePtr back = host.readFile(streamOf(file).get());
      // A binary file cannot be split into text groups; for it the lock is checked on the objects
      // alone.
      const std::vector<Pair> all = binary ? std::vector<Pair>() : allGroups(file);
      for (const OdDbObjectId& id : attributes) {
        OdDbObjectPtr o = back->getOdDbObjectId(id.getHandle()).openObject();
        EXPECT_TRUE(lockedInBlock(o.get()));
        if (binary) continue;
        std::string got;
        // Joins the last subclass into one line such as "280=0 3=Room? ... 280=1 ", so that its
        // beginning and its end can be compared as text.
        for (const Pair& g : lastSubclassGroups(all, id)) {
          const std::size_t first = g.value.find_first_not_of(' ');
          got += std::to_string(g.code) + "=" + (first == std::string::npos ? "" : g.value.substr(first)) + " ";
        }
        // A definition has its prompt (3) at the start of this part, while an attribute has none,
        // so for an attribute only the version group can be expected there.
        const std::string prompt = OdDbAttributeDefinition::cast(o) ? "3=" : "";
        const std::string opening = version >= OdDb::vAC1024 ? "280=0 " : "";
        EXPECT_EQ(got.substr(0, opening.size() + prompt.size()), opening + prompt) << got;
        // "280=1 " is six characters long, so the last six hold the final group. The smaller of
        // the length and 6 keeps substr within a shorter string.
        EXPECT_EQ(got.substr(got.size() - std::min<std::size_t>(got.size(), 6)), "280=1 ") << got;
      }
    }
  }
}

// An attribute and a definition whose position is not locked still carry the lock's 280, as 0, at the end
// of their subclass in every version that holds it, and none before.
TEST_F(DxfClassTableTest, AnUnlockedAttributeWritesItsLockAsZero) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(u"PLAIN");
  const OdDbObjectId blockId =
      OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block.get());
  OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
  def->setDatabaseDefaults(db.get());
  // The lock is not touched on either object, so both keep the unlocked state they are created
  // with.
  def->setTag(u"ROOM");
  def->setPrompt(u"Room?");
  const OdDbObjectId defId = appendTo(blockId, def.get());
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setDatabaseDefaults(db.get());
  insert->setBlockTableRecord(blockId);
  appendTo(db->getModelSpaceId(), insert.get());
  OdDbAttributePtr att = OdDbAttribute::createObject();
  att->setDatabaseDefaults(db.get());
  att->setTag(u"ROOM");
  att->setTextString(u"12");
  const OdDbObjectId attId = insert->appendAttribute(att.get());

  for (OdDb::DwgVersion version : {OdDb::vAC1018, OdDb::vAC1021, OdDb::vAC1024, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const std::vector<Pair> all = allGroups(file);
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    for (const OdDbObjectId& id : {defId, attId}) {
      const std::vector<Pair> own = lastSubclassGroups(all, id);
      ASSERT_FALSE(own.empty());
      // From AC1024 the record's version opens the subclass with a 280 of its own.
      const auto locks = std::count_if(own.begin(), own.end(), [](const Pair& g) { return g.code == 280; });
      // AC1018 has no 280 at all, AC1021 has the lock's alone, and from AC1024 there are two: the
      // record's version at the start and the lock at the end.
      EXPECT_EQ(locks, (version >= OdDb::vAC1024 ? 1 : 0) + (version >= OdDb::vAC1021 ? 1 : 0));
      if (version >= OdDb::vAC1021) {
        EXPECT_EQ(own.back().code, 280);
        EXPECT_EQ(own.back().value.substr(own.back().value.find_first_not_of(' ')), "0");
      }
      EXPECT_FALSE(lockedInBlock(back->getOdDbObjectId(id.getHandle()).openObject().get()));
    }
  }
}

// Covers light-weight polylines and the older 2D and 3D ones, whose vertices are entities of their
// own and are checked one by one. R12 has no light-weight polyline, so that case is followed into
// a 2D polyline at the end.
TEST_F(DxfClassTableTest, PolylineRowsAreWrittenInTheirVersionsAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  const OdDbObjectId model = db->getModelSpaceId();
  // A light-weight polyline with widths at a vertex, and one with a constant width.
  OdDbPolylinePtr wide = OdDbPolyline::createObject();
  wide->setDatabaseDefaults(db.get());
  // Behind the point come the bulge and the start and end widths. The checks on the R12 file below
  // find them as 0.5, 0.25 and 0.75.
  wide->addVertexAt(0, OdGePoint2d(0.0, 0.0), 0.5, 0.25, 0.75);
  wide->addVertexAt(1, OdGePoint2d(4.0, 0.0));
  wide->addVertexAt(2, OdGePoint2d(4.0, 3.0), -1.0);
  wide->setClosed(true);
  wide->setElevation(1.5);
  wide->setThickness(2.0);
  wide->setNormal(OdGeVector3d(0.0, 0.0, -1.0));
  const OdDbObjectId wideId = appendTo(model, wide.get());
  OdDbPolylinePtr even = OdDbPolyline::createObject();
  even->setDatabaseDefaults(db.get());
  even->addVertexAt(0, OdGePoint2d(1.0, 1.0));
  even->addVertexAt(1, OdGePoint2d(2.0, 5.0));
  // One width for the whole polyline is written once, in group 43, and takes the place of the
  // widths at the vertices.
  even->setConstantWidth(0.4);
  const OdDbObjectId evenId = appendTo(model, even.get());

  OdDb2dPolylinePtr p2 = OdDb2dPolyline::createObject();
  p2->setDatabaseDefaults(db.get());
  // The polyline is in model space before it gets its vertices, so each vertex receives an id in
  // the database when it is appended.
  const OdDbObjectId p2Id = appendTo(model, p2.get());
  p2->setPolyType(OdDb::k2dQuadSplinePoly);
  p2->makeClosed();
  p2->setElevation(3.0);
  p2->setThickness(0.5);
  p2->setDefaultStartWidth(0.1);
  p2->setDefaultEndWidth(0.2);
  p2->setNormal(OdGeVector3d(1.0, 0.0, 0.0));
  std::vector<OdDbObjectId> vertices2;
  for (int i = 0; i < 3; ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(i, i * i, 3.0));
    // (A vertex the file gives no widths takes the polyline's: these differ from 0.)
    v->setStartWidth(0.3 * (i + 1));
    v->setEndWidth(0.6);
    if (i == 1) {
      v->setBulge(0.25);
      v->setTangent(std::numbers::pi / 4.0);
      // Marks the tangent as in use. Vertex 1 alone has one, so group 50 is expected there and
      // must be missing from vertex 0.
      v->useTangent();
    }
    v->setVertexType(i == 2 ? OdDb::k2dSplineCtlVertex : OdDb::k2dSplineFitVertex);
    vertices2.push_back(p2->appendVertex(v.get()));
  }
  OdDb3dPolylinePtr p3 = OdDb3dPolyline::createObject();
  p3->setDatabaseDefaults(db.get());
  const OdDbObjectId p3Id = appendTo(model, p3.get());
  p3->setPolyType(OdDb::k3dCubicSplinePoly);
  std::vector<OdDbObjectId> vertices3;
  for (int i = 0; i < 2; ++i) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(OdGePoint3d(i, 2.0, -i));
    v->setVertexType(OdDb::k3dControlVertex);
    vertices3.push_back(p3->appendVertex(v.get()));
  }

  const auto versions = {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032};
  // The vertices of the light-weight polylines: point, widths (none with a constant width), bulge.
  expectClassKept<DxfLwPolyline>(host, db.get(), wideId, {OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032},
                                 {10, 20, 40, 41, 42, 10, 20, 40, 41, 10, 20, 40, 41, 42});
  // Two bare points: no 40 and 41 because the width is constant, and no 42 because nothing is
  // curved.
  expectClassKept<DxfLwPolyline>(host, db.get(), evenId, {OdDb::vAC1015, OdDb::vAC1032}, {10, 20, 10, 20});
  expectClassKept<Dxf2dPolyline>(host, db.get(), p2Id, versions);
  expectClassKept<Dxf3dPolyline>(host, db.get(), p3Id, versions);
  for (const OdDbObjectId& v : vertices2) expectClassKept<Dxf2dVertex>(host, db.get(), v, versions);
  for (const OdDbObjectId& v : vertices3) expectClassKept<Dxf3dVertex>(host, db.get(), v, versions);

  // Defaults left out: a constant width writes no vertex widths, a 3D polyline no width, thickness or
  // normal, a vertex without a tangent no 50.
  for (OdDb::DwgVersion version : versions) {
    SCOPED_TRACE(version);
    const std::vector<Pair> all = allGroups(written(db.get(), version));
    const std::vector<int> codes3 = ownCodes(all, p3Id);
    // The flag that vertices follow, a point that carries the elevation, the polyline's flags and
    // the curve type. Later versions put the subclass marker in front.
    EXPECT_EQ(codes3, version == OdDb::vAC1009 ? std::vector<int>({66, 10, 20, 30, 70, 75})
                                               : std::vector<int>({100, 66, 10, 20, 30, 70, 75}));
    const std::vector<int> first = ownCodes(all, vertices2[0]);
    EXPECT_EQ(std::count(first.begin(), first.end(), 50), 0);
    EXPECT_EQ(std::count(first.begin(), first.end(), 42), 0);
    const std::vector<int> plain3 = ownCodes(all, vertices3[0]);
    for (int code : {40, 41, 42, 50}) EXPECT_EQ(std::count(plain3.begin(), plain3.end(), code), 0) << code;
    if (version > OdDb::vAC1009) {
      const std::vector<int> evenCodes = ownCodes(all, evenId);
      EXPECT_EQ(std::count(evenCodes.begin(), evenCodes.end(), 40), 0);
      EXPECT_EQ(std::count(evenCodes.begin(), evenCodes.end(), 43), 1);
    }
  }

  // R12 files carry the light-weight polyline as a 2D polyline with its vertices.
  OdDbDatabasePtr r12 = host.readFile(streamOf(written(db.get(), OdDb::vAC1009)).get());
  // The converted polyline keeps the handle of the light-weight one, which is how it is found
  // here.
  OdDb2dPolylinePtr asOld = sameIn<OdDb2dPolyline>(r12.get(), wideId);
  ASSERT_FALSE(asOld.isNull());
  EXPECT_TRUE(asOld->isClosed());
  EXPECT_DOUBLE_EQ(asOld->elevation(), 1.5);
  EXPECT_DOUBLE_EQ(asOld->thickness(), 2.0);
  EXPECT_EQ(asOld->normal(), OdGeVector3d(0.0, 0.0, -1.0));
  std::vector<OdDb2dVertexPtr> got;
  for (const OdDbObjectId& v : asOld->vertexIds()) got.push_back(OdDb2dVertex::cast(v.openObject()));
  ASSERT_EQ(got.size(), 3u);
  // A light-weight vertex has two coordinates; the third is the polyline's elevation of 1.5.
  EXPECT_EQ(got[0]->position(), OdGePoint3d(0.0, 0.0, 1.5));
  EXPECT_DOUBLE_EQ(got[0]->bulge(), 0.5);
  EXPECT_DOUBLE_EQ(got[0]->startWidth(), 0.25);
  EXPECT_DOUBLE_EQ(got[0]->endWidth(), 0.75);
  EXPECT_EQ(got[2]->position(), OdGePoint3d(4.0, 3.0, 1.5));
  EXPECT_DOUBLE_EQ(got[2]->bulge(), -1.0);

  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, wideId, 90, "three");
  expectRefused(host, file, wideId, 42, "round");
  expectRefused(host, file, evenId, 43, "wide");
  expectRefused(host, file, p2Id, 70, "closed");
  expectRefused(host, file, vertices2[1], 50, "45 degrees");
  expectRefused(host, file, vertices3[0], 70, "control");
}

// The frame of a geometric tolerance, written from AC1015 on. Its direction is set with length 2
// to see which length comes back.
TEST_F(DxfClassTableTest, ToleranceRowsAreWrittenAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setDatabaseDefaults(db.get());
  frame->setText(u"{\\Fgdt;j}%%v0.05%%vA");
  frame->setLocation(OdGePoint3d(3.0, 4.0, 0.5));
  frame->setNormal(OdGeVector3d(0.0, -1.0, 0.0));
  frame->setDirection(OdGeVector3d(0.0, 0.0, 2.0));
  const OdDbObjectId id = appendTo(db->getModelSpaceId(), frame.get());
  expectClassKept<DxfTolerance>(host, db.get(), id, {OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032});
  OdDbDatabasePtr back = host.readFile(streamOf(written(db.get(), OdDb::vAC1032)).get());
  EXPECT_EQ(sameIn<OdDbFcf>(back.get(), id)->direction(), OdGeVector3d(0.0, 0.0, 1.0));  // stored unit length
  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, id, 10, "left");
  expectRefused(host, file, id, 210, "up");
}

TEST_F(DxfClassTableTest, MTextRowsAreWrittenAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setDatabaseDefaults(db.get());
  // 600 characters: two pieces of 250 (3) and the rest (1).
  std::u16string contents;
  // Each round adds ten characters: five for "Line ", two letters and three for the paragraph mark
  // with its space. Sixty rounds give the 600 that split into 250, 250 and 100.
  for (int i = 0; i < 60; ++i) contents += u"Line " + std::u16string(2, char16_t(u'A' + i % 26)) + u"\\P ";
  ASSERT_EQ(contents.size(), 600u);
  note->setContents(OdString(contents.c_str()));
  note->setLocation(OdGePoint3d(2.0, 3.0, 4.0));
  note->setNormal(OdGeVector3d(0.0, -1.0, 0.0));
  // At right angles to the normal and of length 1, so it describes a possible text direction that
  // needs no correction.
  note->setDirection(OdGeVector3d(0.6, 0.0, 0.8));
  note->setTextHeight(2.5);
  note->setWidth(12.0);
  note->setAttachment(OdDbMText::kMiddleCenter);
  note->setFlowDirection(OdDbMText::kTtoB);
  note->setLineSpacingStyle(2);
  note->setLineSpacingFactor(1.5);
  const OdDbObjectId id = appendTo(db->getModelSpaceId(), note.get());
  expectClassKept<DxfMText>(host, db.get(), id, {OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032}, {3, 3, 1});

  OdDbMTextPtr plain = OdDbMText::createObject();
  plain->setDatabaseDefaults(db.get());
  plain->setContents(u"short");
  const OdDbObjectId plainId = appendTo(db->getModelSpaceId(), plain.get());
  // A short text fits in one piece, so it is written as a single group 1 without any 3.
  expectClassKept<DxfMText>(host, db.get(), plainId, {OdDb::vAC1015}, {1});
  const std::vector<int> codes = ownCodes(allGroups(written(db.get(), OdDb::vAC1015)), plainId);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 210), 0);  // the normal is left out at its default
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 46), 0);   // a text without columns

  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, id, 71, "middle");
  expectRefused(host, file, id, 44, "wide");
  expectRefused(host, file, id, 11, "along");
}

// ---- block references, multiple inserts and splines ----

TEST_F(DxfClassTableTest, InsertRowsAreWrittenInTheirVersionsAndReadBack) {
  // A reference at its defaults, one placed with scales, rotation and an attribute, and a multiple
  // insert of the same block are compared in four versions.
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(u"Door");
  const OdDbObjectId blockId =
      OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block.get());
  OdDbLinePtr leaf = OdDbLine::createObject();
  leaf->setEndPoint(OdGePoint3d(1.0, 2.0, 0.0));
  appendTo(blockId, leaf.get());

  OdDbBlockReferencePtr plain = OdDbBlockReference::createObject();
  plain->setDatabaseDefaults(db.get());
  plain->setBlockTableRecord(blockId);
  const OdDbObjectId plainId = appendTo(db->getModelSpaceId(), plain.get());
  OdDbBlockReferencePtr placed = OdDbBlockReference::createObject();
  placed->setDatabaseDefaults(db.get());
  placed->setBlockTableRecord(blockId);
  placed->setPosition(OdGePoint3d(3.0, 4.0, 5.0));
  // Three different factors, one of them negative for a mirrored block, so that an exchange of
  // axes or a lost sign would be noticed.
  placed->setScaleFactors(OdGeScale3d(2.0, -3.0, 0.5));
  placed->setRotation(std::numbers::pi / 5.0);
  placed->setNormal(OdGeVector3d(0.0, 0.6, 0.8));
  const OdDbObjectId placedId = appendTo(db->getModelSpaceId(), placed.get());
  OdDbAttributePtr att = OdDbAttribute::createObject();
  att->setDatabaseDefaults(db.get());
  att->setTag(u"NUMBER");
  att->setTextString(u"7");
  // With an attribute attached, the flag that entities follow is no longer at its default, and an
  // attribute entity has to come behind the reference.
  placed->appendAttribute(att.get());
  OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
  grid->setDatabaseDefaults(db.get());
  grid->setBlockTableRecord(blockId);
  grid->setColumns(3);
  grid->setRows(2);
  grid->setColumnSpacing(1.5);
  grid->setRowSpacing(-2.5);
  grid->setRotation(1.0);
  const OdDbObjectId gridId = appendTo(db->getModelSpaceId(), grid.get());

  const auto versions = {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032};
  expectClassKept<DxfBlockReference>(host, db.get(), plainId, versions);
  expectClassKept<DxfBlockReference>(host, db.get(), placedId, versions);
  expectClassKept<DxfMInsert>(host, db.get(), gridId, versions);
  for (OdDb::DwgVersion version : versions) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const std::vector<Pair> all = allGroups(file);
    // At its defaults a reference writes its block and position only; the grid only a multiple insert.
    const std::vector<int> marker = version == OdDb::vAC1009 ? Codes{} : Codes{100};
    Codes want = marker;
    want.insert(want.end(), {2, 10, 20, 30});
    EXPECT_EQ(ownCodes(all, plainId), want);
    const Codes gridCodes = ownCodes(all, gridId);
    for (int code : {70, 71, 44, 45}) {
      EXPECT_EQ(std::count(gridCodes.begin(), gridCodes.end(), code), 1) << code;
    }
    // The attribute follows its reference, then the sequence's end.
    const std::size_t at = objectAt(all, placedId);
    // The next group 0 behind the reference opens the entity that follows it, which has to be the
    // attribute.
    std::size_t next = at;
    while (all[next].code != 0) ++next;
    EXPECT_EQ(all[next].value, "ATTRIB");
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbBlockReferencePtr b = sameIn<OdDbBlockReference>(back.get(), placedId);
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(nameOf(b->blockTableRecord()), OdString(u"Door"));
    ASSERT_EQ(b->attributeIds().size(), 1u);
    EXPECT_EQ(OdDbAttribute::cast(b->attributeIds()[0].openObject())->textString(), OdString(u"7"));
    // Both kinds of reference are read with the multiple insert's rows, and yet a file without a
    // grid must give a plain block reference. The cast to the multiple insert is therefore
    // expected to fail.
    EXPECT_TRUE(sameIn<OdDbMInsertBlock>(back.get(), plainId).isNull());
  }

  // A scale of 0 reads as 1; a value that is not a number is refused.
  std::vector<Pair> all = allGroups(written(db.get(), OdDb::vAC1015));
  std::size_t i = objectAt(all, placedId);
  while (all[i].code != 41) ++i;
  // Changes the x factor of `placed`, which was 2 and is therefore present in the file. Zero would
  // flatten the block, and the reader takes 1 in its place.
  all[i].value = "0";
  OdDbDatabasePtr zero = host.readFile(streamOf(fileOf(all)).get());
  EXPECT_EQ(sameIn<OdDbBlockReference>(zero.get(), placedId)->scaleFactors().sx, 1.0);
  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, placedId, 41, "double");
  expectRefused(host, file, placedId, 50, "right");
  expectRefused(host, file, gridId, 70, "three");
}

//! The codes the spline's groups are written with: the rows', each repeated list in its place.
std::vector<int> splineCodes(const DxfSplineData& d, OdDb::DwgVersion version) {
  // Follows the spline's table row by row. Unlike rowCodes it puts a different list at each hook,
  // because the lengths depend on the curve's own knots, weights and points.
  std::vector<int> codes;
  for (const DxfGroup<DxfSplineData>& row : DxfSpline::kGroups) {
    if (!dxfCarries(row.versions, version) || dxfLeftOut(row, d)) continue;
    if (row.value != DxfValue::Hook) {
      codes.push_back(row.code);
      // Vectors are the only three-part values with rows of their own here; the points of a spline
      // come from hooks.
      if (row.value == DxfValue::Vector) codes.insert(codes.end(), {row.code + 10, row.code + 20});
      continue;
    }
    std::vector<int> list;
    // The writing function that a hook row holds tells which of the four lists belongs in this
    // place.
    if (row.repeated == &DxfSpline::writeKnots) list.assign(d.knots.size(), 40);
    // Weights are written for a rational spline alone; 4 is the rational bit in the flags.
    if (row.repeated == &DxfSpline::writeWeights && (d.flags & 4)) list.assign(d.weights.size(), 41);
    for (int code : {10, 11}) {
      // Control points use code 10 and fit points 11, and each point gives three groups. A hook
      // that belongs to neither list passes both rounds without adding anything.
      const OdGePoint3dArray& points = code == 10 ? d.control : d.fit;
      if (row.repeated != (code == 10 ? &DxfSpline::writeControlPoints : &DxfSpline::writeFitPoints)) continue;
      for (std::size_t k = 0; k < points.size(); ++k) list.insert(list.end(), {code, code + 10, code + 20});
    }
    codes.insert(codes.end(), list.begin(), list.end());
  }
  return codes;
}

//! The largest distance between the curves of `a` and `b`, sampled at 201 parameters of `a`'s range.
double curveDistance(const OdDbSpline& a, const OdDbSpline& b) {
  double far = 0.0;
  for (int i = 0; i <= 200; ++i) {
    // Both curves are evaluated at the same parameter, so two curves of equal shape but different
    // speed would also be seen as apart.
    const double t = a.startParam() + (a.endParam() - a.startParam()) * i / 200.0;
    far = std::max(far, a.evalPoint(t).distanceTo(b.evalPoint(t)));
  }
  return far;
}

// Five splines cover what the format tells apart: rational or not, planar or not, given by control
// points or by fit points, with or without tangents, and a helix as a class derived from the
// spline.
TEST_F(DxfClassTableTest, SplineRowsAreWrittenInTheirVersionsAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  const OdDbObjectId model = db->getModelSpaceId();
  OdGePoint3dArray control;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 2, 0), OdGePoint3d(4, 0, 0)})
    control.append(p);
  OdGeDoubleArray knots, weights;
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. Four equal ones at each end make the
  // curve start and finish in its outer control points.
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  for (double w : {1.0, 0.5, 2.0, 1.0}) weights.append(w);
  // Rational and planar in XY (no 210); not planar (no normal, no flag 8); fit points with tangents and a
  // normal of its own; fit points leaving the plane, without tangents.
  OdDbSplinePtr rational = OdDbSpline::createObject();
  rational->setDatabaseDefaults(db.get());
  rational->setNurbsData(3, true, false, false, control, knots, weights, 1e-9, 1e-8);
  rational->setNormal(OdGeVector3d::kZAxis);
  const OdDbObjectId rationalId = appendTo(model, rational.get());
  OdDbSplinePtr free = OdDbSpline::createObject();
  free->setDatabaseDefaults(db.get());
  // Lifting one control point takes the curve out of its plane, and the zero normal set below
  // states that there is none. `control` is reused, so this has to come after the first spline has
  // been given its points.
  control[2].z = 1.5;
  free->setNurbsData(3, false, false, false, control, knots, OdGeDoubleArray());
  free->setNormal(OdGeVector3d());
  const OdDbObjectId freeId = appendTo(model, free.get());
  OdGePoint3dArray fit;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(5, -1, 0)}) fit.append(p);
  OdDbSplinePtr tangents = OdDbSpline::createObject();
  tangents->setDatabaseDefaults(db.get());
  tangents->setFitData(fit, 3, 0.01, OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  tangents->setNormal(OdGeVector3d(0, 0, -1));
  const OdDbObjectId tangentsId = appendTo(model, tangents.get());
  OdDbSplinePtr fitted = OdDbSpline::createObject();
  fitted->setDatabaseDefaults(db.get());
  // Adds a point off the plane to the three used before, so the next spline has four fit points
  // and no plane.
  fit.append(OdGePoint3d(6, 3, 2));
  fitted->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  const OdDbObjectId fittedId = appendTo(model, fitted.get());
  OdDbHelixPtr helix = OdDbHelix::createObject();
  OdGePoint3dArray turns;
  for (int i = 0; i <= 8; ++i)
    turns.append(OdGePoint3d(2 * std::cos(i * std::numbers::pi / 4), 2 * std::sin(i * std::numbers::pi / 4), 0.25 * i));
  helix->setFitData(turns, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  const OdDbObjectId helixId = appendTo(model, helix.get());

  const OdDbObjectId splines[] = {rationalId, freeId, tangentsId, fittedId, helixId};
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const std::vector<Pair> all = allGroups(file);
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    for (const OdDbObjectId& id : splines) {
      OdDbSplinePtr original = OdDbSpline::cast(id.openObject());
      const DxfSplineData d = DxfSpline::capture(*original);
      Codes got = ownCodes(all, id);
      const Codes want = splineCodes(d, version);
      // A helix writes its own subclass behind the spline's, so only the beginning of its groups
      // is compared.
      if (id == helixId) got.resize(std::min(got.size(), want.size()));  // the helix's own groups follow
      EXPECT_EQ(got, want) << "spline " << id.getHandle().value();
      OdDbSplinePtr b = sameIn<OdDbSpline>(back.get(), id);
      ASSERT_FALSE(b.isNull()) << "spline " << id.getHandle().value();
      const DxfSplineData read = DxfSpline::capture(*b);
      expectKeptEqual<DxfSplineData>(DxfSpline::kGroups, d, read, "SPLINE");
      EXPECT_EQ(read.fit.size(), d.fit.size());
      EXPECT_EQ(read.weights.size(), d.weights.size());
      // Equal records do not show that fit data leads to the same curve again; comparing points
      // along both curves does.
      EXPECT_LT(curveDistance(*original, *b), 1e-9);
    }
    EXPECT_FALSE(sameIn<OdDbHelix>(back.get(), helixId).isNull());
    // Only the planar spline with a normal of its own writes 210; the flags say which are planar.
    for (const OdDbObjectId& id : {rationalId, freeId, fittedId}) {
      const Codes codes = ownCodes(all, id);
      EXPECT_EQ(std::count(codes.begin(), codes.end(), 210), 0);
    }
    // Rational is 4 and planar is 8, so the first spline has 12, while the one out of plane has
    // neither bit.
    EXPECT_EQ(std::stoi(valueOf(objectGroups(file, rationalId.getHandle(), "AcDbSpline"), 70)), 4 | 8);
    EXPECT_EQ(std::stoi(valueOf(objectGroups(file, freeId.getHandle(), "AcDbSpline"), 70)), 0);
    EXPECT_TRUE(sameIn<OdDbSpline>(back.get(), freeId)->normal().isZeroLength());
    EXPECT_EQ(sameIn<OdDbSpline>(back.get(), tangentsId)->normal(), OdGeVector3d(0, 0, -1));
  }

  // The counts are written for other readers and passed over here: the lists size themselves.
  std::vector<Pair> all = allGroups(written(db.get(), OdDb::vAC1015));
  std::size_t i = objectAt(all, rationalId);
  while (all[i].code != 73) ++i;
  // The number of control points is set to 99 while four follow. The spline that is read has four,
  // so the count was not used to size the list.
  all[i].value = "99";
  OdDbDatabasePtr miscounted = host.readFile(streamOf(fileOf(all)).get());
  EXPECT_EQ(sameIn<OdDbSpline>(miscounted.get(), rationalId)->numControlPoints(), 4);
  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, rationalId, 71, "cubic");
  expectRefused(host, file, rationalId, 42, "fine");
  expectRefused(host, file, rationalId, 41, "heavy");
  expectRefused(host, file, tangentsId, 12, "along");
  expectRefused(host, file, tangentsId, 11, "here");
}

// ---- hatches, images and viewports ----

//! The codes the rows give for `d` in `version`, the groups of each hook written from `hooks` in turn.
template <class Data>
std::vector<int> hookedRowCodes(std::span<const DxfGroup<Data>> rows, const Data& d, OdDb::DwgVersion version,
                                const std::vector<std::vector<int>>& hooks) {
  // Like rowCodes, but for tables with several hooks: the first hook that is reached takes the
  // first list, the next one the second, and so on. Hooks that the version or the values leave out
  // take none, so callers list only those expected to write.
  std::vector<int> codes;
  std::size_t hook = 0;
  for (const DxfGroup<Data>& row : rows) {
    if (!dxfCarries(row.versions, version) || dxfLeftOut(row, d)) continue;
    if (row.value == DxfValue::Hook) {
      EXPECT_LT(hook, hooks.size());
      // Guarded in addition to the expectation, because a non-fatal failure lets the function go
      // on and the index would then be out of range.
      if (hook < hooks.size()) codes.insert(codes.end(), hooks[hook].begin(), hooks[hook].end());
      ++hook;
      continue;
    }
    codes.push_back(row.code);
    if (row.value == DxfValue::Point || row.value == DxfValue::Vector || row.value == DxfValue::Point2) {
      codes.push_back(row.code + 10);
      if (row.value != DxfValue::Point2) codes.push_back(row.code + 20);
    }
  }
  // Finds the opposite mistake, a list that no hook asked for.
  EXPECT_EQ(hook, hooks.size());
  return codes;
}

void expectNear2(const OdGePoint2d& a, const OdGePoint2d& b, const char* what) {
  EXPECT_LT((a - b).length(), 1e-9) << what;
}

//! The repeated parts of two hatch records agree: loops with their edges, pattern lines, seed points.
void expectHatchPartsEqual(const DxfHatchData& a, const DxfHatchData& b) {
  // Hooks write these parts, so expectKeptEqual does not see them. Each size is asserted before
  // the loop over the elements, because both lists are indexed together.
  ASSERT_EQ(a.loops.size(), b.loops.size());
  for (std::size_t i = 0; i < a.loops.size(); ++i) {
    const DxfHatchData::Loop &la = a.loops[i], &lb = b.loops[i];
    EXPECT_EQ(la.type, lb.type) << "loop " << i;
    ASSERT_EQ(la.vertices.size(), lb.vertices.size()) << "loop " << i;
    for (std::size_t k = 0; k < la.vertices.size(); ++k) {
      expectNear2(la.vertices[k], lb.vertices[k], "vertex");
      // A loop without curved sides may have an empty list of bulges; a missing one counts as 0,
      // so it equals a list filled with zeros.
      EXPECT_NEAR(k < la.bulges.size() ? la.bulges[k] : 0.0, k < lb.bulges.size() ? lb.bulges[k] : 0.0, 1e-12);
    }
    ASSERT_EQ(la.edges.size(), lb.edges.size()) << "loop " << i;
    for (std::size_t k = 0; k < la.edges.size(); ++k) {
      const DxfHatchData::Edge &ea = la.edges[k], &eb = lb.edges[k];
      EXPECT_EQ(ea.kind, eb.kind) << "edge " << k;
      // The two points of an edge depend on its kind: the ends of a line, or the centre and axis
      // of an arc.
      expectNear2(ea.a, eb.a, "edge start or centre");
      expectNear2(ea.b, eb.b, "edge end or axis");
      EXPECT_NEAR(ea.size, eb.size, 1e-9) << "edge " << k;
      EXPECT_NEAR(ea.start, eb.start, 1e-9) << "edge " << k;
      EXPECT_NEAR(ea.end, eb.end, 1e-9) << "edge " << k;
      EXPECT_EQ(ea.ccw, eb.ccw) << "edge " << k;
    }
  }
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (std::size_t i = 0; i < a.lines.size(); ++i) {
    EXPECT_NEAR(a.lines[i].angle, b.lines[i].angle, 1e-12);
    expectNear2(a.lines[i].base, b.lines[i].base, "pattern base");
    EXPECT_LT((a.lines[i].offset - b.lines[i].offset).length(), 1e-12);
    EXPECT_EQ(a.lines[i].dashes, b.lines[i].dashes);
  }
  ASSERT_EQ(a.seeds.size(), b.seeds.size());
  for (std::size_t i = 0; i < a.seeds.size(); ++i) expectNear2(a.seeds[i], b.seeds[i], "seed");
}

// One hatch has a polyline loop, a loop of single edges, a pattern and seed points, and the other
// has a gradient. Together they reach each hook of the table.
TEST_F(DxfClassTableTest, HatchRowsAndRepeatedGroupsAreWrittenAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbHatchPtr h = OdDbHatch::createObject();
  h->setDatabaseDefaults(db.get());
  h->setNormal(OdGeVector3d(0.0, 0.6, 0.8));
  h->setElevation(2.5);
  h->setAssociative(true);
  h->setHatchStyle(OdDbHatch::kOuter);
  OdGePoint2dArray square;
  OdGeDoubleArray bulges;
  for (const OdGePoint2d& p : {OdGePoint2d(0.0, 0.0), OdGePoint2d(10.0, 0.0), OdGePoint2d(10.0, 10.0)}) {
    square.append(p);
    // The second of the three points gets the bulge: the list has just grown to two when it is
    // added. The bulges become 0, 0.5 and 0.
    bulges.append(square.size() == 2 ? 0.5 : 0.0);
  }
  h->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, square, bulges);
  // A line, a clockwise half circle back to it and an elliptical arc: the three kinds the format keeps.
  OdGeCurve2dPtrArray edges;
  edges.append(new OdGeLineSeg2d(OdGePoint2d(2.0, 2.0), OdGePoint2d(5.0, 2.0)));
  // With clockwise set, the angles run clockwise from the X axis. Around (5, 3) with radius 1, pi
  // / 2 is the point (5, 2), where the line ended, and 3 pi / 2 is (5, 4), where the elliptical
  // arc begins.
  edges.append(new OdGeCircArc2d(OdGePoint2d(5.0, 3.0), 1.0, std::numbers::pi / 2.0, 3.0 * std::numbers::pi / 2.0,
                                 OdGeVector2d::kXAxis, true));
  edges.append(new OdGeEllipArc2d(OdGePoint2d(3.5, 4.0), OdGeVector2d(1.0, 0.0), OdGeVector2d(0.0, 1.0), 1.5, 0.5, 0.0,
                                  std::numbers::pi));
  h->appendLoop(OdDbHatch::kDefault, edges);
  OdHatchPattern lines;
  OdHatchPatternLine line;
  line.m_dLineAngle = std::numbers::pi / 4.0;
  line.m_basePoint = OdGePoint2d(0.5, 0.25);
  line.m_patternOffset = OdGeVector2d(-0.1, 0.3);
  line.m_dashes.append(0.5);
  line.m_dashes.append(-0.25);
  lines.append(line);
  // The same line is added again without dashes. The expected groups show both forms: one with a
  // count and two 49s, and one with a count alone.
  line.m_dashes.resize(0);
  lines.append(line);
  h->setPattern(OdDbHatch::kCustomDefined, u"MINE", 0.3, 2.0, lines);
  h->setPatternDouble(true);
  h->appendSeedPoint(OdGePoint2d(1.0, 1.0));
  h->appendSeedPoint(OdGePoint2d(3.0, 1.0));
  const OdDbObjectId id = appendTo(db->getModelSpaceId(), h.get());

  OdDbHatchPtr g = OdDbHatch::createObject();
  g->setDatabaseDefaults(db.get());
  // No bulges are given, so the loop says so in its flag and writes no 42 behind its points.
  g->appendLoop(OdDbHatch::kPolyline, square, OdGeDoubleArray());
  g->setGradient(OdDbHatch::kPreDefinedGradient, u"CYLINDER");
  g->setGradientAngle(0.7);
  g->setGradientShift(0.25f);
  g->setShadeTintValue(0.5f);
  OdCmColor colours[2];
  // One colour by palette index and one by its components. The second is what adds the single 421
  // to the expected gradient groups.
  colours[0].setColorIndex(5);
  colours[1].setRGB(10, 200, 30);
  const double values[2] = {0.0, 1.0};
  g->setGradientColors(2, colours, values);
  const OdDbObjectId gradientId = appendTo(db->getModelSpaceId(), g.get());

  // The repeated groups as the format lays them out, hook by hook.
  const std::vector<int> loops = {91, 92, 72, 73, 93, 10, 20, 42, 10, 20, 42, 10, 20, 42, 97, 92, 93, 72, 10, 20,
                                  11, 21, 72, 10, 20, 40, 50, 51, 73, 72, 10, 20, 11, 21, 40, 50, 51, 73, 97};
  // Starts with the number of lines. Each line gives its angle, base point, offset and number of
  // dashes, followed by a 49 for every dash.
  const std::vector<int> patternLines = {78, 53, 43, 44, 45, 46, 79, 49, 49, 53, 43, 44, 45, 46, 79};
  const std::vector<int> seeds = {98, 10, 20, 10, 20};
  // The same points as the first loop but without a 42 behind each of them.
  const std::vector<int> plainLoop = {91, 92, 72, 73, 93, 10, 20, 10, 20, 10, 20, 97};
  const std::vector<int> gradient = {450, 451, 452, 453, 463, 63, 463, 63, 421, 460, 461, 462, 470};
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const std::vector<Pair> all = allGroups(file);
    const DxfHatchData d = DxfHatch::capture(*h);
    EXPECT_EQ(ownCodes(all, id),
              hookedRowCodes<DxfHatchData>(DxfHatch::kGroups, d, version, {loops, patternLines, seeds}));
    const DxfHatchData dg = DxfHatch::capture(*g);
    // The gradient hatch has neither pattern lines nor seed points, so those two hooks write only
    // their counts.
    std::vector<std::vector<int>> gradientHooks = {plainLoop, {78}, {98}};
    // The gradient's groups exist from AC1018 on. The first hatch passes three lists in every
    // version, because its gradient hook is left out for lack of a gradient.
    if (version >= OdDb::vAC1018) gradientHooks.push_back(gradient);
    EXPECT_EQ(ownCodes(all, gradientId), hookedRowCodes<DxfHatchData>(DxfHatch::kGroups, dg, version, gradientHooks));

    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    const OdDbHatchPtr b = sameIn<OdDbHatch>(back.get(), id);
    ASSERT_FALSE(b.isNull());
    const DxfHatchData read = DxfHatch::capture(*b);
    expectKeptEqual<DxfHatchData>(DxfHatch::kGroups, d, read, DxfHatch::kName);
    expectHatchPartsEqual(d, read);
    // The loop made of edges comes back as such and is not turned into a polyline.
    EXPECT_TRUE(b->loopTypeAt(1) == OdDbHatch::kDefault);
    OdInt32 type = 0;
    OdGeCurve2dPtrArray curves;
    b->getLoopAt(1, type, curves);
    ASSERT_EQ(curves.size(), 3u);
    // The clockwise arc keeps its sense and its end points: from the line's end (5, 2) round to (5, 4).
    const OdGeCircArc2d* arc = static_cast<const OdGeCircArc2d*>(curves[1]);
    EXPECT_TRUE(arc->isClockWise());
    EXPECT_LT((arc->startPoint() - OdGePoint2d(5.0, 2.0)).length(), 1e-9);
    EXPECT_LT((arc->endPoint() - OdGePoint2d(5.0, 4.0)).length(), 1e-9);
    // The gradient is written, not read: its hatch comes back without it.
    const OdDbHatchPtr bg = sameIn<OdDbHatch>(back.get(), gradientId);
    ASSERT_FALSE(bg.isNull());
    EXPECT_FALSE(bg->isGradient());
    // Only the gradient is lost on reading; the boundary of that hatch must still be complete.
    expectHatchPartsEqual(dg, DxfHatch::capture(*bg));
  }
  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, id, 70, "solid");
  expectRefused(host, file, id, 41, "wide");
  expectRefused(host, file, id, 93, "three");
}

TEST_F(DxfClassTableTest, ImageAndWipeoutRowsAreWrittenAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  // A framed image (no boundary of its own), a clipped one and a clipped wipeout.
  std::vector<OdDbObjectId> ids;
  // Image 0 has no boundary, 1 is clipped, and 2 is a wipeout with the same settings as 1. A
  // wipeout is a kind of image, so one pointer type serves all three.
  for (int k = 0; k < 3; ++k) {
    OdDbRasterImagePtr im = k == 2 ? OdDbRasterImagePtr(OdDbWipeout::createObject()) : OdDbRasterImage::createObject();
    im->setDatabaseDefaults(db.get());
    im->setImageSize(OdGeVector2d(640.0, 480.0));
    // The two vectors span the whole picture: 6.4 units for 640 pixels and 4.8 for 480, which is
    // 0.01 per pixel, turned by 90 degrees.
    im->setOrientation(OdGePoint3d(1.0, 2.0, 3.0), OdGeVector3d(0.0, 6.4, 0.0), OdGeVector3d(-4.8, 0.0, 0.0));
    im->setBrightness(70);
    im->setContrast(20);
    im->setFade(10);
    im->setDisplayOpt(OdDbRasterImage::kTransparent, true);
    if (k > 0) {
      OdGePoint2dArray clip;
      for (const OdGePoint2d& p : {OdGePoint2d(0.0, 0.0), OdGePoint2d(100.0, 0.0), OdGePoint2d(50.0, 90.0)})
        clip.append(p);
      im->setClipBoundary(OdDbRasterImage::kPoly, clip);
      // The inversion is set on both clipped objects, to see from which version on a file can hold
      // it.
      im->setClipInverted(true);
    }
    ids.push_back(appendTo(db->getModelSpaceId(), im.get()));
  }
  const auto versions = {OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032};
  // The frame of the whole image: its corners half a pixel outside the first and last pixels.
  expectClassKept<DxfImage>(host, db.get(), ids[0], versions, {14, 24, 14, 24});
  // (Inverted boundaries: AC1015 files do not keep the inversion, see below.)
  expectClassKept<DxfImage>(host, db.get(), ids[1], {OdDb::vAC1024, OdDb::vAC1032}, {14, 24, 14, 24, 14, 24});
  expectClassKept<DxfWipeout>(host, db.get(), ids[2], {OdDb::vAC1024, OdDb::vAC1032}, {14, 24, 14, 24, 14, 24});
  const std::vector<Pair> all = allGroups(written(db.get(), OdDb::vAC1015));
  for (std::size_t k = 0; k < ids.size(); ++k) {
    const std::size_t at = objectAt(all, ids[k]);
    ASSERT_GT(at, 1u);
    // Two places before the first group behind the handle stands the object's type.
    EXPECT_EQ(all[at - 2].value, k == 2 ? "WIPEOUT" : "IMAGE");
    const std::vector<Pair> own(all.begin() + static_cast<std::ptrdiff_t>(at), all.end());
    // The first marker behind the handle is the common entity one, and the second names the class.
    // A wipeout must have its own there although it is written with the image's kind of rows.
    EXPECT_EQ(valueOf(own, 100, 1), k == 2 ? "AcDbWipeout" : "AcDbRasterImage");
  }
  for (OdDb::DwgVersion version : versions) {
    SCOPED_TRACE(version);
    OdDbDatabasePtr back = host.readFile(streamOf(written(db.get(), version)).get());
    for (std::size_t k = 0; k < ids.size(); ++k) {
      const OdDbRasterImagePtr b = sameIn<OdDbRasterImage>(back.get(), ids[k]);
      ASSERT_FALSE(b.isNull());
      EXPECT_EQ(OdDbWipeout::cast(b.get()).get() != nullptr, k == 2);
      EXPECT_EQ(DxfImage::capture(*b).clip, DxfImage::capture(*OdDbRasterImagePtr(ids[k].openObject())).clip);
      // Before AC1024 the inversion is not written: the image comes back not inverted.
      EXPECT_EQ(b->isClipInverted(), k > 0 && version >= OdDb::vAC1024);
      OdGePoint3d origin;
      OdGeVector3d u, v;
      b->getOrientation(origin, u, v);
      // Both vectors are checked against one tolerance: the sum of two lengths is small only when
      // each of them is.
      EXPECT_LT((u - OdGeVector3d(0.0, 6.4, 0.0)).length() + (v - OdGeVector3d(-4.8, 0.0, 0.0)).length(), 1e-9);
    }
  }
  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, ids[1], 281, "bright");
  expectRefused(host, file, ids[2], 14, "corner");
}

// A viewport entity refers to layers, a UCS and a clipping outline, and these are made first
// because the viewport stores their ids.
TEST_F(DxfClassTableTest, ViewportEntityRowsAreWrittenAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  std::vector<OdDbObjectId> layers;
  for (const char16_t* name : {u"Walls", u"Doors"}) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layers.push_back(addRecord(db->getLayerTableId(), layer.get()));
  }
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
  ucs->setName(u"Plan");
  ucs->setOrigin(OdGePoint3d(5.0, 6.0, 0.0));
  const OdDbObjectId ucsId = addRecord(db->getUCSTableId(), ucs.get());
  OdDbCirclePtr outline = OdDbCircle::createObject();
  outline->setDatabaseDefaults(db.get());
  outline->setRadius(3.0);
  // The outline is in the same space as the viewport that it clips.
  const OdDbObjectId outlineId = appendTo(db->getPaperSpaceId(), outline.get());

  OdDbViewportPtr v = OdDbViewport::createObject();
  v->setDatabaseDefaults(db.get());
  v->setCenterPoint(OdGePoint3d(5.0, 4.0, 0.0));
  v->setWidth(8.0);
  v->setHeight(6.0);
  v->setNumber(3);
  v->setViewCenter(OdGePoint2d(12.0, -3.0));
  v->setSnapBasePoint(OdGePoint2d(0.5, 0.25));
  v->setSnapIncrement(OdGeVector2d(0.25, 2.0));
  v->setGridIncrement(OdGeVector2d(4.0, 0.125));
  v->setViewDirection(OdGeVector3d(0.0, -0.6, 0.8));
  v->setViewTarget(OdGePoint3d(1.0, 2.0, 3.0));
  v->setLensLength(35.0);
  v->setFrontClipDistance(0.5);
  v->setBackClipDistance(-7.0);
  v->setViewHeight(40.0);
  v->setSnapAngle(std::numbers::pi / 6.0);
  v->setTwistAngle(std::numbers::pi / 4.0);
  v->setCircleSides(500);
  OdDbObjectIdArray toFreeze;
  for (const OdDbObjectId& layer : layers) toFreeze.append(layer);
  v->freezeLayersInViewport(toFreeze);
  v->setNonRectClipEntityId(outlineId);
  v->setNonRectClipOn();
  v->setPlotStyleSheet(u"mono.ctb");
  v->setRenderMode(OdDbViewport::kHiddenLine);
  v->setUcs(ucsId);
  v->setUcsIconAtOrigin();
  v->setGridOn();
  v->setBrightness(12.5);
  v->setContrast(-3.0);
  const OdDbObjectId id = appendTo(db->getPaperSpaceId(), v.get());

  // The frozen layers are the hook's groups; the named UCS, the clipping outline and the AC1018 groups
  // follow the rows.
  // The entity's paper-space flag (67) comes first.
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const DxfViewportData d = DxfViewport::capture(*v);
    std::vector<int> want = rowCodes<DxfViewportData>(DxfViewport::kGroups, d, version, {331, 331});
    // The 67 is written with the entity's common groups and not by the viewport's rows, so it is
    // added to the expected list by hand.
    want.insert(want.begin(), 67);
    EXPECT_EQ(ownCodes(allGroups(file), id), want);
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    const OdDbViewportPtr b = sameIn<OdDbViewport>(back.get(), id);
    ASSERT_FALSE(b.isNull());
    DxfViewportData read = DxfViewport::capture(*b);
    if (version < OdDb::vAC1018) {  // brightness and contrast are not written there
      EXPECT_EQ(read.brightness, 0.0);
      // Sets the two values that the file could not hold to the originals, because the comparison
      // below is given no version and looks at all rows.
      read.brightness = d.brightness;
      read.contrast = d.contrast;
    }
    expectKeptEqual<DxfViewportData>(DxfViewport::kGroups, d, read, DxfViewport::kName);
    OdDbObjectIdArray frozen;
    b->getFrozenLayerList(frozen);
    ASSERT_EQ(frozen.size(), 2u);
    // The layers come back in the order in which they were frozen.
    EXPECT_EQ(nameOf(frozen[0]), u"Walls");
    EXPECT_EQ(nameOf(frozen[1]), u"Doors");
    EXPECT_EQ(nameOf(b->ucsName()), u"Plan");
    EXPECT_EQ(b->nonRectClipEntityId().getHandle(), outlineId.getHandle());
    EXPECT_TRUE(b->isUcsIconAtOrigin());
    EXPECT_TRUE(b->isGridOn());
  }
  // A viewport with the kit's defaults writes no clipping outline and no UCS names.
  OdDbViewportPtr plain = OdDbViewport::createObject();
  plain->setDatabaseDefaults(db.get());
  const OdDbObjectId plainId = appendTo(db->getPaperSpaceId(), plain.get());
  const std::vector<int> codes = ownCodes(allGroups(written(db.get(), OdDb::vAC1015)), plainId);
  // These would be the frozen layers, the clipping outline and the two UCS references.
  for (int code : {331, 340, 345, 346}) EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 0) << code;

  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, id, 40, "wide");
  expectRefused(host, file, id, 90, "flags");
}

TEST_F(DxfClassTableTest, OleFrameRowsAreWrittenAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  std::vector<OdDbObjectId> ids;
  // 100 bytes fit into one chunk, while 300 need three: 127 + 127 + 46.
  for (std::size_t size : {std::size_t(100), std::size_t(300)}) {
    OdDbOle2FramePtr o = OdDbOle2Frame::createObject();
    o->setDatabaseDefaults(db.get());
    o->setUserType(u"Picture");
    OdRectangle3d r;
    r.upLeft = OdGePoint3d(1.0, 5.0, 0.0);
    r.upRight = OdGePoint3d(4.0, 5.0, 0.0);
    r.lowLeft = OdGePoint3d(1.0, 2.0, 0.0);
    r.lowRight = OdGePoint3d(4.0, 2.0, 0.0);
    o->setPosition(r);
    OdBinaryData data;
    // The pattern does not repeat at the chunk boundary, so chunks put together in the wrong order
    // would give different data.
    for (std::size_t i = 0; i < size; ++i) data.append(static_cast<OdUInt8>(i * 7 + 3));
    o->getItemHandler()->setCompoundDocument(data);
    ids.push_back(appendTo(db->getModelSpaceId(), o.get()));
  }
  // Data of one chunk: the rows' groups exactly.
  expectClassKept<DxfOleFrame>(host, db.get(), ids[0], {OdDb::vAC1015, OdDb::vAC1032});
  const std::string file = written(db.get(), OdDb::vAC1015);
  // Longer data goes in chunks of 127 bytes and reads back whole, its size before them.
  const std::vector<Pair> all = allGroups(file);
  const std::vector<int> codes = ownCodes(all, ids[1]);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 310), 3);
  // The size stands in front of the chunks and is that of the whole data and not of one chunk.
  EXPECT_EQ(valueOf(std::vector<Pair>(all.begin() + static_cast<std::ptrdiff_t>(objectAt(all, ids[1])), all.end()), 90),
            "300");
  OdDbDatabasePtr back = host.readFile(streamOf(file).get());
  const OdDbOle2FramePtr b = sameIn<OdDbOle2Frame>(back.get(), ids[1]);
  ASSERT_FALSE(b.isNull());
  const OdDbOle2FramePtr a = OdDbOle2Frame::cast(ids[1].openObject());
  EXPECT_TRUE(b->getItemHandler()->compoundDocument() == a->getItemHandler()->compoundDocument());
  OdRectangle3d r;
  b->position(r);
  EXPECT_EQ(r.upRight, OdGePoint3d(4.0, 5.0, 0.0));
  EXPECT_EQ(r.lowLeft, OdGePoint3d(1.0, 2.0, 0.0));
  expectRefused(host, file, ids[0], 10, "left");
}

// ---- dimensions, leaders, multilines, arc-aligned texts ----

//! The first entity of class `E` in the model space of `db`.
template <class E>
OdSmartPtr<E> firstOf(OdDbDatabase* db) {
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    // The entity is opened for writing, so the caller can change it. Entities of other classes are
    // closed again as the loop moves on, and a model space without a match gives a null pointer.
    if (OdSmartPtr<E> e = E::cast(it->objectId().openObject(OdDb::kForWrite))) return e;
  }
  return OdSmartPtr<E>();
}

//! The common part of `d` away from its defaults.
void setCommonDimensionRows(OdDbDimension& d) {
  // Every kind of dimension has this part, so one function prepares all nine, and a row missing
  // from one kind's table would show up in its check.
  d.setNormal(OdGeVector3d(0.0, 0.6, 0.8));
  d.setDimBlockPosition(OdGePoint3d(0.5, -0.5, 0.0));
  d.setTextRotation(0.3);
  d.setHorizontalRotation(-0.2);
  d.setTextAttachment(2);
  d.setTextLineSpacingStyle(2);
  d.setTextLineSpacingFactor(1.25);
}

TEST_F(DxfClassTableTest, DimensionRowsAreWrittenInTheirVersionsAndReadBack) {
  // The fixture's drawing holds an entity of each annotation class; firstOf picks them out by
  // class.
  OdDbDatabasePtr db = KitFixtures::annotations(host);
  const std::initializer_list<OdDb::DwgVersion> later = {OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032};
  // R12 files know neither the attachment nor the line spacing: those stay at their defaults there.
  auto check = [&]<class Kind>(Kind) {
    // The argument of the lambda is an empty object whose type alone matters: it names the class
    // whose rows, entity type and first version are used.
    OdSmartPtr<typename Kind::Entity> e = firstOf<typename Kind::Entity>(db.get());
    ASSERT_FALSE(e.isNull()) << Kind::kName << " " << Kind::kType;
    setCommonDimensionRows(*e);
    const OdDbObjectId id = e->objectId();
    // Gives up the pointer that is open for writing before the entity is opened again for the
    // checks. The id is taken first, as it is needed afterwards.
    e.release();
    SCOPED_TRACE(Kind::kType);
    expectClassKept<Kind>(host, db.get(), id, later);
    // The arc and the jogged radial dimension do not exist in R12, so there is no such file to
    // check.
    if (Kind::kSince > OdDb::vAC1009) return;
    OdSmartPtr<typename Kind::Entity> again(id.openObject(OdDb::kForWrite));
    // Back to middle centre, spacing style 1 and factor 1, the values that a file without these
    // groups gives.
    again->setTextAttachment(5);
    again->setTextLineSpacingStyle(1);
    again->setTextLineSpacingFactor(1.0);
    again.release();
    expectClassKept<Kind>(host, db.get(), id, {OdDb::vAC1009});
  };
  check(DxfRotatedDimension{});
  check(DxfAlignedDimension{});
  check(Dxf2LineAngularDimension{});
  check(DxfDiametricDimension{});
  check(DxfRadialDimension{});
  check(Dxf3PointAngularDimension{});
  check(DxfOrdinateDimension{});
  check(DxfArcDimension{});
  check(DxfLargeRadialDimension{});

  // The arc dimension's part has 70 and 71 of its own: they do not reach the common flags or attachment.
  OdDbArcDimensionPtr arc = firstOf<OdDbArcDimension>(db.get());
  arc->setIsPartial(true);
  const OdDbObjectId arcId = arc->objectId();
  arc.release();
  for (OdDb::DwgVersion version : later) {
    const std::vector<Pair> groups = allGroups(written(db.get(), version));
    const std::size_t at = objectAt(groups, arcId);
    ASSERT_GT(at, 0u);
    // Its type: 8 from AC1032 on, 5 before.
    std::size_t i = at;
    while (groups[i].code != 70) ++i;
    // The low four bits of 70 hold the kind of dimension, and higher bits are flags, which the
    // mask removes.
    EXPECT_EQ(std::stoi(groups[i].value) & 0x0F, version >= OdDb::vAC1032 ? 8 : 5) << version;
    OdDbDatabasePtr back = host.readFile(streamOf(written(db.get(), version)).get());
    OdDbArcDimensionPtr read = sameIn<OdDbArcDimension>(back.get(), arcId);
    ASSERT_FALSE(read.isNull());
    EXPECT_TRUE(read->isPartial());
    EXPECT_TRUE(read->hasLeader());
    // The attachment was set to 2 for all kinds. The arc part's own group 71 must not have
    // replaced it.
    EXPECT_EQ(read->textAttachment(), 2);
  }
  // R12 files have no arc or jogged radial dimensions.
  const std::vector<Pair> r12 = allGroups(written(db.get(), OdDb::vAC1009));
  // objectAt gives 0 for an object that is not in the file.
  EXPECT_EQ(objectAt(r12, arcId), 0u);

  const std::string file = written(db.get(), OdDb::vAC1015);
  const OdDbObjectId rotatedId = firstOf<OdDbRotatedDimension>(db.get())->objectId();
  expectRefused(host, file, rotatedId, 13, "first");
  expectRefused(host, file, rotatedId, 50, "turned");
  expectRefused(host, file, arcId, 40, "start");
}

//! A dimension group given under another kind's subclass (or none) is read into the member its code names
//! there; the arc part's own codes are read as the arc's only under its subclass.
TEST_F(DxfClassTableTest, DimensionGroupsOutsideTheirPartAreReadByTheCommonRows) {
  OdDbDatabasePtr db = KitFixtures::annotations(host);
  const OdDbObjectId id = firstOf<OdDbDiametricDimension>(db.get())->objectId();
  std::vector<Pair> all = allGroups(written(db.get(), OdDb::vAC1015));
  std::size_t i = objectAt(all, id);
  ASSERT_GT(i, 0u);
  // The leader length moved before the kind's marker, into the common part.
  while (all[i].code != 40) ++i;
  // The group is taken out first and put in again in another place, so the file still holds it
  // exactly once.
  all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
  // Searched again from the object's start, because the marker wanted now stands before the place
  // where the group was.
  i = objectAt(all, id);
  while (!(all[i].code == 100 && all[i].value == "AcDbDimension")) ++i;
  // Right behind the marker of the common part, with a new value. Reading 7.5 below proves that
  // the moved group was used and not a default.
  all.insert(all.begin() + static_cast<std::ptrdiff_t>(i) + 1, Pair{40, "7.5"});
  OdDbDatabasePtr back = host.readFile(streamOf(fileOf(all)).get());
  OdDbDiametricDimensionPtr read = sameIn<OdDbDiametricDimension>(back.get(), id);
  ASSERT_FALSE(read.isNull());
  EXPECT_DOUBLE_EQ(read->leaderLength(), 7.5);
}

// The fixture's leader is changed to have no arrowhead, a spline path and a reversed normal, and
// is later attached to a text. Both states must come through the files.
TEST_F(DxfClassTableTest, LeaderRowsAreWrittenAndReadBack) {
  OdDbDatabasePtr db = KitFixtures::annotations(host);
  OdDbLeaderPtr leader = firstOf<OdDbLeader>(db.get());
  ASSERT_FALSE(leader.isNull());
  leader->disableArrowHead();
  leader->setToSplineLeader();
  leader->setNormal(OdGeVector3d(0.0, 0.0, -1.0));
  const OdDbObjectId id = leader->objectId();
  // Three vertices of three coordinates each, the hook's repeated groups.
  const std::vector<int> vertices = {10, 20, 30, 10, 20, 30, 10, 20, 30};
  leader.release();
  expectClassKept<DxfLeader>(host, db.get(), id, {OdDb::vAC1015, OdDb::vAC1032}, vertices);

  // Annotated by a multi-line text: the creation type says so and the text is named.
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setContents(u"note");
  const OdDbObjectId noteId = appendTo(db->getModelSpaceId(), note.get());
  // The leader is opened for this one statement and closed at its end, before the checks open it
  // again. The note is already in the database, because the leader keeps its id.
  OdDbLeaderPtr(id.openObject(OdDb::kForWrite))->attachAnnotation(noteId);
  expectClassKept<DxfLeader>(host, db.get(), id, {OdDb::vAC1015, OdDb::vAC1032}, vertices);
  OdDbDatabasePtr back = host.readFile(streamOf(written(db.get(), OdDb::vAC1015)).get());
  OdDbLeaderPtr read = sameIn<OdDbLeader>(back.get(), id);
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read->annotationObjId().getHandle(), noteId.getHandle());
  EXPECT_EQ(read->numVertices(), 3);
  EXPECT_EQ(read->vertexAt(2), OdGePoint3d(8, 34, 0));
  EXPECT_FALSE(read->hasArrowHead());
  expectRefused(host, written(db.get(), OdDb::vAC1015), id, 10, "here");
}

//! The codes of a multiline's vertices: point, direction, miter and each element's two parameter lists.
std::vector<int> mlineVertexCodes(const DxfMline::Data& d) {
  std::vector<int> codes;
  for (const DxfMline::Data::Vertex& v : d.vertices) {
    for (int code : {11, 21, 31, 12, 22, 32, 13, 23, 33}) codes.push_back(code);
    for (int k = 0; k < d.elements; ++k) {
      // A vertex may hold parameters for fewer elements than the style has. Such an element still
      // writes its two counts, both zero, without any value behind them.
      const OdMLSegment* seg = k < static_cast<int>(v.params.size()) ? &v.params[k] : nullptr;
      codes.push_back(74);
      // Adds one 41 for each parameter, since this form of insert takes a number of copies and a
      // value.
      if (seg) codes.insert(codes.end(), seg->m_SegParams.size(), 41);
      codes.push_back(75);
      if (seg) codes.insert(codes.end(), seg->m_AreaFillParams.size(), 42);
    }
  }
  return codes;
}

TEST_F(DxfClassTableTest, MlineRowsAreWrittenAndReadBack) {
  OdDbDatabasePtr db = KitFixtures::annotations(host);
  OdDbMlinePtr mline = firstOf<OdDbMline>(db.get());
  ASSERT_FALSE(mline.isNull());
  mline->setClosedMline(true);
  mline->setSupressEndCaps(true);
  const OdDbObjectId id = mline->objectId();
  // Captured before the entity is closed; the record supplies the expected codes here and the
  // values to compare with after reading.
  const DxfMline::Data d = DxfMline::capture(*mline);
  mline.release();
  ASSERT_EQ(d.elements, 2);
  ASSERT_EQ(d.vertices.size(), 3u);
  // Makes sure that the fixture has parameters at a vertex; without them the repeated groups would
  // hold nothing but counts.
  ASSERT_FALSE(d.vertices[1].params.isEmpty());
  expectClassKept<DxfMline>(host, db.get(), id, {OdDb::vAC1015, OdDb::vAC1032}, mlineVertexCodes(d));
  OdDbDatabasePtr back = host.readFile(streamOf(written(db.get(), OdDb::vAC1032)).get());
  OdDbMlinePtr read = sameIn<OdDbMline>(back.get(), id);
  ASSERT_FALSE(read.isNull());
  const DxfMline::Data r = DxfMline::capture(*read);
  EXPECT_EQ(r.styleName, u"Twin");
  ASSERT_EQ(r.vertices.size(), d.vertices.size());
  for (std::size_t i = 0; i < d.vertices.size(); ++i) {
    EXPECT_EQ(r.vertices[i].point, d.vertices[i].point) << i;
    EXPECT_TRUE(r.vertices[i].params == d.vertices[i].params) << i;
  }
  expectRefused(host, written(db.get(), OdDb::vAC1015), id, 41, "half");
}

TEST_F(DxfClassTableTest, ArcTextRowsAreWrittenAndReadBack) {
  OdDbDatabasePtr db = KitFixtures::annotations(host);
  OdDbArcAlignedTextPtr text = firstOf<OdDbArcAlignedText>(db.get());
  ASSERT_FALSE(text.isNull());
  const OdDbObjectId id = text->objectId();
  text.release();
  // Made in memory: a plain text's sizes and flags after the fixed groups; read back, the same groups as
  // the file gave them.
  const std::vector<int> rest = {41, 42, 43, 44, 45, 46, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79};
  expectClassKept<DxfArcText>(host, db.get(), id, {OdDb::vAC1015, OdDb::vAC1032}, rest);
  OdDbDatabasePtr back = host.readFile(streamOf(written(db.get(), OdDb::vAC1015)).get());
  OdDbArcAlignedTextPtr read = sameIn<OdDbArcAlignedText>(back.get(), id);
  ASSERT_FALSE(read.isNull());
  // The entity keeps the groups as the file gave them, which is what a second writing starts from.
  EXPECT_FALSE(read->rawData().isEmpty());
  EXPECT_EQ(DxfArcText::capture(*read).style, u"Mono");
  // The same check again, this time with the database that was read as the original, so it covers
  // writing from the kept groups and not from single members.
  expectClassKept<DxfArcText>(host, back.get(), read->objectId(), {OdDb::vAC1015, OdDb::vAC1032}, rest);
  expectRefused(host, written(db.get(), OdDb::vAC1015), id, 40, "wide");
}

// ---- spatial filters, placeholders and the summary information ----

//! The groups of the summary's xrecord from its marker on (the object whose data starts with the cookie).
std::vector<Pair> summaryGroups(const std::string& file) {
  const std::vector<Pair> all = allGroups(file);
  for (std::size_t i = 0; i + 2 < all.size(); ++i) {
    // Between the marker and the first value stands the xrecord's own 280, so the cookie is two
    // groups behind the marker. The cookie tells this xrecord from any other in the file.
    if (all[i].code != 100 || all[i].value != "AcDbXrecord" || all[i + 2].value != "DWGPROPS COOKIE") continue;
    std::vector<Pair> out;
    for (std::size_t j = i; j < all.size() && all[j].code != 0; ++j) out.push_back(all[j]);
    return out;
  }
  return {};
}

//! A filter with the front clip on and inverted, or with the back clip on; the matrices' values all
//! differ (row r, column c of matrix m: 100 m + 10 r + c + 0.5).
OdDbSpatialFilterPtr makeFilter(bool front) {
  OdDbSpatialFilterDefinition d;
  d.points.append(OdGePoint2d(0.0, 0.0));
  d.points.append(OdGePoint2d(4.0, 0.5));
  d.points.append(OdGePoint2d(2.0, 3.0));
  d.normal = OdGeVector3d(0.0, 0.6, 0.8);
  d.origin = OdGePoint3d(1.0, 2.0, 3.0);
  // The flags are set opposite to each other in the two filters, so one that was ignored or
  // swapped would show in one of them.
  d.enabled = !front;
  d.frontClipOn = front;
  d.frontClip = 7.25;
  d.backClipOn = !front;
  d.backClip = -2.5;
  OdGeMatrix3d* matrices[] = {&d.inverseBlockXform, &d.clipSpaceToWcs};
  for (unsigned m = 0; m < 2; ++m) {
    for (unsigned r = 0; r < 3; ++r) {
      // Fills three rows of four columns, the twelve values that a matrix has in the file; the
      // fourth row is left as it is. The last value of the second matrix is 100 + 20 + 3 + 0.5 =
      // 123.5.
      for (unsigned c = 0; c < 4; ++c) (*matrices[m])(r, c) = 100.0 * m + 10.0 * r + c + 0.5;
    }
  }
  OdDbSpatialFilterPtr f = OdDbSpatialFilter::createObject();
  f->setDefinition(d);
  f->setInverted(front);
  return f;
}

TEST_F(DxfClassTableTest, FiltersPlaceholdersAndTheSummaryAreWrittenByTheirRowsAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  const OdDbHandle frontFilter = nod->setAt(u"KV_FRONT", makeFilter(true).get()).getHandle();
  const OdDbHandle backFilter = nod->setAt(u"KV_BACK", makeFilter(false).get()).getHandle();
  const OdDbHandle holder = nod->setAt(u"KV_HOLDER", OdDbPlaceHolder::createObject().get()).getHandle();
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(db.get());
  info->setTitle(u"Ground floor");
  info->setAuthor(u"Åsa");
  info->setRevisionNumber(u"C");
  info->setHyperlinkBase(u"https://example.org/plans/");
  // Ten of the twelve properties fit into groups 300 to 309 as "key=value"; the other two have to
  // go behind them as separate pairs.
  for (int i = 1; i <= 12; ++i) {
    info->addCustomSummaryInfo(OdString::fromUtf8("key" + std::to_string(i)),
                               OdString::fromUtf8("value " + std::to_string(i)));
  }
  oddbPutSummaryInfo(info.get());

  // The part that both filters share: two markers, the number of points with the three points, the
  // normal, the origin and the two flags for the display and the front clip.
  const std::vector<int> filterHead = {100, 100, 70, 10, 20, 10, 20, 10, 20, 210, 220, 230, 11, 21, 31, 71, 72};
  std::vector<int> front = filterHead, backOnly = filterHead;
  // The front distance stands between its own flag and that of the back clip. The filter without a
  // front clip goes straight on to 73 and then gives its back distance.
  front.insert(front.end(), {40, 73});
  backOnly.push_back(73);
  backOnly.push_back(41);
  // Two matrices of twelve values each, all with code 40, the same code as the front distance.
  for (std::vector<int>* codes : {&front, &backOnly}) codes->insert(codes->end(), 24, 40);
  // The inversion is written for the inverted filter alone.
  front.push_back(290);
  std::vector<int> summary = {100, 280, 1, 2, 3, 4, 6, 7, 8, 9};
  for (int i = 0; i < 10; ++i) summary.push_back(300 + i);
  // Three groups with codes 40 to 42, the hyperlink base, the number of further properties, and
  // then a key and a value for each of the last two.
  summary.insert(summary.end(), {40, 41, 42, 1, 90, 1, 1, 1, 1});
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const std::vector<Pair> frontGroups = objectGroups(file, frontFilter, "AcDbFilter");
    EXPECT_EQ(allCodesOf(frontGroups), front);
    EXPECT_EQ(allCodesOf(objectGroups(file, backFilter, "AcDbFilter")), backOnly);
    EXPECT_EQ(valueOf(frontGroups, 40), "7.25");
    EXPECT_EQ(valueOf(frontGroups, 40, 1), "0.5");     // the first matrix value follows the front distance
    EXPECT_EQ(valueOf(frontGroups, 40, 24), "123.5");  // the last: the clip matrix's row 2, column 3
    const std::vector<Pair> summaryData = summaryGroups(file);
    EXPECT_EQ(allCodesOf(summaryData), summary);
    EXPECT_EQ(valueOf(summaryData, 300), "key1=value 1");
    EXPECT_EQ(valueOf(summaryData, 309), "key10=value 10");
    EXPECT_EQ(valueOf(summaryData, 90), "2");
    EXPECT_EQ(valueOf(summaryData, 1, 1), "https://example.org/plans/");
    // Counted over all groups 1: the cookie is 0, the hyperlink base 1, the eleventh key and its
    // value 2 and 3, and the twelfth key 4.
    EXPECT_EQ(valueOf(summaryData, 1, 4), "key12");

    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    for (const auto& [handle, isFront] : {std::pair(frontFilter, true), std::pair(backFilter, false)}) {
      OdDbSpatialFilterPtr f = openByHandle<OdDbSpatialFilter>(back.get(), handle);
      ASSERT_FALSE(f.isNull());
      OdDbSpatialFilterDefinition got, want;
      f->getDefinition(got);
      // A new filter from the same function supplies the expected values, so no copy of them is
      // kept here.
      makeFilter(isFront)->getDefinition(want);
      ASSERT_EQ(got.points.size(), 3u);
      for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(got.points[i], want.points[i]);
      EXPECT_TRUE(got.normal.isEqualTo(want.normal));
      EXPECT_EQ(got.origin, want.origin);
      EXPECT_EQ(got.enabled, want.enabled);
      EXPECT_EQ(got.frontClipOn, isFront);
      EXPECT_EQ(got.backClipOn, !isFront);
      EXPECT_DOUBLE_EQ(isFront ? got.frontClip : got.backClip, isFront ? 7.25 : -2.5);
      for (unsigned r = 0; r < 3; ++r) {
        for (unsigned c = 0; c < 4; ++c) {
          EXPECT_DOUBLE_EQ(got.inverseBlockXform(r, c), 10.0 * r + c + 0.5);
          EXPECT_DOUBLE_EQ(got.clipSpaceToWcs(r, c), 100.0 + 10.0 * r + c + 0.5);
        }
      }
      EXPECT_EQ(f->isInverted(), isFront);
    }
    EXPECT_FALSE(openByHandle<OdDbPlaceHolder>(back.get(), holder).isNull());
    OdDbDatabaseSummaryInfoPtr read = oddbGetSummaryInfo(back.get());
    EXPECT_EQ(read->getTitle(), OdString(u"Ground floor"));
    EXPECT_EQ(read->getAuthor(), OdString(u"Åsa"));
    EXPECT_EQ(read->getRevisionNumber(), OdString(u"C"));
    EXPECT_EQ(read->getHyperlinkBase(), OdString(u"https://example.org/plans/"));
    ASSERT_EQ(read->numCustomInfo(), 12);
    for (int i = 0; i < 12; ++i) {
      OdString key, value;
      read->getCustomSummaryInfo(i, key, value);
      EXPECT_EQ(key, OdString::fromUtf8("key" + std::to_string(i + 1)));
      EXPECT_EQ(value, OdString::fromUtf8("value " + std::to_string(i + 1)));
    }
    // What was read is written as it was.
    const std::string again = written(back.get(), version);
    // A placeholder has no part behind a subclass marker of its own, so nothing is collected for
    // it; that the object itself was read is checked above.
    EXPECT_EQ(allCodesOf(objectGroups(again, holder, "AcDbPlaceHolder")), std::vector<int>{});
    for (const OdDbHandle& h : {frontFilter, backFilter}) {
      const std::vector<Pair> first = objectGroups(file, h, "AcDbFilter"),
                              second = objectGroups(again, h, "AcDbFilter");
      ASSERT_EQ(allCodesOf(second), allCodesOf(first));
      for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i].value, first[i].value);
    }
    const std::vector<Pair> summaryAgain = summaryGroups(again);
    ASSERT_EQ(allCodesOf(summaryAgain), summary);
    for (std::size_t i = 0; i < summary.size(); ++i) {
      // The values of 40 to 42 are passed over, as they may differ between the two files; that the
      // groups are there was checked with the codes.
      if (summary[i] < 40 || summary[i] > 42) {
        EXPECT_EQ(summaryAgain[i].value, summaryData[i].value) << summary[i];
      }
    }
  }
}

// ---- the standard objects the writer adds ----

//! The groups from the subclass marker on of the first object of type `type` whose group `code` is `name`.
std::vector<Pair> namedObjectGroups(const std::string& file, const char* type, int code, const std::string& name) {
  const std::vector<Pair> all = allGroups(file);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].code != 0 || all[i].value != type) continue;
    std::size_t j = i + 1;
    while (j < all.size() && all[j].code != 100) ++j;
    std::vector<Pair> out;
    for (; j < all.size() && all[j].code != 0; ++j) out.push_back(all[j]);
    // Only the first group `code` behind the marker is compared, without its padding. An object
    // with another name is passed over and the search goes on.
    if (valueOf(out, code) == name) return out;
  }
  return {};
}

// Each standard object carries exactly its rows in the versions that require it, with the values of the
// drawing's measurement: a table style's three cells repeat the cell rows (their format only from AC1021),
// a multileader style names the drawing's standard text style.
TEST_F(DxfClassTableTest, StandardObjectsAreWrittenByTheirRows) {
  // These objects are not made by the test: the writer adds them to a plain new database. The two
  // rounds differ in the measurement the database is created with, which decides the sizes in the
  // styles.
  for (const bool english : {false, true}) {
    OdDbDatabasePtr db = host.createDatabase(true, english ? OdDb::kEnglish : OdDb::kMetric);
    for (OdDb::DwgVersion version : {OdDb::vAC1018, OdDb::vAC1024, OdDb::vAC1032}) {
      SCOPED_TRACE(std::to_string(version) + (english ? " English" : " metric"));
      const std::string file = written(db.get(), version);
      const std::vector<Pair> material = namedObjectGroups(file, "MATERIAL", 1, "Global");
      EXPECT_EQ(allCodesOf(material),
                rowCodes<DxfMaterialData>(DxfMaterialObject::kGroups, DxfMaterialObject::of(u"Global"), version));
      EXPECT_EQ(valueOf(material, 42), "1.0");
      const DxfTableStyleObject::Data table = DxfTableStyleObject::of(u"Standard", english, version);
      std::vector<int> cells;
      // The hook of the table style stands for three cells of equal rows, so the codes of one cell
      // are repeated three times.
      for (int i = 0; i < 3; ++i) {
        const std::vector<int> cell =
            rowCodes<DxfTableStyleCell::Data>(DxfTableStyleCell::kGroups, table.cells[0], version);
        cells.insert(cells.end(), cell.begin(), cell.end());
      }
      const std::vector<Pair> tableStyle = namedObjectGroups(file, "TABLESTYLE", 3, "Standard");
      EXPECT_EQ(allCodesOf(tableStyle),
                rowCodes<DxfTableStyleObject::Data>(DxfTableStyleObject::kGroups, table, version, cells));
      const std::vector<int> tableCodes = allCodesOf(tableStyle);
      // Group 1 is the format of a cell, so it occurs once in each cell or not at all.
      EXPECT_EQ(std::count(tableCodes.begin(), tableCodes.end(), 1), version >= OdDb::vAC1021 ? 3 : 0);
      EXPECT_EQ(std::stod(valueOf(tableStyle, 40)), english ? 0.06 : 1.5);
      // The third 140 belongs to the third cell.
      EXPECT_EQ(std::stod(valueOf(tableStyle, 140, 2)), english ? 0.25 : 6.0);  // the title's height
      // The remaining objects are required from AC1021 on. An older file must not have them, and
      // there is nothing further to check in it.
      if (version < OdDb::vAC1021) {
        EXPECT_TRUE(namedObjectGroups(file, "MLEADERSTYLE", 3, "Standard").empty());
        continue;
      }
      const std::vector<Pair> mleader = namedObjectGroups(file, "MLEADERSTYLE", 3, "Standard");
      const OdDbObjectId standardStyle =
          OdDbSymbolTablePtr(db->getTextStyleTableId().safeOpenObject())->getAt(u"Standard");
      const DxfMLeaderStyleObject::Data leaderStyle =
          DxfMLeaderStyleObject::of(u"Standard", english, standardStyle.getHandle().value());
      EXPECT_EQ(allCodesOf(mleader),
                rowCodes<DxfMLeaderStyleObject::Data>(DxfMLeaderStyleObject::kGroups, leaderStyle, version));
      // The style refers to the drawing's own text style, by the same handle that the text style
      // has in the database.
      EXPECT_EQ(valueOf(mleader, 342), std::string(standardStyle.getHandle().ascii().toUtf8().view()));
      EXPECT_EQ(std::stod(valueOf(mleader, 45)), english ? 0.18 : 4.5);
      const std::vector<Pair> visual = namedObjectGroups(file, "VISUALSTYLE", 2, "X-Ray");
      EXPECT_EQ(allCodesOf(visual), (std::vector<int>{100, 2, 70, 90, 40, 62, 290, 291}));
      EXPECT_EQ(std::stod(valueOf(visual, 40)), 0.5);
      const std::vector<Pair> scale = namedObjectGroups(file, "SCALE", 300, "1:1");
      EXPECT_EQ(allCodesOf(scale), (std::vector<int>{100, 70, 300, 140, 141, 290}));
      // 290 marks the scale of one to one, which 1:1 has and 1:50 has not.
      EXPECT_EQ(valueOf(scale, 290), "1");
      EXPECT_EQ(valueOf(namedObjectGroups(file, "SCALE", 300, "1:50"), 290), "0");
      // The scale in feet and inches is part of the list for English units alone.
      EXPECT_EQ(namedObjectGroups(file, "SCALE", 300, "1'-0\" = 1'-0\"").empty(), !english);
    }
  }
}

// ---- meshes ----

// Polygon and polyface meshes, their vertices and face records carry exactly their rows in every version
// (R12 without markers) and read back as they were; a face record's corner left at 0 is not written.
TEST_F(DxfClassTableTest, MeshRowsAreWrittenInTheirVersionsAndReadBack) {
  // A polygon mesh is a grid of vertices, while a polyface mesh has free vertices and records that
  // name the corners of its faces. Both are written like a polyline with its vertices, so the
  // flags have to tell the classes apart on reading.
  OdDbDatabasePtr db = host.createDatabase();
  const OdDbObjectId model = db->getModelSpaceId();
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  grid->setDatabaseDefaults(db.get());
  const OdDbObjectId gridId = appendTo(model, grid.get());
  // Two by three, so six vertices are appended below, with i % 3 as the place in the row and i / 3
  // as the row.
  grid->setMSize(2);
  grid->setNSize(3);
  grid->makeNClosed();
  grid->setPolyMeshType(OdDb::kBezierSurfaceMesh);
  std::vector<OdDbObjectId> gridVertices;
  for (int i = 0; i < 6; ++i) {
    OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
    v->setPosition(OdGePoint3d(i % 3, i / 3, 0.25 * i));
    gridVertices.push_back(grid->appendVertex(v.get()));
  }
  OdDbPolyFaceMeshPtr faces = OdDbPolyFaceMesh::createObject();
  faces->setDatabaseDefaults(db.get());
  const OdDbObjectId facesId = appendTo(model, faces.get());
  std::vector<OdDbObjectId> faceVertices, faceRecords;
  for (int i = 0; i < 4; ++i) {
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
    // The two bits of i give the corners of a square: (0, 0), (1, 0), (0, 1) and (1, 1).
    v->setPosition(OdGePoint3d(i & 1, i >> 1, -1.5));
    faceVertices.push_back(faces->appendVertex(v.get()));
  }
  // Corners are numbered from 1, which leaves 0 for one that is not used; a negative number hides
  // the edge that begins there.
  const OdInt16 corners[2][4] = {{1, 2, -4, 0}, {2, 4, 3, -1}};  // a triangle, a quad with a hidden edge
  for (const auto& face : corners) {
    OdDbFaceRecordPtr f = OdDbFaceRecord::createObject();
    for (int i = 0; i < 4; ++i) f->setVertexAt(i, face[i]);
    faceRecords.push_back(faces->appendFaceRecord(f.get()));
  }

  const auto versions = {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1032};
  expectClassKept<DxfPolygonMesh>(host, db.get(), gridId, versions);
  expectClassKept<DxfPolyFaceMesh>(host, db.get(), facesId, versions);
  // (R12 files give the vertices fresh handles: the same rows, found by their order below.)
  const auto withHandles = {OdDb::vAC1015, OdDb::vAC1032};
  for (const OdDbObjectId& v : gridVertices) expectClassKept<DxfPolygonMeshVertex>(host, db.get(), v, withHandles);
  for (const OdDbObjectId& v : faceVertices) expectClassKept<DxfPolyFaceMeshVertex>(host, db.get(), v, withHandles);
  for (const OdDbObjectId& f : faceRecords) expectClassKept<DxfFaceRecord>(host, db.get(), f, withHandles);
  for (OdDb::DwgVersion version : versions) {
    SCOPED_TRACE(version);
    const std::vector<Pair> all = allGroups(written(db.get(), version));
    const std::vector<int> head = ownCodes(all, gridId), triangle = ownCodes(all, faceRecords[0]);
    const std::vector<int> gridHead = {66, 10, 20, 30, 70, 71, 72, 75};
    // Compares the last eight codes, so the marker that later versions put in front does not
    // matter.
    EXPECT_EQ(std::vector<int>(head.end() - 8, head.end()), gridHead);
    // The triangle's fourth corner is 0, and 74 is the group that would carry it.
    EXPECT_EQ(std::count(triangle.begin(), triangle.end(), 74), 0);
    OdDbDatabasePtr back = host.readFile(streamOf(fileOf(all)).get());
    OdDbPolygonMeshPtr gridBack = sameIn<OdDbPolygonMesh>(back.get(), gridId);
    ASSERT_FALSE(gridBack.isNull());
    EXPECT_EQ(gridBack->polyMeshType(), OdDb::kBezierSurfaceMesh);
    EXPECT_TRUE(gridBack->isNClosed());
    EXPECT_FALSE(gridBack->isMClosed());
    OdDbPolyFaceMeshPtr facesBack = sameIn<OdDbPolyFaceMesh>(back.get(), facesId);
    ASSERT_FALSE(facesBack.isNull());
    EXPECT_EQ(facesBack->numVertices(), 4);
    EXPECT_EQ(facesBack->numFaces(), 2);
    // Vertices and face records come in one list, four and then two, so the faces start at index
    // 4.
    const std::vector<OdDbObjectId> records = facesBack->vertexIds();
    ASSERT_EQ(records.size(), 6u);
    OdDbPolyFaceMeshVertexPtr corner = OdDbPolyFaceMeshVertex::cast(records[3].openObject());
    ASSERT_FALSE(corner.isNull());
    // The fourth vertex, where i is 3 and both bits are set.
    EXPECT_EQ(corner->position(), OdGePoint3d(1.0, 1.0, -1.5));
    for (int k = 0; k < 2; ++k) {
      OdDbFaceRecordPtr face = OdDbFaceRecord::cast(records[4 + k].openObject());
      ASSERT_FALSE(face.isNull());
      for (int i = 0; i < 4; ++i) EXPECT_EQ(face->getVertexAt(i), corners[k][i]);
    }
  }
  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, gridId, 71, "two");
  expectRefused(host, file, faceRecords[0], 71, "first");
  expectRefused(host, file, gridVertices[0], 10, "left");
}

// ---- regions, solids and bodies ----

// The modeller's text travels in the entity up to AC1024 (each line coded, long lines continued in 3),
// from AC1027 in the ACDSDATA record the entity names (DxfAcdsRecord); a solid adds its own subclass. What is written
// reads back as the same data.
TEST_F(DxfClassTableTest, ModellerEntitiesCarryTheirRowsAndDataInEveryVersion) {
  // A region and a solid get the same made-up data of three lines, one of them longer than a group
  // can hold. The modeller is not needed: the data only has to come back byte for byte.
  OdDbDatabasePtr db = host.createDatabase();
  const std::string longLine(300, 'x');
  const std::string sat = "ABC 1 2\n" + longLine + "\nend\n";
  OdBinaryData data;
  data.resize(static_cast<unsigned>(sat.size()));
  std::memcpy(data.asArrayPtr(), sat.data(), sat.size());
  OdDbRegionPtr region = OdDbRegion::createObject();
  region->setDatabaseDefaults(db.get());
  region->setAcisData(data);
  const OdDbObjectId regionId = appendTo(db->getModelSpaceId(), region.get());
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  solid->setDatabaseDefaults(db.get());
  solid->setAcisData(data);
  const OdDbObjectId solidId = appendTo(db->getModelSpaceId(), solid.get());
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1027, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const std::vector<Pair> all = allGroups(file);
    const bool apart = version >= OdDb::vAC1027;
    // In the older form a 70 is followed by the lines: the first, the long one's beginning, its
    // rest in a 3, and the last. In the newer form the entity holds just a flag and the name of
    // its record.
    const std::vector<int> own = apart ? std::vector<int>{100, 290, 2} : std::vector<int>{100, 70, 1, 1, 3, 1};
    std::vector<int> solidOwn = own;
    solidOwn.insert(solidOwn.end(), {100, 350});
    EXPECT_EQ(ownCodes(all, regionId), own);
    EXPECT_EQ(ownCodes(all, solidId), solidOwn);
    const std::vector<Pair> groups = objectGroups(file, regionId.getHandle(), "AcDbModelerGeometry");
    if (apart) {
      // The entity's handle, filled with zeros to twelve digits, forms the end of the name. A
      // handle of 2A would end in 00000000002A.
      EXPECT_EQ(valueOf(groups, 2), "{00000000-0000-0000-0000-" +
                                        std::string(12 - regionId.getHandle().ascii().getLength(), '0') +
                                        std::string(regionId.getHandle().ascii().toUtf8().view()) + "}");
      // The record of the ACDSDATA section that names the region: its rows, the data in chunks of 127.
      std::vector<int> record;
      for (std::size_t i = 0; i + 4 < all.size(); ++i) {
        // In a record the handle of its entity is the fourth group behind the type, after 90, 2
        // and 280.
        if (all[i].code != 0 || all[i].value != "ACDSRECORD" || all[i + 4].code != 320) continue;
        if (all[i + 4].value != std::string(regionId.getHandle().ascii().toUtf8().view())) continue;
        for (std::size_t j = i + 1; j < all.size() && all[j].code != 0; ++j) record.push_back(all[j].code);
      }
      // 94 is the length of the data. The text has 8 + 301 + 4 = 313 bytes, which makes three
      // chunks: 127 + 127 + 59.
      EXPECT_EQ(record, (std::vector<int>{90, 2, 280, 320, 2, 280, 94, 310, 310, 310}));
      // The six schemas before the records: their rows, the data schemas with their four attribute records.
      std::vector<int> schemas, got;
      for (int id = 0; id < DxfAcdsSchema::kCount; ++id) {
        const DxfAcdsSchema::Data schema = DxfAcdsSchema::of(id, version);
        // Two forms of attribute record: one names its target by number in 95, the other by text
        // in 1. A schema with data has two of each.
        const std::vector<int> attribute = {101, 95, 90, 2, 280, 291}, targeted = {101, 1, 90, 2, 280, 291};
        std::vector<int> attributes;
        if (DxfAcdsSchema::Data::hasData(schema)) {
          for (const std::vector<int>* a : {&attribute, &attribute, &targeted, &targeted}) {
            attributes.insert(attributes.end(), a->begin(), a->end());
          }
          // The last of the four records ends in another code than the rest, so the final element
          // is replaced after the lists have been joined.
          attributes.back() = 282;  // the handle attribute's flag
        }
        // Each schema is opened by a group 0, which is not part of its rows.
        schemas.push_back(0);
        const std::vector<int> rows =
            rowCodes<DxfAcdsSchema::Data>(DxfAcdsSchema::kGroups, schema, version, attributes);
        schemas.insert(schemas.end(), rows.begin(), rows.end());
      }
      const auto start = std::find_if(all.begin(), all.end(), [](const Pair& p) { return p.value == "ACDSSCHEMA"; });
      for (auto it = start; it != all.end() && !(it->code == 0 && it->value == "ACDSRECORD"); ++it)
        got.push_back(it->code);
      EXPECT_EQ(got, schemas);
      EXPECT_EQ(std::count(got.begin(), got.end(), 284), 1);
    } else {
      // 'A' is 65 and becomes 94, '^', with a space behind it; 'B' and 'C' become ']' and '\\';
      // '1' and '2' become 110 and 109, 'n' and 'm'. The spaces of the line stay as they are.
      EXPECT_EQ(valueOf(groups, 1), "^ ]\\ n m");  // 159 - c for each printable character, 'A' and a space
      // The line of 300 characters is cut at 255, and the remaining 45 follow in the group 3
      // below.
      EXPECT_EQ(valueOf(groups, 1, 1), std::string(255, char(159 - 'x')));
      EXPECT_EQ(valueOf(groups, 3), std::string(45, char(159 - 'x')));
    }
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    for (const OdDbObjectId& id : {regionId, solidId}) {
      OdSmartPtr<OdDbAcisEntity> e = sameIn<OdDbAcisEntity>(back.get(), id);
      ASSERT_FALSE(e.isNull());
      const OdBinaryData& got = e->acisData();
      // The data is compared as a string with its length, so neither the coding nor the split into
      // pieces may leave a trace in either form.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.asArrayPtr()), got.size()), sat);
    }
  }
}

// ---- the table entity ----

// A table made in memory is written with the block reference's rows and its own part without rows or
// columns; read back, its placement comes back and its own part is kept as the file's groups, written again
// as they were.
TEST_F(DxfClassTableTest, TableEntityPlacementFollowsTheBlockReferenceRows) {
  // The table is a kind of block reference whose block holds its drawn picture. The test covers
  // the placement by the reference's rows and, by writing the file again, the part that is kept as
  // it was read.
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr drawn = OdDbBlockTableRecord::createObject();
  drawn->setName(u"*T1");
  const OdDbObjectId drawnId = addRecord(db->getBlockTableId(), drawn.get());
  OdDbTablePtr table = OdDbTable::createObject();
  table->setDatabaseDefaults(db.get());
  table->setBlockTableRecord(drawnId);
  table->setPosition(OdGePoint3d(70.0, 50.0, 1.0));
  table->setRotation(std::numbers::pi / 3.0);
  table->setScaleFactors(OdGeScale3d(2.0, 0.5, 1.0));
  table->setNormal(OdGeVector3d(0.0, -0.6, 0.8));
  const OdDbObjectId id = appendTo(db->getModelSpaceId(), table.get());
  for (OdDb::DwgVersion version : {OdDb::vAC1018, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    DxfInsertData d = DxfTableEntity::capture(*table);
    // capture does not fill in the block's name; the writer's callers do, so the test does the
    // same here.
    d.name = u"*T1";
    std::vector<int> want = rowCodes<DxfInsertData>(DxfTableEntity::kGroups, d, version);
    EXPECT_EQ(want, (std::vector<int>{100, 2, 10, 20, 30, 41, 42, 50, 210, 220, 230}));  // sz 1 left out
    // The table's own part begins with a second marker. It has a direction and a run of counts and
    // flags, but no groups for rows, columns or cells.
    want.insert(want.end(), {100, 280, 343, 11, 21, 31, 90, 91, 92, 93, 94, 95, 96});
    const std::string file = written(db.get(), version);
    EXPECT_EQ(ownCodes(allGroups(file), id), want);
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbTablePtr read = sameIn<OdDbTable>(back.get(), id);
    ASSERT_FALSE(read.isNull());
    EXPECT_LT(read->position().distanceTo(OdGePoint3d(70.0, 50.0, 1.0)), 1e-12);
    EXPECT_NEAR(read->rotation(), std::numbers::pi / 3.0, 1e-12);
    EXPECT_EQ(read->scaleFactors().sx, 2.0);
    EXPECT_EQ(read->scaleFactors().sy, 0.5);
    EXPECT_TRUE(read->normal().isEqualTo(OdGeVector3d(0.0, -0.6, 0.8)));
    EXPECT_EQ(nameOf(read->blockTableRecord()), OdString(u"*T1"));
    EXPECT_FALSE(read->tableData().isEmpty());
    const std::vector<Pair> first = objectGroups(file, id.getHandle(), "AcDbBlockReference");
    const std::vector<Pair> again = objectGroups(written(back.get(), version), id.getHandle(), "AcDbBlockReference");
    // The second file comes from the database that was read, so equal groups mean the table's own
    // part went through reading and writing without a change.
    ASSERT_EQ(allCodesOf(again), allCodesOf(first));
    // The own part's integers are written as the writer's own integer groups are: padded to six places.
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(again[i].value, first[i].value) << first[i].code;
    }
  }
  expectRefused(host, written(db.get(), OdDb::vAC1018), id, 41, "double");
}

}  // namespace
