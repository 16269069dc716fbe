// The text dump of a kit database (golden files, round-trip comparisons, readable failures).
#include "kit/testing/KitDump.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDictionaryVar.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbOle2Frame.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbUnsupportedObject.h"
#include "kit/OdDbViewport.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdDxfCode.h"
#include "kit/OdRxClass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace {

// Turns a kit database into text that can be compared, in several forms. Dumper writes the full
// dump into one stream in the database's own order: tables with their records and entities, named
// dictionaries, summary, header. The free functions further down give plain counts, a sorted list
// of lines with DXF names, and one line for each entity of the layouts. Numbers are rounded to
// nine decimals in both families, so tiny differences do not show. In the long chains of type
// tests the order matters, because a cast to a base class also accepts its derived classes.
class Dumper {
 public:
  Dumper(const OdDbDatabase* db, const KitDumpOptions& options) : m_db(db), m_options(options) {}

  std::string run() {
    // The order of the four parts fixes the layout of the text. Since the tables come first, an
    // extension dictionary met there is printed in place, and a later part that reaches it again
    // only names it.
    dumpTables();
    dumpDictionary(m_db->getNamedObjectsDictionaryId(), 0);
    dumpSummary();
    dumpHeader();
    return m_out.str();
  }

 private:
  static std::string text(const OdString& value) { return std::string(value.toUtf8().c_str()); }
  //! The name of the object's class, converted once a class: most lines start with one.
  const std::string& className(const OdRxObject* object) const {
    const OdRxClass* cls = object->isA();
    // The cache is keyed by the class descriptor. Returning a reference into it is sound because
    // an unordered_map does not move its elements when it grows.
    auto known = m_classNames.find(cls);
    if (known == m_classNames.end()) known = m_classNames.emplace(cls, text(cls->name())).first;
    return known->second;
  }
  // The quotes make an empty text and blanks at either end visible. Quotes inside the text are not
  // escaped.
  static std::string quoted(const OdString& value) { return "\"" + text(value) + "\""; }
  static std::string num(double value) {
    if (!std::isfinite(value)) {
      // Only NaN differs from itself. Fixed spellings are used so that the text does not depend on
      // how the platform's printf writes such values.
      return value != value ? "nan" : (value > 0 ? "inf" : "-inf");
    }
    // Doubles of this size no longer have nine meaningful decimals, so nine significant digits are
    // printed instead: 1.5e20 gives "1.5e+20".
    if (std::fabs(value) >= 1e15) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.9g", value);
      return buffer;
    }
    // Rounding to nine decimals hides the last bits of a calculation: 0.1 + 0.2 is
    // 0.30000000000000004 as a double and prints as "0.3".
    double rounded = std::round(value * 1e9) / 1e9;
    // A tiny negative value such as -1e-12 rounds to negative zero, which compares equal to 0.0.
    // Assigning the positive zero drops the sign before printing.
    if (rounded == 0.0) {
      rounded = 0.0;  // no "-0"
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9f", rounded);
    std::string s = buffer;
    // The zeros go first and the point after them: "3.000000000" becomes "3." and then "3". The
    // point stops the loop, so the zeros of "100.000000000" in front of it stay and the result is
    // "100".
    while (!s.empty() && s.back() == '0') {
      s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
      s.pop_back();
    }
    return s;
  }
  static std::string point(const OdGePoint3d& p) { return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")"; }
  static std::string point(const OdGePoint2d& p) { return "(" + num(p.x) + "," + num(p.y) + ")"; }
  static std::string vec(const OdGeVector3d& v) { return "(" + num(v.x) + "," + num(v.y) + "," + num(v.z) + ")"; }
  static std::string vec(const OdGeVector2d& v) { return "(" + num(v.x) + "," + num(v.y) + ")"; }
  // A single digit, so that several flags can stand side by side under one label.
  static std::string flag(bool value) { return value ? "1" : "0"; }
  static std::string color(const OdCmColor& c) {
    // A color given by its components prints all three of them. Any other color prints its index
    // behind "aci", so index 7 reads "aci7" and cannot be mistaken for a component value.
    if (c.isByColor()) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "rgb(%u,%u,%u)", c.red(), c.green(), c.blue());
      return buffer;
    }
    return "aci" + std::to_string(c.colorIndex());
  }
  //! "#" and the handle in hexadecimal (as `OdDbHandle::ascii` spells it), formatted here: the dump
  //! prints one or more a line.
  std::string handle(const OdDbObjectId& id) const {
    // With handles switched off, each handle written through this method is a bare "#", so two
    // databases that number their objects differently can still give the same lines.
    if (!m_options.handles) return "#";
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "#%llX", static_cast<unsigned long long>(id.getHandle().value()));
    return buffer;
  }
  //! An id as the handle and class of its target, with the name of a record.
  std::string ref(const OdDbObjectId& id) const {
    if (id.isNull()) {
      return "null";
    }
    // Erased targets are opened too, so a reference to one still shows its class; "(missing)" is
    // left for ids that open nothing. A null id has been dealt with above.
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
    if (!object) {
      return handle(id) + "(missing)";
    }
    std::string result = handle(id) + ":" + className(object);
    // Symbol table records also show their name, directly after the class. A reference thus reads
    // "#2A:", the class name and then "Walls" in quotes.
    if (OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(object)) {
      result += quoted(record->getName());
    }
    return result;
  }
  // Builds the part that lines for records, entities, objects and dictionaries share. It begins
  // with a blank because callers put it straight after a name. Erased state, extension dictionary
  // and reactors appear only where they exist, so their absence shortens the line; reactors keep
  // the order in which the object returns them.
  std::string common(const OdDbObject* object) const {
    std::string line = " " + handle(object->objectId()) + " owner=" + ref(object->ownerId());
    if (object->isErased()) {
      line += " erased";
    }
    if (!object->extensionDictionary().isNull()) {
      line += " xdict=" + ref(object->extensionDictionary());
    }
    const OdDbObjectIdArray reactors = object->getPersistentReactors();
    for (const OdDbObjectId& reactor : reactors) {
      line += " reactor=" + ref(reactor);
    }
    return line;
  }
  void xdata(const OdDbObject* object) {
    // Each node of the chain gets its own line with its group code in front, in the order of the
    // chain. An object without extended data prints nothing here.
    for (OdResBufPtr node = object->xData(); node; node = node->next()) {
      m_out << "    xdata " << node->restype() << " " << value(node) << "\n";
    }
  }
  std::string value(const OdResBuf* node) const {
    switch (node->valueKind()) {
      case OdDxfCode::Bool:
      case OdDxfCode::Integer8:
      case OdDxfCode::Integer16:
      case OdDxfCode::Integer32:
      case OdDxfCode::Integer64:
        // An integer node may hold a color instead of a plain number, so that is asked first. The
        // various integer widths and booleans are all read through the 64-bit getter.
        return node->hasColor() ? color(node->getColor()) : std::to_string(node->getInt64());
      case OdDxfCode::Double:
      case OdDxfCode::Angle:
        return num(node->getDouble());
      case OdDxfCode::Point:
        return point(node->getPoint3d());
      case OdDxfCode::BinaryChunk:
        // Only the size of a binary chunk is printed, so a change of content at the same length
        // does not show in the dump.
        return "binary[" + std::to_string(node->getBinaryChunk().size()) + "]";
      case OdDxfCode::Handle:
        return "handle " + text(node->getHandle().ascii());
      case OdDxfCode::ObjectId:
      case OdDxfCode::SoftPointerId:
      case OdDxfCode::HardPointerId:
      case OdDxfCode::SoftOwnershipId:
      case OdDxfCode::HardOwnershipId:
        return ref(node->getObjectId(nullptr));
      default:
        // A text node can also refer to an object. Then both are printed, the text in quotes and
        // after it the reference.
        return node->hasObjectId() ? quoted(node->getString()) + " " + ref(node->getObjectId(nullptr))
                                   : quoted(node->getString());
    }
  }

  void dumpTables() {
    static constexpr OdDbDatabase::StandardObject kTables[] = {
        OdDbDatabase::kBlockTable,     OdDbDatabase::kLayerTable,    OdDbDatabase::kLinetypeTable,
        OdDbDatabase::kTextStyleTable, OdDbDatabase::kDimStyleTable, OdDbDatabase::kRegAppTable,
        OdDbDatabase::kViewportTable,  OdDbDatabase::kViewTable,     OdDbDatabase::kUCSTable};
    // The order of the list above fixes the order of the tables in the dump. A table that cannot
    // be opened is passed over without a line.
    for (OdDbDatabase::StandardObject which : kTables) {
      OdDbSymbolTablePtr table = OdDbSymbolTable::cast(m_db->standardObjectId(which).openObject());
      if (!table) {
        continue;
      }
      m_out << "table " << className(table) << common(table) << "\n";
      xdata(table);
      // Nothing is skipped: the iterator is told to stop at erased records as well, and they are
      // opened with erased objects allowed. The word "erased" in the common part then marks them.
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, false); !it->done(); it->step(true, false)) {
        dumpRecord(it->getRecord(OdDb::kForRead, true));
      }
    }
  }

  // Writes one line with the shared head and the fields of the record's class, then the extended
  // data, the extension dictionary and, for a block, its entities. A record that matches none of
  // the branches, such as a registered application, prints only the head.
  void dumpRecord(const OdDbSymbolTableRecord* record) {
    m_out << "  record " << className(record) << " " << quoted(record->getName()) << common(record);
    if (auto block = OdDbBlockTableRecord::cast(record)) {
      m_out << " origin=" << point(block->origin()) << " layout=" << ref(block->getLayoutId())
            << " xref=" << flag(block->isFromExternalReference())
            << " overlay=" << flag(block->isFromOverlayReference()) << " path=" << quoted(block->pathName())
            << " comments=" << quoted(block->comments()) << " units=" << block->blockInsertUnits()
            << " scaling=" << block->blockScaling() << " explodable=" << flag(block->explodable())
            << " unloaded=" << flag(block->isUnloaded()) << " preview=" << (block->hasPreviewIcon() ? "yes" : "no")
            << " entities=" << block->entityIds().size();
    } else if (auto layer = OdDbLayerTableRecord::cast(record)) {
      m_out << " color=" << color(layer->color()) << " linetype=" << ref(layer->linetypeObjectId())
            << " lineweight=" << layer->lineWeight() << " frozen=" << flag(layer->isFrozen())
            << " off=" << flag(layer->isOff()) << " locked=" << flag(layer->isLocked())
            << " plottable=" << flag(layer->isPlottable()) << " vpdflt=" << flag(layer->VPDFLT())
            << " hidden=" << flag(layer->isHidden()) << " transparency=" << layer->transparency().serializeOut()
            << " plotstyle=" << quoted(layer->plotStyleName()) << " description=" << quoted(layer->description());
    } else if (auto linetype = OdDbLinetypeTableRecord::cast(record)) {
      m_out << " comments=" << quoted(linetype->comments()) << " length=" << num(linetype->patternLength())
            << " scaledToFit=" << flag(linetype->isScaledToFit()) << " dashes=" << linetype->numDashes();
      // Each dash prints the same set of fields in brackets, those for an embedded shape or text
      // included, so simple and complex linetypes have one form.
      for (int i = 0; i < linetype->numDashes(); ++i) {
        m_out << " [" << num(linetype->dashLengthAt(i)) << " style=" << ref(linetype->shapeStyleAt(i))
              << " shape=" << linetype->shapeNumberAt(i) << " offset=" << vec(linetype->shapeOffsetAt(i))
              << " scale=" << num(linetype->shapeScaleAt(i)) << " ucs=" << flag(linetype->shapeIsUcsOrientedAt(i))
              << " rotation=" << num(linetype->shapeRotationAt(i)) << " text=" << quoted(linetype->textAt(i)) << "]";
      }
    } else if (auto style = OdDbTextStyleTableRecord::cast(record)) {
      OdString typeface;
      bool bold = false;
      bool italic = false;
      int charset = 0;
      int pitch = 0;
      style->font(typeface, bold, italic, charset, pitch);
      m_out << " shapefile=" << flag(style->isShapeFile()) << " vertical=" << flag(style->isVertical())
            << " size=" << num(style->textSize()) << " xscale=" << num(style->xScale())
            << " oblique=" << num(style->obliquingAngle()) << " backwards=" << flag(style->isBackwards())
            << " upsidedown=" << flag(style->isUpsideDown()) << " prior=" << num(style->priorSize())
            << " file=" << quoted(style->fileName()) << " bigfont=" << quoted(style->bigFontFileName())
            << " font=" << quoted(typeface) << "," << flag(bold) << "," << flag(italic) << "," << charset << ","
            << pitch;
    } else if (auto dim = OdDbDimStyleTableRecord::cast(record)) {
// Prints one NAME=value pair by calling the getter named in the list. A variable added to either
// list appears in the dump without a change here, as long as dimValue can print its type.
#define KIT_DUMP_DIM(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  m_out << " " #NAME "=" << dimValue(dim->lower());
      KIT_DIM_VARS(KIT_DUMP_DIM)
      KIT_DIM_RECORD_VARS(KIT_DUMP_DIM)
#undef KIT_DUMP_DIM
    } else if (auto viewport = OdDbViewportTableRecord::cast(record)) {
      // The fields that viewports share with views come first, written by dumpView, so both kinds
      // of record begin in the same way.
      dumpView(viewport);
      // Some labels carry several flags as digits next to each other. "gridflags=1010" means
      // adaptive and following, but neither bound to the limits nor restricted in its subdivision.
      m_out << " ll=" << point(viewport->lowerLeftCorner()) << " ur=" << point(viewport->upperRightCorner())
            << " snapbase=" << point(viewport->snapBase()) << " snap=" << vec(viewport->snapIncrements())
            << " grid=" << vec(viewport->gridIncrements()) << " snapangle=" << num(viewport->snapAngle())
            << " circlesides=" << viewport->circleSides() << " icon=" << flag(viewport->iconEnabled())
            << flag(viewport->iconAtOrigin()) << " snapon=" << flag(viewport->isSnapEnabled())
            << " gridon=" << flag(viewport->isGridEnabled()) << " iso=" << flag(viewport->isometricSnapEnabled())
            << viewport->snapIsoPair() << " fastzoom=" << flag(viewport->fastZoomsEnabled())
            << " ucsfollow=" << flag(viewport->ucsFollowMode()) << " gridmajor=" << viewport->gridMajor()
            << " gridflags=" << flag(viewport->isGridAdaptive()) << flag(viewport->isGridBoundToLimits())
            << flag(viewport->isGridFollow()) << flag(viewport->isGridSubdivisionRestricted())
            << " lighting=" << flag(viewport->isDefaultLightingOn()) << viewport->defaultLightingType()
            << " brightness=" << num(viewport->brightness()) << " contrast=" << num(viewport->contrast());
    } else if (auto view = OdDbViewTableRecord::cast(record)) {
      dumpView(view);
      m_out << " paperspace=" << flag(view->isPaperspaceView()) << " ucsassoc=" << flag(view->isUcsAssociatedToView());
    } else if (auto ucs = OdDbUCSTableRecord::cast(record)) {
      m_out << " origin=" << point(ucs->origin()) << " x=" << vec(ucs->xAxis()) << " y=" << vec(ucs->yAxis())
            << " elevation=" << num(ucs->elevation());
    }
    m_out << "\n";
    xdata(record);
    dumpExtensionDictionary(record, "  ");
    // The entities follow after the record's own line, extended data and dictionary. They come in
    // the order of the block's list, erased ones included, and not in draw order.
    if (auto block = OdDbBlockTableRecord::cast(record)) {
      for (const OdDbObjectId& id : block->entityIds()) {
        dumpEntity(id, "    ");
      }
    }
  }

  //! One line per entity: class, handle, owner, layer, then the geometry that identifies it and its
  //! extents; owned entities (attributes, vertices, face records) follow indented.
  void dumpEntity(const OdDbObjectId& id, const std::string& indent) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead, true));
    // An id that does not open as an entity still gets a line, so each id counted under
    // "entities=" leaves a trace in the dump.
    if (!entity) {
      m_out << indent << "entity " << ref(id) << "\n";
      return;
    }
    m_out << indent << "entity " << className(entity) << common(entity) << " layer=" << quoted(entity->layer())
          << geometry(entity);
    OdGeExtents3d extents;
    // Extents are printed only if the entity can compute them. Otherwise the part is left out
    // rather than filled with a made-up box.
    if (entity->getGeomExtents(extents) == eOk) {
      m_out << " extents=" << point(extents.minPoint()) << "-" << point(extents.maxPoint());
    }
    m_out << "\n";
    xdata(entity);
    dumpExtensionDictionary(entity, indent);
    // Owned entities go through this same method, so they get their own extended data and
    // dictionaries too. Each level adds two blanks to the indent.
    if (auto insert = OdDbBlockReference::cast(entity)) {
      for (const OdDbObjectId& attribute : insert->attributeIds()) {
        dumpEntity(attribute, indent + "  ");
      }
    } else if (auto owner = OdDbVertexOwner::cast(entity)) {
      for (const OdDbObjectId& vertex : owner->vertexIds()) {
        dumpEntity(vertex, indent + "  ");
      }
    }
  }

  //! The defining points of a dimension kind.
  std::string dimensionPoints(const OdDbDimension* dimension) const {
    std::string out;
    // Appends one labelled point to the result. The branches below thus only decide which points a
    // kind has and in which order they appear; a dimension that fits no branch returns an empty
    // text.
    auto add = [&](const char* name, const OdGePoint3d& p) { out += std::string(" ") + name + "=" + point(p); };
    if (auto aligned = OdDbAlignedDimension::cast(dimension)) {
      add("x1", aligned->xLine1Point());
      add("x2", aligned->xLine2Point());
      add("dimLine", aligned->dimLinePoint());
    } else if (auto rotated = OdDbRotatedDimension::cast(dimension)) {
      add("x1", rotated->xLine1Point());
      add("x2", rotated->xLine2Point());
      add("dimLine", rotated->dimLinePoint());
      out += " rotation=" + num(rotated->rotation());
    } else if (auto angular3 = OdDb3PointAngularDimension::cast(dimension)) {
      add("center", angular3->centerPoint());
      add("x1", angular3->xLine1Point());
      add("x2", angular3->xLine2Point());
      add("arc", angular3->arcPoint());
    } else if (auto angular2 = OdDb2LineAngularDimension::cast(dimension)) {
      add("x1Start", angular2->xLine1Start());
      add("x1End", angular2->xLine1End());
      add("x2Start", angular2->xLine2Start());
      add("x2End", angular2->xLine2End());
      add("arc", angular2->arcPoint());
    } else if (auto diametric = OdDbDiametricDimension::cast(dimension)) {
      add("chord", diametric->chordPoint());
      add("farChord", diametric->farChordPoint());
    } else if (auto radial = OdDbRadialDimension::cast(dimension)) {
      add("center", radial->center());
      add("chord", radial->chordPoint());
    } else if (auto ordinate = OdDbOrdinateDimension::cast(dimension)) {
      add("origin", ordinate->origin());
      add("defining", ordinate->definingPoint());
      add("leaderEnd", ordinate->leaderEndPoint());
      // An ordinate dimension measures along one axis only, so the axis is printed with the
      // points: without it, two dimensions with equal points but different axes would look the
      // same.
      out += ordinate->isUsingXAxis() ? " axis=x" : " axis=y";
    } else if (auto arcDimension = OdDbArcDimension::cast(dimension)) {
      add("center", arcDimension->centerPoint());
      add("x1", arcDimension->xLine1Point());
      add("x2", arcDimension->xLine2Point());
      add("arc", arcDimension->arcPoint());
      add("leader1", arcDimension->leader1Point());
      add("leader2", arcDimension->leader2Point());
      out += std::string(" partial=") + (arcDimension->isPartial() ? "1" : "0") +
             " leader=" + (arcDimension->hasLeader() ? "1" : "0");
    } else if (auto large = OdDbRadialDimensionLarge::cast(dimension)) {
      add("center", large->center());
      add("chord", large->chordPoint());
      add("jog", large->jogPoint());
    }
    return out;
  }

  std::string geometry(const OdDbEntity* entity) const {
    // The text is collected in a stream of its own and returned, so that dumpEntity can place it
    // between the layer and the extents. An entity that matches no branch gives an empty text, and
    // its line then has only the shared parts.
    std::ostringstream out;
    if (auto line = OdDbLine::cast(entity)) {
      out << " from=" << point(line->startPoint()) << " to=" << point(line->endPoint());
    } else if (auto xline = OdDbXline::cast(entity)) {
      out << " base=" << point(xline->basePoint()) << " dir=" << vec(xline->unitDir());
    } else if (auto circle = OdDbCircle::cast(entity)) {
      out << " center=" << point(circle->center()) << " radius=" << num(circle->radius());
      // An arc also casts to a circle and therefore arrives in this branch. Its two angles are
      // added here, between the radius and the normal, and a full circle leaves them out.
      if (auto arc = OdDbArc::cast(entity)) {
        out << " angles=" << num(arc->startAngle()) << "," << num(arc->endAngle());
      }
      out << " normal=" << vec(circle->normal());
    } else if (auto ellipse = OdDbEllipse::cast(entity)) {
      out << " center=" << point(ellipse->center()) << " major=" << vec(ellipse->majorAxis())
          << " ratio=" << num(ellipse->radiusRatio()) << " angles=" << num(ellipse->startAngle()) << ","
          << num(ellipse->endAngle());
    } else if (auto pointEntity = OdDbPoint::cast(entity)) {
      out << " at=" << point(pointEntity->position());
    } else if (auto solid = OdDbSolid::cast(entity)) {
      for (int i = 0; i < 4; ++i) {
        OdGePoint3d corner;
        solid->getPointAt(i, corner);
        // The label goes in front of the first corner only, so the four corners follow each other
        // under one "points=".
        out << (i == 0 ? " points=" : "") << point(corner);
      }
    } else if (auto face = OdDbFace::cast(entity)) {
      for (int i = 0; i < 4; ++i) {
        OdGePoint3d corner;
        face->getVertexAt(i, corner);
        out << (i == 0 ? " points=" : "") << point(corner);
      }
      out << " invisible=" << face->invisibleEdgeFlags();
    } else if (auto textEntity = OdDbText::cast(entity)) {
      // Attribute definitions and attributes cast to text as well, so they are told apart here and
      // put their tag in front of the fields that they share with plain text.
      if (auto attdef = OdDbAttributeDefinition::cast(entity)) {
        out << " tag=" << quoted(attdef->tag()) << " prompt=" << quoted(attdef->prompt());
      } else if (auto attribute = OdDbAttribute::cast(entity)) {
        out << " tag=" << quoted(attribute->tag());
      }
      out << " at=" << point(textEntity->position()) << " align=" << point(textEntity->alignmentPoint())
          << " height=" << num(textEntity->height()) << " rotation=" << num(textEntity->rotation())
          << " modes=" << textEntity->horizontalMode() << "," << textEntity->verticalMode()
          << " text=" << quoted(textEntity->textString());
    } else if (auto mtext = OdDbMText::cast(entity)) {
      out << " at=" << point(mtext->location()) << " dir=" << vec(mtext->direction())
          << " height=" << num(mtext->textHeight()) << " width=" << num(mtext->width())
          << " attachment=" << mtext->attachment() << " text=" << quoted(mtext->contents());
    } else if (auto insert = OdDbBlockReference::cast(entity)) {
      const OdGeScale3d& scale = insert->scaleFactors();
      out << " block=" << ref(insert->blockTableRecord()) << " at=" << point(insert->position())
          << " scale=" << num(scale.sx) << "," << num(scale.sy) << "," << num(scale.sz)
          << " rotation=" << num(insert->rotation());
      // An array of inserts is a block reference too. It prints the same fields and adds rows and
      // columns, so 2 rows and 3 columns read "array=2x3".
      if (auto array = OdDbMInsertBlock::cast(entity)) {
        out << " array=" << array->rows() << "x" << array->columns();
      }
    } else if (auto polyline = OdDbPolyline::cast(entity)) {
      out << " closed=" << flag(polyline->isClosed()) << " elevation=" << num(polyline->elevation());
      for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        OdGePoint2d vertex;
        polyline->getPointAt(i, vertex);
        out << " " << point(vertex);
        // A bulge is written only where it is not zero, that is, where the segment is an arc. A
        // vertex at (1,0) reads "(1,0)b0.5" with a bulge of 0.5 and "(1,0)" at the start of a
        // straight segment.
        if (polyline->getBulgeAt(i) != 0.0) {
          out << "b" << num(polyline->getBulgeAt(i));
        }
      }
    } else if (auto poly2d = OdDb2dPolyline::cast(entity)) {
      // The vertices are not part of this line. dumpEntity prints them below it as entities of
      // their own, as it does for the other vertex owners.
      out << " type=" << poly2d->polyType() << " closed=" << flag(poly2d->isClosed())
          << " elevation=" << num(poly2d->elevation());
    } else if (auto vertex2d = OdDb2dVertex::cast(entity)) {
      out << " type=" << vertex2d->vertexType() << " at=" << point(vertex2d->position())
          << " bulge=" << num(vertex2d->bulge());
    } else if (auto poly3d = OdDb3dPolyline::cast(entity)) {
      out << " type=" << poly3d->polyType() << " closed=" << flag(poly3d->isClosed());
    } else if (auto vertex3d = OdDb3dPolylineVertex::cast(entity)) {
      out << " at=" << point(vertex3d->position());
    } else if (auto faceRecord = OdDbFaceRecord::cast(entity)) {
      out << " vertices=";
      for (int i = 0; i < 4; ++i) {
        out << (i ? "," : "") << faceRecord->getVertexAt(i);
      }
    } else if (auto polyface = OdDbPolyFaceMesh::cast(entity)) {
      out << " vertices=" << polyface->numVertices() << " faces=" << polyface->numFaces();
    } else if (auto mesh = OdDbPolygonMesh::cast(entity)) {
      // The two closed flags stand side by side, M before N: "closed=10" is a mesh that is closed
      // in the M direction only.
      out << " size=" << mesh->mSize() << "x" << mesh->nSize() << " closed=" << flag(mesh->isMClosed())
          << flag(mesh->isNClosed());
    } else if (auto spline = OdDbSpline::cast(entity)) {
      // Control points are only counted, but the two ends are evaluated on the curve, so a change
      // that moves an end of the spline still shows.
      out << " degree=" << spline->degree() << " controls=" << spline->numControlPoints()
          << " fit=" << flag(spline->hasFitData()) << " start=" << point(spline->evalPoint(spline->startParam()))
          << " end=" << point(spline->evalPoint(spline->endParam()));
    } else if (auto hatch = OdDbHatch::cast(entity)) {
      double area = 0.0;
      out << " pattern=" << hatch->patternType() << ":" << quoted(hatch->patternName())
          << " solid=" << flag(hatch->isSolidFill()) << " loops=" << hatch->numLoops()
          << " lines=" << hatch->numPatternDefinitions();
      // Not each boundary yields an area. When the computation fails the part is missing, which
      // differs visibly from an area of 0.
      if (hatch->getArea(area) == eOk) {
        out << " area=" << num(area);
      }
    } else if (auto dimension = OdDbDimension::cast(entity)) {
      out << " block=" << ref(dimension->dimBlockId()) << " style=" << ref(dimension->dimensionStyle())
          << " textAt=" << point(dimension->textPosition()) << " text=" << quoted(dimension->dimensionText());
      out << dimensionPoints(dimension);
    } else if (auto leader = OdDbLeader::cast(entity)) {
      for (int i = 0; i < leader->numVertices(); ++i) {
        out << (i == 0 ? " vertices=" : "") << point(leader->vertexAt(i));
      }
    } else if (auto fcf = OdDbFcf::cast(entity)) {
      out << " at=" << point(fcf->location()) << " text=" << quoted(fcf->text());
    } else if (auto image = OdDbRasterImage::cast(entity)) {
      OdGePoint3d origin;
      OdGeVector3d u;
      OdGeVector3d v;
      // The origin and both edge vectors are filled by one call, so they have to be declared
      // beforehand and are printed together below.
      image->getOrientation(origin, u, v);
      out << " def=" << ref(image->imageDefId()) << " origin=" << point(origin) << " u=" << vec(u) << " v=" << vec(v)
          << " size=" << vec(image->imageSize(true)) << " clip=" << image->clipBoundaryType() << ":"
          << image->clipBoundary().length();
    } else if (auto viewport = OdDbViewport::cast(entity)) {
      out << " center=" << point(viewport->centerPoint()) << " size=" << num(viewport->width()) << "x"
          << num(viewport->height()) << " number=" << viewport->number();
    } else if (auto frame = OdDbOle2Frame::cast(entity)) {
      OdRectangle3d position;
      frame->position(position);
      out << " upperLeft=" << point(position.upLeft) << " lowerRight=" << point(position.lowRight);
    } else if (auto mline = OdDbMline::cast(entity)) {
      out << " style=" << ref(mline->style()) << " justification=" << mline->justification()
          << " scale=" << num(mline->scale());
      for (int i = 0; i < mline->numVertices(); ++i) {
        out << " " << point(mline->vertexAt(i));
      }
    } else if (auto shape = OdDbShape::cast(entity)) {
      out << " at=" << point(shape->position()) << " size=" << num(shape->size()) << " name=" << quoted(shape->name());
    } else if (auto arcText = OdDbArcAlignedText::cast(entity)) {
      out << " center=" << point(arcText->center()) << " radius=" << num(arcText->radius())
          << " text=" << quoted(arcText->textString());
    } else if (auto proxy = OdDbProxyEntity::cast(entity)) {
      // The content of proxies, and of the unsupported and ACIS entities after them, is not
      // interpreted here. They print the size of their data, and the first two also the names that
      // identify them.
      out << " class=" << quoted(proxy->originalClassName()) << " dxf=" << quoted(proxy->originalDxfName())
          << " graphics=" << proxy->graphicsData().size();
    } else if (auto unsupported = OdDbUnsupportedEntity::cast(entity)) {
      out << " dxf=" << quoted(unsupported->dxfName()) << " data=" << unsupported->rawData().size();
    } else if (auto acis = OdDbAcisEntity::cast(entity)) {
      out << " acis=" << acis->acisData().size();
    }
    return out.str();
  }

  void dumpView(const OdDbAbstractViewTableRecord* view) {
    OdGePoint3d origin;
    OdGeVector3d x;
    OdGeVector3d y;
    view->getUcs(origin, x, y);
    // The digits after "flags=" are perspective, front clipping, back clipping and front clip at
    // eye, in that order. "flags=0100" therefore means front clipping alone.
    m_out << " center=" << point(view->centerPoint()) << " height=" << num(view->height())
          << " width=" << num(view->width()) << " direction=" << vec(view->viewDirection())
          << " target=" << point(view->target()) << " lens=" << num(view->lensLength())
          << " clips=" << num(view->frontClipDistance()) << "," << num(view->backClipDistance())
          << " twist=" << num(view->viewTwist()) << " flags=" << flag(view->perspectiveEnabled())
          << flag(view->frontClipEnabled()) << flag(view->backClipEnabled()) << flag(view->frontClipAtEye())
          << " render=" << view->renderMode() << " elevation=" << num(view->elevation()) << " ucs=" << point(origin)
          << vec(x) << vec(y) << " ucsname=" << ref(view->ucsName());
  }

  template <class T>
  std::string dimValue(const T& value) const {
    // The branch is chosen at compile time by the exact type. Whatever is not listed, such as
    // booleans, integers and enumerations, ends in the cast to a 64-bit integer, so true prints as
    // "1".
    if constexpr (std::is_same_v<T, double>) {
      return num(value);
    } else if constexpr (std::is_same_v<T, OdString>) {
      return quoted(value);
    } else if constexpr (std::is_same_v<T, OdCmColor>) {
      return color(value);
    } else if constexpr (std::is_same_v<T, OdDbObjectId>) {
      return ref(value);
    } else {
      return std::to_string(static_cast<long long>(value));
    }
  }

  //! A dictionary tree, extension dictionaries of its objects included, walked with a stack of its own
  //! (chains of any depth) in the order of its entries. A dictionary met again (an entry cycle a
  //! damaged file left, or a second entry to it) is named once more but not walked again.
  void dumpDictionary(const OdDbObjectId& id, int depth) {
    std::vector<DictionaryFrame> stack;
    // The first dictionary goes through the same door as nested ones. If it cannot be opened or
    // was shown before, the stack stays empty and the loop ends at once.
    openDictionary(id, depth, stack);
    while (!stack.empty()) {
      DictionaryFrame& frame = stack.back();
      if (frame.entries->done()) {
        // A frame leaves the stack only when its entries have run out. After a nested dictionary
        // is finished, the walk therefore goes on with the next entry of the one that holds it.
        stack.pop_back();
        continue;
      }
      // Id and level are copied because openDictionary may push onto the vector below, and a
      // reference to a frame must not be used after that.
      const OdDbObjectId entry = frame.entries->objectId();
      const int at = frame.depth;
      m_out << indentOf(at) << "  entry " << quoted(frame.entries->name()) << " -> " << ref(entry) << "\n";
      frame.entries->next();  // the frame may move when the stack grows below
      OdDbObjectPtr object = entry.openObject(OdDb::kForRead, true);
      if (!object) {
        continue;
      }
      if (object->isKindOf(OdDbDictionary::desc())) {
        // Levels are two blanks wide. With the parent at level 0, its entry lines start after 2
        // blanks, a nested dictionary or an object after 4 (level 2), and the extension dictionary
        // of that object after 6 (level 3).
        openDictionary(entry, at + 2, stack);
        continue;
      }
      dumpObject(object, indentOf(at) + "    ");
      if (!object->extensionDictionary().isNull()) {
        openDictionary(object->extensionDictionary(), at + 3, stack);
      }
    }
  }

  // A dictionary whose entries are still being printed. The iterator stands at the next entry to
  // print, and depth is the level of the dictionary's own line, from which the levels of its
  // content are derived.
  struct DictionaryFrame {
    OdDbDictionaryIteratorPtr entries;
    int depth;
  };

  //! Indentation of a level; past 64 levels lines keep the indentation of the 64th (a chain 100,000 deep
  //! stays a dump of linear size).
  static std::string indentOf(int depth) { return std::string(static_cast<std::size_t>(std::min(depth, 64)) * 2, ' '); }

  //! Prints the dictionary's line and its extended data and puts its entries on the stack; a dictionary
  //! printed before is only named.
  void openDictionary(const OdDbObjectId& id, int depth, std::vector<DictionaryFrame>& stack) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(id.openObject(OdDb::kForRead, true));
    if (!dictionary) {
      return;
    }
    const std::string indent = indentOf(depth);
    // The insert tests and records in one step: its second result is false if the handle was there
    // already. Because this happens before any entry is walked, a dictionary that contains itself
    // is caught on the first return. The set lasts for the whole dump, across tables and named
    // dictionaries.
    if (!m_shownDictionaries.insert(id.getHandle().value()).second) {
      m_out << indent << "dictionary " << ref(id) << " shown above\n";
      return;
    }
    m_out << indent << "dictionary " << className(dictionary) << common(dictionary)
          << " hard=" << flag(dictionary->isTreatElementsAsHard()) << " merge=" << dictionary->mergeStyle();
    if (auto withDefault = OdDbDictionaryWithDefault::cast(dictionary)) {
      m_out << " default=" << ref(withDefault->defaultId());
    }
    m_out << "\n";
    xdata(dictionary);
    // The frame is pushed after the dictionary's own line and extended data are written, so its
    // entries come below them.
    stack.push_back({dictionary->newIterator(), depth});
  }

  void dumpObject(const OdDbObject* object, const std::string& indent) {
    m_out << indent << "object " << className(object) << common(object);
    if (auto settings = OdDbPlotSettings::cast(object)) {
      // A layout is also a plot settings object. Its own fields are printed first, and the
      // settings that both kinds have follow on the same line.
      if (auto layout = OdDbLayout::cast(object)) {
        m_out << " name=" << quoted(layout->getLayoutName()) << " tab=" << layout->getTabOrder()
              << " block=" << ref(layout->getBlockTableRecordId()) << " limits=" << point(layout->getLIMMIN()) << "-"
              << point(layout->getLIMMAX()) << " insbase=" << point(layout->getINSBASE())
              << " extents=" << point(layout->getEXTMIN()) << "-" << point(layout->getEXTMAX())
              << " psltscale=" << flag(layout->getPSLTSCALE()) << " limcheck=" << flag(layout->getLIMCHECK());
      }
      // These four variables are filled again by each getter below, so a group of values must be
      // printed before the next getter is called.
      double a = 0, b = 0, c = 0, d = 0;
      m_out << " settings=" << quoted(settings->getPlotSettingsName()) << " model=" << flag(settings->modelType())
            << " device=" << quoted(settings->getPlotCfgName())
            << " media=" << quoted(settings->getCanonicalMediaName()) << " view=" << quoted(settings->getPlotViewName())
            << " styles=" << quoted(settings->getCurrentStyleSheet());
      settings->getPlotPaperSize(a, b);
      m_out << " paper=" << num(a) << "x" << num(b);
      settings->getPlotPaperMargins(a, b, c, d);
      m_out << " margins=" << num(a) << "," << num(b) << "," << num(c) << "," << num(d);
      settings->getPlotOrigin(a, b);
      m_out << " origin=" << num(a) << "," << num(b);
      settings->getPlotWindowArea(a, b, c, d);
      m_out << " window=" << num(a) << "," << num(b) << "," << num(c) << "," << num(d);
      // Here the first two variables hold the two sides of the custom scale and the third the
      // standard scale, so a custom scale of 1 to 2 prints as "custom=1/2".
      settings->getCustomPrintScale(a, b);
      settings->getStdScale(c);
      m_out << " custom=" << num(a) << "/" << num(b) << " std=" << settings->stdScaleType() << ":" << num(c)
            << " units=" << settings->plotPaperUnits() << " rotation=" << settings->plotRotation()
            << " type=" << settings->plotType() << " flags=" << settings->plotLayoutFlags();
    } else if (auto style = OdDbMlineStyle::cast(object)) {
      m_out << " name=" << quoted(style->name()) << " description=" << quoted(style->description())
            << " flags=" << style->flags() << " fill=" << color(style->fillColor())
            << " angles=" << num(style->startAngle()) << "," << num(style->endAngle());
      for (int i = 0; i < style->numElements(); ++i) {
        double offset = 0.0;
        OdCmColor elementColor;
        OdDbObjectId linetype;
        style->getElementAt(i, offset, elementColor, linetype);
        m_out << " element=" << num(offset) << "/" << color(elementColor) << "/" << ref(linetype);
      }
    } else if (auto xrecord = OdDbXrecord::cast(object)) {
      // This branch ends the line itself because the data nodes follow on lines of their own. It
      // then prints the extended data and returns, as the common ending below would add an empty
      // line.
      m_out << " merge=" << xrecord->mergeStyle() << "\n";
      for (OdResBufPtr node = xrecord->rbChain(); node; node = node->next()) {
        m_out << indent << "  data " << node->restype() << " " << value(node) << "\n";
      }
      xdata(object);
      return;
    } else if (auto group = OdDbGroup::cast(object)) {
      m_out << " description=" << quoted(group->description()) << " anonymous=" << flag(group->isAnonymous())
            << " selectable=" << flag(group->isSelectable());
      OdDbObjectIdArray members;
      group->allEntityIds(members);
      for (const OdDbObjectId& member : members) {
        m_out << " member=" << ref(member);
      }
    } else if (auto table = OdDbSortentsTable::cast(object)) {
      m_out << " block=" << ref(table->blockId());
      for (const auto& entry : table->entries()) {
        // Each pair shows the entity and, after the "@", the handle by which it is sorted. The two
        // differ once the draw order has been changed.
        m_out << " sort=" << ref(entry.first) << "@" << text(entry.second.ascii());
      }
    } else if (auto filter = OdDbSpatialFilter::cast(object)) {
      OdDbSpatialFilterDefinition def;
      filter->getDefinition(def);
      m_out << " inverted=" << flag(filter->isInverted()) << " enabled=" << flag(def.enabled)
            << " normal=" << vec(def.normal) << " origin=" << point(def.origin) << " front=" << flag(def.frontClipOn)
            << ":" << num(def.frontClip) << " back=" << flag(def.backClipOn) << ":" << num(def.backClip);
      for (const OdGePoint2d& p : def.points) {
        m_out << " point=" << point(p);
      }
    } else if (auto image = OdDbRasterImageDef::cast(object)) {
      m_out << " file=" << quoted(image->sourceFileName()) << " loaded=" << flag(image->isLoaded())
            << " size=" << vec(image->size()) << " mmPerPixel=" << vec(image->resolutionMMPerPixel())
            << " units=" << image->resolutionUnits();
    } else if (auto raster = OdDbRasterVariables::cast(object)) {
      m_out << " frame=" << raster->imageFrame() << " quality=" << raster->imageQuality()
            << " units=" << raster->userScale();
    } else if (auto variable = OdDbDictionaryVar::cast(object)) {
      m_out << " schema=" << variable->schema() << " value=" << quoted(variable->value());
    } else if (auto wipeout = OdDbWipeoutVariables::cast(object)) {
      m_out << " frame=" << wipeout->frame();
    }
    m_out << "\n";
    xdata(object);
  }

  void dumpExtensionDictionary(const OdDbObject* object, const std::string& indent) {
    if (!object->extensionDictionary().isNull()) {
      // Turns the width of the indent back into a level, at two blanks a level. An entity indented
      // by 4 blanks gives 4 / 2 + 1 = 3, so its extension dictionary starts after 6 blanks, one
      // level below the entity.
      dumpDictionary(object->extensionDictionary(), static_cast<int>(indent.size() / 2) + 1);
    }
  }

  void dumpSummary() {
    // The summary function wants a database that is not const, hence the cast. Only getters are
    // called on the result.
    OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(const_cast<OdDbDatabase*>(m_db));
    m_out << "summary title=" << quoted(info->getTitle()) << " subject=" << quoted(info->getSubject())
          << " author=" << quoted(info->getAuthor()) << " keywords=" << quoted(info->getKeywords())
          << " comments=" << quoted(info->getComments()) << " lastSavedBy=" << quoted(info->getLastSavedBy())
          << " revision=" << quoted(info->getRevisionNumber()) << " hyperlinkBase=" << quoted(info->getHyperlinkBase())
          << "\n";
    for (int i = 0; i < info->numCustomInfo(); ++i) {
      OdString key;
      OdString customValue;
      info->getCustomSummaryInfo(i, key, customValue);
      m_out << "summary custom " << quoted(key) << "=" << quoted(customValue) << "\n";
    }
  }

  void dumpHeader() {
    m_out << "header handseed=" << text(m_db->handseed().ascii()) << " codepage=" << m_db->getDWGCODEPAGE()
          << " currentLayout=" << ref(m_db->currentLayoutId()) << "\n";
    // The variables come in the order of the name list and are printed with group code and value
    // by the same method as extended data, so references and colors look alike in both places.
    for (const OdString& name : OdDbDatabase::sysVarNames()) {
      OdResBufPtr node = m_db->getSysVar(name);
      m_out << "header $" << text(name) << " " << node->restype() << " " << value(node) << "\n";
    }
  }

  // Borrowed, not owned: the database has to outlive the dumper, which kitDump ensures by using
  // the dumper within a single call.
  const OdDbDatabase* m_db;
  KitDumpOptions m_options;
  std::ostringstream m_out;
  std::set<std::uint64_t> m_shownDictionaries;  //!< handles of the dictionaries printed
  // Mutable because className is const and still fills it. It only saves repeated conversions and
  // has no influence on the text.
  mutable std::unordered_map<const OdRxClass*, std::string> m_classNames;
};

}  // namespace

std::string kitDump(const OdDbDatabase* db, const KitDumpOptions& options) {
  if (!db) {
    return std::string();
  }
  // A new dumper is made for each call, so the stream and the set of printed dictionaries start
  // empty and two dumps do not affect each other.
  return Dumper(db, options).run();
}

namespace {

//! The DXF name of an entity as files carry it.
std::string dxfNameOf(const OdDbEntity* e) {
  // An unsupported entity carries its DXF name itself, so it is asked before the class chain gets
  // a chance to answer.
  if (const OdDbUnsupportedEntity* u = OdDbUnsupportedEntity::cast(e).get()) {
    return std::string(u->dxfName().toUtf8().view());
  }
  // Proxies travel as ACAD_PROXY_ENTITY whatever their original class.
  if (OdDbProxyEntity::cast(e)) return "ACAD_PROXY_ENTITY";
  // Tables cast to block references too, but have a DXF name of their own, so they are excepted
  // and go on to the class chain. Other block references, arrays included, count as "INSERT".
  if (OdDbBlockReference::cast(e) && !OdDbTable::cast(e)) return "INSERT";
  // Climbs from the entity's class towards the root and takes the first DXF name it meets, so a
  // class without one is listed under its nearest named ancestor. If no ancestor has one, the
  // class name itself is used below.
  for (OdRxClass* c = e->isA(); c; c = c->myParent()) {
    if (!c->dxfName().isEmpty()) return std::string(c->dxfName().toUtf8().view());
  }
  return std::string(e->isA()->name().toUtf8().view());
}

}  // namespace

std::string kitDumpCounts(const OdDbDatabase* db) {
  if (!db) return std::string();
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject());
  OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().openObject());
  // The entity totals cover different ranges: all counts the entities of each block, model those
  // of model space, and the types only those of layouts. An entity inside an ordinary block
  // definition therefore raises all and nothing else. Erased entities, blocks and layers are left
  // out.
  std::size_t model = 0, all = 0, blockCount = 0, layerCount = 0;
  std::map<std::string, std::size_t> types;
  if (layers) {
    for (const OdDbObjectId& id : layers->recordIds()) layerCount += id.isErased() ? 0 : 1;
  }
  if (blocks) {
    for (const OdDbObjectId& id : blocks->recordIds()) {
      if (id.isErased()) continue;
      ++blockCount;
      OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
      // The two spaces are also recognized by their ids, so they count as layouts whatever their
      // name or layout id says.
      const bool layout = b->isLayout() || id == db->getModelSpaceId() || id == db->getPaperSpaceId();
      for (const OdDbObjectId& e : b->entityIds()) {
        if (e.isErased()) continue;
        ++all;
        if (id == db->getModelSpaceId()) ++model;
        if (layout) {
          OdDbEntityPtr entity = OdDbEntity::cast(e.openObject());
          if (entity) ++types[dxfNameOf(entity.get())];
        }
      }
    }
  }
  std::string out = "modelspace " + std::to_string(model) + "\nall_entities " + std::to_string(all) + "\nblocks " +
                    std::to_string(blockCount) + "\nlayers " + std::to_string(layerCount) + "\ntypes ";
  bool first = true;
  // The map is ordered by name, so the list does not depend on the order of the entities: 5 lines
  // and 2 inserts give "types INSERT:2,LINE:5".
  for (const auto& [name, count] : types) {
    out += (first ? "" : ",") + name + ":" + std::to_string(count);
    first = false;
  }
  return out + "\n";
}

namespace {

// Writes numbers for the line-based checks. It rounds like num in the dumper, so 12.34 prints as
// "12.34" and 3.0 as "3", but infinities print as "nan" too.
std::string checkNum(double value) {
  if (!std::isfinite(value)) return "nan";
  if (std::fabs(value) >= 1e15) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
  }
  double rounded = std::round(value * 1e9) / 1e9;
  if (rounded == 0.0) rounded = 0.0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9f", rounded);
  std::string s = buffer;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}
std::string checkPt(double x, double y, double z) {
  return "(" + checkNum(x) + "," + checkNum(y) + "," + checkNum(z) + ")";
}
std::string checkPt(const OdGePoint3d& p) { return checkPt(p.x, p.y, p.z); }
std::string checkPt(const OdGeVector3d& p) { return checkPt(p.x, p.y, p.z); }
// Two-dimensional points get a z of 0, so they have the same form as the others: (1,2) prints as
// "(1,2,0)".
std::string checkPt(const OdGePoint2d& p) { return checkPt(p.x, p.y, 0.0); }
std::string checkText(const OdString& s) { return "\"" + std::string(s.toUtf8().view()) + "\""; }
// Converts radians to degrees, the unit DXF files use for most angles: pi / 2 times this factor
// prints as "90".
constexpr double kDeg = 180.0 / std::numbers::pi;

std::string recordNameOf(const OdDbObjectId& id) {
  // Erased records are opened as well, so their name is still shown. An id that leads to no symbol
  // table record gives an empty text, and callers decide whether to put something in its place.
  OdDbSymbolTableRecordPtr r = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true));
  return r ? std::string(r->getName().toUtf8().view()) : std::string();
}

std::string checkColor(const OdCmColor& c) {
  // Works like color in the dumper, but an index stands alone without the "aci" in front, as a DXF
  // file holds it.
  if (c.isByColor()) {
    char b[32];
    std::snprintf(b, sizeof b, "rgb(%u,%u,%u)", c.red(), c.green(), c.blue());
    return b;
  }
  return std::to_string(c.colorIndex());
}

template <class T>
std::string checkValue(const OdDbDatabase* db, const char* name, const T& v) {
  if constexpr (std::is_same_v<T, double>)
    return checkNum(v);
  else if constexpr (std::is_same_v<T, bool>)
    return v ? "1" : "0";
  else if constexpr (std::is_same_v<T, OdGePoint3d> || std::is_same_v<T, OdGePoint2d> ||
                     std::is_same_v<T, OdGeVector3d>)
    return checkPt(v);
  else if constexpr (std::is_same_v<T, OdString>)
    return checkText(v);
  else if constexpr (std::is_same_v<T, OdCmColor>)
    return std::to_string(v.colorIndex());
  else if constexpr (std::is_same_v<T, OdDbObjectId>) {
    // A header variable that refers to a record is stored in DXF by name and not by handle. The
    // text is therefore fetched through the system variable of the same name, and a variable
    // without a value prints as an empty text in quotes.
    OdResBufPtr rb = db->getSysVar(OdString::fromUtf8(name));
    return checkText(rb ? rb->getString() : OdString());
  } else
    return std::to_string(static_cast<long long>(v));
}

//! The name a variable has in the DXF header.
std::string checkHeaderName(const char* name) {
  // These two variables have a shorter name in the file than in the kit. All others pass through
  // unchanged.
  if (std::strcmp(name, "OBSCUREDCOLOR") == 0) return "OBSCOLOR";
  if (std::strcmp(name, "OBSCUREDLTYPE") == 0) return "OBSLTYPE";
  return name;
}

bool checkedHeader(const char* name) {
  // Variables the DXF header does not carry for the kit (summary information, wipeout object) or
  // that the writer replaces.
  for (const char* skip : {"WIPEOUTFRAME", "HYPERLINKBASE", "MENU", "TIMEZONE"}) {
    if (std::strcmp(name, skip) == 0) return false;
  }
  return true;
}

//! A dimension's kind, block, style, text and defining points in the order of their DXF groups (10,
//! then 13 to 17 as the kind has them).
std::string dimensionCheck(const OdDbDimension& d, const std::string& common) {
  std::string type = "DIMENSION";
  // The kind is the dimension type as DXF numbers it in group 70: 0 rotated, 1 aligned, 2 angular
  // by two lines, 3 diameter, 4 radius, 5 angular by three points, 6 ordinate. For the last, the
  // measured axis is added.
  std::string kind;
  std::vector<OdGePoint3d> points;
  if (const auto* k = OdDbRotatedDimension::cast(&d).get()) {
    kind = "0";
    points = {k->dimLinePoint(), k->xLine1Point(), k->xLine2Point()};
  } else if (const auto* k1 = OdDbAlignedDimension::cast(&d).get()) {
    kind = "1";
    points = {k1->dimLinePoint(), k1->xLine1Point(), k1->xLine2Point()};
  } else if (const auto* k2 = OdDb2LineAngularDimension::cast(&d).get()) {
    kind = "2";
    // Group 10 of this kind holds the end of the second line, which is why that point leads. Then
    // follow the first line in 13 and 14, the start of the second line in 15 and the arc point in
    // 16.
    points = {k2->xLine2End(), k2->xLine1Start(), k2->xLine1End(), k2->xLine2Start(), k2->arcPoint()};
  } else if (const auto* k3 = OdDbDiametricDimension::cast(&d).get()) {
    kind = "3";
    // Group 10 holds the far end of the diameter and group 15 the near one, so the far chord point
    // comes first.
    points = {k3->farChordPoint(), k3->chordPoint()};
  } else if (const auto* k4 = OdDbRadialDimension::cast(&d).get()) {
    kind = "4";
    points = {k4->center(), k4->chordPoint()};
  } else if (const auto* k5 = OdDb3PointAngularDimension::cast(&d).get()) {
    kind = "5";
    points = {k5->arcPoint(), k5->xLine1Point(), k5->xLine2Point(), k5->centerPoint()};
  } else if (const auto* k6 = OdDbOrdinateDimension::cast(&d).get()) {
    kind = k6->isUsingXAxis() ? "6x" : "6y";
    points = {k6->origin(), k6->definingPoint(), k6->leaderEndPoint()};
  } else if (const auto* a = OdDbArcDimension::cast(&d).get()) {
    // Arc dimensions, and the large radial ones below, are entities with names of their own in
    // DXF. They leave kind empty, and the line then has no "kind=" part.
    type = "ARC_DIMENSION";
    points = {a->arcPoint(),    a->xLine1Point(),  a->xLine2Point(),
              a->centerPoint(), a->leader1Point(), a->leader2Point()};
  } else if (const auto* j = OdDbRadialDimensionLarge::cast(&d).get()) {
    type = "LARGE_RADIAL_DIMENSION";
    points = {j->center(), j->chordPoint(), j->overrideCenter(), j->jogPoint()};
  }
  // The flag for the text position is turned round: "usertext=1" means that the text does not
  // stand at its default place.
  std::string l = type + common + (kind.empty() ? "" : " kind=" + kind) + " block=" + recordNameOf(d.dimBlockId()) +
                  " style=" + recordNameOf(d.dimensionStyle()) + " text=" + checkText(d.dimensionText()) +
                  " textpos=" + checkPt(d.textPosition()) +
                  " usertext=" + (d.isUsingDefaultTextPosition() ? "0" : "1") + " points=";
  for (const OdGePoint3d& p : points) l += checkPt(p);
  return l;
}

//! A light-weight polyline: its flag and every vertex with its widths and bulge.
std::string lwPolylineCheck(const OdDbPolyline* pl, const std::string& common) {
  std::string l;
  l += "LWPOLYLINE" + common + " closed=" + std::string(pl->isClosed() ? "1" : "0") + " points=";
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    OdGePoint2d v;
    pl->getPointAt(i, v);
    // A vertex prints as x, y, start width, end width and bulge. "(0,0,0,0,1)" is a vertex at the
    // origin without width, from which a half circle starts, since a bulge of 1 is a semicircle.
    double sw = 0, ew = 0;
    pl->getWidthsAt(i, sw, ew);
    l += "(" + checkNum(v.x) + "," + checkNum(v.y) + "," + checkNum(sw) + "," + checkNum(ew) + "," +
         checkNum(pl->getBulgeAt(i)) + ")";
  }
  return l;
}

//! An image or wipeout: its frame, size, display options, adjustments and clip.
std::string imageCheck(const OdDbRasterImage* im, const std::string& common) {
  std::string l;
  OdGePoint3d origin;
  OdGeVector3d u, v;
  im->getOrientation(origin, u, v);
  const OdGeVector2d size = im->imageSize(true);
  std::string clip;
  for (const OdGePoint2d& corner : im->clipBoundary()) clip += checkPt(corner);
  // The options are separate bits, collected here into one number as DXF stores them: options 1
  // and 4 together give "display=5".
  int display = 0;
  for (int option : {1, 2, 4, 8})
    display |= im->isSetDisplayOpt(static_cast<OdDbRasterImage::ImageDisplayOpt>(option)) ? option : 0;
  // The orientation gives the edges of the whole image, while DXF holds the vector of one pixel,
  // so each edge is divided by the number of pixels along it. An edge of (640,0,0) at 640 pixels
  // prints as "(1,0,0)". A size of 0 leaves the edge undivided.
  l += std::string(OdDbWipeout::cast(im) ? "WIPEOUT" : "IMAGE") + common +
       " def=" + std::string(im->imageDefId().isNull() ? "0" : "1") + " at=" + checkPt(origin) +
       " u=" + checkPt(size.x > 0 ? u / size.x : u) + " v=" + checkPt(size.y > 0 ? v / size.y : v) +
       " size=" + checkPt(OdGePoint2d(size.x, size.y)) + " display=" + std::to_string(display) +
       " adjust=" + std::to_string(im->brightness()) + "," + std::to_string(im->contrast()) + "," +
       std::to_string(im->fade()) + " clip=" + std::to_string(im->clipBoundaryType()) + clip;
  return l;
}

//! A viewport: its window, view, settings, status bits, UCS and frozen layers.
std::string viewportCheck(const OdDbViewport* vp, const std::string& common) {
  std::string l;
  // The status bits as files carry them (group 90).
  unsigned flags = vp->isNonRectClipOn() ? 0x10000u : 0u;
  // Two entries are turned round: 0x10 is set when the front clip is not at the eye, and 0x20000
  // when the viewport is off. The others are set when the property holds, so snap and grid
  // together contribute 0x100 + 0x200 = 768 to the printed number.
  const std::pair<bool, unsigned> bits[] = {{vp->isPerspectiveOn(), 0x1},      {vp->isFrontClipOn(), 0x2},
                                            {vp->isBackClipOn(), 0x4},         {vp->isUcsFollowModeOn(), 0x8},
                                            {!vp->isFrontClipAtEyeOn(), 0x10}, {vp->isUcsIconVisible(), 0x20},
                                            {vp->isUcsIconAtOrigin(), 0x40},   {vp->isFastZoomOn(), 0x80},
                                            {vp->isSnapOn(), 0x100},           {vp->isGridOn(), 0x200},
                                            {vp->isSnapIsometric(), 0x400},    {vp->isHiddenLinesRemoved(), 0x800},
                                            {vp->isLocked(), 0x4000},          {!vp->isOn(), 0x20000}};
  for (const auto& [set, bit] : bits) flags |= set ? bit : 0u;
  OdGePoint3d origin;
  OdGeVector3d ux, uy;
  vp->getUcs(origin, ux, uy);
  l += "VIEWPORT" + common + " center=" + checkPt(vp->centerPoint()) + " size=" + checkNum(vp->width()) + "x" +
       checkNum(vp->height()) + " status=" + (vp->isOn() ? "1" : "0") + " id=" + std::to_string(vp->number()) +
       " view=" + checkPt(vp->viewCenter()) + " snapbase=" + checkPt(vp->snapBasePoint()) +
       " snap=" + checkPt(vp->snapIncrement().x, vp->snapIncrement().y, 0) +
       " grid=" + checkPt(vp->gridIncrement().x, vp->gridIncrement().y, 0) +
       " direction=" + checkPt(vp->viewDirection()) + " target=" + checkPt(vp->viewTarget()) +
       " lens=" + checkNum(vp->lensLength()) + " clip=" + checkNum(vp->frontClipDistance()) + "," +
       checkNum(vp->backClipDistance()) + " height=" + checkNum(vp->viewHeight()) +
       " snapangle=" + checkNum(vp->snapAngle() * kDeg) + " twist=" + checkNum(vp->twistAngle() * kDeg) +
       " circle=" + std::to_string(vp->circleSides()) + " flags=" + std::to_string(flags) +
       " plotstyle=" + checkText(vp->plotStyleSheet()) + " render=" + std::to_string(vp->renderMode()) +
       " ucs=" + checkPt(origin) + checkPt(ux) + checkPt(uy);
  OdDbObjectIdArray frozen;
  vp->getFrozenLayerList(frozen);
  std::vector<std::string> names;
  for (const OdDbObjectId& id : frozen) names.push_back(recordNameOf(id));
  // The frozen layers are compared as a set of names. Sorting them removes the order in which the
  // viewport happens to list them.
  std::sort(names.begin(), names.end());
  l += " frozen=";
  for (std::size_t i = 0; i < names.size(); ++i) l += (i ? "," : "") + names[i];
  l += " ucsname=" + recordNameOf(vp->ucsName());
  return l;
}

//! A spline or helix: its degree and its fit points, or its control points and knots.
std::string splineCheck(const OdDbSpline* sp, const std::string& common) {
  std::string l;
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray control;
  OdGeDoubleArray knots, weights;
  double ct = 0, kt = 0;
  // This call is needed even if the fit points are printed later, because the degree on the line
  // comes from it and not from the fit data.
  sp->getNurbsData(degree, rational, closed, periodic, control, knots, weights, ct, kt);
  l += (OdDbHelix::cast(sp) ? "HELIX" : "SPLINE") + common + " degree=" + std::to_string(degree);
  OdGePoint3dArray fit;
  int fitDegree = 0;
  double tol = 0;
  bool tangents = false;
  OdGeVector3d t0, t1;
  // A line holds either the fit points or the control points with knots, never both. Fit data that
  // is announced but cannot be read leads to the second form.
  if (sp->hasFitData() && sp->getFitData(fit, fitDegree, tol, tangents, t0, t1) == eOk) {
    // Fit data decides the curve; the control points are computed from it.
    l += " fit=";
    for (const OdGePoint3d& fp : fit) l += checkPt(fp);
  } else {
    l += " control=";
    for (const OdGePoint3d& cp : control) l += checkPt(cp);
    l += " knots=";
    for (double k : knots) l += checkNum(k) + ";";
  }
  return l;
}

//! A multiline: its style, scale, justification and vertices.
std::string mlineCheck(const OdDbMline* ml, const std::string& common) {
  std::string l;
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(ml->style().openObject());
  // A multiline whose style cannot be opened is listed under "Standard".
  l += "MLINE" + common + " style=" + (style ? std::string(style->name().toUtf8().view()) : std::string("Standard")) +
       " scale=" + checkNum(ml->scale()) + " justification=" + std::to_string(ml->justification()) +
       " closed=" + (ml->closedMline() ? "1" : "0") + " vertices=";
  for (int i = 0; i < ml->numVertices(); ++i) l += checkPt(ml->vertexAt(i));
  return l;
}

//! An ACIS body: its class, the size and 32-bit FNV-1a of its bytes.
std::string acisCheck(const OdDbAcisEntity* acis, const std::string& common) {
  std::string l;
  // Size and 32-bit FNV-1a of the ACIS bytes.
  const OdBinaryData& data = acis->acisData();
  // The start value and the factor are the constants of 32-bit FNV-1a. Each byte is mixed in by
  // exclusive or before the multiplication, and the product wraps at 32 bits as the method
  // requires. A body without data prints as "acis=0:811c9dc5".
  std::uint32_t hash = 0x811C9DC5u;
  for (unsigned i = 0; i < data.size(); ++i) hash = (hash ^ data[i]) * 0x01000193u;
  char hex[12];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
  l += dxfNameOf(acis) + common + " acis=" + std::to_string(data.size()) + ":" + hex;
  return l;
}

// Appends exactly one line for the entity. The prefix where says to whom it belongs: the DXF check
// passes the block's name, the entity list the entity's handle. The chain tests a derived class
// before its base wherever both have a branch, and an entity without a branch still gets its DXF
// name, layer and color.
void entityCheck(const OdDbEntity* e, const std::string& where, std::vector<std::string>& lines) {
  std::string l = where + " ";
  const std::string layer = recordNameOf(e->layerId());
  // An entity whose layer gives no name is listed on layer "0", so the field is never empty.
  std::string common = " layer=" + (layer.empty() ? std::string("0") : layer) + " color=" + checkColor(e->color());
  if (const OdDbLine* x = OdDbLine::cast(e).get()) {
    l += "LINE" + common + " start=" + checkPt(x->startPoint()) + " end=" + checkPt(x->endPoint());
  } else if (const OdDbArc* a = OdDbArc::cast(e).get()) {
    // Arcs are tested before circles because an arc also casts to a circle. In the other order it
    // would be printed as a full circle, without its angles.
    l += "ARC" + common + " center=" + checkPt(a->center()) + " radius=" + checkNum(a->radius()) +
         " start=" + checkNum(a->startAngle() * kDeg) + " end=" + checkNum(a->endAngle() * kDeg) +
         " extrusion=" + checkPt(a->normal());
  } else if (const OdDbCircle* c = OdDbCircle::cast(e).get()) {
    l += "CIRCLE" + common + " center=" + checkPt(c->center()) + " radius=" + checkNum(c->radius()) +
         " extrusion=" + checkPt(c->normal());
  } else if (const OdDbPoint* p = OdDbPoint::cast(e).get()) {
    l += "POINT" + common + " at=" + checkPt(p->position());
  } else if (const OdDbEllipse* el = OdDbEllipse::cast(e).get()) {
    // The start and end of an ellipse stay in radians, since DXF stores them as curve parameters
    // and not as angles in degrees. This is the difference from the arc above.
    l += "ELLIPSE" + common + " center=" + checkPt(el->center()) + " major=" + checkPt(el->majorAxis()) +
         " ratio=" + checkNum(el->radiusRatio()) + " start=" + checkNum(el->startAngle()) +
         " end=" + checkNum(el->endAngle());
  } else if (const OdDbText* t = OdDbText::cast(e).get()) {
    // Attribute definitions and attributes cast to text too and share the fields below; only the
    // leading name tells the three apart.
    const char* kind = OdDbAttributeDefinition::cast(e) ? "ATTDEF" : OdDbAttribute::cast(e) ? "ATTRIB" : "TEXT";
    l += std::string(kind) + common + " text=" + checkText(t->textString()) + " height=" + checkNum(t->height()) +
         " style=" + recordNameOf(t->textStyle()) + " at=" + checkPt(t->position()) +
         " rotation=" + checkNum(t->rotation() * kDeg) + " halign=" + std::to_string(t->horizontalMode()) +
         " valign=" + std::to_string(t->verticalMode());
  } else if (const OdDbMText* m = OdDbMText::cast(e).get()) {
    l += "MTEXT" + common + " text=" + checkText(m->contents()) + " height=" + checkNum(m->textHeight()) +
         " style=" + recordNameOf(m->textStyle()) + " at=" + checkPt(m->location()) +
         " attachment=" + std::to_string(m->attachment());
  } else if (const OdDbPolyline* pl = OdDbPolyline::cast(e).get()) {
    l += lwPolylineCheck(pl, common);
  } else if (const OdDbTable* table = OdDbTable::cast(e).get()) {
    // A table also casts to a block reference, so it has to be caught before that branch, where it
    // would be listed as an "INSERT".
    l += "ACAD_TABLE" + common + " block=" + recordNameOf(table->blockTableRecord()) +
         " at=" + checkPt(table->position());
  } else if (const OdDbArcAlignedText* at = OdDbArcAlignedText::cast(e).get()) {
    l += "ARCALIGNEDTEXT" + common + " text=" + checkText(at->textString()) +
         " style=" + recordNameOf(at->textStyle()) + " center=" + checkPt(at->center()) +
         " radius=" + checkNum(at->radius()) + " angles=" + checkNum(at->startAngle() * kDeg) + "," +
         checkNum(at->endAngle() * kDeg);
  } else if (const OdDbBlockReference* r = OdDbBlockReference::cast(e).get()) {
    l += "INSERT" + common + " block=" + recordNameOf(r->blockTableRecord()) + " at=" + checkPt(r->position()) +
         " scale=" + checkPt(r->scaleFactors().sx, r->scaleFactors().sy, r->scaleFactors().sz) +
         " rotation=" + checkNum(r->rotation() * kDeg) + " attribs=" + std::to_string(r->attributeIds().size());
  } else if (const OdDbHatch* h = OdDbHatch::cast(e).get()) {
    l += "HATCH" + common + " pattern=" + std::string(h->patternName().toUtf8().view()) +
         " solid=" + (h->isSolidFill() ? "1" : "0") + " loops=" + std::to_string(h->numLoops());
  } else if (const OdDbRasterImage* im = OdDbRasterImage::cast(e).get()) {
    l += imageCheck(im, common);
  } else if (const OdDbViewport* vp = OdDbViewport::cast(e).get()) {
    l += viewportCheck(vp, common);
  } else if (const OdDbSpline* sp = OdDbSpline::cast(e).get()) {
    l += splineCheck(sp, common);
  } else if (const OdDbVertexOwner* owner = OdDbVertexOwner::cast(e).get();
             owner && (OdDb2dPolyline::cast(e) || OdDb3dPolyline::cast(e))) {
    // Only 2D and 3D polylines enter this branch; the condition sends any other vertex owner
    // further down the chain. A null result of this cast therefore means a 3D polyline.
    const OdDb2dPolyline* p2 = OdDb2dPolyline::cast(e).get();
    const bool closed = p2 ? p2->isClosed() : OdDb3dPolyline::cast(e)->isClosed();
    l += "POLYLINE" + common + " 3d=" + std::string(p2 ? "0" : "1") + " closed=" + (closed ? "1" : "0") + " vertices=";
    for (const OdDbObjectId& id : owner->vertexIds()) {
      OdDbObjectPtr v = id.openObject();
      // The vertex form depends on the polyline: a 2D vertex prints x, y and bulge, a 3D vertex x,
      // y and z. Objects of another kind in the list are passed over.
      if (const OdDb2dVertex* v2 = OdDb2dVertex::cast(v).get()) {
        l += "(" + checkNum(v2->position().x) + "," + checkNum(v2->position().y) + "," + checkNum(v2->bulge()) + ")";
      } else if (const OdDb3dPolylineVertex* v3 = OdDb3dPolylineVertex::cast(v).get()) {
        l += checkPt(v3->position());
      }
    }
  } else if (const OdDbDimension* d = OdDbDimension::cast(e).get()) {
    l += dimensionCheck(*d, common);
  } else if (const OdDbLeader* ld = OdDbLeader::cast(e).get()) {
    l += "LEADER" + common + " style=" + recordNameOf(ld->dimensionStyle()) +
         " arrow=" + (ld->hasArrowHead() ? "1" : "0") + " vertices=";
    for (int i = 0; i < ld->numVertices(); ++i) l += checkPt(ld->vertexAt(i));
  } else if (const OdDbFcf* f = OdDbFcf::cast(e).get()) {
    l += "TOLERANCE" + common + " style=" + recordNameOf(f->dimensionStyle()) + " at=" + checkPt(f->location()) +
         " text=" + checkText(f->text()) + " direction=" + checkPt(OdGePoint3d::kOrigin + f->direction());
  } else if (const OdDbShape* sh = OdDbShape::cast(e).get()) {
    l += "SHAPE" + common + " name=" + std::string(sh->name().toUtf8().view()) + " at=" + checkPt(sh->position()) +
         " size=" + checkNum(sh->size()) + " rotation=" + checkNum(sh->rotation() * kDeg);
  } else if (const OdDbMline* ml = OdDbMline::cast(e).get()) {
    l += mlineCheck(ml, common);
  } else if (const OdDbAcisEntity* acis = OdDbAcisEntity::cast(e).get()) {
    l += acisCheck(acis, common);
  } else if (const OdDbOle2Frame* ole = OdDbOle2Frame::cast(e).get()) {
    OdRectangle3d frame;
    ole->position(frame);
    l += "OLE2FRAME" + common + " upleft=" + checkPt(frame.upLeft) + " lowright=" + checkPt(frame.lowRight) +
         " bytes=" + std::to_string(ole->getItemHandler()->compoundDocument().size());
  } else if (const OdDbProxyEntity* px = OdDbProxyEntity::cast(e).get()) {
    l += "ACAD_PROXY_ENTITY" + common + " graphics=" + std::to_string(px->graphicsData().size());
  } else if (const OdDbPolyFaceMesh* pf = OdDbPolyFaceMesh::cast(e).get()) {
    // In DXF both kinds of mesh are "POLYLINE" entities as well. The words "mesh=faces" here and
    // "mesh=grid" below keep them apart from each other and from plain polylines.
    l += "POLYLINE" + common + " mesh=faces vertices=" + std::to_string(pf->numVertices()) +
         " faces=" + std::to_string(pf->numFaces());
  } else if (const OdDbPolygonMesh* pm = OdDbPolygonMesh::cast(e).get()) {
    l += "POLYLINE" + common + " mesh=grid m=" + std::to_string(pm->mSize()) + " n=" + std::to_string(pm->nSize()) +
         " vertices=";
    for (const OdDbObjectId& id : pm->vertexIds()) {
      if (const OdDb3dPolylineVertex* v = OdDb3dPolylineVertex::cast(id.openObject()).get())
        l += checkPt(v->position());
    }
  } else {
    // Reached by entities without a branch of their own. Their name comes from the class chain, so
    // they are still compared by type, layer and color.
    l += dxfNameOf(e) + common;
  }
  lines.push_back(l);
}

std::string objectDxfName(const OdDbObject* o) {
  if (const OdDbUnsupportedObject* u = OdDbUnsupportedObject::cast(o).get())
    return std::string(u->dxfName().toUtf8().view());
  // The same climb as in dxfNameOf, but without the cases that concern entities only.
  for (OdRxClass* c = o->isA(); c; c = c->myParent()) {
    if (!c->dxfName().isEmpty()) return std::string(c->dxfName().toUtf8().view());
  }
  return std::string(o->isA()->name().toUtf8().view());
}

//! Entries of a dictionary tree (path and DXF type) and the values of the named objects in it.
void namedObjectsCheck(const OdDbObjectId& id, const std::string& path, std::vector<std::string>& lines, int depth) {
  OdDbDictionaryPtr d = OdDbDictionary::cast(id.openObject());
  // The top dictionary has depth 0, so nine levels are walked. The limit also ends the recursion
  // if dictionaries contain each other.
  if (!d || depth > 8) return;
  for (OdDbDictionaryIteratorPtr it = d->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr o = it->objectId().openObject();
    if (!o) continue;
    const std::string key(it->name().toUtf8().view());
    // The path tells equal keys in different dictionaries apart: key "B" inside dictionary "A" is
    // listed as "A/B".
    const std::string here = path.empty() ? key : path + "/" + key;
    // Each entry that opens gets this line. The branches below add a second one with the values of
    // the kinds they know.
    lines.push_back("DICT " + here + " " + objectDxfName(o.get()));
    if (const OdDbGroup* g = OdDbGroup::cast(o).get()) {
      // The key of an anonymous group is a generated one and can differ between two databases with
      // the same content, so an asterisk is printed in its place.
      lines.push_back("GROUP " + (g->isAnonymous() ? std::string("*") : key) +
                      " description=" + checkText(g->description()) + " selectable=" + (g->isSelectable() ? "1" : "0") +
                      " members=" + std::to_string(g->memberIds().size()));
    } else if (const OdDbLayout* l = OdDbLayout::cast(o).get()) {
      lines.push_back("LAYOUT " + std::string(l->getLayoutName().toUtf8().view()) + " tab=" +
                      std::to_string(l->getTabOrder()) + " block=" + recordNameOf(l->getBlockTableRecordId()));
    } else if (const OdDbMlineStyle* m = OdDbMlineStyle::cast(o).get()) {
      lines.push_back("MLINESTYLE " + std::string(m->name().toUtf8().view()) +
                      " elements=" + std::to_string(m->numElements()));
    } else if (const OdDbRasterImageDef* def = OdDbRasterImageDef::cast(o).get()) {
      lines.push_back("IMAGEDEF " + key + " file=" + checkText(def->sourceFileName()) +
                      " size=" + checkPt(OdGePoint2d(def->size().x, def->size().y)));
    } else if (const OdDbWipeoutVariables* wv = OdDbWipeoutVariables::cast(o).get()) {
      lines.push_back("WIPEOUTVARIABLES " + here + " frame=" + std::to_string(wv->frame()));
    } else if (const OdDbDictionaryVar* var = OdDbDictionaryVar::cast(o).get()) {
      lines.push_back("DICTIONARYVAR " + here + " schema=" + std::to_string(var->schema()) +
                      " value=" + checkText(var->value()));
    } else if (const OdDbXrecord* x = OdDbXrecord::cast(o).get()) {
      std::string values;
      OdResBufPtr chain = x->rbChain();
      for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
        const int c = rb->restype();
        values += " " + std::to_string(c) + "=";
        // The group code decides how a value is read, following the DXF ranges: reals, integers,
        // then texts. A code outside these ranges prints as "?", so its presence is still
        // compared. A node with code 70 and value 3 adds " 70=3" to the line.
        if ((c >= 40 && c <= 59) || (c >= 140 && c <= 149))
          values += checkNum(rb->getDouble());
        else if ((c >= 60 && c <= 99) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289))
          values += std::to_string(rb->getInt64());
        else if (c <= 9 || (c >= 300 && c <= 309))
          values += checkText(rb->getString());
        else
          values += "?";
      }
      lines.push_back("XRECORD " + here + values);
    }
    // A nested dictionary is walked after its own line, with its path as the prefix for everything
    // inside it.
    if (OdDbDictionary::cast(o)) namedObjectsCheck(it->objectId(), here, lines, depth + 1);
  }
}

}  // namespace

std::string kitDumpDxfCheck(const OdDbDatabase* db, OdDb::DwgVersion version) {
  if (!db) return std::string();
  std::vector<std::string> lines;
  const int ver = static_cast<int>(version);
// Writes a line for a variable if its first version is not later than the one asked for; a first
// version of 0 keeps it out at any version. The macro uses db, ver and lines of the surrounding
// function.
#define KIT_CHECK_HEADER(NAME, T, code, firstVersion, check, english, metric)                               \
  if ((firstVersion) != 0 && (firstVersion) <= ver && checkedHeader(#NAME)) {                               \
    lines.push_back("HEADER $" + checkHeaderName(#NAME) + " " + checkValue<T>(db, #NAME, db->get##NAME())); \
  }
// The list of dimension variables has more columns than the header list. This adapter drops the
// extra ones, so both lists give lines of the same form.
#define KIT_CHECK_DIMHEADER(NAME, lower, Camel, T, code, recordCode, firstVersion, check, english, metric) \
  KIT_CHECK_HEADER(NAME, T, code, firstVersion, check, english, metric)
  KIT_HEADER_VARS(KIT_CHECK_HEADER)
  KIT_DIM_VARS(KIT_CHECK_DIMHEADER)
#undef KIT_CHECK_HEADER
#undef KIT_CHECK_DIMHEADER
  if (OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().openObject())) {
    for (const OdDbObjectId& id : layers->recordIds()) {
      OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::cast(id.openObject());
      if (!l) continue;
      // A layer without a linetype id is written with "Continuous", so it compares equal to one
      // that refers to that linetype.
      lines.push_back(
          "LAYER " + std::string(l->getName().toUtf8().view()) + " color=" + checkColor(l->color()) +
          " off=" + (l->isOff() ? "1" : "0") + " frozen=" + (l->isFrozen() ? "1" : "0") +
          " locked=" + (l->isLocked() ? "1" : "0") + " linetype=" +
          (l->linetypeObjectId().isNull() ? std::string("Continuous") : recordNameOf(l->linetypeObjectId())) +
          " lineweight=" + std::to_string(l->lineWeight()));
    }
  }
  if (OdDbSymbolTablePtr ltypes = OdDbSymbolTable::cast(db->getLinetypeTableId().openObject())) {
    for (const OdDbObjectId& id : ltypes->recordIds()) {
      OdDbLinetypeTableRecordPtr l = OdDbLinetypeTableRecord::cast(id.openObject());
      if (!l) continue;
      std::string d;
      // Lengths keep their sign, which in a linetype separates dashes from gaps: a dash of 0.5
      // followed by a gap of 0.25 prints as "0.5,-0.25".
      for (int i = 0; i < l->numDashes(); ++i) d += (i ? "," : "") + checkNum(l->dashLengthAt(i));
      lines.push_back("LTYPE " + std::string(l->getName().toUtf8().view()) + " length=" + checkNum(l->patternLength()) +
                      " dashes=" + d);
    }
  }
  if (OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(db->getTextStyleTableId().openObject())) {
    for (const OdDbObjectId& id : styles->recordIds()) {
      OdDbTextStyleTableRecordPtr s = OdDbTextStyleTableRecord::cast(id.openObject());
      if (!s) continue;
      lines.push_back("STYLE " + std::string(s->getName().toUtf8().view()) + " font=" + checkText(s->fileName()) +
                      " bigfont=" + checkText(s->bigFontFileName()) + " height=" + checkNum(s->textSize()) +
                      " width=" + checkNum(s->xScale()));
    }
  }
  if (OdDbSymbolTablePtr apps = OdDbSymbolTable::cast(db->getRegAppTableId().openObject())) {
    for (const OdDbObjectId& id : apps->recordIds()) lines.push_back("APPID " + recordNameOf(id));
  }
  if (OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject())) {
    for (const OdDbObjectId& id : blocks->recordIds()) {
      OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
      if (!b) continue;
      const std::string name(b->getName().toUtf8().view());
      lines.push_back("BLOCK " + name + " base=" + checkPt(b->origin()));
      // Here each block is walked, ordinary definitions as well as layouts, and the block's name
      // at the start of the line tells equal entities in different blocks apart.
      for (const OdDbObjectId& e : b->entityIds()) {
        OdDbEntityPtr entity = OdDbEntity::cast(e.openObject());
        if (entity) entityCheck(entity.get(), "IN " + name, lines);
      }
      // The draw order as positions in the block's entity order.
      if (OdDbSortentsTablePtr sortents = b->getSortentsTable(OdDb::kForRead, false)) {
        OdDbObjectIdArray order;
        sortents->getFullDrawOrder(order);
        const auto& ids = b->entityIds();
        std::string positions;
        // Each drawn id is replaced by its index in the block's list, because handles may differ
        // between two databases. If the block lists A, B, C and draws C first, then A and B, the
        // line shows "2,0,1".
        for (const OdDbObjectId& drawn : order) {
          for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == drawn) positions += (positions.empty() ? "" : ",") + std::to_string(i);
          }
        }
        lines.push_back("DRAWORDER " + name + " " + positions);
      }
    }
  }
  namedObjectsCheck(db->getNamedObjectsDictionaryId(), std::string(), lines, 0);
  // Sorting makes the text independent of the order in which variables, records, entities and
  // dictionary entries were met. Lines of one kind end up together, since each begins with its
  // keyword.
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

std::string kitDumpEntities(const OdDbDatabase* db) {
  if (!db) return std::string();
  std::vector<std::string> lines;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject());
  if (!blocks) return std::string();
  for (const OdDbObjectId& id : blocks->recordIds()) {
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
    // Takes the same blocks as the type count of kitDumpCounts: layouts and the two spaces known
    // by id. Entities of ordinary block definitions are left out.
    if (!b || !(b->isLayout() || id == db->getModelSpaceId() || id == db->getPaperSpaceId())) continue;
    for (const OdDbObjectId& e : b->entityIds()) {
      OdDbEntityPtr entity = OdDbEntity::cast(e.openObject());
      if (!entity) continue;
      std::vector<std::string> one;
      // The handle is the prefix here, so a line can be traced back to its entity.
      entityCheck(entity.get(), std::string(e.getHandle().ascii().toUtf8().view()), one);
      if (!one.empty()) lines.push_back(one.back());
    }
  }
  // The lines are joined without sorting and keep the order of the blocks and of the entities in
  // them, unlike those of kitDumpDxfCheck.
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}
