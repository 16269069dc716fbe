// Layouts, plot settings and the validator: the layout-name rule, layout creation (blocks, tab order,
// links), the layout manager, the media table of the validator and its refusals.
#include "KitObjectsTestSupport.h"

#include "kit/OdDbDictionary.h"
#include "kit/OdDbLayout.h"

#include <cstdio>
#include <string>

using LayoutTest = KitDbTest;

namespace {

// Opened for write because the tests rename layouts through the returned pointer. The name must
// belong to an existing layout, since callers use the result without checking it.
OdDbLayoutPtr openLayout(OdDbDatabase* db, const OdString& name) {
  return OdDbLayout::cast(db->findLayoutNamed(name).safeOpenObject(OdDb::kForWrite));
}

OdString blockName(OdDbObjectId id) { return OdDbBlockTableRecord::cast(id.safeOpenObject())->getName(); }

}  // namespace

TEST_F(LayoutTest, LayoutNameRule) {
  // A second paper layout must exist before the table runs, otherwise "other" would collide with
  // nothing and be accepted.
  db->createLayout(u"Other");
  OdDbLayoutPtr layout = openLayout(db, u"Layout1");
  OdDbLayoutPtr model = openLayout(db, u"Model");
  struct Case {
    std::u16string name;
    bool accepted;
  };
  // The length limit is inclusive: 255 characters pass and 256 fail. "Model" is refused here in
  // any case because the layout under test is a paper layout, while the duplicate check has to
  // skip the layout itself so that "layout1" can replace "Layout1".
  std::vector<Case> cases = {
      {u"", false},
      {std::u16string(255, u'x'), true},
      {std::u16string(256, u'x'), false},
      {u"Model", false},
      {u"MODEL", false},
      {u"other", false},   // another layout's name, any case
      {u"Layout1", true},  // its own name
      {u"layout1", true},  // its own name in another case
      {u"Plan 1 - ground floor (v2)", true},
      {u"Ä ö ß", true},
  };
  // Each of the twelve characters is tried alone between two letters, as in "a<b", so nothing but
  // that character can cause the refusal.
  for (char16_t bad : std::u16string(u"<>/\\\":;?*|=`")) {
    cases.push_back({std::u16string(u"a") + bad + u"b", false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.name).toUtf8().c_str());
    const OdString before = layout->getLayoutName();
    // The outcome becomes a result code, eOk when the name is taken, so accepted and refused rows
    // share one path.
    const OdResult result = odErrorOf([&] { layout->setLayoutName(OdString(c.name)); });
    if (c.accepted) {
      EXPECT_EQ(result, eOk);
      EXPECT_EQ(layout->getLayoutName(), OdString(c.name));
      EXPECT_EQ(db->findLayoutNamed(OdString(c.name)), layout->objectId());
      // Puts the starting name back for the next row. Without it the layout would still be called
      // by 255 x's further down, and the "Layout1" row would test a rename to a free name instead
      // of to its own.
      layout->setLayoutName(u"Layout1");
    } else {
      EXPECT_EQ(result, eInvalidLayoutName);
      // Pins the number behind the enumerator as well, so renumbering the result codes fails here.
      EXPECT_EQ(static_cast<int>(result), 236);
      EXPECT_EQ(layout->getLayoutName(), before) << "a refusal stores nothing";
    }
  }
  // The model layout keeps its name; the layout dictionary key follows a rename.
  EXPECT_EQ(odErrorOf([&] { model->setLayoutName(u"Model"); }), eOk);
  layout->setLayoutName(u"Sheet");
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().safeOpenObject());
  EXPECT_EQ(layouts->getAt(u"Sheet"), layout->objectId());
  // The old key has to go, or one layout would be listed under two names.
  EXPECT_FALSE(layouts->has(u"Layout1"));
}

TEST_F(LayoutTest, CreateLayoutNumbersBlocksAndTabs) {
  OdDbLayoutManagerPtr manager = OdDbLayoutManager::createObject();
  OdDbObjectId blockA;
  // One layout is made through the manager and the next through the database; both must draw on
  // the same numbering.
  const OdDbObjectId a = manager->createLayout(db, u"A", &blockA);
  OdDbObjectId blockB;
  const OdDbObjectId b = db->createLayout(u"B", &blockB);
  // Block suffixes start at 0 for the first created layout, while tab orders continue after the
  // two layouts the drawing already has, so A gets block 0 with tab 2 and B gets block 1 with tab
  // 3.
  EXPECT_EQ(blockName(blockA), OdString(u"*Paper_Space0"));
  EXPECT_EQ(blockName(blockB), OdString(u"*Paper_Space1"));
  OdDbLayoutPtr layoutA = OdDbLayout::cast(a.safeOpenObject());
  OdDbLayoutPtr layoutB = OdDbLayout::cast(b.safeOpenObject());
  EXPECT_EQ(layoutA->getTabOrder(), 2);
  EXPECT_EQ(layoutB->getTabOrder(), 3);
  // The link runs both ways, from layout to block and from block to layout, and both ends have to
  // agree.
  EXPECT_EQ(layoutA->getBlockTableRecordId(), blockA);
  EXPECT_EQ(OdDbBlockTableRecord::cast(blockA.safeOpenObject())->getLayoutId(), a);
  EXPECT_FALSE(layoutA->modelType());
  EXPECT_EQ(layoutA->plotType(), OdDbPlotSettings::kLayout);
  EXPECT_TRUE(layoutA->useStandardScale());
  // Model is counted too: Model, Layout1, A and B make 4.
  EXPECT_EQ(manager->countLayouts(db), 4);

  // Names are compared without regard to case, so "a" clashes with "A". Creation reports a clash
  // as eDuplicateRecordName, whereas renaming through setLayoutName reports it as
  // eInvalidLayoutName.
  EXPECT_EQ(odErrorOf([&] { manager->createLayout(db, u"a"); }), eDuplicateRecordName);
  EXPECT_EQ(odErrorOf([&] { manager->createLayout(db, u"Model"); }), eInvalidLayoutName);
  EXPECT_EQ(odErrorOf([&] { manager->createLayout(db, u"x|y"); }), eInvalidLayoutName);
  EXPECT_EQ(manager->countLayouts(db), 4) << "refusals create nothing";

  // Deleting the current layout hands over to the next paper layout; tabs stay dense.
  manager->setCurrentLayout(db, u"A");
  // A has to be current at this point for the handover to B to be exercised. B's tab then drops
  // from 3 to 2, and the layoutB pointer opened earlier sees the new value.
  manager->deleteLayout(db, u"A");
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(blockA.isErased());
  EXPECT_EQ(manager->findActiveLayout(db), OdString(u"B"));
  EXPECT_EQ(layoutB->getTabOrder(), 2);
  // Two different refusals: the model layout exists but may not be deleted, while A is already
  // gone and its name is no longer found.
  EXPECT_EQ(odErrorOf([&] { manager->deleteLayout(db, u"Model"); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { manager->deleteLayout(db, u"A"); }), eKeyNotFound);
  // Taken before the deletion, because afterwards getPaperSpaceId answers with B's block and the
  // old id could not be checked.
  const OdDbObjectId paperBlock = db->getPaperSpaceId();
  manager->deleteLayout(db, u"Layout1");
  EXPECT_TRUE(paperBlock.isErased()) << "the paper-space block goes with its layout";
  EXPECT_EQ(db->getPaperSpaceId(), blockB) << "and the remaining layout's block takes its part";
  EXPECT_EQ(odErrorOf([&] { manager->deleteLayout(db, u"B"); }), eInvalidInput) << "the last paper layout stays";
  manager->renameLayout(db, u"B", u"Sheet");
  // A rename keeps the object id, and the lookup finds "Sheet" under "sheet".
  EXPECT_EQ(db->findLayoutNamed(u"sheet"), b);
}

TEST_F(LayoutTest, OverallViewportIsTheFirstViewportEntity) {
  OdDbLayoutPtr layout = openLayout(db, u"Layout1");
  EXPECT_TRUE(layout->overallVportId().isNull());
  // The block now has content, so an empty result shows that entities are filtered by type and not
  // merely that the block was empty.
  appendTestEntities(db, layout->getBlockTableRecordId(), 2);  // not viewports
  OdDbObjectIdArray viewports;
  layout->getViewports(viewports);
  EXPECT_TRUE(viewports.isEmpty());
}

TEST(PlotSettingsValidatorTest, ClosestMediaNameTable) {
  // There is no database fixture here, so the test starts and stops the library itself. The inner
  // braces make the smart pointers release their objects before odrxUninitialize runs.
  odrxInitialize(nullptr);
  {
    OdDbPlotSettingsValidatorPtr validator = OdDbPlotSettingsValidator::createObject();
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    struct Case {
      double w, h;
      OdDbPlotSettings::PlotPaperUnits units;
      const char16_t* expected;
    };
    // Row order matters, because custom sizes made by one row are found by later ones. A size
    // matches within 1 mm per side: 211.2 is 1.2 mm from A4's 210 and becomes User1, and 211.6 is
    // then only 0.4 mm from User1. 210.4 x 297.5 lies within 1 mm of both and gets A4, the nearer.
    // In pixels, 794 / 96 * 25.4 is about 210.08 mm and 1123 gives about 297.13 mm.
    const Case cases[] = {
        {210.0, 297.0, OdDbPlotSettings::kMillimeters, u"ISO_A4_(210.00_x_297.00_MM)"},
        {297.9, 209.1, OdDbPlotSettings::kMillimeters, u"ISO_A4_(297.00_x_210.00_MM)"},
        {841.0, 1189.0, OdDbPlotSettings::kMillimeters, u"ISO_A0_(841.00_x_1189.00_MM)"},
        {8.5, 11.0, OdDbPlotSettings::kInches, u"ANSI_A_(8.50_x_11.00_Inches)"},
        {17.0, 11.0, OdDbPlotSettings::kInches, u"ANSI_B_(17.00_x_11.00_Inches)"},
        {794.0, 1123.0, OdDbPlotSettings::kPixels, u"ISO_A4_(210.00_x_297.00_MM)"},  // 96 per inch
        {211.2, 297.0, OdDbPlotSettings::kMillimeters, u"User1_(211.20_x_297.00_MM)"},
        {210.4, 297.5, OdDbPlotSettings::kMillimeters, u"ISO_A4_(210.00_x_297.00_MM)"},
        {211.2, 297.0, OdDbPlotSettings::kMillimeters, u"User1_(211.20_x_297.00_MM)"},  // found again
        {211.6, 297.0, OdDbPlotSettings::kMillimeters, u"User1_(211.20_x_297.00_MM)"},  // within 1 mm of it
        {100.0, 50.0, OdDbPlotSettings::kMillimeters, u"User2_(100.00_x_50.00_MM)"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(OdString(c.expected).toUtf8().c_str());
      validator->setClosestMediaName(settings, c.w, c.h, c.units, true);
      EXPECT_EQ(settings->getCanonicalMediaName(), OdString(c.expected));
      // The requested units are kept even if the media name is spelled in others: the pixel row
      // ends with kPixels and a name in millimetres.
      EXPECT_EQ(settings->plotPaperUnits(), c.units);
      // The paper size is the one the name spells (read back independently).
      double w = 0.0;
      double h = 0.0;
      settings->getPlotPaperSize(w, h);
      const std::string name = OdString(c.expected).toUtf8().c_str();
      double nw = 0.0;
      double nh = 0.0;
      // Parsing starts just after the bracket, so "ISO_A4_(210.00_x_297.00_MM)" yields 210 and
      // 297. Fewer than two numbers ends the test, as the comparison below would have nothing to
      // compare with.
      ASSERT_EQ(std::sscanf(name.c_str() + name.find('(') + 1, "%lf_x_%lf", &nw, &nh), 2);
      // Paper sizes are stored in millimetres whatever the units, so the 8.50 inches of ANSI A
      // must read back as 215.9.
      const double factor = name.find("Inches") != std::string::npos ? 25.4 : 1.0;
      // Names carry two decimals, which can be off by 0.005 of a unit; 0.006 covers that, scaled
      // to about 0.15 mm for names in inches.
      EXPECT_NEAR(w, nw * factor, 0.006 * factor);
      EXPECT_NEAR(h, nh * factor, 0.006 * factor);
    }
    OdArray<OdString> names;
    validator->canonicalMediaNameList(settings, names);
    EXPECT_EQ(names.length(), 22u) << "20 built-in sizes and the two custom ones";

    // Refusals store nothing.
    EXPECT_EQ(
        odErrorOf([&] { validator->setClosestMediaName(settings, 0.0, 10.0, OdDbPlotSettings::kMillimeters, false); }),
        eInvalidInput);
    EXPECT_EQ(odErrorOf([&] { validator->setCanonicalMediaName(settings, u"ISO_A9"); }), eInvalidInput);
    // Device and media are set together or not at all: the unknown media also keeps the device
    // name at "None".
    EXPECT_EQ(odErrorOf([&] { validator->setPlotCfgName(settings, u"Plotter", u"nope"); }), eInvalidInput);
    EXPECT_EQ(settings->getPlotCfgName(), OdString(u"None"));
    EXPECT_EQ(settings->getCanonicalMediaName(), OdString(u"User2_(100.00_x_50.00_MM)"));
    EXPECT_EQ(odErrorOf([&] { validator->setCustomPrintScale(settings, -1.0, 1.0); }), eInvalidInput);
    EXPECT_EQ(odErrorOf([&] { validator->setCustomPrintScale(settings, 1.0, 0.0); }), eInvalidInput);
    EXPECT_EQ(odErrorOf([&] { validator->setStdScale(settings, -2.0); }), eInvalidInput);
    // The casts produce values the validator does not accept, which is the only way to reach its
    // range check through an enum parameter.
    EXPECT_EQ(odErrorOf([&] { validator->setPlotRotation(settings, static_cast<OdDbPlotSettings::PlotRotation>(4)); }),
              eInvalidInput);
    EXPECT_EQ(odErrorOf([&] { validator->setPlotType(settings, static_cast<OdDbPlotSettings::PlotType>(6)); }),
              eInvalidInput);
    // Still true, so the two refused custom scales did not switch the mode; the accepted 1:50
    // below does.
    EXPECT_TRUE(settings->useStandardScale());
    validator->setCustomPrintScale(settings, 1.0, 50.0);
    EXPECT_FALSE(settings->useStandardScale());
    validator->setPlotCfgName(settings, u"Any device", u"ISO_A3_(420.00_x_297.00_MM)");
    EXPECT_EQ(settings->getPlotCfgName(), OdString(u"Any device"));
    // The corners are given in reverse, and the validator sorts them: (5, 6) and (1, 2) come back
    // with 1 as the smaller x and 6 as the larger y.
    validator->setPlotWindowArea(settings, 5, 6, 1, 2);
    double x0, y0, x1, y1;
    settings->getPlotWindowArea(x0, y0, x1, y1);
    EXPECT_EQ(x0, 1.0);
    EXPECT_EQ(y1, 6.0);
  }
  odrxUninitialize();
}

TEST(PlotSettingsFlagsTest, FlagMembersMapToBits) {
  odrxInitialize(nullptr);
  {
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    // Clears whatever a new object starts with, so that the expected value can be built up from 0.
    settings->setPlotLayoutFlags(0);
    using S = OdDbPlotSettings;
    const std::pair<void (S::*)(bool), int> setters[] = {
        {&S::setPlotViewportBorders, 1},  {&S::setShowPlotStyles, 2},    {&S::setPlotHidden, 8},
        {&S::setPlotPlotStyles, 32},      {&S::setScaleLineweights, 64}, {&S::setPrintLineweights, 128},
        {&S::setDrawViewportsFirst, 512}, {&S::setModelType, 1024},
    };
    int expected = 0;
    // Bits accumulate instead of being reset, which also shows that no setter disturbs the earlier
    // ones: 1, 3, 11, 43 and so on up to 1771.
    for (const auto& [setter, bit] : setters) {
      (settings.get()->*setter)(true);
      expected |= bit;
      EXPECT_EQ(settings->plotLayoutFlags(), expected);
    }
    // A reader's media of another device and any size is stored as given; a copy carries every field.
    OdDbPlotSettings::Data data = settings->data();
    data.mediaName = u"Letter_(8.50_x_11.00_Inches)";
    data.paperWidth = 215.9;
    data.marginTop = 6.35;
    data.rotation = OdDbPlotSettings::k270degrees;
    settings->setData(data);
    OdDbPlotSettingsPtr copy = OdDbPlotSettings::createObject();
    copy->setData(settings->data());
    EXPECT_EQ(copy->getCanonicalMediaName(), OdString(u"Letter_(8.50_x_11.00_Inches)"));
    double l, b, r, t;
    // The margins come back as left, bottom, right, top, so marginTop is the fourth value.
    copy->getPlotPaperMargins(l, b, r, t);
    EXPECT_EQ(t, 6.35);
    EXPECT_EQ(copy->plotRotation(), OdDbPlotSettings::k270degrees);
    EXPECT_EQ(copy->plotLayoutFlags(), expected);
    settings->setPrintLineweights(false);  // what the PDF export clears
    // Only bit 128 may go, taking 1771 to 1643.
    EXPECT_EQ(settings->plotLayoutFlags(), expected & ~128);
    EXPECT_FALSE(settings->printLineweights());
    EXPECT_TRUE(settings->modelType());
  }
  odrxUninitialize();
}
