// How a library of the system uses the base library, written as a walk-through: start the library,
// read a row-table definition file with its list texts, report a failure through the error object
// and leave a located line in the debug output.
#include "base/CBiaoWJ.h"
#include "base/CStrList.h"
#include "base/KvBaseDll.h"
#include "base/KvDebug.h"
#include "base/KvError.h"

#include "afx/test/DebugCapture.h"
#include "afx/test/MessageBoxScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One button of a toolbar definition file: name, command id, icon (a sub-list) and tooltip.
struct ToolButton {
  CString name;
  int command;
  CString icon;
  int iconWidth;
  CString tooltip;
};

// The loader a library would write: every row is a list text; a row that does not fit is skipped
// with a note in the error log instead of failing the whole file.
bool LoadToolbar(PCXSTR path, std::vector<ToolButton>& buttons) {
  CBiaoWJ file;
  if (!file.Open(path)) return false;  // the error object says why
  for (int i = 0; i < file.GetRowCount(); ++i) {
    CStrList row;
    file.GetRowAt(i, row);
    if (row.GetCount() < 4 || row.GetIntAt(1) == CStrList::kNotNumeric) {
      Kv::ErrObj().AddLog1(_T("row %d skipped"), i + 1);
      continue;
    }
    const CStrList icon(row.GetStrAt(2));  // Nil when the button has no icon
    buttons.push_back({row.GetStrAt(0), row.GetIntAt(1), icon.GetStrAt(0), icon.GetIntAt(1), row.GetStrAt(3)});
  }
  return true;
}

CString DataFile(PCXSTR name) {
#if defined(_WIN32)
  return CString::FromUtf8("Z:" KV_BASE_TEST_DATA "/CBiaoWJ/") + name;
#else
  return CString::FromUtf8(KV_BASE_TEST_DATA "/CBiaoWJ/") + name;
#endif
}

TEST(BaseUsageExample, StartUpReadDefinitionsReportFailures) {
  // 1. Start-up: once per process, before anything else of the base library is used. Files of the
  //    system are written in the application code page (0, the default, is the ANSI page: 936 here).
  Kv::InitBaseDll();
  Kv::SetAppCodePage(0);
  afx::test::DebugCapture debug;

  // 2. A definition file: comment lines are skipped, each row is a list text.
  std::vector<ToolButton> buttons;
  ASSERT_TRUE(LoadToolbar(DataFile(u"toolbar.txt"), buttons)) << Kv::ErrObj().Get().ToUtf8().GetString();
  ASSERT_EQ(3u, buttons.size());
  EXPECT_EQ(u"打开", buttons[0].name);
  EXPECT_EQ(101, buttons[0].command);
  EXPECT_EQ(u"open.bmp", buttons[0].icon);
  EXPECT_EQ(16, buttons[0].iconWidth);
  EXPECT_EQ(u"保存\"当前\"图纸", buttons[1].tooltip);
  EXPECT_EQ(u"Nil", buttons[2].icon);
  EXPECT_EQ(CStrList::kNotNumeric, buttons[2].iconWidth);

  // 3. A failure: the base library leaves the reason in the error object; the caller decides to show
  //    it. Interactively that is a message box; in server mode it goes to the debug output instead.
  EXPECT_FALSE(LoadToolbar(u"no-such-toolbar.txt", buttons));
  {
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"打开文件:no-such-toolbar.txt失败!", MB_OK, IDOK);
    Kv::ErrObj().Out();
  }
  Kv::setServerMode(true);
  Kv::ErrObj().Out();
  Kv::setServerMode(false);
  EXPECT_TRUE(debug.contains(u"打开文件:no-such-toolbar.txt失败!"));

  // 4. A located diagnostic line: file name and line in parentheses, then the message.
  Kv::BugObj().OutInfoBegin(_T("File:%s,Line:%d"), KvDebug::ProcFilePath("src\\ToolbarLoader.cpp"), 42);
  Kv::BugObj().OutInfoEndNoFormat(_T("toolbar loaded"));
  EXPECT_TRUE(debug.contains(u"(File:ToolbarLoader.cpp,Line:42) toolbar loaded"));
}

}  // namespace
