// CDrawFlag: the definitions of what CDrawFlag.h declares (described there).
#include "plugins/showcase/CDrawFlag.h"

#include "control/api/Tarvo.h"

#include "afx/core/afxdc.h"

namespace {

//! The last number handed out, for every document.
std::int32_t g_counter = 0;

constexpr int kArm = 15;

}  // namespace

CDrawFlag::CDrawFlag(COcxDlg* control) : CTarvoDynamicDrawObject(control) {}

CDrawFlag::~CDrawFlag() { Unregister(); }

void CDrawFlag::Unregister() {
  if (m_registered) {
    Tarvo::UnRegistDynamicDrawObject(this, 0);
    m_registered = false;
  }
}

void CDrawFlag::ResetCounter() { g_counter = 0; }

std::int32_t CDrawFlag::AddFlag(double x, double y, double z) {
  m_registered = true;
  Tarvo::RegistDynamicDrawObject(this, 0);
  const std::int32_t number = ++g_counter;
  m_flags[number] = Flag{KcGePoint3d(x, y, z), true};
  UpDisplay();
  return number;
}

bool CDrawFlag::ShowFlag(std::int32_t number, bool show) {
  const auto found = m_flags.find(number);
  if (found == m_flags.end()) {
    return false;
  }
  found->second.visible = show;
  UpDisplay();
  return true;
}

int CDrawFlag::Draw(CDC* dc) {
  if (dc == nullptr) {
    return 0;
  }
  int drawn = 0;
  for (const auto& [number, flag] : m_flags) {
    if (!flag.visible) {
      continue;
    }
    const CPoint p = Tarvo::DocToViewCoord(GetOcxHandle(), flag.position);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* previous = dc->SelectObject(&pen);
    // LineTo leaves its end pixel out: each diagonal covers 31 pixels.
    dc->MoveTo(p.x - kArm, p.y - kArm);
    dc->LineTo(p.x + kArm + 1, p.y + kArm + 1);
    dc->MoveTo(p.x - kArm, p.y + kArm);
    dc->LineTo(p.x + kArm + 1, p.y - kArm - 1);
    dc->SelectObject(previous);
    ++drawn;
  }
  return drawn > 0 ? 1 : 0;
}
