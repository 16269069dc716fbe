// The recording world-draw context (see KitWorldDrawRecorder.h).
#include "KitWorldDrawRecorder.h"

#include "kit/OdDbSymbolTable.h"
#include "kit/OdGeCurve2d.h"
#include "kit/OdRxClass.h"

#include <cmath>
#include <cstdio>

namespace {

// Makes a copy, so the returned string does not depend on the object that toUtf8 hands back.
std::string utf8(const OdString& text) { return std::string(text.toUtf8().c_str()); }

// The quotes make an empty string show as "" and keep leading or trailing blanks visible in the
// recorded line.
std::string quoted(const OdString& text) { return "\"" + utf8(text) + "\""; }

std::string point2(const OdGePoint2d& p) {
  return "(" + RecordingWorldDraw::num(p.x) + "," + RecordingWorldDraw::num(p.y) + ")";
}

// Joins the points with single blanks. A null array or a count of zero or less gives an empty
// string, so callers pass their arguments on without testing them first.
std::string points(OdInt32 count, const OdGePoint3d* pts) {
  std::string s;
  for (OdInt32 i = 0; i < count && pts != nullptr; ++i) {
    s += (i ? " " : "") + RecordingWorldDraw::point(pts[i]);
  }
  return s;
}

// Upper-case digits without padding, so 255 becomes 0xFF. The longest result, 0xFFFFFFFF, takes 11
// characters with its terminator and fits the buffer.
std::string hex(OdUInt32 value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%X", static_cast<unsigned>(value));
  return buffer;
}

//! A symbol-table record by name, any other object by handle.
std::string idText(OdDbObjectId id) {
  // The null test comes first, as the steps below open the object or ask for its handle.
  if (id.isNull()) {
    return "null";
  }
  // An erased object is not opened; it falls through to the handle form, as does an object that is
  // no symbol-table record.
  if (!id.isErased()) {
    OdDbObjectPtr object = id.openObject();
    // dynamic_cast answers null for a null pointer too, so an open that yields no object also ends
    // in the handle form.
    if (const auto* record = dynamic_cast<const OdDbSymbolTableRecord*>(object.get())) {
      return utf8(record->getName());
    }
  }
  return "#" + utf8(id.getHandle().ascii());
}

// The prefix keeps the colour methods apart: index 1 gives "aci 1", while a true colour gives its
// three components, such as "rgb(255,0,0)". The signature also lets polypoint pass this function
// straight to list as the formatter.
std::string colorText(const OdCmEntityColor& color) {
  switch (color.colorMethod()) {
    case OdCmEntityColor::kByLayer:
      return "bylayer";
    case OdCmEntityColor::kByBlock:
      return "byblock";
    case OdCmEntityColor::kByACI:
      return "aci " + std::to_string(color.colorIndex());
    case OdCmEntityColor::kByColor:
      return "rgb(" + std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
             std::to_string(color.blue()) + ")";
    case OdCmEntityColor::kForeground:
      return "foreground";
    default:
      return "none";
  }
}

// Writes the enumerator's number, so recorded text that tests compare against depends on the
// numeric values of OdGiArcType.
std::string arcType(OdGiArcType type) { return std::to_string(static_cast<int>(type)); }

// Unlike points, this does not test the array for null: callers check the pointer first, and the
// array must hold at least count values. A count of zero or less gives an empty string.
template <class T, class F>
std::string list(OdInt32 count, const T* values, F format) {
  std::string s;
  for (OdInt32 i = 0; i < count; ++i) {
    s += (i ? "," : "") + format(values[i]);
  }
  return s;
}

//! The optional edge and face data of shells and meshes: colours and visibility when given.
std::string meshData(OdInt32 numEdges, OdInt32 numFaces, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData) {
  // The caller supplies the counts because the data objects are asked only for their arrays here.
  // Each array present must hold one entry per edge or per face; an absent one adds nothing to the
  // line.
  std::string s;
  // std::to_string is overloaded, so its bare name could not be deduced as the formatter type of
  // list. The lambdas pick one overload, and visibility bytes come out as numbers rather than
  // characters.
  const auto u16 = [](OdUInt16 v) { return std::to_string(v); };
  const auto u8 = [](OdUInt8 v) { return std::to_string(v); };
  if (edgeData != nullptr && edgeData->colors() != nullptr) {
    s += " edge colors=" + list(numEdges, edgeData->colors(), u16);
  }
  if (edgeData != nullptr && edgeData->visibility() != nullptr) {
    s += " edge visibility=" + list(numEdges, edgeData->visibility(), u8);
  }
  if (faceData != nullptr && faceData->colors() != nullptr) {
    s += " face colors=" + list(numFaces, faceData->colors(), u16);
  }
  if (faceData != nullptr && faceData->visibility() != nullptr) {
    s += " face visibility=" + list(numFaces, faceData->visibility(), u8);
  }
  return s;
}

// Writes the upper three rows of the 4×4 matrix, with the translation in the fourth column; the
// bottom row is left out. Identity gives "[1 0 0 0; 0 1 0 0; 0 0 1 0]".
std::string matrixText(const OdGeMatrix3d& m) {
  std::string s = "[";
  for (unsigned int row = 0; row < 3; ++row) {
    for (unsigned int column = 0; column < 4; ++column) {
      s += RecordingWorldDraw::num(m(row, column)) + (column < 3 ? " " : "");
    }
    s += row < 2 ? "; " : "]";
  }
  return s;
}

}  // namespace

// ---- KitGiPolyline ----

void KitGiPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const {
  // An index past the last vertex yields a default point instead of reading outside the vector;
  // the bulge and width getters below answer 0 in the same case.
  point = index < m_vertices.size() ? m_vertices[index].point : OdGePoint2d();
}

double KitGiPolyline::getBulgeAt(unsigned int index) const {
  return index < m_vertices.size() ? m_vertices[index].bulge : 0.0;
}

void KitGiPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  startWidth = index < m_vertices.size() ? m_vertices[index].startWidth : 0.0;
  endWidth = index < m_vertices.size() ? m_vertices[index].endWidth : 0.0;
}

// Classifies the segment that starts at vertex index. The order of the tests matters: a lone
// vertex is a point even when the polyline is closed, and equal end points count as coincident
// even when the bulge is not zero.
OdGiPolyline::SegType KitGiPolyline::segType(unsigned int index) const {
  const std::size_t n = m_vertices.size();
  if (n == 1 && index == 0) {
    return kPoint;
  }
  // A closed polyline has one segment per vertex, an open one has one fewer: 4 vertices give 4 or
  // 3. The zero case is separate because n - 1 is unsigned and would wrap to a huge count.
  const std::size_t segments = m_closed ? n : (n == 0 ? 0 : n - 1);
  if (index >= segments) {
    return kEmpty;
  }
  const Vertex& from = m_vertices[index];
  // The modulo leads the closing segment back to the start: with 4 vertices, segment 3 runs from
  // vertex 3 to vertex 0.
  const Vertex& to = m_vertices[(index + 1) % n];
  if (from.point == to.point) {
    return kCoincident;
  }
  return from.bulge != 0.0 ? kArc : kLine;
}

// Looks at the per-vertex widths alone. A constant width does not make this true, and the
// recorder's pline relies on that to decide whether to write "const=".
bool KitGiPolyline::hasWidth() const {
  for (const Vertex& v : m_vertices) {
    if (v.startWidth != 0.0 || v.endWidth != 0.0) {
      return true;
    }
  }
  return false;
}

// ---- formatting ----

std::string RecordingWorldDraw::num(double value) {
  // Handled before rounding so that the text for these values is fixed here and does not depend on
  // how the C library prints them.
  if (!std::isfinite(value)) {
    return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  }
  // Rounds to nine decimals so that floating-point noise does not change the recorded text: 0.1 +
  // 0.2 becomes 0.3. A value such as -1e-10 rounds to negative zero, which compares equal to 0.0
  // and is replaced by plain zero below.
  double rounded = std::round(value * 1e9) / 1e9;
  if (rounded == 0.0) {
    rounded = 0.0;  // no "-0"
  }
  char buffer[40];
  // Ten significant digits apply on top of the nine decimals, so large values lose decimals:
  // 1234567.891234 prints as 1234567.891. From ten billion upwards the exponent form appears, as
  // in 1.23456789e+10 for 12345678901.
  std::snprintf(buffer, sizeof buffer, "%.10g", rounded);
  return buffer;
}

std::string RecordingWorldDraw::point(const OdGePoint3d& p) {
  return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")";
}

std::string RecordingWorldDraw::vec(const OdGeVector3d& v) {
  return "(" + num(v.x) + "," + num(v.y) + "," + num(v.z) + ")";
}

// ---- traits ----

void RecordingGiTraits::setColor(OdUInt16 color) {
  // The line is added before the index is checked, so a refused call still shows in the recording.
  // The new colour is built in a local, which leaves m_color unchanged when setColorIndex throws.
  m_lines.push_back("trait color " + std::to_string(color));
  OdCmEntityColor next;
  next.setColorIndex(color);  // throws for an index the colour rules refuse, like the kit's own setters
  m_color = next;
}

// Shares m_color with setColor, so whichever of the two was called last determines the current
// colour.
void RecordingGiTraits::setTrueColor(const OdCmEntityColor& color) {
  m_lines.push_back("trait truecolor " + colorText(color));
  m_color = color;
}

void RecordingGiTraits::setLayer(OdDbObjectId layerId) {
  // The name is looked up during the call, so the line keeps the layer's name as it was then, even
  // if the record is renamed or erased later.
  m_lines.push_back("trait layer " + idText(layerId));
  m_layer = layerId;
}

void RecordingGiTraits::setLineType(OdDbObjectId linetypeId) {
  m_lines.push_back("trait linetype " + idText(linetypeId));
  m_linetype = linetypeId;
}

void RecordingGiTraits::setLineTypeScale(double scale) {
  m_lines.push_back("trait ltscale " + RecordingWorldDraw::num(scale));
  m_ltscale = scale;
}

// Adds a line but stores no current value, as do setFillPlane and setPlotStyleName.
void RecordingGiTraits::setSelectionMarker(OdGsMarker marker) {
  m_lines.push_back("trait marker " + std::to_string(marker));
}

void RecordingGiTraits::setFillType(OdGiFillType fillType) {
  // Any value other than kOdGiFillAlways is written as "never".
  m_lines.push_back(std::string("trait fill ") + (fillType == kOdGiFillAlways ? "always" : "never"));
  m_fill = fillType;
}

void RecordingGiTraits::setFillPlane(const OdGeVector3d* normal) {
  m_lines.push_back("trait fillplane " + (normal != nullptr ? RecordingWorldDraw::vec(*normal) : std::string("none")));
}

void RecordingGiTraits::setLineWeight(OdDb::LineWeight weight) {
  m_lines.push_back("trait lineweight " + std::to_string(static_cast<int>(weight)));
  m_lineWeight = weight;
}

void RecordingGiTraits::setThickness(double thickness) {
  m_lines.push_back("trait thickness " + RecordingWorldDraw::num(thickness));
  m_thickness = thickness;
}

void RecordingGiTraits::setPlotStyleName(OdDb::PlotStyleNameType type, OdDbObjectId plotStyleId) {
  m_lines.push_back("trait plotstyle " + std::to_string(static_cast<int>(type)) + " " + idText(plotStyleId));
}

void RecordingGiTraits::setMaterial(OdDbObjectId materialId) {
  m_lines.push_back("trait material " + idText(materialId));
  m_material = materialId;
}

void RecordingGiTraits::setMapper(const OdGiMapper* mapper) {
  static const char* const kNames[] = {"planar", "box", "cylinder", "sphere"};
  // The value -1 stands for no mapper. A projection outside the four names is written as "?",
  // because the range is tested before kNames is indexed.
  const int projection = mapper != nullptr ? static_cast<int>(mapper->projection) : -1;
  m_lines.push_back(std::string("trait mapper ") +
                    (mapper == nullptr ? "none" : (projection >= 0 && projection < 4 ? kNames[projection] : "?")));
  // After a null mapper m_mapper still holds the previous one, so its content counts only while
  // m_hasMapper is true.
  m_hasMapper = mapper != nullptr;
  if (mapper != nullptr) {
    m_mapper = *mapper;
  }
}

void RecordingGiTraits::setVisualStyle(OdDbObjectId visualStyleId) {
  m_lines.push_back("trait visualstyle " + idText(visualStyleId));
  m_visualStyle = visualStyleId;
}

void RecordingGiTraits::setTransparency(const OdCmTransparency& transparency) {
  // The two inherited forms are tested first; an alpha value is asked for only when neither
  // applies.
  std::string text = transparency.isByLayer()   ? "bylayer"
                     : transparency.isByBlock() ? "byblock"
                                                : "alpha " + std::to_string(transparency.alpha());
  m_lines.push_back("trait transparency " + text);
  m_transparency = transparency;
}

void RecordingGiTraits::setDrawFlags(OdUInt32 drawFlags) {
  m_lines.push_back("trait drawflags " + hex(drawFlags));
  m_drawFlags = drawFlags;
}

void RecordingGiTraits::setSelectionGeom(bool selectionGeom) {
  m_lines.push_back(std::string("trait selectiongeom ") + (selectionGeom ? "1" : "0"));
  m_selectionGeom = selectionGeom;
}

void RecordingGiTraits::setShadowFlags(ShadowFlags flags) {
  m_lines.push_back("trait shadow " + std::to_string(static_cast<int>(flags)));
  m_shadow = flags;
}

// ---- geometry ----

using R = RecordingWorldDraw;

// The world draw hands one list of lines to both the traits and this object, so trait changes and
// primitives appear in call order. Coordinates are written as passed, without applying the model
// transform.
void RecordingGiGeometry::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) {
  m_lines.push_back("circle c=" + R::point(center) + " r=" + R::num(radius) + " n=" + R::vec(normal));
}

void RecordingGiGeometry::circle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) {
  m_lines.push_back("circle p1=" + R::point(p1) + " p2=" + R::point(p2) + " p3=" + R::point(p3));
}

void RecordingGiGeometry::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                      const OdGeVector3d& startVector, double sweepAngle, OdGiArcType type) {
  m_lines.push_back("arc c=" + R::point(center) + " r=" + R::num(radius) + " n=" + R::vec(normal) +
                    " start=" + R::vec(startVector) + " sweep=" + R::num(sweepAngle) + " type=" + arcType(type));
}

// Both arc forms start with "arc"; the keys p1, p2 and p3 tell this three-point form from the one
// with a centre.
void RecordingGiGeometry::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                      OdGiArcType type) {
  m_lines.push_back("arc p1=" + R::point(start) + " p2=" + R::point(point) + " p3=" + R::point(end) +
                    " type=" + arcType(type));
}

void RecordingGiGeometry::polyline(OdInt32 numVertices, const OdGePoint3d* vertices, const OdGeVector3d* normal,
                                   OdGsMarker baseSubEntMarker) {
  std::string line = "polyline " + points(numVertices, vertices);
  if (normal != nullptr) {
    line += " n=" + R::vec(*normal);
  }
  // The value -1 means no marker and is left out, so a polyline drawn without one keeps a short
  // line.
  if (baseSubEntMarker != -1) {
    line += " marker=" + std::to_string(baseSubEntMarker);
  }
  m_lines.push_back(line);
}

void RecordingGiGeometry::polygon(OdInt32 numVertices, const OdGePoint3d* vertices) {
  m_lines.push_back("polygon " + points(numVertices, vertices));
}

// The requested range is written as passed and does not limit the output: the loop below writes
// each vertex of the polyline, also those outside fromIndex and numSegs.
void RecordingGiGeometry::pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs) {
  std::string line = "pline from=" + std::to_string(fromIndex) + " segs=" + std::to_string(numSegs) +
                     " closed=" + (polyline.isClosed() ? "1" : "0");
  // A constant width is written only when no vertex width applies and it is not zero; otherwise
  // the "w=" pairs below carry the widths.
  if (!polyline.hasWidth() && polyline.getConstantWidth() != 0.0) {
    line += " const=" + R::num(polyline.getConstantWidth());
  }
  line += " n=" + R::vec(polyline.normal()) + " elev=" + R::num(polyline.elevation()) +
          " thick=" + R::num(polyline.thickness());
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    OdGePoint2d p;
    polyline.getPointAt(i, p);
    double startWidth = 0.0;
    double endWidth = 0.0;
    polyline.getWidthsAt(i, startWidth, endWidth);
    // "w=" is start width/end width, and "seg=" is the number of the segment type. For an open
    // KitGiPolyline with several vertices the last vertex starts no segment, so its type is
    // kEmpty.
    line += " | " + point2(p) + " b=" + R::num(polyline.getBulgeAt(i)) + " w=" + R::num(startWidth) + "/" +
            R::num(endWidth) + " seg=" + std::to_string(static_cast<int>(polyline.segType(i)));
  }
  m_lines.push_back(line);
}

// Besides writing the faces, the loop counts faces and edges, since the interface passes neither
// count and the colour and visibility arrays need them. The list {4,0,1,2,3,-3,4,5,6} gives "[4:0
// 1 2 3] [-3:4 5 6]" with 2 faces and 7 edges.
void RecordingGiGeometry::shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                const OdGiVertexData* vertexData) {
  std::string line = "shell " + points(numVertices, vertices) + " faces=";
  OdInt32 numFaces = 0;
  OdInt32 numEdges = 0;
  // Reads the list as the interface defines it, never past faceListSize.
  for (OdInt32 i = 0; i < faceListSize && faceList != nullptr;) {
    const OdInt32 n = faceList[i++];
    // The sign is kept in the text while its magnitude says how many indices follow. A count of
    // zero writes an empty entry; the loop still advances, because the count itself has been
    // consumed.
    const OdInt32 count = n < 0 ? -n : n;
    line += (numFaces ? " [" : "[") + std::to_string(n) + ":";
    for (OdInt32 k = 0; k < count && i < faceListSize; ++k) {
      line += (k ? " " : "") + std::to_string(faceList[i++]);
    }
    line += "]";
    ++numFaces;
    numEdges += count;
  }
  // Has to follow the loop, as numEdges and numFaces are complete only then.
  line += meshData(numEdges, numFaces, edgeData, faceData);
  if (vertexData != nullptr && vertexData->normals() != nullptr) {
    line +=
        " vertex normals=" + list(numVertices, vertexData->normals(), [](const OdGeVector3d& v) { return R::vec(v); });
  }
  m_lines.push_back(line);
}

// Vertex data is accepted but leaves no trace in the line; edge and face data are written as for a
// shell.
void RecordingGiGeometry::mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertices,
                               const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData*) {
  // Negative sizes are treated as zero for the derived counts, while the line shows the sizes as
  // passed.
  const OdInt32 rows = numRows > 0 ? numRows : 0;
  const OdInt32 columns = numColumns > 0 ? numColumns : 0;
  // Counts the edges along the rows, then those along the columns. For 3 rows and 4 columns that
  // is 3·3 + 4·2 = 17 edges, with 2·3 = 6 faces and 12 vertices.
  const OdInt32 numEdges = rows * (columns > 0 ? columns - 1 : 0) + columns * (rows > 0 ? rows - 1 : 0);
  const OdInt32 numFaces = (rows > 0 ? rows - 1 : 0) * (columns > 0 ? columns - 1 : 0);
  m_lines.push_back("mesh rows=" + std::to_string(numRows) + " cols=" + std::to_string(numColumns) + " " +
                    points(rows * columns, vertices) + meshData(numEdges, numFaces, edgeData, faceData));
}

void RecordingGiGeometry::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                               double height, double width, double oblique, const OdString& msg) {
  m_lines.push_back("text pos=" + R::point(position) + " n=" + R::vec(normal) + " dir=" + R::vec(direction) +
                    " h=" + R::num(height) + " w=" + R::num(width) + " oblique=" + R::num(oblique) + " " + quoted(msg));
}

void RecordingGiGeometry::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                               const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle) {
  std::u16string characters;
  // A negative length reads up to the terminating zero; otherwise at most length characters are
  // taken, and a zero still ends the text early. The length is tested before msg[i] is read, so a
  // buffer with a given length needs no terminator. "ABC" with length 2 gives "AB".
  for (OdInt32 i = 0; msg != nullptr && (length < 0 || i < length) && msg[i] != 0; ++i) {
    characters += msg[i];
  }
  std::string line = "text pos=" + R::point(position) + " n=" + R::vec(normal) + " dir=" + R::vec(direction) +
                     " raw=" + (raw ? "1" : "0") + " " + quoted(OdString(characters.c_str()));
  // The style's properties are read and written out during the call, so later changes to the style
  // do not alter the recorded line.
  if (textStyle != nullptr) {
    const OdTtfDescriptor& ttf = textStyle->ttfDecriptor();
    line += " style(size=" + R::num(textStyle->textSize()) + " xscale=" + R::num(textStyle->xScale()) +
            " oblique=" + R::num(textStyle->obliquingAngle()) + " font=" + quoted(textStyle->getFontFilePath()) +
            " bigfont=" + quoted(textStyle->bigFontFileName()) + " ttf=" + quoted(ttf.typeface) +
            " bold=" + (ttf.bold ? "1" : "0") + " italic=" + (ttf.italic ? "1" : "0") +
            " flags=" + hex(textStyle->flags()) + ")";
  } else {
    line += " style(none)";
  }
  m_lines.push_back(line);
}

void RecordingGiGeometry::nurbs(const OdGeNurbCurve3d& curve) {
  std::string line =
      "nurbs degree=" + std::to_string(curve.degree()) + " periodic=" + (curve.isPeriodic() ? "1" : "0") + " cps=";
  for (int i = 0; i < curve.numControlPoints(); ++i) {
    line += (i ? " " : "") + R::point(curve.controlPointAt(i));
  }
  line += " knots=";
  for (int i = 0; i < curve.numKnots(); ++i) {
    line += (i ? " " : "") + R::num(curve.knotAt(i));
  }
  // Weights are written for rational curves only, so the absence of "weights=" marks a
  // non-rational curve.
  if (curve.isRational()) {
    line += " weights=";
    for (int i = 0; i < curve.numWeights(); ++i) {
      line += (i ? " " : "") + R::num(curve.weightAt(i));
    }
  }
  m_lines.push_back(line);
}

void RecordingGiGeometry::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdGiArcType type) {
  // Each axis is multiplied by its radius, so one vector carries both direction and size: axis
  // (1,0,0) with radius 2 is written as (2,0,0).
  std::string line = "ellipArc c=" + R::point(arc.center()) + " major=" + R::vec(arc.majorAxis() * arc.majorRadius()) +
                     " minor=" + R::vec(arc.minorAxis() * arc.minorRadius()) + " start=" + R::num(arc.startAng()) +
                     " end=" + R::num(arc.endAng()) + " type=" + arcType(type);
  // When given, the overrides must point to two points.
  if (endPointOverrides != nullptr) {
    line += " ends=" + points(2, endPointOverrides);
  }
  m_lines.push_back(line);
}

void RecordingGiGeometry::worldLine(const OdGePoint3d pts[2]) { m_lines.push_back("worldLine " + points(2, pts)); }

// Colours, when given, must hold one entry per point. The unnamed normals and markers are not
// recorded.
void RecordingGiGeometry::polypoint(OdInt32 numPoints, const OdGePoint3d* vertices, const OdCmEntityColor* colors,
                                    const OdGeVector3d*, const OdGsMarker*) {
  std::string line = "polypoint " + points(numPoints, vertices);
  if (colors != nullptr) {
    line += " colors=" + list(numPoints, colors, colorText);
  }
  m_lines.push_back(line);
}

void RecordingGiGeometry::rowOfDots(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dotSpacing) {
  m_lines.push_back("rowOfDots n=" + std::to_string(numPoints) + " start=" + R::point(startPoint) +
                    " step=" + R::vec(dotSpacing));
}

// Records the size and placement of the image but none of its pixels, so two images of equal size
// at the same place give the same line.
void RecordingGiGeometry::image(const OdGiImageBGRA32& img, const OdGePoint3d& origin, const OdGeVector3d& uVec,
                                const OdGeVector3d& vVec) {
  m_lines.push_back("image w=" + std::to_string(img.width) + " h=" + std::to_string(img.height) +
                    " origin=" + R::point(origin) + " u=" + R::vec(uVec) + " v=" + R::vec(vVec));
}

void RecordingGiGeometry::xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) {
  m_lines.push_back("xline " + R::point(firstPoint) + " " + R::point(secondPoint));
}

void RecordingGiGeometry::ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) {
  m_lines.push_back("ray " + R::point(basePoint) + " " + R::point(throughPoint));
}

// Writes the class name, then lets the drawable draw into the same world draw, so its own calls
// follow the "draw" line directly. The result of worldDraw is not used.
void RecordingGiGeometry::draw(const OdGiDrawable* drawable) {
  if (drawable == nullptr) {
    m_lines.push_back("draw null");
    return;
  }
  const OdRxClass* cls = drawable->isA();
  m_lines.push_back("draw " + (cls != nullptr ? utf8(cls->name()) : std::string("?")));
  // A drawable that draws itself again (directly or not) stops at a fixed depth.
  if (m_drawDepth >= 16) {
    // The line has already been added at this point, so a drawable that draws itself once per call
    // leaves 17 "draw" lines: 16 that went on to worldDraw and this last one.
    return;
  }
  ++m_drawDepth;
  try {
    drawable->worldDraw(&m_owner);
  } catch (...) {
    // The depth is restored before the error travels on. Otherwise each throwing drawable would
    // use up a level for good, and a recorder used further after the error would stop nested
    // drawing too early.
    --m_drawDepth;
    throw;
  }
  --m_drawDepth;
}

// Clipping is recorded and not applied: primitives that follow are written with their full
// geometry.
void RecordingGiGeometry::pushClipBoundary(OdGiClipBoundary* boundary) {
  if (boundary == nullptr) {
    m_lines.push_back("pushClip null");
    return;
  }
  std::string line = "pushClip n=" + R::vec(boundary->normal) + " p=" + R::point(boundary->point) + " pts=";
  for (unsigned int i = 0; i < boundary->points.length(); ++i) {
    line += (i ? " " : "") + point2(boundary->points[i]);
  }
  m_lines.push_back(line);
}

void RecordingGiGeometry::popClipBoundary() { m_lines.push_back("popClip"); }

// Writes the number of curves, not their shape.
void RecordingGiGeometry::edge(const OdArray<const OdGeCurve2d*>& edges) {
  m_lines.push_back("edge n=" + std::to_string(edges.length()));
}

void RecordingGiGeometry::pushModelTransform(const OdGeMatrix3d& xMat) {
  m_lines.push_back("push m=" + matrixText(xMat));
  // Each stack entry is the complete model-to-world transform, not just the matrix pushed, so the
  // top alone answers getModelToWorldTransform. The new matrix goes on the right and thus acts
  // first: after a move by (10,0,0), pushing a scale of 2 takes (1,0,0) to (2,0,0) and then to
  // (12,0,0).
  m_stack.push_back(getModelToWorldTransform() * xMat);
}

void RecordingGiGeometry::pushModelTransform(const OdGeVector3d& normal) {
  m_lines.push_back("push n=" + R::vec(normal));
  OdGeMatrix3d planeToWorld;
  // The normal stands for a plane whose coordinates are mapped to the enclosing space; the product
  // is then stacked as for a matrix, and one pop removes it.
  planeToWorld.setToPlaneToWorld(normal);
  m_stack.push_back(getModelToWorldTransform() * planeToWorld);
}

// A pop without a matching push is still recorded and leaves the stack empty, so unbalanced calls
// show up in the text rather than as an error.
void RecordingGiGeometry::popModelTransform() {
  m_lines.push_back("pop");
  if (!m_stack.empty()) {
    m_stack.pop_back();
  }
}

OdGeMatrix3d RecordingGiGeometry::getModelToWorldTransform() const {
  return m_stack.empty() ? OdGeMatrix3d::kIdentity : m_stack.back();
}

// Inverts the combined transform afresh on each call, so a pushed matrix has to be invertible for
// the answer to mean anything.
OdGeMatrix3d RecordingGiGeometry::getWorldToModelTransform() const { return getModelToWorldTransform().inverse(); }

void RecordingGiGeometry::setExtents(const OdGePoint3d* newExtents) {
  m_lines.push_back(newExtents != nullptr ? "extents " + points(2, newExtents) : std::string("extents null"));
}

// ---- world draw ----

RecordingWorldDraw::RecordingWorldDraw(OdDbDatabase* db, OdGiRegenType regenType)
    : m_regenType(regenType), m_context(db), m_traits(m_lines), m_geometry(m_lines, *this) {}

// Each recorded call ends with a line break, including the last one; with nothing recorded the
// result is empty.
std::string RecordingWorldDraw::text() const {
  std::string s;
  for (const std::string& line : m_lines) {
    s += line + "\n";
  }
  return s;
}
