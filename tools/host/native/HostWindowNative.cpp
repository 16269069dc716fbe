// The show and print verbs natively: there is no window system to embed the control in, and no
// printer spooler.
#include "tools/host/HostWindow.h"

namespace HostWindow {

int Show(const CString& drawing, std::FILE* err) {
  std::fprintf(err, "tarvo-host: %s: the window needs Windows (render writes a picture of it)\n",
               drawing.ToUtf8().GetString());
  return 2;
}

int Print(const HostCommand& command, std::FILE* /*out*/, std::FILE* err) {
  std::fprintf(err, "tarvo-host: %s: printing needs Windows and its print spooler\n",
               command.drawing.ToUtf8().GetString());
  return 2;
}

}  // namespace HostWindow
