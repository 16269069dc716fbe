// Page setups: the defaults of a new object, setters that store what they are given (and their
// write check), the copy of the name, the record's 34 items and records that are short, damaged or
// hold null texts.
#include "tests/drawing/document/ObjectLayerTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbPlotSettings.h"
#include "drawing/runtime/KvStringBuffers.h"

#include <stdexcept>
#include <string>

namespace obtest {
namespace {

using PS = KcDbPlotSettings;

// Makes null visible as its own word, so a null text and an empty one compare as different.
std::u16string text(const XCHAR* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

//! Every value of a page setup, read through the getters.
struct Snapshot {
  std::u16string name, cfg, media, view, styleSheet;
  double margins[4] = {}, paper[2] = {}, origin[2] = {}, window[4] = {}, custom[2] = {}, stdScale = 0;
  // The enumerated settings are held as plain integers, so numbers that match no enumerator can be
  // compared too.
  std::int32_t units = 0, rotation = 0, shade = 0, resLevel = 0, plotType = 0, scaleType = 0;
  std::int16_t dpi = 0;
  bool viewportBorders = false, plotStyles = false, showStyles = false, centered = false, hidden = false,
       standard = false, scaleLw = false, printLw = false, viewportsFirst = false, model = false;

  explicit Snapshot(const PS& s) {
    // A const pointer selects the getters that hand out the object's own text. Each text is copied
    // into a string at once, so a snapshot stays as it was when the object is changed or
    // destroyed.
    const XCHAR* t = nullptr;
    EXPECT_EQ(s.getPlotSettingsName(t), Kcad::eOk);
    name = text(t);
    EXPECT_EQ(s.getPlotCfgName(t), Kcad::eOk);
    cfg = text(t);
    EXPECT_EQ(s.getCanonicalMediaName(t), Kcad::eOk);
    media = text(t);
    EXPECT_EQ(s.getPlotViewName(t), Kcad::eOk);
    view = text(t);
    EXPECT_EQ(s.getCurrentStyleSheet(t), Kcad::eOk);
    styleSheet = text(t);
    // The getters are checked with EXPECT, as the ASSERT macros return from the function and
    // cannot be used in a constructor.
    EXPECT_EQ(s.getPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]), Kcad::eOk);
    EXPECT_EQ(s.getPlotPaperSize(paper[0], paper[1]), Kcad::eOk);
    EXPECT_EQ(s.getPlotOrigin(origin[0], origin[1]), Kcad::eOk);
    EXPECT_EQ(s.getPlotWindowArea(window[0], window[1], window[2], window[3]), Kcad::eOk);
    EXPECT_EQ(s.getCustomPrintScale(custom[0], custom[1]), Kcad::eOk);
    EXPECT_EQ(s.getStdScale(stdScale), Kcad::eOk);
    units = s.plotPaperUnits();
    rotation = s.plotRotation();
    shade = s.shadePlot();
    resLevel = s.shadePlotResLevel();
    plotType = s.plotType();
    scaleType = s.stdScaleType();
    dpi = s.shadePlotCustomDPI();
    viewportBorders = s.plotViewportBorders();
    plotStyles = s.plotPlotStyles();
    showStyles = s.showPlotStyles();
    centered = s.plotCentered();
    hidden = s.plotHidden();
    standard = s.useStandardScale();
    scaleLw = s.scaleLineweights();
    printLw = s.printLineweights();
    viewportsFirst = s.drawViewportsFirst();
    model = s.modelType();
  }
  // Compares every member, arrays element by element and doubles exactly. A new field must also be
  // filled in the constructor above, or it would hold its initial value in each snapshot and never
  // show a difference.
  bool operator==(const Snapshot&) const = default;
};

//! Every field away from its default; negative margins, a zero paper and numbers outside any
//! known setting included.
void setAll(PS& s) {
  EXPECT_EQ(s.setPlotSettingsName(u"Setup A"), Kcad::eOk);
  EXPECT_EQ(s.setPlotCfgName(u"plotter.cfg"), Kcad::eOk);
  EXPECT_EQ(s.setPlotPaperMargins(-1.5, -2.5, 3.5, 4.5), Kcad::eOk);
  EXPECT_EQ(s.setPlotPaperSize(0.0, 0.0), Kcad::eOk);
  EXPECT_EQ(s.setCanonicalMediaName(u"A4"), Kcad::eOk);
  EXPECT_EQ(s.setPlotOrigin(-7.25, 8.5), Kcad::eOk);
  EXPECT_EQ(s.setPlotPaperUnits(PS::PlotPaperUnits(-7)), Kcad::eOk);
  EXPECT_EQ(s.setPlotViewportBorders(true), Kcad::eOk);
  EXPECT_EQ(s.setPlotPlotStyles(true), Kcad::eOk);
  EXPECT_EQ(s.setShowPlotStyles(true), Kcad::eOk);
  EXPECT_EQ(s.setPlotRotation(PS::PlotRotation(9)), Kcad::eOk);
  // This setter answers with a bool where its neighbours return a status.
  EXPECT_TRUE(s.setPlotCentered(true));
  EXPECT_EQ(s.setPlotHidden(true), Kcad::eOk);
  // 31000 and -32000 still fit a signed 16-bit integer, the form in which the damaged-record test
  // rewrites items that are neither text, double nor point.
  EXPECT_EQ(s.setShadePlot(PS::ShadePlotType(31000)), Kcad::eOk);
  EXPECT_EQ(s.setShadePlotResLevel(PS::ShadePlotResLevel(-32000)), Kcad::eOk);
  EXPECT_EQ(s.setShadePlotCustomDPI(-300), Kcad::eOk);
  EXPECT_EQ(s.setPlotType(PS::PlotType(77)), Kcad::eOk);
  EXPECT_EQ(s.setPlotWindowArea(10, 20, -30, -40), Kcad::eOk);
  EXPECT_EQ(s.setPlotViewName(u"North"), Kcad::eOk);
  // Switched off, unlike the other switches here, because a new page setup has it on.
  EXPECT_EQ(s.setUseStandardScale(false), Kcad::eOk);
  EXPECT_EQ(s.setCustomPrintScale(1.0, 48.0), Kcad::eOk);
  EXPECT_EQ(s.setCurrentStyleSheet(u"mono.ctb"), Kcad::eOk);
  EXPECT_EQ(s.setStdScaleType(PS::StdScaleType(123)), Kcad::eOk);
  EXPECT_EQ(s.setStdScale(-0.5), Kcad::eOk);
  EXPECT_EQ(s.setScaleLineweights(true), Kcad::eOk);
  EXPECT_EQ(s.setPrintLineweights(true), Kcad::eOk);
  EXPECT_EQ(s.setDrawViewportsFirst(true), Kcad::eOk);
  EXPECT_EQ(s.setModelType(true), Kcad::eOk);
}

class PlotSettingsTest : public ObjectLayerTest {
 protected:
  static void SetUpTestSuite() { ObjectLayerTest::SetUpTestSuite(); }
};

TEST_F(PlotSettingsTest, NewObjectHoldsTheDefaults) {
  // A plain local object in no database; the getters work on it all the same.
  PS settings;
  const Snapshot s(settings);
  EXPECT_EQ(s.name, u"DefaultPlotSetting");
  EXPECT_EQ(s.cfg, u"DefaultPlotCfgName");
  EXPECT_EQ(s.media, u"DefaultCanonicalMediaName");
  EXPECT_EQ(s.view, u"DefaultPlotViewName");
  // Empty and not null, since text() would have returned its marker for null.
  EXPECT_EQ(s.styleSheet, u"");
  for (double m : s.margins) {
    EXPECT_EQ(m, 0.0);
  }
  EXPECT_EQ(s.paper[0], 1.0);
  EXPECT_EQ(s.paper[1], 1.0);
  EXPECT_EQ(s.origin[0], 0.0);
  EXPECT_EQ(s.origin[1], 0.0);
  EXPECT_EQ(s.window[0], 0.0);
  EXPECT_EQ(s.window[1], 0.0);
  EXPECT_EQ(s.window[2], 100.0);
  EXPECT_EQ(s.window[3], 100.0);
  EXPECT_EQ(s.custom[0], 0.0);
  EXPECT_EQ(s.custom[1], 0.0);
  EXPECT_EQ(s.stdScale, 1.0);
  EXPECT_TRUE(s.standard);
  EXPECT_EQ(s.units, 1);
  EXPECT_EQ(s.rotation + s.shade + s.resLevel + s.plotType + s.scaleType + s.dpi, 0);
  EXPECT_FALSE(s.viewportBorders || s.plotStyles || s.showStyles || s.centered || s.hidden || s.scaleLw || s.printLw ||
               s.viewportsFirst || s.model);
  EXPECT_EQ(std::u16string(settings.isA()->name()), u"KcDbPlotSettings");
  EXPECT_NE(KcDbPlotSettings::cast(&settings), nullptr);
}

TEST_F(PlotSettingsTest, SettersStoreWhatTheyAreGiven) {
  PS settings;
  setAll(settings);
  const Snapshot s(settings);
  EXPECT_EQ(s.name, u"Setup A");
  EXPECT_EQ(s.cfg, u"plotter.cfg");
  EXPECT_EQ(s.media, u"A4");
  EXPECT_EQ(s.view, u"North");
  EXPECT_EQ(s.styleSheet, u"mono.ctb");
  EXPECT_EQ(s.margins[0], -1.5);
  EXPECT_EQ(s.margins[3], 4.5);
  EXPECT_EQ(s.paper[0], 0.0);
  EXPECT_EQ(s.paper[1], 0.0);
  EXPECT_EQ(s.origin[0], -7.25);
  EXPECT_EQ(s.window[2], -30.0);
  EXPECT_EQ(s.window[3], -40.0);
  EXPECT_EQ(s.custom[1], 48.0);
  EXPECT_EQ(s.stdScale, -0.5);
  EXPECT_EQ(s.units, -7);
  EXPECT_EQ(s.rotation, 9);
  EXPECT_EQ(s.shade, 31000);
  EXPECT_EQ(s.resLevel, -32000);
  EXPECT_EQ(s.plotType, 77);
  EXPECT_EQ(s.scaleType, 123);
  EXPECT_EQ(s.dpi, -300);
  EXPECT_FALSE(s.standard);
  EXPECT_TRUE(s.viewportBorders && s.plotStyles && s.showStyles && s.centered && s.hidden && s.scaleLw && s.printLw &&
              s.viewportsFirst && s.model);
  // The result reports success, not the new state: it is true for switching off as well.
  EXPECT_TRUE(settings.setPlotCentered(false));
  EXPECT_FALSE(settings.plotCentered());

  // The copy of the name outlives a change of the name; a null name reads as empty.
  XCHAR* copy = nullptr;
  // A non-const pointer selects the getter that allocates a copy. The caller owns that copy and
  // releases it with kcutDelString.
  ASSERT_EQ(settings.getPlotSettingsName(copy), Kcad::eOk);
  EXPECT_EQ(settings.setPlotSettingsName(u"Setup B"), Kcad::eOk);
  EXPECT_EQ(text(copy), u"Setup A");
  Kv::kcutDelString(copy);
  EXPECT_EQ(settings.setPlotViewName(nullptr), Kcad::eOk);
  const XCHAR* view = nullptr;
  settings.getPlotViewName(view);
  EXPECT_EQ(text(view), u"");

  // Page setups never join a dictionary of their own.
  KcDbDatabase database(false);
  // A real database and a null one are refused with the same status, so the argument makes no
  // difference to the result.
  EXPECT_EQ(settings.addToPlotSettingsDict(&database), Kcad::eInvalidInput);
  EXPECT_EQ(settings.addToPlotSettingsDict(nullptr), Kcad::eInvalidInput);
}

TEST_F(PlotSettingsTest, SettersNeedWriteModeAndMarkTheObjectModified) {
  auto* settings = new PS();
  const KcDbObjectId id = addClosed(settings);
  EXPECT_EQ(settings->plotPaperUnits(), 1);  // reading a closed object is allowed
  EXPECT_THROW(settings->setPlotPaperUnits(PS::PlotPaperUnits(0)), std::logic_error);
  EXPECT_THROW(settings->setPlotSettingsName(u"X"), std::logic_error);
  // Throws although the call would return eInvalidInput on a writable object, so the write check
  // comes before the refusal.
  EXPECT_THROW(settings->addToPlotSettingsDict(nullptr), std::logic_error);
  EXPECT_EQ(settings->plotPaperUnits(), 1);
  const XCHAR* name = nullptr;
  settings->getPlotSettingsName(name);
  EXPECT_EQ(text(name), u"DefaultPlotSetting");
  // The refused setters stored nothing and left no mark on the stub either.
  EXPECT_FALSE(KvIdList::hasStubFlags(id, KvIdStub::kModified));

  KcDbObject* object = nullptr;
  ASSERT_EQ(KvIdList::openObject(id, object, KcDb::kForWrite, false), Kcad::eOk);
  // The call goes through settings, which points to the same object that was just opened through
  // its id.
  EXPECT_EQ(settings->setStdScale(2.0), Kcad::eOk);
  EXPECT_TRUE(KvIdList::hasStubFlags(id, KvIdStub::kModified));
  object->close();
  double scale = 0;
  settings->getStdScale(scale);
  EXPECT_EQ(scale, 2.0);
}

TEST_F(PlotSettingsTest, RecordRoundTrip) {
  PS source;
  setAll(source);
  KcDbDwgCopyFiler filer;
  ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
  EXPECT_EQ(filer.tell(), 1 + 34);  // erased flag, then the page setup's items

  // The items in their order: first, a middle and the last ones.
  filer.seek(1, 0);
  const XCHAR* t = nullptr;
  filer.readString(t);
  EXPECT_EQ(text(t), u"Setup A");
  // Positions are written as 1 + n, with n the index within the page setup's own 34 items; this is
  // the eleventh of them. The seeks count from the start of the record, so the reads before them
  // do not matter.
  filer.seek(1 + 10, 0);
  int units = 0;
  filer.readInt(&units);
  EXPECT_EQ(units, -7);
  filer.seek(1 + 19, 0);
  std::int16_t dpi = 0;
  filer.readInt16(&dpi);
  EXPECT_EQ(dpi, -300);
  filer.seek(1 + 29, 0);
  double scale = 0;
  filer.readDouble(&scale);
  EXPECT_EQ(scale, -0.5);

  filer.seek(0, 0);
  PS copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  EXPECT_TRUE(Snapshot(copy) == Snapshot(source));
  // Reading ends exactly where writing did, at 35, so dwgIn takes as many items as dwgOut files.
  EXPECT_EQ(filer.tell(), 1 + 34);

  // Defaults go through unchanged as well.
  PS defaults;
  KcDbDwgCopyFiler second;
  ASSERT_EQ(defaults.dwgOut(&second), Kcad::eOk);
  second.seek(0, 0);
  // The copy still holds the values of setAll, so every default has to be read from the record and
  // written over another value, the empty style sheet included.
  ASSERT_EQ(copy.dwgIn(&second), Kcad::eOk);
  EXPECT_TRUE(Snapshot(copy) == Snapshot(defaults));
}

TEST_F(PlotSettingsTest, NullTextItemsKeepTheTexts) {
  PS source;
  setAll(source);
  KcDbDwgCopyFiler filer;
  ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
  // Empty out the text of each string item of the record.
  filer.seek(0, 0);
  int texts = 0;
  // peekItem gives the item at the current position without moving on, and null behind the last
  // one, which ends the loop. The seek at the bottom does the stepping, one item forward from the
  // current position.
  while (const resbuf* item = filer.imp()->peekItem()) {
    if (item->restype == KcDbDwgFilerImp::kItemString) {
      resbuf* editable = const_cast<resbuf*>(item);
      // The text belongs to the item, so it is freed before the pointer is nulled; otherwise it
      // would leak.
      Kv::kcutDelString(editable->resval.rstring);
      editable->resval.rstring = nullptr;
      ++texts;
    }
    filer.seek(1, 1);
  }
  // The name, the configuration, the media, the view and the style sheet; a different count would
  // mean that the expectation below covers the wrong fields.
  EXPECT_EQ(texts, 5);
  filer.seek(0, 0);

  PS copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  // The numbers and switches must come from the record, while the five texts stay as a new object
  // has them, because the copy was new when it read the null items.
  Snapshot expected(source);
  // The braces matter: with round brackets this line would declare a function. The temporary page
  // setup is gone after this line, but the snapshot has copied its texts.
  const Snapshot defaults{PS()};
  expected.name = defaults.name;
  expected.cfg = defaults.cfg;
  expected.media = defaults.media;
  expected.view = defaults.view;
  expected.styleSheet = defaults.styleSheet;
  EXPECT_TRUE(Snapshot(copy) == expected);
}

TEST_F(PlotSettingsTest, ShortOrDamagedRecordsNeverFail) {
  struct Case {
    const char* what;
    // Counts the erased flag too, hence the 1 + n in the table below.
    int keep;         // items of the full record kept; the rest is cut off
    bool wrongTypes;  // every item after the erased flag turned into an unrelated kind
  };
  const Case cases[] = {
      {"object part only", 1, false},
      {"cut after the margins", 1 + 6, false},
      {"cut before the last switch", 1 + 33, false},
      {"unrelated items", 1 + 34, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PS source;
    setAll(source);
    KcDbDwgCopyFiler full;
    ASSERT_EQ(source.dwgOut(&full), Kcad::eOk);
    full.seek(0, 0);

    // Rebuild the record item by item from its chain.
    KcDbDwgCopyFiler damaged;
    // The filer was rewound, so this is the first item; the loop then follows the chain itself and
    // leaves the filer's position alone.
    const resbuf* item = full.imp()->peekItem();
    for (int i = 0; i < c.keep && item; ++i, item = item->rbnext) {
      if (i == 0) {
        // The flag is kept in all four cases, so the object part reads normally and the damage
        // falls on the page setup's items alone.
        bool erased = item->resval.rint != 0;
        damaged.writeBool(erased);
      } else if (c.wrongTypes) {
        // None of the page setup's items is written in this form by the other branches, so no
        // reader finds the kind it asks for.
        damaged.writeUInt32(0xFFFFFFFFu);
      } else if (item->restype == KcDbDwgFilerImp::kItemString) {
        damaged.writeString(item->resval.rstring);
      } else if (item->restype == KcDbDwgFilerImp::kItemDouble) {
        damaged.writeDouble(item->resval.rreal);
      } else if (item->restype == KcDbDwgFilerImp::kItemPoint) {
        damaged.writePoint2d(KcGePoint2d(item->resval.rpoint[0], item->resval.rpoint[1]));
      } else {
        // Switches and whole numbers end up here.
        damaged.writeInt16(item->resval.rint);
      }
    }
    damaged.seek(0, 0);

    PS copy;
    // Filled with values away from the defaults first. On a new object a text that was kept would
    // look like a default, and a switch that was cleared like one never touched.
    setAll(copy);
    ASSERT_EQ(copy.dwgIn(&damaged), Kcad::eOk);
    const Snapshot s(copy);
    // Texts a record lacks keep their values; switches are cleared; numbers read as zero.
    EXPECT_EQ(s.name, u"Setup A");
    EXPECT_EQ(s.styleSheet, u"mono.ctb");
    // The model switch is the last item, at position 34. The three short records end before it and
    // the fourth holds an unrelated item there, so it is cleared in each case although the copy
    // had it set.
    EXPECT_FALSE(s.model);
    // The last margin sits at position 6, so at least 7 items are needed. The record cut after the
    // margins keeps exactly 1 + 6 = 7 and reads 4.5; the one with the object part alone reads 0.
    const bool hasMargins = !c.wrongTypes && c.keep > 6;
    EXPECT_EQ(s.margins[3], hasMargins ? 4.5 : 0.0);
    // The scale sits at position 30, as in the round trip. A record of 1 + 33 = 34 items has it
    // and gives -0.5; one of 7 items does not.
    const bool hasScale = !c.wrongTypes && c.keep > 30;
    EXPECT_EQ(s.stdScale, hasScale ? -0.5 : 0.0);
    EXPECT_EQ(s.scaleLw, hasScale);
    // The units come at position 11, between the two cuts at 7 and 34 items, so the condition for
    // the scale holds for them as well.
    EXPECT_EQ(s.units, hasScale ? -7 : 0);
  }
}

}  // namespace
}  // namespace obtest
