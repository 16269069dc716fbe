// The document's command runner: strings sent while a command runs wait their turn, an ended command
// throws the waiting strings away, aliases and direct calls resolve, and the history serves Up and
// Down.
#include "drawing/document/CCmdRun.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvQuickCommand.h"
#include "drawing/runtime/ArxBuiltInClasses.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;
std::size_t g_queuedSeen = 0;

std::string argText(const resbuf* args) {
  std::string out;
  for (const resbuf* rb = args; rb; rb = rb->rbnext) {
    if (rb->restype == 5005 && rb->resval.rstring) {
      for (const XCHAR* c = rb->resval.rstring; *c; ++c) {
        out.push_back(static_cast<char>(*c));
      }
    }
  }
  return out;
}

void first(KvDocArx* doc, const resbuf* args) {
  g_log.push_back("first " + argText(args));
  // Sent from inside: queued, not run here.
  doc->CmdRun()->RunCmd(u"cmdrun_second", true, Kv::kcutBuildList(5005, u"b", 5000), false);
  doc->CmdRun()->RunCmd(u"CMDRUN_SECOND", false, Kv::kcutBuildList(5005, u"c", 5000), false);
  g_queuedSeen = doc->CmdRun()->QueuedCount();
  g_log.push_back("first ends");
}

void second(KvDocArx* /*doc*/, const resbuf* args) { g_log.push_back("second " + argText(args)); }

void ender(KvDocArx* doc, const resbuf* /*args*/) {
  g_log.push_back("ender");
  doc->CmdRun()->RunCmd(u"CMDRUN_SECOND", false, Kv::kcutBuildList(5005, u"dropped", 5000), false);
  doc->CmdRun()->ExitAllCmd();
}

class CmdRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ArxBuiltInClasses::registerAll();
    CCmdRun::RegisterCommand(u"cmdrun_first", &first);
    CCmdRun::RegisterCommand(u"CMDRUN_SECOND", &second);
    CCmdRun::RegisterCommand(u"CMDRUN_ENDER", &ender);
  }
  void SetUp() override {
    g_log.clear();
    g_queuedSeen = 0;
  }
  KvDocArx m_doc;
};

}  // namespace

TEST_F(CmdRunTest, StringsSentDuringACommandRunAfterItInOrder) {
  EXPECT_FALSE(CCmdRun::RegisterCommand(u"CmdRun_First", &second));  // names compare upper-cased
  m_doc.CmdRun()->RunCmd(u"CMDRUN_FIRST", true, Kv::kcutBuildList(5005, u"a", 5000), false);
  EXPECT_EQ(g_queuedSeen, 2u);
  EXPECT_EQ(g_log, (std::vector<std::string>{"first a", "first ends", "second b", "second c"}));
  EXPECT_EQ(m_doc.CmdRun()->QueuedCount(), 0u);
  EXPECT_FALSE(m_doc.IsRuningCommand());
  EXPECT_EQ(m_doc.CmdRun()->GetPrvCmd(), CString(u"CMDRUN_SECOND"));

  // History, most recent first: Up shows the newest, then older ones, wrapping; Down goes back.
  CCmdRun* run = m_doc.CmdRun();
  EXPECT_FALSE(run->MoveDownKey());  // not browsing yet
  EXPECT_TRUE(run->MoveUpKey());
  EXPECT_EQ(run->GetListCommad(), CString(u"CMDRUN_SECOND"));
  run->MoveUpKey();
  run->MoveUpKey();
  EXPECT_EQ(run->GetListCommad(), CString(u"CMDRUN_FIRST"));
  run->MoveUpKey();
  EXPECT_EQ(run->GetListCommad(), CString(u"CMDRUN_SECOND"));  // wrapped
  EXPECT_TRUE(run->MoveDownKey());
  EXPECT_EQ(run->GetListCommad(), CString(u"CMDRUN_FIRST"));
}

TEST_F(CmdRunTest, AnEndedCommandThrowsTheWaitingStringsAway) {
  m_doc.CmdRun()->RunCmd(u"CMDRUN_ENDER", false, nullptr, false);
  EXPECT_EQ(g_log, std::vector<std::string>{"ender"});
  EXPECT_EQ(m_doc.CmdRun()->QueuedCount(), 0u);
  EXPECT_FALSE(m_doc.IsMustEndCommand());  // cleared for the next string
  m_doc.CmdRun()->RunCmd(u"CMDRUN_SECOND", false, Kv::kcutBuildList(5005, u"next", 5000), false);
  EXPECT_EQ(g_log.back(), "second next");
}

TEST_F(CmdRunTest, AliasesUnknownNamesAndDirectCalls) {
  Kv::QuickCommand().aliases()[CString(u"CR2")] = CString(u"CMDRUN_SECOND");
  m_doc.CmdRun()->RunCmd(u"cr2", false, Kv::kcutBuildList(5005, u"alias", 5000), false);
  EXPECT_EQ(g_log, std::vector<std::string>{"second alias"});
  Kv::QuickCommand().aliases().erase(CString(u"CR2"));

  // An unknown name, and an empty string, run nothing.
  m_doc.CmdRun()->RunCmd(u"NO_SUCH_COMMAND", true, Kv::kcutBuildList(5005, u"lost", 5000), false);
  m_doc.CmdRun()->RunCmd(u"", true, Kv::kcutBuildList(5005, u"empty", 5000), false);
  EXPECT_EQ(g_log.size(), 1u);

  // A direct call runs at once and leaves the history alone.
  const CString before = m_doc.CmdRun()->GetPrvCmd();
  m_doc.CmdRun()->RunCmd(u"cmdrun_second", false, Kv::kcutBuildList(5005, u"direct", 5000), true);
  m_doc.CmdRun()->RunCmd(u"NO_SUCH_COMMAND", false, Kv::kcutBuildList(5005, u"lost", 5000), true);
  EXPECT_EQ(g_log.back(), "second direct");
  EXPECT_EQ(m_doc.CmdRun()->GetPrvCmd(), before);
}
