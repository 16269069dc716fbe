// The registry dictionary: replacement hands the old object back, keys are exact, empty keys are
// refused, and the dictionary deletes what it still holds.
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KvRxClassApi.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CountedObject : public KcRxObject {
 public:
  explicit CountedObject(int* deletions) : m_deletions(deletions) {}
  ~CountedObject() override { ++*m_deletions; }

 private:
  int* m_deletions;
};

TEST(SysRegistryTest, ReplacementHandsBackTheOldObject) {
  int deletions = 0;
  KcRxDictionary dictionary;
  auto* a = new CountedObject(&deletions);
  auto* b = new CountedObject(&deletions);
  EXPECT_EQ(dictionary.atPut(u"DynamicLinker", a), nullptr);
  EXPECT_EQ(dictionary.atPut(u"DynamicLinker", b), a);
  std::unique_ptr<KcRxObject> returned(a);  // the caller owns what came back
  EXPECT_EQ(dictionary.at(u"DynamicLinker"), b);
  EXPECT_TRUE(dictionary.has(u"DynamicLinker"));
  EXPECT_EQ(dictionary.at(u"dynamiclinker"), nullptr);
  EXPECT_FALSE(dictionary.has(u"DynamicLinke"));
  EXPECT_EQ(dictionary.at(nullptr), nullptr);
}

TEST(SysRegistryTest, EmptyKeyIsRefused) {
  KcRxDictionary dictionary;
  KcRxObject object;
  EXPECT_EQ(dictionary.atPut(u"", &object), nullptr);
  EXPECT_EQ(dictionary.atPut(nullptr, &object), nullptr);
  EXPECT_FALSE(dictionary.has(u""));
  EXPECT_EQ(dictionary.at(u""), nullptr);
}

TEST(SysRegistryTest, DeletingTheDictionaryDeletesItsObjects) {
  int deletions = 0;
  {
    KcRxDictionary dictionary;
    dictionary.atPut(u"KCAD_REGISTERED_COMMANDS", new CountedObject(&deletions));
    dictionary.atPut(u"AcEditor", new CountedObject(&deletions));
  }
  EXPECT_EQ(deletions, 2);
}

TEST(SysRegistryTest, DictionaryIsARegisteredCreatableClass) {
  ArxBuiltInClasses::registerAll();
  KcRxClass* cls = Kv::ClassDictionaryAt(CString(u"KcRxDictionary"));
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->myParent(), KcRxObject::desc());
  std::unique_ptr<KcRxObject> made(cls->create());
  ASSERT_NE(KcRxDictionary::cast(made.get()), nullptr);
  EXPECT_FALSE(KcRxDictionary::cast(made.get())->has(u"x"));
}

TEST(SysRegistryTest, SystemRegistryExistsOnlyAfterItIsMade) {
  // A data object of its own shows the state before the library's initialisation.
  ArxData fresh;
  EXPECT_EQ(fresh.sysRegistry(), nullptr);
  EXPECT_EQ(fresh.classHierarchy()->count(), 1u);
  KcRxDictionary* registry = fresh.createSysRegistry();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(fresh.createSysRegistry(), registry);

  KcRxDictionary* process = ArxData::current()->createSysRegistry();
  EXPECT_EQ(Kv::kcrxSysRegistry(), process);
}

}  // namespace
