// Dimensions carried into the program's database and back: every kind with its defining values, the
// shared values, its style overrides and its display block; the ordinate axis flags; the arc-length
// dimension's values the writer leaves at the kit's defaults; the font check of a write; every written
// dimension appended and recorded once.
#include "dwgbridge/convert/CreatorDimension.h"

#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/dimensions/KcDbDimensionImp.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbLine.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using converttest::addKit;
using converttest::modelSpaceLines;

// Twelve significant digits hide the rounding noise of a conversion while real differences still
// show: 0.1 + 0.2 prints as 0.3.
std::string text(const OdGePoint3d& p) {
  std::ostringstream out;
  out.precision(12);
  out << "(" << p.x << "," << p.y << "," << p.z << ")";
  return out.str();
}
// Goes through the kit's point type so that both sides are printed by the same code and equal
// points give equal text.
std::string text(const KcGePoint3d& p) { return text(OdGePoint3d(p.x, p.y, p.z)); }
std::string utf8(const CString& value) { return value.ToUtf8().GetString(); }
std::string text(double v) {
  std::ostringstream out;
  out.precision(12);
  out << v;
  return out.str();
}

// ---- every carried value, read with each side's own getters ----------------------------------------------

std::string kindValues(const OdDbDimension* d) {
  // Turns the values that define one kind of dimension into a line of text. The casts are tried in
  // turn and the first that succeeds decides, so the leading word also tells which class was
  // found. A dimension of no listed kind gives an empty string.
  std::ostringstream o;
  if (auto a = OdDbAlignedDimension::cast(d)) {
    o << "aligned x1=" << text(a->xLine1Point()) << " x2=" << text(a->xLine2Point())
      << " line=" << text(a->dimLinePoint()) << " oblique=" << text(a->oblique());
  } else if (auto r = OdDbRotatedDimension::cast(d)) {
    o << "rotated x1=" << text(r->xLine1Point()) << " x2=" << text(r->xLine2Point())
      << " line=" << text(r->dimLinePoint()) << " oblique=" << text(r->oblique())
      << " rotation=" << text(r->rotation());
  } else if (auto a3 = OdDb3PointAngularDimension::cast(d)) {
    o << "angular3 arc=" << text(a3->arcPoint()) << " center=" << text(a3->centerPoint())
      << " x1=" << text(a3->xLine1Point()) << " x2=" << text(a3->xLine2Point());
  } else if (auto a2 = OdDb2LineAngularDimension::cast(d)) {
    o << "angular2 x1s=" << text(a2->xLine1Start()) << " x1e=" << text(a2->xLine1End())
      << " x2s=" << text(a2->xLine2Start()) << " x2e=" << text(a2->xLine2End()) << " arc=" << text(a2->arcPoint());
  } else if (auto di = OdDbDiametricDimension::cast(d)) {
    o << "diametric chord=" << text(di->chordPoint()) << " far=" << text(di->farChordPoint())
      << " leader=" << text(di->leaderLength());
  } else if (auto ra = OdDbRadialDimension::cast(d)) {
    o << "radial center=" << text(ra->center()) << " chord=" << text(ra->chordPoint())
      << " leader=" << text(ra->leaderLength());
  } else if (auto od = OdDbOrdinateDimension::cast(d)) {
    o << "ordinate origin=" << text(od->origin()) << " defining=" << text(od->definingPoint())
      << " leaderEnd=" << text(od->leaderEndPoint()) << " x=" << od->isUsingXAxis() << " y=" << od->isUsingYAxis();
  } else if (auto ar = OdDbArcDimension::cast(d)) {
    o << "arc arc=" << text(ar->arcPoint()) << " x1=" << text(ar->xLine1Point()) << " x2=" << text(ar->xLine2Point())
      << " center=" << text(ar->centerPoint()) << " partial=" << ar->isPartial()
      << " params=" << text(ar->arcStartParam()) << "," << text(ar->arcEndParam()) << " leader=" << ar->hasLeader()
      << " l1=" << text(ar->leader1Point()) << " l2=" << text(ar->leader2Point()) << " symbol=" << ar->arcSymbolType();
  } else if (auto j = OdDbRadialDimensionLarge::cast(d)) {
    o << "jogged center=" << text(j->center()) << " chord=" << text(j->chordPoint())
      << " override=" << text(j->overrideCenter()) << " jog=" << text(j->jogPoint())
      << " angle=" << text(j->jogAngle());
  }
  return o.str();
}

// The program's counterpart of the function above. The tests compare the two texts directly, so
// labels, order and formatting must match character for character; a value added on one side has
// to be added on the other.
std::string kindValues(const KcDbDimension* d) {
  std::ostringstream o;
  if (auto a = KcDbAlignedDimension::cast(d)) {
    o << "aligned x1=" << text(a->xLine1Point()) << " x2=" << text(a->xLine2Point())
      << " line=" << text(a->dimLinePoint()) << " oblique=" << text(a->oblique());
  } else if (auto r = KcDbRotatedDimension::cast(d)) {
    o << "rotated x1=" << text(r->xLine1Point()) << " x2=" << text(r->xLine2Point())
      << " line=" << text(r->dimLinePoint()) << " oblique=" << text(r->oblique())
      << " rotation=" << text(r->rotation());
  } else if (auto a3 = KcDb3PointAngularDimension::cast(d)) {
    o << "angular3 arc=" << text(a3->arcPoint()) << " center=" << text(a3->centerPoint())
      << " x1=" << text(a3->xLine1Point()) << " x2=" << text(a3->xLine2Point());
  } else if (auto a2 = KcDb2LineAngularDimension::cast(d)) {
    o << "angular2 x1s=" << text(a2->xLine1Start()) << " x1e=" << text(a2->xLine1End())
      << " x2s=" << text(a2->xLine2Start()) << " x2e=" << text(a2->xLine2End()) << " arc=" << text(a2->arcPoint());
  } else if (auto di = KcDbDiametricDimension::cast(d)) {
    o << "diametric chord=" << text(di->chordPoint()) << " far=" << text(di->farChordPoint())
      << " leader=" << text(di->leaderLength());
  } else if (auto ra = KcDbRadialDimension::cast(d)) {
    o << "radial center=" << text(ra->center()) << " chord=" << text(ra->chordPoint())
      << " leader=" << text(ra->leaderLength());
  } else if (auto od = KcDbOrdinateDimension::cast(d)) {
    o << "ordinate origin=" << text(od->origin()) << " defining=" << text(od->definingPoint())
      << " leaderEnd=" << text(od->leaderEndPoint()) << " x=" << od->isUsingXAxis() << " y=" << od->isUsingYAxis();
  } else if (auto ar = KcDbArcDimension::cast(d)) {
    o << "arc arc=" << text(ar->arcPoint()) << " x1=" << text(ar->xLine1Point()) << " x2=" << text(ar->xLine2Point())
      << " center=" << text(ar->centerPoint()) << " partial=" << ar->isPartial()
      << " params=" << text(ar->arcStartParam()) << "," << text(ar->arcEndParam()) << " leader=" << ar->hasLeader()
      << " l1=" << text(ar->leader1Point()) << " l2=" << text(ar->leader2Point()) << " symbol=" << ar->arcSymbolType();
  } else if (auto j = KcDbRadialDimensionLarge::cast(d)) {
    o << "jogged center=" << text(j->center()) << " chord=" << text(j->chordPoint())
      << " override=" << text(j->overrideCenter()) << " jog=" << text(j->jogPoint())
      << " angle=" << text(j->jogAngle());
  }
  return o.str();
}

//! The shared values; the block and the style by the name of their record.
std::string sharedValues(const OdDbDimension* d, const std::string& block, const std::string& style) {
  // Ids of two databases cannot be compared, so the caller looks up the names of the block and the
  // style and passes them in. The text starts with a space because it is appended to that of
  // kindValues.
  const OdGeScale3d& s = d->dimBlockScale();
  const OdGeVector3d& n = d->normal();
  std::ostringstream o;
  o << " block=" << block << " at=" << text(d->dimBlockPosition()) << " turn=" << text(d->dimBlockRotation())
    << " scale=" << text(s.sx) << "," << text(s.sy) << "," << text(s.sz) << " text=" << text(d->textPosition())
    << " default=" << d->isUsingDefaultTextPosition() << " elevation=" << text(d->elevation()) << " string=\""
    << utf8(CString(d->dimensionText().c_str())) << "\" textTurn=" << text(d->textRotation()) << " style=" << style
    << " attach=" << d->textAttachment() << " spacing=" << d->textLineSpacingStyle() << ","
    << text(d->textLineSpacingFactor()) << " horizontal=" << text(d->horizontalRotation())
    << " normal=" << text(OdGePoint3d(n.x, n.y, n.z)) << " dimtxt=" << text(d->dimtxt())
    << " dimasz=" << text(d->dimasz());
  return o.str();
}

// Prints the same labels in the same order as the kit's version. The enumerations are cast to int
// so that they come out as the plain numbers printed there.
std::string sharedValues(const KcDbDimension* d, const std::string& block, const std::string& style) {
  const KcGeScale3d s = d->dimBlockScale();
  const KcGeVector3d n = d->normal();
  std::ostringstream o;
  o << " block=" << block << " at=" << text(d->dimBlockPosition()) << " turn=" << text(d->dimBlockRotation())
    << " scale=" << text(s.sx) << "," << text(s.sy) << "," << text(s.sz) << " text=" << text(d->textPosition())
    << " default=" << d->isUsingDefaultTextPosition() << " elevation=" << text(d->elevation()) << " string=\""
    << utf8(CString(d->dimensionText())) << "\" textTurn=" << text(d->textRotation()) << " style=" << style
    << " attach=" << static_cast<int>(d->textAttachment()) << " spacing=" << static_cast<int>(d->textLineSpacingStyle())
    << "," << text(d->textLineSpacingFactor()) << " horizontal=" << text(d->horizontalRotation())
    << " normal=" << text(KcGePoint3d(n.x, n.y, n.z)) << " dimtxt=" << text(d->dimtxt())
    << " dimasz=" << text(d->dimasz());
  return o.str();
}

// ---- the kinds, each with non-default values -------------------------------------------------------------

struct Kind {
  // One kind of dimension under test. make builds a new object on each call, which belongs to no
  // database until the test adds it.
  const char* name;
  std::function<OdDbDimensionPtr()> make;
};

OdGePoint3d P(double x, double y, double z = 0.0) { return OdGePoint3d(x, y, z); }

// Built on first use and then shared. The position in the list has meaning elsewhere: setShared
// and addEveryKind treat indices 2 and 3 specially, and other tests take entries 0 (aligned) and 5
// (radial) by number. New kinds therefore belong at the end.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"aligned",
       [] {
         auto d = OdDbAlignedDimension::createObject();
         d->setXLine1Point(P(0, 0));
         d->setXLine2Point(P(30, 10));
         d->setDimLinePoint(P(28, 18));
         d->setOblique(0.4);
         return OdDbDimensionPtr(d.get());
       }},
      {"rotated",
       [] {
         auto d = OdDbRotatedDimension::createObject();
         d->setXLine1Point(P(1, 2));
         d->setXLine2Point(P(41, 7));
         d->setDimLinePoint(P(41, 20));
         d->setOblique(0.25);
         d->setRotation(0.5);
         return OdDbDimensionPtr(d.get());
       }},
      {"angular3",
       [] {
         auto d = OdDb3PointAngularDimension::createObject();
         d->setCenterPoint(P(5, 5));
         d->setXLine1Point(P(25, 5));
         d->setXLine2Point(P(5, 25));
         d->setArcPoint(P(18, 18));
         return OdDbDimensionPtr(d.get());
       }},
      {"angular2",
       [] {
         auto d = OdDb2LineAngularDimension::createObject();
         d->setXLine1Start(P(0, 0));
         d->setXLine1End(P(20, 0));
         d->setXLine2Start(P(0, 1));
         d->setXLine2End(P(15, 16));
         d->setArcPoint(P(12, 6));
         return OdDbDimensionPtr(d.get());
       }},
      {"diametric",
       [] {
         auto d = OdDbDiametricDimension::createObject();
         d->setChordPoint(P(10, 0));
         d->setFarChordPoint(P(-10, 0));
         d->setLeaderLength(3.5);
         return OdDbDimensionPtr(d.get());
       }},
      {"radial",
       [] {
         auto d = OdDbRadialDimension::createObject();
         d->setCenter(P(3, 4));
         // The chord point is (6,8) away from the centre, so the radius is 10.
         d->setChordPoint(P(9, 12));
         d->setLeaderLength(2.25);
         return OdDbDimensionPtr(d.get());
       }},
      {"ordinate",
       [] {
         auto d = OdDbOrdinateDimension::createObject();
         d->setOrigin(P(1, 1));
         d->setDefiningPoint(P(11, 6));
         d->setLeaderEndPoint(P(15, 14));
         d->useXAxis();
         return OdDbDimensionPtr(d.get());
       }},
      {"arc",
       [] {
         auto d = OdDbArcDimension::createObject();
         d->setCenterPoint(P(0, 0));
         d->setXLine1Point(P(10, 0));
         d->setXLine2Point(P(0, 10));
         d->setArcPoint(P(9, 9));
         // A partial arc with its own parameters and a leader, so that these optional values are
         // carried and not just their defaults. The symbol type 2 set below is the one value that
         // the round trip expects to change.
         d->setIsPartial(true);
         d->setArcStartParam(0.1);
         d->setArcEndParam(1.4);
         d->setHasLeader(true);
         d->setLeader1Point(P(8, 8));
         d->setLeader2Point(P(14, 16));
         d->setArcSymbolType(2);
         return OdDbDimensionPtr(d.get());
       }},
      {"jogged",
       [] {
         auto d = OdDbRadialDimensionLarge::createObject();
         d->setCenter(P(0, 0));
         d->setChordPoint(P(30, 40));
         d->setOverrideCenter(P(20, -5));
         d->setJogPoint(P(24, 10));
         d->setJogAngle(0.7);
         return OdDbDimensionPtr(d.get());
       }},
  };
  return all;
}

//! The values every dimension shares, none at its default; the style overrides DIMTXT and DIMASZ.
void setShared(OdDbDimension* d, int i) {
  // The index i enters several values, so no two kinds share the same block position, text
  // position, colour or text height. A mix-up between two dimensions then shows in the comparison.
  d->setDimBlockPosition(P(1 + i, 2, 0));
  d->setDimBlockRotation(0.3);
  d->setDimBlockScale(OdGeScale3d(2, 2, 2));
  d->setTextPosition(P(5, 6 + i, 0));
  // Marks the text position as chosen by hand; the printed "default=" flag shows whether that
  // survives.
  d->useSetTextPosition();
  d->setElevation(0.5);
  // One kind, the three-point angular dimension at index 2, keeps an empty text, so that the empty
  // string is carried as well. The others have a text around the "<>" that stands for the measured
  // value.
  d->setDimensionText(i == 2 ? OdString() : OdString(u"<> mm"));
  d->setTextRotation(0.2);
  d->setTextAttachment(7);
  d->setTextLineSpacingStyle(2);
  d->setTextLineSpacingFactor(1.5);
  d->setHorizontalRotation(0.1);
  d->setColorIndex(static_cast<OdUInt16>(1 + i));
  // The height differs per kind, for example 5.5 at i = 3, while the arrow size is the same for
  // all.
  d->setDimtxt(2.5 + i);
  d->setDimasz(0.75);
}

std::string recordName(const OdDbObjectId& id) {
  // A null id becomes the word "null", so the tests can look for a missing reference in the text.
  if (id.isNull()) {
    return "null";
  }
  OdDbSymbolTableRecordPtr record = id.safeOpenObject();
  return utf8(CString(record->getName().c_str()));
}

std::string recordName(const KcDbObjectId& id) {
  if (id.isNull()) {
    return "null";
  }
  KcDbObjectPointer<KcDbSymbolTableRecord> record(id, KcDb::kForRead);
  CString name;
  // A record that cannot be opened gives an empty name, which stays distinct from the "null" of a
  // null id.
  if (record.openStatus() == Kcad::eOk) {
    record->getNameEx(name);
  }
  return utf8(name);
}

//! Kind and shared values of the kit dimensions of model space, in order.
std::vector<std::string> kitDimensions(OdDbDatabase* kit) {
  std::vector<std::string> out;
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    // The cast gives null for any other entity. Such an entity still gets a line, so a stray one
    // changes the count and the comparison instead of going unnoticed.
    OdDbDimensionPtr d = OdDbDimension::cast(it->entity());
    out.push_back(d.isNull() ? std::string("not a dimension")
                             : kindValues(d.get()) +
                                   sharedValues(d.get(), recordName(d->dimBlockId()), recordName(d->dimensionStyle())));
  }
  return out;
}

// Holds one program database and one kit database, along with the dimension blocks made on either
// side. The usual path is to fill the kit, read() it into the program and write() it into a second
// kit database, comparing the text lines of both ends. The table passes are not run here, so
// pairTables gives the transfer the pairs that they would.
class DimensionConvert : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  //! What the table passes would pair: layer 0, the linetypes, the styles "Standard" and the dimension
  //! blocks of both sides (named "*D" in the kit).
  void pairTables(KvOptDatabase& transfer, OdDbDatabase* kit) {
    // Each pair is added with the kit's id first and the program's id second.
    transfer.pair(KvOptDatabase::kLayers).add(kit->getLayerZeroId(), m_db->zeroLayerId());
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeByLayerId(), converttest::programLinetype(*m_db, u"ByLayer"));
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeContinuousId(), converttest::programLinetype(*m_db, u"Continuous"));
    transfer.pair(KvOptDatabase::kDimStyles).add(kitStandard(kit), standardStyle());
    // Blocks are paired by position: the i-th one made in this kit database with the i-th program
    // block. Where the kit database has fewer blocks, the rest stay unpaired, so a test that wants
    // them paired must call makeKitBlock often enough on that database first.
    for (std::size_t i = 0; i < m_programBlocks.size(); ++i) {
      const OdDbObjectId block = kitBlock(kit, i);
      if (!block.isNull()) {
        transfer.pair(KvOptDatabase::kBlocks).add(block, m_programBlocks[i]);
      }
    }
  }

  OdDbObjectId kitStandard(OdDbDatabase* kit) {
    OdDbSymbolTablePtr styles = kit->getDimStyleTableId().safeOpenObject();
    return styles->getAt(u"Standard");
  }

  //! A program block "*Dn" to pair with the n-th kit dimension block.
  void addProgramBlock() {
    // The number is the count so far plus one, so the first block is "*D1".
    const CString name = CString(u"*D") + CString::FromUtf8(std::to_string(m_programBlocks.size() + 1).c_str());
    m_programBlocks.push_back(kvtest::makeBlock(*m_db, name.GetString()));
  }

  KcDbObjectId standardStyle() {
    KcDbSymbolTablePointer<KcDbDimStyleTable> table(m_db.get(), KcDb::kForRead);
    KcDbObjectId id;
    table->getAt(u"Standard", id);
    return id;
  }

  //! The i-th anonymous block of `kit` made by makeKitBlock, or null.
  OdDbObjectId kitBlock(OdDbDatabase* kit, std::size_t i) {
    // Blocks are kept per kit database, because a test usually has two of them. An unknown
    // database or an index past the end gives the null id, which pairTables skips.
    auto found = m_kitBlocks.find(kit);
    return found == m_kitBlocks.end() || i >= found->second.size() ? OdDbObjectId() : found->second[i];
  }

  //! A kit dimension block holding one line, and a program block to pair it with.
  OdDbObjectId makeKitBlock(OdDbDatabase* kit) {
    // Only the kit's side is touched here; addProgramBlock supplies the other half of the pair.
    OdDbSymbolTablePtr table = kit->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(u"*D");
    // The block joins the table before it gets its line, so the line is appended to a block that
    // is already in the database.
    const OdDbObjectId id = table->add(block.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(kit);
    line->setStartPoint(P(0, 0));
    line->setEndPoint(P(7, 3));
    block->appendOdDbEntity(line.get());
    m_kitBlocks[kit].push_back(id);
    return id;
  }

  // Runs the entity pass from kit to program and pairs the tables through the callback, on the
  // transfer that the helper creates.
  bool read() {
    return converttest::readEntities(m_kit.get(), m_db.get(), [&](KvOptDatabase& t) { pairTables(t, m_kit.get()); }).ok;
  }

  //! The block contents pass program to kit: `prepare` pairs more, `look` sees the transfer after it.
  bool write(OdDbDatabase* kit, const std::function<void(KvOptDatabase&)>& prepare = {},
             const std::function<void(KvOptDatabase&)>& look = {}) {
    // The transfer lives only for this call. `look` is the one chance to see it after the pass,
    // and whatever a test wants to keep must be copied out there.
    KvOptDatabase transfer(kit, m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    // Extended data needs its application name registered in the target database, so the name is
    // in place before any entity is written.
    kit->newRegApp(u"KvEntityTransparencyData");
    pairTables(transfer, kit);
    // Runs after the standard pairs are in place, so a test adds to them and need not repeat them.
    if (prepare) {
      prepare(transfer);
    }
    KvOptBlockTableRecordEntity pass(&transfer);
    const bool ok = pass.Kc2Od();
    // Called even when the pass has failed, so a test can look at the transfer in that case too.
    if (look) {
      look(transfer);
    }
    return ok;
  }

  //! Kind and shared values of the program dimensions of model space, in order.
  std::vector<std::string> programDimensions() {
    std::vector<std::string> out;
    for (const KcDbObjectId& id : converttest::modelSpaceEntities(*m_db)) {
      // Opening an entity of another class as a dimension fails, and the status is turned into a
      // line of its own, as on the kit's side.
      KcDbObjectPointer<KcDbDimension> d(id, KcDb::kForRead);
      out.push_back(d.openStatus() != Kcad::eOk
                        ? std::string("not a dimension")
                        : kindValues(d.object()) +
                              sharedValues(d.object(), recordName(d->dimBlockId()), recordName(d->dimensionStyle())));
    }
    return out;
  }

  //! One kit dimension of every kind with its own dimension block; the program blocks to pair them.
  void addEveryKind() {
    int i = 0;
    for (const Kind& kind : kinds()) {
      OdDbDimensionPtr d = kind.make();
      // The database defaults come first, since they set properties such as the colour that
      // setShared then replaces.
      d->setDatabaseDefaults(m_kit.get());
      setShared(d.get(), i);
      // Every dimension gets a block of its own, so the tests can tell whether each one kept its
      // own block.
      d->setDimBlockId(makeKitBlock(m_kit.get()));
      d->setDimensionStyle(kitStandard(m_kit.get()));
      // The two-line angular dimension is turned upside down, so one kind goes through with a
      // normal other than +Z.
      if (i == 3) {
        d->setNormal(OdGeVector3d(0, 0, -1));
      }
      addKit(m_kit.get(), d.get());
      // Called once for each kit block made above. This keeps both lists equally long and in step,
      // as the pairing by position needs.
      addProgramBlock();
      ++i;
    }
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
  // Keyed by the database's address; makeKitBlock fills it and kitBlock reads it.
  std::map<OdDbDatabase*, std::vector<OdDbObjectId>> m_kitBlocks;
  std::vector<KcDbObjectId> m_programBlocks;
};

//! `line` with the block name's number cut off ("*D12" -> "*D"): the two sides number anonymous blocks
//! each in their own way.
std::string withoutBlockNumber(std::string line) {
  // The searched text is 8 characters long, so at + 8 is the first digit: "block=*D12 at=" becomes
  // "block=*D at=". A line with "block=null" is left as it is.
  const std::size_t at = line.find("block=*D");
  if (at != std::string::npos) {
    std::size_t end = at + 8;
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) {
      ++end;
    }
    line.erase(at + 8, end - (at + 8));
  }
  return line;
}

//! Sorted, since the program lists a block's entities in drawing order.
std::vector<std::string> withoutBlockNumbers(std::vector<std::string> lines) {
  // The lines are a copy, so the caller's list keeps its order. The numbers are cut before sorting
  // so that they cannot influence the order.
  for (std::string& line : lines) {
    line = withoutBlockNumber(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

// The full round trip of every kind: from kit to program and on into a second kit database,
// compared as text at each stop.
TEST_F(DimensionConvert, EveryKindComesBackWithItsValuesOverridesAndBlock) {
  addEveryKind();
  // Both snapshots are taken before the read, so they describe the kit's dimensions as they were
  // built.
  const std::vector<std::string> before = kitDimensions(m_kit.get());
  const std::vector<std::string> dumpBefore = modelSpaceLines(m_kit.get());
  ASSERT_TRUE(read());

  // The program has every value, read with its own getters; the block is the paired program block.
  const std::vector<std::string> program = programDimensions();
  ASSERT_EQ(program.size(), kinds().size());
  EXPECT_EQ(withoutBlockNumbers(program), withoutBlockNumbers(before));
  const std::vector<KcDbObjectId> ids = converttest::modelSpaceEntities(*m_db);
  // Collecting the blocks in a set makes the comparison strict: there is one program block per
  // dimension, so the sets are equal only if each dimension uses its own paired block and no
  // other.
  std::set<KcDbObjectId> blocks;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbDimension> d(id, KcDb::kForRead);
    blocks.insert(d->dimBlockId());
  }
  EXPECT_EQ(blocks, std::set<KcDbObjectId>(m_programBlocks.begin(), m_programBlocks.end()));

  // Back in a kit database every value and the extended data (the overrides) are as they were, the
  // arc-length dimension's parameters too, but for its symbol, which comes back as the kit's default.
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  // The new database has no dimension blocks yet. It needs as many as there are program blocks, or
  // the pairing would skip some and their dimensions would come back with "block=null".
  for (std::size_t i = 0; i < m_programBlocks.size(); ++i) {
    makeKitBlock(back.get());
  }
  ASSERT_TRUE(write(back.get()));
  std::vector<std::string> expected = withoutBlockNumbers(before);
  for (std::string& line : expected) {
    // The searched text is exactly 9 characters long, as is its replacement. Only the arc-length
    // dimension prints a symbol, so the other lines pass through unchanged.
    const std::size_t symbol = line.find(" symbol=2");
    if (symbol != std::string::npos) {
      line.replace(symbol, 9, " symbol=0");
    }
  }
  EXPECT_EQ(withoutBlockNumbers(kitDimensions(back.get())), expected);
  EXPECT_EQ(withoutBlockNumbers(modelSpaceLines(back.get())), withoutBlockNumbers(dumpBefore));
}

// While a file is being read, the block that came with a dimension is to be kept as it is, not
// built anew from the dimension's values.
TEST_F(DimensionConvert, ADimensionReadFromAFileKeepsTheBlockItCameWith) {
  OdDbDimensionPtr d = kinds()[0].make();
  d->setDatabaseDefaults(m_kit.get());
  d->setDimBlockId(makeKitBlock(m_kit.get()));
  d->setDimensionStyle(kitStandard(m_kit.get()));
  addKit(m_kit.get(), d.get());
  addProgramBlock();
  {
    // The guard is in force only inside this block, so the checks below run with the reading state
    // ended.
    KvSetCallReadOpt reading;
    ASSERT_TRUE(read());
  }
  const std::vector<KcDbObjectId> ids = converttest::modelSpaceEntities(*m_db);
  ASSERT_EQ(ids.size(), 1u);
  KcDbObjectPointer<KcDbDimension> dimension(ids[0], KcDb::kForRead);
  ASSERT_EQ(dimension.openStatus(), Kcad::eOk);
  EXPECT_EQ(dimension->dimBlockId(), m_programBlocks[0]);
  // Not marked for building: it draws the block as the file had it.
  EXPECT_FALSE(dimension->GetDimensionImp()->m_bSetUp);
}

// The counterpart of the test above: no block is set on the kit's dimension, so the program has to
// build one even while a file is being read.
TEST_F(DimensionConvert, ADimensionThatCameWithoutABlockGetsOneBuilt) {
  OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
  d->setDatabaseDefaults(m_kit.get());
  d->setXLine1Point(P(0, 0));
  d->setXLine2Point(P(40, 0));
  d->setDimLinePoint(P(20, 10));
  d->setDimensionStyle(kitStandard(m_kit.get()));
  addKit(m_kit.get(), d.get());
  {
    KvSetCallReadOpt reading;
    ASSERT_TRUE(read());
  }
  const std::vector<KcDbObjectId> ids = converttest::modelSpaceEntities(*m_db);
  ASSERT_EQ(ids.size(), 1u);
  KcDbObjectPointer<KcDbDimension> dimension(ids[0], KcDb::kForRead);
  // An assertion, because the extents checked below come from this block.
  ASSERT_FALSE(dimension->dimBlockId().isNull());
  // The block shows the dimension where its points put it: the definition points and extension lines at
  // x = 0 and x = 40, the extension lines up past the dimension line at y = 10.
  KcDbExtents extents;
  ASSERT_EQ(dimension->getGeomExtents(extents), Kcad::eOk);
  EXPECT_NEAR(extents.minPoint().x, 0.0, 1e-6);
  EXPECT_NEAR(extents.maxPoint().x, 40.0, 1e-6);
  EXPECT_NEAR(extents.minPoint().y, 0.0, 1e-6);
  // The extension lines pass the dimension line at y = 10 by less than one unit. The range leaves
  // the exact overshoot open while still catching a block drawn at the wrong scale or place.
  EXPECT_GT(extents.maxPoint().y, 10.0);
  EXPECT_LT(extents.maxPoint().y, 11.0);
}

// Neither the block nor the style made here is known to the transfer, so the converter finds no
// partner for them. The test goes both ways, first with the read and then with a style that exists
// only in the program.
TEST_F(DimensionConvert, AnUnpairedBlockOrStyleIsTheNullIdOnEitherSide) {
  OdDbDimensionPtr d = kinds()[5].make();
  d->setDatabaseDefaults(m_kit.get());
  OdDbSymbolTablePtr table = m_kit->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(u"*D");
  d->setDimBlockId(table->add(block.get()));  // never paired
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(u"Unpaired");
  OdDbSymbolTablePtr styles = m_kit->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
  d->setDimensionStyle(styles->add(style.get()));
  addKit(m_kit.get(), d.get());
  ASSERT_TRUE(read());
  const std::vector<std::string> program = programDimensions();
  ASSERT_EQ(program.size(), 1u);
  // The space after the name is part of the search, so a longer name that merely begins this way
  // does not match.
  EXPECT_NE(program[0].find(" block=null "), std::string::npos) << program[0];
  // The converter leaves the style null; the drawing gives a dimension added without one its current style.
  EXPECT_NE(program[0].find(" style=Standard "), std::string::npos) << program[0];
  // Back to the kit, a program style the transfer has not paired is the null id as well.
  {
    // The block closes the table and the dimension before the write opens them again.
    KcDbSymbolTablePointer<KcDbDimStyleTable> programStyles(m_db.get(), KcDb::kForWrite);
    auto* unpaired = new KcDbDimStyleTableRecord();
    unpaired->setName(u"Unpaired");
    KcDbObjectId id;
    ASSERT_EQ(programStyles->add(id, unpaired), Kcad::eOk);
    unpaired->close();
    // The one dimension that was read gets the new style, replacing "Standard", which pairTables
    // would have paired.
    KcDbObjectPointer<KcDbDimension> dimension(converttest::modelSpaceEntities(*m_db)[0], KcDb::kForWrite);
    ASSERT_EQ(dimension->setDimensionStyle(id), Kcad::eOk);
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  const std::vector<std::string> written = kitDimensions(back.get());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_NE(written[0].find(" block=null "), std::string::npos) << written[0];
  EXPECT_NE(written[0].find(" style=null "), std::string::npos) << written[0];
}

// Reads one ordinate dimension per axis, then writes those two together with a third one that uses
// neither axis.
TEST_F(DimensionConvert, OrdinateAxesFollowTheFlagsTheSourceReports) {
  for (bool xAxis : {true, false}) {
    OdDbOrdinateDimensionPtr d = OdDbOrdinateDimension::createObject();
    d->setDefiningPoint(P(4, 5));
    if (xAxis) {
      d->useXAxis();
    } else {
      d->useYAxis();
    }
    addKit(m_kit.get(), d.get());
  }
  ASSERT_TRUE(read());
  const std::vector<KcDbObjectId> ids = converttest::modelSpaceEntities(*m_db);
  ASSERT_EQ(ids.size(), 2u);
  int xOnly = 0;
  int yOnly = 0;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbOrdinateDimension> d(id, KcDb::kForRead);
    // Each condition adds 1 only when exactly that one flag is set. A dimension reporting both
    // axes or none would leave a count short.
    xOnly += d->isUsingXAxis() && !d->isUsingYAxis();
    yOnly += d->isUsingYAxis() && !d->isUsingXAxis();
  }
  EXPECT_EQ(xOnly, 1);
  EXPECT_EQ(yOnly, 1);

  // A program ordinate dimension that uses neither axis gets neither call: the kit's default stands.
  auto* neither = new KcDbOrdinateDimension();
  neither->setDefiningPoint(KcGePoint3d(1, 2, 0));
  kvtest::appendEntity(m_db->modelSpace(), neither);
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  const std::vector<std::string> written = kitDimensions(back.get());
  ASSERT_EQ(written.size(), 3u);
  // The default is asked from a new kit object rather than written down here, so the test holds
  // whichever axis the kit prefers.
  OdDbOrdinateDimensionPtr fresh = OdDbOrdinateDimension::createObject();
  const std::string kitDefault = fresh->isUsingXAxis() ? " x=1 y=0" : " x=0 y=1";
  // Of the three written dimensions one uses x and one uses y. The third follows the default, so
  // "x=1 y=0" appears twice if the default is x and once if it is y.
  EXPECT_EQ(std::count_if(written.begin(), written.end(),
                          [](const std::string& line) { return line.find(" x=1 y=0") != std::string::npos; }),
            kitDefault == " x=1 y=0" ? 2 : 1);
  EXPECT_EQ(std::count_if(written.begin(), written.end(),
                          [&](const std::string& line) {
                            // The third dimension is found by its defining point (1,2,0). The
                            // search relies on kindValues printing the leader end and both flags
                            // right after that point.
                            return line.find("defining=(1,2,0) leaderEnd=(0,0,0)" + kitDefault) != std::string::npos;
                          }),
            1);
}

// ---- the font check of a write ----------------------------------------------------------------------------

namespace {

// Plain globals, because the converter takes the probe as a function pointer, which cannot carry
// any state of its own.
int g_probeCalls = 0;
bool g_probeAnswer = false;

bool countingProbe(const CString&) {
  ++g_probeCalls;
  return g_probeAnswer;
}

// Replaces the question whether a font face is installed with a probe that counts its calls and
// gives a set answer, so the tests do not depend on the fonts of the machine. Styles are added
// first, then dimensions using them, and writeScales() writes them and reports the resulting
// scales.
class DimensionFontCheck : public DimensionConvert {
 protected:
  void SetUp() override {
    g_probeCalls = 0;
    // Installing a probe returns the one before it, which TearDown puts back. The counts expected
    // by the tests start from zero each time, so when the tests share a process this call must
    // also clear an answer remembered from an earlier one.
    m_previous = CreatorDimension::SetFaceProbe(&countingProbe);
  }
  void TearDown() override { CreatorDimension::SetFaceProbe(m_previous); }

  //! A program dimension style named `name` whose text style has the TrueType face `face` (no text style
  //! when `face` is null), paired with a kit style of DIMSCALE 4.
  void addStyle(const XCHAR* name, const XCHAR* face) {
    KcDbObjectId textStyle;
    // The text style is made first, because the dimension style needs its id. Without a face the
    // dimension style gets no text style of its own, so there is no face name to check.
    if (face) {
      KcDbSymbolTablePointer<KcDbTextStyleTable> texts(m_db.get(), KcDb::kForWrite);
      auto* record = new KcDbTextStyleTableRecord();
      record->setName(name);
      record->setFont(face, false, false, 134, 2);
      // A failed assertion in a helper leaves only the helper, not the test. The style would then
      // be missing from m_styles.
      ASSERT_EQ(texts->add(textStyle, record), Kcad::eOk);
      record->close();
    }
    KcDbSymbolTablePointer<KcDbDimStyleTable> styles(m_db.get(), KcDb::kForWrite);
    auto* style = new KcDbDimStyleTableRecord();
    style->setName(name);
    if (face) {
      style->setDimtxsty(textStyle);
    }
    KcDbObjectId id;
    ASSERT_EQ(styles->add(id, style), Kcad::eOk);
    style->close();
    // The position in this list is what writeScales() uses to pair the style with its kit style.
    m_styles.push_back(id);
  }

  // A null style id is allowed and is used by one of the tests.
  void addDimension(const KcDbObjectId& style) {
    auto* d = new KcDbAlignedDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0));
    d->setDimensionStyle(style);
    kvtest::appendEntity(m_db->modelSpace(), d);
  }

  //! DIMSCALE of each written kit dimension; program style i is paired with a kit style of DIMSCALE 4.
  std::vector<double> writeScales() {
    // Every call writes into a new kit database, so a test can write the same drawing twice and
    // compare the outcomes.
    OdDbDatabasePtr back = bridgetest::newKitDatabase();
    std::vector<OdDbObjectId> kitStyles;
    {
      OdDbSymbolTablePtr table = back->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
      for (std::size_t i = 0; i < m_styles.size(); ++i) {
        OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
        style->setName(OdString(CString(u"S") + CString::FromUtf8(std::to_string(i).c_str())));
        // The scale 4 makes the result readable: a dimension that reports 4 takes the value from
        // its style, while one that reports 1 was given that scale by the converter.
        style->setDimscale(4.0);
        kitStyles.push_back(table->add(style.get()));
      }
    }
    // An expectation, not an assertion, since this function returns a value; the scales are
    // collected even after a failed write.
    EXPECT_TRUE(write(back.get(), [&](KvOptDatabase& transfer) {
      for (std::size_t i = 0; i < m_styles.size(); ++i) {
        transfer.pair(KvOptDatabase::kDimStyles).add(kitStyles[i], m_styles[i]);
      }
    }));
    std::vector<double> scales;
    OdDbBlockTableRecordPtr space = back->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      scales.push_back(OdDbDimension::cast(it->entity())->dimscale());
    }
    return scales;
  }

  CreatorDimension::FaceProbe m_previous = nullptr;
  std::vector<KcDbObjectId> m_styles;
};

}  // namespace

// Four dimensions are written with one style each. The first two name the face, in different case,
// and come back as 1; the other two keep the 4 of their kit style. The scales are listed in the
// order in which the dimensions were added.
TEST_F(DimensionFontCheck, WithoutTheFangSongFaceTheScaleIsWrittenAsOneAndTheSystemIsAskedOnce) {
  g_probeAnswer = false;
  addStyle(u"FangSong", u"FangSong_GB2312");
  addStyle(u"MixedCase", u"fangsong_GB2312");
  addStyle(u"Other", u"SimSun");
  addStyle(u"NoTextStyle", nullptr);
  for (const KcDbObjectId& style : m_styles) {
    addDimension(style);
  }
  EXPECT_EQ(writeScales(), (std::vector<double>{1.0, 1.0, 4.0, 4.0}));
  // The probe says no to the first name, so the second one is tried as well, which makes two
  // calls. The second dimension with this face adds none.
  EXPECT_EQ(g_probeCalls, 2);  // both names of the face, once
  EXPECT_EQ(writeScales(), (std::vector<double>{1.0, 1.0, 4.0, 4.0}));
  EXPECT_EQ(g_probeCalls, 2);  // the answer holds for the process
}

// The face is written in capitals here, so the name must again match whatever its case.
TEST_F(DimensionFontCheck, WithTheFaceInstalledTheScaleIsNotTouched) {
  g_probeAnswer = true;
  addStyle(u"FangSong", u"FANGSONG_GB2312");
  addDimension(m_styles[0]);
  EXPECT_EQ(writeScales(), (std::vector<double>{4.0}));
  // The first name is already answered with yes, so the second one is not asked for.
  EXPECT_EQ(g_probeCalls, 1);
}

// The probe may cost a search through the system's fonts, so it must not run for a different face,
// for a style without a text style or for a dimension added without a style.
TEST_F(DimensionFontCheck, StylesWithoutTheFaceNeverAskTheSystem) {
  addStyle(u"Other", u"SimSun");
  addStyle(u"NoTextStyle", nullptr);
  addDimension(m_styles[0]);
  addDimension(m_styles[1]);
  addDimension(KcDbObjectId());
  // Only the number of written dimensions is checked, as the point here is the count of probe
  // calls below.
  EXPECT_EQ(writeScales().size(), 3u);
  EXPECT_EQ(g_probeCalls, 0);
}

// Three radial dimensions without blocks are enough here, since the test looks only at the ids:
// those that the transfer recorded against those that model space holds.
TEST_F(DimensionConvert, EveryWrittenDimensionIsAppendedAndRecordedOnce) {
  for (int i = 0; i < 3; ++i) {
    kvtest::appendEntity(m_db->modelSpace(),
                         new KcDbRadialDimension(KcGePoint3d(i, 0, 0), KcGePoint3d(i + 5, 0, 0), 1.0));
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  std::vector<OdDbObjectId> recorded;
  // The list is copied out inside `look`, as the transfer is gone once write() returns.
  ASSERT_TRUE(write(back.get(), {}, [&](KvOptDatabase& transfer) { recorded = transfer.writtenDimensions(); }));
  std::vector<OdDbObjectId> owned;
  OdDbBlockTableRecordPtr space = back->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    owned.push_back(it->objectId());
  }
  ASSERT_EQ(owned.size(), 3u);
  // Sets ignore order and repeats, so this shows only that both sides hold the same ids. The size
  // check below completes it: three entries for three different ids leave no room for a duplicate.
  EXPECT_EQ(std::set<OdDbObjectId>(recorded.begin(), recorded.end()),
            std::set<OdDbObjectId>(owned.begin(), owned.end()));
  EXPECT_EQ(recorded.size(), 3u);
}
