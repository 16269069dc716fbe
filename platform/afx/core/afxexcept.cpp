// Exceptions of the class layer: texts and the throw helpers.
#include "afx/core/afxexcept.h"

#include "afx/core/afxhost.h"

#include <algorithm>
#include <cerrno>

// Run-time classes, so that IsKindOf tells the exceptions apart as MFC code expects.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)

CException::~CException() = default;

// Calls the virtual text overload, so a derived class supplies only its sentence and gets this
// buffer form from here. `*helpId` is cleared before the buffer check and is therefore set even
// when the call returns FALSE for a null buffer.
BOOL CException::GetErrorMessage(XCHAR* buf, UINT max, UINT* helpId) const {
  if (helpId) *helpId = 0;
  // Ruling out `max == 0` here keeps `max - 1` below from wrapping round to the largest UINT. With
  // `max` 5, "Out of memory." is cut to "Out " plus the NUL, and the result is still TRUE;
  // truncation is not reported.
  if (!buf || max == 0) return FALSE;
  const CString text = GetErrorMessage();
  const UINT n = std::min(static_cast<UINT>(text.GetLength()), max - 1);
  std::copy(text.GetString(), text.GetString() + n, buf);
  buf[n] = 0;
  return text.IsEmpty() ? FALSE : TRUE;
}

// An empty text is the signal for "no message": the buffer overload then returns FALSE, and
// ReportError moves on to its fallbacks.
CString CException::GetErrorMessage() const { return CString(); }

CInvalidArgException::~CInvalidArgException() = default;

CString CInvalidArgException::GetErrorMessage() const { return CString(u"Encountered an improper argument."); }

CMemoryException::~CMemoryException() = default;

CString CMemoryException::GetErrorMessage() const { return CString(u"Out of memory."); }

// For handlers that know only std::bad_alloc. It returns a literal, so nothing has to be allocated
// while memory is short. The sentence repeats the one in GetErrorMessage; change both together.
const char* CMemoryException::what() const noexcept { return "Out of memory."; }

void AfxThrowInvalidArgException() { throw CInvalidArgException(); }

void AfxThrowMemoryException() { throw CMemoryException(); }

// --- Reporting

int CException::ReportError(UINT type, UINT idMsg) const {
  // Three sources in order: the exception's own text, the string resource `idMsg`, the general
  // sentence. Each is tried only while the text is still empty, so `idMsg` never replaces a
  // message the exception has.
  CString text = GetErrorMessage();
  if (text.IsEmpty() && idMsg != 0) text.LoadString(idMsg);
  if (text.IsEmpty()) text = u"No error message is available.";
  return AfxMessageBox(text.GetString(), type);
}

// --- CFileException

CFileException::CFileException(int cause, LONG osError, PCXSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

CFileException::~CFileException() = default;

CString CFileException::GetErrorMessage() const {
  // One sentence per cause; "%1" is the file name (or a stand-in when the name is unknown).
  static const char16_t* const kTexts[] = {
      u"No error occurred while accessing %1.",
      u"An unexpected error occurred while accessing %1.",
      u"%1 was not found.",
      u"%1 contains a path that does not exist or is not valid.",
      u"%1 could not be opened: too many files are open.",
      u"Access to %1 was denied.",
      u"An invalid file handle was used with %1.",
      u"%1 could not be removed: it is the current folder.",
      u"%1 could not be created: the folder is full.",
      u"A seek failed on %1.",
      u"A hardware input/output error occurred while accessing %1.",
      u"A sharing violation occurred while accessing %1.",
      u"A locking violation occurred while accessing %1.",
      u"The disk is full while accessing %1.",
      u"An attempt was made to access %1 past its end.",
  };
  // The table is indexed by the cause, so its order must follow the enum in the header, from none
  // (0) to endOfFile (14). A new cause needs its sentence at the same position.
  const int count = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));
  // `m_cause` is a public int and can hold anything. Values outside the table, such as -1 or 15,
  // take the genericException sentence instead of reading past the array.
  CString text(kTexts[m_cause >= 0 && m_cause < count ? m_cause : genericException]);
  text.Replace(u"%1", m_strFileName.IsEmpty() ? u"an unnamed file" : m_strFileName.GetString());
  return text;
}

// Folds many system codes into few causes; the raw code stays available in `m_lOsError`. Pass only
// Win32 codes here: the same number can mean something else as errno. 17 gives badPath here, but
// as EEXIST on Linux it belongs to ErrnoToException and gives accessDenied.
int CFileException::OsErrorToException(LONG osError) {
  // Win32 error codes by number, so that the table also serves portable callers.
  switch (osError) {
    case 0:
      return none;
    case 2:   /* ERROR_FILE_NOT_FOUND */
    case 18:  /* ERROR_NO_MORE_FILES */
    case 110: /* ERROR_OPEN_FAILED */
      return fileNotFound;
    case 3:   /* ERROR_PATH_NOT_FOUND */
    case 15:  /* ERROR_INVALID_DRIVE */
    case 17:  /* ERROR_NOT_SAME_DEVICE */
    case 34:  /* ERROR_WRONG_DISK */
    case 52:  /* ERROR_DUP_NAME */
    case 53:  /* ERROR_BAD_NETPATH */
    case 55:  /* ERROR_DEV_NOT_EXIST */
    case 67:  /* ERROR_BAD_NET_NAME */
    case 111: /* ERROR_BUFFER_OVERFLOW (name too long) */
    case 123: /* ERROR_INVALID_NAME */
    case 161: /* ERROR_BAD_PATHNAME */
    case 206: /* ERROR_FILENAME_EXCED_RANGE */
    case 267: /* ERROR_DIRECTORY */
      return badPath;
    case 4:  /* ERROR_TOO_MANY_OPEN_FILES */
    case 36: /* ERROR_SHARING_BUFFER_EXCEEDED */
      return tooManyOpenFiles;
    case 5:   /* ERROR_ACCESS_DENIED */
    case 19:  /* ERROR_WRITE_PROTECT */
    case 29:  /* ERROR_WRITE_FAULT */
    case 54:  /* ERROR_NETWORK_BUSY */
    case 65:  /* ERROR_NETWORK_ACCESS_DENIED */
    // A target that already exists counts as accessDenied, as EEXIST does in the errno table, so
    // callers see one cause on both platforms.
    case 80:  /* ERROR_FILE_EXISTS */
    case 82:  /* ERROR_CANNOT_MAKE */
    case 86:  /* ERROR_INVALID_PASSWORD */
    case 88:  /* ERROR_NET_WRITE_FAULT */
    case 145: /* ERROR_DIR_NOT_EMPTY */
    case 183: /* ERROR_ALREADY_EXISTS */
      return accessDenied;
    case 6:  /* ERROR_INVALID_HANDLE */
    case 26: /* ERROR_NOT_DOS_DISK */
      return invalidFile;
    case 16: /* ERROR_CURRENT_DIRECTORY */
      return removeCurrentDir;
    case 24:  /* ERROR_BAD_LENGTH */
    case 25:  /* ERROR_SEEK */
    case 27:  /* ERROR_SECTOR_NOT_FOUND */
    case 30:  /* ERROR_READ_FAULT */
    case 131: /* ERROR_NEGATIVE_SEEK */
    case 132: /* ERROR_SEEK_ON_DEVICE */
      return badSeek;
    case 20:   /* ERROR_BAD_UNIT */
    case 21:   /* ERROR_NOT_READY */
    case 22:   /* ERROR_BAD_COMMAND */
    case 23:   /* ERROR_CRC */
    case 1117: /* ERROR_IO_DEVICE */
      return hardIO;
    case 32: /* ERROR_SHARING_VIOLATION */
      return sharingViolation;
    case 33:  /* ERROR_LOCK_VIOLATION */
    case 108: /* ERROR_DRIVE_LOCKED */
    case 167: /* ERROR_LOCK_FAILED */
      return lockViolation;
    case 38: /* ERROR_HANDLE_EOF */
      return endOfFile;
    case 39:  /* ERROR_HANDLE_DISK_FULL */
    case 112: /* ERROR_DISK_FULL */
      return diskFull;
    // Codes without a case end here, and the cause alone no longer tells them apart; look at
    // `m_lOsError` for the difference.
    default:
      return genericException;
  }
}

// The errno counterpart of OsErrorToException. It yields neither removeCurrentDir, directoryFull
// nor endOfFile, so portable code must not wait for these causes from an errno failure.
int CFileException::ErrnoToException(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    // EXDEV, a rename across file systems, is grouped with the path errors just as
    // ERROR_NOT_SAME_DEVICE is above.
    case EXDEV:
#ifdef ELOOP
    case ELOOP:
#endif
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
      return accessDenied;
    case EBADF:
      return invalidFile;
    case ESPIPE:
#ifdef EOVERFLOW
    case EOVERFLOW:
#endif
      return badSeek;
    case EIO:
      return hardIO;
    case EBUSY:
      return sharingViolation;
#ifdef EDEADLK
    case EDEADLK:
      return lockViolation;
#endif
    case ENOSPC:
    // A file size limit (EFBIG) or an exhausted quota (EDQUOT) is reported as a full disk,
    // although the volume may have room left.
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return diskFull;
    default:
      return genericException;
  }
}

void CFileException::ThrowOsError(LONG osError, PCXSTR fileName) {
  throw CFileException(OsErrorToException(osError), osError, fileName);
}

// The errno value goes into the same `m_lOsError` field that ThrowOsError fills with a Win32 code.
// The field does not record which kind it holds.
void CFileException::ThrowErrno(int errnoValue, PCXSTR fileName) {
  throw CFileException(ErrnoToException(errnoValue), errnoValue, fileName);
}

// --- The other exceptions

CNotSupportedException::~CNotSupportedException() = default;

CString CNotSupportedException::GetErrorMessage() const { return CString(u"The operation is not supported."); }

CUserException::~CUserException() = default;

CResourceException::~CResourceException() = default;

CString CResourceException::GetErrorMessage() const { return CString(u"A required resource was unavailable."); }

// Takes a finished cause and does no mapping. With only a system code at hand, use ThrowOsError or
// ThrowErrno, which derive the cause from it.
void AfxThrowFileException(int cause, LONG osError, PCXSTR fileName) { throw CFileException(cause, osError, fileName); }

void AfxThrowNotSupportedException() { throw CNotSupportedException(); }

// CUserException inherits the empty base text, so ReportError without an `idMsg` would show the
// general sentence. Handlers that report errors should catch this type separately and stay quiet.
void AfxThrowUserException() { throw CUserException(); }

void AfxThrowResourceException() { throw CResourceException(); }
