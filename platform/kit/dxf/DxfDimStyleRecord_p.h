// The DXF description of the dimension-style record (DIMSTYLE). Its groups are the kit's table of
// dimension variables (KIT_DIM_VARS, which the header and the dimension overrides follow as well) at their
// record group codes, in that table's order, each from the version the table gives it. Records go by
// handle (left out when there is none); AC1009 files, which have no handles, give the arrowhead blocks
// by name in groups 5 to 7 instead of 342 to 344 (read from files of any version, the handle first). From
// AC1021 the text fill colour (DIMTFILLCLR) is a second group 70 after the record's flags, where the
// reader takes it again. The variables kept by records alone
// (KIT_DIM_RECORD_VARS) are read and not written.
#pragma once

#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbHeaderVars.h"
#include "kit/dxf/DxfClass_p.h"

#include <array>
#include <cstddef>
#include <type_traits>

namespace kitdxf {

//! How a dimension variable of kit type T is kept in the record: integers, characters, flags and
//! enumerations as int.
template <class T>
struct DxfDimValue {
  using Type = int;
};
template <>
struct DxfDimValue<double> {
  using Type = double;
};
template <>
struct DxfDimValue<OdString> {
  using Type = OdString;
};
template <>
struct DxfDimValue<OdDbObjectId> {
  using Type = OdDbObjectId;
};
template <>
struct DxfDimValue<OdCmColor> {
  using Type = OdCmColor;
};

//! The versions of a variable the table says came with `version` (0: always there).
constexpr DxfVersions dxfDimVersions(int version) {
  switch (version) {
    case 0:
    case OdDb::vAC1009:
      return DxfVersions::All;
    case OdDb::vAC1015:
      return DxfVersions::FromAC1015;
    case OdDb::vAC1021:
      return DxfVersions::FromAC1021;
    case OdDb::vAC1024:
      return DxfVersions::FromAC1024;
    default:
      throw "a version the group rows have no name for";  // not a constant: the build stops here
  }
}

//! Appends the rows of one variable of kit type T: its group; for an arrowhead of AC1009 its name row too.
template <class T, class Data, class M>
constexpr void dxfAddDimRows(DxfGroup<Data>* rows, std::size_t& n, int code, M Data::*member, int version, DxfOut out) {
  const DxfVersions versions = dxfDimVersions(version);
  if constexpr (std::is_same_v<T, double>) {
    rows[n++] = dxfReal(code, member, out, versions);
  } else if constexpr (std::is_same_v<T, bool>) {
    rows[n++] = dxfFlag(code, member, out, versions);
  } else if constexpr (std::is_same_v<T, OdString>) {
    rows[n++] = dxfText(code, member, out, versions);
  } else if constexpr (std::is_same_v<T, OdCmColor>) {
    rows[n++] = dxfColour(code, member, out, versions);
  } else if constexpr (std::is_same_v<T, OdDbObjectId>) {
    const DxfOut idOut = out == DxfOut::Always ? DxfOut::UnlessDefault : out;
    if (versions != DxfVersions::All) {
      rows[n++] = dxfHandle(code, member, idOut, versions);
    } else {
      rows[n++] = dxfHandle(code, member, idOut, DxfVersions::FromR13);
      rows[n++] = dxfRecordName(code - 337, member, DxfVersions::R12Only);
    }
  } else {
    rows[n++] = dxfInt(code, member, out, versions);
  }
}

struct DxfDimStyleRecord {
  using Record = OdDbDimStyleTableRecord;
  static constexpr const char* kTable = "DIMSTYLE";
  static constexpr const char* kMarker = "AcDbDimStyleTableRecord";
  static constexpr bool kTakesEveryGroup = true;
  static constexpr int kHandleCode = 105;
  static constexpr bool kAppliedAtEnd = true;  //!< its records name blocks, styles and linetypes read later

  struct Data {
    int recordFlags = 0;  //!< written 0
#define KIT_DXF_DIM_MEMBER(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  typename DxfDimValue<T>::Type lower{};
    KIT_DIM_VARS(KIT_DXF_DIM_MEMBER)
    KIT_DIM_RECORD_VARS(KIT_DXF_DIM_MEMBER)
#undef KIT_DXF_DIM_MEMBER
    //! Read only: the arrowhead blocks (DIMBLK, DIMBLK1, DIMBLK2) by name (groups 5 to 7), found once the
    //! blocks are read; a handle the file gives as well goes first.
    OdString blockNames[3];
  };

#define KIT_DXF_DIM_ROWS(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  +1 + (std::is_same_v<T, OdDbObjectId> && dxfDimVersions(version) == DxfVersions::All ? 1 : 0)
  static constexpr std::size_t kRowCount = 1 KIT_DIM_VARS(KIT_DXF_DIM_ROWS) KIT_DIM_RECORD_VARS(KIT_DXF_DIM_ROWS);
#undef KIT_DXF_DIM_ROWS

  //! The flags (70), then the variables; those of records alone are read only.
  static constexpr std::array<DxfGroup<Data>, kRowCount> kGroups = [] {
    std::array<DxfGroup<Data>, kRowCount> rows{};
    std::size_t n = 0;
    rows[n++] = dxfInt(70, &Data::recordFlags, DxfOut::Constant);
#define KIT_DXF_DIM_ROW(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  dxfAddDimRows<T>(rows.data(), n, recordCode, &Data::lower, version, DxfOut::Always);
#define KIT_DXF_DIM_RECORD_ROW(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  dxfAddDimRows<T>(rows.data(), n, recordCode, &Data::lower, version, DxfOut::Never);
    KIT_DIM_VARS(KIT_DXF_DIM_ROW)
    KIT_DIM_RECORD_VARS(KIT_DXF_DIM_RECORD_ROW)
#undef KIT_DXF_DIM_ROW
#undef KIT_DXF_DIM_RECORD_ROW
    return rows;
  }();

  //! The text fill colour (DIMTFILLCLR) shares group 70 with the record's flags: the reader takes a 70
  //! after the first by this row.
  static constexpr DxfGroup<Data> kLaterFlagsGroup[] = {dxfColour(70, &Data::dimtfillclr)};

  //! A read starts from the English defaults.
  static Data readStart(OdDbDimStyleTableRecord& r) {
    r.setDefaults(OdDb::kEnglish);
    return capture(r);
  }
  //! Each value the record refuses keeps the record's.
  static void apply(OdDbDimStyleTableRecord& r, const Data& d) {
#define KIT_DXF_DIM_APPLY(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  dxfKeepRefused([&] { r.set##Camel(static_cast<T>(d.lower)); });
    KIT_DIM_VARS(KIT_DXF_DIM_APPLY)
    KIT_DIM_RECORD_VARS(KIT_DXF_DIM_APPLY)
#undef KIT_DXF_DIM_APPLY
  }
  static Data capture(const OdDbDimStyleTableRecord& r) {
    Data d;
#define KIT_DXF_DIM_CAPTURE(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  d.lower = static_cast<typename DxfDimValue<T>::Type>(r.lower());
    KIT_DIM_VARS(KIT_DXF_DIM_CAPTURE)
    KIT_DIM_RECORD_VARS(KIT_DXF_DIM_CAPTURE)
#undef KIT_DXF_DIM_CAPTURE
    return d;
  }
};

}  // namespace kitdxf
