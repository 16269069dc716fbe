// The image background's picture natively: the GDI+ stand-in reads a picture's size but decodes no
// pixels, so a picture keeps its place in the view and paints nothing. A drawing-file background gets
// no dialog (there is no window layer).
#include "control/window/KvBackGrounds.h"
#include "control/window/KvDwgBackGroundHost_p.h"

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

// Natively there is no window layer: a drawing-file background never gets its dialog.
namespace KvDwgBackGroundHost {

CDrawBackgroundDialog* MakeDialog(COcxDlg*) { return nullptr; }
void DeleteDialog(CDrawBackgroundDialog*) {}
bool HasLiveControl(const CDrawBackgroundDialog*) { return false; }
COcxDlg* ControlOf(const CDrawBackgroundDialog*) { return nullptr; }
void MoveDialog(CDrawBackgroundDialog*, const RECT&) {}

}  // namespace KvDwgBackGroundHost
