// A fixture of listed control instances, each with its own control document whose headless view
// (a pop-up window on Windows) of the given size has a display: what the window and view members
// of the facade work on without the control windows.
#pragma once

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/document/KvViewArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class ControlDocFixture : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
  }
  void TearDown() override {
    for (COcxDlg* control : m_controls) {
      if (Tarvo52::Data().m_instances->Contains(control)) {
        control->SetDocument(nullptr);
      }
    }
    m_docs.clear();
    TarvoTestFixture::TearDown();
  }
  //! A listed control whose document has a view of w x h pixels and a display.
  COcxDlg* AddControl(int w, int h) {
    COcxDlg* control = Tarvo52::Data().m_instances->Alloc();
    auto doc = std::make_unique<COcxDoc>(control);
    EXPECT_EQ(doc->CreateView(RECT{0, 0, w, h}, nullptr, 0), 1);
#if !defined(_WIN32)
    EXPECT_EQ(doc->ViewArx()->OnCreate(), 0);
#endif
    EXPECT_NE(doc->DisplayHandle(), nullptr);
    control->SetDocument(doc.get());
    m_docs.push_back(std::move(doc));
    m_controls.push_back(control);
    return control;
  }
  //! A listed control with a document but no view (so no display).
  COcxDlg* AddControlWithoutDisplay() {
    COcxDlg* control = Tarvo52::Data().m_instances->Alloc();
    auto doc = std::make_unique<COcxDoc>(control);
    control->SetDocument(doc.get());
    m_docs.push_back(std::move(doc));
    m_controls.push_back(control);
    return control;
  }
  static COcxDoc* DocOf(COcxDlg* control) { return static_cast<COcxDoc*>(control->GetDocument()); }
  static KvDisplay* DisplayOf(COcxDlg* control) { return control->GetDocument()->DisplayHandle(); }
  static KvViewData* ViewDataOf(COcxDlg* control) { return KvDisplay::GetViewData(DisplayOf(control)); }

  std::vector<std::unique_ptr<COcxDoc>> m_docs;
  std::vector<COcxDlg*> m_controls;
};
