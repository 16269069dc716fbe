// The dimension-style pass, both directions.
#include "dwgbridge/KvOptDimStyleTable.h"

#include "dwgbridge/KvFontFaces_p.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptTableSupport.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableIterator.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdError.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>

namespace {

// The variables travel by the program's table of dimension variables (KcDbDimStyleVars.h): every row
// of a kind the kit shares converts by its value type; the kit names its accessors as the program does.

#define KV_DIMVAR_BRIDGED_Int(...) __VA_ARGS__
#define KV_DIMVAR_BRIDGED_Alt(...) __VA_ARGS__
#define KV_DIMVAR_BRIDGED_Bool(...) __VA_ARGS__
#define KV_DIMVAR_BRIDGED_Real(...) __VA_ARGS__
#define KV_DIMVAR_BRIDGED_Id(...) __VA_ARGS__
#define KV_DIMVAR_BRIDGED_Color(...) __VA_ARGS__
#define KV_DIMVAR_BRIDGED_Lwt(...) __VA_ARGS__
#define KV_DIMVAR_BRIDGED_Char(...) __VA_ARGS__
#define KV_DIMVAR_BRIDGED_Text(...) __VA_ARGS__
#define KV_DIMVAR_BRIDGED_Plain(...)
#define KV_DIMVAR_BRIDGED_Name(...)
#define KV_DIMVAR_BRIDGED_LName(...)

//! The table an object-id variable refers to, told by its name.
enum class Ref { kNone, kBlock, kLinetype, kTextStyle };

constexpr Ref refOf(std::string_view name) {
  if (name.starts_with("dimblk") || name == "dimldrblk") {
    return Ref::kBlock;
  }
  if (name == "dimltype" || name.starts_with("dimltex")) {
    return Ref::kLinetype;
  }
  return name == "dimtxsty" ? Ref::kTextStyle : Ref::kNone;
}

template <class Number>
Number toProgram(const KvOptDatabase&, Ref, Number value) {
  return value;
}
std::int32_t toProgram(const KvOptDatabase&, Ref, OdDb::LineWeight value) { return static_cast<std::int32_t>(value); }
XCHAR toProgram(const KvOptDatabase&, Ref, OdChar value) { return static_cast<XCHAR>(value); }
const XCHAR* toProgram(const KvOptDatabase&, Ref, const OdString& value) { return value.c_str(); }
KcCmColor toProgram(const KvOptDatabase&, Ref, const OdCmColor& value) { return KvTableSupport::ColorOd2Kc(value); }
KcDbObjectId toProgram(const KvOptDatabase& owner, Ref ref, const OdDbObjectId& id) {
  switch (ref) {
    case Ref::kBlock:
      return owner.BlockIdOd2Kc(id);
    case Ref::kLinetype:
      return owner.LineTypeIdOd2Kc(id);
    case Ref::kTextStyle:
      return owner.TextStyleIdOd2Kc(id);
    case Ref::kNone:
      break;
  }
  return KcDbObjectId::kNull;
}

template <class KitType, class Value>
KitType toKit(const KvOptDatabase&, Ref, const Value& value) {
  return static_cast<KitType>(value);
}
template <>
OdString toKit<OdString>(const KvOptDatabase&, Ref, const XCHAR* const& value) {
  return OdString(value ? value : u"");
}
template <>
OdCmColor toKit<OdCmColor>(const KvOptDatabase&, Ref, const KcCmColor& value) {
  return KvTableSupport::ColorKc2Od(value);
}
template <>
OdDbObjectId toKit<OdDbObjectId>(const KvOptDatabase& owner, Ref ref, const KcDbObjectId& id) {
  switch (ref) {
    case Ref::kBlock:
      return owner.BlockIdKc2Od(id);
    case Ref::kLinetype:
      return owner.LineTypeIdKc2Od(id);
    case Ref::kTextStyle:
      return owner.TextStyleIdKc2Od(id);
    case Ref::kNone:
      break;
  }
  return OdDbObjectId();
}

#define KV_DIMVAR_READ(kind, name, Name, NAME, code, initial, since, seeded) \
  KV_DIMVAR_BRIDGED_##kind(record->set##Name(toProgram(owner, refOf(#name), kit.name()));)

void readVariables(const KvOptDatabase& owner, const OdDbDimStyleTableRecord& kit, KcDbDimStyleTableRecord* record) {
  KC_DIMSTYLE_VARS(KV_DIMVAR_READ)
}

#undef KV_DIMVAR_READ

void readStyle(KvOptDatabase& owner, KcDbDimStyleTable* table, const OdDbDimStyleTableRecord& kit) {
  const OdString& name = kit.getName();
  KcDbObjectPointer<KcDbDimStyleTableRecord> held;
  KcDbDimStyleTableRecord* found = nullptr;
  if (table->getAt(name.c_str(), found, KcDb::kForWrite, true) == Kcad::eOk && found) {
    held.acquire(found);
    held->erase(false);
    KvTableSupport::TakeKitHandle(owner, held.object(), kit.getDbHandle());
  } else {
    auto* fresh = new KcDbDimStyleTableRecord;
    fresh->setName(name.c_str());
    const Kcad::ErrorStatus status = KvTableSupport::AddProgramRecord(owner, table, fresh, kit.getDbHandle());
    held.acquire(fresh);
    if (status != Kcad::eOk) {
      return;  // the table refused it: nothing refers to it
    }
  }
  owner.pair(KvOptDatabase::kDimStyles).insertOd2Kc(kit.objectId(), held->objectId());
  readVariables(owner, kit, held.object());
}

// ---- write ----

//! Runs one guarded group: a refusal costs the rest of the group; `diagnostic` (may be null) goes to
//! the debug output.
template <class Group>
bool guarded(const XCHAR* diagnostic, Group group) {
  try {
    group();
    return true;
  } catch (...) {
    if (diagnostic) {
      AfxOutputDebugString(diagnostic);
    }
    return false;
  }
}

//! By block id when the program style has one; else by name: the kit copy of the program block of that
//! name, or the name itself when the program has no such block. `set` takes an id or a name.
template <class Set>
void writeArrow(const KvOptDatabase& owner, const KcDbObjectId& id, const XCHAR* name, Set set) {
  if (!id.isNull()) {
    set(owner.BlockIdKc2Od(id));
    return;
  }
  if (!name || !*name) {
    return;
  }
  KcDbObjectId block;
  KcDbSymbolTablePointer<KcDbBlockTable> blocks(owner.database(), KcDb::kForRead);
  if (blocks.openStatus() == Kcad::eOk && blocks->getAt(name, block, true) == Kcad::eOk && !block.isNull()) {
    set(owner.BlockIdKc2Od(block));
    return;
  }
  set(OdString(name));
}

//! The process-wide answer whether the FangSong face is installed: -1 undecided, 0 no, 1 yes.
int g_fangSongInstalled = -1;

bool textStyleIsFangSong(const KcDbObjectId& textStyle) {
  if (textStyle.isNull()) {
    return false;
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> style(textStyle, KcDb::kForRead);
  if (style.openStatus() != Kcad::eOk) {
    return false;
  }
  const XCHAR* face = nullptr;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitchAndFamily = 0;
  return style->_font(face, bold, italic, charset, pitchAndFamily) == Kcad::eOk && face && *face &&
         CString(face).CompareNoCase(u"FangSong_GB2312") == 0;
}

//! A style whose text uses FangSong on a machine without it gets its scale folded into the arrow size.
void writeScale(const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit) {
  double scale = record.dimscale();
  if (textStyleIsFangSong(record.dimtxsty())) {
    if (g_fangSongInstalled < 0) {
      g_fangSongInstalled =
          KvFontFaces::IsFaceInstalled(u"FangSong_GB2312") || KvFontFaces::IsFaceInstalled(u"仿宋_GB2312") ? 1 : 0;
    }
    if (g_fangSongInstalled == 0) {
      kit->setDimasz(record.dimasz() * scale);
      scale = 1.0;
    }
  }
  kit->setDimscale(scale);
}

//! Writes one variable into the kit record (may throw the kit's refusal).
using WriteVariable = void (*)(const KvOptDatabase&, const KcDbDimStyleTableRecord&, OdDbDimStyleTableRecord*);

struct VariableWriter {
  std::string_view name;
  WriteVariable write;
};

//! The arrowheads go by id or name (writeArrow), the scale through writeScale, the rest by value type.
#define KV_DIMVAR_WRITER(kind, name, Name, NAME, code, initial, since, seeded)                           \
  KV_DIMVAR_BRIDGED_##kind({#name, [](const KvOptDatabase& owner, const auto& record, auto* kit) {       \
                              constexpr Ref ref = refOf(#name);                                          \
                              if constexpr (ref == Ref::kBlock) {                                        \
                                writeArrow(owner, record.name(), record.get##Name(),                     \
                                           [kit](const auto& v) { kit->set##Name(v); });                 \
                              } else if constexpr (std::string_view(#name) == "dimscale") {              \
                                writeScale(record, kit);                                                 \
                              } else {                                                                   \
                                kit->set##Name(toKit<decltype(kit->name())>(owner, ref, record.name())); \
                              }                                                                          \
                            }}, )

//! Every bridged variable in the program's table order, which is the order they are written in.
constexpr VariableWriter kWriters[] = {KC_DIMSTYLE_VARS(KV_DIMVAR_WRITER)};

#undef KV_DIMVAR_WRITER

//! How a stretch of variables is written: guarded, a refusal costs the rest of the stretch; alone with
//! a fallback of 0; or unguarded, a refusal goes to the caller.
enum class Guard { kNone, kRestOfGroup, kZeroOnRefusal };

struct WriteGroup {
  std::string_view first;  //!< the variable the stretch begins with; it runs up to the next one's
  Guard guard;
  const XCHAR* diagnostic;  //!< for the debug output on a refusal (may be null)
};

constexpr WriteGroup kGroups[] = {
    {"dimadec", Guard::kZeroOnRefusal, u"Error pOd->setDimadec() Error"},
    {"dimalt", Guard::kRestOfGroup, nullptr},
    {"dimblk", Guard::kNone, nullptr},
    {"dimcen", Guard::kRestOfGroup, u"Error KvOptDimStyleTable::Kc2Od Error"},
    {"dimldrblk", Guard::kNone, nullptr},
    {"dimsd1", Guard::kRestOfGroup, nullptr},
    {"dimtoh", Guard::kNone, nullptr},
    {"dimtxt", Guard::kRestOfGroup, nullptr},
};

void writeStretch(const KvOptDatabase& owner, const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit,
                  const VariableWriter* begin, const VariableWriter* end) {
  for (const VariableWriter* writer = begin; writer != end; ++writer) {
    writer->write(owner, record, kit);
  }
}

void writeVariables(const KvOptDatabase& owner, const KcDbDimStyleTableRecord& record, OdDbDimStyleTableRecord* kit) {
  const VariableWriter* const last = std::end(kWriters);
  const VariableWriter* at = std::begin(kWriters);
  for (std::size_t g = 0; g < std::size(kGroups); ++g) {
    const WriteGroup& group = kGroups[g];
    const std::string_view next = g + 1 < std::size(kGroups) ? kGroups[g + 1].first : std::string_view();
    const VariableWriter* end = std::find_if(at, last, [&](const VariableWriter& w) { return w.name == next; });
    if (group.guard == Guard::kNone) {
      writeStretch(owner, record, kit, at, end);
    } else if (!guarded(group.diagnostic, [&] { writeStretch(owner, record, kit, at, end); }) &&
               group.guard == Guard::kZeroOnRefusal) {
      kit->setDimadec(0);
    }
    at = end;
  }
}

void writeStyle(KvOptDatabase& owner, OdDbSymbolTable* kitTable, KcDbDimStyleTableRecord* record) {
  CString name;
  record->getNameEx(name);
  OdDbDimStyleTableRecordPtr fresh = OdDbDimStyleTableRecord::createObject();
  const OdDbObjectId id = KvTableSupport::FindOrAddKitRecord(owner, kitTable, record, fresh.get(), name,
                                                             u"KvOptDimStyleTable::Kc2Od() Error");
  owner.pair(KvOptDatabase::kDimStyles).insertKc2Od(record->objectId(), id);
  OdDbDimStyleTableRecordPtr kit = id.safeOpenObject(OdDb::kForWrite, true);
  writeVariables(owner, *record, kit.get());
}

}  // namespace

KvOptDimStyleTable::~KvOptDimStyleTable() = default;

bool KvOptDimStyleTable::Od2Kc() {
  OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getDimStyleTableId().safeOpenObject();
  OdDbSymbolTableIteratorPtr it = kitTable->newIterator(true, true);
  KcDbSymbolTablePointer<KcDbDimStyleTable> table(m_pOwner->database(), KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  for (; !it->done(); it->step(true, true)) {
    OdDbDimStyleTableRecordPtr kit = it->getRecordId().safeOpenObject();
    readStyle(*m_pOwner, table.object(), *kit);
  }
  return true;
}

bool KvOptDimStyleTable::Kc2Od() {
  OdDbSymbolTablePtr kitTable =
      OdDbSymbolTable::cast(m_pOwner->kitDatabase()->getDimStyleTableId().openObject(OdDb::kForWrite));
  if (kitTable.isNull()) {
    return false;
  }
  KcDbSymbolTablePointer<KcDbDimStyleTable> table(m_pOwner->database(), KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbDimStyleTableIterator* raw = nullptr;
  if (table->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return true;
  }
  std::unique_ptr<KcDbDimStyleTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getRecordId(id);
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      writeStyle(*m_pOwner, kitTable.get(), record.object());
    }
  }
  return true;
}
