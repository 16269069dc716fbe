// The entities of DWG files (AC1015 on) beyond the basic ones (DwgWriteObjects.cpp): polylines with their
// vertex lists, multiple inserts, shapes, dimensions, splines, hatches, leaders, tolerances, multilines,
// images and wipeouts, paper-space viewports and the modeller's entities, each in the order the reader
// decodes it (DwgRead*.cpp; polylines, vertices, face records, shapes, tolerances, images, wipeouts and
// viewports by the rows of DwgPolylines_p.h, DwgTextEntities_p.h, DwgImages_p.h and DwgViewports_p.h).
// Values the reader passes over are written as the format expects them.
#include "kit/dwg/DwgEncoder_p.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbViewport.h"
#include "kit/dwg/DwgAnnotations_p.h"
#include "kit/dwg/DwgCurves_p.h"
#include "kit/dwg/DwgDimensions_p.h"
#include "kit/dwg/DwgHatch_p.h"
#include "kit/dwg/DwgImages_p.h"
#include "kit/dwg/DwgLeaders_p.h"
#include "kit/dwg/DwgPolylines_p.h"
#include "kit/dwg/DwgTextEntities_p.h"
#include "kit/dwg/DwgViewports_p.h"
#include "kit/dxf/DxfIO_p.h"

#include <cmath>

namespace kitdwg {

namespace {

//! The first and last vertex and the SEQEND of a vertex list, in the handle stream; from AC1018 the
//! number of vertices in the data and every vertex in the handle stream.
void vertexList(Encoder& x, const OdDbVertexOwner& owner) {
  std::vector<std::uint64_t> vertices;
  for (const OdDbObjectId& v : owner.vertexIds()) {
    if (const std::uint64_t h = x.plan().handleOf(v)) vertices.push_back(h);
  }
  auto seqend = x.plan().sequenceEnds.find(x.handle());
  if (x.plan().version >= 1018) {
    x.d.writeBL(static_cast<std::int32_t>(vertices.size()));
    for (std::uint64_t h : vertices) x.h.writeH(4, h);
  } else {
    x.h.writeH(4, vertices.empty() ? 0 : vertices.front());
    x.h.writeH(4, vertices.empty() ? 0 : vertices.back());
  }
  x.h.writeH(3, seqend != x.plan().sequenceEnds.end() ? seqend->second : 0);
}

}  // namespace

// ---- polylines with vertex lists ----

namespace {

//! The record of `Dwg` (a class of DwgPolylines_p.h), written by its rows.
template <class Dwg>
void writeRows(Encoder& x, const OdDbObject& o) {
  writeDwgFields<typename Dwg::Data>(x.d, Dwg::kFields, Dwg::capture(static_cast<const typename Dwg::Entity&>(o)),
                                     x.plan().version);
}

}  // namespace

void polyline2d(Encoder& x, const OdDbObject& o) {
  writeRows<Dwg2dPolyline>(x, o);
  vertexList(x, static_cast<const OdDb2dPolyline&>(o));
}

void polyline3d(Encoder& x, const OdDbObject& o) {
  writeRows<Dwg3dPolyline>(x, o);
  vertexList(x, static_cast<const OdDb3dPolyline&>(o));
}

void polyfaceMesh(Encoder& x, const OdDbObject& o) {
  writeRows<DwgPolyFaceMesh>(x, o);
  vertexList(x, static_cast<const OdDbPolyFaceMesh&>(o));
}

void polygonMesh(Encoder& x, const OdDbObject& o) {
  writeRows<DwgPolygonMesh>(x, o);
  vertexList(x, static_cast<const OdDbPolygonMesh&>(o));
}

void vertex2d(Encoder& x, const OdDbObject& o) { writeRows<Dwg2dVertex>(x, o); }

void vertex3d(Encoder& x, const OdDbObject& o) {
  if (OdDbPolygonMeshVertex::cast(&o))
    writeRows<DwgPolygonMeshVertex>(x, o);
  else if (OdDbPolyFaceMeshVertex::cast(&o))
    writeRows<DwgPolyFaceMeshVertex>(x, o);
  else
    writeRows<Dwg3dVertex>(x, o);
}

void faceRecord(Encoder& x, const OdDbObject& o) { writeRows<DwgFaceRecord>(x, o); }

// ---- dimensions ----

namespace {

//! A dimension of kind `Kind` (DxfDimensions_p.h): its record, written by the kind's fields
//! (DwgDimensions_p.h), then the style and the block.
template <class Kind>
void dimensionOf(Encoder& x, const OdDbObject& o) {
  const auto& d = static_cast<const typename Kind::Entity&>(o);
  writeDwgFields(x.d, dwgDimensionFieldsOf<Kind>(), Kind::capture(d), x.plan().version,
                 [&x](const OdString& text) { return x.plan().bytes(text); });
  x.ref(d.dimensionStyle());
  x.ref(d.dimBlockId());
}

}  // namespace

void dimOrdinate(Encoder& x, const OdDbObject& o) { dimensionOf<kitdxf::DxfOrdinateDimension>(x, o); }
void dimLinear(Encoder& x, const OdDbObject& o) { dimensionOf<kitdxf::DxfRotatedDimension>(x, o); }
void dimAligned(Encoder& x, const OdDbObject& o) { dimensionOf<kitdxf::DxfAlignedDimension>(x, o); }
void dimAngular3Point(Encoder& x, const OdDbObject& o) { dimensionOf<kitdxf::Dxf3PointAngularDimension>(x, o); }
void dimAngular2Line(Encoder& x, const OdDbObject& o) { dimensionOf<kitdxf::Dxf2LineAngularDimension>(x, o); }
void dimRadial(Encoder& x, const OdDbObject& o) { dimensionOf<kitdxf::DxfRadialDimension>(x, o); }
void dimDiametric(Encoder& x, const OdDbObject& o) { dimensionOf<kitdxf::DxfDiametricDimension>(x, o); }
void dimArc(Encoder& x, const OdDbObject& o) { dimensionOf<kitdxf::DxfArcDimension>(x, o); }

// ---- inserts, shapes, splines ----

void minsert(Encoder& x, const OdDbObject& o) { insertFields(x, static_cast<const OdDbMInsertBlock&>(o)); }

void shape(Encoder& x, const OdDbObject& o) {
  const auto& s = static_cast<const OdDbShape&>(o);
  writeDwgFields<DwgShapeData>(x.d, DwgShape::kFields, DwgShape::capture(s), x.plan().version);
  x.ref(s.styleId());
}

void spline(Encoder& x, const OdDbObject& o) {
  writeDwgFields(x.d, std::span<const DwgField<DwgSplineData>>(kDwgSplineFields),
                 kitdxf::DxfSpline::capture(static_cast<const OdDbSpline&>(o)), x.plan().version);
}

// ---- hatches ----

void hatch(Encoder& x, const OdDbObject& o) {
  const auto bytesOf = [&x](const OdString& text) { return x.plan().bytes(text); };
  const DwgHatchData data = DwgHatch::capture(static_cast<const OdDbHatch&>(o));
  writeDwgFields(x.d, std::span<const DwgField<DwgHatchData>>(DwgHatch::kGradientFields), data, x.plan().version,
                 bytesOf);
  writeDwgFields(x.d, std::span<const DwgField<DwgHatchData>>(DwgHatch::kFields), data, x.plan().version, bytesOf);
}

// ---- leaders, tolerances, multilines ----

void leader(Encoder& x, const OdDbObject& o) {
  const auto& l = static_cast<const OdDbLeader&>(o);
  writeDwgFields(x.d, std::span<const DwgField<DwgLeaderData>>(kDwgLeaderFields), kitdxf::DxfLeader::capture(l),
                 x.plan().version);
  x.ref(l.annotationObjId());
  x.ref(l.dimensionStyle());
}

void tolerance(Encoder& x, const OdDbObject& o) {
  const auto& f = static_cast<const OdDbFcf&>(o);
  writeDwgFields<DwgToleranceData>(x.d, DwgTolerance::kFields, DwgTolerance::capture(f), x.plan().version,
                                   [&x](const OdString& text) { return x.plan().bytes(text); });
  x.ref(f.dimensionStyle());
}

void mline(Encoder& x, const OdDbObject& o) {
  const auto& m = static_cast<const OdDbMline&>(o);
  writeDwgFields(x.d, std::span<const DwgField<DwgMlineData>>(kDwgMlineFields), kitdxf::DxfMline::capture(m),
                 x.plan().version);
  x.ref(m.style());
}

// ---- images and wipeouts ----

//! By the rows of DwgImages_p.h, then the definition and its reactor.
void image(Encoder& x, const OdDbObject& o) {
  const auto& im = static_cast<const OdDbRasterImage&>(o);
  writeDwgFields(x.d, std::span<const DwgField<DwgImageData>>(DwgImage::kFields), DwgImage::capture(im),
                 x.plan().version);
  x.ref(im.imageDefId());
  x.h.writeH(3, 0);  // the definition's reactor
}

// ---- paper-space viewports ----

//! By the rows of DwgViewports_p.h (the frozen layers the file holds), then the references.
void viewport(Encoder& x, const OdDbObject& o) {
  const auto& v = static_cast<const OdDbViewport&>(o);
  DwgViewportEntityData data = DwgViewportEntity::capture(v);
  OdDbObjectIdArray frozen;
  v.getFrozenLayerList(frozen);
  data.frozen.clear();
  for (const OdDbObjectId& id : frozen) {
    if (x.plan().isWritten(id)) data.frozen.push_back(id);
  }
  writeDwgFields(x.d, std::span<const DwgField<DwgViewportEntityData>>(DwgViewportEntity::kFields), data,
                 x.plan().version, [&x](const OdString& text) { return x.plan().bytes(text); });
  for (const OdDbObjectId& id : data.frozen) x.h.writeH(5, id.getHandle().value());
  x.ref(v.nonRectClipEntityId());
  if (x.plan().version == 1015) x.h.writeH(5, 0);  // the viewport entity header
  x.ref(v.ucsName());
  x.ref(v.baseUcsName());
}

// ---- the modeller's entities ----

//! The SAT text in one block, each printable character coded as 159 minus itself, then the end block.
void acisEntity(Encoder& x, const OdDbObject& o) {
  const auto& a = static_cast<const OdDbAcisEntity&>(o);
  const OdBinaryData& sat = a.acisData();
  BitWriter& b = x.d;
  b.writeB(sat.isEmpty());
  if (!sat.isEmpty()) {
    b.writeB(false);
    b.writeBS(1);
    std::vector<std::uint8_t> coded(sat.asArrayPtr(), sat.asArrayPtr() + sat.size());
    for (std::uint8_t& c : coded) {
      if (c > 32 && c < 127) c = static_cast<std::uint8_t>(159 - c);
    }
    b.writeBL(static_cast<std::int32_t>(coded.size()));
    b.writeBytes(coded.data(), coded.size());
    b.writeBL(0);
  }
  b.writeB(false);  // no wireframe
  b.writeB(false);
}

}  // namespace kitdwg
