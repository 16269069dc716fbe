// The headless menu kit: no menus are drawn; a menu bar and a context menu "exist" once built, so
// the managers' ids and runs work the same as with windows.
#include "control/window/KvMenuKit_p.h"

struct KvMenuKit::Data {
  bool menuBar = false;
  bool popup = false;
};

KvMenuKit::KvMenuKit() : m_data(std::make_unique<Data>()) {}
KvMenuKit::~KvMenuKit() = default;
void KvMenuKit::Attach(const KvBarsSite&) {}
void KvMenuKit::CreateImageList() {}
void KvMenuKit::DeleteImageList() {}
void KvMenuKit::LoadIcons(const KvBarFileHeader&, const CString&, KvMenuFile&) {}
void KvMenuKit::RegisterIcon(int, int) {}
void KvMenuKit::RemoveIcon(int) {}
void KvMenuKit::RefreshBars() {}
bool KvMenuKit::CreateMenuBar(const KvMenuFile&, const CString&, int, bool) { return m_data->menuBar = true; }
bool KvMenuKit::HasMenuBar() const { return m_data->menuBar; }
void KvMenuKit::ClearMenuBar() {}
bool KvMenuKit::ReloadMenuBar(const KvMenuFile&, const CString&) { return m_data->menuBar; }
bool KvMenuKit::HideControls(const std::set<CString>&, int) { return false; }
void KvMenuKit::SetMenuBarVisible(bool) {}
bool KvMenuKit::BuildPopup(const KvMenuFile*, const KvJigMenu*) { return m_data->popup = true; }
bool KvMenuKit::HasPopup() const { return m_data->popup; }
void KvMenuKit::ForgetPopup() { m_data->popup = false; }
int KvMenuKit::TrackPopup(int, int) { return 0; }
bool KvMenuKit::IsTracking() const { return false; }
void KvMenuKit::CloseAllPopups() {}
