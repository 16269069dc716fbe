// The sample entities saved as DWG and DXF through the control's file entry (the DWG bridge) and read
// back through it: every field comes back (a closed polyline comes back open), and the independent
// readers see the carriage: per entity a block reference that names its class, over what it explodes to
// (ezdxf in the DXF, LibreDWG in the DWG).
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "plugins/showcase/CMyDoubleLine.h"
#include "plugins/showcase/CMyLineTextShowcase.h"
#include "plugins/showcase/CTestRect.h"

#include "dwgbridge/IOdbdImp.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"

#include "base/KvError.h"
#include "kernel/core/KvKernelT.h"

#include "tests/support/KvTestPaths.h"
#if !defined(_WIN32)
#  include "tests/support/RunCommand.h"
#endif

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

CString StyleName(KcDbObjectId id) {
  KcDbObjectPointer<KcDbTextStyleTableRecord> style(id, KcDb::kForRead);
  const XCHAR* name = nullptr;
  if (style.openStatus() != Kcad::eOk || style->getName(name) != Kcad::eOk || name == nullptr) {
    return u"<none>";
  }
  // The CString is built from `name` before `style` goes out of scope, so the name is read while
  // the record is still open.
  return name;
}

//! One line of text per sample entity of the drawing, with every field, in model-space order.
std::string Describe(const std::vector<KcDbObjectId>& ids) {
  std::ostringstream out;
  // The default of 6 digits could hide a small change in a coordinate; 12 make it visible in the
  // text.
  out.precision(12);
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      // An entity that does not open gets no line, which the comparison then reports as a missing
      // one.
      continue;
    }
    // cast() gives null for another class, so the chain picks the matching branch. Entities of no
    // sample class, such as the source polyline, leave no line.
    if (const auto* rect = CTestRect::cast(entity.object())) {
      out << "rect " << rect->point1().x << "," << rect->point1().y << " " << rect->point2().x << ","
          << rect->point2().y << "\n";
    } else if (const auto* line = CMyDoubleLine::cast(entity.object())) {
      // For the entity of MakeEntities() this gives "double 1.5 closed=1 (0,0 b0.25) (10,0 b0)
      // (10,5 b0)".
      out << "double " << line->offsetDistance() << " closed=" << line->polyline()->isClosed();
      for (unsigned int i = 0; i < line->polyline()->numVerts(); ++i) {
        KcGePoint3d p;
        double bulge = 0.0;
        line->polyline()->getPointAt(i, p);
        line->polyline()->getBulgeAt(i, bulge);
        out << " (" << p.x << "," << p.y << " b" << bulge << ")";
      }
      out << "\n";
    } else if (const auto* text = CMyLineTextShowcase::cast(entity.object())) {
      out << "linetext " << text->startPoint().x << "," << text->startPoint().y << " " << text->endPoint().x << ","
          << text->endPoint().y << " style=" << StyleName(text->textStyleId()).ToUtf8().GetString()
          << " spacing=" << text->lineSpacing() << " scale=" << text->lengthScale() << " height=" << text->textHeight()
          << " width=" << text->lineWidth() << " mid1=" << text->hasMidPoint1() << "(" << text->midPoint1().x << ","
          << text->midPoint1().y << ") mid2=" << text->hasMidPoint2() << " colour=" << text->textColorIndex()
          << " suffix=" << text->suffix().ToUtf8().GetString() << "\n";
    }
  }
  return out.str();
}

class ShowcaseFileTest : public ShowcaseFixture {
 protected:
  void SetUp() override {
    ShowcaseFixture::SetUp();
#if !defined(_WIN32)
    // Natively the bridge is linked in; start-up does not start it.
    static const bool bridge = Init();
    // The static runs Init() once per process, and later tests see the stored answer. The check is
    // repeated, so each test stops if the bridge did not start.
    ASSERT_TRUE(bridge);
#endif
  }
  //! The three entities made by the plug-in's functions.
  void MakeEntities() {
    auto* outline = new KcDbPolyline();
    outline->addVertexAt(0, KcGePoint2d(0, 0), 0.25);
    outline->addVertexAt(1, KcGePoint2d(10, 0), 0.0);
    outline->addVertexAt(2, KcGePoint2d(10, 5), 0.0);
    outline->setClosed(true);
    // The source polyline stays in the drawing beside the double line made from it. That is why
    // the DWG count below contains one LWPOLYLINE.
    const KcDbObjectId source = Add(outline);
    KvResbuf doubleLine;
    AddId(doubleLine, source);
    doubleLine.AddDouble(1.5);
    KvResbuf result;
    ASSERT_TRUE(Call(u"Showcase_MakeDoubleLine", doubleLine, result));
    KvResbuf line;
    for (const double v : {0.0, 0.0, 3.0, 4.0, 0.5, 2.0, 7.0, 0.0, 1.0, 1.0}) {
      line.AddDouble(v);
    }
    ASSERT_TRUE(Call(u"Showcase_DrawLineText", line, result));
    KvResbuf suffix;
    // Item 2, counted from zero, has to be the id of the line text, since the suffix function
    // refuses an entity such as a plain line.
    AddId(suffix, ResultId(result, 2));
    suffix.AddString(u"米 m");
    KvResbuf none;
    ASSERT_TRUE(Call(u"Showcase_SetLineTextSuffix", suffix, none));
    KvResbuf corners;
    corners.AddPoint({100, 100, 0});
    corners.AddPoint({300, 300, 0});
    ASSERT_TRUE(Call(u"Showcase_DrawRect", corners, result));
  }
  //! Saves through the control's file entry and reads the file back into the control.
  CString SaveAndRead(const XCHAR* name) {
    const CString path = m_folder.file(name);
    // SaveAs gets nothing but the path, so the extension of `name` carries the choice between DWG
    // and DXF. This is an EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(SaveAs(std::string(path.ToUtf8().GetString())), 1) << Kv::ErrObj().Get().ToUtf8().GetString();
    // ReadDwg wants wchar_t, whose size depends on the platform, so the text is copied unit by
    // unit into a wide string that lives until the call is over.
    const std::wstring wide(path.GetString(), path.GetString() + path.GetLength());
    EXPECT_EQ(Tarvo::ReadDwg(m_control, wide.c_str(), false, 0x11FFFF, nullptr, nullptr, 0, nullptr, false, 0), 1)
        << Kv::ErrObj().Get().ToUtf8().GetString();
    return path;
  }

  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvShowcaseFile")};
};

TEST_F(ShowcaseFileTest, TheEntitiesComeBackFromDwgAndDxf) {
  MakeEntities();
  // Taken as text before saving, because the file is read back into the same control and the
  // entities are then new objects.
  const std::string saved = Describe(Entities());
  // Without this check two empty descriptions would compare equal and the test would pass with
  // nothing in the drawing.
  ASSERT_EQ(std::count(saved.begin(), saved.end(), '\n'), 3) << saved;
  // What the file cannot keep: the double line's closed flag.
  std::string expected = saved;
  const std::size_t closed = expected.find("closed=1");
  ASSERT_NE(closed, std::string::npos) << saved;
  expected.replace(closed, 8, "closed=0");
  // The rounds build on each other: the DXF is saved from what came back from the DWG. The double
  // line is open by then, which `expected` already says.
  for (const XCHAR* name : {u"samples.dwg", u"samples.dxf"}) {
    SCOPED_TRACE(CString(name).ToUtf8().GetString());
    SaveAndRead(name);
    EXPECT_EQ(Describe(Entities()), expected);
  }
}

TEST_F(ShowcaseFileTest, TheIndependentReadersSeeTheCarriage) {
#if defined(_WIN32)
  GTEST_SKIP() << "the independent readers run natively";
#else
  MakeEntities();
  const CString dxf = SaveAndRead(u"carriage.dxf");
  std::string out;
  const std::string script = std::string(KV_SHOWCASE_TEST_DATA) + "/read_carriers.py";
  // Error output goes into the same text, so a failure shows the script's message, and a stray
  // warning would break the exact comparison below.
  ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 '" + script + "' '" + kvtest::FsPath(dxf).string() + "' 2>&1", out), 0)
      << out;
  // The parts follow the order of explode(): the copy and its offset line, the line and its length
  // text, the square and its two dimensions.
  EXPECT_EQ(out,
            "INSERT class=CMyDoubleLine data=True parts=LWPOLYLINE,LWPOLYLINE\n"
            "INSERT class=CMyLineTextShowcase data=True parts=LINE,TEXT\n"
            "INSERT class=CTestRect data=True parts=LWPOLYLINE,DIMENSION,DIMENSION\n");
  const CString dwg = SaveAndRead(u"carriage.dwg");
  const char* home = std::getenv("HOME");
  // KV_CACHE_DIR takes precedence over the home folder. Both variables may be unset, and a
  // std::string must not be built from a null pointer, hence the tests.
  const std::string dwgref = std::getenv("KV_CACHE_DIR") ? std::string(std::getenv("KV_CACHE_DIR")) + "/dwgref"
                                                         : std::string(home ? home : "") + "/.cache/tarvo/dwgref";
  // The DXF half has been checked by now, so without node only the DWG half is left out, although
  // the test as a whole is reported as skipped.
  if (std::system("command -v node > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "node is not installed";
  }
  out.clear();
  const std::string counter = std::string(KV_SHOWCASE_TEST_DATA) + "/count_dwg.mjs";
  ASSERT_EQ(
      kvtest::RunCommand("node '" + counter + "' '" + kvtest::FsPath(dwg).string() + "' '" + dwgref + "' 2>&1", out),
      0);
  // The polylines the carriers explode to do not appear in this count: the single LWPOLYLINE is
  // the source, while the double line and the rectangle alone have three among their parts.
  EXPECT_EQ(out, "error=0 INSERT=3,LWPOLYLINE=1,VIEWPORT=2\n")
      << "the three carriers, the source polyline and the layouts' viewports";
#endif
}

}  // namespace
