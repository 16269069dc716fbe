// Natively no picture is drawn: the pen picture never loads.
#include "plugins/expresstools/PenPicture.h"

namespace ExpressTools {

std::unique_ptr<PenPicture> PenPicture::Load(const CString& /*path*/) { return nullptr; }

}  // namespace ExpressTools
