// Scoped guards of the object layer's process-wide switches. Each saves its switch, sets it for its
// own lifetime and puts back exactly the value it found, so guards nest.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class KcDbDatabase;

//! The database's automatic graphics update off.
class KVARX52_API CNoAutoUpdateGraphicsManager {
 public:
  //! A null database is left alone.
  explicit CNoAutoUpdateGraphicsManager(KcDbDatabase* database);
  virtual ~CNoAutoUpdateGraphicsManager();
  CNoAutoUpdateGraphicsManager(const CNoAutoUpdateGraphicsManager&) = delete;
  CNoAutoUpdateGraphicsManager& operator=(const CNoAutoUpdateGraphicsManager&) = delete;

 private:
  bool m_bSaved = false;
  KcDbDatabase* m_pDatabase;
};

//! Setters of database objects skip their open-for-write check.
class KVARX52_API CDisableAssertWrite {
 public:
  CDisableAssertWrite();
  virtual ~CDisableAssertWrite();

 private:
  bool m_bSaved;
};

//! Getters of database objects skip their open check.
class KVARX52_API CDisableAssertRead {
 public:
  CDisableAssertRead();
  virtual ~CDisableAssertRead();

 private:
  bool m_bSaved;
};

//! An open for write sends no openedForModify.
class KVARX52_API CDisablOpenNotify {
 public:
  CDisablOpenNotify();
  virtual ~CDisablOpenNotify();

 private:
  bool m_bSaved;
};

//! The command stack stops recording the entities a command appends.
class KVARX52_API CDisableCommandStackAddNewObjectOption {
 public:
  CDisableCommandStackAddNewObjectOption();
  virtual ~CDisableCommandStackAddNewObjectOption();

 private:
  bool m_bSaved;
};

//! The close-time display update, modified marking and reactor work off. Acts only when animation
//! is not running at construction; otherwise neither end changes anything.
class KVARX52_API CDisableCloseOption {
 public:
  CDisableCloseOption();
  virtual ~CDisableCloseOption();

 private:
  bool m_bSaved = false;
  bool m_bChanged = false;
};

//! Erased objects and objects open for write may be opened and upgraded.
class KVARX52_API CDisableOpenProtect {
 public:
  CDisableOpenProtect();
  virtual ~CDisableOpenProtect();

 private:
  bool m_bSaved;
};

//! Server mode on, in the drawing library and in the base library; both take the drawing
//! library's saved value back at the end.
class KVARX52_API CEnableServeMode {
 public:
  CEnableServeMode();
  virtual ~CEnableServeMode();
  //! The drawing library's server-mode switch.
  static bool isServerMode();

 private:
  bool m_bSaved;
};

//! KcDbDatabaseImp::FireobjectModified reaches no database reactor.
class KVARX52_API CDesableNodifyObjectModify {
 public:
  CDesableNodifyObjectModify();
  virtual ~CDesableNodifyObjectModify();

 private:
  bool m_bSaved;
};

//! Invisible entities are reported as a graphics change instead of kept out of the spatial index.
class KVARX52_API CDesablenvisibleToSpace {
 public:
  CDesablenvisibleToSpace();
  virtual ~CDesablenvisibleToSpace();

 private:
  bool m_bSaved;
};

//! Entities added to a database keep what they have instead of taking the current defaults.
class KVARX52_API CDisableSetDefValForAddObject {
 public:
  CDisableSetDefValForAddObject();
  virtual ~CDisableSetDefValForAddObject();

 private:
  bool m_bSaved;
};
