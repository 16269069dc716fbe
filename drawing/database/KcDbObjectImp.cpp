// KcDbObjectImp: the definitions of what KcDbObjectImp.h declares (described there).
#include "drawing/database/KcDbObjectImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectReactor.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvAnimationLink_p.h"
#include "drawing/database/KvDisplayDataControl.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvUndo.h"
#include "drawing/runtime/ArxData.h"

#include <stdexcept>
#include <vector>

namespace {

// Carries out the open protocol of a database object: the read and write checks, closing,
// reopening, erasing and the notifications to its listeners. Flags and open state live in the stub
// behind m_id, so members look the stub up when they need it and have a fixed answer for an object
// without one. A write check may file a before-image for undo, sets the modified flag and is
// followed by Notifymodified; close() later reads that flag, notifies and hands the object to
// KvIdList. Each kind of notification has its own running bit in m_nNotifyFlags, which keeps it
// from nesting.
ArxSwitches& switches() { return ArxData::current()->switches(); }

//! True while the close-time work runs: animation allows it and the close option is on.
bool closeWorkOn() { return KvAnimationLink::checksAllowed() && switches().m_bCloseOption; }

// A null database, or one without an undo controller, counts as not recording, so objects outside
// a database can be asked too.
bool isRecording(const KcDbDatabase* database) {
  const KcDbDatabaseImp* imp = database ? database->GetImp() : nullptr;
  const KvUndo* undo = imp ? imp->UndoController() : nullptr;
  return undo && undo->IsRecordUndo();
}

bool isEmptyFiler(const KcDbUndoFiler* filer) { return !filer || filer->imp()->itemCount() == 0; }

//! Clears a notification bit when the notification ends, also when a listener throws.
class NotifyScope {
 public:
  // The scope keeps a reference to the flags, so their object must outlive the notification.
  NotifyScope(std::uint16_t& flags, std::uint16_t bit) : m_flags(flags), m_bit(bit) { m_flags |= m_bit; }
  // The complement is computed as int and cut back to 16 bits: for bit 0x0004 the mask is 0xFFFB,
  // which leaves the other running bits set.
  ~NotifyScope() { m_flags &= static_cast<std::uint16_t>(~m_bit); }
  NotifyScope(const NotifyScope&) = delete;
  NotifyScope& operator=(const NotifyScope&) = delete;

 private:
  std::uint16_t& m_flags;
  std::uint16_t m_bit;
};

//! Calls `hook` on every persistent reactor of `ids` that opens for read (erased refused).
template <class Hook>
void notifyPersistent(const KcArray<KcDbObjectId>& ids, Hook hook) {
  for (std::int32_t i = 0; i < ids.length(); ++i) {
    KcDbObject* reactor = nullptr;
    // A reactor that does not open is skipped, and the ones after it still hear the notification.
    if (KvIdList::openObject(ids[i], reactor, KcDb::kForRead, false) != Kcad::eOk || !reactor) {
      continue;
    }
    hook(reactor);
    reactor->close();
  }
}

//! Calls `hook` on every transient reactor. The walk runs over a copy of the set, so a reactor that
//! removes itself (or another one) during its callback disturbs nobody.
template <class Hook>
void notifyTransient(const std::set<KcDbObjectReactor*>& reactors, Hook hook) {
  if (reactors.empty()) {
    return;
  }
  // A reactor removed during the walk is still called from the copy, so it has to stay alive until
  // the walk ends.
  const std::vector<KcDbObjectReactor*> copy(reactors.begin(), reactors.end());
  for (KcDbObjectReactor* reactor : copy) {
    hook(reactor);
  }
}

}  // namespace

KcDbObjectImp::KcDbObjectImp(KcDbObject* object)
    : m_pObject(object), m_pDisplayDataControl(new KvDisplayDataControl()) {}

KcDbObjectImp::~KcDbObjectImp() { delete m_pDisplayDataControl; }

// Takes ownership of the control and deletes the previous one. It must not be null, because the
// write check and close() call it without a test.
void KcDbObjectImp::SetDisplayDataControl(KvDisplayDataControl* control) {
  // Setting the current control again must do nothing, or the delete below would free the object
  // being stored.
  if (control == m_pDisplayDataControl) {
    return;
  }
  delete m_pDisplayDataControl;
  m_pDisplayDataControl = control;
}

KvIdStub* KcDbObjectImp::stub() const { return KvIdStub::of(m_id); }

bool KcDbObjectImp::extentsCached() const {
  const KvIdStub* own = stub();
  return own && own->has(KvIdStub::kExtentsValid);
}

void KcDbObjectImp::setExtentsCached(bool valid) {
  if (KvIdStub* own = stub()) {
    own->m_nFlags = valid ? own->m_nFlags | KvIdStub::kExtentsValid
                          : own->m_nFlags & ~static_cast<std::uint32_t>(KvIdStub::kExtentsValid);
  }
}

void KcDbObjectImp::setHighlightMark(bool highlighted) {
  if (KvIdStub* own = stub()) {
    // The change bit is set even when the mark keeps its value; it stays until
    // takeHighlightChange() collects it.
    const std::uint32_t flags = own->m_nFlags | KvIdStub::kHighlightChanged;
    own->m_nFlags =
        highlighted ? flags | KvIdStub::kHighlighted : flags & ~static_cast<std::uint32_t>(KvIdStub::kHighlighted);
  }
}

bool KcDbObjectImp::highlightMark() const {
  const KvIdStub* own = stub();
  return own && own->has(KvIdStub::kHighlighted);
}

bool KcDbObjectImp::takeHighlightChange() {
  KvIdStub* own = stub();
  if (!own || !own->has(KvIdStub::kHighlightChanged)) {
    return false;
  }
  // Reading consumes the change: a second call returns false until setHighlightMark() runs again.
  own->m_nFlags &= ~static_cast<std::uint32_t>(KvIdStub::kHighlightChanged);
  return true;
}

bool KcDbObjectImp::isOpenForWrite() const {
  const KvIdStub* own = stub();
  return own && own->m_nOpenState == KvIdStub::kOpenForWrite;
}

bool KcDbObjectImp::isLinked() const {
  const KvIdStub* own = stub();
  return own && own->isLinked();
}

bool KcDbObjectImp::isNoAssert() const {
  const KvIdStub* own = stub();
  // An object without a stub is not under the open protocol, so it answers true.
  return !own || own->has(KvIdStub::kDirectAccess);
}

bool KcDbObjectImp::isErased() const {
  const KvIdStub* own = stub();
  return !own || own->has(KvIdStub::kErased);
}

// The result only tells whether there is a stub. A closed object also gives true with kForRead, so
// this cannot be used to find out whether the object is open.
bool KcDbObjectImp::getOpenStatus(KcDb::OpenMode& mode) const {
  mode = KcDb::kForRead;
  const KvIdStub* own = stub();
  if (!own) {
    return false;
  }
  if (own->m_nOpenState == KvIdStub::kOpenForWrite) {
    mode = KcDb::kForWrite;
  }
  return true;
}

bool KcDbObjectImp::IsAdyEdited() const {
  const KvIdStub* own = stub();
  return own && own->has(KvIdStub::kAdyEdited);
}

void KcDbObjectImp::SetAdyEdited(bool edited) {
  KvIdStub* own = stub();
  if (!own) {
    return;
  }
  if (edited) {
    own->m_nFlags |= KvIdStub::kAdyEdited;
  } else {
    own->m_nFlags &= ~KvIdStub::kAdyEdited;
  }
}

// --- The checks.

void KcDbObjectImp::assertReadEnabled() const {
  const KvIdStub* own = stub();
  if (!own || own->has(KvIdStub::kDirectAccess)) {
    return;
  }
  const std::int32_t state = own->m_nOpenState;
  // A closed object passes as well; only a state outside the three known values throws.
  if (state != KvIdStub::kClosed && state != KvIdStub::kOpenForWrite && state != KvIdStub::kOpenForRead) {
    throw std::logic_error("assertReadEnabled");
  }
}

void KcDbObjectImp::assertWriteEnabledImp(std::uint32_t code) {
  KvIdStub* own = stub();
  if (!own || !own->isLinked() || own->has(KvIdStub::kDirectAccess)) {
    return;
  }
  if (own->m_nOpenState != KvIdStub::kOpenForWrite) {
    throw std::logic_error("assertWriteEnabled");
  }
  if ((code & KvWrite::kAutoUndo) && isRecording(m_pDatabase)) {
    // The before-image that undo restores, taken once per write open before the first change.
    KcDbUndoFiler* filer = KvIdList::undoFilerOf(m_id);
    // The item count marks whether the image was taken: once dwgOut has written items, later
    // checks find the filer filled and leave the first image alone.
    if (filer && isEmptyFiler(filer)) {
      m_pObject->dwgOut(filer);
    }
  }
  m_pDisplayDataControl->onModify(code);
  // With kNoModify the modified flag stays as it was, so such a change alone does not make close()
  // mark the database as modified.
  if (!(code & KvWrite::kNoModify)) {
    own->m_nFlags |= KvIdStub::kModified;
  }
}

void KcDbObjectImp::assertWriteEnabled(bool b1, bool b2, bool b3, bool b4, bool notify) {
  if (!switches().m_bAssertWrite || !isLinked() || isNoAssert()) {
    return;
  }
  // b4 only matters when b2 is set. For example, b1 true with b2 and b3 false gives kAutoUndo |
  // kNoModify: the before-image is filed, but the object is not flagged as modified.
  const std::uint32_t code = (b1 ? KvWrite::kAutoUndo : 0u) |
                             (b2 ? (b4 ? KvWrite::kGraphics : KvWrite::kAttributes) : 0u) |
                             (b3 ? 0u : KvWrite::kNoModify);
  assertWriteEnabledImp(code);
  if (notify) {
    Notifymodified();
  }
}

void KcDbObjectImp::readCheck() const {
  if (m_id.isNull() || !KvAnimationLink::checksAllowed() || !switches().m_bAssertRead) {
    return;
  }
  assertReadEnabled();
}

void KcDbObjectImp::writeCheck(std::uint32_t code) {
  if (!switches().m_bAssertWrite || !isLinked() || isNoAssert()) {
    return;
  }
  assertWriteEnabledImp(code);
  // Listeners are told from within the check, so they run before the calling member makes its
  // change and still see the old values.
  Notifymodified();
}

// --- Open state.

Kcad::ErrorStatus KcDbObjectImp::close() {
  const KvIdStub* own = stub();
  if (!own || own->m_nOpenState == KvIdStub::kClosed) {
    return Kcad::eOk;
  }
  // Both are copied now because the object may be gone by the time FireobjectModified needs them.
  const KcDbObjectId id = m_id;
  KcDbDatabase* database = m_pDatabase;
  bool graphicsChanged = false;
  // The stamp moves on every write close in a database, whatever the switches and the modified
  // flag say.
  if (own->m_nOpenState == KvIdStub::kOpenForWrite && database && database->GetImp()) {
    database->GetImp()->bumpChangeStamp();
  }
  // Cheap tests first: the close-time switches are only asked about on a write close.
  if (own->m_nOpenState == KvIdStub::kOpenForWrite && database && closeWorkOn()) {
    const KcRxClass* cls = m_pObject->isA();
    if (cls && cls->IsSetModifyFlag() && own->has(KvIdStub::kModified)) {
      database->GetImp()->SetModifyed(true);
    }
    graphicsChanged = true;
  }
  // Sent before the object is handed back, while listeners can still read it in its open state.
  NotifyobjectClose();
  // The display-data hook only has work after a write open; a read close skips it (and the cache
  // miss of reaching the control object) altogether.
  if (own->m_nOpenState == KvIdStub::kOpenForWrite && closeWorkOn()) {
    m_pDisplayDataControl->onClose();
  }
  // The object may be destroyed here; nothing of this implementation is touched afterwards.
  KcDbObject* object = m_pObject;
  const Kcad::ErrorStatus status = KvIdList::closeObject(object);
  if (object && status == Kcad::eOk && graphicsChanged) {
    database->GetImp()->FireobjectModified(id);
  }
  return status;
}

Kcad::ErrorStatus KcDbObjectImp::downgradeOpen() {
  const KvIdStub* own = stub();
  if (!own || own->m_nOpenState != KvIdStub::kOpenForWrite) {
    return Kcad::eOk;
  }
  // close() may destroy this object, so the reopening goes through the saved id and touches no
  // member. The last argument admits erased objects.
  const KcDbObjectId id = m_id;
  close();
  KcDbObject* reopened = nullptr;
  KvIdList::openObject(id, reopened, KcDb::kForRead, true);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbObjectImp::erase(bool erasing) {
  KvIdStub* own = stub();
  if (!own || !own->isLinked()) {
    return Kcad::eOk;
  }
  // Nothing changes and nobody is notified when the state is already as asked: erase(true) twice
  // sends one erased notification.
  if (own->has(KvIdStub::kErased) == erasing) {
    return Kcad::eOk;
  }
  if (erasing) {
    own->m_nFlags |= KvIdStub::kErased;
  } else {
    own->m_nFlags &= ~KvIdStub::kErased;
  }
  // The flag is changed first, so listeners that call isErased() see the new state.
  Notifyerased(erasing);
  return Kcad::eOk;
}

KcDbUndoFiler* KcDbObjectImp::undoFiler() const {
  const KvIdStub* own = stub();
  if (!own || !own->isLinked() || own->m_nOpenState != KvIdStub::kOpenForWrite || !isRecording(m_pDatabase)) {
    return nullptr;
  }
  // A filled filer already holds the whole before-image, so no partial records are wanted for this
  // write open.
  if (!isEmptyFiler(own->m_pUndoFiler)) {
    return nullptr;
  }
  return KvIdList::partialUndoFilerOf(m_id);
}

// --- Reactors.

void KcDbObjectImp::SetPersistentReactors(const KcArray<KcDbObjectId>& ids) {
  m_persistentReactors = ids;
  for (std::int32_t i = 0; i < ids.length(); ++i) {
    // The list may come from a damaged record: only ids of this process's stubs are followed.
    KvIdStub* reactorStub = KvIdList::isKnownId(ids[i]) ? KvIdStub::of(ids[i]) : nullptr;
    if (!reactorStub || !reactorStub->isLinked() || !reactorStub->m_pObject) {
      continue;
    }
    // Direct access lets setOwnerId() pass the write check on a reactor that is not open for
    // write. The bit is cleared afterwards only if it was clear before, so a stub already in
    // direct access stays so.
    const bool wasDirect = reactorStub->has(KvIdStub::kDirectAccess);
    reactorStub->m_nFlags |= KvIdStub::kDirectAccess;
    reactorStub->m_pObject->setOwnerId(m_id);
    if (!wasDirect) {
      reactorStub->m_nFlags &= ~KvIdStub::kDirectAccess;
    }
  }
}

// --- Notifications: the object's own hook, then its persistent reactors, then its transient ones.

bool KcDbObjectImp::NotifyopenedForModify() {
  if (m_nNotifyFlags & kOpenedForModifyRunning) {
    return false;
  }
  NotifyScope scope(m_nNotifyFlags, kOpenedForModifyRunning);
  m_pObject->openedForModify(m_pObject);
  notifyPersistent(m_persistentReactors, [this](KcDbObject* r) { r->openedForModify(m_pObject); });
  notifyTransient(m_transientReactors, [this](KcDbObjectReactor* r) { r->openedForModify(m_pObject); });
  return true;
}

bool KcDbObjectImp::Notifyunappended() {
  if (m_nNotifyFlags & kUnappendedRunning) {
    return false;
  }
  NotifyScope scope(m_nNotifyFlags, kUnappendedRunning);
  m_pObject->unappended(m_pObject);
  notifyPersistent(m_persistentReactors, [this](KcDbObject* r) { r->unappended(m_pObject); });
  notifyTransient(m_transientReactors, [this](KcDbObjectReactor* r) { r->unappended(m_pObject); });
  return true;
}

bool KcDbObjectImp::NotifyobjectClose() {
  if (m_nNotifyFlags & kObjectCloseRunning) {
    return false;
  }
  NotifyScope scope(m_nNotifyFlags, kObjectCloseRunning);
  m_pObject->objectClose(m_pObject);
  // The object's own hook has run by now in either case; only the other listeners depend on the
  // close-time switches.
  if ((m_persistentReactors.isEmpty() && m_transientReactors.empty()) || !closeWorkOn()) {
    return true;
  }
  // Listeners may change the reactors meanwhile: they walk copies.
  const KcArray<KcDbObjectId> persistent = m_persistentReactors;
  notifyPersistent(persistent, [this](KcDbObject* r) { r->objectClose(m_pObject); });
  notifyTransient(m_transientReactors, [this](KcDbObjectReactor* r) { r->objectClose(m_pObject); });
  return true;
}

bool KcDbObjectImp::Notifyerased(bool erasing) {
  if (m_nNotifyFlags & kErasedRunning) {
    return false;
  }
  NotifyScope scope(m_nNotifyFlags, kErasedRunning);
  m_pObject->erased(m_pObject, erasing);
  // A listener may add or remove persistent reactors in its callback, so the walk uses a copy of
  // the list.
  const KcArray<KcDbObjectId> persistent = m_persistentReactors;
  notifyPersistent(persistent, [this, erasing](KcDbObject* r) { r->erased(m_pObject, erasing); });
  notifyTransient(m_transientReactors, [this, erasing](KcDbObjectReactor* r) { r->erased(m_pObject, erasing); });
  return true;
}

bool KcDbObjectImp::Notifygoodbye() {
  if (m_nNotifyFlags & kGoodbyeRunning) {
    return false;
  }
  NotifyScope scope(m_nNotifyFlags, kGoodbyeRunning);
  m_pObject->goodbye(m_pObject);
  notifyPersistent(m_persistentReactors, [this](KcDbObject* r) { r->goodbye(m_pObject); });
  notifyTransient(m_transientReactors, [this](KcDbObjectReactor* r) { r->goodbye(m_pObject); });
  return true;
}

bool KcDbObjectImp::Notifymodified() {
  // A listener that changes this object from its modified hook comes back here through
  // writeCheck(). The bit ends that inner call with false, where it would otherwise recurse
  // without end; the inner change is not announced separately.
  if (m_nNotifyFlags & kModifiedRunning) {
    return false;
  }
  NotifyScope scope(m_nNotifyFlags, kModifiedRunning);
  m_pObject->modified(m_pObject);
  notifyPersistent(m_persistentReactors, [this](KcDbObject* r) { r->modified(m_pObject); });
  notifyTransient(m_transientReactors, [this](KcDbObjectReactor* r) { r->modified(m_pObject); });
  return true;
}
