// The DWG fields of block references and multiple inserts (INSERT, MINSERT), beside their DXF description
// (DxfInsert_p.h): the placement over the same record, with the packed scale of AC1015 on, whether
// attributes follow (and from AC1018 how many) and a multiple insert's grid. The reader and the writer
// follow these rows and convert through the class's `apply` and `capture`; the block and the attributes
// travel as handles, the callers'.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfInsert_p.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

namespace kitdwg {

//! AC1015 on: two bits tell the form of the scale (1, x 1, uniform, or each value defaulting to x's).
inline void readDwgInsertScale(BitReader& b, kitdxf::DxfInsertData& d) {
  switch (b.readBB()) {
    case 3:
      d.sx = d.sy = d.sz = 1.0;
      break;
    case 1:
      d.sx = 1.0;
      d.sy = b.readDD(1.0);
      d.sz = b.readDD(1.0);
      break;
    case 2:
      d.sx = d.sy = d.sz = b.readRD();
      break;
    default:
      d.sx = b.readRD();
      d.sy = b.readDD(d.sx);
      d.sz = b.readDD(d.sx);
      break;
  }
}
inline void writeDwgInsertScale(BitWriter& b, const kitdxf::DxfInsertData& d) {
  if (d.sx == 1.0 && d.sy == 1.0 && d.sz == 1.0) {
    b.writeBB(3);
  } else if (d.sx == 1.0) {
    b.writeBB(1);
    b.writeDD(d.sy, 1.0);
    b.writeDD(d.sz, 1.0);
  } else if (d.sy == d.sx && d.sz == d.sx) {
    b.writeBB(2);
    b.writeRD(d.sx);
  } else {
    b.writeBB(0);
    b.writeRD(d.sx);
    b.writeDD(d.sy, d.sx);
    b.writeDD(d.sz, d.sx);
  }
}

//! AC1018 on: the number of attributes, when some follow.
inline void readDwgInsertOwned(BitReader& b, kitdxf::DxfInsertData& d) { d.owned = d.follows ? b.readBL() : 0; }
inline void writeDwgInsertOwned(BitWriter& b, const kitdxf::DxfInsertData& d) {
  if (d.follows) b.writeBL(d.owned);
}

using DwgInsertData = kitdxf::DxfInsertData;

//! A block reference's fields, in the order of the object's data.
inline constexpr DwgField<DwgInsertData> kDwgInsertFields[] = {
    dwgPoint(DwgKind::Point3BD, &DwgInsertData::position),
    dwgReal(DwgKind::BD, &DwgInsertData::sx, 0, 1014),
    dwgReal(DwgKind::BD, &DwgInsertData::sy, 0, 1014),
    dwgReal(DwgKind::BD, &DwgInsertData::sz, 0, 1014),
    dwgPacked<DwgInsertData>(&readDwgInsertScale, &writeDwgInsertScale, 1015),
    dwgReal(DwgKind::BD, &DwgInsertData::rotation),
    dwgVector(DwgKind::Vector3BD, &DwgInsertData::normal),
    dwgFlagBit(&DwgInsertData::follows, 1),
    dwgPacked<DwgInsertData>(&readDwgInsertOwned, &writeDwgInsertOwned, 1018),
};

//! A multiple insert's: a block reference's, then the grid.
inline constexpr auto kDwgMInsertFields = [] {
  constexpr DwgField<DwgInsertData> grid[] = {
      dwgInt(DwgKind::BS, &DwgInsertData::columns),
      dwgInt(DwgKind::BS, &DwgInsertData::rows),
      dwgReal(DwgKind::BD, &DwgInsertData::columnSpacing),
      dwgReal(DwgKind::BD, &DwgInsertData::rowSpacing),
  };
  std::array<DwgField<DwgInsertData>, std::size(kDwgInsertFields) + std::size(grid)> all{};
  std::copy(std::begin(kDwgInsertFields), std::end(kDwgInsertFields), all.begin());
  std::copy(std::begin(grid), std::end(grid), all.begin() + std::size(kDwgInsertFields));
  return all;
}();

//! The fields `r` is written with.
inline std::span<const DwgField<DwgInsertData>> dwgInsertFieldsOf(const OdDbBlockReference& r) {
  if (OdDbMInsertBlock::cast(&r)) return kDwgMInsertFields;
  return kDwgInsertFields;
}

}  // namespace kitdwg
