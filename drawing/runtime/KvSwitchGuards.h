// Scoped guards of the library's process-wide switches. Each lives as a local object for one call:
// its constructor sets (or saves) a switch and its destructor resets (or restores) it, also when the
// call leaves by an exception. The guards without a saved value reset their switch to 0 whatever it
// was before; those with one are set by their user right after construction.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcDbDatabase;
class KvOutTimeControl;

//! Fast reading of drawing files while objects are added during a read.
class KVARX52_API KvSetFastReading {
 public:
  KvSetFastReading();
  virtual ~KvSetFastReading();
};

//! The regeneration time limit: the control is reachable through isTimeOut while the guard lives.
class KVARX52_API CSetRegenTimeOut {
 public:
  //! Stores `control` (not owned) and clears the time-out-return flag.
  explicit CSetRegenTimeOut(KvOutTimeControl* control);
  //! Clears the stored control and the flag.
  virtual ~CSetRegenTimeOut();

  //! True when a control is stored and its time is out.
  static bool isTimeOut();
  //! Marks that a regeneration stopped because of the time limit.
  static void setTimeOutReturn();
  bool isTimeOutReturn() const;

  static bool s_isTimeOuReturn;
};

//! Set around the reads of drawing files through the bridge wrappers.
class KVARX52_API KvSetCallReadOpt {
 public:
  KvSetCallReadOpt();
  virtual ~KvSetCallReadOpt();
};

//! Set while a jig drags.
class KVARX52_API KvSetDraging {
 public:
  KvSetDraging();
  virtual ~KvSetDraging();
};

//! Set around the intersection searches of the editor.
class KVARX52_API CKvFastIntersectWith {
 public:
  CKvFastIntersectWith();
  virtual ~CKvFastIntersectWith();
};

//! Set while a dimension is transformed through its exploded form.
class KVARX52_API CDisabledBrowseAssert_KcDbDimension_transformBy {
 public:
  CDisabledBrowseAssert_KcDbDimension_transformBy();
  virtual ~CDisabledBrowseAssert_KcDbDimension_transformBy();
};

//! Saves the switch of Kv::SetDisplayBlockOnClosedLayer and restores it at the end.
class KVARX52_API KvSetDisplayBlockOnClosedLayer {
 public:
  KvSetDisplayBlockOnClosedLayer();
  virtual ~KvSetDisplayBlockOnClosedLayer();

 private:
  bool m_bSaved;
};

//! Saves the block-attribute world-draw switch and restores it at the end.
class KVARX52_API KvSetWorddrawBlockAttrib {
 public:
  KvSetWorddrawBlockAttrib();
  virtual ~KvSetWorddrawBlockAttrib();
  //! Sets the switch (true while a block reference draws its attributes).
  static void set(bool on);
  static bool isOn();

 private:
  bool m_bSaved;
};

//! Saves the switch by which the command stack records the objects a command adds, and restores it.
class KVARX52_API CSetCommandStackAddNewObjectOption {
 public:
  CSetCommandStackAddNewObjectOption();
  virtual ~CSetCommandStackAddNewObjectOption();
  static void set(bool on);
  static bool isOn();

 private:
  bool m_bSaved;
};

//! The two dimension-drag values (0 and 1 at load) that dimension block building reads while
//! dimensions are dragged: set to the arguments for the guard's life, then restored.
class KVARX52_API CSetDimDragStatus {
 public:
  CSetDimDragStatus(std::int32_t first, std::int32_t second);
  virtual ~CSetDimDragStatus();
  //! The current values.
  static std::int32_t first();
  static std::int32_t second();

 private:
  std::int32_t m_nSaved1;
  std::int32_t m_nSaved2;
};

//! Block references intersect with block references while the guard lives.
class KVARX52_API KvSetBlockintersectBlock {
 public:
  KvSetBlockintersectBlock();
  virtual ~KvSetBlockintersectBlock();
  static bool isOn();

 private:
  bool m_bSaved;
};

//! While it lives, objects added to `database` take handles from its temporary-object range (high
//! word 15, low word continuing the range's counter); the normal counter does not move. A null
//! database, or one without a handle table, makes the guard do nothing.
class KVARX52_API KvSetAllocTempObjectMaxHandle {
 public:
  explicit KvSetAllocTempObjectMaxHandle(KcDbDatabase* database);
  virtual ~KvSetAllocTempObjectMaxHandle();
  KvSetAllocTempObjectMaxHandle(const KvSetAllocTempObjectMaxHandle&) = delete;
  KvSetAllocTempObjectMaxHandle& operator=(const KvSetAllocTempObjectMaxHandle&) = delete;

 private:
  KcDbDatabase* m_pDatabase = nullptr;
  bool m_bSaved = false;
  std::uint32_t m_nSavedCounter = 0;
  std::uint32_t m_nSavedMode = 0;
};
