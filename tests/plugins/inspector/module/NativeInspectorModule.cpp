// The stand-in of Inspector52.kvx for the native tests (natively the product has no plug-in modules and
// a module cannot call into a program's static libraries). Its one global, made when the module is
// loaded, asks the test program to make its plug-in object, as the real module's global makes its own;
// the entry point forwards every message to that object, and unloading the module destroys it. The
// program's hooks are found through the environment variable KVX_INSPECTOR_HOOK (the hexadecimal
// address of a KvInspectorModuleHooks); without it the module does nothing and accepts every message.
#include "tests/plugins/inspector/module/InspectorModuleHooks.h"

#include <cstdint>
#include <cstdlib>

namespace {

const KvInspectorModuleHooks* FindHooks() {
  const char* text = std::getenv("KVX_INSPECTOR_HOOK");
  if (text == nullptr || text[0] == 0) {
    return nullptr;
  }
  return reinterpret_cast<const KvInspectorModuleHooks*>(static_cast<std::uintptr_t>(std::strtoull(text, nullptr, 16)));
}

struct PluginHolder {
  PluginHolder() : hooks(FindHooks()), plugin(hooks != nullptr ? hooks->construct() : nullptr) {}
  ~PluginHolder() {
    if (hooks != nullptr) {
      hooks->destroy(plugin);
    }
  }
  PluginHolder(const PluginHolder&) = delete;
  PluginHolder& operator=(const PluginHolder&) = delete;

  const KvInspectorModuleHooks* hooks;
  void* plugin;
};

PluginHolder g_holder;

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t kcrxEntryPoint(std::int32_t message, void* appPacket) {
  return g_holder.hooks != nullptr ? g_holder.hooks->entry(g_holder.plugin, message, appPacket) : 0;
}
