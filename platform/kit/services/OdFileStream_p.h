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

 private:
  kitfile::Handle m_handle;
  OdUInt32 m_access;
  OdString m_path;
  OdUInt64 m_pos = 0;
};
