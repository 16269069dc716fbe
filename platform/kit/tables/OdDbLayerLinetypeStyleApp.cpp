// Layer, linetype, text-style and registered-application tables and records.
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbTextStyleTableRecord.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"

// Defines the layer, linetype, text-style and registered-application classes on top of the shared
// symbol table core. Each table names its record class through recordClass, which
// OdDbSymbolTable::add uses to turn away records of another kind. The records and tables then
// answer the core's questions: which records are protected from erasing and renaming, and which
// special or repeated names are allowed. What remains is access to the fields, with range checks
// for the dashes.
KIT_DB_DEFINE_CREATE(OdDbLayerTableRecord, OdDbSymbolTableRecord, u"LAYER")
KIT_DB_DEFINE_CREATE(OdDbLayerTable, OdDbSymbolTable, u"LAYER")
KIT_DB_DEFINE_CREATE(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, u"LTYPE")
KIT_DB_DEFINE_CREATE(OdDbLinetypeTable, OdDbSymbolTable, u"LTYPE")
KIT_DB_DEFINE_CREATE(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, u"STYLE")
KIT_DB_DEFINE_CREATE(OdDbTextStyleTable, OdDbSymbolTable, u"STYLE")
KIT_DB_DEFINE_CREATE(OdDbRegAppTableRecord, OdDbSymbolTableRecord, u"APPID")
KIT_DB_DEFINE_CREATE(OdDbRegAppTable, OdDbSymbolTable, u"APPID")

// ---- layers ----

OdDbLayerTableRecord::OdDbLayerTableRecord() = default;
OdDbLayerTableRecord::~OdDbLayerTableRecord() = default;
OdDbLayerTable::OdDbLayerTable() = default;
OdDbLayerTable::~OdDbLayerTable() = default;
OdRxClass* OdDbLayerTable::recordClass() const { return OdDbLayerTableRecord::desc(); }

void OdDbLayerTableRecord::setColor(const OdCmColor& color) {
  // A layer's color is what "by layer" refers to, so the layer itself needs a color of its own.
  // Both indirect kinds are replaced by color index 7.
  if (color.isByLayer() || color.isByBlock()) {
    m_color = OdCmColor::fromIndex(7);
  } else {
    m_color = color;
  }
}

bool OdDbLayerTableRecord::isProtected() const {
  OdDbDatabase* db = database();
  // The base record asks this method in subErase and setName, so layer zero can be neither erased
  // nor renamed. Outside a database no layer is protected.
  return db && objectId() == db->getLayerZeroId();
}

// ---- linetypes ----

OdDbLinetypeTableRecord::OdDbLinetypeTableRecord() = default;
OdDbLinetypeTableRecord::~OdDbLinetypeTableRecord() = default;
OdDbLinetypeTable::OdDbLinetypeTable() = default;
OdDbLinetypeTable::~OdDbLinetypeTable() = default;
OdRxClass* OdDbLinetypeTable::recordClass() const { return OdDbLinetypeTableRecord::desc(); }

bool OdDbLinetypeTableRecord::isProtected() const {
  OdDbDatabase* db = database();
  if (!db) {
    return false;
  }
  const OdDbObjectId id = objectId();
  // The three built-in linetypes are recognized by the ids the database keeps for them, not by
  // their names.
  return id == db->getLinetypeByLayerId() || id == db->getLinetypeByBlockId() || id == db->getLinetypeContinuousId();
}

void OdDbLinetypeTableRecord::setNumDashes(int count) {
  // Counts from 0 to 4096 are accepted. Growing keeps the present dashes and appends default ones,
  // shrinking drops them from the end. Do not hold a reference from dash() across this call, since
  // resizing can move the elements.
  if (count < 0 || count > 4096) {
    throw OdError(eInvalidInput, OdString().format(u"Invalid number of dashes %d", count));
  }
  m_dashes.resize(static_cast<std::size_t>(count));
}

// Returns a reference into the list, so the caller edits the dash in place. Valid indexes run from
// 0 to numDashes() - 1, and others throw.
OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int index) {
  if (index < 0 || index >= numDashes()) {
    throw OdError(eInvalidIndex);
  }
  return m_dashes[static_cast<std::size_t>(index)];
}

const OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int index) const {
  if (index < 0 || index >= numDashes()) {
    throw OdError(eInvalidIndex);
  }
  return m_dashes[static_cast<std::size_t>(index)];
}

// ---- text styles ----

OdDbTextStyleTableRecord::OdDbTextStyleTableRecord() = default;
OdDbTextStyleTableRecord::~OdDbTextStyleTableRecord() = default;
OdDbTextStyleTable::OdDbTextStyleTable() = default;
OdDbTextStyleTable::~OdDbTextStyleTable() = default;
OdRxClass* OdDbTextStyleTable::recordClass() const { return OdDbTextStyleTableRecord::desc(); }
// Only the empty name may occur more than once, which lets a table hold several unnamed shape-file
// entries.
bool OdDbTextStyleTable::allowsDuplicate(const OdString& name) const { return name.isEmpty(); }
// An empty name passes only if the record is already marked as a shape file, so that mark has to
// be set before the record is added to its table.
bool OdDbTextStyleTableRecord::isSpecialName(const OdString& name) const { return name.isEmpty() && isShapeFile(); }

void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                                    int& pitchAndFamily) const {
  typeface = m_typeface;
  bold = m_bold;
  italic = m_italic;
  charset = m_charset;
  pitchAndFamily = m_pitchAndFamily;
}

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                       int pitchAndFamily) {
  m_typeface = typeface;
  m_bold = bold;
  m_italic = italic;
  m_charset = charset;
  m_pitchAndFamily = pitchAndFamily;
}

// ---- registered applications ----

OdDbRegAppTableRecord::OdDbRegAppTableRecord() = default;
OdDbRegAppTableRecord::~OdDbRegAppTableRecord() = default;
OdDbRegAppTable::OdDbRegAppTable() = default;
OdDbRegAppTable::~OdDbRegAppTable() = default;
OdRxClass* OdDbRegAppTable::recordClass() const { return OdDbRegAppTableRecord::desc(); }
