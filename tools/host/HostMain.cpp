// tarvo-host: a thin host program over the component's entry points (see tools/host/README.md).
#include "tools/host/HostCommandLine.h"
#include "tools/host/HostPlatform.h"
#include "tools/host/HostVerbs.h"
#include "tools/host/HostWindow.h"

#include "drawing/startup/KvInitArx.h"

#include <cstdio>

int main(int argc, char** argv) {
  HostCommand command;
  CString error;
  if (!HostCommandLine::Parse(HostPlatform::Arguments(argc, argv), command, error)) {
    std::fprintf(stderr, "tarvo-host: %s\n%s", error.ToUtf8().GetString(), HostCommandLine::Usage());
    return 2;
  }
  if (command.verb == HostCommand::Verb::kHelp) {
    return HostVerbs::Run(command, CString(), stdout, stderr);
  }
  if (command.verb == HostCommand::Verb::kShow) {
    return HostWindow::Show(command.drawing, stderr);  // the control system starts the component itself
  }
  if (!HostPlatform::LoadComponent(error)) {
    std::fprintf(stderr, "tarvo-host: %s\n", error.ToUtf8().GetString());
    return 1;
  }
  // The drawing library's own data, as the control starts it: the palette's reverse lookup that keeps index
  // colours as indexes on a save, and the names a save treats as anonymous.
  Kv::InitArx(nullptr);
  // Once the verb's output is written the process ends; freeing the drawing object by object first
  // would only cost time.
  const int status = HostVerbs::Run(command, HostPlatform::ProgramFolder(), stdout, stderr, HostPlatform::EndProcess);
  HostPlatform::UnloadComponent();
  return status;
}
