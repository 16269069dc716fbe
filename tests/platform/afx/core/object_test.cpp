// Run-time classes: the class tree, dynamic creation, the registry by name (with a plug-in module that
// is loaded, shadows a name and is unloaded again), downcasts and class templates.
#include "afx/core/afxobject.h"

#include "afx/core/afxstate.h"
#include "core_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Has run-time type information but cannot be created through its record, although it has a
// default constructor. It is the middle level between CObject and KvTestCircle.
class KvTestShape : public CObject {
  DECLARE_DYNAMIC(KvTestShape)

 public:
  KvTestShape() = default;
};
IMPLEMENT_DYNAMIC(KvTestShape, CObject)

class KvTestCircle : public KvTestShape {
  DECLARE_DYNCREATE(KvTestCircle)

 public:
  // A non-zero initial value, so a test can tell a constructed object from merely allocated
  // memory.
  int m_radius = 3;
};
IMPLEMENT_DYNCREATE(KvTestCircle, KvTestShape)

class KvTestThrows : public CObject {
  DECLARE_DYNCREATE(KvTestThrows)

 public:
  // Used to check that CreateObject turns a constructor's exception into a null result instead of
  // letting it out.
  KvTestThrows() { throw std::runtime_error("no"); }
};
IMPLEMENT_DYNCREATE(KvTestThrows, CObject)

template <class T>
class KvTestBox : public CObject {
  DECLARE_DYNAMIC(KvTestBox)

 public:
  T m_value{};
};
// The template form takes the parameter name as well. The recorded class name leaves the argument
// out, so every instance is called "KvTestBox".
IMPLEMENT_DYNAMIC_T(KvTestBox, T, CObject)

}  // namespace

// The plug-in defines a class of the same name; no namespace here so the names meet in the registry.
class KvShadowed : public CObject {
  DECLARE_DYNCREATE(KvShadowed)

 public:
  KvShadowed() = default;
};
IMPLEMENT_DYNCREATE(KvShadowed, CObject)

namespace {

// Accepts null, so a failed creation shows up as a readable "(null)" in a comparison instead of a
// crash.
std::string ClassName(const CObject* o) { return o ? o->GetRuntimeClass()->m_lpszClassName : "(null)"; }

TEST(RuntimeClass, RecordsDescribeTheClassTree) {
  const CRuntimeClass* shape = RUNTIME_CLASS(KvTestShape);
  const CRuntimeClass* circle = RUNTIME_CLASS(KvTestCircle);
  EXPECT_STREQ(circle->m_lpszClassName, "KvTestCircle");
  EXPECT_EQ(circle->m_nObjectSize, static_cast<int>(sizeof(KvTestCircle)));
  EXPECT_EQ(circle->m_wSchema, 0xFFFFu);
  EXPECT_EQ(circle->m_pfnGetBaseClass(), shape);
  EXPECT_EQ(shape->m_pfnGetBaseClass(), RUNTIME_CLASS(CObject));
  // The root has no base function at all, so code that climbs the tree must test this pointer
  // before calling it.
  EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pfnGetBaseClass, nullptr);

  KvTestCircle c;
  const KvTestShape s;
  // Checks an object against its own class, its ancestors, a derived class and an unrelated one.
  // The relation goes upwards only: a circle is a shape, a shape is no circle. A null class gives
  // FALSE.
  struct Case {
    const CObject* object;
    const CRuntimeClass* cls;
    bool kind;
  } cases[] = {
      {&c, circle, true},   {&c, shape, true},   {&c, RUNTIME_CLASS(CObject), true},
      {&s, shape, true},    {&s, circle, false}, {&s, RUNTIME_CLASS(CDynLinkLibrary), false},
      {&c, nullptr, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ClassName(k.object) + " is a " + (k.cls ? k.cls->m_lpszClassName : "null"));
    EXPECT_EQ(k.object->IsKindOf(k.cls), k.kind ? TRUE : FALSE);
  }
  EXPECT_EQ(c.GetRuntimeClass(), circle);  // the most derived record, through a base pointer too
  EXPECT_EQ(static_cast<const CObject&>(s).GetRuntimeClass(), shape);
}

TEST(RuntimeClass, CreatesOnlyDynCreateClasses) {
  // CreateObject hands over a new object that the caller must delete, hence the unique_ptr.
  std::unique_ptr<CObject> circle(RUNTIME_CLASS(KvTestCircle)->CreateObject());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetRuntimeClass(), RUNTIME_CLASS(KvTestCircle));
  EXPECT_EQ(static_cast<KvTestCircle*>(circle.get())->m_radius, 3);  // constructed, not just allocated

  EXPECT_EQ(RUNTIME_CLASS(KvTestShape)->CreateObject(), nullptr);  // DYNAMIC only
  EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
  EXPECT_EQ(RUNTIME_CLASS(KvTestThrows)->CreateObject(), nullptr);  // a throwing constructor creates nothing
}

TEST(RuntimeClass, FromNameIsExact) {
  EXPECT_EQ(CRuntimeClass::FromName("KvTestCircle"), RUNTIME_CLASS(KvTestCircle));
  EXPECT_EQ(CRuntimeClass::FromName(u"KvTestCircle"), RUNTIME_CLASS(KvTestCircle));
  EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
  EXPECT_EQ(CRuntimeClass::FromName("CDynLinkLibrary"), RUNTIME_CLASS(CDynLinkLibrary));

  // Near misses: other case, one letter short, a trailing space, empty and null. Each must fail
  // both for lookup and for creation.
  const char* misses[] = {"kvtestcircle", "KvTestCircl", "KvTestCircle ", "", nullptr};
  for (const char* name : misses) {
    SCOPED_TRACE(name ? name : "(null)");
    EXPECT_EQ(CRuntimeClass::FromName(name), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject(name), nullptr);
  }
  // A conversion to narrow characters that dropped the last letter would wrongly find
  // KvTestCircle.
  EXPECT_EQ(CRuntimeClass::FromName(u"KvTestCircle\u00E9"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(static_cast<PCXSTR>(nullptr)), nullptr);

  std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject(u"KvTestCircle"));
  EXPECT_EQ(ClassName(byName.get()), "KvTestCircle");
  EXPECT_EQ(CRuntimeClass::CreateObject("KvTestShape"), nullptr);  // known but not creatable
}

// Both casts return the same address for a matching class, including a base of the real class, and
// pass null through. They differ on a mismatch: the dynamic one returns null, the static one stops
// the program, as the death test below shows.
TEST(RuntimeClass, Downcasts) {
  KvTestCircle circle;
  KvTestShape shape;
  CObject* asObject = &circle;
  const CObject* constShape = &shape;

  EXPECT_EQ(DYNAMIC_DOWNCAST(KvTestCircle, asObject), &circle);
  EXPECT_EQ(DYNAMIC_DOWNCAST(KvTestShape, asObject), &circle);
  EXPECT_EQ(DYNAMIC_DOWNCAST(KvTestCircle, constShape), nullptr);
  EXPECT_EQ(DYNAMIC_DOWNCAST(KvTestCircle, static_cast<CObject*>(nullptr)), nullptr);
  EXPECT_EQ(STATIC_DOWNCAST(KvTestCircle, asObject), &circle);
  EXPECT_EQ(STATIC_DOWNCAST(KvTestShape, constShape), &shape);
  EXPECT_EQ(STATIC_DOWNCAST(KvTestCircle, static_cast<CObject*>(nullptr)), nullptr);
}

TEST(RuntimeClassDeathTest, StaticDowncastOfAnotherClassStops) {
  // This style runs the test program again for the child process instead of continuing from a
  // plain fork, which matters once other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  KvTestShape shape;
  CObject* asObject = &shape;
  // The cast is run in a child process, so this test carries on after it. The message must name
  // both the wanted class and the real one.
  EXPECT_DEATH(STATIC_DOWNCAST(KvTestCircle, asObject),
               "STATIC_DOWNCAST: object is not a KvTestCircle but a KvTestShape");
}

TEST(RuntimeClass, TemplateInstancesHaveTheirOwnUnregisteredRecords) {
  KvTestBox<int> ints;
  KvTestBox<double> doubles;
  // Each instance has its own record, with its own address and size, so the two are told apart by
  // record and not by their shared name.
  EXPECT_NE(RUNTIME_CLASS(KvTestBox<int>), RUNTIME_CLASS(KvTestBox<double>));
  EXPECT_TRUE(ints.IsKindOf(RUNTIME_CLASS(KvTestBox<int>)));
  EXPECT_FALSE(ints.IsKindOf(RUNTIME_CLASS(KvTestBox<double>)));
  EXPECT_TRUE(doubles.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_STREQ(RUNTIME_CLASS(KvTestBox<double>)->m_lpszClassName, "KvTestBox");
  EXPECT_EQ(RUNTIME_CLASS(KvTestBox<double>)->m_nObjectSize, static_cast<int>(sizeof(KvTestBox<double>)));
  EXPECT_EQ(CRuntimeClass::FromName("KvTestBox"), nullptr);
}

TEST(RuntimeClass, PluginClassesLiveWhileThePluginIsLoaded) {
  // Looked up before loading, so that finding the class later can be put down to the plug-in.
  EXPECT_EQ(CRuntimeClass::FromName("KvPluginWidget"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("KvShadowed"), RUNTIME_CLASS(KvShadowed));

  afx::coretest::TestPlugin plugin;
  ASSERT_TRUE(plugin.loaded());
  const CRuntimeClass* widget = CRuntimeClass::FromName(u"KvPluginWidget");
  ASSERT_NE(widget, nullptr);
  // Registered under the plug-in's module, found from the record's address.
  EXPECT_EQ(afx::ModuleFromAddress(widget), afx::ModuleFromAddress(plugin.symbol("KvPluginAttach")));
  EXPECT_NE(afx::ModuleFromAddress(widget), afx::ThisModule());

  {
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(u"KvPluginWidget"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), widget);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CObject)));
  }  // deleted while its code is still loaded

  // The newest module wins a shared name.
  const CRuntimeClass* shadowed = CRuntimeClass::FromName("KvShadowed");
  ASSERT_NE(shadowed, nullptr);
  EXPECT_NE(shadowed, RUNTIME_CLASS(KvShadowed));
  EXPECT_EQ(afx::ModuleFromAddress(shadowed), afx::ModuleFromAddress(widget));

  // From here on the records found above must not be touched, since they lived in the unloaded
  // module. The checks that follow look up names only, and the shared name leads back to this
  // program's own class.
  plugin.unload();
  EXPECT_EQ(CRuntimeClass::FromName("KvPluginWidget"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject(u"KvPluginWidget"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("KvShadowed"), RUNTIME_CLASS(KvShadowed));

  // Loading again registers again.
  afx::coretest::TestPlugin again;
  ASSERT_TRUE(again.loaded());
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("KvPluginWidget"));
  EXPECT_EQ(ClassName(object.get()), "KvPluginWidget");
  // Deleted explicitly while the second plug-in is still loaded, as the object's destructor is
  // code of that module.
  object.reset();
}

}  // namespace
