// KcDbMline: a multiline, a run of vertices drawn as parallel lines whose look a multiline style
// describes. A multiline read from a drawing file keeps its graphics in an owned proxy entity, and
// drawing, extents, explode and recolouring go to it; a multiline without one builds its lines from
// its style (offsets scaled and justified, mitred at the vertices, with the miter lines, square
// caps, round caps and inner arcs the style asks for).
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcArray.h"

#include <vector>

class KcDbMlineImp;

//! The parameters of one style element at one vertex: two lists the vertex owns.
struct KcMLSegment {
  KcArray<double>* params = nullptr;
  KcArray<double>* fillParams = nullptr;
};

//! The same pair of lists as handed in from outside (copied, never adopted).
struct KcMLSegmentPtr {
  KcArray<double>* params = nullptr;
  KcArray<double>* fillParams = nullptr;
};

namespace KcMline {
//! Where the vertices lie across the lines: on the top (largest offset), on offset zero, or on the
//! bottom (smallest offset) line.
enum MlineJustification : std::int8_t { kTop = 0, kZero = 1, kBottom = 2 };
}  // namespace KcMline

class KVARX52_API KcDbMline : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbMline);

  KcDbMline();
  ~KcDbMline() override;

  Kcad::ErrorStatus setStyle(const KcDbObjectId& style);
  KcDbObjectId style() const;
  Kcad::ErrorStatus setJustification(char justification);
  char justification() const;
  Kcad::ErrorStatus setScale(double scale);
  double scale() const;
  Kcad::ErrorStatus setClosedMline(bool closed);
  bool closedMline() const;
  Kcad::ErrorStatus setSupressStartCaps(bool on);
  bool supressStartCaps() const;
  Kcad::ErrorStatus setSupressEndCaps(bool on);
  bool supressEndCaps() const;

  //! Appends a vertex with no per-element entries.
  Kcad::ErrorStatus appendSeg(const KcGePoint3d& point);
  int numVertices() const;
  //! (0,0,0) for an index outside the vertices.
  KcGePoint3d vertexAt(int index) const;
  //! 3 for an index outside the vertices; otherwise `params` becomes a copy of the vertex's entries,
  //! which share the vertex's own lists.
  Kcad::ErrorStatus getParametersAt(int index, KcArray<KcMLSegment>& params) const;
  //! 3 for an index outside the vertices; otherwise the vertex adopts the given entries' lists. Its
  //! former lists are freed unless an entry hands them back.
  Kcad::ErrorStatus setParametersAt(int index, const KcArray<KcMLSegment>& params);

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The proxy's extents, else those of the lines the style gives; 291 when there is neither.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus setColor(const KcCmColor& color, bool doSubents = true) override;
  Kcad::ErrorStatus setColorIndex(std::uint16_t index, bool doSubents = true) override;
  //! The proxy's pieces, else the style's lines; nothing (status 0) without either.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  void* GetInnerListId() const override;
  void SetInnerListId(void* list) override;

  KcDbMlineImp* GetMlineImp() const { return m_pImp; }

 private:
  KcDbMlineImp* m_pImp;
};
