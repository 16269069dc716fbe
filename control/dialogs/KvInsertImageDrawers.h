// The rubber bands of the insert-image command's prompts: the picture's outline at the cursor while
// the insertion point is picked, scaled by the cursor's distance from the insertion point while the
// scale is picked, and turned towards the cursor while the angle is picked. Each draws the four sides
// of the outline in colour 7; none of them adds anything to a drawing.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/editor/KcEdJigGraphData.h"

#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

//! The width x height outline with its lower-left corner at the cursor.
class TARVO52_API KvInsertImageGetPostion : public KcEdGetPointWorldDraw {
 public:
  KvInsertImageGetPostion(double width, double height) : m_width(width), m_height(height) {}
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;

 private:
  double m_width;
  double m_height;
};

//! The outline at the insertion point, scaled by the cursor's distance from it over the base length
//! (at most 100000). A cursor on the insertion point keeps the scale it had.
class TARVO52_API KvInsertImageGetScale : public KcEdGetPointWorldDraw {
 public:
  KvInsertImageGetScale(double width, double height, double baseLength, const KcGePoint3d& base)
      : m_width(width), m_height(height), m_baseLength(baseLength), m_base(base) {}
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;
  //! The scale of the last cursor position (1 before the first).
  double Scale() const { return m_scale; }
  //! Follows a cursor at `distance` from the insertion point: the new scale, or the kept one when
  //! the distance gives 0.
  double Follow(double distance);

 private:
  double m_width;
  double m_height;
  double m_baseLength;
  KcGePoint3d m_base;
  double m_scale = 1;
};

//! The scaled outline at the insertion point, turned counter-clockwise about Z by the angle from the
//! X axis to the cursor.
class TARVO52_API KvInsertImageGetAngle : public KcEdGetPointWorldDraw {
 public:
  KvInsertImageGetAngle(double width, double height, double scale, const KcGePoint3d& base)
      : m_width(width), m_height(height), m_scale(scale), m_base(base) {}
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override;
  //! Radians in [0, 2pi) of the last cursor position (0 before the first).
  double Angle() const { return m_angle; }

 private:
  double m_width;
  double m_height;
  double m_scale;
  KcGePoint3d m_base;
  double m_angle = 0;
};
