// Plot settings and layouts: names, blocks and tab order.
#include "kit/OdDbLayout.h"

#include "kit/db/OdDbRx_p.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdError.h"

KIT_DB_DEFINE_CREATE(OdDbPlotSettings, OdDbObject, u"PLOTSETTINGS")
KIT_DB_DEFINE_CREATE(OdDbLayout, OdDbPlotSettings, u"LAYOUT")

OdDbPlotSettings::OdDbPlotSettings() = default;
OdDbPlotSettings::~OdDbPlotSettings() = default;
OdDbLayout::OdDbLayout() = default;
OdDbLayout::~OdDbLayout() = default;

bool odDbIsValidLayoutNameText(const OdString& name) {
  if (name.isEmpty() || name.getLength() > 255) {
    return false;
  }
  for (OdChar ch : name.view()) {
    switch (ch) {
      case u'<': case u'>': case u'/': case u'\\': case u'"': case u':': case u';':
      case u'?': case u'*': case u'|': case u'=': case u'`':
        return false;
      default: break;
    }
  }
  return true;
}

void OdDbLayout::setLayoutName(const OdString& name) {
  bool valid = odDbIsValidLayoutNameText(name);
  OdDbDatabase* db = database();
  if (valid && name.iCompare(u"Model") == 0) {
    valid = db && !m_blockId.isNull() && m_blockId == db->getModelSpaceId();
  }
  if (valid && db) {
    const OdDbObjectId other = db->findLayoutNamed(name);
    valid = other.isNull() || other == objectId();
  }
  if (!valid) {
    throw OdError(eInvalidLayoutName, u"Invalid Layout name");
  }
  // Keep the entry of the layout dictionary in step with the name.
  if (db) {
    if (OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject(OdDb::kForWrite))) {
      const OdString key = layouts->nameAt(objectId());
      if (!key.isEmpty()) {
        layouts->setName(key, name);
      }
    }
  }
  m_name = name;
}
