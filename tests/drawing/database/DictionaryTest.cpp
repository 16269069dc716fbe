// Dictionaries: names compared upper-cased, anonymous names, setAt's refusals, removal that leaves
// the object alone, opening entries, the iterator over live entries, the record, the class tree
// entries, and the extension dictionary of an object.
#include "tests/drawing/document/ObjectLayerTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbDictionaryIteratorImp.h"
#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbFilter.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KcDbObjectPointer.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace obtest {
namespace {

std::u16string text(const XCHAR* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }
//! An ASCII name for test traces.
std::string ascii(const XCHAR* s) {
  std::string out;
  for (const char16_t c : text(s)) {
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return out;
}

class DictionaryTest : public ObjectLayerTest {
 protected:
  static void SetUpTestSuite() { ObjectLayerTest::SetUpTestSuite(); }
  void SetUp() override {
    ObjectLayerTest::SetUp();
    m_pDatabase = new KcDbDatabase(false);
    m_pDictionary = new KcDbDictionary();
    EXPECT_EQ(m_pDatabase->addKcDbObject(m_dictionaryId, m_pDictionary), Kcad::eOk);  // open for write
  }
  void TearDown() override {
    delete m_pDatabase;
    ObjectLayerTest::TearDown();
  }

  //! A new thing set into the dictionary under `name`, closed; its id.
  KcDbObjectId setClosed(const XCHAR* name) {
    Thing* thing = new Thing();
    KcDbObjectId id;
    EXPECT_EQ(m_pDictionary->setAt(name, thing, id), Kcad::eOk) << ascii(name);
    EXPECT_EQ(thing->close(), Kcad::eOk);
    return id;
  }
  Thing* open(const KcDbObjectId& id, KcDb::OpenMode mode = KcDb::kForWrite) {
    KcDbObject* object = nullptr;
    EXPECT_EQ(KvIdList::openObject(id, object, mode, false), Kcad::eOk);
    return static_cast<Thing*>(object);
  }
  void eraseObject(const KcDbObjectId& id) {
    KcDbObject* object = nullptr;
    ASSERT_EQ(KvIdList::openObject(id, object, KcDb::kForWrite, false), Kcad::eOk);
    object->erase(true);
    object->close();
  }
  //! The names the iterator visits, from a new iterator.
  std::vector<std::u16string> visitedNames() const {
    std::vector<std::u16string> names;
    std::unique_ptr<KcDbDictionaryIterator> it(m_pDictionary->newIterator());
    for (; !it->done(); it->next()) {
      names.push_back(text(it->name()));
    }
    return names;
  }

  KcDbDatabase* m_pDatabase = nullptr;
  KcDbDictionary* m_pDictionary = nullptr;
  KcDbObjectId m_dictionaryId;
};

TEST_F(DictionaryTest, EntriesAreFoundWhateverTheLetterCase) {
  Thing* thing = new Thing();
  KcDbObjectId id;
  ASSERT_EQ(m_pDictionary->setAt(u"layout1", thing, id), Kcad::eOk);
  // The object joined the dictionary's database, owned by the dictionary and left open for write.
  EXPECT_EQ(thing->objectId(), id);
  EXPECT_EQ(thing->database(), m_pDatabase);
  EXPECT_EQ(thing->ownerId(), m_dictionaryId);
  EXPECT_TRUE(thing->isWriteEnabled());
  thing->close();

  for (const XCHAR* name : {u"LAYOUT1", u"Layout1", u"layout1"}) {
    KcDbObjectId found;
    EXPECT_EQ(m_pDictionary->getAt(name, found), Kcad::eOk) << ascii(name);
    EXPECT_EQ(found, id);
    EXPECT_TRUE(m_pDictionary->has(name));
  }
  EXPECT_TRUE(m_pDictionary->has(id));
  EXPECT_EQ(visitedNames(), std::vector<std::u16string>{u"LAYOUT1"});

  KcDbObjectId missing = id;
  EXPECT_EQ(m_pDictionary->getAt(u"layout2", missing), Kcad::eKeyNotFound);
  EXPECT_EQ(missing, id);  // untouched
  EXPECT_FALSE(m_pDictionary->has(u"layout2"));
  EXPECT_FALSE(m_pDictionary->has(KcDbObjectId::kNull));
}

TEST_F(DictionaryTest, SetAtRefusals) {
  const KcDbObjectId first = setClosed(u"Name");

  // The same name in other letters: refused, the object stays out of the database.
  auto second = std::make_unique<Thing>();
  KcDbObjectId id;
  EXPECT_EQ(m_pDictionary->setAt(u"NAME", second.get(), id), Kcad::eDuplicateKey);
  EXPECT_TRUE(second->isNewObject());
  EXPECT_TRUE(id.isNull());

  // An object that already has an id is refused even under a new name.
  Thing* inDatabase = open(first);
  EXPECT_EQ(m_pDictionary->setAt(u"Other", inDatabase, id), Kcad::eDuplicateKey);
  inDatabase->close();
  EXPECT_EQ(m_pDictionary->setAt(u"Other", nullptr, id), Kcad::eInvalidInput);
  EXPECT_EQ(visitedNames(), std::vector<std::u16string>{u"NAME"});

  // A dictionary outside a database cannot add objects, named or anonymous.
  KcDbDictionary loose;
  for (const XCHAR* name : {u"A", u""}) {
    EXPECT_EQ(loose.setAt(name, second.get(), id), Kcad::eNotInDatabase) << ascii(name);
    EXPECT_TRUE(second->isNewObject());
  }

  // A changing member of a closed dictionary fails the write check.
  m_pDictionary->close();
  EXPECT_THROW(m_pDictionary->setAt(u"B", second.get(), id), std::logic_error);
  EXPECT_TRUE(second->isNewObject());
}

TEST_F(DictionaryTest, AnonymousNamesFollowTheLargestNumberUsed) {
  struct Case {
    const char* what;
    std::vector<const XCHAR*> names;
    const XCHAR* expected;
  };
  const std::vector<Case> cases = {
      {"empty dictionary", {}, u"*U1"},
      {"a name that is no number is passed over", {u"*U3", u"*UX"}, u"*U4"},
      {"gaps are not filled; keys are upper-cased", {u"*u7", u"*U2"}, u"*U8"},
      {"the bare prefix and other names do not count", {u"*U", u"U5", u"X*U9"}, u"*U1"},
      {"negative, fractional and padded numbers", {u"*U-5", u"*U2.5", u"*U 6 "}, u"*U7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KcDbDictionary* dictionary = new KcDbDictionary();
    ASSERT_EQ(m_pDatabase->addKcDbObject(dictionary), Kcad::eOk);
    std::swap(dictionary, m_pDictionary);
    for (const XCHAR* name : c.names) {
      setClosed(name);
    }
    const KcDbObjectId id = setClosed(u"");
    KcDbObjectId found;
    EXPECT_EQ(m_pDictionary->getAt(c.expected, found), Kcad::eOk);
    EXPECT_EQ(found, id);
    std::swap(dictionary, m_pDictionary);
    dictionary->close();
  }
}

TEST_F(DictionaryTest, AnonymousNamesNeverOverflowIntoATakenName) {
  // Past the 32-bit range the numbers go on.
  setClosed(u"*U2147483647");
  const KcDbObjectId next = setClosed(u"");
  KcDbObjectId found;
  EXPECT_EQ(m_pDictionary->getAt(u"*U2147483648", found), Kcad::eOk);
  EXPECT_EQ(found, next);
  setClosed(u"*U9223372036854775806");
  EXPECT_TRUE(m_pDictionary->has(setClosed(u"")));
  EXPECT_TRUE(m_pDictionary->has(u"*U9223372036854775807"));

  // A number beyond 64 bits leaves no larger one: refused rather than wrapped onto a taken name.
  setClosed(u"*U99999999999999999999999");
  auto thing = std::make_unique<Thing>();
  KcDbObjectId id;
  EXPECT_EQ(m_pDictionary->setAt(u"", thing.get(), id), Kcad::eDuplicateKey);
  EXPECT_TRUE(thing->isNewObject());
  EXPECT_EQ(visitedNames().size(), 5u);
}

TEST_F(DictionaryTest, RemoveLeavesTheObjectAlone) {
  const KcDbObjectId a = setClosed(u"A");
  const KcDbObjectId b = setClosed(u"B");
  const KcDbObjectId c = setClosed(u"C");
  events().clear();

  EXPECT_EQ(m_pDictionary->remove(u"a"), Kcad::eOk);
  KcDbObjectId removed;
  EXPECT_EQ(m_pDictionary->remove(u"b", removed), Kcad::eOk);
  EXPECT_EQ(removed, b);
  EXPECT_EQ(m_pDictionary->remove(u"b"), Kcad::eInvalidInput);
  EXPECT_EQ(m_pDictionary->remove(b), Kcad::eInvalidInput);
  EXPECT_EQ(m_pDictionary->remove(KcDbObjectId::kNull), Kcad::eInvalidInput);
  EXPECT_FALSE(m_pDictionary->has(a));
  EXPECT_EQ(m_pDictionary->remove(c), Kcad::eOk);
  EXPECT_TRUE(visitedNames().empty());

  // Removed objects were neither opened, erased nor disowned.
  EXPECT_TRUE(events().empty());
  for (const KcDbObjectId& id : {a, b, c}) {
    Thing* thing = open(id, KcDb::kForRead);
    ASSERT_NE(thing, nullptr);
    EXPECT_FALSE(thing->isErased());
    EXPECT_EQ(thing->ownerId(), m_dictionaryId);
    thing->close();
  }
}

TEST_F(DictionaryTest, GetAtOpensTheEntry) {
  const KcDbObjectId live = setClosed(u"Live");
  const KcDbObjectId erased = setClosed(u"Erased");
  eraseObject(erased);

  KcDbObject* object = nullptr;
  ASSERT_EQ(m_pDictionary->getAt(u"LIVE", object, KcDb::kForWrite), Kcad::eOk);
  EXPECT_EQ(object->objectId(), live);
  EXPECT_TRUE(object->isWriteEnabled());
  // Already open for write, so a second write open fails like a missing name.
  KcDbObject* again = reinterpret_cast<KcDbObject*>(1);
  EXPECT_EQ(m_pDictionary->getAt(u"live", again, KcDb::kForWrite), Kcad::eKeyNotFound);
  EXPECT_EQ(again, nullptr);
  object->close();

  struct Case {
    const XCHAR* name;
    int mode;
  };
  for (const Case& c : {Case{u"Erased", KcDb::kForRead}, Case{u"Missing", KcDb::kForRead}, Case{u"Live", 5}}) {
    SCOPED_TRACE(ascii(c.name));
    EXPECT_EQ(m_pDictionary->getAt(c.name, object, static_cast<KcDb::OpenMode>(c.mode)), Kcad::eKeyNotFound);
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_EQ(stubOf(live)->m_nOpenState, KvIdStub::kClosed);
}

TEST_F(DictionaryTest, IteratorPassesOverErasedEntries) {
  const KcDbObjectId a = setClosed(u"A");
  const KcDbObjectId b = setClosed(u"B");
  const KcDbObjectId c = setClosed(u"C");
  const KcDbObjectId d = setClosed(u"D");
  eraseObject(a);
  eraseObject(c);

  std::unique_ptr<KcDbDictionaryIterator> it(m_pDictionary->newIterator());
  EXPECT_EQ(it->objectId(), b);  // starts on the first live entry
  KcDbObject* object = nullptr;
  ASSERT_EQ(it->getObject(object, KcDb::kForRead), Kcad::eOk);
  EXPECT_EQ(object->objectId(), b);
  object->close();
  EXPECT_TRUE(it->next());
  EXPECT_EQ(text(it->name()), u"D");
  EXPECT_EQ(it->objectId(), d);
  EXPECT_TRUE(it->next());
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->next());  // stays done
  EXPECT_EQ(it->name(), nullptr);
  EXPECT_TRUE(it->objectId().isNull());
  EXPECT_EQ(it->getObject(object, KcDb::kForRead), Kcad::eIteratorDone);
  EXPECT_EQ(object, nullptr);

  // setPosition does not pass over erased entries; opening one is refused as erased.
  EXPECT_TRUE(it->setPosition(c));
  EXPECT_EQ(text(it->name()), u"C");
  EXPECT_EQ(it->getObject(object, KcDb::kForRead), Kcad::eWasErased);
  EXPECT_FALSE(it->setPosition(KcDbObjectId::kNull));
  EXPECT_EQ(it->objectId(), c);  // unmoved
  EXPECT_FALSE(it->setPosition(m_dictionaryId));
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->rewind());
  EXPECT_EQ(it->objectId(), b);

  // The iterator reads the live entries: a new first entry shows after a rewind.
  const KcDbObjectId first = setClosed(u"0");
  it->rewind();
  EXPECT_EQ(it->objectId(), first);
  EXPECT_EQ(visitedNames(), (std::vector<std::u16string>{u"0", u"B", u"D"}));
}

TEST_F(DictionaryTest, RecordCarriesTheSettingsAndTheEntries) {
  for (const XCHAR* name : {u"X", u"Y", u"Z"}) {
    setClosed(name);
  }
  EXPECT_FALSE(m_pDictionary->isTreatElementsAsHard());
  EXPECT_EQ(m_pDictionary->mergeStyle(), KcDb::kDrcNotApplicable);
  m_pDictionary->setTreatElementsAsHard(true);
  m_pDictionary->setMergeStyle(KcDb::kDrcMangleName);

  KcDbDwgCopyFiler filer;
  ASSERT_EQ(m_pDictionary->dwgOut(&filer), Kcad::eOk);
  // Erased flag, treat-as-hard, merge style, the entry count and a name and id per entry.
  EXPECT_EQ(filer.tell(), 10);
  filer.seek(0, 0);
  KcDbDictionary copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  EXPECT_TRUE(copy.isTreatElementsAsHard());
  EXPECT_EQ(copy.mergeStyle(), KcDb::kDrcMangleName);
  EXPECT_TRUE(copy.has(u"X") && copy.has(u"Y") && copy.has(u"Z"));

  // The same through the class's creator.
  std::unique_ptr<KcRxObject> cloned(m_pDictionary->clone());
  KcDbDictionary* clone = KcDbDictionary::cast(cloned.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->isTreatElementsAsHard());
  EXPECT_EQ(clone->mergeStyle(), KcDb::kDrcMangleName);
  EXPECT_TRUE(clone->has(u"X"));
}

TEST_F(DictionaryTest, ClassTreeEntries) {
  struct Case {
    KcRxClass* cls;
    const XCHAR* parent;
    int number;
    bool creatable;
  };
  for (const Case& c :
       {Case{KcDbDictionary::desc(), u"KcDbObject", 17, true},
        Case{KcDbDictionaryIterator::desc(), u"KcRxObject", 27, false},
        Case{KcDbDictionaryIteratorImp::desc(), u"KcDbDictionaryIterator", 28, false},
        Case{KcDbGroup::desc(), u"KcDbObject", 88, true}, Case{KcDbFilter::desc(), u"KcDbObject", 99, false}}) {
    ASSERT_NE(c.cls, nullptr);
    SCOPED_TRACE(ascii(c.cls->name()));
    ASSERT_NE(c.cls->myParent(), nullptr);
    EXPECT_EQ(text(c.cls->myParent()->name()), c.parent);
    EXPECT_EQ(c.cls->GetFileId(), c.number);
    std::unique_ptr<KcRxObject> made(c.cls->create());
    EXPECT_EQ(made != nullptr, c.creatable);
    if (made) {
      EXPECT_EQ(made->isA(), c.cls);
    }
  }
  std::unique_ptr<KcDbDictionaryIterator> it(m_pDictionary->newIterator());
  EXPECT_TRUE(it->isKindOf(KcDbDictionaryIterator::desc()));
}

TEST_F(DictionaryTest, ExtensionDictionaryIsMadeOnce) {
  Thing* thing = new Thing();
  KcDbObjectId thingId;
  ASSERT_EQ(m_pDatabase->addKcDbObject(thingId, thing), Kcad::eOk);
  EXPECT_TRUE(thing->extensionDictionary().isNull());
  ASSERT_EQ(thing->createExtensionDictionary(), Kcad::eOk);
  const KcDbObjectId extension = thing->extensionDictionary();
  ASSERT_FALSE(extension.isNull());
  EXPECT_EQ(thing->createExtensionDictionary(), Kcad::eOk);
  EXPECT_EQ(thing->extensionDictionary(), extension);
  thing->close();

  // A closed dictionary of the object's database, owned by the object.
  EXPECT_EQ(stubOf(extension)->m_nOpenState, KvIdStub::kClosed);
  KcDbDictionary* dictionary = nullptr;
  ASSERT_EQ(kcdbOpenObject(dictionary, extension, KcDb::kForWrite), Kcad::eOk);
  EXPECT_EQ(dictionary->ownerId(), thingId);
  EXPECT_EQ(dictionary->database(), m_pDatabase);
  Thing* member = new Thing();
  KcDbObjectId entry;
  EXPECT_EQ(dictionary->setAt(u"", member, entry), Kcad::eOk);  // usable at once
  EXPECT_EQ(member->ownerId(), extension);
  member->close();
  dictionary->close();

  // An object outside a database gets none.
  Thing loose;
  EXPECT_EQ(loose.createExtensionDictionary(), Kcad::eNotInDatabase);
  EXPECT_TRUE(loose.extensionDictionary().isNull());
}

}  // namespace
}  // namespace obtest
