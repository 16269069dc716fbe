// Texts in outline fonts: TrueType texts in their typeface, whose em is the text height, and texts the
// shape fonts cannot draw, in the substitute face, whose capitals stand as tall as the text, as a shape
// font's characters do. Both keep the box and placement of shape-font texts.
#pragma once

#include "kernel/fonts/KvTextPlace_p.h"

#include "afx/core/afx.h"
#include "geometry/KcGePoint2d.h"

#include <vector>

//! The outline face of a text: a typeface, or none for the substitute face.
struct KvOutlineTextFace {
  CString typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchFamily = 0;
};

//! The text's advance width at `height` and width factor `wf`; false when the machine has no face for it.
bool KvOutlineTextWidth(const CString& text, const KvOutlineTextFace& face, double height, double wf, double& width);

//! The text's filled contours in drawing units (a start point, then cubic pieces of three points),
//! placed over its box (0, 0)-(width, height) as `place` says; false when there is nothing to draw.
bool KvOutlineTextContours(const CString& text, const KvOutlineTextFace& face, double height, double wf,
                           const KvTextPlacement& place, std::vector<std::vector<KcGePoint2d>>& contours);

//! True when the shape fonts cannot draw the text (see KvShxFilesManageImp::CanDraw).
bool KvShapeFontsLack(const CString& text, long fontId, long bigId);
