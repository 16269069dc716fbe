// The test objects of ObjectLayerTestKit.h.
#include "ObjectLayerTestKit.h"

#include "drawing/graphics/KcGiDrawable.h"
#include "drawing/startup/ArxBuiltInClasses.h"

namespace obtest {

// Gives the object-layer tests their observable side effects: a Thing's hooks append lines to one
// process-wide log, and the fixture empties that log and the destructor count before each test.
// The log is a function-local static, so it exists on first use from hooks and reactors alike. A
// test adds objects to its own id list, works on them and then compares the log in order.
std::vector<std::string>& events() {
  static std::vector<std::string> s_events;
  return s_events;
}

KCRX_DEFINE_MEMBERS(Thing, KcDbObject, KcRxFamily::create<Thing>)
KCRX_DEFINE_MEMBERS(Other, KcDbObject, KcRxFamily::create<Other>)

int Thing::s_deleted = 0;

Kcad::ErrorStatus Thing::dwgOutFields(KcDbDwgFiler* filer) const {
  // The base fields go first and a failure there ends the filing, so m_value is written only after
  // a complete base record. dwgInFields must keep the same order.
  const Kcad::ErrorStatus status = KcDbObject::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return filer->writeInt32(m_value);
}

Kcad::ErrorStatus Thing::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbObject::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return filer->readInt32(&m_value);
}

void Thing::openedForModify(const KcDbObject* dbObj) {
  // A hook fired by the object itself logs "thing:openedForModify"; one heard from another object
  // logs "thing<-:openedForModify".
  events().push_back(m_name + (dbObj == this ? "" : "<-") + ":openedForModify");
}
void Thing::unappended(const KcDbObject* dbObj) {
  events().push_back(m_name + (dbObj == this ? "" : "<-") + ":unappended");
}
void Thing::goodbye(const KcDbObject* dbObj) { events().push_back(m_name + (dbObj == this ? "" : "<-") + ":goodbye"); }
void Thing::erased(const KcDbObject* dbObj, bool erasing) {
  events().push_back(m_name + (dbObj == this ? "" : "<-") + (erasing ? ":erased" : ":unerased"));
}
void Thing::modified(const KcDbObject* dbObj) {
  events().push_back(m_name + (dbObj == this ? "" : "<-") + ":modified");
}
Kcad::ErrorStatus Thing::subClose() {
  events().push_back(m_name + ":objectClose");
  return Kcad::eOk;
}

void ObjectLayerTest::SetUpTestSuite() {
  ArxBuiltInClasses::registerAll();
  Thing::rxInit(nullptr, 0, nullptr);
  Other::rxInit(nullptr, 0, nullptr);
}

void ObjectLayerTest::SetUp() {
  m_savedSwitches = ArxData::current()->switches();
  m_pList = new KvIdList();
  events().clear();
  Thing::s_deleted = 0;
}

void ObjectLayerTest::TearDown() {
  delete m_pList;
  ArxData::current()->switches() = m_savedSwitches;
}

KcDbObjectId ObjectLayerTest::add(KcDbObject* object, KcDbHandleTable* table, KcDbHandle* handle) {
  KcDbObjectId id;
  // EXPECT rather than ASSERT, because ASSERT needs a function returning void.
  EXPECT_EQ(KvIdList::addObject(m_pList, object, table, handle, id), Kcad::eOk);
  return id;
}

KcDbObjectId ObjectLayerTest::addClosed(KcDbObject* object) {
  const KcDbObjectId id = add(object);
  EXPECT_EQ(object->close(), Kcad::eOk);
  return id;
}

}  // namespace obtest
