// Header variables: defaults, typed accessors with their range rules, generic access by name and the
// direct stores. Everything is expanded from the rows of kit/OdDbHeaderVars.h.
#include "kit/OdDbDatabase.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdDbDictionary.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdError.h"
#include "kit/db/OdDbDatabaseImpl_p.h"
#include "kit/db/OdDbVarRules_p.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

// Expands one table of header variables into defaults, range-checked accessors and an array
// searched by name, so that these agree on names and types. Access by name goes through findSysVar
// to a pair of function pointers, which convert to or from a result buffer and call the same typed
// accessors, so the range rules hold there too. The direct stores write a value without those
// rules. Names outside the table live apart, as copied chains in unlistedVariables.
void OdDbHeaderValues::setDefaults(OdDb::MeasurementValue measurement) {
  const bool metric = measurement == OdDb::kMetric;
#define KIT_HEADER_DEFAULT(NAME, T, code, version, check, english, metric_) v_##NAME = metric ? T(metric_) : T(english);
#define KIT_HEADER_DIM_DEFAULT(NAME, lower, Camel, T, code, recordCode, version, check, english, metric_) \
  v_##NAME = metric ? T(metric_) : T(english);
  KIT_HEADER_VARS(KIT_HEADER_DEFAULT)
  KIT_DIM_VARS(KIT_HEADER_DIM_DEFAULT)
#undef KIT_HEADER_DEFAULT
#undef KIT_HEADER_DIM_DEFAULT
}

// ---- typed accessors ----

#define KIT_HEADER_ACCESSORS(NAME, T)                                           \
  T OdDbDatabase::get##NAME() const noexcept { return m_pImpl->vars.v_##NAME; } \
  void OdDbDatabase::set##NAME(const T& value) {                                \
    KIT_FAULT_POINT("set" #NAME, value);                                        \
    const OdDbVarRules rules{this, m_pImpl->vars};                              \
    if (!rules.check_##NAME(value)) {                                           \
      odDbThrowOutOfRange(odDbVarValueText(value), u"" #NAME);                  \
    }                                                                           \
    m_pImpl->vars.v_##NAME = value;                                             \
    if (std::u16string_view(u"" #NAME) == u"TILEMODE") {                        \
      applyTileMode(m_pImpl->vars.v_TILEMODE);                                  \
    }                                                                           \
  }
// Rows of the two tables differ in width, so each adapter picks out the name and type. The setter
// checks before it stores, so a rejected value leaves the old one in place; for TILEMODE,
// applyTileMode runs after the store and sees the new value.
#define KIT_HEADER_ACCESSORS_ROW(NAME, T, code, version, check, english, metric) KIT_HEADER_ACCESSORS(NAME, T)
#define KIT_HEADER_ACCESSORS_DIMROW(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  KIT_HEADER_ACCESSORS(NAME, T)
KIT_HEADER_VARS(KIT_HEADER_ACCESSORS_ROW)
KIT_DIM_VARS(KIT_HEADER_ACCESSORS_DIMROW)
#undef KIT_HEADER_ACCESSORS_ROW
#undef KIT_HEADER_ACCESSORS_DIMROW
#undef KIT_HEADER_ACCESSORS

// ---- direct stores ----

void odDbSetPSTYLEMODE(OdDbDatabase* db, bool value) {
  // The direct stores ignore a null database and skip both the range rule and the fault point of
  // the typed setter.
  if (db) db->m_pImpl->vars.v_PSTYLEMODE = value;
}
void odDbSetUCSORG(OdDbDatabase* db, const OdGePoint3d& value) {
  if (db) db->m_pImpl->vars.v_UCSORG = value;
}
void odDbSetUCSXDIR(OdDbDatabase* db, const OdGeVector3d& value) {
  if (db) db->m_pImpl->vars.v_UCSXDIR = value;
}
void odDbSetUCSYDIR(OdDbDatabase* db, const OdGeVector3d& value) {
  if (db) db->m_pImpl->vars.v_UCSYDIR = value;
}
void odDbSetPUCSORG(OdDbDatabase* db, const OdGePoint3d& value) {
  if (db) db->m_pImpl->vars.v_PUCSORG = value;
}
void odDbSetPUCSXDIR(OdDbDatabase* db, const OdGeVector3d& value) {
  if (db) db->m_pImpl->vars.v_PUCSXDIR = value;
}
void odDbSetPUCSYDIR(OdDbDatabase* db, const OdGeVector3d& value) {
  if (db) db->m_pImpl->vars.v_PUCSYDIR = value;
}

// ---- generic access ----

namespace {

//! The name a record id travels under in a node (record name, multiline style name, arrow name).
OdString idText(const OdDbObjectId& id, std::u16string_view varName) {
  // A null id becomes empty text even for arrow variables, before odDbArrowName is asked.
  if (id.isNull()) {
    return OdString();
  }
  if (varName.starts_with(u"DIMBLK") || varName == u"DIMLDRBLK") {
    return odDbArrowName(id);
  }
  // Erased objects are opened too, so a variable that still points at an erased record keeps
  // reporting its name.
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  if (OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(object)) {
    return record->getName();
  }
  if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(object)) {
    return style->name();
  }
  return OdString();
}

//! The record a name means for an id variable.
OdDbObjectId idFromText(OdDbDatabase& db, const OdString& text, std::u16string_view varName) {
  // Arrow variables are handled before the empty-text test, so for them an empty name is also
  // resolved by odDbArrowBlockId.
  if (varName.starts_with(u"DIMBLK") || varName == u"DIMLDRBLK") {
    return odDbArrowBlockId(&db, text);
  }
  if (text.isEmpty()) {
    return OdDbObjectId();
  }
  // Multiline styles are kept in a dictionary, not in a symbol table, so this variable leaves
  // before the table lookup and its error.
  if (varName == u"CMLSTYLE") {
    OdDbDictionaryPtr styles = OdDbDictionary::cast(db.getMLStyleDictionaryId().openObject());
    return styles ? styles->getAt(text) : OdDbObjectId();
  }
  // The UCS table is the fallback for every id variable that no branch below claims; a new
  // variable naming another kind of record needs its own branch.
  OdDbDatabase::StandardObject table = OdDbDatabase::kUCSTable;
  if (varName == u"CLAYER") {
    table = OdDbDatabase::kLayerTable;
  } else if (varName == u"CELTYPE" || varName.starts_with(u"DIMLT")) {
    table = OdDbDatabase::kLinetypeTable;
  } else if (varName == u"TEXTSTYLE" || varName == u"DIMTXSTY") {
    table = OdDbDatabase::kTextStyleTable;
  } else if (varName == u"DIMSTYLE") {
    table = OdDbDatabase::kDimStyleTable;
  }
  OdDbSymbolTablePtr records = OdDbSymbolTable::cast(db.standardObjectId(table).openObject());
  const OdDbObjectId id = records ? records->getAt(text) : OdDbObjectId();
  // An unknown name is an error, not a null id, so a misspelt layer cannot silently clear the
  // variable. Only empty text, handled above, asks for null.
  if (id.isNull()) {
    throw OdError(eInvalidInput,
                  OdString().format(u"No record \"%ls\" for %ls", text.c_str(), std::u16string(varName).c_str()));
  }
  return id;
}

// Chooses the node's value type at compile time from the variable's type; fromResBuf must mirror
// these branches for a value to survive the round trip.
template <class T>
OdResBufPtr toResBuf(int code, const T& value, std::u16string_view varName) {
  OdResBufPtr node = OdResBuf::newRb(code);
  if constexpr (std::is_same_v<T, double>) {
    node->setDouble(value);
  } else if constexpr (std::is_same_v<T, OdGePoint2d>) {
    node->setPoint2d(value);
  } else if constexpr (std::is_same_v<T, OdGePoint3d>) {
    node->setPoint3d(value);
  } else if constexpr (std::is_same_v<T, OdGeVector3d>) {
    // Vectors travel as points, and fromResBuf turns them back.
    node->setPoint3d(OdGePoint3d(value.x, value.y, value.z));
  } else if constexpr (std::is_same_v<T, OdString>) {
    node->setString(value);
  } else if constexpr (std::is_same_v<T, OdCmColor>) {
    node->setColor(value);
  } else if constexpr (std::is_same_v<T, OdDbObjectId>) {
    // The node carries both the name and the id, and fromResBuf prefers the id when it is there.
    node->setString(idText(value, varName));
    node->setObjectId(value);
  } else {
    node->setInt64(static_cast<OdInt64>(value));  // bool, integers, characters and enumerations
  }
  return node;
}

template <class T>
T fromResBuf(const OdResBuf* node, OdDbDatabase& db, std::u16string_view varName) {
  // Here a null node is an error, whereas setUnlistedHeaderVariable takes it as a request to
  // remove.
  if (!node) {
    throw OdError(eInvalidResBuf, u"No value given");
  }
  if constexpr (std::is_same_v<T, double>) {
    return node->getDouble();
  } else if constexpr (std::is_same_v<T, OdGePoint2d>) {
    return node->getPoint2d();
  } else if constexpr (std::is_same_v<T, OdGePoint3d>) {
    return node->getPoint3d();
  } else if constexpr (std::is_same_v<T, OdGeVector3d>) {
    const OdGePoint3d& point = node->getPoint3d();
    return OdGeVector3d(point.x, point.y, point.z);
  } else if constexpr (std::is_same_v<T, OdString>) {
    return node->getString();
  } else if constexpr (std::is_same_v<T, OdCmColor>) {
    return node->getColor();
  } else if constexpr (std::is_same_v<T, OdDbObjectId>) {
    // An id in the node wins over its text; the name is looked up only when the node has no id.
    if (node->hasObjectId()) {
      return node->getObjectId(&db);
    }
    return idFromText(db, node->getString(), varName);
  } else if constexpr (std::is_same_v<T, bool>) {
    return node->getBool();
  } else {
    return static_cast<T>(node->getInt64());
  }
}

// One row of the lookup array. The accessors are plain function pointers, which works because the
// lambdas that fill them capture nothing.
struct SysVarEntry {
  const char16_t* name;
  int code;
  int firstVersion;
  OdResBufPtr (*get)(const OdDbDatabase&);
  void (*set)(OdDbDatabase&, const OdResBuf*);
};

// Joining an empty UTF-16 literal with the stringized name gives the whole name as UTF-16,
// matching the key type of the index.
#define KIT_SYSVAR_ENTRY(NAME, T, code, version)                                                   \
  SysVarEntry{u"" #NAME, code, version,                                                            \
              [](const OdDbDatabase& db) { return toResBuf<T>(code, db.get##NAME(), u"" #NAME); }, \
              [](OdDbDatabase& db, const OdResBuf* node) { db.set##NAME(fromResBuf<T>(node, db, u"" #NAME)); }},
#define KIT_SYSVAR_ROW(NAME, T, code, version, check, english, metric) KIT_SYSVAR_ENTRY(NAME, T, code, version)
#define KIT_SYSVAR_DIMROW(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  KIT_SYSVAR_ENTRY(NAME, T, code, version)

// Header variables come first and dimension variables after them; sysVarNames reports this order.
const SysVarEntry kSysVars[] = {KIT_HEADER_VARS(KIT_SYSVAR_ROW) KIT_DIM_VARS(KIT_SYSVAR_DIMROW)};

#undef KIT_SYSVAR_ROW
#undef KIT_SYSVAR_DIMROW
#undef KIT_SYSVAR_ENTRY

const SysVarEntry& findSysVar(const OdString& name) {
  // Built on the first call and kept for the life of the process. The map holds pointers into
  // kSysVars, which stay valid because that array is static and constant.
  static const std::unordered_map<std::u16string, const SysVarEntry*>* index = [] {
    auto* map = new std::unordered_map<std::u16string, const SysVarEntry*>;
    for (const SysVarEntry& entry : kSysVars) {
      map->emplace(entry.name, &entry);
    }
    return map;
  }();
  OdString key = name;
  // One leading dollar sign is dropped and case is ignored, so "$dimscale" and "DimScale" both
  // look up "DIMSCALE".
  if (!key.isEmpty() && key.getAt(0) == u'$') {
    key = key.mid(1);
  }
  key.makeUpper();
  auto it = index->find(std::u16string(key.view()));
  if (it == index->end()) {
    throw OdError(eInvalidSysvarName, OdString().format(u"Unknown system variable %ls", name.c_str()));
  }
  return *it->second;
}

}  // namespace

OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const { return findSysVar(name).get(*this); }

namespace {

// Normalizes as findSysVar does, so "$foo" and "FOO" name the same stored entry.
OdString unlistedKey(const OdString& name) {
  OdString key = !name.isEmpty() && name.getAt(0) == u'$' ? name.mid(1) : name;
  key.makeUpper();
  return key;
}

}  // namespace

void OdDbDatabase::setUnlistedHeaderVariable(const OdString& name, const OdResBuf* value) {
  const OdString key = unlistedKey(name);
  // This also catches a lone "$", which is empty once its sign is dropped.
  if (key.isEmpty()) {
    throw OdError(eInvalidInput, u"A header variable needs a name");
  }
  bool listed = true;
  // findSysVar reports an unknown name by throwing, so the caught error is the expected outcome
  // here. A listed name is refused, since a second value for it would bypass its typed accessor.
  try {
    findSysVar(key);
  } catch (const OdError&) {
    listed = false;
  }
  if (listed) {
    throw OdError(eInvalidInput, OdString().format(u"%ls is a variable of the header table", key.c_str()));
  }
  auto& stored = m_pImpl->unlistedVariables;
  auto it = std::find_if(stored.begin(), stored.end(), [&key](const auto& entry) { return entry.first == key; });
  // A null value removes the entry, and removing an absent one does nothing.
  if (!value) {
    if (it != stored.end()) {
      stored.erase(it);
    }
  } else if (it != stored.end()) {
    // The chain is copied, so the caller keeps its own nodes. Replacing in place keeps the entry's
    // position in the list of names.
    it->second = value->copyChain();
  } else {
    stored.emplace_back(key, value->copyChain());
  }
}

// Returns a copy, so changing the result does not alter the stored chain; an unknown name gives a
// null pointer.
OdResBufPtr OdDbDatabase::unlistedHeaderVariable(const OdString& name) const {
  const OdString key = unlistedKey(name);
  for (const auto& entry : m_pImpl->unlistedVariables) {
    if (entry.first == key) {
      return entry.second->copyChain();
    }
  }
  return OdResBufPtr();
}

OdArray<OdString> OdDbDatabase::unlistedHeaderVariableNames() const {
  OdArray<OdString> names;
  for (const auto& entry : m_pImpl->unlistedVariables) {
    // Names come out normalized, in upper case and without the leading dollar sign, in the order
    // they were first stored.
    names.append(entry.first);
  }
  return names;
}

// Unknown names, null nodes and values out of range all throw before the variable changes.
void OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* value) {
  KIT_FAULT_POINT("setSysVar", name);
  findSysVar(name).set(*this, value);
}

OdDb::DwgVersion OdDbDatabase::sysVarFirstDxfVersion(const OdString& name) {
  return static_cast<OdDb::DwgVersion>(findSysVar(name).firstVersion);
}

OdArray<OdString> OdDbDatabase::sysVarNames() {
  OdArray<OdString> names;
  names.reserve(static_cast<OdUInt32>(std::size(kSysVars)));
  for (const SysVarEntry& entry : kSysVars) {
    names.append(OdString(entry.name));
  }
  return names;
}
