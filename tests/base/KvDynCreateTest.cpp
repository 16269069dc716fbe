// The light run-time class records: registration, lookup by name, creation and the base chain.
#include "base/KvDynCreate.h"

#include "base/KV_CHILDCLASSINIT.h"
#include "base/KV_CLASSINIT.h"
#include "base/KvObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A class joins the system with a static record and a GetRuntimeClass override returning it. The
// override lets a call through a KvObj pointer reach the record of the object's real class.
class Shape : public KvObj {
 public:
  KvDynCreate* GetRuntimeClass() const override { return &classShape; }
  static KvObj* CreateObject() { return new Shape; }
  static KvDynCreate classShape;
};

class Circle : public Shape {
 public:
  KvDynCreate* GetRuntimeClass() const override { return &classCircle; }
  static KvObj* CreateObject() { return new Circle; }
  static KvDynCreate classCircle;
  // A value set by construction, so the creation test can tell that a full Circle was built.
  double radius = 1.0;
};

// Known to the system but not creatable through its record.
class Marker : public KvObj {
 public:
  KvDynCreate* GetRuntimeClass() const override { return &classMarker; }
  static KvDynCreate classMarker;
};

// Name, size, creator and base are given here. The links to other records start as null and are
// filled in by registration.
KvDynCreate Shape::classShape = {"Shape", sizeof(Shape), &Shape::CreateObject, &KvObj::classKvObj, nullptr, nullptr,
                                 nullptr, nullptr};
// The base is Shape's record, not the root's, which makes the chain Circle, Shape, KvObj.
// "TestCircle" is the name GetExClassName reports.
KvDynCreate Circle::classCircle = {
    "Circle", sizeof(Circle), &Circle::CreateObject, &Shape::classShape, nullptr, "TestCircle", nullptr, nullptr};
KvDynCreate Marker::classMarker = {"Marker", sizeof(Marker), nullptr, &KvObj::classKvObj,
                                   nullptr,  nullptr,        nullptr, nullptr};

// Registered the way a defining module does it, during static initialisation.
KV_CLASSINIT gInitShape(&Shape::classShape);
KV_CLASSINIT gInitCircle(&Circle::classCircle);
KV_CLASSINIT gInitMarker(&Marker::classMarker);
// Child lists are registered apart from the process-wide list. Marker has no such entry here, so
// it can be found by name but is not put among the root's children by this code.
KV_CHILDCLASSINIT gChildShape(&Shape::classShape, &KvObj::classKvObj);
KV_CHILDCLASSINIT gChildCircle(&Circle::classCircle, &Shape::classShape);

// Finds a registered record by class name in the process-wide list.
const KvDynCreate* FindClass(const char* name) {
  // The match is exact, including case, and the first hit wins. Since new records go in front, the
  // newest of two with the same name would be found.
  for (const KvDynCreate* cls = KvDynCreate::pFirstClass; cls != nullptr; cls = cls->m_pNextClass) {
    if (std::strcmp(cls->m_lpszClassName, name) == 0) return cls;
  }
  return nullptr;
}

TEST(KvDynCreateTest, RootRecord) {
  const KvDynCreate& root = KvObj::classKvObj;
  EXPECT_STREQ(root.m_lpszClassName, "KvObj");
  EXPECT_EQ(root.m_nObjectSize, sizeof(KvObj));
  EXPECT_EQ(root.m_pfnCreateObject, nullptr);
  EXPECT_EQ(root.m_pBaseClass, nullptr);
  EXPECT_EQ(root.m_lpszExClassName, nullptr);
  // A record without a creator answers null instead of failing; Marker relies on the same rule.
  EXPECT_EQ(root.CreateObject(), nullptr);
  EXPECT_EQ(FindClass("KvObj"), &root);

  KvObj plain;
  EXPECT_EQ(plain.GetRuntimeClass(), &root);
  EXPECT_EQ(plain.IsKindOf(&root), 1);
  EXPECT_EQ(plain.IsKindOf(&Shape::classShape), 0);
  EXPECT_EQ(plain.IsKindOf(nullptr), 0);
  EXPECT_EQ(plain.GetClassNameW(), CString(u"KvObj"));
  EXPECT_TRUE(plain.GetExClassName().IsEmpty());
}

TEST(KvDynCreateTest, LookupByNameAndCreate) {
  const KvDynCreate* circleClass = FindClass("Circle");
  ASSERT_EQ(circleClass, &Circle::classCircle);
  // CreateObject hands over a new object that the caller must delete, so it goes straight into a
  // unique_ptr.
  std::unique_ptr<KvObj> made(circleClass->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), &Circle::classCircle);
  EXPECT_EQ(made->GetClassNameW(), CString(u"Circle"));
  EXPECT_EQ(made->GetExClassName(), CString(u"TestCircle"));
  // The static_cast is valid only because the record's creator makes a Circle.
  EXPECT_EQ(static_cast<Circle*>(made.get())->radius, 1.0);

  const KvDynCreate* markerClass = FindClass("Marker");
  ASSERT_EQ(markerClass, &Marker::classMarker);
  EXPECT_EQ(markerClass->CreateObject(), nullptr);
  EXPECT_EQ(FindClass("NoSuchClass"), nullptr);
}

TEST(KvDynCreateTest, BaseChain) {
  KvObj plain;
  Shape shape;
  Circle circle;
  Marker marker;
  struct Case {
    const char* name;
    const KvObj* obj;
    const KvDynCreate* base;
    int derived;
  };
  // The check follows the base links upwards only. From Circle it passes Shape and reaches KvObj;
  // from Shape it never meets Circle, and Marker goes directly to the root.
  const Case cases[] = {
      {"itself", &circle, &Circle::classCircle, 1},
      {"direct base", &circle, &Shape::classShape, 1},
      {"root through two links", &circle, &KvObj::classKvObj, 1},
      {"base is not derived from child", &shape, &Circle::classCircle, 0},
      {"root is not derived from child", &plain, &Shape::classShape, 0},
      {"sibling", &marker, &Shape::classShape, 0},
      {"null", &circle, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Asked through the record and through the object, the answer must be the same.
    EXPECT_EQ(c.obj->GetRuntimeClass()->IsDerivedFrom(c.base), c.derived);
    EXPECT_EQ(c.obj->IsKindOf(c.base), c.derived);
  }
}

TEST(KvDynCreateTest, ChildListsFromStaticRegistration) {
  // Circle is Shape's only child; Shape is among the root's children.
  EXPECT_EQ(Shape::classShape.m_pFirstChildClass, &Circle::classCircle);
  EXPECT_EQ(Circle::classCircle.m_pNextSiblingClass, nullptr);
  bool found = false;
  // The root may have further children, and their order depends on registration, so Shape is
  // searched for and not expected at the front.
  for (const KvDynCreate* c = KvObj::classKvObj.m_pFirstChildClass; c != nullptr; c = c->m_pNextSiblingClass) {
    found = found || c == &Shape::classShape;
  }
  EXPECT_TRUE(found);
}

// Registering puts the newest record first, in both the process-wide list and a child list.
TEST(KvDynCreateTest, RegistrationOrder) {
  // Local records keep the shared ones out of this test. No object is created from them, so the
  // size of 8 has no effect.
  KvDynCreate base = {"Base", 8, nullptr, &KvObj::classKvObj, nullptr, nullptr, nullptr, nullptr};
  KvDynCreate a = {"A", 8, nullptr, &KvObj::classKvObj, nullptr, nullptr, nullptr, nullptr};
  KvDynCreate b = {"B", 8, nullptr, &KvObj::classKvObj, nullptr, nullptr, nullptr, nullptr};
  KvDynCreate c = {"C", 8, nullptr, &base, nullptr, nullptr, nullptr, nullptr};
  KvDynCreate d = {"D", 8, nullptr, &base, nullptr, nullptr, nullptr, nullptr};

  // Saves the head of the process-wide list, which the two registrations below change.
  KvDynCreate* const before = KvDynCreate::pFirstClass;
  // The constructor does the registering, so declaring the variable is the whole action. After
  // both, the list reads b, a, then the former head.
  KV_CLASSINIT registerA(&a);
  KV_CLASSINIT registerB(&b);
  EXPECT_EQ(KvDynCreate::pFirstClass, &b);
  EXPECT_EQ(b.m_pNextClass, &a);
  EXPECT_EQ(a.m_pNextClass, before);
  KvDynCreate::pFirstClass = before;  // these records live on the stack: take them out again

  // This list hangs on the local `base` and disappears with it, so it needs no restoring. It ends
  // up as d, c, null.
  KV_CHILDCLASSINIT registerC(&c, &base);
  KV_CHILDCLASSINIT registerD(&d, &base);
  EXPECT_EQ(base.m_pFirstChildClass, &d);
  EXPECT_EQ(d.m_pNextSiblingClass, &c);
  EXPECT_EQ(c.m_pNextSiblingClass, nullptr);
}

}  // namespace
