// Path curves and stored paths through the registry on a small network: the walk from the start to
// the end point (end first, stopping at the first curve that reaches the end), a junction chosen by
// a scripted pick after a wrong one, curves that only pass the point or close on themselves left out,
// OSMODE back and block references unexploded after a cancel; paths stored by handle under names of
// any case, unknown names creating nothing.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/KvResultList.h"

#include <functional>

namespace {

class PathsTest : public ShowcaseFixture {
 protected:
  KcDbObjectId Line(double x1, double y1, double x2, double y2) { return Add(new KcDbLine({x1, y1, 0}, {x2, y2, 0})); }
  //! PigGetPath's answer while the script plays; the ids it gives in `ids`.
  bool GetPath(const std::function<void(KvScriptedInput&)>& script, std::vector<KcDbObjectId>& ids) {
    KvScriptedInput input(Doc());
    script(input);
    input.Install();
    KvResbuf none;
    KvResbuf result;
    const bool answer = Call(u"PigGetPath", none, result);
    input.Uninstall();
    ids.clear();
    for (int i = 0; i < result.GetCount(); ++i) {
      EXPECT_EQ(result.ItemDataType(i), -8000);
      ids.push_back(ResultId(result, i));
    }
    return answer;
  }
  static std::int32_t Osmode() {
    std::int32_t mode = 0;
    KvxDbgUtils::getSysVar(u"OSMODE", mode);
    return mode;
  }
  bool HasPathDictionary() const {
    KcDbDictionary* named = nullptr;
    if (Db().getNamedObjectsDictionary(named, KcDb::kForRead) != Kcad::eOk) {
      return false;
    }
    const bool has = named->has(u"PigDict");
    named->close();
    return has;
  }
  static bool Write(const XCHAR* name, const std::vector<KcDbObjectId>& ids) {
    KvResbuf arguments;
    arguments.AddString(name);
    for (const KcDbObjectId& id : ids) {
      AddId(arguments, id);
    }
    KvResbuf result;
    return Call(u"PigWritePath", arguments, result);
  }
  static bool Read(const XCHAR* name, std::vector<KcDbObjectId>& ids) {
    KvResbuf arguments;
    arguments.AddString(name);
    KvResbuf result;
    const bool answer = Call(u"PigReadPath", arguments, result);
    ids.clear();
    for (int i = 0; i < result.GetCount(); ++i) {
      ids.push_back(ResultId(result, i));
    }
    return answer;
  }
};

TEST_F(PathsTest, AChainComesBackFromTheEndToTheStart) {
  const KcDbObjectId a = Line(0, 0, 50, 0);
  const KcDbObjectId b = Line(50, 0, 50, 50);
  const KcDbObjectId c = Line(100, 50, 50.3, 50.2);  // drawn backwards, ending within 0.5
  const KcDbObjectId beyond = Line(100, 50, 150, 50);
  Line(-10, 0.2, 10, 0.2);  // passes the start without ending near it
  auto* ring = new KcDbPolyline();
  for (const KcGePoint2d& p : {KcGePoint2d(0, 0), KcGePoint2d(0, -20), KcGePoint2d(-20, -20)}) {
    ring->addVertexAt(ring->numVerts(), p);
  }
  ring->addVertexAt(ring->numVerts(), KcGePoint2d(0, 0.1));
  Add(ring);  // ends 0.1 apart: never on a path
  Kv::Regen(Doc()->KcApDoc());
  std::vector<KcDbObjectId> ids;
  ASSERT_TRUE(GetPath([](KvScriptedInput& s) { s.Type(u"0,0").Type(u"100.2,50"); }, ids));
  EXPECT_EQ(ids, (std::vector<KcDbObjectId>{c, b, a})) << "the curve at the end first, and no further";
  (void)beyond;
  EXPECT_FALSE(GetPath([](KvScriptedInput& s) { s.Type(u"0,0").Type(u"300,300"); }, ids)) << "no way there";
  EXPECT_TRUE(ids.empty());
}

TEST_F(PathsTest, AJunctionIsChosenByPickingOneOfItsCurves) {
  const KcDbObjectId a = Line(0, 0, 50, 0);
  Line(50, 0, 50, 60);
  const KcDbObjectId right = Line(50, 0, 110, 0);
  Kv::Regen(Doc()->KcApDoc());
  std::vector<KcDbObjectId> ids;
  // The arrows stand at the curves' middles, pointing down-left from (m + 10, m + 10): a pick of one is
  // refused with a message, then the right branch is picked.
  ASSERT_TRUE(GetPath([](KvScriptedInput& s) { s.Type(u"0,0").Type(u"110,0").Type(u"86,6").Type(u"95,0"); }, ids));
  EXPECT_EQ(ids, (std::vector<KcDbObjectId>{right, a}));
  EXPECT_TRUE(EntitiesOf<KcDbPolyline>().empty()) << "the arrows are gone";
  // Esc at the junction: no path, the arrows are gone all the same.
  EXPECT_FALSE(GetPath([](KvScriptedInput& s) { s.Type(u"0,0").Type(u"110,0").Esc(); }, ids));
  EXPECT_TRUE(EntitiesOf<KcDbPolyline>().empty());
}

TEST_F(PathsTest, ACancelLeavesOsmodeAndTheBlockReferences) {
  KvxDbgUtils::setSysVar(u"OSMODE", 0x201);
  const KcDbObjectId valve = kvtest::makeBlock(Db(), u"Valve");
  kvtest::appendEntity(valve, new KcDbLine({0, 0, 0}, {10, 0, 0}));
  Add(new KcDbBlockReference({0, 0, 0}, valve));
  Kv::Regen(Doc()->KcApDoc());
  std::vector<KcDbObjectId> ids;
  EXPECT_FALSE(GetPath([](KvScriptedInput& s) { s.Type(u"0,0").Esc(); }, ids));
  EXPECT_EQ(Osmode(), 0x201);
  EXPECT_EQ(EntitiesOf<KcDbBlockReference>().size(), 1u) << "nothing exploded before both points";
  // Both points given: the reference becomes its line, which the walk follows.
  ASSERT_TRUE(GetPath([](KvScriptedInput& s) { s.Type(u"0,0").Type(u"10,0"); }, ids));
  EXPECT_TRUE(EntitiesOf<KcDbBlockReference>().empty());
  EXPECT_EQ(ids, EntitiesOf<KcDbLine>());
  EXPECT_EQ(Osmode(), 0x201) << "back after a walk too";
}

TEST_F(PathsTest, ColoursTakeTheLowBytes) {
  const KcDbObjectId line = Line(0, 0, 10, 0);
  KvResbuf three;
  three.AddLong(1);
  three.AddLong(2);
  three.AddLong(3);
  KvResbuf result;
  EXPECT_FALSE(Call(u"PigModiyfPathColor", three, result));
  KvResbuf arguments;
  arguments.AddLong(300);
  arguments.AddLong(2);
  arguments.AddLong(3);
  AddId(arguments, line);
  arguments.AddString(u"no id");
  ASSERT_TRUE(Call(u"PigModiyfPathColor", arguments, result));
  KcDbObjectPointer<KcDbEntity> entity(line, KcDb::kForRead);
  EXPECT_TRUE(entity->color().isByColor());
  EXPECT_EQ(entity->color().red(), 44);
  EXPECT_EQ(entity->color().blue(), 3);
}

TEST_F(PathsTest, PathsAreStoredByHandleUnderNamesOfAnyCase) {
  const KcDbObjectId a = Line(0, 0, 10, 0);
  const KcDbObjectId b = Line(10, 0, 20, 0);
  std::vector<KcDbObjectId> ids;
  EXPECT_FALSE(Read(u"Route", ids)) << "never written";
  EXPECT_FALSE(HasPathDictionary()) << "reading makes nothing";
  ASSERT_TRUE(Write(u"Route", {b, a}));
  ASSERT_TRUE(Read(u"ROUTE", ids));
  EXPECT_EQ(ids, (std::vector<KcDbObjectId>{b, a}));
  EXPECT_TRUE(Write(u"route", {KcDbObjectId()})) << "no valid id: the record stays";
  ASSERT_TRUE(Read(u"Route", ids));
  EXPECT_EQ(ids, (std::vector<KcDbObjectId>{b, a}));
  // A handle the drawing does not know is passed by.
  {
    KcDbDictionary* named = nullptr;
    ASSERT_EQ(Db().getNamedObjectsDictionary(named, KcDb::kForRead), Kcad::eOk);
    KcDbObjectId dictionaryId;
    named->getAt(u"PigDict", dictionaryId);
    named->close();
    KcDbObjectPointer<KcDbDictionary> dictionary(dictionaryId, KcDb::kForRead);
    KcDbObjectId recordId;
    ASSERT_EQ(dictionary->getAt(u"ROUTE", recordId), Kcad::eOk);
    KcDbObjectPointer<KcDbXrecord> record(recordId, KcDb::kForWrite);
    resbuf* chain = nullptr;
    ASSERT_EQ(record->rbChain(&chain), Kcad::eOk);
    resbuf* last = chain;
    while (last->rbnext != nullptr) {
      last = last->rbnext;
    }
    last->rbnext = Kv::kcutBuildList(5005, u"FFFFFF", 1000, u"other", 0);
    record->setFromRbChain(*chain);
    Kv::kcutRelRb(chain);
  }
  ASSERT_TRUE(Read(u"Route", ids));
  EXPECT_EQ(ids, (std::vector<KcDbObjectId>{b, a}));
  KvResbuf empty;
  empty.AddString(u"");
  KvResbuf result;
  EXPECT_FALSE(Call(u"PigWritePath", empty, result));
  EXPECT_FALSE(Call(u"PigReadPath", empty, result));
}

}  // namespace
