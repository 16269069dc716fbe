// The DWG fields of the leader, beside its DXF description (DxfLeaders_p.h): its record's values in the
// order the object's data stores them. The reader and the writer follow these rows and convert through the
// class's `apply` and `capture`; the annotation and the dimension style are handles of the object.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfLeaders_p.h"

namespace kitdwg {

using DwgLeaderData = kitdxf::DxfLeader::Data;

//! A bit the kit keeps nothing of (written 0) and the annotation's type (written 3 without one, else 0:
//! a text; read, not kept).
inline void readDwgLeaderHead(BitReader& b, DwgLeaderData&) {
  (void)b.readB();
  (void)b.readBS();
}
inline void writeDwgLeaderHead(BitWriter& b, const DwgLeaderData& d) {
  b.writeB(false);
  b.writeBS(d.annotation.isNull() ? 3 : 0);
}
//! The vertices (a long count, then each point), and the last one projected (read, not kept).
inline void readDwgLeaderVertices(BitReader& b, DwgLeaderData& d) {
  const std::int32_t count = b.readBL();
  if (count < 0 || std::size_t(count) * 6 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  for (std::int32_t i = 0; i < count; ++i) d.vertices.push_back(dwgPointOf(b.read3BD()));
  (void)b.read3BD();
}
inline void writeDwgLeaderVertices(BitWriter& b, const DwgLeaderData& d) {
  b.writeBL(static_cast<std::int32_t>(d.vertices.size()));
  for (const OdGePoint3d& v : d.vertices) b.write3BD(dwgPoint3(v));
  b.write3BD(d.vertices.empty() ? Point3{} : dwgPoint3(d.vertices.back()));
}
//! What follows the arrow's bit (AC1015 on): a short and two bits, written 0 (read, not kept).
inline void readDwgLeaderTail(BitReader& b, DwgLeaderData&) {
  (void)b.readBS();
  (void)b.readB();
  (void)b.readB();
}
inline void writeDwgLeaderTail(BitWriter& b, const DwgLeaderData&) {
  b.writeBS(0);
  b.writeB(false);
  b.writeB(false);
}

inline constexpr DwgField<DwgLeaderData> kDwgLeaderFields[] = {
    dwgPacked<DwgLeaderData>(&readDwgLeaderHead, &writeDwgLeaderHead),
    dwgInt(DwgKind::BS, &DwgLeaderData::splined),
    dwgPacked<DwgLeaderData>(&readDwgLeaderVertices, &writeDwgLeaderVertices),
    dwgVector(DwgKind::Vector3BD, &DwgLeaderData::normal),
    dwgVector(DwgKind::Vector3BD, &DwgLeaderData::horizontal),
    dwgVector(DwgKind::Vector3BD, &DwgLeaderData::blockOffset),
    dwgVector(DwgKind::Vector3BD, &DwgLeaderData::annotationOffset, 1014),
    dwgReal(DwgKind::BD, &DwgLeaderData::gap, 0, 1014),
    dwgReal(DwgKind::BD, &DwgLeaderData::textHeight, 0, 1021),
    dwgReal(DwgKind::BD, &DwgLeaderData::textWidth, 0, 1021),
    dwgFlagBit(&DwgLeaderData::hookDirection, 1),
    dwgFlagBit(&DwgLeaderData::arrowHead, 1),
    dwgPacked<DwgLeaderData>(&readDwgLeaderTail, &writeDwgLeaderTail, 1015),
};

}  // namespace kitdwg
