// The host event "Kv_ViewModify": a change of the current view record of a control's document reaches
// the host with the view's centre and size, when the host asked for it, and never nested.
#include "control/api/COcxDlg.h"
#include "control/api/TarvoEvents.h"
#include "control/api/TarvoViewRecordEvent.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class ViewSink : public ITarvoCustomEventBase {
 public:
  bool CallCustomEvent(COcxDlg* control, const wchar_t* eventName, KvResbuf* params, CString& /*result*/) override {
    if (std::wstring(eventName) != L"Kv_ViewModify" || params == nullptr) {
      return false;
    }
    controls.push_back(control);
    std::vector<double> values;
    for (int i = 0; i < params->GetCount(); ++i) {
      EXPECT_EQ(params->ItemDataType(i), 1040);
      values.push_back(params->AtDouble(i));
    }
    events.push_back(values);
    if (onEvent) {
      onEvent();
    }
    return true;
  }
  void Register() { InitCallCustomEvent(this); }
  static void Unregister() { InitCallCustomEvent(nullptr); }

  std::vector<COcxDlg*> controls;
  std::vector<std::vector<double>> events;
  std::function<void()> onEvent;
};

class TarvoViewModifyTest : public TarvoTestFixture {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<KvDocArx>();
    m_control = Tarvo52::Data().m_instances->Alloc();
    m_control->SetDocument(m_doc.get());
    m_sink.Register();
  }
  void TearDown() override {
    ViewSink::Unregister();
    Tarvo52::Data().m_viewModifyNotify = false;
    Tarvo52::Data().m_instances->FreeAll();
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }
  KcDbObjectId CurrentView() const { return m_doc->DataBase()->GetImp()->SysVar()->GetCurViewportId(); }
  void ChangeView(const KcDbObjectId& id, double x, double y, double width, double height) {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> view(id, KcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Kcad::eOk);
    view->setCenterPoint(KcGePoint2d(x, y));
    view->setWidth(width);
    view->setHeight(height);
  }

  std::unique_ptr<KvDocArx> m_doc;
  COcxDlg* m_control = nullptr;
  ViewSink m_sink;
};

TEST_F(TarvoViewModifyTest, TheHostHearsOfTheCurrentViewWhenItAsked) {
  ASSERT_FALSE(CurrentView().isNull());
  ChangeView(CurrentView(), 1.0, 2.0, 30.0, 20.0);
  EXPECT_TRUE(m_sink.events.empty()) << "not asked for";

  Tarvo52::Data().m_viewModifyNotify = true;
  ChangeView(CurrentView(), 5.0, -7.5, 40.0, 25.0);
  ASSERT_EQ(m_sink.events.size(), 1u);
  EXPECT_EQ(m_sink.events[0], (std::vector<double>{5.0, -7.5, 40.0, 25.0}));
  EXPECT_EQ(m_sink.controls[0], m_control);
}

TEST_F(TarvoViewModifyTest, ACloseWhileTheEventRunsDoesNotFireItAgain) {
  Tarvo52::Data().m_viewModifyNotify = true;
  KcDbObjectPointer<KcDbAbstractViewTableRecord> view(CurrentView(), KcDb::kForWrite);
  ASSERT_EQ(view.openStatus(), Kcad::eOk);
  KcDbObject* record = view.object();
  IKcDbAbstractViewTableRecordCloseEventImp& event = IKcDbAbstractViewTableRecordCloseEventImp::Instance();
  int nested = 0;
  m_sink.onEvent = [&] {
    if (nested++ == 0) {
      event.OnClose(record);
    }
  };
  event.OnClose(record);
  EXPECT_EQ(nested, 1) << "the close inside the event was not reported";
  EXPECT_EQ(m_sink.events.size(), 1u);
  // Afterwards the event fires again.
  event.OnClose(record);
  EXPECT_EQ(m_sink.events.size(), 2u);
  m_sink.onEvent = nullptr;
}

}  // namespace
