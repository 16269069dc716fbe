// Shared pieces of the control core's tests: a fixture on the kernel's test fixture that leaves the
// control core shut down and its process state as it found it, and a recorder of system events.
#pragma once

#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/KernelInterface.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoStartupParts.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/testkit/KvTestKernel.h"

#include <string>
#include <vector>

class TarvoTestFixture : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    TarvoStartupParts::Installed() = ControlRegistrationsOnly();
  }
  //! Start-up without the settings file, the language tables and the custom functions; the class of
  //! the comparison flags is registered and the listeners of the control's own parts join the
  //! editor and the system events as in a real start.
  static TarvoStartupParts ControlRegistrationsOnly() {
    const TarvoStartupParts real = TarvoStartupParts::Defaults();
    TarvoStartupParts parts;
    parts.registerCompareFlagClass = real.registerCompareFlagClass;
    parts.addEditorReactors = real.addEditorReactors;
    parts.removeEditorReactors = real.removeEditorReactors;
    parts.registerGripReactors = real.registerGripReactors;
    parts.removeGripReactors = real.removeGripReactors;
    return parts;
  }
  void TearDown() override {
    TarvoData& data = Tarvo52::Data();
    if (data.m_isInitOcx) {
      data.m_userCount = 0;
      Tarvo::UnInitTarvo();
    }
    data.m_userCount = 0;
    data.m_customEvent = nullptr;
    data.m_disableExitProcess = false;
    if (data.m_instances) {
      data.m_instances->FreeAll();
    }
    TarvoStartupParts::Installed() = TarvoStartupParts::Defaults();
    KvTestKernel::TearDown();
  }
  //! A counted start-up without settings file or host callback.
  static void Start() {
    Tarvo::InitTarvo(false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  }
};

//! Writes one line per system event, with what the test asks to be noted at that moment.
class SystemEventRecorder : public KvSystemEventReactor {
 public:
  SystemEventRecorder() { Kv::SystemEventManager()->RegisterReactor(this); }
  ~SystemEventRecorder() override { Kv::SystemEventManager()->RemoveReactor(this); }
  SystemEventRecorder(const SystemEventRecorder&) = delete;
  SystemEventRecorder& operator=(const SystemEventRecorder&) = delete;

  void SystemInitStarted() override { Note("InitStarted"); }
  void SystemInited() override { Note("Inited"); }
  void SystemDestroyStarted() override { Note("DestroyStarted"); }
  void SystemDestroyed() override { Note("Destroyed"); }

  std::vector<std::string> steps;

 private:
  void Note(const std::string& event) {
    const TarvoData& data = Tarvo52::Data();
    std::string line = event;
    IKernel* kernel = Kv::GetIKernel();
    line += kernel == nullptr                        ? " kernel:none"
            : dynamic_cast<KernelInterface*>(kernel) ? " kernel:control"
                                                     : " kernel:test";
    line += " controls:" + std::to_string(data.m_instances ? data.m_instances->GetCount() : 0);
    steps.push_back(line);
  }
};
