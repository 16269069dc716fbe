// Toolbar and menu files read into records: header defaults, button and item kinds, rows kept or
// dropped by registered commands and the save setting, drop-down nesting (its depth bounded), the
// context menu's own kinds, and names of modules and bitmap files that must be plain file names.
#include "control/window/KvBarFiles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

namespace {

// Each literal becomes one row in the order given, so the first is the header the parsers read for
// type and defaults, and an empty list gives an array with no rows.
CStringArray Rows(std::initializer_list<const XCHAR*> lines) {
  CStringArray rows;
  for (const XCHAR* line : lines) {
    rows.Add(line);
  }
  return rows;
}

// The predicate upper-cases the command before the lookup, so a test's set must be given in upper
// case: "line" in a row matches LINE. The set is captured by value because the predicate outlives
// this function's parameter.
KvBarFileRules Rules(std::set<CString> registered = {u"LINE", u"CIRCLE"}) {
  KvBarFileRules rules;
  rules.isRegistered = [registered](const CString& command) {
    CString upper = command;
    upper.MakeUpper();
    return registered.count(upper) != 0;
  };
  return rules;
}

std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

TEST(BarFilesTest, ToolBarHeaderDefaultsAndButtonKinds) {
  // The header runs type, icon module, colour, dock side, name, floatable, neighbour, bar id. A
  // button row runs caption, tooltip, command, icon, special id, icon source, command id, and a
  // "Y" when the command must be registered. Empty strings hold the places, so dropping one shifts
  // every later element.
  const CStringArray rows = Rows({
      u"\"TarvoToolBarFile\" \"\" \"\" \"Right\" \"\" \"Y\" \"draw\" 7",
      u"\"直线\" \"画直线\" \"line\" \"IDB_LINE\"",
      u"\"SEPARATOR\"",
      u"\"layer\" \"\" \"\" \"\" \"ID_LAYER_COMBOX\"",
      u"\"undo\" \"\" \"u\" \"\" \"ID_UNDO_BUTTOM\"",
      u"\"host\" \"\" \"nothing\" \"\" \"\" \"\" \"42\" \"Y\"",
      u"\"gone\" \"\" \"nothing\" \"\" \"\" \"\" \"\" \"Y\"",
      u"\"text id\" \"\" \"circle\" \"\" \"\" \"\" \"4x\"",
  });
  KvBarFileHeader header;
  CString name;
  ToolBarInfo info;
  ASSERT_EQ(KvBarFiles::ParseToolBarRows(rows, u"C:\\bars\\My Bar.kvt", Rules(), header, name, info),
            KvBarFileStatus::kOk);
  EXPECT_EQ(name, CString(u"MY BAR")) << "no name in the header: the file name, upper-cased, no extension";
  EXPECT_EQ(header.transparent, RGB(0, 0, 255)) << "empty colour: pure blue";
  EXPECT_EQ(info.dockSide, 3);
  EXPECT_TRUE(info.floatable);
  EXPECT_EQ(info.dockBeside, CString(u"DRAW"));
  EXPECT_EQ(info.barId, 7);
  // Of the seven rows after the header one goes: "gone" has an unregistered command, a "Y" and no
  // numeric id. "undo" has an unregistered command too, but without the "Y" nothing demands
  // registration.
  ASSERT_EQ(info.buttons.size(), 6u) << "the row whose unregistered command must be registered is dropped";
  EXPECT_EQ(info.buttons[0]->caption, CString(u"直线"));
  EXPECT_EQ(info.buttons[0]->tooltip, CString(u"画直线"));
  EXPECT_EQ(info.buttons[0]->command, CString(u"line"));
  EXPECT_EQ(info.buttons[0]->icon, CString(u"IDB_LINE"));
  // A separator takes a slot in the button list, so the indices below count it: layer is 2 and
  // undo is 3.
  EXPECT_EQ(info.buttons[1]->separator, 1);
  EXPECT_EQ(info.buttons[2]->kind, -2);
  EXPECT_EQ(info.buttons[3]->kind, -6);
  EXPECT_EQ(info.buttons[4]->commandId, 42) << "a numeric id keeps the row although its command is unknown";
  // "4x" is not read as 4. The row stays because its command is checked on its own and has no "Y".
  EXPECT_EQ(info.buttons[5]->commandId, -1) << "an id that is no number is ignored";
}

TEST(BarFilesTest, ToolBarFilesTheReaderRefuses) {
  // The "wrong type" case carries a usable item row, so the type in the header alone decides it.
  // The last case has a correct header and one row that the registration rule drops, which counts
  // the same as having no rows.
  const struct {
    const char* why;
    std::initializer_list<const XCHAR*> lines;
    KvBarFileStatus status;
  } table[] = {
      {"no rows", {}, KvBarFileStatus::kEmpty},
      {"wrong type", {u"\"TarvoMenuBarFile\"", u"\"a\" \"\" \"line\""}, KvBarFileStatus::kWrongType},
      {"header only", {u"\"TarvoToolBarFile\""}, KvBarFileStatus::kEmpty},
      {"every row dropped",
       {u"\"TarvoToolBarFile\"", u"\"a\" \"\" \"nope\" \"\" \"\" \"\" \"\" \"Y\""},
       KvBarFileStatus::kEmpty},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.why);
    // Fresh outputs for each case, so the check for no buttons cannot pass or fail on what an
    // earlier case left behind.
    KvBarFileHeader header;
    CString name;
    ToolBarInfo info;
    EXPECT_EQ(KvBarFiles::ParseToolBarRows(Rows(row.lines), u"x.kvt", Rules(), header, name, info), row.status);
    EXPECT_TRUE(info.buttons.empty());
  }
  // Separators only: accepted, a toolbar without buttons.
  KvBarFileHeader header;
  CString name;
  ToolBarInfo info;
  // This header separates its elements with commas where the others use spaces, and the unquoted
  // (255 0 0) counts as one element: the name is still found in fifth place. Separator rows count
  // as content, which is why the result is kOk and not kEmpty.
  ASSERT_EQ(KvBarFiles::ParseToolBarRows(
                Rows({u"\"TarvoToolBarFile\",\"\",(255 0 0),\"\",\"Seps\"", u"\"SEPARATOR\"", u"\"SEPARATOR\""}),
                u"x.kvt", Rules(), header, name, info),
            KvBarFileStatus::kOk);
  EXPECT_EQ(name, CString(u"SEPS"));
  EXPECT_EQ(info.buttons.size(), 2u);
  EXPECT_EQ(header.transparent, RGB(255, 0, 0));
}

// Letter case tells the sources apart: a source equal to the header's module in any case falls
// back to kHeader with no name, another module is stored in upper case, a local bitmap in lower
// case, and a web name keeps its case, since a server may distinguish it.
TEST(BarFilesTest, ModuleAndBitmapNamesMustBePlainFileNames) {
  const struct {
    const XCHAR* header;
    const XCHAR* source;
    KvBarFileStatus status;
    // Compared for kOk cases alone; in the refused cases kind and name just fill the row.
    KvIconSource::Kind kind;
    const XCHAR* name;
  } table[] = {
      {u"", u"", KvBarFileStatus::kOk, KvIconSource::kHeader, u""},
      {u"Icons.dll", u"icons.DLL", KvBarFileStatus::kOk, KvIconSource::kHeader, u""},
      {u"", u"Other.dll", KvBarFileStatus::kOk, KvIconSource::kModule, u"OTHER.DLL"},
      {u"", u"local:Pic.BMP", KvBarFileStatus::kOk, KvIconSource::kLocal, u"pic.bmp"},
      {u"", u"web:Pic.BMP", KvBarFileStatus::kOk, KvIconSource::kWeb, u"Pic.BMP"},
      {u"..\\x.dll", u"", KvBarFileStatus::kUnsafeName, KvIconSource::kHeader, u""},
      {u"c:x.dll", u"", KvBarFileStatus::kUnsafeName, KvIconSource::kHeader, u""},
      {u"", u"..\\x.dll", KvBarFileStatus::kUnsafeName, KvIconSource::kHeader, u""},
      {u"", u"sub/x.dll", KvBarFileStatus::kUnsafeName, KvIconSource::kHeader, u""},
      {u"", u"..", KvBarFileStatus::kUnsafeName, KvIconSource::kHeader, u""},
      {u"", u"local:..\\..\\a.bmp", KvBarFileStatus::kUnsafeName, KvIconSource::kHeader, u""},
      {u"", u"web:../a.bmp", KvBarFileStatus::kUnsafeName, KvIconSource::kHeader, u""},
      {u"", u"local:\\\\server\\a.bmp", KvBarFileStatus::kUnsafeName, KvIconSource::kHeader, u""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(Narrow(CString(row.header) + u" | " + row.source));
    CString headerRow;
    headerRow.Format(u"\"TarvoToolBarFile\" \"%s\"", row.header);
    CString buttonRow;
    // The source is the sixth element of a toolbar row. The command is registered, so a result
    // other than kOk comes from a name and not from a dropped row. Backslashes go in singly here,
    // while the menu rows below carry them doubled, and both spellings are refused.
    buttonRow.Format(u"\"a\" \"\" \"line\" \"1\" \"\" \"%s\"", row.source);
    CStringArray rows;
    rows.Add(headerRow);
    rows.Add(buttonRow);
    KvBarFileHeader header;
    CString name;
    ToolBarInfo info;
    // A wrong status ends the test at once, before buttons[0] is read from a list that may be
    // empty.
    ASSERT_EQ(KvBarFiles::ParseToolBarRows(rows, u"x.kvt", Rules(), header, name, info), row.status);
    if (row.status == KvBarFileStatus::kOk) {
      ASSERT_EQ(info.buttons.size(), 1u);
      EXPECT_EQ(info.buttons[0]->source.kind, row.kind);
      EXPECT_EQ(info.buttons[0]->source.name, CString(row.name));
    } else {
      EXPECT_TRUE(info.buttons.empty()) << "a refused file gives no buttons";
    }
  }
  // The same rule for menu and context-menu files.
  KvMenuFile menu;
  // Menu rows have no tooltip, so the command moves up to second place and the source to fourth.
  // The context-menu case after it puts the path in the header instead, where it is refused as
  // well.
  EXPECT_EQ(KvBarFiles::ParseMenuRows(
                Rows({u"\"TarvoMenuBarFile\"", u"\"POPMENUS\" \"F\"", u"\"a\" \"line\" \"1\" \"..\\\\x.dll\""}),
                Rules(), menu),
            KvBarFileStatus::kUnsafeName);
  EXPECT_EQ(
      KvBarFiles::ParsePopupRows(Rows({u"\"TarvoMenuBarFile\" \"a\\\\b.dll\"", u"\"POPMENUS\" \"F\""}), Rules(), menu),
      KvBarFileStatus::kUnsafeName);
}

// The 52 goes in before the last dot, so "A.B.dll" becomes "A.B52.dll" and not "A52.B.dll". A name
// without a dot gets one at the end, after the 52.
TEST(BarFilesTest, VersionedModuleNames) {
  EXPECT_EQ(KvBarFiles::MakeVersionedModuleName(u"KvEdit.kvx"), CString(u"KvEdit52.kvx"));
  EXPECT_EQ(KvBarFiles::MakeVersionedModuleName(u"A.B.dll"), CString(u"A.B52.dll"));
  EXPECT_EQ(KvBarFiles::MakeVersionedModuleName(u"Icons"), CString(u"Icons52."));
}

// Every command here is registered, so the captions alone decide. One trailing space, or an
// accelerator such as (&S), makes a caption differ from the listed one, and the row stays.
TEST(BarFilesTest, SavingNotAllowedDropsOnlyTheExactSaveCaptions) {
  KvBarFileRules rules = Rules();
  rules.saveAllowed = false;
  KvBarFileHeader header;
  CString name;
  ToolBarInfo info;
  ASSERT_EQ(KvBarFiles::ParseToolBarRows(
                Rows({u"\"TarvoToolBarFile\"", u"\"保存dwg文件\" \"\" \"line\"", u"\"保存dwg文件 \" \"\" \"line\""}),
                u"x.kvt", rules, header, name, info),
            KvBarFileStatus::kOk);
  ASSERT_EQ(info.buttons.size(), 1u);
  KvMenuFile menu;
  ASSERT_EQ(KvBarFiles::ParseMenuRows(Rows({u"\"TarvoMenuBarFile\"", u"\"POPMENUS\" \"文件\"", u"\"保存\" \"line\"",
                                            u"\"另存为\" \"line\"", u"\"保存(&S)\" \"line\""}),
                                      rules, menu),
            KvBarFileStatus::kOk);
  ASSERT_EQ(menu.menus.size(), 1u);
  ASSERT_EQ(menu.menus[0].children.size(), 1u);
  EXPECT_EQ(menu.menus[0].children[0].caption, CString(u"保存(&S)"));
}

TEST(BarFilesTest, MenuFileBlocksItemsAndSkippedDropDowns) {
  // Menu rows run caption, command, icon, source, prompt, numeric id, special id, and a "y" that
  // loads the item although its command is unregistered. The flag works the other way round from
  // the toolbar's eighth element: there an unknown command is kept unless "Y", here it is dropped
  // unless "y".
  const CStringArray rows = Rows({
      u"\"TarvoMenuBarFile\" \"\" \"\" \"left\" \"Main\" \"Y\"",
      u"\"stray\" \"line\"",
      u"\"POPMENUS\" \"&File\"",
      u"\"&Line\" \"line\" \"\" \"\" \"draws a line\"",
      u"\"SEPARATOR\"",
      u"\"POPMENUS\" \"More\" \"ignored\"",
      u"\"Redo\" \"redo\" \"\" \"\" \"\" \"\" \"ID_REDO_BUTTOM\" \"y\"",
      u"\"POPMENUE\"",
      u"\"Host\" \"unknown\" \"\" \"\" \"\" \"77\"",
      u"\"Loose\" \"unknown\" \"\" \"\" \"\" \"\" \"\" \"y\"",
      u"\"Gone\" \"unknown\"",
      u"\"POPMENUE\"",
      u"\"POPMENUS\" \"Plug-in\" \"NOTREGISTERED\"",
      u"\"Dropped with block?\" \"circle\"",
      u"\"POPMENUS\" \"Nested becomes top\"",
      u"\"Circle\" \"circle\"",
      u"\"POPMENUE\"",
      u"\"POPMENUE\"",
      u"\"POPMENUS\" \"Unclosed\"",
      u"\"Last\" \"line\"",
  });
  KvMenuFile menu;
  ASSERT_EQ(KvBarFiles::ParseMenuRows(rows, Rules(), menu), KvBarFileStatus::kOk);
  // The menu name keeps its case, whereas a toolbar name is upper-cased.
  EXPECT_EQ(menu.header.name, CString(u"Main"));
  // "Plug-in" names an unregistered command, so it opens no level and the block inside it lands at
  // the top. That "Unclosed" is top-level too shows that the two POPMENUE rows before it leave no
  // level open. The "stray" row ahead of the first block adds no menu.
  ASSERT_EQ(menu.menus.size(), 3u) << "the skipped drop-down's nested block became a top-level one";
  EXPECT_EQ(menu.menus[0].caption, CString(u"&File"));
  EXPECT_EQ(menu.menus[1].caption, CString(u"Nested becomes top"));
  EXPECT_EQ(menu.menus[2].caption, CString(u"Unclosed")) << "a missing POPMENUE closes at the end";
  const auto& file = menu.menus[0].children;
  // The five are Line, the separator, More, Host and Loose; "Gone" has neither a number nor a "y".
  // More stays although its second element is no registered command: that element is checked for a
  // top-level drop-down and not for a nested one.
  ASSERT_EQ(file.size(), 5u);
  EXPECT_EQ(file[0].item->prompt, CString(u"draws a line"));
  EXPECT_EQ(file[1].type, KvMenuNode::kSeparator);
  ASSERT_EQ(file[2].type, KvMenuNode::kPopup);
  ASSERT_EQ(file[2].children.size(), 1u);
  EXPECT_EQ(file[2].children[0].item->kind, -5);
  EXPECT_EQ(file[3].item->commandId, 77);
  EXPECT_EQ(file[4].caption, CString(u"Loose")) << "\"y\" in any case loads an unregistered command";
  EXPECT_EQ(file[4].item->runInCommand, 0) << "the menu bar has no run-in-command flag";
}

// The first case has an item with a registered command, but its only drop-down is skipped, so no
// menu is left to hold it and the file counts as empty.
TEST(BarFilesTest, MenuFilesWithoutUsableDropDownsAndTooDeepNesting) {
  KvMenuFile menu;
  EXPECT_EQ(KvBarFiles::ParseMenuRows(
                Rows({u"\"TarvoMenuBarFile\"", u"\"POPMENUS\" \"P\" \"NOPE\"", u"\"a\" \"line\""}), Rules(), menu),
            KvBarFileStatus::kEmpty);
  CStringArray deep;
  deep.Add(u"\"TarvoMenuBarFile\"");
  // Running to kMaxMenuDepth inclusive opens one level more than is allowed.
  for (int i = 0; i <= KvBarFiles::kMaxMenuDepth; ++i) {
    deep.Add(u"\"POPMENUS\" \"d\"");
  }
  EXPECT_EQ(KvBarFiles::ParseMenuRows(deep, Rules(), menu), KvBarFileStatus::kTooDeep);
  EXPECT_TRUE(menu.menus.empty());
  // Taking off the last opener leaves exactly kMaxMenuDepth levels. None of them is closed or has
  // an item, and the file is still accepted.
  deep.RemoveAt(deep.GetSize() - 1);
  EXPECT_EQ(KvBarFiles::ParseMenuRows(deep, Rules(), menu), KvBarFileStatus::kOk) << "the deepest allowed nesting";
}

TEST(BarFilesTest, PopupFilesReadTheirFirstDropDownWithJigKinds) {
  // In a context menu the eighth element means run-in-command, so the "Y" on "Unknown" does not
  // save it as it would in a menu bar. OK has an empty command and Undo an unregistered one; both
  // stay because of their special ids.
  const CStringArray rows = Rows({
      u"\"TarvoMenuBarFile\" \"\" (0 255 0)",
      u"\"before\" \"line\"",
      u"\"POPMENUS\" \"not shown\"",
      u"\"OK\" \"\" \"\" \"\" \"\" \"\" \"ID_OK_BUTTON\"",
      u"\"Keyword\" \"keyword\" \"\" \"\" \"\" \"\" \"\" \"Y\"",
      u"\"Unknown\" \"nope\" \"\" \"\" \"\" \"\" \"\" \"Y\"",
      u"\"Undo\" \"u\" \"\" \"\" \"\" \"\" \"ID_UNDO_BUTTOM\"",
      u"\"POPMENUS\" \"Sub\"",
      u"\"Circle\" \"circle\"",
      u"\"POPMENUE\"",
      u"\"POPMENUE\"",
      u"\"POPMENUS\" \"second\"",
      u"\"Line\" \"line\"",
  });
  KvMenuFile menu;
  ASSERT_EQ(KvBarFiles::ParsePopupRows(rows, Rules({u"LINE", u"CIRCLE", u"KEYWORD"}), menu), KvBarFileStatus::kOk);
  EXPECT_EQ(menu.header.transparent, RGB(0, 255, 0));
  ASSERT_EQ(menu.menus.size(), 1u) << "only the first block";
  const auto& items = menu.menus[0].children;
  // The four are OK, Keyword, Undo and the nested Sub. The item before the block and the whole
  // second block are left out.
  ASSERT_EQ(items.size(), 4u) << "an unregistered command is dropped whatever element 7 says";
  EXPECT_EQ(items[0].item->kind, -7);
  EXPECT_EQ(items[1].item->runInCommand, 1);
  EXPECT_EQ(items[2].item->kind, -6);
  EXPECT_EQ(items[3].type, KvMenuNode::kPopup);
  // Items without any POPMENUS row belong to no block, so there is nothing to show.
  EXPECT_EQ(KvBarFiles::ParsePopupRows(Rows({u"\"TarvoMenuBarFile\"", u"\"a\" \"line\""}), Rules(), menu),
            KvBarFileStatus::kEmpty);
}

}  // namespace
