// The grips' display objects and the square they paint.
#include "control/view/KvGripObjects.h"

#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"

#include "base/KV_CHILDCLASSINIT.h"
#include "base/KV_CLASSINIT.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxdc.h"

#define KV_GRIP_CLASS(name)                                                                                        \
  KvDynCreate name::class##name = {#name,   sizeof(name), nullptr, &KvTempDisplayObject::classKvTempDisplayObject, \
                                   nullptr, nullptr,      nullptr, nullptr};                                       \
  static KV_CLASSINIT gInit##name(&name::class##name);                                                             \
  static KV_CHILDCLASSINIT gChild##name(&name::class##name, &KvTempDisplayObject::classKvTempDisplayObject);       \
  KvDynCreate* name::GetRuntimeClass() const { return &class##name; }

KV_GRIP_CLASS(KvGripObject)
KV_GRIP_CLASS(KvGripEditFocusObject)
KV_GRIP_CLASS(KvGripEdittingFocusObject)

namespace {

constexpr COLORREF kOutline = RGB(91, 91, 91);
constexpr COLORREF kHover = RGB(0, 255, 0);
constexpr COLORREF kHot = RGB(255, 0, 0);

KvDocBase* DocOf(KvDisplay* display) {
  KvViewBase* view = display != nullptr ? KvDisplay::TraitsView(display) : nullptr;
  return view != nullptr ? view->GetDocBase() : nullptr;
}

int PaintAt(CDC* dc, KvDisplay* display, const KcGePoint3d& point, COLORREF fill) {
  if (dc == nullptr || display == nullptr) {
    return 0;
  }
  KvGripSquare::Paint(dc, KvGripSquare::Around(display, point, KvGripSquare::Size(display)), fill);
  return 1;
}

}  // namespace

namespace KvGripSquare {

bool IsAlternate(KvDocBase* doc) {
  if (auto* ocx = dynamic_cast<COcxDoc*>(doc)) {
    return ocx->IsCorelDRAWMode();
  }
  return Tarvo52::Data().m_corelDrawMode;
}

int Size(KvDisplay* display) {
  KvViewBase* view = display != nullptr ? KvDisplay::TraitsView(display) : nullptr;
  const int size = view != nullptr ? KvDisplay::GripRectWdith(view) : Kv::GripRectWdith();
  return IsAlternate(DocOf(display)) ? static_cast<int>(size * 0.8) : size;
}

RECT Around(KvDisplay* display, const KcGePoint3d& point, int size) {
  const KvViewData* view = KvDisplay::GetViewData(display);
  const int cx = view->Display_DxToVVx(point.x, point.y);
  const int cy = view->Display_DyToVVy(point.x, point.y);
  const int h = static_cast<int>(size * 0.5);
  return RECT{cx - h, cy - h, cx + h, cy + h};
}

void Paint(CDC* dc, const RECT& square, COLORREF fill) {
  dc->FillSolidRect(&square, fill);
  CPen pen(PS_SOLID, 1, kOutline);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(square.left, square.top);
  dc->LineTo(square.right, square.top);
  dc->LineTo(square.right, square.bottom);
  dc->LineTo(square.left, square.bottom);
  dc->LineTo(square.left, square.top);
  dc->SelectObject(old);
}

bool Contains(const RECT& square, const POINT& pixel) {
  return pixel.x >= square.left && pixel.x < square.right && pixel.y >= square.top && pixel.y < square.bottom;
}

}  // namespace KvGripSquare

// --- KvGripObject

KvGripObject::KvGripObject(const KcGePoint3d& point, const KcDbObjectId& entity, int index)
    : m_x(point.x), m_y(point.y), m_z(point.z), m_entity(entity), m_nIndex(index) {}

KvGripObject::~KvGripObject() = default;

bool KvGripObject::IsEqual(const KvTempDisplayObject* other) const {
  if (other == nullptr || other->GetRuntimeClass() != &classKvGripObject) {
    return false;
  }
  const auto* grip = static_cast<const KvGripObject*>(other);
  return grip->m_x == m_x && grip->m_y == m_y && grip->m_entity == m_entity && grip->m_nIndex == m_nIndex;
}

int KvGripObject::Draw(CDC* dc) {
  return PaintAt(dc, m_pDisplay, Point(), static_cast<COLORREF>(Tarvo52::Data().m_gripColor));
}

// --- KvGripEditFocusObject

KvGripEditFocusObject::KvGripEditFocusObject(const KvGripObject& grip)
    : m_grip(grip.Point(), grip.m_entity, grip.m_nIndex) {}

KvGripEditFocusObject::~KvGripEditFocusObject() = default;

bool KvGripEditFocusObject::IsEqual(const KvTempDisplayObject* other) const {
  return other != nullptr && other->GetRuntimeClass() == &classKvGripEditFocusObject &&
         static_cast<const KvGripEditFocusObject*>(other)->m_grip.IsEqual(&m_grip);
}

int KvGripEditFocusObject::Draw(CDC* dc) { return PaintAt(dc, m_pDisplay, m_grip.Point(), kHover); }

// --- KvGripEdittingFocusObject

KvGripEdittingFocusObject::~KvGripEdittingFocusObject() = default;

bool KvGripEdittingFocusObject::IsEqual(const KvTempDisplayObject*) const { return false; }

int KvGripEdittingFocusObject::Draw(CDC* dc) {
  KvDisplay* display = m_pDoc != nullptr ? m_pDoc->DisplayHandle() : nullptr;
  return PaintAt(dc, display, m_point, kHot);
}
