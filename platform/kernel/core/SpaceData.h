// Graph units: the records that entities draw into. Every unit starts with the common header
// stuGraphUnit; the kind (bits 0xFF00 of m_nFlag) names the payload record that follows it.
// Units live in pages of the builder's unit store with the contexts they share; a page is freed with
// its last unit, so units may outlive the builder that made them.
#pragma once

#include "kernel/core/KvGraphRecords.h"
#include "kernel/core/KvKernelExport.h"

#include "afx/core/afxwintypes.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class KvDisplay;
class COleDocument;
class COleClientItem;
namespace Gdiplus {
class Image;
}
namespace ODDRAWING {
struct stuODDrawingEntityGLExchangeData;
}

typedef int (*KvOwnerDrawFun)(HDC, int x, int y, int w, int h, int, int, int drawKind, HBRUSH, int outline, int picture,
                              int, void* rec);
typedef bool (*KvOwnerReleaseFun)(void* rec);

namespace SpaceData {

enum GraphUnitKind : uint32_t {
  kKindMask = 0xFF00,
  kOutlineUnit = 0x2100,
  kSolidFillUnit = 0x2200,
  kPatternFillUnit = 0x2300,
  kStrokeUnit = 0x2400,
  kWidePolylineUnit = 0x2500,
  kShapeTextUnit = 0x2600,
  kImageUnit = 0x2800,
  kOleUnit = 0x2900,
  kOwnerDrawUnit = 0x2A00,
  kViewPortUnit = 0x2B00,
  kPermanentGripUnit = 0x2C00,
  kShellUnit = 0x2D00,
  kExchangeUnit = 0x2E00,
  kPickLineUnit = 0x3000,
  kTempLinesUnit = 0x3100,
};

enum GraphUnitFlag : uint32_t {
  kVirtual = 0x01,
  kPickOnly = 0x02,
  kTemporary = 0x04,
  kClipped = 0x08,
  kHighlighted = 0x10,
  //! Set by a display's builder on a filed unit it linked to the unit filed just before it (the
  //! previous unit of the entity's chain).
  kChained = 0x10000,
};

//! Stroke flags (ours): the pattern restarts at each vertex; the run is a dispersed curve; the unit is
//! painted with its context's pattern. A line (a run of two points) may keep no points of its own: its
//! ends are corners of its extents, and two bits tell which (kLineInExtents; the start takes max x, max y).
enum StrokeFlag : uint32_t {
  kPerSegmentPattern = 0x20,
  kCurveRun = 0x40,
  kDashed = 0x80,
  kLineInExtents = 0x20000,
  kLineStartMaxX = 0x40000,
  kLineStartMaxY = 0x80000,
};

//! A filed unit's property was replaced: the display's index no longer trusts the layers it noted.
//! Null is ignored.
KVKERNEL52_API void NotePropertyChanged(KvDisplay* display);

//! What every unit an entity draws with one display record shares: the entity, its sub-entity path,
//! property, draw class, draw-order key, clip, owning display and the record's pattern. It lives in the
//! page of its units and goes with the page; a builder makes a new one when the entity, the record's
//! values or the page change, so it is never shared between entities.
struct stuGraphUnitContext {
  int64_t m_nEntityId = 0;
  const Kv::stuLineGraphProperty* m_pProp = nullptr;
  KvClipPoints* m_pClip = nullptr;
  KvDisplay* m_pSpace = nullptr;
  int32_t m_nDrawClass = 0x20000;
  uint32_t m_nDrawOrderHigh = 0;
  uint32_t m_nDrawOrderLow = 0;
  //! Sub-entity path: the entity first, then the block references from the inside out.
  int32_t m_nPathCount = 0;
  const int64_t* m_pPath = nullptr;
  //! The record's simple pattern (m_nDash pieces) or complex pattern (owned), or neither.
  int32_t m_nDash = 0;
  const double* m_pDash = nullptr;
  std::vector<Kv::stuComplexLineTypeUnit>* m_pComplex = nullptr;
};

//! The common header of every unit. The values an entity's units share sit in the context; setting
//! the property replaces it for every unit of the entity drawn with the same record.
struct stuGraphUnit {
  uint32_t m_nFlag = 0;
  //! Private to the unit store: the unit's distance from the start of its page.
  uint32_t m_nStoreOffset = 0;
  stuGraphUnit* m_pNext = nullptr;
  //! The id the unit is filed under (the entity's own or the enclosing block reference's).
  int64_t m_nOldId = 0;
  stuGraphUnitContext* m_pContext = nullptr;
  //! min x, min y, max x, max y in drawing units.
  double m_ext[4] = {0, 0, 0, 0};
  //! Private to the display's spatial index: the unit's slot while it is filed in a display.
  uint32_t m_nSpaceSlot = 0;

  stuGraphUnit() = default;
  stuGraphUnit(uint32_t flag, uint32_t storeOffset, int64_t oldId, stuGraphUnitContext* context, const double ext[4])
      : m_nFlag(flag),
        m_nStoreOffset(storeOffset),
        m_nOldId(oldId),
        m_pContext(context),
        m_ext{ext[0], ext[1], ext[2], ext[3]} {}

  uint32_t Kind() const { return m_nFlag & kKindMask; }
  int64_t EntityId() const { return m_pContext->m_nEntityId; }
  int32_t PathCount() const { return m_pContext->m_nPathCount; }
  const int64_t* Path() const { return m_pContext->m_pPath; }
  const Kv::stuLineGraphProperty* Prop() const { return m_pContext->m_pProp; }
  void SetProp(const Kv::stuLineGraphProperty* prop) {
    m_pContext->m_pProp = prop;
    NotePropertyChanged(m_pContext->m_pSpace);
  }
  int32_t DrawClass() const { return m_pContext->m_nDrawClass; }
  uint32_t DrawOrderHigh() const { return m_pContext->m_nDrawOrderHigh; }
  uint32_t DrawOrderLow() const { return m_pContext->m_nDrawOrderLow; }
  KvClipPoints* Clip() const { return m_pContext->m_pClip; }
  KvDisplay* Space() const { return m_pContext->m_pSpace; }
};

//! 0x2400, 0x3000, 0x3100: one node, an arc or a point run, stored right after the record. A line
//! drawn by the builder keeps its two points in its extents (kLineInExtents): 72 bytes in all, where a
//! run of two stored points takes 104. Read a run's points through Points().
struct stuStrokeUnit : stuGraphUnit {
  enum NodeKind : int32_t { kRun = 0, kArc = 1 };
  //! Node kind and point count share one word, so that a line is no larger than the header and it.
  int32_t m_nNodeKind : 2 = kRun;
  int32_t m_nPoints : 30 = 0;

  stuStrokeUnit() = default;
  stuStrokeUnit(uint32_t flag, uint32_t storeOffset, int64_t oldId, stuGraphUnitContext* context, const double ext[4],
                int32_t nodeKind, int32_t nPoints)
      : stuGraphUnit(flag, storeOffset, oldId, context, ext), m_nNodeKind(nodeKind), m_nPoints(nPoints) {}

  //! Run node: the m_nPoints points; a line kept in its extents writes its two into `line` and
  //! answers that.
  const KcGePoint2d* Points(KcGePoint2d (&line)[2]) const {
    if (!(m_nFlag & kLineInExtents)) {
      return StoredPts();
    }
    // 2 for a start at max x (max y), 0 for one at min: an index, not a branch on the direction.
    const uint32_t ix = (m_nFlag / (kLineStartMaxX / 2)) & 2u, iy = (m_nFlag / (kLineStartMaxY / 2)) & 2u;
    line[0] = KcGePoint2d(m_ext[ix], m_ext[1 + iy]);
    line[1] = KcGePoint2d(m_ext[2 - ix], m_ext[3 - iy]);
    return line;
  }
  //! Run node point `i` (any run, stored or kept in the extents).
  KcGePoint2d Point(int32_t i) const {
    KcGePoint2d line[2];
    return Points(line)[i];
  }
  //! The points stored after the record (none for a line kept in its extents); the builder writes them.
  const KcGePoint2d* StoredPts() const { return reinterpret_cast<const KcGePoint2d*>(this + 1); }
  KcGePoint2d* StoredPts() { return reinterpret_cast<KcGePoint2d*>(this + 1); }
  //! Arc node: centre x, y, radius, start and end angle (counter-clockwise).
  const double* Arc() const { return reinterpret_cast<const double*>(this + 1); }
  double* Arc() { return reinterpret_cast<double*>(this + 1); }
  //! The simple pattern the unit is painted with (none when solid or complex).
  int32_t DashCount() const { return IsDashed() ? m_pContext->m_nDash : 0; }
  const double* Dashes() const { return IsDashed() ? m_pContext->m_pDash : nullptr; }
  //! The complex pattern the unit is painted with, or null.
  const std::vector<Kv::stuComplexLineTypeUnit>* Complex() const {
    return IsDashed() ? m_pContext->m_pComplex : nullptr;
  }

  bool IsDashed() const { return (m_nFlag & kDashed) != 0; }
  bool IsPerSegmentPattern() const { return (m_nFlag & kPerSegmentPattern) != 0; }
  bool IsCurveRun() const { return (m_nFlag & kCurveRun) != 0; }
  bool IsLineInExtents() const { return (m_nFlag & kLineInExtents) != 0; }
};

//! A ring of a fill.
struct stuFillLoop {
  std::vector<KcGePoint2d> pts;
  int32_t islandMark = 0;
};

//! 0x2200.
struct stuSolidFillUnit : stuGraphUnit {
  std::vector<stuFillLoop> m_loops;
  unsigned char m_alpha = 255;
  bool m_bFrame = false;
  bool m_bDrawFrame = false;
  bool m_bPathMode = false;
};

//! 0x2300.
struct stuPatternFillUnit : stuGraphUnit {
  std::vector<Kv::stuLineSeg> m_segs;
  //! The fill's rings and the smallest distance between its pattern lines (drawing units), when the
  //! builder was given them: a pattern whose lines fall closer than one pixel is painted as a solid fill
  //! of the rings.
  std::vector<stuFillLoop> m_rings;
  double m_dSpacing = 0.0;
};

//! 0x2500: filled outline polygons of a wide polyline piece.
struct stuWidePolylineUnit : stuGraphUnit {
  std::vector<std::vector<KcGePoint2d>> m_outlines;
  double m_width = 0.0;
  KcGePoint2d m_start, m_end;
  //! Arc pieces: centre, radius, start and end angle; m_bArc false for straight pieces.
  bool m_bArc = false;
  KcGePoint2d m_centre;
  double m_radius = 0.0, m_startAng = 0.0, m_endAng = 0.0;
};

//! 0x2600: a text or one shape of a shape font, stroked when painted.
struct stuShapeTextUnit : stuGraphUnit {
  bool m_bShape = false;
  KcGePoint2d m_pos;
  CString m_text;
  int32_t m_nShapeNo = 0;
  int32_t m_nHorzMode = 0, m_nVertMode = 0;
  int32_t m_nFontId = 0, m_nBigFontId = 0;
  double m_height = 0.0, m_rotation = 0.0, m_widthFactor = 1.0, m_oblique = 0.0;
  bool m_bUpsideDown = false, m_bBackward = false, m_bVertical = false;
  bool m_bHasMatrix = false;
  KcGeMatrix2d m_matrix;
  //! The length a fit, aligned or centred text is stretched to along its run (0: none), as the
  //! measurement of a text takes it.
  double m_fitLength = 0.0;
  //! Strokes in drawing units (point runs, each run's count in m_strokeRuns), made on first use.
  mutable bool m_bStroked = false;
  mutable std::vector<KcGePoint2d> m_strokePts;
  mutable std::vector<int32_t> m_strokeRuns;
  //! The fonts' version (KvShxFontsVersion) when the strokes could not be made; 0 when they never failed.
  mutable uint32_t m_strokeMissAt = 0;
};

//! 0x2100: glyph outlines of a TrueType text. Each contour is a start point then groups of three
//! (cubic Bézier control points and end), in drawing units; (m_ox, m_oy, m_scale) keep the build
//! view's origin and units per pixel.
struct stuOutlineUnit : stuGraphUnit {
  std::vector<std::vector<KcGePoint2d>> m_contours;
  double m_ox = 0.0, m_oy = 0.0, m_scale = 1.0;
  //! The text the outlines show, with its insertion point, rotation, height and width factor, so that
  //! exported pages can be searched for it.
  CString m_text;
  KcGePoint2d m_pos;
  double m_rotation = 0.0, m_height = 0.0, m_widthFactor = 1.0;
};

//! 0x2800: the image is owned.
struct stuImageUnit : stuGraphUnit {
  KcGePoint2d m_corners[4];
  Gdiplus::Image* m_pImage = nullptr;
  std::vector<KcGePoint2d> m_clip;
};

//! 0x2900: the document is owned (its item goes with it); both are deleted with the unit.
struct stuOleUnit : stuGraphUnit {
  KcGePoint2d m_corners[4];
  COleDocument* m_pDoc = nullptr;
  COleClientItem* m_pItem = nullptr;
};

//! 0x2A00: m_release is called once when the unit is freed.
struct stuOwnerDrawUnit : stuGraphUnit {
  KcGePoint2d m_p1, m_p2;
  void* m_pUser = nullptr;
  KvOwnerDrawFun m_draw = nullptr;
  KvOwnerReleaseFun m_release = nullptr;
  bool m_bFlag1 = false, m_bFlag2 = false;
};

//! An owner-drawn unit without a stroke phase of its own (m_bFlag1 clear): a normal paint calls it
//! first, beneath everything (the fill phase).
inline bool IsOwnerFill(const stuGraphUnit& u) {
  return u.Kind() == kOwnerDrawUnit && !static_cast<const stuOwnerDrawUnit&>(u).m_bFlag1;
}

//! The unit's draw-order key (high word, then low word); 0 without a context.
inline uint64_t DrawOrderKey(const stuGraphUnit& u) {
  return u.m_pContext == nullptr ? 0 : (static_cast<uint64_t>(u.DrawOrderHigh()) << 32) | u.DrawOrderLow();
}

//! Calls `paint` for each unit of the chain from `head` in draw order, units of one key in chain order.
//! A block reference draws its entities into one chain, newest first, each under its own key.
template <class Paint>
void ForEachInDrawOrder(stuGraphUnit* head, Paint paint) {
  bool sorted = true;
  for (const stuGraphUnit* u = head; sorted && u != nullptr && u->m_pNext != nullptr; u = u->m_pNext) {
    sorted = DrawOrderKey(*u) <= DrawOrderKey(*u->m_pNext);
  }
  if (sorted) {
    for (stuGraphUnit* u = head; u != nullptr; u = u->m_pNext) {
      paint(u);
    }
    return;
  }
  std::vector<stuGraphUnit*> units;
  for (stuGraphUnit* u = head; u != nullptr; u = u->m_pNext) {
    units.push_back(u);
  }
  std::stable_sort(units.begin(), units.end(),
                   [](const stuGraphUnit* a, const stuGraphUnit* b) { return DrawOrderKey(*a) < DrawOrderKey(*b); });
  for (stuGraphUnit* u : units) {
    paint(u);
  }
}

//! 0x2B00: a paper-space viewport. The inner display (a KvDisplay* whose view data shows the model
//! window, or null for a frame alone) is held by the unit (KvDisplay::AddRef) and released with it; its
//! units are painted inside the frame, or inside the boundary when it has three points or more. The
//! factor is the linetype factor the inner display's patterns were built with.
struct stuViewPortUnit : stuGraphUnit {
  KcGePoint3d m_ll, m_ur;
  std::vector<KcGePoint3d> m_boundary;
  void* m_pDisplay = nullptr;
  double m_factor = 1.0;
};

//! 0x2C00: a filled square of m_nSize pixels.
struct stuPermanentGripUnit : stuGraphUnit {
  KcGePoint3d m_point;
  int32_t m_nColour = 0;
  uint32_t m_nSize = 0;
};

//! 0x2D00: owns the shells (freed with free).
struct stuShellUnit : stuGraphUnit {
  std::vector<Kv::stuShell*> m_shells;
  bool m_bHasMatrix = false;
  KcGeMatrix3d m_matrix;
};

//! 0x2E00: pointers passed through, drawn as nothing.
struct stuExchangeUnit : stuGraphUnit {
  std::vector<ODDRAWING::stuODDrawingEntityGLExchangeData*> m_data;
  bool m_bHasMatrix = false;
  KcGeMatrix3d m_matrix;
};

}  // namespace SpaceData
