// The services of the active document, and the working-database functions that go through them:
// entity open by id, handle lookup, world and user coordinates.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDatabaseFunctions.h"
#include "drawing/database/KvDatabaseGlobals.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxapp.h"
#if defined(_WIN32)
#  include "afx/win/afxwin.h"
#endif

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HostServicesTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() {
    ArxBuiltInClasses::registerAll();
    Kv::RegisterHostApplicationServicesClasses();
  }
};

TEST_F(HostServicesTest, ActiveDocumentAnswersItsServices) {
  EXPECT_EQ(Kv::kcdbHostApplicationServices(), nullptr);
  KcDbHostApplicationServices services;
  ASSERT_NE(services.workingDatabase(), nullptr);
  ASSERT_NE(services.layoutManager(), nullptr);
  EXPECT_FALSE(services.workingDatabase()->modelSpace().isNull());
  Kv::SetDocumentHostApplicationServices(Doc(), &services);
  EXPECT_EQ(Kv::kcdbHostApplicationServices(), &services);
  Kv::SetDocumentHostApplicationServices(Doc(), nullptr);
  EXPECT_EQ(Kv::kcdbHostApplicationServices(), nullptr);
  {
    // A services object that goes away takes its entry along.
    KcDbHostApplicationServices shortLived;
    Kv::SetDocumentHostApplicationServices(Doc(), &shortLived);
  }
  EXPECT_EQ(Kv::kcdbHostApplicationServices(), nullptr);
  Kv::SetDocumentHostApplicationServices(Doc(), &services);
  DropTestDocument();
  EXPECT_EQ(Kv::kcdbHostApplicationServices(), nullptr);
}

TEST_F(HostServicesTest, HandleLookupAndCoordinatesUseTheWorkingDatabase) {
  std::int32_t name[2] = {1, 1};
  EXPECT_EQ(Kv::kcdbHandEnt(u"1F", name), 5000);  // no working database
  EXPECT_EQ(name[0], 0);
  const double point[3] = {1.5, -2.0, 3.0};
  double out[3] = {};
  EXPECT_TRUE(Kv::kcdbWcs2Ucs(point, out, false));
  EXPECT_EQ(out[0], 1.5);

  KcDbHostApplicationServices services;
  Kv::SetDocumentHostApplicationServices(Doc(), &services);
  KcDbDatabase* db = services.workingDatabase();
  const KcDbObjectId line =
      kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0)));
  KcDbHandle handle;
  {
    KcDbObjectPointer<KcDbEntity> entity(line, KcDb::kForRead);
    entity->getAcDbHandle(handle);
  }
  XCHAR text[KcDbHandle::kTextBufferLength] = {};
  handle.getIntoAsciiBuffer(text);
  EXPECT_EQ(Kv::kcdbHandEnt(text, name), KvRb::kRtNorm);
  KcDbObjectId found;
  Kv::kcdbGetObjectId(found, name);
  EXPECT_EQ(found, line);
  EXPECT_EQ(Kv::kcdbHandEnt(u"ZZ", name), 5000);
  EXPECT_EQ(Kv::kcdbHandEnt(u"FFFFFF", name), 5000);

  // The world coordinate system: points stay; both directions agree.
  for (const bool flag : {false, true}) {
    double ucs[3] = {};
    double back[3] = {};
    EXPECT_TRUE(Kv::kcdbWcs2Ucs(point, ucs, flag));
    EXPECT_TRUE(Kv::kcdbUcs2Wcs(ucs, back, flag));
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(ucs[i], point[i]);
      EXPECT_DOUBLE_EQ(back[i], point[i]);
    }
  }

  // A layer record is no entity: 21, and it is closed again.
  KcDbEntity* entity = nullptr;
  EXPECT_EQ(Kv::kcdbOpenAcDbEntity(entity, db->zeroLayerId(), KcDb::kForRead), Kcad::eNotAnEntity);
  EXPECT_EQ(entity, nullptr);
  EXPECT_EQ(KcDbObjectPointer<KcDbLayerTableRecord>(db->zeroLayerId(), KcDb::kForWrite).openStatus(), Kcad::eOk);
  ASSERT_EQ(Kv::kcdbOpenAcDbEntity(entity, line, KcDb::kForRead), Kcad::eOk);
  entity->close();
  EXPECT_EQ(Kv::kcedSetCurrentView(nullptr, nullptr), Kcad::eInvalidInput);
  Kv::SetDocumentHostApplicationServices(Doc(), nullptr);
}

TEST_F(HostServicesTest, ImageClassSitsBelowTheEntity) {
  EXPECT_EQ(KcDbImage::desc()->myParent(), KcDbEntity::desc());
  KcRxObject* created = KcDbImage::desc()->create();
  ASSERT_NE(created, nullptr);
  EXPECT_NE(KcDbImage::cast(created), nullptr);
  delete created;
}

TEST_F(HostServicesTest, ApplicationObjectOfTheModule) {
  CWinApp* before = Kv::kcedGetAcadWinApp();
  {
    CWinApp app(u"HostServicesTest");
    EXPECT_EQ(Kv::kcedGetAcadWinApp(), before ? before : &app);
  }
  EXPECT_EQ(Kv::kcedGetAcadWinApp(), before);
}

// The application's frame is its main window only when that is a multiple-document frame.
TEST_F(HostServicesTest, ApplicationFrameIsAMultipleDocumentMainWindow) {
  std::unique_ptr<CWinApp> own;
  CWinApp* app = Kv::kcedGetAcadWinApp();
  if (!app) {
    own = std::make_unique<CWinApp>(u"HostServicesTest");
    app = Kv::kcedGetAcadWinApp();
  }
  ASSERT_NE(app, nullptr);
  CWnd* const saved = app->m_pMainWnd;
  app->m_pMainWnd = nullptr;
  EXPECT_EQ(Kv::kcedGetAcadFrame(), nullptr);
  EXPECT_EQ(Kv::vdsw_acadMainWnd(), nullptr);
#if defined(_WIN32)
  const auto makeWindow = [] {
    return ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  };
  CMDIFrameWnd frame;
  CFrameWnd single;
  ASSERT_TRUE(frame.Attach(makeWindow()));
  ASSERT_TRUE(single.Attach(makeWindow()));
  // A single-document frame is no answer.
  app->m_pMainWnd = &single;
  EXPECT_EQ(Kv::kcedGetAcadFrame(), nullptr);
  EXPECT_EQ(Kv::vdsw_acadMainWnd(), nullptr);
  app->m_pMainWnd = &frame;
  EXPECT_EQ(Kv::kcedGetAcadFrame(), &frame);
  EXPECT_EQ(Kv::vdsw_acadMainWnd(), frame.GetSafeHwnd());
  EXPECT_NE(Kv::vdsw_acadMainWnd(), nullptr);
  ::DestroyWindow(frame.Detach());
  ::DestroyWindow(single.Detach());
#endif
  app->m_pMainWnd = saved;
}

}  // namespace
