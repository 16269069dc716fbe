// The curve-sampling command: pick, sample, drag and rebuild from arcs and lines.
#include "control/commands/CSampleCurveJig.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDatabaseFunctions.h"
#include "drawing/database/KvDatabaseGlobals.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include "base/KvConstants.h"
#include "kernel/core/KvKernelKv.h"

#include "geometry/KcGeMatrix3d.h"

#include <cmath>
#include <memory>

namespace {

//! Sampling tolerance of the picked curve and of a polyline's arc pieces.
constexpr double kSampleTolerance = 0.001;
constexpr double kPieceTolerance = 0.1;
//! An arc of this sweep or more (degrees) is given as its two chords unless every arc is kept.
constexpr double kLargestSweep = 150.0;
constexpr double kDegreesPerRadian = KvConst::kRadToDeg;

//! Appends `entity` to the current space of the working database and closes it; deletes it when
//! there is no space to take it.
void addToCurrentSpace(KcDbEntity* entity) {
  // Ownership stays here until the append succeeds, so each early return deletes the entity. After
  // that the database owns it and it only has to be closed; deleting it then would destroy an
  // object the database holds.
  std::unique_ptr<KcDbEntity> owned(entity);
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  KcDbDatabase* db = services ? services->workingDatabase() : nullptr;
  if (!db) {
    return;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(db->currentSpaceId(), KcDb::kForWrite);
  if (space.openStatus() != Kcad::eOk) {
    return;
  }
  KcDbObjectId id;
  if (space->appendAcDbEntity(id, owned.get()) == Kcad::eOk) {
    owned.release()->close();
  }
}

void addLine(const KcGePoint3d& from, const KcGePoint3d& to) { addToCurrentSpace(new KcDbLine(from, to)); }

//! The arc through a triple when it should stand for it, else null.
KcDbArc* arcForTriple(const KcGePoint3d& a, const KcGePoint3d& b, const KcGePoint3d& c, bool keepEveryArc) {
  auto arc = std::make_unique<KcDbArc>();
  if (arc->computeArc(a, b, c) != Kcad::eOk) {
    return nullptr;
  }
  if (keepEveryArc) {
    return arc.release();
  }
  const double start = arc->startAngle() * kDegreesPerRadian;
  double end = arc->endAngle() * kDegreesPerRadian;
  // An arc that passes through angle zero has its end below its start: 350 to 20 degrees becomes
  // 350 to 380, a sweep of 30, which is kept. A sweep of 200 fails the test below, and the null
  // result makes the caller draw two chords.
  if (start > end) {
    end += 360.0;
  }
  return std::fabs(end - start) < kLargestSweep ? arc.release() : nullptr;
}

CString languageText(const char* key, PCXSTR text) { return Kv::GetLanguageString(key, text); }

KcGeMatrix3d translation(const KcGeVector3d& offset) {
  KcGeMatrix3d m;
  m.setToTranslation(offset);
  return m;
}

//! A polyline's pieces: lines as they are, arc pieces resampled coarsely into arcs.
void rebuildPolyline(const KcDbPolyline* polyline, const KcGeVector3d& offset) {
  // The exploded pieces are owned here, so each one must either go to addToCurrentSpace or be
  // deleted in the loop.
  KcArray<void*> pieces;
  polyline->explode(pieces);
  const KcGeMatrix3d move = translation(offset);
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<KcDbEntity*>(pieces[i]);
    // Moved before sampling, so the points taken from an arc piece already lie at the drop
    // position and need no offset.
    piece->transformBy(move);
    if (auto* line = KcDbLine::cast(piece)) {
      addToCurrentSpace(line);
      continue;
    }
    auto* arc = KcDbArc::cast(piece);
    if (!arc) {
      delete piece;
      continue;
    }
    KcArray<KcGePoint3d> points;
    KcArray<double> params;
    arc->InnerGetSamplePoints(kPieceTolerance, points, params);
    // Three or more samples are enough for a triple, and what is built from them replaces the
    // piece, which is then deleted. With fewer the moved piece itself is added, passing its
    // ownership on.
    if (points.length() > 2) {
      Kv::PointsToArcsAndLines(points, true);
      delete arc;
    } else {
      addToCurrentSpace(arc);
    }
  }
}

}  // namespace

// --- CSampleCurveEnt

CSampleCurveEnt::CSampleCurveEnt(const KcArray<KcGePoint3d>& points, const KcGePoint3d& position)
    : m_position(position), m_points(points) {}

CSampleCurveEnt::~CSampleCurveEnt() = default;

// With the first sample at (2, 3, 0) and the position at (10, 5, 0) the offset is (8, 2, 0), so a
// sample at (4, 3, 0) is drawn at (12, 5, 0).
KcGeVector3d CSampleCurveEnt::Offset() const {
  return m_points.isEmpty() ? KcGeVector3d() : m_position - m_points.first();
}

KcArray<KcGePoint3d> CSampleCurveEnt::GetPoints() const {
  const KcGeVector3d offset = Offset();
  KcArray<KcGePoint3d> moved(m_points.length());
  for (int i = 0; i < m_points.length(); ++i) {
    moved.append(m_points[i] + offset);
  }
  return moved;
}

bool CSampleCurveEnt::worldDraw(KcGiWorldDraw* worldDraw) {
  const KcArray<KcGePoint3d> points = GetPoints();
  for (int i = 1; i < points.length(); ++i) {
    worldDraw->geometry().line(points[i - 1], points[i]);
  }
  return true;
}

// --- CSampleCurveJig

CSampleCurveJig::CSampleCurveJig() = default;

CSampleCurveJig::~CSampleCurveJig() { delete m_pEntity; }

KcEdJig::DragStatus CSampleCurveJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, 3);
  if (status == kNormal && m_pEntity) {
    m_pEntity->SetPosition(point);
  }
  return status;
}

bool CSampleCurveJig::ApplySample() { return true; }

// The kind of curve decides the route. A polyline ignores the samples and is rebuilt from its own
// pieces, a circle becomes straight chords between neighbouring samples, an arc keeps arcs of
// every sweep, and splines and ellipses get chords where an arc would be too wide.
void CSampleCurveJig::RebuildCurve(const KcDbCurve* curve, const KcArray<KcGePoint3d>& samples,
                                   const KcGeVector3d& offset) {
  if (const auto* polyline = KcDbPolyline::cast(curve)) {
    rebuildPolyline(polyline, offset);
    return;
  }
  KcArray<KcGePoint3d> moved(samples.length());
  for (int i = 0; i < samples.length(); ++i) {
    moved.append(samples[i] + offset);
  }
  if (KcDbCircle::cast(curve)) {
    for (int i = 1; i < moved.length(); ++i) {
      addLine(moved[i - 1], moved[i]);
    }
    return;
  }
  Kv::PointsToArcsAndLines(moved, KcDbArc::cast(curve) != nullptr);
}

namespace {

bool isSampledKind(const KcDbCurve* curve) {
  return KcDbSpline::cast(curve) || KcDbArc::cast(curve) || KcDbCircle::cast(curve) || KcDbEllipse::cast(curve) ||
         KcDbPolyline::cast(curve);
}

}  // namespace

void CSampleCurveJig::SampleCurve(CSampleCurveJig& jig) {
  const CString prompt = languageText("ID_ARX_SampleCurve", u"\n 选择需要离散的实体:");
  std::int32_t name[2] = {0, 0};
  double pick[3] = {0, 0, 0};
  if (Kv::kcedEntSel(prompt.GetString(), name, pick) != KvRb::kRtNorm) {
    return;
  }
  KcDbObjectId id;
  Kv::kcdbGetObjectId(id, name);
  // The curve stays open for reading through the whole drag, since RebuildCurve still needs its
  // type and, for a polyline, its pieces.
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  if (curve.openStatus() != Kcad::eOk) {
    Kv::kcutPrintf(u"%s", languageText("ID_ARX_SampleCurve2", u"\n 请选择曲线实体").GetString());
  }
  // Something that does not open as a curve gets both texts, a curve of an unsupported kind such
  // as a line only the repeated prompt.
  if (curve.openStatus() != Kcad::eOk || !isSampledKind(curve.object())) {
    Kv::kcutPrintf(u"%s", prompt.GetString());
    return;
  }
  KcArray<KcGePoint3d> samples;
  KcArray<double> params;
  curve->InnerGetSamplePoints(kSampleTolerance, samples, params);
  if (samples.isEmpty()) {
    Kv::kcutPrintf(u"%s", languageText("ID_ARX_SampleCurve2", u"\n 离散失败").GetString());
    return;
  }
  double world[3] = {pick[0], pick[1], pick[2]};
  Kv::kcdbUcs2Wcs(pick, world, false);
  delete jig.m_pEntity;
  // The drag starts with the first sample on the picked point, not with the shape in its old
  // place, because the offset is the position minus the first sample.
  jig.m_pEntity = new CSampleCurveEnt(samples, KcGePoint3d(world[0], world[1], world[2]));
  if (jig.drag(nullptr, nullptr, 1, 0) == kNormal) {
    // The offset is read from the drag entity, so the rebuild has to come before the entity is
    // deleted.
    RebuildCurve(curve.object(), samples, jig.m_pEntity->Offset());
  }
  delete jig.m_pEntity;
  // Cleared because the jig's destructor deletes the pointer too.
  jig.m_pEntity = nullptr;
}

// --- Kv::PointsToArcsAndLines

void Kv::PointsToArcsAndLines(const KcArray<KcGePoint3d>& points, bool keepEveryArc) {
  const int n = points.length();
  int lastUsed = 0;
  // Neighbouring triples share an end point, hence the step of two. Six points give 0-1-2 and
  // 2-3-4, lastUsed becomes 4 and the line after the loop joins 4 to 5; five points use everything
  // up and need no such line. Two points skip the loop and give one line, and fewer add nothing.
  for (int k = 1; k + 1 < n; k += 2) {
    if (KcDbArc* arc = arcForTriple(points[k - 1], points[k], points[k + 1], keepEveryArc)) {
      addToCurrentSpace(arc);
    } else {
      addLine(points[k - 1], points[k]);
      addLine(points[k], points[k + 1]);
    }
    lastUsed = k + 1;
  }
  if (n >= 2 && lastUsed < n - 1) {
    addLine(points[lastUsed], points[n - 1]);
  }
}
