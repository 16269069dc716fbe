// Objects kept as raw DXF data.
#include "kit/OdDbUnsupportedObject.h"

#include "kit/db/OdDbRx_p.h"

KIT_DB_DEFINE_CREATE(OdDbUnsupportedObject, OdDbObject, OdString())

OdDbUnsupportedObject::OdDbUnsupportedObject() = default;
OdDbUnsupportedObject::~OdDbUnsupportedObject() = default;
