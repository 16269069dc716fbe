// KvBulidSpaceDataOpt: regeneration of a display from a block record or a list of entities.
#include "drawing/document/KvBulidSpaceDataOpt.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayerTableRecordImp.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvIdAccess.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvPrefetch_p.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvTmpGraphUnitCount.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

KvBulidSpaceDataOpt::MessageSink g_sink = nullptr;

constexpr KcGiRegenType kRegenType = kKcGiRenderCommand;
//! The finer regeneration of drawings into a device context.
constexpr KcGiRegenType kFineRegenType = static_cast<KcGiRegenType>(8);

//! The status bar's progress for one regeneration: shown for long runs only, hidden at the end.
class Progress {
 public:
  Progress(KvDocBase* doc, long long count, int range) {
    if (!doc || count < KvBulidSpaceDataOpt::kProgressThreshold) {
      return;
    }
    m_pFace = doc->GetInformationFace();
    m_nStep = count / range;
    m_pFace->SetTipInfo(CString(u"正重新生成图形... ...."));
    m_pFace->ShowProgressBar(true);
    m_pFace->SetProgressBarRange(range);
    m_pFace->SetProgressBarPos(0);
    m_pFace->Notify();
  }
  ~Progress() {
    if (m_pFace) {
      m_pFace->RetSet();
      m_pFace->Notify();
    }
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  //! Called after each item: advances the bar every step.
  void advance() {
    if (!m_pFace || m_nStep <= 0) {
      return;
    }
    if (++m_nDone % m_nStep == 0) {
      m_pFace->StepProgressBar();
      m_pFace->Notify();
    }
  }

 private:
  CInformationFace* m_pFace = nullptr;
  long long m_nStep = 0;
  long long m_nDone = 0;
};

//! The layer of an entity read in place, or null.
const KcDbLayerTableRecord* layerOf(const KcDbEntity* entity) {
  KcDbObject* layer = KvIdAccess::residentObject(entity->GetEntityImp()->m_layerId);
  return layer ? KcDbLayerTableRecord::cast(layer) : nullptr;
}

//! Whether the layer, read in place by the caller, is frozen: its flag read directly, as the read
//! check of the record's accessor has nothing to check on a record open for read.
bool frozen(const KcDbLayerTableRecord* layer) { return layer && layer->GetLayerImp()->isFrozen(); }

//! Requests the memory of the entities ahead of the one drawn, in steps a few entities apart, so that
//! the waits of a walk over objects each in their own allocations overlap instead of following one
//! another: the stub of an entity, then its object (class and drawing data), then its entity data and
//! object data, then its display-data control, each step reading only what an earlier one requested.
class EntityPrefetch {
 public:
  explicit EntityPrefetch(const std::vector<KcDbObjectId>& ids) : m_ids(ids) {}

  //! The object of entity `i` as an entity, or null: the class test made when its memory was
  //! requested, when `object` is still the object it was made on.
  KcDbEntity* entity(std::size_t i, KcDbObject* object) const {
    const Tested& tested = m_tested[i % m_tested.size()];
    if (object && tested.object == object) {
      return tested.entity;
    }
    return object ? KcDbEntity::cast(object) : nullptr;
  }

  //! Called before drawing entity `i`.
  void before(std::size_t i) {
    if (const std::size_t at = i + 4 * kStep; at < m_ids.size()) {
      Kv::PrefetchBytes(reinterpret_cast<const void*>(static_cast<std::intptr_t>(m_ids[at].asOldId())),
                        Kv::kCacheLineBytes);
    }
    if (const std::size_t at = i + 3 * kStep; at < m_ids.size()) {
      Kv::PrefetchBytes(KvIdAccess::residentObject(m_ids[at]), kObjectBytes);
    }
    if (const KcDbEntity* entity = testAt(i + 2 * kStep)) {
      Kv::PrefetchBytes(entity->GetEntityImp(), sizeof(KcDbEntityImp));
      Kv::PrefetchBytes(entity->GetImp(), sizeof(KcDbObjectImp));
    }
    // The control hangs off the object data, which every object has: no class test is needed here.
    if (const KcDbObject* object = objectAt(i + kStep); object && object->GetImp()) {
      Kv::PrefetchBytes(object->GetImp()->GetDisplayDataControl(), Kv::kCacheLineBytes);
    }
  }

 private:
  //! Entities drawn between two steps: their drawing covers a wait on memory.
  static constexpr std::size_t kStep = 3;
  //! An entity object's bytes: its class, the common entity part and the class's own fields after it
  //! (a line's ends, a circle's centre and radius, a polyline's vertex list), which its drawing reads
  //! first; the common part alone fills the first four lines of the object.
  static constexpr std::size_t kObjectBytes = 5 * Kv::kCacheLineBytes;

  const KcDbObject* objectAt(std::size_t at) const {
    return at < m_ids.size() ? KvIdAccess::residentObject(m_ids[at]) : nullptr;
  }
  //! The class test of entity `at`, kept for the entity's drawing a few steps later.
  const KcDbEntity* testAt(std::size_t at) {
    KcDbObject* object = at < m_ids.size() ? KvIdAccess::residentObject(m_ids[at]) : nullptr;
    KcDbEntity* entity = object ? KcDbEntity::cast(object) : nullptr;
    m_tested[at % m_tested.size()] = Tested{object, entity};
    return entity;
  }

  //! An object and its class test.
  struct Tested {
    const KcDbObject* object = nullptr;
    KcDbEntity* entity = nullptr;
  };

  const std::vector<KcDbObjectId>& m_ids;
  //! The tests of the entities from the one drawn to the one whose test is made, 2 * kStep ahead.
  std::array<Tested, 8> m_tested{};
  static_assert(2 * kStep + 1 <= 8, "a test is still kept when its entity is drawn");
};

//! Forgets the display data an entity keeps of the main display.
void forgetDisplayData(KcDbEntity* entity) {
  KvDisplayDataControl* base = entity->GetImp()->GetDisplayDataControl();
  if (KvEntityDisplayDataControl* control = base ? base->entityControl() : nullptr) {
    control->setGraphUnits(nullptr);
  }
}

}  // namespace

void KvBulidSpaceDataOpt::SetMessageSink(MessageSink sink) { g_sink = sink; }

KvBulidSpaceDataOpt::MessageSink KvBulidSpaceDataOpt::GetMessageSink() { return g_sink; }

bool KvBulidSpaceDataOpt::Do(KvDisplay* display, const KcDbObjectId& blockId, const std::vector<KcDbObjectId>* extra,
                             bool mainDisplay, bool updateFirst, double viewportLinetypeScale, bool updateAfter) {
  if (!display) {
    return false;
  }
  KcDbBlockTableRecord* block = nullptr;
  if (kcdbOpenObject(block, blockId, KcDb::kForRead) != Kcad::eOk || !block) {
    return false;
  }
  KcDbDatabase* db = block->database();
  KvDocumentDisplay doc;
  const bool shown = KvEntityDisplayDataControl::FindDocumentDisplay(db, doc);
  const bool main = mainDisplay || (shown && doc.display == display);

  KvDisplay::ReSetSpaceData(display);
  if (updateFirst && doc.document) {
    KvDisplay::UpdateDisplay(doc.document, display, nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
  KvDisplay::InvalidateAllBufer(display);

  {
    GraphUnitOptForSearchSpace builder(display, -1);
    EntityWorldDrawOption option(&builder, db, main, false, false, 1.0, kRegenType, false);
    if (KcGiSubEntityTraitsImp* traits = option.GetEntityTraits()) {
      traits->setViewportLinetypeScale(viewportLinetypeScale);
      if (const KvViewData* view = KvDisplay::GetViewData(display)) {
        traits->setBackgroundColor(view->GetBkColor());
      }
    }

    std::vector<KcDbObjectId> ids;
    KcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) == Kcad::eOk && it) {
      for (; !it->done(); it->step()) {
        KcDbObjectId id;
        if (it->getEntityId(id) == Kcad::eOk) {
          ids.push_back(id);
        }
      }
      delete it;
    }
    block->close();

    Progress progress(shown ? doc.document : nullptr, static_cast<long long>(ids.size()), 30);
    CDisableAssertRead noReadCheck;
    KvTmpGraphUnitCount unitBudget;
    const std::int32_t limit = ArxData::current()->switches().m_nLimitDisplayObjectNumber;
    long long drawn = 0;
    EntityPrefetch prefetch(ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const KcDbObjectId& id = ids[i];
      prefetch.before(i);
      if (drawn > 0 && drawn % kTimeOutPollEvery == 0 && CSetRegenTimeOut::isTimeOut()) {
        CSetRegenTimeOut::setTimeOutReturn();
        break;
      }
      IKvArx* control = Kv::GetIKvArx();
      if (limit > 1000 && (g_sink || control) && KvDisplay::GetFiledCount(display) > limit) {
        const CString text(u"打开图元数据超过设定值，建议用CAD应用软件打开");
        if (g_sink) {
          g_sink(text);
        } else {
          control->ShowMessageBox(text, 0, nullptr);
        }
        break;
      }
      ++drawn;
      progress.advance();
      KvInPlaceRead read(id);
      KcDbEntity* entity = prefetch.entity(i, read.object());
      if (!entity || read.erased()) {
        continue;
      }
      KvInPlaceRead readLayer(entity->GetEntityImp()->m_layerId);
      const KcDbLayerTableRecord* layer = layerOf(entity);
      if (frozen(layer) && !KcDbViewport::cast(entity)) {
        if (main) {
          forgetDisplayData(entity);
        }
        continue;
      }
      option.WorldDraw(entity);
    }
  }

  if (extra) {
    GraphUnitOptForSearchSpace builder(display, -1);
    EntityWorldDrawOption option(&builder, db, main, false, false, 1.0, kRegenType, false);
    for (const KcDbObjectId& id : *extra) {
      KcDbEntity* entity = nullptr;
      if (kcdbOpenObject(entity, id, KcDb::kForRead) != Kcad::eOk || !entity) {
        continue;
      }
      option.WorldDrawForBackground(entity);
      entity->close();
    }
  }
  if (updateFirst && updateAfter && doc.document) {
    KvDisplay::UpdateDisplay(doc.document, display, nullptr, 0, 0, nullptr, 0, false, false, false, false);
  }
  // A regeneration stopped by the time-out or the display-object limit keeps what it drew and
  // still answers true; the time-out flag tells callers the display is incomplete.
  return true;
}

bool KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(const std::vector<KcDbObjectId>& ids, KvDisplay* display,
                                                        KvDocBase* document, KcDbDatabase* database,
                                                        int maxDashedLineNum, double minDashLength, double scale,
                                                        bool fineRegen, double viewportLinetypeScale,
                                                        int searchSpaceMode, bool plotsEveryLayer) {
  if (!display) {
    return false;
  }
  KvDisplay::ReSetSpaceData(display);
  KvDisplay::InvalidateAllBufer(display);
  GraphUnitOptForSearchSpace builder(display, searchSpaceMode);
  builder.SetMaxDashedLineNum(maxDashedLineNum);
  EntityWorldDrawOption option(&builder, database, false, false, false, scale, fineRegen ? kFineRegenType : kRegenType,
                               false);
  if (KcGiSubEntityTraitsImp* traits = option.GetEntityTraits()) {
    traits->setViewportLinetypeScale(viewportLinetypeScale);
    traits->setPlotsEveryLayer(plotsEveryLayer);
    // Dashes too short to show are drawn one pixel long (half the smallest pattern that shows).
    const KvViewData* view = KvDisplay::GetViewData(display);
    if (minDashLength > 0.0 && view) {
      traits->setMinDashLength(minDashLength, GraphUnitOpt::c_dMinLineTypeSpace * 0.5 * view->GetUnitsPerPixel());
    }
  }
  Progress progress(document, static_cast<long long>(ids.size()), 40);
  CDisableAssertRead noReadCheck;
  for (const KcDbObjectId& id : ids) {
    progress.advance();
    KvInPlaceRead read(id);
    KcDbEntity* entity = read.object() ? KcDbEntity::cast(read.object()) : nullptr;
    if (!entity || read.erased()) {
      continue;
    }
    KvInPlaceRead readLayer(entity->GetEntityImp()->m_layerId);
    if (frozen(layerOf(entity))) {
      continue;
    }
    option.WorldDraw(entity);
  }
  if (KcGiSubEntityTraitsImp* traits = option.GetEntityTraits()) {
    traits->setViewportLinetypeScale(-1.0);
    traits->setMinDashLength(0.0, 0.0);
  }
  return true;
}
