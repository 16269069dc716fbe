// The red cross the property palette draws at the chosen polyline vertex.
#include "plugins/inspector/CDynamicDrawPoint.h"

#include "control/api/Tarvo.h"

#include "afx/core/afxdc.h"

namespace {
constexpr int kArm = 7;
constexpr int kPenWidth = 2;
}  // namespace

CDynamicDrawPoint::CDynamicDrawPoint(COcxDlg* control) : CTarvoDynamicDrawObject(control), point(0, 0, 0) {}

CDynamicDrawPoint::~CDynamicDrawPoint() = default;

int CDynamicDrawPoint::Draw(CDC* dc) {
  if (!visible || dc == nullptr) {
    return 0;
  }
  const CPoint centre = Tarvo::DocToViewCoord(GetControl(), point);
  CPen pen(PS_SOLID, kPenWidth, RGB(255, 0, 0));
  CPen* previous = dc->SelectObject(&pen);
  dc->MoveTo(centre.x - kArm, centre.y - kArm);
  dc->LineTo(centre.x + kArm, centre.y + kArm);
  dc->MoveTo(centre.x - kArm, centre.y + kArm);
  dc->LineTo(centre.x + kArm, centre.y - kArm);
  dc->SelectObject(previous);
  return 1;
}
