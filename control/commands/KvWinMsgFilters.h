// KvWinMsgFilters: the message filters of one document's view, as the host registers them through
// the facade: plain filter functions (a set) and filter objects (a list in registration order). The
// view's message-filter tool hands each message to Filter before the other tools see it.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxwintypes.h"

#include <set>
#include <vector>

class CTarvoFilterWinMsgObject;

class TARVO52_API KvWinMsgFilters {
 public:
  using Function = int (*)(MSG* message);

  //! A function already in the set, or null, is not added again.
  void AddFunction(Function function);
  void RemoveFunction(Function function);
  bool HasFunction(Function function) const { return m_functions.count(function) != 0; }
  //! An object already listed, or null, is not added again.
  void AddObject(CTarvoFilterWinMsgObject* filter);
  void RemoveObject(CTarvoFilterWinMsgObject* filter);
  const std::vector<CTarvoFilterWinMsgObject*>& Objects() const { return m_objects; }

  //! The functions, then the objects in registration order, until one answers non-zero; that answer,
  //! or 0 when every filter let the message pass. A filter may register or remove filters while it
  //! runs: the walk goes over the filters registered when it started that are still registered.
  int Filter(MSG* message) const;

 private:
  std::set<Function> m_functions;
  std::vector<CTarvoFilterWinMsgObject*> m_objects;
};
