// The command-alias file: the row rules (first definition wins, upper-cased aliases, 19 aliases a
// row, an empty alias ends the row, descriptions, groups), the optional maps, and which files the
// start-up load reads in which order.
#include "drawing/database/KvOptionGuards.h"
#include "drawing/document/KvQuickCommand.h"

#include "kernel/core/KvKernelT.h"

#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Feeds alias rows to KvQuickCommand, first as in-memory arrays and then as files in a scratch
// folder, and checks the resulting maps through lookups and entry counts. A row's first string is
// the command and the later ones are its aliases. The row tests pass the maps in directly, the
// file tests go through reading, merging and start-up loading, and the last test works on the
// process-wide table, which it puts back afterwards.
CStringArray rowsOf(std::initializer_list<const XCHAR*> rows) {
  CStringArray out;
  for (const XCHAR* row : rows) {
    out.Add(CString(row));
  }
  return out;
}

std::string narrow(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    // Only the low byte of each character is kept, which is exact for the ASCII names used here
    // but would garble wider text.
    out += static_cast<char>(text[i]);
  }
  return out;
}

TEST(QuickCommandRowsTest, AliasRules) {
  KvAliasMap aliases;
  KvQuickCommand::readCommandRows(
      rowsOf({u"(\"Kv_Line\" \"_Line\" \"L\" \"_L\" \"Line\")",
              u"(\"Kv_Other\" \"LINE\" \"l\" \"Oth\")",  // taken aliases keep their first command
              u"(\"Kv_Gap\" \"G1\" \"\" \"G2\")",        // an empty alias ends the row
              u"(\"Kv_Desc,Draws a thing\" \"D\")", u"(\"a,b,c\" \"ABC\")",
              u"(\"Kv_Many\" \"M1\" \"M2\" \"M3\" \"M4\" \"M5\" \"M6\" \"M7\" \"M8\" \"M9\" \"M10\" \"M11\" \"M12\" "
              u"\"M13\" \"M14\" \"M15\" \"M16\" \"M17\" \"M18\" \"M19\" \"M20\" \"M21\" \"M22\" \"M23\" \"M24\")"}),
      aliases, nullptr, nullptr);
  // M19 is the last alias taken from the long row and M20 is dropped. A single comma splits off a
  // description, so "Kv_Desc,Draws a thing" gives Kv_Desc, while "a,b,c" with two commas stays
  // whole. The lower-case lookups find nothing because the keys are upper case and lookup does not
  // convert its argument.
  const struct {
    const XCHAR* alias;
    const char* command;
  } cases[] = {
      {u"L", "Kv_Line"}, {u"LINE", "Kv_Line"}, {u"_L", "Kv_Line"}, {u"OTH", "Kv_Other"}, {u"G1", "Kv_Gap"},
      {u"G2", ""},       {u"D", "Kv_Desc"},    {u"ABC", "a,b,c"},  {u"M1", "Kv_Many"},   {u"M19", "Kv_Many"},
      {u"M20", ""},      {u"line", ""},        {u"l", ""},
  };
  KvQuickCommand table;
  table.aliases() = aliases;
  for (const auto& c : cases) {
    SCOPED_TRACE(narrow(c.alias));
    EXPECT_EQ(narrow(table.lookup(c.alias)), c.command);
  }
  // Every key is upper case.
  for (const auto& entry : aliases) {
    CString upper = entry.first;
    upper.MakeUpper();
    EXPECT_TRUE(upper == entry.first) << narrow(entry.first);
  }
}

TEST(QuickCommandRowsTest, InformationAndGroupMaps) {
  KvAliasMap aliases;
  KvCommandInfoMap info;
  KvCommandGroupMap groups;
  groups[u"Draw"] = {u"Earlier"};  // the maps are extended, not emptied
  KvQuickCommand::readCommandRows(
      rowsOf({u"(\"Loose\" \"LO\")", u"(\"Draw\")", u"(\"Kv_Line,Line command\" \"L\" \"Ln\")",
              u"(\"Kv_Copy\" \"L\" \"CO\")", u"(\"Edit\")", u"(\"Kv_Line\" \"LL\")"}),
      aliases, &info, &groups);
  // A row holding a single string opens a group, and later rows belong to it. "Loose" comes before
  // the first such row, so it creates no group, yet it still gets its alias and its information
  // entry.
  EXPECT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups[u"Draw"].size(), 3u);
  EXPECT_TRUE(groups[u"Draw"][1] == u"Kv_Line");
  EXPECT_TRUE(groups[u"Draw"][2] == u"Kv_Copy");
  // Kv_Line is listed under Edit as well as Draw, since its second row comes after the Edit
  // heading.
  ASSERT_EQ(groups[u"Edit"].size(), 1u);
  // The description heads the list; every alias of the row follows, taken ones included; a
  // repeated command extends its list.
  const std::vector<CString>& line = info[u"Kv_Line"];
  ASSERT_EQ(line.size(), 4u);
  EXPECT_TRUE(line[0] == u"Line command");
  EXPECT_TRUE(line[1] == u"L");
  EXPECT_TRUE(line[2] == u"LN");
  EXPECT_TRUE(line[3] == u"LL");
  const std::vector<CString>& copy = info[u"Kv_Copy"];
  ASSERT_EQ(copy.size(), 3u);
  // Without a description the first entry is an empty string, so aliases start at index 1 in both
  // cases.
  EXPECT_TRUE(copy[0].IsEmpty());
  EXPECT_TRUE(copy[1] == u"L");
  EXPECT_TRUE(aliases[u"L"] == u"Kv_Line");
  EXPECT_TRUE(info.count(u"Loose") == 1);
}

class QuickCommandFileTest : public ::testing::Test {
 protected:
  void write(const XCHAR* name, const std::string& text) {
    // Binary mode keeps the line endings exactly as the test spells them.
    std::ofstream out(kvtest::FsPath(m_folder.file(name)), std::ios::binary);
    out << text;
  }
  CString path(const XCHAR* name) const { return m_folder.file(name); }

  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvAlias")};
};

TEST_F(QuickCommandFileTest, ReadAndMerge) {
  write(u"a.ini",
        "// comment line\r\n; (\"Kv_Hidden\" \"H\")\r\n  (\"Kv_Line\" \"L\")  \r\n\r\n(\"Kv_Arc\" \"A\")\r\n");
  write(u"b.txt", "(\"Kv_Other\" \"L\" \"O\")\r\n");
  // The stale entry shows whether a read replaces the map: afterwards only L and A may remain,
  // which gives the size of 2 below.
  KvAliasMap aliases{{u"STALE", u"x"}};
  EXPECT_EQ(KvQuickCommand::readCommandFile(path(u"a.ini"), aliases), 1);
  EXPECT_EQ(aliases.size(), 2u);
  EXPECT_EQ(aliases.count(u"H"), 0u);
  // A missing file answers 0 and leaves the alias map emptied.
  aliases[u"STALE"] = u"x";
  EXPECT_EQ(KvQuickCommand::readCommandFile(path(u"missing.ini"), aliases), 0);
  EXPECT_TRUE(aliases.empty());
  // An empty file name is answered like a missing file.
  EXPECT_EQ(KvQuickCommand::readCommandFile(CString(), aliases), 0);
  // loadTable adds; the aliases already there win.
  KvQuickCommand table;
  ASSERT_EQ(KvQuickCommand::readCommandFile(path(u"a.ini"), table.aliases()), 1);
  EXPECT_EQ(table.loadTable(path(u"b.txt")), 1);
  EXPECT_TRUE(table.lookup(u"L") == u"Kv_Line");
  EXPECT_TRUE(table.lookup(u"O") == u"Kv_Other");
  EXPECT_EQ(table.loadTable(path(u"missing.txt")), 0);
  // L and A come from the first file and O from the second; the second file's L was already taken,
  // and the failed load removed nothing.
  EXPECT_EQ(table.aliases().size(), 3u);
}

// Each file defines X and one letter of its own. The command found for X therefore names the
// winning file, and the alias count tells how many were read: default plus txt gives D, X and T,
// so 3, and shows that the ini was left out although present.
TEST_F(QuickCommandFileTest, StartUpPrecedence) {
  const std::string ini = "(\"FromIni\" \"I\" \"X\")\r\n";
  const std::string txt = "(\"FromTxt\" \"T\" \"X\")\r\n";
  const std::string def = "(\"FromDefault\" \"D\" \"X\")\r\n";
  struct Case {
    const char* name;
    bool hasIni, hasTxt, hasDefault, defaultSet;
    const char* x;  // the command of the alias X
    int aliasCount;
  };
  const Case cases[] = {
      {"ini wins over txt", true, true, false, false, "FromIni", 2},
      {"txt when no ini", false, true, false, false, "FromTxt", 2},
      {"nothing", false, false, false, false, "", 0},
      {"default plus txt, default wins", true, true, true, true, "FromDefault", 3},
      {"default alone", true, false, true, true, "FromDefault", 2},
      {"missing default: as without", true, true, false, true, "FromIni", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so a file put down for an earlier case cannot be picked up by a
    // later one.
    kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvAliasStart"));
    auto put = [&](const XCHAR* name, const std::string& text) {
      std::ofstream out(kvtest::FsPath(folder.file(name)), std::ios::binary);
      out << text;
    };
    if (c.hasIni) put(u"QuickCommand.ini", ini);
    if (c.hasTxt) put(u"QuickCommand.txt", txt);
    if (c.hasDefault) put(u"mine.ini", def);
    KvQuickCommand table;
    table.loadAtStartUp(folder.path(), c.defaultSet ? folder.file(u"mine.ini") : CString());
    EXPECT_EQ(narrow(table.lookup(u"X")), c.x);
    EXPECT_EQ(static_cast<int>(table.aliases().size()), c.aliasCount);
  }
}

TEST_F(QuickCommandFileTest, ServerModeReadsNothing) {
  write(u"a.ini", "(\"Kv_Line\" \"L\")\r\n");
  // The global table outlives this test, so its aliases are saved here and restored in the last
  // line.
  const KvAliasMap saved = Kv::QuickCommand().aliases();
  {
    // Server mode lasts for this block only; the same file is loaded again after it to show that
    // the mode, not the file, caused the zero.
    CEnableServeMode server;
    EXPECT_EQ(Kv::LoadQuickCommandFromFile(path(u"a.ini")), 0);
    KvQuickCommand table;
    table.loadAtStartUp(m_folder.path(), path(u"a.ini"));
    EXPECT_TRUE(table.aliases().empty());
  }
  EXPECT_EQ(Kv::LoadQuickCommandFromFile(path(u"a.ini")), 1);
  EXPECT_TRUE(Kv::QuickCommand().lookup(u"L") == u"Kv_Line");
  EXPECT_EQ(Kv::QuickCommand().aliases().size(), 1u);
  Kv::QuickCommand().aliases() = saved;
}

}  // namespace
