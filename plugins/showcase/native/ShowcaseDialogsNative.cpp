// The plug-in's dialogs natively: there are none, so each answers as cancelled.
#include "plugins/showcase/ShowcaseDialogs.h"

namespace Showcase {

bool AskRegionNumber(const std::set<std::int32_t>& /*used*/, std::int32_t& /*number*/) { return false; }

}  // namespace Showcase
