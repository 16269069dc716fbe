// The DXF description of block references (INSERT, with rows and columns the multiple insert): every group
// of the reference, read and written through the rows, with the conversions to and from the kit entity; the
// callers fill the block's name (from and to the block table) and whether attributes follow, which come
// after the reference as entities of their own.
#pragma once

#include "kit/OdDbBlockReference.h"
#include "kit/dxf/DxfClass_p.h"

#include <algorithm>
#include <span>

namespace kitdxf {

struct DxfInsertData {
  int follows = 0;  //!< 66: attributes follow (the caller's: it counts the attributes it writes)
  OdString name;    //!< 2: the block's name (the caller's: it names the block as its file does)
  OdGePoint3d position;
  double sx = 1.0, sy = 1.0, sz = 1.0;
  double rotation = 0.0;
  int columns = 1, rows = 1;
  double columnSpacing = 0.0, rowSpacing = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  int owned = 0;  //!< DWG from AC1018 on: the number of attributes whose handles follow (no DXF group)

  //! Whether the reference repeats in rows or columns (a multiple insert).
  bool multiple() const { return columns > 1 || rows > 1; }
};

//! A block reference and a multiple insert differ in their subclass and in whether the rows and columns
//! are written; both read every group. The conversions take either kind: the grid goes to and comes from
//! an object that is a multiple insert (a chain read into one keeps it one).
template <class E, DxfOut Grid>
struct DxfInsertLike {
  using Entity = E;
  using Data = DxfInsertData;
  static constexpr const char* kName = "INSERT";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>(Grid == DxfOut::Never ? "AcDbBlockReference" : "AcDbMInsertBlock"),
      dxfFlag(66, &Data::follows, DxfOut::UnlessDefault),
      dxfText(2, &Data::name),
      dxfPoint(10, &Data::position),
      dxfReal(41, &Data::sx, DxfOut::UnlessDefault),
      dxfReal(42, &Data::sy, DxfOut::UnlessDefault),
      dxfReal(43, &Data::sz, DxfOut::UnlessDefault),
      dxfAngle(50, &Data::rotation, DxfOut::UnlessDefault),
      dxfInt(70, &Data::columns, Grid),
      dxfInt(71, &Data::rows, Grid),
      dxfReal(44, &Data::columnSpacing, Grid),
      dxfReal(45, &Data::rowSpacing, Grid),
      dxfVector(210, &Data::normal, DxfOut::UnlessDefault),
  };

  //! The placement into `e` (a zero scale reads as 1); rows and columns when `e` is a multiple insert.
  static void apply(OdDbBlockReference& e, const Data& d) {
    e.setNormal(d.normal);
    e.setPosition(d.position);
    e.setRotation(d.rotation);
    e.setScaleFactors(OdGeScale3d(d.sx == 0 ? 1 : d.sx, d.sy == 0 ? 1 : d.sy, d.sz == 0 ? 1 : d.sz));
    if (OdDbMInsertBlock* m = OdDbMInsertBlock::cast(&e).get()) {
      m->setColumns(static_cast<OdUInt16>(std::clamp(d.columns, 1, 32767)));
      m->setRows(static_cast<OdUInt16>(std::clamp(d.rows, 1, 32767)));
      m->setColumnSpacing(d.columnSpacing);
      m->setRowSpacing(d.rowSpacing);
    }
  }
  //! The placement of `r` (its name and attributes are the caller's).
  static Data capture(const OdDbBlockReference& r) {
    Data d;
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
};

struct DxfBlockReference : DxfInsertLike<OdDbBlockReference, DxfOut::Never> {};
struct DxfMInsert : DxfInsertLike<OdDbMInsertBlock, DxfOut::Always> {};

//! The groups `r` is written with.
inline std::span<const DxfGroup<DxfInsertData>> dxfInsertGroupsOf(const OdDbBlockReference& r) {
  if (OdDbMInsertBlock::cast(&r)) return DxfMInsert::kGroups;
  return DxfBlockReference::kGroups;
}

}  // namespace kitdxf
