// KvRunTimeCounter: the performance-counter record behind RunTimeTest2 and KvRunTime.
#pragma once

#include "afx/core/afx.h"

#include <cstdint>

struct KvRunTimeCounter {
  std::int64_t frequency = 1;     //!< counts per second
  std::int64_t sectionStart = 0;  //!< counter value
  std::int64_t totalStart = 0;    //!< counter value

  //! Reads the frequency and starts both measurements now.
  void Open();
  //! Starts both measurements now.
  void Restart();
  //! Writes the time since the section start, then restarts the section.
  void OutSection(PCXSTR label);
  //! Writes the time since the total start, then restarts the total.
  void OutTotal(PCXSTR label);
};
