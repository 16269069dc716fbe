// The process-wide icon store of the bars and the paint manager's theme colours.
#include "afx/cmdbars/KvImageManager.h"

#include <atomic>

KvImageManager* KvImageManager::GetInstance() {
  static KvImageManager* instance = new KvImageManager;  // lives as long as the process
  return instance;
}

void KvImageManager::Store(UINT id, int size, int state, HICON copy) {
  std::lock_guard<std::mutex> lock(m_mutex);
  HICON& slot = m_icons[{id, size, state}];
  if (slot) ::DestroyIcon(slot);
  slot = copy;
}

void KvImageManager::SetIcon(HICON icon, UINT id, int size, int state) {
  if (icon == nullptr || size <= 0) return;
  HICON copy = static_cast<HICON>(::CopyImage(icon, IMAGE_ICON, size, size, 0));
  if (copy) Store(id, size, state, copy);
}

void KvImageManager::RemoveIcon(UINT id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto it = m_icons.begin(); it != m_icons.end();) {
    if (std::get<0>(it->first) == id) {
      ::DestroyIcon(it->second);
      it = m_icons.erase(it);
    } else {
      ++it;
    }
  }
}

void KvImageManager::RemoveAll() {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto& entry : m_icons) ::DestroyIcon(entry.second);
  m_icons.clear();
}

BOOL KvImageManager::HasIcon(UINT id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_icons.lower_bound({id, 0, 0});
  return it != m_icons.end() && std::get<0>(it->first) == id;
}

HICON KvImageManager::GetIcon(UINT id, int size) {
  HICON other = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto exact = m_icons.find({id, size, KV_IMAGE_NORMAL});
    if (exact != m_icons.end()) return exact->second;
    for (auto it = m_icons.lower_bound({id, 0, 0}); it != m_icons.end() && std::get<0>(it->first) == id; ++it) {
      if (std::get<2>(it->first) == KV_IMAGE_NORMAL) {
        other = it->second;
        break;
      }
    }
  }
  if (other == nullptr) return nullptr;
  // The other size, scaled once and kept under the asked size.
  HICON scaled = static_cast<HICON>(::CopyImage(other, IMAGE_ICON, size, size, 0));
  if (scaled == nullptr) return nullptr;
  Store(id, size, KV_IMAGE_NORMAL, scaled);
  return scaled;
}

// --- KvPaintManager.

namespace {

std::atomic<int> g_theme{0};

}  // namespace

void KvPaintManager::SetTheme(int theme) { g_theme = theme; }
int KvPaintManager::GetTheme() {
  const int theme = g_theme;
  return theme == 1 || theme == 2 ? theme : 0;
}
void KvPaintManager::Done() { g_theme = 0; }

COLORREF KvPaintManager::BarBackground() {
  return GetTheme() == 1 ? RGB(0xF5, 0xF5, 0xF5) : ::GetSysColor(COLOR_BTNFACE);
}

COLORREF KvPaintManager::PopupBackground() {
  return GetTheme() == 0 ? ::GetSysColor(COLOR_MENU) : RGB(0xFF, 0xFF, 0xFF);
}

COLORREF KvPaintManager::HotFill() {
  return GetTheme() == 0 ? ::GetSysColor(COLOR_BTNHIGHLIGHT) : RGB(0xC1, 0xD2, 0xEE);
}

COLORREF KvPaintManager::TextColor(bool enabled) { return ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT); }
