// The DWG fields of the table records (STYLE, APPID), beside their DXF descriptions (DxfSymbolRecords_p.h):
// the rows over the same record after the record's common head (name and flags), in the order the object's
// data stores them. The reader and the writer follow these rows and convert through `apply` and `capture`;
// the handles of a record's references, which the DXF record names otherwise, stay with the reader and
// the writer.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfSymbolRecords_p.h"

namespace kitdwg {

template <class Record>
struct DwgRecordFields;

template <>
struct DwgRecordFields<kitdxf::DxfTextStyleRecord> {
  using Data = kitdxf::DxfTextStyleRecord::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgFlagBit(&Data::flags, 1),  // a shape file
      dwgFlagBit(&Data::flags, 4),  // vertical
      dwgReal(DwgKind::BD, &Data::size),
      dwgReal(DwgKind::BD, &Data::xScale),
      dwgReal(DwgKind::BD, &Data::oblique),
      dwgInt(DwgKind::RC, &Data::generation),
      dwgReal(DwgKind::BD, &Data::priorSize),
      dwgText(&Data::fileName),
      dwgText(&Data::bigFontFileName),
  };
};

//! A registered application: one char after its name, written 0 and not kept.
template <>
struct DwgRecordFields<kitdxf::DxfRegAppRecord> {
  using Data = kitdxf::DxfRegAppRecord::Data;
  static constexpr DwgField<Data> kFields[] = {dwgInt(DwgKind::RC, &Data::flags)};
};

}  // namespace kitdwg
