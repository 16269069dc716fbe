// The read and save wrappers of the bridge.
#include "dwgbridge/KvDwgFileIO.h"

#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvBridgePaths.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbDimension.h"
#include "kit/OdError.h"
#include "kit/OdFileReplacement.h"
#include "kit/OdStreamBuf.h"

#include <clocale>
#include <cstdlib>

namespace {

CString toCString(const OdString& text) { return CString(text.c_str()); }

CString errorDescription(const OdError& error) {
  return toCString(CKvDwg50App::instance().hostServices()->getErrorDescription(static_cast<unsigned>(error.code())));
}

//! A save's detail: the host's description of the code and, when the kit's error says more (the file and
//! the system's reason, such as a full disk), that too.
CString saveErrorDescription(const OdError& error) {
  CString detail = errorDescription(error);
  const CString own = toCString(error.description());
  if (!own.IsEmpty() && own != detail) {
    detail += u" (";
    detail += own;
    detail += u")";
  }
  return detail;
}

bool hasText(const XCHAR* text) { return text && text[0] != 0; }

CString saveFailure(const CString& path, const CString& detail) {
  CString text;
  text.Format(u"保存文件%s失败,详细信息:%s", path.GetString(), detail.GetString());
  return text;
}

//! The DWG format's password protection is not publicly described, so no save is protected: a save
//! that asks for a password is refused with that reason and writes nothing (an unprotected file must
//! never pass for a protected one).
constexpr XCHAR kPasswordRefused[] = u"password-protected drawings are not supported";

bool refusePassword(const CString& path, const XCHAR* password, CString& error) {
  if (!hasText(password)) {
    return false;
  }
  error = saveFailure(path, kPasswordRefused);
  return true;
}

//! Writes to a temporary file beside `path` and puts it in the target's place. A target that cannot
//! be replaced (read-only, held open by another program) gets its own text; the temporary file goes.
//! Errors of the write itself, of pushing the data to the disk and of closing the file (a full disk)
//! leave as kit errors that name their cause.
bool writeToFile(const CString& path, OdDbDatabase* database, CString& error, int version, int saveType,
                 bool saveThumbnail) {
  OdFileReplacement replacement{KvBridgePaths::KitPath(path)};
  database->closeInput();
  database->writeFile(replacement.stream(), static_cast<OdDb::SaveType>(saveType),
                      static_cast<OdDb::DwgVersion>(version), saveThumbnail, 16);
  replacement.finish();
  try {
    replacement.commit();
  } catch (const OdError&) {
    AfxOutputDebugString(u"copySaveFileToReal failed");
    error = saveFailure(path, u"该文件只读或被其它程序占用");
    return false;
  }
  return true;
}

bool writeToMemory(OdDbDatabase* database, int version, int saveType, bool saveThumbnail, void** memory,
                   long* memorySize) {
  *memory = nullptr;
  *memorySize = 0;
  OdSmartPtr<OdMemoryStream> stream = OdMemoryStream::createNew(2048);
  database->closeInput();
  database->writeFile(stream.get(), static_cast<OdDb::SaveType>(saveType), static_cast<OdDb::DwgVersion>(version),
                      saveThumbnail, 16);
  const OdUInt64 length = stream->length();
  if (length == 0 || length > 0x7FFFFFFF) {
    return false;
  }
  void* block = std::malloc(static_cast<std::size_t>(length));
  if (!block) {
    return false;
  }
  stream->rewind();
  stream->getBytes(block, static_cast<OdUInt32>(length));
  *memory = block;
  *memorySize = static_cast<long>(length);
  return true;
}

}  // namespace

// ---- audit record --------------------------------------------------------------------------------

AuditInfo::AuditInfo() {
  setFixErrors(true);
  setPrintDest(kBoth);
}

AuditInfo::~AuditInfo() { AfxOutputDebugString(m_bErrorSeen ? u"Audit error" : u"Audit : ok."); }

void AuditInfo::printError(const OdString& name, const OdString& value, const OdString& validation,
                           const OdString& defaultValue) {
  CString text;
  text.Format(u"%s %s %s %s\n", name.c_str(), value.c_str(), validation.c_str(), defaultValue.c_str());
  AfxOutputDebugString(text);
  m_bErrorSeen = true;
}

void AuditInfo::printInfo(const OdString& info) {
  CString text;
  text.Format(u"%s\n", info.c_str());
  AfxOutputDebugString(text);
}

// ---- read ----------------------------------------------------------------------------------------

bool KvDwgReadFile(const CString& path, KvDocBase* document, OdDbDatabasePtr& database, CString& error, int shareMode,
                   bool allowCPConversion, const XCHAR* password, const std::uint8_t* image, long length,
                   bool partialLoad) {
  try {
    const OdString kitPassword = hasText(password) ? OdString(password) : OdString();
    CString message;
    OdDbDatabasePtr read = CKvDwg50App::instance().readDrawing(document, path, image, length, shareMode,
                                                               allowCPConversion, partialLoad, kitPassword, message);
    if (!read.isNull()) {
      database = read;
      return true;
    }
    if (!partialLoad) {
      return KvDwgReadFile(path, document, database, error, shareMode, allowCPConversion, password, image, length,
                           true);
    }
    if (message.IsEmpty()) {
      error.Format(u"读取文件%s失败", path.GetString());
    } else if (message.Find(path) >= 0) {
      error = message;
    } else {
      // The kit's reason alone does not say which file it is about.
      error.Format(u"读取文件%s失败,详细信息:%s", path.GetString(), message.GetString());
    }
  } catch (const OdError& kitError) {
    if (kitError.code() != eUserBreak) {
      error.Format(u"读取文件%s失败,详细信息:%s", path.GetString(), errorDescription(kitError).GetString());
    }
  } catch (...) {
    error = u"未知异常错误，文件存在问题";
  }
  return false;
}

// ---- save ----------------------------------------------------------------------------------------

bool KvDwgWriteDatabase(long* memorySize, const XCHAR* password, const CString& path, OdDbDatabase* database,
                        CString& error, int version, int saveType, bool saveThumbnail, void** memory) {
  if (refusePassword(path, password, error)) {
    return false;
  }
  try {
    if (!memory || !memorySize) {
      return writeToFile(path, database, error, version, saveType, saveThumbnail);
    }
    return writeToMemory(database, version, saveType, saveThumbnail, memory, memorySize);
  } catch (const OdError& kitError) {
    error = saveFailure(path, saveErrorDescription(kitError));
  } catch (...) {
    error = u"未知异常错误";
  }
  CKvDwg50App::instance().resetStatus();
  return false;
}

bool KvDwgSaveFile(const CString& path, OdDbDatabase* database, CString& error, const XCHAR* password, int version,
                   int saveType, bool saveThumbnail, void** memory, long* memorySize) {
  if (refusePassword(path, password, error)) {
    return false;
  }
  std::setlocale(LC_TIME, "");
  bool written = false;
  {
    AuditInfo audit;
    try {
      CEnableRecomputeDimBlockModule noRecompute(false);
      database->auditDatabase(&audit);
    } catch (const OdError&) {
      // An audit that cannot finish does not stop the save; the writer checks what it writes.
      audit.printError(u"audit", u"", u"", u"");
    }
    written = KvDwgWriteDatabase(memorySize, password, path, database, error, version, saveType, saveThumbnail, memory);
    CKvDwg50App::instance().resetStatus();
  }
  return written;
}
