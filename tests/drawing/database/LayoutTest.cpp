// Layouts and the layout manager: the model-layout name rule, names and tab order, switching the
// current layout with its "CLAYOUTNAME" announcement, creating and removing a layout with its sheet
// block, the layout's record, and its viewport record made on demand.
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDatabaseReactor.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTableRecord.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/database/SymbolTableTestKit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Keeps both kinds of notice in one list, so a test can check their order as well as their number.
struct LayoutEvents : KcDbDatabaseReactor {
  std::vector<std::string> events;
  void headerSysVarWillChange(const KcDbDatabase*, const XCHAR* name) override {
    events.push_back("will:" + sttest::narrow(name));
  }
  void headerSysVarChanged(const KcDbDatabase*, const XCHAR* name, bool) override {
    events.push_back("changed:" + sttest::narrow(name));
  }
};

// The status is dropped, so callers test the pointer for null. Unlike KcDbObjectPointer nothing
// closes the layout for them; each caller has to do it.
KcDbLayout* openLayout(const KcDbObjectId& id, KcDb::OpenMode mode) {
  KcDbLayout* layout = nullptr;
  kcdbOpenObject(layout, id, mode);
  return layout;
}

class LayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sttest::registerSymbolTableClasses(); }

  // The manager starts without a database and refuses to switch layouts until it has one.
  void SetUp() override { m_manager.setDatabase(&m_db); }

  //! A paper sheet: a new "*Paper_Space<n>" block and a layout named `name` at tab `tab` on it.
  KcDbObjectId addLayout(const XCHAR* name, int tab, KcDbObjectId* blockOut = nullptr) {
    CString blockName;
    // The block name comes from the tab number, tab 2 giving "*Paper_Space2", so layouts added in
    // one test need different tabs to get blocks of their own.
    blockName.Format(u"*Paper_Space%d", tab);
    return kvtest::addLayout(m_db, name, blockName.GetString(), tab, blockOut);
  }

  //! The layouts of the dictionary as "name@tab", in tab order.
  std::vector<std::string> tabs() {
    KcDbDictionary* layouts = nullptr;
    EXPECT_EQ(m_db.getLayoutDictionary(layouts), Kcad::eOk);
    std::vector<std::pair<int, std::string>> found;
    // The iterator belongs to the caller. It is deleted below before the dictionary it walks is
    // closed.
    KcDbDictionaryIterator* it = layouts->newIterator();
    for (; !it->done(); it->next()) {
      KcDbObjectPointer<KcDbLayout> layout(it->objectId(), KcDb::kForRead);
      // An entry that cannot be opened is left out of the list.
      if (layout.openStatus() == Kcad::eOk) {
        found.emplace_back(layout->getTabOrder(),
                           sttest::narrow(layout->getLayoutConstName()) + "@" + std::to_string(layout->getTabOrder()));
      }
    }
    delete it;
    layouts->close();
    // Pairs compare by their number first, so tab 10 comes after tab 9, which sorting the texts
    // would not ensure.
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (const auto& entry : found) {
      out.push_back(entry.second);
    }
    return out;
  }

  // Declared before the manager that is given its address, so it is destroyed after the manager.
  KcDbDatabase m_db;
  KcDbLayoutManager m_manager;
};

}  // namespace

TEST_F(LayoutTest, ModelLayoutNames) {
  struct Case {
    const XCHAR* name;
    // The rule ignores case and needs the whole name: "Model1" and the Chinese name with a
    // trailing space both fail.
    bool model;
  } const cases[] = {{u"Model", true},   {u"MODEL", true},  {u"model", true}, {u"模型", true},
                     {u"Model1", false}, {u"模型 ", false}, {u"", false},     {u"Layout1", false}};
  for (const Case& c : cases) {
    KcDbLayout layout;
    layout.setLayoutName(c.name);
    EXPECT_EQ(layout.IsModelSpace(), c.model) << sttest::narrow(c.name);
  }
  // The database finds the model layout by that rule whatever it is called.
  KcDbLayout* model = openLayout(m_db.modelLayoutId(), KcDb::kForWrite);
  ASSERT_NE(model, nullptr);
  // The second accepted name keeps the layout recognisable as the model layout, so the lookup
  // below still succeeds.
  model->setLayoutName(u"模型");
  model->close();
  EXPECT_FALSE(m_db.modelLayoutId().isNull());
  KcDbLayout* renamed = openLayout(m_db.modelSpaceLayoutId(), KcDb::kForWrite);
  ASSERT_NE(renamed, nullptr);
  // Now no layout in the database has a model name, and the lookup by name comes back null
  // although the layout still exists.
  renamed->setLayoutName(u"Sheet");
  renamed->close();
  EXPECT_TRUE(m_db.modelLayoutId().isNull());
}

TEST_F(LayoutTest, NamesTabOrderAndSwitchingAnnounceCLAYOUTNAME) {
  // Entered in reverse, tab 2 before tab 1, so the list below shows that the order comes from the
  // tab numbers.
  const KcDbObjectId second = addLayout(u"Layout2", 2);
  const KcDbObjectId first = addLayout(u"Layout1", 1);
  EXPECT_EQ(tabs(), (std::vector<std::string>{"Model@0", "Layout1@1", "Layout2@2"}));

  LayoutEvents log;
  m_db.addReactor(&log);
  EXPECT_EQ(m_manager.setCurrentLayout(u"layout2"), Kcad::eOk);  // dictionary keys ignore case
  EXPECT_EQ(m_manager.currentLayoutId(), second);
  EXPECT_EQ(m_db.currentLayoutId(), second);
  // One switch gives exactly one pair, the first notice before the change and the second after it.
  EXPECT_EQ(log.events, (std::vector<std::string>{"will:CLAYOUTNAME", "changed:CLAYOUTNAME"}));

  // A name the dictionary lacks changes and announces nothing.
  log.events.clear();
  EXPECT_EQ(m_manager.setCurrentLayout(u"Layout9"), Kcad::eInvalidInput);
  EXPECT_EQ(m_manager.currentLayoutId(), second);
  EXPECT_TRUE(log.events.empty());

  // Switching by id makes the same pair of announcements as switching by name.
  EXPECT_EQ(m_manager.setCurrentLayoutId(first), Kcad::eOk);
  EXPECT_EQ(log.events.size(), 2u);
  // Removed here because the log is a local object; the later switch back to the model layout is
  // not recorded.
  m_db.removeReactor(&log);

  // The current space follows the current layout.
  KcDbLayout* layout = openLayout(first, KcDb::kForRead);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(m_db.currentSpaceId(), layout->getBlockTableRecordId());
  layout->close();
  EXPECT_EQ(m_manager.setCurrentLayout(u"Model"), Kcad::eOk);
  EXPECT_EQ(m_db.currentSpaceId(), m_db.modelSpace());

  // Without a database the manager refuses.
  KcDbLayoutManager alone;
  // The id itself is good, as the switch above accepted it, so the refusal comes from the missing
  // database. The two calls refuse with different codes.
  EXPECT_EQ(alone.setCurrentLayoutId(first), Kcad::eInvalidInput);
  EXPECT_EQ(alone.setCurrentLayout(u"Model"), Kcad::eNothingDone);
  EXPECT_TRUE(alone.currentLayoutId().isNull());
}

TEST_F(LayoutTest, CreatingAndRemovingALayoutWithItsBlock) {
  KcDbObjectId block;
  const KcDbObjectId layoutId = addLayout(u"Layout1", 1, &block);
  {
    KcDbObjectPointer<KcDbBlockTableRecord> sheet(block, KcDb::kForRead);
    ASSERT_EQ(sheet.openStatus(), Kcad::eOk);
    // The layout names its sheet; the sheet keeps no link back.
    EXPECT_FALSE(sheet->isLayout());
    EXPECT_TRUE(sheet->getLayoutId().isNull());
    // The leading asterisk in the block's name does not make it anonymous.
    EXPECT_FALSE(sheet->isAnonymous());
  }
  {
    KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForRead);
    EXPECT_EQ(layout->getBlockTableRecordId(), block);
    EXPECT_EQ(layout->ownerId(), m_db.layoutDictionaryId());
  }

  // Refusals of addToLayoutDict.
  KcDbLayout* entered = openLayout(layoutId, KcDb::kForWrite);
  ASSERT_NE(entered, nullptr);
  // This layout is already in the dictionary under its own name, so entering it a second time
  // counts as a duplicate.
  EXPECT_EQ(entered->addToLayoutDict(&m_db, block), Kcad::eDuplicateKey);
  entered->close();
  KcDbLayout unnamed;
  EXPECT_EQ(unnamed.addToLayoutDict(&m_db, block), Kcad::eInvalidInput);
  auto* twin = new KcDbLayout;
  twin->setLayoutName(u"LAYOUT1");
  // Differs from "Layout1" in case only, which is enough for a clash.
  EXPECT_EQ(twin->addToLayoutDict(&m_db, block), Kcad::eDuplicateKey);
  // A refused layout was not taken over by the database, so it is still the caller's to delete.
  delete twin;

  // Removing: out of the dictionary, the layout and its block erased.
  {
    KcDbDictionary* layouts = nullptr;
    ASSERT_EQ(m_db.getLayoutDictionary(layouts, KcDb::kForWrite), Kcad::eOk);
    // Removal from the dictionary does not erase the layout, which can still be opened below. The
    // layout and its block then need an erase each.
    EXPECT_EQ(layouts->remove(u"Layout1"), Kcad::eOk);
    layouts->close();
    KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForWrite);
    ASSERT_EQ(layout->erase(), Kcad::eOk);
    KcDbObjectPointer<KcDbBlockTableRecord> sheet(block, KcDb::kForWrite);
    ASSERT_EQ(sheet->erase(), Kcad::eOk);
  }
  EXPECT_EQ(m_manager.setCurrentLayout(u"Layout1"), Kcad::eInvalidInput);
  EXPECT_EQ(tabs(), (std::vector<std::string>{"Model@0"}));

  KcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(blocks), Kcad::eOk);
  EXPECT_EQ(blocks->getSize(), 1);  // only *Model_Space is live
  KcDbObjectId erased;
  // The erased block is no longer counted in the size, yet looking up its name reports eWasErased
  // and not a missing key.
  EXPECT_EQ(blocks->getAt(u"*Paper_Space1", erased), Kcad::eWasErased);
  blocks->close();
  // A new layout may take the name again.
  addLayout(u"Layout1", 3);
  EXPECT_EQ(tabs(), (std::vector<std::string>{"Model@0", "Layout1@3"}));
}

TEST_F(LayoutTest, RecordCarriesTheLayoutItemsOnlyInFiles) {
  // The source is in no database. Each item gets a value of its own, so two items swapped in the
  // record would show up below.
  KcDbLayout source;
  source.setLayoutName(u"Sheet A");
  source.setTabOrder(4);
  source.setTabSelected(true);
  source.setAnnoAllVisible(true);
  source.setLIMMIN(KcGePoint2d(-1.0, -2.0));
  source.setLIMMAX(KcGePoint2d(420.0, 297.0));
  source.setEXTMIN(KcGePoint3d(1.0, 2.0, 3.0));
  source.setEXTMAX(KcGePoint3d(4.0, 5.0, 6.0));
  source.setINSBASE(KcGePoint3d(7.0, 8.0, 9.0));
  source.setLIMCHECK(true);
  source.setPSLTSCALE(true);
  source.setPlotPaperSize(297.0, 210.0);

  KcDbLayout fromFile;
  // Writes the source through a filer of the given type and reads the result into the second
  // layout.
  sttest::fileThrough(&source, &fromFile, KcDb::kFileFiler);
  EXPECT_EQ(CString(fromFile.getLayoutConstName()), CString(u"Sheet A"));
  EXPECT_EQ(fromFile.getTabOrder(), 4);
  EXPECT_TRUE(fromFile.getTabSelected());
  EXPECT_TRUE(fromFile.annoAllVisible());
  EXPECT_EQ(fromFile.getLIMMIN(), KcGePoint2d(-1.0, -2.0));
  EXPECT_EQ(fromFile.getLIMMAX(), KcGePoint2d(420.0, 297.0));
  EXPECT_EQ(fromFile.getEXTMIN(), KcGePoint3d(1.0, 2.0, 3.0));
  EXPECT_EQ(fromFile.getEXTMAX(), KcGePoint3d(4.0, 5.0, 6.0));
  EXPECT_EQ(fromFile.getINSBASE(), KcGePoint3d(7.0, 8.0, 9.0));
  EXPECT_TRUE(fromFile.getLIMCHECK());
  EXPECT_TRUE(fromFile.getPSLTSCALE());

  // Other filers carry the page setup only.
  for (KcDb::FilerType type : {KcDb::kCopyFiler, KcDb::kUndoFiler, KcDb::kDeepCloneFiler}) {
    // A new target for each filer type, so an empty name or a tab order of 0 means that the item
    // was not carried over.
    KcDbLayout copy;
    sttest::fileThrough(&source, &copy, type);
    EXPECT_TRUE(CString(copy.getLayoutConstName()).IsEmpty()) << type;
    EXPECT_EQ(copy.getTabOrder(), 0) << type;
    double width = 0.0;
    double height = 0.0;
    copy.getPlotPaperSize(width, height);
    // The paper size shows that the page setup did pass through, so the empty items above do not
    // come from a record that was never read.
    EXPECT_DOUBLE_EQ(width, 297.0) << type;
  }
  EXPECT_EQ(source.getViewportArray().length(), 0);
}

TEST_F(LayoutTest, ActiveViewportIsMadeOnceOnDemand) {
  const KcDbObjectId layoutId = addLayout(u"Layout1", 1);
  // Open for reading is enough, although the first request below makes the viewport record.
  KcDbLayout* layout = openLayout(layoutId, KcDb::kForRead);
  ASSERT_NE(layout, nullptr);
  const KcDbObjectId first = layout->activeViewportId();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(layout->activeViewportId(), first);
  // The static lookup finds the same record while the layout is still open for reading here.
  EXPECT_EQ(KcDbLayoutImp::GetActiveViewportId(layoutId), first);
  KcDbObject* viewport = nullptr;
  ASSERT_EQ(KvIdList::openObject(first, viewport, KcDb::kForRead, false), Kcad::eOk);
  EXPECT_NE(KcDbViewportTableRecord::cast(viewport), nullptr);
  // The record can be opened by its id but has no owner.
  EXPECT_TRUE(viewport->ownerId().isNull());
  viewport->close();
  layout->close();
  EXPECT_TRUE(KcDbLayoutImp::GetActiveViewportId(KcDbObjectId::kNull).isNull());
  // The id of an existing object that is no layout gives a null id, just as a null id does.
  EXPECT_TRUE(KcDbLayoutImp::GetActiveViewportId(m_db.layerTableId()).isNull());
  // A layout outside a database has none.
  KcDbLayout loose;
  EXPECT_TRUE(loose.activeViewportId().isNull());
}
