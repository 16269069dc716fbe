// File access of the native build: POSIX descriptors, paths as UTF-8. Share modes are advisory here.
#include "kit/services/OdFileStream_p.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

//! The file system's name of `path` (UTF-8); empty when there is no memory for it, which the calls that
//! must not throw take as a failure.
std::string nativeName(const OdString& path) noexcept {
  try {
    return std::string(path.toUtf8().c_str());
  } catch (const std::bad_alloc&) {
    return std::string();
  }
}

}  // namespace

kitfile::Handle kitfile::open(const OdString& path, OdUInt32 access, OdSys::FileShareMode,
                              OdSys::FileCreationDisposition disposition, OdString& reason) {
  int flags = O_CLOEXEC;
  const bool read = access & OdSys::kFileRead;
  const bool write = access & OdSys::kFileWrite;
  flags |= read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
  switch (disposition) {
    case OdSys::kCreateNew:
      flags |= O_CREAT | O_EXCL;
      break;
    case OdSys::kCreateAlways:
      flags |= O_CREAT | O_TRUNC;
      break;
    case OdSys::kOpenExisting:
      break;
    case OdSys::kOpenAlways:
      flags |= O_CREAT;
      break;
    case OdSys::kTruncateExisting:
      flags |= O_TRUNC;
      break;
  }
  if ((flags & O_TRUNC) && !write) {
    reason = u"a file opened to be emptied needs write access";
    return kInvalid;
  }
  const OdAnsiString utf8 = path.toUtf8();
  const int fd = ::open(utf8.c_str(), flags, 0666);
  if (fd < 0) {
    reason = OdString::fromUtf8(std::strerror(errno));
    return kInvalid;
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    reason = u"Is a directory";
    return kInvalid;
  }
  return fd;
}

void kitfile::close(Handle handle) noexcept {
  if (handle != kInvalid) {
    ::close(static_cast<int>(handle));
  }
}

std::int64_t kitfile::readAt(Handle handle, OdUInt64 offset, void* buffer, std::size_t count) noexcept {
  ssize_t got;
  do {
    got = ::pread(static_cast<int>(handle), buffer, count, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  return got;
}

bool kitfile::writeAt(Handle handle, OdUInt64 offset, const void* buffer, std::size_t count) noexcept {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  while (count > 0) {
    const ssize_t put = ::pwrite(static_cast<int>(handle), bytes, count, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      if (put == 0) {
        errno = ENOSPC;  // nothing taken without an error: the device has no room
      }
      return false;
    }
    bytes += put;
    offset += static_cast<OdUInt64>(put);
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

std::int64_t kitfile::length(Handle handle) noexcept {
  struct stat info {};
  return ::fstat(static_cast<int>(handle), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}

bool kitfile::resize(Handle handle, OdUInt64 size) noexcept {
  return ::ftruncate(static_cast<int>(handle), static_cast<off_t>(size)) == 0;
}

bool kitfile::stat(const OdString& path, std::int64_t& size, std::int64_t& mtime) noexcept {
  struct stat info {};
  const std::string utf8 = nativeName(path);
  if (utf8.empty() || ::stat(utf8.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  size = static_cast<std::int64_t>(info.st_size);
  mtime = static_cast<std::int64_t>(info.st_mtime);
  return true;
}

OdString kitfile::lastErrorText() { return OdString::fromUtf8(std::strerror(errno)); }

bool kitfile::flush(Handle handle) noexcept { return ::fsync(static_cast<int>(handle)) == 0; }

bool kitfile::closeChecked(Handle handle) noexcept {
  // POSIX leaves the descriptor closed even when close reports an error, so it is never retried.
  return ::close(static_cast<int>(handle)) == 0 || errno == EINTR;
}

bool kitfile::replace(const OdString& from, const OdString& to) noexcept {
  const std::string source = nativeName(from);
  const std::string target = nativeName(to);
  // The new name is on the disk only once its folder is: the folder is flushed too (best effort). Its
  // name is made before the rename, so that nothing after the rename can fail.
  std::string folder;
  try {
    const std::size_t slash = target.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (source.empty() || target.empty() || ::rename(source.c_str(), target.c_str()) != 0) {
    return false;
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

OdString kitfile::linkTarget(const OdString& path) {
  const OdAnsiString utf8 = path.toUtf8();
  struct stat info {};
  if (::lstat(utf8.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    return path;
  }
  char* resolved = ::realpath(utf8.c_str(), nullptr);
  if (!resolved) {
    return path;  // a link to nothing: the save fails on it as on any other path it cannot replace
  }
  const OdString target = OdString::fromUtf8(resolved);
  std::free(resolved);
  return target;
}

bool kitfile::isReadOnly(const OdString& path) noexcept {
  struct stat info {};
  const std::string name = nativeName(path);
  return !name.empty() && ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

bool kitfile::remove(const OdString& path) noexcept {
  const std::string name = nativeName(path);
  return !name.empty() && ::unlink(name.c_str()) == 0;
}

void kitfile::copyPermissions(Handle handle, const OdString& like) noexcept {
  struct stat info {};
  const std::string name = nativeName(like);
  if (!name.empty() && ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    ::fchmod(static_cast<int>(handle), info.st_mode & 07777);
  }
}

namespace {
//! From this size on a block is a mapping of its own, advised for huge pages (a few faults rather than
//! thousands). The C library maps fresh memory from this size on anyway (its largest mapping threshold);
//! below it the heap may hand out memory an earlier read already touched, which costs no faults at all.
constexpr std::size_t kMappedBlock = std::size_t(32) << 20;
}  // namespace

void* kitfile::allocateBlock(std::size_t size) noexcept {
  if (size < kMappedBlock) {
    return std::malloc(size ? size : 1);
  }
  void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) {
    return nullptr;
  }
#ifdef MADV_HUGEPAGE
  ::madvise(block, size, MADV_HUGEPAGE);  // advice only: without huge pages the block works as well
#endif
  return block;
}

void kitfile::releaseBlock(void* block, std::size_t size) noexcept {
  if (!block) {
    return;
  }
  if (size < kMappedBlock) {
    std::free(block);
  } else {
    ::munmap(block, size);
  }
}
