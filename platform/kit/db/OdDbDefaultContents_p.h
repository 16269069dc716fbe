// The contents of a new database: tables, standard records, dictionaries and layouts.
#pragma once

#include "kit/OdDb.h"

class OdDbDatabase;

//! Fills an empty database (handles from 1 up) and points the header's ids at the standard records.
void odDbCreateDefaultContents(OdDbDatabase& db, OdDb::MeasurementValue measurement);
