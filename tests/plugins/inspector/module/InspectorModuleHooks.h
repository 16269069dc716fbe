// What the native stand-in module of the plug-in asks of the test program: make the plug-in object
// (at load), pass it a message of the entry point, destroy it (at unload).
#pragma once

#include <cstdint>

struct KvInspectorModuleHooks {
  void* (*construct)();
  std::int32_t (*entry)(void* plugin, std::int32_t message, void* appPacket);
  void (*destroy)(void* plugin);
};
