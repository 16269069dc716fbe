// System services of the kit: files as streams and simple file queries. ExSystemServices is the
// default implementation that applications derive from.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/OdString.h"

namespace OdSys {
enum FileAccessMode : OdUInt32 { kFileRead = 0x80000000u, kFileWrite = 0x40000000u };
enum FileShareMode : int {
  kShareDenyReadWrite = 0x10,
  kShareDenyWrite = 0x20,
  kShareDenyRead = 0x30,
  kShareDenyNo = 0x40,
};
enum FileCreationDisposition : int {
  kCreateNew = 1,         //!< fails when the file exists
  kCreateAlways = 2,      //!< a new empty file, replacing one that exists
  kOpenExisting = 3,      //!< fails when the file is missing
  kOpenAlways = 4,        //!< opens, creating the file when missing
  kTruncateExisting = 5,  //!< opens an existing file and empties it
};
}  // namespace OdSys

class KVKITDB_API OdRxSystemServices : public OdRxObject {
 public:
  ~OdRxSystemServices() override;

  //! A stream on the file (access: kFileRead and/or kFileWrite, or'ed). Throws OdError(eCantOpenFile)
  //! whose description names the path and the system's reason.
  virtual OdStreamBufPtr createFile(const OdString& path, OdSys::FileAccessMode access, OdSys::FileShareMode share,
                                    OdSys::FileCreationDisposition disposition) = 0;
  //! True when the file exists and could be opened with `accessMode` (kFileRead / kFileWrite bits).
  virtual bool accessFile(const OdString& path, OdUInt32 accessMode) = 0;
  //! The size in bytes; -1 when the file cannot be queried.
  virtual OdInt64 getFileSize(const OdString& path) = 0;
  //! The last modification time in seconds since 1970 (UTC); -1 when the file cannot be queried.
  virtual OdInt64 getFileMTime(const OdString& path) = 0;

 protected:
  OdRxSystemServices() = default;
};

class KVKITDB_API ExSystemServices : public OdRxSystemServices {
 public:
  ExSystemServices();
  ~ExSystemServices() override;

  OdStreamBufPtr createFile(const OdString& path, OdSys::FileAccessMode access, OdSys::FileShareMode share,
                            OdSys::FileCreationDisposition disposition) override;
  bool accessFile(const OdString& path, OdUInt32 accessMode) override;
  OdInt64 getFileSize(const OdString& path) override;
  OdInt64 getFileMTime(const OdString& path) override;
};
