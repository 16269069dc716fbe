// [MLINE]: vertices in WCS with their segment and miter directions and, per style element, the
// segment and area-fill parameters.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGeArrays.h"

#include <vector>

struct OdMLSegment {
  OdGeDoubleArray m_SegParams;
  OdGeDoubleArray m_AreaFillParams;
};
inline bool operator==(const OdMLSegment& a, const OdMLSegment& b) {
  return a.m_SegParams == b.m_SegParams && a.m_AreaFillParams == b.m_AreaFillParams;
}
using OdMLSegmentArray = OdArray<OdMLSegment>;

namespace Mline {
enum MlineJustification : int { kTop = 0, kZero = 1, kBottom = 2 };
}

class KVKITDB_API OdDbMline : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbMline)
  KIT_RX_DECLARE_CREATE(OdDbMline)

 public:
  ~OdDbMline() override;
  OdDbObjectId style() const noexcept { return m_style; }
  void setStyle(OdDbObjectId style) noexcept { m_style = style; }
  Mline::MlineJustification justification() const noexcept { return m_justification; }
  void setJustification(Mline::MlineJustification j) noexcept {
    m_justification = j >= Mline::kTop && j <= Mline::kBottom ? j : Mline::kTop;
  }
  double scale() const noexcept { return m_scale; }
  void setScale(double scale);
  bool closedMline() const noexcept { return m_closed; }
  void setClosedMline(bool closed) noexcept { m_closed = closed; }
  bool supressStartCaps() const noexcept { return m_noStartCaps; }
  void setSupressStartCaps(bool value) noexcept { m_noStartCaps = value; }
  bool supressEndCaps() const noexcept { return m_noEndCaps; }
  void setSupressEndCaps(bool value) noexcept { m_noEndCaps = value; }
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  int numVertices() const noexcept { return int(m_vertices.size()); }
  //! Index out of range throws OdError(eInvalidIndex) in the vertex accessors.
  OdGePoint3d vertexAt(int index) const;
  OdGeVector3d axisAt(int index) const;
  OdGeVector3d miterAt(int index) const;
  //! Appends a vertex and recomputes the segment directions and the miters (bisectors). With a style
  //! holding elements, the new vertex and the vertices whose miter changed get the default parameters
  //! (per element: the distance along the miter to the element line for the justification and scale,
  //! then 0); without one, the new vertex gets one empty entry per element of the previous vertex.
  void appendSeg(const OdGePoint3d& point);
  void getParametersAt(int index, OdMLSegmentArray& params) const;
  void setParametersAt(int index, const OdMLSegmentArray& params);

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;
  //! For each element, one line per segment between the element's points (the vertex moved along its
  //! miter by the element's first segment parameter; a closed multiline also joins the last vertex to
  //! the first); then, for an open multiline whose style asks for square caps (and that does not
  //! suppress them), a line across the outermost elements at the start and at the end. Parts take the
  //! multiline's properties.
  OdResult explode(OdRxObjectPtrArray& parts) const override;

 protected:
  OdDbMline();

 private:
  struct Vertex {
    OdGePoint3d point;
    OdGeVector3d axis;
    OdGeVector3d miter;
    OdMLSegmentArray params;
  };
  void recomputeDirections();
  std::vector<double> elementOffsets() const;
  void setDefaultParameters(std::size_t index, const std::vector<double>& offsets);
  const Vertex& vertex(int index) const;

  OdDbObjectId m_style;
  Mline::MlineJustification m_justification = Mline::kTop;
  double m_scale = 1.0;
  bool m_closed = false;
  bool m_noStartCaps = false;
  bool m_noEndCaps = false;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  std::vector<Vertex> m_vertices;
};

using OdDbMlinePtr = OdSmartPtr<OdDbMline>;
