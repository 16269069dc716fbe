// The DXF description of block references (INSERT, with rows and columns the multiple insert): the
// placement groups of the record, read and written through the tables; the block's name comes from
// and goes to the block table by the callers, and attributes follow the reference as their own entities.
#pragma once

#include "kit/OdDbBlockReference.h"
#include "kit/dxf/DxfClass_p.h"

#include <algorithm>
#include <span>

namespace kitdxf {

struct DxfInsertData {
  int follows = 0;  //!< 66: attributes follow
  OdString name;    //!< 2: the block's name
  OdGePoint3d position;
  double sx = 1.0, sy = 1.0, sz = 1.0;
  double rotation = 0.0;
  int columns = 1, rows = 1;
  double columnSpacing = 0.0, rowSpacing = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;

  //! The placement of `r` (its name and attributes are the caller's).
  static DxfInsertData of(const OdDbBlockReference& r) {
    DxfInsertData d;
    d.position = r.position();
    d.sx = r.scaleFactors().sx;
    d.sy = r.scaleFactors().sy;
    d.sz = r.scaleFactors().sz;
    d.rotation = r.rotation();
    d.normal = r.normal();
    if (const OdDbMInsertBlock* m = OdDbMInsertBlock::cast(&r).get()) {
      d.columns = m->columns();
      d.rows = m->rows();
      d.columnSpacing = m->columnSpacing();
      d.rowSpacing = m->rowSpacing();
    }
    return d;
  }
  //! Whether the reference repeats in rows or columns (a multiple insert).
  bool multiple() const { return columns > 1 || rows > 1; }
  //! The placement into `e` (a zero scale reads as 1); rows and columns when `e` is a multiple insert.
  void apply(OdDbBlockReference& e) const {
    e.setNormal(normal);
    e.setPosition(position);
    e.setRotation(rotation);
    e.setScaleFactors(OdGeScale3d(sx == 0 ? 1 : sx, sy == 0 ? 1 : sy, sz == 0 ? 1 : sz));
    if (OdDbMInsertBlock* m = OdDbMInsertBlock::cast(&e).get()) {
      m->setColumns(static_cast<OdUInt16>(std::clamp(columns, 1, 32767)));
      m->setRows(static_cast<OdUInt16>(std::clamp(rows, 1, 32767)));
      m->setColumnSpacing(columnSpacing);
      m->setRowSpacing(rowSpacing);
    }
  }
};

//! A block reference and a multiple insert differ in their subclass and in whether the rows and columns
//! are written; both read every group.
template <DxfOut Grid>
constexpr DxfGroup<DxfInsertData> kDxfInsertGroups[] = {
    dxfMarker<DxfInsertData>(Grid == DxfOut::Never ? "AcDbBlockReference" : "AcDbMInsertBlock"),
    dxfFlag(66, &DxfInsertData::follows, DxfOut::UnlessDefault),
    dxfText(2, &DxfInsertData::name),
    dxfPoint(10, &DxfInsertData::position),
    dxfReal(41, &DxfInsertData::sx, DxfOut::UnlessDefault),
    dxfReal(42, &DxfInsertData::sy, DxfOut::UnlessDefault),
    dxfReal(43, &DxfInsertData::sz, DxfOut::UnlessDefault),
    dxfAngle(50, &DxfInsertData::rotation, DxfOut::UnlessDefault),
    dxfInt(70, &DxfInsertData::columns, Grid),
    dxfInt(71, &DxfInsertData::rows, Grid),
    dxfReal(44, &DxfInsertData::columnSpacing, Grid),
    dxfReal(45, &DxfInsertData::rowSpacing, Grid),
    dxfVector(210, &DxfInsertData::normal, DxfOut::UnlessDefault),
};
inline constexpr auto& kDxfBlockReferenceGroups = kDxfInsertGroups<DxfOut::Never>;
inline constexpr auto& kDxfMInsertGroups = kDxfInsertGroups<DxfOut::Always>;

//! The groups `r` is written with.
inline std::span<const DxfGroup<DxfInsertData>> dxfInsertGroupsOf(const OdDbBlockReference& r) {
  if (OdDbMInsertBlock::cast(&r)) return kDxfMInsertGroups;
  return kDxfBlockReferenceGroups;
}

}  // namespace kitdxf
