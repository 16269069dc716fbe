// One-line members that plug-ins call: the filer's item shortcuts, the database record's accessors,
// the block record's iterator count and the initial paragraph state of multi-line text parsing.
#include "drawing/complex/KvMTextLayout.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

//! Records which virtual operation an item shortcut reached.
class RecordingFiler : public KcDbDwgFiler {
 public:
  Kcad::ErrorStatus readBool(bool* value) override {
    calls.push_back("readBool");
    *value = true;
    return Kcad::eOk;
  }
  Kcad::ErrorStatus writeBool(bool value) override {
    calls.push_back(std::string("writeBool ") + (value ? "1" : "0"));
    return Kcad::eOk;
  }
  Kcad::ErrorStatus readInt16(std::int16_t* value) override {
    calls.push_back("readInt16");
    *value = -3;
    return Kcad::eInvalidInput;  // passed back unchanged
  }
  Kcad::ErrorStatus writeInt16(std::int16_t value) override {
    calls.push_back("writeInt16 " + std::to_string(value));
    return Kcad::eNothingDone;
  }
  std::vector<std::string> calls;
};

class SmallMembersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

TEST_F(SmallMembersTest, FilerItemsOfBooleansAndShortsReachTheirOperations) {
  RecordingFiler filer;
  bool flag = false;
  std::int16_t word = 0;
  EXPECT_EQ(filer.readItem(&flag), Kcad::eOk);
  EXPECT_TRUE(flag);
  EXPECT_EQ(filer.writeItem(false), Kcad::eOk);
  EXPECT_EQ(filer.readItem(&word), Kcad::eInvalidInput);
  EXPECT_EQ(word, -3);
  EXPECT_EQ(filer.writeItem(static_cast<std::int16_t>(-300)), Kcad::eNothingDone);
  EXPECT_EQ(filer.calls, (std::vector<std::string>{"readBool", "writeBool 0", "readInt16", "writeInt16 -300"}));
}

TEST_F(SmallMembersTest, DatabaseRecordAccessors) {
  KcDbDatabase db;
  KcDbDatabaseImp* imp = db.GetImp();
  ASSERT_NE(imp, nullptr);
  EXPECT_EQ(imp->GetDatabase(), &db);
  EXPECT_EQ(imp->GetDatabaseStatus(), imp->status());
  EXPECT_FALSE(imp->isBackGroundDatabase());
  imp->initBackGroundDatabase();
  EXPECT_TRUE(imp->isBackGroundDatabase());
  imp->setWebPath(CString(u"http://host/a"));
  CString path = imp->GetWebCurPath();
  path += u"/b";  // a copy
  EXPECT_EQ(imp->GetWebCurPath(), CString(u"http://host/a"));

  KcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(kcdbOpenObject(model, db.modelSpace(), KcDb::kForRead), Kcad::eOk);
  KcDbBlockTableRecordImp* block = model->GetBlockImp();
  EXPECT_EQ(block->GetIteratorCount(), 0);
  block->IncrementIteratorCount();
  block->IncrementIteratorCount();
  block->DecrementIteratorCount();
  EXPECT_EQ(block->GetIteratorCount(), 1);
  block->DecrementIteratorCount();
  model->close();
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
