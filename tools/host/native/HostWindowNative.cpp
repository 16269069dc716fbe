// The show verb natively: there is no window system to embed the control in.
#include "tools/host/HostWindow.h"

namespace HostWindow {

int Show(const CString& drawing, std::FILE* err) {
  std::fprintf(err, "tarvo-host: %s: the window needs Windows (render writes a picture of it)\n",
               drawing.ToUtf8().GetString());
  return 2;
}

}  // namespace HostWindow
