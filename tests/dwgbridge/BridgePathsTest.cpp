// Names from a drawing joined into paths and addresses: what stays inside its folder and what is refused.
#include "dwgbridge/KvBridgePaths.h"

#include <gtest/gtest.h>

namespace {

// Each name goes through three calls: StaysInFolder gives the verdict, and both joins must agree
// by returning an empty string for a refused name. Dots matter only as a whole part of the path,
// so "..x.shx" stays while "fonts\.." is refused.
TEST(BridgePaths, NamesThatWouldLeaveTheirFolderAreRefused) {
  struct Case {
    const XCHAR* name;
    bool stays;
  };
  const Case cases[] = {
      {u"txt.shx", true},
      {u"fonts\\gbcbig.shx", true},
      {u"a/b.shx", true},
      {u"..x.shx", true},
      {u"x..shx", true},
      {u"", false},
      {u"..", false},
      {u"..\\..\\win.ini", false},
      {u"a/../../b.shx", false},
      {u"fonts\\..", false},
      {u"\\\\server\\x", false},
      {u"/etc/passwd", false},
      {u"C:\\x.shx", false},
      {u"c:x.shx", false},
      {u"http://h/x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.name).ToUtf8().GetString());
    EXPECT_EQ(KvBridgePaths::StaysInFolder(c.name), c.stays);
    EXPECT_EQ(KvBridgePaths::JoinInFolder(u"D:\\lib\\Shx", c.name).IsEmpty(), !c.stays);
    EXPECT_EQ(KvBridgePaths::JoinAddress(u"http://fonts.example/shx", c.name).IsEmpty(), !c.stays);
  }
}

// The target decides the separator, whatever the name uses: the folder join turns "sub/a.shx" into
// "sub\a.shx" and the address join does the reverse. UpperExtension4 keeps the dot.
TEST(BridgePaths, JoinedNamesUseTheSeparatorOfTheirTarget) {
  EXPECT_EQ(KvBridgePaths::JoinInFolder(u"D:\\lib", u"sub/a.shx"), CString(u"D:\\lib\\sub\\a.shx"));
  EXPECT_EQ(KvBridgePaths::JoinAddress(u"http://h/f", u"sub\\a.shx"), CString(u"http://h/f/sub/a.shx"));
  EXPECT_EQ(KvBridgePaths::FileNameOf(u"C:/maps/brick.jpg"), CString(u"brick.jpg"));
  EXPECT_EQ(KvBridgePaths::UpperExtension4(u"plan.Dwg"), CString(u".DWG"));
}

TEST(BridgePaths, ThumbnailsAreReadFromDrawingFilesOnly) {
  struct Case {
    const XCHAR* path;
    bool drawing;
  };
  // The whole extension has to match, dot included and in any letter case: "a.dwgx" is too long,
  // "dwg" and "a_dwg" have no dot, yet a bare ".dxf" counts.
  const Case cases[] = {{u"a.dwg", true},  {u"a.DWG", true}, {u"C:\\x\\plan.Dxf", true}, {u".dxf", true},
                        {u"a.dwf", false}, {u"dwg", false},  {u"a.dwgx", false},         {u"", false},
                        {u"a.kvg", false}, {u"a_dwg", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(KvBridgePaths::HasPreviewExtension(c.path), c.drawing) << CString(c.path).ToUtf8().GetString();
  }
}

}  // namespace
