// Hatches: style, pattern with its lines, gradient, and the boundary loops (polylines with bulges, edge
// loops of lines, circular and elliptical arcs and NURBS curves); the copies of the edges both ways.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "dwgbridge/convert/KvConvertedEntity.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/runtime/KcCmColor.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeEntity2dImp.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeNurbCurve2d.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdError.h"
#include "kit/OdGeCircArc2d.h"
#include "kit/OdGeEllipArc2d.h"
#include "kit/OdGeLineSeg2d.h"
#include "kit/OdGeMatrix2d.h"
#include "kit/OdGeNurbCurve2d.h"

#include <cmath>
#include <memory>
#include <new>
#include <vector>

using kvconvert::kc;
using kvconvert::od;

namespace {

//! The sampling step of an edge loop the kit refuses, written as a polyline.
constexpr double kApproximationStep = 0.01;
constexpr long kPolylineBit = KcDbHatch::kPolyline;

void outputKitError(const OdError& error) {
  CString message;
  message.Format(u"Error: %s", error.description().c_str());
  AfxOutputDebugString(message);
}

//! Deletes program edges of a loop that was not taken.
void deleteProgramEdges(const KcArray<void*>& edges, const KcArray<int>& types) {
  for (int i = 0; i < edges.length(); ++i) {
    switch (types[i]) {
      case KcDbHatch::kLine:
        delete static_cast<KcGeLineSeg2d*>(edges[i]);
        break;
      case KcDbHatch::kCirArc:
        delete static_cast<KcGeCircArc2d*>(edges[i]);
        break;
      case KcDbHatch::kEllArc:
        delete static_cast<KcGeEllipArc2d*>(edges[i]);
        break;
      default:
        delete static_cast<KcGeNurbCurve2d*>(edges[i]);
        break;
    }
  }
}

//! The program curve of a kit edge and its edge type (0 and null for a kind the hatch does not take).
std::pair<void*, int> programEdge(const OdGeCurve2d* edge) {
  switch (edge->type()) {
    case OdGe::kLineSeg2d:
      return {NewKcGeLineSeg2d(*static_cast<const OdGeLineSeg2d*>(edge)), KcDbHatch::kLine};
    case OdGe::kCircArc2d:
      return {NewKcGeCircArc2d(*static_cast<const OdGeCircArc2d*>(edge)), KcDbHatch::kCirArc};
    case OdGe::kEllipArc2d:
      return {NewKcGeEllipArc2d(*static_cast<const OdGeEllipArc2d*>(edge)), KcDbHatch::kEllArc};
    case OdGe::kNurbCurve2d:
      return {NewKcGeNurbCurve2d(*static_cast<const OdGeNurbCurve2d*>(edge)), KcDbHatch::kSpline};
    default:
      return {nullptr, 0};
  }
}

//! The kit curve of a program edge of `type`; null for another type.
OdGeCurve2d* kitEdge(const void* edge, int type) {
  switch (type) {
    case KcDbHatch::kLine:
      return NewOdGeLineSeg2d(*static_cast<const KcGeLineSeg2d*>(edge));
    case KcDbHatch::kCirArc:
      return NewOdGeCircArc2d(*static_cast<const KcGeCircArc2d*>(edge));
    case KcDbHatch::kEllArc:
      return NewOdGeEllipArc2d(*static_cast<const KcGeEllipArc2d*>(edge));
    case KcDbHatch::kSpline:
      return NewOdGeNurbCurve2d(*static_cast<const KcGeNurbCurve2d*>(edge));
    default:
      return nullptr;
  }
}

// ---- reading ----

void readPolylineLoop(const OdDbHatch* source, int index, const OdGePoint2d* seed, KcDbHatch* hatch) {
  OdInt32 type = 0;
  OdGePoint2dArray vertices;
  OdGeDoubleArray bulges;
  source->getLoopAt(index, type, vertices, bulges);
  KcArray<KcGePoint2d> points;
  KcArray<double> programBulges;
  const unsigned int count = vertices.length();
  for (unsigned int i = 0; i < count; ++i) {
    // A loop that ends on the seed point does not take that point as a vertex.
    if (i + 1 == count && seed && kc(vertices[i]).isEqualTo(kc(*seed), KcGeContext::gTol)) {
      break;
    }
    points.append(kc(vertices[i]));
    if (i < bulges.length()) {
      programBulges.append(bulges[i]);
    }
  }
  hatch->appendLoop(type, points, programBulges);
}

void readEdgeLoop(const OdDbHatch* source, int index, KcDbHatch* hatch) {
  OdInt32 type = 0;
  OdGeCurve2dPtrArray edges;
  source->getLoopAt(index, type, edges);
  KcArray<void*> curves;
  KcArray<int> types;
  for (const OdGeCurve2d* edge : edges) {
    const auto [curve, edgeType] = edge ? programEdge(edge) : std::pair<void*, int>{nullptr, 0};
    if (!curve) {
      // An edge the program cannot take drops the whole loop.
      deleteProgramEdges(curves, types);
      return;
    }
    curves.append(curve);
    types.append(edgeType);
  }
  if (hatch->appendLoop(type, curves, types) != Kcad::eOk) {
    deleteProgramEdges(curves, types);
  }
}

void readGradient(const OdDbHatch* source, KcDbHatch* hatch) {
  hatch->setGradient(static_cast<KcDbHatch::GradientPatternType>(source->gradientType()),
                     source->gradientName().c_str());
  hatch->setGradientAngle(source->gradientAngle());
  hatch->setGradientShift(source->gradientShift());
  hatch->setGradientOneColorMode(source->getGradientOneColorMode());
  if (source->getGradientOneColorMode()) {
    hatch->setShadeTintValue(source->getShadeTintValue());
  }
  OdCmColorArray colors;
  OdGeDoubleArray values;
  source->getGradientColors(colors, values);
  KcArray<KcCmColor> programColors;
  KcArray<double> programValues;
  for (const OdCmColor& color : colors) {
    programColors.append(ConvertColorOd2Kc(color));
  }
  for (double value : values) {
    programValues.append(value);
  }
  hatch->setGradientColors(programColors, programValues);
}

// ---- writing ----

//! The program's pattern lines, as drawn.
OdHatchPattern drawnLines(const KcDbHatch* source) {
  OdHatchPattern lines;
  for (int i = 0; i < source->numPatternDefinitions(); ++i) {
    OdHatchPatternLine line;
    double baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
    KcArray<double> dashes;
    source->getPatternDefinitionAt(i, line.m_dLineAngle, baseX, baseY, offsetX, offsetY, dashes);
    line.m_basePoint = OdGePoint2d(baseX, baseY);
    line.m_patternOffset = OdGeVector2d(offsetX, offsetY);
    for (int k = 0; k < dashes.length(); ++k) {
      line.m_dashes.append(dashes[k]);
    }
    lines.append(line);
  }
  return lines;
}

void writePolylineLoop(const KcDbHatch* source, int index, OdDbHatch* hatch) {
  long type = 0;
  KcArray<KcGePoint2d> vertices;
  KcArray<double> bulges;
  source->getLoopAt(index, type, vertices, bulges);
  OdGePoint2dArray points;
  OdGeDoubleArray kitBulges;
  for (int i = 0; i < vertices.length(); ++i) {
    points.append(od(vertices[i]));
    // The kit takes as many bulges as vertices; a missing one is a straight segment.
    kitBulges.append(i < bulges.length() ? bulges[i] : 0.0);
  }
  hatch->appendLoop(static_cast<OdInt32>(type), points, kitBulges);
}

//! The exact edge loop; false when the kit refused it (reported) and it is to be approximated.
bool writeEdgeLoop(long type, const KcArray<void*>& edges, const KcArray<int>& types, OdDbHatch* hatch) {
  OdGeCurve2dPtrArray curves;
  for (int i = 0; i < edges.length(); ++i) {
    OdGeCurve2d* curve = kitEdge(edges[i], types[i]);
    if (!curve) {
      // An edge of an unknown type drops the whole loop.
      for (OdGeCurve2d* made : curves) {
        delete made;
      }
      return true;
    }
    curves.append(curve);
  }
  try {
    hatch->appendLoop(static_cast<OdInt32>(type), curves);  // the kit owns the curves from here
    return true;
  } catch (const OdError& error) {
    outputKitError(error);
  }
  return false;
}

void writeApproximatedLoop(long type, const KcArray<void*>& edges, const KcArray<int>& types, OdDbHatch* hatch) {
  OdGePoint2dArray points;
  for (int i = 0; i < edges.length(); ++i) {
    if (types[i] < KcDbHatch::kLine || types[i] > KcDbHatch::kSpline) {
      continue;
    }
    KcArray<KcGePoint2d> samples;
    KcArray<double> params;
    static_cast<const KcGeCurve2d*>(edges[i])->InnerGetSamplePoints(kApproximationStep, samples, params);
    for (int k = 0; k < samples.length(); ++k) {
      points.append(od(samples[k]));
    }
  }
  if (points.length() <= 2) {
    return;
  }
  OdGeDoubleArray bulges;
  bulges.resize(points.length(), 0.0);
  try {
    hatch->appendLoop(static_cast<OdInt32>(type | kPolylineBit), points, bulges);
  } catch (const OdError& error) {
    outputKitError(error);
  }
}

//! Style, object type, pixel size, no associativity and the loops; true when an edge loop was
//! approximated.
bool writeLoops(const KcDbHatch* source, OdDbHatch* hatch, int objectType, bool retry) {
  hatch->setHatchStyle(static_cast<OdDbHatch::HatchStyle>(source->hatchStyle()));
  hatch->setHatchObjectType(static_cast<OdDbHatch::HatchObjectType>(objectType));
  hatch->setPixelSize(source->pixelSize());
  hatch->setAssociative(false);
  bool approximated = false;
  for (int i = 0; i < source->numLoops(); ++i) {
    KcArray<void*> edges;
    KcArray<int> types;
    long type = 0;
    if (source->getLoopAt(i, type, edges, types) != Kcad::eOk) {
      writePolylineLoop(source, i, hatch);
      continue;
    }
    if (!retry && writeEdgeLoop(type, edges, types, hatch)) {
      continue;
    }
    approximated = true;
    writeApproximatedLoop(type, edges, types, hatch);
  }
  return approximated;
}

void writeGradient(const KcDbHatch* source, OdDbHatch* hatch) {
  hatch->setGradient(static_cast<OdDbHatch::GradientPatternType>(source->gradientType()),
                     OdString(source->gradientName()));
  hatch->setGradientAngle(source->gradientAngle());
  hatch->setGradientShift(source->gradientShift());
  hatch->setGradientOneColorMode(source->getGradientOneColorMode());
  if (source->getGradientOneColorMode()) {
    hatch->setShadeTintValue(source->getShadeTintValue());
  }
  KcArray<KcCmColor> colors;
  KcArray<double> values;
  source->getGradientColors(colors, values);
  if (colors.isEmpty() || colors.length() != values.length()) {
    return;
  }
  std::vector<OdCmColor> kitColors;
  std::vector<double> kitValues;
  for (int i = 0; i < colors.length(); ++i) {
    if (colors[i].colorMethod() == KcCmColor::kByColor) {
      OdCmColor color;
      color.setRGB(colors[i].red(), colors[i].green(), colors[i].blue());
      kitColors.push_back(color);
    } else {
      kitColors.push_back(ConvertColorKc2Od(colors[i]));
    }
    kitValues.push_back(values[i]);
  }
  try {
    hatch->setGradientColors(static_cast<OdUInt32>(kitColors.size()), kitColors.data(), kitValues.data());
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error pOd->setGradientColors(values.length(),pOdColors,pValues);");
  }
}

//! Runs one kit pattern call; false (reported with `failure`) when the kit refuses it.
template <class Call>
bool patternCall(const char16_t* failure, Call call) {
  try {
    call();
    return true;
  } catch (const OdError&) {
    AfxOutputDebugString(failure);
  }
  return false;
}

}  // namespace

// ---- the edge copies ----

KcGeLineSeg2d* NewKcGeLineSeg2d(const OdGeLineSeg2d& edge) {
  return new (std::nothrow) KcGeLineSeg2d(new OdGeLineSeg2d(edge));
}
OdGeLineSeg2d* NewOdGeLineSeg2d(const KcGeLineSeg2d& edge) {
  return new OdGeLineSeg2d(KcGeEntity2dImp::of(edge)->GetOdGeLineSeg2d());
}
KcGeCircArc2d* NewKcGeCircArc2d(const OdGeCircArc2d& edge) {
  return new (std::nothrow) KcGeCircArc2d(new OdGeCircArc2d(edge));
}
OdGeCircArc2d* NewOdGeCircArc2d(const KcGeCircArc2d& edge) {
  return new OdGeCircArc2d(KcGeEntity2dImp::of(edge)->GetOdGeCircArc2d());
}
KcGeEllipArc2d* NewKcGeEllipArc2d(const OdGeEllipArc2d& edge) {
  return new (std::nothrow) KcGeEllipArc2d(new OdGeEllipArc2d(edge));
}
OdGeEllipArc2d* NewOdGeEllipArc2d(const KcGeEllipArc2d& edge) {
  return new OdGeEllipArc2d(KcGeEntity2dImp::of(edge)->GetOdGeEllipArc2d());
}
KcGeNurbCurve2d* NewKcGeNurbCurve2d(const OdGeNurbCurve2d& edge) {
  return new (std::nothrow) KcGeNurbCurve2d(new OdGeNurbCurve2d(edge));
}
OdGeNurbCurve2d* NewOdGeNurbCurve2d(const KcGeNurbCurve2d& edge) {
  return new OdGeNurbCurve2d(KcGeEntity2dImp::of(edge)->GetOdGeNurbCurve2d());
}

// ---- the converter ----

KcDbEntity* CreatorOdDbHatch::GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  OdDbHatchPtr source(static_cast<const OdRxObject*>(entity));
  auto hatch = MakeConverted<KcDbHatch>();
  hatch->setHatchStyle(static_cast<KcDbHatch::HatchStyle>(source->hatchStyle()));
  hatch->setHatchObjectType(static_cast<KcDbHatch::HatchObjectType>(source->hatchObjectType()));
  hatch->setPattern(static_cast<KcDbHatch::HatchPatternType>(source->patternType()), source->patternName().c_str());
  hatch->setPatternAngle(source->patternAngle());
  hatch->setPatternScale(source->patternScale());
  hatch->setPatternDouble(source->patternDouble());
  hatch->setPatternSpace(source->patternSpace());
  hatch->setPixelSize(source->pixelSize());
  const bool seeded = source->numSeedPoints() > 0;
  const OdGePoint2d seed = seeded ? source->getSeedPointAt(0) : OdGePoint2d();
  if (source->isGradient()) {
    readGradient(source.get(), hatch.get());
  }
  for (int i = 0; i < source->numLoops(); ++i) {
    if (source->loopTypeAt(i) & OdDbHatch::kPolyline) {
      readPolylineLoop(source.get(), i, seeded ? &seed : nullptr, hatch.get());
    } else {
      readEdgeLoop(source.get(), i, hatch.get());
    }
  }
  for (int i = 0; i < source->numPatternDefinitions(); ++i) {
    double angle = 0, baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
    OdGeDoubleArray dashes;
    source->getPatternDefinitionAt(i, angle, baseX, baseY, offsetX, offsetY, dashes);
    KcArray<double> programDashes;
    for (double dash : dashes) {
      programDashes.append(dash);
    }
    hatch->addPatternDefinition(angle, baseX, baseY, offsetX, offsetY, programDashes);
  }
  hatch->setElevation(source->elevation());
  hatch->setNormal(kc(source->normal()));
  ReadEntityDataOd2Kv(hatch.get(), entity, record, false, false);
  return hatch.release();
}

OdDbEntityPtr CreatorOdDbHatch::GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) {
  KcDbHatch* source = KcDbHatch::cast(entity);
  if (transfer()->m_bSimplifyForOutput && !source->isValidPatternFillDraw()) {
    return OdDbEntityPtr();
  }
  OdDbHatchPtr hatch;
  WriteOdHatch(hatch, source, owner, false);
  if (hatch.isNull()) {
    WriteOdHatch(hatch, source, owner, true);
  }
  return hatch;
}

void CreatorOdDbHatch::NormalizePatternLines(OdHatchPattern& lines, double scale, double angle) {
  // The kit's pattern registry keeps the lines of a pattern at scale 1 and angle 0, offsets in the
  // drawing's frame (as its pattern-file reader leaves them): the hatch's scale and angle come off.
  const OdGeMatrix2d matrix = OdGeMatrix2d::rotation(-angle) * OdGeMatrix2d::scaling(1.0 / scale);
  for (OdHatchPatternLine& line : lines) {
    line.m_patternOffset = matrix * line.m_patternOffset;
    line.m_dLineAngle -= angle;
    line.m_basePoint = matrix * line.m_basePoint;
    for (double& dash : line.m_dashes) {
      dash /= scale;
    }
  }
}

OdDbHatchPtr CreatorOdDbHatch::BuildOdHatch(KcDbHatch* source, bool retry) {
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  writeLoops(source, hatch.get(), source->hatchObjectType(), retry);
  return hatch;
}

CString CreatorOdDbHatch::customPatternName(const CString& name) {
  CString key = name;
  key.MakeLower();
  auto& uses = transfer()->customPatternUses();
  const auto found = uses.find(key);
  if (found == uses.end()) {
    uses.emplace(key, 1);
    return name;
  }
  CString numbered;
  numbered.Format(u"%s%d", name.GetString(), found->second++);
  return numbered;
}

bool CreatorOdDbHatch::writePattern(KcDbHatch* source, OdDbHatch* hatch, const CString& name) {
  const OdHatchPattern drawn = drawnLines(source);
  const bool hasLines = !drawn.isEmpty();
  OdHatchPattern normalised = drawn;
  NormalizePatternLines(normalised, source->patternScale(), source->patternAngle());
  const OdString kitName(name.GetString());
  // The kit's long pattern form stores the lines as drawn (with the hatch's scale and angle in them).
  const auto withLines = [&](OdDbHatch::HatchPatternType type) {
    hatch->setPattern(type, kitName, source->patternAngle(), source->patternScale(), drawn, OdGePoint2d(0, 0));
  };
  switch (source->patternType()) {
    case KcDbHatch::kUserDefined: {
      const bool ok = patternCall(
          u"Error pOd->setPattern((OdDbHatch::HatchPatternType)KcDbHatch::kUserDefined, sPatternName) ", [&] {
            // The double flag travels with lines as well (the long form leaves it alone).
            hatch->setPatternDouble(source->patternDouble());
            if (hasLines) {
              withLines(OdDbHatch::kUserDefined);
              return;
            }
            hatch->setPatternAngle(source->patternAngle());
            hatch->setPatternSpace(source->patternSpace());
            hatch->setPattern(OdDbHatch::kUserDefined, kitName);
          });
      patternCall(u"Error pOd->patternScale error) ", [&] {
        hatch->setPatternScale(source->patternScale());
        hatch->setPatternSpace(source->patternSpace());
      });
      return ok;
    }
    case KcDbHatch::kPreDefined:
      return patternCall(u"Error pOd->setPattern((OdDbHatch::HatchPatternType)KcDbHatch::kPreDefined, sPatternName) ",
                         [&] {
                           if (hasLines) {
                             withLines(OdDbHatch::kPreDefined);
                           } else {
                             hatch->setPatternScale(source->patternScale());
                             hatch->setPatternAngle(source->patternAngle());
                             hatch->setPattern(OdDbHatch::kPreDefined, kitName);
                           }
                         });
    case KcDbHatch::kCustomDefined:
      if (!hasLines) {
        return true;
      }
      return patternCall(u"Error :pOd->setPattern(OdDbHatch::kCustomDefined,(LPCTSTR)(sPatternName) );", [&] {
        const OdString unique(customPatternName(name).GetString());
        OdHatchPatternManager* patterns = transfer()->kitDatabase()->appServices()->patternManager();
        if (!patterns || patterns->appendPattern(OdHatchPatternManager::kCustomDefined, unique, normalised) != eOk) {
          throw OdError(eInvalidInput);
        }
        hatch->setPatternScale(source->patternScale());
        hatch->setPatternAngle(source->patternAngle());
        hatch->setPattern(OdDbHatch::kCustomDefined, unique);
      });
    default:
      return false;
  }
}

void CreatorOdDbHatch::WriteOdHatch(OdDbHatchPtr& result, KcDbHatch* source, OdDbBlockTableRecord* owner, bool retry) {
  result = OdDbHatchPtr();
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setDatabaseDefaults(transfer()->kitDatabase());
  CString name(source->patternName());
  name.Replace(u',', u'_');
  const bool solid = source->isSolid();
  if (solid && !name.IsEmpty()) {
    const char16_t* failure = u"Error pOd->setPattern((OdDbHatch::HatchPatternType)patType, sPatternName) ";
    if (!patternCall(failure, [&] {
          hatch->setPattern(static_cast<OdDbHatch::HatchPatternType>(source->patternType()),
                            OdString(name.GetString()));
        })) {
      patternCall(failure, [&] { hatch->setPattern(OdDbHatch::kPreDefined, u"SOLID"); });
    }
  }
  const int objectType =
      transfer()->m_bWriteHatchAsPlain ? int(OdDbHatch::kHatchObject) : int(source->hatchObjectType());
  const bool approximated = writeLoops(source, hatch.get(), objectType, retry);
  if (hatch->isGradient()) {
    writeGradient(source, hatch.get());
  }
  const bool patternOk = solid || writePattern(source, hatch.get(), name);
  if (!approximated && !retry && !patternOk) {
    return;
  }
  hatch->setElevation(source->elevation());
  hatch->setNormal(od(source->normal()));
  ReadEntityDataKv2Od(hatch.get(), source, owner, true, true);
  result = hatch;
}
