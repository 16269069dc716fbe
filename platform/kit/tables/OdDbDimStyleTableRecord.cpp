// Dimension styles: the variables with the header's range rules, and arrowheads by name.
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/db/OdDbVarRules_p.h"

// Gives dimension styles their checked setters, their default values and their arrowheads by name.
// Setters and defaults are generated from the lists KIT_DIM_VARS and KIT_DIM_RECORD_VARS, so a
// variable added to a list gets both. The arrow setters hand a name to odDbArrowBlockId, which
// finds or creates the block and returns its id, with a null id for the default arrow;
// odDbArrowName goes from an id back to a name.
KIT_DB_DEFINE_CREATE(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, u"DIMSTYLE")
KIT_DB_DEFINE_CREATE(OdDbDimStyleTable, OdDbSymbolTable, u"DIMSTYLE")

OdDbDimStyleTableRecord::OdDbDimStyleTableRecord() = default;
OdDbDimStyleTableRecord::~OdDbDimStyleTableRecord() = default;
OdDbDimStyleTable::OdDbDimStyleTable() = default;
OdDbDimStyleTable::~OdDbDimStyleTable() = default;
OdRxClass* OdDbDimStyleTable::recordClass() const { return OdDbDimStyleTableRecord::desc(); }

// Generates one setter. The rule named after the variable is checked before the value is stored,
// so a refused value does not reach the field. A record outside a database has no header to check
// against and uses the English default values.
#define KIT_DIMSTYLE_SETTER(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  void OdDbDimStyleTableRecord::set##Camel(const T& value) {                                          \
    KIT_FAULT_POINT("OdDbDimStyleTableRecord::set" #Camel, value);                                    \
    OdDbDatabase* db = database();                                                                    \
    const OdDbVarRules rules{db, db ? db->impl().vars : odDbDefaultHeaderValues(OdDb::kEnglish)};     \
    if (!rules.check_##NAME(value)) {                                                                 \
      odDbThrowOutOfRange(odDbVarValueText(value), u"" #NAME);                                        \
    }                                                                                                 \
    m_##lower = value;                                                                                \
  }
KIT_DIM_VARS(KIT_DIMSTYLE_SETTER)
KIT_DIM_RECORD_VARS(KIT_DIMSTYLE_SETTER)
#undef KIT_DIMSTYLE_SETTER

void OdDbDimStyleTableRecord::setDefaults(OdDb::MeasurementValue measurement) {
  const OdDbHeaderValues& values = odDbDefaultHeaderValues(measurement);
  const bool isMetric = measurement == OdDb::kMetric;
// Variables of the first list take their value from the default header for the measurement; those
// of the second take the english or metric column of the list itself, converted to the field's
// type.
#define KIT_DIMSTYLE_DEFAULT(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  m_##lower = values.v_##NAME;
#define KIT_DIMSTYLE_RECORD_DEFAULT(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  m_##lower = isMetric ? T(metric) : T(english);
  KIT_DIM_VARS(KIT_DIMSTYLE_DEFAULT)
  KIT_DIM_RECORD_VARS(KIT_DIMSTYLE_RECORD_DEFAULT)
#undef KIT_DIMSTYLE_DEFAULT
#undef KIT_DIMSTYLE_RECORD_DEFAULT
}

void OdDbDimStyleTableRecord::setDimblk(const OdString& name) { m_dimblk = odDbArrowBlockId(database(), name); }
void OdDbDimStyleTableRecord::setDimblk1(const OdString& name) { m_dimblk1 = odDbArrowBlockId(database(), name); }
void OdDbDimStyleTableRecord::setDimblk2(const OdString& name) { m_dimblk2 = odDbArrowBlockId(database(), name); }
void OdDbDimStyleTableRecord::setDimldrblk(const OdString& name) { m_dimldrblk = odDbArrowBlockId(database(), name); }

namespace {

constexpr const char16_t* kBuiltinArrows[] = {
    u"_Dot",         u"_DotSmall", u"_DotBlank", u"_Small",   u"_BoxBlank",   u"_BoxFilled", u"_DatumBlank",
    u"_DatumFilled", u"_Integral", u"_None",     u"_Oblique", u"_ArchTick",   u"_Open",      u"_Open30",
    u"_Open90",      u"_Origin",   u"_Origin2",  u"_Closed",  u"_ClosedBlank"};

}  // namespace

OdDbObjectId odDbArrowBlockId(OdDbDatabase* db, const OdString& name) {
  // The closed filled arrow is expressed by a null id, so its name, with or without the
  // underscore, never leads to a block.
  if (!db || name.isEmpty() || name.iCompare(u"_ClosedFilled") == 0 || name.iCompare(u"ClosedFilled") == 0) {
    return OdDbObjectId();
  }
  OdString blockName = name;
  // The underscore and the case of a built-in name are optional: "_dot", "DOT" and "Dot" all
  // become "_Dot". Other names keep their spelling.
  const OdString bare = name.getAt(0) == u'_' ? name.mid(1) : name;
  for (const char16_t* arrow : kBuiltinArrows) {
    if (bare.iCompare(arrow + 1) == 0) {
      blockName = arrow;
      break;
    }
  }
  try {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite));
    if (!blocks) {
      return OdDbObjectId();
    }
    const OdDbObjectId existing = blocks->getAt(blockName);
    if (!existing.isNull()) {
      return existing;
    }
    // The new block gets only its name here, which is enough for the style to have an id to point
    // to.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(blockName);
    return blocks->add(block);
  } catch (const OdError&) {
    return OdDbObjectId();  // a name no block can carry: the default arrow
  }
}

OdString odDbArrowName(OdDbObjectId id) {
  // Erased blocks are opened too, so their name can still be read. An id that opens no block
  // record gives an empty name.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead, true));
  return block ? block->getName() : OdString();
}
