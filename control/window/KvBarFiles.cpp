// Readers of toolbar and menu files: rows to records, with every module and bitmap name checked.
#include "control/window/KvBarFiles.h"

#include "control/api/TarvoData.h"

#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"

#include "base/CBiaoWJ.h"
#include "base/CStrList.h"
#include "base/KvBaseDll.h"
#include "base/KvTextHelpers.h"

namespace KvBarFiles {
namespace {

constexpr int kGbkCodePage = 936;

CString Upper(CString text) {
  text.MakeUpper();
  return text;
}

CString Lower(CString text) {
  text.MakeLower();
  return text;
}

bool IsYes(const CString& text) { return text == u"Y"; }
bool IsYesAnyCase(const CString& text) { return text.CompareNoCase(u"Y") == 0; }

int NumberOr(const CString& text, int fallback) {
  if (text.IsEmpty() || !KvT::IsNumerical(text.GetString())) {
    return fallback;
  }
  const int value = CStrList(text.GetString()).GetIntAt(0);
  return value == CStrList::kNotNumeric ? fallback : value;
}

bool IsRegistered(const KvBarFileRules& rules, const CString& command) {
  return rules.isRegistered && rules.isRegistered(command);
}

int DockSide(const CString& element) {
  const CString side = Lower(element);
  if (side == u"bottom") return 1;
  if (side == u"left") return 2;
  if (side == u"right") return 3;
  return 0;
}

COLORREF Transparent(const CStrList& row) {
  const CString colour = row.GetStrAt(2);
  if (colour.IsEmpty()) {
    return RGB(0, 0, 255);
  }
  const CStrList parts(colour.GetString());
  auto channel = [&parts](int index) { return static_cast<BYTE>(parts.GetIntAt(index) & 0xFF); };
  return RGB(channel(0), channel(1), channel(2));
}

//! Row 0: false unless its element 0 is `type`; the header module must be a plain name.
KvBarFileStatus ReadHeader(const CStringArray& rows, const XCHAR* type, KvBarFileHeader& header) {
  if (rows.GetSize() == 0) {
    return KvBarFileStatus::kEmpty;
  }
  const CStrList row(rows.GetAt(0).GetString());
  if (row.GetStrAt(0) != type) {
    return KvBarFileStatus::kWrongType;
  }
  header.module = Upper(row.GetStrAt(1));
  if (!header.module.IsEmpty() && !IsPlainFileName(header.module)) {
    return KvBarFileStatus::kUnsafeName;
  }
  header.transparent = Transparent(row);
  header.dockSide = DockSide(row.GetStrAt(3));
  header.name = row.GetStrAt(4);
  header.floatable = IsYes(row.GetStrAt(5));
  header.dockBeside = Upper(row.GetStrAt(6));
  const int barId = row.GetIntAt(7);
  header.barId = barId == CStrList::kNotNumeric ? 0 : barId;
  return KvBarFileStatus::kOk;
}

int ToolBarKind(const CString& element) {
  if (element == u"ID_LAYER_COMBOX") return -2;
  if (element == u"ID_COLOR_COMBOX") return -3;
  if (element == u"ID_LINETYPE_COMBOX") return -4;
  if (element == u"ID_REDO_BUTTOM") return -5;
  if (element == u"ID_UNDO_BUTTOM") return -6;
  return -1;
}

int MenuKind(const CString& element, bool popup) {
  if (element == u"ID_REDO_BUTTOM") return -5;
  if (element == u"ID_UNDO_BUTTOM") return -6;
  if (popup) {
    if (element == u"ID_OK_BUTTON") return -7;
    if (element == u"ID_CANCLE_BUTTON") return -8;
    if (element == u"ID_KEYWORD_BUTTON") return -9;
  }
  return -1;
}

//! The file's name without extension; a path without a backslash is taken whole.
CString NameFromPath(const CString& path) {
  const int slash = path.ReverseFind(u'\\');
  if (slash < 0) {
    return path;
  }
  CString name = path.Mid(slash + 1);
  const int dot = name.ReverseFind(u'.');
  return dot < 0 ? name : name.Left(dot);
}

//! One button row: false with `status` set when the file must be refused; a dropped row leaves
//! `button` null.
bool ReadButton(const CStrList& row, const KvBarFileHeader& header, const KvBarFileRules& rules,
                std::unique_ptr<ToolBarButtonInfo>& button, KvBarFileStatus& status) {
  auto record = std::make_unique<ToolBarButtonInfo>();
  record->caption = row.GetStrAt(0);
  if (!rules.saveAllowed && record->caption == u"保存dwg文件") {
    return true;
  }
  if (record->caption == u"SEPARATOR") {
    record->separator = 1;
    button = std::move(record);
    return true;
  }
  record->tooltip = row.GetStrAt(1);
  record->command = row.GetStrAt(2);
  const CString idText = row.GetStrAt(6);
  const bool mustBeRegistered = IsYes(row.GetStrAt(7));
  if (mustBeRegistered && idText.IsEmpty() && !IsRegistered(rules, record->command)) {
    return true;
  }
  if (record->command == u"Kv_Properties" && mustBeRegistered && !rules.propertyWindowEnabled) {
    return true;
  }
  record->icon = row.GetStrAt(3);
  if (!ParseIconSource(row.GetStrAt(5), header.module, record->source)) {
    status = KvBarFileStatus::kUnsafeName;
    return false;
  }
  record->kind = ToolBarKind(row.GetStrAt(4));
  record->commandId = NumberOr(idText, -1);
  button = std::move(record);
  return true;
}

//! Reads the rows of one drop-down block from `index` up to its "POPMENUE" (or the end).
class MenuBlockReader {
 public:
  MenuBlockReader(const CStringArray& rows, const KvBarFileRules& rules, const KvBarFileHeader& header, bool popup)
      : m_rows(rows), m_rules(rules), m_header(header), m_popup(popup) {}

  KvBarFileStatus Read(int& index, std::vector<KvMenuNode>& nodes, int depth) {
    if (depth > kMaxMenuDepth) {
      return KvBarFileStatus::kTooDeep;
    }
    while (index < m_rows.GetSize()) {
      CStrList row(m_rows.GetAt(index++).GetString());
      const CString first = row.GetStrAt(0);
      row.SetCodePage(kGbkCodePage);
      if (first == u"POPMENUE") {
        break;
      }
      KvMenuNode node;
      if (first == u"SEPARATOR") {
        node.type = KvMenuNode::kSeparator;
      } else if (first == u"POPMENUS") {
        node.type = KvMenuNode::kPopup;
        node.caption = row.GetStrAt(1);
        const KvBarFileStatus status = Read(index, node.children, depth + 1);
        if (status != KvBarFileStatus::kOk) {
          return status;
        }
      } else {
        bool unsafe = false;
        node.item = ReadItem(row, unsafe);
        if (unsafe) {
          return KvBarFileStatus::kUnsafeName;
        }
        if (!node.item) {
          continue;
        }
        node.caption = node.item->caption;
      }
      nodes.push_back(std::move(node));
    }
    return KvBarFileStatus::kOk;
  }

 private:
  std::unique_ptr<MenuItemInfo> ReadItem(const CStrList& row, bool& unsafe) const {
    auto item = std::make_unique<MenuItemInfo>();
    item->caption = row.GetStrAt(0);
    if (!m_rules.saveAllowed && (item->caption == u"保存" || item->caption == u"另存为")) {
      return nullptr;
    }
    item->command = row.GetStrAt(1);
    item->icon = row.GetStrAt(2);
    item->prompt = row.GetStrAt(4);
    const CString idText = row.GetStrAt(5);
    const bool yes = IsYesAnyCase(row.GetStrAt(7));
    item->kind = MenuKind(row.GetStrAt(6), m_popup);
    if (!KeepItem(*item, idText, yes)) {
      return nullptr;
    }
    if (m_popup) {
      item->runInCommand = yes ? 1 : 0;
    }
    if (!ParseIconSource(row.GetStrAt(3), m_header.module, item->source)) {
      unsafe = true;
      return nullptr;
    }
    item->commandId = NumberOr(idText, -1);
    return item;
  }

  //! Menu bar: element 7 "Y" loads an unregistered command; context menus ignore it there.
  bool KeepItem(const MenuItemInfo& item, const CString& idText, bool yes) const {
    if (m_popup) {
      if (idText.IsEmpty() && item.kind == -1 && !IsRegistered(m_rules, item.command)) {
        return false;
      }
      return item.command != u"Kv_Properties" || m_rules.propertyWindowEnabled;
    }
    if (idText.IsEmpty() && !yes && !IsRegistered(m_rules, item.command)) {
      return false;
    }
    return item.command != u"Kv_Properties" || yes || m_rules.propertyWindowEnabled;
  }

  const CStringArray& m_rows;
  const KvBarFileRules& m_rules;
  const KvBarFileHeader& m_header;
  bool m_popup;
};

}  // namespace

CString MakeVersionedModuleName(const CString& name) {
  const int dot = name.ReverseFind(u'.');
  if (dot < 0) {
    return name + u"52.";
  }
  return name.Left(dot) + u"52" + name.Mid(dot);
}

bool IsPlainFileName(const CString& name) {
  if (name.IsEmpty() || name.FindOneOf(u"\\/:") >= 0 || name.Find(u"..") >= 0) {
    return false;
  }
  for (int i = 0; i < name.GetLength(); ++i) {
    if (name[i] < 0x20) {
      return false;
    }
  }
  return true;
}

bool ParseIconSource(const CString& element, const CString& headerModule, KvIconSource& source) {
  source = KvIconSource();
  const CString upper = Upper(element);
  if (upper.IsEmpty() || upper == headerModule) {
    return true;
  }
  const CString lower = Lower(element);
  if (lower.GetLength() >= 5 && lower.Left(4) == u"web:") {
    source.kind = KvIconSource::kWeb;
    source.name = element.Mid(4);
  } else if (lower.GetLength() >= 7 && lower.Left(6) == u"local:") {
    source.kind = KvIconSource::kLocal;
    source.name = lower.Mid(6);
  } else {
    source.kind = KvIconSource::kModule;
    source.name = upper;
  }
  return IsPlainFileName(source.name);
}

KvBarFileStatus ReadRows(const CString& path, CStringArray& rows) {
  rows.RemoveAll();
  return CBiaoWJ::Read(path.GetString(), rows) ? KvBarFileStatus::kOk : KvBarFileStatus::kCannotOpen;
}

KvBarFileStatus ParseToolBarRows(const CStringArray& rows, const CString& filePath, const KvBarFileRules& rules,
                                 KvBarFileHeader& header, CString& name, ToolBarInfo& info) {
  KvBarFileStatus status = ReadHeader(rows, u"TarvoToolBarFile", header);
  if (status != KvBarFileStatus::kOk) {
    return status;
  }
  info.buttons.clear();
  for (INT_PTR index = 1; index < rows.GetSize(); ++index) {
    std::unique_ptr<ToolBarButtonInfo> button;
    if (!ReadButton(CStrList(rows.GetAt(index).GetString()), header, rules, button, status)) {
      info.buttons.clear();
      return status;
    }
    if (button) {
      info.buttons.push_back(std::move(button));
    }
  }
  if (info.buttons.empty()) {
    return KvBarFileStatus::kEmpty;
  }
  info.dockSide = header.dockSide;
  info.floatable = header.floatable;
  info.dockBeside = header.dockBeside;
  info.barId = header.barId;
  name = Upper(header.name.IsEmpty() ? NameFromPath(filePath) : header.name);
  return KvBarFileStatus::kOk;
}

KvBarFileStatus ParseMenuRows(const CStringArray& rows, const KvBarFileRules& rules, KvMenuFile& menu) {
  menu.menus.clear();
  const KvBarFileStatus status = ReadHeader(rows, u"TarvoMenuBarFile", menu.header);
  if (status != KvBarFileStatus::kOk) {
    return status;
  }
  MenuBlockReader reader(rows, rules, menu.header, false);
  int index = 1;
  while (index < rows.GetSize()) {
    CStrList row(rows.GetAt(index++).GetString());
    const CString first = row.GetStrAt(0);
    row.SetCodePage(kGbkCodePage);
    if (first != u"POPMENUS") {
      continue;
    }
    // A drop-down whose own command is not registered is left out; the rows of its block are then
    // read as top-level rows.
    const CString command = row.GetStrAt(2);
    if (!command.IsEmpty() && !IsRegistered(rules, command)) {
      continue;
    }
    KvMenuNode node;
    node.type = KvMenuNode::kPopup;
    node.caption = row.GetStrAt(1);
    const KvBarFileStatus block = reader.Read(index, node.children, 1);
    if (block != KvBarFileStatus::kOk) {
      menu.menus.clear();
      return block;
    }
    menu.menus.push_back(std::move(node));
  }
  return menu.menus.empty() ? KvBarFileStatus::kEmpty : KvBarFileStatus::kOk;
}

KvBarFileStatus ParsePopupRows(const CStringArray& rows, const KvBarFileRules& rules, KvMenuFile& menu) {
  menu.menus.clear();
  const KvBarFileStatus status = ReadHeader(rows, u"TarvoMenuBarFile", menu.header);
  if (status != KvBarFileStatus::kOk) {
    return status;
  }
  MenuBlockReader reader(rows, rules, menu.header, true);
  for (int index = 1; index < rows.GetSize();) {
    const CStrList row(rows.GetAt(index++).GetString());
    if (row.GetStrAt(0) != u"POPMENUS") {
      continue;
    }
    KvMenuNode node;
    node.type = KvMenuNode::kPopup;
    const KvBarFileStatus block = reader.Read(index, node.children, 1);
    if (block != KvBarFileStatus::kOk) {
      return block;
    }
    menu.menus.push_back(std::move(node));
    return KvBarFileStatus::kOk;
  }
  return KvBarFileStatus::kEmpty;
}

}  // namespace KvBarFiles

KvBarFileRules KvBarFileRules::FromSystem() {
  KvBarFileRules rules;
  rules.isRegistered = [](const CString& command) {
    const KcEdCommandStack* stack = Kv::kcedRegCmds();
    return stack != nullptr && !command.IsEmpty() && stack->lookupGlobalCmd(command.GetString()) != nullptr;
  };
  const TarvoData& data = Tarvo52::Data();
  rules.saveAllowed = data.m_saveDwgButton != 0;
  rules.propertyWindowEnabled = data.m_propertyEditWindow;
  return rules;
}
