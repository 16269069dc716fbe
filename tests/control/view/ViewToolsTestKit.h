// Shared pieces of the view tools' tests: a started control whose document has a view of 800 x 600
// pixels showing (0, 0)-(100, 75) and the view tools installed, view messages sent as the view window
// sends them, a recorder of the selection events and grips that only count.
#pragma once

#include "control/api/TarvoData.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/view/IntelliSelect.h"
#include "control/view/KvViewGrips.h"
#include "control/view/ViewTools.h"
#include "tests/control/commands/StartedControlTestKit.h"
#include "tests/control/view/ViewGeometryKit.h"

#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KcEditorReactor.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvViewData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace viewtest {

// The size has the same 4:3 shape as the 100 x 75 window, so the zoom in SetUp fits both sides
// exactly at 8 pixels per drawing unit. Changing one number alone breaks that scale.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Key-state bits as a Win32 mouse message carries them in wParam; pass them as the flags of Send
// or Click.
constexpr unsigned kShift = 0x0004;
constexpr unsigned kCtrl = 0x0008;

// One selectModified call, with both id arrays turned into sets, so the order of the ids and any
// duplicates are lost.
struct SelectEvent {
  std::set<KcDbObjectId> whole;
  std::set<KcDbObjectId> changed;
  bool added = false;
};

class EventRecorder : public KcEditorReactor {
 public:
  void selectModified(KcDbDatabase*, const KcArray<KcDbObjectId>& first, const KcArray<KcDbObjectId>& second, bool flag,
                      const KcGePoint3d*, const KcGePoint3d*) override {
    SelectEvent event;
    for (int i = 0; i < first.length(); ++i) {
      event.whole.insert(first[i]);
    }
    for (int i = 0; i < second.length(); ++i) {
      event.changed.insert(second[i]);
    }
    event.added = flag;
    events.push_back(event);
  }
  std::vector<SelectEvent> events;
};

//! Grips that only count what is asked of them.
class CountingGrips : public KvViewGrips {
 public:
  // The owners form a set, so adding the same entity twice counts once and removing an absent one
  // does nothing.
  void AddEntityGrips(KvDocBase*, const KcDbObjectId& id, const std::set<KcDbObjectId>&) override { owners.insert(id); }
  void RemoveEntityGrips(KvDocBase*, const KcDbObjectId& id) override { owners.erase(id); }
  void ClearGrips(KvDocBase*) override {
    owners.clear();
    ++clears;
  }
  bool HasNoGrips(KvDocBase*) override { return owners.empty(); }
  // Reports two grips for each owner, whatever the entity is: three owners give 6.
  int GripCount(KvDocBase*) override { return static_cast<int>(owners.size()) * 2; }
  std::set<KcDbObjectId> owners;
  int clears = 0;
};

class ViewToolsFixture : public cmdtest::CommandsFixture {
 protected:
  void SetUp() override {
    CommandsFixture::SetUp();
    ViewTools::Install();
    // Must stay between Install and Of: the released data may come from another factory, and
    // m_tool has to be fetched after the release.
    IntelliCmdDocData::Release(Doc());  // made with the document, perhaps by another factory
    m_tool = IntelliSelect::Of(Doc());
    ASSERT_NE(m_tool, nullptr);
    ASSERT_EQ(Doc()->CreateView(RECT{0, 0, kWidth, kHeight}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(Doc()->ViewArx()->OnCreate(), 0);
#endif
    ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 75, Doc()->KcApDoc()));
    Kv::kcedEditor()->addReactor(&m_events);
    // The grips and the event recorder are members of the fixture and are handed over by address,
    // so TearDown takes both out again before they are destroyed.
    KvViewGrips::Install(&m_grips);
    m_savedLockLayer = Tarvo52::Data().m_selectLockLayer;
    m_savedAutoClear = Tarvo52::Data().m_autoClearSelect;
  }
  void TearDown() override {
    KvViewGrips::Install(nullptr);
    Kv::kcedEditor()->removeReactor(&m_events);
    Tarvo52::Data().m_selectLockLayer = m_savedLockLayer;
    Tarvo52::Data().SetDisableSelectLayer(u"");
    Tarvo52::Data().m_autoClearSelect = m_savedAutoClear;
    CommandsFixture::TearDown();
  }

  KvViewData* View() const { return KvDisplay::GetViewData(Doc()->DisplayHandle()); }
  KcGePoint2d Pixel(double x, double y) const { return View()->DpointToVpoint(KcGePoint2d(x, y)); }
  //! A view message through the document's message manager, as the view window sends it.
  long Send(unsigned message, unsigned flags, const KcGePoint2d& pixel) {
    MSG msg{};
    msg.message = message;
    msg.wParam = flags;
    msg.lParam = static_cast<LPARAM>((static_cast<unsigned>(std::lround(pixel.y)) << 16) |
                                     (static_cast<unsigned>(std::lround(pixel.x)) & 0xFFFF));
    return Doc()->GetMessageManager()->ViewMsg(&msg);
  }
  // Takes drawing coordinates and sends the button press without a release. In the starting view,
  // whose y axis points up, (50, 40) becomes pixel (400, 280).
  long Click(double x, double y, unsigned flags = 0) { return Send(WM_LBUTTONDOWN, flags, Pixel(x, y)); }
  // Keys enter through CmdEditMsg, not through ViewMsg as the mouse messages do.
  long Key(unsigned key) {
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return Doc()->GetMessageManager()->CmdEditMsg(&msg);
  }
  std::set<KcDbObjectId> Current() const {
    const std::set<KcDbObjectId>& ids = Db()->GetImp()->CurSelectEntId();
    return std::set<KcDbObjectId>(ids.begin(), ids.end());
  }
  // Also false when the entity cannot be opened for reading, so false alone does not prove that an
  // open entity lacks the highlight.
  static bool Highlighted(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() == Kcad::eOk && entity->GetImp()->stub()->has(KvIdStub::kHighlighted);
  }
  // Does not regenerate the view. A null id fails the test but is still returned, because EXPECT
  // does not stop the caller.
  KcDbObjectId Add(const Shape& shape) {
    const KcDbObjectId id = kvtest::appendEntity(Db()->currentSpaceId(), shape.MakeEntity());
    EXPECT_FALSE(id.isNull());
    return id;
  }
  static void SetDrawOrder(const KcDbObjectId& id, long order) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Kcad::eOk);
    Kv::SetEnityDrawOrder(entity.object(), order);
  }
  void Regen() { Kv::Regen(Doc()->KcApDoc()); }

  IntelliSelect* m_tool = nullptr;
  EventRecorder m_events;
  CountingGrips m_grips;
  // These defaults are what TearDown writes back if an ASSERT ends SetUp before the real values
  // are saved, since GoogleTest still runs TearDown then.
  bool m_savedLockLayer = true;
  bool m_savedAutoClear = true;
};

using Ids = std::set<KcDbObjectId>;

}  // namespace viewtest
