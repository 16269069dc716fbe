// Shared pieces of the control commands' tests: a started control core with one control whose
// document is active and the DWG bridge loaded (natively the program brings it up itself), a
// stand-in for the own-format module (which lies outside this system), drawings made of a few
// entities, and a dump of what a drawing's entities draw.
#pragma once

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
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

//! The own-format module stands apart from this system; this stand-in keeps a drawing as the
//! signature "Tarvo File" (UTF-16, zero-ended, in a 128-byte header) followed by the drawing saved as
//! DWG through the bridge. `failSaves` makes every save fail; `saves` and `reads` count the calls and
//! `lastVersion` keeps the version of the last save.
class ContainerKvFile : public IKvFile {
 public:
  CBitmap* preview(const XCHAR*) override { return nullptr; }
  Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, const std::uint8_t* data,
                         long length) override {
    ++reads;
    passwords.push_back(password ? CString(password) : CString());
    std::string bytes =
        data ? std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length)) : fileBytes(path);
    if (bytes.size() <= kHeader ||
        !Kv::IsKvgFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<long>(bytes.size()))) {
      return Kcad::eInvalidInput;
    }
    const CString inner = Kv::GetTempPathW() + u"kvcmdtest-inner.dwg";
    std::ofstream(kvtest::FsPath(inner), std::ios::binary) << bytes.substr(kHeader);
    const Kcad::ErrorStatus status = COdDbOpt().readDwgFile(database, inner.GetString(), 0x40, true, password, 0x11FFFF,
                                                            nullptr, 0, false, nullptr, nullptr);
    std::error_code ignored;
    std::filesystem::remove(kvtest::FsPath(inner), ignored);
    return status;
  }
  Kcad::ErrorStatus save(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, int version,
                         std::uint8_t** /*buffer*/, long* /*length*/, bool /*toMemory*/) override {
    ++saves;
    lastVersion = version;
    if (failSaves) {
      return Kcad::eInvalidInput;
    }
    const CString inner = Kv::GetTempPathW() + u"kvcmdtest-inner.dwg";
    if (COdDbOpt().saveAs(database, inner.GetString(), nullptr, password, 23, static_cast<KcDb::SaveType>(0)) !=
        Kcad::eOk) {
      return Kcad::eInvalidInput;
    }
    std::string header(kHeader, '\0');
    const char16_t signature[] = u"Tarvo File";
    std::memcpy(header.data(), signature, sizeof(signature));
    std::ofstream(kvtest::FsPath(path), std::ios::binary) << header << fileBytes(inner.GetString());
    std::error_code ignored;
    std::filesystem::remove(kvtest::FsPath(inner), ignored);
    return Kcad::eOk;
  }
  Kcad::ErrorStatus reserved() override { return Kcad::eOk; }
  bool hasPassword(const XCHAR*) override { return protectedFiles; }

  static std::string fileBytes(const CString& path) {
    std::ifstream in(kvtest::FsPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static constexpr std::size_t kHeader = 128;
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
#endif
    IKvFile::Init(&m_kvFile);
    m_control = MakeControl();
    Kv::SetActiveDoc(m_control->GetDocument());
  }
  void TearDown() override {
    IKvFile::Uinit();
    m_docs.clear();
#if !defined(_WIN32)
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

  ContainerKvFile m_kvFile;
  COcxDlg* m_control = nullptr;

 private:
  std::vector<std::unique_ptr<COcxDoc>> m_docs;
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
