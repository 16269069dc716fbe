// The pen picture through GDI+.
#include "plugins/expresstools/PenPicture.h"

#include "afx/win/afxgdi.h"

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

namespace ExpressTools {
namespace {

class GdiplusPenPicture : public PenPicture {
 public:
  explicit GdiplusPenPicture(std::unique_ptr<Gdiplus::Image> image) : m_image(std::move(image)) {}

  void Draw(CDC* dc, int x, int y) const override {
    if (dc == nullptr) {
      return;
    }
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    const Gdiplus::GraphicsState state = graphics.Save();
    const Gdiplus::Rect target(x - kOffset, y - kOffset, kSize, kSize);
    graphics.DrawImage(m_image.get(), target, 0, 0, static_cast<INT>(m_image->GetWidth()),
                       static_cast<INT>(m_image->GetHeight()), Gdiplus::UnitPixel);
    graphics.Restore(state);
  }

 private:
  std::unique_ptr<Gdiplus::Image> m_image;
};

}  // namespace

std::unique_ptr<PenPicture> PenPicture::Load(const CString& path) {
  auto image = std::make_unique<Gdiplus::Image>(reinterpret_cast<const WCHAR*>(path.GetString()));
  if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0) {
    return nullptr;
  }
  return std::make_unique<GdiplusPenPicture>(std::move(image));
}

}  // namespace ExpressTools
