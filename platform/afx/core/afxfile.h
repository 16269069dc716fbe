// Files: CFile (unbuffered, Win32 semantics on both builds), CFileStatus, CStdioFile (buffered, text
// mode in the ANSI code page with CR LF line ends) and replacements for the C run time's wide file
// functions. Paths are written with backslashes; natively they are mapped to '/' before every system
// call, and paths handed back use backslashes again.
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxexcept.h"
#include "afx/core/afxtime.h"

#include <cstdio>
#include <string>

#if defined(_WIN32)
// <commdlg.h> makes GetFileTitle a macro (GetFileTitleW). Taken in here and the macro dropped, so that a
// file including it later cannot rename CFile::GetFileTitle; the Win32 call stays as GetFileTitleW.
#  include <commdlg.h>
#  undef GetFileTitle
#endif

//! What CFile::GetStatus reports about a file or folder.
struct KVAFX52_API CFileStatus {
  CTime m_ctime;         //!< creation (natively: last status change)
  CTime m_mtime;         //!< last write
  CTime m_atime;         //!< last access
  ULONGLONG m_size = 0;  //!< bytes; 0 for a folder
  BYTE m_attribute = 0;  //!< CFile::Attribute bits: 0x01 read-only, 0x02 hidden, 0x10 folder, 0x20 archive
  CString m_szFullName;  //!< absolute path, backslash form
};

//! A file opened for unbuffered reads and writes. Failures throw CFileException (Open returns FALSE).
//! Natively the share flags are accepted and ignored; everything else behaves as on Windows: a folder
//! cannot be opened as a file, Rename does not replace an existing file, Remove does not remove folders.
class KVAFX52_API CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  //! m_hFile of a CFile that is not open.
  static const HANDLE hFileNull;

  CFile() noexcept;
  //! Opens `path` (see Open) and throws CFileException when that fails.
  CFile(PCXSTR path, UINT flags);
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  //! Closes the file if it is open, ignoring errors.
  virtual ~CFile();

  //! Opens `path` with `flags` (a mode, a share flag, modeCreate / modeNoTruncate, ...); a file that is
  //! open is closed first. FALSE on failure, with `*error` (when given) telling why. A null path or
  //! contradictory flags throw CInvalidArgException.
  virtual BOOL Open(PCXSTR path, UINT flags, CFileException* error = nullptr);
  //! Closes; throws CFileException when the system reports a failure (the handle is released anyway).
  virtual void Close();
  //! Closes without throwing.
  virtual void Abort() noexcept;

  //! Reads up to `count` bytes; returns how many were read (0 at the end of the file).
  virtual UINT Read(void* buffer, UINT count);
  //! Writes all `count` bytes or throws CFileException (diskFull for a short write).
  virtual void Write(const void* buffer, UINT count);
  //! Moves the position (`from`: begin, current, end) and returns it; a position before the start
  //! throws CFileException(badSeek).
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  //! Truncates or extends the file; the position moves to the new end (as on Windows).
  virtual void SetLength(ULONGLONG length);
  virtual ULONGLONG GetPosition() const;
  //! Writes buffered data through to the disk.
  virtual void Flush();

  //! Absolute path given to Open (backslash form); empty when not open.
  virtual CString GetFilePath() const;
  //! Last component of GetFilePath.
  virtual CString GetFileName() const;
  //! GetFileName without its extension.
  virtual CString GetFileTitle() const;

  //! Status of the open file.
  BOOL GetStatus(CFileStatus& status) const;
  //! TRUE and `status` filled when `path` names an existing file or folder; FALSE when it does not, when
  //! the path is empty or cannot be used (too long, ...). Never throws CFileException; a null path throws
  //! CInvalidArgException.
  static BOOL GetStatus(PCXSTR path, CFileStatus& status);
  //! Renames or moves a file or folder; an existing `newName` is not replaced. Throws CFileException.
  static void Rename(PCXSTR oldName, PCXSTR newName);
  //! Deletes a file (not a folder). Throws CFileException.
  static void Remove(PCXSTR fileName);

  HANDLE m_hFile;

 protected:
  //! Throws CFileException unless the file is open (invalidFile) and its mode allows `writing`.
  void CheckOpenFor(bool writing) const;

  UINT m_openFlags;
  CString m_strFileName;  //!< backslash form, absolute
};

//! A buffered file with line-oriented text. In text mode (the default; typeText) strings are written in
//! the ANSI code page with every "\n" written as "\r\n", and read back the other way ("\r\n" -> "\n",
//! bytes -> UTF-16; bytes that do not form a character become '?'). In binary mode (typeBinary) bytes
//! pass unchanged and strings are UTF-16LE code units.
class KVAFX52_API CStdioFile : public CFile {
 public:
  CStdioFile() noexcept;
  //! Opens `path` and throws CFileException when that fails.
  CStdioFile(PCXSTR path, UINT flags);
  //! Writes pending data (errors are lost; call Close to see them) and closes.
  ~CStdioFile() override;

  BOOL Open(PCXSTR path, UINT flags, CFileException* error = nullptr) override;
  void Close() override;
  void Abort() noexcept override;

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG length) override;
  ULONGLONG GetPosition() const override;
  void Flush() override;

  //! Writes `text` (null: CInvalidArgException); no line end is added.
  virtual void WriteString(PCXSTR text);
  //! Reads the next line without its "\n"; FALSE (and an empty `line`) at the end of the file. The last
  //! line needs no line end.
  virtual BOOL ReadString(CString& line);
  //! Reads at most `max - 1` code units, up to and including a "\n", into `buffer` (NUL-terminated);
  //! null at the end of the file. `buffer` null or `max` 0: CInvalidArgException.
  virtual XCHAR* ReadString(XCHAR* buffer, UINT max);

 private:
  bool IsText() const noexcept { return (m_openFlags & typeBinary) == 0; }
  int PeekByte();         // next raw byte or -1 at the end, without consuming it
  int GetByte();          // next raw byte or -1
  int GetTextByte();      // as GetByte, with "\r\n" read as "\n" in text mode
  bool FillReadBuffer();  // false at the end of the file
  void FlushWriteBuffer();
  void DropReadAhead();  // moves the system position back over bytes read ahead but not consumed
  void AppendBytes(const char* bytes, std::size_t count);
  void ResetBuffers() noexcept;

  std::string m_writeBuffer;  // converted bytes not yet written
  std::string m_readBuffer;   // bytes read ahead
  std::size_t m_readPos = 0;  // first unconsumed byte of m_readBuffer
};

namespace afx {

//! _wfopen: `mode` as for fopen ("r", "rt", "wb", ...). Null when the file cannot be opened. Natively
//! "t" is accepted and no line-end translation takes place.
KVAFX52_API FILE* wfopen(PCXSTR path, const char* mode);
//! _waccess == 0: `mode` 0 existence, 2 write, 4 read, 6 both. Windows rules on both builds: an existing
//! file or folder is readable, and writable unless it is read-only (natively: no write permission bit).
KVAFX52_API bool waccess(PCXSTR path, int mode);
//! DeleteFileW: true when the file was deleted; a folder is not deleted.
KVAFX52_API bool wremove(PCXSTR path);
//! CreateFileW with CREATE_NEW (natively open with O_EXCL): a new empty file, or false when anything
//! is at the name already, a symbolic link included. Temporary files are made so before being written.
KVAFX52_API bool wcreatenew(PCXSTR path);

}  // namespace afx
