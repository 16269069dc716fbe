// KcDbObject: the definitions of what KcDbObject.h declares (described there).
#include "drawing/database/KcDbObject.h"

#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"

#include "base/MemPoolAlloc.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {

constexpr Kcad::ErrorStatus kNothingDone = Kcad::eNothingDone;
constexpr Kcad::ErrorStatus kNotProvided = Kcad::eNotProvidedByBase;

//! Files `source` out into a copy filer and `target` in from it; the status of the file-in.
Kcad::ErrorStatus copyThroughFiler(const KcDbObject* source, KcDbObject* target) {
  std::unique_ptr<KcDbDwgCopyFiler> filer(new (std::nothrow) KcDbDwgCopyFiler());
  if (!filer) {
    return Kcad::eOutOfMemory;
  }
  source->dwgOut(filer.get());
  filer->seek(0, 0);
  return target->dwgIn(filer.get());
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbObject, KcGiDrawable, nullptr)

void* KcDbObject::operator new(std::size_t size) { return MemPoolAlloc::allocate(size); }

void KcDbObject::operator delete(void* p, std::size_t size) { MemPoolAlloc::deallocate(p, size); }

void* KcDbObject::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return MemPoolAlloc::allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

KcDbObject::KcDbObject() : m_pImp(new KcDbObjectImp(this)) {}

KcDbObject::~KcDbObject() { delete m_pImp; }

// --- Identity and ownership.

KcDbObjectId KcDbObject::objectId() const { return m_pImp->objectId(); }

KcDbObjectId KcDbObject::id() const { return m_pImp->objectId(); }

KcDbDatabase* KcDbObject::database() const {
  m_pImp->readCheck();
  return m_pImp->database();
}

void KcDbObject::getAcDbHandle(KcDbHandle& handle) const {
  m_pImp->readCheck();
  const KvIdStub* stub = m_pImp->stub();
  handle = stub ? KcDbHandle(stub->m_nHandleLow, stub->m_nHandleHigh) : KcDbHandle();
}

KcDbObjectId KcDbObject::ownerId() const { return m_pImp->ownerId(); }

Kcad::ErrorStatus KcDbObject::setOwnerId(const KcDbObjectId& id) {
  m_pImp->setOwnerId(id);
  return Kcad::eOk;
}

KcDbObjectId KcDbObject::extensionDictionary() const {
  m_pImp->readCheck();
  return m_pImp->extensionDictionary();
}

// --- Open state.

Kcad::ErrorStatus KcDbObject::close() { return m_pImp->close(); }

Kcad::ErrorStatus KcDbObject::upgradeOpen() {
  m_pImp->readCheck();
  return KvIdList::upgradeOpen(this);
}

Kcad::ErrorStatus KcDbObject::downgradeOpen() {
  m_pImp->readCheck();
  return m_pImp->downgradeOpen();
}

bool KcDbObject::isReadEnabled() const {
  const KvIdStub* stub = m_pImp->stub();
  return !stub || stub->m_nOpenState == KvIdStub::kOpenForWrite || stub->m_nOpenState == KvIdStub::kOpenForRead;
}

bool KcDbObject::isWriteEnabled() const {
  const KvIdStub* stub = m_pImp->stub();
  return !stub || stub->m_nOpenState == KvIdStub::kOpenForWrite;
}

bool KcDbObject::isNoAssert() const { return m_pImp->isNoAssert(); }

bool KcDbObject::isNewObject() const { return m_pImp->objectId().isNull(); }

bool KcDbObject::isErased() const {
  m_pImp->readCheck();
  return m_pImp->isErased();
}

void KcDbObject::assertReadEnabled() const { m_pImp->readCheck(); }

void KcDbObject::assertWriteEnabled(bool autoUndo, bool recordModified, bool third) {
  const std::uint32_t code = (autoUndo ? KvWrite::kAutoUndo : 0u) | (recordModified ? KvWrite::kGraphics : 0u) |
                             (third ? 0u : KvWrite::kNoModify);
  m_pImp->writeCheck(code);
}

// --- Filing and copying.

Kcad::ErrorStatus KcDbObject::dwgIn(KcDbDwgFiler* filer) {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  filer->setCurrentObject(this);
  const Kcad::ErrorStatus status = dwgInFields(filer);
  filer->setCurrentObject(nullptr);
  return status;
}

Kcad::ErrorStatus KcDbObject::dwgOut(KcDbDwgFiler* filer) const {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  filer->setCurrentObject(const_cast<KcDbObject*>(this));
  const Kcad::ErrorStatus status = dwgOutFields(filer);
  filer->setCurrentObject(nullptr);
  return status;
}

KcDbUndoFiler* KcDbObject::undoFiler() {
  m_pImp->readCheck();
  return m_pImp->undoFiler();
}

KcRxObject* KcDbObject::clone() const {
  m_pImp->readCheck();
  const KcRxClass* cls = isA();
  KcRxObject* created = cls ? cls->create() : nullptr;
  if (!created) {
    return nullptr;
  }
  KcDbObject* copy = KcDbObject::cast(created);
  if (!copy) {
    delete created;
    return nullptr;
  }
  copyThroughFiler(this, copy);
  return copy;
}

Kcad::ErrorStatus KcDbObject::copyFrom(const KcRxObject* other) {
  m_pImp->writeCheck(KvWrite::kUndoRedraw);
  const KcDbObject* source = KcDbObject::cast(other);
  if (!source) {
    return Kcad::eInvalidInput;
  }
  return copyThroughFiler(source, this);
}

Kcad::ErrorStatus KcDbObject::dwgInFields(KcDbDwgFiler* filer) {
  m_pImp->writeCheck(KvWrite::kUndoRedraw);
  const KcDb::FilerType type = filer->filerType();
  if (type == KcDb::kCustomEntityFiler || type == KcDb::kFileFiler) {
    return Kcad::eOk;
  }
  bool erased = false;
  filer->readBool(&erased);
  m_pImp->erase(erased);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbObject::dwgOutFields(KcDbDwgFiler* filer) const {
  m_pImp->readCheck();
  const KcDb::FilerType type = filer->filerType();
  if (type == KcDb::kCustomEntityFiler || type == KcDb::kFileFiler) {
    return Kcad::eOk;
  }
  filer->writeBool(m_pImp->isErased());
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbObject::applyPartialUndo(KcDbDwgFiler* /*filer*/, KcRxClass* /*cls*/) {
  m_pImp->writeCheck(0);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbObject::erase(bool erasing) {
  m_pImp->writeCheck(KvWrite::kUndoRedraw);
  return m_pImp->erase(erasing);
}

Kcad::ErrorStatus KcDbObject::clear() {
  m_pImp->writeCheck(KvWrite::kUndoRedraw);
  return kNothingDone;
}

// --- Reactors.

void KcDbObject::addReactor(KcDbObjectReactor* reactor) {
  m_pImp->assertWriteEnabledImp(KvWrite::kNoModify);
  m_pImp->addReactor(reactor);
}

void KcDbObject::removeReactor(KcDbObjectReactor* reactor) {
  m_pImp->assertWriteEnabledImp(KvWrite::kNoModify);
  m_pImp->removeReactor(reactor);
}

bool KcDbObject::hasPersistentReactor(const KcDbObjectId& id) const {
  m_pImp->readCheck();
  return m_pImp->hasPersistentReactor(id);
}

Kcad::ErrorStatus KcDbObject::addPersistentReactor(const KcDbObjectId& id) {
  m_pImp->writeCheck(KvWrite::kUndoRedraw);
  if (id.isNull()) {
    return Kcad::eInvalidInput;
  }
  m_pImp->addPersistentReactor(id);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbObject::removePersistentReactor(const KcDbObjectId& id) {
  m_pImp->writeCheck(KvWrite::kUndoRedraw);
  // An id that is not held answers status 1, as the base class always has.
  return m_pImp->removePersistentReactor(id) ? Kcad::eOk : Kcad::eNotImplementedYet;
}

// --- Hooks; the base hears nothing but its own close.

void KcDbObject::objectClose(const KcDbObject* /*dbObj*/) { subClose(); }
void KcDbObject::openedForModify(const KcDbObject* /*dbObj*/) {}
void KcDbObject::unappended(const KcDbObject* /*dbObj*/) {}
void KcDbObject::goodbye(const KcDbObject* /*dbObj*/) {}
void KcDbObject::erased(const KcDbObject* /*dbObj*/, bool /*erasing*/) {}
void KcDbObject::modified(const KcDbObject* /*dbObj*/) {}

void* KcDbObject::GetInnerAryBinData() { return nullptr; }

void KcDbObject::SetInnerAryBinData(void* data) {
  if (!data) {
    return;
  }
  for (const auto& pair : *static_cast<KcDbInnerAryBinData*>(data)) {
    std::free(pair.first);
  }
}

Kcad::ErrorStatus KcDbObject::dxfInFields(KcDbDxfFiler* /*filer*/) { return kNotProvided; }
Kcad::ErrorStatus KcDbObject::dxfOutFields(KcDbDxfFiler* /*filer*/) const { return kNotProvided; }
Kcad::ErrorStatus KcDbObject::subClose() { return Kcad::eOk; }
void KcDbObject::cancelled(const KcDbObject* /*dbObj*/) {}
void KcDbObject::copied(const KcDbObject* /*dbObj*/, const KcDbObject* /*newObj*/) {}
bool KcDbObject::isModifiedGraphics() const { return false; }
void KcDbObject::modifiedXData(const KcDbObject* /*dbObj*/) {}
void KcDbObject::modifyUndone(const KcDbObject* /*dbObj*/) {}
void KcDbObject::objectClosed(const KcDbObjectId& /*id*/) {}
void KcDbObject::reappended(const KcDbObject* /*dbObj*/) {}
void KcDbObject::subObjModified(const KcDbObject* /*dbObj*/, const KcDbObject* /*subObj*/) {}
