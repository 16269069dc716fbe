// The installation DllRegisterServer runs: every carried file written into the root folder under the
// Windows directory and its sub-folders, the shape fonts copied into "Shx", then the control shell
// TarvoX.ocx registered from the root folder. Each file is written under a temporary name in its
// folder and put in place only when whole, so a target another program holds open keeps its old
// bytes; the process's current directory is put back.
#pragma once

#include <windows.h>

namespace TarvoXInstall {

//! S_OK when every carried file was written and the shell registered; SELFREG_E_CLASS otherwise (each
//! failure named on the debug output; the rest is installed all the same).
HRESULT install(HMODULE self);

}  // namespace TarvoXInstall
