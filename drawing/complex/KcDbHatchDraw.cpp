// KcDbHatch drawing: the entity coordinate system, then the fill routine the sink's Hatch primitive
// calls: shells, a solid fill of the rings, the pattern's segments or a solid fill in place of a
// pattern that gave nothing, selection lines and temporary outlines.
#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbHatchImp.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "geometry/KcGeContext.h"
#include "kernel/core/KvKernelKv.h"

#include <cmath>
#include <vector>

namespace {

//! Distances at most this are no distance; widths below kLeastWidth draw as lines.
constexpr double kNoDistance = 1e-12;
constexpr double kLeastWidth = 1e-8;

//! The traits committed and the builder pointed at their record.
void commitTraits(KcGiWorldDraw* wd, GraphUnitOpt* builder) {
  KcGiWorldDrawImp* own = wd->drawImp();
  auto* traits = own ? own->traitsImp() : dynamic_cast<KcGiSubEntityTraitsImp*>(&wd->subEntityTraits());
  if (traits) {
    traits->applyToGraph();
    builder->m_pCurDisplay = &traits->displayRecord();
  }
}

KcGePoint2d mapped(double x, double y, const KcGeMatrix3d* matrix) {
  if (!matrix) {
    return KcGePoint2d(x, y);
  }
  KcGePoint3d p(x, y, 0.0);
  p.transformBy(*matrix);
  return KcGePoint2d(p.x, p.y);
}

//! Saves the traits' colour, sets another and puts the saved one back when it goes.
class ColourSwap {
 public:
  ColourSwap(KcGiWorldDraw* wd, GraphUnitOpt* builder, const KcCmColor& colour)
      : m_wd(wd), m_builder(builder), m_saved(wd->subEntityTraits().trueColor()) {
    wd->subEntityTraits().setTrueColor(colour);
    commitTraits(wd, builder);
  }
  ~ColourSwap() {
    m_wd->subEntityTraits().setTrueColor(m_saved);
    commitTraits(m_wd, m_builder);
  }
  ColourSwap(const ColourSwap&) = delete;
  ColourSwap& operator=(const ColourSwap&) = delete;

 private:
  KcGiWorldDraw* m_wd;
  GraphUnitOpt* m_builder;
  KcCmColor m_saved;
};

//! The smallest distance between neighbouring lines of one family of the pattern (0 when no family
//! has a spacing: the painter then never fills solid).
double closestLineSpacing(const std::vector<HatchPatternLine>& lines) {
  double closest = 0.0;
  for (const HatchPatternLine& line : lines) {
    const double d = std::fabs(-std::sin(line.angle) * line.offsetX + std::cos(line.angle) * line.offsetY);
    if (std::isfinite(d) && d > kNoDistance && (closest == 0.0 || d < closest)) {
      closest = d;
    }
  }
  return closest;
}

//! The flattening pass of a hatch's drawing, one for each thread and kept from hatch to hatch, so that
//! a regeneration of many small hatches reuses the rings' storage; a fill drawn while another is (none
//! does today) gets a pass of its own.
class ReusedRings {
 public:
  ReusedRings() : m_taken(!t_busy) { t_busy = true; }
  ~ReusedRings() {
    if (m_taken) {
      t_busy = false;
    }
  }
  ReusedRings(const ReusedRings&) = delete;
  ReusedRings& operator=(const ReusedRings&) = delete;

  KvHatchRings& pass() { return m_taken ? t_pass : m_own; }

 private:
  static thread_local KvHatchRings t_pass;
  static thread_local bool t_busy;
  bool m_taken;
  KvHatchRings m_own;
};

thread_local KvHatchRings ReusedRings::t_pass;
thread_local bool ReusedRings::t_busy = false;

}  // namespace

bool KcDbHatch::worldDraw(KcGiWorldDraw* wd) {
  if (!wd) {
    return false;
  }
  KcGiWorldDrawImp* own = wd->drawImp();
  if (auto* traits = own ? own->traitsImp() : dynamic_cast<KcGiSubEntityTraitsImp*>(&wd->subEntityTraits())) {
    if (traits->fillMode() == 0) {
      return true;
    }
  }
  readCheck();
  KcGiWorldDrawImp* context = own;
  if (!context) {
    return false;
  }
  const KcGeVector3d n = normal();
  const bool needEcs = KvT::IsEqual(n.z, -1.0, KvBase::kDblEpsilon) || std::fabs(n.x) > KvConst::kNormalTol ||
                       std::fabs(n.y) > KvConst::kNormalTol;
  KcGiWorldGeometryImp* previous = nullptr;
  KcGiWorldGeometryImpWithEcs* ecs = nullptr;
  if (needEcs) {
    KcGeMatrix3d matrix;
    const bool lifted = !KvT::IsZero(m_pImp->m_elevation, KvBase::kDblEpsilon);
    const KcGeMatrix3d lift = KcGeMatrix3d::translation(KcGeVector3d(0.0, 0.0, m_pImp->m_elevation));
    if (lifted) {
      matrix = lift;
    }
    if (!n.isEqualTo(KcGeVector3d::kZAxis, KcGeContext::gTol)) {
      matrix = KcGeMatrix3d::planeToWorld(n);
      if (lifted) {
        matrix = matrix * lift;
      }
    }
    ecs = new KcGiWorldGeometryImpWithEcs(context->geometryImp(), matrix, true, 1.0);
    previous = context->setGeometry(ecs);
  }
  bool result = true;
  KcGiWorldGeometryImp* sink = context->geometryImp();
  if (!sink || !sink->isKindOf(KcGiWorldGeometryImp::desc())) {
    result = false;
  } else {
    unsigned char alpha = 255;
    const KcCmTransparency t = transparency();
    if (t.method() == KcCmTransparency::kByAlpha) {
      alpha = t.alpha();
    }
    sink->Hatch(m_pImp, alpha, this);
  }
  if (ecs) {
    context->setGeometry(previous);
    delete ecs;
  }
  return result;
}

bool KcDbHatchImp::worldDrawFill(KcGiWorldDraw* wd, GraphUnitOpt* builder, unsigned char alpha, const KcGeMatrix3d* ecs,
                                 KcDbHatch* hatch) {
  KcGiWorldDrawImp* own = wd->drawImp();
  auto* traits = own ? own->traitsImp() : dynamic_cast<KcGiSubEntityTraitsImp*>(&wd->subEntityTraits());
  if (m_pShells && !m_pShells->empty() && traits && traits->canUseCachedGraphics()) {
    builder->drawKvShell(m_pShells, ecs);
    return true;
  }
  const bool solidLike = isSolidLike();
  const bool pathMode = Kv::IsUsingPathDrawSolid();
  const int regen = static_cast<int>(wd->regenType());
  const bool selectLines = solidLike && regen == 4 && (Kv::IsFillInSelect() || (hatch && hatch->isDrawSelectLine()));
  ReusedRings reused;
  KvHatchRings& pass = reused.pass();
  // A solid fill needs the boundaries only for its selection lines; the pattern lines always do.
  pass.reset(!solidLike || selectLines);
  flatten(*builder, true, solidLike ? ecs : nullptr, -1.0, pathMode, pass);
  if (pass.rings.empty()) {
    return true;
  }
  if (solidLike) {
    {
      std::unique_ptr<ColourSwap> swap;
      if (m_objectType == 1 && !m_gradientColors.isEmpty()) {
        swap = std::make_unique<ColourSwap>(wd, builder, m_gradientColors[0]);
      }
      builder->SolidFill(pass.rings, pass.minx, pass.miny, pass.maxx, pass.maxy, false, alpha, false, pathMode);
    }
    if (selectLines) {
      const double w = std::fabs(pass.maxx - pass.minx);
      if (w >= kLeastWidth) {
        std::vector<HatchPatternLine> lines(1);
        lines[0].angle = 0.785;
        lines[0].offsetX = -0.1 * w;
        lines[0].offsetY = 0.1 * w;
        KvHatchFillInput in;
        in.boundaries = &pass.boundaries;
        in.textBoxes = &pass.textBoxes;
        in.lines = &lines;
        in.minx = pass.minx;
        in.miny = pass.miny;
        in.maxx = pass.maxx;
        in.maxy = pass.maxy;
        std::vector<Kv::stuLineSeg> scratch;
        KvHatchFill::generateHatchSegments(in, scratch, pass.rings);
        if (wd->geometry().isKindOf(KcGiWorldGeometryImp::desc())) {
          // The rings are already in drawing coordinates: straight to the builder, never through
          // a coordinate-system sink a second time.
          for (const Kv::stuLineSeg& s : scratch) {
            builder->SelectLine(KcGePoint3d(s.x1, s.y1, 0.0), KcGePoint3d(s.x2, s.y2, 0.0));
          }
        }
      }
    }
  } else if (!m_patternLines.empty()) {
    KvHatchFillInput in;
    in.boundaries = &pass.boundaries;
    in.textBoxes = &pass.textBoxes;
    in.lines = &m_patternLines;
    in.matrix = ecs;
    in.minx = pass.minx;
    in.miny = pass.miny;
    in.maxx = pass.maxx;
    in.maxy = pass.maxy;
    in.elevation = m_elevation;
    m_segments.clear();
    if (!KvHatchFill::generateHatchSegments(in, m_segments, pass.rings)) {
      m_segments.clear();
    } else {
      const KcGePoint2d lo = mapped(pass.minx, pass.miny, ecs);
      const KcGePoint2d hi = mapped(pass.maxx, pass.maxy, ecs);
      if (!m_segments.empty()) {
        // The rings and the closest spacing of the pattern's families go with the segments, so that
        // the painter can fill solid where the lines would fall closer than a pixel.
        std::vector<GraphUnitOpt::stuLoop> rings = pass.rings;
        if (ecs) {
          for (GraphUnitOpt::stuLoop& ring : rings) {
            for (int i = 0; i < ring.pts.length(); ++i) {
              ring.pts[i] = mapped(ring.pts[i].x, ring.pts[i].y, ecs);
            }
          }
        }
        builder->PatternFillWithRings(lo.x, lo.y, hi.x, hi.y, m_segments, rings, closestLineSpacing(m_patternLines));
      } else if (Kv::IsSolidReplacesTheWrongPattern() && closestLineSpacing(m_patternLines) == 0.0) {
        // A pattern without a family of spaced lines cannot be drawn: solid in its place. A usable
        // pattern whose lines miss the region (too coarse for it) leaves it empty, as its author saw it.
        bool repeated = false;
        for (const GraphUnitOpt::stuLoop& ring : pass.rings) {
          repeated = repeated || ring.closedByRepetition;
        }
        if (!repeated) {
          std::vector<GraphUnitOpt::stuLoop> rings = pass.rings;
          if (ecs) {
            for (GraphUnitOpt::stuLoop& ring : rings) {
              for (int i = 0; i < ring.pts.length(); ++i) {
                ring.pts[i] = mapped(ring.pts[i].x, ring.pts[i].y, ecs);
              }
            }
          }
          builder->SolidFill(rings, lo.x, lo.y, hi.x, hi.y, false, alpha, false, false);
        }
      }
    }
  }
  if (Kv::IsDrawTemporaryFillOutline() && (regen == 4 || regen == 7 || regen == 9 || regen == 10)) {
    KcCmColor outline;
    outline.setRGB(40, 78, 149);
    ColourSwap swap(wd, builder, outline);
    for (const GraphUnitOpt::stuLoop& ring : pass.rings) {
      std::vector<KcGePoint2d> run;
      for (int i = 0; i < ring.pts.length(); ++i) {
        run.push_back(ecs && !solidLike ? mapped(ring.pts[i].x, ring.pts[i].y, ecs) : ring.pts[i]);
      }
      builder->TempDrawLines(run);
    }
  }
  return true;
}

bool KcGiWorldGeometryImp::Hatch(KcDbHatchImp* imp, unsigned char alpha, KcDbHatch* hatch) {
  if (!imp) {
    return false;
  }
  commit();
  return imp->worldDrawFill(m_pWorldDraw, m_pBuilder, alpha, nullptr, hatch);
}

bool KcGiWorldGeometryImpWithEcs::Hatch(KcDbHatchImp* imp, unsigned char alpha, KcDbHatch* hatch) {
  if (!imp) {
    return false;
  }
  commit();
  return imp->worldDrawFill(m_pWorldDraw, m_pBuilder, alpha, &m_matrix, hatch);
}
