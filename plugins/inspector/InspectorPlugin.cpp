// InspectorPlugin: the definitions of what InspectorPlugin.h declares (described there).
#include "plugins/inspector/InspectorPlugin.h"

#include "plugins/inspector/CObjectPropertyKcDbEntity.h"
#include "plugins/inspector/InspectorCommands.h"
#include "plugins/inspector/KvTextEditors.h"

#include "drawing/document/KcApDocManager.h"
#include "drawing/runtime/KcRxAppPacket.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvRxClassApi.h"

#if defined(_WIN32)
#  include "afx/propgrid/afxvisualmanager.h"
#endif

namespace {

// Starts and stops the plug-in on the host's load and unload messages. Loading registers the
// reactors and joins the per-document containers before the commands are given the palettes;
// withdrawing undoes the registrations, and it runs both on unload and in the destructor.
void UnlockModule(void* appPacket) {
  KcRxDictionary* registry = Kv::kcrxSysRegistry();
  KcRxDynamicLinker* linker =
      registry != nullptr ? KcRxDynamicLinker::cast(registry->at(kKcRxDynamicLinkerKey)) : nullptr;
  // Unlocking lets the host unload the module on request; without a linker or packet the lock
  // state stays as it is.
  if (linker != nullptr && appPacket != nullptr) {
    linker->unlockModule(appPacket);
  }
}

}  // namespace

InspectorPlugin::InspectorPlugin(HMODULE module, KvTextEditors* editors)
    : m_module(module),
      m_editors(editors),
      m_editorReactor(&m_palettes),
      m_objectProperty(m_editorReactor, &m_palettes),
      m_systemEvents(m_filters) {}

InspectorPlugin::~InspectorPlugin() {
  WithdrawAll();
  InspectorCommands::Remove();
}

void InspectorPlugin::Load(void* appPacket) {
  // A module kept loaded over a shut-down is started again: what the last unload withdrew comes back.
  m_objectProperty.Register();
  m_palettes.join();
  m_filters.join();
  m_systemEvents.Register();
  // The packet's handle is used only when the constructor was given none.
  if (m_module == nullptr && appPacket != nullptr) {
    m_module = static_cast<KcRxAppPacket*>(appPacket)->hModule;
  }
  UnlockModule(appPacket);
  KcApDocManager* documents = Kv::kcDocManager();
  if (documents != nullptr) {
    // Resources are looked up in this module while its handle is pushed. The pop below has the
    // same null test, so the two stay paired.
    documents->pushResourceHandle(m_module);
  }
  m_resources.Load();
  if (documents != nullptr) {
    documents->popResourceHandle();
  }
  InspectorCommands::Register(&m_palettes);
  if (m_editors != nullptr) {
    KvTextEditors::Install(m_editors);
  }
}

// Can run twice, on unload and again on destruction, so each step must tolerate being repeated.
// The event reactor goes first because it works with the filters withdrawn next.
void InspectorPlugin::WithdrawAll() {
  m_systemEvents.Withdraw();
  m_filters.withdraw();
  m_palettes.withdraw();
  m_objectProperty.Withdraw();
  m_editorReactor.Withdraw();
  withdrawPropertyProviders();
  // Editors that someone else has installed meanwhile are left in place.
  if (m_editors != nullptr && KvTextEditors::Installed() == m_editors) {
    KvTextEditors::Install(nullptr);
  }
}

std::int32_t InspectorPlugin::Entry(std::int32_t message, void* appPacket) {
  if (message == kLoadModule) {
    Load(appPacket);
  } else if (message == kUnloadModule) {
#if defined(_WIN32)
    CMFCVisualManager::DestroyInstance(TRUE);
#endif
    WithdrawAll();
  }
  return 0;
}
