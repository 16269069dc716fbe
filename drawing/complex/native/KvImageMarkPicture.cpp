// Native pictures of image marks: only their pixel size is read (the GDI+ stand-in), and nothing is
// painted, for there is no device to paint on.
#include "drawing/complex/KvImageMarkPicture_p.h"

#include "afx/core/afxfile.h"
#include "afx/core/gdiplus_shim.h"

// The status is tested here, so callers need only a null check to learn that a picture did not
// load.
KvImageMarkPicture KvImageMarkLoadPicture(const CString& path) {
  auto picture = std::make_shared<Gdiplus::Image>(path.GetString());
  return picture->GetLastStatus() == Gdiplus::Ok ? picture : nullptr;
}

void KvImageMarkPictureSize(const KvImageMarkPicture& picture, std::int32_t& width, std::int32_t& height) {
  width = picture ? static_cast<std::int32_t>(picture->GetWidth()) : 0;
  height = picture ? static_cast<std::int32_t>(picture->GetHeight()) : 0;
  // One bad dimension resets both, so 0 × 40 becomes 1 × 1 and a ratio of the two never divides by
  // zero.
  if (width <= 0 || height <= 0) {
    width = height = 1;
  }
}

int KvImageMarkDraw(HDC, int, int, int, int, int, int, int drawKind, HBRUSH, int, int, int, void* record) {
  const auto* r = static_cast<const KvImageMarkRender*>(record);
  if (!r) {
    return 0;
  }
  // Kind 3 falls back to the main picture only when the blink list is empty; with two blink
  // pictures, index 2 gives 0 even if a main picture exists.
  const bool blink = drawKind == 3 && !r->blink.empty();
  const bool has =
      blink ? r->blinkIndex >= 0 && r->blinkIndex < static_cast<int>(r->blink.size()) : r->picture != nullptr;
  return has ? -1 : 0;
}

// Takes ownership: the record must come from new and is gone afterwards; null is accepted.
bool KvImageMarkRelease(void* record) {
  auto* r = static_cast<KvImageMarkRender*>(record);
  if (r) {
    // Must precede the delete, since the list of files lives in the record.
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
