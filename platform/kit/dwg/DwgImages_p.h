// The DWG fields of raster images (IMAGE) and wipeouts (WIPEOUT), beside their DXF description
// (DxfImages_p.h): the same record in the order the object's data stores it, the size as raw doubles, the
// display switches as an unsigned short and the clip boundary as one packed row (its type, then two
// corners or a counted polygon, stored open). The reader and the writer follow these rows; the definition's reference
// stays with them in the handle stream.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dwg/DwgObjects_p.h"
#include "kit/dxf/DxfImages_p.h"

#include <cstddef>
#include <cstdint>

namespace kitdwg {

using DwgImageData = kitdxf::DxfImageData;

//! The switches are a short whose bits the kit keeps as they are: read unsigned, so that every value
//! applies its bits (the DXF record's -1, "none read", cannot come from a file).
inline void readDwgImageDisplay(BitReader& b, DwgImageData& d) { d.display = static_cast<std::uint16_t>(b.readBS()); }
inline void writeDwgImageDisplay(BitWriter& b, const DwgImageData& d) {
  b.writeBS(static_cast<std::int16_t>(d.display));
}

//! The boundary: a rectangle's two corners, else a count and the points. The record holds a polygon
//! closed, as DXF files give it; DWG files leave it open. A count larger than the data can hold (two raw
//! doubles a point) is an overrun.
inline void readDwgImageClip(BitReader& b, DwgImageData& d) {
  d.clipType = b.readBS();
  d.clip.clear();
  std::int32_t count = 2;
  if (d.clipType != 1) {
    count = b.readBL();
    if (count < 0 || std::size_t(count) * 128 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const Point2 p = b.read2RD();
    d.clip.emplace_back(p.x, p.y);
  }
  if (d.clipType == 2 && d.clip.size() >= 3 && !(d.clip.front() == d.clip.back())) d.clip.push_back(d.clip.front());
  d.clipCount = static_cast<int>(d.clip.size());
}
inline void writeDwgImageClip(BitWriter& b, const DwgImageData& d) {
  std::size_t count = d.clip.size();
  if (d.clipType == 2 && count >= 4 && d.clip.front() == d.clip.back()) --count;
  b.writeBS(static_cast<std::int16_t>(d.clipType));
  if (d.clipType != 1) b.writeBL(static_cast<std::int32_t>(count));
  for (std::size_t i = 0; i < count; ++i) b.write2RD(Point2{d.clip[i].x, d.clip[i].y});
}

//! IMAGE and WIPEOUT (the same rows and conversions for both entities).
struct DwgImage {
  using Data = DwgImageData;
  using Entity = OdDbRasterImage;
  static constexpr DwgField<Data> kFields[] = {
      dwgBL<Data, &Data::classVersion>(),
      dwgPoint(DwgKind::Point3BD, &Data::origin),
      dwgVector(DwgKind::Vector3BD, &Data::u),
      dwgVector(DwgKind::Vector3BD, &Data::v),
      dwg2RD<Data, &Data::size>(),
      dwgPacked<Data>(&readDwgImageDisplay, &writeDwgImageDisplay),
      dwgFlagBit(&Data::clipping, 1),
      dwgInt(DwgKind::RC, &Data::brightness),
      dwgInt(DwgKind::RC, &Data::contrast),
      dwgInt(DwgKind::RC, &Data::fade),
      dwgFlagBit(&Data::inverted, 1, 1024),  // the clip keeps the outside
      dwgPacked<Data>(&readDwgImageClip, &writeDwgImageClip),
  };

  //! The DXF record with what the DWG form stores otherwise: the size the image gives once its
  //! definition's file is read (a pixel's when it gives none), the pixel vectors of that size and the
  //! whole image's frame of that size when it has no boundary.
  static Data capture(const OdDbRasterImage& im) {
    Data d = kitdxf::DxfImage::capture(im);
    OdGeVector2d size = im.imageSize();
    if (!(size.x > 0 && size.y > 0)) size = OdGeVector2d(1, 1);
    OdGePoint3d origin;
    OdGeVector3d u, v;
    im.getOrientation(origin, u, v);
    d.u = u / size.x;
    d.v = v / size.y;
    d.size = OdGePoint2d(size.x, size.y);
    if (im.clipBoundaryType() == OdDbRasterImage::kInvalid) {
      d.clipType = 1;
      d.clip = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(size.x - 0.5, size.y - 0.5)};
      d.clipCount = 2;
    }
    return d;
  }
  //! `keep` runs each step the kit may refuse (DxfImage::apply).
  template <class Keep>
  static void apply(OdDbRasterImage& im, const Data& d, Keep&& keep) {
    kitdxf::DxfImage::apply(im, d, keep);
  }
  static void apply(OdDbRasterImage& im, const Data& d) {
    apply(im, d, [](auto&& set) { set(); });
  }
};

}  // namespace kitdwg
