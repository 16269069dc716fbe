// The plug-in's dialogs as its functions ask through them, with the module's resources pushed around
// each. Natively there are no dialogs and each answers as cancelled.
#pragma once

#include <cstdint>
#include <set>

namespace Showcase {

//! The number of a new numbered region (template 5000): the dialog proposes the largest used number
//! plus one ("1" when none is used) and refuses a used number with a message, staying open. A text
//! that is no number reads as 0. False when the user cancels.
bool AskRegionNumber(const std::set<std::int32_t>& used, std::int32_t& number);

}  // namespace Showcase
