// LinearLayout: the pieces of a rotated or aligned dimension in the frame of its dimension line
// (u along the line from the first extension line origin, v across it), as the linear geometry
// decides them and the emission turns them into the block's entities.
#pragma once

#include "geometry/KcGePoint3d.h"

#include <string>

struct LinearLayout {
  //! 0-1 the first extension line (near end, far end), 2-3 the second.
  KcGePoint3d extPoints[4];
  //! 0-1 first dimension line segment, 2-3 second, 4-5 inner line, 6-7 first extra segment,
  //! 8-9 second extra segment (a leader landing).
  KcGePoint3d linePoints[10];
  //! 0 the tip of the second arrowhead, 1 of the first.
  KcGePoint3d arrowTips[2];
  //! The text box corners: top left, top right, bottom left, bottom right.
  KcGePoint3d textCorners[4];
  //! The text measured at rotation 0 (each size including twice the gap).
  double boxWidth = 0.0;
  double boxHeight = 0.0;
  KcGePoint3d textPlace;
  int noDimLine = 0;
  int splitLine = 1;
  int innerLine = 0;
  int extraLine1 = 0;
  int extraLine2 = 0;
  int offsetLeader = 0;
  int arrowsInside = 1;
  //! The text lies between the extension lines.
  int textInside = 1;
  double textAngle = 0.0;
  std::wstring text;
};
