// The bridge's PDF export module: numbers as the file writes them, a file whose cross references point
// at its objects, a program drawing's line placed on the page where the fit puts it (worked out here),
// the colour policies, and the exporter's own errors.
#include "dwgbridge/KvWriteOpt.h"
#include "dwgbridge/export/KvExportSource.h"
#include "dwgbridge/export/KvPdfDocument.h"
#include "dwgbridge/export/KvPdfExporter.h"
#include "dwgbridge/export/KvPdfUnitPainter.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/entities/KcDbLine.h"

#include "kit/OdRxInit.h"
#include "kit/OdRxSystemServices.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <regex>
#include <string>

namespace {

// NumberText rounds to three decimals, drops trailing zeros and never leaves a signed zero:
// -0.0001 gives "0". Magnitudes are held to 10000000 and NaN becomes "0", so no input yields an
// exponent or a word.
TEST(BridgePdfDocument, NumbersHaveAtMostThreeDecimalsAndNoExponent) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {0.0, "0"},
      {-0.0001, "0"},
      {1.5, "1.5"},
      {2.0, "2"},
      {-3.25, "-3.25"},
      {1234.56789, "1234.568"},
      {1e-9, "0"},
      {1e300, "10000000"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {-1e300, "-10000000"},
      {0.0005, "0.001"},
      {841.8897637795, "841.89"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KvPdfDocument::NumberText(c.value), c.text) << c.value;
  }
  // Text is written as hexadecimal UTF-16, high byte first, behind the byte order mark FEFF: A is
  // 0041 and 中 is 4E2D.
  EXPECT_EQ(KvPdfDocument::TextString(u"A中"), "<FEFF00414E2D>");
}

TEST(BridgePdfDocument, TheCrossReferencesPointAtEveryObject) {
  KvPdfDocument document;
  KvPdfContent content;
  content.StrokeColour(RGB(255, 0, 0));
  content.MoveTo(1, 2);
  content.LineTo(3, 4);
  content.Stroke();
  content.Stroke();  // nothing without a path
  const double matrix[6] = {1, 0, 0, 1, 10, 20};
  content.InvisibleText(u"AB", matrix, 12, 100);
  document.AddPage(100, 200, content);
  // A page without any content still has to count and keep its own size.
  document.AddPage(300, 400, KvPdfContent());
  KvPdfInfo info;
  info.title = u"T";
  const std::string file = document.Build(info, 16);
  EXPECT_EQ(file.substr(0, 9), "%PDF-1.6\n");
  // The calls must come out in order and uncompressed for this match. Rendering mode 3 draws
  // neither fill nor stroke, the matrix goes to Tm unchanged, and the characters are four
  // hexadecimal digits each.
  EXPECT_NE(file.find("1 0 0 RG\n1 2 m\n3 4 l\nS\nBT 3 Tr /F1 12 Tf\n100 Tz\n1 0 0 1 10 20 Tm\n<00410042> Tj ET\n"),
            std::string::npos);
  EXPECT_EQ(file.find("S\nS\n"), std::string::npos);
  // The leading newline keeps "startxref" from matching. If nothing is found, npos + 1 wraps to 0,
  // which the next assertion catches.
  const std::size_t xref = file.rfind("\nxref\n") + 1;
  ASSERT_GT(xref, 0u);
  const std::size_t start = std::stoul(file.substr(file.rfind("startxref\n") + 10));
  EXPECT_EQ(start, xref);
  // Each entry's offset is where "N 0 obj" starts.
  const std::regex entry(R"((\d{10}) 00000 n )");
  // Numbering starts at object 1, because the free entry for object 0 ends in "f" and the pattern
  // takes only "n" entries.
  int number = 0;
  for (auto it = std::sregex_iterator(file.begin() + static_cast<long>(xref), file.end(), entry);
       it != std::sregex_iterator(); ++it) {
    ++number;
    const std::size_t offset = std::stoul((*it)[1]);
    // The 6 is the length of " 0 obj", added to the digits of the number.
    EXPECT_EQ(file.compare(offset, std::to_string(number).size() + 6, std::to_string(number) + " 0 obj"), 0) << number;
  }
  // Seven objects for the document as a whole and two more for each of the two pages, 11 in all.
  EXPECT_EQ(number, 7 + 2 * 2);
  EXPECT_NE(file.find("/Count 2"), std::string::npos);
  EXPECT_NE(file.find("/MediaBox [ 0 0 300 400 ]"), std::string::npos);
}

class BridgePdfExport : public ::testing::Test {
 protected:
  void SetUp() override { KvRegisterExportModules(); }
  //! The PDF of the drawing's model on the default page of 297 by 210 millimetres.
  std::string Export(KcDbDatabase* db, const std::map<CString, CString>* options = nullptr) {
    const CString out = m_folder.file(u"plan.pdf");
    const CString texts[5];
    KvWriteOpt writer;
    // The last two arguments are the height and then the width. The check is not a fatal one,
    // since a fatal gtest assertion cannot stand in a function that returns a value.
    EXPECT_TRUE(writer.WritePdf(db, out.GetString(), texts, false, nullptr, nullptr, options, 210.0, 297.0))
        << writer.m_error.ToUtf8().GetString();
    return bridgetest::readBytes(out);
  }
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvpdfexport")};
};

TEST_F(BridgePdfExport, ALineLiesWhereTheFitPutsIt) {
  auto db = std::make_unique<KcDbDatabase>(true, true);
  kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0)));
  const std::string pdf = Export(db.get());
  // 100 by 50 units on 297 by 210 mm: the width fills the page, the height is centred.
  const double page[2] = {297 * 72 / 25.4, 210 * 72 / 25.4};
  // About 8.419 points a unit. The height alone would allow 11.9, so the width limits the fit; the
  // line is 420.94 points high and starts at y0 = 87.17.
  const double scale = page[0] / 100;
  const double y0 = (page[1] - 50 * scale) / 2;
  const std::regex segment(R"(([-\d.]+) ([-\d.]+) m\n([-\d.]+) ([-\d.]+) l\n)");
  std::smatch found;
  // Fatal, because the groups read below exist only after a match. The search takes the first
  // segment in the file, so the drawing holds a single line.
  ASSERT_TRUE(std::regex_search(pdf, found, segment)) << pdf.substr(0, 2000);
  EXPECT_NEAR(std::stod(found[1]), 0.0, 0.01);
  EXPECT_NEAR(std::stod(found[2]), y0, 0.01);
  EXPECT_NEAR(std::stod(found[3]), page[0], 0.01);
  EXPECT_NEAR(std::stod(found[4]), y0 + 50 * scale, 0.01);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 841.89 595.276 ]"), std::string::npos);
}

TEST_F(BridgePdfExport, ColourPoliciesTurnColoursToBlackOrGrey) {
  auto db = std::make_unique<KcDbDatabase>(true, true);
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 10, 0));
  line->setColorIndex(1);
  kvtest::appendEntity(db->modelSpace(), line);
  // The newline in front ties the match to the whole operator line; without it "0.1 0 0 RG" would
  // match too.
  EXPECT_NE(Export(db.get()).find("\n1 0 0 RG\n"), std::string::npos) << "red as drawn";
  const std::map<CString, CString> mono = {{u"colorPolicy", u"mono"}};
  const std::string black = Export(db.get(), &mono);
  EXPECT_NE(black.find("\n0 0 0 RG\n"), std::string::npos);
  EXPECT_EQ(black.find("\n1 0 0 RG\n"), std::string::npos);
  // Red's grey is its luma: 0.299 of full (76 of 255).
  const std::map<CString, CString> grey = {{u"colorPolicy", u"grayscale"}};
  // The grey is rounded to a byte before it is scaled, so 76 / 255 gives 0.298 and not 0.299.
  EXPECT_NE(Export(db.get(), &grey).find("\n0.298 0.298 0.298 RG\n"), std::string::npos);
  EXPECT_EQ(KvPdfUnitPainter::PolicyColour(RGB(255, 255, 255), KvPdfUnitPainter::kMono), RGB(255, 255, 255))
      << "white (a wipeout's paper) stays white";
  // Blue weighs 0.114: 255 * 0.114 = 29.07, rounded to 29 in each channel.
  EXPECT_EQ(KvPdfUnitPainter::PolicyColour(RGB(0, 0, 255), KvPdfUnitPainter::kGrayscale), RGB(29, 29, 29));
}

// Each step supplies just the one thing the previous call reported missing, so the sequence also
// fixes the order in which exportPdf checks its parameters.
TEST(BridgePdfExporter, ItsOwnErrorsAndThePageParametersError) {
  KvPdfExporter exporter;
  PDFExportParams params;
  EXPECT_EQ(exporter.exportPdf(params), KvPdfExporter::kNoDatabase);
  OdDbDatabasePtr kit = bridgetest::newKitDatabase();
  params.database = kit.get();
  EXPECT_EQ(exporter.exportPdf(params), KvPdfExporter::kNoSourceDrawing);
  auto db = std::make_unique<KcDbDatabase>(true, true);
  // Ties the kit database to the program drawing, which ProgramOf then finds from the kit side. It
  // is a named local so that it outlives the export calls below.
  KvExportSource source(kit.get(), db.get());
  EXPECT_EQ(exporter.exportPdf(params), KvPdfExporter::kNoOutput);
  EXPECT_EQ(KvExportSource::ProgramOf(kit.get()), db.get());
  // Without zoom to extents a layout needs its page.
  const kvtest::ScratchFolder folder(kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvpdfexporter"));
  params.output = odrxSystemServices()->createFile(OdString(kvtest::FsPath(folder.file(u"x.pdf")).u16string().c_str()),
                                                   OdSys::kFileWrite, OdSys::kShareDenyNo, OdSys::kCreateAlways);
  // Assigning the flags leaves zoom to extents out, which is what makes the page parameters
  // compulsory for the layout added next.
  params.flags = PDFExportParams::kTTFTextAsGeometry;
  params.layouts.append(OdString(u"Model"));
  EXPECT_EQ(exporter.exportPdf(params), PDFExportParams::kNoPageParameters);
  EXPECT_EQ(exporter.exportPdfErrorCode(PDFExportParams::kNoPageParameters), OdString(u"Page parameters are missing"));
  // A default-constructed entry is enough, and a drawing without entities still exports
  // successfully.
  params.pageParams.append(PDFPageParams());
  EXPECT_EQ(exporter.exportPdf(params), KvPdfExporter::kOk);
}

}  // namespace
