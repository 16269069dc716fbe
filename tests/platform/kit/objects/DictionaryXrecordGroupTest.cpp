// Dictionaries, xrecords and groups: anonymous group keys, xrecord chains (refused own-handle codes,
// references given as handle text), group members (order, erased members, refusals, reactors).
#include "KitObjectsTestSupport.h"

#include "kit/OdDbDictionary.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbXrecord.h"

using KitObjectsTest = KitDbTest;

TEST_F(KitObjectsTest, XrecordChainIsCopiedAndRefusesOwnHandleCodes) {
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
  OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
  nod->setAt(u"MY_DATA", xrecord);

  OdResBufPtr chain = OdResBuf::newRb(1, u"text");
  OdResBufPtr ref = OdResBuf::newRb(340);
  ref->setHandle(db->getLayerZeroId().getHandle());  // a reference given as a handle only
  chain->setNext(ref)->setNext(OdResBuf::newRb(40, 2.5));
  ASSERT_EQ(xrecord->setFromRbChain(chain), eOk);
  chain->setString(u"changed");  // the stored chain is a copy

  OdResBufPtr stored = xrecord->rbChain();
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(stored->getString(), OdString(u"text"));
  EXPECT_EQ(stored->next()->getObjectId(db), db->getLayerZeroId()) << "handle resolved once resident";
  EXPECT_DOUBLE_EQ(stored->next()->next()->getDouble(), 2.5);
  EXPECT_TRUE(stored->next()->next()->next().isNull());

  for (int code : {5, 105}) {
    OdResBufPtr bad = OdResBuf::newRb(1, u"a");
    bad->setNext(OdResBuf::newRb(code, u"1F"));
    EXPECT_EQ(xrecord->setFromRbChain(bad), eInvalidInput) << code;
    EXPECT_EQ(xrecord->rbChain()->getString(), OdString(u"text")) << "a refused chain leaves the old one";
  }
  EXPECT_EQ(xrecord->setFromRbChain(nullptr), eOk);
  EXPECT_TRUE(xrecord->rbChain().isNull());
  EXPECT_EQ(odErrorOf([&] { xrecord->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(6)); }), eOutOfRange);
}

TEST_F(KitObjectsTest, AnonymousGroupsGetNumberedKeys) {
  OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite));
  OdDbGroupPtr named = OdDbGroup::createObject();
  groups->setAt(u"*A1", named);  // a named group that happens to hold the first key
  OdDbGroupPtr first = OdDbGroup::createObject();
  first->setAnonymous();
  OdDbGroupPtr second = OdDbGroup::createObject();
  second->setAnonymous();
  const OdDbObjectId firstId = groups->setAt(u"*", first);
  const OdDbObjectId secondId = groups->setAt(u"", second);
  EXPECT_EQ(groups->nameAt(firstId), OdString(u"*A2"));
  EXPECT_EQ(groups->nameAt(secondId), OdString(u"*A3"));
  // A plain group without a key is refused like any other object.
  OdDbGroupPtr plain = OdDbGroup::createObject();
  EXPECT_EQ(odErrorOf([&] { groups->setAt(u"", plain); }), eInvalidInput);
  EXPECT_EQ(groups->numEntries(), 3u);
}

TEST_F(KitObjectsTest, GroupMembersKeepOrderAndSkipErased) {
  const OdDbObjectIdArray entities = appendTestEntities(db, db->getModelSpaceId(), 4);
  OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite));
  OdDbGroupPtr group = OdDbGroup::createObject();
  const OdDbObjectId groupId = groups->setAt(u"G", group);
  for (int i : {2, 0, 3, 0}) {
    group->append(entities[i]);
  }
  OdDbObjectIdArray members;
  group->allEntityIds(members);
  ASSERT_EQ(members.length(), 3u);
  EXPECT_EQ(members[0], entities[2]);
  EXPECT_EQ(members[1], entities[0]);
  EXPECT_EQ(members[2], entities[3]);
  EXPECT_TRUE(entities[0].safeOpenObject()->hasPersistentReactor(groupId));

  entities[0].safeOpenObject(OdDb::kForWrite)->erase();
  group->allEntityIds(members);
  EXPECT_EQ(members.length(), 2u);
  EXPECT_EQ(group->numEntities(), 2u);

  // Refusals: not an entity, null, another database's entity.
  EXPECT_EQ(odErrorOf([&] { group->append(db->getLayerZeroId()); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { group->append(OdDbObjectId()); }), eInvalidInput);
  OdDbDatabasePtr other = OdDbDatabase::create();
  const OdDbObjectIdArray foreign = appendTestEntities(other, other->getModelSpaceId(), 1);
  EXPECT_EQ(odErrorOf([&] { group->append(foreign[0]); }), eInvalidInput);

  // A group filled before it is resident links its members when it is stored.
  OdDbGroupPtr early = OdDbGroup::createObject();
  early->append(entities[1]);
  const OdDbObjectId earlyId = groups->setAt(u"EARLY", early);
  EXPECT_TRUE(entities[1].safeOpenObject()->hasPersistentReactor(earlyId));

  group->clear();
  EXPECT_EQ(group->numEntities(), 0u);
  EXPECT_FALSE(entities[2].safeOpenObject()->hasPersistentReactor(groupId));
}
