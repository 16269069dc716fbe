// Group chains of whole objects: oddbEntGet against the groups the DXF writer's ASCII output holds for the
// same object (parsed here on its own), the application patterns of the extended data, and oddbEntMod
// reading a changed chain back (a field, one application's data, a layout name the kit's check refuses).
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbEntGet.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class EntGetTest : public ::testing::Test {
 protected:
  void SetUp() override { odrxInitialize(&system); }
  void TearDown() override { odrxUninitialize(); }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

struct AsciiGroup {
  int code;
  std::string value;
};

std::string asciiFile(OdDbDatabase* db) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), OdDb::kDxf, db->version());
  return std::string(stream->data().begin(), stream->data().end());
}

std::vector<AsciiGroup> asciiGroups(const std::string& file) {
  std::vector<AsciiGroup> groups;
  std::istringstream in(file);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    groups.push_back({std::atoi(code.c_str()), value});
  }
  return groups;
}

//! The groups of the object with handle `hex` in the file, from its group 0 to its extended data.
std::vector<AsciiGroup> groupsOfObject(const std::vector<AsciiGroup>& all, const std::string& hex) {
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    if (all[i].code != 0 || (all[i + 1].code != 5 && all[i + 1].code != 105) || all[i + 1].value != hex) continue;
    std::vector<AsciiGroup> out{all[i]};
    for (std::size_t j = i + 1; j < all.size() && all[j].code != 0 && all[j].code < 1000; ++j) out.push_back(all[j]);
    return out;
  }
  return {};
}

bool isPointCode(int c) { return (c >= 10 && c <= 18) || (c >= 110 && c <= 112) || c == 210; }
bool isRealCode(int c) { return (c >= 38 && c <= 59) || (c >= 140 && c <= 149) || (c >= 460 && c <= 469); }
bool isReferenceCode(int c) { return (c >= 330 && c <= 369) || (c >= 390 && c <= 399) || c == 480 || c == 481; }
bool isHandleCode(int c) { return c == 5 || c == 105 || (c >= 320 && c <= 329); }
bool isIntegerCode(int c) {
  return (c >= 60 && c <= 99) || (c >= 160 && c <= 179) || (c >= 270 && c <= 299) || (c >= 370 && c <= 389) ||
         (c >= 400 && c <= 409) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459);
}

std::string hexOf(std::uint64_t h) {
  char b[24];
  std::snprintf(b, sizeof b, "%llX", static_cast<unsigned long long>(h));
  return b;
}

//! Compares the chain (after its −1 node, up to −3) with the file's groups, merging the y and z groups of
//! points into their x group as the chain does.
void expectChainIsGroups(const OdResBuf* chain, const std::vector<AsciiGroup>& groups, OdDbDatabase* db) {
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->restype(), -1);
  const OdResBuf* rb = chain->next().get();
  for (std::size_t i = 0; i < groups.size(); ++i, rb = rb->next().get()) {
    const AsciiGroup& g = groups[i];
    SCOPED_TRACE("group " + std::to_string(i) + " code " + std::to_string(g.code) + " value " + g.value);
    ASSERT_NE(rb, nullptr);
    ASSERT_EQ(rb->restype(), g.code);
    if (isPointCode(g.code)) {
      double xyz[3] = {std::strtod(g.value.c_str(), nullptr), 0.0, 0.0};
      for (int k = 1; k <= 2 && i + 1 < groups.size() && groups[i + 1].code == g.code + 10 * k; ++k) {
        xyz[k] = std::strtod(groups[++i].value.c_str(), nullptr);
      }
      EXPECT_EQ(rb->getPoint3d(), OdGePoint3d(xyz[0], xyz[1], xyz[2]));
    } else if (isRealCode(g.code)) {
      EXPECT_EQ(rb->getDouble(), std::strtod(g.value.c_str(), nullptr));
    } else if (isIntegerCode(g.code)) {
      EXPECT_EQ(rb->getInt64(), std::strtoll(g.value.c_str(), nullptr, 10));
    } else if (isHandleCode(g.code)) {
      EXPECT_EQ(hexOf(rb->getHandle().value()), g.value);
    } else if (isReferenceCode(g.code)) {
      const OdDbObjectId id = rb->getObjectId(db);
      EXPECT_EQ(hexOf(id.isNull() ? 0 : id.getHandle().value()), g.value);
      EXPECT_EQ(id.database(), id.isNull() ? nullptr : db);
    } else if (g.code >= 310 && g.code <= 319) {
      const OdBinaryData& data = rb->getBinaryChunk();
      std::string hex;
      for (unsigned k = 0; k < data.size(); ++k) hex += hexOf(data[k] >> 4) + hexOf(data[k] & 15);
      EXPECT_EQ(hex, g.value);
    } else {
      EXPECT_EQ(std::string(rb->getString().toUtf8().view()), g.value);
    }
  }
  EXPECT_TRUE(rb == nullptr || rb->restype() == -3);
}

//! One line per node, for comparing chains.
std::string render(const OdResBuf* chain, OdDbDatabase* db) {
  std::string out;
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    const int c = rb->restype();
    out += std::to_string(c) + " ";
    if (c == -1 || isReferenceCode(c)) {
      const OdDbObjectId id = rb->getObjectId(db);
      out += hexOf(id.isNull() ? 0 : id.getHandle().value());
    } else if (c == -3) {
    } else if (isPointCode(c) || (c >= 1010 && c <= 1013)) {
      const OdGePoint3d& p = rb->getPoint3d();
      out += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    } else if (isRealCode(c) || (c >= 1040 && c <= 1042)) {
      out += std::to_string(rb->getDouble());
    } else if (isIntegerCode(c) || c == 1070 || c == 1071) {
      out += std::to_string(rb->getInt64());
    } else if (isHandleCode(c) || c == 1005) {
      out += hexOf(rb->getHandle().value());
    } else if (c >= 310 && c <= 319) {
      out += std::to_string(rb->getBinaryChunk().size()) + " bytes";
    } else {
      out += std::string(rb->getString().toUtf8().view());
    }
    out += "\n";
  }
  return out;
}

//! Layer "Walls", colour 3 and linetype scale 2 on an entity, as the fixture's drawn entities carry them.
void dress(OdDbObjectId id) {
  OdDbEntityPtr e = id.safeOpenObject(OdDb::kForWrite);
  OdDbSymbolTablePtr layers = e->database()->getLayerTableId().safeOpenObject();
  e->setLayer(layers->getAt(u"Walls"));
  e->setColorIndex(3);
  e->setLinetypeScale(2.0);
}

OdDbObjectId firstOfClass(OdDbDatabase* db, OdRxClass* cls) {
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  for (const OdDbObjectId& id : model->entityIds()) {
    if (id.openObject()->isA() == cls) return id;
  }
  return OdDbObjectId();
}

void registerApp(OdDbDatabase* db, const OdString& name) {
  OdDbSymbolTablePtr apps = db->getRegAppTableId().safeOpenObject(OdDb::kForWrite);
  if (apps->has(name)) return;
  OdDbRegAppTableRecordPtr r = OdDbRegAppTableRecord::createObject();
  r->setName(name);
  apps->add(r.get());
}

//! Extended data of one application: 1001 name, 1000 text, 1070 number.
OdResBufPtr appData(const OdString& app, const OdString& text, OdInt16 number) {
  OdResBufPtr head = OdResBuf::newRb(1001, app);
  OdResBufPtr t = OdResBuf::newRb(1000, text);
  OdResBufPtr n = OdResBuf::newRb(1070);
  n->setInt16(number);
  head->setNext(t.get());
  t->setNext(n.get());
  return head;
}

std::vector<std::string> appsAfterXDataMarker(const OdResBuf* chain) {
  std::vector<std::string> apps;
  bool xdata = false;
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    if (rb->restype() == -3) {
      EXPECT_FALSE(xdata) << "two -3 nodes";
      xdata = true;
    } else if (xdata && rb->restype() == 1001) {
      apps.push_back(std::string(rb->getString().toUtf8().view()));
    }
  }
  return apps;
}

// The chain of each kind is the writer's groups for that object, in every written version; read back
// unchanged it leaves the object as it was (its chain again the same).
TEST_F(EntGetTest, ChainIsTheWrittenGroupsAndReadsBackUnchanged) {
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1032}) {
    OdDbDatabasePtr db = KitFixtures::dictionaries(host);
    db->setOriginalFileVersion(version);
    OdDbPolylinePtr pl = OdDbPolyline::createObject();
    pl->addVertexAt(0, OdGePoint2d(0, 0), 0.5);
    pl->addVertexAt(1, OdGePoint2d(3, 1.25));
    pl->addVertexAt(2, OdGePoint2d(-1, 4));
    pl->setClosed(true);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(pl.get());
    OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject();
    OdDbDictionaryPtr app = OdDbDictionary::cast(nod->getAt(u"KV_APP", OdDb::kForRead));
    OdDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject();
    const std::pair<const char*, OdDbObjectId> objects[] = {
        {"line", firstOfClass(db.get(), OdDbLine::desc())},
        {"circle", firstOfClass(db.get(), OdDbCircle::desc())},
        {"text", firstOfClass(db.get(), OdDbText::desc())},
        {"lwpolyline", pl->objectId()},
        {"layer", layers->getAt(u"Walls")},
        {"dictionary", app->objectId()},
        {"xrecord", app->getAt(u"SETTINGS")},
    };
    dress(pl->objectId());  // the fixture's line, circle and text carry these already
    const std::vector<AsciiGroup> file = asciiGroups(asciiFile(db.get()));
    for (const auto& [kind, id] : objects) {
      SCOPED_TRACE(std::string(kind) + " version " + std::to_string(version));
      ASSERT_FALSE(id.isNull());
      const std::vector<AsciiGroup> groups = groupsOfObject(file, hexOf(id.getHandle().value()));
      ASSERT_GT(groups.size(), 3u);
      OdResBufPtr chain = oddbEntGet(id, u"*");
      if (std::getenv("KV_SHOW_CHAINS")) std::printf("%s\n%s\n", kind, render(chain.get(), db.get()).c_str());
      expectChainIsGroups(chain.get(), groups, db.get());
      EXPECT_EQ(chain->getObjectId(db.get()), id);
      ASSERT_EQ(oddbEntMod(id, chain.get()), eOk);
      EXPECT_EQ(render(oddbEntGet(id, u"*").get(), db.get()), render(chain.get(), db.get()));
    }
  }
}

// Which applications' data follow −3: "*" every one, "" none, wildcards ignoring case, no match none.
TEST_F(EntGetTest, ApplicationPatternsChooseTheExtendedData) {
  OdDbDatabasePtr db = KitFixtures::entities(host);
  const OdDbObjectId line = firstOfClass(db.get(), OdDbLine::desc());
  const char16_t* const apps[] = {u"ACAD", u"ACME", u"ABC", u"AXC", u"KV_TEST"};
  OdDbObjectPtr o = line.safeOpenObject(OdDb::kForWrite);
  for (const char16_t* name : apps) {
    registerApp(db.get(), name);
    o->setXData(appData(name, u"v", 1).get());
  }
  struct Case {
    const char16_t* pattern;
    std::vector<std::string> apps;
  };
  const Case cases[] = {
      {u"*", {"ACAD", "ACME", "ABC", "AXC", "KV_TEST"}},
      {u"", {}},
      {u"AC*", {"ACAD", "ACME"}},
      {u"A?C", {"ABC", "AXC"}},
      {u"kv_t*", {"KV_TEST"}},
      {u"*C", {"ABC", "AXC"}},
      {u"NONE*", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(OdString(c.pattern).toUtf8().view()));
    OdResBufPtr chain = oddbEntGet(line, c.pattern);
    EXPECT_EQ(appsAfterXDataMarker(chain.get()), c.apps);
    // Each chosen application's data is whole: its text and number follow its name.
    int items = 0;
    bool xdata = false;
    for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
      xdata = xdata || rb->restype() == -3;
      if (xdata && (rb->restype() == 1000 || rb->restype() == 1070)) ++items;
    }
    EXPECT_EQ(items, static_cast<int>(2 * c.apps.size()));
  }
}

// A changed chain read back: the end point moves, the layer changes by name, the data of one application
// is replaced and the others keep theirs.
TEST_F(EntGetTest, EntModChangesFieldsAndReplacesOneApplication) {
  OdDbDatabasePtr db = KitFixtures::entities(host);
  const OdDbObjectId line = firstOfClass(db.get(), OdDbLine::desc());
  OdDbLinePtr l = line.safeOpenObject(OdDb::kForWrite);
  for (const char16_t* name : {u"ACME", u"ABC"}) {
    registerApp(db.get(), name);
    l->setXData(appData(name, u"old", 1).get());
  }
  OdResBufPtr chain = oddbEntGet(line, u"ABC");
  for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
    if (rb->restype() == 11) rb->setPoint3d(OdGePoint3d(9, 8, 7));
    if (rb->restype() == 8) rb->setString(u"Hidden");
    if (rb->restype() == 62) rb->setInt16(5);
    if (rb->restype() == 1000) rb->setString(u"new");
    if (rb->restype() == 1070) rb->setInt16(42);
  }
  ASSERT_EQ(oddbEntMod(line, chain.get()), eOk);
  EXPECT_EQ(l->endPoint(), OdGePoint3d(9, 8, 7));
  EXPECT_EQ(l->startPoint(), OdGePoint3d(1, 1, 0));
  EXPECT_EQ(l->layerId(), OdDbSymbolTablePtr(db->getLayerTableId().safeOpenObject())->getAt(u"Hidden"));
  EXPECT_EQ(l->color().colorIndex(), 5);
  EXPECT_EQ(l->linetypeScale(), 2.0);
  EXPECT_EQ(render(l->xData(u"ABC").get(), db.get()), "1001 ABC\n1000 new\n1070 42\n");
  EXPECT_EQ(render(l->xData(u"ACME").get(), db.get()), "1001 ACME\n1000 old\n1070 1\n");
  // An application named with no items after −3 loses its data.
  OdResBufPtr drop = oddbEntGet(line, OdString());
  drop->last()->setNext(OdResBuf::newRb(-3).get());
  drop->last()->setNext(OdResBuf::newRb(1001, OdString(u"ACME")).get());
  ASSERT_EQ(oddbEntMod(line, drop.get()), eOk);
  EXPECT_TRUE(l->xData(u"ACME").isNull());
  EXPECT_FALSE(l->xData(u"ABC").isNull());
}

// An attribute definition's lock on its position travels in the chain of a drawing whose version holds it
// (280, taken back as the chain says); the chain of an older drawing has no place for it, and the definition
// keeps its own.
TEST_F(EntGetTest, EntModKeepsALockTheChainCannotCarry) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
  def->setDatabaseDefaults(db.get());
  def->setTag(u"NUMBER");
  def->setLockPositionInBlock(true);
  const OdDbObjectId id =
      OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(def.get());
  const auto lockNode = [](const OdResBufPtr& chain) {
    OdResBuf* found = nullptr;
    for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get())
      if (rb->restype() == 280) found = rb;  // the last 280: the version number comes first
    return found;
  };
  for (OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1032}) {
    SCOPED_TRACE(static_cast<int>(version));
    db->setOriginalFileVersion(version);
    OdResBufPtr chain = oddbEntGet(id, OdString());
    OdResBuf* lock = lockNode(chain);
    ASSERT_EQ(lock != nullptr, version == OdDb::vAC1032);
    ASSERT_EQ(oddbEntMod(id, chain.get()), eOk);
    EXPECT_TRUE(def->lockPositionInBlock());
    if (!lock) continue;
    lock->setInt16(0);
    ASSERT_EQ(oddbEntMod(id, chain.get()), eOk);
    EXPECT_FALSE(def->lockPositionInBlock());
  }
}

// An xrecord's data is what its chain holds after the marker "AcDbXrecord": one node changed, or none.
TEST_F(EntGetTest, EntModReplacesTheDataOfAnXrecord) {
  OdDbDatabasePtr db = KitFixtures::dictionaries(host);
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject();
  OdDbDictionaryPtr app = OdDbDictionary::cast(nod->getAt(u"KV_APP", OdDb::kForRead));
  const OdDbObjectId id = app->getAt(u"SETTINGS");
  OdDbXrecordPtr x = id.safeOpenObject();
  OdResBufPtr chain = oddbEntGet(id, OdString());
  for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
    if (rb->restype() == 40) rb->setDouble(0.125);
  }
  ASSERT_EQ(oddbEntMod(id, chain.get()), eOk);
  EXPECT_EQ(render(x->rbChain().get(), db.get()), "1 scale\n40 0.125000\n70 3\n");
  // Cut after the marker and the merge style: no data is left.
  for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
    if (rb->restype() == 280) rb->setNext(nullptr);
  }
  ASSERT_EQ(oddbEntMod(id, chain.get()), eOk);
  EXPECT_TRUE(x->rbChain().isNull());
}

// A layout takes a name through its chain that its own setter refuses (the bridge's repair of names).
TEST_F(EntGetTest, EntModPutsInALayoutNameTheSetterRefuses) {
  OdDbDatabasePtr db = KitFixtures::dictionaries(host);
  OdDbDictionaryPtr layouts = db->getLayoutDictionaryId().safeOpenObject();
  OdDbObjectId id;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    if (it->name() != OdString(u"Model")) id = it->objectId();
  }
  OdDbLayoutPtr layout = id.safeOpenObject(OdDb::kForWrite);
  const OdString refused(u"Plan<1>");
  EXPECT_THROW(layout->setLayoutName(refused), OdError);
  OdResBufPtr chain = oddbEntGet(id, OdString());
  bool inLayout = false;
  for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
    if (rb->restype() == 100) inLayout = rb->getString() == OdString(u"AcDbLayout");
    if (inLayout && rb->restype() == 1) {
      rb->setString(refused);
      break;
    }
  }
  ASSERT_TRUE(inLayout);
  ASSERT_EQ(oddbEntMod(id, chain.get()), eOk);
  EXPECT_EQ(layout->getLayoutName(), refused);
}

// Chains that do not fit the object are refused and change nothing.
TEST_F(EntGetTest, EntModRefusesChainsOfOtherObjects) {
  OdDbDatabasePtr db = KitFixtures::entities(host);
  const OdDbObjectId line = firstOfClass(db.get(), OdDbLine::desc());
  const OdDbObjectId circle = firstOfClass(db.get(), OdDbCircle::desc());
  const std::string before = render(oddbEntGet(line, u"*").get(), db.get());
  OdResBufPtr circleChain = oddbEntGet(circle, OdString());
  circleChain = circleChain->next();  // without its −1 node
  EXPECT_EQ(oddbEntMod(line, circleChain.get()), eNotThatKindOfClass);
  OdResBufPtr other = oddbEntGet(circle, OdString());
  EXPECT_EQ(oddbEntMod(line, other.get()), eInvalidInput);
  OdResBufPtr odd = oddbEntGet(line, OdString());
  odd->last()->setNext(OdResBuf::newRb(OdResBuf::kRtLong).get());
  EXPECT_EQ(oddbEntMod(line, odd.get()), eInvalidResBuf);
  EXPECT_EQ(render(oddbEntGet(line, u"*").get(), db.get()), before);
  EXPECT_TRUE(oddbEntGet(OdDbObjectId(), u"*").isNull());
}

}  // namespace
