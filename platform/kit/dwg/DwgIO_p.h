// Entry point of the DWG reader inside the kit library.
#pragma once

#include "kit/OdDbDatabase.h"

#include <string_view>

class OdDbHostAppServices;

//! Reads a whole DWG file held in memory (AC1015 to AC1032). A strict read throws OdError naming the
//! section and byte offset of the first fault; a recovery read (`recover`) leaves out the objects it
//! cannot read and reports them through the trace handler. Other versions are refused with
//! eNotImplementedYet.
OdDbDatabasePtr odDwgReadDatabase(OdDbHostAppServices* services, std::string_view data, bool recover);
