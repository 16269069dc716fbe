// The PDF reader under hand-made files: the page space (media box origin, rotation), a damaged
// cross-reference rebuilt, hostile structure (reference cycles, deep nesting, huge counts, a stream
// that inflates past the budget, a form that draws itself, unbalanced saves) refused or bounded, simple
// font encodings, and the arc fit against arcs drawn the standard way.
#include "kvpdf/PdfImport.h"
#include "kvpdf/PdfShapes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using kvpdf::ImportedPage;
using kvpdf::ImportError;
using kvpdf::Shape;

//! A PDF of the given objects (numbered from 1; object 1 the catalog) with a correct cross-reference.
std::string makePdf(const std::vector<std::string>& objects, const std::string& trailerExtra = "") {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The offset is taken before the object is appended, so it points at the object's own "N 0
    // obj" header. The first one is 9, the length of the header line.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // The section counts one entry more than there are objects because entry 0, the head of the free
  // list, comes first. Four objects give "0 5".
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char line[32];
    // A cross-reference entry is exactly 20 bytes: ten digits, five digits, the letter, the blanks
    // and the newline. The zero padding and the blank before the newline keep that width, and 32
    // bytes hold it with its terminator.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R " + trailerExtra +
         ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// /Length counts the data alone, not the newlines around it: "10 20 m 30 40 l S" gives 17. The
// size comes from the string, so compressed data with zero bytes in it keeps its full length.
std::string stream(const std::string& dict, const std::string& data) {
  return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

//! One page of `content` (object 4), the page's own entries in `page`, further objects after it.
std::string onePage(const std::string& content, const std::string& page = "/MediaBox [0 0 100 50]",
                    const std::vector<std::string>& more = {}) {
  // Objects 1 to 4 are fixed, so the first entry of `more` is object 5, which is why callers refer
  // to "5 0 R". The caller's page entries stand before "/Contents 4 0 R"; the cases that bring
  // their own /Contents expect the reader to take that first one.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                      "<< /Type /Page /Parent 2 0 R " + page + " /Contents 4 0 R >>",
                                      stream("", content)};
  objects.insert(objects.end(), more.begin(), more.end());
  return makePdf(objects);
}

ImportError import(const std::string& pdf, ImportedPage& page, int option = 1) {
  return kvpdf::importPage(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size(), option, page);
}

// A failed ASSERT leaves this helper but not the calling test. The count is checked first because
// shapes[0] needs an element. Start and end are compared separately, so a line with its ends
// swapped fails.
void expectLine(const ImportedPage& page, double x1, double y1, double x2, double y2) {
  ASSERT_EQ(page.shapes.size(), 1u);
  const Shape& line = page.shapes[0];
  ASSERT_EQ(line.kind, Shape::Kind::kLine);
  EXPECT_NEAR(line.start.x, x1, 1e-9);
  EXPECT_NEAR(line.start.y, y1, 1e-9);
  EXPECT_NEAR(line.end.x, x2, 1e-9);
  EXPECT_NEAR(line.end.y, y2, 1e-9);
}

TEST(PdfReaderTest, PageSpaceStartsAtTheMediaBoxAndTurnsWithTheRotation) {
  struct Case {
    const char* page;
    double width, height;
    double x1, y1, x2, y2;
  };
  // The line from (10, 20) to (30, 40) on a 100 x 50 box at (5, 5); turned clockwise as shown.
  const Case cases[] = {
      {"/MediaBox [5 5 105 55]", 100, 50, 5, 15, 25, 35},
      {"/MediaBox [5 5 105 55] /Rotate 90", 50, 100, 15, 95, 35, 75},
      {"/MediaBox [5 5 105 55] /Rotate 180", 100, 50, 95, 35, 75, 15},
      {"/MediaBox [105 55 5 5] /Rotate -90", 50, 100, 35, 5, 15, 25},
  };
  // Taking off the box origin turns (10, 20) into (5, 15). A quarter turn clockwise maps (x, y) to
  // (y, 100 - x), giving (15, 95); a half turn gives (100 - x, 50 - y), or (95, 35); -90 gives (50
  // - y, x), or (35, 5). The last box names its corners in reverse order and must still measure
  // 100 x 50 before the turn.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ImportedPage page;
    ASSERT_EQ(import(onePage("10 20 m 30 40 l S", c.page), page), ImportError::kNone);
    EXPECT_EQ(page.width, c.width);
    EXPECT_EQ(page.height, c.height);
    expectLine(page, c.x1, c.y1, c.x2, c.y2);
  }
}

TEST(PdfReaderTest, DamagedCrossReferenceIsRebuiltFromTheObjects) {
  const std::string good = onePage("10 20 m 30 40 l S");
  std::string wrongOffset = good;
  // "startxref\n" is 10 characters long, so this overwrites the first digit of the offset. The
  // file is only a few hundred bytes, and a three-digit offset starting with 9 lies beyond its
  // end.
  wrongOffset.replace(wrongOffset.rfind("startxref\n") + 10, 1, "9");
  // The first match is the table itself, ahead of the one inside "startxref". The cut therefore
  // takes the trailer too, and the catalog has to be found without a /Root entry.
  std::string noTable = good.substr(0, good.find("xref\n"));
  std::string shifted = "garbage before the objects\n" + good;  // every offset off by the garbage
  for (const std::string* pdf : {&wrongOffset, &noTable, &shifted}) {
    ImportedPage page;
    ASSERT_EQ(import(*pdf, page), ImportError::kNone);
    expectLine(page, 10, 20, 30, 40);
  }
}

std::string deflate(const std::string& data) {
  // compressBound gives the worst-case size, so the buffer cannot be too small. compress2 then
  // writes the real length back into `size`, and the resize below drops the unused tail. The
  // result is in the zlib format that /FlateDecode expects.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), 9);
  out.resize(size);
  return out;
}

TEST(PdfReaderTest, HostileStructureIsRefusedOrBounded) {
  // The brackets balance, so depth is the only thing wrong with this value. It is used twice:
  // inside the page dictionary, where it costs the page, and as a content operand, where the line
  // after it must still be drawn.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string saves;
  // Each round saves the state and moves the origin one unit to the right. The 5000 restores that
  // follow must pair up with these saves even where the reader has stopped storing them. One line
  // is drawn at full depth and one after the last restore, hence two shapes.
  for (int i = 0; i < 5000; ++i) {
    saves += "q 1 0 0 1 1 0 cm ";
  }
  saves += "0 0 m 1 1 l S";
  for (int i = 0; i < 5000; ++i) {
    saves += " Q";
  }
  saves += " 0 0 m 2 2 l S";
  // Twenty thousand objects that never close, all named by the page tree: each read would run on to
  // the end of the file.
  std::string unclosed = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [";
  // Numbers 3 to 20002 are used both here and in the loop that writes the objects, so each kid
  // named by the tree does exist. No table or trailer is written, so the objects have to be found
  // by scanning.
  for (int i = 3; i < 20003; ++i) {
    unclosed += std::to_string(i) + " 0 R ";
  }
  unclosed += "] >> endobj\n";
  for (int i = 3; i < 20003; ++i) {
    unclosed += std::to_string(i) + " 0 obj [ 1 2 3\n";
  }
  // The shape count is part of the expectation for refused files as well: an import that fails
  // must leave no shapes in a fresh page.
  struct Case {
    const char* name;
    std::string pdf;
    ImportError error;
    std::size_t shapes;
  };
  // The form draws one line before calling itself, so 12 shapes mean twelve levels were drawn
  // before the recursion was cut. The inflating stream is 80 MiB of blanks, which compress to very
  // little, followed by a line that must not appear. The stream whose length refers to itself
  // still yields its line.
  const Case cases[] = {
      {"objects that run on to the end", unclosed, ImportError::kNoPage, 0},
      {"pages tree loops", makePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] >>"}),
       ImportError::kNoPage, 0},
      {"catalog names itself as pages", makePdf({"<< /Type /Catalog /Pages 1 0 R /Kids [1 0 R] >>"}),
       ImportError::kNoPage, 0},
      {"length refers to itself",
       makePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] >>",
                "<< /Type /Page /MediaBox [0 0 9 9] /Contents 4 0 R >>",
                "<< /Length 5 0 R >>\nstream\n0 0 m 5 5 l S\nendstream", "5 0 R"}),
       ImportError::kNone, 1},
      // The page object does not parse: the tree has no page.
      {"nesting past the limit", onePage("0 0 m 1 1 l S", "/MediaBox [0 0 9 9] /X " + deep), ImportError::kNoPage, 0},
      {"deep operand in content", onePage(deep + " 0 0 m 1 1 l S"), ImportError::kNone, 1},
      {"huge section count",
       "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] >> endobj\n"
       "3 0 obj << /Type /Page /MediaBox [0 0 9 9] >> endobj\nxref\n0 999999999\ntrailer << /Root 1 0 R >>\n"
       "startxref\n150\n%%EOF\n",
       ImportError::kNone, 0},
      {"saves past the limit, restored in turn", onePage(saves), ImportError::kNone, 2},
      {"form draws itself",
       onePage("/F Do", "/MediaBox [0 0 9 9] /Resources << /XObject << /F 5 0 R >> >>",
               {stream("/Type /XObject /Subtype /Form /BBox [0 0 9 9] /Resources << /XObject "
                       "<< /F 5 0 R >> >>",
                       "0 0 m 1 1 l S /F Do")}),
       ImportError::kNone, 12},
      {"stream inflating past the budget",
       onePage("", "/MediaBox [0 0 9 9] /Contents 5 0 R",
               {stream("/Filter /FlateDecode", deflate(std::string(80u << 20, ' ') + "0 0 m 1 1 l S"))}),
       ImportError::kContent, 0},
      {"unsupported filter", onePage("", "/MediaBox [0 0 9 9] /Contents 5 0 R", {stream("/Filter /LZWDecode", "x")}),
       ImportError::kContent, 0},
      {"encrypted", makePdf({"<< /Type /Catalog /Pages 2 0 R >>"}, "/Encrypt << /Filter /Standard >>"),
       ImportError::kEncrypted, 0},
      {"no header", "1 0 obj << >> endobj", ImportError::kNotPdf, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportedPage page;
    // EXPECT is used so that the shape count is also checked when the error code is not the
    // expected one.
    EXPECT_EQ(import(c.pdf, page), c.error);
    EXPECT_EQ(page.shapes.size(), c.shapes);
  }
}

TEST(PdfReaderTest, SimpleFontsDecodeByEncodingDifferencesAndWidths) {
  // /Widths starts at code 65, so A is 500 and B is 600 thousandths of an em. /Differences starts
  // at 66, so B reads as e-acute and code 67 as zero, while A keeps its ordinary meaning.
  const std::string font =
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 65 /Widths [500 600] "
      "/Encoding << /Differences [66 /eacute /zero] >> >>";
  ImportedPage page;
  // A number in a TJ array is subtracted from the position in thousandths of an em, so -300 moves
  // forward 3 units at size 10. That gap is wide enough to be read as a blank, which gives "A A"
  // from two separate strings.
  ASSERT_EQ(import(onePage("BT /F1 10 Tf 20 30 Td (AB) Tj [(A) -300 (A)] TJ <80> Tj ET",
                           "/MediaBox [0 0 100 50] /Resources << /Font << /F1 5 0 R >> >>", {font}),
                   page),
            ImportError::kNone);
  // Each show operator gives its own run. The count must hold before the runs are indexed below.
  ASSERT_EQ(page.texts.size(), 3u);
  EXPECT_EQ(page.texts[0].text, u"A\u00E9");
  EXPECT_EQ(page.texts[1].text, u"A A");
  EXPECT_EQ(page.texts[2].text, u"\u20AC");  // WinAnsi's euro
  // Each run starts where the one before ended: 0.5 + 0.6 em, then 0.5 + 0.3 + 0.5 em, at size 10.
  EXPECT_NEAR(page.texts[0].origin.x, 20.0, 1e-9);
  EXPECT_NEAR(page.texts[1].origin.x, 31.0, 1e-9);
  EXPECT_NEAR(page.texts[2].origin.x, 44.0, 1e-9);
  EXPECT_NEAR(page.texts[0].origin.y, 30.0, 1e-9);
  EXPECT_NEAR(page.texts[0].height, 7.0, 1e-9);  // no descriptor: capitals 0.7 of the size
}

TEST(PdfReaderTest, TwoByteFontsDecodeByTheirToUnicodeMapOnATurnedPage) {
  std::ifstream in(std::string(KV_KVPDF_CORPUS) + "/type0-tounicode.pdf", std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened gives an empty string. Stopping here tells that apart from a
  // failure of the import.
  ASSERT_FALSE(pdf.empty());
  ImportedPage page;
  ASSERT_EQ(import(pdf, page), ImportError::kNone);
  std::vector<std::u16string> texts;
  for (const kvpdf::TextRun& run : page.texts) {
    texts.push_back(run.text);
  }
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"\u4E2DAB", u"C \u6587\u5B57", u"\u4E2D", u"A", u"\u4E2D", u"B"}));
  ASSERT_EQ(page.texts.size(), 6u);
  // Text space (10, 50) on a 200 x 100 page turned a quarter clockwise; the second run starts after
  // widths 1000 + 600 + 600 at size 12; capitals 0.68 of the size.
  EXPECT_NEAR(page.texts[0].origin.x, 50.0, 1e-9);
  EXPECT_NEAR(page.texts[0].origin.y, 190.0, 1e-9);
  EXPECT_NEAR(page.texts[1].origin.x, 50.0, 1e-9);
  EXPECT_NEAR(page.texts[1].origin.y, 190.0 - 26.4, 1e-9);
  EXPECT_NEAR(page.texts[0].height, 12 * 0.68, 1e-9);
  EXPECT_NEAR(page.texts[0].rotation, -std::numbers::pi / 2, 1e-12);
}

TEST(PdfReaderTest, ArcFitFindsArcsDrawnTheStandardWayAndNothingElse) {
  // The fixed seed makes a failure repeatable; the loop index printed by the assertions names the
  // case.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 200; ++i) {
    const double cx = unit(random) * 1000 - 500, cy = unit(random) * 1000 - 500, r = 0.5 + unit(random) * 300;
    const double start = unit(random) * 2 * std::numbers::pi;
    // The sweep lies between 0.05 and a quarter turn, and its sign alternates with the index, so
    // both directions are covered.
    const double sweep = (0.05 + unit(random) * (std::numbers::pi / 2 - 0.05)) * (i % 2 ? 1 : -1);
    // This is the usual handle length for a cubic that follows an arc, about 0.5523 r for a
    // quarter turn. It carries the sign of the sweep, so the handles point the right way for
    // clockwise arcs too.
    const double k = 4.0 / 3.0 * std::tan(sweep / 4) * r;
    const kvpdf::Point p0{cx + r * std::cos(start), cy + r * std::sin(start)};
    const double end = start + sweep;
    kvpdf::Segment curve;
    curve.kind = kvpdf::Segment::Kind::kCurve;
    // The tangent at an angle a is (-sin a, cos a). The first handle goes forward along it from
    // the start and the second goes back along it from the end.
    curve.c1 = {p0.x - k * std::sin(start), p0.y + k * std::cos(start)};
    curve.end = {cx + r * std::cos(end), cy + r * std::sin(end)};
    curve.c2 = {curve.end.x + k * std::sin(end), curve.end.y - k * std::cos(end)};
    kvpdf::ArcFit arc;
    ASSERT_TRUE(kvpdf::fitArc(p0, curve, arc)) << i;
    EXPECT_NEAR(arc.center.x, cx, 1e-7);
    EXPECT_NEAR(arc.center.y, cy, 1e-7);
    EXPECT_NEAR(arc.radius, r, 1e-7);
    EXPECT_NEAR(arc.sweep, sweep, 1e-9);
    // Pull one handle off the circle's: no longer an arc.
    kvpdf::Segment bent = curve;
    // The handle becomes 30 percent longer but keeps its direction, so the end tangents still fit
    // a circle and only the length gives the curve away.
    bent.c1 = {p0.x + (curve.c1.x - p0.x) * 1.3, p0.y + (curve.c1.y - p0.y) * 1.3};
    EXPECT_FALSE(kvpdf::fitArc(p0, bent, arc)) << i;
  }
  // A straight Bezier and an S curve are no arcs.
  kvpdf::ArcFit arc;
  // All four points lie on the x axis, so there is no finite radius to find. In the next case the
  // handles lie on opposite sides of the chord, so the bend changes direction midway.
  EXPECT_FALSE(kvpdf::fitArc({0, 0}, {kvpdf::Segment::Kind::kCurve, {1, 0}, {2, 0}, {3, 0}}, arc));
  EXPECT_FALSE(kvpdf::fitArc({0, 0}, {kvpdf::Segment::Kind::kCurve, {1, 1}, {2, -1}, {3, 0}}, arc));
}

}  // namespace
