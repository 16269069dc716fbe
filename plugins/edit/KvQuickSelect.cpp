// The quick selection: the match of one entity, the lists' maps and the selection built from them.
#include "plugins/edit/KvQuickSelect.h"

#include "plugins/edit/KvEditTexts.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcRxClass.h"

#include "geometry/KcArray.h"

#include <set>

using KvEditTexts::Text;

namespace {

// Filters the drawing's entities by class and by one property, then hands the result to the active
// control. KvQuickSelectMaps turns the shown texts into class pointers and codes; ApplySelection
// looks its texts up there, runs MatchEntity over the entities and gathers the ids.
// CollectEntityClasses has to run before a type text can narrow anything, since the constructor
// fills only the property and operator lists. These values are the codes the maps hold and the
// matching switches on.
enum Property { kColor = 1, kLayer = 2, kLineType = 3 };
enum Operator { kAll = 0, kEqual = 1, kNotEqual = 2, kGreater = 3, kLess = 4 };

//! The colour word compared: ByLayer and ByBlock as their whole words (0x01FFFFFF, 0x02FFFFFF),
//! however the colour was made (a default colour holds the kind byte alone).
std::uint32_t Word(const KcCmColor& colour) {
  // A default ByLayer colour 0x01000000 and a full 0x01FFFFFF both come out as 0x01FFFFFF and so
  // compare equal; otherwise their low 24 bits would tell them apart.
  const std::uint32_t kind = colour.color() >> 24;
  return kind == 1 || kind == 2 ? (kind << 24) | 0x00FFFFFFu : colour.color();
}

bool CompareWords(std::uint32_t entity, std::uint32_t chosen, int op) {
  switch (op) {
    case kAll:
      return true;
    case kEqual:
      return entity == chosen;
    case kNotEqual:
      return entity != chosen;
    case kGreater:
      return entity > chosen;
    case kLess:
      return entity < chosen;
    default:
      return false;
  }
}

bool CompareNames(const CString& name, const CString& value, int op) {
  switch (op) {
    case kAll:
      return true;
    case kEqual:
      return name == value;
    case kNotEqual:
      return name != value;
    // Greater and less end here: names have no order in this filter, so such a choice matches
    // nothing, and with `exclude` it takes every entity.
    default:
      return false;
  }
}

KcArray<KcDbObjectId> AllEntities() {
  KvxDbgSelSet selection;
  selection.allSelect();
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

template <typename T>
T Lookup(const std::map<CString, T>& map, const CString& key, T missing) {
  const auto found = map.find(key);
  return found != map.end() ? found->second : missing;
}

}  // namespace

bool MatchEntity(const KcDbObjectId& id, const KcRxClass* cls, int property, int op, const CString& value,
                 const KcCmColor& colour) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  // isA() is the entity's own class, so an entity of a class derived from `cls` is turned away.
  if (entity.openStatus() != Kcad::eOk || (cls != nullptr && entity->isA() != cls)) {
    return false;
  }
  switch (property) {
    case kColor:
      return CompareWords(Word(entity->color()), Word(colour), op);
    case kLayer:
      return CompareNames(entity->layerEx(), value, op);
    case kLineType:
      return CompareNames(entity->linetypeEx(), value, op);
    // The property is decided before the operator, so even kAll does not match under an unknown
    // property.
    default:
      return false;
  }
}

KvQuickSelectMaps::KvQuickSelectMaps() {
  properties = {{u"Color", kColor}, {u"Layer", kLayer}, {u"LineType", kLineType}};
  operators = {{Text("ID_KVQS_EQUAL", u"= 等于"), kEqual},
               {Text("ID_KVQS_NO_EQUAL", u"<> 不等于"), kNotEqual},
               {Text("ID_KVQS_GREATER", u"> 大于"), kGreater},
               {Text("ID_KVQS_LESS", u"< 小于"), kLess},
               {Text("ID_KVQS_ALLOBJECT", u"全部选择"), kAll}};
}

void KvQuickSelectMaps::CollectEntityClasses() {
  types.clear();
  // Entered first because emplace does not replace an entry: a class showing the same text cannot
  // displace it.
  types.emplace(Text("ID_KVQS_ALLOBJECT", u"所有图元"), nullptr);
  std::set<const KcRxClass*> classes;
  const KcArray<KcDbObjectId> ids = AllEntities();
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk) {
      classes.insert(entity->isA());
    }
  }
  for (const KcRxClass* cls : classes) {
    const CString shown = CString(cls->App()).IsEmpty() ? CString(cls->name()) : CString(cls->App());
    types.emplace(shown, cls);
  }
}

void ApplySelection(const KvQuickSelectMaps& maps, const CString& type, const CString& property, const CString& op,
                    const CString& value, bool exclude, bool append, const KcCmColor& colour) {
  const KcArray<KcDbObjectId> all = AllEntities();
  // The template argument is spelled out because a bare nullptr would deduce a T other than the
  // map's value type.
  const KcRxClass* cls = Lookup<const KcRxClass*>(maps.types, type, nullptr);
  const int propertyCode = Lookup(maps.properties, property, 0);
  const int opCode = Lookup(maps.operators, op, 0);
  std::set<KcDbObjectId> matched;
  for (int i = 0; i < all.length(); ++i) {
    if (MatchEntity(all[i], cls, propertyCode, opCode, value, colour)) {
      matched.insert(all[i]);
    }
  }
  // The complement is taken over the whole drawing, not within the class: of 10 entities with 4
  // circles, 1 of them matching, it gives 9, the 6 others included.
  if (exclude) {
    std::set<KcDbObjectId> others;
    for (int i = 0; i < all.length(); ++i) {
      if (matched.count(all[i]) == 0) {
        others.insert(all[i]);
      }
    }
    matched.swap(others);
  }
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  if (!append) {
    Tarvo::ClearCurrentSelect(control, 0);
  }
  KcArray<KcDbObjectId> ids;
  for (const KcDbObjectId& id : matched) {
    ids.append(id);
  }
  Tarvo::AddCurrentSelect(control, ids, 1, 1);
}
