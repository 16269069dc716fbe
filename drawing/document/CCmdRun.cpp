// CCmdRun: the per-document command runner, and the table of threaded tasks.
#include "drawing/document/CCmdRun.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvQuickCommand.h"
#include "drawing/document/KvUndo.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace {

// The map is built on first use, so a registration made while another file's statics are being
// initialised still finds it constructed. Keys are upper-cased by the three functions that touch
// it.
std::map<CString, KvCmdFunction>& commandTable() {
  static std::map<CString, KvCmdFunction> table;
  return table;
}

CString upper(const CString& text) {
  CString out = text;
  out.MakeUpper();
  return out;
}

struct ThreadTask {
  KvThreadTaskFunction function;
  void* argument;
  CString name;
};

// `lock` guards both the map and `next`. Counting starts at 1 because token 0 is what Add returns
// for a refusal.
struct ThreadTasks {
  std::mutex lock;
  std::map<std::int32_t, ThreadTask> tasks;
  std::int32_t next = 1;
};

ThreadTasks& threadTasks() {
  static ThreadTasks tasks;
  return tasks;
}

//! The built-in commands of the runner, registered once.
void registerBuiltIns() {
  // The static initialiser runs the lambda a single time, so a built-in taken out with
  // RemoveCommand does not come back. RegisterCommand must not call registerBuiltIns, or this
  // initialisation would re-enter itself.
  static const bool done = [] {
    CCmdRun::RegisterCommand(KvThreadTaskTable::kCommandName, &KvThreadTaskTable::RunCommand);
    return true;
  }();
  (void)done;
}

}  // namespace

CCmdRun::CCmdRun(KvDocArx* document) : m_pDocument(document) { registerBuiltIns(); }

CCmdRun::~CCmdRun() {
  // Strings the running loop has taken are already off the queue, so no chain is released twice.
  for (Queued& q : m_queue) {
    Kv::kcutRelRb(q.arguments);
  }
}

bool CCmdRun::RegisterCommand(const CString& name, KvCmdFunction function) {
  if (name.IsEmpty() || !function) {
    return false;
  }
  // emplace leaves an existing entry alone: the first registration of a name wins and a second one
  // returns false.
  return commandTable().emplace(upper(name), function).second;
}

void CCmdRun::RemoveCommand(const CString& name) { commandTable().erase(upper(name)); }

KvCmdFunction CCmdRun::LookupCommand(const CString& name) {
  // A lookup may come before any runner has been constructed, so the built-ins are ensured here
  // too.
  registerBuiltIns();
  auto it = commandTable().find(upper(name));
  return it == commandTable().end() ? nullptr : it->second;
}

bool CCmdRun::RunOne(const CString& text, const resbuf* arguments) {
  if (!m_pDocument) {
    return false;
  }
  KvCmdFunction function = LookupCommand(text);
  if (!function) {
    // An alias stands for the command text the alias file gives it.
    const CString aliased = Kv::QuickCommand().lookup(upper(text));
    // The alias is resolved one step only: its text must itself be a registered command, not
    // another alias.
    if (!aliased.IsEmpty() && (function = LookupCommand(aliased)) != nullptr && m_pDocument) {
      m_pDocument->GetCmdFace()->AcutPrintf(u"%s \n", aliased.GetString());
    }
  }
  if (!function) {
    if (m_pDocument) {
      m_pDocument->GetCmdFace()->AcutPrintf(u"未知命令\"%s\"。\n命令:", upper(text).GetString());
    }
    return false;
  }
  // This bookkeeping comes before the handler runs, so the handler already sees itself as the
  // previous command. Unknown commands have returned by now and enter neither the history nor
  // m_prvCmd. An alias is recorded as typed, not as its target.
  m_prvCmd = upper(text);
  // Newest goes first: running A and then B leaves {B, A}, and index 0 is B.
  m_history.insert(m_history.begin(), text);
  m_nHistoryIndex = 0;
  m_bBrowsing = false;
  m_bAutoRestore = true;
  KcDbDatabase* db = m_pDocument ? m_pDocument->DataBase() : nullptr;
  if (KvUndo* undo = db && db->GetImp() ? db->GetImp()->UndoController() : nullptr) {
    undo->InCmdFlag(text, 0);
  }
  KvCommandRunNameLock name(m_pDocument, text.GetString());
  function(m_pDocument, arguments);
  return true;
}

void CCmdRun::RunCmd(const CString& text, bool echo, resbuf* arguments, bool direct) {
  if (direct) {
    // The direct path looks up the exact command only: no alias is tried, and an unknown name is
    // passed over without a message.
    if (KvCmdFunction function = LookupCommand(text)) {
      function(m_pDocument, arguments);
    }
    Kv::kcutRelRb(arguments);
    return;
  }
  // While a cancel is pending, new strings are refused, so a command that is ending cannot refill
  // the queue.
  if (!m_pDocument || m_pDocument->IsMustEndCommand()) {
    Kv::kcutRelRb(arguments);
    return;
  }
  Kv::SetActiveDoc(m_pDocument);
  if (text.IsEmpty()) {
    m_pDocument->GetCmdFace()->AcutPrintf(u"\n%s:", u"命令");
    Kv::kcutRelRb(arguments);
    return;
  }
  // The queue owns the chain from here. Pushing before the running test lets a handler that calls
  // RunCmd leave its string to the outer loop.
  m_queue.push_back({text, echo, arguments});
  if (m_pDocument->IsRuningCommand()) {
    // The running loop below takes it.
    return;
  }
  {
    KvCommandRunLock running(m_pDocument);
    while (!m_queue.empty() && !m_pDocument->IsMustEndCommand()) {
      // The entry is copied and removed before it runs, because the handler may push further
      // strings onto the same queue.
      Queued q = m_queue.front();
      m_queue.pop_front();
      if (q.echo) {
        m_pDocument->GetCmdFace()->AcutPrintf(u"%s\n", q.text.GetString());
      }
      RunOne(q.text, q.arguments);
      Kv::kcutRelRb(q.arguments);
      // A cancel drops everything still waiting. If A is cancelled with B and C queued, all three
      // get a cancel line and the chains of B and C are released here.
      if (m_pDocument->IsMustEndCommand()) {
        m_pDocument->GetCmdFace()->AcutPrintf(u"%s *取消*\n", q.text.GetString());
        while (!m_queue.empty()) {
          Queued dropped = m_queue.front();
          m_queue.pop_front();
          m_pDocument->GetCmdFace()->AcutPrintf(u"%s *取消*\n", dropped.text.GetString());
          Kv::kcutRelRb(dropped.arguments);
        }
        m_pDocument->GetCmdFace()->AcutPrintf(u"\n%s:", u"命令");
      }
    }
  }
  // Cleared only after the lock's block has ended, so the next RunCmd is accepted again. A nested
  // call returns earlier and leaves the flag for the outer loop to see.
  m_pDocument->SetIsMustEndCommand(false);
}

void CCmdRun::ExitAllCmd() {
  // Setting the flag while idle would make the next RunCmd drop its string, since only the end of
  // the running loop clears it.
  if (m_pDocument && m_pDocument->IsRuningCommand()) {
    m_pDocument->SetIsMustEndCommand(true);
  }
}

bool CCmdRun::MoveUpKey() {
  // The first Up only switches browsing on, leaving index 0. With three entries, four Ups visit 0,
  // 1, 2 and then 0 again.
  if (!m_bBrowsing) {
    m_bBrowsing = true;
    return true;
  }
  ++m_nHistoryIndex;
  if (m_nHistoryIndex >= static_cast<std::int32_t>(m_history.size())) {
    m_nHistoryIndex = 0;
  }
  return true;
}

bool CCmdRun::MoveDownKey() {
  if (!m_bBrowsing) {
    return false;
  }
  --m_nHistoryIndex;
  // Down from the newest entry wraps to the oldest. With an empty history the index becomes -1,
  // which GetListCommad answers with an empty string.
  if (m_nHistoryIndex < 0) {
    m_nHistoryIndex = static_cast<std::int32_t>(m_history.size()) - 1;
  }
  return true;
}

CString CCmdRun::GetListCommad() const {
  if (m_nHistoryIndex < 0 || m_nHistoryIndex >= static_cast<std::int32_t>(m_history.size())) {
    return CString();
  }
  return m_history[static_cast<std::size_t>(m_nHistoryIndex)];
}

// --- Threaded tasks.

const XCHAR* const KvThreadTaskTable::kCommandName = u"KVOCXSYS_ThreadTask";

std::int32_t KvThreadTaskTable::Add(KvThreadTaskFunction function, void* argument, const CString& name) {
  if (!function) {
    return 0;
  }
  ThreadTasks& t = threadTasks();
  std::lock_guard<std::mutex> guard(t.lock);
  // Tokens stay positive and unique among the tasks held.
  std::int32_t token = 0;
  do {
    token = t.next;
    // Wrapping from INT32_MAX to 1 avoids signed overflow and keeps 0 and negative values out. The
    // loop then skips tokens still held after a wrap.
    t.next = t.next == INT32_MAX ? 1 : t.next + 1;
  } while (t.tasks.count(token) != 0);
  t.tasks[token] = {function, argument, name};
  return token;
}

bool KvThreadTaskTable::Take(std::int32_t token, KvThreadTaskFunction& function, void*& argument, CString& name) {
  ThreadTasks& t = threadTasks();
  std::lock_guard<std::mutex> guard(t.lock);
  // Finding and erasing under one lock makes a token single-use: of two threads asking for it, one
  // gets the task. The outputs stay untouched on failure.
  auto it = t.tasks.find(token);
  if (it == t.tasks.end()) {
    return false;
  }
  function = it->second.function;
  argument = it->second.argument;
  name = it->second.name;
  t.tasks.erase(it);
  return true;
}

void KvThreadTaskTable::Drop(std::int32_t token) {
  ThreadTasks& t = threadTasks();
  std::lock_guard<std::mutex> guard(t.lock);
  t.tasks.erase(token);
}

std::size_t KvThreadTaskTable::Count() {
  ThreadTasks& t = threadTasks();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.tasks.size();
}

resbuf* KvThreadTaskTable::BuildArguments(std::int32_t token, const CString& name) {
  // The token as the low word of the first pointer item, the argument's item empty: what the chain
  // carries is never called or dereferenced.
  return Kv::kcutBuildList(-8000, static_cast<std::int64_t>(token), -8000, std::int64_t{0}, 5005, name.GetString(),
                           5000);
}

void KvThreadTaskTable::RunCommand(KvDocArx* /*document*/, const resbuf* arguments) {
  const resbuf* first = arguments;
  if (!first || first->restype != -8000) {
    return;
  }
  const std::int32_t token = first->resval.rlname[0];
  KvThreadTaskFunction function = nullptr;
  void* argument = nullptr;
  CString name;
  // A non-zero high word is refused before Take is called, so a malformed chain does not use up a
  // waiting task.
  if (first->resval.rlname[1] != 0 || !Take(token, function, argument, name)) {
    return;
  }
  // The task has left the table and the lock is released, so the function may itself call Add or
  // Drop without deadlocking.
  function(argument, 1);
  function(argument, 0);
  function(argument, 2);
}
