// Start-up of the base library: the process-wide base data, server mode and the application code page.
#include "base/KvBaseDll.h"

#include "base/BaseData.h"
#include "base/KvDebug.h"
#include "base/KvError.h"
#include "base/KvThreadLock.h"

#include <atomic>
#include <new>

namespace {

// Constant-initialised, so that it is usable before any dynamic initialiser of another library runs.
constinit BaseData g_baseData;
constinit std::atomic<bool> g_serverMode{false};
constinit std::atomic<UINT> g_appCodePage{0};

template <class T>
std::unique_ptr<T> MakeOrNull() {
  return std::unique_ptr<T>(new (std::nothrow) T);
}

}  // namespace

namespace Kv {

void InitBaseDll() {
  KvThreadLock::Init();
  KvThreadLock hold;  // two threads starting the library at once make one pair of objects
  // A restart drops the texts, the log and the prefix. Objects that exist are reset in place rather
  // than deleted: other libraries keep references from Kv::ErrObj() and Kv::BugObj().
  if (g_baseData.m_pDebug) {
    *g_baseData.m_pDebug = KvDebug();
  } else {
    g_baseData.m_pDebug = MakeOrNull<KvDebug>();
  }
  if (g_baseData.m_pError) {
    *g_baseData.m_pError = KvError();
  } else {
    g_baseData.m_pError = MakeOrNull<KvError>();
  }
}

KvDebug& BugObj() {
  if (KvDebug* debug = g_baseData.m_pDebug.get()) return *debug;
  // Callers start the library first; an early diagnostic still goes somewhere sensible.
  static KvDebug fallback;
  return fallback;
}

KvError& ErrObj() {
  if (KvError* error = g_baseData.m_pError.get()) return *error;
  static KvError fallback;
  return fallback;
}

void setServerMode(bool serverMode) { g_serverMode.store(serverMode); }

bool isServerMode() { return g_serverMode.load(); }

void SetAppCodePage(UINT codePage) { g_appCodePage.store(codePage); }

UINT GetAppCodePage() { return g_appCodePage.load(); }

}  // namespace Kv
