// OLE frames and multilines.
#include "kit/OdDbLine.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbOle2Frame.h"

#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace kitent;

KIT_DB_DEFINE_CREATE(OdDbOle2Frame, OdDbEntity, u"OLE2FRAME")
KIT_DB_DEFINE_CREATE(OdDbMline, OdDbEntity, u"MLINE")

void OdOleItemHandler::getCompoundDocument(OdStreamBuf& stream) const {
  if (!m_compound.isEmpty()) {
    stream.putBytes(m_compound.asArrayPtr(), static_cast<OdUInt32>(m_compound.size()));
  }
}

void OdOleItemHandler::setCompoundDocument(OdUInt32 size, OdStreamBuf& stream) {
  const OdUInt64 position = stream.tell();
  const OdUInt64 length = stream.length();
  const OdUInt64 remaining = position < length ? length - position : 0;
  if (size > kMaxCompoundDocumentSize || size > remaining) {
    throw OdError(eFileAccessErr);
  }
  OdBinaryData data;
  data.resize(static_cast<OdBinaryData::size_type>(size));
  if (size != 0) {
    stream.getBytes(data.asArrayPtr(), size);
  }
  m_compound = std::move(data);
}

OdDbOle2Frame::OdDbOle2Frame() = default;
OdDbOle2Frame::~OdDbOle2Frame() = default;

void OdDbOle2Frame::setPosition(const OdRectangle3d& r) {
  m_position = {finitePoint(r.upLeft), finitePoint(r.upRight), finitePoint(r.lowLeft), finitePoint(r.lowRight)};
}

OdResult OdDbOle2Frame::getGeomExtents(OdGeExtents3d& extents) const {
  extents = OdGeExtents3d(m_position.upLeft, m_position.lowRight);
  extents.addPoint(m_position.upRight);
  extents.addPoint(m_position.lowLeft);
  return eOk;
}

OdResult OdDbOle2Frame::transformBy(const OdGeMatrix3d& matrix) {
  const OdRectangle3d moved{matrix * m_position.upLeft, matrix * m_position.upRight, matrix * m_position.lowLeft,
                            matrix * m_position.lowRight};
  if (!isFinite(moved.upLeft) || !isFinite(moved.upRight) || !isFinite(moved.lowLeft) || !isFinite(moved.lowRight)) {
    return eNotApplicable;
  }
  m_position = moved;
  return eOk;
}

OdDbMline::OdDbMline() = default;
OdDbMline::~OdDbMline() = default;

void OdDbMline::setScale(double scale) { m_scale = finiteOr0(scale); }
void OdDbMline::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }

const OdDbMline::Vertex& OdDbMline::vertex(int index) const {
  if (index < 0 || index >= numVertices()) {
    throw OdError(eInvalidIndex);
  }
  return m_vertices[std::size_t(index)];
}
OdGePoint3d OdDbMline::vertexAt(int index) const { return vertex(index).point; }
OdGeVector3d OdDbMline::axisAt(int index) const { return vertex(index).axis; }
OdGeVector3d OdDbMline::miterAt(int index) const { return vertex(index).miter; }

void OdDbMline::getParametersAt(int index, OdMLSegmentArray& params) const { params = vertex(index).params; }
void OdDbMline::setParametersAt(int index, const OdMLSegmentArray& params) {
  vertex(index);
  m_vertices[std::size_t(index)].params = params;
}

void OdDbMline::appendSeg(const OdGePoint3d& point) {
  Vertex v;
  v.point = finitePoint(point);
  if (!m_vertices.empty()) {
    v.params.resize(m_vertices.back().params.length());
  }
  m_vertices.push_back(v);
  recomputeDirections();
  // The new vertex and those whose miter it turned (its predecessor, and the first one of a closed
  // multiline) take the style's default parameters.
  const std::vector<double> offsets = elementOffsets();
  if (offsets.empty()) {
    return;
  }
  const std::size_t n = m_vertices.size();
  setDefaultParameters(n - 1, offsets);
  if (n > 1) {
    setDefaultParameters(n - 2, offsets);
  }
  if (m_closed && n > 2) {
    setDefaultParameters(0, offsets);
  }
}

// Element offsets of the style, scaled and shifted by the justification so that the vertices lie on
// the top element (kTop), on offset 0 (kZero) or on the bottom element (kBottom). Empty without a
// style or elements.
std::vector<double> OdDbMline::elementOffsets() const {
  std::vector<double> offsets;
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_style.openObject(OdDb::kForRead));
  if (!style) {
    return offsets;
  }
  for (int i = 0; i < style->numElements(); ++i) {
    double offset = 0.0;
    OdCmColor color;
    OdDbObjectId linetype;
    style->getElementAt(i, offset, color, linetype);
    offsets.push_back(offset);
  }
  if (offsets.empty()) {
    return offsets;
  }
  double shift = 0.0;
  if (m_justification == Mline::kTop) {
    shift = *std::max_element(offsets.begin(), offsets.end());
  } else if (m_justification == Mline::kBottom) {
    shift = *std::min_element(offsets.begin(), offsets.end());
  }
  for (double& offset : offsets) {
    offset = (offset - shift) * m_scale;
  }
  return offsets;
}

// Per element: the distance along the miter from the vertex to the element line (an element at offset
// d from the axis meets the miter at d / cos of the miter's angle to the segment's normal) and the
// distance along the segment to the element's start (0: the element starts at the miter). No area-fill
// breaks.
void OdDbMline::setDefaultParameters(std::size_t index, const std::vector<double>& offsets) {
  Vertex& v = m_vertices[index];
  const OdGeVector3d segmentNormal = m_normal.crossProduct(v.axis).normal();
  double cosine = v.miter.dotProduct(segmentNormal);
  if (std::fabs(cosine) < OdGeTolerances::kDefault) {
    cosine = 1.0;  // a segment turning straight back: keep the plain offset
  }
  v.params.resize(0);
  for (double offset : offsets) {
    OdMLSegment segment;
    segment.m_SegParams.append(offset / cosine);
    segment.m_SegParams.append(0.0);
    v.params.append(segment);
  }
}

// Segment direction of vertex i: towards the next vertex (the last one keeps its predecessor's, or
// wraps when closed). Miter: the bisector of the incoming and outgoing directions, turned a quarter
// to the left about the normal.
void OdDbMline::recomputeDirections() {
  const std::size_t n = m_vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t next = (i + 1) % n;
    OdGeVector3d axis = (i + 1 < n || m_closed) && n > 1
                            ? m_vertices[next].point - m_vertices[i].point
                            : (n > 1 ? m_vertices[i].point - m_vertices[i - 1].point : OdGeVector3d::kXAxis);
    m_vertices[i].axis = axis.isZeroLength() ? OdGeVector3d::kXAxis : axis.normal();
  }
  for (std::size_t i = 0; i < n; ++i) {
    const bool hasPrevious = i > 0 || (m_closed && n > 2);
    const OdGeVector3d incoming = hasPrevious ? m_vertices[(i + n - 1) % n].axis : m_vertices[i].axis;
    OdGeVector3d bisector = incoming + m_vertices[i].axis;
    if (bisector.isZeroLength()) {
      bisector = m_vertices[i].axis;
    }
    m_vertices[i].miter = m_normal.crossProduct(bisector.normal()).normal();
  }
}

OdResult OdDbMline::getGeomExtents(OdGeExtents3d& extents) const {
  if (m_vertices.empty()) {
    return eNotApplicable;
  }
  // The vertices and, where the parameters give them, the element lines' points on each miter.
  extents = OdGeExtents3d();
  for (const Vertex& v : m_vertices) {
    extents.addPoint(v.point);
    for (const OdMLSegment& segment : v.params) {
      if (!segment.m_SegParams.isEmpty()) {
        const OdGePoint3d onElement = v.point + v.miter * segment.m_SegParams[0];
        if (isFinite(onElement)) {
          extents.addPoint(onElement);
        }
      }
    }
  }
  return eOk;
}

OdResult OdDbMline::transformBy(const OdGeMatrix3d& matrix) {
  const PlanarImage image = planarImage(matrix, m_normal, ocsDirection(m_normal, 0.0));
  if (!image.valid || !isConformal(image)) {
    return eNotApplicable;
  }
  const double factor = image.x.length();
  std::vector<Vertex> moved = m_vertices;
  for (Vertex& v : moved) {
    v.point = matrix * v.point;
    if (!isFinite(v.point)) {
      return eNotApplicable;
    }
    // Segment and fill parameters are lengths along the miter and the segment: they scale too.
    for (OdMLSegment& segment : v.params) {
      for (double& value : segment.m_SegParams) {
        value *= factor;
      }
      for (double& value : segment.m_AreaFillParams) {
        value *= factor;
      }
    }
  }
  m_vertices = std::move(moved);
  m_scale *= factor;
  m_normal = image.normal;
  recomputeDirections();
  return eOk;
}

OdResult OdDbMline::explode(OdRxObjectPtrArray& parts) const {
  KIT_FAULT_POINT("OdDbEntity::explode");
  const int n = numVertices();
  std::vector<OdDbEntityPtr> made;
  auto addLine = [&made](const OdGePoint3d& from, const OdGePoint3d& to) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    made.push_back(OdDbEntityPtr(line));
  };
  // Elements every vertex has parameters for.
  std::size_t elements = n > 0 ? std::numeric_limits<std::size_t>::max() : 0;
  std::vector<OdMLSegmentArray> params(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) {
    getParametersAt(i, params[std::size_t(i)]);
    elements = std::min<std::size_t>(elements, params[std::size_t(i)].length());
  }
  auto elementPoint = [&](int vertex, std::size_t element) {
    const OdGeDoubleArray& segParams = params[std::size_t(vertex)][unsigned(element)].m_SegParams;
    const double along = segParams.isEmpty() ? 0.0 : segParams[0];
    return vertexAt(vertex) + miterAt(vertex) * along;
  };
  const int segments = n < 2 ? 0 : (m_closed ? n : n - 1);
  for (std::size_t e = 0; e < elements; ++e) {
    for (int i = 0; i < segments; ++i) {
      addLine(elementPoint(i, e), elementPoint((i + 1) % n, e));
    }
  }
  // Square caps of an open multiline join its outermost elements.
  if (!m_closed && n >= 2 && elements >= 2) {
    OdDbMlineStylePtr mlineStyle = OdDbMlineStyle::cast(m_style.openObject(OdDb::kForRead, true));
    auto cap = [&](int vertex) {
      std::size_t low = 0;
      std::size_t high = 0;
      auto offset = [&](std::size_t e) {
        const OdGeDoubleArray& segParams = params[std::size_t(vertex)][unsigned(e)].m_SegParams;
        return segParams.isEmpty() ? 0.0 : segParams[0];
      };
      for (std::size_t e = 1; e < elements; ++e) {
        low = offset(e) < offset(low) ? e : low;
        high = offset(e) > offset(high) ? e : high;
      }
      addLine(elementPoint(vertex, high), elementPoint(vertex, low));
    };
    if (mlineStyle && mlineStyle->startSquareCap() && !m_noStartCaps) {
      cap(0);
    }
    if (mlineStyle && mlineStyle->endSquareCap() && !m_noEndCaps) {
      cap(n - 1);
    }
  }
  for (const OdDbEntityPtr& part : made) {
    part->copyPropertiesFrom(*this);
    parts.append(OdRxObjectPtr(part));
  }
  return eOk;
}
