// The description of a DXF class's groups, written once per class and followed by the reader, the writer
// and the R12 form. A class keeps its values in a plain record (`Data`, defaults as a file without the group
// gives them); each row of its table names a group code, how the value travels between the file and a
// member of the record, the versions whose files carry the group and when the writers leave it out. The
// class's own conversion functions (`apply`, `capture`) move the record into and out of the kit object; they
// know nothing of the file, so the DWG filers can share them and the rows can take a second column with
// the bit-stream kind of each value.
#pragma once

#include "kit/OdCmColor.h"
#include "kit/OdDb.h"
#include "kit/OdDbObjectId.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdError.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"
#include "kit/OdString.h"
#include "kit/dxf/DxfGroupWriter_p.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>

namespace kitdxf {

//! How a group's value travels between the file and the class's record.
enum class DxfValue : std::uint8_t {
  Marker,  //!< a subclass marker (100); no value
  Real,    //!< a double as it stands
  Angle,   //!< a double in radians, in degrees in the file
  Point,   //!< an OdGePoint3d: x at the code, y and z at code + 10 and code + 20
  Point2,  //!< an OdGePoint2d: x and y as a point's, a z in the file ignored
  Vector,  //!< an OdGeVector3d, laid out as a point
  Int,     //!< an int
  Flag,    //!< an int, 1 for any value but 0 in the file
  Text,    //!< an OdString, in the file's encoding there
  //! an OdDbObjectId, as the handle of its object (a reader gives the id of the file's handle)
  Handle,
  //! an OdDbObjectId, written as the name of the symbol record it names (left out when it names none);
  //! not read
  RecordName,
  //! an OdCmColor by its colour index; a reader takes an index up to 257 (its sign dropped), any other
  //! gives the default colour
  Colour,
  //! an OdCmColor by red · 65536 + green · 256 + blue; left out unless the colour is given so
  TrueColour,
  //! a std::string of bytes, in binary chunks of 127; each group read appends its chunk
  Bytes,
  Handle64,  //!< a std::uint64_t handle (0: none), hexadecimal in the file; the reader resolves it
  Hook,      //!< groups the class repeats (a list of vertices): written at this place by the row's `repeated`;
             //!< the reader hands their codes to the class, not through the rows
};

//! When the writers put the group out.
enum class DxfOut : std::uint8_t {
  Always,
  UnlessDefault,  //!< left out when equal to the value of a default record
  Never,          //!< read (and its value checked) only: the class does not keep it
  Constant,       //!< written with the default record's value, not read: the class does not keep it
  WrittenOnly,    //!< written with the record's value, passed over when read
  When,           //!< written when the row's `when` holds for the record
};

//! The file versions that carry a group.
enum class DxfVersions : std::uint8_t {
  All,
  FromR13,  //!< AC1012 on (subclass markers)
  R12Only,  //!< AC1009 only (a group the R12 form places elsewhere)
  FromAC1015,
  FromAC1021,
  FromAC1024,
  FromAC1018,  //!< AC1018 on (a hatch's gradient)
};

constexpr bool dxfCarries(DxfVersions versions, OdDb::DwgVersion version) {
  switch (versions) {
    case DxfVersions::FromR13:
      return version >= OdDb::vAC1012;
    case DxfVersions::R12Only:
      return version <= OdDb::vAC1009;
    case DxfVersions::FromAC1015:
      return version >= OdDb::vAC1015;
    case DxfVersions::FromAC1021:
      return version >= OdDb::vAC1021;
    case DxfVersions::FromAC1024:
      return version >= OdDb::vAC1024;
    case DxfVersions::FromAC1018:
      return version >= OdDb::vAC1018;
    default:
      return true;
  }
}

//! One group of a class: exactly one member pointer is set, the one `value` names (none for a marker).
template <class Data>
struct DxfGroup {
  int code = 0;
  DxfValue value = DxfValue::Real;
  DxfOut out = DxfOut::Always;
  DxfVersions versions = DxfVersions::All;
  const char* marker = nullptr;
  double Data::*real = nullptr;
  OdGePoint3d Data::*point = nullptr;
  OdGePoint2d Data::*point2 = nullptr;
  OdGeVector3d Data::*vector = nullptr;
  int Data::*integer = nullptr;
  OdString Data::*text = nullptr;
  OdDbObjectId Data::*id = nullptr;
  OdCmColor Data::*colour = nullptr;
  std::string Data::*bytes = nullptr;
  bool (*when)(const Data&) = nullptr;  //!< for DxfOut::When
  std::uint64_t Data::*handle = nullptr;
  void (*repeated)(DxfGroupWriter&, const Data&) = nullptr;  //!< with DxfValue::Hook
};

template <class Data>
constexpr DxfGroup<Data> dxfMarker(const char* subclass) {
  return {100, DxfValue::Marker, DxfOut::Always, DxfVersions::FromR13, subclass};
}
template <class Data>
constexpr DxfGroup<Data> dxfReal(int code, double Data::*member, DxfOut out = DxfOut::Always,
                                 DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::Real, out, versions};
  g.real = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfAngle(int code, double Data::*member, DxfOut out = DxfOut::Always,
                                  DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::Angle, out, versions};
  g.real = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfPoint(int code, OdGePoint3d Data::*member, DxfOut out = DxfOut::Always,
                                  DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::Point, out, versions};
  g.point = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfPoint2(int code, OdGePoint2d Data::*member, DxfOut out = DxfOut::Always) {
  DxfGroup<Data> g{code, DxfValue::Point2, out};
  g.point2 = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfVector(int code, OdGeVector3d Data::*member, DxfOut out = DxfOut::Always,
                                   DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::Vector, out, versions};
  g.vector = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfInt(int code, int Data::*member, DxfOut out = DxfOut::Always,
                                DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::Int, out, versions};
  g.integer = member;
  return g;
}

template <class Data>
constexpr DxfGroup<Data> dxfFlag(int code, int Data::*member, DxfOut out = DxfOut::Always,
                                 DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::Flag, out, versions};
  g.integer = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfText(int code, OdString Data::*member, DxfOut out = DxfOut::Always,
                                 DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::Text, out, versions};
  g.text = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfHandle(int code, OdDbObjectId Data::*member, DxfOut out = DxfOut::Always,
                                   DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::Handle, out, versions};
  g.id = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfRecordName(int code, OdDbObjectId Data::*member, DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::RecordName, DxfOut::WrittenOnly, versions};
  g.id = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfColour(int code, OdCmColor Data::*member, DxfOut out = DxfOut::Always,
                                   DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::Colour, out, versions};
  g.colour = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfTrueColour(int code, OdCmColor Data::*member, DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::TrueColour, DxfOut::Always, versions};
  g.colour = member;
  return g;
}
template <class Data>
constexpr DxfGroup<Data> dxfBytes(int code, std::string Data::*member, DxfOut out = DxfOut::Always,
                                  DxfVersions versions = DxfVersions::All) {
  DxfGroup<Data> g{code, DxfValue::Bytes, out, versions};
  g.bytes = member;
  return g;
}
//! Row `g`, written only when `when` holds for the record.
template <class Data>
constexpr DxfGroup<Data> dxfWhen(bool (*when)(const Data&), DxfGroup<Data> g) {
  g.out = DxfOut::When;
  g.when = when;
  return g;
}

//! The name of the symbol record `id` names (erased ones too); empty when it names none.
inline OdString dxfRecordNameOf(const OdDbObjectId& id) {
  if (id.isNull()) return OdString();
  OdDbObjectPtr o = id.openObject(OdDb::kForRead, true);
  if (OdDbSymbolTableRecord* r = OdDbSymbolTableRecord::cast(o).get()) return r->getName();
  return OdString();
}

template <class Data>
constexpr DxfGroup<Data> dxfHandle(int code, std::uint64_t Data::*member, DxfOut out = DxfOut::Always) {
  DxfGroup<Data> g{code, DxfValue::Handle64, out};
  g.handle = member;
  return g;
}

//! Row `g` carried by the files of `versions` only.
template <class Data>
constexpr DxfGroup<Data> dxfIn(DxfVersions versions, DxfGroup<Data> g) {
  g.versions = versions;
  return g;
}
//! The repeated groups of a class, written at this place by `write`.
template <class Data>
constexpr DxfGroup<Data> dxfHook(void (*write)(DxfGroupWriter&, const Data&)) {
  DxfGroup<Data> g{0, DxfValue::Hook};
  g.repeated = write;
  return g;
}

//! The rows of `parts` one after the other (classes that share rows: a family's common part and each
//! member's own).
template <class Data, std::size_t... N>
constexpr std::array<DxfGroup<Data>, (N + ...)> dxfJoin(const DxfGroup<Data> (&... parts)[N]) {
  std::array<DxfGroup<Data>, (N + ...)> all{};
  std::size_t at = 0;
  ((std::copy(parts, parts + N, all.begin() + at), at += N), ...);
  return all;
}

//! The row of `rows` that takes group `code` (markers and repeated groups excluded); null when the class
//! has none.
template <class Data>
const DxfGroup<Data>* dxfRowOf(std::span<const DxfGroup<Data>> rows, int code) {
  for (const DxfGroup<Data>& row : rows) {
    if (row.code == code && row.value != DxfValue::Marker && row.value != DxfValue::Hook) return &row;
  }
  return nullptr;
}

//! Whether the writers leave the row's value of `d` out.
template <class Data>
bool dxfLeftOut(const DxfGroup<Data>& row, const Data& d) {
  if (row.out == DxfOut::Never) return true;
  if (row.value == DxfValue::TrueColour && !(d.*row.colour).isByColor()) return true;
  if (row.value == DxfValue::RecordName && dxfRecordNameOf(d.*row.id).isEmpty()) return true;
  if (row.out == DxfOut::When) return !row.when(d);
  if (row.out != DxfOut::UnlessDefault) return false;
  static const Data kDefault{};
  switch (row.value) {
    case DxfValue::Real:
    case DxfValue::Angle:
      return !(d.*row.real != kDefault.*row.real);
    case DxfValue::Point:
      return !(d.*row.point != kDefault.*row.point);
    case DxfValue::Point2:
      return !(d.*row.point2 != kDefault.*row.point2);
    case DxfValue::Vector:
      return !(d.*row.vector != kDefault.*row.vector);
    case DxfValue::Int:
    case DxfValue::Flag:
      return !(d.*row.integer != kDefault.*row.integer);
    case DxfValue::Text:
      return !(d.*row.text != kDefault.*row.text);
    case DxfValue::Handle:
      return !(d.*row.id != kDefault.*row.id);
    case DxfValue::Bytes:
      return !(d.*row.bytes != kDefault.*row.bytes);
    case DxfValue::Handle64:
      return d.*row.handle == kDefault.*row.handle;
    default:
      return false;
  }
}

//! Runs `set`, one conversion of a record's value into the kit object: a value the object refuses leaves
//! its member as it was, a fault of the data itself (eBadDxfSequence) goes on.
template <class Set>
void dxfKeepRefused(Set&& set) {
  try {
    set();
  } catch (const OdError& e) {
    if (e.code() == eBadDxfSequence) throw;
  }
}

//! Writes the groups of record `d` in the rows' order, as files of `version` carry them.
template <class Data>
void writeDxfGroups(DxfGroupWriter& out, std::span<const DxfGroup<Data>> rows, const Data& d,
                    OdDb::DwgVersion version) {
  constexpr double kRadToDeg = 180.0 / std::numbers::pi;
  for (const DxfGroup<Data>& row : rows) {
    if (!dxfCarries(row.versions, version) || dxfLeftOut(row, d)) continue;
    switch (row.value) {
      case DxfValue::Marker:
        out.raw(row.code, row.marker);
        break;
      case DxfValue::Real:
        out.real(row.code, d.*row.real);
        break;
      case DxfValue::Angle:
        out.real(row.code, d.*row.real * kRadToDeg);
        break;
      case DxfValue::Point:
        out.point(row.code, d.*row.point);
        break;
      case DxfValue::Point2:
        out.point2(row.code, d.*row.point2);
        break;
      case DxfValue::Vector:
        out.vec(row.code, d.*row.vector);
        break;
      case DxfValue::Int:
      case DxfValue::Flag:
        out.integer(row.code, d.*row.integer);
        break;
      case DxfValue::Text:
        out.text(row.code, d.*row.text);
        break;
      case DxfValue::Handle:
        out.handle(row.code, d.*row.id);
        break;
      case DxfValue::RecordName:
        out.text(row.code, dxfRecordNameOf(d.*row.id));
        break;
      case DxfValue::Colour:
        out.integer(row.code, (d.*row.colour).colorIndex());
        break;
      case DxfValue::TrueColour: {
        const OdCmColor& c = d.*row.colour;
        out.integer(row.code, (c.red() << 16) | (c.green() << 8) | c.blue());
        break;
      }
      case DxfValue::Bytes: {
        const std::string& b = d.*row.bytes;
        out.chunks(row.code, reinterpret_cast<const unsigned char*>(b.data()), b.size());
        break;
      }
      case DxfValue::Handle64:
        out.handle(row.code, d.*row.handle);
        break;
      case DxfValue::Hook:
        row.repeated(out, d);
        break;
    }
  }
}

}  // namespace kitdxf
