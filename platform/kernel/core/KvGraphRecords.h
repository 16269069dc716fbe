// The records that callers fill for the graph-unit builder: line properties, complex linetype
// elements, pattern-fill segments, pre-built meshes, clip boundaries and the display record that the
// builder reads before each primitive.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Kv {

//! Colour, lineweight and layer state of a unit. By-layer values are committed as pointers into the
//! layer record so that units follow later layer edits.
struct stuLineGraphProperty {
  uint32_t colour = 0;
  int32_t lineweight = 0;
  int64_t layerId = 0;
  int32_t colourByRef = 0;
  int32_t lwByRef = 0;
  uint32_t* colourPtr = nullptr;
  int32_t* lwPtr = nullptr;
  int32_t* layerOnFlag = nullptr;
  int32_t visible = 1;
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
  //! [0] brightness 0-100 (100 = full colour), [1] plottable (0 = not printed); null = full, plottable.
  const unsigned char* layerAttrs = nullptr;
};

//! One element of a complex linetype.
struct stuComplexLineTypeUnit {
  enum Kind { kDash = 1, kText = 2, kShape = 3 };
  int kind = kDash;
  //! Dash (> 0), gap (< 0) or dot (0); for texts and shapes the advance after the element.
  double length = 0.0;
  CString text;
  int shapeNo = 0;
  int32_t fontId = 0;
  int32_t bigFontId = 0;
  double scale = 1.0;
  //! 1 relative to the segment, 0 absolute.
  int rotKind = 1;
  double rotation = 0.0;
  double xOff = 0.0;
  double yOff = 0.0;
};

struct stuLineSeg {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

//! A pre-built mesh. pts and faces are malloc'ed; faces is a list of entries "count, index...", a
//! negative count marks a hole; nFaces is the length of that list.
struct stuShell {
  KcGePoint3d* pts = nullptr;
  int16_t* faces = nullptr;
  uint16_t nPts = 0;
  uint16_t nFaces = 0;
};

}  // namespace Kv

//! A clip boundary; the last two points are the extents' min and max corners. An inverted boundary
//! keeps what lies outside it.
class KVKERNEL52_API KvClipPoints {
 public:
  //! Appends n writable points and returns the first; null for n <= 0.
  KcGePoint2d* allocData(int n);
  void addData(const KcGePoint2d& p);
  int GetCount() const;
  const KcGePoint2d* GetData() const;
  void SetInverted(bool inverted) { m_inverted = inverted; }
  bool IsInverted() const { return m_inverted; }

 private:
  std::vector<KcGePoint2d> m_points;
  bool m_inverted = false;
};

//! The part of the drawing library's display record that the builder reads: every unit made copies
//! the property, draw class, draw-order key, sub-entity path, clip and (for strokes) dash pattern.
struct KvGraphDisplayRecord {
  const Kv::stuLineGraphProperty* pProp = nullptr;
  //! 0x20000, or 0x30000 for light colours.
  int32_t drawClass = 0x20000;
  //! > 0 dash, < 0 gap, 0 dot; already scaled.
  std::vector<double> dashes;
  std::vector<Kv::stuComplexLineTypeUnit> complex;
  double largestGap = 0.0;
  double largestLeadIn = 0.0;
  uint32_t drawOrderLow = 0;
  uint32_t drawOrderHigh = 0;
  //! Enclosing block references, outermost first.
  std::deque<int64_t> subEntityStack;
  bool justDrawHighlight = false;
  bool alwaysShowLineweight = false;
  KvClipPoints* clip = nullptr;
  bool clipInverted = false;
};
