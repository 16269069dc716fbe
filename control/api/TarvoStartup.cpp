// Start-up and shut-down of the whole system in their fixed order, and the objects the library makes
// when it loads.
#include "control/api/CKvInISet.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/CTarvoMessageCycleSafeProc.h"
#include "control/api/CTarvoSystemEventManager.h"
#include "control/api/KernelInterface.h"
#include "control/api/KvTileDisplay.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoIKvArx.h"
#include "control/api/TarvoLanguage.h"
#include "control/api/TarvoLanguageApi.h"
#include "control/api/TarvoModules.h"
#include "control/api/TarvoStartupParts.h"
#include "control/api/TarvoText_p.h"
#include "control/api/TarvoThreadTask.h"
#include "control/api/TarvoViewHooks.h"
#include "control/api/TarvoViewRecordEvent.h"
#include "control/graph/KvCompareFlagEntity.h"
#include "control/window/CKvDwgBackGround.h"
#include "control/window/KvIeRuningMessageProc.h"
#include "control/window/KvOverlays.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/KvShellPanels.h"

#include "drawing/database/KvFormatLibraries.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvModuleApi.h"
#include "drawing/runtime/KvRxClassApi.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvException.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include "base/KvBaseDll.h"
#include "base/KvDebug.h"
#include "base/KvProcessFiles.h"
#include "geometry/KcGeTool.h"

#include <functional>
#include <memory>

namespace {

// What the library does when it loads: the view-record close event handed to the drawing library,
// the global control data, the message-cycle guard, the control's event manager and the background
// hook, the listeners hooked into the kernel's system events. At unload the listeners leave the
// kernel's list (and the close event the drawing library) before they are destroyed.
struct TarvoLibraryLoad {
  TarvoLibraryLoad() {
    Kv::SetViewRecordCloseEvent(&IKcDbAbstractViewTableRecordCloseEventImp::Instance());
    Tarvo52::Data();
    Kv::SystemEventManager()->RegisterReactor(&CTarvoMessageCycleSafeProc::Instance());
    Kv::SystemEventManager()->RegisterReactor(CTarvoSystemEventManager::Instance().KernelReactor());
    Kv::SystemEventManager()->RegisterReactor(&CKvDwgBackGroundRector::Instance());
  }
  ~TarvoLibraryLoad() {
    Kv::SystemEventManager()->RemoveReactor(&CKvDwgBackGroundRector::Instance());
    Kv::SystemEventManager()->RemoveReactor(CTarvoSystemEventManager::Instance().KernelReactor());
    Kv::SystemEventManager()->RemoveReactor(&CTarvoMessageCycleSafeProc::Instance());
    Kv::SetViewRecordCloseEvent(nullptr);
  }
  TarvoLibraryLoad(const TarvoLibraryLoad&) = delete;
  TarvoLibraryLoad& operator=(const TarvoLibraryLoad&) = delete;
};
const TarvoLibraryLoad g_libraryLoad;

bool OpenSettings(const CString& name) {
  const auto& open = TarvoStartupParts::Installed().openSettings;
  return !name.IsEmpty() && open && open(name);
}

void ApplySettings() {
  if (const auto& apply = TarvoStartupParts::Installed().applySettings) {
    apply();
  }
}

void CloseSettings() {
  if (const auto& close = TarvoStartupParts::Installed().closeSettings) {
    close();
  }
}

void RunPart(const std::function<void()>& part) {
  if (part) {
    part();
  }
}

void ReportLoad(bool loaded, PCXSTR success, PCXSTR failure) { Kv::BugObj()._Out(loaded ? success : failure); }

void ReportModule(bool loaded, PCXSTR name) {
  if (loaded) {
    Kv::BugObj().Out(u"加载 %s模块成功... ...", name);
  } else {
    Kv::BugObj().Out(u"加载 %s模块失败... ...", name);
  }
}

// The first start-up: the kernel, the drawing library and the geometry library.
void StartLibraries(void* p3, void* p4, void* p5, void* p6, void* p7) {
  Kv::InitKernel(new KernelInterface(), p3, p4, p5, p6, p7, &KvOverlays::DrawUcsIcon, &KvOverlays::DrawScaleBar);
  Kv::SetDrawBackGrondCall(&CKvDwgBackGroundRector::Instance());
  // The drawing library keeps the first callback object for the life of the process.
  Kv::InitArx(&TarvoIKvArx::Instance());
  TarvoThreadTask::RegisterCommand(Kv::kcedRegCmds());
  KcGeTool::init();
}

// The first start-up: the modules in their fixed order.
void LoadModules() {
  ReportLoad(IOdbd2::AtuoLoadOdbd(), u"成功 加载KvDwg52", u"没有 加载KvDwg52");
  ReportModule(Kv::kcrxLoadModule(u"KvKvxDbg", false, false), u"KvKvxDbg");
  ReportLoad(IKvDxf::AtuoLoad(), u"成功 加载KvDxf52.dll", u"没有 加载KvDxf52.dll");
  ReportLoad(IKvFile::AtuoLoad(), u"成功 加载KvFile52", u"没有 加载KvFile52");
}

//! The cursors and images every control window shares, from the control core's own resources.
void LoadSharedResources() {
  TarvoData& data = Tarvo52::Data();
  delete data.m_resources;
  data.m_resources = new KvResourcesManager();
  data.m_resources->SetModule(TarvoCorePlatform::ResourceModule());
  data.m_resources->LoadResources();
}

void FirstInit(bool startGdiplus, const CString& settings, void* p3, void* p4, void* p5, void* p6, void* p7,
               ICallCommandId* commandIds) {
  TarvoData& data = Tarvo52::Data();
  data.m_isInitOcx = true;
  Kv::TarvoExceptionInit();
  TarvoCorePlatform::RestrictModuleSearch();
  TarvoCorePlatform::InitCommonUi();
  Kv::SystemEventManager()->FireSystemInitStartedEvent();
  data.m_gdiplusStarted = startGdiplus && TarvoCorePlatform::StartGdiplus(data.m_gdiplusToken);
  Kv::InitBaseDll();
  const bool settingsOpen = OpenSettings(settings);
  StartLibraries(p3, p4, p5, p6, p7);
  RunPart(TarvoStartupParts::Installed().registerCompareFlagClass);
  LoadModules();
  data.InitResources(commandIds);
  LoadSharedResources();
  Kv::SystemEventManager()->RegisterReactor(&KvIeRuningMessageProc::Instance());
  if (settingsOpen) {
    ApplySettings();
  }
  TarvoModules::LoadBuiltInPlugins();
  RunPart(TarvoStartupParts::Installed().addEditorReactors);
  LoadKcadRxModules();
  Kv::SystemEventManager()->FireSystemInitedEvent();
  RunPart(TarvoStartupParts::Installed().registerGripReactors);
  Tarvo::SetTheme(Tarvo::xtpThemeOffice2000);
  if (const auto& custom = TarvoStartupParts::Installed().registerCustomFunctions) {
    custom();
  }
  if (Kv::IsInternationalEdition()) {
    if (const auto& load = TarvoStartupParts::Installed().loadLanguage) {
      load(u"en", CString());
    }
  }
  if (settingsOpen) {
    CloseSettings();
  }
}

void LaterInit(const CString& settings, void* p3, void* p4, void* p5, void* p6, void* p7) {
  if (OpenSettings(settings)) {
    ApplySettings();
    CloseSettings();
  }
  Kv::InitKernel(nullptr, p3, p4, p5, p6, p7, nullptr, nullptr);
}

void UnloadFormatLibraries() {
  IOdbd2::UnLoadOdbd();
  IOdbdNew::UnLoadOdbd();
  IKvDxf::UnLoad();
  IKvFile::UnLoad();
}

void AddToEditor(KcEditorReactor* reactor) {
  KcEditor* editor = Kv::kcedEditor();
  if (editor != nullptr && reactor != nullptr) {
    editor->addReactor(reactor);
  }
}

void RemoveFromEditor(KcEditorReactor* reactor) {
  KcEditor* editor = Kv::kcedEditor();
  if (editor != nullptr && reactor != nullptr) {
    editor->removeReactor(reactor);
  }
}

}  // namespace

int TarvoCoreApi::InitTarvo(bool startGdiplus, const wchar_t* settingsFile, void* p3, void* p4, void* p5, void* p6,
                            void* p7, void* /*p8*/, void* p9, int countUser) {
  TarvoData& data = Tarvo52::Data();
  if (countUser != 0) {
    ++data.m_userCount;
  }
  const CString settings = settingsFile != nullptr ? TarvoText::FromWide(settingsFile) : CString();
  if (data.m_isInitOcx) {
    LaterInit(settings, p3, p4, p5, p6, p7);
  } else {
    FirstInit(startGdiplus, settings, p3, p4, p5, p6, p7, static_cast<ICallCommandId*>(p9));
  }
  return 1;
}

void TarvoCoreApi::UnInitTarvo() {
  TarvoData& data = Tarvo52::Data();
  --data.m_userCount;
  if (data.m_userCount > 0 || !data.m_isInitOcx) {
    return;
  }
  data.m_isInitOcx = false;
  if (data.m_tileDisplay != nullptr) {
    data.m_tileDisplay->StopTileDisplayThreads();
  }
  Kv::SystemEventManager()->FireSystemDestroyStarted();
  RunPart(TarvoStartupParts::Installed().removeGripReactors);
  RunPart(TarvoStartupParts::Installed().removeEditorReactors);
  Kv::UnInitKernel();
  if (data.m_instances) {
    data.m_instances->DeleteAll(false);
  }
  TarvoCorePlatform::ReleaseBars();
  delete data.m_resources;
  data.m_resources = nullptr;
  if (data.m_gdiplusStarted) {
    TarvoCorePlatform::StopGdiplus(data.m_gdiplusToken);
    data.m_gdiplusStarted = false;
    data.m_gdiplusToken = 0;
  }
  UnloadFormatLibraries();
  TarvoCorePlatform::UnloadMapLibrary(data.m_mapLibrary);
  Kv::SystemEventManager()->FireSystemDestroyed();
  Kv::TarvoExceptionUnInit();
  if (data.m_winsockStarted) {
    TarvoCorePlatform::CleanupWinsock();
  }
  data.m_winsockStarted = false;
  data.m_winsockFlag2 = false;
  if (const auto& free = TarvoStartupParts::Installed().freeLanguages) {
    free();
  }
}

TarvoCoreApi::PaintTheme TarvoCoreApi::SetTheme(PaintTheme theme) {
  TarvoCorePlatform::SetBarsTheme(static_cast<int>(theme));
  return xtpThemeOffice2000;
}

long TarvoCoreApi::CallHandleExceptionFun(EXCEPTION_POINTERS* info) { return Kv::CallHandleExceptionFun(info); }

TarvoStartupParts TarvoStartupParts::Defaults() {
  // The settings file lives from its first pass to the end of the first start-up.
  auto settings = std::make_shared<std::unique_ptr<CKvInISet>>();
  TarvoStartupParts parts;
  parts.openSettings = [settings](const CString& name) {
    auto file = std::make_unique<CKvInISet>();
    if (!file->Open(name.GetString())) {
      return false;
    }
    file->ReadShxDir();
    *settings = std::move(file);
    return true;
  };
  parts.applySettings = [settings] {
    if (*settings) {
      (*settings)->Apply();
    }
  };
  parts.closeSettings = [settings] { settings->reset(); };
  parts.loadLanguage = [](const CString& code, const CString& file) { TarvoLanguageApi::LoadLanguage(code, file); };
  parts.freeLanguages = [] { TarvoLanguage::Release(); };
  parts.registerCompareFlagClass = [] {
    if (Kv::ClassDictionaryAt(CString(u"KvCompareFlagEntity")) == nullptr) {
      RegisterKvCompareFlagEntityClass();
    }
  };
  parts.registerCustomFunctions = [] {
    if (auto registerAll = TarvoViewHooks::Installed().registerCustomFunctions) {
      registerAll();
      return;
    }
    Kv::AddCustomFunction(u"Tarvo", u"Kv_EncryptString", &TarvoWebApi::EncryptStringFunction, 0);
  };
  parts.addEditorReactors = [] {
    AddToEditor(&KvShellPanels::PropertyToolBarReactor());
    AddToEditor(TarvoViewHooks::Installed().aerialViewReactor);
  };
  parts.removeEditorReactors = [] {
    RemoveFromEditor(TarvoViewHooks::Installed().aerialViewReactor);
    RemoveFromEditor(&KvShellPanels::PropertyToolBarReactor());
  };
  parts.registerGripReactors = [] {
    Kv::SystemEventManager()->RegisterReactor(TarvoViewHooks::Installed().gripReactor);
    Kv::SystemEventManager()->RegisterReactor(TarvoViewHooks::Installed().exGripReactor);
  };
  parts.removeGripReactors = [] {
    Kv::SystemEventManager()->RemoveReactor(TarvoViewHooks::Installed().exGripReactor);
    Kv::SystemEventManager()->RemoveReactor(TarvoViewHooks::Installed().gripReactor);
  };
  parts.languageText = [](const CString& key) { return TarvoLanguageApi::GetLanguageString(key, nullptr, nullptr); };
  parts.languageCode = [] { return TarvoLanguageApi::GetLanuageKey(); };
  return parts;
}

TarvoStartupParts& TarvoStartupParts::Installed() {
  static TarvoStartupParts parts = Defaults();
  return parts;
}
