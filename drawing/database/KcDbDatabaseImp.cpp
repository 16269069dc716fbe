// KcDbDatabaseImp: construction and initialisation, adding objects, handles, selection, flags,
// database reactors and summary information.
#include "drawing/database/KcDbDatabaseImp.h"

#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseReactor.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvInteriorAssert.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvDraftingSettings.h"
#include "drawing/runtime/KvStringBuffers.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include "afx/core/afxapp.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Where the default comments point readers to; the product's web address.
const XCHAR* const kDefaultCommentsAddress = u"https://www.tarvo.com";

// Used by both the constructor and InitOpt, so the comments text is already set on a database that
// has not been initialised yet and returns to this text on every ReInit.
CString defaultComments() {
  CString text(u"File was created by tarvo");
  text += u" (";
  text += kDefaultCommentsAddress;
  text += u")";
  return text;
}

// The switches are fetched afresh on each call, so a caller sees the value in force at that
// moment.
ArxSwitches& switches() { return ArxData::current()->switches(); }

// Handles of objects added after the default drawing start above this value.
constexpr std::uint32_t kFirstFreeHandle = 0x6000;

}  // namespace

// These names are the well-known keys of DWG root dictionaries, so they are file data rather than
// display text. Another spelling would keep other readers of the format from finding the
// dictionaries.
const XCHAR* const KcDbDatabaseImp::kLayoutDictionaryName = u"ACAD_LAYOUT";
const XCHAR* const KcDbDatabaseImp::kGroupDictionaryName = u"ACAD_GROUP";
const XCHAR* const KcDbDatabaseImp::kModelLayoutName = u"Model";
const XCHAR* const KcDbDatabaseImp::kMLStyleDictionaryName = u"ACAD_MLINESTYLE";

// Only stores settings: the id list, undo controller, handle table and header variables stay null
// until InitOpt runs. The undo switch is read here, and InitOpt passes the stored value to the
// controller.
KcDbDatabaseImp::KcDbDatabaseImp(KcDbDatabase* database, bool buildDefaultDrawing)
    : m_pDatabase(database),
      m_bBuildDefaultDrawing(buildDefaultDrawing),
      m_bRecordUndo(switches().m_bRecordUndoInNewDatabases),
      m_comments(defaultComments()) {}

// Also works for a database that never ran InitOpt, because deleting null pointers does nothing.
KcDbDatabaseImp::~KcDbDatabaseImp() { ClearOpt(); }

KcDbDatabaseImp* KcDbDatabaseImp::clone() const { return nullptr; }

// Expects the owned pointers to be null, as they are after construction or ClearOpt, because it
// assigns new parts without deleting old ones.
void KcDbDatabaseImp::InitOpt() {
  m_title.Empty();
  m_subject.Empty();
  m_author.Empty();
  m_keywords.Empty();
  m_comments = defaultComments();
  KvInteriorAssert interior;
  // Raised before the parts are made, so code called during the build can tell from status() that
  // the contents are not complete.
  m_nStatus |= 1;

  // The undo controller has to exist before the block below, whose undo guard takes it as an
  // argument.
  m_pUndo = new KvUndo(m_bRecordUndo, this);
  m_pIdList = new KvIdList;
  m_pHandleTable = new KcDbHandleTable;
  m_pSysVar = new KvDabebaseSystemVariable(m_pDatabase);
  {
    // Building the contents records no undo and closes view records without their event.
    CNoRecordUndoManager noUndo(m_pUndo, false);
    CTempDisableKcDbAbstractViewTableRecordCloseEvent noCloseEvents;
    m_modelSpaceId.setNull();
    BulidDefaultDatabase();
    if (m_bBuildDefaultDrawing) {
      BulidDefaultDrawing();
    }
    // Clears bit 0 alone: a status of 5 becomes 4, and the other 15 bits keep their values.
    m_nStatus &= static_cast<std::uint16_t>(~1u);

    // Raises the maximum but never lowers it. If the default contents end at 0x1F0, it becomes
    // 0x6000; a maximum of 0x7000, or one with a non-zero high half, stays as it is.
    if (m_pHandleTable->currentMaxHigh() == 0 && m_pHandleTable->currentMaxLow() < kFirstFreeHandle) {
      m_pHandleTable->setCurrentMax(kFirstFreeHandle, 0);
    }
    // Runs inside this block so that the undo guard still covers the copied settings.
    initOptionsFromSettings();
  }
  // A new database starts with empty undo and redo data.
  m_pUndo->Clear();
  // Cleared last because filling the tables and header variables may itself have marked the
  // database as modified.
  m_bModified = false;
  m_bCommandModified = false;
}

void KcDbDatabaseImp::initOptionsFromSettings() {
  // The user's drafting settings live in the application profile and the kernel; without an
  // application object there is nothing to copy.
  if (!AfxGetApp() || !m_pSysVar) {
    return;
  }
  KvDabebaseSystemVariableNoFireEvent quiet(m_pSysVar);
  // The on/off settings are written as the integers 1 and 0 rather than as bool.
  m_pSysVar->SetSysVar(KvDabebaseSystemVariable::kDYNINPUT, std::int32_t{Kv::GetDynInput() ? 1 : 0}, false);
  m_pSysVar->SetSysVar(KvDabebaseSystemVariable::kDYNTRACE, std::int32_t{Kv::GetDynTrace() ? 1 : 0}, false);
  m_pSysVar->SetSysVar(KvDabebaseSystemVariable::kLWDISPLAY, std::int32_t{Kv::IsShowWidth() ? 1 : 0}, false);
  m_pSysVar->SetSysVar(KvDabebaseSystemVariable::kGRIDMODE, std::int32_t{Kv::GetGridMode() ? 1 : 0}, false);
  m_pSysVar->SetSysVar(KvDabebaseSystemVariable::kAUTOSNAP, Kv::GetAutoOsnap(), false);
  m_pSysVar->SetSysVar(KvDabebaseSystemVariable::kPOLARANG, Kv::GetPolarAng());
  m_pSysVar->SetSysVar(KvDabebaseSystemVariable::kLWSCALE, Kv::ShowWidthScale());
  m_pSysVar->SetSysVar(KvDabebaseSystemVariable::kSNAPUNIT, Kv::GetSnapUnit(), false);
}

// Returns the owned parts to their state before InitOpt. Each pointer is nulled after its delete,
// so a second call, such as the destructor's, finds nothing left to free. Reactors, the document
// pointer and the add-object callback are not touched and stay in force through a ReInit.
void KcDbDatabaseImp::ClearOpt() {
  // The selections hold ids of the objects about to be deleted, so they are emptied before the
  // list goes.
  m_curSelection.clear();
  m_keptSelection.clear();
  m_selectionOrder.clear();
  m_lastAddedId.setNull();
  // The ids name objects of the list deleted below; the default contents set them again.
  for (KcDbObjectId* id :
       {&m_blockTableId, &m_layerTableId, &m_linetypeTableId, &m_textStyleTableId, &m_viewportTableId,
        &m_namedObjectsDictionaryId, &m_layoutDictionaryId, &m_groupDictionaryId, &m_mLStyleDictionaryId,
        &m_regAppTableId, &m_dimStyleTableId, &m_sysVarUndoObjectId, &m_modelSpaceId}) {
    id->setNull();
  }
  // The list goes first: its objects may still reach the undo controller and the handle table
  // while they say goodbye.
  delete m_pIdList;
  m_pIdList = nullptr;
  delete m_pUndo;
  m_pUndo = nullptr;
  delete m_pSysVar;
  m_pSysVar = nullptr;
  delete m_pHandleTable;
  m_pHandleTable = nullptr;
  freePreview();
}

namespace {

//! The kernel document showing the database, or null.
KvDocBase* kernelDocumentOf(const KcApDocument* document) { return document ? document->document() : nullptr; }

}  // namespace

// Listeners of the document hear that its database is emptied and filled again: they drop what
// they hold of the old content before it goes, and may look at the new default content after.
void KcDbDatabaseImp::ReInit() {
  // Without a document or an event manager the database is still emptied and filled; only the two
  // events are left out.
  KvDocBase* doc = kernelDocumentOf(m_pDocument);
  KvSystemEventManager* events = Kv::SystemEventManager();
  if (doc && events) {
    events->FireDatabaseReInit(doc);
  }
  ClearOpt();
  InitOpt();
  if (doc && events) {
    events->FireEndDatabaseReInit(doc);
  }
  // InitOpt has already cleared these flags, but listeners of the end event may have changed
  // something since, so they are cleared again after it.
  m_bModified = false;
  m_bCommandModified = false;
  m_webPath.Empty();
  // Dropped explicitly because the change stamp is not reset here, and the stamp alone need not
  // show that the contents were replaced.
  m_keptModelExtents.kept = false;
}

// The stamp ties the extents to the present contents. If they are kept at stamp 41 and an object
// then closes after a write, the stamp becomes 42 and keptModelExtents refuses them.
void KcDbDatabaseImp::keepModelExtents(const KcDbExtents& shown, const KcDbExtents& all) {
  m_keptModelExtents.shown = shown;
  m_keptModelExtents.all = all;
  m_keptModelExtents.stamp = m_nChangeStamp;
  m_keptModelExtents.kept = true;
}

// On false, `extents` is left as the caller passed it.
bool KcDbDatabaseImp::keptModelExtents(bool all, KcDbExtents& extents) const {
  if (!m_keptModelExtents.kept || m_keptModelExtents.stamp != m_nChangeStamp) {
    return false;
  }
  extents = all ? m_keptModelExtents.all : m_keptModelExtents.shown;
  return true;
}

// For callers that don't need the id: it goes to a local and can still be read through
// GetLastAddEntityId.
Kcad::ErrorStatus KcDbDatabaseImp::addKcDbObject(KcDbObject* object, KcDbHandle* handle) {
  KcDbObjectId id;
  return addKcDbObject(id, object, m_pIdList, handle, true);
}

Kcad::ErrorStatus KcDbDatabaseImp::addKcDbObject(KcDbObjectId& id, KcDbObject* object, KcDbHandle* handle,
                                                 bool recordAsLastAdded) {
  return addKcDbObject(id, object, m_pIdList, handle, recordAsLastAdded);
}

// The object goes into the given list, but its handle still comes from this database's handle
// table.
Kcad::ErrorStatus KcDbDatabaseImp::addKcDbObject(KcDbObject* object, KvIdList* list, KcDbHandle* handle) {
  KcDbObjectId id;
  return addKcDbObject(id, object, list, handle, true);
}

// The other overloads all end here. The order is: check the input, fill the entity's defaults, let
// the callback set a handle, make the id, then attach the database.
Kcad::ErrorStatus KcDbDatabaseImp::addKcDbObject(KcDbObjectId& id, KcDbObject* object, KvIdList* list,
                                                 KcDbHandle* handle, bool recordAsLastAdded) {
  if (!object || object->objectId().isValid() || !list) {
    return Kcad::eInvalidInput;
  }
  if (ArxData::current()->switches().m_bSetDefValForAddObject) {
    if (KcDbEntity* entity = KcDbEntity::cast(object)) {
      applyEntityDefaults(entity);
    }
  }
  Kcad::ErrorStatus status;
  if (Kv::IsSupportEntHandle()) {
    KcDbHandle ownHandle;
    // A local handle stands in when the caller gives none, so the callback and the id list have
    // one to work on in either case.
    KcDbHandle* given = handle ? handle : &ownHandle;
    // Must run before addObject, since a handle written by the callback is the one the object is
    // to be added with.
    if (m_pfnAddObject) {
      m_pfnAddObject(object, given);
    }
    status = KvIdList::addObject(list, object, m_pHandleTable, given, id);
  } else {
    // Without handle support neither the handle table nor the callback takes part, and the
    // caller's `handle` is not used.
    status = KvIdList::addObject(list, object, nullptr, nullptr, id);
  }
  if (status != Kcad::eOk) {
    return status;
  }
  // Set only after the list has accepted the object, so a failed add does not attach it to this
  // database.
  object->GetImp()->SetDatabase(m_pDatabase);
  if (recordAsLastAdded) {
    m_lastAddedId = id;
  }
  return Kcad::eOk;
}

void KcDbDatabaseImp::applyEntityDefaults(KcDbEntity* added) const {
  KcDbEntityImp* entity = added ? added->GetEntityImp() : nullptr;
  if (!m_pSysVar || !entity) {
    return;
  }
  // Remembered before the layer is filled in, because the colour rule below needs to know whether
  // the entity arrived without one.
  const bool layerFilled = entity->m_layerId.isNull();
  if (layerFilled) {
    entity->m_layerId = m_pSysVar->GetCurLayerId();
  }
  if (entity->m_linetypeId.isNull()) {
    entity->m_linetypeId = m_pSysVar->GetCurLineTypeId();
    // The scale goes with the linetype: an entity that brings its own linetype also keeps its own
    // scale.
    if (ArxData::current()->switches().m_nCallReadOpt == 0) {
      entity->m_dLinetypeScale = m_pSysVar->celtscale();
    }
  }
  if (entity->m_textStyleId.isNull()) {
    entity->m_textStyleId = m_pSysVar->GetCurTextStyleId();
  }
  if (!ArxData::current()->switches().m_bKeepColorOnAdd) {
    const KcCmColor::ColorMethod method = entity->m_color.colorMethod();
    // A by-layer colour is replaced only if the layer was missing too. An entity that arrives with
    // its own layer and a by-layer colour goes on following that layer.
    if (method == static_cast<KcCmColor::ColorMethod>(9) || (method == KcCmColor::kByLayer && layerFilled)) {
      entity->m_color = m_pSysVar->GetCurColor();
    }
    // Only the value -3 gives way to the header variables' lineweight; any other value stays.
    if (entity->m_nLineWeight == -3) {
      entity->m_nLineWeight = m_pSysVar->GetLineWeight();
    }
    // Without a style a dimension has nothing to build its block from: it would show nothing. A
    // drawing file's dimensions stay as the file has them.
    if (ArxData::current()->switches().m_nCallReadOpt == 0 && added->isDimension() &&
        added->dimensionStyle().isNull() && m_pDatabase) {
      added->setDimensionStyle(m_pDatabase->dimstyle());
    }
  }
}

const KcGeMatrix3d& KcDbDatabaseImp::getUcsMatrix() {
  if (!m_pSysVar) {
    // Static because the function returns a reference, which has to outlive the call.
    static const KcGeMatrix3d identity;
    return identity;
  }
  m_pSysVar->synchUcsMatrix();
  return m_pSysVar->getUcsMatrix();
}

void KcDbDatabaseImp::setUcsMatrix(const KcGeMatrix3d& matrix) {
  // The comparison keeps an unchanged matrix from marking the drawing as modified.
  if (!m_pSysVar || m_pSysVar->getUcsMatrix() == matrix) {
    return;
  }
  m_bModified = true;
  m_bCommandModified = true;
  m_pSysVar->setUcsMatrix(matrix);
}

KcDbHandle KcDbDatabaseImp::AllocHandle() { return m_pHandleTable ? m_pHandleTable->allocHandle() : KcDbHandle(); }

void KcDbDatabaseImp::EraseHandle(const KcDbHandle& handle) {
  if (m_pHandleTable) {
    m_pHandleTable->eraseHandle(handle);
  }
}

// The two unnamed arguments are not read: this is a lookup only and creates no id for an unknown
// handle.
Kcad::ErrorStatus KcDbDatabaseImp::getAcDbObjectId(KcDbObjectId& id, bool, const KcDbHandle& handle,
                                                   std::uint32_t) const {
  id = m_pHandleTable ? m_pHandleTable->getObjectId(handle) : KcDbObjectId::kNull;
  // The entry of a destroyed object stays until its handle is erased, but its stub goes back to the
  // pool and may come to stand for a newer object with another handle: such an entry names nothing.
  const KvIdStub* stub = KvIdStub::of(id);
  // For example, the object with handle 0x61 is destroyed and its stub is reused for one with
  // 0x7A. Looking up 0x61 finds that stub, the low halves differ, and the caller gets a null id
  // instead of the wrong object.
  if (stub && (stub->m_nHandleLow != handle.low() || stub->m_nHandleHigh != handle.high())) {
    id.setNull();
  }
  return id.isNull() ? Kcad::eUnknownHandle : Kcad::eOk;
}

// The returned value lets a caller put the earlier callback back afterwards. A null `proc` turns
// the callback off.
KvAddObjectProc KcDbDatabaseImp::SetAddOBjectProc(KvAddObjectProc proc) {
  KvAddObjectProc previous = m_pfnAddObject;
  m_pfnAddObject = proc;
  return previous;
}

// Both halves are 0 when there is no handle table.
void KcDbDatabaseImp::GetCurrentMaxHandle(std::uint32_t& low, std::uint32_t& high) const {
  low = m_pHandleTable ? m_pHandleTable->currentMaxLow() : 0;
  high = m_pHandleTable ? m_pHandleTable->currentMaxHigh() : 0;
}

void KcDbDatabaseImp::SetCurrentMaxHandle(std::uint32_t& low, std::uint32_t& high) {
  if (!m_pHandleTable) {
    return;
  }
  // The high halves decide first, and the low halves count only when these are equal. From high 0
  // and low 0x6000, high 1 with low 0x10 raises the maximum, while high 0 with low 0x5000 changes
  // nothing.
  const std::uint32_t currentHigh = m_pHandleTable->currentMaxHigh();
  if (currentHigh < high) {
    m_pHandleTable->setCurrentMax(low, high);
  } else if (currentHigh == high && m_pHandleTable->currentMaxLow() < low) {
    m_pHandleTable->setCurrentMax(low, high);
  }
}

void KcDbDatabaseImp::AddCurSelectEntId(const KcDbObjectId& id, bool keep) {
  // An id already selected keeps its first order number, so selecting it again does not move it.
  // The select count is only read here, so ids added while it stands still share a number.
  if (m_curSelection.insert(id).second) {
    m_selectionOrder.emplace(id, switches().m_nSelectCount);
  }
  if (keep) {
    m_keptSelection.insert(id);
  }
}

void KcDbDatabaseImp::RemoveCurSelectEntId(const KcDbObjectId& id) {
  m_curSelection.erase(id);
  m_selectionOrder.erase(id);
}

// Without `restoreKept` the kept ids stay stored for a later call. With it they become the
// selection, all with the present select count, and the kept set is emptied, so they are restored
// only once.
void KcDbDatabaseImp::ClearCurSelectEntId(bool restoreKept) {
  m_curSelection.clear();
  m_selectionOrder.clear();
  if (restoreKept) {
    for (const KcDbObjectId& id : m_keptSelection) {
      m_curSelection.insert(id);
      m_selectionOrder.emplace(id, switches().m_nSelectCount);
    }
    m_keptSelection.clear();
  }
}

void KcDbDatabaseImp::CurSelectEntId(KcArray<KcDbObjectId>& ids) const {
  // The set is sorted by id, so walking it directly gives id order.
  if (!Kv::IsEnableOrderSelect()) {
    for (const KcDbObjectId& id : m_curSelection) {
      ids.append(id);
    }
    return;
  }
  std::vector<std::pair<std::int32_t, KcDbObjectId>> ordered;
  ordered.reserve(m_curSelection.size());
  for (const KcDbObjectId& id : m_curSelection) {
    const auto found = m_selectionOrder.find(id);
    // CurSelectEntId() hands out the set itself, so an id can be in it without an order number.
    // Such an id counts as 0 and comes before those with positive numbers.
    ordered.emplace_back(found == m_selectionOrder.end() ? 0 : found->second, id);
  }
  // Ids with equal numbers stay in id order because the sort is stable. For ids A < B < C with
  // numbers 2, 1 and 2, the result is B, A, C.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : ordered) {
    ids.append(entry.second);
  }
}

bool KcDbDatabaseImp::IsEnableUndo() const { return m_pUndo && m_pUndo->IsRecordUndo(); }

// Held in a set, so a reactor added twice is told once. The set does not own its reactors: each
// must be removed before it is destroyed.
void KcDbDatabaseImp::addReactor(KcDbDatabaseReactor* reactor) {
  if (reactor) {
    m_reactors.insert(reactor);
  }
}

void KcDbDatabaseImp::removeReactor(KcDbDatabaseReactor* reactor) { m_reactors.erase(reactor); }

template <class Call>
void KcDbDatabaseImp::notifyReactors(Call call) {
  // A reactor may remove itself (or others) while it is told.
  const std::vector<KcDbDatabaseReactor*> reactors(m_reactors.begin(), m_reactors.end());
  for (KcDbDatabaseReactor* reactor : reactors) {
    // A reactor taken out by an earlier one in the same round is skipped, as it may already be
    // destroyed. One added during the round is not in the copy and is first told in the next.
    if (m_reactors.count(reactor) != 0) {
      call(reactor);
    }
  }
}

template <class Call>
bool KcDbDatabaseImp::fireGuarded(Call call) {
  // A reactor that changes an object while being told would otherwise set off the same round again
  // without end. The nested event is dropped, not queued, and the caller gets false.
  if (m_bFiring) {
    return false;
  }
  m_bFiring = true;
  notifyReactors(call);
  m_bFiring = false;
  return true;
}

// True means the round was held, even with no reactor registered; false means it was switched off
// or nested.
bool KcDbDatabaseImp::FireobjectModified(const KcDbObjectId& id) {
  if (switches().m_bNodifyObjectModifyOff) {
    return false;
  }
  return fireGuarded([&](KcDbDatabaseReactor* reactor) { reactor->objectModified(m_pDatabase, id); });
}

bool KcDbDatabaseImp::FireUndoObject(const KcDbObjectId& id, bool first, bool second) {
  // This switch works the other way round from the one in FireobjectModified: undo events are sent
  // only while it is on.
  if (!switches().m_bNodifyUndoObject) {
    return false;
  }
  return fireGuarded([&](KcDbDatabaseReactor* reactor) { reactor->undoObject(m_pDatabase, id, first, second); });
}

// Goes around the firing flag, so header variable events still reach the reactors from inside an
// objectModified or undoObject call.
bool KcDbDatabaseImp::FireHeaderSysVarWillChange(const XCHAR* name) {
  notifyReactors([&](KcDbDatabaseReactor* reactor) { reactor->headerSysVarWillChange(m_pDatabase, name); });
  return true;
}

bool KcDbDatabaseImp::FireHeaderSysVarChanged(const XCHAR* name, bool success) {
  notifyReactors([&](KcDbDatabaseReactor* reactor) { reactor->headerSysVarChanged(m_pDatabase, name, success); });
  return true;
}

bool KcDbDatabaseImp::FireWordDrawBackGround(KcGiWorldDraw* worldDraw, const KcDbObjectId& id) {
  notifyReactors([&](KcDbDatabaseReactor* reactor) { reactor->WordDrawBackGround(m_pDatabase, worldDraw, id); });
  return true;
}

// The image is a C heap block, hence free() rather than delete. Pointer and size are reset
// together, so a second call does nothing.
void KcDbDatabaseImp::freePreview() {
  std::free(m_pPreviewImage);
  m_pPreviewImage = nullptr;
  m_nPreviewImageSize = 0;
}

// Hands out the database's own block, not a copy: the caller must not free it, and it is valid
// only until the preview is replaced or the database is cleared.
void KcDbDatabaseImp::GetPrvViewImageData(void*& data, int& size) const {
  data = m_pPreviewImage;
  size = m_pPreviewImage ? m_nPreviewImageSize : 0;
}

bool KcDbDatabaseImp::getCustomSummaryInfo(SummaryInfo& info) const {
  info = m_customSummaryInfo;
  return true;
}

bool KcDbDatabaseImp::setCustomSummaryInfo(const SummaryInfo& info) {
  m_customSummaryInfo = info;
  return true;
}

// A null name or value is stored as empty text. The pair goes to the end without a check for an
// equal name, so duplicates are possible and existing indexes stay valid.
void KcDbDatabaseImp::addCustomSummaryInfo(const XCHAR* name, const XCHAR* value) {
  m_customSummaryInfo.emplace_back(CString(name ? name : u""), CString(value ? value : u""));
}

bool KcDbDatabaseImp::getCustomSummaryInfo(int index, XCHAR** name, XCHAR** value) const {
  // With two pairs stored, indexes 0 and 1 are accepted and 2 is refused.
  if (index < 0 || index >= numCustomInfo() || !name || !value) {
    return false;
  }
  const auto& pair = m_customSummaryInfo[static_cast<std::size_t>(index)];
  // Both copies come from the C run-time heap: the caller frees them with free().
  XCHAR* nameCopy = nullptr;
  XCHAR* valueCopy = nullptr;
  Kv::kcutNewString(pair.first.GetString(), nameCopy);
  Kv::kcutNewString(pair.second.GetString(), valueCopy);
  // The out pointers are written only once both copies exist. If one failed, the other is freed
  // here, and the caller's pointers stay as they were.
  if (!nameCopy || !valueCopy) {
    std::free(nameCopy);
    std::free(valueCopy);
    return false;
  }
  *name = nameCopy;
  *value = valueCopy;
  return true;
}
