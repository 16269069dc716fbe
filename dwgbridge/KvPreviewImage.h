// KvPreviewImage: the preview record of a drawing file made ready for a bitmap. A packed device-
// independent bitmap is checked and its pixels located; a Windows metafile (with or without its
// placeable header) is checked and its size taken from that header. The bitmap itself is made by the
// platform (KvBridgePlatform::PreviewBitmap).
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "kit/OdArray.h"

#include <cstddef>
#include <cstdint>

class CBitmap;
struct OdThumbnailImage;

//! A packed DIB: BITMAPINFOHEADER, colour table, pixels.
struct KvPreviewDib {
  const std::uint8_t* info = nullptr;    //!< the BITMAPINFOHEADER and its colour table
  const std::uint8_t* pixels = nullptr;  //!< after the header and the colour table
  std::int32_t width = 0;
  std::int32_t height = 0;
};

//! A Windows metafile and the size its placeable header gives (0 by 0 without one).
struct KvPreviewMetafile {
  const std::uint8_t* bits = nullptr;  //!< the metafile header and records
  std::size_t size = 0;                //!< bytes: the header's size field (16-bit words) times 2
  int width = 0;
  int height = 0;
};

namespace KvPreviewImage {

//! The placeable-metafile key at the start of a metafile that carries its own size.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;

//! The bytes of the colour table of a DIB with `bitCount` bits per pixel: 8 for 1, 64 for 4, 1024
//! for 8, none otherwise.
KVDWG52_API std::size_t ColourTableSize(int bitCount);
//! False when `bmp` is compressed or too short for its header, its colour table or its pixel rows.
KVDWG52_API bool ReadDib(const OdBinaryData& bmp, KvPreviewDib& dib);
//! False when the metafile header is missing, its type is neither 1 nor 2, or its size field names
//! more bytes than `wmf` holds. A placeable header whose units per inch are 0 gives the size 0 by 0.
KVDWG52_API bool ReadMetafile(const OdBinaryData& wmf, KvPreviewMetafile& metafile);
//! The bitmap of a preview record: its PNG (converted to a DIB first), else its DIB, else its
//! metafile; null when the record holds none of them or the one it holds is damaged.
KVDWG52_API CBitmap* ToBitmap(OdThumbnailImage& image);

}  // namespace KvPreviewImage
