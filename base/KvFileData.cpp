// Whole-file reading of the KvT family, and the shared reader behind it.
#include "base/KvFileData.h"

#include "base/KvWholeFile_p.h"

#include "afx/core/afxfile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace KvBaseDetail {

bool ReadWholeFile(PCXSTR path, UINT openFlags, std::uint64_t maxBytes, std::string& bytes) {
  bytes.clear();
  if (path == nullptr || *path == u'\0') return false;
  try {
    CFile file;
    if (!file.Open(path, openFlags)) return false;
    const ULONGLONG length = file.GetLength();
    if (length > maxBytes || length > bytes.max_size()) return false;
    bytes.resize(static_cast<std::size_t>(length));
    // CFile::Read takes 32-bit counts; a large file comes in several reads.
    constexpr std::size_t kChunk = 1u << 30;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const std::size_t want = std::min(kChunk, bytes.size() - done);
      const UINT got = file.Read(bytes.data() + done, static_cast<UINT>(want));
      if (got == 0) break;
      done += got;
    }
    // A file that shrank while being read gives what was there.
    bytes.resize(done);
    return true;
  } catch (const CException&) {
  } catch (const std::bad_alloc&) {
  }
  bytes.clear();
  return false;
}

}  // namespace KvBaseDetail

namespace KvT {

std::string getFileData(const CString& path) {
  std::string bytes;
  if (!KvBaseDetail::ReadWholeFile(path, CFile::modeRead | CFile::shareDenyNone,
                                   std::numeric_limits<std::uint64_t>::max(), bytes)) {
    return std::string();
  }
  // Text up to the first zero byte.
  bytes.resize(std::strlen(bytes.c_str()));
  return bytes;
}

std::string getFileData(const std::string& path) {
  if (path.empty()) return std::string();
  return getFileData(CString::FromAnsi(path.c_str(), static_cast<int>(path.size())));
}

}  // namespace KvT
