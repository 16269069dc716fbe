// The kit's default system services: files through the platform halves of the file stream.
#include "kit/OdError.h"
#include "kit/OdRxSystemServices.h"
#include "kit/services/OdFileStream_p.h"

// Opens, probes and measures files through the kitfile functions. createFile throws when it cannot
// open a file, while the other methods answer with false or -1.
OdRxSystemServices::~OdRxSystemServices() = default;

ExSystemServices::ExSystemServices() = default;
ExSystemServices::~ExSystemServices() = default;

OdStreamBufPtr ExSystemServices::createFile(const OdString& path, OdSys::FileAccessMode access,
                                            OdSys::FileShareMode share, OdSys::FileCreationDisposition disposition) {
  // Bits other than read and write are dropped; if neither remains, the call is refused below.
  const OdUInt32 mode = static_cast<OdUInt32>(access) & (OdSys::kFileRead | OdSys::kFileWrite);
  OdString reason;
  if (path.isEmpty() || mode == 0 || disposition < OdSys::kCreateNew || disposition > OdSys::kTruncateExisting) {
    throw OdError(eCantOpenFile, u"Cannot open \"" + path + u"\": invalid arguments");
  }
  const kitfile::Handle handle = kitfile::open(path, mode, share, disposition, reason);
  if (handle == kitfile::kInvalid) {
    throw OdError(eCantOpenFile, u"Cannot open \"" + path + u"\": " + reason);
  }
  // The open handle passes to the stream; it is not closed here.
  return OdStreamBufPtr(new OdFileStream(handle, mode, path));
}

bool ExSystemServices::accessFile(const OdString& path, OdUInt32 accessMode) {
  OdUInt32 mode = accessMode & (OdSys::kFileRead | OdSys::kFileWrite);
  if (path.isEmpty()) {
    return false;
  }
  if (mode == 0) {
    mode = OdSys::kFileRead;  // an existence test
  }
  OdString reason;
  // The probe really opens the file, so it tests access as well as existence, and kOpenExisting
  // keeps it from creating one.
  const kitfile::Handle handle = kitfile::open(path, mode, OdSys::kShareDenyNo, OdSys::kOpenExisting, reason);
  if (handle == kitfile::kInvalid) {
    return false;
  }
  // Without this each successful probe would leave a handle open.
  kitfile::close(handle);
  return true;
}

OdInt64 ExSystemServices::getFileSize(const OdString& path) {
  std::int64_t size = -1;
  std::int64_t mtime = -1;
  // The -1 keeps a failure apart from an empty file, whose size is 0.
  return kitfile::stat(path, size, mtime) ? size : -1;
}

OdInt64 ExSystemServices::getFileMTime(const OdString& path) {
  std::int64_t size = -1;
  std::int64_t mtime = -1;
  return kitfile::stat(path, size, mtime) ? mtime : -1;
}
