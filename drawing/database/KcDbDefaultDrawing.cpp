// KcDbDatabaseImp: the contents every drawing starts from. Each default object gets a fixed handle
// below 0x1300, so the default objects of every database carry the same handles and the file
// bridges can map them onto the objects of a file.
#include "drawing/database/KcDbDatabaseImp.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbDimStyleTableRecordImp.h"
#include "drawing/database/KcDbHandleGuards.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbLinetypeTableRecordImp.h"
#include "drawing/database/KcDbRegAppTable.h"
#include "drawing/database/KcDbSysVarUndoObject.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KcDbTextStyleTableRecordImp.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvBulidDefaultLinetype.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvUndo.h"
#include "drawing/runtime/KcCmColor.h"

#include "kernel/core/KvKernelKv.h"

namespace {

// Fixed handles of the default objects (high word 0).
enum : std::uint32_t {
  kTextStyleTableHandle = 0x1001,
  kLinetypeTableHandle = 0x1002,
  kLayerTableHandle = 0x1003,
  kBlockTableHandle = 0x1004,
  kViewportTableHandle = 0x1005,
  kRegAppTableHandle = 0x1006,
  kModelSpaceHandle = 0x1007,
  kActiveViewportHandle = 0x1008,
  kLayoutDictionaryHandle = 0x1009,
  kModelLayoutHandle = 0x100A,
  kGroupDictionaryHandle = 0x100B,
  kMLStyleDictionaryHandle = 0x100C,
  kStandardTextStyleHandle = 0x100E,
  kContinuousHandle = 0x100F,
  kByLayerHandle = 0x1010,
  kByBlockHandle = 0x1011,
  kLayerZeroHandle = 0x1014,
  kStandardDimStyleHandle = 0x1015,
  kDimStyleTableHandle = 0x1016,
  kNamedObjectsDictionaryHandle = 0x1017,
  kSysVarUndoObjectHandle = 0x100D,
  kLinetypeShapeStyleHandle = 0x1050,
};

const XCHAR kModelSpaceName[] = u"*Model_Space";
const XCHAR kStandardName[] = u"Standard";
const XCHAR kLinetypeShapeStyleName[] = u"TarvoLinetypeShp";
const XCHAR kLinetypeShapeFile[] = u"ltypeshp.shx";
// The shape font of the standard text style. The kernel keeps no font manager that could name its
// default fonts, so the standard style names the plain shape font and no big font.
const XCHAR kDefaultShapeFont[] = u"txt.shx";

// The by-layer lineweight.
constexpr std::int32_t kByLayerLineWeight = -1;

// Pattern kinds of the three standard linetypes.
enum : std::int32_t { kByLayerPattern = 1, kByBlockPattern = 2, kContinuousPattern = 3 };

}  // namespace

void KcDbDatabaseImp::BulidDefaultDatabase() {
  if (m_pSysVar) {
    KcCmColor byLayer;
    byLayer.setColorMethod(KcCmColor::kByLayer);
    m_pSysVar->SetCurColor(byLayer);
    m_pSysVar->SetLineWeight(kByLayerLineWeight);
  }
  // Adds a new object of class T to the object list with its fixed handle, keeps its id and
  // closes it.
  auto addTable = [this](KcDbObject* table, std::uint32_t handleLow, KcDbObjectId& field) {
    KcDbHandle handle(handleLow, 0);
    if (addKcDbObject(field, table, m_pIdList, &handle, true) != Kcad::eOk) {
      delete table;
      field.setNull();
      return;
    }
    table->close();
  };
  addTable(new KcDbTextStyleTable, kTextStyleTableHandle, m_textStyleTableId);
  addTable(new KcDbLinetypeTable, kLinetypeTableHandle, m_linetypeTableId);
  addTable(new KcDbLayerTable, kLayerTableHandle, m_layerTableId);
  addTable(new KcDbBlockTable, kBlockTableHandle, m_blockTableId);
  addTable(new KcDbViewportTable, kViewportTableHandle, m_viewportTableId);
  addTable(new KcDbRegAppTable, kRegAppTableHandle, m_regAppTableId);
  addTable(new KcDbDimStyleTable, kDimStyleTableHandle, m_dimStyleTableId);

  // The model space block.
  KcDbBlockTable* blocks = nullptr;
  if (getSymbolTable(blocks, KcDb::kForWrite) == Kcad::eOk && blocks) {
    auto* modelSpace = new KcDbBlockTableRecord;
    modelSpace->setName(kModelSpaceName);
    CSetObjectFixHandle fixed(modelSpace, KcDbHandle(kModelSpaceHandle, 0), this);
    if (blocks->add(m_modelSpaceId, modelSpace) == Kcad::eOk) {
      modelSpace->close();
    } else {
      delete modelSpace;
      m_modelSpaceId.setNull();
    }
    blocks->close();
  }

  // The record of the tiled view; nothing else of it is set here.
  KcDbViewportTable* viewports = nullptr;
  if (getSymbolTable(viewports, KcDb::kForWrite) == Kcad::eOk && viewports) {
    auto* active = new KcDbViewportTableRecord;
    active->setName(u"*Active");
    CSetObjectFixHandle fixed(active, KcDbHandle(kActiveViewportHandle, 0), this);
    if (viewports->add(active) == Kcad::eOk) {
      active->close();
    } else {
      delete active;
    }
    viewports->close();
  }

  auto* named = new KcDbDictionary;
  KcDbHandle namedHandle(kNamedObjectsDictionaryHandle, 0);
  if (addKcDbObject(m_namedObjectsDictionaryId, named, m_pIdList, &namedHandle, true) != Kcad::eOk) {
    delete named;
    m_namedObjectsDictionaryId.setNull();
    return;
  }
  // Puts a new dictionary into the named objects dictionary under `name` with a fixed handle.
  auto addRootDictionary = [&](const XCHAR* name, std::uint32_t handleLow, KcDbObjectId& field) {
    auto* dictionary = new KcDbDictionary;
    CSetObjectFixHandle fixed(dictionary, KcDbHandle(handleLow, 0), this);
    if (named->setAt(name, dictionary, field) != Kcad::eOk) {
      delete dictionary;
      field.setNull();
      return;
    }
    dictionary->close();
  };
  addRootDictionary(kLayoutDictionaryName, kLayoutDictionaryHandle, m_layoutDictionaryId);

  // The model layout, shown through a viewport record of its own.
  KcDbDictionary* layouts = nullptr;
  if (getLayoutDictionary(layouts, KcDb::kForWrite) == Kcad::eOk && layouts) {
    auto* model = new KcDbLayout;
    KcDbObjectId modelId;
    CSetObjectFixHandle fixed(model, KcDbHandle(kModelLayoutHandle, 0), this);
    if (layouts->setAt(kModelLayoutName, model, modelId) == Kcad::eOk) {
      model->setLayoutName(kModelLayoutName);
      model->setBlockTableRecordId(m_modelSpaceId);
      model->GetLayoutImp()->CreateDefOneViewport();
      model->close();
      if (m_pSysVar) {
        m_pSysVar->SetCurLayoutId(modelId);
      }
    } else {
      delete model;
    }
    layouts->close();
  }
  addRootDictionary(kGroupDictionaryName, kGroupDictionaryHandle, m_groupDictionaryId);
  addRootDictionary(kMLStyleDictionaryName, kMLStyleDictionaryHandle, m_mLStyleDictionaryId);
  named->close();

  // The object through which header-variable changes are undone; its edits are never merged.
  auto* sysVarUndo = new KcDbSysVarUndoObject;
  KcDbHandle sysVarUndoHandle(kSysVarUndoObjectHandle, 0);
  if (addKcDbObject(m_sysVarUndoObjectId, sysVarUndo, m_pIdList, &sysVarUndoHandle, true) == Kcad::eOk) {
    sysVarUndo->close();
    KvIdStub::of(m_sysVarUndoObjectId)->m_nFlags |= KvIdStub::kNoUndoMerge;
  } else {
    delete sysVarUndo;
    m_sysVarUndoObjectId.setNull();
  }

  // Building the contents cannot be undone.
  m_pUndo->Clear();
}

void KcDbDatabaseImp::BulidDefaultDrawing() {
  KcDbObjectId linetypeShapeStyleId;
  KcDbTextStyleTable* textStyles = nullptr;
  if (getSymbolTable(textStyles, KcDb::kForWrite) == Kcad::eOk && textStyles) {
    auto* standard = new KcDbTextStyleTableRecord;
    standard->setName(kStandardName);
    standard->setFileName(kDefaultShapeFont);
    standard->setTextSize(0.0);
    KcDbObjectId standardId;
    {
      CSetObjectFixHandle fixed(standard, KcDbHandle(kStandardTextStyleHandle, 0), this);
      if (textStyles->add(standardId, standard) == Kcad::eOk) {
        if (m_pSysVar) {
          m_pSysVar->SetCurTextStyleId(standardId);
          m_pSysVar->SetSysVar(KvDabebaseSystemVariable::kDIMTXSTY, KcDbHardPointerId(standardId));
        }
        standard->close();
      } else {
        delete standard;
      }
    }
    // The style of the shapes of the complex linetypes.
    auto* shapes = new KcDbTextStyleTableRecord;
    shapes->setName(kLinetypeShapeStyleName);
    shapes->setIsShapeFile(true);
    shapes->setFileName(kLinetypeShapeFile);
    CSetObjectFixHandle fixed(shapes, KcDbHandle(kLinetypeShapeStyleHandle, 0), this);
    if (textStyles->add(linetypeShapeStyleId, shapes) == Kcad::eOk) {
      shapes->close();
    } else {
      delete shapes;
    }
    textStyles->close();
  }

  KcDbLinetypeTable* linetypes = nullptr;
  if (getSymbolTable(linetypes, KcDb::kForWrite) == Kcad::eOk && linetypes) {
    const bool english = Kv::GetLanguageKey() == u"en";
    struct StandardLinetype {
      const XCHAR* name;
      const XCHAR* englishComments;
      const XCHAR* comments;
      std::int32_t patternKind;
      std::uint32_t handle;
    } const standard[] = {
        {u"Continuous", u"_______Continuous", u"_______实线", kContinuousPattern, kContinuousHandle},
        {u"ByLayer", u"_______ByLayer", u"_______随层", kByLayerPattern, kByLayerHandle},
        {u"ByBlock", u"_______ByBlock", u"_______随块", kByBlockPattern, kByBlockHandle},
    };
    for (const StandardLinetype& entry : standard) {
      auto* record = new KcDbLinetypeTableRecord;
      record->setName(entry.name);
      record->setComments(english ? entry.englishComments : entry.comments);
      record->GetLinetypeImp()->setPatternKind(entry.patternKind);
      CSetObjectFixHandle fixed(record, KcDbHandle(entry.handle, 0), this);
      KcDbObjectId id;
      if (linetypes->add(id, record) != Kcad::eOk) {
        delete record;
        continue;
      }
      if (entry.patternKind == kContinuousPattern && m_pSysVar) {
        // Dimension lines and extension lines are drawn continuous.
        for (const XCHAR* name : {KvDabebaseSystemVariable::kDIMLTYPE, KvDabebaseSystemVariable::kDIMLTEX1,
                                  KvDabebaseSystemVariable::kDIMLTEX2}) {
          m_pSysVar->SetSysVar(name, KcDbHardPointerId(id));
        }
      }
      record->close();
    }
    KvBulidDefaultLinetype(linetypes, this).createAll(linetypeShapeStyleId);
    KcDbObjectId byLayer;
    if (m_pSysVar && linetypes->getAt(u"ByLayer", byLayer, false) == Kcad::eOk) {
      m_pSysVar->SetCurLineTypeId(byLayer);
    }
    linetypes->close();
  }

  KcDbLayerTable* layers = nullptr;
  if (getSymbolTable(layers, KcDb::kForWrite) == Kcad::eOk && layers) {
    auto* layerZero = new KcDbLayerTableRecord;
    layerZero->setName(u"0");
    CSetObjectFixHandle fixed(layerZero, KcDbHandle(kLayerZeroHandle, 0), this);
    KcDbObjectId layerZeroId;
    if (layers->add(layerZeroId, layerZero) == Kcad::eOk) {
      layerZero->close();
      if (m_pSysVar) {
        m_pSysVar->SetCurLayerId(layerZeroId);
        m_pSysVar->SetZeroLayerId(layerZeroId);
      }
    } else {
      delete layerZero;
    }
    layers->close();
  }

  // The standard dimension style takes its values from the header variables.
  KcDbDimStyleTable* dimStyles = nullptr;
  if (getSymbolTable(dimStyles, KcDb::kForWrite) == Kcad::eOk && dimStyles) {
    auto* standard = new KcDbDimStyleTableRecord;
    standard->setName(kStandardName);
    standard->GetDimStyleImp()->ReadSysVar(m_pDatabase);
    CSetObjectFixHandle fixed(standard, KcDbHandle(kStandardDimStyleHandle, 0), this);
    KcDbObjectId standardId;
    if (dimStyles->add(standardId, standard) == Kcad::eOk) {
      standard->close();
      if (m_pSysVar) {
        m_pSysVar->SetSysVar(KvDabebaseSystemVariable::kDIMSTYLE, KcDbHardPointerId(standardId));
      }
    } else {
      delete standard;
    }
    dimStyles->close();
  }
  m_pUndo->Clear();
}
