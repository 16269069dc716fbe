// The debug lock behind KvDebugLock.
#include "base/KvDebugLock.h"

#include <mutex>

namespace {

// Never destroyed: a diagnostic written by a static destructor at process exit still finds it.
std::recursive_mutex& DebugLock() {
  static std::recursive_mutex* const lock = new std::recursive_mutex;
  return *lock;
}

}  // namespace

KvDebugLock::KvDebugLock() { DebugLock().lock(); }

KvDebugLock::~KvDebugLock() { DebugLock().unlock(); }

void KvDebugLock::Init() { DebugLock(); }
