// The image background's picture through GDI+.
#include "control/window/KvBackGrounds.h"

#include "afx/core/afxdc.h"

#include <windows.h>

#include <objidl.h>  // PROPID and IStream, which <gdiplus.h> needs

#include <gdiplus.h>

namespace {

class GdiplusPicture : public CKvImageBackGround::Picture {
 public:
  explicit GdiplusPicture(std::unique_ptr<Gdiplus::Image> image) : m_image(std::move(image)) {}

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
  std::unique_ptr<Gdiplus::Image> m_image;
};

}  // namespace

std::unique_ptr<CKvImageBackGround::Picture> CKvImageBackGround::Picture::Load(const CString& path) {
  auto image = std::make_unique<Gdiplus::Image>(reinterpret_cast<const WCHAR*>(path.GetString()));
  if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0) {
    return nullptr;
  }
  return std::make_unique<GdiplusPicture>(std::move(image));
}
