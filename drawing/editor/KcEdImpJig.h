// KcEdImpJig: the work behind a KcEdJig. It runs the drag (prepares the drag entity, the graph
// data, the special cursor, the pop-up menus and the message cycle, feeds pending script arguments
// to the sampler, then runs the cycle modally), answers the acquire operations from the current
// input event (typed text on the command line when the user pressed Enter, a typed coordinate, a
// picked or moved cursor point, a pending script argument), and keeps the keyword list, the queue of
// held-back prompt texts and the posting of keywords chosen from a menu.
//
// Command-line reading codes (GetCommandLineContent): 0 nothing typed in this event, 1 empty text
// accepted, 2 a keyword, 3 a text, 5 a typed coordinate (waiting in the cycle), 6 a real, 7 invalid,
// 8 a zero refused, 9 a negative refused, 10 an integer, 11 free text.
#pragma once

#include "drawing/editor/KcEdJig.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvDocInteriorEvent.h"
#include "kernel/core/KvFaces.h"

#include "afx/core/afx.h"
#include "afx/core/afxstr.h"

#include <map>
#include <utility>
#include <vector>

class KcEdImpJigCyc;
class KcEdJigGraphData;
class KcEdJigPopMenuBarCustom;
class KcEdJigRightKeyOsmodeSetPopMenu;
class KvDisplay;
class KvDocArx;
class KvDocBase;
class CDC;
class KcDbDatabase;
class KcDbJigLargeNumbersEntity;
class KcEdJigDynInputGraphData;
class KvSpecialCursor;
class KvViewData;
struct resbuf;

//! The dynamic input of a drag as the jig drives it (the dynamic-input module implements it): besides
//! the keys of the command face's input manager it takes the Enter, follows the cursor and draws
//! into the jig's picture.
class KVARX52_API IKvJigDynamicInput : public IKvDynamicInput {
 public:
  //! The Enter's answer (non-zero: the input used it).
  virtual int OnEnter(int value) = 0;
  //! The cursor of the last move, in drawing coordinates.
  virtual void UpdatePoint(const KcGePoint3d& point) = 0;
  virtual void DrawGraph(KcEdJigDynInputGraphData* graph, KcDbDatabase* database) = 0;
};

//! What the jig's message cycle calls back. Slot order is part of the interface.
class KVARX52_API IKcEdImpJigNotify {
 public:
  virtual KcEdJig::DragStatus sampler(bool& accepted) = 0;
  virtual long CmdEditMsg(MSG* msg) = 0;
  virtual int OnEnter(int value) = 0;
  virtual long OnViewRButtonDown(unsigned flags, KcGePoint2d point) = 0;
  virtual void setExitStatus(KcEdJig::ExitStatus status) = 0;
  virtual KvDocArx* Doc() = 0;
  virtual void CallUpDisplay() = 0;

 protected:
  ~IKcEdImpJigNotify() = default;
};

class KVARX52_API KcEdImpJig : public IKcEdImpJigNotify, public KvDocInteriorEvent {
 public:
  //! The message cycle (document still unset) and both pop-up menus.
  explicit KcEdImpJig(KcEdJig* owner);
  ~KcEdImpJig() override;
  KcEdImpJig(const KcEdImpJig&) = delete;
  KcEdImpJig& operator=(const KcEdImpJig&) = delete;

  //! dragImp with KcEdJig::s_pCurrentJig naming the owner meanwhile.
  KcEdJig::DragStatus drag(const std::vector<KcGeVector3d>* snapOffsets, const KcArray<KcDbObjectId>* excludedIds,
                           int xorDrag, KcEdJig::DynamicInputType type, KcGePoint3d* basePoint, bool useLButtonUp,
                           bool useTouch, bool useMouse, bool doubleClickEnds, int tempOsmode);
  //! The drag: -4 at once without an active document, -1 at once without a drag entity; otherwise
  //! the status of the last sampler call (-4 when the cycle was broken off).
  KcEdJig::DragStatus dragImp(const std::vector<KcGeVector3d>* snapOffsets, const KcArray<KcDbObjectId>* excludedIds,
                              int xorDrag, KcEdJig::DynamicInputType type, KcGePoint3d* basePoint, bool useLButtonUp,
                              bool useTouch, bool useMouse, bool doubleClickEnds, int tempOsmode);

  // --- IKcEdImpJigNotify.
  //! One sample: the owner's sampler, the cursor change, the redraw when the value applies.
  KcEdJig::DragStatus sampler(bool& accepted) override;
  //! Command-line messages for the dynamic input (Shift, F3 and F8 excepted); 0 without one.
  long CmdEditMsg(MSG* msg) override;
  //! The dynamic input's Enter; 0 without one.
  int OnEnter(int value) override;
  //! With Shift held and a control core: the right-key object-snap menu at the click (1).
  long OnViewRButtonDown(unsigned flags, KcGePoint2d point) override;
  void setExitStatus(KcEdJig::ExitStatus status) override { m_nExitStatus = status; }
  KvDocArx* Doc() override;
  void CallUpDisplay() override { UpDisplay(false); }

  // --- KvDocInteriorEvent: after a real-time zoom the markers go and the drag follows the cursor.
  void IntelliRealZoomedEvent() override;

  // --- Acquire operations (called from inside the sampler).
  KcEdJig::DragStatus acquirePoint(KcGePoint3d& point, KcEdJig::UserInputEventType* event, int mode);
  KcEdJig::DragStatus acquireDist(double& dist, KcEdJig::UserInputEventType* event);
  KcEdJig::DragStatus acquireDist(double& dist, const KcGePoint3d& base, KcEdJig::UserInputEventType* event,
                                  bool* typed);
  KcEdJig::DragStatus acquireAngle(double& angle, KcEdJig::UserInputEventType* event);
  KcEdJig::DragStatus acquireAngle(double& angle, const KcGePoint3d& base, KcEdJig::UserInputEventType* event,
                                   KcGeVector3d* reference);
  KcEdJig::DragStatus acquireInt(int& value, KcEdJig::UserInputEventType* event);
  KcEdJig::DragStatus acquireString(XCHAR* buffer, KcEdJig::UserInputEventType* event);
  KcEdJig::DragStatus acquireKeyword(KcEdJig::UserInputEventType* event);
  //! The cursor point of the current event: 1 none, 2 a move, 3 a pick or typed coordinate (which
  //! also becomes LASTPOINT).
  int GetAcqurePoint(KcGePoint3d& point, KcEdJig::UserInputEventType* event);

  // --- Prompt texts.
  void PrintWaitPrompt();
  void ClearWaitPrompt();
  //! 1 prints at once, 0 queues; the previous value.
  int SetIsAutoErrorPrompt(int value);
  int GetIsAutoErrorPrompt() const { return m_nAutoErrorPrompt; }
  //! Enters `keyword` as if typed on the command line and confirmed with Enter.
  void PostKeyWord(CString keyword);

  // --- Keywords.
  void setKeywordList(const XCHAR* list);
  const XCHAR* keywordList() const { return m_keywordList.GetString(); }
  CString getInputKeyword(int number) const;
  CString getInputAnyKeyWord() const { return m_anyText; }
  //! (upper-case keyword, label) in list order, for the keywords written label(KEYWORD).
  const std::vector<std::pair<CString, CString>>& GetKeyWordToString() const { return m_labels; }

  // --- The drag picture.
  //! The redraw step of the drag; `full` at its end removes the picture.
  void UpDisplay(bool full);
  KcEdJigGraphData* GetGraphData() const { return m_pGraphData; }

  //! Makes the dynamic input of a drag (the dynamic-input module installs it): the input for `type`
  //! built on `base` (null: none), or null when the type asks for none or the input refuses to start.
  using DynInputFactory = IKvJigDynamicInput* (*)(KcEdJig::DynamicInputType type, KvDocArx* doc, KvViewData* view,
                                                  const KcGePoint3d* base, KcEdImpJig* jig);
  //! Installs the factory; null: drags show no dynamic input. The one installed before.
  static DynInputFactory SetDynInputFactory(DynInputFactory factory);
  IKvJigDynamicInput* GetDynInput() const { return m_pDynInput; }

  //! The kernel's cursor type for the jig's special cursor type: -1 → 4, 7 → 3, 8 → 2, 13 → 5, else 1.
  int GetDrawCursorType() const;

  // --- Settings and state.
  void setUserInputControls(KcEdJig::UserInputControls controls) { m_nControls = controls; }
  KcEdJig::UserInputControls userInputControls() const { return static_cast<KcEdJig::UserInputControls>(m_nControls); }
  void setSpecialCursorType(KcEdJig::CursorType type) { m_nCursorType = type; }
  KcEdJig::CursorType specialCursorType() const { return m_nCursorType; }
  void setUseDashPen(bool on);
  bool isUseDashPen() const { return m_nDashPen != 0; }
  void tempOSmodeSettings(long mode);
  KcEdJig::ExitStatus getExitStatus() const { return m_nExitStatus; }
  //! Ends the drag after the current sample.
  void SetExitCyc() { m_bAccepted = true; }
  KcEdImpJigCyc* GetCyc() const { return m_pCyc; }
  KcEdJig* GetOwner() const { return m_pOwner; }
  //! The script argument handed to the sampler now; null otherwise.
  resbuf* GetPendingArgument() const { return m_pPending; }

 protected:
  //! Reads the command line (or the pending text argument) with mode bits 0x01 text, 0x02 keywords,
  //! 0x04 real, 0x08 coordinate, 0x10 integer; the code listed at the top of this file.
  int GetCommandLineContent(int mode, CString& text, int& keyword, double& real, int& integer, bool pointsAccepted);
  //! The status of a reading code, with its message for 7, 8 and 9.
  KcEdJig::DragStatus ProcCommandRetResult(int code, CString message);
  void Printf(CString text, int flag);
  void InitDynInput(KcEdJig::DynamicInputType type, KvViewData* viewData, KcGePoint3d* basePoint);
  void UpDynInput();
  void DestoryDynInput();

 private:
  struct Reading {
    int code;
    CString text;
    int keyword;
    double real;
    int integer;
  };
  // The steps of the drag.
  void PrepareCycle(const std::vector<KcGeVector3d>* snapOffsets, const KcArray<KcDbObjectId>* excludedIds,
                    int tempOsmode, bool doubleClickEnds);
  void TakeBasePoint(const KcGePoint3d* basePoint);
  void TakeCurrentProperties(KvDocArx* doc);
  void BeginPicture();
  void TakeFirstSample(bool useTouch, bool useMouse);
  //! Hands the pending script arguments to the sampler; true when one ended the drag.
  bool FeedPendingArguments();
  //! The control core's menus and cursor, the pending arguments and the cycle.
  void Interact();
  void RunCycle();
  void EndPicture(bool savedLButtonUp);
  //! The picture exists and, when it was put into its display's list, is still there (a display
  //! released meanwhile took it along).
  bool IsPictureShown() const;
  //! The common head of every acquire operation: the event cleared; -4 and accepted on Escape.
  bool CancelledAtStart(KcEdJig::UserInputEventType* event, KcEdJig::DragStatus& status);
  //! Codes 1, 2 and 11 of the prompts that read points; true when the code was one of them.
  bool CommonCodes(const Reading& reading, KcEdJig::DragStatus& status);
  //! The pending argument as a point; -4 and the feed dropped for any other item. False without one.
  bool PendingPoint(KcGePoint3d& point, KcEdJig::DragStatus& status);
  Reading Read(int mode, bool pointsAccepted);
  KcEdJig::DragStatus Accept(KcEdJig::DragStatus status);
  //! Converts the cycle's point to drawing coordinates when it is a view point.
  KcGePoint3d CyclePointInDrawing() const;
  void DrawSections(KcDbJigLargeNumbersEntity* entity, KcDbDatabase* db, CDC* dc);
  KvViewData* ViewData() const;

  KcEdJig* m_pOwner;
  KcDbEntity* m_pDragEntity = nullptr;
  KcEdImpJigCyc* m_pCyc;
  bool m_bAccepted = false;
  KcEdJig::DragStatus m_nLastStatus = KcEdJig::kCancel;
  KcEdJigGraphData* m_pGraphData = nullptr;
  bool m_bPictureInList = false;
  std::int32_t m_nControls = 0;
  std::int32_t m_nCursorType = -1;
  KvSpecialCursor* m_pSpecialCursor = nullptr;
  KvDisplay* m_pDisplay = nullptr;
  KvDocBase* m_pDocument = nullptr;
  std::int32_t m_nXor = 1;
  std::map<CString, std::int32_t> m_keywords;
  CString m_keywordList;
  CString m_anyText;
  std::vector<std::pair<CString, CString>> m_labels;
  std::int32_t m_nAutoErrorPrompt = 1;
  std::vector<std::pair<CString, std::int32_t>> m_waitPrompts;
  std::int32_t m_nDashPen = 0;
  IKvJigDynamicInput* m_pDynInput = nullptr;
  KcEdJigPopMenuBarCustom* m_pCustomMenu;
  KcEdJigRightKeyOsmodeSetPopMenu* m_pOsmodeMenu;
  resbuf* m_pPending = nullptr;
  KcEdJig::ExitStatus m_nExitStatus = 0;
};
