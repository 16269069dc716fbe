// DXF reader and writer: round trips of the fixtures through every written version in ASCII and binary,
// exact reals, text encodings, the table of damaged files and their error codes, and the sample drawings
// against the independent reader's counts.
#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbOle2Frame.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbViewport.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdDxfWrite.h"
#include "kit/OdError.h"
#include "kit/OdGeKnotVector.h"
#include "kit/OdGeNurbCurve2d.h"
#include "kit/OdRxClass.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/testing/KitDump.h"
#include "kit/testing/KitFixtures.h"
#include "tests/platform/kit/dxf/SampleManifest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DxfTest : public ::testing::Test {
 protected:
  void SetUp() override { odrxInitialize(&system); }
  void TearDown() override { odrxUninitialize(); }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

std::string bytesOf(OdStreamBuf& stream) {
  std::string data(static_cast<std::size_t>(stream.length()), '\0');
  stream.seek(0, OdDb::kSeekFromStart);
  if (!data.empty()) stream.getBytes(data.data(), static_cast<OdUInt32>(data.size()));
  return data;
}

OdMemoryStreamPtr streamOf(const std::string& data) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  if (!data.empty()) stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
  stream->seek(0, OdDb::kSeekFromStart);
  return stream;
}

std::string write(OdDbDatabase* db, OdDb::DwgVersion version, bool binary) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), binary ? OdDb::kDxb : OdDb::kDxf, version);
  return bytesOf(*stream);
}

// A dump without the named objects newer versions require, which the writer adds to a drawing that lacks
// them (they are checked on their own below).
std::string withoutRequiredObjects(const std::string& dump) {
  static const char* const kKeys[] = {"ACAD_MATERIAL",    "ACAD_COLOR",     "ACAD_TABLESTYLE",
                                      "ACAD_VISUALSTYLE", "ACAD_SCALELIST", "ACAD_MLEADERSTYLE"};
  std::istringstream in(dump);
  std::string out, line;
  while (std::getline(in, line)) {
    bool required = false;
    for (const char* key : kKeys) {
      const std::string prefix = std::string("DICT ") + key;
      required =
          required || (line.compare(0, prefix.size(), prefix) == 0 &&
                       (line.size() == prefix.size() || line[prefix.size()] == ' ' || line[prefix.size()] == '/'));
    }
    if (!required) out += line + "\n";
  }
  return out;
}

const OdDb::DwgVersion kVersions[] = {OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1021,
                                      OdDb::vAC1024, OdDb::vAC1027, OdDb::vAC1032};

// Every fixture, written in every version as ASCII and binary and read back, shows the same values.
TEST_F(DxfTest, FixturesRoundTripInEveryVersionAndFormat) {
  using Builder = OdDbDatabasePtr (*)(OdDbHostAppServices&);
  const std::pair<const char*, Builder> fixtures[] = {{"tables", &KitFixtures::tables},
                                                      {"blocks", &KitFixtures::blocks},
                                                      {"entities", &KitFixtures::entities},
                                                      {"dictionaries", &KitFixtures::dictionaries},
                                                      {"annotations", &KitFixtures::annotations}};
  for (const auto& [name, build] : fixtures) {
    OdDbDatabasePtr db = build(host);
    for (OdDb::DwgVersion version : kVersions) {
      const std::string want = kitDumpDxfCheck(db.get(), version);
      for (bool binary : {false, true}) {
        SCOPED_TRACE(std::string(name) + " version " + std::to_string(version) + (binary ? " binary" : " ascii"));
        const std::string file = write(db.get(), version, binary);
        OdDbDatabasePtr back = host.readFile(streamOf(file).get());
        EXPECT_EQ(withoutRequiredObjects(kitDumpDxfCheck(back.get(), version)), want);
        EXPECT_EQ(back->originalFileVersion(), version);
      }
    }
  }
}

// ---- values the writer puts out and the reader once passed over ----

//! A drawing whose records and polyline hold values away from the kit's defaults where a reader that
//! passes over their groups would show it: the standard dimension style's text fill colour and arrowhead
//! blocks, the active viewport's circle sides, coordinate system and elevation, a linetype's shape and
//! text dashes (one turning with the drawing, one not), and a polyline of default widths whose vertices
//! have widths of 0, of its defaults and of their own.
OdDbDatabasePtr recordValuesDrawing(OdDbHostAppServices& host) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbSymbolTablePtr dimStyles = db->getDimStyleTableId().safeOpenObject();
  OdDbDimStyleTableRecordPtr style = dimStyles->getAt(u"Standard", OdDb::kForWrite);
  style->setDimtfill(2);
  OdCmColor fill;
  fill.setColorIndex(3);
  style->setDimtfillclr(fill);
  style->setDimblk(u"_DOT");
  style->setDimblk1(u"_OPEN30");
  style->setDimblk2(u"_SMALL");
  OdDbSymbolTablePtr viewports = db->getViewportTableId().safeOpenObject();
  OdDbViewportTableRecordPtr active = viewports->getAt(u"*Active", OdDb::kForWrite);
  active->setCircleSides(500);
  active->setUcs(OdGePoint3d(1.0, 2.0, 3.0), OdGeVector3d(0.0, 1.0, 0.0), OdGeVector3d(-1.0, 0.0, 0.0));
  active->setElevation(4.5);
  OdDbLinetypeTableRecordPtr ltype = OdDbLinetypeTableRecord::createObject();
  ltype->setName(u"SHAPES");
  ltype->setNumDashes(2);
  ltype->setPatternLength(1.5);
  const OdDbObjectId textStyle = OdDbSymbolTablePtr(db->getTextStyleTableId().safeOpenObject())->getAt(u"Standard");
  const bool turns[] = {true, false};
  for (int i = 0; i < 2; ++i) {
    ltype->setDashLengthAt(i, 0.75);
    ltype->setShapeStyleAt(i, textStyle);
    ltype->setShapeScaleAt(i, 0.5);
    ltype->setShapeIsUcsOrientedAt(i, turns[i]);
  }
  ltype->setShapeNumberAt(0, 132);
  ltype->setTextAt(1, u"AB");
  OdDbSymbolTablePtr(db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite))->add(ltype.get());
  OdDb2dPolylinePtr pline = OdDb2dPolyline::createObject();
  pline->setDefaultStartWidth(2.0);
  pline->setDefaultEndWidth(3.0);
  OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(pline.get());
  const double widths[][2] = {{0.0, 0.0}, {2.0, 3.0}, {1.0, 0.0}, {0.0, 3.0}};
  for (const auto& w : widths) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(w[0] * 10.0, w[1], 0.0));
    v->setStartWidth(w[0]);
    v->setEndWidth(w[1]);
    pline->appendVertex(v.get());
  }
  return db;
}

//! Each value of `recordValuesDrawing` comes back from ASCII and binary files of every version that carries
//! it (R12: no coordinate system of a viewport, no dash kinds, no text fill colour; before AC1021 no text
//! fill colour).
TEST_F(DxfTest, RecordValuesAndVertexWidthsReadBackFromEveryVersion) {
  OdDbDatabasePtr db = recordValuesDrawing(host);
  OdDbDimStyleTableRecordPtr written =
      OdDbSymbolTablePtr(db->getDimStyleTableId().safeOpenObject())->getAt(u"Standard", OdDb::kForRead);
  const OdString arrows[] = {odDbArrowName(written->dimblk()), odDbArrowName(written->dimblk1()),
                             odDbArrowName(written->dimblk2())};
  EXPECT_EQ(arrows[0], OdString(u"_Dot"));
  for (OdDb::DwgVersion version : {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1021, OdDb::vAC1032}) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE("version " + std::to_string(version) + (binary ? " binary" : " ascii"));
      OdDbDatabasePtr back = host.readFile(streamOf(write(db.get(), version, binary)).get());
      OdDbDimStyleTableRecordPtr style =
          OdDbSymbolTablePtr(back->getDimStyleTableId().safeOpenObject())->getAt(u"Standard", OdDb::kForRead);
      EXPECT_EQ(odDbArrowName(style->dimblk()), arrows[0]);
      EXPECT_EQ(odDbArrowName(style->dimblk1()), arrows[1]);
      EXPECT_EQ(odDbArrowName(style->dimblk2()), arrows[2]);
      if (version >= OdDb::vAC1021) {
        EXPECT_EQ(style->dimtfill(), 2);
        EXPECT_EQ(style->dimtfillclr().colorIndex(), 3);
      }
      OdDbViewportTableRecordPtr active =
          OdDbSymbolTablePtr(back->getViewportTableId().safeOpenObject())->getAt(u"*Active", OdDb::kForRead);
      EXPECT_EQ(active->circleSides(), 500);
      if (version > OdDb::vAC1009) {
        OdGePoint3d origin;
        OdGeVector3d x, y;
        active->getUcs(origin, x, y);
        EXPECT_EQ(origin, OdGePoint3d(1.0, 2.0, 3.0));
        EXPECT_EQ(x, OdGeVector3d(0.0, 1.0, 0.0));
        EXPECT_EQ(y, OdGeVector3d(-1.0, 0.0, 0.0));
        EXPECT_EQ(active->elevation(), 4.5);
        OdDbLinetypeTableRecordPtr ltype =
            OdDbSymbolTablePtr(back->getLinetypeTableId().safeOpenObject())->getAt(u"SHAPES", OdDb::kForRead);
        ASSERT_TRUE(ltype);
        ASSERT_EQ(ltype->numDashes(), 2);
        EXPECT_TRUE(ltype->shapeIsUcsOrientedAt(0));
        EXPECT_FALSE(ltype->shapeIsUcsOrientedAt(1));
      }
      std::vector<std::pair<double, double>> widths;
      for (const OdDbObjectId& id : OdDbBlockTableRecordPtr(back->getModelSpaceId().safeOpenObject())->entityIds()) {
        OdDb2dPolylinePtr pline = OdDb2dPolyline::cast(id.safeOpenObject());
        if (!pline) continue;
        EXPECT_EQ(pline->defaultStartWidth(), 2.0);
        EXPECT_EQ(pline->defaultEndWidth(), 3.0);
        for (const OdDbObjectId& vid : pline->vertexIds()) {
          OdDb2dVertexPtr v = OdDb2dVertex::cast(vid.safeOpenObject());
          widths.emplace_back(v->startWidth(), v->endWidth());
        }
      }
      const std::vector<std::pair<double, double>> want = {{0.0, 0.0}, {2.0, 3.0}, {1.0, 0.0}, {0.0, 3.0}};
      EXPECT_EQ(widths, want);
    }
  }
}

//! A vertex the file gives no widths still takes its polyline's (the rule the writer follows).
TEST_F(DxfTest, AVertexWithoutWidthsTakesItsPolylines) {
  std::string file = write(recordValuesDrawing(host).get(), OdDb::vAC1021, false);
  const std::size_t at = file.find("AcDb2dVertex");
  ASSERT_NE(at, std::string::npos);
  const std::size_t end = file.find("\r\n  0\r\n", at);
  for (const char* group : {" 40\r\n0.0\r\n", " 41\r\n0.0\r\n"}) {
    const std::size_t g = file.find(group, at);
    ASSERT_LT(g, end) << group;
    file.erase(g, std::strlen(group));
  }
  OdDbDatabasePtr back = host.readFile(streamOf(file).get());
  int polylines = 0;
  for (const OdDbObjectId& id : OdDbBlockTableRecordPtr(back->getModelSpaceId().safeOpenObject())->entityIds()) {
    if (OdDb2dPolylinePtr pline = OdDb2dPolyline::cast(id.safeOpenObject())) {
      ++polylines;
      OdDb2dVertexPtr first = OdDb2dVertex::cast(pline->vertexIds().front().safeOpenObject());
      EXPECT_EQ(first->startWidth(), 2.0);
      EXPECT_EQ(first->endWidth(), 3.0);
    }
  }
  EXPECT_EQ(polylines, 1);
}

// Reals survive ASCII files bit for bit: random values over many magnitudes, including subnormals.
TEST_F(DxfTest, RealsRoundTripExactly) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  std::mt19937_64 random(7);
  std::vector<OdGePoint3d> points;
  for (int i = 0; i < 400; ++i) {
    double v[3];
    for (double& x : v) {
      OdUInt64 bits = random();
      std::memcpy(&x, &bits, sizeof x);
      if (!std::isfinite(x)) x = 1.0 / 3.0;
    }
    points.emplace_back(v[0], v[1], v[2]);
  }
  points.emplace_back(0.1, 1e-300, 4.9406564584124654e-324);
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(points[i]);
    line->setEndPoint(points[i + 1]);
    model->appendOdDbEntity(line.get());
  }
  for (bool binary : {false, true}) {
    OdDbDatabasePtr back = host.readFile(streamOf(write(db.get(), OdDb::vAC1015, binary)).get());
    OdDbBlockTableRecordPtr backModel = back->getModelSpaceId().safeOpenObject();
    ASSERT_EQ(backModel->entityIds().size(), points.size() / 2);
    std::size_t i = 0;
    for (const OdDbObjectId& id : backModel->entityIds()) {
      OdDbLinePtr line = OdDbLine::cast(id.safeOpenObject());
      ASSERT_TRUE(line);
      EXPECT_EQ(std::memcmp(&line->startPoint(), &points[i], sizeof(OdGePoint3d)), 0) << i;
      EXPECT_EQ(std::memcmp(&line->endPoint(), &points[i + 1], sizeof(OdGePoint3d)), 0) << i;
      i += 2;
    }
  }
}

// Text beyond ASCII: before AC1021 in the drawing's code page, with "\U+XXXX" escapes for what the page
// lacks; UTF-8 from AC1021 on. Every form reads back equal, characters outside the basic plane included.
TEST_F(DxfTest, TextBeyondAsciiSurvivesEveryEncoding) {
  const OdString text(u"Größe \u2205 20 \u4E2D\u6587 \U0001F600 a^b");
  struct Case {
    OdDb::DwgVersion version;
    OdCodePageId codePage;
    std::vector<std::string> present;  // byte sequences the file must hold
  };
  const Case cases[] = {
      {OdDb::vAC1015,
       CP_ANSI_1252,
       {"Gr\xF6\xDF"
        "e",
        "\\U+2205", "\\U+4E2D\\U+6587", "\\U+D83D\\U+DE00"}},
      {OdDb::vAC1018, CP_ANSI_936, {"\xD6\xD0\xCE\xC4", "\\U+D83D\\U+DE00"}},  // 中文 in GBK
      {OdDb::vAC1021,
       CP_ANSI_1252,
       {"\xE4\xB8\xAD",
        "Gr\xC3\xB6\xC3\x9F"
        "e"}},  // UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " page " + std::to_string(c.codePage));
    OdDbDatabasePtr db = host.createDatabase();
    db->setDWGCODEPAGE(c.codePage);
    OdDbTextPtr t = OdDbText::createObject();
    t->setTextString(text);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(t.get());
    for (bool binary : {false, true}) {
      const std::string file = write(db.get(), c.version, binary);
      for (const std::string& bytes : c.present) EXPECT_NE(file.find(bytes), std::string::npos) << bytes;
      OdDbDatabasePtr back = host.readFile(streamOf(file).get());
      OdDbBlockTableRecordPtr backModel = back->getModelSpaceId().safeOpenObject();
      ASSERT_EQ(backModel->entityIds().size(), 1u);
      EXPECT_EQ(OdDbText::cast(backModel->entityIds()[0].safeOpenObject())->textString(), text);
    }
  }
}

// A NUL inside a text ends a binary DXF value: the writer leaves it out in every version and format, so
// the file reads strictly with the text's other characters and the groups after it in place.
TEST_F(DxfTest, ANulInsideATextIsLeftOut) {
  const char16_t withNul[] = {u'a', u'\0', u'b', u' ', u'\u00E9', u'\0', u'c'};
  const OdString text(withNul, 7);
  const OdString expected(u"ab \u00E9c");
  for (OdDb::DwgVersion version : {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1032}) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (binary ? " binary" : " ASCII"));
      OdDbDatabasePtr db = host.createDatabase();
      OdDbTextPtr t = OdDbText::createObject();
      t->setTextString(text);
      t->setHeight(2.5);
      OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      model->appendOdDbEntity(t.get());
      const std::string file = write(db.get(), version, binary);
      OdDbDatabasePtr back;
      ASSERT_NO_THROW(back = host.readFile(streamOf(file).get()));
      OdDbBlockTableRecordPtr backModel = back->getModelSpaceId().safeOpenObject();
      ASSERT_EQ(backModel->entityIds().size(), 1u);
      OdDbTextPtr read = OdDbText::cast(backModel->entityIds()[0].safeOpenObject());
      EXPECT_EQ(read->textString(), expected);
      EXPECT_EQ(read->height(), 2.5);
    }
  }
}

// The summary information travels as the "DWGPROPS" xrecord (more than the ten custom slots included)
// and the preview as the thumbnail section; both come back as they were.
TEST_F(DxfTest, SummaryAndThumbnailRoundTrip) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(db.get());
  info->setTitle(u"Plan \u4E2D");
  info->setAuthor(u"Kit");
  info->setKeywords(u"a, b");
  info->setHyperlinkBase(u"http://example.invalid/");
  for (int i = 0; i < 12; ++i) {
    info->addCustomSummaryInfo(OdString().format(u"key%d", i), OdString().format(u"value=%d", i));
  }
  oddbPutSummaryInfo(info.get());
  std::string dib(1064 + 16, '\0');
  for (std::size_t i = 0; i < dib.size(); ++i) dib[i] = static_cast<char>(i * 7);
  db->setThumbnailBitmap(dib.data(), dib.size());
  for (bool binary : {false, true}) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), binary ? OdDb::kDxb : OdDb::kDxf, OdDb::vAC1015, true);
    OdDbDatabasePtr back = host.readFile(streamOf(bytesOf(*stream)).get());
    OdDbDatabaseSummaryInfoPtr got = oddbGetSummaryInfo(back.get());
    EXPECT_EQ(got->getTitle(), info->getTitle());
    EXPECT_EQ(got->getAuthor(), info->getAuthor());
    EXPECT_EQ(got->getKeywords(), info->getKeywords());
    EXPECT_EQ(got->getHyperlinkBase(), info->getHyperlinkBase());
    ASSERT_EQ(got->numCustomInfo(), 12);
    for (int i = 0; i < 12; ++i) {
      OdString key, value;
      got->getCustomSummaryInfo(i, key, value);
      EXPECT_EQ(key, OdString().format(u"key%d", i));
      EXPECT_EQ(value, OdString().format(u"value=%d", i));
    }
    // The xrecord is not kept beside the summary.
    OdDbDictionaryPtr nod = back->getNamedObjectsDictionaryId().safeOpenObject();
    EXPECT_FALSE(nod->has(u"DWGPROPS"));
    std::size_t size = 0;
    const void* thumb = back->thumbnailBitmap(size);
    ASSERT_EQ(size, dib.size());
    EXPECT_EQ(std::memcmp(thumb, dib.data(), size), 0);
  }
}

// What the comparison dump leaves out survives as well: dimension overrides and blocks, ACIS text, OLE
// and proxy bytes with the proxy's class, multiline segment parameters, face records with hidden edges.
TEST_F(DxfTest, AnnotationsAndOpaqueEntitiesKeepTheirData) {
  OdDbDatabasePtr db = KitFixtures::annotations(host);
  auto first = [](OdDbDatabase* d, OdRxClass* cls) {
    OdDbBlockTableRecordPtr model = d->getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId& id : model->entityIds()) {
      OdDbEntityPtr e = OdDbEntity::cast(id.safeOpenObject());
      if (e->isKindOf(cls)) return e;
    }
    return OdDbEntityPtr();
  };
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032}) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (binary ? " binary" : " ascii"));
      OdDbDatabasePtr back = host.readFile(streamOf(write(db.get(), version, binary)).get());
      OdDbRotatedDimensionPtr dim = first(back.get(), OdDbRotatedDimension::desc());
      ASSERT_TRUE(dim);
      EXPECT_DOUBLE_EQ(dim->dimscale(), 3.0);
      EXPECT_DOUBLE_EQ(dim->rotation(), 0.25);
      EXPECT_FALSE(dim->isUsingDefaultTextPosition());
      OdDbBlockTableRecordPtr dimBlock = dim->dimBlockId().safeOpenObject();
      EXPECT_EQ(dimBlock->getName(), OdString(u"*D1"));
      EXPECT_EQ(dimBlock->entityIds().size(), 1u);
      for (OdRxClass* cls : {OdDbRegion::desc(), OdDb3dSolid::desc(), OdDbBody::desc()}) {
        OdSmartPtr<OdDbAcisEntity> body = first(back.get(), cls);
        OdSmartPtr<OdDbAcisEntity> original = first(db.get(), cls);
        ASSERT_TRUE(body && original) << cls->name().toUtf8().view();
        EXPECT_TRUE(body->acisData() == original->acisData());
      }
      OdDbOle2FramePtr ole = first(back.get(), OdDbOle2Frame::desc());
      OdDbOle2FramePtr oleBefore = first(db.get(), OdDbOle2Frame::desc());
      ASSERT_TRUE(ole);
      EXPECT_TRUE(ole->getItemHandler()->compoundDocument() == oleBefore->getItemHandler()->compoundDocument());
      EXPECT_EQ(ole->userType(), OdString(u"Paintbrush Picture"));
      OdDbProxyEntityPtr proxy = first(back.get(), OdDbProxyEntity::desc());
      OdDbProxyEntityPtr proxyBefore = first(db.get(), OdDbProxyEntity::desc());
      ASSERT_TRUE(proxy);
      EXPECT_EQ(proxy->originalClassName(), OdString(u"KvWall"));
      EXPECT_EQ(proxy->originalDxfName(), OdString(u"KV_WALL"));
      EXPECT_EQ(proxy->applicationDescription(), proxyBefore->applicationDescription());
      EXPECT_TRUE(proxy->graphicsData() == proxyBefore->graphicsData());
      EXPECT_TRUE(proxy->entityData() == proxyBefore->entityData());
      OdDbMlinePtr mline = first(back.get(), OdDbMline::desc());
      OdDbMlinePtr mlineBefore = first(db.get(), OdDbMline::desc());
      ASSERT_TRUE(mline);
      ASSERT_EQ(mline->numVertices(), mlineBefore->numVertices());
      for (int i = 0; i < mline->numVertices(); ++i) {
        OdMLSegmentArray got, want;
        mline->getParametersAt(i, got);
        mlineBefore->getParametersAt(i, want);
        EXPECT_TRUE(got == want) << i;
        EXPECT_TRUE(mline->miterAt(i).isEqualTo(mlineBefore->miterAt(i))) << i;
      }
      OdDbPolyFaceMeshPtr faces = first(back.get(), OdDbPolyFaceMesh::desc());
      ASSERT_TRUE(faces);
      std::vector<int> indexes;
      for (const OdDbObjectId& id : faces->vertexIds()) {
        if (OdDbFaceRecordPtr f = OdDbFaceRecord::cast(id.safeOpenObject())) {
          for (int i = 0; i < 4; ++i) indexes.push_back(f->getVertexAt(i));
        }
      }
      EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 0, 1, -3, 4, 0}));
      // The clip boundary of the framed insert: its extension dictionary's spatial filter.
      OdDbBlockReferencePtr clipped;
      OdDbBlockTableRecordPtr model = back->getModelSpaceId().safeOpenObject();
      for (const OdDbObjectId& id : model->entityIds()) {
        OdDbBlockReferencePtr r = OdDbBlockReference::cast(id.safeOpenObject());
        if (r && !OdDbTable::cast(r) && !r->extensionDictionary().isNull()) clipped = r;
      }
      ASSERT_TRUE(clipped);
      OdDbDictionaryPtr xdict = clipped->extensionDictionary().safeOpenObject();
      OdDbDictionaryPtr filters = OdDbDictionary::cast(xdict->getAt(u"ACAD_FILTER").safeOpenObject());
      ASSERT_TRUE(filters);
      OdDbSpatialFilterPtr filter = OdDbSpatialFilter::cast(filters->getAt(u"SPATIAL").safeOpenObject());
      ASSERT_TRUE(filter);
      OdDbSpatialFilterDefinition d;
      filter->getDefinition(d);
      ASSERT_EQ(d.points.size(), 2u);
      EXPECT_EQ(d.points[1], OdGePoint2d(2, 1));
      EXPECT_TRUE(d.frontClipOn);
      EXPECT_EQ(d.frontClip, 4.0);
      EXPECT_FALSE(d.backClipOn);
      EXPECT_EQ(d.clipSpaceToWcs.translation(), OdGeVector3d(90, 50, 0));
      EXPECT_EQ(d.inverseBlockXform.translation(), OdGeVector3d(-90, -50, 0));
      // The paper-space window's own frozen layers and its named and base UCS.
      OdDbBlockTableRecordPtr paper = back->getPaperSpaceId().safeOpenObject();
      ASSERT_EQ(paper->entityIds().size(), 1u);
      OdDbViewportPtr window = OdDbViewport::cast(paper->entityIds()[0].safeOpenObject());
      ASSERT_TRUE(window);
      OdDbObjectIdArray frozen;
      window->getFrozenLayerList(frozen);
      EXPECT_EQ(frozen.size(), 2u);
      OdDbSymbolTablePtr layers = back->getLayerTableId().safeOpenObject();
      EXPECT_TRUE(window->isLayerFrozenInViewport(layers->getAt(u"Hidden")));
      EXPECT_FALSE(window->isLayerFrozenInViewport(layers->getAt(u"0")));
      OdDbSymbolTablePtr ucs = back->getUCSTableId().safeOpenObject();
      EXPECT_EQ(window->ucsName(), ucs->getAt(u"Plan"));
      EXPECT_EQ(window->baseUcsName(), ucs->getAt(u"Plan"));
      // A helix made in memory comes back with its helix data and its fit points.
      OdDbHelixPtr helix = first(back.get(), OdDbHelix::desc());
      ASSERT_TRUE(helix);
      EXPECT_FALSE(helix->helixData().isEmpty());
      EXPECT_TRUE(helix->hasFitData());
      EXPECT_TRUE(helix->normal().isZeroLength());
    }
  }
}

// ACIS bytes from AC1027 on travel in the ACDSDATA section, one record per entity keyed by its handle,
// so any bytes (binary modeler data: every byte value, line breaks, runs longer than one chunk) come
// back exactly; up to AC1024 the text lines in the entity keep text, 'A' included.
TEST_F(DxfTest, AcisDataTravelsInTheDataSectionFromAc1027On) {
  std::string sab = "ACIS BinaryFile";
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) sab.push_back(static_cast<char>(b));
  }
  const std::string sat = "700 0 1 0\n@8 ACIS A 12 AAA\nbody $-1 -1 $-1 A $1 #\nEnd-of-ACIS-data\n";
  struct Case {
    OdDb::DwgVersion version;
    const std::string* data;
    bool section;
  };
  const Case cases[] = {{OdDb::vAC1024, &sat, false},
                        {OdDb::vAC1027, &sab, true},
                        {OdDb::vAC1032, &sab, true},
                        {OdDb::vAC1032, &sat, true}};
  for (const Case& c : cases) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(c.version) + (binary ? " binary" : " ascii") + (c.data == &sab ? " sab" : " sat"));
      OdDbDatabasePtr db = host.createDatabase();
      OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      std::vector<OdBinaryData> wanted;
      for (OdSmartPtr<OdDbAcisEntity> body : {OdSmartPtr<OdDbAcisEntity>(OdDbRegion::createObject()),
                                              OdSmartPtr<OdDbAcisEntity>(OdDb3dSolid::createObject()),
                                              OdSmartPtr<OdDbAcisEntity>(OdDbBody::createObject())}) {
        // Each entity its own bytes, so a record given to the wrong entity shows.
        const std::string bytes = std::string(wanted.size(), 'x') + *c.data;
        OdBinaryData data;
        data.resize(static_cast<unsigned>(bytes.size()));
        std::memcpy(data.asArrayPtr(), bytes.data(), bytes.size());
        body->setAcisData(data);
        wanted.push_back(data);
        model->appendOdDbEntity(body);
      }
      const std::string file = write(db.get(), c.version, binary);
      std::size_t records = 0;
      for (std::size_t at = file.find("ASM_Data"); at != std::string::npos; at = file.find("ASM_Data", at + 1))
        ++records;
      // The schema names ASM_Data twice (its name and its field); each entity's record once more.
      EXPECT_EQ(records, c.section ? 5u : 0u);
      EXPECT_EQ(file.find("ACDSDATA") != std::string::npos, c.section);
      OdDbDatabasePtr back = host.readFile(streamOf(file).get());
      OdDbBlockTableRecordPtr backModel = back->getModelSpaceId().safeOpenObject();
      ASSERT_EQ(backModel->entityIds().size(), wanted.size());
      for (std::size_t i = 0; i < wanted.size(); ++i) {
        OdSmartPtr<OdDbAcisEntity> body = OdDbAcisEntity::cast(backModel->entityIds()[i].safeOpenObject());
        ASSERT_TRUE(body) << i;
        EXPECT_TRUE(body->acisData() == wanted[i]) << i;
      }
    }
  }
}

// The named objects a version requires and the model lacks are written with fresh handles above the
// drawing's, read back, and kept (not made again) when the drawing that holds them is written again.
TEST_F(DxfTest, ObjectsNewerVersionsRequireAreWrittenOnceAndKept) {
  struct Required {
    const char16_t* dictionary;
    const char16_t* entry;  // null: the dictionary only (or any entry)
    OdDb::DwgVersion since;
  };
  const Required required[] = {
      {u"ACAD_MATERIAL", u"ByBlock", OdDb::vAC1018},      {u"ACAD_MATERIAL", u"ByLayer", OdDb::vAC1018},
      {u"ACAD_MATERIAL", u"Global", OdDb::vAC1018},       {u"ACAD_COLOR", nullptr, OdDb::vAC1018},
      {u"ACAD_TABLESTYLE", u"Standard", OdDb::vAC1018},   {u"ACAD_VISUALSTYLE", u"2dWireframe", OdDb::vAC1021},
      {u"ACAD_VISUALSTYLE", u"Realistic", OdDb::vAC1021}, {u"ACAD_SCALELIST", u"A0", OdDb::vAC1021},
      {u"ACAD_MLEADERSTYLE", u"Standard", OdDb::vAC1021}};
  // The handle of dictionary/entry in a drawing (0 when absent).
  const auto handleOf = [](OdDbDatabase* db, const Required& r) -> OdUInt64 {
    OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject();
    OdDbDictionaryPtr d = OdDbDictionary::cast(nod->getAt(r.dictionary).openObject());
    if (!d) return 0;
    if (!r.entry) return d->objectId().getHandle().value();
    const OdDbObjectId id = d->getAt(r.entry);
    if (id.isNull()) return 0;
    EXPECT_EQ(id.safeOpenObject()->ownerId(), d->objectId()) << OdString(r.entry).toUtf8().view();
    return id.getHandle().value();
  };
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1021, OdDb::vAC1027, OdDb::vAC1032}) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (binary ? " binary" : " ascii"));
      OdDbDatabasePtr db = host.createDatabase();
      const OdUInt64 seed = db->handseed().value();
      OdDbDatabasePtr back = host.readFile(streamOf(write(db.get(), version, binary)).get());
      OdDbDatabasePtr again = host.readFile(streamOf(write(back.get(), version, binary)).get());
      for (const Required& r : required) {
        SCOPED_TRACE(OdString(r.dictionary).toUtf8().view());
        const OdUInt64 h = handleOf(back.get(), r);
        if (version < r.since) {
          EXPECT_EQ(h, 0u);
          continue;
        }
        EXPECT_GE(h, seed);
        EXPECT_LT(h, back->handseed().value());
        EXPECT_EQ(handleOf(again.get(), r), h);
      }
      EXPECT_EQ(again->numObjects(), back->numObjects());
    }
  }
  // A drawing that keeps another kind of object under one of the keys keeps it; nothing is added there.
  {
    OdDbDatabasePtr db = host.createDatabase();
    OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId own = nod->setAt(u"ACAD_MATERIAL", OdDbXrecord::createObject());
    const std::string file = write(db.get(), OdDb::vAC1032, false);
    EXPECT_EQ(file.find("ACAD_MATERIAL"), file.rfind("ACAD_MATERIAL"));
    EXPECT_EQ(file.find("$CMATERIAL"), std::string::npos);
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    OdDbDictionaryPtr backNod = back->getNamedObjectsDictionaryId().safeOpenObject();
    EXPECT_EQ(backNod->getAt(u"ACAD_MATERIAL").getHandle(), own.getHandle());
    EXPECT_TRUE(OdDbXrecord::cast(backNod->getAt(u"ACAD_MATERIAL").openObject()));
  }
  // Written into an older version, a drawing keeps the objects that version defines (same handles) and
  // leaves out the kinds it does not define, entries and all.
  OdDbDatabasePtr newer = host.readFile(streamOf(write(host.createDatabase().get(), OdDb::vAC1032, false)).get());
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1021}) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::to_string(version) + (binary ? " binary" : " ascii"));
      const std::string file = write(newer.get(), version, binary);
      for (const char* kind : {"MATERIAL", "TABLESTYLE", "VISUALSTYLE", "SCALE", "MLEADERSTYLE"}) {
        const bool defined =
            version >= (std::strcmp(kind, "MATERIAL") == 0 || std::strcmp(kind, "TABLESTYLE") == 0 ? OdDb::vAC1018
                                                                                                   : OdDb::vAC1021);
        const std::string marker =
            binary ? std::string("\0\0", 2) + kind + '\0' : std::string("  0\r\n") + kind + "\r\n";
        EXPECT_EQ(file.find(marker) != std::string::npos, defined) << kind;
      }
      // The current material names one of them: the header carries it where materials are carried.
      EXPECT_EQ(file.find("$CMATERIAL") != std::string::npos, version >= OdDb::vAC1021);
      OdDbDatabasePtr older = host.readFile(streamOf(file).get());
      for (const Required& r : required) {
        SCOPED_TRACE(OdString(r.dictionary).toUtf8().view());
        if (!r.entry) continue;
        EXPECT_EQ(handleOf(older.get(), r), version >= r.since ? handleOf(newer.get(), r) : 0u);
      }
    }
  }
}

OdBinaryData dataOf(const std::string& bytes) {
  OdBinaryData data;
  data.resize(static_cast<unsigned>(bytes.size()));
  if (!bytes.empty()) std::memcpy(data.asArrayPtr(), bytes.data(), bytes.size());
  return data;
}

// Content the writer cannot carry at all (a multileader made in memory, with no data a file could hold)
// is refused before any byte is written, never dropped.
TEST_F(DxfTest, ClassesTheWriterCannotCarryRefuseTheWrite) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  model->appendOdDbEntity(OdDbMLeader::createObject().get());
  for (OdDb::SaveType type : {OdDb::kDxf, OdDb::kDxb}) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    try {
      db->writeFile(stream.get(), type, OdDb::vAC1024);
      ADD_FAILURE() << "the write went through";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eNotImplementedYet);
      EXPECT_NE(std::string(error.description().toUtf8().view()).find("OdDbMLeader"), std::string::npos)
          << error.description().toUtf8().view();
    }
    EXPECT_EQ(stream->length(), 0u);
  }
}

// What the target version cannot carry (a multileader before AC1021, binary ACIS data before AC1027) is
// left out with what it owns (its extension dictionary and the entries there), never named by what is
// written (group members, draw order), and reported once per class; the rest of the drawing is written
// and reads back strictly.
TEST_F(DxfTest, ContentTheVersionCannotCarryIsLeftOutAndReported) {
  const std::string sab = std::string("ACIS BinaryFile") + std::string("\x00\x01\r\n\x7f", 5);
  struct Case {
    const char* what;
    OdDb::DwgVersion version;
    const char* report;
  };
  const Case cases[] = {{"mleader", OdDb::vAC1015, "AC1015 DXF cannot carry OdDbMLeader"},
                        {"mleader", OdDb::vAC1018, "AC1018 DXF cannot carry OdDbMLeader"},
                        {"solid", OdDb::vAC1024, "AC1024 DXF cannot carry OdDb3dSolid (binary ACIS"},
                        {"region", OdDb::vAC1015, "AC1015 DXF cannot carry OdDbRegion (binary ACIS"},
                        {"body", OdDb::vAC1018, "AC1018 DXF cannot carry OdDbBody (binary ACIS"}};
  struct Report : OdDbAuditInfo {
    void printInfo(const OdString& info) override { lines.emplace_back(info.toUtf8().view()); }
    std::vector<std::string> lines;
  };
  for (const Case& c : cases) {
    for (bool binary : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.version) + (binary ? " binary" : " ascii"));
      OdDbDatabasePtr db = host.createDatabase();
      OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      const std::string what = c.what;
      OdDbEntityPtr dropped;
      if (what == "mleader") {
        OdDbMLeaderPtr leader = OdDbMLeader::createObject();
        leader->setRawData(dataOf("270\n2\n"));
        dropped = leader;
      } else {
        OdSmartPtr<OdDbAcisEntity> body = what == "solid"    ? OdSmartPtr<OdDbAcisEntity>(OdDb3dSolid::createObject())
                                          : what == "region" ? OdSmartPtr<OdDbAcisEntity>(OdDbRegion::createObject())
                                                             : OdSmartPtr<OdDbAcisEntity>(OdDbBody::createObject());
        body->setAcisData(dataOf(what == "body" ? "ASM BinaryFile4" + sab.substr(15) : sab));
        dropped = body;
      }
      const OdDbObjectId droppedId = model->appendOdDbEntity(dropped.get());
      OdDbLinePtr line = OdDbLine::createObject();
      line->setEndPoint(OdGePoint3d(3, 4, 0));
      const OdDbObjectId lineId = model->appendOdDbEntity(line.get());
      // The left-out entity owns an extension dictionary with an xrecord, and is in a group.
      dropped->createExtensionDictionary();
      OdDbDictionaryPtr xdict = dropped->extensionDictionary().safeOpenObject(OdDb::kForWrite);
      const OdDbObjectId xrecord = xdict->setAt(u"KV_NOTE", OdDbXrecord::createObject().get());
      OdDbGroupPtr group = OdDbGroup::createObject();
      OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
      groups->setAt(u"PAIR", group.get());
      group->append(droppedId);
      group->append(lineId);

      Report report;
      OdMemoryStreamPtr stream = OdMemoryStream::createNew();
      odDxfWrite(db.get(), stream.get(), c.version, binary, false, &report);
      ASSERT_EQ(report.lines.size(), 2u);
      EXPECT_EQ(report.lines[0].find(c.report), 0u) << report.lines[0];
      EXPECT_EQ(report.lines[1],
                std::string(c.report, 6) + " DXF cannot carry 2 objects owned by what was left out: left out");
      OdDbDatabasePtr back = host.readFile(streamOf(bytesOf(*stream)).get());
      for (const OdDbObjectId& gone : {droppedId, dropped->extensionDictionary(), xrecord}) {
        EXPECT_TRUE(back->getOdDbObjectId(gone.getHandle()).isNull()) << gone.getHandle().ascii().toUtf8().view();
      }
      OdDbBlockTableRecordPtr backModel = back->getModelSpaceId().safeOpenObject();
      ASSERT_EQ(backModel->entityIds().size(), 1u);
      OdDbLinePtr backLine = OdDbLine::cast(backModel->entityIds()[0].safeOpenObject());
      ASSERT_TRUE(backLine);
      EXPECT_EQ(backLine->endPoint(), OdGePoint3d(3, 4, 0));
      OdDbDictionaryPtr backGroups = back->getGroupDictionaryId().safeOpenObject();
      OdDbGroupPtr backGroup = OdDbGroup::cast(backGroups->getAt(u"PAIR").safeOpenObject());
      ASSERT_TRUE(backGroup);
      EXPECT_EQ(backGroup->memberIds().size(), 1u);
      // Written through writeFile the same content goes the same way, without a report.
      EXPECT_EQ(write(db.get(), c.version, binary), bytesOf(*stream));
    }
  }
}

// A small valid drawing made by hand, then damaged in one way per row.
std::string smallDrawing() {
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n100\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n50\n8\n0\n10\n1.5\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0\n0\nENDSEC\n"
         "0\nSECTION\n2\nOBJECTS\n"
         "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n3\nKV_DATA\n350\nD\n"
         "0\nDICTIONARY\n5\nD\n330\nC\n100\nAcDbDictionary\n"
         "0\nENDSEC\n0\nEOF\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Damaged files: strict reads refuse them with the DXF sequence error naming the place; recovery
// reads keep what is sound.
TEST_F(DxfTest, DamagedFilesAreRefusedOrRecovered) {
  const std::string good = smallDrawing();
  struct Case {
    const char* name;
    std::string data;
    const char* where;      // part of the strict error's text
    int entitiesRecovered;  // model-space entities after a recovery read (what the damage leaves readable); -1:
                            // recovery fails too
  };
  const Case cases[] = {
      {"truncated", good.substr(0, good.find("11\n3")), "end of file", 1},
      {"missing ENDSEC", replaced(good, "0\nENDSEC\n0\nSECTION\n2\nOBJECTS", "0\nSECTION\n2\nOBJECTS"),
       "Missing ENDSEC at line", 1},
      {"bad number", replaced(good, "10\n1.5", "10\n1.5x"), "Bad number at line", 0},
      {"unknown section", replaced(good, "2\nENTITIES", "2\nSTUFF"), "Unknown section", 0},
      {"handle cycle", replaced(good, "5\nC\n330\n0", "5\nC\n330\nD"), "Ownership cycle", 1},
      {"self-owning object", replaced(good, "5\nD\n330\nC", "5\nD\n330\nD"), "owns itself", 1},
  };
  {
    OdDbDatabasePtr db = host.readFile(streamOf(good).get());
    EXPECT_EQ(OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds().size(), 1u);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      host.readFile(streamOf(c.data).get());
      ADD_FAILURE() << "a strict read accepted the file";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eBadDxfSequence);
      EXPECT_NE(std::string(error.description().toUtf8().view()).find(c.where), std::string::npos)
          << error.description().toUtf8().view();
    }
    if (c.entitiesRecovered < 0) {
      EXPECT_THROW(host.readFile(streamOf(c.data).get(), false, true), OdError);
      continue;
    }
    OdDbDatabasePtr db = host.readFile(streamOf(c.data).get(), false, true);
    EXPECT_EQ(static_cast<int>(OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds().size()),
              c.entitiesRecovered);
  }
}

// A multi-line text with an embedded object (AC1027 and later files write one for its columns) keeps its
// own location, height and width; the embedded object's values under the same codes are not the text's.
TEST_F(DxfTest, MultiLineTextKeepsItsValuesBeforeItsEmbeddedObject) {
  const std::string mtext =
      "0\nMTEXT\n5\n60\n8\n0\n100\nAcDbEntity\n100\nAcDbMText\n10\n68.5\n20\n121.75\n30\n0\n40\n1.0\n"
      "41\n4.5\n71\n1\n72\n5\n1\nBYLAYER\n73\n1\n44\n1.0\n101\nEmbedded Object\n70\n1\n10\n1.0\n20\n0.0\n"
      "30\n0.0\n11\n68.5\n21\n121.75\n31\n0.0\n40\n4.5\n41\n0.0\n42\n6.3\n43\n1.0\n71\n2\n72\n1\n";
  const std::string data =
      replaced(smallDrawing(), "0\nENDSEC\n0\nSECTION\n2\nOBJECTS", mtext + "0\nENDSEC\n0\nSECTION\n2\nOBJECTS");
  OdDbDatabasePtr db = host.readFile(streamOf(data).get());
  OdDbMTextPtr text;
  for (const OdDbObjectId& id : OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds()) {
    if (OdDbMText::cast(id.openObject())) text = OdDbMText::cast(id.openObject());
  }
  ASSERT_FALSE(text.isNull());
  EXPECT_EQ(text->location(), OdGePoint3d(68.5, 121.75, 0));
  EXPECT_EQ(text->textHeight(), 1.0);
  EXPECT_EQ(text->width(), 4.5);
  EXPECT_EQ(text->attachment(), OdDbMText::kTopLeft);
  EXPECT_EQ(text->flowDirection(), OdDbMText::kByStyle);
  EXPECT_EQ(text->direction(), OdGeVector3d::kXAxis);
  EXPECT_EQ(text->contents(), OdString(u"BYLAYER"));
}

//! An ASCII file's groups as (code, value) pairs, each value without its line end and padding.
std::vector<std::pair<int, std::string>> groupsOf(const std::string& file) {
  const auto trimmed = [](std::string text) {
    const std::size_t first = text.find_first_not_of(" \r");
    const std::size_t last = text.find_last_not_of(" \r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  };
  std::vector<std::pair<int, std::string>> groups;
  std::istringstream in(file);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) groups.emplace_back(std::stoi(code), trimmed(value));
  return groups;
}

// A multi-line text whose further columns are texts of their own, linked through its "ACAD" extended data
// (as files before AC1032 keep them): AC1032 keeps every column in the first text, with the column data
// embedded after its own groups in the order AC1032 files give them, and the linked texts are not written
// on their own (so no reader finds them as free texts). Earlier versions keep the links as they are.
TEST_F(DxfTest, LinkedColumnTextsAreWrittenIntoTheFirstColumnInAc1032) {
  const auto mtext = [](const char* handle, double x, const char* text, const std::string& xdata) {
    return std::string("0\nMTEXT\n5\n") + handle + "\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n" + std::to_string(x) +
           "\n20\n0\n30\n0\n40\n2.5\n41\n175\n71\n1\n72\n1\n1\n" + text + "\n" + xdata;
  };
  const std::string definedHeight =
      "1000\nACAD_MTEXT_DEFINED_HEIGHT_BEGIN\n1070\n46\n1040\n150.0\n1000\nACAD_MTEXT_DEFINED_HEIGHT_END\n";
  const std::string links =
      "1000\nACAD_MTEXT_COLUMNS_BEGIN\n1070\n47\n1070\n3\n1005\n1B5\n1005\n1B6\n"
      "1000\nACAD_MTEXT_COLUMNS_END\n";
  struct Case {
    const char* name;
    std::string info;                                   // the column-info groups of the first text
    bool withHeight;                                    // the first text carries a defined height
    const char* contents;                               // of the text written in AC1032
    std::vector<std::pair<int, std::string>> embedded;  // the groups after "101 Embedded Object"
  };
  const Case cases[] = {
      {"static",
       "1070\n75\n1070\n1\n1070\n79\n1070\n0\n1070\n76\n1070\n3\n1070\n78\n1070\n0\n1070\n48\n1040\n50.0\n1070\n49\n"
       "1040\n12.5\n",
       true,
       "First\\NSecond\\NThird",
       {{70, "1"},
        {10, "1.0"},
        {20, "0.0"},
        {30, "0.0"},
        {11, "0.0"},
        {21, "0.0"},
        {31, "0.0"},
        {40, "175.0"},
        {41, "150.0"},
        {42, "175.0"},
        {43, "150.0"},
        {71, "1"},
        {72, "3"},
        {44, "50.0"},
        {45, "12.5"},
        {73, "0"},
        {74, "0"}}},
      {"dynamic, heights by hand",
       "1070\n75\n1070\n2\n1070\n79\n1070\n0\n1070\n76\n1070\n3\n1070\n78\n1070\n0\n1070\n48\n1040\n50.0\n1070\n49\n"
       "1040\n12.5\n1070\n50\n1070\n3\n1040\n164.8\n1040\n154.3\n1040\n0.0\n",
       false,
       "FirstSecondThird",
       {{70, "1"},     {10, "1.0"}, {20, "0.0"},   {30, "0.0"},   {11, "0.0"},   {21, "0.0"}, {31, "0.0"},
        {40, "175.0"}, {41, "0.0"}, {42, "175.0"}, {43, "164.8"}, {71, "2"},     {72, "3"},   {44, "50.0"},
        {45, "12.5"},  {73, "0"},   {74, "0"},     {46, "164.8"}, {46, "154.3"}, {46, "0.0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string first =
        mtext("9D", 0, "First",
              "1001\nACAD\n1000\nACAD_MTEXT_COLUMN_INFO_BEGIN\n" + c.info + "1000\nACAD_MTEXT_COLUMN_INFO_END\n" +
                  (c.withHeight ? definedHeight : "") + links + "1001\nKV_KEEP\n1000\nkept\n");
    const std::string entities = first + mtext("1B5", 62.5, "Second", "1001\nACAD\n" + definedHeight) +
                                 mtext("1B6", 125, "Third", "1001\nACAD\n" + definedHeight);
    const std::string data = replaced(replaced(smallDrawing(), "AC1015", "AC1027"), "0\nENDSEC\n0\nSECTION\n2\nOBJECTS",
                                      entities + "0\nENDSEC\n0\nSECTION\n2\nOBJECTS");
    OdDbDatabasePtr db = host.readFile(streamOf(data).get());

    const std::string earlier = write(db.get(), OdDb::vAC1027, false);
    std::size_t texts = 0;
    for (const auto& [code, value] : groupsOf(earlier)) texts += code == 0 && value == "MTEXT";
    EXPECT_EQ(texts, 3u);
    std::string linkedHandles;
    for (const auto& [code, value] : groupsOf(earlier)) {
      if (code == 1005) linkedHandles += value + ";";
    }
    EXPECT_EQ(linkedHandles, "1B5;1B6;");

    const std::string file = write(db.get(), OdDb::vAC1032, false);
    const auto groups = groupsOf(file);
    texts = 0;
    std::string contents;
    std::vector<std::pair<int, std::string>> embedded, xdata;
    bool inText = false, inEmbedded = false, inXData = false;
    double definedHeightGroup = -1;
    for (const auto& [code, value] : groups) {
      if (code == 0) {
        inText = value == "MTEXT";
        texts += inText;
        inEmbedded = inXData = false;
        continue;
      }
      if (!inText) continue;
      if (code == 101) {
        inEmbedded = true;
        continue;
      }
      if (code == 1001) inEmbedded = false, inXData = true;
      if (inXData) {
        xdata.emplace_back(code, value);
      } else if (inEmbedded) {
        embedded.emplace_back(code, value);
      } else if (code == 1 || code == 3) {
        contents += value;
      } else if (code == 46) {
        definedHeightGroup = std::stod(value);
      }
    }
    EXPECT_EQ(texts, 1u);
    EXPECT_EQ(contents, c.contents);
    EXPECT_EQ(definedHeightGroup, c.withHeight ? 150.0 : 0.0);
    EXPECT_EQ(embedded, c.embedded);
    // The column groups are embedded; the text's other extended data stays, an emptied application goes.
    EXPECT_EQ(xdata, (std::vector<std::pair<int, std::string>>{{1001, "KV_KEEP"}, {1000, "kept"}}));

    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    std::vector<OdString> read;
    for (const OdDbObjectId& id : OdDbBlockTableRecordPtr(back->getModelSpaceId().safeOpenObject())->entityIds()) {
      if (OdDbMTextPtr t = OdDbMText::cast(id.openObject())) read.push_back(t->contents());
    }
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], OdString::fromUtf8(c.contents));
  }

  // A damaged link to the text itself is passed over: the text is written, with its other column.
  const std::string selfLinked =
      mtext("9D", 0, "First",
            "1001\nACAD\n1000\nACAD_MTEXT_COLUMN_INFO_BEGIN\n" + cases[0].info +
                "1000\nACAD_MTEXT_COLUMN_INFO_END\n1000\nACAD_MTEXT_COLUMNS_BEGIN\n1070\n47\n1070\n2\n1005\n9D\n"
                "1005\n1B5\n1000\nACAD_MTEXT_COLUMNS_END\n") +
      mtext("1B5", 62.5, "Second", "") + mtext("1B6", 125, "Free", "");
  OdDbDatabasePtr db =
      host.readFile(streamOf(replaced(replaced(smallDrawing(), "AC1015", "AC1027"), "0\nENDSEC\n0\nSECTION\n2\nOBJECTS",
                                      selfLinked + "0\nENDSEC\n0\nSECTION\n2\nOBJECTS"))
                        .get());
  std::vector<std::string> written;
  bool inText = false;
  for (const auto& [code, value] : groupsOf(write(db.get(), OdDb::vAC1032, false))) {
    if (code == 0) inText = value == "MTEXT";
    if (inText && code == 1) written.push_back(value);
  }
  EXPECT_EQ(written, (std::vector<std::string>{"First\\NSecond", "Free"}));
}

// Clockwise arc and ellipse edges of a hatch: the file stores their angles measured clockwise (a quarter
// from (0,1) to (1,0) about the origin as 270 to 360); they read as that quarter and are written back so.
TEST_F(DxfTest, ClockwiseHatchEdgesKeepTheirAnglesMeasuredClockwise) {
  const std::string hatch =
      "0\nHATCH\n5\n60\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n"
      "2\nSOLID\n70\n1\n71\n0\n91\n2\n"
      "92\n1\n93\n3\n72\n1\n10\n0\n20\n0\n11\n0\n21\n1\n"
      "72\n2\n10\n0\n20\n0\n40\n1\n50\n270\n51\n360\n73\n0\n72\n1\n10\n1\n20\n0\n11\n0\n21\n0\n97\n0\n"
      "92\n1\n93\n3\n72\n1\n10\n10\n20\n0\n11\n10\n21\n1\n"
      "72\n3\n10\n10\n20\n0\n11\n2\n21\n0\n40\n0.5\n50\n270\n51\n360\n73\n0\n72\n1\n10\n12\n20\n0\n11\n10\n21\n0\n"
      "97\n0\n75\n0\n76\n1\n98\n0\n";
  std::string data = smallDrawing();
  data.replace(data.find("0\nENDSEC\n0\nSECTION\n2\nOBJECTS"), 0, hatch);
  const auto check = [](OdDbDatabase* db) {
    OdDbHatchPtr read;
    for (const OdDbObjectId& id : OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds()) {
      if (OdDbHatch::cast(id.openObject())) read = OdDbHatch::cast(id.openObject());
    }
    ASSERT_FALSE(read.isNull());
    ASSERT_EQ(read->numLoops(), 2);
    const std::pair<OdGePoint2d, OdGePoint2d> ends[] = {{{0, 1}, {1, 0}}, {{10, 1}, {12, 0}}};
    for (int i = 0; i < 2; ++i) {
      OdInt32 type = 0;
      OdGeCurve2dPtrArray edges;
      read->getLoopAt(i, type, edges);
      ASSERT_EQ(edges.length(), 3u);
      OdGeInterval interval;
      edges[1]->getInterval(interval);
      const OdGePoint2d start = edges[1]->evalPoint(interval.lowerBound());
      const OdGePoint2d end = edges[1]->evalPoint(interval.upperBound());
      const OdGePoint2d middle = edges[1]->evalPoint(0.5 * (interval.lowerBound() + interval.upperBound()));
      EXPECT_NEAR(start.x, ends[i].first.x, 1e-9) << i;
      EXPECT_NEAR(start.y, ends[i].first.y, 1e-9) << i;
      EXPECT_NEAR(end.x, ends[i].second.x, 1e-9) << i;
      EXPECT_NEAR(end.y, ends[i].second.y, 1e-9) << i;
      EXPECT_GT(middle.x, ends[i].first.x) << i;  // the quarter bulging out, not the three quarters round
      EXPECT_GT(middle.y, 0.0) << i;
    }
    double area = 0.0;
    ASSERT_EQ(read->getArea(area), eOk);
    // A quarter of the unit circle and a quarter of the ellipse of radii 2 and 1.
    EXPECT_NEAR(area, std::numbers::pi / 4 + std::numbers::pi / 2, 5e-3);
  };
  OdDbDatabasePtr db = host.readFile(streamOf(data).get());
  check(db.get());
  check(host.readFile(streamOf(write(db.get(), OdDb::vAC1015, false)).get()).get());
}

// A hatch as other programs write it: a polyline loop with bulges and no closed flag, an edge loop of a
// rational spline (with fit data and tangents, which are passed over) and a line, with two source
// objects; two pattern lines, one dashed; a seed point. Each value reads as the file gives it, and a
// written copy reads back with the same loops (the spline as chords), pattern and seed.
TEST_F(DxfTest, HatchRepeatedGroupsOfOtherWritersRead) {
  const std::string hatch =
      "0\nHATCH\n5\n60\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n"
      "2\nUSER\n70\n0\n71\n0\n91\n2\n"
      "92\n3\n72\n1\n93\n2\n10\n20\n20\n0\n42\n1\n10\n22\n20\n0\n42\n0\n97\n0\n"
      "92\n1\n93\n2\n72\n4\n94\n3\n73\n1\n74\n0\n95\n8\n96\n4\n"
      "40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
      "10\n0\n20\n0\n42\n1\n10\n1\n20\n2\n42\n0.5\n10\n2\n20\n2\n42\n0.5\n10\n3\n20\n0\n42\n1\n"
      "97\n2\n11\n0\n21\n0\n11\n3\n21\n0\n12\n1\n22\n1\n13\n1\n23\n-1\n"
      "72\n1\n10\n3\n20\n0\n11\n0\n21\n0\n97\n2\n330\n1F\n330\n20\n"
      "75\n0\n76\n0\n52\n0\n41\n1\n77\n0\n78\n2\n"
      "53\n45\n43\n0\n44\n0\n45\n-2\n46\n2\n79\n0\n"
      "53\n0\n43\n1\n44\n0.5\n45\n0\n46\n3\n79\n2\n49\n1.5\n49\n-0.5\n"
      "47\n0.01\n98\n1\n10\n1\n20\n0.5\n";
  std::string data = smallDrawing();
  data.replace(data.find("0\nENDSEC\n0\nSECTION\n2\nOBJECTS"), 0, hatch);
  const auto hatchOf = [](OdDbDatabase* db) {
    OdDbHatchPtr read;
    for (const OdDbObjectId& id : OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->entityIds()) {
      if (OdDbHatch::cast(id.openObject())) read = OdDbHatch::cast(id.openObject());
    }
    return read;
  };
  // What both reads keep: the half disc's vertices and bulges, the pattern lines, the seed point.
  const auto checkCommon = [](const OdDbHatch& h) {
    ASSERT_EQ(h.numLoops(), 2);
    OdInt32 type = 0;
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    h.getLoopAt(0, type, vertices, bulges);
    EXPECT_EQ(type, 3);
    ASSERT_EQ(vertices.length(), 2u);
    ASSERT_EQ(bulges.length(), 2u);
    EXPECT_EQ(vertices[1], OdGePoint2d(22, 0));
    EXPECT_EQ(bulges[0], 1.0);
    EXPECT_EQ(bulges[1], 0.0);
    ASSERT_EQ(h.numPatternDefinitions(), 2);
    double angle = 0, baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
    OdGeDoubleArray dashes;
    h.getPatternDefinitionAt(0, angle, baseX, baseY, offsetX, offsetY, dashes);
    EXPECT_NEAR(angle, std::numbers::pi / 4, 1e-12);
    EXPECT_EQ(offsetX, -2.0);
    EXPECT_TRUE(dashes.isEmpty());
    h.getPatternDefinitionAt(1, angle, baseX, baseY, offsetX, offsetY, dashes);
    EXPECT_EQ(OdGePoint2d(baseX, baseY), OdGePoint2d(1, 0.5));
    EXPECT_EQ(offsetY, 3.0);
    ASSERT_EQ(dashes.length(), 2u);
    EXPECT_EQ(dashes[1], -0.5);
    ASSERT_EQ(h.numSeedPoints(), 1);
    EXPECT_EQ(h.getSeedPointAt(0), OdGePoint2d(1, 0.5));
  };
  OdDbDatabasePtr db = host.readFile(streamOf(data).get());
  OdDbHatchPtr read = hatchOf(db.get());
  ASSERT_FALSE(read.isNull());
  checkCommon(*read);
  OdInt32 type = 0;
  OdGeCurve2dPtrArray edges;
  read->getLoopAt(1, type, edges);
  ASSERT_EQ(edges.length(), 2u);
  ASSERT_EQ(edges[0]->type(), OdGe::kNurbCurve2d);
  int degree = 0;
  bool rational = false, periodic = true;
  OdGeKnotVector knots;
  OdGePoint2dArray points;
  OdGeDoubleArray weights;
  static_cast<const OdGeNurbCurve2d*>(edges[0])->getDefinitionData(degree, rational, periodic, knots, points, weights);
  EXPECT_EQ(degree, 3);
  EXPECT_TRUE(rational);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(knots.length(), 8);
  ASSERT_EQ(points.length(), 4u);
  EXPECT_EQ(points[1], OdGePoint2d(1, 2));
  ASSERT_EQ(weights.length(), 4u);
  EXPECT_EQ(weights[2], 0.5);
  // The rational Bezier's middle, by its own formula: (w1 p1 + w2 p2) * 3/8 + (p0 + p3) / 8 over the weights.
  const double w = (1 + 3 * 0.5 + 3 * 0.5 + 1) / 8.0;
  const OdGePoint2d middle = edges[0]->evalPoint(0.5);
  EXPECT_NEAR(middle.x, (3.0 / 8 * 0.5 * (1 + 2) + 3.0 / 8) / w, 1e-9);
  EXPECT_NEAR(middle.y, (3.0 / 8 * 0.5 * (2 + 2)) / w, 1e-9);
  EXPECT_EQ(edges[1]->type(), OdGe::kLineSeg2d);

  OdDbDatabasePtr back = host.readFile(streamOf(write(db.get(), OdDb::vAC1015, false)).get());
  OdDbHatchPtr again = hatchOf(back.get());
  ASSERT_FALSE(again.isNull());
  checkCommon(*again);
  again->getLoopAt(1, type, edges);
  EXPECT_GT(edges.length(), 2u);  // the spline's chords and the line
}

// The sample drawings made by other programs: every DXF reads (strict, or recovery where the manifest
// says the independent reader needed it), with the entity counts that reader found.
TEST_F(DxfTest, SampleDrawingsReadWithTheManifestCounts) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  std::vector<std::vector<std::string>> rows;
  ASSERT_TRUE(kvtest::readDxfSampleRows(root, rows));
  // Files where the kit keeps what the independent reader drops: entities whose handles repeat.
  const std::map<std::string, std::string> knownDifferences = {{"dxf/duplicate_handles.dxf", "duplicate handles"}};
  int files = 0;
  for (const std::vector<std::string>& cols : rows) {
    if (cols.size() < 8) continue;
    SCOPED_TRACE(cols[0]);
    ++files;
    OdDbDatabasePtr db;
    try {
      db = host.readFile(OdString::fromUtf8(root + "/" + cols[0]), false, cols[2] == "recover");
    } catch (const OdError& error) {
      ADD_FAILURE() << error.description().toUtf8().view();
      continue;
    }
    if (knownDifferences.count(cols[0])) continue;
    const std::string counts = kitDumpCounts(db.get());
    EXPECT_NE(counts.find("modelspace " + cols[3] + "\n"), std::string::npos) << counts;
    EXPECT_NE(counts.find("types " + (cols.size() > 8 ? cols[8] : std::string()) + "\n"), std::string::npos) << counts;
  }
  EXPECT_GE(files, 40);
}

// The clip filters of a sample drawing made by another program: each matrix's twelve values are its first
// three rows. Every reference there is inserted at scale 1, so the inverse of its transform at clipping
// time turns without scaling; the reference at (5,5) was neither moved nor turned since it was clipped.
TEST_F(DxfTest, SampleClipFiltersReadTheirMatricesRowByRow) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  OdDbDatabasePtr db = host.readFile(OdString::fromUtf8(root + "/dxf/xclip.dxf"), false, false);
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  int filters = 0;
  for (const OdDbObjectId& id : model->entityIds()) {
    OdDbBlockReferencePtr insert = OdDbBlockReference::cast(id.safeOpenObject());
    if (!insert || insert->extensionDictionary().isNull()) continue;
    OdDbDictionaryPtr xdict = insert->extensionDictionary().safeOpenObject();
    OdDbDictionaryPtr group = OdDbDictionary::cast(xdict->getAt(u"ACAD_FILTER").safeOpenObject());
    ASSERT_TRUE(group);
    OdDbSpatialFilterPtr filter = OdDbSpatialFilter::cast(group->getAt(u"SPATIAL").safeOpenObject());
    ASSERT_TRUE(filter);
    OdDbSpatialFilterDefinition d;
    filter->getDefinition(d);
    ++filters;
    for (unsigned i = 0; i < 3; ++i) {
      EXPECT_EQ(d.inverseBlockXform(3, i), 0.0);
      for (unsigned j = 0; j < 3; ++j) {
        double dot = 0.0;  // columns i and j of the turn
        for (unsigned k = 0; k < 3; ++k) dot += d.inverseBlockXform(k, i) * d.inverseBlockXform(k, j);
        EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-9) << i << ' ' << j;
      }
    }
    if (insert->position().isEqualTo(OdGePoint3d(5, 5, 0))) {
      const OdGeMatrix3d product = d.inverseBlockXform * insert->blockTransform();
      EXPECT_TRUE(product.isEqualTo(OdGeMatrix3d::kIdentity)) << "the inverse of the reference's own transform";
    }
  }
  EXPECT_EQ(filters, 9);
}

// A file whose named-objects dictionary lacks the objects every drawing has gets them on reading (above
// the file's handles), keeps its own entries, and the layouts belong to the space blocks.
TEST_F(DxfTest, AFileLackingTheStandardNamedObjectsGetsThem) {
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "ascii");
    OdDbDatabasePtr source = host.readFile(streamOf(smallDrawing()).get());
    OdDbDatabasePtr db = binary ? host.readFile(streamOf(write(source.get(), OdDb::vAC1015, true)).get()) : source;
    OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject();
    EXPECT_EQ(nod->getAt(u"KV_DATA").getHandle().value(), 0xDu);
    for (const char16_t* key :
         {u"ACAD_GROUP", u"ACAD_LAYOUT", u"ACAD_MLINESTYLE", u"ACAD_PLOTSETTINGS", u"ACAD_PLOTSTYLENAME"}) {
      SCOPED_TRACE(OdString(key).toUtf8().view());
      OdDbDictionaryPtr d = OdDbDictionary::cast(nod->getAt(key).openObject());
      ASSERT_TRUE(d);
      EXPECT_GE(d->objectId().getHandle().value(), 0x100u);
    }
    OdDbDictionaryPtr styles = nod->getAt(u"ACAD_MLINESTYLE").safeOpenObject();
    EXPECT_TRUE(OdDbMlineStyle::cast(styles->getAt(u"Standard").openObject()));
    OdDbDictionaryPtr plotStyles = nod->getAt(u"ACAD_PLOTSTYLENAME").safeOpenObject();
    EXPECT_TRUE(OdDbPlaceHolder::cast(plotStyles->getAt(u"Normal").openObject()));
    for (const OdDbObjectId& space : {db->getModelSpaceId(), db->getPaperSpaceId()}) {
      OdDbBlockTableRecordPtr block = space.safeOpenObject();
      OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject());
      ASSERT_TRUE(layout);
      EXPECT_EQ(layout->getBlockTableRecordId(), space);
    }
  }
}

}  // namespace

namespace {

// The owner handles an ASCII file names that no object of the file has: the 330 in each object's head
// (outside application groups, before the first subclass) and the extension dictionary's 360.
std::vector<std::string> danglingOwners(const std::string& file) {
  std::vector<std::pair<int, std::string>> groups;
  std::istringstream in(file);
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const std::size_t lead = value.find_first_not_of(' ');
    groups.emplace_back(std::atoi(code.c_str()), lead == std::string::npos ? std::string() : value.substr(lead));
  }
  std::set<std::string> handles;
  std::string type;
  for (const auto& [code, value] : groups) {
    if (code == 0) type = value;
    if (code == 5 || (code == 105 && type == "DIMSTYLE")) handles.insert(value);
  }
  std::vector<std::string> dangling;
  std::string app;
  bool head = false;
  for (const auto& [code, value] : groups) {
    if (code == 0) {
      type = value;
      head = true;
    }
    if (code == 100) head = false;
    if (code == 102) app = value == "}" ? "" : value;
    const bool owner = (code == 330 && app.empty() && head) || (code == 360 && app == "{ACAD_XDICTIONARY");
    if (owner && value != "0" && !handles.count(value)) dangling.push_back(type + " owner " + value);
  }
  return dangling;
}

// Damaged forms of a drawing: cut at half and at nine tenths, and three code lines swapped with their
// values (the reader's recovery keeps what parses).
std::vector<std::pair<std::string, std::string>> damagedForms(const std::string& file) {
  std::vector<std::pair<std::string, std::string>> forms = {{"as is", file},
                                                            {"cut at 50%", file.substr(0, file.size() / 2)},
                                                            {"cut at 90%", file.substr(0, file.size() * 9 / 10)}};
  std::vector<std::size_t> starts = {0};
  for (std::size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1))
    starts.push_back(at + 1);
  std::string swapped = file;
  const std::size_t lines = starts.size() - 1;
  if (lines > 8 && file.compare(0, 22, "AutoCAD Binary DXF\r\n\x1a") != 0) {
    std::vector<std::string> text;
    for (std::size_t i = 0; i < lines; ++i) text.push_back(file.substr(starts[i], starts[i + 1] - starts[i]));
    for (double at : {0.4, 0.6, 0.8}) {
      const std::size_t i = static_cast<std::size_t>(static_cast<double>(lines) * at) & ~std::size_t(1);
      if (i + 1 < text.size()) std::swap(text[i], text[i + 1]);
    }
    swapped.clear();
    for (const std::string& l : text) swapped += l;
    forms.emplace_back("codes swapped", swapped);
  }
  return forms;
}

}  // namespace

// Every sample drawing, as it is and damaged, read (in recovery where it needs it) and written in AC1015
// and AC1032, gives a file that reads strictly, whose every owner is an object of the file: nothing that
// recovery kept broken is written back, and nothing left out (objects of kinds AC1015 does not define)
// leaves its extension dictionary behind.
TEST_F(DxfTest, SampleDrawingsWrittenBackReadStrictlyWithEveryOwner) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  std::vector<std::vector<std::string>> rows;
  ASSERT_TRUE(kvtest::readDxfSampleRows(root, rows));
  int written = 0;
  for (const std::vector<std::string>& cols : rows) {
    const std::string& name = cols[0];
    const std::string original = kvtest::readWholeFile(root + "/" + name);
    for (const auto& [damage, data] : damagedForms(original)) {
      OdDbDatabasePtr db;
      try {
        db = host.readFile(streamOf(data).get(), false, true);
      } catch (const OdError&) {
        continue;  // beyond recovery: nothing to write
      }
      // AC1015 leaves out the most; the damaged entities are checked in the newest version too.
      for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1032}) {
        if (version == OdDb::vAC1032 && damage != "codes swapped") continue;
        SCOPED_TRACE(name + ", " + damage + ", written in " + std::to_string(version));
        const std::string file = write(db.get(), version, false);
        ++written;
        try {
          host.readFile(streamOf(file).get());
        } catch (const OdError& error) {
          ADD_FAILURE() << "the written file needs recovery: " << error.description().toUtf8().view();
        }
        const std::vector<std::string> dangling = danglingOwners(file);
        EXPECT_TRUE(dangling.empty()) << dangling.size() << " dangling, first " << dangling.front();
      }
    }
  }
  EXPECT_GE(written, 180);
}

// A hatch whose groups recovery could not parse (a code line and its value swapped) is kept raw; written
// back it would make the file need recovery again, so it is left out and reported, and the rest of the
// drawing reads strictly.
TEST_F(DxfTest, EntityRecoveryKeptRawIsNotWrittenBack) {
  const std::string hatch =
      "0\nHATCH\n5\n60\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n"
      "2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n1\n72\n1\n10\n0\n20\n0\n11\n1\n21\n0\n"
      "97\n0\n75\n0\n76\n1\n98\n0\n";
  const auto drawing = [&](const std::string& h) {
    std::string d = smallDrawing();
    return d.replace(d.find("0\nENDSEC\n0\nSECTION\n2\nOBJECTS"), 0, h);
  };
  const std::string sound = drawing(hatch);
  const std::string damaged = drawing(replaced(hatch, "93\n1\n72\n1\n", "93\n1\n1\n72\n"));
  try {
    host.readFile(streamOf(damaged).get());
    ADD_FAILURE() << "the damaged hatch read strictly";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eBadDxfSequence);
  }
  OdDbDatabasePtr recovered = host.readFile(streamOf(damaged).get(), false, true);
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1032}) {
    SCOPED_TRACE(version);
    struct Report : OdDbAuditInfo {
      void printInfo(const OdString& info) override { lines.emplace_back(info.toUtf8().view()); }
      std::vector<std::string> lines;
    } report;
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    odDxfWrite(recovered.get(), stream.get(), version, false, false, &report);
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_NE(report.lines[0].find("cannot carry HATCH entities whose data does not read"), std::string::npos)
        << report.lines[0];
    OdDbDatabasePtr back = host.readFile(streamOf(bytesOf(*stream)).get());
    OdDbBlockTableRecordPtr model = back->getModelSpaceId().safeOpenObject();
    ASSERT_EQ(model->entityIds().size(), 1u);
    EXPECT_TRUE(OdDbLine::cast(model->entityIds()[0].safeOpenObject()));
  }
  // The sound hatch is written and reads back as a hatch.
  OdDbDatabasePtr soundDb = host.readFile(streamOf(sound).get());
  OdDbDatabasePtr whole = host.readFile(streamOf(write(soundDb.get(), OdDb::vAC1015, false)).get());
  OdDbBlockTableRecordPtr model = whole->getModelSpaceId().safeOpenObject();
  ASSERT_EQ(model->entityIds().size(), 2u);
  EXPECT_TRUE(OdDbHatch::cast(model->entityIds()[1].safeOpenObject()));
}
