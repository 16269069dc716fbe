// The description of a class's DWG fields, the bit-stream column beside its DXF groups (DxfClass_p.h): the
// rows name the bit-stream kind of each value of the class's record (`Data`), the member it travels to and
// from, and the versions whose files carry it, in the order the object's data stores them. The reader and
// the writer both follow the rows; the class's `apply` and `capture` move the record into and out of the kit
// object, as for DXF. A packed form (values that default to others, flags that leave values out) is one row
// with its own read and write.
#pragma once

#include "kit/OdDb.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"
#include "kit/OdString.h"
#include "kit/dwg/DwgBits_p.h"
#include "kit/dxf/DxfFieldCodec_p.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace kitdwg {

//! How a value is stored in the bit stream.
enum class DwgKind : std::uint8_t {
  BD,         //!< a bit double
  BT,         //!< a thickness: a bit, or a bit double when not 0 (AC1015 on; a bit double before)
  BS,         //!< an int as a bit short
  RC,         //!< an int as a raw char
  FlagBit,    //!< a bit: the row's mask of an int of flags set or cleared
  TV,         //!< an OdString as a text of the file (its code page, or from AC1021 the string stream)
  Point3BD,   //!< an OdGePoint3d as three bit doubles
  Vector3BD,  //!< an OdGeVector3d as three bit doubles
  BE,         //!< an extrusion (OdGeVector3d): a bit for the Z axis, else three bit doubles (AC1015 on)
  Elevation,  //!< the point's z as a bit double, taken by the 2RD points that follow it
  Point2RD,   //!< the point's x and y as raw doubles, its z the elevation read before it
  Packed,     //!< the row's own read and write
};

//! The state of one object's rows while they are read.
struct DwgFieldState {
  double elevation = 0.0;
};

//! One field of a class: the member pointer `kind` names is set (for Packed the two functions); `since`
//! and `until` bound the versions (1012 ... 1032) that carry it.
template <class Data>
struct DwgField {
  DwgKind kind = DwgKind::BD;
  unsigned since = 0, until = ~0u;
  double Data::*real = nullptr;
  OdGePoint3d Data::*point = nullptr;
  OdGeVector3d Data::*vector = nullptr;
  int Data::*integer = nullptr;
  OdString Data::*text = nullptr;
  int mask = 0;  //!< FlagBit
  void (*read)(BitReader&, Data&) = nullptr;
  void (*write)(BitWriter&, const Data&) = nullptr;
};

template <class Data>
constexpr DwgField<Data> dwgReal(DwgKind kind, double Data::*member, unsigned since = 0, unsigned until = ~0u) {
  DwgField<Data> f{kind, since, until};
  f.real = member;
  return f;
}
template <class Data>
constexpr DwgField<Data> dwgPoint(DwgKind kind, OdGePoint3d Data::*member, unsigned since = 0, unsigned until = ~0u) {
  DwgField<Data> f{kind, since, until};
  f.point = member;
  return f;
}
template <class Data>
constexpr DwgField<Data> dwgVector(DwgKind kind, OdGeVector3d Data::*member, unsigned since = 0, unsigned until = ~0u) {
  DwgField<Data> f{kind, since, until};
  f.vector = member;
  return f;
}
template <class Data>
constexpr DwgField<Data> dwgInt(DwgKind kind, int Data::*member, unsigned since = 0, unsigned until = ~0u) {
  DwgField<Data> f{kind, since, until};
  f.integer = member;
  return f;
}
template <class Data>
constexpr DwgField<Data> dwgFlagBit(int Data::*member, int mask, unsigned since = 0, unsigned until = ~0u) {
  DwgField<Data> f{DwgKind::FlagBit, since, until};
  f.integer = member;
  f.mask = mask;
  return f;
}
template <class Data>
constexpr DwgField<Data> dwgText(OdString Data::*member) {
  DwgField<Data> f{DwgKind::TV};
  f.text = member;
  return f;
}
template <class Data>
constexpr DwgField<Data> dwgPacked(void (*read)(BitReader&, Data&), void (*write)(BitWriter&, const Data&),
                                   unsigned since = 0, unsigned until = ~0u) {
  DwgField<Data> f{DwgKind::Packed, since, until};
  f.read = read;
  f.write = write;
  return f;
}

inline OdGePoint3d dwgPointOf(const Point3& p) { return OdGePoint3d(p.x, p.y, p.z); }
inline OdGeVector3d dwgVectorOf(const Point3& p) { return OdGeVector3d(p.x, p.y, p.z); }
inline Point3 dwgPoint3(const OdGePoint3d& p) { return Point3{p.x, p.y, p.z}; }
inline Point3 dwgPoint3(const OdGeVector3d& v) { return Point3{v.x, v.y, v.z}; }

//! Line weights of entities, layers and the header flags are an index into this list, then 29 by layer,
//! 30 by block and 31 the default.
inline constexpr int kDwgLineWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                          53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
inline OdDb::LineWeight dwgLineWeightOfIndex(unsigned index) {
  if (index < std::size(kDwgLineWeights)) return static_cast<OdDb::LineWeight>(kDwgLineWeights[index]);
  if (index == 29) return OdDb::kLnWtByLayer;
  if (index == 30) return OdDb::kLnWtByBlock;
  return OdDb::kLnWtByLwDefault;
}
inline unsigned dwgLineWeightIndex(int weight) {
  for (unsigned i = 0; i < std::size(kDwgLineWeights); ++i) {
    if (kDwgLineWeights[i] == weight) return i;
  }
  if (weight == OdDb::kLnWtByLayer) return 29;
  if (weight == OdDb::kLnWtByBlock) return 30;
  return 31;
}

constexpr bool dwgCarries(unsigned since, unsigned until, unsigned version) {
  return version >= since && version <= until;
}

//! The text conversion of classes without texts.
struct DwgNoTexts {
  OdString operator()(const std::string&) const { return OdString(); }
  std::string operator()(const OdString&) const { return std::string(); }
};

//! Reads the fields of `rows` that files of `version` carry into `d`, in the rows' order; `textOf` turns
//! a text's bytes into the OdString.
template <class Data, class Texts = DwgNoTexts>
void readDwgFields(BitReader& b, std::span<const DwgField<Data>> rows, Data& d, unsigned version, Texts&& textOf = {}) {
  DwgFieldState state;
  for (const DwgField<Data>& row : rows) {
    if (!dwgCarries(row.since, row.until, version)) continue;
    switch (row.kind) {
      case DwgKind::BD:
        d.*row.real = b.readBD();
        break;
      case DwgKind::BT:
        d.*row.real = b.readBT();
        break;
      case DwgKind::BS:
        d.*row.integer = b.readBS();
        break;
      case DwgKind::RC:
        d.*row.integer = b.readRC();
        break;
      case DwgKind::FlagBit:
        d.*row.integer = b.readB() ? (d.*row.integer | row.mask) : (d.*row.integer & ~row.mask);
        break;
      case DwgKind::TV:
        d.*row.text = textOf(b.readTV());
        break;
      case DwgKind::Point3BD:
        d.*row.point = dwgPointOf(b.read3BD());
        break;
      case DwgKind::Vector3BD:
        d.*row.vector = dwgVectorOf(b.read3BD());
        break;
      case DwgKind::BE:
        d.*row.vector = dwgVectorOf(b.readBE());
        break;
      case DwgKind::Elevation:
        state.elevation = b.readBD();
        break;
      case DwgKind::Point2RD: {
        const Point2 p = b.read2RD();
        d.*row.point = OdGePoint3d(p.x, p.y, state.elevation);
        break;
      }
      case DwgKind::Packed:
        row.read(b, d);
        break;
    }
  }
}

//! Writes the fields of `rows` that files of `version` carry from `d`, in the rows' order; `bytesOf` gives
//! a text's bytes.
template <class Data, class Texts = DwgNoTexts>
void writeDwgFields(BitWriter& b, std::span<const DwgField<Data>> rows, const Data& d, unsigned version,
                    Texts&& bytesOf = {}) {
  for (const DwgField<Data>& row : rows) {
    if (!dwgCarries(row.since, row.until, version)) continue;
    switch (row.kind) {
      case DwgKind::BD:
        b.writeBD(d.*row.real);
        break;
      case DwgKind::BT:
        if (version < 1015)
          b.writeBD(d.*row.real);
        else
          b.writeBT(d.*row.real);
        break;
      case DwgKind::BS:
        b.writeBS(static_cast<std::int16_t>(d.*row.integer));
        break;
      case DwgKind::RC:
        b.writeRC(static_cast<std::uint8_t>(d.*row.integer));
        break;
      case DwgKind::FlagBit:
        b.writeB((d.*row.integer & row.mask) != 0);
        break;
      case DwgKind::TV:
        b.writeTV(bytesOf(d.*row.text));
        break;
      case DwgKind::Point3BD:
        b.write3BD(dwgPoint3(d.*row.point));
        break;
      case DwgKind::Vector3BD:
        b.write3BD(dwgPoint3(d.*row.vector));
        break;
      case DwgKind::BE:
        if (version < 1015)
          b.write3BD(dwgPoint3(d.*row.vector));
        else
          b.writeBE(dwgPoint3(d.*row.vector));
        break;
      case DwgKind::Elevation:
        b.writeBD((d.*row.point).z);
        break;
      case DwgKind::Point2RD:
        b.write2RD(Point2{(d.*row.point).x, (d.*row.point).y});
        break;
      case DwgKind::Packed:
        row.write(b, d);
        break;
    }
  }
}

// ---- the codecs of described sub-records (kitdxf/DxfFieldCodec_p.h) ----

//! DWG stores a clockwise arc's angles measured counter-clockwise; the record keeps them as DXF files do.
inline double dwgStoredArcAngle(bool ccw, double angle) { return ccw ? angle : 2.0 * std::numbers::pi - angle; }

//! Reads described values from the bit stream.
struct DwgFieldReader {
  static constexpr bool kReads = true;
  BitReader& b;

  template <class T>
  void integer(T& v, int, kitdxf::DwgBits bits) {
    switch (bits) {
      case kitdxf::DwgBits::B:
        v = static_cast<T>(b.readB());
        break;
      case kitdxf::DwgBits::RC:
        v = static_cast<T>(b.readRC());
        break;
      case kitdxf::DwgBits::BS:
        v = static_cast<T>(b.readBS());
        break;
      case kitdxf::DwgBits::BL:
        v = static_cast<T>(b.readBL());
        break;
    }
  }
  void real(double& v, int) { v = b.readBD(); }
  void angle(double& v, int) { v = b.readBD(); }
  void point2(OdGePoint2d& p, int) {
    const Point2 q = b.read2RD();
    p = OdGePoint2d(q.x, q.y);
  }
  template <class T, class F>
  T derived(T& v, int code, kitdxf::DwgBits bits, F&&) {
    integer(v, code, bits);
    return v;
  }
  void constant(int, int code, kitdxf::DwgBits bits) {
    int passed = 0;
    integer(passed, code, bits);
  }
  //! A count checked against the bits left before anything is kept for it.
  template <class T>
  std::size_t count(std::vector<T>& list, int code, kitdxf::DwgBits bits, std::size_t least) {
    std::int32_t n = 0;
    integer(n, code, bits);
    if (n < 0 || std::size_t(n) * least > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    list.reserve(list.size() + std::size_t(n));
    return std::size_t(n);
  }
  template <class T, class Each>
  void items(std::vector<T>& list, std::size_t n, Each&& each) {
    kitdxf::readDescribedItems(list, n, each);
  }
  template <class T, class Each>
  void list(std::vector<T>& list, int code, kitdxf::DwgBits bits, std::size_t least, Each&& each) {
    items(list, count(list, code, bits, least), each);
  }
  void element(std::vector<double>& values, std::size_t, int, kitdxf::Missing) { values.push_back(b.readBD()); }
  void arcEnds(double& start, double& end, bool& ccw) {
    start = b.readBD();
    end = b.readBD();
    ccw = b.readB();
    start = dwgStoredArcAngle(ccw, start);
    end = dwgStoredArcAngle(ccw, end);
  }
  //! The handles of the source objects are in the handle stream (not kept).
  void sources(int) {
    if (b.readBL() < 0) throw BitOverrun{b.bitPosition()};
  }
  void passOverFitData() {}
  [[noreturn]] void refuse(const char*) { throw BitOverrun{b.bitPosition()}; }
};

//! Writes described values into the bit stream.
struct DwgFieldWriter {
  static constexpr bool kReads = false;
  BitWriter& b;

  template <class T>
  void integer(const T& v, int, kitdxf::DwgBits bits) {
    switch (bits) {
      case kitdxf::DwgBits::B:
        b.writeB(v != 0);
        break;
      case kitdxf::DwgBits::RC:
        b.writeRC(static_cast<std::uint8_t>(v));
        break;
      case kitdxf::DwgBits::BS:
        b.writeBS(static_cast<std::int16_t>(v));
        break;
      case kitdxf::DwgBits::BL:
        b.writeBL(static_cast<std::int32_t>(v));
        break;
    }
  }
  void real(double v, int) { b.writeBD(v); }
  void angle(double v, int) { b.writeBD(v); }
  void point2(const OdGePoint2d& p, int) { b.write2RD(Point2{p.x, p.y}); }
  template <class T, class F>
  T derived(const T&, int code, kitdxf::DwgBits bits, F&& compute) {
    const T v = compute();
    integer(v, code, bits);
    return v;
  }
  void constant(int value, int code, kitdxf::DwgBits bits) { integer(value, code, bits); }
  template <class T>
  std::size_t count(const std::vector<T>& list, int code, kitdxf::DwgBits bits, std::size_t) {
    integer(list.size(), code, bits);
    return list.size();
  }
  template <class T, class Each>
  void items(const std::vector<T>& list, std::size_t, Each&& each) {
    kitdxf::writeDescribedItems(list, each);
  }
  template <class T, class Each>
  void list(const std::vector<T>& list, int code, kitdxf::DwgBits bits, std::size_t least, Each&& each) {
    items(list, count(list, code, bits, least), each);
  }
  void element(const std::vector<double>& values, std::size_t k, int, kitdxf::Missing) {
    b.writeBD(k < values.size() ? values[k] : 0.0);
  }
  void arcEnds(double start, double end, bool ccw) {
    b.writeBD(dwgStoredArcAngle(ccw, start));
    b.writeBD(dwgStoredArcAngle(ccw, end));
    b.writeB(ccw);
  }
  void sources(int) { b.writeBL(0); }
  void passOverFitData() {}
  [[noreturn]] void refuse(const char*) { throw OdError(eInvalidInput); }
};

}  // namespace kitdwg
