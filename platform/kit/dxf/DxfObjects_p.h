// The DXF description of the named objects of the OBJECTS section: dictionaries (with a default),
// xrecords, layouts with their plot settings, groups, image definitions, raster and wipeout variables,
// dictionary variables, sort tables and multiline styles. Each class's record, its fixed groups after the object's head
// in the order the writer puts them out, and the conversions between the record and the kit object; the reader and the
// writer follow these tables. Entries a class repeats (a dictionary's names and ids, a group's members, a sort table's
// pairs) are small hooks of the class: `readEntry` takes one group of them
// (`Value` gives the group's text or handle), `entriesOf` collects them from the object (those `keep`
// keeps) and `writeEntries` puts them out. References travel as handles: the reader resolves them once
// every object is read. A reader starts from `readStart` of the object it fills.
// `kSubclass`: the reader takes only the groups of that subclass (null: every group after the head).
#pragma once

#include "kit/OdDbDictionary.h"
#include "kit/OdDbDictionaryVar.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbXrecord.h"
#include "kit/dxf/DxfClass_p.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kitdxf {

//! The handle a reference is written with (0: none).
inline std::uint64_t dxfHandleOf(const OdDbObjectId& id) { return id.isNull() ? 0 : id.getHandle().value(); }

//! A merge style the kit knows (0 to 5); a file's other values keep the object's.
constexpr bool dxfIsMergeStyle(std::int64_t m) { return m >= 0 && m <= 5; }

struct DxfDictionaryObject {
  using Object = OdDbDictionary;
  static constexpr const char* kSubclass = nullptr;
  struct Data {
    int hard = 0;  //!< entries are hard owned
    int mergeStyle = OdDb::kDrcIgnore;
    std::uint64_t defaultEntry = 0;  //!< with a default: the default entry
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbDictionary"),
      dxfFlag(280, &Data::hard, DxfOut::UnlessDefault),
      dxfInt(281, &Data::mergeStyle),
  };
  //! The part of a dictionary with a default, after its entries.
  static constexpr DxfGroup<Data> kDefaultGroups[] = {
      dxfMarker<Data>("AcDbDictionaryWithDefault"),
      dxfHandle(340, &Data::defaultEntry),
  };
  struct Entry {
    OdString name;
    std::uint64_t handle = 0;
    bool owned = false;  //!< the dictionary owns the entry (360), else a soft reference (350)
  };
  struct Entries {
    OdString name;  //!< the name (3) of the entry being read
    std::vector<Entry> list;
  };
  static void apply(OdDbDictionary& o, const Data& d) {
    o.setTreatElementsAsHard(d.hard != 0);
    if (dxfIsMergeStyle(d.mergeStyle)) o.setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(d.mergeStyle));
  }
  static Data capture(const OdDbDictionary& o) {
    Data d;
    d.hard = o.isTreatElementsAsHard() ? 1 : 0;
    d.mergeStyle = o.mergeStyle();
    if (const OdDbDictionaryWithDefault* dd = OdDbDictionaryWithDefault::cast(&o).get()) {
      d.defaultEntry = dxfHandleOf(dd->defaultId());
    }
    return d;
  }
  static Data readStart(const OdDbDictionary& o) { return capture(o); }
  template <class Value>
  static bool readEntry(Entries& e, int code, const Value& v) {
    if (code == 3) {
      e.name = v.text();
    } else if (code == 350 || code == 360) {
      e.list.push_back({e.name, v.handle(), code == 360});
    } else {
      return false;
    }
    return true;
  }
  template <class Keep>
  static Entries entriesOf(const OdDbDictionary& o, Keep&& keep) {
    Entries e;
    for (OdDbDictionaryIteratorPtr it = o.newIterator(); !it->done(); it->next()) {
      const OdDbObjectId id = it->objectId();
      if (id.isErased()) continue;
      OdDbObjectPtr entry = id.openObject();
      if (!keep(id)) continue;
      e.list.push_back({it->name(), dxfHandleOf(id), entry && entry->ownerId() == o.objectId()});
    }
    return e;
  }
  static void writeEntries(DxfGroupWriter& out, const Entries& e) {
    for (const Entry& entry : e.list) {
      out.text(3, entry.name);
      out.handle(entry.owned ? 360 : 350, entry.handle);
    }
  }
};

//! An xrecord's own groups; its data (every group after them) is a result-buffer chain of the reader's
//! and writer's. A 280 before the data is the merge style when it is one.
struct DxfXrecordObject {
  using Object = OdDbXrecord;
  static constexpr const char* kSubclass = "AcDbXrecord";
  struct Data {
    int mergeStyle = OdDb::kDrcIgnore;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbXrecord"),
      dxfInt(280, &Data::mergeStyle),
  };
  static bool isMergeStyle(int code, std::int64_t value, bool dataBegun) {
    return code == 280 && !dataBegun && dxfIsMergeStyle(value);
  }
  static void apply(OdDbXrecord& o, const Data& d) {
    if (dxfIsMergeStyle(d.mergeStyle)) o.setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(d.mergeStyle));
  }
  static Data capture(const OdDbXrecord& o) { return {o.mergeStyle()}; }
  static Data readStart(const OdDbXrecord& o) { return capture(o); }
};

//! The plot settings, of a layout or on their own; a file leaves them as a new record has them.
struct DxfPlotSettingsObject {
  using Object = OdDbPlotSettings;
  static constexpr const char* kSubclass = "AcDbPlotSettings";
  struct Data {
    OdString name;
    OdString cfgName, mediaName, viewName, styleSheet;
    double marginLeft = 0.0, marginBottom = 0.0, marginRight = 0.0, marginTop = 0.0;
    double paperWidth = 0.0, paperHeight = 0.0;
    double originX = 0.0, originY = 0.0;
    double windowXMin = 0.0, windowYMin = 0.0, windowXMax = 0.0, windowYMax = 0.0;
    double scaleNumerator = 1.0, scaleDenominator = 1.0;
    int flags = 0;
    int paperUnits = OdDbPlotSettings::kMillimeters;
    int rotation = OdDbPlotSettings::k0degrees;
    int plotType = OdDbPlotSettings::kLayout;
    int stdScaleType = 16;  //!< 1:1
    double stdScale = 1.0;
    double shadePlotResolution = 0.0;  //!< written 0 (148 and 149: the paper image origin)
    double paperImageOriginY = 0.0;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbPlotSettings"),
      dxfText(1, &Data::name),
      dxfText(2, &Data::cfgName),
      dxfText(4, &Data::mediaName),
      dxfText(6, &Data::viewName),
      dxfReal(40, &Data::marginLeft),
      dxfReal(41, &Data::marginBottom),
      dxfReal(42, &Data::marginRight),
      dxfReal(43, &Data::marginTop),
      dxfReal(44, &Data::paperWidth),
      dxfReal(45, &Data::paperHeight),
      dxfReal(46, &Data::originX),
      dxfReal(47, &Data::originY),
      dxfReal(48, &Data::windowXMin),
      dxfReal(49, &Data::windowYMin),
      dxfReal(140, &Data::windowXMax),
      dxfReal(141, &Data::windowYMax),
      dxfReal(142, &Data::scaleNumerator),
      dxfReal(143, &Data::scaleDenominator),
      dxfInt(70, &Data::flags),
      dxfInt(72, &Data::paperUnits),
      dxfInt(73, &Data::rotation),
      dxfInt(74, &Data::plotType),
      dxfText(7, &Data::styleSheet),
      dxfInt(75, &Data::stdScaleType),
      dxfReal(147, &Data::stdScale),
      dxfReal(148, &Data::shadePlotResolution, DxfOut::Constant),
      dxfReal(149, &Data::paperImageOriginY, DxfOut::Constant),
  };
  //! The name is set whatever the settings' check says of the rest (which it may refuse whole).
  static void apply(OdDbPlotSettings& o, const Data& d) {
    o.setPlotSettingsName(d.name);
    OdDbPlotSettings::Data s;
    s.cfgName = d.cfgName;
    s.mediaName = d.mediaName;
    s.viewName = d.viewName;
    s.styleSheet = d.styleSheet;
    s.marginLeft = d.marginLeft;
    s.marginBottom = d.marginBottom;
    s.marginRight = d.marginRight;
    s.marginTop = d.marginTop;
    s.paperWidth = d.paperWidth;
    s.paperHeight = d.paperHeight;
    s.originX = d.originX;
    s.originY = d.originY;
    s.windowXMin = d.windowXMin;
    s.windowYMin = d.windowYMin;
    s.windowXMax = d.windowXMax;
    s.windowYMax = d.windowYMax;
    s.scaleNumerator = d.scaleNumerator;
    s.scaleDenominator = d.scaleDenominator;
    s.flags = d.flags;
    s.paperUnits = static_cast<OdDbPlotSettings::PlotPaperUnits>(std::clamp(d.paperUnits, 0, 2));
    s.rotation = static_cast<OdDbPlotSettings::PlotRotation>(std::clamp(d.rotation, 0, 3));
    s.plotType = static_cast<OdDbPlotSettings::PlotType>(std::clamp(d.plotType, 0, 5));
    s.stdScaleType = d.stdScaleType;
    s.stdScale = d.stdScale;
    dxfKeepRefused([&] { o.setData(s); });
  }
  static Data capture(const OdDbPlotSettings& o) {
    const OdDbPlotSettings::Data s = o.data();
    Data d;
    d.name = o.getPlotSettingsName();
    d.cfgName = s.cfgName;
    d.mediaName = s.mediaName;
    d.viewName = s.viewName;
    d.styleSheet = s.styleSheet;
    d.marginLeft = s.marginLeft;
    d.marginBottom = s.marginBottom;
    d.marginRight = s.marginRight;
    d.marginTop = s.marginTop;
    d.paperWidth = s.paperWidth;
    d.paperHeight = s.paperHeight;
    d.originX = s.originX;
    d.originY = s.originY;
    d.windowXMin = s.windowXMin;
    d.windowYMin = s.windowYMin;
    d.windowXMax = s.windowXMax;
    d.windowYMax = s.windowYMax;
    d.scaleNumerator = s.scaleNumerator;
    d.scaleDenominator = s.scaleDenominator;
    d.flags = s.flags;
    d.paperUnits = s.paperUnits;
    d.rotation = s.rotation;
    d.plotType = s.plotType;
    d.stdScaleType = s.stdScaleType;
    d.stdScale = s.stdScale;
    return d;
  }
  static Data readStart(const OdDbPlotSettings&) { return {}; }
};

//! A layout's own part, after its plot settings; the link to its block is the reader's.
struct DxfLayoutObject {
  using Object = OdDbLayout;
  static constexpr const char* kSubclass = "AcDbLayout";
  struct Data {
    OdString name;
    int flags = 1;  //!< written 1
    int tabOrder = 0;
    OdGePoint2d limMin, limMax;
    OdGePoint3d insBase, extMin, extMax;
    double elevation = 0.0;  //!< the layout's UCS, always written as the world's
    OdGePoint3d ucsOrigin;
    OdGeVector3d ucsXAxis = OdGeVector3d::kXAxis;
    OdGeVector3d ucsYAxis = OdGeVector3d::kYAxis;
    int ucsType = 0;
    std::uint64_t block = 0;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbLayout"),
      dxfText(1, &Data::name),
      dxfInt(70, &Data::flags, DxfOut::Constant),
      dxfInt(71, &Data::tabOrder),
      dxfPoint2(10, &Data::limMin),
      dxfPoint2(11, &Data::limMax),
      dxfPoint(12, &Data::insBase),
      dxfPoint(14, &Data::extMin),
      dxfPoint(15, &Data::extMax),
      dxfReal(146, &Data::elevation, DxfOut::Constant),
      dxfPoint(13, &Data::ucsOrigin, DxfOut::Constant),
      dxfVector(16, &Data::ucsXAxis, DxfOut::Constant),
      dxfVector(17, &Data::ucsYAxis, DxfOut::Constant),
      dxfInt(76, &Data::ucsType, DxfOut::Constant),
      dxfHandle(330, &Data::block),
  };
  //! The name as the file gives it (the layout's own check would refuse some a file may hold).
  static void apply(OdDbLayout& o, const Data& d) {
    o.setLayoutNameUnchecked(d.name);
    o.setTabOrder(d.tabOrder);
    o.setLIMMIN(d.limMin);
    o.setLIMMAX(d.limMax);
    o.setINSBASE(d.insBase);
    o.setEXTMIN(d.extMin);
    o.setEXTMAX(d.extMax);
  }
  static Data capture(const OdDbLayout& o) {
    Data d;
    d.name = o.getLayoutName();
    d.tabOrder = o.getTabOrder();
    d.limMin = o.getLIMMIN();
    d.limMax = o.getLIMMAX();
    d.insBase = o.getINSBASE();
    d.extMin = o.getEXTMIN();
    d.extMax = o.getEXTMAX();
    d.block = dxfHandleOf(o.getBlockTableRecordId());
    return d;
  }
  static Data readStart(const OdDbLayout&) { return {}; }
};

//! A group; its members (340 each) are linked once every object is read.
struct DxfGroupObject {
  using Object = OdDbGroup;
  static constexpr const char* kSubclass = nullptr;
  struct Data {
    OdString description;
    int anonymous = 0;
    int selectable = 1;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbGroup"),
      dxfText(300, &Data::description),
      dxfFlag(70, &Data::anonymous),
      dxfFlag(71, &Data::selectable),
  };
  using Entries = std::vector<std::uint64_t>;
  //! A group once anonymous stays so.
  static void apply(OdDbGroup& o, const Data& d) {
    o.setDescription(d.description);
    if (d.anonymous) o.setAnonymous();
    o.setSelectable(d.selectable != 0);
  }
  static Data capture(const OdDbGroup& o) {
    return {o.description(), o.isAnonymous() ? 1 : 0, o.isSelectable() ? 1 : 0};
  }
  static Data readStart(const OdDbGroup& o) { return capture(o); }
  template <class Value>
  static bool readEntry(Entries& e, int code, const Value& v) {
    if (code != 340) return false;
    e.push_back(v.handle());
    return true;
  }
  template <class Keep>
  static Entries entriesOf(const OdDbGroup& o, Keep&& keep) {
    Entries e;
    for (const OdDbObjectId& member : o.memberIds()) {
      if (!member.isErased() && keep(member)) e.push_back(dxfHandleOf(member));
    }
    return e;
  }
  static void writeEntries(DxfGroupWriter& out, const Entries& e) {
    for (const std::uint64_t member : e) out.handle(340, member);
  }
};

//! An image definition. The file's loaded flag is not read (a definition loads on demand); a resolution
//! of 0 is written as 1 pixel a millimetre.
struct DxfImageDefObject {
  using Object = OdDbRasterImageDef;
  static constexpr const char* kSubclass = nullptr;
  struct Data {
    int classVersion = 0;  //!< written 0
    OdString fileName;
    OdGePoint2d size;
    OdGePoint2d mmPerPixel;
    int loaded = 0;
    int units = OdDbRasterImageDef::kNone;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbRasterImageDef"),
      dxfInt(90, &Data::classVersion, DxfOut::Constant),
      dxfText(1, &Data::fileName),
      dxfPoint2(10, &Data::size),
      dxfPoint2(11, &Data::mmPerPixel),
      dxfInt(280, &Data::loaded, DxfOut::WrittenOnly),
      dxfInt(281, &Data::units),
  };
  static constexpr bool isUnits(int u) { return u == 0 || u == 2 || u == 5; }
  static void apply(OdDbRasterImageDef& o, const Data& d) {
    dxfKeepRefused([&] { o.setSourceFileName(d.fileName); });
    if (isUnits(d.units)) o.setResolutionUnits(static_cast<OdDbRasterImageDef::Units>(d.units));
    o.setSize(OdGeVector2d(d.size.x, d.size.y));
    o.setResolutionMMPerPixel(OdGeVector2d(d.mmPerPixel.x, d.mmPerPixel.y));
  }
  static Data capture(const OdDbRasterImageDef& o) {
    Data d;
    d.fileName = o.sourceFileName();
    d.size = OdGePoint2d(o.size().x, o.size().y);
    const OdGeVector2d mm = o.resolutionMMPerPixel();
    d.mmPerPixel = OdGePoint2d(mm.x > 0 ? mm.x : 1.0, mm.y > 0 ? mm.y : 1.0);
    d.loaded = o.isLoaded() ? 1 : 0;
    d.units = isUnits(o.resolutionUnits()) ? o.resolutionUnits() : 0;
    return d;
  }
  //! The name and units keep the object's when the file leaves them out; size and resolution are 0.
  static Data readStart(const OdDbRasterImageDef& o) {
    Data d;
    d.fileName = o.sourceFileName();
    d.units = o.resolutionUnits();
    return d;
  }
};

struct DxfRasterVariablesObject {
  using Object = OdDbRasterVariables;
  static constexpr const char* kSubclass = nullptr;
  struct Data {
    int classVersion = 0;  //!< written 0
    int frame = OdDbRasterVariables::kImageFrameAbove;
    int quality = OdDbRasterVariables::kImageQualityHigh;
    int units = OdDbRasterImageDef::kMillimeter;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbRasterVariables"),
      dxfInt(90, &Data::classVersion, DxfOut::Constant),
      dxfInt(70, &Data::frame),
      dxfInt(71, &Data::quality),
      dxfInt(72, &Data::units),
  };
  //! Values out of each setting's range keep the object's.
  static void apply(OdDbRasterVariables& o, const Data& d) {
    if (d.frame >= 0 && d.frame <= 2) o.setImageFrame(static_cast<OdDbRasterVariables::FrameSettings>(d.frame));
    if (d.quality >= 0 && d.quality <= 1) {
      o.setImageQuality(static_cast<OdDbRasterVariables::ImageQuality>(d.quality));
    }
    if (d.units >= 0 && d.units <= 5) o.setUserScale(static_cast<OdDbRasterImageDef::Units>(d.units));
  }
  static Data capture(const OdDbRasterVariables& o) { return {0, o.imageFrame(), o.imageQuality(), o.userScale()}; }
  static Data readStart(const OdDbRasterVariables& o) { return capture(o); }
};

struct DxfWipeoutVariablesObject {
  using Object = OdDbWipeoutVariables;
  static constexpr const char* kSubclass = nullptr;
  struct Data {
    int frame = 1;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbWipeoutVariables"),
      dxfInt(70, &Data::frame),
  };
  static constexpr bool isFrame(int frame) { return frame >= 0 && frame <= 2; }
  //! A frame setting out of range keeps the object's.
  static void apply(OdDbWipeoutVariables& o, const Data& d) {
    if (isFrame(d.frame)) o.setFrame(static_cast<OdInt16>(d.frame));
  }
  static Data capture(const OdDbWipeoutVariables& o) { return {o.frame()}; }
  static Data readStart(const OdDbWipeoutVariables& o) { return capture(o); }
};

struct DxfDictionaryVarObject {
  using Object = OdDbDictionaryVar;
  static constexpr const char* kSubclass = nullptr;
  struct Data {
    int schema = 0;
    OdString value;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("DictionaryVariables"),
      dxfInt(280, &Data::schema),
      dxfText(1, &Data::value),
  };
  static void apply(OdDbDictionaryVar& o, const Data& d) {
    o.setSchema(static_cast<OdInt16>(d.schema));
    o.setValue(d.value);
  }
  static Data capture(const OdDbDictionaryVar& o) { return {o.schema(), o.value()}; }
  static Data readStart(const OdDbDictionaryVar& o) { return capture(o); }
};

//! A sort table: the block it orders (330), then pairs of an entity (331) and its sort handle (5).
struct DxfSortentsTableObject {
  using Object = OdDbSortentsTable;
  static constexpr const char* kSubclass = "AcDbSortentsTable";
  struct Data {
    std::uint64_t block = 0;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbSortentsTable"),
      dxfHandle(330, &Data::block),
  };
  using Entries = std::vector<std::pair<std::uint64_t, std::uint64_t>>;  //!< entity, sort handle
  //! The block is the reader's (a reference).
  static void apply(OdDbSortentsTable&, const Data&) {}
  static Data capture(const OdDbSortentsTable& o) { return {dxfHandleOf(o.blockId())}; }
  static Data readStart(const OdDbSortentsTable&) { return {}; }
  //! A sort handle belongs to the entity before it; one the file repeats is passed over.
  template <class Value>
  static bool readEntry(Entries& e, int code, const Value& v) {
    if (code == 331) {
      e.emplace_back(v.handle(), 0);
    } else if (code == 5) {
      if (!e.empty() && e.back().second == 0) e.back().second = v.handle();
    } else {
      return false;
    }
    return true;
  }
  template <class Keep>
  static Entries entriesOf(const OdDbSortentsTable& o, Keep&& keep) {
    Entries e;
    for (const auto& [entity, sortHandle] : o.entries()) {
      if (entity.isNull() || entity.isErased() || !keep(entity)) continue;
      e.emplace_back(dxfHandleOf(entity), sortHandle.value());
    }
    return e;
  }
  static void writeEntries(DxfGroupWriter& out, const Entries& e) {
    for (const auto& [entity, sortHandle] : e) {
      out.handle(331, entity);
      out.handle(5, sortHandle);
    }
  }
};

//! A multiline style; its elements (after their count 71: offset 49, colour 62, linetype name 6 each)
//! take their linetypes by name once every table is read. A 62 before the first element is the fill's.
struct DxfMlineStyleObject {
  using Object = OdDbMlineStyle;
  static constexpr const char* kSubclass = nullptr;
  static constexpr int kNoColor = INT_MIN;  //!< a reader's fill colour when the file gives none
  struct Data {
    OdString name;
    int flags = 0;
    OdString description;
    int fillColor = kNoColor;
    double startAngle = 0.0;
    double endAngle = 0.0;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbMlineStyle"), dxfText(2, &Data::name),      dxfInt(70, &Data::flags),
      dxfText(3, &Data::description),    dxfInt(62, &Data::fillColor), dxfAngle(51, &Data::startAngle),
      dxfAngle(52, &Data::endAngle),
  };
  struct Element {
    double offset = 0.0;
    OdCmColor color;
    OdString linetype;
  };
  using Entries = std::vector<Element>;
  //! The colour of a colour number (either sign); a number beyond 257 is the default colour.
  static OdCmColor colorOf(int number) {
    OdCmColor color;
    const int index = std::abs(number);
    if (index <= 257) color.setColorIndex(static_cast<OdUInt16>(index));
    return color;
  }
  static int numberOf(const OdCmColor& color) { return color.isByColor() ? 256 : color.colorIndex(); }
  //! The name as the file gives it; angles the style refuses keep its own.
  static void apply(OdDbMlineStyle& o, const Data& d) {
    o.setNameUnchecked(d.name);
    o.setFlags(d.flags);
    o.setDescription(d.description);
    if (d.fillColor != kNoColor) o.setFillColor(colorOf(d.fillColor));
    dxfKeepRefused([&] { o.setStartAngle(d.startAngle); });
    dxfKeepRefused([&] { o.setEndAngle(d.endAngle); });
  }
  static Data capture(const OdDbMlineStyle& o) {
    return {o.name(), o.flags(), o.description(), numberOf(o.fillColor()), o.startAngle(), o.endAngle()};
  }
  static Data readStart(const OdDbMlineStyle& o) {
    Data d = capture(o);
    d.fillColor = kNoColor;
    return d;
  }
  template <class Value>
  static bool readEntry(Entries& e, int code, const Value& v) {
    if (code == 49) {
      e.push_back({v.real(), OdCmColor(), OdString()});
    } else if (code == 62 && !e.empty()) {
      e.back().color = colorOf(static_cast<int>(v.integer()));
    } else if (code == 6) {
      if (!e.empty()) e.back().linetype = v.text();
    } else {
      return false;
    }
    return true;
  }
  //! `nameOf`: the name of a linetype record (empty for none).
  template <class NameOf>
  static Entries entriesOf(const OdDbMlineStyle& o, NameOf&& nameOf) {
    Entries e;
    for (int i = 0; i < o.numElements(); ++i) {
      Element element;
      OdDbObjectId linetype;
      o.getElementAt(i, element.offset, element.color, linetype);
      element.linetype = nameOf(linetype);
      if (element.linetype.isEmpty()) element.linetype = u"BYLAYER";
      e.push_back(element);
    }
    return e;
  }
  static void writeEntries(DxfGroupWriter& out, const Entries& e) {
    out.integer(71, static_cast<std::int64_t>(e.size()));
    for (const Element& element : e) {
      out.real(49, element.offset);
      out.integer(62, numberOf(element.color));
      out.text(6, element.linetype);
    }
  }
};

//! A placeholder (ACDBPLACEHOLDER) has no groups of its own: every group after its head is passed over.
struct DxfPlaceHolderObject {
  using Object = OdDbPlaceHolder;
  static constexpr const char* kSubclass = nullptr;
  struct Data {};
  static constexpr std::array<DxfGroup<Data>, 0> kGroups{};
  static void apply(OdDbPlaceHolder&, const Data&) {}
  static Data capture(const OdDbPlaceHolder&) { return {}; }
  static Data readStart(const OdDbPlaceHolder&) { return {}; }
};

}  // namespace kitdxf
