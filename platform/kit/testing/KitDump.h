// KitDump: a database as text, one line per table, record, dictionary entry and object with every
// property the model holds, then the header variables in table order. Doubles are rounded to 1e-9 and
// ids print as the handle and class of their target, so dumps compare across runs and file round trips.
#pragma once

#include "kit/OdDbDatabase.h"

#include <string>

struct KitDumpOptions {
  bool handles = true;  //!< print handles (off for comparisons across handle assignments)
};

//! The dump as UTF-8 text.
std::string kitDump(const OdDbDatabase* db, const KitDumpOptions& options = KitDumpOptions());

//! The entity counts of a drawing in the form of the sample manifest: entities in model space, in all
//! blocks, the number of blocks and layers, and entities per DXF name in the layouts.
std::string kitDumpCounts(const OdDbDatabase* db);

//! One line per entity of the layouts (model and paper spaces): its handle, then the values the DXF
//! validation compares (type, layer, colour, main points, texts). The DWG validation's input.
std::string kitDumpEntities(const OdDbDatabase* db);

//! The values the DXF validation compares with what an independent reader sees in a file written in
//! `version`: header variables of that version, table records, blocks and entities (angles in degrees,
//! numbers rounded to 1e-9), one line each, sorted within each kind.
std::string kitDumpDxfCheck(const OdDbDatabase* db, OdDb::DwgVersion version);
