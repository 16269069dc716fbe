// The image background's picture through GDI+.
#include "control/window/KvBackGrounds.h"

#include "afx/core/afxdc.h"

#include <windows.h>

#include <objidl.h>  // PROPID and IStream, which <gdiplus.h> needs

#include <gdiplus.h>

namespace {

class GdiplusPicture : public CKvImageBackGround::Picture {
 public:
  explicit GdiplusPicture(std::unique_ptr<Gdiplus::Bitmap> image) : m_image(std::move(image)) {}

  CSize Size() const override {
    return CSize(static_cast<int>(m_image->GetWidth()), static_cast<int>(m_image->GetHeight()));
  }

  void Paint(CDC* dc, const CRect& rect, double alpha) const override {
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    Gdiplus::ColorMatrix matrix = {{{1, 0, 0, 0, 0},
                                    {0, 1, 0, 0, 0},
                                    {0, 0, 1, 0, 0},
                                    {0, 0, 0, static_cast<Gdiplus::REAL>(alpha), 0},
                                    {0, 0, 0, 0, 1}}};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap);
    const Gdiplus::Rect target(rect.left, rect.top, rect.Width(), rect.Height());
    graphics.DrawImage(m_image.get(), target, 0, 0, static_cast<INT>(m_image->GetWidth()),
                       static_cast<INT>(m_image->GetHeight()), Gdiplus::UnitPixel, &attributes);
  }

 private:
  std::unique_ptr<Gdiplus::Bitmap> m_image;
};

}  // namespace

// GDI+ keeps a picture's file open for as long as the picture lives; the pixels are copied into a
// picture of their own so that the file (a downloaded temporary one above all) can go at once.
std::unique_ptr<CKvImageBackGround::Picture> CKvImageBackGround::Picture::Load(const CString& path) {
  std::unique_ptr<Gdiplus::Bitmap> copy;
  {
    Gdiplus::Image file(reinterpret_cast<const WCHAR*>(path.GetString()));
    const INT w = static_cast<INT>(file.GetWidth());
    const INT h = static_cast<INT>(file.GetHeight());
    if (file.GetLastStatus() != Gdiplus::Ok || w == 0 || h == 0) {
      return nullptr;
    }
    copy = std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(copy.get());
    if (copy->GetLastStatus() != Gdiplus::Ok || graphics.DrawImage(&file, 0, 0, w, h) != Gdiplus::Ok) {
      return nullptr;
    }
  }
  return std::make_unique<GdiplusPicture>(std::move(copy));
}
