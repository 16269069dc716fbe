// IntelliCmdDocData: the per-document set of the ten interactive view tools (real-time zoom, pan,
// grip editor, selection, input-point monitor, zoom window, left-button pan, message filter, hot
// keys, extended grips). The view-interaction layer makes the tools through the factory it installs;
// the set owns them and registers them on the document's message manager in the fixed order that
// decides which tool sees a view message first. Sets are made on first use per document and go
// when the drawing library's document is destroyed.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/commands/KvWinMsgFilters.h"

#include <array>
#include <memory>

class IIntelliCmd;
class KvDocBase;

class TARVO52_API IntelliCmdDocData {
 public:
  //! The tools, in member order.
  enum Tool {
    kRealTimeZoom,
    kPanTool,
    kGridEdit,
    kSelect,
    kMouseInputPointMonitor,
    kZoomWindow,
    kPanToolForLB,
    kFilterWinMsg,
    kHotKey,
    kExGrip,
    kToolCount
  };
  //! Makes one tool for `doc`; null when the tool does not exist.
  using Factory = IIntelliCmd* (*)(Tool tool, KvDocBase* doc);

  explicit IntelliCmdDocData(KvDocBase* doc);
  ~IntelliCmdDocData();
  IntelliCmdDocData(const IntelliCmdDocData&) = delete;
  IntelliCmdDocData& operator=(const IntelliCmdDocData&) = delete;

  //! The tool, or null.
  IIntelliCmd* Get(Tool tool) const { return m_tools[tool].get(); }
  //! The enable flag of a tool; the zoom, pan, selection and left-button pan tools take theirs from
  //! the process-wide switches when the set is made, the others are enabled.
  bool IsEnabled(Tool tool) const { return m_enabled[tool]; }
  void SetEnabled(Tool tool, bool on) { m_enabled[tool] = on; }

  //! The first-run pan state the host sets (Tarvo::SetFirstRunPan): 1 while the left button pans
  //! the view without a command, 0 otherwise. The pan tools read it.
  int GetFirstRunPan() const { return m_firstRunPan; }
  void SetFirstRunPan(int state) { m_firstRunPan = state; }
  //! The host's filters of the view's messages; the message-filter tool runs them first.
  KvWinMsgFilters& WinMsgFilters() { return m_filters; }

  //! The set of `doc`, made on first use; null for a null document.
  static IntelliCmdDocData* Of(KvDocBase* doc);
  //! The set of `doc` when one was made, else null.
  static IntelliCmdDocData* Find(KvDocBase* doc);
  //! Deletes the set of `doc` (its tools leave the document's message manager).
  static void Release(KvDocBase* doc);
  static void SetFactory(Factory factory);

  //! The order in which the tools are registered, and whether on the manager itself (true) or on
  //! its idle processor.
  struct Registration {
    Tool tool;
    bool onManager;
  };
  static const std::array<Registration, kToolCount>& RegistrationOrder();

 private:
  void Register();
  void Unregister();

  KvDocBase* m_pDoc;
  std::array<std::unique_ptr<IIntelliCmd>, kToolCount> m_tools;
  std::array<bool, kToolCount> m_enabled{};
  int m_firstRunPan = 0;
  KvWinMsgFilters m_filters;
};
