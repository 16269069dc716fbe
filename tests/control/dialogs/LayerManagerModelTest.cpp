// The layer manager's rules on a started control's drawing: the new-layer numbering, the delete
// guards (layer "0", the current layer, a layer that an entity of model space, a layout or only a
// block definition uses), a deletion as an undo step of its own, and what OK writes: a case-only
// rename is not written, a freeze or a linetype regenerates and switching off does not, duplicates
// write nothing, added rows make records (or bring back an erased one), black becomes colour 7 only
// when it was chosen. The layer box's packed items and a choice in the toolbar's boxes, with a
// selection and without.
#include "control/dialogs/KvLayerManagerModel.h"
#include "control/window/KvPropertyBoxes.h"
#include "tests/control/commands/StartedControlTestKit.h"

#include "control/api/TarvoEvents.h"

#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvResbuf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using cmdtest::AddLine;

std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

// Records the control's custom events. It registers itself while it lives and clears the
// registration at its end, so it must be declared before the calls it is to watch. Copying is
// deleted because a copy's destructor would end the registration of the original.
class EventLog : public ITarvoCustomEventBase {
 public:
  EventLog() { InitCallCustomEvent(this); }
  ~EventLog() { InitCallCustomEvent(nullptr); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  bool CallCustomEvent(COcxDlg*, const wchar_t* name, KvResbuf* params, CString&) override {
    std::string line;
    // Narrows character by character, which keeps the text intact only for ASCII event names.
    for (const wchar_t* c = name; *c != 0; ++c) {
      line += static_cast<char>(*c);
    }
    names.push_back(line);
    std::vector<std::int64_t> values;
    // An event without parameters still adds an empty list, so names[i] and ids[i] belong to the
    // same event.
    for (std::int32_t i = 0; params != nullptr && i < params->GetCount(); ++i) {
      values.push_back(params->AtObjectId(i));
    }
    ids.push_back(values);
    return true;
  }
  std::vector<std::string> names;
  std::vector<std::vector<std::int64_t>> ids;
};

class LayerManagerModelTest : public cmdtest::CommandsFixture {
 protected:
  // A missing row is reported as a failure but does not stop the test; the caller goes on with a
  // default row.
  KvLayerRow RowNamed(const std::vector<KvLayerRow>& rows, PCXSTR name) {
    for (const KvLayerRow& row : rows) {
      if (row.name == name) {
        return row;
      }
    }
    ADD_FAILURE() << "no row " << Narrow(name);
    return KvLayerRow();
  }
  //! The rows with `change` applied to the row `name`.
  template <class Change>
  std::vector<KvLayerRow> Edited(PCXSTR name, Change change) {
    // Reads the rows afresh on each call, so edits build on what an earlier Apply wrote. A name
    // that matches no row changes nothing and reports nothing, so a misspelt one would turn the
    // case into "no change".
    std::vector<KvLayerRow> rows = KvLayerManager::ReadRows(Db());
    for (KvLayerRow& row : rows) {
      if (row.name == name) {
        change(row);
      }
    }
    return rows;
  }
  // Gives a null id when no linetype of that name can be opened.
  KcDbObjectId LinetypeId(PCXSTR name) {
    KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> record(name, Db(), KcDb::kForRead);
    return record.openStatus() == Kcad::eOk ? record->objectId() : KcDbObjectId();
  }
  KcDbObjectId AddLinetype(PCXSTR name) {
    auto* record = new KcDbLinetypeTableRecord();
    record->setName(name);
    // A dash of 1 followed by a gap of 0.5; a negative length stands for the gap.
    record->setNumDashes(2);
    record->setDashLengthAt(0, 1);
    record->setDashLengthAt(1, -0.5);
    return kvtest::addTableRecord<KcDbLinetypeTable>(*Db(), record);
  }
};

TEST_F(LayerManagerModelTest, NewLayersAreNumberedFromOneSkippingTakenNames) {
  const struct {
    std::vector<CString> names;
    const char* expected;
  } cases[] = {
      {{u"0"}, "新建图层1"},
      {{u"0", u"新建图层1"}, "新建图层2"},
      {{u"新建图层1", u"新建图层2"}, "新建图层3"},
      {{u"新建图层1", u"新建图层3"}, "新建图层2"},
      {{u"新建图层2"}, "新建图层1"},
  };
  // The lowest free number wins, not the highest plus one: with 1 and 3 taken the name gets 2, and
  // with only 2 taken it gets 1.
  for (const auto& c : cases) {
    EXPECT_EQ(Narrow(KvLayerManager::NewLayerName(c.names)), c.expected);
  }
  const KvLayerRow row = KvLayerManager::NewRow(u"新建图层1", Db());
  // The null id marks a row that has no record yet; NewRow fills in the defaults and leaves making
  // the record to Apply.
  EXPECT_TRUE(row.id.isNull());
  EXPECT_FALSE(row.off || row.locked || row.frozen);
  EXPECT_TRUE(row.plotted);
  EXPECT_EQ(row.colour.colorIndex(), 7);
  EXPECT_EQ(row.linetypeId, LinetypeId(u"Continuous"));
  // A search pinned to position 0 is a starts-with check, so the text may go on after the name.
  EXPECT_EQ(Narrow(row.linetypeText).rfind("Continuous", 0), 0u);
}

TEST_F(LayerManagerModelTest, DeleteGuardsLookAtEveryBlockRecordOfTheDrawing) {
  kvtest::makeLayer(*Db(), u"Free");
  const KcDbObjectId model = kvtest::makeLayer(*Db(), u"InModel");
  const KcDbObjectId inBlock = kvtest::makeLayer(*Db(), u"InBlock");
  const KcDbObjectId inSheet = kvtest::makeLayer(*Db(), u"InSheet");
  const KcDbObjectId current = kvtest::makeLayer(*Db(), u"Current");
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  line->setLayer(model);
  kvtest::appendEntity(Db()->modelSpace(), line);
  // No reference to PART is inserted anywhere, so its layer counts as used through the definition
  // alone.
  const KcDbObjectId block = kvtest::makeBlock(*Db(), u"PART");
  auto* inner = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0));
  inner->setLayer(inBlock);
  kvtest::appendEntity(block, inner);
  KcDbObjectId sheet;
  // Hands back the block record of the new sheet, which the line on layer "InSheet" is then
  // appended to.
  kvtest::addLayout(*Db(), u"Sheet1", u"*Paper_Space9", -1, &sheet);
  auto* onSheet = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(2, 2, 0));
  onSheet->setLayer(inSheet);
  kvtest::appendEntity(sheet, onSheet);
  // This layer holds no entity, so only its being current can refuse it. It also takes the current
  // place from any other layer, so "0" is refused for being layer zero and for nothing else.
  Db()->setClayer(current);

  const struct {
    PCXSTR name;
    KvLayerDeleteRefusal refusal;
  } cases[] = {
      {u"0", KvLayerDeleteRefusal::kLayerZero},      {u"Current", KvLayerDeleteRefusal::kCurrent},
      {u"InModel", KvLayerDeleteRefusal::kInUse},    {u"InBlock", KvLayerDeleteRefusal::kInUse},
      {u"InSheet", KvLayerDeleteRefusal::kInUse},    {u"Free", KvLayerDeleteRefusal::kNone},
      {u"Missing", KvLayerDeleteRefusal::kNoRecord},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KvLayerManager::CheckDelete(Db(), c.name), c.refusal) << Narrow(c.name);
  }
  EXPECT_EQ(Narrow(KvLayerManager::RefusalText(KvLayerDeleteRefusal::kLayerZero, u"0")),
            "不能删除图层:\"0\",因为图层为系统默认图层");
  EXPECT_EQ(Narrow(KvLayerManager::RefusalText(KvLayerDeleteRefusal::kCurrent, u"Current")),
            "不能删除图层:\"Current\",因为图层为当前层");
  EXPECT_EQ(Narrow(KvLayerManager::RefusalText(KvLayerDeleteRefusal::kInUse, u"InBlock")),
            "不能删除图层:\"InBlock\",因为图层上还有依赖的对象");
  EXPECT_EQ(Narrow(KvLayerManager::ConfirmText(u"Free")), "你确定要删除图层:\"Free\"?");
}

TEST_F(LayerManagerModelTest, ADeletionIsAnUndoStepOfItsOwn) {
  KvUndo* undo = Db()->GetImp()->UndoController();
  undo->SetRecordUndo(true);
  const KcDbObjectId gone = kvtest::makeLayer(*Db(), u"Gone");
  undo->InCmdFlag(u"KvLayerManager", 0);
  // Drawn in the running command, ahead of the deletion. If the deletion shared the command's undo
  // step, the undo below would take this line away too.
  const KcDbObjectId line = AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(3, 0, 0));
  ASSERT_TRUE(KvLayerManager::EraseLayer(Db(), u"Gone", true));
  {
    // The last argument lets an erased record be opened; without it the open would fail and
    // isErased could not be asked. The enclosing block closes the record before the undo has to
    // change it.
    KcDbObjectPointer<KcDbLayerTableRecord> layer(gone, KcDb::kForRead, true);
    ASSERT_EQ(layer.openStatus(), Kcad::eOk);
    EXPECT_TRUE(layer->isErased());
  }
  undo->UndoCmd(false);
  {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(gone, KcDb::kForRead, true);
    ASSERT_EQ(layer.openStatus(), Kcad::eOk);
    EXPECT_FALSE(layer->isErased()) << "one undo step brings the layer back";
  }
  // Opened without asking for erased objects, so eOk alone shows that the line is still there.
  KcDbObjectPointer<KcDbEntity> kept(line, KcDb::kForRead);
  EXPECT_EQ(kept.openStatus(), Kcad::eOk) << "the line drawn before the deletion stays";
  // A name without a record is answered with false.
  EXPECT_FALSE(KvLayerManager::EraseLayer(Db(), u"Missing", true));
}

TEST_F(LayerManagerModelTest, OkWritesOnlyWhatChangedAndRegeneratesForFreezePlotAndLinetype) {
  const KcDbObjectId layer = kvtest::makeLayer(*Db(), u"Layer1");
  const KcDbObjectId dashed = AddLinetype(u"TV_DASHED");
  struct Case {
    const char* what;
    std::function<void(KvLayerRow&)> change;
    bool regenerate;
  };
  // The cases run in order on one layer and each keeps what the earlier ones wrote, so the order
  // matters. The last case relies on the one before it: the layer is then on TV_DASHED, which
  // makes "Continuous" a real change. With a null id the linetype is found by its text.
  const Case cases[] = {
      {"nothing", [](KvLayerRow&) {}, false},
      {"case only", [](KvLayerRow& r) { r.name = u"LAYER1"; }, false},
      {"off", [](KvLayerRow& r) { r.off = true; }, false},
      {"locked", [](KvLayerRow& r) { r.locked = true; }, false},
      {"colour", [](KvLayerRow& r) { r.colour.setColorIndex(3); }, false},
      {"frozen", [](KvLayerRow& r) { r.frozen = true; }, true},
      {"not plotted", [](KvLayerRow& r) { r.plotted = false; }, true},
      {"linetype", [&](KvLayerRow& r) { r.linetypeId = dashed; }, true},
      {"linetype by its text", [](KvLayerRow& r) { r.linetypeId = KcDbObjectId(), r.linetypeText = u"Continuous"; },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KvLayerApplyResult result = KvLayerManager::Apply(Db(), Edited(u"Layer1", c.change), false);
    // True even when nothing differs: it tells that the rows were accepted, not that a record
    // changed.
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(result.created.empty());
    // Only the difference from the stored record counts. The layer stays off, locked and
    // recoloured through the later cases, and stays frozen after its own, but each result depends
    // on the newly changed value.
    EXPECT_EQ(result.regenerate, c.regenerate);
  }
  // After the loop the record carries the sum of all the cases, so one look at it checks every
  // write.
  KcDbObjectPointer<KcDbLayerTableRecord> record(layer, KcDb::kForRead);
  CString name;
  record->getNameEx(name);
  EXPECT_EQ(Narrow(name), "Layer1") << "a change of letter case alone is not written";
  EXPECT_TRUE(record->isOff());
  EXPECT_TRUE(record->isLocked());
  EXPECT_TRUE(record->isFrozen());
  EXPECT_FALSE(record->isPlottable());
  EXPECT_EQ(record->color().colorIndex(), 3);
  EXPECT_EQ(record->linetypeObjectId(), LinetypeId(u"Continuous"));
}

TEST_F(LayerManagerModelTest, DuplicateNamesWriteNothingAndAddedRowsMakeOrBringBackRecords) {
  const KcDbObjectId a = kvtest::makeLayer(*Db(), u"A");
  kvtest::makeLayer(*Db(), u"B");
  // Names are compared without regard to letter case, so B renamed to "a" collides with A.
  std::vector<KvLayerRow> rows = Edited(u"B", [](KvLayerRow& r) { r.name = u"a"; });
  // A valid new row goes along with the collision, to show that a duplicate blocks the whole list
  // and not just its own row; CheckDelete below finds no record for it.
  rows.push_back(KvLayerManager::NewRow(u"新建图层1", Db()));
  KvLayerApplyResult result = KvLayerManager::Apply(Db(), rows, false);
  EXPECT_FALSE(result.written);
  EXPECT_EQ(Narrow(result.duplicate), "A");
  EXPECT_EQ(Narrow(KvLayerManager::DuplicateText(result.duplicate)), "图层名:A重复，无效图层名");
  EXPECT_EQ(KvLayerManager::CheckDelete(Db(), u"新建图层1"), KvLayerDeleteRefusal::kNoRecord) << "nothing written";

  // A layer deleted in this run comes back, with its id, when an added row takes its name.
  ASSERT_TRUE(KvLayerManager::EraseLayer(Db(), u"A", false));
  // The earlier rows still rename B to "a" and would collide again with the added "A", so they are
  // read anew from the drawing.
  rows = KvLayerManager::ReadRows(Db());
  rows.push_back(KvLayerManager::NewRow(u"A", Db()));
  rows.push_back(KvLayerManager::NewRow(u"新建图层1", Db()));
  rows.push_back(KvLayerManager::NewRow(CString(), Db()));
  result = KvLayerManager::Apply(Db(), rows, true);
  ASSERT_TRUE(result.written);
  // Stops the test on a wrong count, because the entries are indexed below. They follow the order
  // of the added rows: first A, then the numbered layer.
  ASSERT_EQ(result.created.size(), 2u) << "the row without a name is skipped";
  // The same id as before the deletion: the erased record is revived and no second one is made, so
  // whatever refers to the layer by id stays valid.
  EXPECT_EQ(result.created[0], a);
  // A plain open refuses erased records, so eOk shows that the layer is live again.
  KcDbObjectPointer<KcDbLayerTableRecord> back(a, KcDb::kForRead);
  ASSERT_EQ(back.openStatus(), Kcad::eOk);
  KcDbObjectPointer<KcDbLayerTableRecord> made(result.created[1], KcDb::kForRead);
  ASSERT_EQ(made.openStatus(), Kcad::eOk);
  EXPECT_EQ(made->color().colorIndex(), 7);
  EXPECT_EQ(made->linetypeObjectId(), LinetypeId(u"Continuous"));
}

TEST_F(LayerManagerModelTest, BlackBecomesColourSevenOnlyWhenChosen) {
  const KcDbObjectId kept = kvtest::makeLayer(*Db(), u"Kept");
  const KcDbObjectId chosen = kvtest::makeLayer(*Db(), u"Chosen");
  KcCmColor black;
  // Black as an RGB value, not as a colour index. It is set on both records directly, without the
  // layer manager, so they start out alike.
  black.setRGB(0, 0, 0);
  for (const KcDbObjectId& id : {kept, chosen}) {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(id, KcDb::kForWrite);
    layer->setColor(black);
  }
  // The flag is the only difference between the two rows. Without it Apply would have no way to
  // tell a black that was just picked from one that the drawing already had.
  const std::vector<KvLayerRow> rows = Edited(u"Chosen", [](KvLayerRow& r) { r.colourChosen = true; });
  // Reading the rows does not convert black either; it is still an RGB colour here.
  EXPECT_TRUE(RowNamed(rows, u"Kept").colour.isByColor());
  ASSERT_TRUE(KvLayerManager::Apply(Db(), rows, false).written);
  KcDbObjectPointer<KcDbLayerTableRecord> untouched(kept, KcDb::kForRead);
  EXPECT_EQ(untouched->color().color(), black.color()) << "an untouched layer keeps its colour";
  KcDbObjectPointer<KcDbLayerTableRecord> picked(chosen, KcDb::kForRead);
  EXPECT_EQ(picked->color().colorIndex(), 7);
}

TEST_F(LayerManagerModelTest, TheLayerBoxPacksStateAndColour) {
  // The state flags go into the top byte and the colour into the lower 24 bits. Anything in the
  // colour's own top byte is cut off, or it would pass for state: 0xFF123456 with the first and
  // third flags gives 0x05123456. The second flag alone gives 0x02.
  EXPECT_EQ(KvPackLayerItem(false, false, false, 0x123456), 0x00123456u);
  EXPECT_EQ(KvPackLayerItem(true, false, true, 0xFF123456), 0x05123456u);
  EXPECT_EQ(KvPackLayerItem(false, true, false, 0), 0x02000000u);
  const KcDbObjectId red = kvtest::makeLayer(*Db(), u"Red", true, true);
  {
    // The block closes the record after writing, before KvLayerBoxItems reads the layers.
    KcDbObjectPointer<KcDbLayerTableRecord> layer(red, KcDb::kForWrite);
    KcCmColor colour;
    colour.setColorIndex(1);
    layer->setColor(colour);
  }
  const std::vector<KvLayerBoxItem> items = KvLayerBoxItems(Db());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(Narrow(items[0].name), "0");
  EXPECT_EQ(Narrow(items[1].name), "Red");
  EXPECT_EQ(items[1].data, 0x030000FFu) << "off and frozen, red (0x0000FF as a colour reference)";
}

TEST_F(LayerManagerModelTest, AChoiceMovesTheSelectionWithOneUndoStepOrSetsTheCurrentLayer) {
  EventLog events;
  KvUndo* undo = Db()->GetImp()->UndoController();
  undo->SetRecordUndo(true);
  const KcDbObjectId target = kvtest::makeLayer(*Db(), u"Target");
  const KcDbObjectId first = AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  const KcDbObjectId second = AddLine(Db(), KcGePoint3d(0, 1, 0), KcGePoint3d(1, 1, 0));
  // Kept for two checks: the current layer must not move with the selection, and the undo must put
  // both lines back here.
  const KcDbObjectId layer0 = Db()->clayer();
  Db()->GetImp()->AddCurSelectEntId(first, false);
  Db()->GetImp()->AddCurSelectEntId(second, false);
  // With entities selected, the choice goes to them and leaves the current layer alone.
  EXPECT_EQ(KvChooseLayer(Doc(), u"Target"), KvBoxChoice::kMovedSelection);
  for (const KcDbObjectId& id : {first, second}) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_EQ(entity->layerId(), target);
  }
  EXPECT_EQ(Db()->clayer(), layer0) << "CLAYER stays";
  // One event covers the whole selection, not one for each entity. The check stops the test on a
  // mismatch, because ids.front() needs an entry.
  ASSERT_EQ(events.names, std::vector<std::string>{"Kv_ObjectLayerModify"});
  std::vector<std::int64_t> expected{first.asOldId(), second.asOldId()};
  // Both lists are sorted before comparing, so the order in which the event reports the entities
  // does not matter.
  std::sort(expected.begin(), expected.end());
  std::vector<std::int64_t> got = events.ids.front();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
  undo->UndoCmd(false);
  // Both lines still open after the undo, so the step held the layer change and not their drawing.
  for (const KcDbObjectId& id : {first, second}) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_EQ(entity->layerId(), layer0) << "one undo step takes both back";
  }

  // With nothing selected, the same choice sets the current layer instead.
  Db()->GetImp()->ClearCurSelectEntId(false);
  EXPECT_EQ(KvChooseLayer(Doc(), u"Target"), KvBoxChoice::kMadeCurrent);
  EXPECT_EQ(Db()->clayer(), target);
  // A name that no layer has is answered with kNothing.
  EXPECT_EQ(KvChooseLayer(Doc(), u"Nowhere"), KvBoxChoice::kNothing);
  // Still the one event from the moved selection: neither making a layer current nor the unknown
  // name raised another.
  EXPECT_EQ(events.names.size(), 1u);
  const KcDbObjectId dashed = AddLinetype(u"TV_DASHED");
  // The linetype box follows the same rule: with no selection the choice becomes the drawing's
  // current linetype.
  EXPECT_EQ(KvChooseLinetype(Doc(), u"TV_DASHED"), KvBoxChoice::kMadeCurrent);
  EXPECT_EQ(Db()->celtype(), dashed);
}

}  // namespace
