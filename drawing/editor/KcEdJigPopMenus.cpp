// The jig's pop-up menus: OK, Cancel and the keywords for the control core's context menu, and the
// object-snap kinds for the right-key menu.
#include "drawing/editor/KcEdJigPopMenus.h"

#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvKernelKv.h"

#include <algorithm>

namespace {

// Builds the two pop-up menus of a jig as item lists and turns a chosen command id back into an
// action. Both menus form an id by adding a small item number to a base, and RunCommand subtracts
// the base again to find the item. The custom menu learns its base and keywords in AddMenuItems,
// so keyword ids work only after that call; the object-snap menu fills its maps from a fixed table
// when constructed.
struct OsmodeItem {
  std::int32_t item;
  const char16_t* label;
  std::int32_t bits;
};

// clang-format off
constexpr OsmodeItem kOsmodeItems[] = {
    {1, u"捕捉端点", 0x0001},   {2, u"捕捉中点", 0x0002}, {3, u"捕捉交点", 0x0020},
    {4, u"捕捉最近点", 0x0200}, {5, u"捕捉插入点", 0x0040}, {6, u"捕捉垂足", 0x0080},
    {7, u"捕捉切点", 0x0100},   {8, u"关闭捕捉", 0x4000},
};
// clang-format on

}  // namespace

void KvJigMenu::InsertItem(int position, unsigned id, const CString& text) {
  // Clamping keeps the iterator valid: with three items, position -1 becomes 0 and 9 becomes 3,
  // the end.
  const auto at = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(m_items.size())));
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), Item{id, text});
}

void KvJigMenu::InsertSeparator(int position) { InsertItem(position, 0, CString()); }

KcEdJigPopMenuBarCustom::~KcEdJigPopMenuBarCustom() = default;

void KcEdJigPopMenuBarCustom::AddMenuItems(KvJigMenu& menu, int baseId, int, bool ok, bool cancel, bool keywords) {
  // Cleared even when no keywords are wanted, so an id from an earlier menu cannot post an old
  // keyword.
  m_keywords.clear();
  m_nBaseId = baseId;
  if (keywords) {
    const auto& labels = m_pJig->GetKeyWordToString();
    if (!labels.empty()) {
      // Everything goes in at position 0, so the code runs from the bottom of the menu to the top
      // and OK must come last.
      menu.InsertSeparator(0);
      // Offsets 1 and 2 belong to OK and Cancel. With base 17025 the first keyword gets id 17028.
      std::int32_t offset = 3;
      for (const auto& [keyword, label] : labels) {
        menu.InsertItem(0, static_cast<unsigned>(baseId + offset), label);
        m_keywords[offset] = keyword;
        ++offset;
      }
      menu.InsertSeparator(0);
    }
  }
  if (cancel) {
    menu.InsertItem(0, static_cast<unsigned>(baseId + 2), Kv::GetLanguageString("ID_ARX_CANCLE", u"取消"));
  }
  if (ok) {
    menu.InsertItem(0, static_cast<unsigned>(baseId + 1), Kv::GetLanguageString("ID_ARX_OK", u"确定"));
  }
}

void KcEdJigPopMenuBarCustom::RunCommand(int id) {
  const int offset = id - m_nBaseId;
  if (offset == 1) {
    m_pCycle->OnEnter(2);
  } else if (offset == 2) {
    m_pCycle->OnCancel();
  } else if (const auto found = m_keywords.find(offset); found != m_keywords.end()) {
    m_pJig->PostKeyWord(found->second);
  }
}

KcEdJigRightKeyOsmodeSetPopMenu::KcEdJigRightKeyOsmodeSetPopMenu(KcEdImpJigCyc* cycle) : m_pCycle(cycle) {
  for (const OsmodeItem& item : kOsmodeItems) {
    m_labels[item.item] = item.label;
    m_modes[item.item] = item.bits;
  }
}

KcEdJigRightKeyOsmodeSetPopMenu::~KcEdJigRightKeyOsmodeSetPopMenu() = default;

KvJigMenu KcEdJigRightKeyOsmodeSetPopMenu::MenuItems() const {
  KvJigMenu menu;
  for (const auto& [item, label] : m_labels) {
    // The current size as position appends, and the map yields the items by ascending number. Item
    // 1 gets id 18026.
    menu.InsertItem(static_cast<int>(menu.Items().size()), static_cast<unsigned>(item + kFirstId), label);
  }
  return menu;
}

CMenu* KcEdJigRightKeyOsmodeSetPopMenu::CreatePopMenu() const { return MenuItems().ToMenu(); }

void KcEdJigRightKeyOsmodeSetPopMenu::RunCommand(int id) {
  // Id 18028 gives item 3, whose bits are 0x0020.
  const auto found = m_modes.find(id - kFirstId);
  if (found == m_modes.end()) {
    return;
  }
  // A copy, because the reactors may change it; the map keeps its own bits for the next choice.
  std::int32_t mode = found->second;
  if (KcEditor* editor = Kv::kcedEditor()) {
    if (auto* imp = KcEditorImp::cast(editor)) {
      imp->FireTempOSmodeSettings(mode);
    }
  }
  // Set after the event so that the reactors' change counts. Without an editor the item's own bits
  // are used.
  m_pCycle->getJigOsnap()->SetTempOsmode(mode);
}
