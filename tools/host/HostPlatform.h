// What tarvo-host needs of the platform: its arguments as text, its own folder, whether the error
// stream is a terminal, and bringing the DWG bridge up and down (natively the program starts the
// bridge it links; on Windows the drawing library loads KvDwg52.dll from its own folder).
#pragma once

#include "afx/core/afxstr.h"

#include <vector>

namespace HostPlatform {

//! The arguments after the program's name.
std::vector<CString> Arguments(int argc, char** argv);
//! The folder of the running program (library spelling, no trailing separator).
CString ProgramFolder();
bool ErrorIsTerminal();
//! Registers the drawing library's classes and brings the bridge up. False with `error` set.
bool LoadComponent(CString& error);
void UnloadComponent();
//! Flushes the standard streams and ends the process with `status` at once: no destructor, exit
//! handler or library shutdown runs, so nothing the process holds is freed piece by piece.
[[noreturn]] void EndProcess(int status);

}  // namespace HostPlatform
