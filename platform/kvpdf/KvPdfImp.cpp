// The PDF import module's object: its own two operations and the bridge's forwarded.
#include "kvpdf/KvPdfImp.h"

#include "kvpdf/PdfDrawingWriter.h"
#include "kvpdf/PdfImport.h"

#include "base/KvError.h"

#include "afx/core/afxfile.h"

#include <limits>
#include <vector>

namespace {

//! Files larger than this are refused before anything is read.
constexpr ULONGLONG kMaxFileBytes = 1ull << 30;

// Imports a PDF page into a drawing and counts a file's pages, and passes preview, read and common
// on to the registered bridge. Both PDF operations load the whole file into memory before the
// parser sees it. importPdf puts the reason of a failure into the shared error object, while
// pdfProperties only returns false. Init registers the one shared object and Uninit withdraws it.
bool readWholeFile(const XCHAR* path, std::vector<std::uint8_t>& bytes) {
  CFile file;
  if (!path || !*path || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
    return false;
  }
  try {
    const ULONGLONG size = file.GetLength();
    // Tested before the resize, so an oversized file costs no memory; the limit also keeps the
    // cast to UINT below from losing bits.
    if (size > kMaxFileBytes) {
      return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // A read may deliver less than asked for, so it repeats until the buffer is full. Zero bytes
    // mean that the file ended early, and the resize below trims the buffer to what arrived.
    while (done < bytes.size()) {
      const UINT read = file.Read(bytes.data() + done, static_cast<UINT>(bytes.size() - done));
      if (read == 0) {
        break;
      }
      done += read;
    }
    bytes.resize(done);
  } catch (...) {
    // Errors thrown while reading or allocating end as a plain false; bytes may then be partly
    // filled and must not be used.
    return false;
  }
  return true;
}

// The switch has no default, so kNone and any value not listed give an empty reason.
const XCHAR* reasonOf(kvpdf::ImportError error) {
  switch (error) {
    case kvpdf::ImportError::kNotPdf:
      return u"不是PDF文件";
    case kvpdf::ImportError::kEncrypted:
      return u"文件已加密,不能导入";
    case kvpdf::ImportError::kNoPage:
      return u"文件没有页面";
    case kvpdf::ImportError::kNoSuchPage:
      return u"文件没有指定的页";
    case kvpdf::ImportError::kContent:
      return u"页面内容无法解码";
    case kvpdf::ImportError::kDamaged:
      return u"文件已损坏";
    case kvpdf::ImportError::kNone:
      break;
  }
  return u"";
}

void reportFailure(const XCHAR* path, const XCHAR* reason) {
  Kv::ErrObj().Set1(u"导入PDF文件%s错误:%s", path ? path : u"", reason);
}

}  // namespace

KvPdfImp& KvPdfImp::instance() {
  // Created on first use and the same object from then on, which Uninit relies on when it compares
  // addresses.
  static KvPdfImp object;
  return object;
}

void KvPdfImp::releaseState() {}

CBitmap* KvPdfImp::preview(const XCHAR* path) {
  IOdbd2* bridge = IOdbd2::registered();
  return bridge ? bridge->preview(path) : nullptr;
}

Kcad::ErrorStatus KvPdfImp::read(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag,
                                 const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data,
                                 long length, bool lastFlag, const XCHAR* text, void* /*context*/) {
  IOdbd2* bridge = IOdbd2::registered();
  // Without a registered bridge there is nothing to read with, and the caller gets an error
  // status.
  if (!bridge) {
    return Kcad::eInvalidInput;
  }
  return bridge->read(database, path, shareMode, flag, password, content, data, length, lastFlag, text, nullptr);
}

Kcad::ErrorStatus KvPdfImp::importPdf(KcDbDatabase* database, const XCHAR* path, int option) {
  std::vector<std::uint8_t> bytes;
  if (!readWholeFile(path, bytes)) {
    reportFailure(path, u"文件无法读取");
    return Kcad::eInvalidInput;
  }
  kvpdf::ImportedPage page;
  if (const kvpdf::ImportError error = kvpdf::importPage(bytes.data(), bytes.size(), option, page);
      error != kvpdf::ImportError::kNone) {
    reportFailure(path, reasonOf(error));
    return Kcad::eInvalidInput;
  }
  // With no database the call is a trial run: the file has been read and its page imported by now,
  // so errors were already reported.
  if (!database) {
    return Kcad::eOk;
  }
  // Whatever status the writer returns, the caller sees eInvalidInput; the detail is only in the
  // message.
  if (PdfDrawingWriter::write(database, page) != Kcad::eOk) {
    reportFailure(path, u"图形无法加入图纸");
    return Kcad::eInvalidInput;
  }
  return Kcad::eOk;
}

bool KvPdfImp::pdfProperties(const XCHAR* path, int* value) {
  std::vector<std::uint8_t> bytes;
  int count = 0;
  // A null value is refused before the file is opened, and on failure the caller's number stays as
  // it was.
  if (!value || !readWholeFile(path, bytes) ||
      kvpdf::countPages(bytes.data(), bytes.size(), count) != kvpdf::ImportError::kNone) {
    return false;
  }
  *value = count;
  return true;
}

IOdbdCommon* KvPdfImp::common() {
  IOdbd2* bridge = IOdbd2::registered();
  return bridge ? bridge->common() : nullptr;
}

namespace KvPdfModule {

bool Init() {
  IOdbdNew2::Init(&KvPdfImp::instance());
  return true;
}

void Uninit() {
  // Withdraws the registration only while it is still this object, so another one registered since
  // then stays in place.
  if (IOdbdNew2::registered() == &KvPdfImp::instance()) {
    IOdbdNew2::Uinit();
  }
}

}  // namespace KvPdfModule
