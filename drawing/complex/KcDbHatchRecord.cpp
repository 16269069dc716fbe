// KcDbHatch record: the object and entity parts, the hatch part (scalars, pattern lines, loops with
// their edges, gradient colours and values), the transparency and the shells. Counts are 16-bit
// items; a count that does not fit is written as -1 followed by a 32-bit item, so that nothing is
// cut silently. Reading stops every list at the end of the record (an item record's or a data
// archive's), so a damaged count costs no more than the record holds.
#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbHatchImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/entities/KcDbEntityImp.h"

#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeNurbCurve2d.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::int16_t kEndOfLoops = 3;
using KvRecordLists::Progress;
using KvRecordLists::readCount;
using KvRecordLists::writeCount;

//! Doubles in a counted list, as dashes, knots, weights and gradient values are kept.
void writeDoubles(KcDbDwgFiler* filer, const KcArray<double>& values) {
  writeCount(filer, static_cast<std::size_t>(values.length()));
  for (int i = 0; i < values.length(); ++i) {
    filer->writeDouble(values[i]);
  }
}

void readDoubles(KcDbDwgFiler* filer, KcArray<double>& values) {
  Progress list(filer);
  for (std::int32_t n = readCount(filer), i = 0; i < n && list.next(); ++i) {
    double v = 0.0;
    filer->readDouble(&v);
    values.append(v);
  }
}

void writeNurbs(KcDbDwgFiler* filer, const KcGeNurbCurve2d& curve) {
  std::int32_t degree = 0;
  bool rational = false, periodic = false;
  KcArray<double> knots, weights;
  KcArray<KcGePoint2d> points;
  double tolerance = 0.0;
  curve.getDefinitionData(degree, rational, periodic, knots, points, weights, tolerance);
  filer->writeInt16(static_cast<std::int16_t>(degree));
  filer->writeInt16(rational ? 1 : 0);
  filer->writeInt16(periodic ? 1 : 0);
  writeDoubles(filer, knots);
  writeCount(filer, static_cast<std::size_t>(points.length()));
  for (int i = 0; i < points.length(); ++i) {
    filer->writePoint2d(points[i]);
  }
  const int w = rational ? weights.length() : 0;
  writeCount(filer, static_cast<std::size_t>(w));
  for (int i = 0; i < w; ++i) {
    filer->writeDouble(weights[i]);
  }
}

KcGeNurbCurve2d* readNurbs(KcDbDwgFiler* filer) {
  std::int16_t degree = 0, rational = 0, periodic = 0;
  filer->readInt16(&degree);
  filer->readInt16(&rational);
  filer->readInt16(&periodic);
  KcArray<double> knots, weights;
  KcArray<KcGePoint2d> points;
  readDoubles(filer, knots);
  Progress list(filer);
  for (std::int32_t i = 0, n = readCount(filer); i < n && list.next(); ++i) {
    KcGePoint2d p;
    filer->readPoint2d(&p);
    points.append(p);
  }
  readDoubles(filer, weights);
  auto* curve = new KcGeNurbCurve2d;
  // The curve keeps its default when the kernel refuses the data.
  if (degree >= 1 && degree <= 25 && points.length() > degree && knots.length() == points.length() + degree + 1 &&
      (weights.isEmpty() || weights.length() == points.length())) {
    curve->set(degree, knots, points, rational == 1 ? weights : KcArray<double>(), periodic == 1);
  }
  return curve;
}

void writeScalars(KcDbDwgFiler* filer, const KcDbHatchImp& h) {
  filer->writeDouble(h.m_elevation);
  filer->writeInt16(static_cast<std::int16_t>(h.m_patternType));
  filer->writeString(h.m_patternName.GetString());
  filer->writeDouble(h.m_patternAngle);
  filer->writeDouble(h.m_patternScale);
  filer->writeInt16(static_cast<std::int16_t>(h.m_hatchStyle));
  filer->writeDouble(h.m_patternSpace);
  filer->writeInt16(h.m_patternDouble ? 1 : 0);
  filer->writeInt16(static_cast<std::int16_t>(h.m_objectType));
  filer->writeInt16(static_cast<std::int16_t>(h.m_gradientType));
  filer->writeString(h.m_gradientName.GetString());
  filer->writeDouble(h.m_gradientAngle);
  filer->writeInt16(h.m_gradientOneColorMode ? 1 : 0);
  filer->writeDouble(static_cast<double>(h.m_shadeTintValue));
  filer->writeDouble(static_cast<double>(h.m_gradientShift));
}

std::int16_t readWord(KcDbDwgFiler* filer) {
  std::int16_t word = 0;
  filer->readInt16(&word);
  return word;
}

CString readText(KcDbDwgFiler* filer) {
  const XCHAR* text = nullptr;
  filer->readString(text);
  return text ? text : u"";
}

float readSingle(KcDbDwgFiler* filer) {
  double real = 0.0;
  filer->readDouble(&real);
  return static_cast<float>(real);
}

void readScalars(KcDbDwgFiler* filer, KcDbHatchImp& h) {
  filer->readDouble(&h.m_elevation);
  h.m_patternType = readWord(filer);
  h.m_patternName = readText(filer);
  filer->readDouble(&h.m_patternAngle);
  filer->readDouble(&h.m_patternScale);
  h.m_hatchStyle = readWord(filer);
  filer->readDouble(&h.m_patternSpace);
  h.m_patternDouble = readWord(filer) == 1;
  h.m_objectType = readWord(filer);
  h.m_gradientType = readWord(filer);
  h.m_gradientName = readText(filer);
  filer->readDouble(&h.m_gradientAngle);
  h.m_gradientOneColorMode = readWord(filer) == 1;
  h.m_shadeTintValue = readSingle(filer);
  h.m_gradientShift = readSingle(filer);
}

void writePatternLines(KcDbDwgFiler* filer, const std::vector<HatchPatternLine>& lines) {
  writeCount(filer, lines.size());
  for (const HatchPatternLine& line : lines) {
    filer->writeDouble(line.angle);
    filer->writeDouble(line.baseX);
    filer->writeDouble(line.baseY);
    filer->writeDouble(line.offsetX);
    filer->writeDouble(line.offsetY);
    writeDoubles(filer, line.dashes);
  }
}

void readPatternLines(KcDbDwgFiler* filer, std::vector<HatchPatternLine>& lines) {
  Progress list(filer);
  for (std::int32_t n = readCount(filer), i = 0; i < n && list.next(); ++i) {
    HatchPatternLine line;
    filer->readDouble(&line.angle);
    filer->readDouble(&line.baseX);
    filer->readDouble(&line.baseY);
    filer->readDouble(&line.offsetX);
    filer->readDouble(&line.offsetY);
    readDoubles(filer, line.dashes);
    lines.push_back(std::move(line));
  }
}

void writeEdge(KcDbDwgFiler* filer, int type, const void* edge) {
  filer->writeInt16(static_cast<std::int16_t>(type));
  switch (type) {
    case KcDbHatch::kLine: {
      const auto* seg = static_cast<const KcGeLineSeg2d*>(edge);
      filer->writePoint2d(seg->startPoint());
      filer->writePoint2d(seg->endPoint());
      break;
    }
    case KcDbHatch::kCirArc: {
      const auto* arc = static_cast<const KcGeCircArc2d*>(edge);
      filer->writePoint2d(arc->center());
      filer->writeDouble(arc->radius());
      filer->writeDouble(arc->startAng());
      filer->writeDouble(arc->endAng());
      filer->writeInt16(arc->isClockWise() ? 1 : 0);
      break;
    }
    case KcDbHatch::kEllArc: {
      const auto* arc = static_cast<const KcGeEllipArc2d*>(edge);
      filer->writePoint2d(arc->center());
      filer->writeVector2d(arc->majorAxis());
      filer->writeVector2d(arc->minorAxis());
      filer->writeDouble(arc->majorRadius());
      filer->writeDouble(arc->minorRadius());
      filer->writeDouble(arc->startAng());
      filer->writeDouble(arc->endAng());
      break;
    }
    case KcDbHatch::kSpline:
      writeNurbs(filer, *static_cast<const KcGeNurbCurve2d*>(edge));
      break;
    default:
      break;
  }
}

//! The edge of `type` that follows, or null for a type that carries no fields.
void* readEdge(KcDbDwgFiler* filer, std::int16_t type) {
  switch (type) {
    case KcDbHatch::kLine: {
      KcGePoint2d a, b;
      filer->readPoint2d(&a);
      filer->readPoint2d(&b);
      return new KcGeLineSeg2d(a, b);
    }
    case KcDbHatch::kCirArc: {
      KcGePoint2d c;
      double r = 0.0, s = 0.0, e = 0.0;
      filer->readPoint2d(&c);
      filer->readDouble(&r);
      filer->readDouble(&s);
      filer->readDouble(&e);
      return new KcGeCircArc2d(c, r, s, e, KcGeVector2d::kXAxis, readWord(filer) == 1);
    }
    case KcDbHatch::kEllArc: {
      KcGePoint2d c;
      KcGeVector2d major, minor;
      double a = 0.0, b = 0.0, s = 0.0, e = 0.0;
      filer->readPoint2d(&c);
      filer->readVector2d(&major);
      filer->readVector2d(&minor);
      filer->readDouble(&a);
      filer->readDouble(&b);
      filer->readDouble(&s);
      filer->readDouble(&e);
      return new KcGeEllipArc2d(c, major, minor, a, b, s, e);
    }
    case KcDbHatch::kSpline:
      return readNurbs(filer);
    default:
      return nullptr;
  }
}

void writeLoop(KcDbDwgFiler* filer, const HatchLoop& loop) {
  filer->writeInt16(static_cast<std::int16_t>(loop.kind));
  // The flags are 16-bit in the record; every bit the hatch reads fits.
  filer->writeInt16(static_cast<std::int16_t>(loop.flags));
  if (loop.kind == 1) {
    writeCount(filer, static_cast<std::size_t>(loop.vertices.length()));
    for (int i = 0; i < loop.vertices.length(); ++i) {
      filer->writePoint2d(loop.vertices[i]);
      filer->writeDouble(i < loop.bulges.length() ? loop.bulges[i] : 0.0);
    }
    return;
  }
  writeCount(filer, static_cast<std::size_t>(loop.edges.length()));
  for (int i = 0; i < loop.edges.length(); ++i) {
    writeEdge(filer, loop.edgeTypes[i], loop.edges[i]);
  }
}

void readPolylineLoop(KcDbDwgFiler* filer, HatchLoop& loop) {
  Progress list(filer);
  for (std::int32_t n = readCount(filer), i = 0; i < n && list.next(); ++i) {
    KcGePoint2d p;
    double bulge = 0.0;
    filer->readPoint2d(&p);
    filer->readDouble(&bulge);
    loop.vertices.append(p);
    loop.bulges.append(bulge);
  }
}

void readEdgeLoop(KcDbDwgFiler* filer, HatchLoop& loop) {
  Progress list(filer);
  for (std::int32_t n = readCount(filer), i = 0; i < n && list.next(); ++i) {
    const std::int16_t type = readWord(filer);
    // An edge of an unknown type carries no fields and is left out.
    if (void* edge = readEdge(filer, type)) {
      loop.edges.append(edge);
      loop.edgeTypes.append(type);
    }
  }
}

//! The loop list ends with its own marker, or with the end of the record when that is missing. Loops of
//! kinds other than polyline (1) and edges (2) carry nothing after their flags and are left out.
void readLoops(KcDbDwgFiler* filer, std::vector<std::unique_ptr<HatchLoop>>& loops) {
  Progress progress(filer);
  while (progress.next()) {
    const std::int16_t kind = readWord(filer);
    if (kind == kEndOfLoops) {
      break;
    }
    const std::int16_t flags = readWord(filer);
    if (kind != 1 && kind != 2) {
      continue;
    }
    auto loop = std::make_unique<HatchLoop>();
    loop->kind = kind;
    loop->flags = flags;
    if (kind == 1) {
      readPolylineLoop(filer, *loop);
    } else {
      readEdgeLoop(filer, *loop);
    }
    loops.push_back(std::move(loop));
  }
}

void writeGradient(KcDbDwgFiler* filer, const KcDbHatchImp& h) {
  filer->writeDouble(h.m_pixelSize);
  writeCount(filer, static_cast<std::size_t>(h.m_gradientColors.length()));
  for (int i = 0; i < h.m_gradientColors.length(); ++i) {
    filer->writeColor(h.m_gradientColors[i]);
  }
  writeDoubles(filer, h.m_gradientValues);
}

void readGradient(KcDbDwgFiler* filer, KcDbHatchImp& h) {
  filer->readDouble(&h.m_pixelSize);
  h.m_gradientColors.setLogicalLength(0);
  Progress list(filer);
  for (std::int32_t n = readCount(filer), i = 0; i < n && list.next(); ++i) {
    KcCmColor colour;
    filer->readColor(&colour);
    h.m_gradientColors.append(colour);
  }
  h.m_gradientValues.setLogicalLength(0);
  readDoubles(filer, h.m_gradientValues);
}

//! Shells travel in files only (from entity version 9): their count, then each shell's point and face
//! counts, points and face entries.
bool filesShells(KcDbDwgFiler* filer) {
  return filer->filerType() == KcDb::kFileFiler && filer->getEntityVersion() >= 9;
}

void writeShells(KcDbDwgFiler* filer, const std::vector<Kv::stuShell*>* shells) {
  const std::size_t count = shells ? std::min<std::size_t>(shells->size(), 65535) : 0;
  filer->writeUInt16(static_cast<std::uint16_t>(count));
  for (std::size_t s = 0; s < count; ++s) {
    const Kv::stuShell* shell = (*shells)[s];
    const std::uint16_t np = shell ? shell->nPts : 0;
    const std::uint16_t nf = shell ? shell->nFaces : 0;
    filer->writeUInt16(np);
    filer->writeUInt16(nf);
    for (std::uint16_t i = 0; i < np; ++i) {
      filer->writePoint3d(shell->pts[i]);
    }
    for (std::uint16_t i = 0; i < nf; ++i) {
      filer->writeUInt16(static_cast<std::uint16_t>(shell->faces[i]));
    }
  }
}

//! A copy of `values` in a buffer of malloc (the shell's own), or null when there are none.
template <class T>
T* mallocCopy(const std::vector<T>& values, std::uint16_t& count) {
  if (values.empty()) {
    return nullptr;
  }
  auto* out = static_cast<T*>(std::malloc(values.size() * sizeof(T)));
  if (out) {
    std::copy(values.begin(), values.end(), out);
    count = static_cast<std::uint16_t>(values.size());
  }
  return out;
}

Kv::stuShell* readShell(KcDbDwgFiler* filer) {
  std::uint16_t np = 0, nf = 0;
  filer->readUInt16(&np);
  filer->readUInt16(&nf);
  // The buffers hold what the record gives, never more than it holds.
  std::vector<KcGePoint3d> points;
  Progress pointProgress(filer);
  for (std::uint16_t i = 0; i < np && pointProgress.next(); ++i) {
    KcGePoint3d p;
    filer->readPoint3d(&p);
    points.push_back(p);
  }
  std::vector<std::int16_t> faces;
  Progress faceProgress(filer);
  for (std::uint16_t i = 0; i < nf && faceProgress.next(); ++i) {
    std::uint16_t v = 0;
    filer->readUInt16(&v);
    faces.push_back(static_cast<std::int16_t>(v));
  }
  auto* shell = new Kv::stuShell;
  shell->pts = mallocCopy(points, shell->nPts);
  shell->faces = mallocCopy(faces, shell->nFaces);
  return shell;
}

std::vector<Kv::stuShell*>* readShells(KcDbDwgFiler* filer) {
  std::uint16_t count = 0;
  filer->readUInt16(&count);
  if (count == 0) {
    return nullptr;
  }
  auto* shells = new std::vector<Kv::stuShell*>;
  Progress progress(filer);
  for (std::uint16_t s = 0; s < count && progress.next(); ++s) {
    shells->push_back(readShell(filer));
  }
  return shells;
}

}  // namespace

Kcad::ErrorStatus KcDbHatch::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  const KcDbHatchImp& h = *m_pImp;
  writeScalars(filer, h);
  writePatternLines(filer, h.m_patternLines);
  for (const std::unique_ptr<HatchLoop>& loop : h.m_loops) {
    writeLoop(filer, *loop);
  }
  filer->writeInt16(kEndOfLoops);
  writeGradient(filer, h);
  if (filer->getEntityVersion() > 5) {
    filer->writeUInt32(transparency().serializeOut());
  }
  if (filesShells(filer)) {
    writeShells(filer, h.m_pShells);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::dwgInFields(KcDbDwgFiler* filer) {
  Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  KcDbHatchImp& h = *m_pImp;
  h.m_loops.clear();
  h.m_patternLines.clear();
  h.m_segments.clear();
  readScalars(filer, h);
  readPatternLines(filer, h.m_patternLines);
  readLoops(filer, h.m_loops);
  readGradient(filer, h);
  if (filer->getEntityVersion() > 5) {
    std::uint32_t value = 0;
    filer->readUInt32(&value);
    GetEntityImp()->m_nTransparency = value;
  }
  h.dropShells();
  if (filesShells(filer)) {
    h.m_pShells = readShells(filer);
  }
  return Kcad::eOk;
}
