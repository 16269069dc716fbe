// The image background's picture natively: the GDI+ stand-in reads a picture's size but decodes no
// pixels, so a picture keeps its place in the view and paints nothing.
#include "control/window/KvBackGrounds.h"

#include "afx/core/gdiplus_shim.h"

namespace {

class SizeOnlyPicture : public CKvImageBackGround::Picture {
 public:
  explicit SizeOnlyPicture(CSize size) : m_size(size) {}
  CSize Size() const override { return m_size; }
  void Paint(CDC* /*dc*/, const CRect& /*rect*/, double /*alpha*/) const override {}

 private:
  CSize m_size;
};

}  // namespace

std::unique_ptr<CKvImageBackGround::Picture> CKvImageBackGround::Picture::Load(const CString& path) {
  Gdiplus::Image image(path.GetString());
  if (image.GetLastStatus() != Gdiplus::Ok || image.GetWidth() == 0 || image.GetHeight() == 0) {
    return nullptr;
  }
  return std::make_unique<SizeOnlyPicture>(
      CSize(static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight())));
}
