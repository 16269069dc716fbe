// The start values of the map variables of a new system-variable table, in creation order.
#pragma once

#include "afx/core/afx.h"

#include <cstddef>
#include <cstdint>

struct KvSysVarDefault {
  const XCHAR* name;
  std::int16_t type;     //!< 5001, 5002, 5005, 5010 or -8003 (a null id)
  double real;           //!< 5001
  std::int32_t integer;  //!< 5010
  const XCHAR* text;     //!< 5005
  double point[3];       //!< 5002
};

//! The table of defaults and its length.
const KvSysVarDefault* KvSysVarDefaults(std::size_t& count);
