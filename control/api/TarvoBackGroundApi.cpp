// The facade's background members: another drawing, a picture and the host's painters under a
// control's drawing, each through the holder the control window owns.
#include "control/api/COcxDlg.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoPictureApi.h"
#include "control/window/CKvDwgBackGround.h"
#include "control/window/KvBackGrounds.h"

#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"

namespace {

KvDisplay* displayOf(const COcxDlg* control) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  return doc != nullptr && !doc->IsFastExit() ? doc->DisplayHandle() : nullptr;
}

// Every buffer of the control's display is painted anew, the host's background too.
void clearDisplayBuffers(COcxDlg* control) {
  KvDisplay* display = displayOf(control);
  if (display == nullptr) {
    return;
  }
  KvDisplay::InvalidateAllBufer(display);
  CKvCDCBackGroud* host = control->GetCDCBackGround();
  if (host != nullptr && host->HasReactors()) {
    host->ClearDisplayBuffer();
  }
}

void repaint(COcxDlg* control) {
  KvDisplay* display = displayOf(control);
  if (display != nullptr) {
    KvDisplay::UpdateDisplay(TarvoApiDocs::DocumentOf(control), display, nullptr, 0, 0, nullptr, 0, true, false, false,
                             false);
  }
}

// The kernel's default background of new views set to the control's for as long as it lives.
class DefaultBackgroundOf {
 public:
  explicit DefaultBackgroundOf(const COcxDlg* control) : m_colour(Kv::GetDefBkColor()) {
    Kv::GetDefBkGradientColor(m_gradient, m_mode);
    KvDisplay* display = displayOf(control);
    if (display == nullptr) {
      return;
    }
    Kv::SetDefBkColor(KvDisplay::GetBkColor(display));
    COLORREF gradient = m_gradient;
    int mode = m_mode;
    if (KvDisplay::GetBkGradientColor(display, gradient, mode)) {
      Kv::SetDefBkGradientColor(gradient, mode);
    }
  }
  ~DefaultBackgroundOf() {
    Kv::SetDefBkColor(m_colour);
    Kv::SetDefBkGradientColor(m_gradient, m_mode);
  }
  DefaultBackgroundOf(const DefaultBackgroundOf&) = delete;
  DefaultBackgroundOf& operator=(const DefaultBackgroundOf&) = delete;

 private:
  COLORREF m_colour;
  COLORREF m_gradient = 0;
  int m_mode = 0;
};

}  // namespace

int TarvoPictureApi::OpenBackgroundFile(COcxDlg* control, const wchar_t* file, unsigned long tint, int plain, int zoom,
                                        int redraw) {
  if (control == nullptr || control->GetDwgBackGround() == nullptr || file == nullptr) {
    return 0;
  }
  const DefaultBackgroundOf defaults(control);
  return control->GetDwgBackGround()->Open(CString(reinterpret_cast<const char16_t*>(file)),
                                           static_cast<COLORREF>(tint), plain != 0, zoom != 0, redraw != 0);
}

int TarvoPictureApi::OpenBackgroundImageFile(COcxDlg* control, CPoint first, const wchar_t* file, int opacity,
                                             ImagePos placement, int repaint, const CPoint* second) {
  CKvImageBackGround* image = control != nullptr ? control->GetImageBackGround() : nullptr;
  if (image == nullptr) {
    return 0;
  }
  if (file == nullptr || *file == 0) {
    image->Clear();
  } else if (!image->Open(CString(reinterpret_cast<const char16_t*>(file)), opacity, placement, first, second)) {
    return 0;
  }
  clearDisplayBuffers(control);
  if (repaint != 0) {
    ::repaint(control);
  }
  return 1;
}

void TarvoPictureApi::SetBackgroundImageVisibility(COcxDlg* control, bool visible) {
  CKvImageBackGround* image = control != nullptr ? control->GetImageBackGround() : nullptr;
  if (image != nullptr && image->IsVisible() != visible) {
    image->SetVisible(visible);
    clearDisplayBuffers(control);
  }
}

void TarvoPictureApi::RegistDrawBackGroundReactor(COcxDlg* control, TarvoBackGroundReactor* reactor) {
  if (control != nullptr && reactor != nullptr && control->GetCDCBackGround() != nullptr) {
    control->GetCDCBackGround()->AddReactor(reactor);
  }
}

void TarvoPictureApi::UnRegistDrawBackGroundReactor(COcxDlg* control, TarvoBackGroundReactor* reactor) {
  if (control != nullptr && control->GetCDCBackGround() != nullptr) {
    control->GetCDCBackGround()->RemoveReactor(reactor);
  }
}
