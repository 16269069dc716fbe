// CObjectPropertyDialog: the definitions of what CObjectPropertyDialog.h declares (described there).
#include "plugins/inspector/CObjectPropertyDialog.h"

#include "control/api/ML.h"

#include "drawing/runtime/KcRxClass.h"

#include <iterator>

CObjectPropertyDialog::CObjectPropertyDialog(COcxDlg* control) : m_control(control) {}

CObjectPropertyDialog::~CObjectPropertyDialog() = default;

void CObjectPropertyDialog::SetSelection(const KcArray<KcDbObjectId>& ids) {
  m_selection = ids;
  UpdateProperties();
}

void CObjectPropertyDialog::UpdateProperties() {
  m_typeList.clear();
  RefreshProperties(nullptr);
  m_typeList = m_manager.classCounts;
}

void CObjectPropertyDialog::RefreshProperties(KcRxClass* filter) { m_manager.buildFromSelection(m_selection, filter); }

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
