// Members plug-ins call on the database's record filer and the database: the filer's item shortcuts
// file typed items (an int is the record's 16-bit item) and a read of the wrong type loses nothing;
// a database emptied for another drawing forgets the web folder of the last; the initial paragraph
// state of multi-line text parsing.
#include "drawing/complex/KvMTextLayout.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

class SmallMembersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

TEST_F(SmallMembersTest, FilerItemShortcutsFileTypedItemsInOrder) {
  KcDbDwgFiler filer;
  ASSERT_EQ(filer.writeItem(true), Kcad::eOk);
  ASSERT_EQ(filer.writeItem(static_cast<std::int16_t>(-300)), Kcad::eOk);
  ASSERT_EQ(filer.writeItem(70000), Kcad::eOk);   // an int keeps its low 16 bits: 70000 - 65536
  ASSERT_EQ(filer.writeItem(-70000), Kcad::eOk);  // -70000 + 131072 = 61072, read back as 61072 - 65536
  ASSERT_EQ(filer.writeItem(-5L), Kcad::eOk);
  ASSERT_EQ(filer.writeItem(KcGePoint3d(1.5, -2.0, 3.25)), Kcad::eOk);
  ASSERT_EQ(filer.writeItem(KcGeVector2d(4.0, -0.5)), Kcad::eOk);
  EXPECT_EQ(filer.tell(), 7);

  ASSERT_EQ(filer.seek(0, 0), Kcad::eOk);
  // An item of another type reads as the default and leaves the cursor on the item.
  KcGePoint3d wrong(9.0, 9.0, 9.0);
  filer.readItem(&wrong);
  EXPECT_EQ(wrong, KcGePoint3d(0.0, 0.0, 0.0));
  bool flag = false;
  std::int16_t word = 0;
  int narrow = 0;
  int negative = 0;
  long wide = 0;
  KcGePoint3d point;
  KcGeVector2d vector;
  filer.readItem(&flag);
  filer.readItem(&word);
  filer.readItem(&narrow);
  filer.readItem(&negative);
  filer.readItem(&wide);
  filer.readItem(&point);
  filer.readItem(&vector);
  EXPECT_TRUE(flag);
  EXPECT_EQ(word, -300);
  EXPECT_EQ(narrow, 4464);
  EXPECT_EQ(negative, -4464);
  EXPECT_EQ(wide, -5L);
  EXPECT_EQ(point, KcGePoint3d(1.5, -2.0, 3.25));
  EXPECT_EQ(vector, KcGeVector2d(4.0, -0.5));
  // Past the end every read gives the default.
  int past = 7;
  filer.readItem(&past);
  EXPECT_EQ(past, 0);
}

TEST_F(SmallMembersTest, EmptiedDatabaseForgetsTheWebFolderOfItsLastDrawing) {
  KcDbDatabase db;
  KcDbDatabaseImp* imp = db.GetImp();
  ASSERT_NE(imp, nullptr);
  imp->setWebPath(CString(u"http://host/a"));
  CString path = imp->GetWebCurPath();
  path += u"/b";  // the answer is a copy
  EXPECT_EQ(imp->GetWebCurPath(), CString(u"http://host/a"));
  imp->ReInit();
  EXPECT_TRUE(imp->GetWebCurPath().IsEmpty());
}

TEST_F(SmallMembersTest, ParagraphStateStartsEmptyWithASaneTabInterval) {
  struct Case {
    double interval;
    double stored;
  };
  const Case cases[] = {
      {4.0, 4.0}, {0.0, 1.0}, {-2.0, 1.0}, {1e-6, 1e-6}, {9.99e-7, 1.0}, {0.25, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    MTextParagraphFormat state;
    state.addTabStop(3.0);
    state.firstIndent = 2.0;
    state.leftIndent = 1.0;
    state.width = 50.0;
    MTextParagraphFormat& same = MTextParseState_init(state, c.interval);
    EXPECT_EQ(&same, &state);
    EXPECT_EQ(state.tabCount, 0);
    for (double tab : state.tabs) {
      EXPECT_EQ(tab, 0.0);
    }
    EXPECT_EQ(state.defaultTab, c.stored);
    EXPECT_EQ(state.firstIndent, 0.0);
    EXPECT_EQ(state.leftIndent, 0.0);
    EXPECT_EQ(state.width, 0.0);
    // With no stop ahead, the next tab is the next multiple of the interval (intervals well above the
    // search's 1e-4 slack).
    if (c.stored >= 0.25) {
      EXPECT_DOUBLE_EQ(state.nextTabStop(2.5 * c.stored), 3.0 * c.stored);
    }
  }
  // The parser's own starting state is the one made with the interval 4.
  MTextParagraphFormat parserStart;
  MTextParagraphFormat made;
  made.defaultTab = 0.5;
  MTextParseState_init(made, 4.0);
  EXPECT_EQ(parserStart.defaultTab, made.defaultTab);
  EXPECT_EQ(parserStart.tabCount, made.tabCount);
}

}  // namespace
