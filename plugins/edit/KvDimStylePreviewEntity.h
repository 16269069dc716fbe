// CDimStylePrvviewEntity: the picture the dimension-style manager and the style sheet's pages show of a
// style. A fixed outline (a closed polyline with a rounded corner) and a circle, scaled by the style's
// text height times its overall scale, with five dimensions of the style around them: horizontal above
// the top edge, vertical left of the left edge, aligned along the slanted edge, a radius on the circle
// and the angle at the lower right corner. The dimensions are built anew at each drawing and drawn with
// the database the entity was made on (a scratch database), so they never reach the drawing.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectId.h"

#include <memory>
#include <vector>

class KcDbDatabase;

class KVEDIT52_API CDimStylePrvviewEntity : public KcDbEntity {
 public:
  //! The outline and the circle at unit size; `database` (not owned) takes the dimensions' blocks.
  explicit CDimStylePrvviewEntity(KcDbDatabase* database);
  ~CDimStylePrvviewEntity() override;
  CDimStylePrvviewEntity(const CDimStylePrvviewEntity&) = delete;
  CDimStylePrvviewEntity& operator=(const CDimStylePrvviewEntity&) = delete;

  //! Takes the style and scales the outline and the circle about the origin by DIMTXT x DIMSCALE (each
  //! 1 when the record does not open or when within 1e-10 of zero). Meant to be called once.
  void setPreviewStyle(const KcDbObjectId& style);

  //! The outline, the circle, then the five dimensions; true.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The outline's and the circle's extents, each corner moved outwards along the diagonal by 2.5 x
  //! DIMTXT x DIMSCALE, so that the dimensions around them stay inside.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;

  //! The five dimensions that worldDraw draws, on `layer`, in the order described above.
  std::vector<std::unique_ptr<KcDbDimension>> makeDimensions(const KcDbObjectId& layer) const;

  const KcDbPolyline& outline() const { return m_outline; }
  const KcDbCircle& circle() const { return m_circle; }
  double textHeightFactor() const { return m_textHeight; }
  double overallScale() const { return m_scale; }

 private:
  KcGePoint3d vertex(unsigned int index) const;
  //! The midpoint of edge a-b moved by `distance` to its left.
  KcGePoint3d offsetPoint(unsigned int a, unsigned int b, double distance) const;

  KcDbObjectId m_style;
  KcDbPolyline m_outline;
  KcDbCircle m_circle;
  double m_textHeight = 1.0;
  double m_scale = 1.0;
  KcDbDatabase* m_database;
};
