// The dimension-style preview bitmap.
#include "plugins/edit/win/KvDimStylePreview.h"

#include "plugins/edit/KvDimStylePreviewEntity.h"
#include "plugins/edit/win/KvBlockPreview.h"

#include "drawing/database/KcDbDatabase.h"

// Draws a dimension style's sample into a bitmap the caller owns, through a temporary entity, and
// leaves the rendering itself to the block dialogs' routine.
bool renderEntityBitmap(CBitmap& bitmap, CDC* dc, int width, int height, KcDbEntity* entity) {
  return drawEntityToBitmap(bitmap, dc, width, height, entity);
}

void drawDimStylePreview(CStatic* picture, CBitmap& bitmap, CWnd* frame, const KcDbObjectId& style) {
  bitmap.DeleteObject();
  if (picture == nullptr || frame == nullptr) {
    return;
  }
  // Declared before the entity, so it is destroyed after it: the entity refers to this database.
  KcDbDatabase scratch(true, false);
  CDimStylePrvviewEntity entity(&scratch);
  entity.setPreviewStyle(style);
  CRect area;
  frame->GetClientRect(&area);
  CClientDC screen(nullptr);
  renderEntityBitmap(bitmap, &screen, area.Width(), area.Height(), &entity);
  picture->SetBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
}
