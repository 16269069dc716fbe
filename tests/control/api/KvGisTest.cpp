// The map layer's control side: the per-control map object and its handle, the zoom-level questions,
// the loading of the map library from a folder (the missing-file paths and the already-loaded one),
// the map's default data and the translation between drawing and map coordinates.
#include "control/api/KvGis.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "tests/control/api/FakeKvMap.h"

#include "kernel/core/KvKernelT.h"

#include "afx/test/DebugCapture.h"

#include "../../support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using maptest::FakeKvMap;

// Only passed through to the map interface, never used.
COcxDlg* const kControl = reinterpret_cast<COcxDlg*>(0x1000);

// Runs the map layer against FakeKvMap, or against no interface at all, and checks what reaches
// the fake and what comes back. A KvGis asks the registered interface for a handle when it is
// built, draws with that handle and gives it back when destroyed, so the order of registration and
// construction decides the outcome. The interface, the library handle and name, and the reference
// points are shared by the whole process, which is why each test is followed by a reset.
class KvGisTest : public testing::Test {
 protected:
  // The library name and the image library switch are set by hand because SetKvGisDefaultData
  // leaves the switch alone when it gets no name. The drawing's reference point is passed as a
  // real (0, 0), since a null pointer would turn the translation off instead.
  void TearDown() override {
    FakeKvMap::Unregister();
    TarvoData& data = Tarvo52::Data();
    data.m_mapLibrary = nullptr;
    data.m_mapLibraryName = u"KvMapBase52.dll";
    data.m_loadImageLibraryFirst = 1;
    Tarvo::SetKvGisDefaultData(KcGePoint2d(11591028.865881287, 3592594.7654435136), 152.87405657035217,
                               &m_drawingOrigin, nullptr);
  }
  // Leaves a file that exists but holds plain text. The unnamed stream closes at the end of the
  // statement, so the file is complete before a load looks for it.
  void Touch(const XCHAR* name) const { std::ofstream(kvtest::FsPath(m_folder.file(name))) << "not a library"; }

  KcGePoint2d m_drawingOrigin{0, 0};
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvGis")};
};

TEST_F(KvGisTest, AMapTakesItsHandleFromTheRegisteredInterfaceAndGivesItBack) {
  FakeKvMap map;
  // Must come before the KvGis is built: a map made earlier keeps handle 0 even after an interface
  // is registered.
  map.Register();
  {
    KvGis gis(kControl);
    ASSERT_EQ(map.created.size(), 1u);
    EXPECT_EQ(map.created[0], kControl);
    // 7 is the fake's nextHandle, which GetData hands out in the form of a pointer.
    EXPECT_EQ(gis.GetData(), reinterpret_cast<void*>(7));
    // A made-up address is enough, because the fake stores the pointer and does not follow it.
    CDC* const dc = reinterpret_cast<CDC*>(0x2000);
    // The arguments all differ, so a swapped pair would show in the record. The highest of the 32
    // flag bits is set to show that it survives the trip. The 3 is the fake's drawResult.
    EXPECT_EQ(gis.Draw(dc, 0x8000'0001UL, KcGePoint3d(1, 2, 0), KcGePoint3d(3, 4, 0), CPoint(5, 6), CPoint(7, 8)), 3);
    ASSERT_EQ(map.drawn.size(), 1u);
    const FakeKvMap::Drawn& d = map.drawn[0];
    EXPECT_EQ(d.control, kControl);
    EXPECT_EQ(d.handle, 7);
    EXPECT_EQ(d.dc, dc);
    EXPECT_EQ(d.flags, 0x8000'0001u);
    EXPECT_TRUE(d.first.isEqualTo(KcGePoint3d(1, 2, 0)));
    EXPECT_TRUE(d.second.isEqualTo(KcGePoint3d(3, 4, 0)));
    EXPECT_EQ(d.firstPixel, CPoint(5, 6));
    EXPECT_EQ(d.secondPixel, CPoint(7, 8));
    // Copying asks for no new handle, yet both objects release the one they share: one CreateMap
    // is followed by two FreeMap calls with handle 7. An interface behind KvGis has to accept
    // that.
    KvGis copy(gis);
    EXPECT_EQ(copy.GetData(), gis.GetData()) << "copies share the handle";
    EXPECT_EQ(map.created.size(), 1u);
  }
  ASSERT_EQ(map.freed.size(), 2u) << "each copy gives the handle back";
  EXPECT_EQ(map.freed[0], std::make_pair(kControl, 7));
  EXPECT_EQ(map.freed[1], std::make_pair(kControl, 7));
}

TEST_F(KvGisTest, AMapMadeBeforeRegistrationKeepsHandleZero) {
  FakeKvMap map;
  {
    KvGis early(kControl);
    EXPECT_EQ(early.GetData(), nullptr);
    map.Register();
    // The fake would have answered 3, so the 0 comes from KvGis itself, which stops before
    // reaching the interface.
    EXPECT_EQ(early.Draw(nullptr, 0, KcGePoint3d(), KcGePoint3d(), CPoint(), CPoint()), 0);
    EXPECT_TRUE(map.drawn.empty()) << "nothing is drawn for handle 0";
    EXPECT_TRUE(map.created.empty());
  }
  ASSERT_EQ(map.freed.size(), 1u) << "a registered interface gets even a 0 handle back";
  EXPECT_EQ(map.freed[0].second, 0);

  // Here an interface is present and answers 0 itself. The handle is still given back on
  // destruction, which raises the count from 1 to 2.
  map.nextHandle = 0;  // the library has no map for this control
  { KvGis none(kControl); }
  EXPECT_EQ(map.freed.size(), 2u);
  FakeKvMap::Unregister();
  { KvGis unregistered(kControl); }
  EXPECT_EQ(map.freed.size(), 2u) << "without an interface nothing is given back";
}

TEST_F(KvGisTest, ZoomLevelQuestionsGoToTheRegisteredMapWithTheirArgumentsInItsOrder) {
  double value = 4.0;
  int level = 10;
  double ratio = 1.0;
  EXPECT_EQ(CKvMapOpt().QueryScale(2, &value, &level, &ratio, 0.25), 0) << "no map registered";
  EXPECT_EQ(value, 4.0);

  FakeKvMap map;
  map.answers = {{5, 8.0}};
  map.Register();
  // QueryScale takes the direction first and the scale last, while FitZoomScale takes them the
  // other way round. With 2 and 0.25 a mix-up would be seen in the recorded question.
  EXPECT_EQ(CKvMapOpt().QueryScale(2, &value, &level, &ratio, 0.25), 5);
  EXPECT_EQ(value, 8.0);
  ASSERT_EQ(map.questions.size(), 1u);
  EXPECT_EQ(map.questions[0].scale, 0.25);
  // The fake notes the value before it writes its answer, so this is the 4.0 passed in and not the
  // 8.0 handed back.
  EXPECT_EQ(map.questions[0].valueIn, 4.0);
  EXPECT_EQ(map.questions[0].levelIn, 10);
  EXPECT_EQ(map.questions[0].ratioIn, 1.0);
  EXPECT_EQ(map.questions[0].direction, 2);
}

TEST_F(KvGisTest, LoadingFailsForEachMissingFileAndSucceedsAtOnceWhenLoaded) {
  TarvoData& data = Tarvo52::Data();
  // No map library in the folder: false, whether the image library is there or not.
  EXPECT_FALSE(KvGisLibrary::Load(m_folder.path()));
  Touch(u"cximageu.dll");
  EXPECT_FALSE(KvGisLibrary::Load(m_folder.path()));
  EXPECT_EQ(data.m_mapLibrary, nullptr);

  // The map library without the image library it needs first: false, and it is not loaded.
  kvtest::ScratchFolder other{KvT::GetTmpFileNameEx(u"KvGisOther")};
  std::ofstream(kvtest::FsPath(other.file(u"KvMapBase52.dll"))) << "not a library";
  EXPECT_FALSE(KvGisLibrary::Load(other.path()));
  EXPECT_EQ(data.m_mapLibrary, nullptr);

  // A file that is no library does not load.
  Tarvo::SetKvGisDefaultData(KcGePoint2d(0, 0), 1.0, nullptr, L"OtherMap.dll");
  EXPECT_EQ(data.m_loadImageLibraryFirst, 0) << "a named library needs no image library";
  EXPECT_EQ(data.m_mapLibraryName, CString(u"OtherMap.dll"));
  std::ofstream(kvtest::FsPath(other.file(u"OtherMap.dll"))) << "not a library";
  // This file is found under the configured name and no image library is asked for, so the failure
  // comes from loading the file itself.
  EXPECT_FALSE(KvGisLibrary::Load(other.path()));
  EXPECT_EQ(data.m_mapLibrary, nullptr);

  // Loaded already: true without looking at the folder.
  int loaded = 0;
  // Any handle that is not null counts as loaded. The address of a local serves as one, and it has
  // to be cleared again before that local goes away.
  data.m_mapLibrary = reinterpret_cast<HMODULE>(&loaded);
  EXPECT_TRUE(KvGisLibrary::Load(u"no such folder"));
  data.m_mapLibrary = nullptr;
}

TEST_F(KvGisTest, TheFacadeLoadsOnlyOnceTheSystemIsStartedAndSaysWhetherItLoaded) {
  afx::test::DebugCapture debug;
  TarvoData& data = Tarvo52::Data();
  ASSERT_FALSE(data.m_isInitOcx);
  EXPECT_FALSE(Tarvo::LoadKvGisLibrary());
  EXPECT_TRUE(debug.lines().empty()) << "nothing is tried before the start";
  // Sets the flag directly instead of starting the system. It is lowered right after the call,
  // ahead of the checks, because TearDown does not restore it.
  data.m_isInitOcx = true;
  const bool loaded = Tarvo::LoadKvGisLibrary();  // the test program's folder holds no map library
  data.m_isInitOcx = false;
  EXPECT_FALSE(loaded);
  // The call returns false before and after the start alike, so this debug line is what shows that
  // a load was tried the second time.
  EXPECT_TRUE(debug.contains(u"没有 加载KvMapBase50.dll"));
}

TEST_F(KvGisTest, DrawingAndMapCoordinatesDifferByTheReferencePoints) {
  // Relies on the default reference points, so it must run before this test sets its own. The
  // drawing's (0, 0) lands exactly on the map's reference point, and z passes through unchanged.
  const KcGePoint3d onMap = Tarvo::KvCadToGisCoord(KcGePoint3d(0, 0, 5));
  EXPECT_EQ(onMap.x, 11591028.865881287);
  EXPECT_EQ(onMap.y, 3592594.7654435136);
  EXPECT_EQ(onMap.z, 5);
  KcGePoint2d drawing(100, -20);
  // The shift is the map point less the drawing point: 5000 - 100 = 4900 in x and 7000 - (-20) =
  // 7020 in y. The drawing's (100, -20) therefore lands on (5000, 7000). The 2.0 does not enter
  // into the result.
  Tarvo::SetKvGisDefaultData(KcGePoint2d(5000, 7000), 2.0, &drawing, nullptr);
  EXPECT_EQ(Tarvo52::Data().m_loadImageLibraryFirst, 1) << "no name: the switch stays";
  const KcGePoint3d points[] = {{0, 0, 0}, {100, -20, 1}, {-3.25, 1e6, -7}, {12345.5, 0.125, 0}};
  for (const KcGePoint3d& p : points) {
    const KcGePoint3d m = Tarvo::KvCadToGisCoord(p);
    EXPECT_DOUBLE_EQ(m.x, p.x + 4900);
    EXPECT_DOUBLE_EQ(m.y, p.y + 7020);
    EXPECT_EQ(m.z, p.z);
    const KcGePoint3d back = Tarvo::KvGisToCadCoord(m);
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
  }
  // No drawing point means no shift at all, rather than a drawing point at the origin, which would
  // have turned x = 12 into 5012.
  Tarvo::SetKvGisDefaultData(KcGePoint2d(5000, 7000), 2.0, nullptr, nullptr);
  const KcGePoint3d same = Tarvo::KvCadToGisCoord(KcGePoint3d(12, 34, 0));
  EXPECT_EQ(same.x, 12);
  EXPECT_EQ(same.y, 34);
}

}  // namespace
