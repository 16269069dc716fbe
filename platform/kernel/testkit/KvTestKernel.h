// KvTestKernel: GoogleTest fixture that starts every test from the kernel's start state (all process
// switches and singletons reset) with a KvFakeIKernel installed, and resets again afterwards. The
// reactor lists are put back as they were before the test, so static registrations survive.
//
// Each test also gets a test document (the active document) with a headless view of 800 x 600
// pixels and one model-space display, the document's current display, zoomed to (0,0)-(100,100).
// ResetTestDocument makes a new one of another size or window.
#pragma once

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/testkit/KvFakeIKernel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class KvDisplay;
class KvViewData;
class KvSystemEventReactor;
class KvSystemEventCallUpDisplayReactor;

//! The document of the kernel tests: plain message strategies (both answer nothing).
class KvTestDoc : public KvDocBase {
 public:
  explicit KvTestDoc(KvViewBase* view);
};

class KvTestKernel : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  //! The installed callback object (owned by the kernel).
  KvFakeIKernel* FakeKernel() const { return m_fake; }

  KvTestDoc* Doc() const { return m_doc.get(); }
  KvViewBase* View() const { return m_view.get(); }
  //! The document's current display.
  KvDisplay* Display() const;
  KvViewData* ViewData() const;

  //! Replaces the test document: a view of cx x cy pixels, its display zoomed to show the window
  //! (x0, y0)-(x1, y1) whole. The new document is the active one.
  void ResetTestDocument(int cx, int cy, double x0, double y0, double x1, double y1);
  //! Destroys the test document and its view (tests of document life).
  void DropTestDocument();

 private:
  KvFakeIKernel* m_fake = nullptr;
  std::unique_ptr<KvViewBase> m_view;
  std::unique_ptr<KvTestDoc> m_doc;
  std::vector<KvSystemEventReactor*> m_savedReactors;
  std::vector<KvSystemEventCallUpDisplayReactor*> m_savedUpdateReactors;
};
