// The database audit: owner links of records, entities and dictionary entries, the records and
// definitions entities refer to, inserts of missing blocks or of their own block, degenerate hatches
// and polylines, the required registered application and named dictionaries, layouts and their blocks,
// and registration of extended-data applications.
#include "kit/OdDbAuditInfo.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbEntity.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/OdRxClass.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

// Walks a database, reports broken links and missing objects to an audit info, and repairs them
// when the info asks for fixes. Auditor::run checks tables with their blocks and entities, then
// dictionaries, required entries, layouts and extended-data applications, and ends with a summary.
// Every finding goes through report(), which counts and prints it and whose answer decides whether
// the caller changes anything. The checks look at objects opened without a mode and reopen them by
// id for write only to repair them.
OdDbAuditInfo::OdDbAuditInfo() = default;
OdDbAuditInfo::~OdDbAuditInfo() = default;
// Both print functions do nothing by default. A derived class overrides them to show the findings;
// the counting does not depend on them.
void OdDbAuditInfo::printError(const OdString&, const OdString&, const OdString&, const OdString&) {}
void OdDbAuditInfo::printInfo(const OdString&) {}

namespace {

// Gives the class name with the handle behind it, so an object with handle 1F ends in "(1F)".
OdString describe(const OdDbObject* object) {
  const OdString cls = object->isA() ? object->isA()->name() : OdString(u"OdDbObject");
  return cls + u"(" + object->handle().ascii() + u")";
}

OdString handleText(OdDbObjectId id) { return id.isNull() ? OdString(u"null") : id.getHandle().ascii(); }

// Keeps references only, so the database and the audit info must outlive it.
class Auditor {
 public:
  Auditor(OdDbDatabase& db, OdDbAuditInfo& info) : m_db(db), m_info(info) {}

  void run() {
    checkTables();
    checkDictionaries();
    // Comes before checkXDataApps, so that an ACAD application registered here is found there and
    // not reported a second time.
    checkRequired();
    checkLayouts();
    checkXDataApps();
    // Must stay last, since the totals are read at this moment.
    m_info.printInfo(OdString::fromUtf8(std::to_string(m_info.numErrors()) + " errors found, " +
                                        std::to_string(m_info.numFixes()) + " fixed"));
  }

 private:
  //! Reports one finding and tells whether to fix it.
  bool report(const OdString& name, const OdString& value, const OdString& validation, const OdString& fix) {
    m_info.errorsFound(1);
    m_info.printError(name, value, validation, fix);
    if (m_info.fixErrors()) {
      // The fix is counted before it is made, so a caller that gets true has to carry it out.
      m_info.errorsFixed(1);
      return true;
    }
    return false;
  }

  // The container's list is taken as the truth: the owner link is changed to match it, never the
  // list.
  void checkOwner(OdDbObjectId id, OdDbObjectId container) {
    OdDbObjectPtr object = id.openObject();
    // An id that opens no object is passed over here without a finding.
    if (object.isNull() || object->ownerId() == container) {
      return;
    }
    if (report(describe(object.get()), u"owner " + handleText(object->ownerId()),
               u"owner " + handleText(container) + u" (the container that lists it)",
               u"owner " + handleText(container))) {
      id.openObject(OdDb::kForWrite)->setOwnerId(container);
    }
  }

  void checkTables() {
    const OdDbObjectId tables[] = {m_db.getBlockTableId(),     m_db.getLayerTableId(),    m_db.getLinetypeTableId(),
                                   m_db.getTextStyleTableId(), m_db.getDimStyleTableId(), m_db.getRegAppTableId(),
                                   m_db.getViewportTableId(),  m_db.getViewTableId(),     m_db.getUCSTableId()};
    for (OdDbObjectId tableId : tables) {
      OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject());
      if (table.isNull()) {
        continue;
      }
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
        const OdDbObjectId recordId = it->getRecordId();
        checkOwner(recordId, tableId);
        // Only block records contain entities, so only they are checked further.
        if (tableId == m_db.getBlockTableId()) {
          checkBlock(recordId);
        }
      }
    }
  }

  void checkBlock(OdDbObjectId blockId) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject());
    if (block.isNull()) {
      return;
    }
    // The ids are collected first because checkEntity may erase entities, and the iterator should
    // not be running over the block while that happens.
    std::vector<OdDbObjectId> entities;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      entities.push_back(it->objectId());
    }
    for (OdDbObjectId id : entities) {
      checkOwner(id, blockId);
      checkEntity(id, blockId);
    }
  }

  //! The record `id` is a live object of class `cls` owned by `owner` (a table or dictionary).
  static bool isRecordOf(OdDbObjectId id, const OdRxClass* cls, OdDbObjectId owner) {
    // A null owner accepts a record wherever it lives, which the image definition check uses. Null
    // ids, ids that open nothing and objects of another class all give false.
    OdDbObjectPtr record = id.isNull() ? OdDbObjectPtr() : id.openObject();
    return !record.isNull() && record->isKindOf(cls) && (owner.isNull() || record->ownerId() == owner);
  }

  OdDbObjectId standardRecord(OdDbObjectId tableId) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject());
    return table.isNull() ? OdDbObjectId() : table->getAt(u"Standard");
  }

  OdDbObjectId standardMlineStyle() {
    OdDbDictionaryPtr styles = OdDbDictionary::cast(m_db.getMLStyleDictionaryId().openObject());
    return styles.isNull() ? OdDbObjectId() : styles->getAt(u"Standard");
  }

  //! Reports a reference of `entity` that does not reach a record of the right kind; answers whether
  //! to replace it with `fix`.
  bool badReference(const OdDbEntity& entity, const char16_t* what, OdDbObjectId id, const OdRxClass* cls,
                    OdDbObjectId owner, const OdString& fixName) {
    // False has two meanings for the caller: the reference is good, or it is bad but no fix is
    // wanted. Either way the caller changes nothing.
    if (isRecordOf(id, cls, owner)) {
      return false;
    }
    return report(describe(&entity), OdString(what) + u" " + handleText(id),
                  OdString(what) + u" record of its table or dictionary", OdString(what) + u" " + fixName);
  }

  void eraseEntity(OdDbObjectId id) { id.openObject(OdDb::kForWrite)->erase(); }

  void checkEntity(OdDbObjectId id, OdDbObjectId blockId) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    if (entity.isNull()) {
      return;
    }
    // Structure comes first, because an erased entity needs no repair of its references. With
    // fixing off nothing is erased, and the reference checks still run.
    if (checkStructure(*entity, blockId)) {
      return;  // erased
    }
    const OdDbObjectId layerTable = m_db.getLayerTableId();
    if (badReference(*entity, u"layer", entity->layerId(), OdDbLayerTableRecord::desc(), layerTable, u"0")) {
      OdDbEntity::cast(id.openObject(OdDb::kForWrite))->setLayer(m_db.getLayerZeroId(), false);
    }
    if (badReference(*entity, u"linetype", entity->linetypeId(), OdDbLinetypeTableRecord::desc(),
                     m_db.getLinetypeTableId(), u"ByLayer")) {
      OdDbEntity::cast(id.openObject(OdDb::kForWrite))->setLinetype(m_db.getLinetypeByLayerId(), false);
    }
    const OdRxClass* textStyle = OdDbTextStyleTableRecord::desc();
    const OdRxClass* dimStyle = OdDbDimStyleTableRecord::desc();
    // One branch at most runs per entity: the first class that matches decides which style
    // reference is checked.
    if (OdDbTextPtr text = OdDbText::cast(entity.get())) {
      if (badReference(*entity, u"text style", text->textStyle(), textStyle, m_db.getTextStyleTableId(), u"Standard")) {
        OdDbText::cast(id.openObject(OdDb::kForWrite))->setTextStyle(standardRecord(m_db.getTextStyleTableId()));
      }
    } else if (OdDbMTextPtr mtext = OdDbMText::cast(entity.get())) {
      if (badReference(*entity, u"text style", mtext->textStyle(), textStyle, m_db.getTextStyleTableId(),
                       u"Standard")) {
        OdDbMText::cast(id.openObject(OdDb::kForWrite))->setTextStyle(standardRecord(m_db.getTextStyleTableId()));
      }
    } else if (OdDbDimensionPtr dim = OdDbDimension::cast(entity.get())) {
      if (badReference(*entity, u"dimension style", dim->dimensionStyle(), dimStyle, m_db.getDimStyleTableId(),
                       u"Standard")) {
        OdDbDimension::cast(id.openObject(OdDb::kForWrite))
            ->setDimensionStyle(standardRecord(m_db.getDimStyleTableId()));
      }
    } else if (OdDbLeaderPtr leader = OdDbLeader::cast(entity.get())) {
      if (badReference(*entity, u"dimension style", leader->dimensionStyle(), dimStyle, m_db.getDimStyleTableId(),
                       u"Standard")) {
        OdDbLeader::cast(id.openObject(OdDb::kForWrite))->setDimensionStyle(standardRecord(m_db.getDimStyleTableId()));
      }
    } else if (OdDbFcfPtr fcf = OdDbFcf::cast(entity.get())) {
      if (badReference(*entity, u"dimension style", fcf->dimensionStyle(), dimStyle, m_db.getDimStyleTableId(),
                       u"Standard")) {
        OdDbFcf::cast(id.openObject(OdDb::kForWrite))->setDimensionStyle(standardRecord(m_db.getDimStyleTableId()));
      }
    } else if (OdDbMlinePtr mline = OdDbMline::cast(entity.get())) {
      if (badReference(*entity, u"multiline style", mline->style(), OdDbMlineStyle::desc(),
                       m_db.getMLStyleDictionaryId(), u"Standard")) {
        OdDbMline::cast(id.openObject(OdDb::kForWrite))->setStyle(standardMlineStyle());
      }
    } else if (OdDbRasterImagePtr image = OdDbRasterImage::cast(entity.get())) {
      // No definition is allowed (the image shows nothing); a dangling one is dropped.
      if (!image->imageDefId().isNull() && badReference(*entity, u"image definition", image->imageDefId(),
                                                        OdDbRasterImageDef::desc(), OdDbObjectId(), u"null")) {
        // The repair is a null id, since there is no standard definition to fall back on as there
        // is for styles.
        OdDbRasterImage::cast(id.openObject(OdDb::kForWrite))->setImageDefId(OdDbObjectId());
      }
    }
  }

  //! Inserts of a missing block or of their own block, hatches without loops and polylines with fewer
  //! than two vertices; the fix erases the entity. Answers whether it was erased.
  bool checkStructure(const OdDbEntity& entity, OdDbObjectId blockId) {
    const OdDbObjectId id = entity.objectId();
    if (OdDbBlockReferencePtr insert = OdDbBlockReference::cast(&entity)) {
      const OdDbObjectId target = insert->blockTableRecord();
      // Missing, erased or foreign targets are dealt with first, so the comparison with the own
      // block below sees only real block records.
      if (!isRecordOf(target, OdDbBlockTableRecord::desc(), m_db.getBlockTableId())) {
        if (report(describe(&entity), u"block " + handleText(target), u"an existing block record", u"erased")) {
          eraseEntity(id);
          return true;
        }
      } else if (target == blockId) {
        // A block that contains an insert of itself would expand without end.
        if (report(describe(&entity), u"block " + handleText(target), u"a block other than its own", u"erased")) {
          eraseEntity(id);
          return true;
        }
      }
      return false;
    }
    if (OdDbHatchPtr hatch = OdDbHatch::cast(&entity)) {
      // The order of the operands matters: report() has side effects and may run only when there
      // are no loops.
      if (hatch->numLoops() == 0 && report(describe(&entity), u"no loops", u"at least one boundary loop", u"erased")) {
        eraseEntity(id);
        return true;
      }
      return false;
    }
    // Starts at the accepted minimum, so that an entity which is no polyline passes the test below
    // untouched.
    unsigned vertices = 2;
    if (OdDbPolylinePtr pline = OdDbPolyline::cast(&entity)) {
      vertices = pline->numVerts();
    } else if (OdDb2dPolyline::cast(&entity) || OdDb3dPolyline::cast(&entity)) {
      vertices = 0;
      // These polylines keep their vertices as separate objects, so they are counted by walking
      // them rather than asked for a number.
      for (OdDbObjectIteratorPtr it = OdDbVertexOwner::cast(&entity)->vertexIterator(); !it->done(); it->step()) {
        ++vertices;
      }
    }
    // A polyline with a single vertex is reported as "1 vertices"; one with two passes.
    if (vertices < 2 && report(describe(&entity), OdString::fromUtf8(std::to_string(vertices) + " vertices"),
                               u"at least 2 vertices", u"erased")) {
      eraseEntity(id);
      return true;
    }
    return false;
  }

  //! An entity that a live container (its block, its polyline) owns stays there when a dictionary also
  //! lists it: a dictionary may refer to an entity without owning it.
  static bool ownedElsewhere(OdDbObjectId id) {
    // All three conditions are needed. An entity whose owner no longer opens is not owned
    // elsewhere, and checkOwner then gives it to the dictionary.
    OdDbObjectPtr object = id.openObject();
    return !object.isNull() && object->isKindOf(OdDbEntity::desc()) && !object->ownerId().openObject().isNull();
  }

  void checkDictionaries() {
    std::set<OdDbObjectId> seen;
    // The dictionaries still to visit; nested ones are added as they are met, which replaces
    // recursion.
    std::vector<OdDbObjectId> pending{m_db.getNamedObjectsDictionaryId()};
    while (!pending.empty()) {
      const OdDbObjectId dictId = pending.back();
      pending.pop_back();
      // Two dictionaries that list each other would otherwise keep the loop going forever. One
      // reached by two paths is checked only the first time.
      if (dictId.isNull() || !seen.insert(dictId).second) {
        continue;
      }
      OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject());
      if (dict.isNull()) {
        continue;
      }
      for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next()) {
        const OdDbObjectId entry = it->objectId();
        if (!ownedElsewhere(entry)) {
          checkOwner(entry, dictId);
        }
        // Runs for entries that kept their owner too, so nested dictionaries are visited whether
        // or not a link was repaired.
        if (OdDbDictionary::cast(entry.openObject())) {
          pending.push_back(entry);
        }
      }
    }
  }

  void checkRequired() {
    if (OdDbSymbolTablePtr apps = OdDbSymbolTable::cast(m_db.getRegAppTableId().openObject())) {
      if (apps->getAt(u"ACAD").isNull()) {
        registerApp(u"ACAD");
      }
    }
    OdDbDictionaryPtr nod = OdDbDictionary::cast(m_db.getNamedObjectsDictionaryId().openObject());
    if (nod.isNull()) {
      return;
    }
    for (const char16_t* key :
         {u"ACAD_GROUP", u"ACAD_LAYOUT", u"ACAD_MLINESTYLE", u"ACAD_PLOTSETTINGS", u"ACAD_PLOTSTYLENAME"}) {
      // Only the presence of the key is tested, not the kind of object behind it.
      if (nod->has(key)) {
        continue;
      }
      if (report(describe(nod.get()), OdString(u"no entry ") + key, u"the entry exists",
                 OdString(u"empty dictionary ") + key)) {
        // nod was opened for reading only, so the change goes through a second pointer opened for
        // write.
        OdDbDictionaryPtr writable = OdDbDictionary::cast(nod->objectId().openObject(OdDb::kForWrite));
        writable->setAt(key, OdDbDictionary::createObject());
      }
    }
  }

  //! The block record whose layout link names `layout`; null when none does.
  static OdDbObjectId blockNamingLayout(const OdDbSymbolTable& blocks, const OdDbObjectId& layout) {
    for (OdDbSymbolTableIteratorPtr it = blocks.newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject());
      // The first match in table order wins if several blocks name the same layout.
      if (!block.isNull() && block->getLayoutId() == layout) return block->objectId();
    }
    return OdDbObjectId();
  }

  //! Every layout has its block record and every layout block its layout; a missing partner is created.
  void checkLayouts() {
    OdDbDictionaryPtr layouts = OdDbDictionary::cast(m_db.getLayoutDictionaryId().openObject());
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(m_db.getBlockTableId().openObject());
    // Layouts and blocks are matched against each other, so nothing can be checked when either
    // side is missing.
    if (layouts.isNull() || blocks.isNull()) {
      return;
    }
    // The first loop collects what the second needs: the highest tab order, the names in use and
    // the blocks that already have a layout.
    int lastTab = 0;
    std::set<OdDbObjectId> layoutBlocks;
    std::set<std::u16string> names;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject());
      if (layout.isNull()) {
        continue;
      }
      lastTab = std::max(lastTab, layout->getTabOrder());
      names.insert(std::u16string(layout->getLayoutName().view()));
      const OdDbObjectId blockId = layout->getBlockTableRecordId();
      // It is enough that the id opens a block record; whether that block names this layout in
      // return is not compared.
      if (!OdDbBlockTableRecord::cast(blockId.openObject()).isNull()) {
        layoutBlocks.insert(blockId);
        continue;
      }
      // The layout's own block may still be there, naming the layout: the link back is what was lost.
      const OdDbObjectId own = blockNamingLayout(*blocks, layout->objectId());
      if (!own.isNull()) {
        if (report(describe(layout.get()), u"block " + handleText(blockId), u"a block record of the layout",
                   u"block " + handleText(own) + u" (the block that names the layout)")) {
          OdDbLayout::cast(layout->objectId().openObject(OdDb::kForWrite))->setBlockTableRecordId(own);
        }
        // Recorded even when the fix was declined, so that the second loop does not report the
        // same broken pair again from the block's side.
        layoutBlocks.insert(own);
        continue;
      }
      if (report(describe(layout.get()), u"block " + handleText(blockId), u"a block record of the layout",
                 u"new paper-space block record")) {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setNameUnchecked(u"*Paper_Space" + OdString::fromUtf8(std::to_string(m_db.numObjects())));
        OdDbSymbolTablePtr writable = OdDbSymbolTable::cast(m_db.getBlockTableId().openObject(OdDb::kForWrite));
        // The record must be in the table first, because add() supplies the id that the layout
        // stores.
        const OdDbObjectId newId = writable->add(block);
        // The link is kept on both sides, so the block names the layout and the layout names the
        // block.
        block->setLayoutId(layout->objectId());
        OdDbLayout::cast(layout->objectId().openObject(OdDb::kForWrite))->setBlockTableRecordId(newId);
        // Keeps the second loop from taking the new block for one without a layout.
        layoutBlocks.insert(newId);
      }
    }
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject());
      const OdString& name = block->getName();
      // "*Paper_Space" has 12 characters, so comparing that many also accepts numbered names such
      // as "*Paper_Space0". The model-space name must match as a whole, in any case.
      const bool layoutBlock = name.iCompare(u"*Model_Space") == 0 || name.view().substr(0, 12) == u"*Paper_Space" ||
                               name.view().substr(0, 12) == u"*PAPER_SPACE";
      // Ordinary blocks need no layout, and a block paired in the first loop has one.
      if (!layoutBlock || layoutBlocks.count(block->objectId()) != 0) {
        continue;
      }
      if (report(describe(block.get()), u"layout " + handleText(block->getLayoutId()), u"a layout of the block",
                 u"new layout")) {
        OdString layoutName;
        for (int n = 1;; ++n) {
          layoutName = OdString::fromUtf8("Layout" + std::to_string(n));
          // The insert tests and reserves the name in one step. With Layout1 and Layout2 in use
          // this block gets Layout3, and the next one Layout4.
          if (names.insert(std::u16string(layoutName.view())).second) {
            break;
          }
        }
        OdDbLayoutPtr layout = OdDbLayout::createObject();
        layout->setLayoutNameUnchecked(layoutName);
        // New layouts go behind the existing tabs: if the highest order is 2, this one gets 3.
        layout->setTabOrder(++lastTab);
        layout->setBlockTableRecordId(block->objectId());
        OdDbDictionaryPtr writable = OdDbDictionary::cast(m_db.getLayoutDictionaryId().openObject(OdDb::kForWrite));
        // setAt() returns the id of the stored layout, which the block needs for its link back, so
        // the dictionary entry has to come first.
        const OdDbObjectId layoutId = writable->setAt(layoutName, layout);
        OdDbBlockTableRecord::cast(block->objectId().openObject(OdDb::kForWrite))->setLayoutId(layoutId);
      }
    }
  }

  // Serves both the required ACAD application and the names found in extended data. The record is
  // made only if report() asks for the fix.
  void registerApp(const OdString& name) {
    if (report(u"OdDbRegAppTable(" + handleText(m_db.getRegAppTableId()) + u")", u"no record " + name,
               u"the application is registered", u"record " + name)) {
      OdDbSymbolTablePtr apps = OdDbSymbolTable::cast(m_db.getRegAppTableId().openObject(OdDb::kForWrite));
      OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
      record->setNameUnchecked(name);
      apps->add(record);
    }
  }

  void checkXDataApps() {
    OdDbSymbolTablePtr apps = OdDbSymbolTable::cast(m_db.getRegAppTableId().openObject());
    if (apps.isNull()) {
      return;
    }
    // Without fixes a missing application stays missing, and each object that uses it would report
    // it again. This set limits it to one finding per name.
    std::set<std::u16string> reported;
    OdDbHostAppProgressMeter* meter = nullptr;
    OdDbHostAppServices* host = m_db.appServices();
    if (host) {
      meter = host->newProgressMeter();
    }
    // Stops the meter and hands it back to the host on every way out, including an exception from
    // the loop. A meter exists only if there was a host, so testing the meter is enough.
    struct MeterGuard {
      OdDbHostAppServices* host;
      OdDbHostAppProgressMeter* meter;
      ~MeterGuard() {
        if (meter) {
          meter->stop();
          host->releaseProgressMeter(meter);
        }
      }
    } guard{host, meter};
    // Taken once, because registerApp may add records during the loop; the bound then still agrees
    // with the limit given to the meter.
    const std::size_t count = m_db.numObjects();
    if (meter) {
      meter->start(u"Audit");
      meter->setLimit(static_cast<int>(count));
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (meter) {
        meter->meterProgress();
      }
      OdDbObjectPtr object = m_db.objectIdAt(i).openObject();
      if (object.isNull()) {
        continue;
      }
      for (const OdString& app : object->xDataApplications()) {
        // The lookup comes first, so only names without a record enter the set; the insert then
        // succeeds only the first time.
        if (apps->getAt(app).isNull() && reported.insert(std::u16string(app.view())).second) {
          registerApp(app);
        }
      }
    }
  }

  OdDbDatabase& m_db;
  OdDbAuditInfo& m_info;
};

}  // namespace

// Throws eNullObjectPointer if either argument is null, before anything is examined. The auditor
// lives for this one run.
void odDbAuditDatabase(OdDbDatabase* db, OdDbAuditInfo* info) {
  KIT_FAULT_POINT("auditDatabase");
  if (!db || !info) {
    throw OdError(eNullObjectPointer);
  }
  Auditor(*db, *info).run();
}

void OdDbDatabase::auditDatabase(OdDbAuditInfo* info) { odDbAuditDatabase(this, info); }
