// The facade's hooks into parts of the control built outside the control core.
#include "control/api/TarvoApiHooks.h"

TarvoApiHooks& TarvoApiHooks::Installed() {
  static TarvoApiHooks hooks;
  return hooks;
}
