// The block inserter, its on-screen jig and preview drawer, and the block lookups the dialogs share.
// A drawing file comes in through a scratch database that lives only while it is read and copied.
// Whatever cannot be added to the current space is deleted again and the user told.
#include "plugins/edit/CInsertBlock.h"

#include "plugins/edit/KvEditTexts.h"

#include "kvxdbg/KvxDbgUiPrAngle.h"
#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include <cmath>
#include <memory>

namespace {

//! Everything a drawing file holds.
constexpr std::int32_t kReadAll = 0x11FFFF;
constexpr int kShareDenyNone = 64;
//! A scale base below this counts as none.
constexpr double kSmallestBase = 0.00001;

// Null both without host services and without a working database; insertBlock and
// collectBlockNames test for it before going on.
KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// The ids are gathered first and the record is closed on return, so callers can open and change
// the entities without a live iterator. An empty list means an empty record as well as one that
// could not be opened or walked.
std::vector<KcDbObjectId> EntityIds(const KcDbObjectId& recordId) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> record(recordId, KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (record.openStatus() != Kcad::eOk || record->newIterator(walk, true, true) != Kcad::eOk || walk == nullptr) {
    return ids;
  }
  for (; !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    if (walk->getEntityId(id) == Kcad::eOk) {
      ids.push_back(id);
    }
  }
  // newIterator hands the iterator over to the caller, so it is deleted here.
  delete walk;
  return ids;
}

//! Marks the current space's references to the block modified so that they are drawn anew.
bool RedrawReferences(KcDbDatabase* database, const KcDbObjectId& block, const KcDbObjectId& except) {
  if (database == nullptr) {
    return false;
  }
  // EntityIds cannot tell an empty space from one that fails to open, so the opening is tried here
  // first. The temporary closes the record again before the loop reads it.
  if (KcDbObjectPointer<KcDbBlockTableRecord>(database->currentSpaceId(), KcDb::kForRead).openStatus() != Kcad::eOk) {
    return false;
  }
  for (const KcDbObjectId& id : EntityIds(database->currentSpaceId())) {
    KcDbBlockReference* reference = nullptr;
    // Opening into a block reference pointer also serves as the type filter: other entities fail
    // to open and are skipped. `except` is compared first, so that reference is not even opened.
    if (id == except || kcdbOpenObject(reference, id, KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    // Read access is enough to compare the block; only a match is raised to write, which leaves
    // the rest of the space untouched.
    if (reference->blockTableRecord() == block && reference->upgradeOpen() == Kcad::eOk) {
      reference->assertWriteEnabled(true, true, true);
    }
    reference->close();
  }
  return true;
}

//! Half the perimeter of the reference's extents over 1.5: the distance that makes scale 1.
double ScaleBase(const KcDbBlockReference* reference) {
  KcDbExtents extents;
  if (reference->getGeomExtents(extents) != Kcad::eOk) {
    return 1.0;
  }
  // Width plus height, divided by 3. A block 20 wide and 10 high gives 30 / 3 = 10, so a cursor 10
  // units from the insertion point means scale 1 and one 20 units away scale 2. Extents too small
  // to divide by fall back to 1.
  const double base =
      ((extents.maxPoint().x - extents.minPoint().x) + (extents.maxPoint().y - extents.minPoint().y)) / 3;
  return base < kSmallestBase ? 1.0 : base;
}

}  // namespace

KcDbObjectId getBlockIdByName(const CString& name, KcDbDatabase* database) {
  if (database == nullptr) {
    database = Kv::kcdbCurDwg();
  }
  KcDbObjectId id;
  KcDbBlockTable* table = nullptr;
  if (database == nullptr || database->getSymbolTable(table, KcDb::kForRead) != Kcad::eOk) {
    return id;
  }
  // The status is not looked at: a name that is not found shows as a null id, which callers test
  // with isNull.
  table->getAt(name.GetString(), id, false);
  table->close();
  return id;
}

// Names are appended and the list is not cleared first. The result tells whether the list holds
// anything at the end, so names passed in by the caller count too, even when the table cannot be
// opened.
bool collectBlockNames(std::vector<CString>& names) {
  KcDbDatabase* database = WorkingDatabase();
  KcDbBlockTable* table = nullptr;
  if (database == nullptr || database->getSymbolTable(table, KcDb::kForRead) != Kcad::eOk) {
    return !names.empty();
  }
  KcDbSymbolTableIterator* walk = nullptr;
  if (table->newIterator(walk, true, true) == Kcad::eOk && walk != nullptr) {
    for (; !walk->done(); walk->step(true, true)) {
      KcDbObjectId id;
      if (walk->getRecordId(id) != Kcad::eOk) {
        continue;
      }
      // The spaces' records (named with a leading "*") are no blocks to offer either.
      const CString name = KvxDbgUtils::getSymbolTableRecordName(id, false);
      // The test for an empty name comes first, so name[0] is read only where there is a
      // character.
      if (!name.IsEmpty() && name[0] != u'*') {
        names.push_back(name);
      }
    }
    delete walk;
  }
  table->close();
  return !names.empty();
}

CInsertBlock::CInsertBlock(const CString& path, const CString& name, const KcGePoint3d& position,
                           const KcGeScale3d& scale, double rotation, int pointOnScreen, int scaleOnScreen,
                           int rotationOnScreen, int redefine, int uniformScale, int explode)
    : m_redefine(redefine),
      m_position(position),
      m_scale(scale),
      m_rotation(rotation),
      m_pointOnScreen(pointOnScreen),
      m_scaleOnScreen(scaleOnScreen),
      m_rotationOnScreen(rotationOnScreen),
      m_path(path),
      m_name(name),
      m_uniformScale(uniformScale),
      m_explode(explode) {}

CInsertBlock::~CInsertBlock() = default;

// An empty path means an existing block found by name; otherwise the file is brought in under
// m_name. The reference is then built outside the database, adjusted by the prompts, added to the
// space, given its attributes and, if wanted, exploded.
bool CInsertBlock::insertBlock() {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return false;
  }
  KcDbObjectId block = m_name.IsEmpty() ? KcDbObjectId() : getBlockIdByName(m_name);
  bool redefinition = false;
  if (!m_path.IsEmpty()) {
    // A block of that name is replaced only when the caller allowed it. The test precedes the file
    // read, so a refusal changes nothing.
    if (!block.isNull() && m_redefine == 0) {
      return false;
    }
    // Must be noted before the next line overwrites `block`, since afterwards nothing tells a new
    // block from a redefined one.
    redefinition = !block.isNull();
    block = blockFromFile(database);
  }
  if (block.isNull()) {
    return false;
  }
  // Until it is in the database the reference belongs to this pointer, so each early return below
  // deletes it.
  auto reference = std::make_unique<KcDbBlockReference>();
  reference->setBlockTableRecord(block);
  reference->setPosition(m_position);
  reference->setScaleFactors(m_scale);
  reference->setRotation(m_rotation);
  if (m_pointOnScreen != 0 || m_scaleOnScreen != 0 || m_rotationOnScreen != 0) {
    const KcDbBlockReferenceFastWorldDraw fast(reference.get());
    // The jig writes straight into this reference, so there is nothing to copy back. After a
    // cancel a half-adjusted reference is simply dropped.
    if (!CInsertBlockJig(reference.get()).run(m_pointOnScreen, m_scaleOnScreen, m_rotationOnScreen)) {
      return false;
    }
  }
  // Comes before createAttribute, so that whatever the script function changes in the definitions
  // is in place by then.
  offerAttributeDefinitions(block);
  // Zero means success. On any other result the reference is still ours and goes with the
  // unique_ptr.
  if (KvxDbgUtils::addToCurrentSpace(reference.get(), database) != 0) {
    Kv::kcutPrompt(u"\n块参照无法加入当前空间.");
    return false;
  }
  // From here the database owns the reference: it must be closed, not deleted. Its id is taken now
  // because the pointer is not to be used after close.
  KcDbBlockReference* added = reference.release();
  const KcDbObjectId addedId = added->objectId();
  added->createAttribute();
  if (m_explode != 0) {
    explodeReference(added);
  }
  added->close();
  // Only a redefinition leaves older references showing the former contents. The one just added is
  // left out, as it was made from the new block.
  return !redefinition || RedrawReferences(database, block, addedId);
}

KcDbObjectId CInsertBlock::blockFromFile(KcDbDatabase* database) const {
  KcDbObjectId block;
  auto scratch = std::make_unique<KcDbDatabase>(true, false);
  if (scratch->readDwgFile(m_path.GetString(), kShareDenyNone, false, nullptr, kReadAll, nullptr, 0) != Kcad::eOk) {
    Kv::kcutPrintf(u"\n 读取文件 \"%s\" 失败", m_path.GetString());
    return KcDbObjectId();
  }
  // On failure a fresh null id is returned instead of `block`, so the caller's isNull test holds
  // whatever insert may have written there.
  if (database->insert(block, m_name.GetString(), scratch.get(), true, true, false) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return block;
}

void CInsertBlock::offerAttributeDefinitions(const KcDbObjectId& block) {
  KvResbuf definitions;
  for (const KcDbObjectId& id : EntityIds(block)) {
    KcDbAttributeDefinition* definition = nullptr;
    // The typed open picks out the attribute definitions. Each is closed at once, since only its
    // id is passed on and the script function needs to open it itself.
    if (kcdbOpenObject(definition, id, KcDb::kForWrite) == Kcad::eOk) {
      definition->close();
      definitions.AddObjectId(id.asOldId());
    }
  }
  // A block without attribute definitions raises no dialog.
  if (definitions.GetCount() > 0) {
    KvResbuf result;
    Kv::CallCustomFunction(u"KvCAD_AttribDefDialog", &definitions, &result);
  }
}

// The reference must be open for write, as it may be erased here; closing it stays with the
// caller. The exploded parts are new entities in no database, owned by this method until added.
void CInsertBlock::explodeReference(KcDbBlockReference* reference) {
  KcArray<void*> parts;
  if (reference->explode(parts) != Kcad::eOk) {
    // Even a failed explode may have left parts in the array, and nobody else would free them.
    for (int i = 0; i < parts.length(); ++i) {
      delete static_cast<KcDbEntity*>(parts[i]);
    }
    return;
  }
  std::vector<KcDbObjectId> added;
  bool allAdded = true;
  for (int i = 0; i < parts.length(); ++i) {
    auto* part = static_cast<KcDbEntity*>(parts[i]);
    // After the first failure the remaining parts are no longer tried. With five parts and the
    // third refused, parts 3 to 5 are deleted here and parts 1 and 2 are erased below.
    if (!allAdded || KvxDbgUtils::addToCurrentSpace(part) != 0) {
      delete part;
      allAdded = false;
      continue;
    }
    added.push_back(part->objectId());
    part->close();
  }
  if (allAdded) {
    reference->erase();
    return;
  }
  // Half an explosion would show the parts twice: the parts go again and the reference stays.
  for (const KcDbObjectId& id : added) {
    // The parts were closed after being added, so they are reopened by id. They belong to the
    // database now and are erased rather than deleted.
    KcDbObjectPointer<KcDbEntity> part(id, KcDb::kForWrite);
    if (part.openStatus() == Kcad::eOk) {
      part->erase();
    }
  }
  Kv::kcutPrompt(u"\n分解对象无法全部加入当前空间, 块参照保留.");
}

CInsertBlockJig::~CInsertBlockJig() = default;

// Position comes first because the scale and rotation prompts measure from it. Each step leaves
// its result in the reference for the next; a cancel stops at once and does not restore earlier
// steps.
bool CInsertBlockJig::run(int point, int scale, int rotation) {
  if (point != 0) {
    CInsertBlockGetPosWordDraw drawer(m_reference, CInsertBlockGetPosWordDraw::kPosition);
    const CString message = KvEditTexts::Text("ID_INSERTBLK_TIP1", u"指定插入点");
    KvxDbgUiPrPoint prompt(message.GetString(), nullptr);
    prompt.setUserDraw(&drawer);
    prompt.setDynamicInputType(2);
    if (prompt.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    // The prompt answers in user coordinates while the reference holds world coordinates. The
    // later prompts convert the other way for their base point.
    m_reference->setPosition(KvxDbgUtils::ucsToWcs(prompt.value()));
  }
  if (scale != 0) {
    // Measured once, before dragging starts: the drawer keeps rescaling the reference, and a base
    // taken from the changing extents would shift under the cursor.
    const double base = ScaleBase(m_reference);
    CInsertBlockGetPosWordDraw drawer(m_reference, CInsertBlockGetPosWordDraw::kScale, base);
    const CString message = KvEditTexts::Text("ID_INSERTBLK_TIP2", u"输入比例因子");
    KvxDbgUiPrDistDef prompt(message.GetString(), nullptr, 3, Kv::wcsToUcs(m_reference->position()), 1.0);
    prompt.setUserDraw(&drawer);
    if (prompt.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    // A typed number is the scale itself. For a picked point the drawer has already set the scale
    // as distance over base, so the value is not applied: with base 10, typing 20 gives scale 20,
    // but picking 20 units away leaves 2.
    if (prompt.isKeyboardInput()) {
      const double v = prompt.value();
      m_reference->setScaleFactors(KcGeScale3d(v, v, v));
    }
  }
  if (rotation != 0) {
    CInsertBlockGetPosWordDraw drawer(m_reference, CInsertBlockGetPosWordDraw::kRotation);
    const CString message = KvEditTexts::Text("ID_INSERTBLK_TIP3", u"指定旋转角度");
    KvxDbgUiPrAngleDef prompt(message.GetString(), nullptr, 0, Kv::wcsToUcs(m_reference->position()), 0.0, u"0");
    prompt.setUserDraw(&drawer);
    if (prompt.go() != KvxDbgUiPrBase::kNormal) {
      return false;
    }
    m_reference->setRotation(prompt.value());
  }
  return true;
}

CInsertBlockGetPosWordDraw::~CInsertBlockGetPosWordDraw() = default;

void CInsertBlockGetPosWordDraw::setCurrentPoint(KcGePoint3d point) {
  switch (m_mode) {
    case kPosition:
      m_reference->setPosition(point);
      break;
    case kScale: {
      // With base 10 a cursor 25 units away gives 2.5. The cap matters for tiny blocks: base
      // 0.00001 and distance 2 would give 200000 and is held at 100000.
      const double s = std::fmin(m_reference->position().distanceTo(point) / m_scaleBase, kMostScale);
      // With the cursor on the insertion point the scale would be zero and the block would
      // collapse, so the last usable scale stays.
      if (!Tarvo::IsZero(s, 1e-6)) {
        m_reference->setScaleFactors(KcGeScale3d(s, s, s));
      }
      break;
    }
    case kRotation: {
      const KcGeVector3d towards = point - m_reference->position();
      // Turning from the cursor direction to the X axis about -Z equals the counter-clockwise
      // angle from X to the cursor: a cursor straight above the position gives a quarter turn.
      m_reference->setRotation(towards.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis));
      break;
    }
    default:
      break;
  }
}

void CInsertBlockGetPosWordDraw::draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) {
  if (m_mode == kRotation) {
    KcDbLine(m_reference->position(), point).worldDraw(worldDraw);
  }
  // The reference is updated before it is drawn, so the preview matches this cursor point and not
  // the previous one.
  setCurrentPoint(point);
  m_reference->worldDraw(worldDraw);
}
