// CFile, CStdioFile and the C run-time file replacements: argument checks, path mapping and the
// buffering and text conversion of CStdioFile. System calls are in win/afxfile_win.cpp and
// native/afxfile_native.cpp.
#include "afx/core/afxfile.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxcrt.h"
#include "afx/core/afxfile_p.h"
#include "afx/core/afxpath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// Size of one refill of the read buffer, and also the limit from which a binary CStdioFile::Read
// goes straight to the caller's memory.
constexpr std::size_t kReadChunk = 16 * 1024;
// A threshold, not a capacity: AppendBytes takes in a whole piece first and compares afterwards,
// so the buffer can grow well past it.
constexpr std::size_t kWriteFlushAt = 64 * 1024;
constexpr std::size_t kLargestSystemWrite = 1u << 30;  // one Write call of the base class at most

[[noreturn]] void ThrowFailure(const afx::fileimpl::Failure& failure, const CString& fileName) {
  throw CFileException(failure.cause, failure.osError, fileName.GetString());
}

bool IsNull(PCXSTR text) { return text == nullptr; }

// No file system we run on takes a path component longer than 255 code units, but they report it
// differently (Linux: ENAMETOOLONG; Windows: invalid name or, under Wine, not found). Refused here,
// callers see badPath everywhere.
bool HasOverlongComponent(PCXSTR path) {
  // `run` counts code units since the last separator of either kind. A component of 255 units
  // passes; the 256th makes the path refused.
  int run = 0;
  for (PCXSTR p = path; *p; ++p) {
    run = (*p == u'\\' || *p == u'/') ? 0 : run + 1;
    if (run > 255) return true;
  }
  return false;
}

#if defined(_WIN32)
// The code is taken from the running platform's own numbering, so that `m_lOsError` looks the same
// as if the system had refused the name.
constexpr LONG kNameTooLong = 206;  // ERROR_FILENAME_EXCED_RANGE
#else
constexpr LONG kNameTooLong = ENAMETOOLONG;
#endif

//! Fails `*failure` for a path the system must not see: empty, or with an overlong component.
bool RefusePath(PCXSTR path, afx::fileimpl::Failure* failure) {
  // Both fields are filled before the checks, so they hold badPath even when false is returned;
  // read them only after a failure. `path` must not be null, which callers check beforehand. An
  // empty path keeps -1, as no system code applies.
  failure->cause = CFileException::badPath;
  failure->osError = -1;
  if (*path == 0) return true;
  if (!HasOverlongComponent(path)) return false;
  failure->osError = kNameTooLong;
  return true;
}

}  // namespace

// --- CFile

const HANDLE CFile::hFileNull = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));

CFile::CFile() noexcept : m_hFile(hFileNull), m_openFlags(0) {}

// Delegating to CFile() completes the object first, so a throw from this body still runs the
// destructor. That finds no handle and does nothing.
CFile::CFile(PCXSTR path, UINT flags) : CFile() {
  CFileException error;
  if (!Open(path, flags, &error)) throw error;
}

CFile::~CFile() { CFile::Abort(); }

// Two kinds of failure: bad arguments throw even when `error` is given, while a file that cannot
// be opened returns FALSE and fills `error`. Access value 3 names no mode, and text and binary
// exclude each other.
BOOL CFile::Open(PCXSTR path, UINT flags, CFileException* error) {
  if (IsNull(path)) AfxThrowInvalidArgException();
  const bool badAccess = (flags & 0x3) == 0x3;
  const bool badShare = (flags & 0x70) > shareDenyNone;
  const bool badType = (flags & typeText) && (flags & typeBinary);
  if (badAccess || badShare || badType) AfxThrowInvalidArgException();
  // Comes after the argument checks, so a call with bad flags leaves the current file open. A call
  // that fails later has already closed it.
  if (m_hFile != hFileNull) Abort();

  const CString given(path);
  afx::fileimpl::Failure failure;
  if (!RefusePath(path, &failure)) {
    const CString native = afx::ToNativePath(given);
    HANDLE handle = hFileNull;
    if (afx::fileimpl::Open(native, flags, &handle, &failure)) {
      // The members change only after the system has opened the file, so a failed call leaves the
      // object closed. The name is kept as a full path in portable form, which GetFileName relies
      // on when it looks for a backslash.
      m_hFile = handle;
      m_openFlags = flags;
      m_strFileName = afx::FromNativePath(afx::fileimpl::FullPath(native));
      return TRUE;
    }
  }
  if (error) {
    error->m_cause = failure.cause;
    error->m_lOsError = failure.osError;
    error->m_strFileName = given;
  }
  return FALSE;
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  const HANDLE handle = m_hFile;
  const CString name = m_strFileName;
  // The object is marked closed before the system call. If that call fails and throws, the
  // destructor will not close the same handle again. The name was copied because the exception
  // still needs it.
  m_hFile = hFileNull;
  m_openFlags = 0;
  m_strFileName.Empty();
  afx::fileimpl::Failure failure;
  if (!afx::fileimpl::Close(handle, &failure)) ThrowFailure(failure, name);
}

void CFile::Abort() noexcept {
  if (m_hFile == hFileNull) return;
  afx::fileimpl::Failure ignored;
  afx::fileimpl::Close(m_hFile, &ignored);
  m_hFile = hFileNull;
  m_openFlags = 0;
  m_strFileName.Empty();
}

// Common gate for reading and writing. A file opened for both passes either way, since only the
// opposite single mode is refused.
void CFile::CheckOpenFor(bool writing) const {
  if (m_hFile == hFileNull) throw CFileException(CFileException::invalidFile, -1, m_strFileName.GetString());
  const UINT access = m_openFlags & 0x3;
  // Refused here rather than by the system, which reports it differently on each platform.
  if ((writing && access == modeRead) || (!writing && access == modeWrite))
    throw CFileException(CFileException::accessDenied, -1, m_strFileName.GetString());
}

UINT CFile::Read(void* buffer, UINT count) {
  // A count of 0 returns before the other checks, so it succeeds even with a null buffer or a
  // closed file. Write does the same.
  if (count == 0) return 0;
  if (!buffer) AfxThrowInvalidArgException();
  CheckOpenFor(false);
  UINT done = 0;
  afx::fileimpl::Failure failure;
  if (!afx::fileimpl::Read(m_hFile, buffer, count, &done, &failure)) ThrowFailure(failure, m_strFileName);
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  if (!buffer) AfxThrowInvalidArgException();
  CheckOpenFor(true);
  afx::fileimpl::Failure failure;
  if (!afx::fileimpl::Write(m_hFile, buffer, count, &failure)) ThrowFailure(failure, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  // `from` is unsigned, so a single upper bound rejects every value outside begin, current and
  // end.
  if (from > end) AfxThrowInvalidArgException();
  if (m_hFile == hFileNull) throw CFileException(CFileException::invalidFile, -1, nullptr);
  ULONGLONG position = 0;
  afx::fileimpl::Failure failure;
  if (!afx::fileimpl::Seek(m_hFile, offset, from, &position, &failure)) ThrowFailure(failure, m_strFileName);
  return position;
}

ULONGLONG CFile::GetLength() const {
  if (m_hFile == hFileNull) throw CFileException(CFileException::invalidFile, -1, nullptr);
  ULONGLONG length = 0;
  afx::fileimpl::Failure failure;
  if (!afx::fileimpl::GetLength(m_hFile, &length, &failure)) ThrowFailure(failure, m_strFileName);
  return length;
}

void CFile::SetLength(ULONGLONG length) {
  CheckOpenFor(true);
  afx::fileimpl::Failure failure;
  if (!afx::fileimpl::SetLength(m_hFile, length, &failure)) ThrowFailure(failure, m_strFileName);
}

ULONGLONG CFile::GetPosition() const {
  if (m_hFile == hFileNull) throw CFileException(CFileException::invalidFile, -1, nullptr);
  ULONGLONG position = 0;
  afx::fileimpl::Failure failure;
  // Moving by 0 from the current place changes nothing and returns the position.
  if (!afx::fileimpl::Seek(m_hFile, 0, current, &position, &failure)) ThrowFailure(failure, m_strFileName);
  return position;
}

void CFile::Flush() {
  // Nothing to write through for a file opened for reading (Windows would refuse the call).
  if (m_hFile == hFileNull || (m_openFlags & 0x3) == modeRead) return;
  afx::fileimpl::Failure failure;
  if (!afx::fileimpl::Flush(m_hFile, &failure)) ThrowFailure(failure, m_strFileName);
}

CString CFile::GetFilePath() const { return m_strFileName; }

// Without a backslash ReverseFind gives -1 and Mid(0) returns the whole name. For "C:\a\b.txt" the
// last one is at 4, so the result is "b.txt".
CString CFile::GetFileName() const { return m_strFileName.Mid(m_strFileName.ReverseFind(u'\\') + 1); }

CString CFile::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(u'.');
  // Cuts only the last extension: "a.tar.gz" becomes "a.tar", and ".profile" becomes an empty
  // title.
  return dot < 0 ? name : name.Left(dot);
}

BOOL CFile::GetStatus(CFileStatus& status) const {
  if (m_hFile == hFileNull) return FALSE;
  return GetStatus(m_strFileName.GetString(), status);
}

BOOL CFile::GetStatus(PCXSTR path, CFileStatus& status) {
  if (IsNull(path)) AfxThrowInvalidArgException();
  afx::fileimpl::Failure refused;
  if (RefusePath(path, &refused)) return FALSE;
  const CString native = afx::ToNativePath(CString(path));
  // Filled locally and copied at the end, so `status` is untouched when the call returns FALSE.
  CFileStatus found;
  if (!afx::fileimpl::Status(native, &found)) return FALSE;
  found.m_szFullName = afx::FromNativePath(afx::fileimpl::FullPath(native));
  status = found;
  return TRUE;
}

void CFile::Rename(PCXSTR oldName, PCXSTR newName) {
  if (IsNull(oldName) || IsNull(newName)) AfxThrowInvalidArgException();
  afx::fileimpl::Failure failure;
  // The chain stops at the first step that fails, and `failure` describes that step. The exception
  // names the old file even when the new name was the one refused.
  const bool done =
      !RefusePath(oldName, &failure) && !RefusePath(newName, &failure) &&
      afx::fileimpl::Rename(afx::ToNativePath(CString(oldName)), afx::ToNativePath(CString(newName)), &failure);
  if (!done) ThrowFailure(failure, CString(oldName));
}

void CFile::Remove(PCXSTR fileName) {
  if (IsNull(fileName)) AfxThrowInvalidArgException();
  afx::fileimpl::Failure failure;
  const bool done =
      !RefusePath(fileName, &failure) && afx::fileimpl::Remove(afx::ToNativePath(CString(fileName)), &failure);
  if (!done) ThrowFailure(failure, CString(fileName));
}

// --- CStdioFile

CStdioFile::CStdioFile() noexcept = default;

CStdioFile::CStdioFile(PCXSTR path, UINT flags) {
  CFileException error;
  if (!Open(path, flags, &error)) throw error;
}

CStdioFile::~CStdioFile() {
  if (m_hFile == hFileNull) return;
  try {
    // ~CFile runs next but only closes the handle and knows nothing of this buffer, so pending
    // bytes must go out here.
    FlushWriteBuffer();
  } catch (...) {
    // A destructor cannot report it; Close() is the place to learn about a failed write.
  }
}

BOOL CStdioFile::Open(PCXSTR path, UINT flags, CFileException* error) {
  // Abort discards unwritten data and runs before CFile::Open checks its arguments. Call Close
  // first when the old file's contents matter.
  if (m_hFile != hFileNull) Abort();
  ResetBuffers();
  return CFile::Open(path, flags, error);
}

void CStdioFile::Close() {
  if (m_hFile == hFileNull) return;
  try {
    FlushWriteBuffer();
  } catch (...) {
    // A failed flush still closes the file: Abort drops the buffers and the handle, then the
    // original exception continues to the caller.
    Abort();
    throw;
  }
  ResetBuffers();
  CFile::Close();
}

void CStdioFile::Abort() noexcept {
  ResetBuffers();
  CFile::Abort();
}

// The two buffers are never in use together: reading flushes pending writes first, and writing
// gives up the read-ahead. `m_readPos` must not exceed the size of `m_readBuffer`, so both are
// reset together.
void CStdioFile::ResetBuffers() noexcept {
  m_writeBuffer.clear();
  m_readBuffer.clear();
  m_readPos = 0;
}

// Overwrites the buffer, so call it only when every byte in it has been consumed. At the end of
// the file it leaves the buffer empty, and a later call asks the system again.
bool CStdioFile::FillReadBuffer() {
  m_readBuffer.resize(kReadChunk);
  m_readPos = 0;
  const UINT got = CFile::Read(m_readBuffer.data(), static_cast<UINT>(kReadChunk));
  m_readBuffer.resize(got);
  return got > 0;
}

int CStdioFile::PeekByte() {
  if (m_readPos == m_readBuffer.size() && !FillReadBuffer()) return -1;
  // The cast keeps byte 0xFF as 255, distinct from the -1 that means end of file.
  return static_cast<unsigned char>(m_readBuffer[m_readPos]);
}

int CStdioFile::GetByte() {
  const int b = PeekByte();
  if (b >= 0) ++m_readPos;
  return b;
}

int CStdioFile::GetTextByte() {
  const int b = GetByte();
  // PeekByte refills when needed, so a "\r\n" split between two chunks is still joined. A '\r'
  // without '\n' after it is passed on unchanged.
  if (b == '\r' && IsText() && PeekByte() == '\n') {
    ++m_readPos;
    return '\n';
  }
  return b;
}

void CStdioFile::FlushWriteBuffer() {
  if (m_writeBuffer.empty()) return;
  std::string pending;
  // The buffer is emptied before writing. If a write throws, these bytes are gone and a later
  // flush or the destructor will not send them twice. The qualified CFile::Write matters, as a
  // plain Write would put the bytes back into the buffer.
  pending.swap(m_writeBuffer);
  for (std::size_t done = 0; done < pending.size();) {
    const std::size_t n = std::min(pending.size() - done, kLargestSystemWrite);
    CFile::Write(pending.data() + done, static_cast<UINT>(n));
    done += n;
  }
}

// Puts the system position back to where the caller believes it is, so the next write lands there.
// With 16384 bytes read and 100 consumed, it seeks back by 16284.
void CStdioFile::DropReadAhead() {
  const std::size_t unread = m_readBuffer.size() - m_readPos;
  m_readBuffer.clear();
  m_readPos = 0;
  if (unread > 0) CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

void CStdioFile::AppendBytes(const char* bytes, std::size_t count) {
  if (!IsText()) {
    m_writeBuffer.append(bytes, count);
  } else {
    // Text mode: every "\n" goes out as "\r\n". No trail byte of a double-byte code page is 0x0A, so
    // this is safe on multibyte text.
    for (const char* p = bytes; p != bytes + count;) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(bytes + count - p)));
      const char* stop = nl ? nl : bytes + count;
      // Copies the stretch before the line end, then adds "\r\n" itself: "a\nb" goes out as
      // "a\r\nb". Text that already contains "\r\n" would get "\r\r\n", so callers pass a bare
      // "\n".
      m_writeBuffer.append(p, static_cast<std::size_t>(stop - p));
      if (!nl) break;
      m_writeBuffer.append("\r\n", 2);
      p = nl + 1;
    }
  }
  if (m_writeBuffer.size() >= kWriteFlushAt) FlushWriteBuffer();
}

UINT CStdioFile::Read(void* buffer, UINT count) {
  if (count == 0) return 0;
  if (!buffer) AfxThrowInvalidArgException();
  CheckOpenFor(false);
  // Pending writes must reach the file first, since the system position does not include them yet.
  FlushWriteBuffer();
  auto* out = static_cast<unsigned char*>(buffer);
  UINT done = 0;
  if (IsText()) {
    // Testing `done < count` first prevents taking a byte that has no place in the output. `count`
    // refers to bytes after "\r\n" was joined.
    for (int b; done < count && (b = GetTextByte()) >= 0;) out[done++] = static_cast<unsigned char>(b);
    return done;
  }
  while (done < count) {
    // Buffered bytes go first, then the remainder. With 100 bytes buffered and `count` 40000, 100
    // are copied and 39900 are requested directly. The direct read is reached only with the buffer
    // used up; otherwise bytes would arrive out of order.
    if (m_readPos < m_readBuffer.size()) {
      const std::size_t n = std::min<std::size_t>(count - done, m_readBuffer.size() - m_readPos);
      std::memcpy(out + done, m_readBuffer.data() + m_readPos, n);
      m_readPos += n;
      done += static_cast<UINT>(n);
    } else if (count - done >= kReadChunk) {
      const UINT got = CFile::Read(out + done, count - done);  // large reads bypass the buffer
      if (got == 0) break;
      done += got;
    } else if (!FillReadBuffer()) {
      break;
    }
  }
  return done;
}

void CStdioFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  if (!buffer) AfxThrowInvalidArgException();
  CheckOpenFor(true);
  DropReadAhead();
  // The data may only be buffered at this point, so a system write error can surface later, in
  // Flush, Seek, Close or another write.
  AppendBytes(static_cast<const char*>(buffer), count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
  if (from > end) AfxThrowInvalidArgException();
  FlushWriteBuffer();
  // The system position is ahead of ours by the bytes read ahead.
  const std::size_t unread = m_readBuffer.size() - m_readPos;
  m_readBuffer.clear();
  m_readPos = 0;
  // Example: 16384 bytes read, 100 consumed, Seek(10, current). The offset becomes 10 - 16284 =
  // -16274, and the system lands on 110, as the caller expects.
  if (from == current) offset -= static_cast<LONGLONG>(unread);
  return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetLength() const {
  const ULONGLONG length = CFile::GetLength();
  if (m_writeBuffer.empty()) return length;
  // Pending bytes may overwrite or extend. With a 100-byte file and 30 bytes pending at 90 the
  // length is 120; pending at 10 it stays 100.
  return std::max<ULONGLONG>(length, CFile::GetPosition() + m_writeBuffer.size());
}

void CStdioFile::SetLength(ULONGLONG length) {
  CheckOpenFor(true);
  // Written first, because a flush after the cut could lengthen the file again. The read-ahead
  // goes too, as it may hold bytes beyond the new end.
  FlushWriteBuffer();
  DropReadAhead();
  CFile::SetLength(length);
}

ULONGLONG CStdioFile::GetPosition() const {
  // Pending writes lie ahead of the system position and unread bytes behind it. After a 16384-byte
  // refill with 100 consumed, this gives 16384 - 16284 = 100.
  return CFile::GetPosition() + m_writeBuffer.size() - (m_readBuffer.size() - m_readPos);
}

void CStdioFile::Flush() {
  FlushWriteBuffer();
  CFile::Flush();
}

void CStdioFile::WriteString(PCXSTR text) {
  if (IsNull(text)) AfxThrowInvalidArgException();
  CheckOpenFor(true);
  DropReadAhead();
  const std::size_t length = afx::wcslen(text);
  if (length == 0) return;
  // Binary mode stores each code unit low byte first, whatever the host's byte order, and leaves
  // "\n" unexpanded: u'A' becomes 41 00. ReadString reverses this.
  if (!IsText()) {
    std::string bytes;
    bytes.reserve(2 * length);
    for (std::size_t i = 0; i < length; ++i) {
      bytes.push_back(static_cast<char>(text[i] & 0xFF));
      bytes.push_back(static_cast<char>(text[i] >> 8));
    }
    AppendBytes(bytes.data(), bytes.size());
    return;
  }
  if (length > static_cast<std::size_t>(INT_MAX)) AfxThrowInvalidArgException();
  const int units = static_cast<int>(length);
  // The first call only measures and the second fills the buffer. Line ends are expanded
  // afterwards, on the converted bytes, in AppendBytes.
  const int size = afx::WideToMulti(CP_ACP, 0, text, units, nullptr, 0);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (size > 0) afx::WideToMulti(CP_ACP, 0, text, units, bytes.data(), size);
  AppendBytes(bytes.data(), bytes.size());
}

BOOL CStdioFile::ReadString(CString& line) {
  line.Empty();
  CheckOpenFor(false);
  FlushWriteBuffer();
  if (!IsText()) {
    std::u16string units;
    // Tells an empty line (TRUE with empty text) from the end of the file (FALSE).
    bool any = false;
    for (;;) {
      const int lo = GetByte();
      if (lo < 0) break;
      any = true;
      const int hi = GetByte();
      if (hi < 0) break;  // a file cut inside a code unit: the odd byte is dropped
      const char16_t unit = static_cast<char16_t>(lo | (hi << 8));
      // Compares whole units, so a 0x0A byte inside another character, as in U+010A, does not end
      // the line. A '\r' before the line end stays in the text in this mode.
      if (unit == u'\n') break;
      units.push_back(unit);
    }
    if (!any) return FALSE;
    line = CString(std::u16string_view(units));
    return TRUE;
  }
  // Text mode: collect the raw bytes of the line with memchr, then convert once.
  std::string bytes;
  bool any = false;
  for (;;) {
    if (m_readPos == m_readBuffer.size() && !FillReadBuffer()) break;
    any = true;
    const char* start = m_readBuffer.data() + m_readPos;
    const std::size_t available = m_readBuffer.size() - m_readPos;
    const char* nl = static_cast<const char*>(std::memchr(start, '\n', available));
    const std::size_t take = nl ? static_cast<std::size_t>(nl - start) : available;
    bytes.append(start, take);
    m_readPos += take;
    if (nl) {
      ++m_readPos;
      // Looks at the collected bytes, not the read buffer, because the '\r' may have been the last
      // byte of the previous chunk. A final line without '\n' keeps its '\r'.
      if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
      break;
    }
  }
  if (!any) return FALSE;
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) AfxThrowMemoryException();
  if (!bytes.empty()) line = CString::FromAnsi(bytes.data(), static_cast<int>(bytes.size()), CP_ACP);
  return TRUE;
}

XCHAR* CStdioFile::ReadString(XCHAR* buffer, UINT max) {
  if (!buffer || max == 0) AfxThrowInvalidArgException();
  CheckOpenFor(false);
  FlushWriteBuffer();
  // One unit is reserved for the NUL. Unlike the CString overload, this one keeps the '\n', so a
  // result without it means the buffer was full or the file ended.
  const UINT room = max - 1;
  UINT count = 0;
  if (!IsText()) {
    while (count < room) {
      const int lo = GetByte();
      if (lo < 0) break;
      const int hi = GetByte();
      if (hi < 0) break;
      buffer[count++] = static_cast<char16_t>(lo | (hi << 8));
      if (buffer[count - 1] == u'\n') break;
    }
  } else {
    const UINT cp = afx::GetACP();
    while (count < room) {
      // Only peeks, so that a character that does not fit stays unread. With `max` 3 and one unit
      // stored, a pair would need 3 units where 2 are available, and the loop stops.
      const int lead = PeekByte();
      if (lead < 0) break;
      // Characters outside the BMP (UTF-8 as the ANSI page) need two code units: stop before one
      // that does not fit, so that it starts the next read.
      const bool pair = cp == CP_UTF8 && lead >= 0xF0 && lead <= 0xF7;
      if (pair && count + 2 > room) break;
      const int first = GetTextByte();
      if (first == '\n') {
        buffer[count++] = u'\n';
        break;
      }
      char bytes[4] = {static_cast<char>(first)};
      int n = 1;
      int length = 1;
      int trailLow = 0x40;  // lowest trail byte of the double-byte code pages (Johab: 0x31)
      if (cp == CP_UTF8) {
        // The lead byte gives the sequence length: 0xC3 means 2, 0xE2 means 3, 0xF0 means 4. A
        // stray trail byte such as 0x80 counts as a single byte.
        length = first >= 0xF8 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        trailLow = 0x80;
      } else if (afx::IsLeadByte(cp, static_cast<BYTE>(first))) {
        length = 2;
        trailLow = cp == 1361 ? 0x31 : 0x40;
      }
      const int trailHigh = cp == CP_UTF8 ? 0xBF : 0xFE;
      // A character cut short (by a line end, a byte that cannot follow, the end of the file) is
      // converted as far as it goes; the byte that stopped it starts the next character.
      for (int next; n < length && (next = PeekByte()) >= trailLow && next <= trailHigh; ++n)
        bytes[n] = static_cast<char>(GetByte());
      char16_t units[4] = {};
      int made = afx::MultiToWide(cp, 0, bytes, n, units, 4);
      // A failed conversion still stores one unit, so bad input stays visible as '?'.
      if (made <= 0) {
        units[0] = u'?';
        made = 1;
      }
      made = std::min(made, pair ? 2 : 1);  // a broken sequence: its first replacement character
      for (int k = 0; k < made && count < room; ++k) buffer[count++] = units[k];
    }
  }
  buffer[count] = 0;
  // Null means that nothing was stored and no byte is left. An empty string with data remaining,
  // as with `max` 1, returns `buffer` instead.
  return count == 0 && PeekByte() < 0 ? nullptr : buffer;
}

// --- C run-time replacements

namespace afx {

// These functions report refused paths, null and empty included, through their return value, where
// the CFile members throw or fill an exception.
FILE* wfopen(PCXSTR path, const char* mode) {
  if (!path || !*path || !mode || !*mode || HasOverlongComponent(path)) return nullptr;
  return fileimpl::OpenStdio(ToNativePath(CString(path)), mode);
}

bool waccess(PCXSTR path, int mode) {
  if (!path || !*path || HasOverlongComponent(path)) return false;
  return fileimpl::Access(ToNativePath(CString(path)), mode);
}

bool wcreatenew(PCXSTR path) {
  if (!path || !*path || HasOverlongComponent(path)) return false;
  return fileimpl::CreateNew(ToNativePath(CString(path)));
}

bool wremove(PCXSTR path) {
  if (!path || !*path || HasOverlongComponent(path)) return false;
  fileimpl::Failure ignored;
  return fileimpl::Remove(ToNativePath(CString(path)), &ignored);
}

}  // namespace afx
