// Defaults of new layouts taken from the drawing: limits from the header (model or paper), paper units
// from the measurement system.
#pragma once

class OdDbDatabase;
class OdDbLayout;

void odDbInitLayoutDefaults(OdDbLayout& layout, const OdDbDatabase& db, bool model);
