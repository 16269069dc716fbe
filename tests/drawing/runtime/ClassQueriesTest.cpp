// Class queries through the process-wide tree: the member family (desc, isA, rxInit, cast),
// isKindOf, creation by name, and the global registration functions.
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxEvent.h"
#include "drawing/runtime/KcRxEventReactor.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvRxClassApi.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

namespace class_queries_test {

// RtCurve gets a null creator when its members are defined, so it serves as a shared parent for
// RtLine and RtCircle while create() on its descriptor answers null.
class RtCurve : public KcRxObject {
  KCRX_DECLARE_MEMBERS(RtCurve);
};
class RtLine : public RtCurve {
  KCRX_DECLARE_MEMBERS(RtLine);
};
class RtCircle : public RtCurve {
  KCRX_DECLARE_MEMBERS(RtCircle);
};
class RtBlockReference : public KcRxObject {
  KCRX_DECLARE_MEMBERS(RtBlockReference);
};
// Declared but never registered.
class RtOrphan : public KcRxObject {
  KCRX_DECLARE_MEMBERS(RtOrphan);
};

// The arguments are the class, its parent and the function that create() on the descriptor runs. A
// null function registers normally but leaves nothing to create.
KCRX_DEFINE_MEMBERS(RtCurve, KcRxObject, nullptr)
KCRX_DEFINE_MEMBERS(RtLine, RtCurve, KcRxFamily::create<RtLine>)
KCRX_DEFINE_MEMBERS(RtCircle, RtCurve, KcRxFamily::create<RtCircle>)
KCRX_DEFINE_MEMBERS(RtBlockReference, KcRxObject, KcRxFamily::create<RtBlockReference>)
KCRX_DEFINE_MEMBERS(RtOrphan, KcRxObject, KcRxFamily::create<RtOrphan>)

}  // namespace class_queries_test

namespace {

using namespace class_queries_test;

class ClassQueriesTest : public ::testing::Test {
 protected:
  // Runs once for the suite and has no matching teardown: the classes go into the process-wide
  // tree, so their names and numbers 901 to 904 stay taken for later tests in the same program.
  static void SetUpTestSuite() {
    // Parents first, as the library start-up does.
    RtCurve::rxInit(u"RT_CURVE", 901, u"Curve app");
    RtLine::rxInit(u"RT_LINE", 902, u"Line app");
    RtCircle::rxInit(u"RT_CIRCLE", 903, nullptr);
    RtBlockReference::rxInit(u"RT_INSERT", 904, nullptr);
  }
};

TEST_F(ClassQueriesTest, CastsFollowTheClassChain) {
  RtLine line;
  RtCircle circle;
  RtBlockReference reference;
  EXPECT_EQ(RtLine::cast(&line), &line);
  EXPECT_EQ(RtLine::cast(&circle), nullptr);
  EXPECT_EQ(RtCurve::cast(&line), &line);
  // Both classes descend from KcRxObject, but sharing the root is not enough: the target class
  // itself must lie on the object's parent chain.
  EXPECT_EQ(RtCurve::cast(&reference), nullptr);
  EXPECT_EQ(RtLine::cast(nullptr), nullptr);
  EXPECT_EQ(KcRxObject::cast(&reference), &reference);
  // A class that was never registered casts nothing, not even its own objects.
  RtOrphan orphan;
  EXPECT_EQ(RtOrphan::desc(), nullptr);
  // cast needs a descriptor to compare with, and desc() is null until rxInit has run.
  EXPECT_EQ(RtOrphan::cast(&orphan), nullptr);
  EXPECT_TRUE(CString(orphan.appName()).IsEmpty());
}

TEST_F(ClassQueriesTest, IsKindOfAndIsA) {
  RtLine line;
  RtBlockReference reference;
  EXPECT_EQ(line.isA(), RtLine::desc());
  EXPECT_TRUE(line.isKindOf(KcRxObject::desc()));
  EXPECT_TRUE(reference.isKindOf(KcRxObject::desc()));
  EXPECT_TRUE(line.isKindOf(RtCurve::desc()));
  EXPECT_FALSE(reference.isKindOf(RtCurve::desc()));
  // A null class is a legal question with the answer false. An unregistered class's desc() is
  // null, so such a query ends here too.
  EXPECT_FALSE(line.isKindOf(nullptr));
  EXPECT_EQ(KcRxObject::desc(), Kv::ClassDictionaryAt(CString(u"KcRxObject")));
  EXPECT_EQ(CString(line.appName()), CString(u"Line app"));
}

TEST_F(ClassQueriesTest, RxInitRegistersOnceAsASystemClass) {
  KcRxClass* before = RtLine::desc();
  // Every argument differs from the first registration, so if any of them overwrote the
  // descriptor, a check below would show it.
  RtLine::rxInit(u"OTHER_DXF", 950, u"Other");
  EXPECT_EQ(RtLine::desc(), before);
  EXPECT_EQ(CString(before->DXF0()), CString(u"RT_LINE"));
  EXPECT_TRUE(before->IsSystemEntity());
  // The int16_t conversion selects the overload that looks up by file number; the CString one
  // looks up by class name.
  EXPECT_EQ(Kv::ClassDictionaryAt(std::int16_t(902)), before);
  EXPECT_EQ(Kv::ClassDictionaryAt(std::int16_t(950)), nullptr);
}

TEST_F(ClassQueriesTest, CreationByName) {
  KcRxClass* cls = Kv::ClassDictionaryAt(CString(u"RtCircle"));
  ASSERT_NE(cls, nullptr);
  KcRxObject* made = cls->create();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(RtCircle::cast(made), nullptr);
  // create() hands the new object to the caller, who has to delete it.
  delete made;
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(u"RtCurve"))->create(), nullptr);  // abstract
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(u"rtcircle")), nullptr);
}

TEST_F(ClassQueriesTest, PluginClassesRegisterAndGoAway) {
  // This form takes no file number, so the descriptor gets -2, and the class counts as a custom
  // one rather than a system one. RtCurve must already be in the tree.
  KcRxClass* plugin = Kv::newKcRxClass(CString(u"RtPluginEntity"), CString(u"RtCurve"), KcRxFamily::create<KcRxObject>,
                                       u"RT_PLUGIN", u"TarvoObj RtPluginEntity Custom Entity");
  ASSERT_NE(plugin, nullptr);
  EXPECT_FALSE(plugin->IsSystemEntity());
  EXPECT_EQ(plugin->GetFileId(), -2);
  EXPECT_EQ(plugin->myParent(), RtCurve::desc());
  KcRxClass* numbered =
      Kv::newKcRxClass(CString(u"RtPluginChild"), CString(u"RtPluginEntity"), 600, 300, 1, nullptr, nullptr, nullptr);
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(numbered->FileVar(), 600);
  EXPECT_EQ(numbered->Var(), 300);
  EXPECT_EQ(numbered->ProxyFlags(), 1);
  // The inner form differs from the two calls above: it makes a system class and takes a file
  // number. The false argument comes back as a cleared modify flag.
  KcRxClass* inner =
      Kv::innerNewKcRxClass(CString(u"RtInner"), CString(u"RtPluginEntity"), nullptr, nullptr, false, 960, nullptr);
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(inner->IsSystemEntity());
  EXPECT_FALSE(inner->IsSetModifyFlag());
  EXPECT_EQ(Kv::ClassDictionaryAt(std::int16_t(960)), inner);
  EXPECT_EQ(Kv::newKcRxClass(CString(u"RtNoParent"), CString(u"RtMissing"), nullptr, nullptr, nullptr), nullptr);

  // deleteKcRxClass takes the pointer by reference and sets it to null on success, hence the
  // separate variable. Removing RtPluginEntity takes its children RtPluginChild and RtInner along,
  // and number 960 stops being found. The descriptors held in plugin, numbered and inner are not
  // used after this.
  const KcRxClass* doomed = plugin;
  Kv::deleteKcRxClass(doomed);
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(u"RtPluginEntity")), nullptr);
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(u"RtPluginChild")), nullptr);
  EXPECT_EQ(Kv::ClassDictionaryAt(std::int16_t(960)), nullptr);

  const KcRxClass* root = KcRxObject::desc();
  Kv::deleteKcRxClass(root);
  EXPECT_EQ(root, KcRxObject::desc());  // the root stays, and so does the caller's pointer
}

TEST_F(ClassQueriesTest, EventClassesAreAbstractSubclassesOfTheRoot) {
  // The suite set-up registers just the Rt classes, so the event classes need this call. Repeating
  // it is harmless when another test has already made it.
  ArxBuiltInClasses::registerAll();
  for (KcRxClass* cls : {KcRxEvent::desc(), KcRxEventReactor::desc()}) {
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), KcRxObject::desc());
    EXPECT_EQ(cls->create(), nullptr);
  }
  // Abstract here means having no creator function; the C++ type can still be constructed
  // directly.
  KcRxEvent event;
  // KcRxEvent and KcRxEventReactor are siblings below the root, so neither casts to the other.
  EXPECT_EQ(KcRxEventReactor::cast(&event), nullptr);
  EXPECT_EQ(KcRxEvent::cast(&event), &event);
}

}  // namespace
