// The DXF description of the symbol-table records: LAYER, LTYPE, STYLE, VIEW, UCS, APPID, BLOCK_RECORD and
// VPORT here, DIMSTYLE in DxfDimStyleRecord_p.h. Each class's record, its groups after the record's head
// (subclass marker and name 2), in the order the writers put them out, and the conversions between the
// record and the kit object. The reader, the writer and the R12 form all follow these tables; a reader
// starts from the object's own values (`capture` of a new record), so a group the file leaves out keeps
// the kit's default.
// `kTakesEveryGroup`: the reader consumes the groups the rows do not take (else they go on to the
// reader's common handling).
// Hooks a class may have (see the dxf... helpers at the end):
// - `readStart(Record&)`: the record a read starts from, where that is not the new object's own values;
// - `kHandleCode`: the group of the record's handle, where it is not 5;
// - `kAppliedAtEnd`: the reader applies the record once the whole file is read (its values name records
//   that come later);
// - a repeated part (a linetype's dashes): `Part`, its rows `kPartGroups` (the first row's group starts
//   the next part), `partAt(Data&, index)` (the part a group at that index goes to, null when the
//   record holds none there) and `parts(const Data&)`, written after the class's rows.
#pragma once

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/dxf/DxfClass_p.h"
#include "kit/dxf/DxfDimStyleRecord_p.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kitdxf {

//! A layer. Its colour index (62) is negative when the layer is off; a true colour (420) goes over the
//! index. The linetype goes by name: the reader finds the record once every table is read.
struct DxfLayerRecord {
  using Record = OdDbLayerTableRecord;
  static constexpr const char* kTable = "LAYER";
  static constexpr const char* kMarker = "AcDbLayerTableRecord";
  static constexpr bool kTakesEveryGroup = false;
  struct Data {
    int flags = 0;  //!< 1 frozen, 2 frozen in new viewports, 4 locked
    int color = 7;
    OdCmColor trueColor;
    OdString linetype;
    int plottable = 1;
    int lineWeight = OdDb::kLnWtByLwDefault;
    OdDbObjectId plotStyle;  //!< the drawing's "Normal" plot style (the kit keeps a layer's by name)
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfInt(70, &Data::flags),
      dxfInt(62, &Data::color),
      dxfTrueColour(420, &Data::trueColor, DxfVersions::FromR13),
      dxfText(6, &Data::linetype),
      dxfFlag(290, &Data::plottable, DxfOut::UnlessDefault, DxfVersions::FromR13),
      dxfInt(370, &Data::lineWeight, DxfOut::Always, DxfVersions::FromR13),
      dxfHandle(390, &Data::plotStyle, DxfOut::WrittenOnly, DxfVersions::FromR13),
  };
  //! A read starts from a record of no linetype (a layer whose file gives none keeps the kit's), the
  //! other values the new layer's.
  static Data readStart(OdDbLayerTableRecord&) { return Data{}; }
  static void apply(OdDbLayerTableRecord& r, const Data& d) {
    const long long index = d.color < 0 ? -static_cast<long long>(d.color) : d.color;
    OdCmColor cm;
    if (d.trueColor.isByColor())
      cm = d.trueColor;
    else if (index >= 1 && index <= 255)
      cm.setColorIndex(static_cast<OdUInt16>(index));
    dxfKeepRefused([&] { r.setColor(cm); });
    r.setIsOff(d.color < 0);
    r.setIsFrozen(d.flags & 1);
    r.setVPDFLT(d.flags & 2);
    r.setIsLocked(d.flags & 4);
    r.setIsPlottable(d.plottable != 0);
    if (d.lineWeight >= -3 && d.lineWeight <= 211) r.setLineWeight(static_cast<OdDb::LineWeight>(d.lineWeight));
  }
  static Data capture(const OdDbLayerTableRecord& r) {
    Data d;
    d.flags = (r.isFrozen() ? 1 : 0) | (r.VPDFLT() ? 2 : 0) | (r.isLocked() ? 4 : 0);
    const OdCmColor& c = r.color();
    int index = c.isByColor() ? OdCmEntityColor::lookUpACI(c.red(), c.green(), c.blue()) : c.colorIndex();
    if (index < 1 || index > 255) index = 7;
    d.color = r.isOff() ? -index : index;
    d.trueColor = c;
    const OdString linetype = dxfRecordNameOf(r.linetypeObjectId());
    d.linetype = linetype.isEmpty() ? OdString(u"Continuous") : linetype;
    d.plottable = r.isPlottable() ? 1 : 0;
    d.lineWeight = r.lineWeight();
    d.plotStyle = normalPlotStyle(r);
    return d;
  }
  static OdDbObjectId normalPlotStyle(const OdDbLayerTableRecord& r) {
    OdDbDatabase* db = r.database();
    OdDbDictionaryPtr styles = db ? OdDbDictionary::cast(db->getPlotStyleNameDictionaryId().openObject()) : nullptr;
    return styles ? styles->getAt(u"Normal") : OdDbObjectId();
  }
};

//! A linetype: its pattern, then its dashes, each with the shape or text drawn in it. The R12 form has
//! the dash lengths only.
struct DxfLinetypeRecord {
  using Record = OdDbLinetypeTableRecord;
  static constexpr const char* kTable = "LTYPE";
  static constexpr const char* kMarker = "AcDbLinetypeTableRecord";
  static constexpr bool kTakesEveryGroup = false;
  static constexpr int kMaxDashes = 12;
  struct Dash {
    double length = 0.0;
    int type = 0;         //!< 1 the element turns with the drawing, 2 a text, 4 a shape; 0 none
    int shapeNumber = 0;  //!< 0 for a text
    OdDbObjectId style;
    double scale = 0.0;
    double rotation = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    OdString text;
    static bool hasElement(const Dash& d) { return d.type != 0; }
    static bool hasText(const Dash& d) { return (d.type & 2) != 0; }
  };
  using Part = Dash;
  struct Data {
    int flags = 0;  //!< written 0
    OdString comments;
    int alignment = 65;  //!< 'A', the only one there is
    int numDashes = 0;
    double patternLength = 0.0;
    std::vector<Dash> dashes;  //!< the dashes the file gives (those beyond the count are passed over)
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfInt(70, &Data::flags, DxfOut::Constant),
      dxfText(3, &Data::comments),
      dxfInt(72, &Data::alignment, DxfOut::Constant),
      dxfInt(73, &Data::numDashes),
      dxfReal(40, &Data::patternLength),
  };
  //! A dash's type is written from its shape and text, which tell it again when read; its bit 1 (the
  //! element turns with the drawing) is read back.
  static constexpr DxfGroup<Dash> kPartGroups[] = {
      dxfReal(49, &Dash::length),
      dxfInt(74, &Dash::type, DxfOut::Always, DxfVersions::FromR13),
      dxfWhen(&Dash::hasElement, dxfInt(75, &Dash::shapeNumber, DxfOut::Always, DxfVersions::FromR13)),
      dxfWhen(&Dash::hasElement, dxfHandle(340, &Dash::style, DxfOut::Always, DxfVersions::FromR13)),
      dxfWhen(&Dash::hasElement, dxfReal(46, &Dash::scale, DxfOut::Always, DxfVersions::FromR13)),
      dxfWhen(&Dash::hasElement, dxfAngle(50, &Dash::rotation, DxfOut::Always, DxfVersions::FromR13)),
      dxfWhen(&Dash::hasElement, dxfReal(44, &Dash::offsetX, DxfOut::Always, DxfVersions::FromR13)),
      dxfWhen(&Dash::hasElement, dxfReal(45, &Dash::offsetY, DxfOut::Always, DxfVersions::FromR13)),
      dxfWhen(&Dash::hasText, dxfText(9, &Dash::text, DxfOut::Always, DxfVersions::FromR13)),
  };
  static int dashCount(const Data& d) { return std::clamp(d.numDashes, 0, kMaxDashes); }
  //! Dash `index` of the count read so far; null beyond it.
  static Dash* partAt(Data& d, int index) {
    if (index >= dashCount(d)) return nullptr;
    if (d.dashes.size() <= static_cast<std::size_t>(index)) d.dashes.resize(static_cast<std::size_t>(index) + 1);
    return &d.dashes[static_cast<std::size_t>(index)];
  }
  static std::span<const Dash> parts(const Data& d) { return d.dashes; }
  static void apply(OdDbLinetypeTableRecord& r, const Data& d) {
    r.setComments(d.comments);
    const int count = dashCount(d);
    r.setNumDashes(count);
    r.setPatternLength(d.patternLength);
    for (int i = 0; i < count && static_cast<std::size_t>(i) < d.dashes.size(); ++i) {
      const Dash& x = d.dashes[static_cast<std::size_t>(i)];
      r.setDashLengthAt(i, x.length);
      r.setShapeNumberAt(i, static_cast<OdUInt16>(x.shapeNumber));
      r.setShapeStyleAt(i, x.style);
      r.setShapeScaleAt(i, x.scale);
      r.setShapeRotationAt(i, x.rotation);
      r.setShapeOffsetAt(i, OdGeVector2d(x.offsetX, x.offsetY));
      r.setTextAt(i, x.text);
      r.setShapeIsUcsOrientedAt(i, (x.type & 1) != 0);
    }
  }
  static Data capture(const OdDbLinetypeTableRecord& r) {
    Data d;
    d.comments = r.comments();
    d.numDashes = r.numDashes();
    d.patternLength = r.patternLength();
    for (int i = 0; i < r.numDashes(); ++i) {
      Dash x;
      x.length = r.dashLengthAt(i);
      const bool hasText = !r.textAt(i).isEmpty();
      const bool hasShape = r.shapeNumberAt(i) != 0 || hasText;
      if (hasShape) x.type |= r.shapeIsUcsOrientedAt(i) ? 1 : 0;
      if (hasText)
        x.type |= 2;
      else if (r.shapeNumberAt(i) != 0)
        x.type |= 4;
      x.shapeNumber = hasText ? 0 : r.shapeNumberAt(i);
      x.style = r.shapeStyleAt(i);
      x.scale = r.shapeScaleAt(i);
      x.rotation = r.shapeRotationAt(i);
      x.offsetX = r.shapeOffsetAt(i).x;
      x.offsetY = r.shapeOffsetAt(i).y;
      x.text = r.textAt(i);
      d.dashes.push_back(x);
    }
    return d;
  }
};

struct DxfTextStyleRecord {
  using Record = OdDbTextStyleTableRecord;
  static constexpr const char* kTable = "STYLE";
  static constexpr const char* kMarker = "AcDbTextStyleTableRecord";
  static constexpr bool kTakesEveryGroup = false;
  struct Data {
    int flags = 0;  //!< 1 shape file, 4 vertical
    double size = 0.0;
    double xScale = 1.0;
    double oblique = 0.0;
    int generation = 0;  //!< 2 backwards, 4 upside down
    double priorSize = 0.2;
    OdString fileName;
    OdString bigFontFileName;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfInt(70, &Data::flags),     dxfReal(40, &Data::size),           dxfReal(41, &Data::xScale),
      dxfAngle(50, &Data::oblique), dxfInt(71, &Data::generation),      dxfReal(42, &Data::priorSize),
      dxfText(3, &Data::fileName),  dxfText(4, &Data::bigFontFileName),
  };
  static void apply(OdDbTextStyleTableRecord& r, const Data& d) {
    r.setIsShapeFile(d.flags & 1);
    r.setIsVertical(d.flags & 4);
    r.setTextSize(std::max(0.0, d.size));
    if (d.xScale > 0) r.setXScale(d.xScale);  // a scale of 0 or less keeps the record's
    r.setObliquingAngle(d.oblique);
    r.setIsBackwards(d.generation & 2);
    r.setIsUpsideDown(d.generation & 4);
    r.setPriorSize(d.priorSize);
    r.setFileName(d.fileName);
    r.setBigFontFileName(d.bigFontFileName);
  }
  static Data capture(const OdDbTextStyleTableRecord& r) {
    Data d;
    d.flags = (r.isShapeFile() ? 1 : 0) | (r.isVertical() ? 4 : 0);
    d.size = r.textSize();
    d.xScale = r.xScale();
    d.oblique = r.obliquingAngle();
    d.generation = (r.isBackwards() ? 2 : 0) | (r.isUpsideDown() ? 4 : 0);
    d.priorSize = r.priorSize();
    d.fileName = r.fileName();
    d.bigFontFileName = r.bigFontFileName();
    return d;
  }
};

struct DxfViewRecord {
  using Record = OdDbViewTableRecord;
  static constexpr const char* kTable = "VIEW";
  static constexpr const char* kMarker = "AcDbViewTableRecord";
  static constexpr bool kTakesEveryGroup = true;
  struct Data {
    int recordFlags = 0;  //!< written 0
    double height = 1.0;
    OdGePoint2d center;
    double width = 1.0;
    OdGeVector3d direction = OdGeVector3d::kZAxis;
    OdGePoint3d target;
    double lensLength = 50.0;
    double frontClip = 0.0;
    double backClip = 0.0;
    double twist = 0.0;
    int flags = 0;  //!< view mode, always written 0
    int renderMode = 0;
    int hasUcs = 0;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfInt(70, &Data::recordFlags, DxfOut::Constant),
      dxfReal(40, &Data::height),
      dxfPoint2(10, &Data::center),
      dxfReal(41, &Data::width),
      dxfVector(11, &Data::direction),
      dxfPoint(12, &Data::target),
      dxfReal(42, &Data::lensLength),
      dxfReal(43, &Data::frontClip),
      dxfReal(44, &Data::backClip),
      dxfAngle(50, &Data::twist),
      dxfInt(71, &Data::flags, DxfOut::Constant),
      dxfInt(281, &Data::renderMode, DxfOut::Constant, DxfVersions::FromR13),
      dxfInt(72, &Data::hasUcs, DxfOut::Constant, DxfVersions::FromR13),
  };
  static void apply(OdDbViewTableRecord& r, const Data& d) {
    dxfKeepRefused([&] { r.setCenterPoint(d.center); });
    dxfKeepRefused([&] { r.setViewDirection(d.direction); });
    dxfKeepRefused([&] { r.setTarget(d.target); });
    dxfKeepRefused([&] { r.setHeight(d.height); });
    dxfKeepRefused([&] { r.setWidth(d.width); });
    dxfKeepRefused([&] { r.setLensLength(d.lensLength); });
    dxfKeepRefused([&] { r.setFrontClipDistance(d.frontClip); });
    dxfKeepRefused([&] { r.setBackClipDistance(d.backClip); });
    dxfKeepRefused([&] { r.setViewTwist(d.twist); });
  }
  static Data capture(const OdDbViewTableRecord& r) {
    Data d;
    d.height = r.height();
    d.center = r.centerPoint();
    d.width = r.width();
    d.direction = r.viewDirection();
    d.target = r.target();
    d.lensLength = r.lensLength();
    d.frontClip = r.frontClipDistance();
    d.backClip = r.backClipDistance();
    d.twist = r.viewTwist();
    return d;
  }
};

struct DxfUcsRecord {
  using Record = OdDbUCSTableRecord;
  static constexpr const char* kTable = "UCS";
  static constexpr const char* kMarker = "AcDbUCSTableRecord";
  static constexpr bool kTakesEveryGroup = true;
  struct Data {
    int recordFlags = 0;  //!< written 0
    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    int orthographic = 0;  //!< not orthographic, always written 0
    double elevation = 0.0;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfInt(70, &Data::recordFlags, DxfOut::Constant),
      dxfPoint(10, &Data::origin),
      dxfVector(11, &Data::xAxis),
      dxfVector(12, &Data::yAxis),
      dxfInt(79, &Data::orthographic, DxfOut::Constant, DxfVersions::FromR13),
      dxfReal(146, &Data::elevation, DxfOut::Constant, DxfVersions::FromR13),
  };
  static void apply(OdDbUCSTableRecord& r, const Data& d) {
    r.setOrigin(d.origin);
    r.setXAxis(d.xAxis);
    r.setYAxis(d.yAxis);
  }
  static Data capture(const OdDbUCSTableRecord& r) {
    Data d;
    d.origin = r.origin();
    d.xAxis = r.xAxis();
    d.yAxis = r.yAxis();
    return d;
  }
};

//! A registered application: its name alone.
struct DxfRegAppRecord {
  using Record = OdDbRegAppTableRecord;
  static constexpr const char* kTable = "APPID";
  static constexpr const char* kMarker = "AcDbRegAppTableRecord";
  static constexpr bool kTakesEveryGroup = false;
  struct Data {
    int flags = 0;  //!< written 0
  };
  static constexpr DxfGroup<Data> kGroups[] = {dxfInt(70, &Data::flags, DxfOut::Constant)};
  static void apply(OdDbRegAppTableRecord&, const Data&) {}
  static Data capture(const OdDbRegAppTableRecord&) { return {}; }
};

//! A block record (not in R12 files, whose blocks come from the BLOCKS section alone) with its layout and
//! preview. `apply` leaves the preview to the reader, which gives it at the end of the read.
struct DxfBlockRecord {
  using Record = OdDbBlockTableRecord;
  static constexpr const char* kTable = "BLOCK_RECORD";
  static constexpr const char* kMarker = "AcDbBlockTableRecord";
  static constexpr bool kTakesEveryGroup = true;
  struct Data {
    OdDbObjectId layout;
    int units = 0;  //!< OdDb::UnitsValue; a value outside 0 … 24 keeps the record's
    int explodable = 1;
    int uniformScaling = 0;
    std::string preview;  //!< the preview's bytes
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfHandle(340, &Data::layout),
      dxfInt(70, &Data::units),
      dxfFlag(280, &Data::explodable),
      dxfFlag(281, &Data::uniformScaling),
      dxfBytes(310, &Data::preview, DxfOut::UnlessDefault),
  };
  static void apply(OdDbBlockTableRecord& r, const Data& d) {
    r.setLayoutId(d.layout);
    if (d.units >= 0 && d.units <= 24) r.setBlockInsertUnits(static_cast<OdDb::UnitsValue>(d.units));
    r.setExplodable(d.explodable != 0);
    r.setBlockScaling(d.uniformScaling ? OdDbBlockTableRecord::kUniform : OdDbBlockTableRecord::kAny);
  }
  static Data capture(const OdDbBlockTableRecord& r) {
    Data d;
    d.layout = r.getLayoutId();
    d.units = r.blockInsertUnits();
    d.explodable = r.explodable() ? 1 : 0;
    d.uniformScaling = r.blockScaling() == OdDbBlockTableRecord::kUniform ? 1 : 0;
    if (r.hasPreviewIcon()) {
      OdBinaryData icon;
      r.getPreviewIcon(icon);
      d.preview.assign(reinterpret_cast<const char*>(icon.asArrayPtr()), icon.size());
    }
    return d;
  }
};

//! A viewport record: its view (10 to 51), its settings, its coordinate system. The width travels as the
//! width over the height (41). Settings the kit does not keep are written with fixed values (71, 73 to
//! 78, 281, 65, 79); the circle sides, the coordinate system and the elevation are written and not read.
struct DxfViewportRecord {
  using Record = OdDbViewportTableRecord;
  static constexpr const char* kTable = "VPORT";
  static constexpr const char* kMarker = "AcDbViewportTableRecord";
  static constexpr bool kTakesEveryGroup = true;
  static constexpr int kMaxCircleSides = 20000;  //!< a file's count above it is taken as it
  struct Data {
    int recordFlags = 0;  //!< written 0
    OdGePoint2d lowerLeft;
    OdGePoint2d upperRight = OdGePoint2d(1.0, 1.0);
    OdGePoint2d center;
    OdGePoint2d snapBase;
    OdGePoint2d snapIncrements;
    OdGePoint2d gridIncrements;
    OdGeVector3d direction = OdGeVector3d::kZAxis;
    OdGePoint3d target;
    double height = 1.0;
    double aspect = 1.0;  //!< width / height; 0 when a file gives none: the record keeps its width
    double lensLength = 50.0;
    double frontClip = 0.0;
    double backClip = 0.0;
    double snapAngle = 0.0;
    double twist = 0.0;
    int viewMode = 0;
    int circleSides = 1000;
    int fastZoom = 1;
    int ucsIcon = 3;
    int snap = 0;
    int grid = 0;
    int snapStyle = 0;
    int snapIsoPair = 0;
    int renderMode = 0;
    int ucsPerViewport = 1;
    OdGePoint3d ucsOrigin;
    OdGeVector3d ucsXAxis = OdGeVector3d::kXAxis;
    OdGeVector3d ucsYAxis = OdGeVector3d::kYAxis;
    int ucsOrthographic = 0;
    double elevation = 0.0;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfInt(70, &Data::recordFlags, DxfOut::Constant),
      dxfPoint2(10, &Data::lowerLeft),
      dxfPoint2(11, &Data::upperRight),
      dxfPoint2(12, &Data::center),
      dxfPoint2(13, &Data::snapBase),
      dxfPoint2(14, &Data::snapIncrements),
      dxfPoint2(15, &Data::gridIncrements),
      dxfVector(16, &Data::direction),
      dxfPoint(17, &Data::target),
      dxfReal(40, &Data::height),
      dxfReal(41, &Data::aspect),
      dxfReal(42, &Data::lensLength),
      dxfReal(43, &Data::frontClip),
      dxfReal(44, &Data::backClip),
      dxfAngle(50, &Data::snapAngle),
      dxfAngle(51, &Data::twist),
      dxfInt(71, &Data::viewMode, DxfOut::Constant),
      dxfInt(72, &Data::circleSides),
      dxfInt(73, &Data::fastZoom, DxfOut::Constant),
      dxfInt(74, &Data::ucsIcon, DxfOut::Constant),
      dxfInt(75, &Data::snap, DxfOut::Constant),
      dxfInt(76, &Data::grid, DxfOut::Constant),
      dxfInt(77, &Data::snapStyle, DxfOut::Constant),
      dxfInt(78, &Data::snapIsoPair, DxfOut::Constant),
      dxfInt(281, &Data::renderMode, DxfOut::Constant, DxfVersions::FromR13),
      dxfInt(65, &Data::ucsPerViewport, DxfOut::Constant, DxfVersions::FromR13),
      dxfPoint(110, &Data::ucsOrigin, DxfOut::Always, DxfVersions::FromR13),
      dxfVector(111, &Data::ucsXAxis, DxfOut::Always, DxfVersions::FromR13),
      dxfVector(112, &Data::ucsYAxis, DxfOut::Always, DxfVersions::FromR13),
      dxfInt(79, &Data::ucsOrthographic, DxfOut::Constant, DxfVersions::FromR13),
      dxfReal(146, &Data::elevation, DxfOut::Always, DxfVersions::FromR13),
  };
  //! The new record's values, with no width ratio given.
  static Data readStart(OdDbViewportTableRecord& r) {
    Data d = capture(r);
    d.aspect = 0.0;
    return d;
  }
  static void apply(OdDbViewportTableRecord& r, const Data& d) {
    r.setLowerLeftCorner(d.lowerLeft);
    r.setUpperRightCorner(d.upperRight);
    r.setCenterPoint(d.center);
    r.setSnapBase(d.snapBase);
    r.setSnapIncrements(OdGeVector2d(d.snapIncrements.x, d.snapIncrements.y));
    r.setGridIncrements(OdGeVector2d(d.gridIncrements.x, d.gridIncrements.y));
    dxfKeepRefused([&] { r.setViewDirection(d.direction); });
    r.setTarget(d.target);
    dxfKeepRefused([&] { r.setHeight(d.height); });
    if (d.aspect != 0.0) dxfKeepRefused([&] { r.setWidth(r.height() * d.aspect); });
    r.setLensLength(d.lensLength);
    r.setFrontClipDistance(d.frontClip);
    r.setBackClipDistance(d.backClip);
    r.setSnapAngle(d.snapAngle);
    r.setViewTwist(d.twist);
    if (d.circleSides > 0) r.setCircleSides(static_cast<OdUInt16>(std::min(d.circleSides, kMaxCircleSides)));
    r.setUcs(d.ucsOrigin, d.ucsXAxis, d.ucsYAxis);
    r.setElevation(d.elevation);
  }
  static Data capture(const OdDbViewportTableRecord& r) {
    Data d;
    d.lowerLeft = r.lowerLeftCorner();
    d.upperRight = r.upperRightCorner();
    d.center = r.centerPoint();
    d.snapBase = r.snapBase();
    d.snapIncrements = OdGePoint2d(r.snapIncrements().x, r.snapIncrements().y);
    d.gridIncrements = OdGePoint2d(r.gridIncrements().x, r.gridIncrements().y);
    d.direction = r.viewDirection();
    d.target = r.target();
    d.height = r.height();
    d.aspect = r.height() > 0 ? r.width() / r.height() : 1.0;
    d.lensLength = r.lensLength();
    d.frontClip = r.frontClipDistance();
    d.backClip = r.backClipDistance();
    d.snapAngle = r.snapAngle();
    d.twist = r.viewTwist();
    d.circleSides = r.circleSides();
    r.getUcs(d.ucsOrigin, d.ucsXAxis, d.ucsYAxis);
    d.elevation = r.elevation();
    return d;
  }
};

//! Calls `visit(Class{})` for the class of the records of table (and record type) `type` and returns its
//! answer; false for a name of no table.
template <class Visit>
bool visitDxfSymbolRecord(std::string_view type, Visit&& visit) {
  if (type == DxfLayerRecord::kTable) return visit(DxfLayerRecord{});
  if (type == DxfLinetypeRecord::kTable) return visit(DxfLinetypeRecord{});
  if (type == DxfTextStyleRecord::kTable) return visit(DxfTextStyleRecord{});
  if (type == DxfRegAppRecord::kTable) return visit(DxfRegAppRecord{});
  if (type == DxfDimStyleRecord::kTable) return visit(DxfDimStyleRecord{});
  if (type == DxfBlockRecord::kTable) return visit(DxfBlockRecord{});
  if (type == DxfViewportRecord::kTable) return visit(DxfViewportRecord{});
  if (type == DxfViewRecord::kTable) return visit(DxfViewRecord{});
  if (type == DxfUcsRecord::kTable) return visit(DxfUcsRecord{});
  return false;
}

// ---- the hooks, with what a class without them gets ----

template <class Class>
constexpr int dxfHandleCode() {
  if constexpr (requires { Class::kHandleCode; })
    return Class::kHandleCode;
  else
    return 5;
}

template <class Class>
constexpr bool dxfAppliedAtEnd() {
  if constexpr (requires { Class::kAppliedAtEnd; })
    return Class::kAppliedAtEnd;
  else
    return false;
}

template <class Class>
constexpr bool dxfHasParts = requires {
  Class::kPartGroups;
};

//! The record a read of new object `r` starts from.
template <class Class>
typename Class::Data dxfReadStart(typename Class::Record& r) {
  if constexpr (requires { Class::readStart(r); })
    return Class::readStart(r);
  else
    return Class::capture(r);
}

//! Writes the groups of record `r` after its name: the class's rows, then its parts.
template <class Class>
void writeDxfRecordGroups(DxfGroupWriter& out, const typename Class::Record& r, OdDb::DwgVersion version) {
  using Data = typename Class::Data;
  const Data d = Class::capture(r);
  writeDxfGroups<Data>(out, Class::kGroups, d, version);
  if constexpr (dxfHasParts<Class>) {
    for (const typename Class::Part& part : Class::parts(d)) {
      writeDxfGroups<typename Class::Part>(out, Class::kPartGroups, part, version);
    }
  }
}

}  // namespace kitdxf
