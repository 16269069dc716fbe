// The DWF import's first half: the kit's DWF importer draws the file into a new kit database, which
// the read driver then carries into the program database. The kit ships no importer, so the import
// gives no database until a module "TD_Dwf7Import" is there.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "afx/core/afxstr.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdExportModules.h"

//! The kit's DWF importer; null when no module of that name loads or it is of another kind.
KVDWG52_API OdDwfImportPtr CreateDwfImporter();

//! Imports the DWF file `path` into a new kit database (null on any failure). `palette` gets the
//! kit's colour table that suits the file's background (the dark one for black, else the light one)
//! and `background`, when given, the background colour.
KVDWG52_API OdDbDatabasePtr ImportDwfToOdDatabase(const CString& path, const OdUInt32** palette,
                                                  unsigned long* background);
