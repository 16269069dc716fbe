// Cutting a drawing to a window: the part of the current space inside an axis-parallel window written
// to a file of its own, a DWG drawing or (by the extension "pdf", any case) a PDF sheet, while the
// open drawing stays as it was. The cut clips the entities to the window (WindowClipping), adds the
// pieces, erases everything else and the other layouts ("Layout1" and "Layout2" only emptied), writes
// the file, and a guard then undoes every change on every path (exceptions too), PDMODE included. A
// clipping error fails the cut before anything is written.
//
// Functions (group "SampleShowcase"):
// - Showcase_CutDwg (x1, y1, x2, y2, path; paper height 2970, width 2100, monochrome (1 on), title
//   text, purge (non-zero on), colour policy): the window in either corner order.
// - PzqdFun_CutDWG (two corner points, path): the corners in either order (A4 paper, no options).
// - Showcase_FrameCut (folder; kind 1 = PDF, else DWG): every title-block sheet into the folder, named
//   after its drawing number made a plain file name; true when at least one sheet was written.
#pragma once

#include "afx/core/afxstr.h"

class KcGePoint3d;
class KvResbuf;

namespace Showcase {

//! The options of one cut; the paper sizes, the title text and the colour policy serve PDF only, the
//! purge of unused block records DWG only.
struct CutOptions {
  bool monochrome = false;
  const XCHAR* text = nullptr;
  bool purge = false;
  double paperHeight = 297;
  double paperWidth = 210;
  const XCHAR* colorPolicy = nullptr;
};

//! Writes the window (lower-left, upper-right) of the current space to `path`: true when written.
bool CutDwgByWindow(const CString& path, const CutOptions& options, const KcGePoint3d& lowerLeft,
                    const KcGePoint3d& upperRight);
//! `name` as one plain file name: path separators, drive colons, wildcard and other characters no
//! file name may hold become "_", as does a name of only dots.
CString PlainFileName(const CString& name);

bool CutDwg(KvResbuf* arguments, KvResbuf* result);
bool PzqdFunCutDWG(KvResbuf* arguments, KvResbuf* result);
bool FrameCut(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
