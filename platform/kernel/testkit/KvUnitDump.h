// KvUnitDump: a text dump of graph units for golden tests: one line per unit with its kind, ids,
// path, flags and payload, doubles rounded to 1e-6.
#pragma once

#include "kernel/core/SpaceData.h"

class KvDisplay;

#include <string>

class KvUnitDump {
 public:
  //! Every unit from `head` along m_pNext, one line each.
  static std::string DumpChain(const SpaceData::stuGraphUnit* head);
  //! Every chain filed in the display in filing order, one line per unit, a blank line between chains.
  static std::string DumpDisplay(KvDisplay* display);
  static std::string DumpUnit(const SpaceData::stuGraphUnit& unit);
  //! A double rounded to 1e-6 without trailing zeros ("-0" as "0").
  static std::string Num(double v);
};
