// The kernel test fixture.
#include "kernel/testkit/KvTestKernel.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelTesting.h"
#include "kernel/core/KvSystemEventCallUpDisplayReactor.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {

template <class T>
std::vector<T*> Snapshot(CReactorControl<T>& list) {
  return std::vector<T*>(list.Begin(), list.End());
}

template <class T>
void Restore(CReactorControl<T>& list, const std::vector<T*>& saved) {
  list.RemoveAll();
  for (T* reactor : saved) {
    list.RegisterReactor(reactor);
  }
}

}  // namespace

void KvTestKernel::SetUp() {
  KvKernelTesting::ResetProcessState();
  m_savedReactors = Snapshot(*Kv::SystemEventManager());
  m_savedUpdateReactors = Snapshot(*Kv::SystemEventCallUpDisplayFunManager());
  m_fake = new KvFakeIKernel();
  Kv::InitKernel(m_fake, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void KvTestKernel::TearDown() {
  Kv::UnInitKernel();
  m_fake = nullptr;
  Restore(*Kv::SystemEventManager(), m_savedReactors);
  Restore(*Kv::SystemEventCallUpDisplayFunManager(), m_savedUpdateReactors);
  KvKernelTesting::ResetProcessState();
}
