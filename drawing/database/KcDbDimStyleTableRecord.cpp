// KcDbDimStyleTableRecord: the checked members of a dimension style.
#include "drawing/database/KcDbDimStyleTableRecord.h"

#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecordImp.h"
#include "drawing/database/KcDbDwgFiler.h"

// Puts the open-mode check in front of a dimension style's values, which live in an implementation
// object that the record creates and deletes. Getters demand read access and setters write access
// before forwarding. Most named accessors come from a macro run over the variable list, the others
// are written out, and a second set reaches values by numeric code. Filing handles the base record
// first and then the implementation's fields.
KCRX_DEFINE_MEMBERS(KcDbDimStyleTableRecord, KcDbSymbolTableRecord, KcRxFamily::create<KcDbDimStyleTableRecord>)

KcDbDimStyleTableRecord::KcDbDimStyleTableRecord() : m_pDimStyleImp(new KcDbDimStyleTableRecordImp()) {}

KcDbDimStyleTableRecord::~KcDbDimStyleTableRecord() { delete m_pDimStyleImp; }

// Builds the checked getter and setter for one row of the variable list. `kind` selects the value
// type, the argument type and the wrapper macro that receives the pair; `name` and `Name` form the
// method names, so a row with dimabc and Dimabc would give dimabc() and setDimabc(v). The
// remaining columns are not used here.
#define KC_DIMVAR_FORWARD_NAMED(kind, name, Name, NAME, code, initial, since, seeded)  \
  KC_DIMVAR_NAMED_##kind(                                                              \
      KC_DIMVAR_TYPE_##kind KcDbDimStyleTableRecord::name() const {                    \
        assertReadEnabled();                                                           \
        return m_pDimStyleImp->name();                                                 \
      } Kcad::ErrorStatus KcDbDimStyleTableRecord::set##Name(KC_DIMVAR_ARG_##kind v) { \
        assertWriteEnabled();                                                          \
        return m_pDimStyleImp->set##Name(v);                                           \
      })
// Runs the macro over the whole list. A member written by hand below must not also be generated
// here, or it would be defined twice.
KC_DIMSTYLE_VARS(KC_DIMVAR_FORWARD_NAMED)
#undef KC_DIMVAR_FORWARD_NAMED

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimpost(const XCHAR* v) {
  assertWriteEnabled();
  // The implementation's status is passed on, so callers can see a refusal. setDimapost, by
  // contrast, answers eOk whenever it returns.
  return m_pDimStyleImp->setDimpost(v);
}

const XCHAR* KcDbDimStyleTableRecord::dimapost() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimapost();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimapost(const XCHAR* v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimapost(v);
  return Kcad::eOk;
}

XCHAR KcDbDimStyleTableRecord::dimdsep() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimdsep();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimdsep(XCHAR v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimdsep(v);
  return Kcad::eOk;
}

const XCHAR* KcDbDimStyleTableRecord::dimpost() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimpost();
}

std::int32_t KcDbDimStyleTableRecord::dimfit() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimfit();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimfit(std::int32_t v) {
  assertWriteEnabled();
  // Nothing comes back from this call to the implementation, so the eOk below says only that the
  // value was handed over.
  m_pDimStyleImp->setDimfit(v);
  return Kcad::eOk;
}

std::int32_t KcDbDimStyleTableRecord::dimunit() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimunit();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimunit(std::int32_t v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimunit(v);
  return Kcad::eOk;
}

const XCHAR* KcDbDimStyleTableRecord::getDimblk() const {
  assertReadEnabled();
  // The implementation's pointer is passed on without copying the text, as in the other block name
  // getters.
  return m_pDimStyleImp->getDimblk();
}

const XCHAR* KcDbDimStyleTableRecord::getDimblk1() const {
  assertReadEnabled();
  return m_pDimStyleImp->getDimblk1();
}

const XCHAR* KcDbDimStyleTableRecord::getDimblk2() const {
  assertReadEnabled();
  return m_pDimStyleImp->getDimblk2();
}

const XCHAR* KcDbDimStyleTableRecord::getDimldrblk() const {
  assertReadEnabled();
  return m_pDimStyleImp->getDimldrblk();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimblk(const XCHAR* v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimblk(v);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimblk1(const XCHAR* v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimblk1(v);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimblk2(const XCHAR* v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimblk2(v);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimldrblk(const XCHAR* v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimldrblk(v);
  return Kcad::eOk;
}

// Access by code comes in four pairs, one for each value type: integer, double, object id and
// string. The caller picks the pair that suits the code, as the code is forwarded without a check
// here.
std::int32_t KcDbDimStyleTableRecord::GetDimVarInt(int code) const {
  assertReadEnabled();
  return m_pDimStyleImp->GetDimVarInt(code);
}

void KcDbDimStyleTableRecord::SetDimVarInt(int code, std::int32_t value) {
  assertWriteEnabled();
  m_pDimStyleImp->SetDimVarInt(code, value);
}

double KcDbDimStyleTableRecord::GetDimVarDouble(int code) const {
  assertReadEnabled();
  return m_pDimStyleImp->GetDimVarDouble(code);
}

void KcDbDimStyleTableRecord::SetDimVarDouble(int code, double value) {
  assertWriteEnabled();
  m_pDimStyleImp->SetDimVarDouble(code, value);
}

KcDbObjectId KcDbDimStyleTableRecord::GetDimVarObjectId(int code) const {
  assertReadEnabled();
  return m_pDimStyleImp->GetDimVarObjectId(code);
}

void KcDbDimStyleTableRecord::SetDimVarObjectId(int code, const KcDbObjectId& value) {
  assertWriteEnabled();
  m_pDimStyleImp->SetDimVarObjectId(code, value);
}

CString KcDbDimStyleTableRecord::GetDimVarString(int code) const {
  assertReadEnabled();
  // Returned as a CString by value, so the caller holds a string object of its own, unlike the raw
  // pointer from dimpost().
  return m_pDimStyleImp->GetDimVarString(code);
}

void KcDbDimStyleTableRecord::SetDimVarString(int code, const XCHAR* value) {
  assertWriteEnabled();
  m_pDimStyleImp->SetDimVarString(code, value);
}

void KcDbDimStyleTableRecord::ReadSysVar(KcDbDatabase* database) {
  assertReadEnabled();
  m_pDimStyleImp->ReadSysVar(database);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::dwgInFields(KcDbDwgFiler* filer) {
  // The base fields stand first in the record and must be consumed before the style's own. If they
  // fail, the implementation is not called and the style values stay as they were.
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pDimStyleImp->dwgInFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::dwgOutFields(KcDbDwgFiler* filer) const {
  // Same order as in dwgInFields; changing one side alone would make the reader take base items
  // for style values.
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pDimStyleImp->dwgOutFields(filer);
  return Kcad::eOk;
}
