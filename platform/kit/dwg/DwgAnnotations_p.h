// The DWG fields of the multiline, beside its DXF description (DxfAnnotations_p.h): its record's values in
// the order the object's data stores them. The reader and the writer follow these rows and convert through
// the class's `apply` and `capture`; the style is a handle of the object.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfAnnotations_p.h"

#include <algorithm>
#include <cstdint>

namespace kitdwg {

using DwgMlineData = kitdxf::DxfMline::Data;

//! The element count (a raw char: the most parameter lists a vertex has), the vertex count (a short) and
//! each vertex: its point, its segment's direction and its miter (read, not kept), then for each element
//! the parameters along the miter and those of the area fill (a short count, then each).
inline void readDwgMlineVertices(BitReader& b, DwgMlineData& d) {
  d.elements = b.readRC();
  const int count = b.readBS();
  if (count < 0 || std::size_t(count) * 9 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  d.vertices.resize(static_cast<std::size_t>(count));
  for (DwgMlineData::Vertex& v : d.vertices) {
    v.point = dwgPointOf(b.read3BD());
    v.axis = dwgVectorOf(b.read3BD());
    v.miter = dwgVectorOf(b.read3BD());
    for (int e = 0; e < d.elements; ++e) {
      OdMLSegment segment;
      for (OdGeDoubleArray* list : {&segment.m_SegParams, &segment.m_AreaFillParams}) {
        const int n = b.readBS();
        if (n < 0 || std::size_t(n) * 2 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
        for (int k = 0; k < n; ++k) list->append(b.readBD());
      }
      v.params.append(segment);
    }
  }
}
inline void writeDwgMlineVertices(BitWriter& b, const DwgMlineData& d) {
  std::size_t elements = 0;
  for (const DwgMlineData::Vertex& v : d.vertices) elements = std::max<std::size_t>(elements, v.params.size());
  b.writeRC(static_cast<std::uint8_t>(elements));
  b.writeBS(static_cast<std::int16_t>(d.vertices.size()));
  const OdMLSegment none;
  for (const DwgMlineData::Vertex& v : d.vertices) {
    b.write3BD(dwgPoint3(v.point));
    b.write3BD(dwgPoint3(v.axis));
    b.write3BD(dwgPoint3(v.miter));
    for (std::size_t e = 0; e < elements; ++e) {
      const OdMLSegment& s = e < v.params.size() ? v.params[static_cast<unsigned>(e)] : none;
      for (const OdGeDoubleArray* list : {&s.m_SegParams, &s.m_AreaFillParams}) {
        b.writeBS(static_cast<std::int16_t>(list->size()));
        for (double p : *list) b.writeBD(p);
      }
    }
  }
}

//! The base point is the first vertex (written, not kept).
inline constexpr DwgField<DwgMlineData> kDwgMlineFields[] = {
    dwgReal(DwgKind::BD, &DwgMlineData::scale),
    dwgInt(DwgKind::RC, &DwgMlineData::justification),
    dwgPoint(DwgKind::Point3BD, &DwgMlineData::start),
    dwgVector(DwgKind::Vector3BD, &DwgMlineData::normal),
    dwgInt(DwgKind::BS, &DwgMlineData::flags),
    dwgPacked<DwgMlineData>(&readDwgMlineVertices, &writeDwgMlineVertices),
};

}  // namespace kitdwg
