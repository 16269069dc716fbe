// Exceptions of the class layer, thrown by value and caught by reference (`catch (CException& e)`) in
// place of MFC's `throw new`; `Delete()` is a no-op kept so that code written for pointer exceptions
// compiles.
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxobject.h"

#include <new>

//! Base of every exception of this layer. Copyable; the text is produced on demand.
class KVAFX52_API CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  virtual ~CException();

  //! Copies the message (truncated to `max - 1` units, NUL-terminated) into `buf`. FALSE and an empty
  //! buffer when there is no message. `*helpId` (when given) is set to 0: we have no help contexts.
  virtual BOOL GetErrorMessage(XCHAR* buf, UINT max, UINT* helpId = nullptr) const;
  //! The message text; empty for the base class.
  virtual CString GetErrorMessage() const;
  //! Shows the message with AfxMessageBox (`type`: MB_* flags) and returns the button chosen. When
  //! there is no message, string `idMsg` is shown instead, or a general text when that is 0 or missing.
  virtual int ReportError(UINT type = MB_OK, UINT idMsg = 0) const;
  //! No-op: exceptions are values here.
  void Delete() noexcept {}

 protected:
  CException() = default;
  CException(const CException&) = default;
  CException& operator=(const CException&) = default;
};

//! A function of this layer received an argument outside its contract (index out of range, n < 0, ...).
class KVAFX52_API CInvalidArgException : public CException {
  DECLARE_DYNAMIC(CInvalidArgException)

 public:
  CInvalidArgException() = default;
  ~CInvalidArgException() override;
  CString GetErrorMessage() const override;
  using CException::GetErrorMessage;
};

//! Out of memory in this layer; also a std::bad_alloc, so `catch (std::bad_alloc&)` sees it.
class KVAFX52_API CMemoryException : public CException, public std::bad_alloc {
  DECLARE_DYNAMIC(CMemoryException)

 public:
  CMemoryException() = default;
  ~CMemoryException() override;
  CString GetErrorMessage() const override;
  using CException::GetErrorMessage;
  const char* what() const noexcept override;
};

[[noreturn]] KVAFX52_API void AfxThrowInvalidArgException();
[[noreturn]] KVAFX52_API void AfxThrowMemoryException();

//! A file operation failed. `m_cause` says why in portable terms; `m_lOsError` keeps the system's
//! code (GetLastError on Windows, errno natively; -1 when there is none).
class KVAFX52_API CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)

 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  explicit CFileException(int cause = none, LONG osError = -1, PCXSTR fileName = nullptr);
  ~CFileException() override;
  //! A sentence naming the cause and the file.
  CString GetErrorMessage() const override;
  using CException::GetErrorMessage;

  //! The cause for a Win32 error code (ERROR_FILE_NOT_FOUND -> fileNotFound, ...); genericException for
  //! codes without a closer match. Portable: only the numbers are used.
  static int OsErrorToException(LONG osError);
  //! The cause for a C run-time errno value (ENOENT -> fileNotFound, ...).
  static int ErrnoToException(int errnoValue);
  [[noreturn]] static void ThrowOsError(LONG osError, PCXSTR fileName = nullptr);
  [[noreturn]] static void ThrowErrno(int errnoValue, PCXSTR fileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

//! The operation is not available on this object or platform.
class KVAFX52_API CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)

 public:
  CNotSupportedException() = default;
  ~CNotSupportedException() override;
  CString GetErrorMessage() const override;
  using CException::GetErrorMessage;
};

//! Stops an operation after the user was already told why (a failed data validation shows its message,
//! then throws this); it has no message of its own.
class KVAFX52_API CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)

 public:
  CUserException() = default;
  ~CUserException() override;
};

//! A resource could not be found or created (a string, a template, a window class registration).
class KVAFX52_API CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)

 public:
  CResourceException() = default;
  ~CResourceException() override;
  CString GetErrorMessage() const override;
  using CException::GetErrorMessage;
};

[[noreturn]] KVAFX52_API void AfxThrowFileException(int cause, LONG osError = -1, PCXSTR fileName = nullptr);
[[noreturn]] KVAFX52_API void AfxThrowNotSupportedException();
[[noreturn]] KVAFX52_API void AfxThrowUserException();
[[noreturn]] KVAFX52_API void AfxThrowResourceException();
