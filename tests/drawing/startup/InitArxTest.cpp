// The library start-up by the control core: the classes it registers, the services it enters in the
// system registry, the library data it initialises, and the calls that reach the control core's
// callback object.
#include "drawing/startup/KvInitArx.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KcApDocManagerImp.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KvThreadTaskTable.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/CLocalResource.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KcCmPalette.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvDraftingSettings.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewBase.h"

#include "afx/core/afxstate.h"

#include "../ArxTestDoubles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::string narrow(PCXSTR text) {
  std::string out;
  for (; text && *text; ++text) {
    out += *text < 0x80 ? static_cast<char>(*text) : '?';
  }
  return out;
}

ArxData* data() { return ArxData::current(); }

//! The first start-up of the process, with the control core's object recorded in `first` and the one
//! the library kept right after it (the tests' tear-down takes it away again).
struct StartUp {
  kvtest::RecordingArx first;
  bool startedHere = false;
  IKvArx* kept = nullptr;
};

StartUp& startUp() {
  static StartUp s;
  static const bool done = [] {
    s.startedHere = !data()->isStarted();
    Kv::InitArx(&s.first);
    s.kept = data()->controlInterface();
    return true;
  }();
  (void)done;
  return s;
}

//! Each test starts the library once and leaves no control core behind for the other test programs'
//! tests, which run without one.
class InitArxTest : public ::testing::Test {
 protected:
  void SetUp() override { startUp(); }
  void TearDown() override { data()->setControlInterface(nullptr); }
};

TEST_F(InitArxTest, StartUpKeepsTheFirstObjectAndASecondCallChangesNothing) {
  StartUp& s = startUp();
  if (s.startedHere) {
    EXPECT_EQ(s.kept, &s.first);
  }
  data()->setControlInterface(&s.first);
  EXPECT_TRUE(data()->isStarted());
  EXPECT_TRUE(data()->isInitialised());

  ArxClassHierarchy* tree = data()->classHierarchy();
  const std::size_t classes = tree->count();
  KcRxDictionary* registry = Kv::kcrxSysRegistry();
  ASSERT_NE(registry, nullptr);
  KcEdCommandStack* commands = Kv::kcedRegCmds();
  KcEditor* editor = Kv::kcedEditor();
  KcRxClass* text = tree->findByName(u"KcDbText");

  kvtest::RecordingArx second;
  Kv::InitArx(&second);
  EXPECT_EQ(Kv::GetIKvArx(), &s.first);
  EXPECT_EQ(tree->count(), classes);
  EXPECT_EQ(Kv::kcrxSysRegistry(), registry);
  EXPECT_EQ(Kv::kcedRegCmds(), commands);
  EXPECT_EQ(Kv::kcedEditor(), editor);
  EXPECT_EQ(tree->findByName(u"KcDbText"), text);
}

TEST_F(InitArxTest, StartUpEntersTheThreeServices) {
  KcRxDictionary* registry = Kv::kcrxSysRegistry();
  ASSERT_NE(registry, nullptr);
  KcEdCommandStack* commands = Kv::kcedRegCmds();
  ASSERT_NE(commands, nullptr);
  EXPECT_EQ(narrow(commands->isA()->name()), "KcEdCommandStack");
  EXPECT_NE(commands->imp(), nullptr);
  // The library's own command is there from the start.
  EXPECT_NE(commands->lookupGlobalCmd(KvThreadTaskTable::kCommandName), nullptr);
  EXPECT_NE(Kv::kcedDynamicLinker(), nullptr);
  KcEditor* editor = Kv::kcedEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(KcEditorImp::cast(editor), nullptr);
  EXPECT_EQ(KcEditorImp::cast(editor)->GetCount(), 0);
}

TEST_F(InitArxTest, AnEntryOfAnotherClassIsNotHandedOut) {
  KcRxDictionary* registry = Kv::kcrxSysRegistry();
  ASSERT_NE(registry, nullptr);
  struct Case {
    const char16_t* key;
    bool (*found)();
  };
  const Case cases[] = {
      {u"AcEditor", [] { return Kv::kcedEditor() != nullptr; }},
      {u"KCAD_REGISTERED_COMMANDS", [] { return Kv::kcedRegCmds() != nullptr; }},
      {u"DynamicLinker", [] { return Kv::kcedDynamicLinker() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.key));
    KcRxObject* kept = registry->atPut(c.key, new KcRxDictionary());
    EXPECT_FALSE(c.found());
    delete registry->atPut(c.key, nullptr);  // removes (and deletes) the stranger
    EXPECT_FALSE(c.found());
    if (kept) {
      registry->atPut(c.key, kept);
      EXPECT_TRUE(c.found());
    }
  }
}

// Rows of the registration with the values the control core and the file formats rely on, written
// out here rather than read from the registration table.
TEST_F(InitArxTest, EveryClassIsRegisteredWithItsNumberNamesAndFlags) {
  struct Row {
    std::int16_t number;
    const char16_t* name;
    const char* parent;
    const char16_t* dxf;    // null: no name at all
    const char16_t* local;  // null: no name at all
    bool upgrade;
    bool background;
    bool modify;
    bool system;
  };
  const Row rows[] = {
      {23, u"KvFileRelpaceIdFilter", "KcDbDwgFiler", u"", nullptr, false, false, true, true},
      {-2, u"KcDbSymbolTableRecord", "KcDbObject", nullptr, nullptr, false, false, true, true},
      {10, u"KcDbLayerTableRecord", "KcDbSymbolTableRecord", u"", nullptr, true, false, true, true},
      {14, u"KcDbViewportTableRecord", "KcDbAbstractViewTableRecord", u"", nullptr, false, false, false, true},
      {16, u"KcDbDimStyleTableRecord", "KcDbSymbolTableRecord", u"", nullptr, true, false, true, true},
      {29, u"KcDbXrecord", "KcDbObject", u"", nullptr, false, false, true, true},
      {30, u"KcDbRasterImageDef", "KcDbObject", u"", nullptr, false, false, true, true},
      {33, u"KcDbLine", "KcDbCurve", u"LINE", u"\u76f4\u7ebf", false, false, true, true},
      {36, u"KcDbPolyline", "KcDbCurve", u"LWPOLYLINE", u"\u591a\u6bb5\u7ebf", true, false, true, true},
      {40, u"KcDbText", "KcDbEntity", u"TEXT", u"\u6587\u5b57", true, false, true, true},
      {41, u"KcDbAttribute", "KcDbText", u"ATTRIB", u"\u5c5e\u6027\u6587\u5b57", true, false, true, true},
      {42, u"KcDbAttributeDefinition", "KcDbText", u"ATTDEF", u"\u5c5e\u6027\u5b9a\u4e49\u6587\u5b57", true, false,
       true, true},
      {43, u"KcDbProxyEntity", "KcDbEntity", u"ACAD_PROXY_ENTITY", u"\u4ee3\u7406\u5b9e\u4f53", false, false, true,
       true},
      {47, u"KcDbHatch", "KcDbEntity", u"HATCH", u"\u586b\u5145", true, false, true, true},
      {48, u"KcDbSolid", "KcDbEntity", u"SOLID", u"SOLID", false, false, true, true},
      {54, u"KcDb3PointAngularDimension", "KcDbDimension", u"DIMENSION", nullptr, false, false, true, true},
      {62, u"KcDbViewport", "KcDbEntity", u"VIEWPORT", u"\u89c6\u53e3", true, false, true, true},
      {63, u"KcDbLayoutBackground", "KcDbEntity", u"LAYOUTBACKGROUND", nullptr, false, true, true, true},
      {64, u"KcDbCustomBackground", "KcDbEntity", u"CUSTOMBACKGROUND", nullptr, false, true, false, true},
      {65, u"KcDbJigLargeNumbersEntity", "KcDbEntity", u"", nullptr, false, false, true, true},
      {68, u"KcDbHostApplicationServices", "KcRxObject", u"", nullptr, false, false, true, true},
      {70, u"KcEdCommand", "KcRxObject", u"", nullptr, false, false, true, true},
      {71, u"KcEdCommandStack", "KcRxObject", u"", nullptr, false, false, true, true},
      {75, u"KcApDocument", "KcRxObject", u"", nullptr, false, false, true, true},
      {76, u"KcApDocumentImp", "KcApDocument", u"", nullptr, false, false, true, true},
      {-2, u"KcApDocManagerReactor", "KcRxObject", u"", nullptr, false, false, true, true},
      {-2, u"KcApDocManager", "KcRxObject", u"", nullptr, false, false, true, true},
      {-2, u"KcApDocManagerImp", "KcApDocManager", u"", nullptr, false, false, true, true},
      {85, u"KcGiTextStyle", "KcRxObject", u"", nullptr, false, false, true, true},
      {-2, u"KcDbKvImageMark", "KcDbEntity", u"KvImageMark", u"Kv Image Mark Entity", false, false, true, false},
      {-2, u"KcDbComment", "KcDbEntity", u"KvComment", u"Tarvo KcDbComment Custom Entity", false, false, true, false},
      {91, u"KcDbOle2Frame", "KcDbEntity", u"OLE", nullptr, false, false, true, true},
      {93, u"KcEditorReactor", "KcRxEventReactor", u"", nullptr, false, false, true, true},
      {95, u"KcEditor", "KcRxEvent", u"", nullptr, false, false, true, true},
      {96, u"KcEditorImp", "KcEditor", u"", nullptr, false, false, true, true},
      {97, u"KcDbSysVarUndoObject", "KcDbObject", u"", nullptr, false, false, false, true},
      {98, u"KcDbWipeout", "KcDbRasterImage", u"WIPEOUT", nullptr, false, false, true, true},
      {-2, u"KcDbKvQrCode", "KcDbEntity", u"KvQrCode", u"Kv KvQrCode Entity", false, false, true, false},
      {103, u"KcDbShape", "KcDbEntity", u"SHAPE", nullptr, false, false, true, true},
  };
  ArxClassHierarchy* tree = data()->classHierarchy();
  for (const Row& r : rows) {
    SCOPED_TRACE(narrow(r.name));
    KcRxClass* cls = tree->findByName(r.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->GetFileId(), r.number);
    if (r.number > 0) {
      EXPECT_EQ(tree->findByFileId(r.number), cls);
    }
    ASSERT_NE(cls->myParent(), nullptr);
    EXPECT_EQ(narrow(cls->myParent()->name()), r.parent);
    EXPECT_EQ(narrow(cls->DXF0()), narrow(r.dxf));
    EXPECT_EQ(cls->App() == nullptr || *cls->App() == 0, r.local == nullptr);
    EXPECT_EQ(CString(cls->App() ? cls->App() : u""), CString(r.local ? r.local : u""));
    EXPECT_EQ(cls->isUpgrade(), r.upgrade);
    EXPECT_EQ(cls->isBackgroundEntity(), r.background);
    EXPECT_EQ(cls->IsSetModifyFlag(), r.modify);
    EXPECT_EQ(cls->IsSystemEntity(), r.system);
  }
  // Every class number from 1 to 103 but 90 names exactly one class.
  std::set<const KcRxClass*> distinct;
  for (std::int16_t number = 1; number <= 103; ++number) {
    SCOPED_TRACE(number);
    KcRxClass* cls = tree->findByFileId(number);
    if (number == 90) {
      EXPECT_EQ(cls, nullptr);
      continue;
    }
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(distinct.insert(cls).second);
  }
}

TEST_F(InitArxTest, TheLibraryDataIsInitialised) {
  // The reverse palette lookup answers the smallest index of a value, checked against a search of
  // the palette itself.
  EXPECT_EQ(data()->indexOfPaletteValue(KcCmPalette::entry(2)), 2);
  for (std::int32_t i = 0; i < KcCmPalette::kEntryCount; ++i) {
    std::int32_t first = 0;
    while (KcCmPalette::entry(first) != KcCmPalette::entry(i)) {
      ++first;
    }
    EXPECT_EQ(data()->indexOfPaletteValue(KcCmPalette::entry(i)), first) << i;
  }
  EXPECT_EQ(data()->indexOfPaletteValue(0x01000000u), -1);

  // The built-in colour names until a language refresh, which falls back on them without a language
  // file; indexes without a name give an empty text.
  data()->refreshLanguage();
  EXPECT_EQ(data()->colorName(1), Kv::GetLanguageString("ID_ARX_kRed", u"\u7ea2"));
  EXPECT_EQ(data()->colorName(256), Kv::GetLanguageString("ID_ARX_kBylayer", u"\u968f\u5c42"));
  EXPECT_EQ(data()->colorName(0), Kv::GetLanguageString("ID_ARX_kByblock", u"\u968f\u5757"));
  EXPECT_EQ(data()->colorName(6), Kv::GetLanguageString("ID_ARX_kMagenta", u"\u6d0b\u7ea2"));
  EXPECT_TRUE(data()->colorName(8).IsEmpty());
  EXPECT_TRUE(data()->colorName(-1).IsEmpty());

  EXPECT_EQ(data()->anonymousNames().count(CString(u"TarvoLinetypeShp")), 1u);
  ASSERT_NE(data()->cmdRunManager(), nullptr);
  ASSERT_NE(Kv::kcDocManagerImp(), nullptr);
  EXPECT_EQ(Kv::kcDocManagerImp(), data()->docManager());
}

TEST_F(InitArxTest, AFreshDataObjectHasOnlyTheRootUntilItIsInitialised) {
  ArxData fresh;
  EXPECT_EQ(fresh.sysRegistry(), nullptr);
  EXPECT_EQ(fresh.classHierarchy()->count(), 1u);
  EXPECT_NE(fresh.docManager(), nullptr);
  EXPECT_EQ(fresh.cmdRunManager(), nullptr);
  EXPECT_TRUE(fresh.colorName(1).IsEmpty());
  EXPECT_EQ(fresh.indexOfPaletteValue(KcCmPalette::entry(1)), -1);

  KvSystemEventManager* events = Kv::SystemEventManager();
  fresh.initialise();
  ASSERT_NE(fresh.cmdRunManager(), nullptr);
  EXPECT_TRUE(events->IsRegistered(fresh.cmdRunManager()));
  KcRxDictionary* registry = fresh.sysRegistry();
  ASSERT_NE(registry, nullptr);
  CCmdRunManager* runs = fresh.cmdRunManager();
  fresh.initialise();
  EXPECT_EQ(fresh.sysRegistry(), registry);
  EXPECT_EQ(fresh.cmdRunManager(), runs);
  EXPECT_EQ(fresh.colorName(7), CString(u"\u767d"));
  EXPECT_EQ(fresh.indexOfPaletteValue(KcCmPalette::entry(1)), 1);
  EXPECT_EQ(fresh.defOsmode(), Kv::GetDefOsmode());
}

TEST_F(InitArxTest, TheDataObjectTakesItsRunManagerOffTheKernelEventsWhenItGoes) {
  KvSystemEventManager* events = Kv::SystemEventManager();
  const int before = events->GetCount();
  {
    ArxData fresh;
    fresh.initialise();
    EXPECT_EQ(events->GetCount(), before + 1);
  }
  EXPECT_EQ(events->GetCount(), before);
}

TEST_F(InitArxTest, NoDocumentMeansNoViewAndNoJigStatus) {
  KvDocBase* active = Kv::ActiveDoc();
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::ActiveArxDoc(), nullptr);
  EXPECT_EQ(Kv::kcedGetAcadDwgView(), nullptr);
  EXPECT_EQ(Kv::getKcEdJigExitStatus(), 0);
  EXPECT_EQ(Kv::kcDocManagerImp()->curDocument(), nullptr);
  {
    KvDocArx doc;
    doc.setKcEdJigExitStatus(-7);
    Kv::SetActiveDoc(&doc);
    EXPECT_EQ(Kv::ActiveArxDoc(), &doc);
    EXPECT_EQ(Kv::getKcEdJigExitStatus(), -7);
    EXPECT_EQ(Kv::kcDocManagerImp()->curDocument(), doc.KcApDoc());
#ifdef _WIN32
    // The document made its own view, a window of the class layer.
    EXPECT_EQ(Kv::kcedGetAcadDwgView(), static_cast<CWnd*>(doc.GetView()));
#else
    EXPECT_EQ(Kv::kcedGetAcadDwgView(), nullptr);  // views are not windows here
#endif
    Kv::SetActiveDoc(nullptr);
  }
  Kv::SetActiveDoc(active);
}

TEST_F(InitArxTest, TextExplosionGoesThroughTheControlCore) {
  KcDbText text(KcGePoint3d(1, 2, 0), u"AB");
  KcArray<void*> out;
  data()->setControlInterface(nullptr);
  EXPECT_EQ(text.explode(out), Kcad::eNotImplementedYet);
  EXPECT_EQ(out.length(), 0);

  kvtest::RecordingArx arx;
  data()->setControlInterface(&arx);
  EXPECT_EQ(text.explode(out), Kcad::eOk);
  ASSERT_EQ(arx.calls.size(), 1u);
  EXPECT_EQ(arx.lastObject, &text);
  EXPECT_EQ(arx.lastArray, &out);
  arx.answer = 0;
  EXPECT_EQ(text.explode(out), Kcad::eInvalidInput);
}

TEST_F(InitArxTest, LinetypeLoadingGoesThroughTheControlCore) {
  KcDbDatabase db;
  kvtest::RecordingArx arx;
  data()->setControlInterface(&arx);
  EXPECT_EQ(db.loadLineTypeFile(u"WAVE", u"C:\\lines\\my.lin"), Kcad::eOk);
  ASSERT_EQ(arx.calls.size(), 1u);
  EXPECT_EQ(arx.lastName, CString(u"WAVE"));
  EXPECT_EQ(arx.lastFile, CString(u"C:\\lines\\my.lin"));
  EXPECT_EQ(arx.lastDatabase, &db);
  EXPECT_FALSE(arx.lastFlag);
  arx.answer = 0;  // nothing loaded: the id stays null
  EXPECT_EQ(db.loadLineTypeFile(u"NOSUCH", u"C:\\lines\\my.lin"), Kcad::eNothingDone);
  // Empty names are refused before the control core is asked.
  EXPECT_EQ(db.loadLineTypeFile(u"", u"C:\\lines\\my.lin"), Kcad::eNothingDone);
  EXPECT_EQ(arx.calls.size(), 2u);
}

TEST(LocalResourceTest, TheLibraryResourcesAreCurrentForTheScopeOnly) {
  const HINSTANCE before = AfxGetResourceHandle();
  HINSTANCE inside = nullptr;
  {
    CLocalResource scope;
    inside = AfxGetResourceHandle();
    EXPECT_NE(inside, nullptr);
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

}  // namespace
