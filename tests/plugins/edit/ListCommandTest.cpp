// "Kv_List" from its command string with a window selection: the whole printed text of a line, a line
// going downwards, a closed and an open polyline, extended data and an extended record nested in a
// dictionary, each against a golden text written here (values computed here; natively the handle,
// layer, colour and coordinates also as ezdxf reads them from the drawing written as DXF); a class
// outside the table; Escape prints nothing; the blocks of a dimension and a raster image, and a
// dimension made without a style found by the window; a newer DWG bridge's answer to a hatch's area;
// the value texts of extended-record items by code.
#include "plugins/edit/KvListCommand.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoInsertImage.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KvResultList.h"

#include "kernel/core/KvKernelT.h"

#include "base/KvProcessFiles.h"

#include "tests/drawing/more-entities/ImageFixtures.h"
#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#  include "tests/support/RunCommand.h"
#endif

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Carries its own line breaks at both ends, so texts joined to it in the expected strings must not
// add another one. ListAll searches for it whole, including the break in front.
const CString kSeparator = u"\n==================================================\n";

class ListCommandTest : public EditPluginFixture {
 protected:
  // Regenerates after each append, since the tests pick entities through a window in the view and
  // not by id. Callers go on with the returned id and reopen the entity through it.
  KcDbObjectId Add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(Db()->currentSpaceId(), entity);
    Kv::Regen(Doc()->KcApDoc());
    return id;
  }
  //! What the command printed from its first separator to the end of its last.
  CString ListAll() {
    // Marks the history before the run, so that earlier listings of the same test stay out of the
    // text. The two points are the corners of the selection window and the empty entry ends the
    // selection.
    const int mark = HistoryMark();
    EXPECT_TRUE(Run(u"Kv_List", [](KvScriptedInput& s) { s.Type(u"1,1").Type(u"399,299").Type(u""); }));
    const CString printed = PrintedSince(mark);
    const int from = printed.Find(kSeparator);
    const int last = printed.ReverseFind(u'=');
    // The length takes in the last equals sign and the line break after it: from 10 and last 110
    // give 102 characters, ending at index 111. Without a separator the result is empty, so a
    // comparison fails plainly instead of cutting at a negative index.
    return from < 0 || last < from ? CString() : printed.Mid(from, last + 2 - from);
  }
  static CString Handle(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbHandle handle;
    entity->getAcDbHandle(handle);
    // The buffer has the length the handle class asks for and starts zeroed; the characters are
    // copied into the returned string before it goes away.
    XCHAR text[KcDbHandle::kTextBufferLength] = {};
    handle.getIntoAsciiBuffer(text);
    return text;
  }
  static long DrawOrder(const KcDbObjectId& id) {
    // Opened for write here and for read in Handle. Each pointer lives only inside its own
    // function, so Common can call both for the same entity without the two opens overlapping.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    return Tarvo::GetEntityDrawOrder(entity.object());
  }
  //! The common block as the format has it.
  static CString Common(PCXSTR label, PCXSTR className, PCXSTR layer, PCXSTR colour, PCXSTR linetype,
                        const KcDbObjectId& id) {
    CString text;
    // The arguments pass through a variadic call, which converts nothing: the draw order is
    // narrowed to the int that %d reads, and the handle goes in as a plain character pointer that
    // lives until the call is over.
    text.Format(u"\n类型:%s(%s)\n\t图层:%s\n\t颜色:%s\n\t线型:%s\n\t显示顺序:%d\n\t句柄:%s\n", label, className, layer,
                colour, linetype, static_cast<int>(DrawOrder(id)), Handle(id).GetString());
    return text;
  }
  static CString Point(PCXSTR label, double x, double y, double z) {
    CString text;
    text.Format(u"%s:X = %.6f\tY = %.6f\tZ = %.6f\n", label, x, y, z);
    return text;
  }
  // The colour is set on the new line before it joins the drawing, the layer and linetype
  // afterwards through a second open by id.
  KcDbObjectId AddLine(const KcGePoint3d& a, const KcGePoint3d& b) {
    auto* line = new KcDbLine(a, b);
    line->setColorIndex(1);
    const KcDbObjectId id = Add(line);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    // The layer is made with the first line of a test and reused by later ones, so a test may add
    // several lines without creating Walls twice. Each test has its own fixture object and
    // therefore starts with a null id.
    if (m_walls.isNull()) {
      m_walls = kvtest::makeLayer(*Db(), u"Walls");
    }
    entity->setLayer(m_walls);
    entity->setLinetype(u"Continuous");
    return id;
  }
  // Works out the expected values from the two points alone, without asking the entity. From (10,
  // 20) to (40, 60) the increments are 30 and 40, the length 50.000 and the angle 53.130.
  static CString LineGeometry(const KcGePoint3d& a, const KcGePoint3d& b) {
    double degrees = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / std::acos(-1.0);
    // atan2 answers from -180 to 180 degrees while the listing counts from 0 to 360. The reversed
    // line gives -126.870, which becomes 233.130.
    degrees = degrees < 0 ? degrees + 360.0 : degrees;
    CString text = Point(u"开始点", a.x, a.y, a.z) + Point(u"结束点", b.x, b.y, b.z);
    CString more;
    more.Format(u"长度:%.3f\n角度:%.3f\n增量:X = %.3f\t增量:Y = %.3f\t增量:Z = %.3f\n", a.distanceTo(b), degrees,
                b.x - a.x, b.y - a.y, b.z - a.z);
    return text + more;
  }
  // Comparing UTF-8 strings lets a failing check print both texts in readable form.
  static std::string Utf8(const CString& text) { return text.ToUtf8().GetString(); }

  KcDbObjectId m_walls;
};

// The end of a listing for an entity with neither extended data nor extended records: both
// headings still appear, each with its own line saying there is nothing.
const CString kNoExtras = u"扩展信息:\n没有扩展信息数据\n扩展记录:\n没有扩展记录数据\n";

//! A stand-in of the newer DWG bridge, registered for its lifetime as the loaded library registers its
//! own: its custom call answers a hatch's area (kind 1) with `area` unless told to refuse, and keeps
//! what it was asked.
class NewerBridge : public IOdbdNew, public IOdbdCommon {
 public:
  // Remembers the bridge registered before and puts itself in its place; the destructor puts the
  // former one back. Objects of this class must therefore end in the reverse order of their
  // creation, as locals do.
  NewerBridge() : m_previous(IOdbdNew::registered()) { IOdbdNew::Init(this); }
  ~NewerBridge() override { IOdbdNew::Init(m_previous); }
  // Copying is ruled out because the destructor of a copy would restore the previous bridge while
  // the original was still in use.
  NewerBridge(const NewerBridge&) = delete;
  NewerBridge& operator=(const NewerBridge&) = delete;

  CBitmap* preview(const XCHAR*) override { return nullptr; }
  Kcad::ErrorStatus read(KcDbDatabase*, const XCHAR*, int, bool, const XCHAR*, Kcad::ReadContent, const std::uint8_t*,
                         long, bool, const XCHAR*) override {
    // The calls that read or save drawings refuse, so a test that strayed into them would get an
    // error and not a silent success.
    return Kcad::eInvalidInput;
  }
  IOdbdCommon* common() override { return this; }
  Kcad::ErrorStatus saveToMemory(KcDbDatabase*, std::uint8_t*&, long&, void*, const XCHAR*, KcDb::KcDbDwgVersion,
                                 KcDb::SaveType) override {
    return Kcad::eInvalidInput;
  }
  Kcad::ErrorStatus saveToFile(KcDbDatabase*, const XCHAR*, void*, const XCHAR*, KcDb::KcDbDwgVersion,
                               KcDb::SaveType) override {
    return Kcad::eInvalidInput;
  }
  Kcad::ErrorStatus reserved() override { return Kcad::eOk; }
  void releaseObject(void*) override {}
  bool exportDwf(KcDbDatabase*, const XCHAR*) override { return false; }
  bool importDwf(KcDbDatabase*, const XCHAR*, unsigned long*) override { return false; }
  bool exportPdf(KcDbDatabase*, const XCHAR*, const KvPdfExportOptions&) override { return false; }
  bool mtextTransformBy(KcDbMText*, const KcGeMatrix3d&) override { return false; }
  void ocsToWcsMatrix(KcGeMatrix3d&, const KcGeVector3d&) override {}
  bool getCustomSummaryInfo(const XCHAR*, KvSummaryPairs&) override { return false; }
  bool setCustomSummaryInfo(const XCHAR*, const KvSummaryPairs&) override { return false; }
  bool customCall(int kind, void* argument, void* out) override {
    const auto* hatch = static_cast<const KcDbHatch*>(argument);
    // Noted before the decision to refuse, so refused questions are recorded as well. A null
    // argument is kept as a null id.
    asked.push_back({kind, hatch != nullptr ? hatch->objectId() : KcDbObjectId()});
    // On refusal the output stays untouched and only the return value tells the caller to keep its
    // own area.
    if (refuse || kind != 1 || out == nullptr) {
      return false;
    }
    *static_cast<double*>(out) = area;
    return true;
  }

  // Public so that a test can change the answer between two listings while the bridge stays
  // registered.
  double area = 0.0;
  bool refuse = false;
  std::vector<std::pair<int, KcDbObjectId>> asked;

 private:
  IOdbdNew* m_previous;
};

}  // namespace

TEST_F(ListCommandTest, ALineAndALineGoingDownwards) {
  const KcGePoint3d a(10, 20, 0), b(40, 60, 0);
  const KcDbObjectId up = AddLine(a, b);
  // The whole text is compared, from the opening separator to the closing one, so an extra or
  // missing line anywhere fails. The common block reads the draw order and handle from the entity
  // itself, as both are given out by the drawing.
  const CString expected = kSeparator + u"已找到1条信息\n" +
                           Common(u"线", u"KcDbLine", u"Walls", u"红", u"Continuous", up) + LineGeometry(a, b) +
                           kNoExtras + kSeparator;
  const CString listed = ListAll();
  EXPECT_EQ(Utf8(listed), Utf8(expected));

#if !defined(_WIN32)
  // The handle, layer, colour and points as ezdxf reads them from the drawing.
  if (Init()) {
    const CString file = Kv::GetTempPathW() + u"kvedit-list.dxf";
    ASSERT_EQ(SaveAs(file), 1);
    // The outside program needs the path in the host's own form, in UTF-8.
    const std::string path = afx::ToNativePath(file).ToUtf8().GetString();
    std::string out;
    // The script uses single quotes only, because the shell receives it inside double quotes. It
    // takes the first LINE of model space, which is the single line added above.
    const std::string read =
        "import ezdxf,sys; e=ezdxf.readfile(sys.argv[1]).modelspace().query('LINE')[0]; "
        "print(e.dxf.handle, e.dxf.layer, e.dxf.color, e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)";
    ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 -c \"" + read + "\" '" + path + "'", out), 0) << out;
    char handle[32] = {}, layer[64] = {};
    int colour = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The field widths leave room for the terminating zero in both buffers. All seven values must
    // be read, or the checks below would compare the zeros set at the start.
    ASSERT_EQ(std::sscanf(out.c_str(), "%31s %63s %d %lf %lf %lf %lf", handle, layer, &colour, &x1, &y1, &x2, &y2), 7)
        << out;
    // Handles are hexadecimal text, and the two sides may differ in the case of the letters.
    EXPECT_EQ(Handle(up).CompareNoCase(CString::FromUtf8(handle)), 0);
    EXPECT_EQ(std::string(layer), "Walls");
    EXPECT_EQ(colour, 1);
    // Both sides are formatted before they are compared, so differences beyond the printed
    // decimals don't count.
    EXPECT_EQ(LineGeometry(KcGePoint3d(x1, y1, 0), KcGePoint3d(x2, y2, 0)), LineGeometry(a, b));
    // With an error code the removal reports a failure there and throws nothing, so a file that
    // can't be deleted doesn't fail the test.
    std::error_code ignored;
    std::filesystem::remove(kvtest::FsPath(file), ignored);
    Uninit();
  }
#endif

  // A line going downwards reports an angle above 180 degrees.
  KcDbObjectPointer<KcDbEntity>(up, KcDb::kForWrite)->erase();
  // The first line has been erased, and the temporary pointer that did it was gone at the end of
  // its statement, so the next listing holds the reversed line alone.
  const KcDbObjectId down = AddLine(b, a);
  const CString listedDown = ListAll();
  EXPECT_NE(listedDown.Find(LineGeometry(b, a)), -1) << listedDown.ToUtf8().GetString();
  // Written out as a number because the check above uses the same helper for its expectation: 180
  // + 53.130 = 233.130.
  EXPECT_NE(listedDown.Find(u"角度:233.130\n"), -1);
  (void)down;
}

TEST_F(ListCommandTest, ClosedAndOpenPolylines) {
  auto* pl = new KcDbPolyline();
  pl->addVertexAt(0, KcGePoint2d(0, 0), 0.0, 0.5, 0.5);
  // The bulge of 1 makes the side from (30, 0) to (30, 40) a half circle. It is there to show that
  // the perimeter line goes by the straight 40 and not by the arc, which would be 20π = 62.832.
  pl->addVertexAt(1, KcGePoint2d(30, 0), 1.0, 0.5, 0.5);
  pl->addVertexAt(2, KcGePoint2d(30, 40), 0.0, 0.5, 0.5);
  pl->setClosed(true);
  pl->setConstantWidth(0.5);
  const KcDbObjectId closed = Add(pl);
  // The area comes from the entity, so this test checks how the listing prints it and not how it
  // is calculated. The inner scope ends the read access before the command runs.
  double area = 0.0;
  {
    KcDbObjectPointer<KcDbPolyline> opened(closed, KcDb::kForRead);
    opened->getArea(area);
  }
  // The perimeter line sums the straight distances, the closing one included: 30 + 40 + 50.
  CString geometry;
  geometry.Format(u"是否闭合:是\n固定宽度:0.500\n面积:%.3f\n周长:120.000\n", area);
  geometry +=
      u"点位置:X = 0.000000\tY = 0.000000\tZ = 0.000000\n\t凸度:0.000000\t开始宽度:0.500000\t结束宽度:0.500000\n";
  geometry +=
      u"点位置:X = 30.000000\tY = 0.000000\tZ = 0.000000\n\t凸度:1.000000\t开始宽度:0.500000\t结束宽度:0.500000\n";
  geometry +=
      u"点位置:X = 30.000000\tY = 40.000000\tZ = 0.000000\n\t凸度:0.000000\t开始宽度:0.500000\t结束宽度:0.500000\n";
  const CString listed = ListAll();
  EXPECT_NE(listed.Find(geometry), -1) << listed.ToUtf8().GetString();
  EXPECT_NE(listed.Find(u"\n类型:多义线(KcDbPolyline)\n"), -1);

  {
    KcDbObjectPointer<KcDbPolyline> opened(closed, KcDb::kForWrite);
    opened->setClosed(false);
  }
  // Once open, the polyline loses its closing side of 50, leaving 30 + 40 = 70. The line then
  // carries the label for length instead of perimeter, and the area is replaced by a remark that
  // the polyline is not closed.
  const CString open = ListAll();
  EXPECT_NE(open.Find(u"是否闭合:否\n固定宽度:0.500\n面积:该PolyLine未设置闭合\n长度:70.000\n"), -1)
      << open.ToUtf8().GetString();
}

TEST_F(ListCommandTest, ExtendedDataAndANestedExtendedRecord) {
  const KcDbObjectId line = AddLine(KcGePoint3d(10, 20, 0), KcGePoint3d(40, 60, 0));
  {
    KcDbObjectPointer<KcDbEntity> entity(line, KcDb::kForWrite);
    const double at[3] = {1.25, 2.5, 3.0};
    // Pairs of code and value, ended by the lone 0. Extended data starts with its application
    // name, code 1001, and the values after it belong to that application. A point is passed as a
    // pointer to three doubles.
    resbuf* chain = Kv::kcutBuildList(1001, u"KVTEST", 1000, u"hello", 1040, 2.5, 1070, 7, 1071, 123456, 1010, at, 0);
    ASSERT_EQ(entity->setXData(chain), Kcad::eOk);
    // The chain still belongs to the test after it has been handed to the entity, so it is
    // released here; the same goes for the record's chain further down.
    Kv::kcutRelRb(chain);
    ASSERT_EQ(entity->createExtensionDictionary(), Kcad::eOk);
  }
  KcDbObjectId dictionaryId;
  {
    KcDbObjectPointer<KcDbEntity> entity(line, KcDb::kForRead);
    dictionaryId = entity->extensionDictionary();
  }
  {
    KcDbObjectPointer<KcDbDictionary> outer(dictionaryId, KcDb::kForWrite);
    ASSERT_EQ(outer.openStatus(), Kcad::eOk);
    // The inner dictionary enters the outer one before the record enters the inner one, so each
    // object is added to an owner already in the drawing. Both new objects stay open after setAt
    // and have to be closed by hand before the listing runs.
    auto* inner = new KcDbDictionary();
    KcDbObjectId innerId;
    ASSERT_EQ(outer->setAt(u"INNER", inner, innerId), Kcad::eOk);
    auto* record = new KcDbXrecord();
    const double p[3] = {1, 2, 3};
    resbuf* items = Kv::kcutBuildList(1, u"text", 40, 1.5, 70, 3, 10, p, 0);
    ASSERT_EQ(record->setFromRbChain(*items), Kcad::eOk);
    Kv::kcutRelRb(items);
    KcDbObjectId recordId;
    ASSERT_EQ(inner->setAt(u"REC", record, recordId), Kcad::eOk);
    record->close();
    inner->close();
  }
  // The two blocks print numbers differently. Extended data gives a real six decimals and a point
  // one, so 1.25 appears as 1.2, while the record's items use the short form, 1.5. The names INNER
  // and REC don't appear, although the record is found through them.
  const CString expected =
      u"扩展信息:\n应用程序名:KVTEST\n字符串:hello\n实数:2.500000\n短整型:7\n长整型:123456\n"
      u"X:1.2 Y:2.5 Z:3.0\n"
      u"扩展记录:\n"
      u"\n(1 . 字符串:\"text\")\n\n(40 . 实数:1.5)\n\n(70 . 短整型:3)\n\n(10 . 3D位置 X:1, Y:2, Z:3)\n";
  const CString listed = ListAll();
  // Adding the separator to the expected text makes sure that nothing is printed after the last
  // item of the record.
  EXPECT_NE(listed.Find(expected + kSeparator), -1) << listed.ToUtf8().GetString();
}

TEST_F(ListCommandTest, AClassOutsideTheTableAndEscape) {
  const KcDbObjectId id =
      Add(new KcDbSolid(KcGePoint3d(100, 100, 0), KcGePoint3d(140, 100, 0), KcGePoint3d(120, 130, 0)));
  const CString listed = ListAll();
  const CString common = u"\n类型:未知(KcDbSolid)\n";
  // The class keeps its name in the listing, and only the label in front of it falls back to the
  // word for unknown.
  const int at = listed.Find(common);
  ASSERT_NE(at, -1) << listed.ToUtf8().GetString();
  // No geometry block: the extended data block follows the handle line.
  EXPECT_NE(listed.Find(u"\t句柄:" + Handle(id) + u"\n扩展信息:"), -1) << listed.ToUtf8().GetString();

  // A new mark is needed because the listing above already printed separators, which the search
  // for equals signs would otherwise find.
  const int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_List", [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_EQ(PrintedSince(mark).Find(u"=========="), -1);
}

TEST_F(ListCommandTest, GeometryBlocksOfTheOtherListedClasses) {
  struct Case {
    const char* name;
    // A function and not a finished entity, so that each object is made only when its turn comes
    // and is handed straight to Add. The block reference also needs the fixture's drawing for its
    // definition.
    std::function<KcDbEntity*()> make;
    CString label;
    CString geometry;
  };
  const std::vector<Case> cases = {
      {"arc", [] { return new KcDbArc(KcGePoint3d(100, 100, 0), 20, 0.5, 2.0); }, u"圆弧(KcDbArc)",
       Point(u"圆心位置", 100, 100, 0) + u"半径:20.000\n开始弧度:0.500\n结束弧度:2.000\n长度:30.000\n"},
      // Past the zero angle: 20 × (6.2831853 − (5 − 1)) = 45.663706.
      {"arc over zero", [] { return new KcDbArc(KcGePoint3d(100, 100, 0), 20, 5.0, 1.0); }, u"圆弧(KcDbArc)",
       Point(u"圆心位置", 100, 100, 0) + u"半径:20.000\n开始弧度:5.000\n结束弧度:1.000\n长度:45.664\n"},
      {"circle", [] { return new KcDbCircle(KcGePoint3d(150, 120, 0), KcGeVector3d::kZAxis, 12.5); }, u"圆(KcDbCircle)",
       Point(u"圆心位置", 150, 120, 0) + u"半径:12.500\n"},
      {"ellipse",
       [] {
         // The minor axis isn't given: it stands at a right angle to the major one in the plane of
         // the normal, at half its length, so (40, 0, 0) with ratio 0.5 lists as (0, 20, 0).
         return new KcDbEllipse(KcGePoint3d(200, 150, 0), KcGeVector3d::kZAxis, KcGeVector3d(40, 0, 0), 0.5, 0.0, 3.0);
       },
       u"椭圆(KcDbEllipse)",
       Point(u"圆心", 200, 150, 0) + Point(u"主轴", 40, 0, 0) + Point(u"副轴", 0, 20, 0) +
           u"比值:0.500\n开始弧度:0.000\n结束弧度:3.000\n"},
      {"point", [] { return new KcDbPoint(KcGePoint3d(7.25, 8.5, 0)); }, u"点(KcDbPoint)",
       Point(u"位置", 7.25, 8.5, 0)},
      {"construction line",
       [] {
         auto* x = new KcDbXline;
         x->setBasePoint(KcGePoint3d(3, 4, 0));
         // The direction already has length 1, since 0.36 + 0.64 = 1, so it lists just as it was
         // set.
         x->setUnitDir(KcGeVector3d(0.6, 0.8, 0));
         return x;
       },
       u"X线(KcDbXline)", Point(u"基点", 3, 4, 0) + Point(u"方向", 0.6, 0.8, 0)},
      // A circle of radius 30 as two half-circle bulges: area 900π = 2827.433, girth 60π = 188.496.
      {"hatch",
       [] {
         auto* h = new KcDbHatch;
         h->setPattern(KcDbHatch::kPreDefined, u"SOLID");
         KcArray<KcGePoint2d> v;
         v.append(KcGePoint2d(170, 150));
         v.append(KcGePoint2d(230, 150));
         KcArray<double> b;
         b.append(1.0);
         b.append(1.0);
         // A polyline loop takes one bulge for each vertex. The second bulge belongs to the side
         // from the last vertex back to the first, which is what closes the circle with only two
         // points.
         h->appendLoop(KcDbHatch::kExternal | KcDbHatch::kPolyline, v, b);
         return h;
       },
       u"填充(KcDbHatch)",
       u"\n边界点:X = 170.000000\tY = 150.000000\tZ = 0.000000\n\t凸度:1.000000\n"
       u"\n边界点:X = 230.000000\tY = 150.000000\tZ = 0.000000\n\t凸度:1.000000\n"
       u"图案名字:SOLID\n闭合边个数:1\n旋转角度:0.000\n缩放角度:1.000\n面积:2827.433\t周长:188.496\n"},
      // A spline through its fit points starts and ends on the first and the last.
      {"spline",
       [] {
         auto* spline = new KcDbSpline;
         KcArray<KcGePoint3d> fit;
         fit.append(KcGePoint3d(10, 10, 0));
         fit.append(KcGePoint3d(40, 30, 0));
         fit.append(KcGePoint3d(70, 15, 0));
         spline->setFitData(fit, 3, 0.0, KcGeVector3d(), KcGeVector3d());
         return spline;
       },
       u"样条线(KcDbSpline)",
       Point(u"开始点", 10, 10, 0) + Point(u"结束点", 70, 15, 0) + Point(u"拟合点", 10, 10, 0) +
           Point(u"拟合点", 40, 30, 0) + Point(u"拟合点", 70, 15, 0)},
      // The text's lines up to its font line, which follows the style record.
      {"text",
       [] {
         // The null style id lists under the name Standard. The angles appear in radians as they
         // were set, 0.250 and 0.100, unlike the block reference below, whose rotation is turned
         // into degrees.
         auto* text = new KcDbText(KcGePoint3d(30, 200, 0), u"门", KcDbObjectId(), 2.5, 0.25);
         text->setOblique(0.1);
         text->setWidthFactor(0.8);
         return text;
       },
       u"文字(KcDbText)",
       Point(u"位置", 30, 200, 0) + u"倾斜角度:0.100\n旋转角度:0.250\n文字高度:2.500\n文字宽度:0.800\n文字内容:"
                                    u"门\n文字样式:Standard\n\n字体文件名:"},
      {"multi-line text",
       [] {
         auto* text = new KcDbMText;
         text->setLocation(KcGePoint3d(60, 220, 0));
         text->setTextHeight(4.0);
         text->setWidth(50.0);
         text->setContents(u"二层");
         return text;
       },
       u"多行文字(KcDbMText)",
       Point(u"位置", 60, 220, 0) + u"旋转角度:0.000\n文字高度:4.000\n文字宽度:50.000\n文字内容:二层\n\t字体文件名:"},
      // An attribute definition has the text's lines but no font line.
      {"attribute definition",
       [] {
         auto* definition = new KcDbAttributeDefinition;
         definition->setPosition(KcGePoint3d(90, 240, 0));
         definition->setHeight(3.0);
         definition->setTextString(u"A1");
         definition->setTag(u"NO");
         definition->setPrompt(u"编号");
         // The listing states the opposite property, visible, so false here is expected as a yes
         // there.
         definition->setInvisible(false);
         return definition;
       },
       u"属性块(KcDbAttributeDefinition)",
       u"标签:NO\n提示文本:编号\n是否可见:是\n是否是常数:否\n倾斜角度:0.000\n旋转角度:0.000\n文字高度:3.000\n"
       u"文字宽度:1.000\n文字内容:A1\n文字样式:Standard\n"},
      {"block reference",
       [this] {
         // The definition gets a line of its own so that the reference has something to show when
         // the window looks for it.
         const KcDbObjectId block = kvtest::makeBlock(*Db(), u"DOOR");
         kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 5, 0)));
         auto* reference = new KcDbBlockReference(KcGePoint3d(120, 80, 0), block);
         reference->setScaleFactors(KcGeScale3d(2, 3, 1));
         // π / 6 is listed as 30.000 degrees.
         reference->setRotation(std::acos(-1.0) / 6);
         return reference;
       },
       u"块引用(KcDbBlockReference)",
       u"块名:DOOR\n" + Point(u"插入点位置", 120, 80, 0) + Point(u"缩放比例", 2, 3, 1) + u"旋转角度:30.000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KcDbObjectId id = Add(c.make());
    const CString listed = ListAll();
    EXPECT_NE(listed.Find(u"\n类型:" + c.label + u"\n"), -1) << listed.ToUtf8().GetString();
    // The geometry block follows the handle line and comes before the extended data block.
    const CString next = c.geometry.Right(1) == u":" ? CString() : CString(u"扩展信息:");
    EXPECT_NE(listed.Find(u"\t句柄:" + Handle(id) + u"\n" + c.geometry + next), -1) << listed.ToUtf8().GetString();
    // Erased before the next pass, so that each listing holds one entity and a match can't come
    // from an earlier case.
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
  }
}

// A dimension of the base class (as a drawing file brings one: with the block that shows it), a picture
// placed by the insert-image command, and a dimension made without a style (it takes the drawing's, so
// it shows and the window finds it; its class is outside the table).
TEST_F(ListCommandTest, DimensionAndRasterImageBlocks) {
  const kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvEditList"));
  const CString picture = folder.file(u"plan.png");
  {
    // Binary mode keeps the picture's bytes unchanged, and the scope closes the file so that all
    // of it is on disk before the image is placed.
    std::ofstream out(kvtest::FsPath(picture), std::ios::binary);
    out.write(reinterpret_cast<const char*>(kvimages::kPng3x5), sizeof kvimages::kPng3x5);
  }
  struct Case {
    const char* name;
    // Returns an id where the previous table returned an entity, because placing an image puts its
    // own entity into the drawing.
    std::function<KcDbObjectId()> add;
    CString label;
    CString geometry;
  };
  const std::vector<Case> cases = {
      {"dimension",
       [this] {
         const KcDbObjectId block = kvtest::makeBlock(*Db(), u"*D");
         // What the dimension shows is this line in its block; the text position set below only
         // turns up in the listing, as the base point.
         kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(150, 150, 0), KcGePoint3d(190, 150, 0)));
         auto* dimension = new KcDbDimension;
         dimension->setTextPosition(KcGePoint3d(170, 155, 0));
         dimension->setElevation(2.5);
         dimension->setTextRotation(0.25);
         dimension->setDimensionText(u"40");
         dimension->setDimBlockId(block);
         dimension->SetUpDimBlock(false);
         return Add(dimension);
       },
       u"标注类(KcDbDimension)", Point(u"标注基点", 170, 155, 0) + u"标注高度:2.500\n旋转角度:0.250\n标注内容:40\n"},
      {"raster image",
       [&] {
         TarvoInsertImage::Placement placement;
         placement.path = picture;
         placement.name = u"plan";
         placement.point = KcGePoint3d(200, 100, 0);
         placement.width = 3;
         placement.height = 5;
         // The scale multiplies the picture's size: 3 × 10 and 5 × 10 give the width and height
         // vectors (30, 0, 0) and (0, 50, 0).
         placement.scale = 10;
         const KcDbObjectId id = TarvoInsertImage::Place(Db(), placement);
         // This case bypasses Add, so it has to regenerate for itself.
         Kv::Regen(Doc()->KcApDoc());
         return id;
       },
       u"未知(KcDbRasterImage)",
       Point(u"光栅图左下角位置", 200, 100, 0) + Point(u"光栅图的宽度方向显示向量", 30, 0, 0) +
           Point(u"光栅图的高度方向显示向量", 0, 50, 0) + u"光栅图形文件路径:" + picture + u"\n"},
      {"dimension without a style",
       [this] {
         return Add(new KcDbRotatedDimension(0.0, KcGePoint3d(100, 40, 0), KcGePoint3d(160, 40, 0),
                                             KcGePoint3d(130, 70, 0), u"", KcDbObjectId()));
       },
       u"未知(KcDbRotatedDimension)", CString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KcDbObjectId id = c.add();
    // Stops here on a null id, since the checks below open the entity through it.
    ASSERT_FALSE(id.isNull());
    const CString listed = ListAll();
    EXPECT_NE(listed.Find(u"已找到1条信息\n"), -1) << listed.ToUtf8().GetString();
    EXPECT_NE(listed.Find(u"\n类型:" + c.label + u"\n"), -1) << listed.ToUtf8().GetString();
    // For the dimension without a style the geometry is empty, so the same check then requires the
    // extended data heading right after the handle line.
    EXPECT_NE(listed.Find(u"\t句柄:" + Handle(id) + u"\n" + c.geometry + u"扩展信息:"), -1)
        << listed.ToUtf8().GetString();
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
  }
}

// A newer DWG bridge that answers the area of the listed hatch has the last word on its area line;
// one that refuses leaves the hatch's own (a circle of radius 10: 100π = 314.159, girth 20π = 62.832).
TEST_F(ListCommandTest, ANewerBridgeAnswersTheHatchArea) {
  auto* h = new KcDbHatch;
  h->setPattern(KcDbHatch::kPreDefined, u"SOLID");
  KcArray<KcGePoint2d> v;
  v.append(KcGePoint2d(90, 100));
  v.append(KcGePoint2d(110, 100));
  KcArray<double> b;
  b.append(1.0);
  b.append(1.0);
  h->appendLoop(KcDbHatch::kExternal | KcDbHatch::kPolyline, v, b);
  const KcDbObjectId id = Add(h);
  // Registered only after the hatch is in the drawing. As a local it gives the former bridge back
  // on every way out of the test, a failed assertion included.
  NewerBridge bridge;
  // Far enough from the hatch's own 314.159 that the listed number shows which side supplied it.
  bridge.area = 271.25;
  const CString answered = ListAll();
  // Only the area is the bridge's; the perimeter beside it is still the hatch's own.
  EXPECT_NE(answered.Find(u"面积:271.250\t周长:62.832\n"), -1) << answered.ToUtf8().GetString();
  // Must stop the test when nothing was asked, because back() on an empty vector is undefined.
  ASSERT_FALSE(bridge.asked.empty());
  EXPECT_EQ(bridge.asked.back(), std::make_pair(1, id)) << "kind 1 with the listed hatch";
  bridge.refuse = true;
  const CString own = ListAll();
  EXPECT_NE(own.Find(u"面积:314.159\t周长:62.832\n"), -1) << own.ToUtf8().GetString();
}

TEST(ListValues, ItemTextsByCode) {
  struct Case {
    int code;
    // Sets the member of the value union that belongs to the code; the text is right only when
    // ItemValueText reads the same member.
    std::function<void(resbuf&)> fill;
    CString text;
  };
  // Static, so that the lambdas can use the arrays without capturing them. The middle byte is
  // negative where char is signed, and the expected 01AB7F requires two hexadecimal digits for it
  // and not a sign-extended FFFFFFAB.
  static char bytes[] = {'\x01', '\xAB', '\x7F'};
  static XCHAR hello[] = u"hi";
  // The codes sample both the numbered ranges and the special markers. Neighbouring ranges may
  // share a label, as 345 and 391 both name a hard pointer, and others differ by a single step,
  // such as 355 and 365 for soft and hard ownership. The last two rows, 20000 and -7, fall outside
  // what is known.
  const std::vector<Case> cases = {
      {1, [](resbuf& r) { r.resval.rstring = hello; }, u"字符串:\"hi\""},
      {1001, [](resbuf& r) { r.resval.rstring = nullptr; }, u"(NULL)"},
      {40, [](resbuf& r) { r.resval.rreal = 0.25; }, u"实数:0.25"},
      {1041, [](resbuf& r) { r.resval.rreal = 1e20; }, u"实数:1e+20"},
      {11, [](resbuf& r) { r.resval.rpoint[0] = 1, r.resval.rpoint[1] = -2, r.resval.rpoint[2] = 0.5; },
       u"3D位置 X:1, Y:-2, Z:0.5"},
      {5002, [](resbuf& r) { r.resval.rpoint[0] = 3, r.resval.rpoint[1] = 4; }, u"2D位置 X:3, Y:4"},
      {70, [](resbuf& r) { r.resval.rint = -3; }, u"短整型:-3"},
      {90, [](resbuf& r) { r.resval.rlong = 70000; }, u"长整型:70000"},
      {1071, [](resbuf& r) { r.resval.rlong = 5; }, u"长整型:5"},
      {310,
       [](resbuf& r) {
         r.resval.rbinary = {3, bytes};
       },
       u"二进制: \"01AB7F\""},
      {330, [](resbuf& r) { r.resval.rlname[0] = 17; }, u"<Soft Pointer: 17>"},
      {345, [](resbuf& r) { r.resval.rlname[0] = 18; }, u"<Hard Pointer: 18>"},
      {391, [](resbuf& r) { r.resval.rlname[0] = 19; }, u"<Hard Pointer: 19>"},
      {355, [](resbuf& r) { r.resval.rlname[0] = 20; }, u"<Soft Ownership: 20>"},
      {365, [](resbuf& r) { r.resval.rlname[0] = 21; }, u"<Hard Ownership: 21>"},
      {320, [](resbuf& r) { r.resval.rlname[0] = 22; }, u"<实体名: 22>"},
      {-1, [](resbuf& r) { r.resval.rlname[0] = 23; }, u"<实体名: 23>"},
      {5007, [](resbuf& r) { r.resval.rlname[0] = 4; }, u"<Selection Set: 4>"},
      {5016, [](resbuf&) {}, u"链表头"},
      {5017, [](resbuf&) {}, u"链表尾"},
      {5019, [](resbuf&) {}, u"NIL"},
      {5021, [](resbuf&) {}, u"T"},
      {-6, [](resbuf&) {}, u"Extension Dictionary"},
      {-5, [](resbuf&) {}, u"Persistent Reactors"},
      {-4, [](resbuf& r) { r.resval.rstring = hello; }, u"条件运算符: \"hi\""},
      {-3, [](resbuf&) {}, u"Start of Xdata"},
      {-2, [](resbuf& r) { r.resval.rlname[0] = 9; }, u"<实体名引用: %d>"},
      {20000, [](resbuf&) {}, u"*未知的类型*"},
      {-7, [](resbuf&) {}, u"*未知的类型*"},
  };
  for (const Case& c : cases) {
    // Zeroed first, so that parts a case doesn't set, such as the third coordinate of the 2D
    // point, hold no leftovers.
    resbuf item = {};
    item.restype = static_cast<std::int16_t>(c.code);
    c.fill(item);
    CString expected = c.text;
    // The table's text for this code has a bare %d where the number goes, so the finished text is
    // put in here, with the 9 set by the row's fill function.
    if (c.code == -2) {
      expected = u"<实体名引用: 9>";
    }
    EXPECT_EQ(KvListCommand::ItemValueText(item), expected) << c.code;
  }
  EXPECT_EQ(KvListCommand::TypeLabel(u"KcDbLine"), CString(u"线"));
  // A class missing from the label table gives the word for unknown, not an empty text, which is
  // also what the solid's listing shows.
  EXPECT_EQ(KvListCommand::TypeLabel(u"KcDbRay"), CString(u"未知"));
  EXPECT_EQ(KvListCommand::TypeLabel(u"kcdbline"), CString(u"未知")) << "names compare exactly";
}
