// The global lock behind KvThreadLock.
#include "base/KvThreadLock.h"

#include <mutex>

namespace {

// Never destroyed: static destructors of other libraries may still take the lock at process exit.
std::recursive_mutex& GlobalLock() {
  static std::recursive_mutex* const lock = new std::recursive_mutex;
  return *lock;
}

}  // namespace

KvThreadLock::KvThreadLock() { GlobalLock().lock(); }

KvThreadLock::~KvThreadLock() { GlobalLock().unlock(); }

void KvThreadLock::Init() { GlobalLock(); }
