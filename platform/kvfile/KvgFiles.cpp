// Reading a .kvg file whole and saving one through a temporary file beside it.
#include "kvfile/KvgFiles.h"

#include "afx/core/afxfile.h"

#include <algorithm>
#include <limits>

namespace {

// A save goes through saveTarget, isReadOnly, freeTemporaryName, writeWhole and replace in that
// order, and the target is not touched before the last step. Reads fill one buffer, limited by the
// length the caller gives. File errors during reading and writing are caught and returned as
// false.
bool writeWhole(const CString& path, const KvgBuffer& bytes) {
  CFile file;
  if (!file.Open(path.GetString(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
    return false;
  }
  try {
    std::size_t done = 0;
    while (done < bytes.size()) {
      // CFile takes a 32-bit count, so large buffers go in steps of at most 1 GiB: 2.5 GiB is
      // written as 1, 1 and 0.5.
      const std::size_t step = std::min<std::size_t>(bytes.size() - done, 1u << 30);
      file.Write(bytes.data() + done, static_cast<UINT>(step));
      done += step;
    }
    // Both calls stay inside the try because a write error may show only here, and a false result
    // keeps saveSafely from replacing the target.
    file.Flush();
    file.Close();
  } catch (...) {
    // Abort closes the file without throwing, which Close could do again here.
    file.Abort();
    return false;
  }
  return true;
}

CString freeTemporaryName(const CString& path) {
  for (int n = 1;; ++n) {
    CString name;
    name.Format(u"%s%d.tmp", path.GetString(), n);
    CFileStatus status;
    // A name is free when no status can be had for it: with "a.kvg1.tmp" present, "a.kvg" gets
    // "a.kvg2.tmp".
    if (!CFile::GetStatus(name.GetString(), status)) {
      return name;
    }
  }
}

void removeQuietly(const CString& path) {
  try {
    CFile::Remove(path.GetString());
  } catch (...) {
    // Nothing to remove.
  }
}

}  // namespace

namespace KvgFiles {

bool readStart(const CString& path, std::size_t length, KvgBuffer& bytes) {
  bytes.clear();
  CFile file;
  if (path.IsEmpty() || !file.Open(path.GetString(), CFile::modeRead | CFile::shareDenyWrite)) {
    return false;
  }
  try {
    const ULONGLONG size = file.GetLength();
    // The size is tested as a 64-bit value before it is narrowed to size_t. The test covers the
    // whole file, even when only its start is wanted.
    if (size > std::numeric_limits<std::size_t>::max() / 2) {
      return false;
    }
    bytes.resize(static_cast<std::size_t>(std::min<ULONGLONG>(size, length)));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const UINT step = static_cast<UINT>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
      const UINT read = file.Read(bytes.data() + done, step);
      // The file may end before the length it reported; the buffer is then cut to what was read,
      // and the call still succeeds.
      if (read == 0) {
        break;
      }
      done += read;
    }
    bytes.resize(done);
  } catch (...) {
    bytes.clear();
    return false;
  }
  return true;
}

bool readAll(const CString& path, KvgBuffer& bytes) {
  return readStart(path, std::numeric_limits<std::size_t>::max(), bytes);
}

bool saveSafely(const CString& path, const KvgBuffer& bytes) {
  if (path.IsEmpty()) {
    return false;
  }
  // The temporary name is built from the resolved path, so it lies beside the real file and a
  // symbolic link stays a link.
  const CString target = saveTarget(path);
  // Where a rename needs rights on the directory only, it would replace a read-only file, so this
  // is asked beforehand.
  if (isReadOnly(target)) {
    return false;
  }
  const CString temporary = freeTemporaryName(target);
  // The replacement is tried only after a complete write; if either fails, the temporary file is
  // removed.
  if (!writeWhole(temporary, bytes) || !replace(temporary, target)) {
    removeQuietly(temporary);
    return false;
  }
  return true;
}

}  // namespace KvgFiles
