// Windows pictures of image marks: loaded and painted with GDI+ on the device context the display
// kernel paints with.
#include "drawing/complex/KvImageMarkPicture_p.h"

#include "afx/core/afxfile.h"
#include "base/KvConstants.h"

#include <windows.h>
// <gdiplus.h> needs PROPID and IStream from <objidl.h> under WIN32_LEAN_AND_MEAN, so the order stays.
#include <objidl.h>
// (after <objidl.h>)
#include <gdiplus.h>
#include <objbase.h>

#include <cmath>
#include <cstdio>
#include <mutex>

namespace {

using KvConst::kPi;
//! Centred caption, not clipped.
constexpr INT kNoClip = 0x4000;
//! The largest picture file read (256 MB).
constexpr long kMaxPictureBytes = 256L << 20;

//! GDI+ is started once for the process the first time a picture is loaded (it counts its starts,
//! so a host that started it as well is not disturbed).
void startGdiplus() {
  static std::once_flag once;
  std::call_once(once, [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
  });
}

Gdiplus::Color brushColour(HBRUSH brush) {
  LOGBRUSH log{};
  if (brush && GetObjectW(brush, sizeof log, &log) == sizeof log) {
    return Gdiplus::Color(255, GetRValue(log.lbColor), GetGValue(log.lbColor), GetBValue(log.lbColor));
  }
  return Gdiplus::Color(255, 0, 0, 0);
}

//! The bytes of a picture file (at most kMaxPictureBytes) in a stream of memory, or null.
IStream* fileStream(const CString& path) {
  FILE* f = afx::wfopen(path, "rb");
  if (f == nullptr) {
    return nullptr;
  }
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    size = std::ftell(f);
  }
  HGLOBAL memory = nullptr;
  if (size > 0 && size <= kMaxPictureBytes && std::fseek(f, 0, SEEK_SET) == 0) {
    memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
  }
  bool read = false;
  if (memory != nullptr) {
    void* bytes = GlobalLock(memory);
    read = bytes != nullptr && std::fread(bytes, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
    GlobalUnlock(memory);
  }
  std::fclose(f);
  IStream* stream = nullptr;
  if (!read || CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
    if (memory != nullptr) {
      GlobalFree(memory);
    }
    return nullptr;
  }
  return stream;  // owns the memory
}

}  // namespace

KvImageMarkPicture KvImageMarkLoadPicture(const CString& path) {
  startGdiplus();
  // Read whole into a stream of memory: a picture made from its file keeps the file open while it lives,
  // and a mark's temporary picture files could not be deleted before their last picture went.
  IStream* stream = fileStream(path);
  if (stream == nullptr) {
    return nullptr;
  }
  Gdiplus::Image* image = Gdiplus::Image::FromStream(stream);
  if (image == nullptr || image->GetLastStatus() != Gdiplus::Ok) {
    delete image;
    stream->Release();
    return nullptr;
  }
  // GDI+ reads the stream as long as the picture lives.
  return KvImageMarkPicture(image, [stream](Gdiplus::Image* picture) {
    delete picture;
    stream->Release();
  });
}

void KvImageMarkPictureSize(const KvImageMarkPicture& picture, std::int32_t& width, std::int32_t& height) {
  width = picture ? static_cast<std::int32_t>(picture->GetWidth()) : 0;
  height = picture ? static_cast<std::int32_t>(picture->GetHeight()) : 0;
  if (width <= 0 || height <= 0) {
    width = height = 1;
  }
}

int KvImageMarkDraw(HDC dc, int x, int y, int width, int height, int, int, int drawKind, HBRUSH brush, int outline,
                    int pictureFlag, int, void* record) {
  const auto* r = static_cast<const KvImageMarkRender*>(record);
  if (!r) {
    return 0;
  }
  Gdiplus::Image* picture = r->picture.get();
  if (drawKind == 3 && !r->blink.empty()) {
    const bool inRange = r->blinkIndex >= 0 && r->blinkIndex < static_cast<int>(r->blink.size());
    picture = inRange ? r->blink[static_cast<std::size_t>(r->blinkIndex)].get() : nullptr;
  }
  if (!picture) {
    return 0;
  }
  double scale = r->scale > 10000.0 ? 1.0 : r->scale;
  const bool fit = scale < 0.001;
  if (fit) {
    scale = 1.0;
  }
  Gdiplus::Graphics graphics(dc);
  const Gdiplus::GraphicsState state = graphics.Save();
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
  graphics.SetPageUnit(Gdiplus::UnitPixel);

  const double pw = picture->GetWidth() ? picture->GetWidth() : 1, ph = picture->GetHeight() ? picture->GetHeight() : 1;
  double w = width, h = height;
  if (!fit) {
    w = pw * scale;
    h = ph * scale;
  } else if (height != 0) {
    w = pw * height / ph;
    h = height;
  }
  const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(x - w / 2), static_cast<Gdiplus::REAL>(y - h / 2),
                           static_cast<Gdiplus::REAL>(w), static_cast<Gdiplus::REAL>(h));
  if (std::fabs(r->angle) > KvConst::kZeroTol) {
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y));
    graphics.RotateTransform(static_cast<Gdiplus::REAL>(-r->angle * 180.0 / kPi));
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(-x), static_cast<Gdiplus::REAL>(-y));
  }
  auto frame = [&] {
    Gdiplus::Pen pen(brushColour(brush), 3.0f);
    graphics.DrawRectangle(&pen, box);
  };
  bool paint = false;
  if (drawKind == 2) {
    frame();
    paint = pictureFlag != 0;
  } else if (outline) {
    frame();
    paint = true;
  } else {
    paint = pictureFlag != 0;
  }
  if (paint) {
    if (r->transparency == 100) {
      graphics.DrawImage(picture, box);
    } else {
      Gdiplus::ColorMatrix matrix = {{{1, 0, 0, 0, 0},
                                      {0, 1, 0, 0, 0},
                                      {0, 0, 1, 0, 0},
                                      {0, 0, 0, static_cast<Gdiplus::REAL>(r->transparency / 100.0), 0},
                                      {0, 0, 0, 0, 1}}};
      Gdiplus::ImageAttributes attributes;
      attributes.SetColorMatrix(&matrix);
      graphics.DrawImage(picture, box, 0, 0, static_cast<Gdiplus::REAL>(pw), static_cast<Gdiplus::REAL>(ph),
                         Gdiplus::UnitPixel, &attributes);
    }
    graphics.ResetTransform();
    if (!r->text.IsEmpty()) {
      double fontHeight = r->textHeight;
      if (fit && r->width != 0.0) {
        fontHeight = r->textHeight * width / r->width;
      }
      HFONT font = CreateFontW(static_cast<int>(fontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"\u5b8b\u4f53");
      {
        Gdiplus::Font gdiplusFont(dc, font);
        Gdiplus::StringFormat format(kNoClip);
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        const std::uint32_t c = r->colour;
        Gdiplus::SolidBrush ink(Gdiplus::Color(255, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        const Gdiplus::PointF at(static_cast<Gdiplus::REAL>(x + r->textOffset[0]),
                                 static_cast<Gdiplus::REAL>(y + h / 3 + fontHeight / 2 + r->textOffset[1]));
        graphics.DrawString(reinterpret_cast<const WCHAR*>(r->text.GetString()), -1, &gdiplusFont, at, &format, &ink);
      }
      DeleteObject(font);
    }
  }
  graphics.Restore(state);
  return -1;
}

bool KvImageMarkRelease(void* record) {
  auto* r = static_cast<KvImageMarkRender*>(record);
  if (r) {
    KvImageMarkDeleteFiles(r->tempFiles);
    delete r;
  }
  return true;
}

void KvImageMarkDeleteFiles(const std::vector<CString>& files) {
  for (const CString& file : files) {
    if (afx::waccess(file.GetString(), 0)) {
      afx::wremove(file.GetString());
    }
  }
}
