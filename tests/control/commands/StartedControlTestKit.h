// Shared pieces of the control commands' tests: a started control core with one control whose
// document is active and the DWG bridge and the own-format module loaded (natively the program brings
// them up itself), a counting wrapper around the own-format module, drawings made of a few entities,
// and a dump of what a drawing's entities draw.
#pragma once

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/CTarvoMessageCycleSafeProc.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcRxClass.h"

#include "kernel/core/KvDocBase.h"

#include "base/KvProcessFiles.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#  include "kvdxf/KvDxfImp.h"
#  include "kvfile/KvFileImp.h"
#  include "kvpdf/KvPdfImp.h"
#endif

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace cmdtest {

//! The own-format module (KvFile52), as the control's start-up finds it (natively the fixture
//! registers it, on Windows the start-up loads the DLL), seen through this wrapper: it passes every
//! call on to the module and counts reads (those that fill a database) with their passwords and
//! saves, keeps the version of the last save, with `failSaves` makes every save fail before it
//! reaches the module, and with `protectedFiles` has every file count as password-protected.
class CountingKvFile : public IKvFile {
 public:
  CBitmap* preview(const XCHAR* path) override { return real ? real->preview(path) : nullptr; }
  Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, const std::uint8_t* data,
                         long length) override {
    if (database) {
      ++reads;
      passwords.push_back(password ? CString(password) : CString());
    }
    return real ? real->read(database, path, password, data, length) : Kcad::eInvalidInput;
  }
  Kcad::ErrorStatus save(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, int version,
                         std::uint8_t** buffer, long* length, bool toMemory) override {
    ++saves;
    lastVersion = version;
    if (failSaves || !real) {
      return Kcad::eInvalidInput;
    }
    return real->save(database, path, password, version, buffer, length, toMemory);
  }
  Kcad::ErrorStatus reserved() override { return Kcad::eOk; }
  bool hasPassword(const XCHAR* path) override { return protectedFiles || (real && real->hasPassword(path)); }

  static std::string fileBytes(const CString& path) {
    std::ifstream in(kvtest::FsPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  IKvFile* real = nullptr;
  int saves = 0;
  int reads = 0;
  int lastVersion = -1;
  bool failSaves = false;
  //! Every file counts as password-protected; `passwords` keeps what each read was given.
  bool protectedFiles = false;
  std::vector<CString> passwords;
};

//! A started control core with one control whose own-test document is the active one.
class CommandsFixture : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
#if !defined(_WIN32)
    m_bridge = Init();
    KvFileModule::Init();
    KvDxfModule::Init();
    KvPdfModule::Init();
#endif
    m_kvFile.real = IKvFile::registered();
    IKvFile::Init(&m_kvFile);
    m_control = MakeControl();
    Kv::SetActiveDoc(m_control->GetDocument());
    // The controls here have no window: the control's message guard (which holds every message of a
    // document without one on Windows) stands aside, as it does natively.
    m_guardWindows = CTarvoMessageCycleSafeProc::Instance().SetWindows({});
  }
  void TearDown() override {
    CTarvoMessageCycleSafeProc::Instance().SetWindows(m_guardWindows);
    IKvFile::Uinit();
    m_docs.clear();
#if !defined(_WIN32)
    KvPdfModule::Uninit();
    KvDxfModule::Uninit();
    if (m_bridge) {
      Uninit();
    }
#endif
    TarvoTestFixture::TearDown();
  }

  //! A new control (no window) with a document of its own.
  COcxDlg* MakeControl() {
    COcxDlg* control = Tarvo52::Data().m_instances->Alloc();
    m_docs.push_back(std::make_unique<COcxDoc>(control));
    control->SetDocument(m_docs.back().get());
    return control;
  }
  COcxDoc* Doc(COcxDlg* control = nullptr) const {
    return static_cast<COcxDoc*>((control ? control : m_control)->GetDocument());
  }
  KcDbDatabase* Db(COcxDlg* control = nullptr) const { return Doc(control)->DataBase(); }
  //! Whether DWG and DXF files can be read and written here.
  bool BridgeLoaded() const { return COdDbOpt().isLoaded(); }

  CountingKvFile m_kvFile;
  COcxDlg* m_control = nullptr;

 private:
  std::vector<std::unique_ptr<COcxDoc>> m_docs;
  CTarvoMessageCycleSafeProc::Windows m_guardWindows;
  bool m_bridge = false;
};

inline KcDbObjectId AddLine(KcDbDatabase* db, const KcGePoint3d& a, const KcGePoint3d& b) {
  return kvtest::appendEntity(db->currentSpaceId(), new KcDbLine(a, b));
}

inline KcDbObjectId AddCircle(KcDbDatabase* db, const KcGePoint3d& centre, double radius) {
  return kvtest::appendEntity(db->currentSpaceId(), new KcDbCircle(centre, KcGeVector3d(0, 0, 1), radius));
}

//! The ids of the entities of the database's model space, erased ones left out.
inline std::vector<KcDbObjectId> ModelEntities(KcDbDatabase* db) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> space(db->modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (space.openStatus() != Kcad::eOk || space->newIterator(it) != Kcad::eOk) {
    return ids;
  }
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  delete it;
  return ids;
}

//! Per model-space entity its class and what it draws.
inline std::vector<std::string> DumpEntities(KcDbDatabase* db) {
  std::vector<std::string> dump;
  for (const KcDbObjectId& id : ModelEntities(db)) {
    std::string name;
    {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      if (entity.openStatus() != Kcad::eOk) {
        continue;
      }
      name = CString(entity->isA()->name()).ToUtf8().GetString();
    }
    // A block reference's drawing names its nesting by an address, and the draw order by handles
    // that a file may renumber: both parts are left out.
    std::string drawn = kvtest::drawText(*db, id);
    for (const char* part : {" stack=", " order="}) {
      for (std::size_t at = drawn.find(part); at != std::string::npos; at = drawn.find(part, at)) {
        drawn.erase(at, drawn.find_first_of("\n ", at + 1) - at);
      }
    }
    dump.push_back(name + "\n" + drawn);
  }
  return dump;
}

}  // namespace cmdtest
