// Run-time classes: the protocol-extension walk, class creation and deletion codes, casts and reference
// counting of kit objects.
#include "kit/OdRxClass.h"

#include "KitTestSupport.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdError_NotThatKindOfClass.h"
#include "kit/OdRxDictionary.h"
#include "kit/OdStaticRxObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A three-class chain KitTestA ← KitTestB ← KitTestC, as the bridge's entity classes hang below OdDbEntity.
class KitTestA : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(KitTestA)
};
class KitTestB : public KitTestA {
  KIT_RX_DECLARE_MEMBERS(KitTestB)
};
// The one class of the chain that also declares creation, so the tests call createObject() on it,
// while objects of A and B come from makeObject.
class KitTestC : public KitTestB {
  KIT_RX_DECLARE_MEMBERS(KitTestC)
  KIT_RX_DECLARE_CREATE(KitTestC)

 public:
  ~KitTestC() override { ++destroyed; }
  void copyFrom(const OdRxObject* source) override {
    KitTestB::copyFrom(source);
    // static_cast checks nothing, so the base copyFrom must run first: a source of another class,
    // such as a KitTestA, has to be refused before value is read.
    value = static_cast<const KitTestC*>(source)->value;
  }
  // Counts the destructor runs of all KitTestC objects in the process, so a test that reads it has
  // to set it to zero first.
  static int destroyed;
  int value = 0;
};
int KitTestC::destroyed = 0;

// The protocol class whose extensions are looked up (the bridge's "EntityCreator").
class KitTestProtocol : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(KitTestProtocol)

 public:
  explicit KitTestProtocol(std::string tag) : name(std::move(tag)) {}
  std::string name;
};

KIT_RX_DEFINE_MEMBERS(KitTestA, OdRxObject)
KIT_RX_DEFINE_MEMBERS(KitTestB, KitTestA)
KIT_RX_DEFINE_CREATE_MEMBERS(KitTestC, KitTestB)
KIT_RX_DEFINE_MEMBERS(KitTestProtocol, OdRxObject)

class RxClassTest : public KitRuntimeTest {
 protected:
  void SetUp() override {
    // The runtime starts before any class is registered, and the chain goes in from root to leaf,
    // so each parent is there when its child names it.
    KitRuntimeTest::SetUp();
    KitTestA::rxInit();
    KitTestB::rxInit();
    KitTestC::rxInit();
    KitTestProtocol::rxInit();
  }
  // The test classes go with the class dictionary at odrxUninitialize.
};

// Plain objects of the chain (A and B have no constructor of their own).
template <class T>
OdSmartPtr<T> makeObject() {
  // Object declares no run-time class, so the result still reports T as its class; the tests
  // compare fromClass() with T's descriptor.
  class Object : public T {};
  return OdSmartPtr<T>(new Object);
}

TEST_F(RxClassTest, ProtocolExtensionIsTakenFromTheNearestClassOfTheChain) {
  // Each extension is named after the class it is attached to, so the table can state the expected
  // answer as text. They must outlive their attachments, which the delX loop ends after each case.
  OdStaticRxObject<KitTestProtocol> onA("A"), onB("B"), onC("C");
  KitTestProtocol* extensions[] = {&onA, &onB, &onC};
  OdRxClass* classes[] = {KitTestA::desc(), KitTestB::desc(), KitTestC::desc()};
  const OdRxObjectPtr objects[] = {makeObject<KitTestA>(), makeObject<KitTestB>(), KitTestC::createObject()};

  struct Case {
    const char* name;
    bool attached[3];      // extension on A, B, C
    const char* found[3];  // expected extension for an object of A, B, C ("" = none)
  };
  const Case cases[] = {
      {"middle only: found from the leaf and the middle, not from the root", {false, true, false}, {"", "B", "B"}},
      {"root and middle: the leaf takes the middle's", {true, true, false}, {"A", "B", "B"}},
      {"root and leaf: the middle falls back to the root", {true, false, true}, {"A", "A", "C"}},
      {"none", {false, false, false}, {"", "", ""}},
  };
  // In the third case A and C have extensions: an object of B finds none on its own class and goes
  // up to "A", while an object of C stops at "C" and never reaches the root.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) {
      if (c.attached[i]) {
        EXPECT_TRUE(classes[i]->addX(KitTestProtocol::desc(), extensions[i]).isNull());
      }
    }
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      OdRxObjectPtr found;
      // queryX returns a raw pointer that already carries a reference; attach takes that one over,
      // where a plain assignment would add another that nobody drops.
      found.attach(objects[i]->queryX(KitTestProtocol::desc()));
      const std::string expected = c.found[i];
      if (expected.empty()) {
        EXPECT_TRUE(found.isNull());
        try {
          objects[i]->x(KitTestProtocol::desc());
          ADD_FAILURE() << "x() without an extension must throw";
        } catch (const OdError_NotThatKindOfClass& error) {
          EXPECT_EQ(error.code(), eNotThatKindOfClass);
          // The error names the object's own class, not the root where the search ended.
          EXPECT_EQ(error.fromClass(), classes[i]);
          EXPECT_EQ(error.toClass(), KitTestProtocol::desc());
        }
      } else {
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(static_cast<KitTestProtocol*>(found.get())->name, expected);
        // The type-testing cast to the protocol class answers with the same extension (the bridge's way).
        OdSmartPtr<KitTestProtocol> cast = objects[i];
        EXPECT_EQ(cast.get(), found.get());
      }
    }
    // All three classes are cleared, also those without an extension, for which delX just returns
    // null. A leftover would make the next case's addX return it and fail the isNull check.
    for (OdRxClass* cls : classes) {
      cls->delX(KitTestProtocol::desc());
    }
  }
}

TEST_F(RxClassTest, QueryXOfAClassTheObjectBelongsToGivesTheObjectWithAReference) {
  OdSmartPtr<KitTestC> c = KitTestC::createObject();
  ASSERT_EQ(c->numRefs(), 1);
  OdRxObjectPtr same;
  same.attach(c->queryX(KitTestA::desc()));
  // The count goes from 1 to 2, one reference for c and one for same, although the query named the
  // base class A and not C.
  EXPECT_EQ(same.get(), c.get());
  EXPECT_EQ(c->numRefs(), 2);
}

TEST_F(RxClassTest, AddXRefusesAnExtensionOfAnotherClassAndReturnsTheReplacedOne) {
  OdStaticRxObject<KitTestProtocol> first("first"), second("second");
  OdSmartPtr<KitTestC> notAProtocol = KitTestC::createObject();
  EXPECT_THROW(KitTestB::desc()->addX(KitTestProtocol::desc(), notAProtocol.get()), OdError_NotThatKindOfClass);
  // The refusal comes before anything is stored, so B has no extension yet and the next addX has
  // nothing to return.
  EXPECT_TRUE(KitTestB::desc()->getX(KitTestProtocol::desc()).isNull());

  EXPECT_TRUE(KitTestB::desc()->addX(KitTestProtocol::desc(), &first).isNull());
  // A class holds one extension per protocol: storing second hands first back to the caller, and
  // delX then gives second.
  EXPECT_EQ(KitTestB::desc()->addX(KitTestProtocol::desc(), &second).get(), &first);
  EXPECT_EQ(KitTestB::desc()->delX(KitTestProtocol::desc()).get(), &second);
  EXPECT_TRUE(KitTestB::desc()->delX(KitTestProtocol::desc()).isNull());
}

TEST_F(RxClassTest, CreatingAnExistingClassGives313AndDeletingAnAbsentOneGives255) {
  OdRxClass* before = KitTestB::desc();
  try {
    KitTestB::rxInit();
    FAIL() << "a second rxInit must throw";
  } catch (const OdError& error) {
    EXPECT_EQ(static_cast<int>(error.code()), 313);
  }
  // The refused registration must leave the descriptor alone, since existing objects and casts
  // depend on that pointer.
  EXPECT_EQ(KitTestB::desc(), before);
  try {
    newOdRxClass(u"KitTestA", OdRxObject::desc());
    FAIL() << "newOdRxClass of a registered name must throw";
  } catch (const OdError& error) {
    EXPECT_EQ(static_cast<int>(error.code()), 313);
  }

  try {
    odrxDeleteClass(u"KitTestNoSuchClass");
    FAIL() << "deleting an absent class must throw";
  } catch (const OdError& error) {
    EXPECT_EQ(static_cast<int>(error.code()), 255);
  }
  // The bridge's cycle: create, delete, delete again (255), create anew.
  OdRxClass* creator = newOdRxClass(u"KitTestCreator", OdRxObject::desc());
  EXPECT_TRUE(odrxClassDictionary()->has(u"KitTestCreator"));
  odrxDeleteClass(u"KitTestCreator");
  EXPECT_FALSE(odrxClassDictionary()->has(u"KitTestCreator"));
  try {
    deleteOdRxClass(creator);  // no longer registered (the pointer is only compared)
    FAIL() << "deleting a deleted class must throw";
  } catch (const OdError& error) {
    EXPECT_EQ(static_cast<int>(error.code()), 255);
  }
  EXPECT_NE(newOdRxClass(u"KitTestCreator", OdRxObject::desc()), nullptr);
}

TEST_F(RxClassTest, DeletingAProtocolClassRemovesItsExtensionsEverywhere) {
  // A new class may be allocated where the deleted one was; it must not inherit stale extensions.
  OdStaticRxObject<KitTestProtocol> extension("B");
  KitTestB::desc()->addX(KitTestProtocol::desc(), &extension);
  const OdSmartPtr<OdRxClass> deleted(KitTestProtocol::desc());  // held, so the address stays unused
  KitTestProtocol::rxUninit();
  // The lookup uses the held pointer, because rxUninit has just removed the class behind
  // KitTestProtocol::desc().
  EXPECT_EQ(KitTestB::desc()->findX(deleted.get()), nullptr);
}

TEST_F(RxClassTest, TypeTestingCastThrowsAndCastGivesNull) {
  const OdRxObjectPtr a = makeObject<KitTestA>();
  const OdRxObjectPtr c = KitTestC::createObject();

  try {
    OdSmartPtr<KitTestB> b = a;
    FAIL() << "casting an A to a B must throw";
  } catch (const OdError_NotThatKindOfClass& error) {
    EXPECT_EQ(error.code(), eNotThatKindOfClass);
    EXPECT_EQ(error.fromClass(), KitTestA::desc());
    EXPECT_EQ(error.toClass(), KitTestB::desc());
  }
  // The same A-to-B mismatch that throws in the converting constructor gives null through cast(),
  // so callers of cast() must test the result.
  EXPECT_TRUE(KitTestB::cast(a).isNull());
  EXPECT_EQ(KitTestB::cast(c).get(), c.get());
  OdSmartPtr<KitTestB> fromC = c;
  EXPECT_EQ(fromC.get(), c.get());
  // A null pointer converts to any class without a throw; the error comes only when it is
  // dereferenced.
  OdSmartPtr<KitTestB> fromNull = OdRxObjectPtr();
  EXPECT_TRUE(fromNull.isNull());
  EXPECT_TRUE(KitTestB::cast(nullptr).isNull());

  try {
    fromNull->numRefs();
    FAIL() << "-> on a null pointer must throw";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNullObjectPointer);
  }
}

TEST_F(RxClassTest, LastReferenceDeletesAndStaticObjectsAreNeverDeleted) {
  KitTestC::destroyed = 0;
  {
    OdSmartPtr<KitTestC> first = KitTestC::createObject();
    OdRxObjectPtr second = first;
    EXPECT_EQ(first->numRefs(), 2);
    // detach empties first without dropping its reference, so the count stays 2. After second lets
    // go it is 1, and only raw stands for it until attach gives it an owner again.
    KitTestC* raw = first.detach();  // the reference moves to `raw`
    EXPECT_EQ(second->numRefs(), 2);
    second.release();
    EXPECT_EQ(KitTestC::destroyed, 0);
    OdSmartPtr<KitTestC> back;
    back.attach(raw);
    EXPECT_EQ(back->numRefs(), 1);
  }
  EXPECT_EQ(KitTestC::destroyed, 1);

  {
    OdStaticRxObject<KitTestC> onStack;
    {
      OdRxObjectPtr a(&onStack);
      OdRxObjectPtr b(a);
    }
    EXPECT_EQ(KitTestC::destroyed, 1);  // the pointers never deleted it
  }
  EXPECT_EQ(KitTestC::destroyed, 2);  // its own scope did

  // Releasing an object nobody holds is reported through the assertion hook, never a deletion.
  static int reports = 0;
  // The hook's lambda captures nothing, so it counts in a static, which keeps its value if the
  // test runs again in the same process.
  reports = 0;
  odSetAssertFunc([](const char*, const char*, int) { ++reports; });
  KitTestC* unowned = new KitTestC;
  unowned->release();
  // The hook is shared by the whole process, so it is taken out before other tests run.
  odSetAssertFunc(nullptr);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(KitTestC::destroyed, 2);
  // The reported release left the object alive and without an owner, so it has to be deleted by
  // hand.
  delete unowned;
}

TEST_F(RxClassTest, CloneUsesTheClassConstructorAndCopyFrom) {
  OdSmartPtr<KitTestC> c = KitTestC::createObject();
  c->value = 42;
  OdSmartPtr<KitTestC> copy = c->clone();
  ASSERT_FALSE(copy.isNull());
  EXPECT_NE(copy.get(), c.get());
  // A new object starts with value 0, so 42 shows that copyFrom ran after construction.
  EXPECT_EQ(copy->value, 42);
  EXPECT_TRUE(makeObject<KitTestA>()->clone().isNull());  // no constructor
  EXPECT_THROW(c->copyFrom(makeObject<KitTestA>()), OdError_NotThatKindOfClass);
}

}  // namespace
