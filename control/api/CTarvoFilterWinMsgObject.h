// CTarvoFilterWinMsgObject: a host's filter of the window messages of a control's view, registered
// with Tarvo::RegisterFilterWinMsg. The control keeps a pointer to it and never deletes it; a filter
// must be unregistered before it is destroyed.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxwintypes.h"

class TARVO52_API CTarvoFilterWinMsgObject {
 public:
  CTarvoFilterWinMsgObject() = default;
  CTarvoFilterWinMsgObject(const CTarvoFilterWinMsgObject&) = default;
  CTarvoFilterWinMsgObject& operator=(const CTarvoFilterWinMsgObject&) = default;
  virtual ~CTarvoFilterWinMsgObject();

  //! Sees a message of the view before the view's tools do; non-zero takes it away from them.
  virtual int FilterWinMsg(MSG* message) = 0;
};
