// The control document's reader natively: no windows.
#include "control/window/COcxDocPlatform_p.h"

namespace COcxDocPlatform {

void PostOpenFileComplete(KvViewBase* /*view*/) {}

void ShowIfHidden(HWND /*window*/) {}

}  // namespace COcxDocPlatform
