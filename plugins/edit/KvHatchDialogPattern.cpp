// Pattern lookup, placement and preview scaling for the hatch dialog.
#include "plugins/edit/KvHatchDialogPattern.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KvHatchDialogPattern {

namespace {

// Finds a hatch pattern by name in a pattern file, places its lines on a boundary hatch and scales
// a hatch to a preview size. Loading yields a definition hatch, whose lines are then turned and
// added to the boundary. Placement and preview scaling both read lines through one helper, which
// leaves out those that cannot be read.
constexpr PCXSTR kSolid = u"SOLID";
constexpr double kSmallest = 1e-5;

struct Line {
  double angle, bx, by, ox, oy;
  KcArray<double> dashes;
};

std::vector<Line> LinesOf(const KcDbHatch& hatch) {
  std::vector<Line> lines;
  for (int i = 0; i < hatch.numPatternDefinitions(); ++i) {
    Line line{0.0, 0.0, 0.0, 0.0, 0.0, KcArray<double>()};
    if (hatch.getPatternDefinitionAt(i, line.angle, line.bx, line.by, line.ox, line.oy, line.dashes) == Kcad::eOk) {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace

KcDbHatch* LoadDefinition(const CString& file, const CString& name) {
  // An empty name or SOLID, in any letter case, has no lines to load; ApplyPattern accepts the
  // null and adds none.
  if (name.IsEmpty() || name.CompareNoCase(kSolid) == 0) {
    return nullptr;
  }
  std::vector<CString> names, texts;
  std::vector<KcDbHatch*> hatches;
  Tarvo::LoadPattern(file, names, texts, hatches);
  // Only the names are needed here, so the hatches loaded along with them are freed at once.
  for (KcDbHatch* hatch : hatches) {
    delete hatch;
  }
  // The file's own spelling of the name the list shows as chosen (the last match, as the list).
  CString spelled = name;
  for (const CString& candidate : names) {
    if (candidate.CompareNoCase(name) == 0) {
      spelled = candidate;
    }
  }
  return Tarvo::LoadPatternDefinition(file, spelled);
}

void ApplyPattern(KcDbHatch& boundary, const KcDbHatch* definition, const CString& name, double angle, double scale) {
  boundary.setHatchStyle(KcDbHatch::kNormal);
  boundary.setHatchObjectType(KcDbHatch::kHatchObject);
  boundary.setPatternScale(scale);
  boundary.setPatternAngle(angle);
  boundary.setPattern(KcDbHatch::kPreDefined, name.GetString());
  if (definition != nullptr) {
    // Base and offset turn about the origin together with the line's angle. At a quarter turn, an
    // offset of (0,1) becomes (-1,0).
    const KcGeMatrix3d turn = KcGeMatrix3d::rotation(angle, KcGeVector3d::kZAxis, KcGePoint3d::kOrigin);
    for (const Line& line : LinesOf(*definition)) {
      const KcGePoint3d base = turn * KcGePoint3d(line.bx, line.by, 0.0);
      const KcGePoint3d offset = turn * KcGePoint3d(line.ox, line.oy, 0.0);
      boundary.addPatternDefinition(line.angle + angle, base.x, base.y, offset.x, offset.y, line.dashes);
    }
  }
  // The lines were added at the definition's size, so scaling has to come after the loop.
  boundary.ScalePattern(scale);
}

void normalizePatternForPreview(KcDbHatch& hatch, double target) {
  // Stays negative when the hatch has no readable lines, and the hatch is then left unscaled.
  double largest = -1.0;
  for (const Line& line : LinesOf(hatch)) {
    largest = std::max({largest, std::fabs(line.bx), std::fabs(line.by), std::fabs(line.ox), std::fabs(line.oy)});
    for (int i = 0; i < line.dashes.length(); ++i) {
      largest = std::max(largest, std::fabs(line.dashes[i]));
    }
  }
  // Keeps the division away from zero. If the largest value is 8 and the target 2, the factor is
  // 0.25.
  if (largest > kSmallest) {
    hatch.ScalePattern(target / largest);
  }
}

}  // namespace KvHatchDialogPattern
