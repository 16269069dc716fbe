// File streams of the system services: the stream logic is shared, the platform halves (POSIX natively,
// Win32 on Windows) open, read, write and size the file.
#pragma once

#include "kit/OdRxSystemServices.h"

#include <cstddef>
#include <cstdint>

namespace kitfile {

using Handle = std::intptr_t;
constexpr Handle kInvalid = -1;

//! Opens the file; kInvalid with `reason` filled on failure.
Handle open(const OdString& path, OdUInt32 access, OdSys::FileShareMode share,
            OdSys::FileCreationDisposition disposition, OdString& reason);
void close(Handle handle) noexcept;
//! Reads up to `count` bytes at `offset`; the number read, or -1 on an error.
std::int64_t readAt(Handle handle, OdUInt64 offset, void* buffer, std::size_t count) noexcept;
//! Writes all bytes at `offset`; false on an error.
bool writeAt(Handle handle, OdUInt64 offset, const void* buffer, std::size_t count) noexcept;
//! The file's length; -1 on an error.
std::int64_t length(Handle handle) noexcept;
bool resize(Handle handle, OdUInt64 size) noexcept;
//! Size and modification time (seconds since 1970) of a path; false when it cannot be queried.
bool stat(const OdString& path, std::int64_t& size, std::int64_t& mtime) noexcept;
//! The system's text for the error of the last failed call of this thread (errno, GetLastError).
OdString lastErrorText();
//! Pushes the file's data to the disk; false on an error.
bool flush(Handle handle) noexcept;
//! Closes the file and answers whether the system accepted the close (a delayed write error shows here).
bool closeChecked(Handle handle) noexcept;
//! Puts the file `from` in the place of `to` in one step, replacing a file there; false on an error.
bool replace(const OdString& from, const OdString& to) noexcept;
//! The file a path leads to: the end of its chain of symbolic links (the path itself when it is none).
OdString linkTarget(const OdString& path);
//! True when a file is at `path` and its read-only attribute (or every write permission) is off.
bool isReadOnly(const OdString& path) noexcept;
//! Deletes the file; false on an error.
bool remove(const OdString& path) noexcept;
//! Gives `handle` the permission bits of the file at `like` where the platform has them (best effort).
void copyPermissions(Handle handle, const OdString& like) noexcept;

//! Memory for a whole file read at once, null when there is none. A large block is asked of the system
//! as one mapping advised for huge pages where the platform has them: filling fresh memory otherwise
//! costs a page fault every 4 KiB, more than the copy itself. Given back with releaseBlock and its size.
void* allocateBlock(std::size_t size) noexcept;
void releaseBlock(void* block, std::size_t size) noexcept;

}  // namespace kitfile

//! A stream on an open file; closes it when released.
class OdFileStream final : public OdStreamBuf {
 public:
  OdFileStream(kitfile::Handle handle, OdUInt32 access, const OdString& path);
  ~OdFileStream() override;

  OdUInt64 tell() override { return m_pos; }
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType from) override;
  OdUInt64 length() override;
  void getBytes(void* buffer, OdUInt32 count) override;
  void putBytes(const void* buffer, OdUInt32 count) override;
  void truncate() override;
  //! Pushes the written data to the disk; throws OdError(eFileAccessErr) with the system's reason.
  void flushToDisk();
  //! Closes the file with the result checked; throws OdError(eFileAccessErr) with the system's reason.
  void close();
  kitfile::Handle handle() const noexcept { return m_handle; }

 private:
  kitfile::Handle m_handle;
  OdUInt32 m_access;
  OdString m_path;
  OdUInt64 m_pos = 0;
};
