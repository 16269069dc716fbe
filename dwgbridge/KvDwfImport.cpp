// The DWF import through the kit's DWF import module, with the settings the bridge fixes.
#include "dwgbridge/KvDwfImport.h"

#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvBridgePaths.h"

#include "kit/OdCmColor.h"
#include "kit/OdError.h"
#include "kit/OdRxDynamicLinker.h"
#include "kit/OdRxVariantValue.h"

namespace {

//! The page an imported DWF is laid out on (millimetres, landscape A4) and "every layout".
constexpr double kPaperWidth = 297.0;
constexpr double kPaperHeight = 210.0;
constexpr OdInt32 kAllLayouts = -1;

void setProperties(OdDwfImport& importer, OdDbDatabase* database, const CString& path) {
  OdRxDictionaryPtr properties = importer.properties();
  properties->putAt(u"Database", OdRxVariantValue::createObject(OdRxObjectPtr(database)).get());
  properties->putAt(u"DwfPath", OdRxVariantValue::createObject(KvBridgePaths::KitPath(path)).get());
  properties->putAt(u"Password", OdRxVariantValue::createObject(OdString()).get());
  properties->putAt(u"PaperWidth", OdRxVariantValue::createObject(kPaperWidth).get());
  properties->putAt(u"PaperHeight", OdRxVariantValue::createObject(kPaperHeight).get());
  properties->putAt(u"LayoutNumber", OdRxVariantValue::createObject(kAllLayouts).get());
  properties->putAt(u"ImportW3d", OdRxVariantValue::createObject(true).get());
  properties->putAt(u"PreserveColorIndices", OdRxVariantValue::createObject(false).get());
}

OdUInt32 backgroundOf(OdDwfImport& importer) {
  OdRxVariantValuePtr value = OdRxVariantValue::cast(importer.properties()->getAt(u"Background").get());
  return value.isNull() ? 0 : static_cast<OdUInt32>(value->getInt32());
}

}  // namespace

OdDwfImportPtr CreateDwfImporter() {
  OdRxDynamicLinkerPtr linker = odrxDynamicLinker();
  if (linker.isNull()) {
    return OdDwfImportPtr();
  }
  OdDwfImportModulePtr module = OdDwfImportModule::cast(linker->loadModule(u"TD_Dwf7Import", true).get());
  return module.isNull() ? OdDwfImportPtr() : module->create();
}

OdDbDatabasePtr ImportDwfToOdDatabase(const CString& path, const OdUInt32** palette, unsigned long* background) {
  if (path.IsEmpty()) {
    return OdDbDatabasePtr();
  }
  OdDwfImportPtr importer = CreateDwfImporter();
  if (importer.isNull()) {
    return OdDbDatabasePtr();
  }
  try {
    OdDbDatabasePtr database = CKvDwg50App::instance().hostServices()->createDatabase(true, OdDb::kEnglish);
    setProperties(*importer, database.get(), path);
    importer->import();  // its own result is not looked at: what it drew is what counts
    const OdUInt32 colour = backgroundOf(*importer);
    if (background) {
      *background = colour;
    }
    if (palette) {
      *palette = colour != 0 ? odcmLightPalette() : odcmDarkPalette();
    }
    return database;
  } catch (...) {
    return OdDbDatabasePtr();
  }
}
