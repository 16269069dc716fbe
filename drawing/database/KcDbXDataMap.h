// KcDbXDataMap: extended data by application name, as the record filer reads and writes it.
#pragma once

#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"

#include <map>

//! Application name to extended-data chain. The chains belong to whoever fills the map.
using KcDbXDataMap = std::map<CString, resbuf*>;
