// KcDbDatabase: construction and the members that forward to the implementation.
#include "drawing/database/KcDbDatabase.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/entities/KcDbEntity.h"

namespace {

// Set by the first database the process makes, never cleared.
bool g_databaseExists = false;

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbDatabase, KcRxObject, nullptr)

KcDbDatabase::KcDbDatabase(bool buildDefaultDrawing, bool) {
  m_pImp = new KcDbDatabaseImp(this, buildDefaultDrawing);
  // Runs as a second step, after m_pImp is set, so initialisation code that reaches the database
  // through its public members finds an implementation to forward to.
  m_pImp->InitOpt();
  // Set last: a constructor that throws earlier leaves the flag as it was.
  g_databaseExists = true;
}

KcDbDatabase::~KcDbDatabase() { delete m_pImp; }

bool KcDbDatabase::databaseExists() { return g_databaseExists; }

// The short form for callers that need no id: the new id lands in a local and is dropped, and the
// object counts as the last one added. It enters the database's own list, as in the overload with
// an id.
Kcad::ErrorStatus KcDbDatabase::addKcDbObject(KcDbObject* object) {
  KcDbObjectId id;
  return m_pImp->addKcDbObject(id, object, m_pImp->GetIdList(), nullptr, true);
}

// The one overload that lets the caller choose `recordAsLastAdded`; the others pass true.
Kcad::ErrorStatus KcDbDatabase::addKcDbObject(KcDbObjectId& id, KcDbObject* object, bool recordAsLastAdded) {
  return m_pImp->addKcDbObject(id, object, m_pImp->GetIdList(), nullptr, recordAsLastAdded);
}

// Here the caller picks the list that receives the object, for example the entity list of one
// block record, instead of the list from GetIdList().
Kcad::ErrorStatus KcDbDatabase::addKcDbObject(KcDbObject* object, KvIdList* list) {
  KcDbObjectId id;
  return m_pImp->addKcDbObject(id, object, list, nullptr, true);
}

Kcad::ErrorStatus KcDbDatabase::addKcDbObject(KcDbObjectId& id, KcDbObject* object, KvIdList* list) {
  return m_pImp->addKcDbObject(id, object, list, nullptr, true);
}

Kcad::ErrorStatus KcDbDatabase::getAcDbObjectId(KcDbObjectId& id, bool createIfNotFound, const KcDbHandle& handle,
                                                std::uint32_t reserved) const {
  return m_pImp->getAcDbObjectId(id, createIfNotFound, handle, reserved);
}

void KcDbDatabase::setModifyed(bool modified) { m_pImp->SetModifyed(modified); }

bool KcDbDatabase::isModifyed() const { return m_pImp->IsModifyed(); }

KvUndo* KcDbDatabase::undoController() const { return m_pImp->UndoController(); }

KcApDocument* KcDbDatabase::GetDocument() const { return m_pImp->GetDocument(); }

KcDbObjectId KcDbDatabase::modelSpace() const { return m_pImp->modelSpace(); }

KcDbObjectId KcDbDatabase::modelLayoutId() const { return m_pImp->modelLayoutId(); }

// A second name for modelLayoutId(): both forward to the same implementation call and give the
// same id.
KcDbObjectId KcDbDatabase::modelSpaceLayoutId() const { return m_pImp->modelLayoutId(); }

// SysVar() can be null, so each accessor here that reads a header variable tests it first and
// falls back to a neutral value: the null id, 0, 1.0 or a default-constructed object.
KcDbObjectId KcDbDatabase::currentLayoutId() const {
  return m_pImp->SysVar() ? m_pImp->SysVar()->GetCurLayoutId() : KcDbObjectId::kNull;
}

KcDbObjectId KcDbDatabase::acitveViewportId() const { return KcDbLayoutImp::GetActiveViewportId(currentLayoutId()); }

KcDbObjectId KcDbDatabase::currentSpaceId() const {
  // Read from the layout the stub holds, without opening it.
  const KvIdStub* stub = KvIdStub::of(currentLayoutId());
  // Since nothing is opened, no close is due. The stub must exist and be linked before m_pObject
  // is read, and the cast turns an object of another class into null, so all three cases end in
  // the null id below.
  const KcDbLayout* layout = stub && stub->isLinked() ? KcDbLayout::cast(stub->m_pObject) : nullptr;
  return layout ? layout->GetLayoutImp()->m_blockTableRecordId : KcDbObjectId::kNull;
}

KcDbObjectId KcDbDatabase::zeroLayerId() const {
  return m_pImp->SysVar() ? m_pImp->SysVar()->GetZeroLayerId() : KcDbObjectId::kNull;
}

// The pointer is borrowed: it is the address of the matrix the implementation refers to, so it is
// not null and the caller must not delete it.
const KcGeMatrix3d* KcDbDatabase::getUcsMatrix() const { return &m_pImp->getUcsMatrix(); }

bool KcDbDatabase::isHaveTzEntity() const { return m_pImp->isHaveTzEntity(); }

// Can be const because only the implementation behind m_pImp changes; constness of this object
// does not extend to what the pointer refers to.
void KcDbDatabase::addReactor(KcDbDatabaseReactor* reactor) const { m_pImp->addReactor(reactor); }

void KcDbDatabase::removeReactor(KcDbDatabaseReactor* reactor) const { m_pImp->removeReactor(reactor); }

Kcad::ErrorStatus KcDbDatabase::getBlockTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getBlockTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getDimStyleTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getDimStyleTable(table, mode);
}

// The getSymbolTable overloads are chosen by the declared type of the caller's pointer: a
// KcDbLayerTable* variable fetches the layer table, a KcDbBlockTable* the block table. The pointer
// is passed by reference, so a KcDbSymbolTable* matches none of them and needs the named getters
// instead.
Kcad::ErrorStatus KcDbDatabase::getSymbolTable(KcDbBlockTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getSymbolTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getSymbolTable(KcDbDimStyleTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getSymbolTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getLayerTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getLayerTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getLinetypeTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getLinetypeTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getTextStyleTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getTextStyleTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getRegAppTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getRegAppTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getSymbolTable(KcDbLayerTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getSymbolTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getSymbolTable(KcDbLinetypeTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getSymbolTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getSymbolTable(KcDbTextStyleTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getSymbolTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getSymbolTable(KcDbRegAppTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getSymbolTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getViewportTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getViewportTable(table, mode);
}

Kcad::ErrorStatus KcDbDatabase::getSymbolTable(KcDbViewportTable*& table, KcDb::OpenMode mode) {
  return m_pImp->getSymbolTable(table, mode);
}

int KcDbDatabase::getCodePage() const { return m_pImp->SysVar() ? m_pImp->SysVar()->GetCodePage() : 0; }

namespace {

// Limits applied to the results of getMinDrawOrder and getMaxDrawOrder, one to each. The scan in
// drawOrderBound works with the unlimited values.
constexpr long kLowestDrawOrder = -9998;
constexpr long kHighestDrawOrder = 2147473644;

//! The smallest (`smallest`) or largest draw order of the live entities of `blockId`; false when
//! the record does not open or no entity opens.
bool drawOrderBound(const KcDbObjectId& blockId, bool smallest, long& bound) {
  // Holds the record open for read during the whole walk; the smart pointer closes it on every
  // return path.
  KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
  if (block.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbBlockTableRecordIterator* it = nullptr;
  // On success the caller owns the iterator, which is why it is deleted by hand at the end of the
  // walk.
  if (block->newIterator(it, true, true) != Kcad::eOk || !it) {
    return false;
  }
  bool found = false;
  for (; !it->done(); it->step(true, true)) {
    KcDbObject* object = nullptr;
    // An entity that does not open is passed over and does not end the walk, so the bound covers
    // just the entities that could be read.
    if (it->getEntity(object, KcDb::kForRead, false) != Kcad::eOk || !object) {
      continue;
    }
    const KcDbEntity* entity = KcDbEntity::cast(object);
    // The order is read before the close, because `entity` points to the same object and must not
    // be used afterwards. The 0 for a non-entity is a filler that never reaches the comparison.
    const long order = entity ? entity->getDrawOrder() : 0;
    // Closes before the entity test, so an object that opened but is no entity is closed too.
    object->close();
    if (!entity) {
      continue;
    }
    // The first entity sets `bound` whatever the caller put there; otherwise a starting 0 would
    // beat real orders of 5 and 9 in a search for the smallest. For orders 5, -3, 9 the smallest
    // goes 5, -3 and stays; the largest goes 5, stays, then 9.
    if (!found || (smallest ? order < bound : order > bound)) {
      bound = order;
      found = true;
    }
  }
  // The iterator goes first, while the block record it walks is still open; `block` closes on
  // return.
  delete it;
  return found;
}

}  // namespace

// Orders -20000 and 7 give -9998, and orders 3 and 7 give 3. A result of 0 can be a real order or
// mean that nothing was found; the two look the same to the caller.
long KcDbDatabase::getMinDrawOrder(KcDbObjectId blockId) const {
  long order = 0;
  if (!drawOrderBound(blockId.isNull() ? currentSpaceId() : blockId, true, order)) {
    return 0;
  }
  return order < kLowestDrawOrder ? kLowestDrawOrder : order;
}

// Mirrors getMinDrawOrder with the search reversed. Only the upper limit is applied, so a space
// whose orders are all below -9998 reports its true largest value.
long KcDbDatabase::getMaxDrawOrder(KcDbObjectId blockId) const {
  long order = 0;
  if (!drawOrderBound(blockId.isNull() ? currentSpaceId() : blockId, false, order)) {
    return 0;
  }
  return order > kHighestDrawOrder ? kHighestDrawOrder : order;
}

Kcad::ErrorStatus KcDbDatabase::getNamedObjectsDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode) {
  return m_pImp->getNamedObjectsDictionary(dictionary, mode);
}

Kcad::ErrorStatus KcDbDatabase::getGroupDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode) {
  return m_pImp->getGroupDictionary(dictionary, mode);
}

Kcad::ErrorStatus KcDbDatabase::getMLStyleDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode) {
  return m_pImp->getMLStyleDictionary(dictionary, mode);
}

Kcad::ErrorStatus KcDbDatabase::getLayoutDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode) {
  return m_pImp->getLayoutDictionary(dictionary, mode);
}

// The id getters from here to layoutDictionaryId open nothing, so the caller has nothing to close,
// unlike with the table and dictionary getters above.
KcDbObjectId KcDbDatabase::blockTableId() const { return m_pImp->blockTableId(); }

KcDbObjectId KcDbDatabase::dimStyleTableId() const { return m_pImp->dimStyleTableId(); }

KcDbObjectId KcDbDatabase::layerTableId() const { return m_pImp->layerTableId(); }

KcDbObjectId KcDbDatabase::linetypeTableId() const { return m_pImp->linetypeTableId(); }

KcDbObjectId KcDbDatabase::textStyleTableId() const { return m_pImp->textStyleTableId(); }

KcDbObjectId KcDbDatabase::regAppTableId() const { return m_pImp->regAppTableId(); }

KcDbObjectId KcDbDatabase::namedObjectsDictionaryId() const { return m_pImp->namedObjectsDictionaryId(); }

KcDbObjectId KcDbDatabase::groupDictionaryId() const { return m_pImp->groupDictionaryId(); }

KcDbObjectId KcDbDatabase::mLStyleDictionaryId() const { return m_pImp->mLStyleDictionaryId(); }

KcDbObjectId KcDbDatabase::layoutDictionaryId() const { return m_pImp->layoutDictionaryId(); }

double KcDbDatabase::ltscale() const { return m_pImp->SysVar() ? m_pImp->SysVar()->GetLTSCALE() : 1.0; }

// The result is eOk without header variables as well; nothing is stored then and ltscale() goes on
// giving 1.0. The setters below down to setInsbase share this form, so their status does not tell
// whether a value was stored.
Kcad::ErrorStatus KcDbDatabase::setLtscale(double scale) {
  if (KvDabebaseSystemVariable* sysVar = m_pImp->SysVar()) {
    sysVar->SetLTSCALE(scale);
  }
  return Kcad::eOk;
}

double KcDbDatabase::celtscale() const { return m_pImp->SysVar() ? m_pImp->SysVar()->celtscale() : 1.0; }

Kcad::ErrorStatus KcDbDatabase::setCeltscale(double scale) {
  if (KvDabebaseSystemVariable* sysVar = m_pImp->SysVar()) {
    sysVar->setCeltscale(scale);
  }
  return Kcad::eOk;
}

KcDbObjectId KcDbDatabase::celtype() const {
  return m_pImp->SysVar() ? m_pImp->SysVar()->GetCurLineTypeId() : KcDbObjectId::kNull;
}

Kcad::ErrorStatus KcDbDatabase::setCeltype(const KcDbObjectId& id) {
  if (KvDabebaseSystemVariable* sysVar = m_pImp->SysVar()) {
    sysVar->SetCurLineTypeId(id);
  }
  return Kcad::eOk;
}

KcDbObjectId KcDbDatabase::textstyle() const {
  return m_pImp->SysVar() ? m_pImp->SysVar()->GetCurTextStyleId() : KcDbObjectId::kNull;
}

Kcad::ErrorStatus KcDbDatabase::setTextstyle(const KcDbObjectId& id) {
  if (KvDabebaseSystemVariable* sysVar = m_pImp->SysVar()) {
    sysVar->SetCurTextStyleId(id);
  }
  return Kcad::eOk;
}

KcCmColor KcDbDatabase::cecolor() const { return m_pImp->SysVar() ? m_pImp->SysVar()->GetCurColor() : KcCmColor(); }

Kcad::ErrorStatus KcDbDatabase::setCecolor(const KcCmColor& color) {
  if (KvDabebaseSystemVariable* sysVar = m_pImp->SysVar()) {
    sysVar->SetCurColor(color);
  }
  return Kcad::eOk;
}

KcDbObjectId KcDbDatabase::clayer() const {
  return m_pImp->SysVar() ? m_pImp->SysVar()->GetCurLayerId() : KcDbObjectId::kNull;
}

Kcad::ErrorStatus KcDbDatabase::setClayer(const KcDbObjectId& id) {
  // Tested before the header variables are looked up, so the null id is refused with or without
  // them. setCeltype, setTextstyle and setDimstyle have no such test and pass a null id on.
  if (id.isNull()) {
    return Kcad::eInvalidInput;
  }
  if (KvDabebaseSystemVariable* sysVar = m_pImp->SysVar()) {
    sysVar->SetCurLayerId(id);
  }
  return Kcad::eOk;
}

KcDbObjectId KcDbDatabase::dimstyle() const {
  KcDbObjectId id;
  if (KvDabebaseSystemVariable* sysVar = m_pImp->SysVar()) {
    // The outcome of the read is not checked: `id` starts as the null id and is returned as the
    // call leaves it.
    sysVar->GetSysVar(KvDabebaseSystemVariable::kDIMSTYLE, id);
  }
  return id;
}

Kcad::ErrorStatus KcDbDatabase::setDimstyle(const KcDbObjectId& id) {
  if (KvDabebaseSystemVariable* sysVar = m_pImp->SysVar()) {
    // The id is wrapped as a hard pointer id for the write, while dimstyle() reads it into a plain
    // KcDbObjectId.
    sysVar->SetSysVar(KvDabebaseSystemVariable::kDIMSTYLE, KcDbHardPointerId(id));
  }
  return Kcad::eOk;
}

KcGePoint3d KcDbDatabase::insbase() const { return m_pImp->SysVar() ? m_pImp->SysVar()->GetINSBASE() : KcGePoint3d(); }

Kcad::ErrorStatus KcDbDatabase::setInsbase(const KcGePoint3d& point) {
  if (KvDabebaseSystemVariable* sysVar = m_pImp->SysVar()) {
    sysVar->SetINSBASE(point);
  }
  return Kcad::eOk;
}

// Shared by the five USERI getters.
short KcDbDatabase::userInt(const XCHAR* name) const {
  std::int32_t value = 0;
  if (m_pImp->SysVar()) {
    m_pImp->SysVar()->GetSysVar(name, value);
  }
  // Keeps the low 16 bits and reads them as signed: 70000 gives 4464, 40000 gives -25536 and 65535
  // gives -1.
  return static_cast<short>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// Checks the result of the read, unlike userInt and userText, so a failed read gives 0.0 whatever
// was left in `value`.
double KcDbDatabase::userReal(const XCHAR* name) const {
  double value = 0.0;
  if (!m_pImp->SysVar() || !m_pImp->SysVar()->GetSysVar(name, value)) {
    return 0.0;
  }
  return value;
}

CString KcDbDatabase::userText(const XCHAR* name) const {
  CString value;
  if (m_pImp->SysVar()) {
    m_pImp->SysVar()->GetSysVar(name, value);
  }
  return value;
}

// Unlike the header setters above, the user variable setters report eInvalidInput when there are
// no header variables or the write is refused. The value is widened to int with its sign: -5 is
// written as -5, and the low 16 bits taken by userInt give -5 again. Call this with a real short,
// since a plain int converts equally well to short and double and the call would be ambiguous.
Kcad::ErrorStatus KcDbDatabase::setUserVariable(const XCHAR* name, short value) {
  KvDabebaseSystemVariable* variables = m_pImp->SysVar();
  return variables && variables->SetSysVar(name, static_cast<int>(value)) ? Kcad::eOk : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbDatabase::setUserVariable(const XCHAR* name, double value) {
  KvDabebaseSystemVariable* variables = m_pImp->SysVar();
  return variables && variables->SetSysVar(name, value) ? Kcad::eOk : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbDatabase::setUserVariable(const XCHAR* name, const XCHAR* value) {
  KvDabebaseSystemVariable* variables = m_pImp->SysVar();
  // A null `value` is replaced by a literal, so SetSysVar does not receive a null pointer from
  // here.
  return variables && variables->SetSysVar(name, value ? value : u"") ? Kcad::eOk : Kcad::eInvalidInput;
}

// The name literal is the only link between a getter and its setter, so both must spell the same
// variable. The type of the value picks the setUserVariable overload: short for USERI, double for
// USERR, text for USERS.
short KcDbDatabase::useri1() const { return userInt(u"USERI1"); }

Kcad::ErrorStatus KcDbDatabase::setUseri1(short value) { return setUserVariable(u"USERI1", value); }

short KcDbDatabase::useri2() const { return userInt(u"USERI2"); }

Kcad::ErrorStatus KcDbDatabase::setUseri2(short value) { return setUserVariable(u"USERI2", value); }

short KcDbDatabase::useri3() const { return userInt(u"USERI3"); }

Kcad::ErrorStatus KcDbDatabase::setUseri3(short value) { return setUserVariable(u"USERI3", value); }

short KcDbDatabase::useri4() const { return userInt(u"USERI4"); }

Kcad::ErrorStatus KcDbDatabase::setUseri4(short value) { return setUserVariable(u"USERI4", value); }

short KcDbDatabase::useri5() const { return userInt(u"USERI5"); }

Kcad::ErrorStatus KcDbDatabase::setUseri5(short value) { return setUserVariable(u"USERI5", value); }

double KcDbDatabase::userr1() const { return userReal(u"USERR1"); }

Kcad::ErrorStatus KcDbDatabase::setUserr1(double value) { return setUserVariable(u"USERR1", value); }

double KcDbDatabase::userr2() const { return userReal(u"USERR2"); }

Kcad::ErrorStatus KcDbDatabase::setUserr2(double value) { return setUserVariable(u"USERR2", value); }

double KcDbDatabase::userr3() const { return userReal(u"USERR3"); }

Kcad::ErrorStatus KcDbDatabase::setUserr3(double value) { return setUserVariable(u"USERR3", value); }

double KcDbDatabase::userr4() const { return userReal(u"USERR4"); }

Kcad::ErrorStatus KcDbDatabase::setUserr4(double value) { return setUserVariable(u"USERR4", value); }

double KcDbDatabase::userr5() const { return userReal(u"USERR5"); }

Kcad::ErrorStatus KcDbDatabase::setUserr5(double value) { return setUserVariable(u"USERR5", value); }

CString KcDbDatabase::users1() const { return userText(u"USERS1"); }

Kcad::ErrorStatus KcDbDatabase::setUsers1(const XCHAR* value) { return setUserVariable(u"USERS1", value); }

CString KcDbDatabase::users2() const { return userText(u"USERS2"); }

Kcad::ErrorStatus KcDbDatabase::setUsers2(const XCHAR* value) { return setUserVariable(u"USERS2", value); }

CString KcDbDatabase::users3() const { return userText(u"USERS3"); }

Kcad::ErrorStatus KcDbDatabase::setUsers3(const XCHAR* value) { return setUserVariable(u"USERS3", value); }

CString KcDbDatabase::users4() const { return userText(u"USERS4"); }

// Overloads the double setter of USERR4, so the argument type decides which variable changes:
// setUserr4(2.5) writes USERR4, a text pointer writes USERS4. A literal 0 converts equally well to
// both and does not compile.
Kcad::ErrorStatus KcDbDatabase::setUserr4(const XCHAR* value) { return setUserVariable(u"USERS4", value); }

CString KcDbDatabase::users5() const { return userText(u"USERS5"); }

Kcad::ErrorStatus KcDbDatabase::setUsers5(const XCHAR* value) { return setUserVariable(u"USERS5", value); }

const XCHAR* KcDbDatabase::getTitle() const { return m_pImp->getTitle(); }
void KcDbDatabase::setTitle(const XCHAR* text) { m_pImp->setTitle(text); }
const XCHAR* KcDbDatabase::getSubject() const { return m_pImp->getSubject(); }
void KcDbDatabase::setSubject(const XCHAR* text) { m_pImp->setSubject(text); }
const XCHAR* KcDbDatabase::getAuthor() const { return m_pImp->getAuthor(); }
void KcDbDatabase::setAuthor(const XCHAR* text) { m_pImp->setAuthor(text); }
const XCHAR* KcDbDatabase::getKeywords() const { return m_pImp->getKeywords(); }
void KcDbDatabase::setKeywords(const XCHAR* text) { m_pImp->setKeywords(text); }
const XCHAR* KcDbDatabase::getComments() const { return m_pImp->getComments(); }

bool KcDbDatabase::getCustomSummaryInfo(std::vector<std::pair<CString, CString>>& info) const {
  return m_pImp->getCustomSummaryInfo(info);
}

// The new list takes the place of the old one, so to add a single pair, read the list with
// getCustomSummaryInfo, append the pair and pass the whole list back.
bool KcDbDatabase::setCustomSummaryInfo(const std::vector<std::pair<CString, CString>>& info) {
  return m_pImp->setCustomSummaryInfo(info);
}
