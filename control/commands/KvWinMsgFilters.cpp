// The message filters of a document's view.
#include "control/commands/KvWinMsgFilters.h"

#include "control/api/CTarvoFilterWinMsgObject.h"

#include <algorithm>

void KvWinMsgFilters::AddFunction(Function function) {
  if (function != nullptr) {
    m_functions.insert(function);
  }
}

void KvWinMsgFilters::RemoveFunction(Function function) { m_functions.erase(function); }

void KvWinMsgFilters::AddObject(CTarvoFilterWinMsgObject* filter) {
  if (filter != nullptr && std::find(m_objects.begin(), m_objects.end(), filter) == m_objects.end()) {
    m_objects.push_back(filter);
  }
}

void KvWinMsgFilters::RemoveObject(CTarvoFilterWinMsgObject* filter) {
  m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), filter), m_objects.end());
}

int KvWinMsgFilters::Filter(MSG* message) const {
  // Copies: a filter that removes itself (or another) must not break the walk, and a removed
  // filter, which its owner may already have destroyed, is not called.
  const std::vector<Function> functions(m_functions.begin(), m_functions.end());
  for (Function function : functions) {
    if (m_functions.count(function) != 0) {
      if (const int answer = function(message)) {
        return answer;
      }
    }
  }
  const std::vector<CTarvoFilterWinMsgObject*> objects = m_objects;
  for (CTarvoFilterWinMsgObject* filter : objects) {
    if (std::find(m_objects.begin(), m_objects.end(), filter) != m_objects.end()) {
      if (const int answer = static_cast<int>(filter->OnViewMsg(message))) {
        return answer;
      }
    }
  }
  return 0;
}
