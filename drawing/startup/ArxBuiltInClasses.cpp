// ArxBuiltInClasses: the registration table of the library's own classes and the loop that runs it.
#include "drawing/startup/ArxBuiltInClasses.h"

#include "drawing/complex/KcDbComment.h"
#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/complex/KcDbKvQrCode.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbMline.h"
#include "drawing/complex/KcDbMlineStyle.h"
#include "drawing/complex/KcDbOle2Frame.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbAbstractViewTable.h"
#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbDictionaryIteratorImp.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbFilter.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutBackground.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectReactor.h"
#include "drawing/database/KcDbPlotSettings.h"
#include "drawing/database/KcDbRegAppTable.h"
#include "drawing/database/KcDbRegAppTableRecord.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KcDbSysVarUndoObject.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KcDbViewTableRecord.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvDatabaseCopy_p.h"
#include "drawing/database/TarvoCustomEntityFiler.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDb3PointAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRadialDimensionLarge.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/document/KcApDocManagerImp.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/editor/KcDbJigLargeNumbersEntity.h"
#include "drawing/editor/KcEdCommand.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEdInputPointMonitor.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KcEditorReactor.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/graphics/KcGiDrawable.h"
#include "drawing/graphics/KcGiEntityPrimitives.h"
#include "drawing/graphics/KcGiTextStyle.h"
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/more-entities/KcDbShape.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/more-entities/KcDbViewportWblock.h"
#include "drawing/more-entities/KcDbWipeout.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/more-entities/KvKcDbObjectIdStatistic.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxDLinkerReactor.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KcRxDynamicLinkerImp.h"
#include "drawing/runtime/KcRxEvent.h"
#include "drawing/runtime/KcRxEventReactor.h"

#include <iterator>

namespace {

using N = ArxBuiltInClass;

#define KV_ROW(ID, CLASS, DXF, LOCAL, NOTES) \
  { ID, u## #CLASS, &CLASS::rxInit, DXF, LOCAL, NOTES }

// The registration order of the library; classes that are not built yet join at their place in it.
// An empty DXF name (u"") and no name (nullptr) differ: the symbol-table record has none.
const ArxBuiltInClass kRows[] = {
    KV_ROW(18, KcDbObjectReactor, u"", nullptr, N::kNone),
    KV_ROW(19, KcDbDwgFiler, u"", nullptr, N::kNone),
    KV_ROW(20, KcDbDwgCopyFiler, u"", nullptr, N::kNone),
    KV_ROW(21, KcDbDeepCloneFiler, u"", nullptr, N::kNone),
    KV_ROW(22, KcDbUndoFiler, u"", nullptr, N::kNone),
    KV_ROW(23, KvFileRelpaceIdFilter, u"", nullptr, N::kNone),
    KV_ROW(-1, KcDbStatisticObjectIdFiler, u"", nullptr, N::kNone),
    KV_ROW(24, KcGiDrawable, u"", nullptr, N::kNone),
    KV_ROW(25, KcDbObject, u"", nullptr, N::kNone),
    KV_ROW(26, KcDbSymbolTable, u"", nullptr, N::kNone),
    KV_ROW(1, KcDbBlockTable, u"", nullptr, N::kNone),
    KV_ROW(2, KcDbLayerTable, u"", nullptr, N::kNone),
    KV_ROW(3, KcDbLinetypeTable, u"", nullptr, N::kNone),
    KV_ROW(4, KcDbTextStyleTable, u"", nullptr, N::kNone),
    KV_ROW(5, KcDbAbstractViewTable, u"", nullptr, N::kNone),
    KV_ROW(6, KcDbViewportTable, u"", nullptr, N::kNone),
    KV_ROW(7, KcDbRegAppTable, u"", nullptr, N::kNone),
    KV_ROW(8, KcDbDimStyleTable, u"", nullptr, N::kNone),
    KV_ROW(-2, KcDbSymbolTableRecord, nullptr, nullptr, N::kNone),
    KV_ROW(9, KcDbBlockTableRecord, u"", nullptr, N::kNone),
    KV_ROW(10, KcDbLayerTableRecord, u"", nullptr, N::kUpgrade),
    KV_ROW(11, KcDbLinetypeTableRecord, u"", nullptr, N::kNone),
    KV_ROW(12, KcDbTextStyleTableRecord, u"", nullptr, N::kNone),
    KV_ROW(13, KcDbAbstractViewTableRecord, u"", nullptr, N::kNone),
    KV_ROW(14, KcDbViewportTableRecord, u"", nullptr, N::kModifyOff),
    KV_ROW(15, KcDbRegAppTableRecord, u"", nullptr, N::kNone),
    KV_ROW(16, KcDbDimStyleTableRecord, u"", nullptr, N::kUpgrade),
    KV_ROW(17, KcDbDictionary, u"", nullptr, N::kNone),
    KV_ROW(27, KcDbDictionaryIterator, u"", nullptr, N::kNone),
    KV_ROW(28, KcDbDictionaryIteratorImp, u"", nullptr, N::kNone),
    KV_ROW(29, KcDbXrecord, u"", nullptr, N::kNone),
    KV_ROW(30, KcDbRasterImageDef, u"", nullptr, N::kNone),
    KV_ROW(31, KcDbEntity, u"", nullptr, N::kNone),
    KV_ROW(32, KcDbCurve, u"", nullptr, N::kNone),
    KV_ROW(33, KcDbLine, u"LINE", u"\u76f4\u7ebf", N::kNone),
    KV_ROW(34, KcDbCircle, u"CIRCLE", u"\u5706", N::kNone),
    KV_ROW(35, KcDbArc, u"ARC", u"\u5706\u5f27", N::kNone),
    KV_ROW(36, KcDbPolyline, u"LWPOLYLINE", u"\u591a\u6bb5\u7ebf", N::kUpgrade),
    KV_ROW(37, KcDbEllipse, u"ELLIPSE", u"\u692d\u5706", N::kNone),
    KV_ROW(38, KcDbSpline, u"SPLINE", u"\u6837\u6761\u7ebf", N::kNone),
    KV_ROW(39, KcDbXline, u"XLINE", u"X\u5c04\u7ebf", N::kNone),
    KV_ROW(40, KcDbText, u"TEXT", u"\u6587\u5b57", N::kUpgrade),
    // An attribute registers its own DXF name, so that a look-up by DXF name tells it from an
    // attribute definition.
    KV_ROW(41, KcDbAttribute, u"ATTRIB", u"\u5c5e\u6027\u6587\u5b57", N::kUpgrade),
    KV_ROW(42, KcDbAttributeDefinition, u"ATTDEF", u"\u5c5e\u6027\u5b9a\u4e49\u6587\u5b57", N::kUpgrade),
    KV_ROW(43, KcDbProxyEntity, u"ACAD_PROXY_ENTITY", u"\u4ee3\u7406\u5b9e\u4f53", N::kNone),
    KV_ROW(44, KcDbImage, u"", u"\u56fe\u50cf", N::kNone),
    KV_ROW(45, KcDbRasterImage, u"IMAGE", u"\u5149\u6805\u56fe\u50cf", N::kNone),
    KV_ROW(46, KcDbBlockReference, u"INSERT", u"\u56fe\u5757", N::kNone),
    KV_ROW(47, KcDbHatch, u"HATCH", u"\u586b\u5145", N::kUpgrade),
    KV_ROW(48, KcDbSolid, u"SOLID", u"SOLID", N::kNone),
    KV_ROW(49, KcDbTrace, u"TRACE", u"TRACE", N::kNone),
    KV_ROW(50, KcDbMText, u"MTEXT", u"\u591a\u884c\u6587\u5b57", N::kUpgrade),
    KV_ROW(51, KcDbDimension, u"DIMENSION", nullptr, N::kNone),
    KV_ROW(52, KcDbRotatedDimension, u"ROTATEDDIMENSION", u"\u8f6c\u89d2\u6807\u6ce8", N::kNone),
    KV_ROW(53, KcDbAlignedDimension, u"ALIGNEDDIMENSION", u"\u5bf9\u9f50\u6807\u6ce8", N::kNone),
    KV_ROW(54, KcDb3PointAngularDimension, u"DIMENSION", nullptr, N::kNone),
    KV_ROW(55, KcDb2LineAngularDimension, u"DIMENSION", nullptr, N::kNone),
    KV_ROW(56, KcDbDiametricDimension, u"DIMENSION", u"\u76f4\u5f84\u6807\u6ce8", N::kNone),
    KV_ROW(57, KcDbOrdinateDimension, u"DIMENSION", u"\u5750\u6807\u6807\u6ce8", N::kNone),
    KV_ROW(58, KcDbRadialDimension, u"DIMENSION", u"\u534a\u5f84\u6807\u6ce8", N::kNone),
    KV_ROW(59, KcDbRadialDimensionLarge, u"DIMENSION", nullptr, N::kNone),
    KV_ROW(60, KcDbArcDimension, u"DIMENSION", u"\u5706\u5f27\u6807\u6ce8", N::kNone),
    KV_ROW(61, KcDbPoint, u"POINT", u"\u70b9", N::kNone),
    KV_ROW(62, KcDbViewport, u"VIEWPORT", u"\u89c6\u53e3", N::kUpgrade),
    KV_ROW(63, KcDbLayoutBackground, u"LAYOUTBACKGROUND", nullptr, N::kBackground),
    KV_ROW(64, KcDbCustomBackground, u"CUSTOMBACKGROUND", nullptr, N::kBackground | N::kModifyOff),
    KV_ROW(65, KcDbJigLargeNumbersEntity, u"", nullptr, N::kNone),
    KV_ROW(66, KcDbMline, u"MLINE", nullptr, N::kNone),
    KV_ROW(67, KcDbDatabase, u"", nullptr, N::kNone),
    KV_ROW(68, KcDbHostApplicationServices, u"", nullptr, N::kNone),
    KV_ROW(69, KcRxDictionary, u"", nullptr, N::kNone),
    KV_ROW(70, KcEdCommand, u"", nullptr, N::kNone),
    KV_ROW(71, KcEdCommandStack, u"", nullptr, N::kNone),
    KV_ROW(72, KcRxDynamicLinker, u"", nullptr, N::kNone),
    KV_ROW(73, KcRxDynamicLinkerImp, u"", nullptr, N::kNone),
    KV_ROW(74, KcRxDLinkerReactor, u"", nullptr, N::kNone),
    KV_ROW(75, KcApDocument, u"", nullptr, N::kNone),
    KV_ROW(76, KcApDocumentImp, u"", nullptr, N::kNone),
    KV_ROW(-2, KcApDocManagerReactor, u"", nullptr, N::kNone),
    KV_ROW(-2, KcApDocManager, u"", nullptr, N::kNone),
    KV_ROW(-2, KcApDocManagerImp, u"", nullptr, N::kNone),
    KV_ROW(77, KcGiGeometry, u"", nullptr, N::kNone),
    KV_ROW(78, KcGiWorldGeometry, u"", nullptr, N::kNone),
    KV_ROW(79, KcGiWorldGeometryImp, u"", nullptr, N::kNone),
    KV_ROW(80, KcGiWorldGeometryImpWithEcs, u"", nullptr, N::kNone),
    KV_ROW(81, KcGiCommonDraw, u"", nullptr, N::kNone),
    KV_ROW(82, KcGiWorldDraw, u"", nullptr, N::kNone),
    KV_ROW(83, KcGiWorldDrawImp, u"", nullptr, N::kNone),
    KV_ROW(84, KcGiSubEntityTraits, u"", nullptr, N::kNone),
    KV_ROW(85, KcGiTextStyle, u"", nullptr, N::kNone),
    KV_ROW(86, KcDbPlotSettings, u"", nullptr, N::kNone),
    KV_ROW(87, KcDbLayout, u"", nullptr, N::kNone),
    KV_ROW(88, KcDbGroup, u"", nullptr, N::kNone),
    KV_ROW(89, KcDbMlineStyle, u"", nullptr, N::kNone),
    KV_ROW(-2, KcDbKvImageMark, nullptr, nullptr, N::kCustom),
    KV_ROW(-2, KcDbComment, nullptr, nullptr, N::kCustom),
    KV_ROW(91, KcDbOle2Frame, u"OLE", nullptr, N::kNone),
    KV_ROW(92, KcRxEventReactor, u"", nullptr, N::kNone),
    KV_ROW(93, KcEditorReactor, u"", nullptr, N::kNone),
    KV_ROW(94, KcRxEvent, u"", nullptr, N::kNone),
    KV_ROW(95, KcEditor, u"", nullptr, N::kNone),
    KV_ROW(96, KcEditorImp, u"", nullptr, N::kNone),
    KV_ROW(-2, KcEdInputPointMonitor, u"", nullptr, N::kNone),
    KV_ROW(97, KcDbSysVarUndoObject, u"", nullptr, N::kModifyOff),
    KV_ROW(98, KcDbWipeout, u"WIPEOUT", nullptr, N::kNone),
    KV_ROW(99, KcDbFilter, u"", nullptr, N::kNone),
    KV_ROW(100, KcDbSpatialFilter, u"", nullptr, N::kNone),
    KV_ROW(101, KcDbRay, u"RAY", u"\u5c04\u7ebf", N::kNone),
    KV_ROW(102, KcDbViewTableRecord, u"", nullptr, N::kModifyOff),
    KV_ROW(-2, KcDbKvQrCode, nullptr, nullptr, N::kCustom),
    KV_ROW(103, KcDbShape, u"SHAPE", nullptr, N::kNone),
};

#undef KV_ROW

bool drawPoint(const KcDbPoint& entity, KcGiGeometry& geometry, const KcGiSubEntityTraits& traits) {
  return entity.drawWith(geometry, traits);
}

void drawWidePolyline(const KcDbPolyline& polyline, const KcGeMatrix3d* transform, GraphUnitOpt* builder,
                      bool continuous, bool similar, double widthScale) {
  polyline.imp()->drawWidePolyline(transform, builder, continuous, similar, widthScale);
}

//! The geometry sinks hand points and polylines to the entities' own drawing.
void installEntityPrimitives() {
  KcGiEntityPrimitives::Table table;
  table.point = &drawPoint;
  table.pline = &drawWidePolyline;
  KcGiEntityPrimitives::install(table);
}

}  // namespace

namespace ArxBuiltInClasses {

const ArxBuiltInClass* rows() { return kRows; }

std::size_t count() { return std::size(kRows); }

void registerAll() {
  ArxClassHierarchy* tree = ArxData::current()->classHierarchy();
  for (const ArxBuiltInClass& row : kRows) {
    row.rxInit(row.dxfName, row.fileId, row.localName);
    KcRxClass* cls = tree->findByName(row.className);
    if (!cls) {
      continue;  // its parent is missing: the table lists parents first, so this is a broken row
    }
    if (row.notes & ArxBuiltInClass::kUpgrade) {
      cls->setUpgrade(true);
    }
    if (row.notes & ArxBuiltInClass::kBackground) {
      cls->setBackgroundEntity(true);
    }
    if (row.notes & ArxBuiltInClass::kModifyOff) {
      cls->setSetModifyFlag(false);
    }
  }
  // Dimensions fill their blocks through the library's own builder unless another is installed.
  MakeDimensions::install();
  installEntityPrimitives();
  // A viewport in a wblock writes what it shows in its place.
  KvDatabaseCopy::setInPlaceWriter(&KvWriteViewportInWblock);
}

}  // namespace ArxBuiltInClasses
