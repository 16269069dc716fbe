// A document's message routing and its temporary message command.
#include "kernel/core/KvMessageManager.h"

#include "kernel/core/KvCursorPosPrecisionMag.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvMessageCycle.h"

#include <algorithm>

namespace {

// Offers each message of one document to its candidates in a fixed order until one answers
// non-zero. View messages pass on when the cycle or the temporary command answers 0; on the
// command line either of these has the last word, even with 0. The registered commands come from
// two lists, the document's and the idle strategy's, merged afresh for each message. The temporary
// command is owned and deleted by its manager, while registered commands are plain pointers that
// must be unregistered before they go away.
bool IsKeyMessage(const MSG* msg) {
  return msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR;
}

}  // namespace

// --- Temporary message commands.

CTempMessageCommand::CTempMessageCommand(KvDocBase* doc) : m_pDoc(doc) {}

CTempMessageCommand::~CTempMessageCommand() = default;

void CTempMessageCommand::OnBeginCommand() {}

void CTempMessageCommand::OnEndCommand(bool) {}

CTempMessageCommandManager::CTempMessageCommandManager(KvDocBase* doc) : m_pDoc(doc) {}

CTempMessageCommandManager::~CTempMessageCommandManager() { EndCmd(true); }

void CTempMessageCommandManager::RunCmd(CTempMessageCommand* cmd) {
  // Running the current command again does nothing; without this test EndCmd would delete it and
  // OnBeginCommand would be called on freed memory.
  if (cmd != nullptr && cmd == m_pCmd) {
    return;
  }
  EndCmd(false);
  // Stored before OnBeginCommand, so the command can already be found, or ended, from inside that
  // call. It is not touched afterwards, as it may be deleted by then.
  m_pCmd = cmd;
  if (cmd != nullptr) {
    cmd->OnBeginCommand();
  }
}

void CTempMessageCommandManager::EndCmd() { EndCmd(false); }

void CTempMessageCommandManager::EndCmd(bool forced) {
  // Detached first: OnEndCommand may start another command, which must not end this one again.
  CTempMessageCommand* cmd = m_pCmd;
  m_pCmd = nullptr;
  if (cmd != nullptr) {
    cmd->OnEndCommand(forced);
    delete cmd;
  }
}

// --- Routing.

KvMessageManager::KvMessageManager(KvDocBase* doc) : m_pDoc(doc) {}

void KvMessageManager::RegistIntelliCmd(IIntelliCmd* cmd) {
  if (cmd == nullptr ||
      std::any_of(m_cmds.begin(), m_cmds.end(), [cmd](const Entry& entry) { return entry.cmd == cmd; })) {
    return;
  }
  // The stamp comes from the numbering the strategies also use, which makes the two lists
  // comparable in GetListeningCmds.
  m_cmds.push_back({cmd, IMessagePorc::NextRegistStamp()});
}

void KvMessageManager::RemoveIntelliCmd(IIntelliCmd* cmd) {
  m_cmds.erase(std::remove_if(m_cmds.begin(), m_cmds.end(), [cmd](const Entry& entry) { return entry.cmd == cmd; }),
               m_cmds.end());
}

IMessagePorc* KvMessageManager::GetProcessor() const { return m_pDoc->GetWaitingProcessor(); }

std::vector<IIntelliCmd*> KvMessageManager::GetListeningCmds() const {
  std::vector<Entry> all = m_cmds;
  IMessagePorc* idle = GetProcessor();
  // A cycle already broken off does not count as busy, because GetDocMessageCycle passes over it.
  const bool busy = m_pDoc->IsRuningCommand() || Kv::MessageCycleManager()->GetDocMessageCycle(m_pDoc) != nullptr;
  if (idle != nullptr && !busy) {
    const std::vector<IIntelliCmd*>& cmds = idle->GetIntelliCmds();
    for (size_t i = 0; i < cmds.size(); ++i) {
      all.push_back({cmds[i], idle->GetRegistStamp(i)});
    }
    // Merges by stamp: commands stamped 3 and 8 here and 5 on the idle strategy answer in the
    // order 3, 5, 8. Without the idle ones no sort is needed, since m_cmds grows in stamp order.
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.stamp < b.stamp; });
  }
  std::vector<IIntelliCmd*> out;
  out.reserve(all.size());
  for (const Entry& entry : all) {
    out.push_back(entry.cmd);
  }
  return out;
}

bool KvMessageManager::IsRegistered(IIntelliCmd* cmd) const {
  // Compares pointers only and never follows `cmd`, so it can be asked about a command that was
  // unregistered and deleted. The idle strategy's list counts even while the document is busy: a
  // command started by one listener does not silence those after it.
  if (std::any_of(m_cmds.begin(), m_cmds.end(), [cmd](const Entry& entry) { return entry.cmd == cmd; })) {
    return true;
  }
  IMessagePorc* idle = GetProcessor();
  return idle != nullptr &&
         std::find(idle->GetIntelliCmds().begin(), idle->GetIntelliCmds().end(), cmd) != idle->GetIntelliCmds().end();
}

long KvMessageManager::OfferTempCmd(MSG* msg, bool commandLine) {
  CTempMessageCommandManager* temps = m_pDoc->GetTempMessageCommandManager();
  CTempMessageCommand* cmd = temps->GetCurCmd();
  if (cmd == nullptr) {
    return 0;
  }
  long answer = commandLine ? cmd->CmdEditMsg(msg) : cmd->ViewMsg(msg);
  // The handler may have replaced or ended the command; only the one still running is looked at.
  if (temps->GetCurCmd() == cmd) {
    // The exit flag goes before the Escape rule and leaves the handler's answer as it is; a view
    // message answered with 0 still reaches the registered commands.
    if (cmd->IsExitFlag()) {
      temps->EndCmd(false);
    } else if (answer == 0 && commandLine && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
      // An Escape the command left unanswered ends it and is reported as handled. This holds for
      // the command line only, not for view messages.
      temps->EndCmd(false);
      answer = 1;
    }
  }
  return answer;
}

long KvMessageManager::ViewMsg(MSG* msg) {
  if (msg == nullptr || !KvDocBase::IsLiveDoc(m_pDoc)) {
    return 0;
  }
  // Sees each view message before the routing, including those a cycle goes on to consume.
  m_pDoc->GetCursorPosPrecisionMag()->OnMouseMessage(*msg);
  if (KvMessageCycle* cycle = Kv::MessageCycleManager()->GetDocMessageCycle(m_pDoc)) {
    // Keys are offered to the dynamic input only while a cycle runs; those it takes never reach
    // the cycle.
    if (IsKeyMessage(msg) && m_pDoc->GetCmdFace()->GetDynamicInput()->SendKeyboardMsg(*msg)) {
      return 1;
    }
    if (const long answer = cycle->ViewMsg(msg)) {
      return answer;
    }
  }
  if (const long answer = OfferTempCmd(msg, false)) {
    return answer;
  }
  // The list is a copy made for this message, so handlers may register or remove commands during
  // the walk. One registered meanwhile first hears the next message.
  for (IIntelliCmd* cmd : GetListeningCmds()) {
    // A command may unregister another (or itself) while it answers.
    if (IsRegistered(cmd)) {
      if (const long answer = cmd->ViewMsg(msg)) {
        return answer;
      }
    }
  }
  IMessagePorc* strategy = m_pDoc->GetCurrentProcessor();
  return strategy ? strategy->ViewMsg(msg) : 0;
}

long KvMessageManager::CmdEditMsg(MSG* msg) {
  if (msg == nullptr || !KvDocBase::IsLiveDoc(m_pDoc)) {
    return 0;
  }
  if (KvMessageCycle* cycle = Kv::MessageCycleManager()->GetDocMessageCycle(m_pDoc)) {
    // The caller's message itself is rewritten, so the cycle sees a plain Enter key-down and
    // CmdEditMsg there leads to OnEnter. A cycle that needs literal spaces sets m_nInputOption to
    // a non-zero value.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_SPACE && cycle->m_nInputOption == 0) {
      msg->wParam = VK_RETURN;
    }
    return cycle->CmdEditMsg(msg);
  }
  // A running temporary command shuts out the registered commands and the strategy here, even when
  // it answers 0.
  if (m_pDoc->GetTempMessageCommandManager()->GetCurCmd() != nullptr) {
    return OfferTempCmd(msg, true);
  }
  for (IIntelliCmd* cmd : GetListeningCmds()) {
    if (IsRegistered(cmd)) {
      if (const long answer = cmd->CmdEditMsg(msg)) {
        return answer;
      }
    }
  }
  IMessagePorc* strategy = m_pDoc->GetCurrentProcessor();
  return strategy ? strategy->CmdEditMsg(msg) : 0;
}
