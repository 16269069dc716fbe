// The bridge's application object: the kit's start and end, its file and font searches, the read
// override and the progress meter on the current document's status face.
#include "dwgbridge/CKvDwg50App.h"

#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvBridgePlatform_p.h"
#include "dwgbridge/export/KvPdfExporter.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/fonts/KvShxFilesManage.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxhost.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdError.h"
#include "kit/OdRxDynamicLinker.h"
#include "kit/OdRxInit.h"
#include "kit/OdThumbnailImage.h"

#include <atomic>
#include <cmath>
#include <new>

namespace {

void ignoreAssert(const char*, const char*, int) {}
void ignoreTrace(const OdChar*) {}

//! The kit modules the bridge links statically, in the order the kit is given them.
const char16_t* const kStaticModules[] = {
    u"ModelerGeometry",  u"RasterProcessor",   u"RecomputeDimBlock",         u"TD_DwfUnderlay",
    u"ExFieldEvaluator", u"PlotStyleServices", u"PlotSettingsValidator.drx", u"TD_PdfExport",
    u"WinBitmap.txv",    u"TD_Dwf7Import",     u"RxRasterServices",          u"TD_Dwf7Export",
};

//! The process-wide font-replacement map of OdaErrorRelpeceFontFix.
std::map<CString, CString>& fontReplacements() {
  static std::map<CString, CString> map;
  return map;
}

CString toCString(const OdString& text) { return CString(text.c_str()); }

//! The wait cursor of the current application (when there is one) for the length of a read.
class KvReadWaitCursor {
 public:
  KvReadWaitCursor() : m_pApp(AfxGetApp()) {
    if (m_pApp) {
      m_pApp->BeginWaitCursor();
    }
  }
  ~KvReadWaitCursor() {
    if (m_pApp) {
      m_pApp->EndWaitCursor();
    }
  }
  KvReadWaitCursor(const KvReadWaitCursor&) = delete;
  KvReadWaitCursor& operator=(const KvReadWaitCursor&) = delete;

 private:
  CWinApp* m_pApp;
};

}  // namespace

// ---- application object ------------------------------------------------------------------------

CKvDwg50App::CKvDwg50App() : m_host(*this), m_meter(*this) {}

CKvDwg50App::~CKvDwg50App() { ExitInstance(); }

CKvDwg50App& CKvDwg50App::instance() {
  static CKvDwg50App app;
  return app;
}

bool CKvDwg50App::InitInstance() {
  if (m_initialized) {
    return true;
  }
  try {
    odSetAssertFunc(&ignoreAssert);
    odSetTraceFunc(&ignoreTrace);
    KvRegisterExportModules();
    OdArray<OdString> modules;
    for (const char16_t* name : kStaticModules) {
      modules.append(OdString(name));
    }
    odrxEnableStaticModules(modules);
    odrxInitialize(&m_system);
    odrxDynamicLinker()->loadModule(u"PlotSettingsValidator.drx", true);
    odrxServiceDictionary()->putAt(u"OdCrypt", OdRxObjectPtr(new OdWinNTCrypt).get());
  } catch (...) {
    return false;
  }
  m_initialized = true;
  return true;
}

void CKvDwg50App::ExitInstance() {
  joinWorkers();
  if (!m_initialized) {
    return;
  }
  m_initialized = false;
  try {
    odrxServiceDictionary()->remove(u"OdCrypt");
    odrxUninitialize();
  } catch (const OdError&) {
    // The kit stays up; nothing else can be done at unload.
  }
}

OdDbDatabasePtr CKvDwg50App::readDrawing(KvDocBase* document, const CString& path, const std::uint8_t* image,
                                         long length, int shareMode, bool allowCPConversion, bool partialLoad,
                                         const OdString& password, CString& message) {
  setCurrentDocument(document);
  try {
    KvReadWaitCursor waitCursor;
    if (image) {
      OdSmartPtr<OdMemoryStream> stream = OdMemoryStream::createNew(2048);
      if (stream.isNull()) {
        message = u"分配内存失败...";
        return OdDbDatabasePtr();
      }
      if (length > 0) {
        stream->putBytes(image, static_cast<OdUInt32>(length));
      }
      stream->rewind();
      return m_host.readFile(stream.get(), allowCPConversion, partialLoad, password);
    }
    return m_host.readFile(KvBridgePaths::KitPath(path), allowCPConversion, partialLoad,
                           static_cast<OdSys::FileShareMode>(shareMode), password);
  } catch (const OdError& error) {
    if (error.code() == eDecryptionError) {
      message = u"password-protected drawings are not supported";
    } else if (error.code() != eUserBreak) {
      message = toCString(error.description());
    }
  }
  return OdDbDatabasePtr();
}

void CKvDwg50App::resetStatus() {
  if (m_pDocument) {
    m_pDocument->GetInformationFace()->RetSet();
    m_pDocument->GetInformationFace()->Notify();
  }
  m_progressText.Empty();
  m_tipText.Empty();
}

void CKvDwg50App::showTip(const CString& tip) {
  if (!m_pDocument || m_tipText == tip) {
    return;
  }
  m_pDocument->GetInformationFace()->SetTipInfo(tip);
  m_pDocument->GetInformationFace()->Notify();
  m_tipText = tip;
}

CString CKvDwg50App::libraryFolder() { return KvBridgePaths::FolderOf(KvBridgePlatform::LibraryFilePath()); }

bool CKvDwg50App::runReleaseWorker(std::function<void()> job) {
  std::lock_guard<std::mutex> lock(m_workerLock);
  try {
    m_workers.emplace_back([job = std::move(job)] {
      KvBridgePlatform::LowerCurrentThreadPriority();
      try {
        job();
      } catch (const std::bad_alloc&) {
        // Out of memory while releasing: what was not freed stays; the thread must not end the process.
      }
    });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void CKvDwg50App::joinWorkers() {
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(m_workerLock);
    workers.swap(m_workers);
  }
  for (std::thread& worker : workers) {
    if (worker.joinable()) {
      worker.join();
    }
  }
}

// ---- host services -------------------------------------------------------------------------------

namespace {

//! What kind of font a request is, and the name it is looked for under.
struct FontRequest {
  CString name;
  bool shapeFont = false;
};

bool isKnownFontExtension(const CString& extension) {
  return extension == u".SHX" || extension == u".PAT" || extension == u".TTF" || extension == u".TTC" ||
         extension == u".OTF";
}

FontRequest fontRequest(const CString& asked, OdDbHostAppServices::FindFileHint hint) {
  FontRequest request{asked, hint == OdDbHostAppServices::kFontFile || hint == OdDbHostAppServices::kCompiledShapeFile};
  const CString extension = KvBridgePaths::UpperExtension4(asked);
  if (extension == u".SHX") {
    request.shapeFont = true;
  } else if (extension == u".TTF") {
    request.shapeFont = false;
  }
  if (hint == OdDbHostAppServices::kTextureMapFile) {
    request.name = KvBridgePaths::FileNameOf(asked);
  } else if (!isKnownFontExtension(extension)) {
    request.name += u".shx";
    request.shapeFont = true;
  }
  return request;
}

}  // namespace

OdString KvBridgeHostServices::findFile(const OdString& odName, OdDbDatabase* db, FindFileHint hint) {
  const OdString own = ExHostAppServices::findFile(odName, db, hint);
  if (!own.isEmpty()) {
    return own;
  }
  OdRxSystemServices* system = m_app.systemServices();
  auto canOpen = [system](const CString& path) {
    return !path.IsEmpty() && system->accessFile(KvBridgePaths::KitPath(path), OdSys::kFileRead);
  };
  const CString name = KvBridgePaths::ProgramPath(odName);
  if (KvBridgePaths::UpperExtension4(name) == u".DWG") {
    const CString file = KvBridgePaths::FileNameOf(name);
    for (const CString& folder : m_app.searchFolders()) {
      const CString path = KvBridgePaths::JoinInFolder(folder, file);
      if (canOpen(path)) {
        return KvBridgePaths::KitPath(path);
      }
    }
  }
  if (hint < kFontFile || hint > kTextureMapFile || hint == kXRefDrawing || hint == kDRXApplication ||
      hint == kUnderlayFile) {
    return own;
  }
  const FontRequest request = fontRequest(name, hint);
  const CString shxFolder = CKvDwg50App::libraryFolder() + u"\\Shx";
  const CString replacement = OdaErrorRelpeceFontFix::Lookup(request.name);
  std::vector<CString> candidates;
  if (!replacement.IsEmpty()) {
    const CString replacedFolder = KvBridgePaths::JoinInFolder(shxFolder, replacement);
    if (!replacedFolder.IsEmpty()) {
      candidates.push_back(KvBridgePaths::JoinInFolder(replacedFolder, request.name));
    }
    candidates.push_back(KvBridgePaths::JoinInFolder(shxFolder, request.name));
  } else {
    candidates.push_back(KvBridgePaths::JoinInFolder(shxFolder, request.name));
    if (KvBridgePaths::StaysInFolder(request.name)) {
      candidates.push_back(Kv::getExtShxPath(request.name));
    }
  }
  for (const CString& path : candidates) {
    if (canOpen(path)) {
      return KvBridgePaths::KitPath(path);
    }
  }
  if (hint == kTextureMapFile) {
    return own;
  }
  CString text;
  text.Format(u"没有找shx字体文件:%s", request.name.GetString());
  AfxOutputDebugString(text);
  return request.shapeFont ? KvBridgePaths::KitPath(shxFolder + u"\\hztxt.shx") : own;
}

OdString KvBridgeHostServices::getSubstituteFont(const OdString& font, OdFontType type) {
  if (type == kFontTypeTrueType && font.iCompare(u"STFangsong") == 0) {
    return u"simsun.ttf";
  }
  if (type == kFontTypeBig) {
    return u"hztxt.shx";
  }
  if (type == kFontTypeShx) {
    return u"txt.shx";
  }
  return ExHostAppServices::getSubstituteFont(font, type);
}

OdDbHostAppProgressMeter* KvBridgeHostServices::newProgressMeter() { return m_app.progressMeter(); }

void KvBridgeHostServices::releaseProgressMeter(OdDbHostAppProgressMeter* meter) {
  // The application's own meter lives as long as the application.
  if (meter != m_app.progressMeter()) {
    ExHostAppServices::releaseProgressMeter(meter);
  }
}

// ---- progress meter ------------------------------------------------------------------------------

void KvBridgeProgressMeter::start(const OdString&) {
  if (KvDocBase* document = m_app.currentDocument()) {
    document->GetInformationFace()->SetProgressBarPos(0);
  }
  m_app.m_progressText.Empty();
}

void KvBridgeProgressMeter::stop() {
  if (KvDocBase* document = m_app.currentDocument()) {
    document->GetInformationFace()->RetSet();
  }
  m_app.m_progressText.Empty();
}

void KvBridgeProgressMeter::setLimit(int count) {
  KvDocBase* document = m_app.currentDocument();
  if (!document) {
    return;
  }
  m_app.m_progressText.Empty();
  m_app.m_nProgressRange = CKvDwg50App::kProgressRange;
  if (count <= 0) {
    m_app.m_fProgressStep = 1.0f;
    m_app.m_nProgressRange = 1;
  } else if (count < CKvDwg50App::kProgressRange) {
    m_app.m_fProgressStep = 1.0f;
    m_app.m_nProgressRange = count;
  } else {
    m_app.m_fProgressStep = static_cast<float>(CKvDwg50App::kProgressRange) / static_cast<float>(count);
  }
  if (!(m_app.m_fProgressStep > 0.0f)) {
    m_app.m_fProgressStep = 1.0f;
  }
  m_app.m_nProgressCount = 0;
  CInformationFace* face = document->GetInformationFace();
  face->ShowProgressBar(true);
  face->SetProgressBarRange(m_app.m_nProgressRange);
  face->Notify();
}

void KvBridgeProgressMeter::meterProgress() {
  KvDocBase* document = m_app.currentDocument();
  if (!document) {
    return;
  }
  ++m_app.m_nProgressCount;
  const int position = static_cast<int>(m_app.m_fProgressStep * static_cast<float>(m_app.m_nProgressCount));
  CInformationFace* face = document->GetInformationFace();
  if (position == face->GetProgressBarPos()) {
    return;
  }
  face->SetProgressBarPos(position < m_app.m_nProgressRange ? position : m_app.m_nProgressRange);
  face->Notify();
  KvBridgePlatform::PumpPaintMessages();
}

// ---- scoped helpers ------------------------------------------------------------------------------

CKvDwg50AppSetDoc::CKvDwg50AppSetDoc(KvDocBase* document) : m_pPrevious(CKvDwg50App::instance().currentDocument()) {
  CKvDwg50App::instance().setCurrentDocument(Kv::IsExecuteThreadedTasking() ? nullptr : document);
}

CKvDwg50AppSetDoc::~CKvDwg50AppSetDoc() {
  CKvDwg50App& app = CKvDwg50App::instance();
  app.resetStatus();
  app.setCurrentDocument(m_pPrevious);
}

CKvDwg50AppSearchDir::CKvDwg50AppSearchDir(std::vector<CString> folders) {
  CKvDwg50App::instance().setSearchFolders(std::move(folders));
}

CKvDwg50AppSearchDir::~CKvDwg50AppSearchDir() { CKvDwg50App::instance().setSearchFolders({}); }

OdaErrorRelpeceFontFix::~OdaErrorRelpeceFontFix() { fontReplacements().clear(); }

void OdaErrorRelpeceFontFix::AddReplace(const CString& name, const CString& replacement) {
  CString key = name;
  key.MakeLower();
  fontReplacements().emplace(key, replacement);
}

CString OdaErrorRelpeceFontFix::Lookup(const CString& name) {
  CString key = name;
  key.MakeLower();
  const auto found = fontReplacements().find(key);
  return found == fontReplacements().end() ? CString() : found->second;
}
