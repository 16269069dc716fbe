// The DXF description of raster images (IMAGE) and wipeouts (WIPEOUT): one record, the rows the two
// classes share after their markers, the clip boundary's points as the class's hook, and the conversions
// to and from the kit entity. R12 files carry neither.
#pragma once

#include "kit/OdDbRasterImage.h"
#include "kit/dxf/DxfClass_p.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kitdxf {

struct DxfImageData {
  int classVersion = 0;  //!< 90: written 0
  OdGePoint3d origin;
  OdGeVector3d u = OdGeVector3d::kXAxis;  //!< 11: one pixel along the image's width
  OdGeVector3d v = OdGeVector3d::kYAxis;  //!< 12: one pixel along its height
  OdGePoint2d size{1.0, 1.0};             //!< 13: in pixels
  OdDbObjectId definition;                //!< 340
  int display = -1;                       //!< 70: the display switches; unread, the entity's are kept
  int clipping = 0;                       //!< 280
  int brightness = 50, contrast = 50, fade = 0;
  int clipType = 0;   //!< 71: rectangle 1, polygon 2
  int clipCount = 0;  //!< 91: the number of boundary points (not used when read)
  std::vector<OdGePoint2d> clip;
  int inverted = 0;  //!< 290

  static constexpr std::size_t kMostClipPoints = 100000;  //!< points read beyond these are dropped
};

//! The rows of IMAGE and WIPEOUT after their markers.
template <class Data>
inline constexpr DxfGroup<Data> kDxfImageRows[] = {
    dxfInt(90, &Data::classVersion, DxfOut::Constant),
    dxfPoint(10, &Data::origin),
    dxfVector(11, &Data::u),
    dxfVector(12, &Data::v),
    dxfPoint2(13, &Data::size),
    dxfHandle(340, &Data::definition),
    dxfInt(70, &Data::display),
    dxfFlag(280, &Data::clipping),
    dxfInt(281, &Data::brightness),
    dxfInt(282, &Data::contrast),
    dxfInt(283, &Data::fade),
    dxfInt(71, &Data::clipType),
    dxfInt(91, &Data::clipCount),
    dxfHook<Data>([](DxfGroupWriter& out, const Data& d) {
      for (const OdGePoint2d& p : d.clip) out.point2(14, p);
    }),
    dxfIn(DxfVersions::FromAC1024, dxfFlag(290, &Data::inverted)),
};

template <class E, const char* Name, const char* Subclass>
struct DxfImageLike {
  using Entity = E;
  using Data = DxfImageData;
  static constexpr const char* kName = Name;
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1014;
  static constexpr auto kGroups = dxfJoin<Data>({dxfMarker<Data>(Subclass)}, kDxfImageRows<Data>);

  //! A boundary point (14) into `d`; false for any other group. `point` reads the group's point.
  template <class Point>
  static bool readClipGroup(Data& d, int code, Point&& point) {
    if (code != 14) return false;
    const OdGePoint3d p = point();
    if (d.clip.size() < Data::kMostClipPoints) d.clip.emplace_back(p.x, p.y);
    return true;
  }

  //! `keep` runs each step the kit may refuse (the size with the orientation, the boundary); a size that
  //! is not a positive finite one is a pixel's. A boundary is taken when its type has its points (a
  //! rectangle two, a polygon three or more).
  template <class Keep>
  static void apply(OdDbRasterImage& im, const Data& d, Keep&& keep) {
    im.setImageDefId(d.definition);
    im.setBrightness(static_cast<OdInt8>(std::clamp(d.brightness, 0, 100)));
    im.setContrast(static_cast<OdInt8>(std::clamp(d.contrast, 0, 100)));
    im.setFade(static_cast<OdInt8>(std::clamp(d.fade, 0, 100)));
    im.setClipInverted(d.inverted != 0);
    OdGeVector2d size(d.size.x, d.size.y);
    if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))) size = OdGeVector2d(1, 1);
    keep([&] {
      im.setImageSize(size);
      if (!im.setOrientation(d.origin, d.u * size.x, d.v * size.y)) throw OdError(eInvalidInput);
    });
    if (d.display >= 0) {
      for (auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip,
                          OdDbRasterImage::kTransparent}) {
        im.setDisplayOpt(option, (d.display & option) != 0);
      }
    }
    if (d.clipping) im.setDisplayOpt(OdDbRasterImage::kClip, true);
    if ((d.clipType == 1 && d.clip.size() == 2) || (d.clipType == 2 && d.clip.size() >= 3)) {
      OdGePoint2dArray clip;
      for (const OdGePoint2d& p : d.clip) clip.append(p);
      keep([&] { im.setClipBoundary(static_cast<OdDbRasterImage::ClipBoundaryType>(d.clipType), clip); });
    }
  }

  //! An image without a boundary of its own is clipped by the frame of the whole image; an erased
  //! definition is written as none.
  static Data capture(const OdDbRasterImage& im) {
    Data d;
    OdGeVector3d u, v;
    im.getOrientation(d.origin, u, v);
    const OdGeVector2d size = im.imageSize(true);
    d.u = size.x > 0 ? u / size.x : u;
    d.v = size.y > 0 ? v / size.y : v;
    d.size = OdGePoint2d(size.x, size.y);
    if (!im.imageDefId().isNull() && !im.imageDefId().isErased()) d.definition = im.imageDefId();
    d.display = 0;
    for (auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip,
                        OdDbRasterImage::kTransparent}) {
      if (im.isSetDisplayOpt(option)) d.display |= option;
    }
    d.clipping = im.isSetDisplayOpt(OdDbRasterImage::kClip) ? 1 : 0;
    d.brightness = im.brightness();
    d.contrast = im.contrast();
    d.fade = im.fade();
    const OdGePoint2dArray& clip = im.clipBoundary();
    if (im.clipBoundaryType() == OdDbRasterImage::kInvalid || clip.size() < 2) {
      d.clipType = 1;
      d.clip = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(size.x - 0.5, size.y - 0.5)};
    } else {
      d.clipType = im.clipBoundaryType();
      d.clip.assign(clip.begin(), clip.end());
    }
    d.clipCount = static_cast<int>(d.clip.size());
    d.inverted = im.isClipInverted() ? 1 : 0;
    return d;
  }
};

inline constexpr char kDxfImageName[] = "IMAGE";
inline constexpr char kDxfImageSubclass[] = "AcDbRasterImage";
inline constexpr char kDxfWipeoutName[] = "WIPEOUT";
inline constexpr char kDxfWipeoutSubclass[] = "AcDbWipeout";
using DxfImage = DxfImageLike<OdDbRasterImage, kDxfImageName, kDxfImageSubclass>;
using DxfWipeout = DxfImageLike<OdDbWipeout, kDxfWipeoutName, kDxfWipeoutSubclass>;

}  // namespace kitdxf
