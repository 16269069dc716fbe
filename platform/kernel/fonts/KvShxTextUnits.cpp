// The builder's text output that strokes at once: shape-font texts as stroke units (runs and, where
// the placement keeps circles round, arc nodes).
#include "kernel/core/GraphUnitOpt.h"

#include "kernel/fonts/KvShapeTextUnits_p.h"
#include "kernel/fonts/KvTextPlace_p.h"

#include <algorithm>
#include <cmath>

using namespace SpaceData;

void GraphUnitOpt::ShxTextEx(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId, int32_t bigId,
                             double height, double rot, double wf, double obl, bool upside, bool backward,
                             bool vertical, const KcGeMatrix2d* matrix) {
  // The same layout and placement as a shape-text unit, without the unit.
  stuShapeTextUnit text;
  text.m_pos = pos;
  text.m_text = str;
  text.m_nHorzMode = h;
  text.m_nVertMode = v;
  text.m_nFontId = fontId;
  text.m_nBigFontId = bigId;
  text.m_height = height;
  text.m_rotation = rot;
  text.m_widthFactor = wf;
  text.m_oblique = obl;
  text.m_bUpsideDown = upside;
  text.m_bBackward = backward;
  text.m_bVertical = vertical;
  if (matrix) {
    text.m_bHasMatrix = true;
    text.m_matrix = *matrix;
  }
  KvTextLayout layout;
  KvAffine2 map;
  if (!KvLayoutShapeTextUnit(text, layout, map)) {
    return;
  }
  std::vector<KcGePoint2d> run;
  for (const KvLaidChar& laid : layout.chars) {
    if (!laid.glyph) {
      continue;
    }
    const KvAffine2 g = GlyphMap(laid, map);
    const bool round = g.IsSimilar();
    const double scale = std::sqrt(std::fabs(g.Det()));
    const double turn = std::atan2(g.d, g.a);
    for (const KvShxNode& node : laid.glyph->nodes) {
      run.clear();
      if (node.kind == KvShxNode::kRun) {
        for (int32_t i = 0; i < node.count; ++i) {
          const KvShxPoint& p = laid.glyph->pts[static_cast<size_t>(node.first + i)];
          run.push_back(g.Map(p.x, p.y));
        }
        StrokeRun(kStrokeUnit, run.data(), run.size(), false, false);
        continue;
      }
      if (round) {
        // A mirror reverses the sense of turning: the arc runs from the image of its end.
        const bool mirrored = g.Det() < 0.0;
        const double a0 = mirrored ? turn - node.a1 : turn + node.a0;
        const double a1 = mirrored ? turn - node.a0 : turn + node.a1;
        ArcNode(g.Map(node.cx, node.cy), node.r * scale, a0, a1);
        continue;
      }
      const double sweep = ArcSweep(node.a0, node.a1);
      const int n = std::max(
          2, static_cast<int>(std::ceil(CalcDisperseViewRadius(node.r * scale) * sweep / (2.0 * std::acos(-1.0)))));
      for (int i = 0; i <= n; ++i) {
        const double a = node.a0 + sweep * i / n;
        run.push_back(g.Map(node.cx + node.r * std::cos(a), node.cy + node.r * std::sin(a)));
      }
      StrokeRun(kStrokeUnit, run.data(), run.size(), false, true);
    }
  }
}
