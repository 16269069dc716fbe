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
  writeCount(filer, static_cast<std::size_t>(knots.length()));
  for (int i = 0; i < knots.length(); ++i) {
    filer->writeDouble(knots[i]);
  }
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
  Progress list1(filer);
  for (std::int32_t i = 0, n = readCount(filer); i < n && list1.next(); ++i) {
    double k = 0.0;
    filer->readDouble(&k);
    knots.append(k);
  }
  Progress list2(filer);
  for (std::int32_t i = 0, n = readCount(filer); i < n && list2.next(); ++i) {
    KcGePoint2d p;
    filer->readPoint2d(&p);
    points.append(p);
  }
  Progress list3(filer);
  for (std::int32_t i = 0, n = readCount(filer); i < n && list3.next(); ++i) {
    double w = 0.0;
    filer->readDouble(&w);
    weights.append(w);
  }
  auto* curve = new KcGeNurbCurve2d;
  // The curve keeps its default when the kernel refuses the data.
  if (degree >= 1 && degree <= 25 && points.length() > degree && knots.length() == points.length() + degree + 1 &&
      (weights.isEmpty() || weights.length() == points.length())) {
    curve->set(degree, knots, points, rational == 1 ? weights : KcArray<double>(), periodic == 1);
  }
  return curve;
}

}  // namespace

Kcad::ErrorStatus KcDbHatch::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  const KcDbHatchImp& h = *m_pImp;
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
  writeCount(filer, h.m_patternLines.size());
  for (const HatchPatternLine& line : h.m_patternLines) {
    filer->writeDouble(line.angle);
    filer->writeDouble(line.baseX);
    filer->writeDouble(line.baseY);
    filer->writeDouble(line.offsetX);
    filer->writeDouble(line.offsetY);
    writeCount(filer, static_cast<std::size_t>(line.dashes.length()));
    for (int i = 0; i < line.dashes.length(); ++i) {
      filer->writeDouble(line.dashes[i]);
    }
  }
  for (const std::unique_ptr<HatchLoop>& loopPtr : h.m_loops) {
    const HatchLoop& loop = *loopPtr;
    filer->writeInt16(static_cast<std::int16_t>(loop.kind));
    // The flags are 16-bit in the record; every bit the hatch reads fits.
    filer->writeInt16(static_cast<std::int16_t>(loop.flags));
    if (loop.kind == 1) {
      writeCount(filer, static_cast<std::size_t>(loop.vertices.length()));
      for (int i = 0; i < loop.vertices.length(); ++i) {
        filer->writePoint2d(loop.vertices[i]);
        filer->writeDouble(i < loop.bulges.length() ? loop.bulges[i] : 0.0);
      }
      continue;
    }
    writeCount(filer, static_cast<std::size_t>(loop.edges.length()));
    for (int i = 0; i < loop.edges.length(); ++i) {
      const int type = loop.edgeTypes[i];
      filer->writeInt16(static_cast<std::int16_t>(type));
      switch (type) {
        case kLine: {
          const auto* seg = static_cast<const KcGeLineSeg2d*>(loop.edges[i]);
          filer->writePoint2d(seg->startPoint());
          filer->writePoint2d(seg->endPoint());
          break;
        }
        case kCirArc: {
          const auto* arc = static_cast<const KcGeCircArc2d*>(loop.edges[i]);
          filer->writePoint2d(arc->center());
          filer->writeDouble(arc->radius());
          filer->writeDouble(arc->startAng());
          filer->writeDouble(arc->endAng());
          filer->writeInt16(arc->isClockWise() ? 1 : 0);
          break;
        }
        case kEllArc: {
          const auto* arc = static_cast<const KcGeEllipArc2d*>(loop.edges[i]);
          filer->writePoint2d(arc->center());
          filer->writeVector2d(arc->majorAxis());
          filer->writeVector2d(arc->minorAxis());
          filer->writeDouble(arc->majorRadius());
          filer->writeDouble(arc->minorRadius());
          filer->writeDouble(arc->startAng());
          filer->writeDouble(arc->endAng());
          break;
        }
        case kSpline:
          writeNurbs(filer, *static_cast<const KcGeNurbCurve2d*>(loop.edges[i]));
          break;
        default:
          break;
      }
    }
  }
  filer->writeInt16(kEndOfLoops);
  filer->writeDouble(h.m_pixelSize);
  writeCount(filer, static_cast<std::size_t>(h.m_gradientColors.length()));
  for (int i = 0; i < h.m_gradientColors.length(); ++i) {
    filer->writeColor(h.m_gradientColors[i]);
  }
  writeCount(filer, static_cast<std::size_t>(h.m_gradientValues.length()));
  for (int i = 0; i < h.m_gradientValues.length(); ++i) {
    filer->writeDouble(h.m_gradientValues[i]);
  }
  if (filer->getEntityVersion() > 5) {
    filer->writeUInt32(transparency().serializeOut());
  }
  if (filer->filerType() == KcDb::kFileFiler && filer->getEntityVersion() >= 9) {
    const std::size_t count = h.m_pShells ? std::min<std::size_t>(h.m_pShells->size(), 65535) : 0;
    filer->writeUInt16(static_cast<std::uint16_t>(count));
    for (std::size_t s = 0; s < count; ++s) {
      const Kv::stuShell* shell = (*h.m_pShells)[s];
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
  std::int16_t word = 0;
  const XCHAR* text = nullptr;
  double real = 0.0;
  filer->readDouble(&h.m_elevation);
  filer->readInt16(&word);
  h.m_patternType = word;
  text = nullptr;
  filer->readString(text);
  h.m_patternName = text ? text : u"";
  filer->readDouble(&h.m_patternAngle);
  filer->readDouble(&h.m_patternScale);
  word = 0;
  filer->readInt16(&word);
  h.m_hatchStyle = word;
  filer->readDouble(&h.m_patternSpace);
  word = 0;
  filer->readInt16(&word);
  h.m_patternDouble = word == 1;
  word = 0;
  filer->readInt16(&word);
  h.m_objectType = word;
  word = 0;
  filer->readInt16(&word);
  h.m_gradientType = word;
  text = nullptr;
  filer->readString(text);
  h.m_gradientName = text ? text : u"";
  filer->readDouble(&h.m_gradientAngle);
  word = 0;
  filer->readInt16(&word);
  h.m_gradientOneColorMode = word == 1;
  real = 0.0;
  filer->readDouble(&real);
  h.m_shadeTintValue = static_cast<float>(real);
  real = 0.0;
  filer->readDouble(&real);
  h.m_gradientShift = static_cast<float>(real);
  Progress list4(filer);
  for (std::int32_t n = readCount(filer), i = 0; i < n && list4.next(); ++i) {
    HatchPatternLine line;
    filer->readDouble(&line.angle);
    filer->readDouble(&line.baseX);
    filer->readDouble(&line.baseY);
    filer->readDouble(&line.offsetX);
    filer->readDouble(&line.offsetY);
    Progress list5(filer);
    for (std::int32_t m = readCount(filer), j = 0; j < m && list5.next(); ++j) {
      double dash = 0.0;
      filer->readDouble(&dash);
      line.dashes.append(dash);
    }
    h.m_patternLines.push_back(std::move(line));
  }
  // The loop list ends with its own marker, or with the end of the record when that is missing.
  Progress loops(filer);
  while (loops.next()) {
    std::int16_t kind = 0;
    filer->readInt16(&kind);
    if (kind == kEndOfLoops) {
      break;
    }
    std::int16_t flags = 0;
    filer->readInt16(&flags);
    if (kind == 1) {
      auto loop = std::make_unique<HatchLoop>();
      loop->kind = 1;
      loop->flags = flags;
      Progress list6(filer);
      for (std::int32_t n = readCount(filer), i = 0; i < n && list6.next(); ++i) {
        KcGePoint2d p;
        double bulge = 0.0;
        filer->readPoint2d(&p);
        filer->readDouble(&bulge);
        loop->vertices.append(p);
        loop->bulges.append(bulge);
      }
      h.m_loops.push_back(std::move(loop));
    } else if (kind == 2) {
      auto loop = std::make_unique<HatchLoop>();
      loop->kind = 2;
      loop->flags = flags;
      Progress list7(filer);
      for (std::int32_t n = readCount(filer), i = 0; i < n && list7.next(); ++i) {
        std::int16_t type = 0;
        filer->readInt16(&type);
        void* edge = nullptr;
        switch (type) {
          case kLine: {
            KcGePoint2d a, b;
            filer->readPoint2d(&a);
            filer->readPoint2d(&b);
            edge = new KcGeLineSeg2d(a, b);
            break;
          }
          case kCirArc: {
            KcGePoint2d c;
            double r = 0.0, s = 0.0, e = 0.0;
            std::int16_t cw = 0;
            filer->readPoint2d(&c);
            filer->readDouble(&r);
            filer->readDouble(&s);
            filer->readDouble(&e);
            filer->readInt16(&cw);
            edge = new KcGeCircArc2d(c, r, s, e, KcGeVector2d::kXAxis, cw == 1);
            break;
          }
          case kEllArc: {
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
            edge = new KcGeEllipArc2d(c, major, minor, a, b, s, e);
            break;
          }
          case kSpline:
            edge = readNurbs(filer);
            break;
          default:
            // An edge of an unknown type carries no fields and is left out.
            break;
        }
        if (edge) {
          loop->edges.append(edge);
          loop->edgeTypes.append(type);
        }
      }
      h.m_loops.push_back(std::move(loop));
    }
  }
  filer->readDouble(&h.m_pixelSize);
  h.m_gradientColors.setLogicalLength(0);
  Progress list8(filer);
  for (std::int32_t n = readCount(filer), i = 0; i < n && list8.next(); ++i) {
    KcCmColor colour;
    filer->readColor(&colour);
    h.m_gradientColors.append(colour);
  }
  h.m_gradientValues.setLogicalLength(0);
  Progress list9(filer);
  for (std::int32_t n = readCount(filer), i = 0; i < n && list9.next(); ++i) {
    double v = 0.0;
    filer->readDouble(&v);
    h.m_gradientValues.append(v);
  }
  if (filer->getEntityVersion() > 5) {
    std::uint32_t value = 0;
    filer->readUInt32(&value);
    GetEntityImp()->m_nTransparency = value;
  }
  h.dropShells();
  if (filer->filerType() == KcDb::kFileFiler && filer->getEntityVersion() >= 9) {
    std::uint16_t count = 0;
    filer->readUInt16(&count);
    if (count > 0) {
      auto* shells = new std::vector<Kv::stuShell*>;
      Progress shellProgress(filer);
      for (std::uint16_t s = 0; s < count && shellProgress.next(); ++s) {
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
        if (!points.empty()) {
          shell->pts = static_cast<KcGePoint3d*>(std::malloc(points.size() * sizeof(KcGePoint3d)));
          if (shell->pts) {
            std::copy(points.begin(), points.end(), shell->pts);
            shell->nPts = static_cast<std::uint16_t>(points.size());
          }
        }
        if (!faces.empty()) {
          shell->faces = static_cast<std::int16_t*>(std::malloc(faces.size() * sizeof(std::int16_t)));
          if (shell->faces) {
            std::copy(faces.begin(), faces.end(), shell->faces);
            shell->nFaces = static_cast<std::uint16_t>(faces.size());
          }
        }
        shells->push_back(shell);
      }
      h.m_pShells = shells;
    }
  }
  return Kcad::eOk;
}
