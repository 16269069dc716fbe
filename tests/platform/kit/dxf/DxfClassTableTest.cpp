// The classes described by group tables: the symbol-table records (DxfSymbolRecords_p.h), texts and
// attributes (DxfTextEntities_p.h) and polylines (DxfPolylines_p.h). Every described group is written, in
// the tables' order, in exactly the versions its row names, defaults are left out where the rows say so,
// what is written reads back, and a group whose value is not of its row's kind is refused.
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/dxf/DxfAnnotations_p.h"
#include "kit/dxf/DxfPolylines_p.h"
#include "kit/dxf/DxfSymbolRecords_p.h"
#include "kit/dxf/DxfTextEntities_p.h"
#include "kit/testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    const DxfGroup<Data>* first = dxfRowOf(rows, row.code);
    ASSERT_NE(first, nullptr) << name << " group " << row.code;
    EXPECT_EQ(first->value, row.value) << name << " group " << row.code;
    EXPECT_TRUE(first->real == row.real && first->point == row.point && first->point2 == row.point2 &&
                first->vector == row.vector && first->integer == row.integer && first->text == row.text)
        << name << " group " << row.code;
  }
}

TEST(DxfClassTableRows, EachGroupCodeNamesOneRow) {
  expectCodesDistinct<DxfViewRecord::Data>(DxfViewRecord::kGroups, "VIEW");
  expectCodesDistinct<DxfUcsRecord::Data>(DxfUcsRecord::kGroups, "UCS");
  expectCodesDistinct<DxfTextStyleRecord::Data>(DxfTextStyleRecord::kGroups, "STYLE");
  expectCodesDistinct<DxfLwPolylineData>(DxfLwPolyline::kGroups, "LWPOLYLINE");
  expectCodesDistinct<DxfPolylineData>(Dxf2dPolyline::kGroups, "POLYLINE");
  expectCodesDistinct<DxfVertexData>(Dxf2dVertex::kGroups, "VERTEX");
  expectCodesDistinct<DxfTolerance::Data>(DxfTolerance::kGroups, "TOLERANCE");
  expectCodesDistinct<DxfMText::Data>(DxfMText::kGroups, "MTEXT");
  expectSharedCodesAgree<DxfTextData>(DxfText::kGroups, "TEXT");
  expectSharedCodesAgree<DxfTextData>(DxfAttribute::kGroups, "ATTRIB");
  expectSharedCodesAgree<DxfTextData>(DxfAttributeDefinition::kGroups, "ATTDEF");
}

// ---- entities ----

//! Every group of an ASCII file, in order (a group's value without the line end).
std::vector<Pair> pairsOf(const std::string& file) {
  std::vector<Pair> all;
  std::istringstream in(file);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    all.push_back({std::stoi(code), value});
  }
  return all;
}
std::string fileOf(const std::vector<Pair>& all) {
  std::string file;
  for (const Pair& p : all) file += std::to_string(p.code) + "\n" + p.value + "\n";
  return file;
}

//! The index of the first group after the handle of the object `handle` in `all` (0 when there is none).
std::size_t objectAt(const std::vector<Pair>& all, const OdDbObjectId& id) {
  char hex[24];
  std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(id.getHandle().value()));
  for (std::size_t i = 1; i < all.size(); ++i) {
    if (all[i].code == 5 && all[i].value == hex && all[i - 1].code == 0) return i + 1;
  }
  return 0;
}

//! The codes of the object's own groups: the common groups of an entity (owner, layer, reactors, its
//! "AcDbEntity" marker, extended data) left out.
std::vector<int> ownCodes(const std::vector<Pair>& all, const OdDbObjectId& id) {
  std::vector<int> codes;
  bool inApp = false;
  for (std::size_t i = objectAt(all, id); i > 0 && i < all.size() && all[i].code != 0; ++i) {
    const Pair& p = all[i];
    if (p.code == 102) {
      inApp = !p.value.empty() && p.value.front() == '{';
      continue;
    }
    if (inApp || p.code == 330 || p.code == 8 || p.code >= 1000 || (p.code == 100 && p.value == "AcDbEntity")) continue;
    codes.push_back(p.code);
  }
  return codes;
}

//! The codes the rows write for record `d` in files of `version`; `hook` stands for the repeated groups.
template <class Data>
std::vector<int> rowCodes(std::span<const DxfGroup<Data>> rows, const Data& d, OdDb::DwgVersion version,
                          const std::vector<int>& hook = {}) {
  std::vector<int> codes;
  for (const DxfGroup<Data>& row : rows) {
    if (!dxfCarries(row.versions, version) || dxfLeftOut(row, d)) continue;
    if (row.value == DxfValue::Hook) {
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

//! The members the rows read and keep are equal in `a` and `b` (reals to a rounding of the file's text).
template <class Data>
void expectKeptEqual(std::span<const DxfGroup<Data>> rows, const Data& a, const Data& b, const char* what) {
  constexpr double kTol = 1e-9;
  for (const DxfGroup<Data>& row : rows) {
    if (row.out == DxfOut::Never || row.out == DxfOut::Constant) continue;
    switch (row.value) {
      case DxfValue::Real:
      case DxfValue::Angle:
        if (std::isnan(a.*row.real) && std::isnan(b.*row.real)) break;  // unread in both
        EXPECT_NEAR(a.*row.real, b.*row.real, kTol) << what << " group " << row.code;
        break;
      case DxfValue::Point:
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
      default:
        break;
    }
  }
}

//! The entity `id` of `db` as the same object of `back`, found by its handle.
template <class E>
OdSmartPtr<E> sameIn(OdDbDatabase* back, const OdDbObjectId& id) {
  return OdSmartPtr<E>(E::cast(back->getOdDbObjectId(id.getHandle()).openObject()));
}

//! The members of a record the writers' callers fill: a text's style by name (from R13 on "Standard" when
//! it has none).
template <class Data, class Entity>
void callerFields(Data&, const Entity&, OdDb::DwgVersion) {}
template <class Entity>
void callerFields(DxfTextData& d, const Entity& e, OdDb::DwgVersion version) {
  OdDbSymbolTableRecordPtr style = OdDbSymbolTableRecord::cast(e.textStyle().openObject());
  d.style = style ? style->getName() : OdString();
  if (d.style.isEmpty() && version > OdDb::vAC1009) d.style = u"Standard";
}

template <class Entity>
void callerFields(DxfMText::Data& d, const Entity& e, OdDb::DwgVersion) {
  OdDbSymbolTableRecordPtr style = OdDbSymbolTableRecord::cast(e.textStyle().openObject());
  d.style = style ? style->getName() : OdString(u"Standard");
}
template <class Entity>
void callerFields(DxfTolerance::Data& d, const Entity& e, OdDb::DwgVersion) {
  OdDbSymbolTableRecordPtr style = OdDbSymbolTableRecord::cast(e.dimensionStyle().openObject());
  d.style = style ? style->getName() : OdString(u"Standard");
}

//! Checks entity `id` of class `Class` in the files of each of `versions`: its groups are the rows', and
//! what reads back captures as the original. `hook` gives the repeated groups.
template <class Class>
void expectClassKept(OdDbHostAppServices& host, OdDbDatabase* db, const OdDbObjectId& id,
                     std::initializer_list<OdDb::DwgVersion> versions, const std::vector<int>& hook = {}) {
  using Data = typename Class::Data;
  using Entity = typename Class::Entity;
  const OdSmartPtr<Entity> e = Entity::cast(id.openObject());
  ASSERT_FALSE(e.isNull()) << Class::kName;
  for (OdDb::DwgVersion version : versions) {
    SCOPED_TRACE(std::string(Class::kName) + " in " + std::to_string(version));
    Data d = Class::capture(*e);
    callerFields(d, *e, version);
    const std::string file = written(db, version);
    EXPECT_EQ(ownCodes(pairsOf(file), id), rowCodes<Data>(Class::kGroups, d, version, hook));
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
    const OdSmartPtr<Entity> b = sameIn<Entity>(back.get(), id);
    ASSERT_FALSE(b.isNull());
    Data read = Class::capture(*b);
    callerFields(read, *b, version);
    expectKeptEqual<Data>(Class::kGroups, d, read, Class::kName);
  }
}

//! A strict read of `file` with the value of group `code` of object `id` replaced by `value` is refused
//! (the first such group; it must be there).
void expectRefused(OdDbHostAppServices& host, const std::string& file, const OdDbObjectId& id, int code,
                   const char* value) {
  std::vector<Pair> all = pairsOf(file);
  std::size_t i = objectAt(all, id);
  ASSERT_GT(i, 0u);
  while (i < all.size() && all[i].code != 0 && all[i].code != code) ++i;
  ASSERT_TRUE(i < all.size() && all[i].code == code) << "group " << code;
  EXPECT_NO_THROW(host.readFile(streamOf(fileOf(all)).get())) << "group " << code;
  all[i].value = value;
  try {
    host.readFile(streamOf(fileOf(all)).get());
    ADD_FAILURE() << "group " << code << " \"" << value << "\" read";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eBadDxfSequence) << "group " << code;
  }
}

OdDbObjectId appendTo(OdDbObjectId block, OdDbEntity* e) {
  OdDbBlockTableRecordPtr owner = block.safeOpenObject(OdDb::kForWrite);
  return owner->appendOdDbEntity(e);
}

//! A text with every row of the family off its default.
void setAllTextRows(OdDbText& t) {
  t.setThickness(0.5);
  t.setPosition(OdGePoint3d(1.0, 2.0, 0.0));
  t.setHeight(2.5);
  t.setRotation(std::numbers::pi / 6.0);
  t.setWidthFactor(0.75);
  t.setOblique(std::numbers::pi / 18.0);
  t.mirrorInX(true);
  t.setHorizontalMode(OdDbText::kTextCenter);
  t.setVerticalMode(OdDbText::kTextTop);
  t.setAlignmentPoint(OdGePoint3d(5.0, 2.0, 0.0));
  t.setNormal(OdGeVector3d(0.0, 0.6, 0.8));
}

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
  def->setVerticalMode(OdDbText::kTextVertMid);
  def->setTextString(u"A-1");
  def->setTextStyle(styleId);
  def->setTag(u"NUMBER");
  def->setPrompt(u"Room number?");
  def->setInvisible(true);
  def->setPreset(true);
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
  const OdDbObjectId attId = insert->appendAttribute(att.get());

  const auto versions = {OdDb::vAC1009, OdDb::vAC1015, OdDb::vAC1024, OdDb::vAC1032};
  expectClassKept<DxfText>(host, db.get(), textId, versions);
  expectClassKept<DxfText>(host, db.get(), plainId, versions);
  expectClassKept<DxfAttributeDefinition>(host, db.get(), defId, versions);
  expectClassKept<DxfAttribute>(host, db.get(), attId, versions);

  for (OdDb::DwgVersion version : versions) {
    SCOPED_TRACE(version);
    const std::string file = written(db.get(), version);
    const std::vector<Pair> all = pairsOf(file);
    // A plain text leaves out every group at its default.
    const std::vector<int> plainCodes = ownCodes(all, plainId);
    for (int code : {39, 50, 41, 51, 71, 72, 11, 210, 73, 74}) {
      EXPECT_EQ(std::count(plainCodes.begin(), plainCodes.end(), code), 0) << "group " << code;
    }
    // The attribute's own groups follow the value in R12 files, the placement in later ones.
    const std::vector<int> defCodes = ownCodes(all, defId);
    const auto at = [&](int code) { return std::find(defCodes.begin(), defCodes.end(), code) - defCodes.begin(); };
    if (version == OdDb::vAC1009)
      EXPECT_EQ(at(3), at(1) + 1);
    else
      EXPECT_GT(at(3), at(210));
    OdDbDatabasePtr back = host.readFile(streamOf(file).get());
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
  }

  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, textId, 40, "tall");
  expectRefused(host, file, textId, 73, "top");
  expectRefused(host, file, defId, 70, "hidden");
  expectRefused(host, file, attId, 50, "30 degrees");
}

TEST_F(DxfClassTableTest, PolylineRowsAreWrittenInTheirVersionsAndReadBack) {
  OdDbDatabasePtr db = host.createDatabase();
  const OdDbObjectId model = db->getModelSpaceId();
  // A light-weight polyline with widths at a vertex, and one with a constant width.
  OdDbPolylinePtr wide = OdDbPolyline::createObject();
  wide->setDatabaseDefaults(db.get());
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
  even->setConstantWidth(0.4);
  const OdDbObjectId evenId = appendTo(model, even.get());

  OdDb2dPolylinePtr p2 = OdDb2dPolyline::createObject();
  p2->setDatabaseDefaults(db.get());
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
  expectClassKept<DxfLwPolyline>(host, db.get(), evenId, {OdDb::vAC1015, OdDb::vAC1032}, {10, 20, 10, 20});
  expectClassKept<Dxf2dPolyline>(host, db.get(), p2Id, versions);
  expectClassKept<Dxf3dPolyline>(host, db.get(), p3Id, versions);
  for (const OdDbObjectId& v : vertices2) expectClassKept<Dxf2dVertex>(host, db.get(), v, versions);
  for (const OdDbObjectId& v : vertices3) expectClassKept<Dxf3dVertex>(host, db.get(), v, versions);

  // Defaults left out: a constant width writes no vertex widths, a 3D polyline no width, thickness or
  // normal, a vertex without a tangent no 50.
  for (OdDb::DwgVersion version : versions) {
    SCOPED_TRACE(version);
    const std::vector<Pair> all = pairsOf(written(db.get(), version));
    const std::vector<int> codes3 = ownCodes(all, p3Id);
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
  OdDb2dPolylinePtr asOld = sameIn<OdDb2dPolyline>(r12.get(), wideId);
  ASSERT_FALSE(asOld.isNull());
  EXPECT_TRUE(asOld->isClosed());
  EXPECT_DOUBLE_EQ(asOld->elevation(), 1.5);
  EXPECT_DOUBLE_EQ(asOld->thickness(), 2.0);
  EXPECT_EQ(asOld->normal(), OdGeVector3d(0.0, 0.0, -1.0));
  std::vector<OdDb2dVertexPtr> got;
  for (const OdDbObjectId& v : asOld->vertexIds()) got.push_back(OdDb2dVertex::cast(v.openObject()));
  ASSERT_EQ(got.size(), 3u);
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
  for (int i = 0; i < 60; ++i) contents += u"Line " + std::u16string(2, char16_t(u'A' + i % 26)) + u"\\P ";
  ASSERT_EQ(contents.size(), 600u);
  note->setContents(OdString(contents.c_str()));
  note->setLocation(OdGePoint3d(2.0, 3.0, 4.0));
  note->setNormal(OdGeVector3d(0.0, -1.0, 0.0));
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
  expectClassKept<DxfMText>(host, db.get(), plainId, {OdDb::vAC1015}, {1});
  const std::vector<int> codes = ownCodes(pairsOf(written(db.get(), OdDb::vAC1015)), plainId);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 210), 0);  // the normal is left out at its default
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 46), 0);   // a text without columns

  const std::string file = written(db.get(), OdDb::vAC1015);
  expectRefused(host, file, id, 71, "middle");
  expectRefused(host, file, id, 44, "wide");
  expectRefused(host, file, id, 11, "along");
}

}  // namespace
