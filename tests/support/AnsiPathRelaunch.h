// Death tests on Windows start their child through the narrow (system code page) path of the program and
// of the working folder. A path the code page cannot spell comes back with '?' in it, and the child
// cannot start. The program then runs itself again through links to those folders whose names it spells.
#pragma once

namespace kvtest {

//! On Windows, when the program's path or the working folder cannot be spelt in the system code page, runs
//! the program again with the same command line from a link to its folder (and in a link to the working
//! folder) made in the temporary folder, waits for it and stores its exit code in `exitCode`: true.
//! Otherwise (also when no link can be made, and on other systems) false: run here.
bool RelaunchUnderAnsiPath(int& exitCode);

//! Whether `path` converts to the system code page and back unchanged (always true off Windows).
bool SpeltInAnsiCodePage(const wchar_t* path);

}  // namespace kvtest
