// The error lock behind KvErrorLock.
#include "base/KvErrorLock.h"

#include <mutex>

namespace {

// Never destroyed: an error set by a static destructor at process exit still finds it.
std::recursive_mutex& ErrorLock() {
  static std::recursive_mutex* const lock = new std::recursive_mutex;
  return *lock;
}

}  // namespace

KvErrorLock::KvErrorLock() { ErrorLock().lock(); }

KvErrorLock::~KvErrorLock() { ErrorLock().unlock(); }

void KvErrorLock::Init() { ErrorLock(); }
