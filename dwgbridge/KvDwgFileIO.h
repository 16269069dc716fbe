// The read and save wrappers: every drawing the bridge reads goes through KvDwgReadFile (one retry as
// a partial read, every failure turned into one text in the system's wording), every kit database it
// writes through KvDwgSaveFile (audit first, then a file or a memory block).
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afx.h"
#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbDatabase.h"

#include <cstdint>

class KvDocBase;

//! The audit record of a save: findings go to the debug output; its end says whether any was seen.
class KVDWG52_API AuditInfo : public OdDbAuditInfo {
 public:
  AuditInfo();
  ~AuditInfo() override;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override;
  void printInfo(const OdString& info) override;
  bool errorSeen() const { return m_bErrorSeen; }

 private:
  bool m_bErrorSeen = false;
};

//! Reads the file at `path` (or the memory image when `image` is given) into `database`. A failed full
//! read is tried once more as a partial read. False with `error` set on failure (a user break leaves
//! `error` as it was).
KVDWG52_API bool KvDwgReadFile(const CString& path, KvDocBase* document, OdDbDatabasePtr& database, CString& error,
                               int shareMode, bool allowCPConversion, const XCHAR* password, const std::uint8_t* image,
                               long length, bool partialLoad);

//! Audits `database` (fixing what it can) and writes it: into a new malloc'ed block when both memory
//! outputs are given, else to `path`. A file save writes a temporary file beside the target and puts it
//! in the target's place only when the whole drawing was written; a failed save leaves the target as
//! it was. A password is refused (no protected file can be written): false with the reason, nothing
//! written. False with `error` set on failure (a memory save that yields nothing leaves it).
KVDWG52_API bool KvDwgSaveFile(const CString& path, OdDbDatabase* database, CString& error, const XCHAR* password,
                               int version, int saveType, bool saveThumbnail, void** memory, long* memorySize);

//! The write itself (no audit).
KVDWG52_API bool KvDwgWriteDatabase(long* memorySize, const XCHAR* password, const CString& path,
                                    OdDbDatabase* database, CString& error, int version, int saveType,
                                    bool saveThumbnail, void** memory);
