// POSIX half of the file classes. Paths are UTF-8 on the system side. Where POSIX and Win32 differ,
// this file takes Windows' behaviour, so that callers see the same results on both builds: a folder
// is not a file, a rename does not replace, a missing folder in a path is badPath and a missing file
// fileNotFound.
#include "afx/core/afxfile_p.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace afx::fileimpl {

namespace {

int FdOf(HANDLE handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd)); }

std::string Utf8(const CString& path) {
  const CStringA bytes = path.ToUtf8();
  return std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength()));
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Win32 tells a missing file (ERROR_FILE_NOT_FOUND) from a missing folder on the way to it
// (ERROR_PATH_NOT_FOUND); POSIX says ENOENT for both.
Failure FailureOf(int error, const std::string& path) {
  Failure failure;
  failure.osError = error;
  failure.cause = CFileException::ErrnoToException(error);
  if (error == ENOENT && !IsFolder(ParentOf(path))) failure.cause = CFileException::badPath;
  return failure;
}

Failure FailureOf(int error) {
  Failure failure;
  failure.osError = error;
  failure.cause = CFileException::ErrnoToException(error);
  return failure;
}

CTime TimeOf(const struct timespec& ts) { return CTime(static_cast<std::int64_t>(ts.tv_sec)); }

}  // namespace

bool Open(const CString& path, UINT flags, HANDLE* handle, Failure* failure) {
  const std::string name = Utf8(path);
  int oflags = O_CLOEXEC | O_NONBLOCK;  // non-blocking only while opening: a FIFO must not hang us
  switch (flags & 0x3) {
    case CFile::modeWrite:
      oflags |= O_WRONLY;
      break;
    case CFile::modeReadWrite:
      oflags |= O_RDWR;
      break;
    default:
      oflags |= O_RDONLY;
      break;
  }
  if (flags & CFile::modeCreate) oflags |= O_CREAT | ((flags & CFile::modeNoTruncate) ? 0 : O_TRUNC);
  int fd;
  do {
    fd = open(name.c_str(), oflags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *failure = FailureOf(errno, name);
    return false;
  }
  struct stat st;
  const int error = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (error != 0) {
    close(fd);
    *failure = FailureOf(error);
    return false;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *handle = HandleOf(fd);
  return true;
}

bool Close(HANDLE handle, Failure* failure) {
  // Linux releases the descriptor even when close reports EINTR: never retry.
  if (close(FdOf(handle)) == 0 || errno == EINTR) return true;
  *failure = FailureOf(errno);
  return false;
}

bool Read(HANDLE handle, void* buffer, UINT count, UINT* done, Failure* failure) {
  auto* out = static_cast<char*>(buffer);
  UINT total = 0;
  while (total < count) {
    const ssize_t got = read(FdOf(handle), out + total, count - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      *failure = FailureOf(errno);
      return false;
    }
    if (got == 0) break;
    total += static_cast<UINT>(got);
  }
  *done = total;
  return true;
}

bool Write(HANDLE handle, const void* buffer, UINT count, Failure* failure) {
  const auto* in = static_cast<const char*>(buffer);
  UINT total = 0;
  while (total < count) {
    const ssize_t put = write(FdOf(handle), in + total, count - total);
    if (put < 0) {
      if (errno == EINTR) continue;
      *failure = FailureOf(errno);
      return false;
    }
    if (put == 0) {
      *failure = Failure{CFileException::diskFull, ENOSPC};
      return false;
    }
    total += static_cast<UINT>(put);
  }
  return true;
}

bool Seek(HANDLE handle, LONGLONG offset, UINT from, ULONGLONG* position, Failure* failure) {
  const int whence = from == CFile::begin ? SEEK_SET : from == CFile::current ? SEEK_CUR : SEEK_END;
  const off_t result = lseek(FdOf(handle), static_cast<off_t>(offset), whence);
  if (result < 0) {
    *failure = FailureOf(errno);
    if (errno == EINVAL) failure->cause = CFileException::badSeek;  // before the start
    return false;
  }
  *position = static_cast<ULONGLONG>(result);
  return true;
}

bool GetLength(HANDLE handle, ULONGLONG* length, Failure* failure) {
  struct stat st;
  if (fstat(FdOf(handle), &st) != 0) {
    *failure = FailureOf(errno);
    return false;
  }
  *length = static_cast<ULONGLONG>(st.st_size);
  return true;
}

bool SetLength(HANDLE handle, ULONGLONG length, Failure* failure) {
  if (length > static_cast<ULONGLONG>(INT64_MAX)) {
    *failure = Failure{CFileException::badSeek, EINVAL};
    return false;
  }
  if (ftruncate(FdOf(handle), static_cast<off_t>(length)) != 0 ||
      lseek(FdOf(handle), static_cast<off_t>(length), SEEK_SET) < 0) {
    *failure = FailureOf(errno);
    return false;
  }
  return true;
}

bool Flush(HANDLE handle, Failure* failure) {
  // EINVAL: a device or pipe that cannot be synchronised; there is nothing buffered to lose.
  if (fsync(FdOf(handle)) == 0 || errno == EINVAL) return true;
  *failure = FailureOf(errno);
  return false;
}

bool Status(const CString& path, CFileStatus* status) {
  const std::string name = Utf8(path);
  struct stat st;
  if (stat(name.c_str(), &st) != 0) return false;
  const bool folder = S_ISDIR(st.st_mode);
  // Attributes as Windows (and Wine) report them for such a file: folders 0x10, files 0x20 (archive);
  // read-only without any write permission; hidden for a name that starts with a dot.
  BYTE attribute = folder ? CFile::directory : CFile::archive;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attribute |= CFile::readOnly;
  std::string trimmed = name;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const std::string leaf = trimmed.substr(trimmed.find_last_of('/') + 1);
  if (leaf.size() > 1 && leaf[0] == '.' && leaf != "..") attribute |= CFile::hidden;
  status->m_ctime = TimeOf(st.st_ctim);
  status->m_mtime = TimeOf(st.st_mtim);
  status->m_atime = TimeOf(st.st_atim);
  status->m_size = folder ? 0 : static_cast<ULONGLONG>(st.st_size);
  status->m_attribute = attribute;
  return true;
}

CString FullPath(const CString& path) {
  std::string name = Utf8(path);
  if (name.empty() || name[0] != '/') {
    std::vector<char> cwd(4096);
    while (!getcwd(cwd.data(), cwd.size())) {
      if (errno != ERANGE || cwd.size() > (1u << 20)) return path;
      cwd.resize(cwd.size() * 2);
    }
    name = std::string(cwd.data()) + "/" + name;
  }
  // Lexical clean-up: no empty, "." or ".." components (".." at the root stays at the root).
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    const std::string part = name.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string full;
  for (const std::string& part : parts) full += "/" + part;
  if (full.empty()) full = "/";
  return CString::FromUtf8(full.c_str(), static_cast<int>(full.size()));
}

bool Rename(const CString& from, const CString& to, Failure* failure) {
  const std::string source = Utf8(from);
  const std::string target = Utf8(to);
  int result = renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // The file system cannot refuse to replace by itself: check first (not atomic, but close).
    struct stat st;
    if (lstat(target.c_str(), &st) == 0) {
      errno = EEXIST;
    } else {
      result = rename(source.c_str(), target.c_str());
    }
  }
  if (result == 0) return true;
  const int error = errno;
  struct stat st;
  const bool sourceExists = lstat(source.c_str(), &st) == 0;
  *failure = FailureOf(error, sourceExists ? target : source);
  return false;
}

bool Remove(const CString& path, Failure* failure) {
  const std::string name = Utf8(path);
  if (unlink(name.c_str()) == 0) return true;
  *failure = FailureOf(errno, name);
  return false;
}

FILE* OpenStdio(const CString& path, const char* mode) {
  // "t" (text) means nothing to glibc; "e" keeps the descriptor out of child processes.
  std::string posixMode;
  for (const char* p = mode; *p; ++p)
    if (*p != 't') posixMode.push_back(*p);
  posixMode.push_back('e');
  const std::string name = Utf8(path);
  FILE* file = std::fopen(name.c_str(), posixMode.c_str());
  if (file && IsFolder(name)) {  // glibc opens a folder for reading; Windows does not
    std::fclose(file);
    return nullptr;
  }
  return file;
}

bool CreateNew(const CString& path) {
  // O_EXCL also refuses a symbolic link at the name, dangling or not: nothing is written through one.
  const int fd = open(Utf8(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  return close(fd) == 0;
}

bool Access(const CString& path, int mode) {
  struct stat st;
  if (stat(Utf8(path).c_str(), &st) != 0) return false;
  // Windows rules: every existing file is readable; only the read-only attribute refuses writing.
  if ((mode & 2) && !S_ISDIR(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return true;
}

}  // namespace afx::fileimpl
