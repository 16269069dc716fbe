// KcEdJig: the base of every jig. A jig drags a temporary entity under the cursor while the user
// supplies one value (a point, a distance, an angle, an integer, a text or a keyword). A command
// derives its jig, implements the sampler (which reads the current input event through one of the
// acquire operations) and ApplySample (which moves the drag entity), configures it and calls drag.
// All the work is done by the jig's KcEdImpJig (KcEdImpJig.h).
//
// KcDbJigPromptTransaction holds a jig's prompt texts back for the time of one step.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>
#include <vector>

class KcDbEntity;
class KcEdImpJig;

class KVARX52_API KcEdJig {
 public:
  //! What samplers, acquire operations and drags report. 1 ... n: keyword number n of the list.
  enum DragStatus : std::int32_t {
    kNormal = 0,     //!< a value was read
    kNull = -1,      //!< empty input accepted
    kRefused = -3,   //!< a zero or negative value refused after its message
    kCancel = -4,    //!< Escape, a pending argument of the wrong kind, no document, cycle broken off
    kNoChange = -6,  //!< nothing to read in this event, or invalid input after its message
    kKW1 = 1,
    kAnyText = 100,  //!< free text, read with getInputAnyKeyWord
  };
  //! Where the point of an acquire operation came from.
  enum UserInputEventType : std::int32_t {
    kNoCursorEvent = 0,
    kCursorMove = 1,
    kPicked = 2,  //!< picked, typed as a coordinate, or taken from a pending argument
    kMarkedPick1 = 13,
    kMarkedPick2 = 14,
    kMarkedMove = 15,
  };
  //! Bits of setUserInputControls; other bits are kept and ignored.
  enum UserInputControls : std::int32_t {
    kAcceptNullResponse = 0x0002,
    kDontAcceptZero = 0x0020,
    kDontAcceptNegative = 0x0040,
    kKernelInputOption = 0x4000,  //!< the message cycle's input option becomes 1 (Space is no Enter)
  };
  //! The dynamic input shown during a drag: 0 distance (or coordinates), 1 and 3 none, 2 coordinates,
  //! 4 distance or none, 5 a tip only.
  using DynamicInputType = std::int32_t;
  //! The jig's special cursor (-1 by default); see KcEdImpJig::GetDrawCursorType.
  using CursorType = std::int32_t;
  //! How the last drag ended: 0 not reported, 1 Escape, 5 Escape in a document interrupted by a sent
  //! command string, otherwise the value that came with Enter (2 for the Enter key and the menu's OK).
  using ExitStatus = std::int32_t;

  KcEdJig();
  virtual ~KcEdJig();
  KcEdJig(const KcEdJig&) = delete;
  KcEdJig& operator=(const KcEdJig&) = delete;

  //! Reads one value, normally through an acquire operation.
  virtual DragStatus sampler() = 0;
  //! Applies the value to the drag entity; true asks for a redraw.
  virtual bool ApplySample() = 0;
  //! The entity drawn during the drag (not owned by the jig machinery).
  virtual KcDbEntity* DragEntity() = 0;

  //! Runs the drag until the sampler accepts a value or the user cancels; the last sampler status.
  DragStatus drag(const std::vector<KcGeVector3d>* snapOffsets = nullptr,
                  const KcArray<KcDbObjectId>* excludedIds = nullptr, int xorDrag = 1, DynamicInputType type = 0,
                  int useLButtonUp = 0, int useTouch = 0, int doubleClickEnds = 0, KcGePoint3d* basePoint = nullptr);
  //! A drag taking touch input only (the mouse is ignored).
  DragStatus dragTouch(int xorDrag);
  //! Redraws the drag of the current jig (nothing when no drag runs).
  static void upCurrentDisplay();
  void upDisplay();

  DragStatus acquirePoint(KcGePoint3d& point, UserInputEventType* event = nullptr, int mode = 0);
  DragStatus acquireDist(double& dist, UserInputEventType* event = nullptr);
  DragStatus acquireDist(double& dist, const KcGePoint3d& base, UserInputEventType* event = nullptr,
                         bool* typed = nullptr);
  DragStatus acquireAngle(double& angle, UserInputEventType* event = nullptr);
  DragStatus acquireAngle(double& angle, const KcGePoint3d& base, UserInputEventType* event = nullptr,
                          KcGeVector3d* reference = nullptr);
  DragStatus acquireInt(int& value, UserInputEventType* event = nullptr);
  //! `buffer` holds at least 510 characters.
  DragStatus acquireString(XCHAR* buffer, UserInputEventType* event = nullptr);
  DragStatus acquireKeyword(UserInputEventType* event = nullptr);

  UserInputControls userInputControls() const;
  void setUserInputControls(UserInputControls controls);
  CursorType specialCursorType() const;
  void setSpecialCursorType(CursorType type);
  const XCHAR* keywordList() const;
  void setKeywordList(const XCHAR* list);
  //! The upper-case keyword numbered `number`; empty when there is none.
  CString getInputKeyword(int number) const;
  CString getInputAnyKeyWord() const;
  ExitStatus getExitStatus() const;
  void setUseDashPen(bool on);
  bool isUseDashPen() const;
  //! The temporary object-snap mode for the rest of the running drag.
  void tempOSmodeSettings(long mode);

  KcEdImpJig* GetImp() const { return m_pImp; }

  //! The jig whose drag runs; null otherwise.
  static KcEdJig* s_pCurrentJig;

 private:
  KcEdImpJig* m_pImp;
};

//! Holds a jig's prompt texts back (queues them) while it lives, unless stopped.
class KVARX52_API KcDbJigPromptTransaction {
 public:
  explicit KcDbJigPromptTransaction(KcEdJig* jig);
  //! Restores the switch unless stopped; the queue is emptied either way.
  virtual ~KcDbJigPromptTransaction();
  KcDbJigPromptTransaction(const KcDbJigPromptTransaction&) = delete;
  KcDbJigPromptTransaction& operator=(const KcDbJigPromptTransaction&) = delete;

  //! Texts go out at once again from now on.
  void Stop();
  //! Prints the queued texts and empties the queue.
  void Print();
  void Clear();

 private:
  KcEdJig* m_pJig;
  std::int32_t m_nSaved = 1;
  std::int32_t m_nStopped = 0;
};
