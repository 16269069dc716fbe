// OdDbSpatialFilter: the clip boundary of a block reference ("ACAD_FILTER" → "SPATIAL" in the
// reference's extension dictionary).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObject.h"
#include "kit/OdGeArrays.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

//! The definition of a spatial filter: boundary points in clip space and the frames around it.
struct OdDbSpatialFilterDefinition {
  OdGePoint2dArray points;
  OdGeVector3d normal{0.0, 0.0, 1.0};
  OdGePoint3d origin;
  bool frontClipOn = false;
  double frontClip = 0.0;
  bool backClipOn = false;
  double backClip = 0.0;
  bool enabled = true;
  OdGeMatrix3d clipSpaceToWcs;
  OdGeMatrix3d inverseBlockXform;
};

class KVKITDB_API OdDbSpatialFilter : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbSpatialFilter)
  KIT_RX_DECLARE_CREATE(OdDbSpatialFilter)

 public:
  ~OdDbSpatialFilter() override;

  void getDefinition(OdDbSpatialFilterDefinition& definition) const { definition = m_definition; }
  //! Refuses (OdError(eInvalidInput), nothing stored) fewer than 2 points, a non-finite point or clip
  //! distance, and a zero normal; the normal is stored normalised.
  void setDefinition(const OdDbSpatialFilterDefinition& definition);
  bool isInverted() const noexcept { return m_inverted; }
  void setInverted(bool inverted) noexcept { m_inverted = inverted; }

 protected:
  OdDbSpatialFilter();

 private:
  OdDbSpatialFilterDefinition m_definition;
  bool m_inverted = false;
};

using OdDbSpatialFilterPtr = OdSmartPtr<OdDbSpatialFilter>;
