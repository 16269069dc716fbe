// KvWinMsgFilters: the message filters of one document's view, as the host registers them through
// the facade: plain filter functions (a set) and filter objects (a list in registration order). The
// view's message-filter tool hands each message to them before the other tools see it; the view's
// mouse events, display updates and view changes go to the objects' own handlers through ToObjects.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxwintypes.h"

#include <functional>
#include <set>
#include <vector>

class COcxDlg;
class CTarvoFilterWinMsgObject;

class TARVO52_API KvWinMsgFilters {
 public:
  using Function = int (*)(MSG* message);
  //! One handler of a filter object with the message's arguments; non-zero takes the message.
  using ObjectCall = std::function<long(CTarvoFilterWinMsgObject& filter)>;

  //! A function already in the set, or null, is not added again.
  void AddFunction(Function function);
  void RemoveFunction(Function function);
  bool HasFunction(Function function) const { return m_functions.count(function) != 0; }
  //! An object already listed, or null, is not added again.
  void AddObject(CTarvoFilterWinMsgObject* filter);
  void RemoveObject(CTarvoFilterWinMsgObject* filter);
  const std::vector<CTarvoFilterWinMsgObject*>& Objects() const { return m_objects; }

  //! A raw view message: the functions in set order (1 when one answers non-zero), then the
  //! objects' OnViewMsg as ToObjects calls them, serving no control; 0 when every filter let it pass.
  int Filter(MSG* message) const;
  //! `call` on each object, newest first, until one answers non-zero: that answer, or 0. While an
  //! object is called its current control is `serving` (none is set for null, nor while the system
  //! or the object's own control is leaving). A filter may register or remove filters while it
  //! runs: the walk goes over the objects registered when it started that are still registered.
  long ToObjects(COcxDlg* serving, const ObjectCall& call) const;

 private:
  bool IsRegistered(const CTarvoFilterWinMsgObject* filter) const;

  std::set<Function> m_functions;
  std::vector<CTarvoFilterWinMsgObject*> m_objects;
};
