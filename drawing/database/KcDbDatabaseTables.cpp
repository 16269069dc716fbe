// KcDbDatabaseImp: opening the database's symbol tables and root dictionaries.
#include "drawing/database/KcDbDatabaseImp.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbRegAppTable.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KvIdList.h"

#include <memory>

namespace {

//! Opens `id` in `mode` as a T (erased objects refused); the pointer is null unless the status is 0.
template <class T>
Kcad::ErrorStatus openAs(const KcDbObjectId& id, T*& object, KcDb::OpenMode mode) {
  return kcdbOpenObject(object, id, mode, false);
}

//! The typed form: the table opened untyped, then cast; a table of another class gives null with
//! status 0 and stays open, as callers of the typed getters expect.
template <class T>
Kcad::ErrorStatus openTyped(const KcDbObjectId& id, T*& table, KcDb::OpenMode mode) {
  KcDbSymbolTable* untyped = nullptr;
  const Kcad::ErrorStatus status = openAs(id, untyped, mode);
  table = status == Kcad::eOk ? T::cast(untyped) : nullptr;
  return status;
}

}  // namespace

Kcad::ErrorStatus KcDbDatabaseImp::getBlockTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return openAs(m_blockTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getDimStyleTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  // Only a dimension style table answers: an object of another class gives 46 and is closed again.
  table = nullptr;
  KcDbDimStyleTable* typed = nullptr;
  const Kcad::ErrorStatus status = openAs(m_dimStyleTableId, typed, mode);
  table = typed;
  return status;
}

Kcad::ErrorStatus KcDbDatabaseImp::getSymbolTable(KcDbBlockTable*& table, KcDb::OpenMode mode) {
  return openTyped(m_blockTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getSymbolTable(KcDbDimStyleTable*& table, KcDb::OpenMode mode) {
  return openTyped(m_dimStyleTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getLayerTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return openAs(m_layerTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getLinetypeTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return openAs(m_linetypeTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getTextStyleTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return openAs(m_textStyleTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getRegAppTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return openAs(m_regAppTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getSymbolTable(KcDbLayerTable*& table, KcDb::OpenMode mode) {
  return openTyped(m_layerTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getSymbolTable(KcDbLinetypeTable*& table, KcDb::OpenMode mode) {
  return openTyped(m_linetypeTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getSymbolTable(KcDbTextStyleTable*& table, KcDb::OpenMode mode) {
  return openTyped(m_textStyleTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getSymbolTable(KcDbRegAppTable*& table, KcDb::OpenMode mode) {
  return openTyped(m_regAppTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getViewportTable(KcDbSymbolTable*& table, KcDb::OpenMode mode) {
  return openAs(m_viewportTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getSymbolTable(KcDbViewportTable*& table, KcDb::OpenMode mode) {
  return openTyped(m_viewportTableId, table, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getNamedObjectsDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode) {
  return openAs(m_namedObjectsDictionaryId, dictionary, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getLayoutDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode) {
  return openAs(m_layoutDictionaryId, dictionary, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getGroupDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode) {
  return openAs(m_groupDictionaryId, dictionary, mode);
}

Kcad::ErrorStatus KcDbDatabaseImp::getMLStyleDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode) {
  return openAs(m_mLStyleDictionaryId, dictionary, mode);
}

KcDbObjectId KcDbDatabaseImp::modelLayoutId() {
  KcDbDictionary* layouts = nullptr;
  if (getLayoutDictionary(layouts, KcDb::kForRead) != Kcad::eOk || !layouts) {
    return KcDbObjectId::kNull;
  }
  // Out of memory midway, the iterator is freed and the dictionary and layout are closed on the way out.
  const auto closeLayouts = [](KcDbDictionary* d) { d->close(); };
  const std::unique_ptr<KcDbDictionary, decltype(closeLayouts)> layoutsOpen(layouts, closeLayouts);
  const auto closeLayout = [](KcDbLayout* l) { l->close(); };
  KcDbObjectId result;
  const std::unique_ptr<KcDbDictionaryIterator> it(layouts->newIterator());
  for (; it && !it->done() && result.isNull(); it->next()) {
    KcDbLayout* layout = nullptr;
    if (kcdbOpenObject(layout, it->objectId(), KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    const std::unique_ptr<KcDbLayout, decltype(closeLayout)> layoutOpen(layout, closeLayout);
    if (KcDbLayoutImp::IsModelSpaceName(layout->getLayoutConstName())) {
      result = layout->objectId();
    }
  }
  return result;
}
