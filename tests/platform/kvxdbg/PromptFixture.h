// The fixture of the prompt-module tests: a library document with a 400 x 300 view showing the
// drawing window (0, 0)-(400, 300), made active; prompts run while a script of user input plays.
#pragma once

#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvScriptedInput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

class KvxDbgPromptFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::MessageCycleManager()->Reset();
    Kv::SetEnterAnyKeyword(0);
    ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, m_doc.KcApDoc()));
    vars()->SetSysVar(u"GETPOINTESTATUS", 0, true);
  }
  void TearDown() override { Kv::SetActiveDoc(nullptr); }

  KvDabebaseSystemVariable* vars() { return m_doc.DataBase()->GetImp()->SysVar(); }
  KvViewData* view() { return KvDisplay::GetViewData(m_doc.DisplayHandle()); }
  //! The command-line text printed since `mark` (a length of the history taken before).
  CString printedSince(int mark) { return m_doc.GetCmdFace()->GetCmdDisplay().Mid(mark); }
  int historyMark() { return m_doc.GetCmdFace()->GetCmdDisplay().GetLength(); }
  //! The drawing point a view pixel shows.
  KcGePoint3d drawingAt(int x, int y) {
    const KcGePoint2d d = view()->VpointToDpoint(KcGePoint2d(x, y));
    return KcGePoint3d(d.x, d.y, 0);
  }
  //! An integer system variable of the document (field-backed ones too); -1 when it does not read.
  std::int32_t intVar(const XCHAR* name) {
    resbuf value = {};
    if (CKvSysVar::kcedGetVar(name, &value, m_doc.DataBase()) != KvRb::kRtNorm) {
      return -1;
    }
    return value.restype == KvRb::kShort ? value.resval.rint : value.resval.rlong;
  }
  void setIntVar(const XCHAR* name, std::int32_t value) {
    resbuf node = {};
    node.restype = KvRb::kLong;
    node.resval.rlong = value;
    ASSERT_EQ(CKvSysVar::kcedSetVar(name, &node, m_doc.DataBase()), KvRb::kRtNorm) << CString(name).GetLength();
  }
  //! Runs `prompt` while `script` plays.
  template <typename Prompt>
  auto run(const std::function<void(KvScriptedInput&)>& script, Prompt prompt) {
    KvScriptedInput input(&m_doc);
    script(input);
    input.Install();
    return prompt();
  }

  KvDocArx m_doc;
};
