// KvViewArx: the window in which a document's drawing is shown. Around the kernel's view it keeps the
// drawing centred and the current viewport record up to date when the window is resized, shows tips
// in its tooltip window (the dynamic tooltip of the entity under the resting cursor among them), and
// defers work that must not run inside a message handler through one-shot timers: a command sent from
// outside, a threaded task, a tip.
//
// Every timer is killed when it fires, so each runs once per start, and a newer request of the same
// kind replaces a waiting one. On Windows the timers are the window's; a view without a window (and
// every native view, which is headless) keeps them as pending entries that FireTimer runs, so the
// deferred paths can be driven without a message loop.
#pragma once

#include "drawing/editor/KvThreadTaskTable.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint3d.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/core/KvViewBase.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CPPToolTip;
class KvDynamicHighlight;
class KcDbObjectId;
class KcEdImpJigCyc;
class KvDocArx;
class KvDisplay;
class KvDynamicWindowManager;
struct resbuf;

//! The display settings a host gives a view: kept here from the moment they are set, so that they
//! outlive a display that does not exist yet. A new view takes the kernel's defaults.
struct KvViewSettings {
  //! Bits of `hostSet`: the settings a host gave the view before it had a display, which the view's
  //! first display takes.
  enum : std::uint32_t { kBkColor = 0x1, kGradient = 0x2, kShowWeight = 0x4, kShowWeightScale = 0x8 };
  std::uint32_t hostSet = 0;
  bool highQuality = Kv::IsHighQualityDraw();
  COLORREF bkColor = Kv::GetDefBkColor();
  COLORREF gradientColor = 0;
  std::int32_t gradientMode = 0;
  bool drawCoord = Kv::IsDrawCoord();
  bool reverseCoordText = Kv::IsReverseDrawCoordXY();
  bool drawOriginPoint = Kv::IsDrawCoordOriginPoint();
  bool autoActive = Kv::IsAutoActive();
  bool showWeight = Kv::IsShowWidth();
  double showWeightScale = Kv::ShowWidthScale();
  bool drawScaleBar = Kv::IsDrawScaleBar();
  //! The default view size (stored for the view window; nothing reads it yet).
  std::int32_t defaultWidth = 0;
  std::int32_t defaultHeight = 0;

  KvViewSettings() { Kv::GetDefBkGradientColor(gradientColor, gradientMode); }
};

class KVARX52_API KvViewArx : public KvViewBase, public KvSystemEventReactor {
#if defined(_WIN32)
  DECLARE_DYNCREATE(KvViewArx)
#endif
 public:
  // Timer ids and the fixed intervals (ms).
  enum : std::uint32_t {
    kToolTipTimer = 5546,
    kHighlightTimer = 97643,
    kTraceTimer = 32624,
    kTraceInterval = 350,
    kShowTipTimer = 34543,
    kShowTipInterval = 500,
    kTimeCommandTimer = 86543,
    kTimeCommandInterval = 100,
    kThreadTaskTimer = 23421,
    kThreadTaskInterval = 50,
  };
  //! The message the control core posts when it opened a drawing while a threaded task ran.
  static constexpr unsigned kOpenFileCompleteMessage = 0x5617;

  KvViewArx();
  //! Leaves the system-event reactors, deletes the tooltip window and releases a time-command chain
  //! still waiting.
  ~KvViewArx() override;
  KvViewArx(const KvViewArx&) = delete;
  KvViewArx& operator=(const KvViewArx&) = delete;

  KvDocArx* GetDocArx() const;

  void SetToolTipTime(std::uint32_t ms) { m_nToolTipTime = ms; }
  std::uint32_t GetToolTipTime() const { return m_nToolTipTime; }
  //! How long the tooltip window keeps a tip up.
  void SetToolTipDelayTime(std::uint32_t ms);
  //! (Re)starts the tooltip timer for `point` (drawing coordinates); with dynamic highlight on also
  //! the highlight timer.
  void DynToolTipStartTime(const KcGePoint3d& point);
  void DynToolTipKillTime();
  //! Removes the dynamic highlight (when the option is on) and forgets a waiting highlight step.
  void clearDynamicHighlight();
  //! The highlight timer's step: the entity under the resting cursor is highlighted, unless the view
  //! is being panned or zoomed interactively.
  void OnTimerDynamicHighlight();
  KvDynamicHighlight* getDynamicHighlight() const { return m_pHighlight.get(); }
  void BeginDrag(KcEdImpJigCyc* cycle) { m_pDragCycle = cycle; }
  void EndDrag() { m_pDragCycle = nullptr; }
  void StartiDynamicTraceTime();
  void KillDynamicTraceTime();
  //! Shows `text` after 500 ms at `point` (client coordinates) or, without one, at the cursor.
  void CallShowTip(const CString& text, const CPoint* point);
  //! Shows `text` now in the tooltip window: at `point`, or at the cursor. Nothing for an empty text
  //! or before the tooltip window exists.
  void ShowDynToolTip(const CString& text, const CPoint* point);
  //! ShowDynToolTip at the cursor.
  void showDynToolTipAtCursor(const CString& text) { ShowDynToolTip(text, nullptr); }
  //! Runs `command` with `arguments` (taken over) 100 ms from now; a waiting command is replaced and
  //! its chain released.
  void DoTimeCommand(const CString& command, resbuf* arguments);
  //! Runs a task through the command "KVOCXSYS_ThreadTask": now (the command comes from the command
  //! timer) or from a 50 ms timer. The task stays in the process's task table; the command's chain
  //! carries its token only.
  void ExecuteThreadedTask(KvThreadTaskFunction function, const XCHAR* name, void* argument, bool sendNow);

  //! Resizing: keeps the drawing centred, takes the new size into the view data (regenerating when
  //! the view asks for it) and writes the window into the current viewport record.
  void OnSizeImp(unsigned type, int cx, int cy);
  //! A timer's step (the timer is killed first). False only for the thread-task timer without a task
  //! (no default processing then).
  bool OnTimerImp(std::uintptr_t id);
  //! The tooltip timer's step: the document's input-point manager asks its monitors; a document
  //! without monitors asks the tooltip-text provider (DynToolTipTimeEvent).
  void OnTimerDynToolTip();
  //! The dynamic tooltip: the entities at the resting point are handed to the tooltip-text provider,
  //! and a text it gives is shown at the point.
  void DynToolTipTimeEvent();
  //! The entity ids whose units lie at `point` (drawing coordinates) in the document's display.
  std::vector<KcDbObjectId> EntitiesAt(const KcGePoint3d& point) const;

  //! Gives the tooltip text of the entities under the resting cursor (empty: no tip).
  using ToolTipTextProvider = CString (*)(KvDocArx* document, const std::vector<KcDbObjectId>& ids,
                                          const KcGePoint3d& point);
  static void SetToolTipTextProvider(ToolTipTextProvider provider);

  // Timers as the view keeps them: pending ids and their intervals.
  bool IsTimerPending(std::uintptr_t id) const { return m_timers.count(id) != 0; }
  std::uint32_t TimerInterval(std::uintptr_t id) const;
  //! Runs a pending timer as if it had fired (true when it was pending).
  bool FireTimer(std::uintptr_t id);

  CPPToolTip* GetToolTip() const { return m_pToolTip; }
  KvViewSettings& Settings() { return m_settings; }
  //! Gives `display` the settings a host set on the view (the background colour only to a model
  //! space display).
  void ApplySettings(KvDisplay* display) const;
  //! The pools of the view's dynamic-input windows, made on first use.
  KvDynamicWindowManager* getDynamicWindowManager();
  const KcGePoint3d& GetHighlightPoint() const { return m_highlightPoint; }
  CString GetTimeCommand() const { return m_timeCommand; }

  // System events.
  void DatabaseReInit(KvDocBase* doc) override;

#if defined(_WIN32)
  BOOL PreTranslateMessage(MSG* msg) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT ExecuteThreadedTasking_OpenFileComplete(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
#else
  BOOL PreTranslateMessage(MSG* msg) override;
  //! The native stand-in of the window's creation: the tooltip window is made.
  int OnCreate();
#endif

 private:
  void StartTimer(std::uintptr_t id, std::uint32_t ms);
  void StopTimer(std::uintptr_t id);
  void RunTimeCommand();
  void CallShowtipImp();
  void SendThreadTask(std::int32_t token, const CString& name, bool deferred);

  CPPToolTip* m_pToolTip;
  KvDynamicWindowManager* m_pDynamicWindows = nullptr;
  std::unique_ptr<KvDynamicHighlight> m_pHighlight;
  std::uint32_t m_nToolTipTime;
  std::uint32_t m_nHighlightDelay = 200;
  KcEdImpJigCyc* m_pDragCycle = nullptr;
  CString m_tipText;
  CPoint m_tipPoint{0, 0};
  bool m_bTipAtPoint = false;
  CString m_timeCommand;
  resbuf* m_pTimeCommandArgs = nullptr;
  KcGePoint3d m_highlightPoint;
  KcGePoint3d m_toolTipPoint;
  //! The waiting threaded task (a token of the task table; 0 when none) and its name.
  std::int32_t m_nTaskToken = 0;
  CString m_taskName;
  std::map<std::uintptr_t, std::uint32_t> m_timers;
  KvViewSettings m_settings;
};
