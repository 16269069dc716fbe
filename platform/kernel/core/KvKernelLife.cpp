// Start and stop of the kernel, the callback object and the kernel's singletons.
#include "kernel/core/KvKernelKv.h"

#include "kernel/core/KvAnimationStatus.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelState_p.h"
#include "kernel/core/KvKernelTesting.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvSystemEventCallUpDisplayReactor.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/fonts/KvShxFilesManage.h"

IKernel::~IKernel() = default;

namespace kvkernel {

KernelState& State() {
  static KernelState state;
  return state;
}

}  // namespace kvkernel

using kvkernel::State;

namespace Kv {

void InitKernel(IKernel* kernel, void* p1, void* p2, void* p3, void* p4, void* p5, KvDrawUcsIconFun drawUcsIcon,
                KvDrawScaleBarFun drawScaleBar) {
  kvkernel::KernelState& state = State();
  // Later start-up calls pass no callback object: they refresh the five values only.
  if (kernel != nullptr) {
    if (state.kernel.get() != kernel) {
      state.kernel.reset(kernel);
    }
    state.drawUcsIcon = drawUcsIcon;
    state.drawScaleBar = drawScaleBar;
  }
  void* params[5] = {p1, p2, p3, p4, p5};
  for (int i = 0; i < 5; ++i) {
    state.initParams[i] = params[i];
  }
}

void UnInitKernel() {
  kvkernel::KernelState& state = State();
  // Every display goes now (each fires BeginDestoryDispalyHandle while the callback object still
  // lives); the documents themselves are their owners' to destroy.
  std::vector<KvDocBase*> docs;
  KvDocBase::GetAllDocs(docs);
  for (KvDocBase* doc : docs) {
    doc->GetDisplayTable()->RemoveAll();
  }
  state.kernel.reset();
  state.drawUcsIcon = nullptr;
  state.drawScaleBar = nullptr;
  state.backGround = nullptr;
  GetTempMemoryBuffer()->Release();
  ShxFilesManager()->ClearGlyphCaches();
}

void* GetInitParam(int i) {
  if (i < 0 || i >= 5) {
    return nullptr;
  }
  return State().initParams[i];
}

IKernel* GetIKernel() { return State().kernel.get(); }

KvDrawUcsIconFun GetDrawUcsIconFun() { return State().drawUcsIcon; }

KvDrawScaleBarFun GetDrawScaleBarFun() { return State().drawScaleBar; }

// The singletons are made on first use and never destroyed: static reactors of other libraries
// register while those libraries load, before Kv::InitKernel, and unregister after Kv::UnInitKernel,
// and documents kept in statics of their own are destroyed at exit after any static of this library.
KvSystemEventManager* SystemEventManager() {
  static auto* manager = new KvSystemEventManager();
  return manager;
}

CReactorControl<KvSystemEventCallUpDisplayReactor>* SystemEventCallUpDisplayFunManager() {
  static auto* manager = new CReactorControl<KvSystemEventCallUpDisplayReactor>();
  return manager;
}

void SetDrawBackGrondCall(TarvoBackGroundBase* hook) { State().backGround = hook; }

TarvoBackGroundBase* GetDrawBackGrondCall() { return State().backGround; }

KvTempMemoryBuffer* GetTempMemoryBuffer() {
  static KvTempMemoryBuffer buffer;
  return &buffer;
}

}  // namespace Kv

namespace KvKernelTesting {

void ResetProcessState() {
  kvkernel::KernelState& state = State();
  state.kernel.reset();
  // Assigning a fresh state keeps the object (and every pointer to it) alive.
  state = kvkernel::KernelState();
  Kv::SystemEventManager()->ResetStates();
  Kv::GetTempMemoryBuffer()->Release();
  KvAnimationStatus::Instance()->Reset();
  Kv::SetActiveDoc(nullptr);
  Kv::ShxFilesManager()->Reset();
  Kv::MessageCycleManager()->Reset();
}

}  // namespace KvKernelTesting
