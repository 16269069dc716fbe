// The profile access shared by the drafting-setting functions (private to the drawing library).
#pragma once

#include "afx/core/afx.h"

#include <cstdint>

namespace KvDraftingProfile {

inline constexpr PCXSTR kSection = u"KvArx50";

//! The stored integer, or `def` without an application object.
std::int32_t getInt(PCXSTR section, PCXSTR entry, std::int32_t def);
void writeInt(PCXSTR section, PCXSTR entry, std::int32_t value);
//! The stored text converted as _wtof does, or `def` converted without an application object.
double getReal(PCXSTR entry, PCXSTR def);
//! Writes `value` as "%lf" text.
void writeReal(PCXSTR entry, double value);

}  // namespace KvDraftingProfile
