// The facade's drawing-file members: the reader chosen by extension, the common save with its
// numbered backups, the document's state and the file helpers.
#include "control/api/TarvoFileApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDocumentFiles_p.h"
#include "control/api/TarvoFilePlatform_p.h"
#include "control/api/TarvoPictureFile_p.h"
#include "control/api/TarvoText_p.h"
#include "control/window/KvDrawImage.h"
#include "control/window/KvWebFiles.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"

#include "base/KvBaseDll.h"
#include "base/KvDebug.h"
#include "base/KvError.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxfile.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr KcDb::KcDbDwgVersion kLibraryDefaultVersion = 409;

void debugAt(const char* file, int line, const CString& text) {
  Kv::BugObj().OutInfoBegin(u"File:%s,Line:%d", KvDebug::ProcFilePath(file).GetString(), line);
  Kv::BugObj().OutInfoEndNoFormat(text.GetString());
}

bool isOneOf(const CString& extension, std::initializer_list<const XCHAR*> names) {
  return std::any_of(names.begin(), names.end(), [&](const XCHAR* name) { return extension.CompareNoCase(name) == 0; });
}

TarvoDrawingRead::Kind kindOf(const CString& path) {
  CString extension = TarvoDocumentFiles::ExtensionOf(path);
  if (extension.IsEmpty() && !path.IsEmpty() && KvT::IsDwfFile(path)) {
    extension = u"dwf";
  }
  if (extension.CompareNoCase(u"dwf") == 0) {
    return TarvoDrawingRead::Kind::kDwf;
  }
  return isOneOf(extension, {u"bmp", u"jpg", u"png"}) ? TarvoDrawingRead::Kind::kImage
                                                      : TarvoDrawingRead::Kind::kDrawing;
}

bool fileExists(const CString& path) { return Kv::IsFileExist(path.GetString(), false); }

// "<path><n>.bak" with the first n from 1 whose file does not exist.
CString backupNameFor(const CString& path) {
  CString name;
  for (int n = 1;; ++n) {
    name.Format(u"%s%d.bak", path.GetString(), n);
    if (!fileExists(name)) {
      return name;
    }
  }
}

// The name the new drawing is written under beside the old file: same folder, same extension (the
// writer chooses the format by it), a marker the user's own files do not carry.
CString siblingTempName(const CString& path) {
  const CString extension = TarvoDocumentFiles::ExtensionOf(path);
  const CString stem = extension.IsEmpty() ? path : path.Left(path.GetLength() - extension.GetLength() - 1);
  CString name;
  for (int n = 1;; ++n) {
    name.Format(u"%s.~kvsave%d~%s%s", stem.GetString(), n, extension.IsEmpty() ? u"" : u".", extension.GetString());
    if (!fileExists(name)) {
      return name;
    }
  }
}

bool moveFile(const CString& from, const CString& to) {
  try {
    CFile::Rename(from.GetString(), to.GetString());
    return true;
  } catch (const CException&) {
    Kv::BugObj().OutInfoEndNoFormat(u"CFile::Rename failed");
    return false;
  }
}

void removeFile(const CString& path) {
  try {
    CFile::Remove(path.GetString());
  } catch (const CException&) {
  }
}

// Saving over the document's own file: the drawing goes to a file beside it first and takes the old
// file's place only once it is whole; the old file becomes the backup when asked. On any failure the
// old file, the backups and the document's name and modified flag are as before.
int saveOverOwnFile(COcxDlg* control, KvDocArx* doc, const CString& path, int option, bool ownFormat,
                    int (*write)(COcxDlg*, const TarvoDrawingWrite&)) {
  KcDbDatabaseImp* imp = doc->DataBase()->GetImp();
  const bool wasModified = imp->IsModifyed();
  TarvoDrawingWrite request;
  request.path = siblingTempName(path);
  request.option = option;
  request.ownFormat = ownFormat;
  const int written = write(control, request);
  doc->SetFileName(path);
  if (written == 0 || !fileExists(request.path)) {
    removeFile(request.path);
    imp->SetModifyed(wasModified);
    return 0;
  }
  CString backup;
  if (Tarvo52::Data().m_autoBakFile && fileExists(path)) {
    backup = backupNameFor(path);
    if (!moveFile(path, backup)) {
      backup.Empty();
    }
  }
  if (!TarvoFilePlatform::ReplaceFile(request.path, path)) {
    if (!backup.IsEmpty()) {
      moveFile(backup, path);
    }
    removeFile(request.path);
    imp->SetModifyed(wasModified);
    return 0;
  }
  if (!backup.IsEmpty()) {
    TarvoFilePlatform::SetHidden(backup);
  }
  return 1;
}

int saveDocumentFile(COcxDlg* control, const CString& path, const XCHAR* password, int version, unsigned char** outData,
                     long* outLength, int option, bool ownFormat) {
  debugAt(__FILE__, __LINE__, u"Save");
  debugAt(__FILE__, __LINE__, path);
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  if (doc == nullptr || doc->DataBase() == nullptr) {
    return 0;
  }
  TarvoDrawingWrite request;
  request.path = path;
  request.password = password;
  request.version = version;
  request.option = option;
  request.ownFormat = ownFormat;
  if (!path.IsEmpty() || (outData != nullptr && outLength != nullptr)) {
    request.outData = path.IsEmpty() ? outData : nullptr;
    request.outLength = path.IsEmpty() ? outLength : nullptr;
    return TarvoDocumentFiles::Write(control, request);
  }
  const CString own = doc->FileName();
  if (own.IsEmpty() || KvWebFiles::IsWebPath(own, true)) {
    return 0;
  }
  return saveOverOwnFile(control, doc, own, option, ownFormat, &TarvoDocumentFiles::Write);
}

KcDbDatabaseImp* databaseImpOf(COcxDlg* control) {
  KcDbDatabase* database = TarvoApiDocs::DatabaseOf(TarvoApiDocs::ControlOrActive(control));
  return database != nullptr ? database->GetImp() : nullptr;
}

}  // namespace

int TarvoFileApi::ReadDwg(COcxDlg* control, const wchar_t* path, bool readOnly, int readContent,
                          const wchar_t* password, unsigned char* data, long length, const wchar_t* webFolder,
                          bool partialLoad, unsigned long timeOut) {
  TarvoDrawingRead request;
  request.path = TarvoText::FromWide(path);
  debugAt(__FILE__, __LINE__, u"ReadDwg");
  debugAt(__FILE__, __LINE__, request.path);
  request.kind = kindOf(request.path);
  const CString passwordText = TarvoText::FromWide(password);
  const CString webFolderText = TarvoText::FromWide(webFolder);
  if (request.kind == TarvoDrawingRead::Kind::kDwf) {
    request.content = TarvoDocumentFiles::kReadAll;
  } else if (request.kind == TarvoDrawingRead::Kind::kDrawing) {
    request.readOnly = readOnly;
    request.content = readContent;
    request.password = password != nullptr ? passwordText.GetString() : nullptr;
    request.data = data;
    request.length = length;
    request.webFolder = webFolder != nullptr ? webFolderText.GetString() : nullptr;
    request.partialLoad = partialLoad;
    request.timeOut = timeOut;
  }
  Kv::ErrObj().Set2(u"");
  const int read = TarvoDocumentFiles::Read(control, request);
  if (read != 0) {
    Kv::BugObj().OutInfoEndNoFormat(u"Read Ok");
  } else {
    Kv::BugObj().OutInfoEnd(u"Read Failed %s", Kv::ErrObj().Get().GetString());
  }
  return read;
}

int TarvoFileApi::ReadKvg(COcxDlg* control, const wchar_t* path, const wchar_t* password, unsigned char* data,
                          long length) {
  TarvoDrawingRead request;
  request.path = TarvoText::FromWide(path);
  debugAt(__FILE__, __LINE__, u"ReadKvg");
  debugAt(__FILE__, __LINE__, request.path);
  const CString passwordText = TarvoText::FromWide(password);
  request.content = TarvoDocumentFiles::kReadAll;
  request.password = password != nullptr ? passwordText.GetString() : nullptr;
  request.data = data;
  request.length = length;
  request.ownFormat = true;
  return TarvoDocumentFiles::Read(control, request);
}

int TarvoFileApi::ImportDwf(COcxDlg* control, const wchar_t* path) {
  TarvoDrawingRead request;
  request.kind = TarvoDrawingRead::Kind::kDwf;
  request.path = TarvoText::FromWide(path);
  request.content = TarvoDocumentFiles::kReadAll;
  return TarvoDocumentFiles::Read(control, request);
}

int TarvoFileApi::ImportPdf(COcxDlg* control, const wchar_t* path, int pageOption) {
  TarvoDrawingRead request;
  request.kind = TarvoDrawingRead::Kind::kPdf;
  request.path = TarvoText::FromWide(path);
  request.content = TarvoDocumentFiles::kReadAll;
  request.pdfPage = pageOption;
  return TarvoDocumentFiles::Read(control, request);
}

int TarvoFileApi::MyReadDxfFile(COcxDlg* control, const wchar_t* path) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  if (doc == nullptr || doc->DataBase() == nullptr) {
    return 0;
  }
  const CString file = TarvoText::FromWide(path);
  const bool read = doc->DataBase()->GetImp()->MyReadDxfFile(file.GetString()) == Kcad::eOk;
  if (!read) {
    Kv::ErrObj().Set1(u"读取文件%s失败", file.GetString());
  }
  TarvoDocumentFiles::ShowReadDrawing(doc);
  return read ? 1 : 0;
}

int TarvoFileApi::SaveDwg(COcxDlg* control, const wchar_t* path, const wchar_t* password, KcDb::KcDbDwgVersion version,
                          unsigned char** outData, long* outLength) {
  if (version == kLibraryDefaultVersion) {
    version = Kv::defaultDwgVersion();
  }
  const CString passwordText = TarvoText::FromWide(password);
  return saveDocumentFile(control, TarvoText::FromWide(path), password ? passwordText.GetString() : nullptr, version,
                          outData, outLength, 0, false);
}

int TarvoFileApi::SaveKvg(COcxDlg* control, const wchar_t* path, const wchar_t* password, int kvgVersion, int option,
                          unsigned char** outData, long* outLength) {
  const CString passwordText = TarvoText::FromWide(password);
  return saveDocumentFile(control, TarvoText::FromWide(path), password ? passwordText.GetString() : nullptr, kvgVersion,
                          outData, outLength, option, true);
}

int TarvoFileApi::ExprotDwf(COcxDlg* control, const wchar_t* path) {
  return COdDbOpt().ExportDWF(TarvoApiDocs::DatabaseOf(control), TarvoText::FromWide(path).GetString()) ? 1 : 0;
}

bool TarvoFileApi::SavePartDwg(COcxDlg* control, KcGePoint3d corner1, KcGePoint3d corner2, const wchar_t* path) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  if (doc == nullptr || doc->DataBase() == nullptr) {
    return false;
  }
  const double x1 = std::min(corner1.x, corner2.x), x2 = std::max(corner1.x, corner2.x);
  const double y1 = std::min(corner1.y, corner2.y), y2 = std::max(corner1.y, corner2.y);
  std::vector<KcDbObjectId> ids;
  std::unique_ptr<SpaceDataForGet> found(KvDisplay::GetFastSelectData(x1, y1, x2, y2, doc->DisplayHandle(), 2, true));
  for (SpaceData::stuGraphUnit* unit = found ? found->Data : nullptr; unit != nullptr; unit = unit->m_pNext) {
    KcDbObjectId id;
    id.setFromOldId(unit->m_nOldId);
    ids.push_back(id);
  }
  found.reset();
  return Kv::SavePartDwg(doc->DataBase(), ids, TarvoText::FromWide(path));
}

int TarvoFileApi::MyWriteDxfFile(COcxDlg* control, const wchar_t* path) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  if (doc == nullptr || doc->DataBase() == nullptr) {
    return 0;
  }
  auto writeDxf = [](COcxDlg* owner, const TarvoDrawingWrite& request) {
    KcDbDatabase* database = TarvoApiDocs::DatabaseOf(owner);
    return database != nullptr && database->GetImp()->MyWriteDxfFile(request.path.GetString()) == Kcad::eOk ? 1 : 0;
  };
  const CString file = TarvoText::FromWide(path);
  if (!file.IsEmpty()) {
    TarvoDrawingWrite request;
    request.path = file;
    return writeDxf(control, request);
  }
  const CString own = doc->FileName();
  if (own.IsEmpty() || KvWebFiles::IsWebPath(own, true)) {
    return 0;
  }
  return saveOverOwnFile(control, doc, own, 0, false, writeDxf);
}

bool TarvoFileApi::getPdfProperties(const wchar_t* path, int& pageCount) {
  return COdDbOptNew2(nullptr).getPdfProperties(TarvoText::FromWide(path).GetString(), &pageCount);
}

KcDbDatabase* TarvoFileApi::GetDatabase(COcxDlg* control) { return TarvoApiDocs::DatabaseOf(control); }

KvDocArx* TarvoFileApi::GetDoc(COcxDlg* control) { return TarvoApiDocs::DocumentOf(control); }

COcxDlg* TarvoFileApi::GetOcxHandleFormDatabase(KcDbDatabase* database) {
  KcApDocument* document = database != nullptr ? database->GetDocument() : nullptr;
  KvDocArx* doc = document != nullptr ? document->document() : nullptr;
  return doc != nullptr ? TarvoCallbacks::ControlOf(doc) : nullptr;
}

void TarvoFileApi::ClearAllData(COcxDlg* control) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  if (doc == nullptr || doc->DataBase() == nullptr) {
    return;
  }
  doc->DataBase()->GetImp()->ReInit();
  Kv::BulidSpaceData(doc->KcApDoc(), KcDbObjectId(), -1.0, true);
}

bool TarvoFileApi::IsModifyed(COcxDlg* control) {
  const KcDbDatabaseImp* imp = databaseImpOf(control);
  return imp != nullptr && imp->IsModifyed();
}

void TarvoFileApi::SetIsModifyed(bool modified, COcxDlg* control) {
  if (KcDbDatabaseImp* imp = databaseImpOf(control)) {
    imp->SetModifyed(modified);
  }
}

bool TarvoFileApi::SetIsAutoBakFile(bool on) { return std::exchange(Tarvo52::Data().m_autoBakFile, on); }

void TarvoFileApi::SetPartialLoad(bool on) { Tarvo52::Data().m_partialLoad = on; }

void TarvoFileApi::SetUseNewTeigha(bool on) { Kv::SetUseNewTeigha(on); }

void TarvoFileApi::SetAppCodePage(unsigned codePage) { Kv::SetAppCodePage(codePage); }

bool TarvoFileApi::IsDefinePassword(const wchar_t* path) {
  return CKvFileOpt().IsHavePassword(TarvoText::FromWide(path).GetString());
}

bool TarvoFileApi::ShowPasswordDialog(CString& password) { return TarvoFilePlatform::AskPassword(password); }

CBitmap* TarvoFileApi::GetPreviewBmp(const wchar_t* path) {
  const CString file = TarvoText::FromWide(path);
  const CString extension = TarvoDocumentFiles::ExtensionOf(file);
  if (extension.CompareNoCase(u"kvg") == 0) {
    return CKvFileOpt().GetPreviewBmp(file.GetString());
  }
  if (extension.CompareNoCase(u"dwg") == 0) {
    return COdDbOpt().GetPreviewBmp(file.GetString());
  }
  return nullptr;
}

CString TarvoFileApi::GetPreviewBmpFile(const wchar_t* path) {
  CBitmap* preview = GetPreviewBmp(path);
  if (preview == nullptr) {
    return CString();
  }
  const CString file = GetTmpFileName(L"bmp");
  if (!TarvoPictureFile::SaveAndDeleteBitmap(preview, file)) {
    removeFile(file);
    return CString();
  }
  return file;
}

std::string TarvoFileApi::ReadTextFile(CString name) {
  if (name.IsEmpty()) {
    return std::string();
  }
  try {
    CFile file(name.GetString(), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary);
    const ULONGLONG size = file.GetLength();
    std::string bytes(static_cast<size_t>(size), '\0');
    const UINT read = size > 0 ? file.Read(bytes.data(), static_cast<UINT>(size)) : 0;
    bytes.resize(read);
    // The text ends at its first zero byte.
    return std::string(bytes.c_str());
  } catch (const CException&) {
    return std::string();
  }
}

std::string TarvoFileApi::ReadTextFile(std::string name) {
  return ReadTextFile(afx::ToWide(name.c_str(), static_cast<int>(name.size()), CP_ACP));
}

bool TarvoFileApi::WriteTextFile(CString name, std::string bytes) {
  try {
    CFile file(name.GetString(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    if (!bytes.empty()) {
      file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    return true;
  } catch (const CException&) {
    return false;
  }
}

CString TarvoFileApi::GetTmpFileName(const wchar_t* extension) {
  const CString text = TarvoText::FromWide(extension);
  return KvWebFiles::MakeUniqueTmpFileName(extension != nullptr ? text.GetString() : nullptr);
}

int TarvoFileApi::GetImageSize(CString path, int& width, int& height) {
  unsigned w = 0, h = 0;
  if (!KvDrawImage::ImagePixelSize(path, w, h)) {
    width = height = 10;
    return 0;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return 1;
}

void TarvoFileApi::AddDwgFileSearchPath(CString folder) { Kv::AddDwgFileSearchPath(std::move(folder)); }

void TarvoFileApi::ClearDwgFileSearchPath() { Kv::ClearDwgFileSearchPath(); }

CString TarvoFileApi::FindDwgFilePath(CString path) { return Kv::FindDwgFilePath(std::move(path)); }
