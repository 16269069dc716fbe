// CKvDwg50App: the bridge library's one application object over the kit. It brings the kit up and
// down, is the kit's system services, host-application services and progress meter, answers the kit's
// file and font searches with the system's folder rules, routes progress to the status face of the
// document being read or written, and keeps the per-operation settings (current document, extra
// search folders, font replacements) with their scoped helpers.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afx.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdRxSystemServices.h"
#include "kit/OdStaticRxObject.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CKvDwg50App;
class KvDocBase;

//! The kit's host services as the bridge answers them (file search, font substitution, one meter).
class KVDWG52_API KvBridgeHostServices : public ExHostAppServices {
 public:
  explicit KvBridgeHostServices(CKvDwg50App& app) : m_app(app) {}
  OdString findFile(const OdString& name, OdDbDatabase* db = nullptr, FindFileHint hint = kDefault) override;
  OdString getSubstituteFont(const OdString& font, OdFontType type) override;
  OdDbHostAppProgressMeter* newProgressMeter() override;
  void releaseProgressMeter(OdDbHostAppProgressMeter* meter) override;

 private:
  CKvDwg50App& m_app;
};

//! The kit's progress reports, shown on the current document's status face.
class KVDWG52_API KvBridgeProgressMeter : public OdDbHostAppProgressMeter {
 public:
  explicit KvBridgeProgressMeter(CKvDwg50App& app) : m_app(app) {}
  void start(const OdString& displayString = OdString()) override;
  void stop() override;
  void meterProgress() override;
  void setLimit(int max) override;

 private:
  CKvDwg50App& m_app;
};

class KVDWG52_API CKvDwg50App {
 public:
  //! Bar steps of the status face's progress bar.
  enum : int { kProgressRange = 40 };

  CKvDwg50App();
  ~CKvDwg50App();
  CKvDwg50App(const CKvDwg50App&) = delete;
  CKvDwg50App& operator=(const CKvDwg50App&) = delete;

  //! The library's one object.
  static CKvDwg50App& instance();

  //! Brings the kit up: no-op diagnostics, the static module list, the runtime with this object's
  //! system services, the plot-settings validator module. False when the kit raises anything.
  bool InitInstance();
  //! Joins the release workers, then takes the kit down. Does nothing when the kit is not up.
  void ExitInstance();
  bool isInitialized() const { return m_initialized; }

  OdRxSystemServices* systemServices() { return &m_system; }
  KvBridgeHostServices* hostServices() { return &m_host; }
  OdDbHostAppProgressMeter* progressMeter() { return &m_meter; }

  //! The read override: a kit database from the file or the memory image, or null with `message`
  //! set to the kit's description (a user break leaves it). Makes `document` current.
  OdDbDatabasePtr readDrawing(KvDocBase* document, const CString& path, const std::uint8_t* image, long length,
                              int shareMode, bool allowCPConversion, bool partialLoad, const OdString& password,
                              CString& message);

  KvDocBase* currentDocument() const { return m_pDocument; }
  void setCurrentDocument(KvDocBase* document) { m_pDocument = document; }
  //! RetSet on the current document's status face and an empty progress text.
  void resetStatus();
  //! Puts `tip` on the current document's status face (once per change) and notifies.
  void showTip(const CString& tip);
  //! The tip last shown through showTip; emptied with resetStatus.
  const CString& tipText() const { return m_tipText; }

  const std::vector<CString>& searchFolders() const { return m_searchFolders; }
  void setSearchFolders(std::vector<CString> folders) { m_searchFolders = std::move(folders); }

  //! The folder of the bridge library.
  static CString libraryFolder();

  //! Hands a release job to a worker thread that the application joins at exit; false when no
  //! thread could be made (the caller then runs the job itself).
  bool runReleaseWorker(std::function<void()> job);
  //! Waits for every release worker still running.
  void joinWorkers();

  // The progress state of the meter.
  int m_nProgressRange = kProgressRange;
  float m_fProgressStep = 1.0f;
  int m_nProgressCount = 0;
  CString m_progressText;

 private:
  friend class KvBridgeHostServices;

  KvDocBase* m_pDocument = nullptr;
  std::vector<CString> m_searchFolders;
  CString m_tipText;
  bool m_initialized = false;

  OdStaticRxObject<ExSystemServices> m_system;
  OdStaticRxObject<KvBridgeHostServices> m_host;
  KvBridgeProgressMeter m_meter;

  std::mutex m_workerLock;
  std::vector<std::thread> m_workers;
};

//! Scoped current document: remembers the one in force and makes `document` current (none while the
//! kernel runs a threaded task); at the end resets the status face and restores the previous one.
class KVDWG52_API CKvDwg50AppSetDoc {
 public:
  explicit CKvDwg50AppSetDoc(KvDocBase* document);
  virtual ~CKvDwg50AppSetDoc();
  CKvDwg50AppSetDoc(const CKvDwg50AppSetDoc&) = delete;
  CKvDwg50AppSetDoc& operator=(const CKvDwg50AppSetDoc&) = delete;

 private:
  KvDocBase* m_pPrevious;
};

//! Scoped extra search folders for drawing files: the user assigns them, the end empties the list.
class KVDWG52_API CKvDwg50AppSearchDir {
 public:
  CKvDwg50AppSearchDir() = default;
  explicit CKvDwg50AppSearchDir(std::vector<CString> folders);
  virtual ~CKvDwg50AppSearchDir();
  CKvDwg50AppSearchDir(const CKvDwg50AppSearchDir&) = delete;
  CKvDwg50AppSearchDir& operator=(const CKvDwg50AppSearchDir&) = delete;
};

//! Scoped font replacements: lower-cased font file name → replacement folder name; the first value
//! of a name stays; the end clears the whole map.
class KVDWG52_API OdaErrorRelpeceFontFix {
 public:
  OdaErrorRelpeceFontFix() = default;
  virtual ~OdaErrorRelpeceFontFix();
  OdaErrorRelpeceFontFix(const OdaErrorRelpeceFontFix&) = delete;
  OdaErrorRelpeceFontFix& operator=(const OdaErrorRelpeceFontFix&) = delete;

  static void AddReplace(const CString& name, const CString& replacement);
  //! The replacement of `name` (any case), or empty text.
  static CString Lookup(const CString& name);
};
