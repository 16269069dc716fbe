// The read driver and its read job.
#include "dwgbridge/KvReadOpt.h"

#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvDwfImport.h"
#include "dwgbridge/KvDwgFileIO.h"
#include "dwgbridge/KvOptDatabase.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvOutTimeControl.h"
#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxhost.h"

#include <set>

namespace {

const XCHAR* const kConversionTip = u"正在进行数据转换... ....";

//! Restores the handle switch on every way out of a read.
class KvEntHandleScope {
 public:
  // With `keep` true the switch stays as it stands and is not turned on; only `keep` false changes
  // it, to off. The old value is saved in both cases, so the destructor can write it back without
  // knowing which case applied.
  explicit KvEntHandleScope(bool keep) : m_saved(Kv::IsSupportEntHandle()) {
    if (!keep) {
      Kv::SetIsSupportEntHandle(false);
    }
  }
  ~KvEntHandleScope() { Kv::SetIsSupportEntHandle(m_saved); }
  KvEntHandleScope(const KvEntHandleScope&) = delete;
  KvEntHandleScope& operator=(const KvEntHandleScope&) = delete;

 private:
  bool m_saved;
};

// A null document means there is nobody to tell, as when a threaded task runs or the database has
// no document, and the call does nothing.
void showConversionTip(KvDocBase* document) {
  if (document) {
    document->GetInformationFace()->SetTipInfo(kConversionTip);
    document->GetInformationFace()->Notify();
  }
}

}  // namespace

KvReadDwfData::~KvReadDwfData() = default;

KvString::~KvString() = default;

// When the record gives no name the pointer is set back to null, whatever getName left in it, so
// that odString() answers an empty text.
KvGetString::KvGetString(const KcDbSymbolTableRecord& record) {
  if (record.getName(m_pText) != Kcad::eOk) {
    m_pText = nullptr;
  }
}

KvGetString::~KvGetString() = default;

KvDocBase* KvProgressDocumentOf(KcDbDatabase* database) {
  // The threaded case is tested before the database is asked for its document, so a read inside a
  // threaded task shows no progress and its transfer is built with whatever the application then
  // holds as current.
  if (!database || Kv::IsExecuteThreadedTasking()) {
    return nullptr;
  }
  KcApDocument* document = database->GetDocument();
  return document ? document->document() : nullptr;
}

// ---- read job --------------------------------------------------------------------------------------

KvFastReadContent::KvFastReadContent(OdDbDatabasePtr kitDatabase, KcDbDatabase* database, KvDocBase* document,
                                     const CString& folder, const XCHAR* downloadBase, KvOutTimeControl* timeOut)
    : m_kitDatabase(std::move(kitDatabase)),
      m_pTransfer(std::make_unique<KvOptDatabase>(m_kitDatabase.get(), database, document, folder, nullptr,
                                                  downloadBase, timeOut)) {}

KvFastReadContent::~KvFastReadContent() {
  // The transfer refers to the kit database: it goes first.
  m_pTransfer.reset();
  m_kitDatabase.release();
}

void KvFastReadContent::Release(std::unique_ptr<KvFastReadContent> job, std::int32_t content) {
  if ((content & KvReadContentBits::kReleaseOnWorker) == 0 || !job) {
    return;  // the job ends here, on the calling thread
  }
  // Shared so that the job still ends on this thread when no worker can be made.
  auto shared = std::make_shared<std::unique_ptr<KvFastReadContent>>(std::move(job));
  // The lambda holds its own share of the job, which keeps it alive after this function returns.
  // The result decides who ends it: true leaves that to the worker, false ends it here.
  if (!CKvDwg50App::instance().runReleaseWorker([shared] { shared->reset(); })) {
    shared->reset();
  }
}

// ---- read driver -------------------------------------------------------------------------------------

KvReadOpt::~KvReadOpt() = default;

// `folder` is written only when the path holds a separator: "C:/a/b.dwg" gives the folder of
// "C:\a\b.dwg", while a bare "b.dwg" leaves the caller's value. The replacement works on a copy,
// so `path` keeps its slashes.
bool KvReadOpt::CheckFilePath(CString& folder, CString& error, const CString& path) {
  CString copy = path;
  copy.Replace(u'/', u'\\');
  if (copy.IsEmpty()) {
    error = u"文件路径为空";
    return false;
  }
  if (copy.Find(u'\\') >= 0) {
    folder = KvBridgePaths::FolderOf(copy);
  }
  try {
    CFileStatus status;
    if (!CFile::GetStatus(copy.GetString(), status)) {
      error.Format(u"文件%s不存在", copy.GetString());
      return false;
    }
  } catch (...) {
    // An exception from the status query does not refuse the path: the check still answers true,
    // and opening the file decides.
    AfxOutputDebugString(u"CFile::GetStatus error");
  }
  return true;
}

bool KvReadOpt::ReadDwg(KcDbDatabase* database, const XCHAR* path, int shareMode, bool allowCPConversion,
                        const XCHAR* password, std::int32_t content, const std::uint8_t* image, long length,
                        bool partialLoad, const XCHAR* downloadBase, KvOutTimeControl* timeOut) {
  // Either the content bit or the parameter asks for a partial load; a clear bit does not cancel a
  // true parameter.
  if ((content & KvReadContentBits::kPartialLoad) != 0) {
    partialLoad = true;
  }
  const CString filePath = path ? path : u"";
  CString folder;
  if (image) {
    // A memory image skips the path check, so `path` may be null or empty here, and the transfer
    // gets this fixed folder.
    folder = u"C:\\";
  } else if (!CheckFilePath(folder, m_error, filePath)) {
    return false;
  }
  KvDocBase* document = KvProgressDocumentOf(database);
  CKvDwg50AppSetDoc documentScope(document);

  OdDbDatabasePtr kitDatabase;
  if (!KvDwgReadFile(filePath, document, kitDatabase, m_error, shareMode, allowCPConversion, password, image, length,
                     partialLoad)) {
    return false;
  }
  // The time limit is tested before the database is cleared, so running out of time here still
  // leaves its content alone.
  if (timeOut && timeOut->isOutTime()) {
    m_error = u"打开文件超时";
    return false;
  }
  // The file has been read: only now may a shown drawing make way for it.
  database->GetImp()->ClearForIncomingRead();
  std::set<CString> loadedFiles;
  // The set starts with the drawing itself, in lower case so that the case of the path does not
  // matter; an image has no file to name and starts it empty.
  if (!image) {
    CString lower = filePath;
    lower.MakeLower();
    loadedFiles.insert(lower);
  }
  auto job = std::make_unique<KvFastReadContent>(kitDatabase, database, CKvDwg50App::instance().currentDocument(),
                                                 folder, downloadBase, timeOut);
  // The job holds its own reference. Dropping this one leaves the kit database to end with the
  // job, on the worker if one is used, instead of at the return from this function.
  kitDatabase.release();
  showConversionTip(CKvDwg50App::instance().currentDocument());
  bool transferred = false;
  {
    // The inner block puts the handle switch back before the job is released.
    KvEntHandleScope handles((content & KvReadContentBits::kKeepHandles) != 0);
    transferred = job->transfer().Od2Kc(loadedFiles, content);
    CKvDwg50App::instance().resetStatus();
    if (!transferred) {
      // The text is copied now because the transfer that owns it goes with the job below.
      m_error = job->transfer().errorText();
    }
  }
  KvFastReadContent::Release(std::move(job), content);
  return transferred;
}

bool KvReadOpt::ReadDwf(const XCHAR* path, KcDbDatabase* database, unsigned long* background) {
  const CString filePath = path ? path : u"";
  CString folder;
  if (!CheckFilePath(folder, m_error, filePath)) {
    return false;
  }
  CKvDwg50AppSetDoc documentScope(KvProgressDocumentOf(database));
  const OdUInt32* palette = nullptr;
  unsigned long colour = 0;
  OdDbDatabasePtr kitDatabase = ImportDwfToOdDatabase(filePath, &palette, &colour);
  // The colour is handed out before the import is checked, so a failed import also writes it: 0
  // unless the importer set another.
  if (background) {
    *background = colour;
  }
  if (kitDatabase.isNull()) {
    m_error = u"导入dwf文件失败..";
    CKvDwg50App::instance().resetStatus();
    return false;
  }
  std::set<CString> loadedFiles;
  CString lower = filePath;
  lower.MakeLower();
  loadedFiles.insert(lower);
  // Declared before the transfer, which gets its address, so that it outlives it.
  KvReadDwfData dwfData(static_cast<std::uint32_t>(colour));
  bool transferred = false;
  {
    // The block ends the transfer before `kitDatabase`, which it refers to, goes at the return.
    // Both end on the calling thread.
    KvOptDatabase transfer(kitDatabase.get(), database, CKvDwg50App::instance().currentDocument(), folder, &dwfData,
                           nullptr, nullptr);
    showConversionTip(CKvDwg50App::instance().currentDocument());
    // This call has no content parameter; the bits come from the current program switches.
    transferred = transfer.Od2Kc(loadedFiles, ArxData::current()->switches().m_nReadContent);
    CKvDwg50App::instance().resetStatus();
    if (!transferred) {
      m_error = transfer.errorText();
    }
  }
  return transferred;
}
