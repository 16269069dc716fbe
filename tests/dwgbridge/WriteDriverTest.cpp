// The write driver: its small helpers (font file names, folders of paths), the fonts a PDF export
// gives the kit copy's text styles, and the frame of the DWF and PDF exports.
#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/IOdbdImp.h"
#include "dwgbridge/KvWriteOpt.h"

#include "drawing/database/KcDbDatabase.h"

#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbTextStyleTableRecord.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Checks the write side from its smallest parts up to finished files. The string helpers are
// tested on tables of paths, KvPdfFontFix on text styles of a kit drawing, and the exporters by
// writing real files to a temporary folder and reading back their first bytes. Exports can be
// started through KvWriteOpt, which keeps its error in m_error, or through IOdbdImp, whose error
// is fetched from KvDwgBridge. The search folders belong to a single CKvDwg50App shared by the
// whole process, so a test that sets them affects what runs later.
TEST(BridgeWriteDriver, FontNamesWithoutAnExtensionGetShx) {
  struct Case {
    const XCHAR* name;
    const XCHAR* answer;
  };
  // An empty name stays empty. A dot in a folder name does not count as an extension, and neither
  // does one at the very end, so "font." gets the full ".shx" and ends up with two dots.
  const Case cases[] = {
      {u"", u""},
      {u"txt", u"txt.shx"},
      {u"txt.shx", u"txt.shx"},
      {u"simsun.ttf", u"simsun.ttf"},
      {u"font.", u"font..shx"},
      {u"fonts.v2\\gbcbig", u"fonts.v2\\gbcbig.shx"},
      {u"fonts.v2\\gbcbig.shx", u"fonts.v2\\gbcbig.shx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnsureShxExtension(c.name), CString(c.answer)) << CString(c.name).ToUtf8().GetString();
  }
}

TEST(BridgeWriteDriver, FoldersOfPaths) {
  CString folder;
  // Forward slashes come back as backslashes, and the separator before the file name is dropped.
  EXPECT_TRUE(GetFolderOfPath(u"D:/plans/a.dwg", folder));
  EXPECT_EQ(folder, CString(u"D:\\plans"));
  // False means there is no folder to give: no separator, an empty path, or a separator at the
  // very start with nothing before it.
  EXPECT_FALSE(GetFolderOfPath(u"a.dwg", folder));
  EXPECT_FALSE(GetFolderOfPath(u"", folder));
  EXPECT_FALSE(GetFolderOfPath(u"\\a.dwg", folder));
}

//! A text style of `db` with a TrueType face, or with shape font files.
OdDbObjectId addStyle(OdDbDatabase* db, const XCHAR* name, const XCHAR* face, const XCHAR* font, const XCHAR* bigFont) {
  OdDbSymbolTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdSmartPtr<OdDbTextStyleTableRecord> style = OdDbTextStyleTableRecord::createObject();
  style->setName(name);
  // The values after the face are bold, not italic, character set 134 and pitch 2, in the order in
  // which fontsOf reads them back.
  style->setFont(face, true, false, 134, 2);
  style->setFileName(font);
  style->setBigFontFileName(bigFont);
  return table->add(style.get());
}

// What a style says at one moment. fontsOf takes it anew for each check, so states during and
// after the font fix can be compared; italic and pitch are read but dropped.
struct StyleFonts {
  CString face, font, bigFont;
  bool bold;
  int charset;
};

StyleFonts fontsOf(const OdDbObjectId& id) {
  OdDbTextStyleTableRecordPtr style = id.safeOpenObject();
  OdString face;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitch = 0;
  style->font(face, bold, italic, charset, pitch);
  return {face.c_str(), style->fileName().c_str(), style->bigFontFileName().c_str(), bold, charset};
}

TEST(BridgeWriteDriver, APdfExportDrawsWithFontsTheMachineHasAndPutsTheNamesBack) {
  OdDbDatabasePtr db = bridgetest::newKitDatabase();
  const OdDbObjectId face = addStyle(db.get(), u"Face", u"No Such Face 7", u"", u"");
  const OdDbObjectId shapes = addStyle(db.get(), u"Shapes", u"", u"no-such-font", u"no-such-big.shx");
  const OdDbObjectId dotted = addStyle(db.get(), u"Dotted", u"", u"fonts.v2\\nofont", u"");
  {
    // The constructor swaps the fonts and the destructor puts them back, so the end of this block
    // is itself a step of the test.
    KvPdfFontFix fonts(db.get());
    const StyleFonts faceNow = fontsOf(face);
    EXPECT_EQ(faceNow.face, CString(u"宋体"));
    EXPECT_TRUE(faceNow.bold);  // the rest of the description stays
    EXPECT_EQ(faceNow.charset, 134);
    EXPECT_EQ(fontsOf(shapes).font, CString(u"txt.shx"));
    EXPECT_EQ(fontsOf(shapes).bigFont, CString(u"hztxt.shx"));
    EXPECT_EQ(fontsOf(dotted).font, CString(u"txt.shx"));
  }
  EXPECT_EQ(fontsOf(face).face, CString(u"No Such Face 7"));
  EXPECT_TRUE(fontsOf(face).bold);
  // The name returns exactly as it was set, without the ".shx" that EnsureShxExtension would add
  // to it.
  EXPECT_EQ(fontsOf(shapes).font, CString(u"no-such-font"));
  EXPECT_EQ(fontsOf(shapes).bigFont, CString(u"no-such-big.shx"));
  EXPECT_EQ(fontsOf(dotted).font, CString(u"fonts.v2\\nofont"));
}

TEST(BridgeWriteDriver, ExportsBuildTheKitCopyAndLeaveNoSearchFolders) {
  auto db = std::make_unique<KcDbDatabase>(true, true);
  const CString texts[5] = {u"Title", u"Author", u"", u"", u""};
  KvWriteOpt empty;
  EXPECT_FALSE(empty.WritePdf(db.get(), u"", texts, false, nullptr, nullptr, nullptr, 210.0, 297.0));
  EXPECT_EQ(empty.m_error, CString(u"文件路径为空"));
  KvWriteOpt noDwfPath;
  // A null path gives the same message here as an empty one does for the PDF.
  EXPECT_FALSE(noDwfPath.WriteDwf(db.get(), nullptr));
  EXPECT_EQ(noDwfPath.m_error, CString(u"文件路径为空"));

  // Planted so that the empty list checked after the export shows that the export cleared it, not
  // that it was empty all along.
  CKvDwg50App::instance().setSearchFolders({u"C:\\earlier"});
  // The copy is built and the bridge's exporter writes the PDF of the drawing behind it.
  const kvtest::ScratchFolder scratch(kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvwritedriver"));
  const CString out = scratch.file(u"plan.pdf");
  KvWriteOpt pdf;
  EXPECT_TRUE(pdf.WritePdf(db.get(), out.GetString(), texts, true, nullptr, nullptr, nullptr, 210.0, 297.0))
      << pdf.m_error.ToUtf8().GetString();
  // Eight bytes, the length of "%PDF-1.6". A missing or shorter file leaves zero bytes in the
  // string, and the comparison fails.
  std::string head(8, '\0');
  std::ifstream(kvtest::FsPath(out), std::ios::binary).read(head.data(), 8);
  EXPECT_EQ(head, "%PDF-1.6");
  EXPECT_TRUE(CKvDwg50App::instance().searchFolders().empty());
  // No drawing is an error, not a crash.
  KvWriteOpt none;
  EXPECT_FALSE(none.WritePdf(nullptr, out.GetString(), texts, true, nullptr, nullptr, nullptr, 210.0, 297.0));
  EXPECT_EQ(none.m_error, CString(u"没有要导出的图纸"));

  KvPdfExportOptions options;
  EXPECT_FALSE(IOdbdImp::instance().exportPdf(db.get(), u"", options));
  // Only the last six characters, the length of the expected message, are compared; whatever
  // stands before them is left open.
  EXPECT_EQ(KvDwgBridge::LastWriteError().Right(6), CString(u"文件路径为空"));
  const CString dwf = scratch.file(u"plan.dwf");
  // Unlike WritePdf above, this entry takes no KvWriteOpt from the caller, so the failure text
  // comes from LastWriteError.
  EXPECT_TRUE(IOdbdImp::instance().exportDwf(db.get(), dwf.GetString()))
      << KvDwgBridge::LastWriteError().ToUtf8().GetString();
  std::string dwfHead(12, '\0');
  std::ifstream(kvtest::FsPath(dwf), std::ios::binary).read(dwfHead.data(), 12);
  EXPECT_EQ(dwfHead, "(DWF V06.00)");
}

TEST(BridgeWriteDriver, PdfSettingsStartAtTheirDefaults) {
  const KvPdfExportSettings settings;
  // Listed by index: 2, 3, 4 and 7 start switched on. The index is printed on failure, as the
  // values alone would not tell which switch is off.
  const std::int32_t switches[8] = {0, 0, 1, 1, 1, 0, 0, 1};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(settings.switches[i], switches[i]) << i;
  }
  // A4 upright in millimetres, the same size as the export test passes explicitly.
  EXPECT_EQ(settings.paperWidth, 210.0);
  EXPECT_EQ(settings.paperHeight, 297.0);
  EXPECT_EQ(settings.layouts, 0);
  EXPECT_EQ(settings.last, 1);
}

}  // namespace
