// The plug-in module loaded as the control core loads it (natively the stand-in module, which makes
// this program's plug-in object at load): what its globals register, what its entry point adds, the
// editor reactor joining once and only while the property window is enabled, and an unload that leaves
// nothing registered behind (ASan natively: nothing stale is reached afterwards).
#include "tests/plugins/inspector/InspectorTestKit.h"

#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/CObjectPropertyManager.h"
#include "plugins/inspector/InspectorCommands.h"
#include "plugins/inspector/InspectorPlugin.h"

#include "control/api/CTarvoSystemEventManager.h"
#include "control/api/TarvoData.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/document/KcApDocManagerImp.h"
#include "drawing/editor/KcEdCommand.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvArxServices.h"

#include "base/KvProcessFiles.h"

#include "tests/support/KvTestPaths.h"

#if defined(_WIN32)
#  include "plugins/common/win/CKcExtensionModule.h"
#  include "plugins/inspector/CResourceManager.h"

#  include "afx/win/afxgdi.h"

#  include <windows.h>
#else
#  include "tests/plugins/inspector/module/InspectorModuleHooks.h"

#  include <dlfcn.h>

#  include <cstdio>
#  include <cstdlib>
#endif

#include <set>

namespace {

using inspectortest::InspectorTest;

#if !defined(_WIN32)
InspectorPlugin* g_plugin = nullptr;
void* Construct() { return g_plugin = new InspectorPlugin(); }
std::int32_t Entry(void* plugin, std::int32_t message, void* packet) {
  return static_cast<InspectorPlugin*>(plugin)->Entry(message, packet);
}
void Destroy(void* plugin) {
  delete static_cast<InspectorPlugin*>(plugin);
  g_plugin = nullptr;
}
const KvInspectorModuleHooks kHooks{Construct, Entry, Destroy};
#endif

bool Refuse(KvResbuf*, KvResbuf*) { return false; }

//! What the drawing library and the control core hold registered, counted.
struct Registrations {
  int paneReactors = Tarvo52::Data().m_propertyReactors->GetCount();
  int documentReactors = Kv::kcDocManagerImp()->GetCount();
  int systemReactors = CTarvoSystemEventManager::Instance().GetCount();
  int editorReactors = static_cast<KcEditorImp*>(Kv::kcedEditor())->GetCount();
  bool operator==(const Registrations&) const = default;
};

//! The group and flags of every command of group "KvInspector".
std::map<CString, std::int32_t> InspectorCommandFlags() {
  std::map<CString, std::int32_t> out;
  KcEdCommandIterator* walk = Kv::kcedRegCmds()->iterator();
  for (; !walk->done(); walk->next()) {
    if (CString(walk->commandGroup()) == InspectorCommands::kGroup) {
      out[walk->command()->globalName()] = walk->command()->commandFlags();
    }
  }
  delete walk;
  return out;
}

bool FunctionRegistered() {
  // A name registered in any group refuses a second registration.
  if (Kv::AddCustomFunction(u"KvInspectorTest", InspectorCommands::kShowMTextDialog, Refuse, 0) == Kcad::eOk) {
    Kv::RemoveCustomFunction(u"KvInspectorTest");
    return false;
  }
  return true;
}

//! Every provider the classes of the drawing library find now.
int ProvidersAttached() {
  KcRxClass* protocol = CObjectPropertyKcDbEntity::protocolClass();
  if (protocol == nullptr) {
    return 0;
  }
  int count = 0;
  for (KcRxClass* cls : {KcDbEntity::desc(), KcDbCurve::desc(), KcDbLine::desc(), KcDbCircle::desc(),
                         KcDbPolyline::desc(), KcDbText::desc()}) {
    count += cls->queryX(protocol) != nullptr ? 1 : 0;
  }
  return count;
}

class ModuleTest : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    // The module's own objects only: this program's providers and pane reactor go.
    withdrawPropertyProviders();
    Tarvo::UnRegistPropertyEditReactor(&m_pane);
    CString folder = Kv::GetAppPath();
#if !defined(_WIN32)
    folder += u"\\" KV_INSPECTOR_TEST_FOLDER;
    char address[32];
    std::snprintf(address, sizeof address, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&kHooks)));
    ::setenv("KVX_INSPECTOR_HOOK", address, 1);
#endif
    Kv::SetSearchPath(folder);
    m_before = Registrations();
  }
  void TearDown() override {
    Unload();
#if !defined(_WIN32)
    ::unsetenv("KVX_INSPECTOR_HOOK");
#endif
    Tarvo::RegistPropertyEditReactor(&m_pane);
    InspectorTest::TearDown();
  }
  static KcRxDynamicLinker* Linker() { return Kv::kcedDynamicLinker(); }
  bool Load() { return Linker()->loadModule(u"Inspector", false, false); }
  void Unload() {
    if (Linker()->isModuleLoaded(u"Inspector")) {
      EXPECT_TRUE(Linker()->unloadModule(u"Inspector", false));
    }
  }
  //! The module's kcrxEntryPoint, reached by its exported name.
  static KcRxEntryPointFunc EntryPoint() {
#if defined(_WIN32)
    HMODULE module = ::GetModuleHandleW(L"Inspector52.kvx");
    // Through the generic function type, which any function pointer converts to without a warning.
    const auto generic = module ? reinterpret_cast<void (*)()>(::GetProcAddress(module, "kcrxEntryPoint")) : nullptr;
    return reinterpret_cast<KcRxEntryPointFunc>(generic);
#else
    const CString path = Kv::GetAppPath() + u"\\" KV_INSPECTOR_TEST_FOLDER u"\\INSPECTOR52.KVX";
    void* module = ::dlopen(kvtest::FsPath(path).string().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) {
      return nullptr;
    }
    auto entry = reinterpret_cast<KcRxEntryPointFunc>(::dlsym(module, "kcrxEntryPoint"));
    ::dlclose(module);
    return entry;
#endif
  }
  static void PaneCreated() { Tarvo52::Data().m_propertyReactors->FireCreateWindow(nullptr, nullptr); }

  Registrations m_before;
};

TEST_F(ModuleTest, LoadingRegistersTheObjectsAndTheCommandsWithTheirFlags) {
  ASSERT_TRUE(Load());
  const Registrations after;
  EXPECT_EQ(after.paneReactors, m_before.paneReactors + 1) << "the property-editor object";
  EXPECT_EQ(after.documentReactors, m_before.documentReactors + 2) << "the palettes and the filters";
  EXPECT_EQ(after.systemReactors, m_before.systemReactors + 1);
  EXPECT_EQ(after.editorReactors, m_before.editorReactors) << "not before a palette is made";
  EXPECT_EQ(InspectorCommandFlags(), (std::map<CString, std::int32_t>{{u"KVPE_DRAWMTEXT", 0},
                                                                      {u"KV_PROPERTIES", 0x08000000},
                                                                      {u"KV_SHOWPROPERTIES", 0x08000000},
                                                                      {u"KV_EDITENTITY", 0},
                                                                      {u"KV_MPROPERTIES", 0x0C000000},
                                                                      {u"KV_COORDPROPERTIES", 0x0D000000},
                                                                      {u"KV_EDITTEXT", 0x04000000}}));
  EXPECT_TRUE(FunctionRegistered());
  KvResbuf* none = nullptr;
  EXPECT_FALSE(Kv::CallCustomFunction(InspectorCommands::kShowMTextDialog, none, none)) << "no list, no dialog";
  const KcEdCommand* command = Kv::kcedRegCmds()->lookupGlobalCmd(u"Kv_EditText");
  ASSERT_NE(command, nullptr);
  ASSERT_NE(command->functionAddr(), nullptr);
  command->functionAddr()();  // nothing is selected first: nothing to edit

  KcRxEntryPointFunc entry = EntryPoint();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(7, nullptr), 0);
  EXPECT_EQ(entry(0, nullptr), 0);
  // Message 2 withdraws the reactors and objects; the commands stay until the module goes.
  EXPECT_EQ(entry(kUnloadModule, nullptr), 0);
  EXPECT_EQ(Registrations(), m_before);
  EXPECT_EQ(InspectorCommandFlags().size(), 7u);
  // The next start of the control finds the module still loaded: message 1 registers it all again,
  // and the function stays the module's to take away.
  EXPECT_EQ(entry(kLoadModule, nullptr), 0);
  const Registrations again;
  EXPECT_EQ(again.paneReactors, m_before.paneReactors + 1);
  EXPECT_EQ(again.documentReactors, m_before.documentReactors + 2);
  EXPECT_EQ(again.systemReactors, m_before.systemReactors + 1);
  EXPECT_EQ(InspectorCommandFlags().size(), 7u);
  EXPECT_TRUE(FunctionRegistered());
  EXPECT_EQ(entry(kUnloadModule, nullptr), 0);
  EXPECT_EQ(Registrations(), m_before);
  Unload();
  EXPECT_TRUE(InspectorCommandFlags().empty());
  EXPECT_FALSE(FunctionRegistered());
}

TEST_F(ModuleTest, TheEditorReactorJoinsOnceAndOnlyWhileThePropertyWindowIsEnabled) {
  ASSERT_TRUE(Load());
  Tarvo::EnablePropertyEditWindow(false);
  PaneCreated();
  EXPECT_EQ(Registrations().editorReactors, m_before.editorReactors);
  EXPECT_EQ(ProvidersAttached(), 0) << "nor are the providers attached";
  Tarvo::EnablePropertyEditWindow(true);
  ASSERT_TRUE(Tarvo::IsEnablePropertyEditWindow()) << "the module's object counts";
  PaneCreated();
  PaneCreated();
  Tarvo52::Data().m_propertyReactors->FireUpdateWindow(nullptr);
  EXPECT_EQ(Registrations().editorReactors, m_before.editorReactors + 1);
  EXPECT_EQ(ProvidersAttached(), 6);
#if !defined(_WIN32)
  // A selection reaches the document's palette only while the window is enabled.
  ASSERT_NE(g_plugin, nullptr);
  KcArray<KcDbObjectId> ids;
  ids.append(Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0))));
  KcEditorImp* editor = static_cast<KcEditorImp*>(Kv::kcedEditor());
  Tarvo::EnablePropertyEditWindow(false);
  editor->FireSelectModified(&Db(), ids, ids, false, nullptr, nullptr);
  EXPECT_EQ(g_plugin->Palettes().size(), 0u);
  Tarvo::EnablePropertyEditWindow(true);
  editor->FireSelectModified(&Db(), ids, ids, false, nullptr, nullptr);
  ASSERT_EQ(g_plugin->Palettes().size(), 1u);
  CObjectPropertyDialog* palette = g_plugin->Palettes().find(m_doc.KcApDoc());
  ASSERT_NE(palette, nullptr);
  EXPECT_TRUE(palette->Selection().isEmpty()) << "no window yet: the selection is not handed on";
  // A control window made for the document gives it one filter record; a null document none.
  for (KcApDocument* document : {m_doc.KcApDoc(), static_cast<KcApDocument*>(nullptr), m_doc.KcApDoc()}) {
    CTarvoSystemEventManager::Instance().ForEachReactor(
        [&](CTarvoSystemEventReactor* reactor) { reactor->OcxDlgCreateComplete(document); });
  }
  EXPECT_EQ(g_plugin->Filters().size(), 1u);
  ASSERT_NE(g_plugin->Filters().find(m_doc.KcApDoc()), nullptr);
  // A document going takes its palette and filter with it.
  g_plugin->Palettes().documentToBeDestroyed(m_doc.KcApDoc());
  g_plugin->Filters().documentToBeDestroyed(m_doc.KcApDoc());
  EXPECT_EQ(g_plugin->Palettes().size(), 0u);
  EXPECT_EQ(g_plugin->Filters().size(), 0u);
#endif
}

TEST_F(ModuleTest, AnUnloadLeavesNothingRegisteredThatReachesTheModule) {
  KcArray<KcDbObjectId> ids;
  ids.append(Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(3, 4, 0))));
  ids.append(Add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 2.0)));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first load" : "loaded again");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Registrations().documentReactors, m_before.documentReactors + 2);
    PaneCreated();
    ASSERT_EQ(ProvidersAttached(), 6);
    {
      // Rows built on the module's providers; they go before the module does.
      CObjectPropertyManager manager;
      ASSERT_TRUE(manager.buildFromSelection(ids, nullptr));
      ASSERT_EQ(manager.depthGroups.size(), 2u);
      CObjectPropertyData* name = manager.groups[manager.depthGroups[0]].front();
      EXPECT_EQ(name->getString(), ProviderNameOf(ids[0]));
      CString label;
      CString description;
      name->getNameAndDescription(label, description);
      EXPECT_EQ(label, CString(u"名称"));
    }
#if !defined(_WIN32)
    ASSERT_NE(g_plugin, nullptr);
    g_plugin->Palettes().docData(m_doc.KcApDoc())->SetSelection(ids);
    g_plugin->Filters().docData(m_doc.KcApDoc());
#endif
    Unload();
    EXPECT_EQ(Registrations(), m_before);
    EXPECT_EQ(ProvidersAttached(), 0);
    EXPECT_FALSE(Tarvo::IsEnablePropertyEditWindow());
    EXPECT_TRUE(InspectorCommandFlags().empty());
    // What would reach a stale object: a selection change, a document made and destroyed, a control
    // window made, a pane created.
    static_cast<KcEditorImp*>(Kv::kcedEditor())->FireSelectModified(&Db(), ids, ids, false, nullptr, nullptr);
    Kv::kcDocManagerImp()->FireDocumentCreatedEvent(m_doc.KcApDoc());
    CTarvoSystemEventManager::Instance().ForEachReactor(
        [&](CTarvoSystemEventReactor* reactor) { reactor->OcxDlgCreateComplete(m_doc.KcApDoc()); });
    PaneCreated();
    CObjectPropertyManager manager;
    EXPECT_FALSE(manager.buildFromSelection(ids, nullptr));
    EXPECT_EQ(manager.classCounts.size(), 2u);
    // The document event may make the library's own listeners join (Windows); the next round counts
    // from here.
    m_before = Registrations();
  }
}

#if defined(_WIN32)
TEST(ExtensionModule, ASecondAttachIsRefusedAndADetachAllowsAnother) {
  CKcExtensionModule record;
  HMODULE self = ::GetModuleHandleW(nullptr);
  ASSERT_TRUE(record.Attach(self));
  EXPECT_TRUE(record.IsAttached());
  EXPECT_EQ(record.ModuleHandle(), self);
  EXPECT_FALSE(record.Attach(self));
  record.Detach();
  EXPECT_FALSE(record.IsAttached());
  EXPECT_TRUE(record.Attach(self));
  record.Detach();
}

TEST_F(ModuleTest, ThePickButtonPictureComesFromTheModulesResources) {
  CResourceManager without;
  without.Load();
  EXPECT_EQ(without.Picture(), nullptr) << "no module of the process has bitmap 2012";
  ASSERT_TRUE(Load());
  CResourceManager with;
  with.Load();
  ASSERT_NE(with.Picture(), nullptr);
  BITMAP info{};
  ASSERT_NE(with.Picture()->GetBitmap(&info), 0);
  EXPECT_EQ(info.bmWidth, 16);
  EXPECT_EQ(info.bmHeight, 16);
}
#endif

}  // namespace
