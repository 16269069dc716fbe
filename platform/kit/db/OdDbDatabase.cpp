// The database core: object stubs and handles, standard objects, layouts, registered applications,
// code page, preview and time stamps.
#include "kit/OdDbDatabase.h"
#include "kit/OdFaultPoint.h"
#include "kit/dxf/DxfIO_p.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDwgWrite.h"
#include "kit/OdError.h"
#include "kit/OdRxClass.h"
#include "kit/db/OdDbDatabaseImpl_p.h"
#include "kit/db/OdDbDefaultContents_p.h"
#include "kit/objects/OdDbLayout_p.h"

#include <algorithm>
#include <new>

// Keeps a drawing's objects reachable by handle and answers for its standard ids, current layout,
// thumbnail and time stamps. An object joins through addOdDbObject, which ties it to a stub; the
// stub lives in an arena, is found through the handle index, and is what an OdDbObjectId points
// to. An id can therefore exist before its object does. The layout methods work on the layout
// dictionary and keep currentLayout, lastPaperLayout and TILEMODE in step. State sits in
// OdDbDatabaseImpl, which the default-contents builder and the DWG and DXF writers reach through
// the database passed to them.
KIT_RX_DEFINE_MEMBERS(OdDbDatabase, OdRxObject)

OdDbStub* OdDbDatabaseImpl::newStub(OdUInt64 handle) {
  OdDbStub* stub = stubs.allocate();
  stub->database = self;
  stub->handle = handle;
  // The handle has to be in the stub by now, since the index reads its key from there.
  index.insert(stub);
  if (handle >= handseed) {
    handseed = handle + 1;
  }
  return stub;
}

OdDbDatabase::OdDbDatabase() : m_pImpl(std::make_unique<OdDbDatabaseImpl>(this)) {}

OdDbDatabase::~OdDbDatabase() {
  // Objects may outlive the database in a caller's smart pointer: they lose their stub first, then the
  // database drops its references. Nothing here touches registries or host services.
  const std::size_t count = m_pImpl->stubs.size();
  // This pass finishes before the first release, so an object destroyed in the second pass, or one
  // it still refers to, no longer points at a stub of this database.
  for (std::size_t i = 0; i < count; ++i) {
    if (OdDbObject* object = m_pImpl->stubs.at(i).object) {
      object->m_stub = nullptr;
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    OdDbStub& stub = m_pImpl->stubs.at(i);
    if (OdDbObject* object = stub.object) {
      // The stub forgets the object before the release, which may destroy it. The reference given
      // back is the one addOdDbObject took.
      stub.object = nullptr;
      object->release();
    }
  }
}

OdDbDatabasePtr OdDbDatabase::create(OdDbHostAppServices* services, bool defaultContents,
                                     OdDb::MeasurementValue measurement) {
  OdDbDatabasePtr db(new OdDbDatabase);
  db->m_pImpl->services = services;
  // Defaults go in before the contents, because building the contents ends in setCurrentLayout,
  // which writes TILEMODE into these same values.
  db->m_pImpl->vars.setDefaults(measurement);
  db->m_pImpl->tducreate.setToCurrentTime();
  // Copying the stamp rather than reading the clock again makes a new drawing's creation and
  // update times exactly equal.
  db->m_pImpl->tduupdate = db->m_pImpl->tducreate;
  if (defaultContents) {
    odDbCreateDefaultContents(*db, measurement);
  }
  return db;
}

void OdDbDatabase::createDefaultContents(OdDb::MeasurementValue measurement) {
  odDbCreateDefaultContents(*this, measurement);
}

OdDbHostAppServices* OdDbDatabase::appServices() const noexcept { return m_pImpl->services; }
OdDb::DwgVersion OdDbDatabase::version() const noexcept { return m_pImpl->version; }
// Reads the same field as version(), so setOriginalFileVersion changes the answer of both.
OdDb::DwgVersion OdDbDatabase::originalFileVersion() const noexcept { return m_pImpl->version; }
void OdDbDatabase::setOriginalFileVersion(OdDb::DwgVersion version) noexcept { m_pImpl->version = version; }
const OdString& OdDbDatabase::getFilename() const noexcept { return m_pImpl->filename; }
void OdDbDatabase::setFilename(const OdString& path) { m_pImpl->filename = path; }

// ---- objects and handles ----

OdDbHandle OdDbDatabase::handseed() const noexcept { return OdDbHandle(m_pImpl->handseed); }

// The seed can be raised but not lowered. A smaller value is ignored, because going back could
// hand out a handle that is already taken.
void OdDbDatabase::setHandseed(const OdDbHandle& seed) noexcept {
  if (seed.value() > m_pImpl->handseed) {
    m_pImpl->handseed = seed.value();
  }
}

// With createIfNotFound, an unknown handle gets a stub without an object, which serves as a
// forward reference. When addOdDbObject later receives the same handle it fills that stub, so ids
// taken earlier then lead to the object. A null handle gives a null id even when creation is asked
// for.
OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound) {
  if (handle.isNull()) {
    return OdDbObjectId();
  }
  if (OdDbStub* stub = m_pImpl->index.find(handle.value())) {
    return OdDbObjectId(stub);
  }
  return createIfNotFound ? OdDbObjectId(m_pImpl->newStub(handle.value())) : OdDbObjectId();
}

// The stub stays where it is and just its handle changes, so ids already held remain valid.
void OdDbDatabase::changeObjectHandle(const OdDbObjectId& id, const OdDbHandle& handle) {
  OdDbStub* stub = id.isNull() ? nullptr : m_pImpl->index.find(id.getHandle().value());
  // Another database may use the same handle value, so finding a stub is not enough: it must also
  // be the one the id refers to.
  if (!stub || m_pImpl->idOf(stub) != id || handle.isNull()) {
    throw OdError(eInvalidInput);
  }
  // Without this early return the check below would find the object's own stub and report the
  // handle as in use.
  if (stub->handle == handle.value()) {
    return;
  }
  if (m_pImpl->index.find(handle.value())) {
    throw OdError(eHandleInUse, u"Encountered an existing handle");
  }
  // The erase needs the old handle to find the slot, and the insert reads the new one from the
  // stub, so these three steps keep this order. The erase has just freed an entry, so the insert
  // does not have to grow the table and cannot fail halfway.
  m_pImpl->index.erase(stub->handle);
  stub->handle = handle.value();
  m_pImpl->index.insert(stub);
  if (handle.value() >= m_pImpl->handseed) {
    m_pImpl->handseed = handle.value() + 1;
  }
}

// Makes the object resident and returns its id. The checks that can refuse it come before the
// object or an existing stub is changed. The owner id is stored as given, without a check that the
// owner exists.
OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId, const OdDbHandle& handle) {
  KIT_FAULT_POINT("OdDbDatabase::addOdDbObject");
  if (!object) {
    throw OdError(eNullObjectPointer);
  }
  // A stub marks an object as resident, and an object can have just one, so adding it twice is
  // refused whichever database holds it.
  if (object->m_stub) {
    throw OdError(eInvalidInput, object->m_stub->database == this ? u"The object is already in this database"
                                                                  : u"The object belongs to another database");
  }
  OdDbStub* stub;
  if (handle.isNull()) {
    // The seed lies above the handles in use, so no look-up is needed; newStub then moves it on.
    // In an empty database the first object gets handle 1 and the seed becomes 2.
    stub = m_pImpl->newStub(m_pImpl->handseed);
  } else {
    stub = m_pImpl->index.find(handle.value());
    // A stub without an object is a forward reference waiting to be filled, not a conflict.
    if (stub && stub->object) {
      throw OdError(eHandleInUse, OdString().format(u"Encountered an existing handle %ls", handle.ascii().c_str()));
    }
    if (!stub) {
      stub = m_pImpl->newStub(handle.value());
    }
  }
  // This is the database's own reference, held until the destructor releases it or the object
  // leaves its stub.
  object->addRef();
  stub->object = object;
  object->m_stub = stub;
  object->m_ownerId = ownerId;
  return OdDbObjectId(stub);
}

// Counts stubs, so forward references whose object has not arrived are included. An id from
// objectIdAt may therefore open to nothing.
std::size_t OdDbDatabase::numObjects() const noexcept { return m_pImpl->stubs.size(); }

// The order is that in which the stubs were made, which need not be handle order. An index past
// the end gives a null id.
OdDbObjectId OdDbDatabase::objectIdAt(std::size_t index) const noexcept {
  return index < m_pImpl->stubs.size() ? OdDbObjectId(&m_pImpl->stubs.at(index)) : OdDbObjectId();
}

void OdDbDatabase::reserveObjects(std::size_t count) {
  // A count from a damaged file must not make us allocate without bound; beyond this the index grows.
  constexpr std::size_t kLimit = std::size_t(1) << 26;
  count = std::min(count, kLimit);
  // For the arena this reserves just the list of chunk pointers, 16,384 of them at the limit,
  // while the index really allocates its slots.
  m_pImpl->stubs.reserve(count);
  m_pImpl->index.reserve(count);
}

// ---- standard objects ----

void OdDbDatabase::setStandardObjectId(StandardObject which, OdDbObjectId id) noexcept {
  if (which >= 0 && which < kStandardObjectCount) {
    m_pImpl->standard[which] = id;
  }
}

OdDbObjectId OdDbDatabase::standardObjectId(StandardObject which) const noexcept {
  return which >= 0 && which < kStandardObjectCount ? m_pImpl->standard[which] : OdDbObjectId();
}

// This getter and those below read slots that setStandardObjectId fills. In a database created
// without default contents they stay null until someone sets them.
OdDbObjectId OdDbDatabase::getBlockTableId() const noexcept { return m_pImpl->standard[kBlockTable]; }
OdDbObjectId OdDbDatabase::getLayerTableId() const noexcept { return m_pImpl->standard[kLayerTable]; }
OdDbObjectId OdDbDatabase::getLinetypeTableId() const noexcept { return m_pImpl->standard[kLinetypeTable]; }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const noexcept { return m_pImpl->standard[kTextStyleTable]; }
OdDbObjectId OdDbDatabase::getDimStyleTableId() const noexcept { return m_pImpl->standard[kDimStyleTable]; }
OdDbObjectId OdDbDatabase::getRegAppTableId() const noexcept { return m_pImpl->standard[kRegAppTable]; }
OdDbObjectId OdDbDatabase::getViewportTableId() const noexcept { return m_pImpl->standard[kViewportTable]; }
OdDbObjectId OdDbDatabase::getViewTableId() const noexcept { return m_pImpl->standard[kViewTable]; }
OdDbObjectId OdDbDatabase::getUCSTableId() const noexcept { return m_pImpl->standard[kUCSTable]; }
OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const noexcept {
  return m_pImpl->standard[kNamedObjectsDictionary];
}
OdDbObjectId OdDbDatabase::getLayerZeroId() const noexcept { return m_pImpl->standard[kLayerZero]; }
OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const noexcept { return m_pImpl->standard[kLinetypeByLayer]; }
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const noexcept { return m_pImpl->standard[kLinetypeByBlock]; }
OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const noexcept { return m_pImpl->standard[kLinetypeContinuous]; }
OdDbObjectId OdDbDatabase::getModelSpaceId() const noexcept { return m_pImpl->standard[kModelSpace]; }
OdDbObjectId OdDbDatabase::getPaperSpaceId() const noexcept { return m_pImpl->standard[kPaperSpace]; }

namespace {

OdDbObjectId namedDictionary(const OdDbDatabase& db, const OdChar* key) {
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db.getNamedObjectsDictionaryId().openObject());
  return nod ? nod->getAt(key) : OdDbObjectId();
}

// Looks the key up first and opens the named-objects dictionary for writing just when an entry has
// to be made. If that dictionary is missing, the result stays null even with create set.
OdDbObjectId namedDictionary(OdDbDatabase& db, const OdChar* key, bool create) {
  OdDbObjectId id = namedDictionary(db, key);
  if (id.isNull() && create) {
    OdDbDictionaryPtr nod = OdDbDictionary::cast(db.getNamedObjectsDictionaryId().openObject(OdDb::kForWrite));
    if (nod) {
      id = nod->setAt(key, OdDbDictionary::createObject());
    }
  }
  return id;
}

}  // namespace

OdDbObjectId OdDbDatabase::getGroupDictionaryId() const { return namedDictionary(*this, u"ACAD_GROUP"); }
OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool createIfNotFound) {
  return namedDictionary(*this, u"ACAD_LAYOUT", createIfNotFound);
}
OdDbObjectId OdDbDatabase::getMLStyleDictionaryId(bool createIfNotFound) {
  return namedDictionary(*this, u"ACAD_MLINESTYLE", createIfNotFound);
}
OdDbObjectId OdDbDatabase::getPlotSettingsDictionaryId() const { return namedDictionary(*this, u"ACAD_PLOTSETTINGS"); }
OdDbObjectId OdDbDatabase::getPlotStyleNameDictionaryId() const {
  return namedDictionary(*this, u"ACAD_PLOTSTYLENAME");
}

// ---- layouts ----

OdDbObjectId OdDbDatabase::getActiveLayoutBTRId() const {
  if (m_pImpl->vars.v_TILEMODE) {
    return getModelSpaceId();
  }
  OdDbLayoutPtr layout = OdDbLayout::cast(m_pImpl->currentLayout.openObject());
  if (layout && !layout->getBlockTableRecordId().isNull()) {
    return layout->getBlockTableRecordId();
  }
  return getPaperSpaceId();
}

OdDbObjectId OdDbDatabase::findLayoutNamed(const OdString& name) const {
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(namedDictionary(*this, u"ACAD_LAYOUT").openObject());
  if (!layouts) {
    return OdDbObjectId();
  }
  // The layout's own name decides; the dictionary key normally equals it.
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject());
    if (layout && layout->getLayoutName().iCompare(name) == 0) {
      return it->objectId();
    }
  }
  return OdDbObjectId();
}

// Builds a paper layout together with its block and links the two both ways. The name is checked
// before anything is created, so a refused name leaves the database as it was. The new layout does
// not become current.
OdDbObjectId OdDbDatabase::createLayout(const OdString& name, OdDbObjectId* pBlockId) {
  if (!odDbIsValidLayoutNameText(name) || name.iCompare(u"Model") == 0) {
    throw OdError(eInvalidLayoutName, u"Invalid Layout name");
  }
  if (!findLayoutNamed(name).isNull()) {
    throw OdError(eDuplicateRecordName, OdString().format(u"Layout \"%ls\" exists", name.c_str()));
  }
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(getLayoutDictionaryId(true).safeOpenObject(OdDb::kForWrite));
  // The new tab goes after the highest one found. With the default Model at 0 and Layout1 at 1,
  // the next layout gets 2; an empty dictionary gives 1, which leaves 0 for the model tab.
  int tab = 0;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    if (OdDbLayoutPtr other = OdDbLayout::cast(it->getObject())) {
      tab = std::max(tab, other->getTabOrder());
    }
  }
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(getBlockTableId().safeOpenObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(u"*Paper_Space");
  // The block is added first because the layout needs its id.
  const OdDbObjectId blockId = blocks->add(block);
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutNameUnchecked(name);
  layout->setPlotSettingsName(name);
  odDbInitLayoutDefaults(*layout, *this, false);
  layout->setTabOrder(tab + 1);
  layout->setBlockTableRecordId(blockId);
  const OdDbObjectId layoutId = layouts->setAt(name, layout);
  // The link back has to wait until setAt has given the layout an id.
  block->setLayoutId(layoutId);
  if (pBlockId) {
    *pBlockId = blockId;
  }
  return layoutId;
}

void OdDbDatabase::setCurrentLayout(const OdString& name) {
  const OdDbObjectId id = findLayoutNamed(name);
  if (id.isNull()) {
    throw OdError(eKeyNotFound, OdString().format(u"Layout \"%ls\" not found", name.c_str()));
  }
  setCurrentLayout(id);
}

// The id is checked before any state changes, so a failed call keeps the previous layout. TILEMODE
// follows from the layout: it is on exactly when the layout's block is model space.
void OdDbDatabase::setCurrentLayout(OdDbObjectId layoutId) {
  KIT_FAULT_POINT("OdDbDatabase::setCurrentLayout");
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
  if (!layout || layoutId.database() != this) {
    throw OdError(eKeyNotFound, u"Layout not found");
  }
  m_pImpl->currentLayout = layoutId;
  const bool model = layout->getBlockTableRecordId() == getModelSpaceId();
  // Model space leaves the remembered paper layout alone, so that applyTileMode can return to it.
  if (!model) {
    m_pImpl->lastPaperLayout = layoutId;
  }
  m_pImpl->vars.v_TILEMODE = model;
}

OdDbObjectId OdDbDatabase::currentLayoutId() const { return m_pImpl->currentLayout; }

// Picks the current layout that fits a given tile mode, without writing TILEMODE itself. Turning
// it off prefers the last paper layout, then the paper layout with the lowest tab order: with tabs
// 3, 1 and 2, the one at 1 is taken.
void OdDbDatabase::applyTileMode(bool tileMode) {
  OdDbObjectId target;
  if (tileMode) {
    target = findLayoutNamed(u"Model");
  } else if (OdDbLayoutPtr last = OdDbLayout::cast(m_pImpl->lastPaperLayout.openObject())) {
    target = m_pImpl->lastPaperLayout;
  } else if (OdDbDictionaryPtr layouts = OdDbDictionary::cast(getLayoutDictionaryId().openObject())) {
    // The starting 0 is not a real bound. The test for a null target lets the first paper layout
    // through and replaces it.
    int lowest = 0;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject());
      if (layout && layout->getBlockTableRecordId() != getModelSpaceId() &&
          (target.isNull() || layout->getTabOrder() < lowest)) {
        target = it->objectId();
        lowest = layout->getTabOrder();
      }
    }
  }
  // When nothing suitable is found, the current layout stays as it is.
  if (!target.isNull()) {
    m_pImpl->currentLayout = target;
    if (!tileMode) {
      m_pImpl->lastPaperLayout = target;
    }
  }
}

// ---- registered applications ----

bool OdDbDatabase::newRegApp(const OdString& name) {
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(getRegAppTableId().safeOpenObject(OdDb::kForWrite));
  if (!odDbIsValidSymbolName(name)) {
    throw OdError(eInvalidSymbolTableName, OdString().format(u"Invalid application name \"%ls\"", name.c_str()));
  }
  if (apps->has(name)) {
    return false;
  }
  OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(name);
  apps->add(app);
  return true;
}

// ---- code page, preview, stamps ----

OdCodePageId OdDbDatabase::getDWGCODEPAGE() const noexcept { return m_pImpl->codePage; }

// CP_UNDEFINED and values beyond CP_UTF_8 are ignored, so the previous code page remains in force.
void OdDbDatabase::setDWGCODEPAGE(OdCodePageId codePage) noexcept {
  if (codePage > CP_UNDEFINED && codePage <= CP_UTF_8) {
    m_pImpl->codePage = codePage;
  }
}

namespace {

int hexNibble(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

//! The thumbnail held as hexadecimal text becomes its bytes; text that is not whole hexadecimal (a
//! damaged file) leaves no thumbnail, as does a failed allocation.
void decodeThumbnailHex(OdDbDatabaseImpl& impl) noexcept {
  std::string hex;
  // Taking the text out first means it is decoded once at most: after a failure there is nothing
  // left to try again.
  hex.swap(impl.thumbnailHex);
  impl.thumbnail.clear();
  if (hex.size() % 2) {
    return;
  }
  try {
    // Decoding into a local vector keeps a half-decoded image out of the database when a bad digit
    // turns up late.
    std::vector<OdUInt8> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const int high = hexNibble(hex[2 * i]);
      const int low = hexNibble(hex[2 * i + 1]);
      if (high < 0 || low < 0) {
        return;
      }
      // The first digit is the high half: "4D" gives 4 * 16 + 13 = 77.
      bytes[i] = static_cast<OdUInt8>(high * 16 + low);
    }
    impl.thumbnail = std::move(bytes);
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

void OdDbDatabase::setThumbnailBitmap(const void* dib, std::size_t size) {
  // Leftover text must go, or the next thumbnailBitmap call would decode it over the new image.
  m_pImpl->thumbnailHex.clear();
  if (!dib || size == 0) {
    m_pImpl->thumbnail.clear();
    return;
  }
  const auto* bytes = static_cast<const OdUInt8*>(dib);
  m_pImpl->thumbnail.assign(bytes, bytes + size);
}

// Although const, the first call after a text thumbnail was stored decodes it and changes the
// impl. The pointer refers to the database's own buffer, so it holds just until the thumbnail is
// replaced or the database goes. Without a thumbnail the result is null and size is 0.
const void* OdDbDatabase::thumbnailBitmap(std::size_t& size) const noexcept {
  if (!m_pImpl->thumbnailHex.empty()) {
    decodeThumbnailHex(*m_pImpl);
  }
  size = m_pImpl->thumbnail.size();
  return size ? m_pImpl->thumbnail.data() : nullptr;
}

void OdDbDatabase::setSecurityParams(const OdSecurityParams& params) { m_pImpl->security = params; }

const OdSecurityParams& OdDbDatabase::securityParams() const noexcept { return m_pImpl->security; }

// Stamps are stored in universal time. The TD getters convert a copy to local time, while the TDU
// getters return the stored value.
OdDbDate OdDbDatabase::getTDCREATE() const noexcept {
  OdDbDate date = m_pImpl->tducreate;
  date.universalToLocal();
  return date;
}
OdDbDate OdDbDatabase::getTDUCREATE() const noexcept { return m_pImpl->tducreate; }
OdDbDate OdDbDatabase::getTDUPDATE() const noexcept {
  OdDbDate date = m_pImpl->tduupdate;
  date.universalToLocal();
  return date;
}
OdDbDate OdDbDatabase::getTDUUPDATE() const noexcept { return m_pImpl->tduupdate; }
// TDINDWG and TDUSRTIMER hold durations, so no time zone is applied to them.
OdDbDate OdDbDatabase::getTDINDWG() const noexcept { return m_pImpl->tdindwg; }
OdDbDate OdDbDatabase::getTDUSRTIMER() const noexcept { return m_pImpl->tdusrtimer; }
void OdDbDatabase::setTDUCREATE(const OdDbDate& date) noexcept { m_pImpl->tducreate = date; }
void OdDbDatabase::setTDUUPDATE(const OdDbDate& date) noexcept { m_pImpl->tduupdate = date; }
void OdDbDatabase::setTDINDWG(const OdDbDate& duration) noexcept { m_pImpl->tdindwg = duration; }
void OdDbDatabase::setTDUSRTIMER(const OdDbDate& duration) noexcept { m_pImpl->tdusrtimer = duration; }

// The type selects the writer. DXF and DXB share one, told apart by a flag, and dxfPrecision has
// no effect on a DWG file.
void OdDbDatabase::writeFile(OdStreamBuf* stream, OdDb::SaveType type, OdDb::DwgVersion version, bool saveThumbnail,
                             int dxfPrecision) {
  KIT_FAULT_POINT("writeFile");
  if (type == OdDb::kDwg) {
    odDwgWrite(this, stream, version, saveThumbnail, nullptr);
    return;
  }
  odDxfWriteDatabase(this, stream, version, type == OdDb::kDxb, saveThumbnail, dxfPrecision);
}
