// The idle command line's keys: Enter or Space runs the typed text or repeats the previous command
// (and tells the host what runs), Escape echoes the cancel text, Up and Down walk the history; with
// the run-on-Enter switch off the kernel keeps Enter and Space.
#include "drawing/editor/KcWaitMsgProcStrategy.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/editor/CCmdRun.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/testkit/KvTestKernel.h"

#include "tests/drawing/TextTestKit.h"

#include "../ArxTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvtest::narrow;

std::vector<std::string> g_ran;

void repeatable() { g_ran.push_back("REPEATABLE"); }

class EventArx : public kvtest::RecordingArx {
 public:
  void FireCustomEvent(KvDocBase*, const CString& name, resbuf* parameters, CString&) override {
    std::string text = narrow(name.GetString());
    for (const resbuf* rb = parameters; rb; rb = rb->rbnext) {
      text += " " + std::to_string(rb->restype) + ":" + (rb->restype == 1000 ? narrow(rb->resval.rstring) : "");
    }
    events.push_back(text);
  }
  std::vector<std::string> events;
};

class MsgProcStrategyTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() {
    Kv::InitArx(nullptr);
    Kv::kcedRegCmds()->addCommand(u"STRATEGYTEST", u"REPEATABLE", u"REPEATABLE", 0, &repeatable);
  }
  static void TearDownTestSuite() { Kv::kcedRegCmds()->removeGroup(u"STRATEGYTEST"); }
  void SetUp() override {
    KvTestKernel::SetUp();
    g_ran.clear();
    m_doc = std::make_unique<KvDocArx>();
    Kv::SetActiveDoc(m_doc.get());
    ArxData::current()->setControlInterface(&m_arx);
  }
  void TearDown() override {
    ArxData::current()->setControlInterface(nullptr);
    Kv::setEnterRunPreCmd(true);
    m_doc.reset();
    KvTestKernel::TearDown();
  }
  //! A key-down on the command line through the document's idle strategy.
  long key(unsigned code) {
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = code;
    return m_doc->GetWaitingProcessor()->OnCmdEditMsg(&msg);
  }
  CCmdFace* face() { return m_doc->GetCmdFace(); }

  EventArx m_arx;
  std::unique_ptr<KvDocArx> m_doc;
};

}  // namespace

TEST_F(MsgProcStrategyTest, TheDocumentMakesTheCommandLinesStrategies) {
  EXPECT_NE(dynamic_cast<KcWaitMsgProcStrategy*>(m_doc->GetWaitingProcessor()), nullptr);
  EXPECT_NE(dynamic_cast<KcRuningMsgProcStrategy*>(m_doc->GetRunningProcessor()), nullptr);
  EXPECT_EQ(m_doc->GetWaitingProcessor()->GetDoc(), m_doc.get());
}

TEST_F(MsgProcStrategyTest, EnterOrSpaceRunTheLineOrRepeatThePreviousCommand) {
  face()->SetCmdText(u"  repeatable");
  EXPECT_EQ(key(13), 1);
  EXPECT_EQ(g_ran, std::vector<std::string>{"REPEATABLE"});
  EXPECT_TRUE(face()->GetCmdText().IsEmpty());
  // The host saw the text without its leading spaces, as one group-1000 string.
  EXPECT_EQ(m_arx.events, std::vector<std::string>{"Kv_CommandLineString 1000:repeatable"});
  EXPECT_EQ(m_doc->CmdRun()->GetPrvCmd(), CString(u"REPEATABLE"));

  // An empty line repeats the previous command, with Enter and with Space.
  EXPECT_EQ(key(13), 1);
  EXPECT_EQ(key(32), 1);
  EXPECT_EQ(g_ran.size(), 3u);
  EXPECT_EQ(m_arx.events.back(), "Kv_CommandLineString 1000:REPEATABLE");

  // With the switch off the kernel keeps the keys.
  Kv::setEnterRunPreCmd(false);
  EXPECT_EQ(key(13), 0);
  EXPECT_EQ(key(32), 0);
  EXPECT_EQ(g_ran.size(), 3u);
}

TEST_F(MsgProcStrategyTest, AnEmptyLineWithoutAPreviousCommandSendsAnEmptyText) {
  EXPECT_EQ(key(13), 1);
  EXPECT_TRUE(g_ran.empty());
  EXPECT_EQ(m_arx.events, std::vector<std::string>{"Kv_CommandLineString 1000:"});
}

TEST_F(MsgProcStrategyTest, EscapeEchoesTheCancelTextAndTheArrowsWalkTheHistory) {
  const std::size_t before = face()->GetCmdDisplay().GetLength();
  EXPECT_EQ(key(27), 0);
  EXPECT_EQ(narrow(face()->GetCmdDisplay().Mid(static_cast<int>(before)).GetString()), narrow(u" *取消*\n命令:"));
  EXPECT_EQ(key(65), 0);  // other keys are the kernel's

  // No history: Up leaves the line and lets the kernel see the key; Down before Up does nothing.
  EXPECT_EQ(key(40), 0);
  EXPECT_EQ(key(38), 0);
  EXPECT_TRUE(face()->GetCmdText().IsEmpty());

  m_doc->CmdRun()->RunCmd(u"repeatable", false, nullptr, false);
  m_doc->CmdRun()->RunCmd(u"Repeatable", false, nullptr, false);
  EXPECT_EQ(key(38), 1);
  EXPECT_EQ(face()->GetCmdText(), CString(u"repeatable"));  // one entry, its stored letters
  EXPECT_EQ(key(40), 1);
  EXPECT_EQ(face()->GetCmdText(), CString(u"repeatable"));
}
