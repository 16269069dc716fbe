// The body of the command-line program "kitdump FILE": reads a drawing through the kit's host services
// and prints its KitDump. Kept apart from main() so tests run it in-process.
#pragma once

#include "kit/OdString.h"

#include <string>
#include <vector>

//! Runs with the arguments after the program name; `out` gets the dump, `err` the messages. Exit codes:
//! 0 dumped (or help shown), 1 the file could not be read, 2 wrong arguments.
int kitDumpRun(const std::vector<OdString>& args, std::string& out, std::string& err);
