// The database's file entry points: which format library reads a file, and the state the database
// is left in afterwards.
#include "drawing/database/KcDbDatabaseImp.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDxfOpt.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvError.h"

#include "kernel/core/KvException.h"
#include "kernel/core/KvKernelT.h"

#include <memory>
#include <new>

namespace {

//! The version that asks saveAs for the default DWG version.
constexpr KcDb::KcDbDwgVersion kDefaultDwgVersion = 409;

//! The newer bridge reads drawings of this kernel version and later.
constexpr int kNewBridgeVersion = 32;

bool hasDxfExtension(const XCHAR* fileName) {
  const CString name = fileName ? fileName : u"";
  const int dot = name.ReverseFind(u'.');
  const CString extension = dot < 0 ? CString() : name.Mid(dot + 1);
  return extension.CompareNoCase(u"dxf") == 0;
}

bool useMyDxfRead() { return ArxData::current()->switches().m_bUseMyDxfRead; }
bool useNewBridge() { return ArxData::current()->switches().m_bUseNewTeigha; }

//! Re-initialises `imp` with the default drawing, whatever its own build flag says.
void reinitForRead(KcDbDatabaseImp* imp, bool& buildDefaultDrawing) {
  const bool saved = buildDefaultDrawing;
  buildDefaultDrawing = true;
  imp->ReInit();
  buildDefaultDrawing = saved;
}

//! Read content asking for small entity handles to be renumbered.
constexpr Kcad::ReadContent kRenumberSmallHandles = 2;
//! Handles up to this value (high word 0) belong to the table records and root objects.
constexpr std::uint32_t kLargestSmallHandle = 416;

//! Gives every entity whose handle is at or below 416 (high word 0) the next free handle, so that
//! entity handles never collide with the handles of the records a drawing file brings.
void renumberSmallEntityHandles(KcDbDatabase* database) {
  if (!ArxData::current()->switches().m_bCorrectSamllHandle) {
    return;
  }
  KcDbHandleTable* handles = database->GetImp()->GetKcDbHandleTable();
  KcDbSymbolTablePointer<KcDbBlockTable> blocks(database, KcDb::kForRead);
  if (!handles || blocks.openStatus() != Kcad::eOk) {
    return;
  }
  KcDbBlockTableIterator* rawBlocks = nullptr;
  if (blocks->newIterator(rawBlocks, true, false) != Kcad::eOk || !rawBlocks) {
    return;
  }
  std::unique_ptr<KcDbBlockTableIterator> blockIt(rawBlocks);
  for (; !blockIt->done(); blockIt->step(true, false)) {
    KcDbObjectId blockId;
    blockIt->getRecordId(blockId);
    KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead, true);
    KcDbBlockTableRecordIterator* rawEntities = nullptr;
    if (block.openStatus() != Kcad::eOk || block->newIterator(rawEntities, true, false) != Kcad::eOk || !rawEntities) {
      continue;
    }
    std::unique_ptr<KcDbBlockTableRecordIterator> entityIt(rawEntities);
    for (; !entityIt->done(); entityIt->step(true, false)) {
      KcDbObjectId id;
      entityIt->getEntityId(id);
      KvIdStub* stub = KvIdStub::of(id);
      if (!stub || stub->m_nHandleHigh != 0 || stub->m_nHandleLow > kLargestSmallHandle) {
        continue;
      }
      const KcDbHandle fresh = handles->allocHandle();
      if (fresh.isNull()) {
        return;  // handle allocation is switched off
      }
      handles->eraseHandle(KcDbHandle(stub->m_nHandleLow, 0));
      if (handles->addHandle(fresh, id)) {
        stub->m_nHandleLow = fresh.low();
        stub->m_nHandleHigh = fresh.high();
      }
    }
  }
}

//! Records `name` as the file of the document showing the database, when one shows it.
void setDocumentFileName(KcDbDatabaseImp* imp, const XCHAR* name) {
  KcApDocument* document = imp->GetDocument();
  if (!document) {
    return;
  }
  const CString text = name ? name : u"";
  if (KvDocArx* owner = document->document()) {
    owner->SetFileName(text);
  } else if (auto* own = dynamic_cast<KcApDocumentImp*>(document)) {
    own->setFileName(text);
  }
}

//! The end of every read. A read that failed part way leaves whatever the library had added; that
//! is dropped again, so that the database never holds a half-read drawing that looks unmodified.
//! The document then names the file read, or no file when the read failed (it shows a new drawing).
void finishRead(KcDbDatabaseImp* imp, bool& buildDefaultDrawing, Kcad::ErrorStatus status, const XCHAR* fileName) {
  if (status != Kcad::eOk) {
    reinitForRead(imp, buildDefaultDrawing);
  }
  setDocumentFileName(imp, status == Kcad::eOk ? fileName : u"");
  imp->SetModifyed(false);
}

//! Read content asking the read driver to release the library's copy on a worker thread. A trial
//! read ends its copy on the calling thread: the scratch drawing is gone when the call returns.
constexpr Kcad::ReadContent kReleaseOnWorker = 0x20000;

bool hasName(const XCHAR* fileName) { return fileName != nullptr && fileName[0] != 0; }

//! Runs a read or a save of the library's file entry points: an allocation failure anywhere in it (the
//! drawing library's own work around the bridge included) ends it with "分配内存失败..." in the error
//! object and eOutOfMemory, so none leaves the library.
template <class Call>
Kcad::ErrorStatus withinMemory(Call&& call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    Kv::ErrObj().Set2(u"分配内存失败...");
  }
  return Kcad::eOutOfMemory;
}

//! Reads a file over the drawing of `imp` so that a file that does not read (missing, damaged, of
//! another kind) leaves a shown drawing as it was: its entities, tables, undo, file name and modified
//! flag. A reader that `announces` its transfer (the bridge's DWG read) is asked to empty the drawing
//! itself once it has read the file, so the file is read once; any other reader runs on a scratch
//! drawing first, and only a file that read whole is read again into the database itself. A database
//! no document shows (the source of an insertion, a reference or a comparison) is its caller's own
//! scratch and is emptied first, as before. A read of no file at all (`hasSource` false: no name, no
//! memory image) is how a new drawing is asked for: it fails and leaves the default drawing, as it
//! always did. `kept` tells whether the open drawing was left as it was.
template <class Read>
Kcad::ErrorStatus readOverOpenDrawing(KcDbDatabaseImp* imp, bool& buildDefaultDrawing, const XCHAR* fileName,
                                      bool hasSource, bool announces, Read&& read, bool& kept) {
  kept = false;
  if (hasSource && imp->GetDocument() != nullptr) {
    if (announces) {
      imp->ExpectIncomingRead();
      const Kcad::ErrorStatus status = read(imp->database(), false);
      if (!imp->TakeIncomingReadRequest()) {
        finishRead(imp, buildDefaultDrawing, status, fileName);
        return status;
      }
      if (status != Kcad::eOk) {
        kept = true;
        return status;
      }
      // A reader that moved the file in without emptying the drawing first: read it again onto an
      // empty one.
    } else {
      KcDbDatabase scratch(true, true);
      if (const Kcad::ErrorStatus checked = read(&scratch, true); checked != Kcad::eOk) {
        kept = true;
        return checked;
      }
    }
  }
  reinitForRead(imp, buildDefaultDrawing);
  const Kcad::ErrorStatus status = read(imp->database(), false);
  finishRead(imp, buildDefaultDrawing, status, fileName);
  return status;
}

}  // namespace

void KcDbDatabaseImp::ClearForIncomingRead() {
  if (TakeIncomingReadRequest()) {
    reinitForRead(this, m_bBuildDefaultDrawing);
  }
}

Kcad::ErrorStatus KcDbDatabaseImp::readDwgFile(const XCHAR* fileName, int shareMode, bool flag, const XCHAR* password,
                                               bool /*unused*/, Kcad::ReadContent content, const std::uint8_t* data,
                                               long length, const XCHAR* webPath, bool lastFlag,
                                               KvOutTimeControl* timeOut) {
  return withinMemory([&] {
    const CString path = fileName ? fileName : u"";
    if (Kv::IsKvgFile(path)) {
      return readKvFile(fileName, password, nullptr, 0);
    }
    const bool wantNew = useNewBridge() || KvT::GetDwgVersion(path) >= kNewBridgeVersion;
    std::unique_ptr<COdDbOptNew> newBridge;
    if (wantNew) {
      newBridge = std::make_unique<COdDbOptNew>();
    }
    COdDbOpt bridge;
    const bool dxfRetry = useMyDxfRead() && hasDxfExtension(fileName) && IKvDxf::registered();
    if (!(newBridge && newBridge->isLoaded()) && !bridge.isLoaded() && !dxfRetry) {
      // Nothing could read the file: the drawing in the database stays as it is.
      return Kcad::eInvalidInput;
    }
    const bool viaNewBridge = newBridge && newBridge->isLoaded();
    const auto read = [&](KcDbDatabase* database, bool trial) {
      const Kcad::ReadContent readContent = trial ? (content & ~kReleaseOnWorker) : content;
      if (viaNewBridge) {
        return newBridge->readDwgFile(database, fileName, shareMode, flag, password, readContent, data, length, false,
                                      nullptr);
      }
      return bridge.readDwgFile(database, fileName, shareMode, flag, password, readContent, data, length, lastFlag,
                                webPath, timeOut);
    };
    const bool hasSource = hasName(fileName) || (data != nullptr && length > 0);
    bool kept = false;
    // The bridge loaded here empties the drawing itself once it has read the file; the newer one
    // reads on a scratch drawing first.
    Kcad::ErrorStatus status =
        readOverOpenDrawing(this, m_bBuildDefaultDrawing, fileName, hasSource, !viaNewBridge, read, kept);
    if (status != Kcad::eOk && useMyDxfRead() && hasDxfExtension(fileName)) {
      // The DXF module starts afresh from what the bridge could not read.
      const bool keptBefore = kept;
      status = readOverOpenDrawing(
          this, m_bBuildDefaultDrawing, fileName, hasSource, false,
          [&](KcDbDatabase* database, bool) { return KvDxfOpt().readDxfFile(database, fileName); }, kept);
      kept = kept && keptBefore;
    }
    if (kept) {
      return status;
    }
    m_webPath = webPath ? webPath : u"";
    if ((content & kRenumberSmallHandles) != 0) {
      renumberSmallEntityHandles(m_pDatabase);
    }
    return status;
  });
}

Kcad::ErrorStatus KcDbDatabaseImp::asyncReadDwgFile(const XCHAR* fileName, int shareMode, bool flag,
                                                    const XCHAR* password, bool /*unused*/, Kcad::ReadContent content,
                                                    const std::uint8_t* data, long length, const XCHAR* webPath,
                                                    bool lastFlag, KvOutTimeControl* /*timeOut*/, void* context) {
  COdDbOptNew2 bridge(context);
  if (!bridge.isLoaded()) {
    return Kcad::eInvalidInput;
  }
  reinitForRead(this, m_bBuildDefaultDrawing);
  const Kcad::ErrorStatus status =
      bridge.readDwgFile(m_pDatabase, fileName, shareMode, flag, password, content, data, length, lastFlag, nullptr);
  finishRead(this, m_bBuildDefaultDrawing, status, fileName);
  m_webPath = webPath ? webPath : u"";
  if ((content & kRenumberSmallHandles) != 0) {
    renumberSmallEntityHandles(m_pDatabase);
  }
  return status;
}

Kcad::ErrorStatus KcDbDatabaseImp::readKvFile(const XCHAR* fileName, const XCHAR* password, const std::uint8_t* data,
                                              long length) {
  if (!IKvFile::registered()) {
    // The wrapper reports the missing module; the drawing in the database stays.
    return CKvFileOpt().readFile(m_pDatabase, fileName, password, data, length);
  }
  // Without a database the module only checks that the whole file reads (password, damage): a file
  // that does not leaves the open drawing as it is.
  if (const Kcad::ErrorStatus checked = CKvFileOpt().readFile(nullptr, fileName, password, data, length);
      checked != Kcad::eOk) {
    return checked;
  }
  reinitForRead(this, m_bBuildDefaultDrawing);
  const Kcad::ErrorStatus status = CKvFileOpt().readFile(m_pDatabase, fileName, password, data, length);
  finishRead(this, m_bBuildDefaultDrawing, status, fileName);
  return status;
}

Kcad::ErrorStatus KcDbDatabaseImp::writeKvFile(const XCHAR* fileName, KcDb::KcDbKvgVersion /*unused*/,
                                               const XCHAR* password, int version, std::uint8_t** buffer, long* length,
                                               bool toMemory) {
  const Kcad::ErrorStatus status =
      CKvFileOpt().saveAs(m_pDatabase, fileName, password, version, buffer, length, toMemory);
  if (status == Kcad::eOk && !toMemory) {
    setDocumentFileName(this, fileName);
    m_bModified = false;
    m_bCommandModified = false;
  }
  return status;
}

Kcad::ErrorStatus KcDbDatabaseImp::saveAs(const XCHAR* path, const void* pointer, const XCHAR* text,
                                          KcDb::KcDbDwgVersion version, KcDb::SaveType saveType, std::uint8_t** outData,
                                          long* outLength, bool keepState) {
  return withinMemory([&] {
    if (version == kDefaultDwgVersion) {
      version = Kv::defaultDwgVersion();
    }
    // The bridge answers 3 when it is not loaded; nothing changes then.
    const Kcad::ErrorStatus status =
        COdDbOpt().saveAs(m_pDatabase, path, const_cast<void*>(pointer), text, version, saveType, outData, outLength);
    if (keepState || status != Kcad::eOk) {
      return status;
    }
    if (!outData || !outLength) {
      setDocumentFileName(this, path);
    }
    m_bModified = false;
    m_bCommandModified = false;
    return status;
  });
}

Kcad::ErrorStatus KcDbDatabaseImp::MyReadDxfFile(const XCHAR* fileName) {
  if (!IKvDxf::registered()) {
    return Kcad::eInvalidInput;
  }
  bool kept = false;
  return readOverOpenDrawing(
      this, m_bBuildDefaultDrawing, fileName, hasName(fileName), false,
      [&](KcDbDatabase* database, bool) { return KvDxfOpt().readDxfFile(database, fileName); }, kept);
}

Kcad::ErrorStatus KcDbDatabaseImp::MyWriteDxfFile(const XCHAR* fileName) {
  const Kcad::ErrorStatus status = KvDxfOpt().writeDxfFile(m_pDatabase, fileName);
  if (status == Kcad::eOk) {
    setDocumentFileName(this, fileName);
  }
  return status;
}

Kcad::ErrorStatus KcDbDatabaseImp::readDwfFile(const XCHAR* fileName, bool /*unused*/, std::uint32_t* result) {
  COdDbOpt bridge;
  if (!bridge.isLoaded()) {
    return Kcad::eNothingDone;
  }
  unsigned long value = result ? *result : 0;
  const auto read = [&](KcDbDatabase* database, bool) {
    return bridge.ImportDWF(database, fileName, &value) ? Kcad::eOk : Kcad::eNothingDone;
  };
  bool kept = false;
  const Kcad::ErrorStatus status =
      readOverOpenDrawing(this, m_bBuildDefaultDrawing, fileName, hasName(fileName), false, read, kept);
  if (status == Kcad::eOk && result) {
    *result = static_cast<std::uint32_t>(value);
  }
  return status;
}

Kcad::ErrorStatus KcDbDatabaseImp::readPdfFile(const XCHAR* fileName, int option) {
  COdDbOptNew2 bridge(nullptr);
  if (!bridge.isLoaded()) {
    return Kcad::eInvalidInput;
  }
  // The page goes into a scratch drawing first: a file that does not import leaves the open drawing as
  // it is, with the module's reason (a module is always handed a database: outside ones need one).
  {
    KcDbDatabase scratch(true, true);
    if (const Kcad::ErrorStatus checked = bridge.ImportPdf(&scratch, fileName, option); checked != Kcad::eOk) {
      return checked;
    }
  }
  reinitForRead(this, m_bBuildDefaultDrawing);
  const Kcad::ErrorStatus status = bridge.ImportPdf(m_pDatabase, fileName, option);
  finishRead(this, m_bBuildDefaultDrawing, status, fileName);
  return status;
}

Kcad::ErrorStatus KcDbDatabase::readDwgFile(const XCHAR* path, int shareMode, bool flag, const XCHAR* password,
                                            std::int32_t readContent, const std::uint8_t* data, long dataLength) {
  return m_pImp->readDwgFile(path, shareMode, flag, password, true, readContent, data, dataLength, nullptr, false,
                             nullptr);
}

// The format module runs under a guard: a fault inside it (or an exception leaving it) ends the call
// with 3 instead of taking the program down.
Kcad::ErrorStatus KcDbDatabase::readKvFile(const XCHAR* path, const XCHAR* password, const std::uint8_t* data,
                                           long dataLength) {
  Kcad::ErrorStatus status = Kcad::eInvalidInput;
  if (!KvSehGuard::Run([&] { status = m_pImp->readKvFile(path, password, data, dataLength); },
                       u"KcDbDatabase::readKvFile")) {
    return Kcad::eInvalidInput;
  }
  return status;
}

Kcad::ErrorStatus KcDbDatabase::saveAs(const XCHAR* path, const void* pointer, const XCHAR* text,
                                       KcDb::KcDbDwgVersion version, KcDb::SaveType saveType, std::uint8_t** outData,
                                       long* outLength, bool keepState) {
  // The guard's own call object is allocated too.
  return withinMemory([&] {
    Kcad::ErrorStatus status = Kcad::eInvalidInput;
    if (!KvSehGuard::Run(
            [&] { status = m_pImp->saveAs(path, pointer, text, version, saveType, outData, outLength, keepState); },
            u"KcDbDatabase::saveAs")) {
      return Kcad::eInvalidInput;
    }
    return status;
  });
}

Kcad::ErrorStatus KcDbDatabase::writeKvFile(const XCHAR* path, std::int32_t kvgVersion, const XCHAR* password,
                                            int version, std::uint8_t** outData, long* outLength, bool toMemory) {
  Kcad::ErrorStatus status = Kcad::eInvalidInput;
  if (!KvSehGuard::Run(
          [&] { status = m_pImp->writeKvFile(path, kvgVersion, password, version, outData, outLength, toMemory); },
          u"KcDbDatabase::writeKvFile")) {
    return Kcad::eInvalidInput;
  }
  return status;
}
