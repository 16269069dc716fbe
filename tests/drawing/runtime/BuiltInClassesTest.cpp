// The table of the library's own classes: every row registers with its number, names and flags, and
// a second registration changes nothing.
#include "drawing/startup/ArxBuiltInClasses.h"

#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KcRxDLinkerReactor.h"
#include "drawing/runtime/KcRxDynamicLinkerImp.h"

#include "tests/drawing/TextTestKit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using kvtest::narrow;

ArxClassHierarchy* tree() { return ArxData::current()->classHierarchy(); }

TEST(BuiltInClassesTest, EveryRowRegistersWithItsNumberNamesAndFlags) {
  ArxBuiltInClasses::registerAll();
  std::set<std::int16_t> numbers;
  std::set<std::string> seen{"KcRxObject"};
  for (std::size_t i = 0; i < ArxBuiltInClasses::count(); ++i) {
    const ArxBuiltInClass& row = ArxBuiltInClasses::rows()[i];
    const std::string name = narrow(row.className);
    SCOPED_TRACE(name);
    KcRxClass* cls = tree()->findByName(row.className);
    ASSERT_NE(cls, nullptr);
    // Parents come before their children, so registering in row order never misses a parent.
    ASSERT_NE(cls->myParent(), nullptr);
    EXPECT_TRUE(seen.count(narrow(cls->myParent()->name()))) << "parent registered later";
    seen.insert(name);
    EXPECT_EQ(cls->GetFileId(), row.fileId);
    if (row.fileId > 0) {
      EXPECT_TRUE(numbers.insert(row.fileId).second) << "number " << row.fileId << " used twice";
      EXPECT_EQ(tree()->findByFileId(row.fileId), cls);
    }
    // Custom entities of the library register with their own default names when given none.
    const bool custom = (row.notes & ArxBuiltInClass::kCustom) != 0;
    if (!custom) {
      EXPECT_EQ(narrow(cls->DXF0()), narrow(row.dxfName));
      EXPECT_EQ(narrow(cls->App()), narrow(row.localName));
    } else {
      EXPECT_FALSE(narrow(cls->DXF0()).empty());
      EXPECT_FALSE(narrow(cls->App()).empty());
    }
    EXPECT_EQ(cls->IsSystemEntity(), !custom);
    EXPECT_EQ(cls->isUpgrade(), (row.notes & ArxBuiltInClass::kUpgrade) != 0);
    EXPECT_EQ(cls->isBackgroundEntity(), (row.notes & ArxBuiltInClass::kBackground) != 0);
    EXPECT_EQ(cls->IsSetModifyFlag(), (row.notes & ArxBuiltInClass::kModifyOff) == 0);
    EXPECT_EQ(cls->FileVar(), 500);
    EXPECT_EQ(cls->Var(), 201);
    EXPECT_EQ(cls->ProxyFlags(), 3071);
  }
}

// Rows that two hand-written registrations once disagreed on, checked against their fixed values.
TEST(BuiltInClassesTest, KnownRowsCarryTheirFixedValues) {
  ArxBuiltInClasses::registerAll();
  struct Case {
    const char16_t* name;
    std::int16_t number;
    const char* parent;
  };
  const Case cases[] = {
      {u"KcDbGroup", 88, "KcDbObject"},
      {u"KcDbDictionary", 17, "KcDbObject"},
      {u"KcDbDictionaryIterator", 27, "KcRxObject"},
      {u"KcDbSymbolTableRecord", -2, "KcDbObject"},
      {u"KcDbViewTableRecord", 102, "KcDbAbstractViewTableRecord"},
      {u"KcDbViewportTable", 6, "KcDbAbstractViewTable"},
      {u"KcRxDynamicLinkerImp", 73, "KcRxDynamicLinker"},
      {u"KcRxDLinkerReactor", 74, "KcRxObject"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.name));
    KcRxClass* cls = tree()->findByName(c.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->GetFileId(), c.number);
    EXPECT_EQ(narrow(cls->myParent()->name()), c.parent);
    EXPECT_EQ(narrow(cls->DXF0()), "");
  }
  EXPECT_TRUE(tree()->findByName(u"KcDbLayerTableRecord")->isUpgrade());
  EXPECT_FALSE(tree()->findByName(u"KcDbViewportTableRecord")->IsSetModifyFlag());
}

// Made by class: the loader's implementation has a creator, its reactor base and the interface none.
TEST(BuiltInClassesTest, TheLoaderImplementationIsCreatedByClass) {
  ArxBuiltInClasses::registerAll();
  KcRxClass* imp = tree()->findByName(u"KcRxDynamicLinkerImp");
  ASSERT_NE(imp, nullptr);
  KcRxObject* made = imp->create();
  ASSERT_NE(made, nullptr);
  KcRxDynamicLinkerImp* loader = KcRxDynamicLinkerImp::cast(made);
  EXPECT_NE(loader, nullptr);
  EXPECT_EQ(made->isA(), imp);
  if (loader) {
    EXPECT_FALSE(loader->isModuleLoaded(u"NOSUCH"));  // an empty module table
  }
  delete made;
  EXPECT_EQ(tree()->findByName(u"KcRxDLinkerReactor")->create(), nullptr);
  EXPECT_EQ(tree()->findByName(u"KcRxDynamicLinker")->create(), nullptr);
  EXPECT_EQ(tree()->findByFileId(74), KcRxDLinkerReactor::desc());
}

TEST(BuiltInClassesTest, RegisteringAgainChangesNothing) {
  ArxBuiltInClasses::registerAll();
  const std::size_t before = tree()->count();
  KcRxClass* group = tree()->findByName(u"KcDbGroup");
  ArxBuiltInClasses::registerAll();
  EXPECT_EQ(tree()->count(), before);
  EXPECT_EQ(tree()->findByName(u"KcDbGroup"), group);
}

}  // namespace
