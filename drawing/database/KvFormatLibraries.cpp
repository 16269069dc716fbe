// Loading the format libraries and the wrappers the database calls them through.
#include "drawing/database/KvFormatLibraries.h"

#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvInteriorAssert.h"
#include "drawing/runtime/KvModuleLibrary_p.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvSwitchGuards.h"
#include "geometry/KcGeMatrix3d.h"

#include "base/KvError.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxfile.h"

#include <cstring>

namespace {

// Loads the format libraries at run time and gives the database wrappers to call them through.
// Each interface has two separate pieces of process-wide state: the handle of its loaded library,
// and the object registered through its static Init and dropped by Uinit. A wrapper picks up the
// registered object when it is constructed and answers with a failure value when there is none.
// COdDbOpt and CKvFileOpt take what is already registered, while COdDbOptNew and COdDbOptNew2 try
// to load their library first. Reads and imports run under a common set of guards.
IOdbd2* s_pOdbd = nullptr;
IOdbdNew* s_pOdbdNew = nullptr;
IOdbdNew2* s_pOdbdNew2 = nullptr;
IKvFile* s_pKvFile = nullptr;
IKvDxf* s_pKvDxf = nullptr;

//! The folder tests name in place of the base library's (empty: none named).
CString& testFolder() {
  static CString folder;
  return folder;
}

// Worked out anew for each load, so a change of folder affects only libraries not loaded yet.
CString formatLibraryFolder() { return testFolder().IsEmpty() ? Kv::GetDllPath() : testFolder(); }

using KvLibraryInit = bool (*)();
using KvLibraryUninit = void (*)();

//! Loads "<folder>\<stem><part>.dll" once and runs its "Init". The library stays loaded when Init
//! answers false.
bool loadFormatLibrary(HMODULE& handle, const XCHAR* stem, const XCHAR* part) {
  // A held handle ends the call here, so Init runs once per load; true then means loaded, whatever
  // Init had answered.
  if (handle) {
    return true;
  }
  CString path;
  // Folder C:\App, stem KvDwg and part 52 give C:\App\KvDwg52.dll; the last two inserts add
  // nothing.
  path.Format(u"%s\\%s%s%s%s.dll", formatLibraryFolder().GetString(), stem, part, u"", u"");
  CFileStatus status;
  // Looking for the file first turns an absent library into a plain false without a load attempt.
  if (!CFile::GetStatus(path.GetString(), status)) {
    return false;
  }
  handle = KvModuleLibrary::Load(path);
  if (!handle) {
    return false;
  }
  auto init = reinterpret_cast<KvLibraryInit>(KvModuleLibrary::FindExport(handle, "Init"));
  // A library without Init is let go and the handle cleared, so a later call starts over instead
  // of taking it for loaded.
  if (!init) {
    KvModuleLibrary::Free(handle);
    handle = nullptr;
    return false;
  }
  return init();
}

// Uninit has to run before the library is freed, because its code lives there; a library without
// that export is simply freed. Clearing the handle lets loadFormatLibrary load it again.
void unloadFormatLibrary(HMODULE& handle) {
  if (!handle) {
    return;
  }
  if (auto uninit = reinterpret_cast<KvLibraryUninit>(KvModuleLibrary::FindExport(handle, "Uninit"))) {
    uninit();
  }
  KvModuleLibrary::Free(handle);
  handle = nullptr;
}

//! The guards every read through a format library holds.
struct KvReadGuards {
  // Held through a named local, the guards last until the enclosing scope ends; a temporary would
  // release them before the read began.
  KvInteriorAssert interior;
  KvSetCallReadOpt reading;
};

}  // namespace

void KvFormatLibraryFolder::SetForTests(const CString& folder) { testFolder() = folder; }

// One handle per interface, which the loader fills and clears by reference. A set handle says only
// that the library is loaded, not that an object is registered.
HMODULE IOdbd2::s_hOdbdLib = nullptr;
HMODULE IOdbdNew::s_hOdbdNewLib = nullptr;
HMODULE IOdbdNew2::s_hOdbdNew2Lib = nullptr;
HMODULE IKvFile::s_hKvFileLib = nullptr;
HMODULE IKvDxf::s_hKvDxfLib = nullptr;

IOdbdCommon::~IOdbdCommon() = default;

IOdbd2::~IOdbd2() = default;
void IOdbd2::Init(IOdbd2* object) { s_pOdbd = object; }
void IOdbd2::Uinit() { s_pOdbd = nullptr; }
IOdbd2* IOdbd2::registered() { return s_pOdbd; }
bool IOdbd2::AtuoLoadOdbd() { return loadFormatLibrary(s_hOdbdLib, u"KvDwg", u"52"); }
void IOdbd2::UnLoadOdbd() { unloadFormatLibrary(s_hOdbdLib); }

IOdbdNew::~IOdbdNew() = default;
void IOdbdNew::Init(IOdbdNew* object) { s_pOdbdNew = object; }
void IOdbdNew::Uinit() { s_pOdbdNew = nullptr; }
IOdbdNew* IOdbdNew::registered() { return s_pOdbdNew; }
// This library and that of IOdbdNew2 share a stem and differ in the part after it; with separate
// handles, both can be loaded at once.
bool IOdbdNew::AtuoLoadOdbd() { return loadFormatLibrary(s_hOdbdNewLib, u"KvDwgNew", u"52"); }
void IOdbdNew::UnLoadOdbd() { unloadFormatLibrary(s_hOdbdNewLib); }

IOdbdNew2::~IOdbdNew2() = default;
void IOdbdNew2::Init(IOdbdNew2* object) { s_pOdbdNew2 = object; }
// The state is released while the object can still be reached through the pointer. The null test
// makes a second call harmless.
void IOdbdNew2::Uinit() {
  if (s_pOdbdNew2) {
    s_pOdbdNew2->releaseState();
  }
  s_pOdbdNew2 = nullptr;
}
IOdbdNew2* IOdbdNew2::registered() { return s_pOdbdNew2; }
bool IOdbdNew2::AtuoLoadOdbd() { return loadFormatLibrary(s_hOdbdNew2Lib, u"KvDwgNew", u"52(202105)"); }
void IOdbdNew2::UnLoadOdbd() { unloadFormatLibrary(s_hOdbdNew2Lib); }

IKvFile::~IKvFile() = default;
void IKvFile::Init(IKvFile* object) { s_pKvFile = object; }
void IKvFile::Uinit() { s_pKvFile = nullptr; }
IKvFile* IKvFile::registered() { return s_pKvFile; }
bool IKvFile::AtuoLoad() { return loadFormatLibrary(s_hKvFileLib, u"KvFile", u"52"); }
void IKvFile::UnLoad() { unloadFormatLibrary(s_hKvFileLib); }

IKvDxf::~IKvDxf() = default;
void IKvDxf::Init(IKvDxf* object) { s_pKvDxf = object; }
void IKvDxf::Uinit() { s_pKvDxf = nullptr; }
IKvDxf* IKvDxf::registered() { return s_pKvDxf; }
bool IKvDxf::AtuoLoad() { return loadFormatLibrary(s_hKvDxfLib, u"KvDxf", u"52"); }
void IKvDxf::UnLoad() { unloadFormatLibrary(s_hKvDxfLib); }

int IKvDxf::GetSysVar(const XCHAR* name, resbuf* result, KcDbDatabase* database) {
  return CKvSysVar::kcedGetVar(name, result, database);
}

int IKvDxf::SetSysVar(const XCHAR* name, const resbuf* value, KcDbDatabase* database) {
  return CKvSysVar::kcedSetVar(name, value, database);
}

void IKvDxf::GetAllSysVarName(CStringArray& names, KcDbDatabase* database) {
  // Emptied first, so a null database gives an empty list and not the caller's old names.
  names.RemoveAll();
  if (KvDabebaseSystemVariable* table = database ? database->GetImp()->SysVar() : nullptr) {
    table->GetAllSysVarName(names);
  }
}

int IKvDxf::DXFToType(int groupCode) { return Kv::DXFToType(groupCode); }

// COdDbOpt --------------------------------------------------------------------------------------

COdDbOpt::COdDbOpt() : m_pOdbd(s_pOdbd) { m_pCommon = m_pOdbd ? m_pOdbd->common() : nullptr; }

COdDbOpt::~COdDbOpt() = default;

Kcad::ErrorStatus COdDbOpt::readDwgFile(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag,
                                        const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data,
                                        long length, bool lastFlag, const XCHAR* text, KvOutTimeControl* timeOut) {
  // This test comes before the error object is cleared, so a missing library leaves an earlier
  // error report in place.
  if (!m_pOdbd) {
    return Kcad::eInvalidInput;
  }
  // Cleared so that whatever the error object holds afterwards stems from this read.
  Kv::ErrObj().Clear();
  KvReadGuards guards;
  return m_pOdbd->read(database, path, shareMode, flag, password, content, data, length, lastFlag, text, timeOut);
}

// Saves to memory only when both `buffer` and `length` are given; with just one of them the data
// go to `path`. It works through the common part, so the derived wrappers can use it with their
// own library. The read guards are not taken.
Kcad::ErrorStatus COdDbOpt::saveAs(KcDbDatabase* database, const XCHAR* path, void* extra, const XCHAR* text,
                                   KcDb::KcDbDwgVersion version, KcDb::SaveType type, std::uint8_t** buffer,
                                   long* length) {
  if (!m_pCommon) {
    return Kcad::eInvalidInput;
  }
  if (buffer && length) {
    return m_pCommon->saveToMemory(database, *buffer, *length, extra, text, version, type);
  }
  return m_pCommon->saveToFile(database, path, extra, text, version, type);
}

Kcad::ErrorStatus COdDbOpt::saveAs(KcDbDatabase* database, const XCHAR* path, void* extra, const void* ids,
                                   const XCHAR* text, KcDb::KcDbDwgVersion version, KcDb::SaveType type) {
  // Saving a selection is not offered: a non-null `ids` is refused, not ignored, so the caller
  // does not get a whole drawing by mistake.
  if (!m_pCommon || ids) {
    return Kcad::eInvalidInput;
  }
  return m_pCommon->saveToFile(database, path, extra, text, version, type);
}

// Previews belong to each library's own interface and not to the common part, which is why the
// derived wrappers have their own version.
CBitmap* COdDbOpt::GetPreviewBmp(const XCHAR* path) { return m_pOdbd ? m_pOdbd->preview(path) : nullptr; }

// The test of m_pCommon comes first in the expression, so without a library the answer is false
// and nothing is called; the other one-line forwards work the same way.
bool COdDbOpt::ExportDWF(KcDbDatabase* database, const XCHAR* path) {
  return m_pCommon && m_pCommon->exportDwf(database, path);
}

// An import fills the database like a read and so takes the read guards; without a library
// `result` is not written.
bool COdDbOpt::ImportDWF(KcDbDatabase* database, const XCHAR* path, unsigned long* result) {
  if (!m_pCommon) {
    return false;
  }
  KvReadGuards guards;
  return m_pCommon->importDwf(database, path, result);
}

bool COdDbOpt::ExportPdf(KcDbDatabase* database, const XCHAR* path, const KvPdfExportOptions& options) {
  return m_pCommon && m_pCommon->exportPdf(database, path, options);
}

bool COdDbOpt::getCustomSummaryInfo(const XCHAR* path, KvSummaryPairs& pairs) {
  if (!m_pCommon) {
    return false;
  }
  // Each key goes with an empty answer holder; only answered values replace the caller's.
  KvSummaryPairs asked;
  asked.reserve(pairs.size());
  for (const auto& pair : pairs) {
    asked.emplace_back(pair.first, CString());
  }
  // On failure the caller's pairs are untouched, since the library worked on the copy.
  if (!m_pCommon->getCustomSummaryInfo(path, asked)) {
    return false;
  }
  // Answers are matched by position, and both sizes are checked because the library could change
  // the length of `asked`. Values A and B with the answers empty and C end as A and C.
  for (std::size_t i = 0; i < pairs.size() && i < asked.size(); ++i) {
    if (!asked[i].second.IsEmpty()) {
      pairs[i].second = asked[i].second;
    }
  }
  return true;
}

bool COdDbOpt::setCustomSummaryInfo(const XCHAR* path, const KvSummaryPairs& pairs) {
  return m_pCommon && m_pCommon->setCustomSummaryInfo(path, pairs);
}

bool COdDbOpt::MTextTransformBy(KcDbMText* text, const KcGeMatrix3d& matrix) {
  return m_pCommon && m_pCommon->mtextTransformBy(text, matrix);
}

// Without a common part the result is a default-constructed matrix, so the caller cannot tell that
// no conversion took place.
KcGeMatrix3d COdDbOpt::GetOCSToWCSMatrix(const KcGeVector3d& normal) {
  KcGeMatrix3d matrix;
  if (m_pCommon) {
    m_pCommon->ocsToWcsMatrix(matrix, normal);
  }
  return matrix;
}

void COdDbOpt::ReleaseObject(void* object) {
  if (m_pCommon) {
    m_pCommon->releaseObject(object);
  }
}

bool COdDbOpt::customCall(int kind, void* argument, void* out) {
  return m_pCommon && m_pCommon->customCall(kind, argument, out);
}

// COdDbOptNew, COdDbOptNew2 ---------------------------------------------------------------------

namespace {
// The load result is ignored on purpose of the return value: what counts is whether an object is
// registered, so one registered without this load is used as well.
IOdbdNew* loadedNew() {
  IOdbdNew::AtuoLoadOdbd();
  return s_pOdbdNew;
}
IOdbdNew2* loadedNew2() {
  IOdbdNew2::AtuoLoadOdbd();
  return s_pOdbdNew2;
}
}  // namespace

// The base gets null, so the library of COdDbOpt stays out of play, and m_pCommon is set from this
// library instead. That assignment is what makes the inherited saves, exports and summary calls
// work here.
COdDbOptNew::COdDbOptNew() : COdDbOpt(nullptr), m_pNew(loadedNew()) { m_pCommon = m_pNew ? m_pNew->common() : nullptr; }

COdDbOptNew::~COdDbOptNew() = default;

Kcad::ErrorStatus COdDbOptNew::readDwgFile(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag,
                                           const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data,
                                           long length, bool lastFlag, const XCHAR* text) {
  if (!m_pNew) {
    return Kcad::eInvalidInput;
  }
  Kv::ErrObj().Clear();
  KvReadGuards guards;
  return m_pNew->read(database, path, shareMode, flag, password, content, data, length, lastFlag, text);
}

CBitmap* COdDbOptNew::GetPreviewBmp(const XCHAR* path) { return m_pNew ? m_pNew->preview(path) : nullptr; }

// `context` is kept as a bare pointer and handed to each read, so its owner must keep it valid for
// as long as this wrapper reads.
COdDbOptNew2::COdDbOptNew2(void* context) : COdDbOpt(nullptr), m_pNew2(loadedNew2()), m_pContext(context) {
  m_pCommon = m_pNew2 ? m_pNew2->common() : nullptr;
}

COdDbOptNew2::~COdDbOptNew2() = default;

Kcad::ErrorStatus COdDbOptNew2::readDwgFile(KcDbDatabase* database, const XCHAR* path, int shareMode, bool flag,
                                            const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data,
                                            long length, bool lastFlag, const XCHAR* text) {
  if (!m_pNew2) {
    return Kcad::eInvalidInput;
  }
  Kv::ErrObj().Clear();
  KvReadGuards guards;
  return m_pNew2->read(database, path, shareMode, flag, password, content, data, length, lastFlag, text, m_pContext);
}

// Takes the same steps as a drawing read: library test, cleared error object, then the guards
// around the call.
Kcad::ErrorStatus COdDbOptNew2::ImportPdf(KcDbDatabase* database, const XCHAR* path, int option) {
  if (!m_pNew2) {
    return Kcad::eInvalidInput;
  }
  Kv::ErrObj().Clear();
  KvReadGuards guards;
  return m_pNew2->importPdf(database, path, option);
}

bool COdDbOptNew2::getPdfProperties(const XCHAR* path, int* value) {
  return m_pNew2 && m_pNew2->pdfProperties(path, value);
}

CBitmap* COdDbOptNew2::GetPreviewBmp(const XCHAR* path) { return m_pNew2 ? m_pNew2->preview(path) : nullptr; }

// CKvFileOpt ------------------------------------------------------------------------------------

namespace {
// A status of its own, so callers of CKvFileOpt can tell a library that is not loaded from the
// eInvalidInput the other wrappers return.
constexpr Kcad::ErrorStatus kModuleNotLoaded = static_cast<Kcad::ErrorStatus>(3268);
}

// Nothing is loaded here: the library has to be loaded and its object registered before the
// wrapper is constructed.
CKvFileOpt::CKvFileOpt() : m_pFile(s_pKvFile) {}

CKvFileOpt::~CKvFileOpt() = default;

Kcad::ErrorStatus CKvFileOpt::readFile(KcDbDatabase* database, const XCHAR* path, const XCHAR* password,
                                       const std::uint8_t* data, long length) {
  if (!m_pFile) {
    Kv::ErrObj().Set2(u"KvFile50.dll 没有加载,不能执行打开操作");
    return kModuleNotLoaded;
  }
  Kv::ErrObj().Clear();
  Kcad::ErrorStatus result;
  {
    // The inner scope releases the guards before the error text is put together.
    KvReadGuards guards;
    result = m_pFile->read(database, path, password, data, length);
  }
  if (result != Kcad::eOk) {
    // A null path, possible when reading from `data`, is replaced because %s needs a string.
    Kv::ErrObj().Set1(u"打开文件%s错误，错误代码:%d", path ? path : u"", static_cast<int>(result));
  }
  return result;
}

Kcad::ErrorStatus CKvFileOpt::saveAs(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, int version,
                                     std::uint8_t** buffer, long* length, bool toMemory) {
  if (!m_pFile) {
    Kv::ErrObj().Set2(u"KvFile50.dll 没有加载,不能执行保存操作");
    return kModuleNotLoaded;
  }
  Kv::ErrObj().Clear();
  // `buffer`, `length` and `toMemory` go on unchecked; choosing between file and memory is left to
  // the library.
  const Kcad::ErrorStatus result = m_pFile->save(database, path, password, version, buffer, length, toMemory);
  if (result != Kcad::eOk) {
    Kv::ErrObj().Set1(u"保存文件%s错误，错误代码:%d", path ? path : u"", static_cast<int>(result));
  }
  return result;
}

bool CKvFileOpt::IsHavePassword(const XCHAR* path) { return m_pFile && m_pFile->hasPassword(path); }

CBitmap* CKvFileOpt::GetPreviewBmp(const XCHAR* path) { return m_pFile ? m_pFile->preview(path) : nullptr; }

// The container signature ------------------------------------------------------------------------

namespace {
// The file test reads this many bytes; the signature itself takes the first 22 of them.
constexpr long kSignatureBytes = 64;

bool hasSignature(const std::uint8_t* bytes) {
  static const char16_t kSignature[] = u"Tarvo File";
  // The count includes the terminating zero, so 11 units are compared and a longer name with the
  // same beginning does not match.
  for (std::size_t i = 0; i < sizeof(kSignature) / sizeof(kSignature[0]); ++i) {
    // Units are put together low byte first, so 0x54 0x00 gives 'T' whatever the machine's byte
    // order or the buffer's alignment.
    const char16_t unit = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (unit != kSignature[i]) {
      return false;
    }
  }
  return true;
}
}  // namespace

bool Kv::IsKvgFile(const std::uint8_t* bytes, long length) {
  // The null and length tests come before hasSignature, which reads without knowing the buffer's
  // size.
  return bytes && length > kSignatureBytes && hasSignature(bytes);
}

bool Kv::IsKvgFile(const CString& path) {
  CFile file;
  // Denying nothing to others lets the test run on a file another program holds open, as far as
  // that program's own sharing mode allows.
  if (path.IsEmpty() || !file.Open(path.GetString(), CFile::modeRead | CFile::shareDenyNone)) {
    return false;
  }
  std::uint8_t bytes[kSignatureBytes] = {};
  try {
    // A file shorter than the block is no container, even if its first bytes would match.
    if (file.Read(bytes, kSignatureBytes) < static_cast<UINT>(kSignatureBytes)) {
      return false;
    }
  } catch (...) {
    // CFile::Read reports errors by throwing; here an unreadable file simply counts as no
    // container, and the local CFile closes itself.
    return false;
  }
  return hasSignature(bytes);
}
