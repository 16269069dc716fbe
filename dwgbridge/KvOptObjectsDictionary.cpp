// The named-objects dictionary pass: dispatch of the well-known entries, the recursive copy of
// application dictionaries with their xrecords and spatial filters, both directions.
#include "dwgbridge/KvOptObjectsDictionary.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvResBufConvert.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/KvResultList.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdError.h"

#include <memory>

namespace {

// These four names begin with ACAD_, so IsReservedDictionaryName is true for them as well. Both
// dispatch methods must therefore compare with them first, or their dictionaries would be dropped
// as reserved.
const XCHAR* const kGroupDict = u"ACAD_GROUP";
const XCHAR* const kLayoutDict = u"ACAD_LAYOUT";
const XCHAR* const kMlineStyleDict = u"ACAD_MLINESTYLE";
const XCHAR* const kImageDict = u"ACAD_IMAGE_DICT";

bool sameName(const CString& name, const XCHAR* wellKnown) { return name.CompareNoCase(wellKnown) == 0; }

// True when the content mask shares a set bit with the argument: for a mask of 5, bit 4 gives 4
// and is on, while bit 2 gives 0 and is off.
bool contentBit(const KvOptDatabase& owner, std::int32_t bit) { return (owner.content() & bit) != 0; }

CString nameOf(const OdString& name) { return CString(name.c_str()); }

// Entries keep their row and column, with no transposition: (0, 3) is copied to (0, 3).
// matrixKc2Od does the same the other way, so a round trip returns the same matrix.
KcGeMatrix3d matrixOd2Kc(const OdGeMatrix3d& matrix) {
  KcGeMatrix3d result;
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) {
      result(row, column) = matrix(row, column);
    }
  }
  return result;
}

OdGeMatrix3d matrixKc2Od(const KcGeMatrix3d& matrix) {
  OdGeMatrix3d result;
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) {
      result(row, column) = matrix(row, column);
    }
  }
  return result;
}

//! Opens the entry's kit object for read; null (reported) when the kit raises an error.
OdDbObjectPtr openKitEntry(const OdDbDictionaryIterator& it) {
  // The returned smart pointer keeps the object open while the caller holds it. Turning the error
  // into null lets the loops skip one damaged entry and go on with the next.
  try {
    return it.objectId().safeOpenObject();
  } catch (const OdError&) {
    AfxOutputDebugString(u"pOdIter->objectId().safeOpenObject() error");
  }
  return OdDbObjectPtr();
}

}  // namespace

// Compares the first five characters without regard to case: acad_colors is reserved, while ACAD
// alone is too short to match. Only the dispatch methods ask this; entries inside an application
// dictionary are copied whatever their prefix.
bool IsReservedDictionaryName(const CString& name) {
  CString head = name.Left(5);
  head.MakeUpper();
  return head == u"ACAD_" || head == u"ACDB_";
}

// The kit hands out the clip data as one structure, which is spread here over separate setters.
// Errors from getDefinition are not caught and reach the caller.
void CopySpatialFilterOd2Kc(OdDbSpatialFilter* source, KcDbSpatialFilter* target) {
  OdDbSpatialFilterDefinition definition;
  source->getDefinition(definition);
  const OdGeVector3d& normal = definition.normal;
  target->setNormal(KcGeVector3d(normal.x, normal.y, normal.z));
  target->setFrontClipEnabled(definition.frontClipOn);
  target->setBackClipDistEnabled(definition.backClipOn);
  target->setFrontClipDist(definition.frontClip);
  target->setBackClipDist(definition.backClip);
  target->setOrigin(KcGePoint3d(definition.origin.x, definition.origin.y, definition.origin.z));
  target->setEnable(definition.enabled);
  // The inversion is asked of the filter itself, as it is not read from the definition structure.
  target->setFilterInverted(source->isInverted());
  KcArray<KcGePoint2d> points;
  for (const OdGePoint2d& point : definition.points) {
    points.append(KcGePoint2d(point.x, point.y));
  }
  target->setBoundary(points);
  // Both matrices have the same type, so the compiler would not notice a swap. inverseBlockXform
  // belongs to inverseblockmat and clipSpaceToWcs to clipboundmat, here and in
  // CopySpatialFilterKc2Od.
  target->setInverseblockmat(matrixOd2Kc(definition.inverseBlockXform));
  target->setClipboundmat(matrixOd2Kc(definition.clipSpaceToWcs));
}

void CopySpatialFilterKc2Od(KcDbSpatialFilter* source, OdDbSpatialFilter* target) {
  OdDbSpatialFilterDefinition definition;
  KcArray<KcGePoint2d> points;
  source->boundary(points);
  for (int i = 0; i < points.logicalLength(); ++i) {
    definition.points.append(OdGePoint2d(points[i].x, points[i].y));
  }
  const KcGeVector3d normal = source->normal();
  definition.normal = OdGeVector3d(normal.x, normal.y, normal.z);
  definition.origin = OdGePoint3d(0.0, 0.0, 0.0);
  definition.frontClipOn = source->frontClipEnabled();
  definition.frontClip = source->frontClipDist();
  definition.backClipOn = source->backClipDistEnabled();
  definition.backClip = source->backClipDist();
  definition.enabled = true;
  definition.clipSpaceToWcs = matrixKc2Od(source->clipboundmat());
  definition.inverseBlockXform = matrixKc2Od(source->inverseblockmat());
  // The definition is handed over whole, in one call. The filter is already in its kit dictionary
  // by now, so an error is only reported and the entry remains.
  try {
    target->setDefinition(definition);
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error pOdFilter->setDefinition");
  }
}

KvOptObjectsDictionary::~KvOptObjectsDictionary() = default;

// ---- entries on either side ------------------------------------------------------------------------

bool KvOptObjectsDictionary::addProgramEntry(KcDbDictionary* dictionary, const XCHAR* name, KcDbObject* object,
                                             const OdDbHandle& handle) {
  // Takes ownership of the object. On success it belongs to the database and is still open, so the
  // caller must close it; on failure it is deleted here and the caller must not use it again.
  Kcad::ErrorStatus status;
  {
    // The hook is built around the object and must exist while setAt runs. The inner block
    // destroys it before the delete below, so it never outlives the object it was given.
    std::unique_ptr<CSetObjectHandle> hook;
    if (m_pOwner->keepHandles()) {
      hook = std::make_unique<CSetObjectHandle>(object, handle, m_pOwner->database(), m_pOwner);
    }
    KcDbObjectId id;
    status = dictionary->setAt(name, object, id);
    if (status != Kcad::eOk && hook) {
      hook->Disarm();
    }
  }
  if (status != Kcad::eOk) {
    delete object;
    return false;
  }
  return true;
}

// Returns a dictionary open for write, which the caller has to close. Null means that the name
// belongs to another class, that its entry does not open, or that a new dictionary could not be
// added.
KcDbDictionary* KvOptObjectsDictionary::programSubDictionary(KcDbDictionary* parent, const XCHAR* name,
                                                             const OdDbHandle& handle) {
  KcDbObject* existing = nullptr;
  if (parent->getAt(name, existing, KcDb::kForWrite) == Kcad::eOk && existing) {
    KcDbDictionary* dictionary = KcDbDictionary::cast(existing);
    if (!dictionary) {
      // getAt left the entry open, so one of another class has to be closed here. When the cast
      // succeeds it is the same object, and the caller closes it.
      existing->close();
    }
    return dictionary;
  }
  if (parent->has(name)) {
    return nullptr;  // an entry that does not open (erased) is left alone
  }
  auto* created = new KcDbDictionary;
  return addProgramEntry(parent, name, created, handle) ? created : nullptr;
}

// An existing dictionary is reused with its contents. The result is a smart pointer that releases
// the object by itself, so callers need no close as they do after programSubDictionary.
OdDbDictionaryPtr KvOptObjectsDictionary::kitSubDictionary(OdDbDictionary* parent, const OdString& name,
                                                           KcDbObject* source) {
  if (parent->has(name)) {
    // An entry of another class raises the kit's wrong-class error.
    return OdDbDictionary::cast(parent->getAt(name, OdDb::kForWrite));
  }
  OdDbDictionaryPtr created = OdDbDictionary::createObject();
  // The new dictionary enters the database, with the parent as owner, before setAt lists it. The
  // program dictionary is passed along as the source of the handle.
  m_pOwner->AddOdObjectWithHandle(parent->objectId(), source, created.get());
  parent->setAt(name, created.get());
  return created;
}

// ---- reading --------------------------------------------------------------------------------------------

void KvOptObjectsDictionary::imageDictOd2Kc(KcDbDictionary* programNod, const OdString& name, OdDbDictionary* entry) {
  KcDbDictionary* images = programSubDictionary(programNod, name.c_str(), entry->getDbHandle());
  if (!images) {
    return;
  }
  // The content bit decides about the definitions only. The dictionary itself has been found or
  // created by now, and stays empty if it is new and the bit is off.
  if (contentBit(*m_pOwner, KvReadContentBits::kImageDefinitions)) {
    Od2Kc_ImageDict(images, entry);
  }
  images->close();
}

// Groups, layouts and multiline styles go into dictionaries the program database finds by id,
// while images and application dictionaries are found or created by name under programNod. Other
// reserved names match no branch and are not copied.
void KvOptObjectsDictionary::dispatchOd2Kc(KcDbDictionary* programNod, const OdString& name, OdDbDictionary* entry) {
  using namespace KvReadContentBits;
  const CString text = nameOf(name);
  KcDbDatabase* database = m_pOwner->database();
  if (sameName(text, kGroupDict)) {
    KcDbObjectPointer<KcDbDictionary> groups(database->groupDictionaryId(), KcDb::kForWrite);
    if (contentBit(*m_pOwner, kGroups) && groups.openStatus() == Kcad::eOk) {
      Od2Kc_GroupDict(entry, groups.object());
    }
  } else if (sameName(text, kLayoutDict)) {
    KcDbObjectPointer<KcDbDictionary> layouts(database->layoutDictionaryId(), KcDb::kForWrite);
    if (contentBit(*m_pOwner, kLayouts) && layouts.openStatus() == Kcad::eOk) {
      Od2Kc_LayoutDict(layouts.object(), entry);
    }
  } else if (sameName(text, kMlineStyleDict)) {
    KcDbObjectPointer<KcDbDictionary> styles(database->mLStyleDictionaryId(), KcDb::kForWrite);
    if (contentBit(*m_pOwner, kMlineStyles) && styles.openStatus() == Kcad::eOk) {
      Od2Kc_MlineStyleDict(entry, styles.object());
    }
  } else if (sameName(text, kImageDict)) {
    imageDictOd2Kc(programNod, name, entry);
  } else if (!IsReservedDictionaryName(text) && contentBit(*m_pOwner, kApplicationDictionaries)) {
    KcDbDictionary* target = programSubDictionary(programNod, name.c_str(), entry->getDbHandle());
    if (target) {
      Od2Kc_Dictionary(target, entry, 0);
      target->close();
    }
  }
}

// False means that the program's named-objects dictionary did not open. A kit error while its
// counterpart is opened is not caught and leaves the method.
bool KvOptObjectsDictionary::Od2Kc() {
  using namespace KvReadContentBits;
  KcDbObjectPointer<KcDbDictionary> programNod(m_pOwner->database()->namedObjectsDictionaryId(), KcDb::kForWrite);
  if (programNod.openStatus() != Kcad::eOk) {
    return false;
  }
  OdDbDictionaryPtr kitNod = m_pOwner->kitDatabase()->getNamedObjectsDictionaryId().safeOpenObject();
  programNod->setTreatElementsAsHard(kitNod->isTreatElementsAsHard());
  // The cast carries the number across unchanged, so it relies on both enumerations giving their
  // cloning modes the same values. The other mergeStyle casts rest on this too.
  programNod->setMergeStyle(static_cast<KcDb::DuplicateRecordCloning>(kitNod->mergeStyle()));
  // This mode overrides the wider bits: multiline styles and application dictionaries are not read
  // even when their own bits are set.
  if (contentBit(*m_pOwner, kFixedDictionaryMode)) {
    // Only groups, layouts and images, looked up by name.
    const std::pair<const XCHAR*, std::int32_t> lookups[] = {
        {kGroupDict, kGroups}, {kLayoutDict, kLayouts}, {kImageDict, kImageDefinitions}};
    for (const auto& [name, bit] : lookups) {
      // Tested here although dispatchOd2Kc tests the bits again: for images the dispatch would
      // still create the dictionary, so with the bit off this mode leaves none behind.
      if (!contentBit(*m_pOwner, bit)) {
        continue;
      }
      OdDbDictionaryPtr entry;
      try {
        entry = OdDbDictionary::cast(kitNod->getAt(name, OdDb::kForRead));
      } catch (const OdError&) {
        AfxOutputDebugString(u"spOdDict->getAt(KvOptDatabase::groupDict,OdDb::kForRead); error");
        continue;
      }
      if (!entry.isNull()) {
        dispatchOd2Kc(programNod.object(), name, entry.get());
      }
    }
    return true;
  }
  for (OdDbDictionaryIteratorPtr it = kitNod->newIterator(); !it->done(); it->next()) {
    const OdString name = it->name();
    // The cast gives null for an entry that is no dictionary, and openKitEntry gives null for one
    // that does not open. An xrecord listed directly at this level is therefore not copied.
    OdDbDictionaryPtr entry = OdDbDictionary::cast(openKitEntry(*it));
    if (!entry.isNull()) {
      dispatchOd2Kc(programNod.object(), name, entry.get());
    }
  }
  return true;
}

// The caller must have checked the class with isKindOf, because the cast below is unchecked.
void KvOptObjectsDictionary::copyXrecordOd2Kc(KcDbDictionary* target, const OdString& name, OdDbObject* object) {
  if (!contentBit(*m_pOwner, KvReadContentBits::kXrecords)) {
    return;
  }
  OdDbXrecord* record = static_cast<OdDbXrecord*>(object);
  OdResBufPtr chain;
  try {
    chain = record->rbChain();
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error pOdXRec->rbChain()");
    return;
  }
  resbuf* converted = OdResBuf2KcResBuf(chain.get());
  if (!converted) {
    return;
  }
  auto* xrecord = new KcDbXrecord;
  // The record is filled before it is added, so if the dictionary refuses it, addProgramEntry
  // discards a finished object and nothing half-filled stays in the database.
  xrecord->setFromRbChain(*converted, nullptr);
  if (addProgramEntry(target, name.c_str(), xrecord, object->getDbHandle())) {
    xrecord->close();
  }
  // The converted list belongs to this method and is released whether or not the entry was added.
  Kv::kcutRelRb(converted);
}

void KvOptObjectsDictionary::copyFilterOd2Kc(KcDbDictionary* target, const OdString& name, OdDbSpatialFilter* filter) {
  auto* created = new KcDbSpatialFilter;
  CopySpatialFilterOd2Kc(filter, created);
  if (addProgramEntry(target, name.c_str(), created, filter->getDbHandle())) {
    created->close();
  }
}

// Copies one level only. Xrecords and filters are copied at once, but an inner dictionary is just
// created and queued in the walk, so deep nesting does not deepen the call stack.
void KvOptObjectsDictionary::copyLevelOd2Kc(KcDbDictionary* target, OdDbDictionary* source, DictionaryWalk& walk) {
  target->setTreatElementsAsHard(source->isTreatElementsAsHard());
  target->setMergeStyle(static_cast<KcDb::DuplicateRecordCloning>(source->mergeStyle()));
  for (OdDbDictionaryIteratorPtr it = source->newIterator(); !it->done(); it->next()) {
    const OdString name = it->name();
    if (name.isEmpty()) {
      continue;
    }
    OdDbObjectPtr object = openKitEntry(*it);
    if (object.isNull()) {
      continue;
    }
    if (OdDbDictionary* dictionary = OdDbDictionary::cast(object).get()) {
      // Marked when first seen, not when its turn comes, so a dictionary listed by two waiting
      // levels is queued once. If A lists B and B lists A, B is queued from A, and A is refused
      // when B is copied.
      if (!walk.visited.insert(dictionary->objectId()).second) {
        // Listed a second time (by itself, an inner dictionary or a sibling): copied once.
        AfxOutputDebugString(u"dictionary listed twice, copied once");
        continue;
      }
      KcDbDictionary* child = programSubDictionary(target, name.c_str(), dictionary->getDbHandle());
      if (child) {
        // The program child is queued by id and closed at once, then reopened for its turn, so
        // waiting children are not held open for write. The kit side is held by its smart pointer.
        walk.od2Kc.push_back({child->objectId(), OdDbDictionaryPtr(dictionary)});
        child->close();
      }
    } else if (object->isKindOf(OdDbXrecord::desc())) {
      copyXrecordOd2Kc(target, name, object.get());
    } else if (OdDbSpatialFilter* filter = OdDbSpatialFilter::cast(object).get()) {
      // An object that is no dictionary, xrecord or spatial filter passes all three tests and is
      // left out without a message.
      copyFilterOd2Kc(target, name, filter);
    }
  }
}

bool KvOptObjectsDictionary::Od2Kc_Dictionary(KcDbDictionary* target, OdDbDictionary* source, int) {
  // Dictionaries may list each other and nest without limit: the walk keeps its own stack and copies
  // every kit dictionary once.
  DictionaryWalk walk;
  // The starting dictionary counts as seen, so an inner entry that points back to it is not copied
  // into itself.
  walk.visited.insert(source->objectId());
  if (OdDbDatabase* kit = source->database()) {
    // The root is marked as well: an application dictionary that lists it would otherwise pull in
    // every top-level dictionary of the drawing.
    walk.visited.insert(kit->getNamedObjectsDictionaryId());
  }
  copyLevelOd2Kc(target, source, walk);
  while (!walk.od2Kc.empty()) {
    // Moved out and popped before the copy, because copyLevelOd2Kc pushes onto the same container
    // and could invalidate a reference to its last element. Last in, first out: if B and then C
    // are queued, C and all below it come before B.
    DictionaryWalk::Od2KcStep step = std::move(walk.od2Kc.back());
    walk.od2Kc.pop_back();
    KcDbObjectPointer<KcDbDictionary> child(step.target, KcDb::kForWrite);
    if (child.openStatus() == Kcad::eOk) {
      copyLevelOd2Kc(child.object(), step.source.get(), walk);
    }
  }
  return true;
}

// ---- writing ----------------------------------------------------------------------------------------------

void KvOptObjectsDictionary::dispatchKc2Od(OdDbDictionary* kitNod, const CString& name, KcDbDictionary* entry) {
  // Writing tests no content bits: every entry with one of the four names or an unreserved name is
  // passed on.
  OdDbDatabase* kit = m_pOwner->kitDatabase();
  if (sameName(name, kGroupDict)) {
    OdDbDictionaryPtr groups = kit->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    Kc2Od_GroupDict(entry, groups.get());
  } else if (sameName(name, kLayoutDict)) {
    // The argument true asks the kit to create the dictionary if the database lacks one, so
    // safeOpenObject has something to open. The multiline-style branch does the same.
    OdDbDictionaryPtr layouts = kit->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    Kc2Od_LayoutDict(entry, layouts.get());
  } else if (sameName(name, kMlineStyleDict)) {
    OdDbDictionaryPtr styles = kit->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    Kc2Od_MlineStyleDict(entry, styles.get());
  } else if (sameName(name, kImageDict)) {
    OdDbDictionaryPtr images = kitSubDictionary(kitNod, OdString(name.GetString()), entry);
    if (!images.isNull()) {
      Kc2Od_ImageDict(entry, images.get());
    }
  } else if (!IsReservedDictionaryName(name)) {
    OdDbDictionaryPtr target = kitSubDictionary(kitNod, OdString(name.GetString()), entry);
    if (!target.isNull()) {
      Kc2Od_Dictionary(entry, target.get(), 0);
    }
  }
}

// The result is false only when the program's named-objects dictionary does not open. Kit errors
// raised during dispatch are not caught here and end the pass.
bool KvOptObjectsDictionary::Kc2Od() {
  OdDbDictionaryPtr kitNod = m_pOwner->kitDatabase()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  KcDbObjectPointer<KcDbDictionary> programNod(m_pOwner->database()->namedObjectsDictionaryId(), KcDb::kForRead);
  if (programNod.openStatus() != Kcad::eOk) {
    return false;
  }
  kitNod->setTreatElementsAsHard(programNod->isTreatElementsAsHard());
  kitNod->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(programNod->mergeStyle()));
  std::unique_ptr<KcDbDictionaryIterator> it(programNod->newIterator());
  for (; it && !it->done(); it->next()) {
    const CString name = it->name() ? it->name() : u"";
    // The typed pointer opens dictionaries only, so other objects at this level fail the status
    // test. It also keeps the entry open for read until its dispatch has returned.
    KcDbObjectPointer<KcDbDictionary> entry(it->objectId(), KcDb::kForRead);
    if (entry.openStatus() == Kcad::eOk) {
      dispatchKc2Od(kitNod.get(), name, entry.object());
    }
  }
  return true;
}

// The object's class chooses the branch, and other classes are ignored. An inner dictionary is
// only created and queued here; its contents follow when Kc2Od_Dictionary takes it from the walk.
void KvOptObjectsDictionary::copyEntryKc2Od(OdDbDictionary* target, const CString& name, KcDbObject* object,
                                            DictionaryWalk& walk) {
  const OdString kitName(name.GetString());
  if (KcDbDictionary* dictionary = KcDbDictionary::cast(object)) {
    if (!walk.written.insert(dictionary->objectId()).second) {
      AfxOutputDebugString(u"dictionary listed twice, written once");
      return;
    }
    OdDbDictionaryPtr child = kitSubDictionary(target, kitName, dictionary);
    if (!child.isNull()) {
      walk.kc2Od.push_back({dictionary->objectId(), child});
    }
  } else if (KcDbXrecord* xrecord = KcDbXrecord::cast(object)) {
    resbuf* chain = nullptr;
    if (xrecord->rbChain(&chain) != Kcad::eOk) {
      return;
    }
    OdResBufPtr converted = KcResBuf2OdResBuf(chain);
    // rbChain hands over a list the caller must release. This is done right after the conversion,
    // so the early return further down cannot leak it.
    Kv::kcutRelRb(chain);
    OdDbXrecordPtr kitRecord;
    if (target->has(kitName)) {
      // An existing xrecord is refilled in place and keeps its id and handle. If the cast gives
      // null, the name belongs to another class and that entry stays as it is.
      kitRecord = OdDbXrecord::cast(target->getAt(kitName, OdDb::kForWrite));
      if (kitRecord.isNull()) {
        return;
      }
    } else {
      kitRecord = OdDbXrecord::createObject();
      m_pOwner->AddOdObjectWithHandle(target->objectId(), xrecord, kitRecord.get());
      target->setAt(kitName, kitRecord.get());
    }
    kitRecord->setFromRbChain(converted.get(), nullptr);
  } else if (KcDbSpatialFilter* filter = KcDbSpatialFilter::cast(object)) {
    if (target->has(kitName)) {
      return;  // an existing kit filter keeps its definition
    }
    OdDbSpatialFilterPtr kitFilter = OdDbSpatialFilter::createObject();
    m_pOwner->AddOdObjectWithHandle(target->objectId(), filter, kitFilter.get());
    target->setAt(kitName, kitFilter.get());
    // Filled after it was added, the reverse of copyFilterOd2Kc, so an error from setDefinition
    // leaves the entry in the dictionary.
    CopySpatialFilterKc2Od(filter, kitFilter.get());
  }
}

void KvOptObjectsDictionary::copyLevelKc2Od(KcDbDictionary* source, OdDbDictionary* target, DictionaryWalk& walk) {
  target->setTreatElementsAsHard(source->isTreatElementsAsHard());
  target->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(source->mergeStyle()));
  std::unique_ptr<KcDbDictionaryIterator> it(source->newIterator());
  for (; it && !it->done(); it->next()) {
    const CString name = it->name() ? it->name() : u"";
    // Opened as the base class, so one open serves every kind of entry and copyEntryKc2Od does the
    // sorting. The pointer closes the object at the end of each round.
    KcDbObjectPointer<KcDbObject> object(it->objectId(), KcDb::kForRead);
    if (object.openStatus() == Kcad::eOk) {
      copyEntryKc2Od(target, name, object.object(), walk);
    }
  }
}

// The same stack-driven walk as Od2Kc_Dictionary, with the written set doing the work of visited.
// The walk is local, so "once" holds within one call: a dictionary reached from two top-level ones
// is written under each.
bool KvOptObjectsDictionary::Kc2Od_Dictionary(KcDbDictionary* source, OdDbDictionary* target, int) {
  DictionaryWalk walk;
  walk.written.insert(source->objectId());
  walk.written.insert(m_pOwner->database()->namedObjectsDictionaryId());
  copyLevelKc2Od(source, target, walk);
  while (!walk.kc2Od.empty()) {
    DictionaryWalk::Kc2OdStep step = std::move(walk.kc2Od.back());
    walk.kc2Od.pop_back();
    KcDbObjectPointer<KcDbDictionary> child(step.source, KcDb::kForRead);
    // A child that does not reopen is passed over. Its kit dictionary already exists from
    // copyEntryKc2Od and receives nothing from this walk.
    if (child.openStatus() == Kcad::eOk) {
      copyLevelKc2Od(child.object(), step.target.get(), walk);
    }
  }
  return true;
}
