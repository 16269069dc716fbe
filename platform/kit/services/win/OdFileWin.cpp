// File access on Windows: CreateFileW with the share mode mapped, so a file another program holds
// locked fails to open here too.
#include "kit/services/OdFileStream_p.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

DWORD shareFlags(OdSys::FileShareMode share) {
  switch (share) {
    case OdSys::kShareDenyReadWrite:
      return 0;
    case OdSys::kShareDenyWrite:
      return FILE_SHARE_READ;
    case OdSys::kShareDenyRead:
      return FILE_SHARE_WRITE;
    default:
      return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  }
}

OdString errorText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  OdString result;
  if (length > 0 && text) {
    std::u16string_view view(reinterpret_cast<const char16_t*>(text), length);
    while (!view.empty() && (view.back() == u'\n' || view.back() == u'\r' || view.back() == u' ')) {
      view.remove_suffix(1);
    }
    result = OdString(view);
  } else {
    result = OdString::fromUtf8("system error " + std::to_string(code));
  }
  if (text) {
    LocalFree(text);
  }
  return result;
}

}  // namespace

kitfile::Handle kitfile::open(const OdString& path, OdUInt32 access, OdSys::FileShareMode share,
                              OdSys::FileCreationDisposition disposition, OdString& reason) {
  DWORD desired = 0;
  if (access & OdSys::kFileRead) {
    desired |= GENERIC_READ;
  }
  if (access & OdSys::kFileWrite) {
    desired |= GENERIC_WRITE;
  }
  HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), desired, shareFlags(share), nullptr,
                            static_cast<DWORD>(disposition), FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    reason = kitfile::lastErrorText();
    return kInvalid;
  }
  return reinterpret_cast<Handle>(file);
}

void kitfile::close(Handle handle) noexcept {
  if (handle != kInvalid) {
    CloseHandle(reinterpret_cast<HANDLE>(handle));
  }
}

std::int64_t kitfile::readAt(Handle handle, OdUInt64 offset, void* buffer, std::size_t count) noexcept {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const DWORD ask = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
  if (!ReadFile(reinterpret_cast<HANDLE>(handle), buffer, ask, &got, &at)) {
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  }
  return static_cast<std::int64_t>(got);
}

bool kitfile::writeAt(Handle handle, OdUInt64 offset, const void* buffer, std::size_t count) noexcept {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  while (count > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD ask = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
    DWORD put = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(handle), bytes, ask, &put, &at)) {
      return false;
    }
    if (put == 0) {
      SetLastError(ERROR_DISK_FULL);  // nothing taken without an error: the disk has no room
      return false;
    }
    bytes += put;
    offset += put;
    count -= put;
  }
  return true;
}

std::int64_t kitfile::length(Handle handle) noexcept {
  LARGE_INTEGER size{};
  return GetFileSizeEx(reinterpret_cast<HANDLE>(handle), &size) ? static_cast<std::int64_t>(size.QuadPart) : -1;
}

bool kitfile::resize(Handle handle, OdUInt64 size) noexcept {
  FILE_END_OF_FILE_INFO info{};
  info.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return SetFileInformationByHandle(reinterpret_cast<HANDLE>(handle), FileEndOfFileInfo, &info, sizeof info) != 0;
}

bool kitfile::stat(const OdString& path, std::int64_t& size, std::int64_t& mtime) noexcept {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(reinterpret_cast<const wchar_t*>(path.c_str()), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return false;
  }
  size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  mtime = static_cast<std::int64_t>(ticks / 10000000u) - 11644473600LL;  // 100 ns since 1601 → s since 1970
  return true;
}

OdString kitfile::lastErrorText() { return errorText(GetLastError()); }

bool kitfile::flush(Handle handle) noexcept { return FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) != 0; }

bool kitfile::closeChecked(Handle handle) noexcept { return CloseHandle(reinterpret_cast<HANDLE>(handle)) != 0; }

bool kitfile::replace(const OdString& from, const OdString& to) noexcept {
  // One rename that replaces the target; write-through returns only when the move is on the disk.
  return MoveFileExW(reinterpret_cast<const wchar_t*>(from.c_str()), reinterpret_cast<const wchar_t*>(to.c_str()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

OdString kitfile::linkTarget(const OdString& path) {
  const wchar_t* name = reinterpret_cast<const wchar_t*>(path.c_str());
  const DWORD attributes = GetFileAttributesW(name);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  HANDLE file = CreateFileW(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return path;
  }
  wchar_t buffer[32768];
  const DWORD length = GetFinalPathNameByHandleW(file, buffer, 32768, FILE_NAME_NORMALIZED);
  CloseHandle(file);
  if (length == 0 || length >= 32768) {
    return path;
  }
  return OdString(reinterpret_cast<const OdChar*>(buffer), static_cast<int>(length));
}

bool kitfile::isReadOnly(const OdString& path) noexcept {
  const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool kitfile::remove(const OdString& path) noexcept {
  return DeleteFileW(reinterpret_cast<const wchar_t*>(path.c_str())) != 0;
}

void kitfile::copyPermissions(Handle, const OdString&) noexcept {
  // The new file takes the folder's access rules; a read-only target refuses the replacement instead.
}

// Large pages need a privilege that programs rarely hold: the heap serves every size here.
void* kitfile::allocateBlock(std::size_t size) noexcept { return std::malloc(size ? size : 1); }

void kitfile::releaseBlock(void* block, std::size_t) noexcept { std::free(block); }
