// KcDbDimStyleTableRecordImp: the by-code accessors, filing and seeding of a dimension style.
#include "drawing/database/KcDbDimStyleTableRecordImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KvDabebaseSystemVariable.h"

namespace {

//! DIMALT is on for any non-zero value; every other flag only for 1.
void readFlag(KcDbDwgFiler* filer, bool& field, bool anyNonZero) {
  // The local starts from the field's current value, so a filer that leaves its argument alone
  // changes nothing. A stored 2 shows the difference between the two readings: it turns DIMALT on
  // and any Bool flag off.
  std::int32_t value = field ? 1 : 0;
  filer->readInt32(&value);
  field = anyNonZero ? value != 0 : value == 1;
}

// A character travels as a 32-bit item, and only its low 16 bits come back: 0x1002C would be read
// as 0x002C, a comma.
void readChar(KcDbDwgFiler* filer, XCHAR& field) {
  std::int32_t value = field;
  filer->readInt32(&value);
  field = static_cast<XCHAR>(value & 0xFFFF);
}

// This picks the readString form that lends a pointer into the record. The pointer stays null when
// no string item is taken, and the field then keeps its text; otherwise the assignment copies the
// text, so nothing has to be released here.
void readText(KcDbDwgFiler* filer, CString& field) {
  const XCHAR* text = nullptr;
  filer->readString(text);
  if (text) {
    field = text;
  }
}

// The filer's typed read needs a KcDbHardPointerId, so the id passes through a local one and is
// then assigned back to the plain id. Ids are written by writeHardPointerId, and the read must ask
// for that same item type.
void readId(KcDbDwgFiler* filer, KcDbObjectId& field) {
  KcDbHardPointerId value(field);
  filer->readHardPointerId(&value);
  field = value;
}

// The integer form of the by-code accessors: flags as 0 and 1 (only 1 sets a flag), colours as indexes,
// characters by their low 16 bits.
std::int32_t asInt(std::int32_t field) { return field; }
std::int32_t asInt(bool field) { return field ? 1 : 0; }
std::int32_t asInt(XCHAR field) { return field; }
std::int32_t asInt(const KcCmColor& field) { return field.colorIndex(); }
void setFromInt(std::int32_t& field, std::int32_t value) { field = value; }
void setFromInt(bool& field, std::int32_t value) { field = value == 1; }
void setFromInt(XCHAR& field, std::int32_t value) { field = static_cast<XCHAR>(value & 0xFFFF); }
// The index is cut to 16 bits without a range check, so 65537 is stored as index 1.
void setFromInt(KcCmColor& field, std::int32_t value) { field.setColorIndex(static_cast<std::uint16_t>(value)); }

// Seeding from a header variable: a missing variable, or one of another type, leaves the field; a colour
// comes by index (a missing one gives index 0).
template <class T>
void seed(KvDabebaseSystemVariable* variables, const XCHAR* name, T& field) {
  variables->GetSysVar(name, field);
}
// A plain overload is preferred to the template when both match exactly, so Color rows land here.
// The index is fetched as a number because the header variable is asked for as one.
void seed(KvDabebaseSystemVariable* variables, const XCHAR* name, KcCmColor& field) {
  std::int32_t value = 0;
  variables->GetSysVar(name, value);
  field.setColorIndex(static_cast<std::uint16_t>(value));
}
// The local is preloaded with the current character, so a lookup that leaves it alone writes the
// same character back.
void seed(KvDabebaseSystemVariable* variables, const XCHAR* name, XCHAR& field) {
  std::int32_t value = field;
  variables->GetSysVar(name, value);
  field = static_cast<XCHAR>(value & 0xFFFF);
}

// The stored form: numbers, flags and characters as 32-bit items, ids as hard pointers.
void fileOut(KcDbDwgFiler* filer, std::int32_t field) { filer->writeInt32(field); }
// The overload is chosen by the field's C++ type, not by its kind: Int, Lwt and Plain rows share
// the 32-bit one, Text and Name rows the string one. A new kind with a new field type needs an
// overload in both the fileOut and the fileIn set.
void fileOut(KcDbDwgFiler* filer, bool field) { filer->writeInt32(field ? 1 : 0); }
void fileOut(KcDbDwgFiler* filer, XCHAR field) { filer->writeInt32(field); }
void fileOut(KcDbDwgFiler* filer, double field) { filer->writeDouble(field); }
void fileOut(KcDbDwgFiler* filer, const KcDbObjectId& field) { filer->writeHardPointerId(field); }
void fileOut(KcDbDwgFiler* filer, const KcCmColor& field) { filer->writeColor(field); }
void fileOut(KcDbDwgFiler* filer, const CString& field) { filer->writeString(field.GetString()); }

void fileIn(KcDbDwgFiler* filer, std::int32_t& field, KcDimVarKind) { filer->readInt32(&field); }
// Alt and Bool are both bool fields, so the type alone cannot tell them apart. That is why every
// fileIn overload takes the kind, though only this one looks at it.
void fileIn(KcDbDwgFiler* filer, bool& field, KcDimVarKind kind) { readFlag(filer, field, kind == KcDimVarKind::kAlt); }
void fileIn(KcDbDwgFiler* filer, XCHAR& field, KcDimVarKind) { readChar(filer, field); }
void fileIn(KcDbDwgFiler* filer, double& field, KcDimVarKind) { filer->readDouble(&field); }
void fileIn(KcDbDwgFiler* filer, KcDbObjectId& field, KcDimVarKind) { readId(filer, field); }
void fileIn(KcDbDwgFiler* filer, KcCmColor& field, KcDimVarKind) { filer->readColor(&field); }
void fileIn(KcDbDwgFiler* filer, CString& field, KcDimVarKind) { readText(filer, field); }

}  // namespace

// The other defaults come from the field initialisers that the variable table generates. The Color
// rows have an empty initial value there, so their by-layer method is set here; a further Color
// row has to join this list to start the same way.
KcDbDimStyleTableRecordImp::KcDbDimStyleTableRecordImp() {
  for (KcCmColor* color : {&m_dimclrd, &m_dimclre, &m_dimclrt}) {
    color->setColorMethod(KcCmColor::kByLayer);
  }
}

KcDbDimStyleTableRecordImp::~KcDbDimStyleTableRecordImp() = default;

// --- By group code: one case per row whose kind the form serves.

#define KC_DIMVAR_CAT(a, b) KC_DIMVAR_CAT_(a, b)
// The paste needs two steps: operands of ## are not macro-expanded, so the outer macro expands its
// arguments first and this one joins the results.
#define KC_DIMVAR_CAT_(a, b) a##b
// KC_SERVED_<form of the row><wanted form>(x): x when they are the same form.
#define KC_SERVED_II(x) x
// The grid pairs each row form (I, R, D, T, N) with each wanted form (I, R, D, T). An absent pair
// would leave an unexpanded name inside a switch, so a new form needs its whole row and column.
#define KC_SERVED_IR(x)
#define KC_SERVED_ID(x)
#define KC_SERVED_IT(x)
#define KC_SERVED_RI(x)
#define KC_SERVED_RR(x) x
#define KC_SERVED_RD(x)
#define KC_SERVED_RT(x)
#define KC_SERVED_DI(x)
#define KC_SERVED_DR(x)
#define KC_SERVED_DD(x) x
#define KC_SERVED_DT(x)
#define KC_SERVED_TI(x)
#define KC_SERVED_TR(x)
#define KC_SERVED_TD(x)
#define KC_SERVED_TT(x) x
#define KC_SERVED_NI(x)
#define KC_SERVED_NR(x)
#define KC_SERVED_ND(x)
#define KC_SERVED_NT(x)
#define KC_IF_SERVED(kind, want, x) KC_DIMVAR_CAT(KC_SERVED_, KC_DIMVAR_CAT(KC_DIMVAR_FORM_##kind, want))(x)

#define KC_GET_I(kind, name, Name, NAME, code, initial, since, seeded) \
  KC_IF_SERVED(kind, I, case code : return asInt(m_##name);)
#define KC_SET_I(kind, name, Name, NAME, code, initial, since, seeded) \
  KC_IF_SERVED(kind, I, case code : setFromInt(m_##name, value); break;)
#define KC_GET_AS_IS(want, kind, name, code) KC_IF_SERVED(kind, want, case code : return m_##name;)
#define KC_SET_AS_IS(want, kind, name, code) KC_IF_SERVED(kind, want, case code : m_##name = value; break;)
#define KC_GET_R(kind, name, Name, NAME, code, initial, since, seeded) KC_GET_AS_IS(R, kind, name, code)
#define KC_SET_R(kind, name, Name, NAME, code, initial, since, seeded) KC_SET_AS_IS(R, kind, name, code)
#define KC_GET_D(kind, name, Name, NAME, code, initial, since, seeded) KC_GET_AS_IS(D, kind, name, code)
#define KC_SET_D(kind, name, Name, NAME, code, initial, since, seeded) KC_SET_AS_IS(D, kind, name, code)
#define KC_GET_T(kind, name, Name, NAME, code, initial, since, seeded) KC_GET_AS_IS(T, kind, name, code)
#define KC_SET_T(kind, name, Name, NAME, code, initial, since, seeded) \
  KC_IF_SERVED(kind, T, case code : m_##name = text; break;)

// The table expands to one case per integer-form row, for example `case 179 : return
// asInt(m_dimadec);`. Two rows of one form with the same code would be duplicate cases and would
// not compile.
std::int32_t KcDbDimStyleTableRecordImp::GetDimVarInt(int code) const {
  switch (code) {
    KC_DIMSTYLE_VARS(KC_GET_I)
    default:
      return 0;
  }
}

// Flags follow the strict rule here: SetDimVarInt(170, 2) turns DIMALT off, although a 2 read from
// a record turns it on.
void KcDbDimStyleTableRecordImp::SetDimVarInt(int code, std::int32_t value) {
  switch (code) {
    KC_DIMSTYLE_VARS(KC_SET_I)
    default:
      break;
  }
}

double KcDbDimStyleTableRecordImp::GetDimVarDouble(int code) const {
  switch (code) {
    KC_DIMSTYLE_VARS(KC_GET_R)
    default:
      return 0.0;
  }
}

void KcDbDimStyleTableRecordImp::SetDimVarDouble(int code, double value) {
  switch (code) {
    KC_DIMSTYLE_VARS(KC_SET_R)
    default:
      break;
  }
}

KcDbObjectId KcDbDimStyleTableRecordImp::GetDimVarObjectId(int code) const {
  switch (code) {
    KC_DIMSTYLE_VARS(KC_GET_D)
    default:
      return KcDbObjectId::kNull;
  }
}

// Only the id changes: setting 342 here leaves the block name and DIMSAH as they were, unlike the
// same code in SetDimVarString.
void KcDbDimStyleTableRecordImp::SetDimVarObjectId(int code, const KcDbObjectId& value) {
  switch (code) {
    KC_DIMSTYLE_VARS(KC_SET_D)
    default:
      break;
  }
}

CString KcDbDimStyleTableRecordImp::GetDimVarString(int code) const {
  switch (code) {
    // The Name rows carry these codes too, but their form N expands to nothing, so the
    // hand-written cases do not clash with the table.
    KC_DIMSTYLE_VARS(KC_GET_T)
    case 342:
      return m_dimblkName;
    case 343:
      return m_dimblk1Name;
    case 344:
      return m_dimblk2Name;
    default:
      return CString();
  }
}

// Order matters for a pair of arrowheads: 343 clears the second block, so it has to come before
// 344. The 344 case does not touch DIMSAH and relies on 343 having set it.
void KcDbDimStyleTableRecordImp::SetDimVarString(int code, const XCHAR* value) {
  const CString text(value ? value : u"");
  switch (code) {
    KC_DIMSTYLE_VARS(KC_SET_T)
    case 342:
      // One block for both ends.
      m_dimblk2Name = text;
      m_dimblk1Name = text;
      m_dimblk.setNull();
      m_dimblkName = text;
      m_dimsah = false;
      break;
    case 343:
      // Separate blocks from now on; the common block and the second one are cleared.
      m_dimsah = true;
      m_dimblk1.setNull();
      m_dimblk1Name = text;
      m_dimblkName.Empty();
      m_dimblk.setNull();
      m_dimblk2.setNull();
      m_dimblk2Name.Empty();
      break;
    case 344:
      m_dimblk2.setNull();
      m_dimblk2Name = text;
      m_dimblkName.Empty();
      m_dimblk.setNull();
      break;
    default:
      break;
  }
}

// --- Seeding and the stored form: one statement per row.

#define KC_SEED_ROW_0(name, NAME)
// The empty u"" literal joins with the stringized NAME to give a 16-bit literal such as u"DIMASZ".
#define KC_SEED_ROW_1(name, NAME) seed(variables, u"" #NAME, m_##name);
#define KC_SEED(kind, name, Name, NAME, code, initial, since, seeded) KC_SEED_ROW_##seeded(name, NAME)
// Both directions expand the same table, so items are written and read in the same order and under
// the same version test. At version 3 DIMFXL is filed but DIMLTYPE, since version 4, is not; on
// reading, such a field keeps its value.
#define KC_OUT(kind, name, Name, NAME, code, initial, since, seeded) \
  if (version >= since) fileOut(filer, m_##name);
#define KC_IN(kind, name, Name, NAME, code, initial, since, seeded) \
  if (version >= since) fileIn(filer, m_##name, KcDimVarKind::k##kind);

// Without a database, its imp or its variable table the method returns early, and DIMFIT and
// DIMUNIT are then not reset either.
void KcDbDimStyleTableRecordImp::ReadSysVar(KcDbDatabase* database) {
  KvDabebaseSystemVariable* variables = database && database->GetImp() ? database->GetImp()->SysVar() : nullptr;
  if (!variables) {
    return;
  }
  KC_DIMSTYLE_VARS(KC_SEED)
  m_dimfit = 3;
  m_dimunit = 2;
}

void KcDbDimStyleTableRecordImp::dwgOutFields(KcDbDwgFiler* filer) const {
  const std::int32_t version = filer->getEntityVersion();
  KC_DIMSTYLE_VARS(KC_OUT)
}

void KcDbDimStyleTableRecordImp::dwgInFields(KcDbDwgFiler* filer) {
  const std::int32_t version = filer->getEntityVersion();
  KC_DIMSTYLE_VARS(KC_IN)
}
