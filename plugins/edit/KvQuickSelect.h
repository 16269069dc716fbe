// The quick selection's filter: an entity class, a property (colour, layer or linetype), an
// operator and a value; the matching entities of the whole drawing, or the others, become the
// active control's selection or join it.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

#include <map>

class KcRxClass;

//! The property codes: 1 colour, 2 layer, 3 linetype.
//! The operator codes: 1 equal, 2 not equal, 3 greater, 4 less, 0 every entity.
//! Whether the entity matches: of exactly `cls` when one is given, and its property compared with
//! `value` (layer and linetype names, letter case counting; only equal and not equal) or `colour`
//! (the colour words as unsigned numbers, kind byte on top). An entity that does not open, or an
//! unknown property, does not match.
KVEDIT52_API bool MatchEntity(const KcDbObjectId& id, const KcRxClass* cls, int property, int op, const CString& value,
                              const KcCmColor& colour);

//! The shown texts of the filter's lists and what each stands for.
struct KVEDIT52_API KvQuickSelectMaps {
  KvQuickSelectMaps();
  //! "所有图元", standing for every class, then the classes of the drawing's entities, each under
  //! its local display text or else its class name (a name taken already keeps its first class).
  void CollectEntityClasses();

  std::map<CString, const KcRxClass*> types;
  std::map<CString, int> properties;
  std::map<CString, int> operators;
};

//! The whole drawing filtered by the texts as the maps read them (an unknown type: every class; an
//! unknown property: nothing matches; an unknown operator: every entity of the type); `exclude`
//! takes the entities that do not match instead. Unless `append`, the active control's selection is
//! cleared first; the result joins it, in the order of the ids.
KVEDIT52_API void ApplySelection(const KvQuickSelectMaps& maps, const CString& type, const CString& property,
                                 const CString& op, const CString& value, bool exclude, bool append,
                                 const KcCmColor& colour);
