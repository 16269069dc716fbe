// The message filters of a document's view.
#include "control/commands/KvWinMsgFilters.h"

#include "control/api/CTarvoFilterWinMsgObject.h"

#include <algorithm>
#include <optional>

// Offers a message to the registered filters until one takes it. Filter asks the functions first
// and passes a message they all decline to the objects through ToObjects, newest first. Both walks
// go over a copy and look a filter up again before calling it, so filters can change the
// registration while they run. Objects are held as plain pointers and not owned: they must be
// removed before they are destroyed.
void KvWinMsgFilters::AddFunction(Function function) {
  if (function != nullptr) {
    m_functions.insert(function);
  }
}

void KvWinMsgFilters::RemoveFunction(Function function) { m_functions.erase(function); }

void KvWinMsgFilters::AddObject(CTarvoFilterWinMsgObject* filter) {
  if (filter != nullptr && !IsRegistered(filter)) {
    m_objects.push_back(filter);
  }
}

void KvWinMsgFilters::RemoveObject(CTarvoFilterWinMsgObject* filter) {
  m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), filter), m_objects.end());
}

bool KvWinMsgFilters::IsRegistered(const CTarvoFilterWinMsgObject* filter) const {
  return std::find(m_objects.begin(), m_objects.end(), filter) != m_objects.end();
}

int KvWinMsgFilters::Filter(MSG* message) const {
  // A copy: a filter that removes itself (or another) must not break the walk, and a removed
  // filter, which its owner may already have destroyed, is not called.
  const std::vector<Function> functions(m_functions.begin(), m_functions.end());
  for (Function function : functions) {
    if (m_functions.count(function) != 0 && function(message) != 0) {
      return 1;
    }
  }
  return static_cast<int>(
      ToObjects(nullptr, [message](CTarvoFilterWinMsgObject& filter) { return filter.OnViewMsg(message); }));
}

long KvWinMsgFilters::ToObjects(COcxDlg* serving, const ObjectCall& call) const {
  const std::vector<CTarvoFilterWinMsgObject*> objects = m_objects;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    CTarvoFilterWinMsgObject* filter = *it;
    if (!IsRegistered(filter)) {
      continue;
    }
    // Declared inside the loop, so the current-control setting ends with this object's turn, also
    // on the early return, before the next filter is called.
    std::optional<CSetCTarvoFilterWinMsgObjectOcxVar> current;
    if (serving != nullptr && !CSetCTarvoFilterWinMsgObjectOcxVar::IsLeaving(*filter)) {
      current.emplace(filter, serving);
    }
    if (const long answer = call(*filter)) {
      return answer;
    }
  }
  return 0;
}
