// The write driver: builds a new kit database from the program database (summary information, time
// stamps, the program-to-kit transfer) and saves it to a file or a memory block.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afx.h"
#include "kit/OdDbDatabase.h"

class KcDbDatabase;
class KvDocBase;

class KVDWG52_API KvWriteOpt {
 public:
  KvWriteOpt() = default;
  virtual ~KvWriteOpt();

  //! A new kit database with default contents in `kitDatabase`, filled from `database`. False with the
  //! reason in the error text; the kit database stays in the cell for the caller to release.
  bool ConvertToOd(KcDbDatabase* database, OdDbDatabasePtr& kitDatabase, KvDocBase* document, bool forDwf, bool forPdf);
  //! Builds the kit database and saves it into a malloc'ed block (`memory`, `size`), or to `path` when
  //! the outputs are missing. "文件路径为空" when there is neither.
  bool WriteMemory(const XCHAR* path, const XCHAR* password, int version, int saveType, void** memory, long* size,
                   KcDbDatabase* database);
  //! Builds the kit database and saves it to `path` (the file save of the bridge object).
  bool WriteFile(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, int version, int saveType);

  CString m_error;

 private:
  //! The program's preview as the kit database's thumbnail; true when there was one.
  static bool applyPreview(KcDbDatabase* database, OdDbDatabase* kitDatabase);
};

//! A font file name with ".shx" appended unless its last part after a dot is a non-empty extension
//! without a backslash ("a.b\\font" gets one; an empty name stays empty).
KVDWG52_API CString EnsureShxExtension(const CString& name);
//! The folder of `path` (slashes read as backslashes); false when it has none.
KVDWG52_API bool GetFolderOfPath(const CString& path, CString& folder);

//! The comment every written drawing carries.
KVDWG52_API CString KvCreatorNote();
