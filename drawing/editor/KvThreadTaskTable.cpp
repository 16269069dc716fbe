// KvThreadTaskTable: the tokens of threaded tasks and the command that runs them.
#include "drawing/editor/KvThreadTaskTable.h"

#include "drawing/editor/CCmdRun.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace {

struct ThreadTask {
  KvThreadTaskFunction function;
  void* argument;
  CString name;
};

struct ThreadTasks {
  std::mutex lock;
  std::map<std::int32_t, ThreadTask> tasks;
  std::int32_t next = 1;
};

ThreadTasks& threadTasks() {
  static ThreadTasks tasks;
  return tasks;
}

}  // namespace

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
    t.next = t.next == INT32_MAX ? 1 : t.next + 1;
  } while (t.tasks.count(token) != 0);
  t.tasks[token] = {function, argument, name};
  return token;
}

bool KvThreadTaskTable::Take(std::int32_t token, KvThreadTaskFunction& function, void*& argument, CString& name) {
  ThreadTasks& t = threadTasks();
  std::lock_guard<std::mutex> guard(t.lock);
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

void KvThreadTaskTable::RegisterCommand(KcEdCommandStack* stack) {
  if (stack) {
    stack->addCommand(u"KVOCXSYS", kCommandName, kCommandName, kKcEdCmdNoUndoMarker | kKcEdCmdNoHistory, &RunCommand);
  }
}

void KvThreadTaskTable::RunCommand() {
  const resbuf* first = Kv::kcedGetArgs();
  if (!first || first->restype != -8000) {
    return;
  }
  const std::int32_t token = first->resval.rlname[0];
  KvThreadTaskFunction function = nullptr;
  void* argument = nullptr;
  CString name;
  if (first->resval.rlname[1] != 0 || !Take(token, function, argument, name)) {
    return;
  }
  function(argument, 1);
  function(argument, 0);
  function(argument, 2);
}
