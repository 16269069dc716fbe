// KcEdImpJigCyc: the modal message cycle of one jig. The kernel's cycle manager runs it for the time
// of a drag; it turns view messages (left and right button, left double-click, mouse move) and the
// Enter and Escape keys of the command line into samples: for each event it stores the point and
// its kind, calls the jig's sampler and ends when the sampler accepted a value. On a mouse move object
// snap shows its marker, then ortho and the trackers may move the point the sampler sees; a click
// takes the marker's point when one is shown, else the ortho point when ortho is active. It also reads the coordinates
// typed for a point prompt (SetStringToAcqurePoint).
//
// GETPOINTESTATUS bits shared by the cycle, the jigs and the trackers: 0x01 LASTPOINT missing,
// 0x02 object snap off for now, 0x04 ortho off for now, 0x08 LASTMOVEPOINT missing, 0x10 polar,
// 0x20 object-snap and 0x40 grid tracking off.
#pragma once

#include "drawing/editor/KcEdImpJigOsnap.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvSystemEventReactor.h"

#include <cstdint>
#include <set>
#include <vector>

class IKcEdImpJigNotify;
class KcDbDatabase;
class KvDynamicTrace;
class KvGridTrace;
class KvPolarAxisTrace;
class KvViewData;

namespace KvJigPointStatus {
inline constexpr std::int32_t kNoLastPoint = 0x01;
inline constexpr std::int32_t kOsnapOff = 0x02;
inline constexpr std::int32_t kOrthoOff = 0x04;
inline constexpr std::int32_t kNoLastMovePoint = 0x08;
}  // namespace KvJigPointStatus

//! Ortho for the cursor of a mouse move (view coordinates).
class KVARX52_API KcEdImpJigOrtho {
 public:
  explicit KcEdImpJigOrtho(KcEdImpJigCyc* cycle) : m_pCycle(cycle) {}
  virtual ~KcEdImpJigOrtho();
  KcEdImpJigOrtho(const KcEdImpJigOrtho&) = delete;
  KcEdImpJigOrtho& operator=(const KcEdImpJigOrtho&) = delete;

  //! Applies when Shift is down or ORTHOMODE is set, and neither LASTPOINT is missing nor ortho is
  //! off for now: the point moves onto the horizontal or vertical through LASTPOINT, whichever is
  //! nearer (a tie is vertical). Otherwise the state becomes inactive.
  void Update(double x, double y, bool shiftDown);
  bool IsActive() const { return m_bActive; }
  KcGePoint2d GetPoint() const { return m_point; }

 private:
  KcEdImpJigCyc* m_pCycle;
  KcGePoint2d m_point;
  bool m_bActive = false;
};

class KVARX52_API KcEdImpJigCyc : public KvCmdMessageCycle {
 public:
  struct stuAcquirePoint {
    KcGePoint3d point;
    //! 0 no point in this event, 1 cursor move, 2 pick or typed coordinate.
    std::int32_t kind = 0;
    //! The point is in view coordinates (z 0); false for typed coordinates (drawing coordinates).
    bool view = true;
    KcEdJig::UserInputEventType eventType = KcEdJig::kNoCursorEvent;
  };

  //! `jig` (not owned) is called back for every event; the document is set by the drag.
  explicit KcEdImpJigCyc(IKcEdImpJigNotify* jig);
  ~KcEdImpJigCyc() override;
  KcEdImpJigCyc(const KcEdImpJigCyc&) = delete;
  KcEdImpJigCyc& operator=(const KcEdImpJigCyc&) = delete;

  // --- The kernel's cycle.
  long CmdEditMsg(MSG* msg) override;
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override;
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override;
  long OnViewLButtonDblClk(unsigned flags, KcGePoint2d point) override;
  long OnViewRButtonDown(unsigned flags, KcGePoint2d point) override;
  //! Stores the status and hands it to the jig.
  void SetExitStatus(int status) override;
  //! The jig's redraw.
  void UpDisplay(bool full) override;
  int IsCanInput() override { return 1; }
  int BeginMsgCyc() override;
  int EndMsgCyc() override;
  //! An Escape: every acquire operation cancels during its sample. 1 when the sample changed
  //! something (status other than -6).
  int OnCancel() override;
  //! An Enter with `value` (the exit status): the command line is read during its sample.
  int OnEnter(int value) override;

  // --- Called by the jig and the view.
  //! The mouse-move step; LASTMOVEPOINT follows the cursor when `updateLastMove`. 0.
  long OnViewMouseMoveImp(unsigned flags, KcGePoint2d point, bool updateLastMove);
  //! Parses a typed coordinate (absolute x,y[,z] in the UCS, relative @dx,dy[,dz], or a direct
  //! distance along LASTPOINT → LASTMOVEPOINT); on success the point waits as a pick. No polar form.
  bool SetStringToAcqurePoint(const CString& text);
  //! The snap probe offsets (not owned) and entities object snap skips (added to the set).
  void InitExSnapPos(const std::vector<KcGeVector3d>* offsets, const KcArray<KcDbObjectId>* ids);
  //! After a real-time zoom: the tracking graphics go.
  void IntelliRealZoomedEvent();
  //! The acquisition timer step of object-snap tracking.
  void DynTraceTime();

  stuAcquirePoint& AcqurePoint() { return m_acquire; }
  bool IsCancel() const { return m_bCancel; }
  bool IsEnter() const { return m_bEnter; }
  KcEdImpJigOsnap* getJigOsnap() const { return m_pOsnap; }
  KcEdImpJigOrtho* GetOrtho() const { return m_pOrtho; }
  KvDynamicTrace* GetDynamicTrace() const { return m_pDynamicTrace; }
  KvPolarAxisTrace* GetPolarAxisTrace() const { return m_pPolarTrace; }
  KvGridTrace* GetGridTrace() const { return m_pGridTrace; }
  const std::vector<KcGeVector3d>* GetSnapOffsets() const { return m_pSnapOffsets; }
  const std::set<KcDbObjectId>& GetExcludedIds() const { return m_excluded; }
  void SetUseLButtonUp(bool on) { m_bUseLButtonUp = on; }
  bool IsUseLButtonUp() const { return m_bUseLButtonUp; }
  void SetUseTouch(bool on) { m_bUseTouch = on; }
  bool IsUseTouch() const { return m_bUseTouch; }
  void SetUseMouse(bool on) { m_bUseMouse = on; }
  bool IsUseMouse() const { return m_bUseMouse; }
  //! 0 not yet fixed, 1 mouse, 2 touch (set by a layer that delivers touch input).
  void SetInputDevice(std::int32_t device) { m_nInputDevice = device; }
  std::int32_t GetInputDevice() const { return m_nInputDevice; }
  void SetLButtonDblClkExit(bool on) { m_bDblClkExit = on; }
  bool IsLButtonDblClkExit() const { return m_bDblClkExit; }

  //! The database of the cycle's document; null without one.
  KcDbDatabase* Database() const;
  //! The view data of the document's display; null without one.
  KvViewData* ViewData() const;

 private:
  //! 1 when a button message is to be taken without effect (touch or mouse switched off).
  bool RefusesDevice();
  long DoOnViewLButton(KcGePoint2d point);
  //! The sampler, then the end of the sample; its status.
  KcEdJig::DragStatus Sample();
  bool ParseRelative(CString x, const CString& y, const CString& z, KcGePoint3d& out) const;
  bool ParseAbsolute(const CString& x, const CString& y, const CString& z, KcGePoint3d& out) const;
  bool ParseDistance(const CString& text, KcGePoint3d& out);
  //! Object-snap, grid and polar tracking of a move, in this order; the first that finds a point
  //! moves `cursor` (view coordinates) there. Object-snap tracking only runs without a snap entity.
  void Track(KcGePoint2d& cursor, bool noSnap);
  //! The acquired points, lines and marks of object-snap tracking go.
  void ClearTraceMarks();

  stuAcquirePoint m_acquire;
  IKcEdImpJigNotify* m_pJig;
  bool m_bCancel = false;
  bool m_bEnter = false;
  KcEdImpJigOsnap* m_pOsnap;
  KcEdImpJigOrtho* m_pOrtho;
  KvDynamicTrace* m_pDynamicTrace;
  KvPolarAxisTrace* m_pPolarTrace;
  KvGridTrace* m_pGridTrace;
  const std::vector<KcGeVector3d>* m_pSnapOffsets = nullptr;
  std::set<KcDbObjectId> m_excluded;
  bool m_bUseLButtonUp = false;
  bool m_bUseTouch = false;
  bool m_bUseMouse = true;
  std::int32_t m_nInputDevice = 0;
  bool m_bDblClkExit = false;
};

//! Switches ortho off (GETPOINTESTATUS bit 0x04) while it lives; the end stores the whole value back.
class KVARX52_API KcEdImpJigOrthoTmpDisable {
 public:
  explicit KcEdImpJigOrthoTmpDisable(KcDbDatabase* database);
  virtual ~KcEdImpJigOrthoTmpDisable();
  KcEdImpJigOrthoTmpDisable(const KcEdImpJigOrthoTmpDisable&) = delete;
  KcEdImpJigOrthoTmpDisable& operator=(const KcEdImpJigOrthoTmpDisable&) = delete;

 private:
  KcDbDatabase* m_pDatabase;
  std::int32_t m_nSaved = 0;
};

//! Switches object snap off (GETPOINTESTATUS bit 0x02) while it lives; the same way.
class KVARX52_API KcEdImpJigOsnapTmpDisable {
 public:
  explicit KcEdImpJigOsnapTmpDisable(KcDbDatabase* database);
  virtual ~KcEdImpJigOsnapTmpDisable();
  KcEdImpJigOsnapTmpDisable(const KcEdImpJigOsnapTmpDisable&) = delete;
  KcEdImpJigOsnapTmpDisable& operator=(const KcEdImpJigOsnapTmpDisable&) = delete;

 private:
  KcDbDatabase* m_pDatabase;
  std::int32_t m_nSaved = 0;
};

//! Marks LASTPOINT and LASTMOVEPOINT as missing whenever a command starts. One instance is
//! registered with the kernel's system events at library start-up.
class KVARX52_API KcEdImpJigOsnapSysSystemEvent : public KvSystemEventReactor {
 public:
  void StartRunCommand(KvDocBase* doc, PCXSTR name, void* command) override;
  //! The process's instance.
  static KcEdImpJigOsnapSysSystemEvent* Instance();
};
