// CObjectPropertyDialog: the definitions of what CObjectPropertyDialog.h declares (described there).
#include "plugins/inspector/CObjectPropertyDialog.h"

#include "plugins/inspector/CDynamicDrawPoint.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/runtime/KcRxClass.h"

#include <iterator>

CObjectPropertyLayout LayoutPaletteControls(int cx, int cy, const RECT& separator, const RECT& close,
                                            const RECT& combo) {
  const int h = close.bottom - close.top;
  const int left = h / 2, right = cx - h - h / 2;
  CObjectPropertyLayout layout{};
  layout.close = RECT{cx - h, close.top, cx, close.top + h};
  layout.separator = RECT{left, separator.top, right, separator.bottom};
  layout.combo = RECT{left, combo.top, right, combo.bottom};
  layout.grid = RECT{2, combo.bottom + 2, cx - 2, cy - 2};
  return layout;
}

CObjectPropertyDialog::CObjectPropertyDialog(COcxDlg* control) : m_control(control) {}

// The window goes first: it refers to the manager's rows.
CObjectPropertyDialog::~CObjectPropertyDialog() {
  RemoveVertexMarker();
  m_tokens.clear();
  m_window.reset();
}

bool CObjectPropertyDialog::CreatePaletteWindow(CWnd* parent) {
  if (m_window == nullptr) {
    m_window = MakeObjectPropertyWindow(*this, parent);
  }
  return m_window != nullptr;
}

void CObjectPropertyDialog::SetSelection(const KcArray<KcDbObjectId>& ids) {
  m_selection = ids;
  UpdateProperties();
}

void CObjectPropertyDialog::UpdateProperties() {
  m_typeList.clear();
  RefreshProperties(nullptr);
  m_typeList = m_manager.classCounts;
}

// A palette without a window (no control window made it) keeps its rows for whoever asks.
bool CObjectPropertyDialog::PanelShown() const {
  return m_window == nullptr || Tarvo::IsShowPropertyEditWindow(m_control);
}

void CObjectPropertyDialog::RefreshProperties(KcRxClass* filter) {
  m_refreshing = true;
  m_tokens.clear();
  if (m_window != nullptr) {
    m_window->RemoveAll();
  }
  if (PanelShown()) {
    m_manager.buildFromSelection(m_selection, filter);
    if (m_window != nullptr) {
      m_window->Fill(filter == nullptr);
    }
  } else {
    m_manager.clear();
  }
  m_refreshing = false;
  RemoveVertexMarker();
}

std::int64_t CObjectPropertyDialog::IssueToken(void* item, CObjectPropertyData* row) {
  for (const auto& [token, entry] : m_tokens) {
    if (entry.item == item && entry.row == row) {
      return token;
    }
  }
  m_tokens.emplace(++m_lastToken, Token{item, row});
  return m_lastToken;
}

bool CObjectPropertyDialog::Redeem(std::int64_t token, void*& item, CObjectPropertyData*& row) const {
  const auto found = m_tokens.find(token);
  if (found == m_tokens.end()) {
    return false;
  }
  item = found->second.item;
  row = found->second.row;
  return true;
}

void CObjectPropertyDialog::ShowVertexMarker(const KcGePoint3d& point) {
  if (m_marker == nullptr) {
    m_marker = std::make_unique<CDynamicDrawPoint>(m_control);
    Tarvo::RegistDynamicDrawObject(m_marker.get(), 1);
  }
  m_marker->point = point;
  m_marker->visible = true;
  m_marker->UpDisplay();
}

void CObjectPropertyDialog::RemoveVertexMarker() {
  if (m_marker != nullptr) {
    Tarvo::UnRegistDynamicDrawObject(m_marker.get(), 1);
    m_marker.reset();
  }
}

#if !defined(_WIN32)
// Natively the product has no windows.
std::unique_ptr<CObjectPropertyWindow> MakeObjectPropertyWindow(CObjectPropertyDialog& /*palette*/, CWnd* /*parent*/) {
  return nullptr;
}
#endif

namespace {

CString ClassText(const KcRxClass* cls) {
  const XCHAR* local = cls->App();
  return CString(local != nullptr && local[0] != 0 ? local : cls->name());
}

}  // namespace

std::vector<CObjectPropertyTypeEntry> CObjectPropertyDialog::TypeComboEntries() const {
  std::vector<CObjectPropertyTypeEntry> entries;
  const std::map<KcRxClass*, std::int32_t>& counts = m_manager.classCounts;
  if (counts.empty()) {
    entries.push_back({ML::GetLanguageString("ID_ARXOPE_NOCHOICE", u"无选择", nullptr), 0});
    return entries;
  }
  entries.push_back({});
  std::int64_t sum = 0;
  std::intptr_t number = 0;
  for (const auto& [cls, count] : counts) {
    CObjectPropertyTypeEntry entry{{}, ++number};
    entry.text.Format(u"%s(%d)", ClassText(cls).GetString(), count);
    entries.push_back(entry);
    sum += count;
  }
  entries.front().text.Format(ML::GetLanguageString("ID_ARXOPE_ALL", u"全部(%d)", nullptr), static_cast<int>(sum));
  return entries;
}

bool CObjectPropertyDialog::ChooseType(int position, std::intptr_t data) {
  if (position < 0 || m_typeList.empty()) {
    return false;
  }
  KcRxClass* chosen = nullptr;
  if (position != 0 && data > 0 && static_cast<std::size_t>(data) <= m_typeList.size()) {
    chosen = std::next(m_typeList.begin(), data - 1)->first;
  }
  RefreshProperties(chosen);
  return true;
}
