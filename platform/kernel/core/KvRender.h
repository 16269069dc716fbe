// Rendering of graph units: off-screen device contexts (KvBmpDC, KvDIBSectionDC) and GraphUnitDraw, the
// painter of unit chains in view pixels (normal, XOR, blink) and on printer pages. Windows paints with
// GDI; the native build paints through the class layer's raster canvas.
#pragma once

#include "kernel/core/KvKernelExport.h"
#include "kernel/core/SpaceData.h"

#include "afx/core/afxdc.h"
#include "geometry/KcGeMatrix2d.h"

#include <cstdint>
#include <memory>
#include <vector>

class KvViewData;

//! A memory device context of a given size (pixels keep what was drawn until the next Create).
class KVKERNEL52_API KvBmpDC {
 public:
  KvBmpDC();
  ~KvBmpDC();
  KvBmpDC(const KvBmpDC&) = delete;
  KvBmpDC& operator=(const KvBmpDC&) = delete;

  //! A new surface of w x h pixels compatible with `compatible` (may be null); false for sizes outside
  //! 1..16384 (the DC is then empty).
  bool Create(int w, int h, CDC* compatible);
  //! Null while nothing was created.
  CDC* GetDC() const;
  int GetWidth() const;
  int GetHeight() const;
  //! Copies the whole surface to (x, y) of `dc`.
  bool CopyToDc(CDC* dc, int x, int y) const;

 private:
  class Imp;
  std::unique_ptr<Imp> m_imp;
};

//! A 32-bit pixel buffer with a device context: BGRA bytes, top-down, Width() * 4 bytes per row.
class KVKERNEL52_API KvDIBSectionDC {
 public:
  KvDIBSectionDC();
  ~KvDIBSectionDC();
  KvDIBSectionDC(const KvDIBSectionDC&) = delete;
  KvDIBSectionDC& operator=(const KvDIBSectionDC&) = delete;

  //! A buffer of w x h black pixels; false for sizes outside 1..16384.
  bool Create(int w, int h);
  CDC* GetDC() const;
  //! Null while nothing was created.
  unsigned char* Data() const;
  int Width() const;
  int Height() const;
  //! The colour of pixel (x, y); CLR_INVALID outside.
  COLORREF Pixel(int x, int y) const;
  bool CopyToDc(CDC* dc, int x, int y) const;

 private:
  class Imp;
  std::unique_ptr<Imp> m_imp;
};

//! Paints the chains of a display's units. Heads may be null (skipped); each is walked through m_pNext.
class KVKERNEL52_API GraphUnitDraw {
 public:
  GraphUnitDraw(const std::vector<SpaceData::stuGraphUnit*>& heads, KvViewData* view);

  //! Strokes with the property colour, lineweight (when widths are shown), brightness and layer state;
  //! fills, texts, owner-drawn units. dashed: strokes with a dashed pen; bold: one pixel wider;
  //! outlinesOnly: fills as outlines.
  void NormalCDCDraw(CDC* dc, bool dashed, int reserved, bool bold, bool outlinesOnly);
  //! Inverts what lies under the units (drawing twice restores the pixels); style 1 dashed, 0 solid.
  void XorDraw(CDC* dc, int style, int reserved);
  //! Paints on a page: `toPage` maps drawing units to page pixels from the lower-left, y up; device y
  //! is flipped with the DC's height. Pens: lineweight (1/100 mm) x pxPerMm / 100 x lwFactor x the
  //! print width factor when showLw (at least one pixel); light colours of the background class turn
  //! black on the white paper; colours then go through the print colour map, then black and white when
  //! that switch is on. Non-plottable layers (unless SetPrintsEveryLayer), temporary and pick-only units
  //! skip.
  void PrintDraw(double lwFactor, const KcGeMatrix2d& toPage, double pxPerUnit, double pxPerMm, CDC* dc, int reserved1,
                 int reserved2, bool showLw);
  //! Paints in the current blink colour and advances the blink colour index.
  void TwinkeDraw(CDC* dc);
  static void RetSetColorIndex();
  //! Renders into a new buffer of the view size over the given background (transparent: alpha 0 for
  //! background pixels).
  bool GetParam(KvDIBSectionDC& out, bool transparent);

  //! Show lineweights with `scale` pixels per 1/100 mm (0: hairlines only). Set by the display.
  void SetShowWidth(bool on, double scale) {
    m_bShowWidth = on;
    m_dWidthScale = scale;
  }
  void SetBackground(COLORREF bk) { m_bk = bk; }
  //! PrintDraw paints the units of layers that are not plottable too (a caller that chose its
  //! entities itself).
  void SetPrintsEveryLayer(bool on) { m_bPrintsEveryLayer = on; }
  //! The heads are the chains filed in `display` (its paint list, or the heads GetDisplayDataAndVirtual
  //! answers for it): a normal paint then looks through the units for owner-drawn fills only while the
  //! display holds one. Without it (null) every paint looks.
  void SetFiledIn(KvDisplay* display) { m_pFiledIn = display; }
  //! NormalCDCDraw paints the w x h pixels of the view from (x, y) onto a surface of that size, as a
  //! painting of the whole view would paint them (model space: the contents of viewports, cut at
  //! their outlines, are painted for the whole view only).
  void SetViewPart(int x, int y, int w, int h) {
    m_part[0] = x;
    m_part[1] = y;
    m_part[2] = w;
    m_part[3] = h;
  }

 private:
  enum Mode { kNormal, kXor, kPrint, kBlink };
  struct Map {
    double a, b, c, d, e, f;  // vx = a x + b y + c; vy = d x + e y + f
  };
  struct Clip;
  //! What one painting pass over unit chains does: with a clip, only what lies inside its ring (pixels,
  //! non-zero winding) is painted; depth counts the viewports the chains lie in.
  struct Pass {
    Mode mode;
    Map map;
    bool dashed;
    int extraWidth;
    bool outlinesOnly;
    COLORREF fixed;
    double lwPx;
    const Clip* clip;
    int depth;
    //! The size of the surface in pixels from (0, 0) when known (0 otherwise): strokes are then
    //! gathered per pen and what lies off it is left out.
    int surfaceW, surfaceH;
    //! The view pixel at the surface's (0, 0).
    int originX, originY;
  };
  class ChainPainter;
  void Paint(CDC* dc, Mode mode, const Map& map, bool dashed, int extraWidth, bool outlinesOnly, COLORREF fixed,
             double lwPx);
  Map ViewMap() const;

  std::vector<SpaceData::stuGraphUnit*> m_heads;
  KvViewData* m_pView;
  KvDisplay* m_pFiledIn = nullptr;
  bool m_bShowWidth = false;
  bool m_bPrintsEveryLayer = false;
  double m_dWidthScale = 0.0;
  COLORREF m_bk = 0;
  //! x, y, w, h of SetViewPart; w = 0: the whole view.
  int m_part[4] = {0, 0, 0, 0};
};

namespace KvRenderUtil {
//! The colour a unit is painted with (by-reference colour, brightness) as COLORREF; false when its layer
//! is off or it is hidden.
KVKERNEL52_API bool UnitColour(const SpaceData::stuGraphUnit& unit, COLORREF& colour);
//! Fills (0, 0)-(w, h) from `from` to `to`: mode 1 row by row top to bottom, 2 column by column left to
//! right (each channel interpolated linearly, the first row or column `from`, the last `to`); any other
//! mode fills plainly with `from`.
KVKERNEL52_API void FillGradient(CDC* dc, int w, int h, COLORREF from, COLORREF to, int mode);
//! The map from the drawing units of a viewport unit's inner display onto the sheet: the inner view's
//! pixels (w x h) are scaled uniformly by the frame's width / w about the frame's centre, which takes
//! the view's middle. False without an inner display or with a degenerate frame or view.
KVKERNEL52_API bool ViewPortContentMap(const SpaceData::stuViewPortUnit& unit, KcGeMatrix2d& toSheet);
//! The outline a viewport unit's contents are cut at, in sheet units: its boundary when that has three
//! points or more, else the frame rectangle (counter-clockwise from the lower-left).
KVKERNEL52_API std::vector<KcGePoint2d> ViewPortOutline(const SpaceData::stuViewPortUnit& unit);
}  // namespace KvRenderUtil
