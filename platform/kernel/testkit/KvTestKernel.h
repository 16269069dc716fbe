// KvTestKernel: GoogleTest fixture that starts every test from the kernel's start state (all process
// switches and singletons reset) with a KvFakeIKernel installed, and resets again afterwards. The
// reactor lists are put back as they were before the test, so static registrations survive.
#pragma once

#include "kernel/testkit/KvFakeIKernel.h"

#include <gtest/gtest.h>

#include <vector>

class KvSystemEventReactor;
class KvSystemEventCallUpDisplayReactor;

class KvTestKernel : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  //! The installed callback object (owned by the kernel).
  KvFakeIKernel* FakeKernel() const { return m_fake; }

 private:
  KvFakeIKernel* m_fake = nullptr;
  std::vector<KvSystemEventReactor*> m_savedReactors;
  std::vector<KvSystemEventCallUpDisplayReactor*> m_savedUpdateReactors;
};
