// Shared pieces of the property-editor plug-in's tests: a fixture with a started drawing library, an
// active document with its database, the property window enabled (a stand-in pane reactor makes the
// control core report it enabled) and the providers of the test program attached; helpers that read a
// property through the provider of an entity's class.
#pragma once

#include "plugins/inspector/CObjectPropertyKcDbEntity.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoEvents.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include "kernel/core/KvKernelKv.h"

#include "tests/control/api/DrawingLibraryStart.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

namespace inspectortest {

//! A pane reactor that answers nothing: with it registered the property window counts as enabled.
struct PaneStandIn : IKvObjectProperty {
  int createWindow(CWnd*, COcxDlg*) override { return 0; }
  int moveWindow(RECT, COcxDlg*) override { return 0; }
  int updateWindow(COcxDlg*) override { return 0; }
};

class InspectorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { kvtest::StartDrawingLibrary(); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 800, 600}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Tarvo::RegistPropertyEditReactor(&m_pane);
    Tarvo::EnablePropertyEditWindow(true);
    registerPropertyProviders();
    ASSERT_TRUE(arePropertyProvidersRegistered());
  }
  void TearDown() override {
    withdrawPropertyProviders();
    Tarvo::EnablePropertyEditWindow(false);
    Tarvo::UnRegistPropertyEditReactor(&m_pane);
    Kv::SetActiveDoc(nullptr);
  }

  KcDbDatabase& Db() { return *m_doc.DataBase(); }
  KcDbObjectId Add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(Db().modelSpace(), entity);
    EXPECT_FALSE(id.isNull());
    return id;
  }
  //! The provider of the class of the entity `id`.
  static CObjectPropertyKcDbEntity* ProviderOf(KcRxClass* cls) {
    KcRxClass* protocol = CObjectPropertyKcDbEntity::protocolClass();
    return protocol != nullptr ? static_cast<CObjectPropertyKcDbEntity*>(cls->queryX(protocol)) : nullptr;
  }

  //! What the name row of an entity shows: its class's application name, else the class name.
  static CString ProviderNameOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    const CString app = entity->appName() != nullptr ? CString(entity->appName()) : CString();
    return app.IsEmpty() ? CString(entity->isA()->name()) : app;
  }

  KvDocArx m_doc;
  PaneStandIn m_pane;
};

}  // namespace inspectortest
