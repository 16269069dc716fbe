// Layer records: defaults, the colour, brightness and lineweight rules, the display block, the
// redisplay mark, the layer's own extended data and the record in each kind of filer.
#include "SymbolTableTestKit.h"

#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/database/KcDbLayerTableRecordImp.h"
#include "drawing/database/KvLayerFilingSwitches.h"
#include "drawing/runtime/KvResultList.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sttest::narrow;

class LayerTableTest : public sttest::TableFixture<KcDbLayerTable> {};

KcCmColor rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  KcCmColor color;
  color.setRGB(red, green, blue);
  return color;
}

KcCmColor method(std::uint32_t word) {
  KcCmColor color;
  color.setColor(word);
  return color;
}

//! "<app>:<code>=<text or number>;" for every node of a chain.
std::string describe(const resbuf* chain) {
  std::string out;
  for (; chain; chain = chain->rbnext) {
    out += std::to_string(chain->restype) + "=";
    out += chain->restype == 1001 || chain->restype == 1000 ? narrow(chain->resval.rstring)
                                                            : std::to_string(chain->resval.rint);
    out += ";";
  }
  return out;
}

TEST_F(LayerTableTest, NewLayerDefaults) {
  KcDbLayerTableRecord layer;
  EXPECT_FALSE(layer.isOff());
  EXPECT_FALSE(layer.isFrozen());
  EXPECT_FALSE(layer.isLocked());
  EXPECT_TRUE(layer.isPlottable());
  EXPECT_EQ(layer.color().color(), rgb(255, 255, 255).color());
  EXPECT_EQ(layer.lineWeight(), 0);
  EXPECT_EQ(layer.bright(), 255);
  EXPECT_EQ(narrow(layer.plotStyleNameConst()), "");
  EXPECT_EQ(narrow(layer.descriptionConst()), "");
  EXPECT_TRUE(layer.linetypeObjectId().isNull());
  const KvLayerDisplayBlock* display = layer.GetLayerImp()->displayBlock();
  EXPECT_EQ(display->m_nColor, 0xFFFFFFFFu);
  EXPECT_EQ(display->m_nOn, 1);
  EXPECT_EQ(display->m_nRedisplay, 0);
  EXPECT_TRUE(KcDbLayerTableRecord::desc()->isUpgrade());  // set when the class registers
}

TEST_F(LayerTableTest, ColourRuleKeepsLayersOnATrueColour) {
  struct Case {
    KcCmColor in;
    std::uint32_t stored;
  };
  const Case cases[] = {
      {method(0x01FFFFFFu), 0x03FFFFFFu},  // by layer
      {method(0x02FFFFFFu), 0x03FFFFFFu},  // by block
      {rgb(255, 0, 0), 0x03FF0000u},
      {rgb(1, 2, 3), 0x03010203u},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    KcDbLayerTableRecord layer;
    layer.setColor(cases[i].in);
    EXPECT_EQ(layer.color().color(), cases[i].stored) << "case " << i;
    // The display colour holds the colour bytes in the kernel's order (red low) and keeps its
    // fourth byte.
    const std::uint32_t s = cases[i].stored;
    const std::uint32_t kernelOrder = ((s >> 16) & 0xFFu) | (s & 0xFF00u) | ((s & 0xFFu) << 16);
    EXPECT_EQ(layer.GetLayerImp()->displayBlock()->m_nColor, kernelOrder | 0xFF000000u);
    EXPECT_EQ(layer.GetLayerImp()->needsRedisplay(), cases[i].stored != 0x03FFFFFFu) << "case " << i;
  }
}

TEST_F(LayerTableTest, BrightnessAndLineweightRules) {
  const std::pair<int, int> brights[] = {{50, 110}, {109, 110}, {110, 110}, {200, 200}, {255, 255}, {0, 110}};
  for (const auto& [in, out] : brights) {
    KcDbLayerTableRecord layer;
    layer.setBright(static_cast<std::uint8_t>(in));
    EXPECT_EQ(layer.bright(), out) << in;
    EXPECT_EQ(layer.GetLayerImp()->displayBlock()->m_nBrightComplement, static_cast<std::uint8_t>(255 - out));
  }
  const std::pair<int, int> weights[] = {{-1, 0}, {-2, 0}, {-3, 0}, {30, 30}, {-4, -4}};
  for (const auto& [in, effective] : weights) {
    KcDbLayerTableRecord layer;
    EXPECT_EQ(layer.setLineWeight(in), Kcad::eOk);
    EXPECT_EQ(layer.lineWeight(), in);
    EXPECT_EQ(layer.GetLayerImp()->displayBlock()->m_nLineWeight, effective) << in;
  }
}

TEST_F(LayerTableTest, DisplayChangesMarkForRedisplayUntilClose) {
  auto* layer = new KcDbLayerTableRecord();
  layer->setName(u"Walls");
  KcDbObjectId id;
  ASSERT_EQ(table()->add(id, layer), Kcad::eOk);
  layer->close();

  struct Step {
    void (*change)(KcDbLayerTableRecord*);
    bool marks;
  };
  const Step steps[] = {
      {[](KcDbLayerTableRecord* l) { l->setIsOff(true); }, true},
      {[](KcDbLayerTableRecord* l) { l->setIsOff(true); }, false},  // no change
      {[](KcDbLayerTableRecord* l) { l->setIsFrozen(true); }, true},
      {[](KcDbLayerTableRecord* l) { l->setLineWeight(25); }, true},
      {[](KcDbLayerTableRecord* l) { l->setColor(rgb(0, 255, 0)); }, true},
      {[](KcDbLayerTableRecord* l) { l->setIsLocked(true); }, false},
      {[](KcDbLayerTableRecord* l) { l->setIsPlottable(false); }, false},
      {[](KcDbLayerTableRecord* l) { l->setBright(150); }, false},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    KcDbLayerTableRecord* open = nullptr;
    ASSERT_EQ(kcdbOpenObject(open, id, KcDb::kForWrite), Kcad::eOk);
    steps[i].change(open);
    EXPECT_EQ(open->GetLayerImp()->needsRedisplay(), steps[i].marks) << "step " << i;
    KcDbLayerTableRecordImp* imp = open->GetLayerImp();
    open->close();
    EXPECT_FALSE(imp->needsRedisplay()) << "step " << i;
  }
  KcDbLayerTableRecord* open = nullptr;
  ASSERT_EQ(kcdbOpenObject(open, id, KcDb::kForRead), Kcad::eOk);
  EXPECT_TRUE(open->isOff());
  EXPECT_EQ(open->GetLayerImp()->displayBlock()->m_nOn, 0);
  EXPECT_TRUE(open->isFrozen());
  EXPECT_TRUE(open->isLocked());
  open->close();
}

TEST_F(LayerTableTest, OwnExtendedDataByApplication) {
  KcDbLayerTableRecord layer;
  resbuf* both = Kv::kcutBuildList(1001, u"AppA", 1000, u"one", 1001, u"appB", 1070, 7, 0);
  ASSERT_EQ(layer.setXData(both), Kcad::eOk);
  Kv::kcutRelRb(both);
  resbuf* a = layer.xData(u"appa");
  EXPECT_EQ(describe(a), "1001=AppA;1000=one;");
  Kv::kcutRelRb(a);

  resbuf* onlyA = Kv::kcutBuildList(1001, u"APPA", 0);
  ASSERT_EQ(layer.setXData(onlyA), Kcad::eOk);
  Kv::kcutRelRb(onlyA);
  EXPECT_EQ(layer.xData(u"AppA"), nullptr);
  resbuf* all = layer.xData(nullptr);
  EXPECT_EQ(describe(all), "1001=appB;1070=7;");
  Kv::kcutRelRb(all);

  resbuf* unnamed = Kv::kcutBuildList(1001, u"", 1000, u"x", 0);
  resbuf* noApp = Kv::kcutBuildList(1000, u"x", 0);
  EXPECT_EQ(layer.setXData(unnamed), Kcad::eInvalidInput);
  EXPECT_EQ(layer.setXData(noApp), Kcad::eInvalidInput);
  EXPECT_EQ(layer.setXData(nullptr), Kcad::eInvalidInput);
  Kv::kcutRelRb(unnamed);
  Kv::kcutRelRb(noApp);
  all = layer.xData(u"");
  EXPECT_EQ(describe(all), "1001=appB;1070=7;");
  Kv::kcutRelRb(all);
}

//! A layer with every field away from its default.
void fill(KcDbLayerTableRecord& layer, const KcDbObjectId& linetype) {
  layer.setName(u"Walls");
  layer.setIsFrozen(true);
  layer.setIsLocked(true);
  layer.setColor(rgb(10, 20, 30));
  layer.setLineWeight(-2);
  layer.setLinetypeObjectId(linetype);
  layer.setVPDFLT(true);
  layer.setIsPlottable(false);
  layer.setPlotStyleName(u"Style1");
  layer.setDescription(u"outer walls");
  layer.setIsHidden(true);
  layer.setIsReconciled(true);
  layer.setBright(180);
  resbuf* xdata = Kv::kcutBuildList(1001, u"APP", 1000, u"value", 0);
  layer.setXData(xdata);
  Kv::kcutRelRb(xdata);
}

TEST_F(LayerTableTest, RecordCarriesEveryFieldByFilerKind) {
  const KcDbObjectId linetype = m_tableId;  // any id will do: the field is not checked
  KcDbLayerTableRecord source;
  fill(source, linetype);
  struct Case {
    KcDb::FilerType type;
    bool supportXData;
    bool linetype;
    bool xdata;
  };
  const Case cases[] = {
      {KcDb::kCopyFiler, false, true, false},
      {KcDb::kCopyFiler, true, true, true},
      {KcDb::kFileFiler, false, false, true},
      {KcDb::kDeepCloneFiler, true, true, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ArxData::current()->switches().m_bSupportLayerxData = cases[i].supportXData;
    KcDbLayerTableRecord copy;
    sttest::fileThrough(&source, &copy, cases[i].type);
    SCOPED_TRACE("case " + std::to_string(i));
    CString name;
    copy.getNameEx(name);
    EXPECT_EQ(narrow(name), "Walls");
    EXPECT_TRUE(copy.isFrozen());
    EXPECT_FALSE(copy.isOff());
    EXPECT_TRUE(copy.isLocked());
    EXPECT_EQ(copy.color().color(), rgb(10, 20, 30).color());
    EXPECT_EQ(copy.lineWeight(), -2);
    EXPECT_EQ(copy.GetLayerImp()->displayBlock()->m_nLineWeight, 0);
    EXPECT_EQ(copy.linetypeObjectId() == linetype, cases[i].linetype);
    EXPECT_TRUE(copy.VPDFLT());
    EXPECT_FALSE(copy.isPlottable());
    EXPECT_EQ(narrow(copy.plotStyleNameConst()), "Style1");
    EXPECT_EQ(narrow(copy.descriptionConst()), "outer walls");
    EXPECT_TRUE(copy.isHidden());
    EXPECT_TRUE(copy.isReconciled());
    EXPECT_EQ(copy.bright(), 180);
    resbuf* xdata = copy.xData(nullptr);
    EXPECT_EQ(describe(xdata), cases[i].xdata ? "1001=APP;1000=value;" : "");
    Kv::kcutRelRb(xdata);
  }
}

TEST_F(LayerTableTest, LayerUndoSwitchKeepsOnlyTheNameAndFreezesOnceUsed) {
  ASSERT_TRUE(Kv::SetDisableLayerUndo(true));
  KcDbLayerTableRecord source;
  fill(source, KcDbObjectId());
  KcDbDwgFiler filer(KcDb::kUndoFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
  EXPECT_EQ(filer.tell(), 2);  // erased flag and name
  filer.seek(0, 0);
  KcDbLayerTableRecord copy;
  copy.setName(u"Old");
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  CString name;
  copy.getNameEx(name);
  EXPECT_EQ(narrow(name), "Walls");
  EXPECT_FALSE(copy.isFrozen());
  // A layer went through undo: the switch no longer moves.
  EXPECT_FALSE(Kv::SetDisableLayerUndo(false));
  EXPECT_TRUE(Kv::IsDisableLayerUndo());
}

TEST_F(LayerTableTest, TypedTableAndIteratorHandOutLayers) {
  addRecord<KcDbLayerTableRecord>(u"B");
  addRecord<KcDbLayerTableRecord>(u"a");
  KcDbLayerTableIterator* iterator = nullptr;
  ASSERT_EQ(table()->newIterator(iterator), Kcad::eOk);
  std::vector<std::string> names;
  for (; !iterator->done(); iterator->step()) {
    KcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(iterator->getRecord(layer), Kcad::eOk);
    CString name;
    layer->getNameEx(name);
    names.push_back(narrow(name));
    layer->close();
  }
  delete iterator;
  EXPECT_EQ(names, (std::vector<std::string>{"a", "B"}));
  KcDbLayerTableRecord* layer = nullptr;
  EXPECT_EQ(table()->getAt(u"A", layer, KcDb::kForWrite), Kcad::eOk);
  ASSERT_NE(layer, nullptr);
  layer->close();
}

}  // namespace
