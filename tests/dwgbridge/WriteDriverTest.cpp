// The write driver's small helpers: font file names and folders of paths.
#include "dwgbridge/KvWriteOpt.h"

#include <gtest/gtest.h>

namespace {

TEST(BridgeWriteDriver, FontNamesWithoutAnExtensionGetShx) {
  struct Case {
    const XCHAR* name;
    const XCHAR* answer;
  };
  const Case cases[] = {
      {u"", u""},
      {u"txt", u"txt.shx"},
      {u"txt.shx", u"txt.shx"},
      {u"simsun.ttf", u"simsun.ttf"},
      {u"font.", u"font..shx"},
      {u"fonts.v2\\gbcbig", u"fonts.v2\\gbcbig.shx"},
      {u"fonts.v2\\gbcbig.shx", u"fonts.v2\\gbcbig.shx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnsureShxExtension(c.name), CString(c.answer)) << CString(c.name).ToUtf8().GetString();
  }
}

TEST(BridgeWriteDriver, FoldersOfPaths) {
  CString folder;
  EXPECT_TRUE(GetFolderOfPath(u"D:/plans/a.dwg", folder));
  EXPECT_EQ(folder, CString(u"D:\\plans"));
  EXPECT_FALSE(GetFolderOfPath(u"a.dwg", folder));
  EXPECT_FALSE(GetFolderOfPath(u"", folder));
  EXPECT_FALSE(GetFolderOfPath(u"\\a.dwg", folder));
}

}  // namespace
