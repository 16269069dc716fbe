// Multiline styles (name and description) and place-holders.
#include "kit/OdDbMlineStyle.h"

#include "kit/db/OdDbRx_p.h"

KIT_DB_DEFINE_CREATE(OdDbMlineStyle, OdDbObject, u"MLINESTYLE")
KIT_DB_DEFINE_CREATE(OdDbPlaceHolder, OdDbObject, u"ACDBPLACEHOLDER")

OdDbMlineStyle::OdDbMlineStyle() = default;
OdDbMlineStyle::~OdDbMlineStyle() = default;
OdDbPlaceHolder::OdDbPlaceHolder() = default;
OdDbPlaceHolder::~OdDbPlaceHolder() = default;
