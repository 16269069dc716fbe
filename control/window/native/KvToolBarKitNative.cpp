// The headless toolbar kit: no command bars, so toolbars exist only as the manager's records (their
// buttons still get ids and run); nothing is drawn and no icon is loaded.
#include "control/window/KvToolBarKit_p.h"

struct KvToolBarKit::Data {};

KvToolBarKit::KvToolBarKit() = default;
KvToolBarKit::~KvToolBarKit() = default;
void KvToolBarKit::Attach(const KvBarsSite&) {}
void KvToolBarKit::ApplyOptions(bool, bool) {}
void KvToolBarKit::CreateImageList(int) {}
void KvToolBarKit::LoadIcons(const KvBarFileHeader&, const CString&, const CString&, ToolBarInfo&) {}
bool KvToolBarKit::CreateBar(const CString&, ToolBarInfo&, int, bool) { return true; }
bool KvToolBarKit::AddCombo(ToolBarInfo&, int, bool) { return false; }
void KvToolBarKit::AddButton(ToolBarInfo&, int, const ToolBarButtonInfo&, bool) {}
void KvToolBarKit::FinishBar(ToolBarInfo&, const ToolBarInfo*, bool) {}
void KvToolBarKit::RemoveBar(ToolBarInfo&) {}
void KvToolBarKit::ShowBar(ToolBarInfo&, int) {}
void KvToolBarKit::RemoveAllBars() {}
void KvToolBarKit::RemoveIcon(int) {}
void KvToolBarKit::RefreshBars() {}
void KvToolBarKit::MarkControls(ToolBarInfo&, const std::set<CString>&, bool, int) {}
void KvToolBarKit::DestroyCombos() {}
void KvToolBarKit::RecalcLayout() {}
