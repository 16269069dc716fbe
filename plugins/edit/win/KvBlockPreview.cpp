// The entity preview bitmap shared by the insertion and definition dialogs.
#include "plugins/edit/win/KvBlockPreview.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbHostApplicationServices.h"

namespace {

// Makes a fresh bitmap, selects it into a memory DC and paints the ground, the entity and the
// frame in that order, so that the frame lies on top.
constexpr COLORREF kGround = RGB(240, 240, 255);
constexpr COLORREF kFrame = RGB(0, 0, 0);
//! Fitted with a margin of a tenth of the extents' side.
constexpr double kOwnMargin = -1.0;

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

}  // namespace

bool drawEntityToBitmap(CBitmap& bitmap, CDC* dc, int width, int height, KcDbEntity* entity) {
  // The old picture goes even if the call then fails, so the caller should first detach it from
  // any control showing it.
  bitmap.DeleteObject();
  if (width <= 0 || height <= 0) {
    return false;
  }
  CDC memory;
  if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, width, height)) {
    return false;
  }
  CBitmap* previous = memory.SelectObject(&bitmap);
  const CRect area(0, 0, width, height);
  memory.FillSolidRect(&area, kGround);
  unsigned long white = 0xFFFFFF;
  Tarvo::DrawEntityToDc(entity, width, height, &memory, &white, WorkingDatabase(), kOwnMargin);
  CBrush black;
  black.CreateSolidBrush(kFrame);
  memory.FrameRect(&area, &black);
  // Deselects the bitmap, so that the caller can select it or hand it to a control.
  memory.SelectObject(previous);
  return true;
}
