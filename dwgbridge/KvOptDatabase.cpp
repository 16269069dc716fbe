// The whole-database transfer: pass order in both directions, the shared state of the passes, the
// handle-preserving hook and the handle reservation of a write.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptSysVar.h"

#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvDwgFileIO.h"
#include "dwgbridge/KvOptBlockTable.h"
#include "dwgbridge/KvOptBlockTableRecordEntity.h"
#include "dwgbridge/KvOptDimStyleTable.h"
#include "dwgbridge/KvOptLastReplaceId.h"
#include "dwgbridge/KvOptLayerTable.h"
#include "dwgbridge/KvOptLineTypeTable.h"
#include "dwgbridge/KvOptObjectsDictionary.h"
#include "dwgbridge/KvOptRegAppTable.h"
#include "dwgbridge/KvOptTextStyleTable.h"
#include "dwgbridge/KvOptViewportTable.h"
#include "dwgbridge/KvReadExtents.h"
#include "dwgbridge/KvReadOpt.h"

#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/database/KvUndo.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvOutTimeControl.h"
#include "base/KvProcessFiles.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxhost.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdError.h"

#include <cmath>
#include <new>

namespace {

//! A dimension scale within this of 1 leaves the text height alone, and so does a text style height
//! within it of 0 (no fixed height).
constexpr double kDimTextTol = 1e-6;

CString handleText(const KcDbHandle& handle) {
  XCHAR buffer[KcDbHandle::kTextBufferLength] = {};
  handle.getIntoAsciiBuffer(buffer);
  return CString(buffer);
}

OdDbHandle kitHandle(const KcDbHandle& handle) { return OdDbHandle(OdString(handleText(handle).GetString())); }

// The hook's process-wide state: the program object expected next and the handle it is to get.
KcDbObject* g_expectedObject = nullptr;
KcDbHandle g_wantedHandle;

void setObjectHandleHook(KcDbObject* object, KcDbHandle* handle) {
  if (object && object == g_expectedObject && handle) {
    *handle = g_wantedHandle;
  }
}

//! The read direction's tips, one per step, shown even when a content bit switches the step off.
const XCHAR* const kTipRegApps = u"正在进行数据转换<应用程序表>... ....";
const XCHAR* const kTipTextStyles = u"正在进行数据转换<文字风格表>... ....";
const XCHAR* const kTipLinetypes = u"正在进行数据转换<线型风格表>... ....";
const XCHAR* const kTipLayers = u"正在进行数据转换<层表>... ....";
const XCHAR* const kTipBlocks = u"正在进行数据转换<块表记录>... ....";
const XCHAR* const kTipDimStyles = u"正在进行数据转换<标注样式风格表>... ....";
const XCHAR* const kTipViewports = u"正在进行数据转换<视口对象>... ....";
const XCHAR* const kTipDictionary = u"正在进行数据转换<字典>... ....";
const XCHAR* const kTipEntities = u"正在进行数据转换<实体>... ....";
const XCHAR* const kTipXrefs = u"正在进行数据转换<外部参照>... ....";

//! The table passes of a read in their order; false at the first that fails.
bool runReadPasses(KvOptDatabase& transfer) {
  transfer.ShowTip(kTipRegApps);
  if ((transfer.content() & KvReadContentBits::kRegApps) != 0 && !KvOptRegAppTable(&transfer).Od2Kc()) {
    return false;
  }
  transfer.ShowTip(kTipTextStyles);
  if (!KvOptTextStyleTable(&transfer).Od2Kc()) {
    return false;
  }
  transfer.ShowTip(kTipLinetypes);
  if (!KvOptLineTypeTable(&transfer).Od2Kc()) {
    return false;
  }
  transfer.ShowTip(kTipLayers);
  if (!KvOptLayerTable(&transfer).Od2Kc()) {
    return false;
  }
  transfer.ShowTip(kTipBlocks);
  if (!KvOptBlockTable(&transfer).Od2Kc()) {
    return false;
  }
  transfer.ShowTip(kTipDimStyles);
  if (!KvOptDimStyleTable(&transfer).Od2Kc()) {
    transfer.ReleaseHeldObjects();
    return false;
  }
  transfer.ShowTip(kTipViewports);
  if (!KvOptViewportTable(&transfer).Od2Kc()) {
    transfer.ReleaseHeldObjects();
    return false;
  }
  transfer.ShowTip(kTipDictionary);
  if ((transfer.content() & KvReadContentBits::kNamedObjects) != 0 && !KvOptObjectsDictionary(&transfer).Od2Kc()) {
    transfer.ReleaseHeldObjects();
    return false;
  }
  return true;
}

}  // namespace

// ---- id maps -------------------------------------------------------------------------------------

void KvIdMapPair::add(const OdDbObjectId& kit, const KcDbObjectId& program) {
  od2kc[kit] = program;
  kc2od[program] = kit;
}

KcDbObjectId KvIdMapPair::toProgram(const OdDbObjectId& kit) const {
  const auto found = od2kc.find(kit);
  return found == od2kc.end() ? KcDbObjectId::kNull : found->second;
}

OdDbObjectId KvIdMapPair::toKit(const KcDbObjectId& program) const {
  const auto found = kc2od.find(program);
  return found == kc2od.end() ? OdDbObjectId::kNull : found->second;
}

// ---- construction ----------------------------------------------------------------------------------

KvOptDatabase::KvOptDatabase(OdDbDatabase* kitDatabase, KcDbDatabase* database, KvDocBase* document,
                             const CString& folder, void* extra, const XCHAR* downloadBase, KvOutTimeControl* timeOut)
    : m_pKitDatabase(kitDatabase),
      m_pDatabase(database),
      m_pDocument(document),
      m_folder(folder),
      m_downloadBase(downloadBase ? downloadBase : u""),
      m_pExtra(extra),
      m_pTimeOut(timeOut),
      m_bNewLayoutSaveStrategy(Kv::IsNewLayoutSaveStrategy()),
      m_pLastReplaceId(std::make_unique<KvOptLastReplaceId>(this)) {
  if (!m_pTimeOut) {
    m_ownTimeOut = std::make_unique<KvOutTimeControl>(0, false);
    m_pTimeOut = m_ownTimeOut.get();
  }
}

KvOptDatabase::~KvOptDatabase() { ReleaseHeldObjects(); }

void KvOptDatabase::setContentFlags(std::int32_t content) {
  using namespace KvReadContentBits;
  m_nContent = content;
  m_bReading = true;
  m_bKeepHandles = (content & (kKeepHandles | kCustomEntities)) != 0;
  m_bCustomEntities = (content & kCustomEntities) != 0;
  m_bDrawOrder = (content & kDrawOrder) != 0 && Kv::IsEnableDrawOrder();
  m_bExtendedData = (content & kExtendedData) != 0;
  m_bExtensionRecords = (content & kExtensionRecords) != 0 && Kv::IsReadDwgExRecord();
}

// ---- read direction ---------------------------------------------------------------------------------

void KvOptDatabase::copySummaryOd2Kc() {
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(m_pKitDatabase);
  if (info.isNull()) {
    return;
  }
  m_pDatabase->setTitle(info->getTitle().c_str());
  m_pDatabase->setSubject(info->getSubject().c_str());
  m_pDatabase->setAuthor(info->getAuthor().c_str());
  m_pDatabase->setKeywords(info->getKeywords().c_str());
  KcDbDatabaseImp* imp = m_pDatabase->GetImp();
  imp->setComments(info->getComments().c_str());
  imp->clearCustomSummaryInfo();
  for (int i = 0; i < info->numCustomInfo(); ++i) {
    OdString key;
    OdString value;
    info->getCustomSummaryInfo(i, key, value);
    imp->addCustomSummaryInfo(key.c_str(), value.c_str());
  }
}

bool KvOptDatabase::runTablesOd2Kc() {
  try {
    return runReadPasses(*this);
  } catch (const OdError& error) {
    // A kit error that a pass does not catch ends the read, not the program.
    m_error = error.description().c_str();
  } catch (...) {
    m_error = u"KvOptDatabase::Od2Kc Error";
  }
  ReleaseHeldObjects();
  return false;
}

bool KvOptDatabase::transferEntitiesOd2Kc() {
  ShowTip(kTipEntities);
  KcDbBlockTable* blocks = nullptr;
  if (m_pDatabase->getSymbolTable(blocks, KcDb::kForRead) != Kcad::eOk || !blocks) {
    ReleaseHeldObjects();
    return false;
  }
  // The block contents pass appends into the records the block-table pass holds open.
  m_pOpenBlockTable = blocks;
  const bool carried = KvOptBlockTableRecordEntity(this).Od2Kc();
  m_pOpenBlockTable = nullptr;
  blocks->close();
  return carried;
}

namespace {

//! Publishes a transfer's audit when the transfer's direction ends, however it ends.
class AuditPublisher {
 public:
  explicit AuditPublisher(KvOptDatabase* transfer) : m_pTransfer(transfer) {}
  ~AuditPublisher() {
    try {
      m_pTransfer->publishAudit();
    } catch (const std::bad_alloc&) {
      // Out of memory: the transfer fails for that already; the audit goes with it.
    }
  }
  AuditPublisher(const AuditPublisher&) = delete;
  AuditPublisher& operator=(const AuditPublisher&) = delete;

 private:
  KvOptDatabase* m_pTransfer;
};

}  // namespace

std::vector<CString> KvOptDatabase::auditLines() const {
  std::vector<CString> lines;
  for (const auto& [what, count] : m_audit) {
    CString line;
    line.Format(u"%s: %d", what.GetString(), count);
    lines.push_back(line);
  }
  return lines;
}

void KvOptDatabase::publishAudit() {
  for (const CString& line : auditLines()) {
    odTrace(u"Transfer: %ls\n", line.GetString());
  }
  m_audit.clear();
}

bool KvOptDatabase::Od2Kc(std::set<CString>& loadedFiles, std::int32_t content) {
  (void)loadedFiles;  // read by the external-reference loader
  AuditPublisher publish(this);
  copySummaryOd2Kc();
  setContentFlags(content);

  CNoAutoUpdateGraphicsManager noGraphics(m_pDatabase);
  CNoRecordUndoManager noUndo(m_pDatabase->undoController(), true);
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noViewClose;
  CDisableAssertWrite noAssertWrite;
  CDisableAssertRead noAssertRead;
  CDisablOpenNotify noOpenNotify;
  CDisableCloseOption noCloseOption;
  CDisableCommandStackAddNewObjectOption noCommandStack;

  if ((m_nContent & KvReadContentBits::kRecomputeDimBlocks) != 0) {
    recomputeMissingDimBlocks();
  }
  if (!runTablesOd2Kc()) {
    return false;
  }
  m_pModelExtents = std::make_unique<KvReadExtents>(m_pDatabase);
  if (m_pTimeOut->isOutTime()) {
    m_error = u"读取文件超时";
    ReleaseHeldObjects();
    return false;
  }
  if (!transferEntitiesOd2Kc()) {
    return false;
  }
  ShowTip(kTipXrefs);
  if ((m_nContent & KvReadContentBits::kExternalReferences) != 0) {
    LoadExternalReferences(loadedFiles);
  }
  ReleaseHeldObjects();
  // Custom entities take their shape from data filed back below: their extents are not known yet.
  const bool extentsKnown = !m_pLastReplaceId->HasCustomEntitiesOd2Kc();
  if (!replaceDeferredIds()) {
    return false;
  }
  if (!KvOptSysVar(this).Od2Kc()) {
    return false;
  }
  if (!m_pModelExtents->Finish(m_pDatabase->modelSpace()) || !extentsKnown) {
    m_pModelExtents.reset();
  }
  FixViewsAfterRead();
  if (m_pModelExtents) {
    // The views above change no entity of the model space.
    m_pDatabase->GetImp()->keepModelExtents(m_pModelExtents->Shown(), m_pModelExtents->All());
  }
  return true;
}

// ---- external references --------------------------------------------------------------------------

void KvOptDatabase::printMessage(const CString& text) {
  if (m_pDocument && !text.IsEmpty()) {
    m_pDocument->GetCmdFace()->AcutPrintf2(u"%s", text.GetString());
  }
}

CString KvOptDatabase::referencePath(const CString& stored) {
  CString message;
  if (!KvBridgePaths::MayOpenFromDrawing(stored)) {
    // A network path (in any spelling) is looked for beside the drawing only.
    const CString beside = KvBridgePaths::JoinInFolder(m_folder, KvBridgePaths::FileNameOf(stored));
    CFileStatus status;
    if (beside.IsEmpty() || !CFile::GetStatus(beside.GetString(), status)) {
      message.Format(u"\n 忽略加载外部块引用文件:%s", stored.GetString());
      printMessage(message);
      return CString();
    }
    return beside;
  }
  if (stored.Find(u'\\') < 0) {
    // A relative name: inside the drawing's folder, or not at all.
    const CString joined = KvBridgePaths::JoinInFolder(m_folder, stored);
    if (joined.IsEmpty()) {
      message.Format(u"\n 忽略加载外部块引用文件:%s", stored.GetString());
      printMessage(message);
    }
    return joined;
  }
  CFileStatus status;
  if (!CFile::GetStatus(stored.GetString(), status)) {
    return KvBridgePaths::JoinInFolder(m_folder, KvBridgePaths::FileNameOf(stored));
  }
  return stored;
}

void KvOptDatabase::LoadExternalReferences(std::set<CString>& loadedFiles) {
  const std::vector<KcDbObject*> blocks = m_heldProgram;
  for (KcDbObject* object : blocks) {
    KcDbBlockTableRecord* block = KcDbBlockTableRecord::cast(object);
    if (!block || !block->isFromExternalReference()) {
      continue;
    }
    const XCHAR* stored = nullptr;
    block->pathName(stored);
    const CString storedPath = stored ? stored : u"";
    if (storedPath.IsEmpty()) {
      continue;
    }
    const CString path = referencePath(storedPath);
    if (!path.IsEmpty()) {
      loadReference(block, storedPath, path, loadedFiles);
    }
  }
}

void KvOptDatabase::loadReference(KcDbObject* object, const CString& stored, CString path,
                                  std::set<CString>& loadedFiles) {
  CString lower = path;
  lower.MakeLower();
  if (!loadedFiles.insert(lower).second) {
    return;  // read already in this operation
  }
  CString folder;
  CString reason;
  CString download;
  if (!KvReadOpt::CheckFilePath(folder, reason, path)) {
    if (!m_downloadBase.IsEmpty()) {
      const CString address = KvBridgePaths::JoinAddress(m_downloadBase, KvBridgePaths::FileNameOf(path));
      download = address.IsEmpty() ? CString() : KvT::DownLoad2(address);
    }
    const CString found = download.IsEmpty() ? Kv::FindDwgFilePath2(path) : download;
    if (found.IsEmpty()) {
      CString message;
      message.Format(u"\n 加载外部块引用文件失败:%s,详细原因:%s", path.GetString(), reason.GetString());
      printMessage(message);
      return;
    }
    path = found;
  }
  auto* block = static_cast<KcDbBlockTableRecord*>(object);
  KcDbDatabase* referenceDatabase = block->GetBlockImp()->CreateExternalReferenceDatabase();
  if (!referenceDatabase) {
    return;
  }
  referenceDatabase->GetImp()->ReInit();
  OdDbDatabasePtr kit;
  const bool read = KvDwgReadFile(path, m_pDocument, kit, reason, 64, true, nullptr, nullptr, 0, false);
  if (!download.IsEmpty()) {
    try {
      CFile::Remove(download.GetString());
    } catch (...) {
      // A temporary download that cannot be removed stays in the temporary folder.
    }
  }
  CString message;
  if (!read) {
    message.Format(u"\n 加载外部块引用文件失败:%s,详细原因:%s", path.GetString(), reason.GetString());
    printMessage(message);
    return;
  }
  KvOptDatabase nested(kit.get(), referenceDatabase, m_pDocument, folder, nullptr, nullptr, nullptr);
  message.Format(u"加块引用文件%s,正在进行数据转换... ....", stored.GetString());
  ShowTip(message);
  if (!nested.Od2Kc(loadedFiles, m_nContent)) {
    message.Format(u"\n 加载外部块引用文件失败:%s,详细原因:%s", path.GetString(), nested.errorText().GetString());
    printMessage(message);
  }
}

// ---- write direction ----------------------------------------------------------------------------

void KvOptDatabase::reserveHandles() {
  KcDbHandle next = m_pDatabase->GetImp()->AllocHandle();
  next = next + 30u;
  OdSmartPtr<OdDbPoint> marker = OdDbPoint::createObject();
  marker->setVisibility(OdDb::kInvisible, true);
  m_pKitDatabase->addOdDbObject(marker.get(), OdDbObjectId::kNull, kitHandle(next));
  marker->erase(true);
}

bool KvOptDatabase::runTablesKc2Od() {
  if (!KvOptRegAppTable(this).Kc2Od() || !KvOptTextStyleTable(this).Kc2Od() || !KvOptLineTypeTable(this).Kc2Od() ||
      !KvOptLayerTable(this).Kc2Od()) {
    return false;
  }
  // The named-objects dictionary (with the layouts) and the block table change places with the layout
  // save strategy: the new one pairs the layouts' blocks before the block table is written.
  const bool firstPass =
      m_bNewLayoutSaveStrategy ? KvOptObjectsDictionary(this).Kc2Od() : KvOptBlockTable(this).Kc2Od();
  if (!firstPass || !KvOptDimStyleTable(this).Kc2Od()) {
    return false;
  }
  WriteCurrentViewToActive();
  if (!KvOptViewportTable(this).Kc2Od()) {
    return false;
  }
  return m_bNewLayoutSaveStrategy ? KvOptBlockTable(this).Kc2Od() : KvOptObjectsDictionary(this).Kc2Od();
}

bool KvOptDatabase::replaceDeferredIds() {
  try {
    m_pLastReplaceId->ReplaceAll();
    return true;
  } catch (const OdError& error) {
    m_error = error.description().c_str();
  }
  return false;
}

bool KvOptDatabase::Kc2Od() {
  AuditPublisher publish(this);
  reserveHandles();
  m_bReading = false;
  if (!runTablesKc2Od()) {
    return false;
  }
  m_pKitDatabase->newRegApp(u"KvEntityTransparencyData");
  {
    OdDbHostAppServices* services = m_pKitDatabase->appServices();
    if (services) {
      services->setDxfTextAdjustAlignment(false);
    }
    KvTmpAdjustTextStyle adjustFaces(this);
    // The kit recomputes no dimension block while the entities are written.
    CEnableRecomputeDimBlockModule noRecompute(false);
    if (!KvOptBlockTableRecordEntity(this).Kc2Od()) {
      return false;
    }
  }
  ReleaseHeldObjects();
  if (!replaceDeferredIds() || !KvOptSysVar(this).Kc2Od()) {
    return false;
  }
  correctDimensionTextHeights();
  return true;
}

// ---- dimensions ---------------------------------------------------------------------------------------

void KvOptDatabase::recomputeMissingDimBlocks() {
  try {
    OdDbSymbolTablePtr blocks = m_pKitDatabase->getBlockTableId().safeOpenObject();
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbBlockTableRecordPtr block = it->getRecordId().safeOpenObject();
      if (block->isAnonymous()) {
        continue;
      }
      for (const OdDbObjectId& id : block->entityIds()) {
        OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject());
        if (!dimension.isNull() && !id.isErased() && dimension->dimBlockId().isNull()) {
          dimension->upgradeOpen();
          dimension->recomputeDimBlock(true);
        }
      }
    }
  } catch (const OdError& error) {
    CString message;
    message.Format(u"recomputeDimBlock异常: %s \n", error.description().c_str());
    AfxOutputDebugString(message);
  } catch (...) {
    AfxOutputDebugString(u"recomputeDimBlock异常 \n");
  }
}

void KvOptDatabase::correctDimensionTextHeights() {
  for (const OdDbObjectId& id : m_writtenDimensions) {
    try {
      OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject(OdDb::kForWrite));
      if (dimension.isNull() || dimension->dimensionStyle().isNull()) {
        continue;
      }
      OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(dimension->dimensionStyle().openObject());
      if (style.isNull()) {
        continue;
      }
      const double scale = style->dimscale();
      if (std::fabs(scale - 1.0) <= kDimTextTol || style->dimtxsty().isNull()) {
        continue;
      }
      OdDbTextStyleTableRecordPtr textStyle =
          OdDbTextStyleTableRecord::cast(style->dimtxsty().openObject(OdDb::kForWrite));
      if (textStyle.isNull()) {
        continue;
      }
      const double height = textStyle->textSize();
      if (std::fabs(height) <= kDimTextTol) {
        continue;
      }
      textStyle->setTextSize(0.0);
      dimension->setDimtxt(height / scale);
      textStyle->setTextSize(height);
    } catch (const OdError&) {
      // This dimension keeps what it had; the next one is corrected.
    }
  }
}

// ---- shared services of the passes --------------------------------------------------------------------

void KvOptDatabase::AddLayoutBlockId(const KcDbObjectId& programBlock, const OdDbObjectId& kitBlock) {
  m_layoutBlocks.add(kitBlock, programBlock);
}

OdDbObjectId KvOptDatabase::LayoutBlockIdKc2Od(const KcDbObjectId& programBlock) const {
  return m_layoutBlocks.toKit(programBlock);
}

KcDbObjectId KvOptDatabase::LayoutBlockIdOd2Kc(const OdDbObjectId& kitBlock) const {
  return m_layoutBlocks.toProgram(kitBlock);
}

OdDbObjectId KvOptDatabase::AddOdObjectWithHandle(const OdDbObjectId& owner, KcDbObject* programObject,
                                                  OdDbObject* object) {
  KcDbHandle handle;
  programObject->getAcDbHandle(handle);
  if (handle.isNull()) {
    return OdDbObjectId::kNull;
  }
  if (handle.high() >= KcDbHandleTable::kTempObjectHighWord) {
    // A handle of the program's temporary range (the parts of a read proxy, a text style a read made) is
    // no handle of the file: the object takes the next one of the kit's handle space.
    return m_pKitDatabase->addOdDbObject(object, owner);
  }
  CString text = handleText(handle);
  if (!m_pKitDatabase->getOdDbObjectId(kitHandle(handle)).isNull()) {
    const KcDbHandle fresh = m_pDatabase->GetImp()->AllocHandle();
    CString message;
    message.Format(u"\n save an existing handle:%s,重新配了一个句柄: %s ", text.GetString(),
                   handleText(fresh).GetString());
    AfxOutputDebugString(message);
    handle = fresh;
    text = handleText(fresh);
  }
  try {
    return m_pKitDatabase->addOdDbObject(object, owner, kitHandle(handle));
  } catch (const OdError&) {
    CString message;
    message.Format(u"\n Encountered an existing handle!, Handle %s   ", text.GetString());
    AfxOutputDebugString(message);
  }
  return OdDbObjectId::kNull;
}

void KvOptDatabase::KeepProgramHandle(const OdDbObjectId& kitId, KcDbObject* programObject) {
  KcDbHandle handle;
  programObject->getAcDbHandle(handle);
  if (kitId.isNull() || handle.isNull() || handle.high() >= KcDbHandleTable::kTempObjectHighWord ||
      !m_pKitDatabase->getOdDbObjectId(kitHandle(handle)).isNull()) {
    return;
  }
  m_pKitDatabase->changeObjectHandle(kitId, kitHandle(handle));
}

void KvOptDatabase::ShowTip(const CString& text) {
  if (!m_pDocument) {
    return;
  }
  m_pDocument->GetInformationFace()->SetTipInfo(text);
  m_pDocument->GetInformationFace()->Notify();
}

void KvOptDatabase::HoldKitObject(OdRxObject* object) {
  if (object) {
    object->addRef();
    m_heldKit.push_back(object);
  }
}

void KvOptDatabase::ReleaseHeldObjects() {
  for (KcDbObject* object : m_heldProgram) {
    object->close();
  }
  m_heldProgram.clear();
  for (OdRxObject* object : m_heldKit) {
    object->release();
  }
  m_heldKit.clear();
}

void KvOptDatabase::SetImageSize(const KcDbObjectId& imageDef, int width, int height) {
  m_imageSizes[imageDef] = {width, height};
}

std::pair<int, int> KvOptDatabase::FindIdMapping(const KcDbObjectId& imageDef) const {
  const auto found = m_imageSizes.find(imageDef);
  return found == m_imageSizes.end() ? std::make_pair(1, 1) : found->second;
}

void KvOptDatabase::ResetBlockScaling(const KcDbObjectId& programBlock) {
  if (m_scaledBlocks.count(programBlock) != 0) {
    return;
  }
  const OdDbObjectId kitBlock = BlockIdKc2Od(programBlock);
  if (kitBlock.isNull()) {
    return;
  }
  OdSmartPtr<OdDbBlockTableRecord> record = kitBlock.openObject(OdDb::kForWrite);
  if (record.isNull()) {
    return;
  }
  record->setBlockScaling(OdDbBlockTableRecord::kAny);
  m_scaledBlocks.insert(programBlock);
}

const std::vector<std::tuple<CString, CString, CString>>& KvOptDatabase::GetShxNameFixList() {
  if (m_shxNameFixes.empty()) {
    m_shxNameFixes.emplace_back(u"vedevor.shx", u"vedevor", u"vedevor");
    m_shxNameFixes.emplace_back(u"hztxt.shx", u"hztxt", u"hztxt");
  }
  return m_shxNameFixes;
}

CString KvOptDatabase::DownloadFont(const CString& fileName) {
  if (fileName.IsEmpty() || !Kv::IsDownLoadFont()) {
    return CString();
  }
  CString base = Kv::ShxWebsiteAddress2();
  if (base.IsEmpty()) {
    base = m_downloadBase;
  }
  // A font name from the drawing must name a file inside the temporary folder and the server's folder.
  CString temporary = Kv::GetTempPathW();
  if (temporary.Right(1) == u"\\") {
    temporary = temporary.Left(temporary.GetLength() - 1);
  }
  const CString local = KvBridgePaths::JoinInFolder(temporary, fileName);
  const CString address = KvBridgePaths::JoinAddress(base, fileName);
  if (base.IsEmpty() || local.IsEmpty() || address.IsEmpty()) {
    return CString();
  }
  CFileStatus status;
  if (CFile::GetStatus(local.GetString(), status)) {
    return local;
  }
  return KvT::DownLoad3(address, local) ? local : CString();
}

// ---- handle-preserving hook ---------------------------------------------------------------------------

CSetObjectHandle::CSetObjectHandle(KcDbObject* object, const OdDbHandle& handle, KcDbDatabase* database,
                                   KvOptDatabase* owner)
    : m_pPrevious(nullptr), m_pDatabase(database), m_pOwner(owner) {
  m_pPrevious = m_pDatabase->GetImp()->SetAddOBjectProc(&setObjectHandleHook);
  g_expectedObject = object;
  g_wantedHandle = KcDbHandle(handle.ascii().c_str());
  // An object the database held before the read (its default drawing) gives the file's handle up.
  if (KcDbHandleTable* handles = m_pDatabase->GetImp()->GetKcDbHandleTable()) {
    const KcDbObjectId holder = handles->getObjectId(g_wantedHandle);
    if (!holder.isNull() && holder != object->objectId()) {
      handles->moveAside(g_wantedHandle);
    }
  }
}

CSetObjectHandle::~CSetObjectHandle() {
  if (!m_pDatabase) {
    return;
  }
  m_pDatabase->GetImp()->SetAddOBjectProc(m_pPrevious);
  m_pDatabase = nullptr;
  if (!g_expectedObject) {
    return;
  }
  KcDbHandle given;
  g_expectedObject->getAcDbHandle(given);
  g_expectedObject = nullptr;
  if (!given.isNull() && given != g_wantedHandle && m_pOwner) {
    m_pOwner->changedHandles()[g_wantedHandle] = given;
  }
}

void CSetObjectHandle::Disarm() {
  g_expectedObject = nullptr;
  if (m_pDatabase) {
    m_pDatabase->GetImp()->SetAddOBjectProc(m_pPrevious);
    m_pDatabase = nullptr;
  }
}
