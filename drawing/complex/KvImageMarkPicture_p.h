// Private: the pictures of image marks and what the display kernel calls back with. Loading and
// painting are GDI+ on Windows (win/); natively pictures are read for their pixel size only and
// nothing is painted (native/).
#pragma once

#include "afx/core/afxstr.h"
#include "afx/core/afxwintypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Gdiplus {
class Image;
}

//! One loaded picture (shared by the blink cache and the render records that show it).
using KvImageMarkPicture = std::shared_ptr<Gdiplus::Image>;

//! A picture loaded from a file, or null when it cannot be loaded.
KvImageMarkPicture KvImageMarkLoadPicture(const CString& path);
//! Pixel size of a picture (1 by 1 when it reports none).
void KvImageMarkPictureSize(const KvImageMarkPicture& picture, std::int32_t& width, std::int32_t& height);

//! What one regeneration hands the kernel with an owner-draw unit; freed by the release callback.
struct KvImageMarkRender {
  KvImageMarkPicture picture;             //!< the main picture; null for blink drawing
  std::vector<KvImageMarkPicture> blink;  //!< the blink pictures (shared with the entity's cache)
  CString text;
  double scale = 1.0;
  double textHeight = 1.0;
  std::uint32_t colour = 0xFFFFFF;  //!< red in the low byte
  double width = 1.0;
  double height = 1.0;
  std::int32_t blinkIndex = 0;
  double angle = 0.0;
  std::vector<CString> tempFiles;  //!< deleted when the record is released
  double textOffset[3] = {0.0, 0.0, 0.0};
  std::int32_t transparency = 100;
};

//! The kernel's paint callback: 0 when there is no picture to paint, else -1.
int KvImageMarkDraw(HDC dc, int x, int y, int width, int height, int, int, int drawKind, HBRUSH brush, int outline,
                    int picture, int, void* record);
//! The kernel's release callback: deletes the record's temporary files and the record; true.
bool KvImageMarkRelease(void* record);
//! Deletes every listed file that exists (a file that cannot be deleted stays).
void KvImageMarkDeleteFiles(const std::vector<CString>& files);
