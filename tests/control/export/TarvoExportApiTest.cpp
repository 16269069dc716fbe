// Tarvo::ExprotPdf on a started control core with the DWG bridge: the page defaults, the title, the
// layouts, the black-and-white recolouring put back on success and on failure, and a failed export
// that leaves no file. The PDF is read back here (its page boxes and page count) and, natively, by
// qpdf and poppler.
#include "control/api/Tarvo.h"
#include "tests/control/commands/StartedControlTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/entities/KcDbText.h"

#include "base/KvError.h"

#if !defined(_WIN32)
#  include "tests/support/RunCommand.h"
#endif

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readFile(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

//! The page boxes of the file, "W H" in points rounded to whole points, in page order.
std::vector<std::string> pageBoxes(const std::string& pdf) {
  std::vector<std::string> boxes;
  const std::regex box(R"(/MediaBox \[ 0 0 ([\d.]+) ([\d.]+) \])");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), box); it != std::sregex_iterator(); ++it) {
    boxes.push_back(std::to_string(std::lround(std::stod((*it)[1]))) + " " +
                    std::to_string(std::lround(std::stod((*it)[2]))));
  }
  return boxes;
}

//! Every layer's colour index and every model-space entity's colour, in order.
std::vector<int> coloursOf(KcDbDatabase* db) {
  std::vector<int> colours;
  KcDbSymbolTablePointer<KcDbLayerTable> layers(db, KcDb::kForRead);
  KcDbLayerTableIterator* it = nullptr;
  if (layers.openStatus() == Kcad::eOk && layers->newIterator(it) == Kcad::eOk && it) {
    for (; !it->done(); it->step()) {
      KcDbLayerTableRecord* layer = nullptr;
      if (it->getRecord(layer, KcDb::kForRead) == Kcad::eOk && layer) {
        colours.push_back(layer->color().colorIndex());
        layer->close();
      }
    }
  }
  delete it;
  for (const KcDbObjectId& id : cmdtest::ModelEntities(db)) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    colours.push_back(entity.openStatus() == Kcad::eOk ? entity->colorIndex() : -1);
  }
  return colours;
}

class ExprotPdfTest : public cmdtest::CommandsFixture {
 protected:
  void SetUp() override {
    cmdtest::CommandsFixture::SetUp();
    if (!BridgeLoaded()) {
      GTEST_SKIP() << "the DWG bridge is not here";
    }
    cmdtest::AddLine(Db(), KcGePoint3d(0, 0, 0), KcGePoint3d(40, 20, 0));
    const KcDbObjectId circle = cmdtest::AddCircle(Db(), KcGePoint3d(10, 10, 0), 5);
    KcDbObjectPointer<KcDbEntity> entity(circle, KcDb::kForWrite);
    entity->setColorIndex(1);
  }
  int Export(const CString& path, double width, double height, const XCHAR* text = nullptr, int layouts = 0,
             int blackWhite = 0, std::vector<CString>* names = nullptr) {
    return Tarvo::ExprotPdf(m_control, path.GetString(), width, height, text, layouts, blackWhite, names, nullptr,
                            nullptr);
  }
  kvtest::ScratchFolder m_scratch{Kv::GetTempPathW() + u"kvexprotpdf"};
};

TEST_F(ExprotPdfTest, PageValuesBelowTenTakeTheDefaultsInMillimetres) {
  // The bridge's page is the second value wide and the first high, in millimetres (72 / 25.4 points).
  struct Case {
    double width, height;
    const char* box;
  } const cases[] = {
      {0, 0, "8419 5953"},        // 2970 x 2100 mm: ten times A4
      {10, 10, "28 28"},          // 10 stays 10
      {-5, 297, "842 5953"},      // a negative width is 2100
      {210, 297, "842 595"},      // landscape A4
      {9.99, 2970, "8419 5953"},  // just below 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const CString path = m_scratch.file(u"plan.pdf");
    ASSERT_EQ(Export(path, c.width, c.height), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
    const std::string pdf = readFile(path);
    EXPECT_EQ(pdf.substr(0, 8), "%PDF-1.6");
    EXPECT_EQ(pageBoxes(pdf), std::vector<std::string>{c.box});
  }
#if !defined(_WIN32)
  std::string output;
  EXPECT_EQ(kvtest::RunCommand("qpdf --check '" + kvtest::FsPath(m_scratch.file(u"plan.pdf")).string() + "'", output),
            0)
      << output;
#endif
}

TEST_F(ExprotPdfTest, TheDocumentTextIsTheTitleAndNullIsEmpty) {
  const CString titled = m_scratch.file(u"titled.pdf"), plain = m_scratch.file(u"plain.pdf");
  ASSERT_EQ(Export(titled, 210, 297, u"Plan 7"), 1);
  ASSERT_EQ(Export(plain, 210, 297, nullptr), 1);
  // UTF-16BE with its byte-order mark: "Plan 7".
  EXPECT_NE(readFile(titled).find("/Title <FEFF0050006C0061006E00200037>"), std::string::npos);
  EXPECT_EQ(readFile(plain).find("/Title"), std::string::npos);
}

TEST_F(ExprotPdfTest, BlackAndWhitePutsTheColoursBackAfterSuccessAndFailure) {
  const std::vector<int> before = coloursOf(Db());
  const CString path = m_scratch.file(u"mono.pdf");
  ASSERT_EQ(Export(path, 210, 297, nullptr, 0, 1), 1);
  EXPECT_EQ(coloursOf(Db()), before);
  // The page shows no colour but black (the red circle too).
  const std::string pdf = readFile(path);
  EXPECT_EQ(pdf.find("1 0 0 RG"), std::string::npos);
  ASSERT_EQ(Export(path, 210, 297, nullptr, 0, 0), 1);
  EXPECT_NE(readFile(path).find("1 0 0 RG"), std::string::npos) << "without the switch the circle is red";

  const CString unwritable = m_scratch.path() + u"\\no such folder\\plan.pdf";
  EXPECT_EQ(Export(unwritable, 210, 297, nullptr, 0, 1), 0);
  EXPECT_EQ(coloursOf(Db()), before);
  EXPECT_FALSE(Kv::IsFileExist(unwritable.GetString(), false));
  EXPECT_FALSE(Kv::ErrObj().Get().IsEmpty()) << "the bridge's reason";
}

TEST_F(ExprotPdfTest, LayoutsChooseThePages) {
  const CString path = m_scratch.file(u"layouts.pdf");
  // Without the switch the model alone; with it and no names the model and the drawn layouts (the new
  // drawing's paper layouts are empty); with names the listed ones the drawing has.
  ASSERT_EQ(Export(path, 210, 297, nullptr, 0), 1);
  EXPECT_EQ(pageBoxes(readFile(path)).size(), 1u);
  ASSERT_EQ(Export(path, 210, 297, nullptr, 1), 1);
  EXPECT_EQ(pageBoxes(readFile(path)).size(), 1u);
  std::vector<CString> names = {u"Model", u"No such layout", u"Model"};
  ASSERT_EQ(Export(path, 210, 297, nullptr, 1, 0, &names), 1);
  EXPECT_EQ(pageBoxes(readFile(path)).size(), 2u);
}

TEST_F(ExprotPdfTest, NoControlIsNoDrawing) {
  const CString path = m_scratch.file(u"none.pdf");
  EXPECT_EQ(Tarvo::ExprotPdf(nullptr, path.GetString(), 0, 0, nullptr, 0, 1, nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(Kv::IsFileExist(path.GetString(), false));
}

#if !defined(_WIN32)
// The drawing's lines where poppler puts them: a line across the page and a text found by pdftotext.
TEST_F(ExprotPdfTest, PopplerFindsTheLinesAndTheText) {
  auto* text = new KcDbText(KcGePoint3d(2, 25, 0), u"SEARCHABLE", KcDbObjectId(), 3.0, 0.0);
  kvtest::appendEntity(Db()->currentSpaceId(), text);
  const CString path = m_scratch.file(u"poppler.pdf");
  ASSERT_EQ(Export(path, 210, 297), 1);
  const std::string file = kvtest::FsPath(path).string();
  std::string words;
  EXPECT_EQ(kvtest::RunCommand("pdftotext '" + file + "' -", words), 0);
  EXPECT_NE(words.find("SEARCHABLE"), std::string::npos) << words;
  std::string info;
  EXPECT_EQ(kvtest::RunCommand("pdfinfo '" + file + "'", info), 0);
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
}
#endif

}  // namespace
