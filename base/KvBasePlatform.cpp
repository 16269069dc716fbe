// The portable half of the platform services: the module record and the test source of the
// temporary folder.
#include "base/KvBasePlatform.h"

#include "afx/core/afxstate.h"

#include <atomic>
#include <mutex>

namespace KvBasePlatform {

namespace {

std::atomic<HMODULE> g_baseModule{nullptr};

std::mutex& SourceMutex() {
  static std::mutex* const mutex = new std::mutex;
  return *mutex;
}

TempPathSource& Source() {
  static TempPathSource* const source = new TempPathSource;
  return *source;
}

// Any address inside this library's image names its module.
const char g_anchor = 0;

}  // namespace

HMODULE BaseModule() {
  if (HMODULE module = g_baseModule.load()) return module;
  return afx::ModuleFromAddress(&g_anchor);
}

void SetBaseModule(HMODULE module) { g_baseModule.store(module); }

CString SystemTempPath() {
  TempPathSource source;
  {
    std::lock_guard<std::mutex> lock(SourceMutex());
    source = Source();
  }
  return source ? source() : SystemTempPathFromSystem();
}

TempPathSource SetTempPathSource(TempPathSource source) {
  std::lock_guard<std::mutex> lock(SourceMutex());
  TempPathSource previous = std::move(Source());
  Source() = std::move(source);
  return previous;
}

}  // namespace KvBasePlatform
