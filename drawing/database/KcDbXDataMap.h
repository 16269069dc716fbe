// KcDbXDataMap: extended data by application name, as the record filer reads and writes it, and the rules
// every owner of such a map keeps (layer records and entities alike).
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"

#include <map>

//! Application name to extended-data chain. The chains belong to whoever fills the map.
using KcDbXDataMap = std::map<CString, resbuf*>;

namespace KvXData {

//! The map key of an application name: upper-cased (ASCII); empty for a null name.
CString appKey(const XCHAR* name);

//! Frees every chain and empties the map.
void clear(KcDbXDataMap& xdata);

//! Takes a copy of `chain`, one piece an application (its 1001 item and what follows up to the next);
//! each piece replaces that application's data, a name alone deletes it. eInvalidInput unless the chain
//! begins with a named application.
Kcad::ErrorStatus set(KcDbXDataMap& xdata, const resbuf* chain);

//! A copy of the application's chain, or of all of them one after the other for a null or empty name;
//! null when there is none. The caller frees it.
resbuf* copyOf(const KcDbXDataMap& xdata, const XCHAR* application);

//! `from`'s chains copied into `into`, which is cleared first.
void assign(KcDbXDataMap& into, const KcDbXDataMap& from);

}  // namespace KvXData
