// The symbol-table records described by group tables (DxfSymbolRecords_p.h): every described group is
// written, in the tables' order, in exactly the versions its row names, and what is written reads back.
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/dxf/DxfSymbolRecords_p.h"
#include "kit/testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace kitdxf;

namespace {

class DxfClassTableTest : public ::testing::Test {
 protected:
  void SetUp() override { odrxInitialize(&system); }
  void TearDown() override { odrxUninitialize(); }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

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
}

}  // namespace
