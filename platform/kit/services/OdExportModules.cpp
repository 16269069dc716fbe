// The run-time classes of the export and import module interfaces (registered with the database
// module's classes).
#include "kit/OdExportModules.h"

#include "kit/OdRxClass.h"

KIT_RX_DEFINE_MEMBERS(OdDwfImport, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdDwfImportModule, OdRxModule)
KIT_RX_DEFINE_MEMBERS(OdDwfExporter, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdDwfExportModule, OdRxModule)
KIT_RX_DEFINE_MEMBERS(OdPdfExporter, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdPdfExportModule, OdRxModule)

OdDwfImport::~OdDwfImport() = default;
OdDwfImportModule::~OdDwfImportModule() = default;
OdDwfExporter::~OdDwfExporter() = default;
OdDwfExportModule::~OdDwfExportModule() = default;
OdPdfExporter::~OdPdfExporter() = default;
OdPdfExportModule::~OdPdfExportModule() = default;
