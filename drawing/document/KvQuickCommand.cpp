// Reading the command-alias file.
#include "drawing/document/KvQuickCommand.h"

#include "drawing/database/KvOptionGuards.h"

#include "base/CBiaoWJ.h"
#include "base/CStrList.h"
#include "base/KvProcessFiles.h"
#include "kernel/core/KvKernelT.h"

namespace {

CString upper(CString text) {
  text.MakeUpper();
  return text;
}

// The local static is built on first use, so the path can be set even while other static objects
// are still being initialised.
CString& defaultPath() {
  static CString path;
  return path;
}

}  // namespace

KvQuickCommand::~KvQuickCommand() = default;

// The search is exact against upper-cased keys, so "l" does not find the alias "L".
CString KvQuickCommand::lookup(const CString& alias) const {
  const auto it = m_aliases.find(alias);
  return it == m_aliases.end() ? CString() : it->second;
}

void KvQuickCommand::readCommandRows(const CStringArray& rows, KvAliasMap& aliases, KvCommandInfoMap* info,
                                     KvCommandGroupMap* groups) {
  // The current header applies to the rows below it until the next one; commands before the first
  // header join no group. A std::map does not move its values on insertion, so the pointer stays
  // valid as groups are added.
  std::vector<CString>* group = nullptr;
  for (int r = 0; r < rows.GetSize(); ++r) {
    const CStrList row(rows[r].GetString());
    const int count = row.GetCount();
    // A row with a single field is taken as a header even when the caller wants no groups, so a
    // command listed without aliases enters neither map of commands.
    if (count == 1) {
      if (groups) {
        group = &(*groups)[row.GetStrAt(0)];
      }
      continue;
    }
    // The command field: "command,description" when it splits in exactly two, else all command.
    CString command = row.GetStrAt(0);
    CString description;
    std::vector<CString> parts;
    KvT::AnalyzeString(command, u",", parts);
    // Three or more parts, as in "A,B,C", leave the whole text as the command.
    if (parts.size() == 2) {
      command = parts[0];
      description = parts[1];
    }
    if (group) {
      group->push_back(command);
    }
    std::vector<CString>* list = nullptr;
    if (info) {
      auto found = info->find(command);
      // The description takes index 0 even when it is empty, so aliases start at index 1. A
      // command that appears again keeps its first description and extends the same list.
      if (found == info->end()) {
        found = info->emplace(command, std::vector<CString>{description}).first;
      }
      list = &found->second;
    }
    // Field 0 is the command, so a row of 5 fields gives 4 aliases and a row of 25 stops at 19.
    const int last = count - 1 < kMaxAliasesPerRow ? count - 1 : kMaxAliasesPerRow;
    for (int i = 1; i <= last; ++i) {
      const CString alias = upper(row.GetStrAt(i));
      // The first empty field ends the row; aliases after it are not read.
      if (alias.IsEmpty()) {
        break;
      }
      aliases.emplace(alias, command);  // an alias defined earlier keeps its command
      if (list) {
        list->push_back(alias);
      }
    }
  }
}

int KvQuickCommand::readCommandFile(const CString& path, KvAliasMap& aliases, KvCommandInfoMap* info,
                                    KvCommandGroupMap* groups) {
  // Emptied before the read, so a file that cannot be read leaves no aliases at all, while `info`
  // and `groups` keep what they had.
  aliases.clear();
  CStringArray rows;
  if (!CBiaoWJ::Read(path.GetString(), rows)) {
    return 0;
  }
  readCommandRows(rows, aliases, info, groups);
  return 1;
}

int KvQuickCommand::loadTable(const CString& path) {
  CStringArray rows;
  if (!CBiaoWJ::Read(path.GetString(), rows)) {
    return 0;
  }
  readCommandRows(rows, m_aliases, nullptr, nullptr);
  return 1;
}

void KvQuickCommand::loadAtStartUp(const CString& folder, const CString& defaultFile) {
  if (CEnableServeMode::isServerMode()) {
    return;
  }
  const CString ini = folder + u"\\QuickCommand.ini";
  const CString txt = folder + u"\\QuickCommand.txt";
  // The default file goes in first and readCommandRows does not replace an existing alias, so its
  // definitions win over those merged from the text file.
  if (!defaultFile.IsEmpty() && readCommandFile(defaultFile, m_aliases)) {
    loadTable(txt);
    return;
  }
  if (readCommandFile(ini, m_aliases)) {
    return;
  }
  readCommandFile(txt, m_aliases);
}

KvQuickCommand& Kv::QuickCommand() {
  static KvQuickCommand table;
  return table;
}

int Kv::ReadQuickCommandFile(const CString& path, KvAliasMap& aliases, KvCommandInfoMap* info,
                             KvCommandGroupMap* groups) {
  return KvQuickCommand::readCommandFile(path, aliases, info, groups);
}

int Kv::LoadQuickCommandFromFile(const CString& path) {
  if (CEnableServeMode::isServerMode()) {
    return 0;
  }
  return KvQuickCommand::readCommandFile(path, QuickCommand().aliases());
}

void Kv::SetDefQuickCommandFilePath(const CString& path) { defaultPath() = path; }

CString Kv::GetDefQuickCommandFilePath() { return defaultPath(); }

void Kv::LoadQuickCommandAtStartUp() { QuickCommand().loadAtStartUp(Kv::GetDllPath(), defaultPath()); }
