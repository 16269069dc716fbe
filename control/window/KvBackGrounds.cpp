// The host-drawn background with its cache and moving-view copy, and the image background.
#include "control/window/KvBackGrounds.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvWebFiles.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

#include "base/KvProcessFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

//! A new buffer holding a copy of `from`; null when it cannot be made.
std::unique_ptr<KvBmpDC> CopyOf(const KvBmpDC& from) {
  auto copy = std::make_unique<KvBmpDC>();
  if (from.GetDC() == nullptr || !copy->Create(from.GetWidth(), from.GetHeight(), from.GetDC())) {
    return nullptr;
  }
  copy->GetDC()->BitBlt(0, 0, from.GetWidth(), from.GetHeight(), from.GetDC(), 0, 0, SRCCOPY);
  return copy;
}

}  // namespace

// --- TarvoBackGroundReactor

TarvoBackGroundReactor::TarvoBackGroundReactor() = default;
TarvoBackGroundReactor::TarvoBackGroundReactor(const TarvoBackGroundReactor&) = default;
TarvoBackGroundReactor& TarvoBackGroundReactor::operator=(const TarvoBackGroundReactor&) = default;
TarvoBackGroundReactor::~TarvoBackGroundReactor() = default;

bool TarvoBackGroundReactor::Draw(KvBmpDC* /*buffer*/, COcxDlg* /*control*/, COLORREF /*background*/,
                                  const KcGePoint3d& /*minCorner*/, const KcGePoint3d& /*maxCorner*/,
                                  CPoint /*minPixel*/, CPoint /*maxPixel*/, double /*twist*/, bool /*panning*/) {
  return false;
}

// --- CKvCDCBackGroud

CKvCDCBackGroud::CKvCDCBackGroud(COcxDlg* owner) : m_pOwner(owner) {}

CKvCDCBackGroud::~CKvCDCBackGroud() {
  if (m_pMoving != nullptr) {
    m_pMoving->m_pOwner = nullptr;
  }
}

void CKvCDCBackGroud::AddReactor(TarvoBackGroundReactor* reactor) {
  if (reactor != nullptr && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end()) {
    m_reactors.push_back(reactor);
  }
}

void CKvCDCBackGroud::RemoveReactor(TarvoBackGroundReactor* reactor) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool CKvCDCBackGroud::View::SameAs(const View& other) const {
  return display == other.display && background == other.background && twist == other.twist &&
         minCorner.isEqualTo(other.minCorner) && maxCorner.isEqualTo(other.maxCorner) && minPixel == other.minPixel &&
         maxPixel == other.maxPixel;
}

bool CKvCDCBackGroud::Draw(const KcGePoint3d& minCorner, const KcGePoint3d& maxCorner, CPoint minPixel, CPoint maxPixel,
                           KvDisplay* display, KvBmpDC* target, COLORREF background, double twist) {
  if (target == nullptr || target->GetDC() == nullptr) {
    return false;
  }
  const View view{minCorner, maxCorner, minPixel, maxPixel, twist, background, display};
  if (m_cache && view.SameAs(m_cachedFor)) {
    return m_cache->CopyToDc(target->GetDC(), 0, 0);
  }
  if (!PaintThroughReactors(view, target->GetWidth(), target->GetHeight(), target->GetDC())) {
    m_cache.reset();
    if (m_pMoving != nullptr) {
      m_pMoving->m_copy.reset();
    }
    return false;
  }
  m_cache->CopyToDc(target->GetDC(), 0, 0);
  m_cachedFor = view;
  ShareWithMovingBuffer(display);
  return true;
}

bool CKvCDCBackGroud::PaintThroughReactors(const View& view, int width, int height, CDC* compatible) {
  m_cache = std::make_unique<KvBmpDC>();
  if (!m_cache->Create(width, height, compatible)) {
    m_cache.reset();
    return false;
  }
  m_cache->GetDC()->FillSolidRect(0, 0, width, height, view.background);
  const bool panning = Tarvo52::Data().m_panRunning;
  bool drawn = false;
  for (TarvoBackGroundReactor* reactor : m_reactors) {
    drawn = reactor->Draw(m_cache.get(), m_pOwner, view.background, view.minCorner, view.maxCorner, view.minPixel,
                          view.maxPixel, view.twist, panning) ||
            drawn;
  }
  return drawn;
}

void CKvCDCBackGroud::ShareWithMovingBuffer(KvDisplay* display) {
  if (m_pMoving == nullptr) {
    return;
  }
  KcGePoint3d start(0, 0, 0);
  KvCursorDrawManager* cursor = display != nullptr ? KvDisplay::GetCursorDrawManager(display) : nullptr;
  if (cursor == nullptr || !cursor->GetCursorPosDocCoord(start)) {
    start.set(0, 0, 0);
  }
  m_pMoving->TakeCopy(*m_cache, start.x, start.y);
}

void CKvCDCBackGroud::ClearDisplayBuffer() {
  m_cache.reset();
  if (m_pMoving != nullptr) {
    m_pMoving->m_copy.reset();
  }
}

// --- CKvCDCBackGroudMoveViewingBuffer

CKvCDCBackGroudMoveViewingBuffer::CKvCDCBackGroudMoveViewingBuffer(const KvBmpDC* view, CKvCDCBackGroud* owner,
                                                                   double startX, double startY)
    : m_startX(startX), m_startY(startY), m_pOwner(owner) {
  if (view != nullptr) {
    m_copy = CopyOf(*view);
  }
  if (m_pOwner != nullptr) {
    m_pOwner->m_pMoving = this;
  }
}

CKvCDCBackGroudMoveViewingBuffer::~CKvCDCBackGroudMoveViewingBuffer() {
  if (m_pOwner != nullptr && m_pOwner->m_pMoving == this) {
    m_pOwner->m_pMoving = nullptr;
  }
}

void CKvCDCBackGroudMoveViewingBuffer::TakeCopy(const KvBmpDC& from, double startX, double startY) {
  m_copy = CopyOf(from);
  m_startX = startX;
  m_startY = startY;
}

KvBmpDC* CKvCDCBackGroudMoveViewingBuffer::GetShifted(double x, double y, const KvViewData* data) const {
  if (!m_copy || data == nullptr) {
    return nullptr;
  }
  const int dx = static_cast<int>(x - m_startX);
  const int dy = static_cast<int>(y - m_startY);
  const int w = m_copy->GetWidth();
  const int h = m_copy->GetHeight();
  if (std::abs(dx) >= w || std::abs(dy) >= h) {
    return nullptr;
  }
  auto shifted = std::make_unique<KvBmpDC>();
  if (!shifted->Create(w, h, m_copy->GetDC())) {
    return nullptr;
  }
  shifted->GetDC()->FillSolidRect(0, 0, w, h, data->GetBkColor());
  shifted->GetDC()->BitBlt(dx, dy, w, h, m_copy->GetDC(), 0, 0, SRCCOPY);
  return shifted.release();
}

// --- CKvImageBackGround

CKvImageBackGround::CKvImageBackGround(COcxDlg* owner) : m_pOwner(owner) {}

CKvImageBackGround::~CKvImageBackGround() = default;

void CKvImageBackGround::Clear() { m_picture.reset(); }

bool CKvImageBackGround::IsOwnerGoing() const {
  if (m_pOwner != nullptr) {
    const COcxDoc* doc = m_pOwner->GetOcxDoc();
    return doc != nullptr && doc->IsFastExit();
  }
  const KvSystemEventManager* events = Kv::SystemEventManager();
  return events != nullptr && (events->IsSuddenExitApping() || events->IsSystemDestroying());
}

bool CKvImageBackGround::Open(const CString& path, int opacity, int placement, CPoint first, const CPoint* second) {
  m_opacity = std::clamp(opacity, 0, 100);
  m_placement = placement;
  const CDownLoadToTempFile local(path, false);
  if (local.GetFileName().IsEmpty()) {
    return false;
  }
  m_picture.reset();
  if (IsOwnerGoing()) {
    return false;
  }
  m_first = first;
  m_second = second != nullptr ? *second : first;
  const CString& file = local.GetFileName();
  CString suffix = file.Right(4);
  suffix.MakeLower();
  if (Kv::IsFileExist(file.GetString(), false) && suffix != u".tif") {
    m_picture = Picture::Load(file);
  }
  return m_picture != nullptr;
}

CRect CKvImageBackGround::Destination(int placement, CSize image, CSize buffer, CPoint first, CPoint second) {
  if (placement == kNatural) {
    return CRect(first.x, first.y, first.x + image.cx, first.y + image.cy);
  }
  if (placement == kStretched) {
    return CRect(first.x, first.y, first.x + std::abs(second.x - first.x), first.y + std::abs(second.y - first.y));
  }
  // Full width when the height then fits, else full height.
  int w = buffer.cx;
  int h = static_cast<int>(static_cast<double>(image.cy) * buffer.cx / image.cx);
  if (h > buffer.cy) {
    h = buffer.cy;
    w = static_cast<int>(static_cast<double>(image.cx) * buffer.cy / image.cy);
  }
  const int mx = first.x;
  const int my = first.y;
  if (w >= 2 * mx + 1 && h >= 2 * my + 1) {
    const int left = (buffer.cx - w) / 2;
    const int top = (buffer.cy - h) / 2;
    return CRect(left + mx, top + my, left + w - mx, top + h - my);
  }
  return CRect(0, 0, w, h);
}

int CKvImageBackGround::Draw(KvBmpDC* buffer, COLORREF background) const {
  if (buffer == nullptr || buffer->GetDC() == nullptr || buffer->GetWidth() < 1 || buffer->GetHeight() < 1) {
    return 0;
  }
  const CSize size(buffer->GetWidth(), buffer->GetHeight());
  buffer->GetDC()->FillSolidRect(0, 0, size.cx, size.cy, background);
  if (m_picture) {
    const CRect rect = Destination(m_placement, m_picture->Size(), size, m_first, m_second);
    m_picture->Paint(buffer->GetDC(), rect, m_opacity / 100.0);
  }
  return 1;
}

bool CKvImageBackGround::PrintOver(CDC* dc, CSize page) const {
  if (dc == nullptr || !m_picture || !m_bVisible || page.cx < 1 || page.cy < 1) {
    return false;
  }
  m_picture->Paint(dc, Destination(m_placement, m_picture->Size(), page, m_first, m_second), m_opacity / 100.0);
  return true;
}
