// The map library's entry: "Init" reads the tile index "kvtzpath_NAME.json" of the library's folder
// (NAME the library's file name without extension) and registers its map layer with the control core;
// "Uninit" takes it out again. Natively the library is static and the program calls these itself.
#pragma once

#include "map/KvMapBase52Export.h"
#include "map/KvMapLayer.h"

#include "afx/core/afxstr.h"

namespace KvMapModule {

//! Reads "<folder>\kvtzpath_<name>.json" and registers its layer; false (nothing registered) when the
//! index is missing or does not read.
KVMAPBASE52_API bool Init(const CString& folder, const CString& name);
//! Unregisters and frees the layer.
KVMAPBASE52_API void Uninit();
//! The registered layer, or null.
KVMAPBASE52_API KvMapLayer* Layer();

}  // namespace KvMapModule
