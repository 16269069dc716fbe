// The DWF import and the DWF and PDF exports through the kit's modules: the bridge's own modules (a DWF
// exporter and importer and a PDF exporter) answer unless another module replaces them; with the
// recording modules of the kit's test support, what the bridge hands them (settings, layouts, pages,
// flags) and what it makes of their answers.
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvDwfImport.h"
#include "dwgbridge/KvExports.h"
#include "dwgbridge/KvReadOpt.h"
#include "dwgbridge/KvWriteOpt.h"
#include "dwgbridge/export/KvPdfExporter.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbLine.h"

#include "kit/OdCmColor.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLine.h"
#include "kit/testing/KitFakeExportModules.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using bridgetest::entitiesOf;

using Property = FakeExportModules::PropertyValue;

// Hands out the one shared recorder. A test sets the answers it wants on it before a call and
// reads the recorded calls afterwards, so a value such as importError holds for later calls too
// until it is changed or the modules' scope ends.
FakeExportModules& fakes() { return FakeExportModules::get(); }

class BridgeExportModules : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the name is made here, no file. The importer test counts on that for its "no such file"
    // case, and a test that needs the file writes it itself.
    m_path = m_folder.file(u"plan.dwf");
    // The recording modules' scope leaves no module under their names: the bridge's own comes back.
    KvRegisterExportModules();
  }
  // The next test finds the bridge's modules again, whatever this one installed.
  void TearDown() override { KvRegisterExportModules(); }
  // Declared ahead of m_folder, so it cannot be initialised from it. SetUp fills it once both
  // members exist.
  CString m_path;
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvexportmodules")};
};

// Appends a line from the origin along the x axis. The length comes back as endPoint().x, so a
// test can recognise its own line after a conversion: 40.0 in, 40.0 out. The block has to be open
// for write before it takes the entity.
void addLine(const OdDbObjectId& blockId, double length) {
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(length, 0, 0));
  block->appendOdDbEntity(line);
}

// ---- DWF import ----

TEST_F(BridgeExportModules, TheBridgesImporterRefusesWhatIsNoDwfAndAForeignModuleIsNoImporter) {
  EXPECT_FALSE(CreateDwfImporter().isNull()) << "the bridge's own importer";
  EXPECT_TRUE(ImportDwfToOdDatabase(m_path, nullptr, nullptr).isNull()) << "no such file";
  // Now the file exists but holds nothing beyond the header text, so this refusal has to come from
  // reading the content and not from the check that the file is there.
  bridgetest::writeBytes(m_path, "(DWF V06.00)");
  EXPECT_TRUE(ImportDwfToOdDatabase(m_path, nullptr, nullptr).isNull()) << "a header without a package";
  auto db = std::make_unique<KcDbDatabase>(true, true);
  KvReadOpt reader;
  // The same file through the read driver: the null result becomes false plus the driver's own
  // message in m_error.
  EXPECT_FALSE(reader.ReadDwf(m_path.GetString(), db.get(), nullptr));
  EXPECT_EQ(reader.m_error, CString(u"导入dwf文件失败.."));

  // A module of another kind under the importer's name is no importer.
  fakes().installForeign(u"TD_Dwf7Import");
  EXPECT_TRUE(CreateDwfImporter().isNull());
  // No FakeExportModulesScope guards this test, so the foreign module is taken out by hand before
  // the bridge's own modules are registered again.
  fakes().uninstall();
  KvRegisterExportModules();
}

TEST_F(BridgeExportModules, TheImporterGetsTheFixedSettingsAndThePaletteFollowsTheBackground) {
  FakeExportModulesScope modules;
  EXPECT_TRUE(ImportDwfToOdDatabase(u"", nullptr, nullptr).isNull());
  // The counter shows that the empty path is turned away before a module is even asked for an
  // importer. A null result alone could also come from an import that failed.
  EXPECT_EQ(fakes().created, 0) << "an empty path loads no importer";

  struct Case {
    OdUInt32 background;
    const OdUInt32* palette;
  };
  // Only a background of exactly zero selects the dark palette. 0x000001 is black to the eye and
  // still gets the light one, which rules out a brightness threshold.
  const Case cases[] = {
      {0x000000, odcmDarkPalette()},
      {0xFFFFFF, odcmLightPalette()},
      {0x203040, odcmLightPalette()},
      {0x000001, odcmLightPalette()},
  };
  for (const Case& c : cases) {
    fakes().importBackground = c.background;
    const OdUInt32* palette = nullptr;
    // A start value that no case uses, so an import that leaves the output untouched cannot pass.
    // The null palette above serves the same end.
    unsigned long background = 12345;
    OdDbDatabasePtr db = ImportDwfToOdDatabase(m_path, &palette, &background);
    ASSERT_FALSE(db.isNull());
    // Compares addresses, not colours: the caller must receive the kit's own table and not a copy
    // of it.
    EXPECT_EQ(palette, c.palette) << c.background;
    EXPECT_EQ(background, c.background);
  }
  // back() on an empty vector is undefined, hence an assertion that stops the test here.
  ASSERT_FALSE(fakes().importCalls.empty());
  const FakeExportModules::ImportCall& call = fakes().importCalls.back();
  // The eight properties are the ones checked below. The count catches a ninth that no line here
  // would notice.
  EXPECT_EQ(call.size(), 8u);
  EXPECT_EQ(call.at(u"DwfPath"), Property(std::u16string(KvBridgePaths::KitPath(m_path).c_str())))
      << "the path as the kit opens files";
  // A Property is a variant, so both the type held and the value must match. That is why the
  // numbers below are spelled as a double, 297.0, or as OdInt32{-1}: another numeric type would
  // compare unequal.
  EXPECT_EQ(call.at(u"Password"), Property(std::u16string()));
  EXPECT_EQ(call.at(u"PaperWidth"), Property(297.0));
  EXPECT_EQ(call.at(u"PaperHeight"), Property(210.0));
  EXPECT_EQ(call.at(u"LayoutNumber"), Property(OdInt32{-1}));
  EXPECT_EQ(call.at(u"ImportW3d"), Property(true));
  EXPECT_EQ(call.at(u"PreserveColorIndices"), Property(false));
  // std::get throws when the variant holds another type, so the type is asserted first.
  ASSERT_TRUE(std::holds_alternative<const OdRxObject*>(call.at(u"Database")));
  EXPECT_NE(std::get<const OdRxObject*>(call.at(u"Database")), nullptr);

  fakes().importError = eInvalidInput;
  EXPECT_TRUE(ImportDwfToOdDatabase(m_path, nullptr, nullptr).isNull()) << "a failing import gives no database";
}

TEST_F(BridgeExportModules, AnImportedDwfIsCarriedIntoTheProgramDatabase) {
  FakeExportModulesScope modules;
  fakes().importBackground = 0xFFFFFF;
  // Runs in place of real DWF content and draws into the kit database that the importer fills. The
  // line must then survive the conversion into the program database.
  fakes().importContent = [](OdDbDatabase* db) { addLine(db->getModelSpaceId(), 40.0); };
  // The recording importer answers without a real package, but the read driver wants the file to
  // exist, as the missing-file check at the end shows.
  bridgetest::writeBytes(m_path, "(DWF V06.00)");
  auto db = std::make_unique<KcDbDatabase>(true, true);
  KvReadOpt reader;
  unsigned long background = 0;
  ASSERT_TRUE(reader.ReadDwf(m_path.GetString(), db.get(), &background)) << reader.m_error.ToUtf8().GetString();
  EXPECT_EQ(background, 0xFFFFFFu);
  const std::vector<KcDbObjectId> ids = entitiesOf(db->modelSpace());
  ASSERT_EQ(ids.size(), 1u);
  KcDbObjectPointer<KcDbLine> line(ids[0], KcDb::kForRead);
  ASSERT_EQ(line.openStatus(), Kcad::eOk);
  EXPECT_DOUBLE_EQ(line->endPoint().x, 40.0);

  KvReadOpt missing;
  EXPECT_FALSE(missing.ReadDwf(m_folder.file(u"none.dwf").GetString(), db.get(), nullptr));
  // The one call is from the successful read above. The count has not moved, so the driver stopped
  // at the missing file itself.
  EXPECT_EQ(fakes().importCalls.size(), 1u) << "a missing file is not handed to the importer";
}

// ---- DWF export ----

TEST_F(BridgeExportModules, TheBridgesDwfExporterNeedsTheDrawingBehindTheKitCopy) {
  OdDbDatabasePtr db = bridgetest::newKitDatabase();
  ExportDwf exporter;
  // A kit database no write driver made names no program drawing: the exporter's error, no file.
  EXPECT_FALSE(exporter.Export(db.get(), m_path));
  // The prefix is seven characters long. The rest of the wording is left open, except that the
  // next check rules out the plain "not supported" text.
  EXPECT_EQ(exporter.error().Left(7), CString(u"Error: "));
  EXPECT_NE(exporter.error(), CString(u"Error: DWF export is not supported"));
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(m_path)));
  EXPECT_FALSE(exporter.Export(nullptr, m_path));
  EXPECT_FALSE(exporter.Export(db.get(), CString()));
}

TEST_F(BridgeExportModules, ADwfExportIsOneBlackPageOfTheActiveLayoutWithoutLineweights) {
  FakeExportModulesScope modules;
  OdDbDatabasePtr db = bridgetest::newKitDatabase();
  ExportDwf exporter;
  EXPECT_FALSE(exporter.Export(db.get(), CString()));
  EXPECT_EQ(fakes().created, 0) << "an empty path loads no exporter";

  OdDbObjectId sheetBlock;
  db->createLayout(u"Sheet", &sheetBlock);
  // The page list expected below follows from this line: the export takes the current layout, so
  // "Sheet" is the single page and "Model" is absent.
  db->setCurrentLayout(u"Sheet");
  ASSERT_TRUE(exporter.Export(db.get(), m_path)) << exporter.error().ToUtf8().GetString();
  ASSERT_EQ(fakes().dwfCalls.size(), 1u);
  const FakeExportModules::DwfCall& call = fakes().dwfCalls[0];
  EXPECT_EQ(call.database, db.get());
  EXPECT_EQ(call.fileName, KvBridgePaths::KitPath(m_path));
  EXPECT_EQ(call.version, 600u);
  EXPECT_EQ(call.background, 0u);
  EXPECT_EQ(call.pageLayouts, std::vector<OdString>{OdString(u"Sheet")});
  EXPECT_EQ(call.xSize, 720000.0);
  EXPECT_EQ(call.ySize, 480000.0);
  EXPECT_EQ(call.format, 1);
  EXPECT_FALSE(call.firstSwitch);
  EXPECT_TRUE(call.secondSwitch);
  // Looked up again after the export, because the exporter prepares the layout inside the database
  // it was given: lineweights off and the plot area set to the extents. Those changes stay in the
  // kit copy after the call.
  OdDbLayoutPtr layout = db->findLayoutNamed(u"Sheet").safeOpenObject();
  EXPECT_FALSE(layout->printLineweights());
  EXPECT_EQ(layout->plotType(), OdDbPlotSettings::kExtents);
  OdDbLayoutPtr model = db->findLayoutNamed(u"Model").safeOpenObject();
  EXPECT_TRUE(model->printLineweights()) << "only the active layout is prepared";

  // From here the recording exporter fails. The same ExportDwf object has just succeeded, so its
  // error text must be set anew by this call.
  fakes().dwfError = eCantOpenFile;
  EXPECT_FALSE(exporter.Export(db.get(), m_path));
  EXPECT_EQ(exporter.error().Left(7), CString(u"Error: "));
  EXPECT_NE(exporter.error(), CString(u"Error: DWF export is not supported"));
}

TEST_F(BridgeExportModules, TheWriteDriverHandsItsKitCopyToTheDwfExporter) {
  FakeExportModulesScope modules;
  auto db = std::make_unique<KcDbDatabase>(true, true);
  KvWriteOpt writer;
  ASSERT_TRUE(writer.WriteDwf(db.get(), m_path.GetString())) << writer.m_error.ToUtf8().GetString();
  ASSERT_EQ(fakes().dwfCalls.size(), 1u);
  // The driver makes the kit copy itself and the test has no handle on it, so it can only check
  // that some database was passed.
  EXPECT_NE(fakes().dwfCalls[0].database, nullptr);
  EXPECT_EQ(fakes().dwfCalls[0].pageLayouts.size(), 1u);
}

// ---- PDF export ----

//! A kit drawing with the model layout, the default paper layout (empty), "Sheet A" (empty) and
//! "Sheet B" (one line).
OdDbDatabasePtr drawingWithSheets() {
  OdDbDatabasePtr db = bridgetest::newKitDatabase();
  OdDbObjectId blockA;
  OdDbObjectId blockB;
  db->createLayout(u"Sheet A", &blockA);
  db->createLayout(u"Sheet B", &blockB);
  // Only Sheet B and the model space receive a line. Sheet A and the default paper layout stay
  // empty, which is what the choice of drawn sheets depends on.
  addLine(blockB, 10.0);
  addLine(db->getModelSpaceId(), 5.0);
  return db;
}

// Sets the paper size alone. The other fields keep their defaults, so a comparison with a page
// built here also checks that the export left them alone.
PDFPageParams page(double width, double height) {
  PDFPageParams params;
  params.paperWidth = width;
  params.paperHeight = height;
  return params;
}

TEST_F(BridgeExportModules, APdfExportChoosesItsLayoutsAndPages) {
  OdDbDatabasePtr db = drawingWithSheets();
  ASSERT_FALSE(db->findLayoutNamed(u"Layout1").isNull()) << "the default contents hold one paper layout";
  const PDFPageParams standard = page(297.0, 210.0);  // the default page: the paper values swapped
  const std::vector<CString> listed = {u"Sheet B", u"No such sheet", u"Model", u"Sheet A"};
  const std::vector<CString> unknown = {u"No such sheet"};
  const std::vector<std::pair<int, int>> oneSize = {{420, 297}};
  // Sizes pair with the listed names by position, unknown names included. Sheet B at 0 gets 420 x
  // 297, the unknown name at 1 uses up 1 x 1, Model at 2 gets 594 x 420, and Sheet A at 3 has no
  // size left and falls back to the default page.
  const std::vector<std::pair<int, int>> threeSizes = {{420, 297}, {1, 1}, {594, 420}};
  struct Case {
    const char* what;
    std::int32_t selection;
    const std::vector<CString>* names;
    const std::vector<std::pair<int, int>>* sizes;
    std::vector<OdString> layouts;
    std::vector<PDFPageParams> pages;
  };
  // An explicit list keeps its own order and admits the empty Sheet A, while the automatic choice
  // skips empty sheets. When no listed name is found the layouts stay empty, yet one default page
  // is still given.
  const Case cases[] = {
      {"no selection: the model alone", 0, &listed, &oneSize, {u"Model"}, {standard}},
      {"selection without a list: the model, then drawn sheets",
       1,
       nullptr,
       nullptr,
       {u"Model", u"Sheet B"},
       {standard, standard}},
      {"a list with one size",
       1,
       &listed,
       &oneSize,
       {u"Sheet B", u"Model", u"Sheet A"},
       {page(420, 297), standard, standard}},
      {"sizes by the place in the list",
       1,
       &listed,
       &threeSizes,
       {u"Sheet B", u"Model", u"Sheet A"},
       {page(420, 297), page(594, 420), standard}},
      {"a list of unknown names: one default page", 1, &unknown, nullptr, {}, {standard}},
  };
  for (const Case& c : cases) {
    KvPdfExportSettings settings;
    settings.layouts = c.selection;
    PDFExportParams params;
    // Static and independent of any exporter, so this test needs no recording modules. Each case
    // starts with fresh params, since the results are read from them.
    ExportPdf::ChooseLayouts(settings, db.get(), c.names, c.sizes, params);
    EXPECT_EQ(std::vector<OdString>(params.layouts.begin(), params.layouts.end()), c.layouts) << c.what;
    EXPECT_EQ(std::vector<PDFPageParams>(params.pageParams.begin(), params.pageParams.end()), c.pages) << c.what;
  }
}

TEST_F(BridgeExportModules, PdfFlagsFollowTheSettingsRecord) {
  // Each switch with the flag it gives; the defaults give 2 + 4 + 128 + 2048.
  EXPECT_EQ(KvPdfExportSettings().exportFlags(), 2182u);
  struct Case {
    int index;  // into switches; -1: the hidden-line field
    OdUInt32 flag;
  };
  const Case cases[] = {
      {KvPdfExportSettings::kEmbedTrueType, 1},
      {KvPdfExportSettings::kSimpleGeometry, 8},
      {KvPdfExportSettings::kShxAsGeometry, 4},
      {KvPdfExportSettings::kZoomToExtents, 2048},
      {KvPdfExportSettings::kLayers, 16},
      {KvPdfExportSettings::kOffLayers, 32},
      {KvPdfExportSettings::kUnused11, 0},
      {7, 0},
      {-1, 128},
  };
  // Each switch is tried from both sides: alone among switches that are off, and as the only one
  // off. This shows that no switch depends on another; kOffLayers, for instance, gives its 32
  // without kLayers.
  for (const Case& c : cases) {
    KvPdfExportSettings off;
    KvPdfExportSettings on;
    for (std::int32_t& value : off.switches) {
      value = 0;
    }
    off.last = 0;
    for (std::int32_t& value : on.switches) {
      value = 1;
    }
    on.last = 1;
    if (c.index < 0) {
      off.last = 1;
      on.last = 0;
    } else {
      off.switches[c.index] = 1;
      on.switches[c.index] = 0;
    }
    // Bit 2 is present even with every switch off. kLayers alone therefore gives 2 + 16 = 18.
    EXPECT_EQ(off.exportFlags(), 2u | c.flag) << c.index << ": alone";
    // All flags together make 2239. Without kZoomToExtents 191 remain, and for the two entries
    // with flag 0 the sum stays 2239.
    EXPECT_EQ(on.exportFlags(), ((2u | 1u | 4u | 8u | 16u | 32u | 128u | 2048u) & ~c.flag) | 2u)
        << c.index << ": all but";
  }
}

TEST_F(BridgeExportModules, APdfExportHandsOverItsTextsAndColourPolicy) {
  FakeExportModulesScope modules;
  OdDbDatabasePtr db = drawingWithSheets();
  KvPdfExportSettings settings;
  settings.outputPath = m_folder.file(u"plan.pdf");
  // The order is that of settings.texts: author, keywords, creator, title, producer. The checks at
  // the end of the test tie each index to its field.
  const XCHAR* texts[] = {u"the author", u"the keywords", u"the creator", u"the title", u"the producer"};
  for (int i = 0; i < 5; ++i) {
    settings.texts[i] = texts[i];
  }
  struct Policy {
    const XCHAR* value;  // null: no entry
    int policy;
  };
  // The value is matched with its case, so "Mono" counts as unknown and falls back to 0, just like
  // a missing entry.
  const Policy policies[] = {{u"noPolicy", 0}, {u"mono", 1}, {u"grayscale", 2}, {u"Mono", 0}, {nullptr, 0}};
  for (const Policy& p : policies) {
    // A second entry with a valid value under another key: the policy must be looked up by key, or
    // the cases expecting 0 would give 1.
    std::map<CString, CString> options = {{u"other", u"mono"}};
    if (p.value) {
      options[u"colorPolicy"] = p.value;
    }
    ExportPdf exporter;
    ASSERT_TRUE(exporter.Export(settings, db.get(), nullptr, nullptr, &options));
    EXPECT_EQ(fakes().pdfCalls.back().colorPolicy, p.policy) << (p.value ? CString(p.value).ToUtf8().GetString() : "");
  }
  ExportPdf exporter;
  ASSERT_TRUE(exporter.Export(settings, db.get(), nullptr, nullptr, nullptr));
  const FakeExportModules::PdfCall& call = fakes().pdfCalls.back();
  EXPECT_EQ(call.colorPolicy, 0);
  EXPECT_EQ(call.database, db.get());
  EXPECT_EQ(call.version, 16u);
  EXPECT_TRUE(call.hasOutput);
  EXPECT_TRUE(std::filesystem::exists(kvtest::FsPath(settings.outputPath))) << "the output file is made";
  EXPECT_EQ(call.flags, 2182u);
  EXPECT_EQ(call.author, OdString(u"the author"));
  EXPECT_EQ(call.keywords, OdString(u"the keywords"));
  EXPECT_EQ(call.creator, OdString(u"the creator"));
  EXPECT_EQ(call.title, OdString(u"the title"));
  EXPECT_EQ(call.producer, OdString(u"the producer"));
  // The settings carry five texts and none of them is a subject.
  EXPECT_TRUE(call.subject.isEmpty());
  EXPECT_EQ(call.layouts, std::vector<OdString>{OdString(u"Model")});
}

TEST_F(BridgeExportModules, APdfExportErrorCarriesTheExportersText) {
  OdDbDatabasePtr db = drawingWithSheets();
  KvPdfExportSettings settings;
  settings.outputPath = m_folder.file(u"plan.pdf");
  // The bridge's own exporter draws the program drawing a kit copy was made from: a kit database of
  // its own has none, and nothing is left at the output.
  ExportPdf own;
  // Must come before the recording modules' scope below, since this part needs the bridge's own
  // exporter to answer.
  EXPECT_FALSE(own.Export(settings, db.get(), nullptr, nullptr, nullptr));
  EXPECT_EQ(own.error(), CString(u"Error number : 0x2. \n The drawing the kit copy was made from is not known"));
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(settings.outputPath))) << "no partial file";

  FakeExportModulesScope modules;
  fakes().pdfErrorText = u"no page";
  struct Case {
    OdUInt32 number;
    const XCHAR* error;
  };
  // The number is printed in hexadecimal: 65544 is 65536 + 8, so 0x10008. That result alone gets
  // the advice on page setup added; 7 gets the exporter's text and no more.
  const Case cases[] = {
      {7, u"Error number : 0x7. \n no page"},
      {65544,
       u"Error number : 0x10008. \n no page\nPlease enable Zoom to extents check box or\ndefine page parameters for "
       u"layout in page setup dialog."},
  };
  for (const Case& c : cases) {
    fakes().pdfResult = c.number;
    ExportPdf exporter;
    EXPECT_FALSE(exporter.Export(settings, db.get(), nullptr, nullptr, nullptr));
    EXPECT_EQ(exporter.error(), CString(c.error));
  }

  fakes().installForeign(u"TD_PdfExport");
  ExportPdf foreign;
  // Unlike CreateDwfImporter, which answers a foreign module with null, this export lets the kit's
  // exception out, so a direct caller has to catch it.
  EXPECT_THROW(foreign.Export(settings, db.get(), nullptr, nullptr, nullptr), OdError)
      << "a module of another kind is the kit's wrong-class error, which the write driver reports";
}

TEST_F(BridgeExportModules, TheWriteDriverPassesItsListsToThePdfExporter) {
  FakeExportModulesScope modules;
  auto db = std::make_unique<KcDbDatabase>(true, true);
  const CString texts[5] = {u"A", u"K", u"C", u"T", u"P"};
  const std::vector<CString> names = {u"Model"};
  const std::vector<std::pair<int, int>> sizes = {{100, 50}};
  const std::map<CString, CString> options = {{u"colorPolicy", u"grayscale"}};
  KvWriteOpt writer;
  // The listed size decides the page: 100 x 50 is expected below, not the 100 x 200 passed as the
  // last two arguments.
  ASSERT_TRUE(writer.WritePdf(db.get(), m_folder.file(u"w.pdf").GetString(), texts, true, &names, &sizes, &options,
                              100.0, 200.0))
      << writer.m_error.ToUtf8().GetString();
  ASSERT_EQ(fakes().pdfCalls.size(), 1u);
  const FakeExportModules::PdfCall& call = fakes().pdfCalls[0];
  EXPECT_EQ(call.layouts, std::vector<OdString>{OdString(u"Model")});
  EXPECT_EQ(call.pages, std::vector<PDFPageParams>{page(100, 50)});
  EXPECT_EQ(call.colorPolicy, 2);
  EXPECT_EQ(call.title, OdString(u"T"));

  fakes().pdfResult = 65544;
  KvWriteOpt failing;
  EXPECT_FALSE(failing.WritePdf(db.get(), m_folder.file(u"w.pdf").GetString(), texts, false, nullptr, nullptr, nullptr,
                                100.0, 200.0));
  // These 24 characters end with the space after the number, which is enough to show that the
  // exporter's message reaches m_error through the driver.
  EXPECT_EQ(failing.m_error.Left(24), CString(u"Error number : 0x10008. "));
}

}  // namespace
