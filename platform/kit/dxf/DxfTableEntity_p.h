// The DXF description of the table entity (ACAD_TABLE): its placement, the groups of a block reference
// (DxfInsert_p.h), read and written through the block reference's rows, and its own part. The kit does not
// decode a table's rows, columns and cells: a table read from a file keeps its own part as the file's
// groups and writes them back after the marker; only a table made in memory (no such groups) is written
// through the rows of `kOwnGroups`, as a table without rows or columns drawn by its block.
#pragma once

#include "kit/OdDbOpaqueEntities.h"
#include "kit/dxf/DxfClass_p.h"
#include "kit/dxf/DxfInsert_p.h"

namespace kitdxf {

struct DxfTableEntity {
  using Entity = OdDbTable;
  using Data = DxfInsertData;
  static constexpr const char* kName = "ACAD_TABLE";
  static constexpr auto& kGroups = DxfBlockReference::kGroups;
  //! The placement read into `e`; each value the table refuses keeps the table's (a zero scale among
  //! them: the three scales go together).
  static void apply(OdDbTable& e, const Data& d) {
    dxfKeepRefused([&] { e.setPosition(d.position); });
    dxfKeepRefused([&] { e.setRotation(d.rotation); });
    dxfKeepRefused([&] { e.setNormal(d.normal); });
    dxfKeepRefused([&] { e.setScaleFactors(OdGeScale3d(d.sx, d.sy, d.sz)); });
  }
  //! The placement of `e`; its block's name is the caller's.
  static Data capture(const OdDbTable& e) { return DxfBlockReference::capture(e); }

  //! The own part of a table made in memory.
  struct OwnData {
    int made = 0;  //!< the table has no groups of a file: the rows below are written
    int classVersion = 0;
    OdDbObjectId block;
    OdGeVector3d direction = OdGeVector3d::kXAxis;
    int rows = 0, columns = 0, overrides = 0;
    int borderColourOverrides = 0, borderLineweightOverrides = 0, borderVisibilityOverrides = 0, spare = 0;

    static bool isMade(const OwnData& d) { return d.made != 0; }
  };
  static constexpr DxfGroup<OwnData> kOwnGroups[] = {
      dxfMarker<OwnData>("AcDbTable"),
      dxfWhen(&OwnData::isMade, dxfInt(280, &OwnData::classVersion)),
      dxfWhen(&OwnData::isMade, dxfHandle(343, &OwnData::block)),
      dxfWhen(&OwnData::isMade, dxfVector(11, &OwnData::direction)),
      dxfWhen(&OwnData::isMade, dxfInt(90, &OwnData::rows)),
      dxfWhen(&OwnData::isMade, dxfInt(91, &OwnData::columns)),
      dxfWhen(&OwnData::isMade, dxfInt(92, &OwnData::overrides)),
      dxfWhen(&OwnData::isMade, dxfInt(93, &OwnData::borderColourOverrides)),
      dxfWhen(&OwnData::isMade, dxfInt(94, &OwnData::borderLineweightOverrides)),
      dxfWhen(&OwnData::isMade, dxfInt(95, &OwnData::borderVisibilityOverrides)),
      dxfWhen(&OwnData::isMade, dxfInt(96, &OwnData::spare)),
  };
  static OwnData captureOwn(const OdDbTable& e) {
    OwnData d;
    d.made = e.tableData().isEmpty() ? 1 : 0;
    d.block = e.blockTableRecord();
    return d;
  }
};

}  // namespace kitdxf
