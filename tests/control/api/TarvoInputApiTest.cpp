// The input members of the facade over a started control core: the pick box and the cross-hair
// before and after the view has a display, the previous input point, the run status and the
// process-wide switches, the document switches, polar tracking keeping the other snap bits, the
// running-command query, stale control pointers refused, and dynamic drawings shown over the view
// whose display part the copies share.
#include "control/api/COcxDlg.h"
#include "control/api/CTarvoDynamicDrawObject.h"
#include "control/window/COcxDoc.h"
#include "control/window/ViewCursorManager.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvDraftingSettings.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvTempDisplayObject.h"

#include "afx/test/AppFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

class TarvoInputApiTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_control = MakeControl();
    Kv::SetActiveDoc(Doc());
  }
  void TearDown() override {
    Kv::SetActiveDoc(nullptr);
    if (Tarvo52::Data().m_instances) {
      Tarvo52::Data().m_instances->FreeAll();
    }
    m_docs.clear();
    TarvoTestFixture::TearDown();
  }
  COcxDlg* MakeControl() {
    COcxDlg* control = Tarvo52::Data().m_instances->Alloc();
    m_docs.push_back(std::make_unique<COcxDoc>(control));
    control->SetDocument(m_docs.back().get());
    return control;
  }
  COcxDoc* Doc(COcxDlg* control = nullptr) const {
    return static_cast<COcxDoc*>((control ? control : m_control)->GetDocument());
  }
  //! Gives the control's view a display (a window under Windows).
  void MakeDisplay(COcxDlg* control = nullptr) {
    ASSERT_EQ(Doc(control)->CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(Doc(control)->ViewArx()->OnCreate(), 0);
#endif
    ASSERT_NE(Doc(control)->DisplayHandle(), nullptr);
  }
  KvCursorDrawManager* Drawn(COcxDlg* control = nullptr) const {
    return KvDisplay::GetCursorDrawManager(Doc(control)->DisplayHandle());
  }
  KvDabebaseSystemVariable* Vars() const { return Doc()->DataBase()->GetImp()->SysVar(); }

  COcxDlg* m_control = nullptr;
  std::vector<std::unique_ptr<COcxDoc>> m_docs;
};

TEST_F(TarvoInputApiTest, PickBoxAndCrossHairReachADisplayMadeLaterAndOneThatExists) {
  const int defaultBox = Kv::CursorRectWidth();
  const int defaultCross = Kv::GetCrossLong();
  int value = -1;
  ASSERT_EQ(Tarvo::GetCursorPickRect(m_control, value), 1);
  EXPECT_EQ(value, defaultBox) << "a document starts with the kernel's default";
  ASSERT_EQ(Tarvo::GetCursorCrossLong(m_control, value), 1);
  EXPECT_EQ(value, defaultCross);

  // Without a display the document keeps the values ...
  EXPECT_EQ(Tarvo::SetCursorPickRect(m_control, 11), 1);
  EXPECT_EQ(Tarvo::SetCursorCrossLong(m_control, 40, false), 1);
  Tarvo::GetCursorPickRect(m_control, value);
  EXPECT_EQ(value, 11);
  Tarvo::GetCursorCrossLong(m_control, value);
  EXPECT_EQ(value, 40);
  // ... and a display made afterwards draws with them.
  MakeDisplay();
  EXPECT_EQ(Drawn()->GetPickBoxWidth(), 11);
  EXPECT_EQ(Drawn()->GetCrossLong(), 40);

  // With a display both the display and the document's answer change.
  EXPECT_EQ(Tarvo::SetCursorPickRect(m_control, 5), 1);
  EXPECT_EQ(Tarvo::SetCursorCrossLong(m_control, 0, false), 1);
  EXPECT_EQ(Drawn()->GetPickBoxWidth(), 5);
  EXPECT_EQ(Drawn()->GetCrossLong(), 0) << "0: across the whole view";
  Tarvo::GetCursorPickRect(m_control, value);
  EXPECT_EQ(value, 5);
  Tarvo::GetCursorCrossLong(m_control, value);
  EXPECT_EQ(value, 0);

  // The process defaults are apart from the document's.
  EXPECT_EQ(Tarvo::SetCursorPickRect(nullptr, 13), 1);
  EXPECT_EQ(Tarvo::SetCursorCrossLong(nullptr, 25, false), 1);
  Tarvo::GetCursorPickRect(nullptr, value);
  EXPECT_EQ(value, 13);
  Tarvo::GetCursorCrossLong(nullptr, value);
  EXPECT_EQ(value, 25);
  Tarvo::GetCursorPickRect(m_control, value);
  EXPECT_EQ(value, 5);
  Tarvo::SetCursorPickRect(nullptr, defaultBox);
  Tarvo::SetCursorCrossLong(nullptr, defaultCross, false);
}

TEST_F(TarvoInputApiTest, CrossHairWaitsForTheRunningCommandUnlessForcedAndFastExitChangesNothing) {
  MakeDisplay();
  Tarvo::SetCursorCrossLong(m_control, 30, false);
  int value = -1;
  {
    KvCommandRunLock running(Doc());
    EXPECT_EQ(Tarvo::SetCursorCrossLong(m_control, 60, false), 0);
    Tarvo::GetCursorCrossLong(m_control, value);
    EXPECT_EQ(value, 30) << "refused during a command";
    EXPECT_EQ(Drawn()->GetCrossLong(), 30);
    EXPECT_EQ(Tarvo::SetCursorCrossLong(m_control, 60, true), 1);
    EXPECT_EQ(Drawn()->GetCrossLong(), 60) << "forced";
    EXPECT_EQ(Tarvo::SetCursorPickRect(m_control, 9), 1) << "the pick box does not wait";
  }
  Doc()->SetFastExit(true);
  EXPECT_EQ(Tarvo::SetCursorPickRect(m_control, 3), 1);
  EXPECT_EQ(Tarvo::SetCursorCrossLong(m_control, 3, true), 1);
  EXPECT_EQ(Tarvo::SetDrawCursor(m_control, Tarvo::kDrawPickBox), 1);
  Doc()->SetFastExit(false);
  EXPECT_EQ(Drawn()->GetPickBoxWidth(), 9) << "a fast exit answers 1 and changes nothing";
  EXPECT_EQ(Drawn()->GetCrossLong(), 60);
  EXPECT_EQ(Drawn()->GetCursorType(), KvCursorDrawManager::kCrossHairPickBox);

  EXPECT_EQ(Tarvo::SetDrawCursor(m_control, Tarvo::kDrawPickBox), KvCursorDrawManager::kCrossHairPickBox);
  EXPECT_EQ(Tarvo::SetDrawCursor(m_control, Tarvo::DrawCursorType(9)), KvCursorDrawManager::kPickBox);
  EXPECT_EQ(Drawn()->GetCursorType(), KvCursorDrawManager::kPickBox) << "an unknown type changes nothing";
}

TEST_F(TarvoInputApiTest, TheCurrentCursorIsWhatWasSetAndNullWhileExitingFast) {
  // Handles stand for themselves here: the cursors are only stored and handed back.
  const HICON first = reinterpret_cast<HICON>(std::uintptr_t{0x1000});
  const HICON second = reinterpret_cast<HICON>(std::uintptr_t{0x2000});
  Tarvo::SetDefaultCursor(first, m_control);
  EXPECT_EQ(Tarvo::GetCursor(m_control), first);
  EXPECT_EQ(Tarvo::SetCursor(m_control, second), first);
  EXPECT_EQ(Tarvo::GetCursor(m_control), second);
  EXPECT_EQ(Tarvo::SetCursor(m_control, HICON{}), second);
  EXPECT_EQ(Tarvo::GetCursor(m_control), first) << "null: the default cursor";
  EXPECT_EQ(Tarvo::GetCursor(nullptr), nullptr) << "no current rule here";
  Doc()->SetFastExit(true);
  EXPECT_EQ(Tarvo::GetCursor(m_control), nullptr);
  EXPECT_EQ(Tarvo::SetCursor(m_control, second), nullptr);
  Doc()->SetFastExit(false);
  EXPECT_EQ(Tarvo::GetCursor(m_control), first) << "nothing changed while exiting";
}

TEST_F(TarvoInputApiTest, CursorPositionIsTheOriginUntilTheDisplayHasOne) {
  EXPECT_EQ(Tarvo::GetInputCursorPos(m_control), KcGePoint3d::kOrigin);
  MakeDisplay();
  EXPECT_EQ(Tarvo::GetInputCursorPos(m_control), KcGePoint3d::kOrigin);
  Drawn()->SetCursorPos(100, 50);
  KcGePoint3d expected;
  ASSERT_TRUE(Drawn()->GetCursorPosDocCoord(expected));
  const KcGePoint3d got = Tarvo::GetInputCursorPos(m_control);
  EXPECT_DOUBLE_EQ(got.x, expected.x);
  EXPECT_DOUBLE_EQ(got.y, expected.y);
  EXPECT_EQ(got.z, 0.0);
  EXPECT_EQ(Tarvo::GetInputCursorPos(nullptr), KcGePoint3d::kOrigin) << "no current rule here";
}

TEST_F(TarvoInputApiTest, PreviousInputPointKeepsItsValueWhenCleared) {
  const KcGePoint3d point(3, -4, 5);
  Tarvo::SetPreviousInputPoint(nullptr, point);  // the current control's
  KcGePoint3d read;
  EXPECT_TRUE(Tarvo::GetPreviousInputPoint(m_control, read));
  EXPECT_EQ(read, point);
  std::int32_t status = 0;
  ASSERT_TRUE(Vars()->GetSysVar(u"GETPOINTESTATUS", status));
  Vars()->SetSysVar(u"GETPOINTESTATUS", status | 0x40, true);
  Tarvo::ClearPreviousInputPoint(m_control);
  read = KcGePoint3d::kOrigin;
  EXPECT_FALSE(Tarvo::GetPreviousInputPoint(m_control, read));
  EXPECT_EQ(read, point) << "the point is still read";
  Vars()->GetSysVar(u"GETPOINTESTATUS", status);
  EXPECT_EQ(status & 0x41, 0x41) << "other status bits stay";
  Tarvo::SetPreviousInputPoint(m_control, point);
  Vars()->GetSysVar(u"GETPOINTESTATUS", status);
  EXPECT_EQ(status & 0x41, 0x40);
}

TEST_F(TarvoInputApiTest, ProcessSwitchesStoreWhatTheyAreGiven) {
  TarvoData& data = Tarvo52::Data();
  const std::int32_t savedModify = data.m_commandMessageModify;
  const std::uint8_t savedZoomWindow = data.m_rButtonZoomWindow;
  const double savedWheel = data.m_mouseWheelScale;
  const bool savedHotKey = data.m_disableUndoHotKey;
  const bool savedClipboard = data.m_clipboard;
  const int savedStatus = Kv::GetRunStatus();
  const bool savedUndo = Kv::IsEnableUndo();
  const bool savedEnter = Kv::IsMouseRButtonEnter();

  for (const auto& [given, stored] : {std::pair{5, 0}, {1, 1}, {-1, 0}, {0, 0}}) {
    data.m_commandMessageModify = 7;
    Tarvo::SetCommandMessgaeModify(given);
    EXPECT_EQ(data.m_commandMessageModify, stored) << given;
  }
  Tarvo::SetRunStatus(Tarvo::RunStatus(1));
  EXPECT_EQ(Tarvo::GetRunStatus(), 1);
  EXPECT_EQ(data.m_commandMessageModify, 0) << "only status 2 turns it on";
  Tarvo::SetRunStatus(Tarvo::kRuningAtIE);
  EXPECT_EQ(Tarvo::GetRunStatus(), Tarvo::kRuningAtIE);
  EXPECT_EQ(data.m_commandMessageModify, 1);

  Tarvo::RButtonDownZoomWindow(7);
  EXPECT_EQ(data.m_rButtonZoomWindow, 1);
  Tarvo::RButtonDownZoomWindow(0);
  EXPECT_EQ(data.m_rButtonZoomWindow, 0);
  Tarvo::SetMouseWheelScale(1.25);
  EXPECT_EQ(data.m_mouseWheelScale, 1.25);
  EXPECT_EQ(Tarvo::EnableClipboard(true), savedClipboard);
  EXPECT_TRUE(Tarvo::EnableClipboard(false));
  EXPECT_FALSE(Tarvo::EnableClipboard(savedClipboard));
  Tarvo::DisableUndoHotKey(true);
  EXPECT_TRUE(data.m_disableUndoHotKey);
  Tarvo::SetMouseRButtonEnter(!savedEnter);
  EXPECT_EQ(Kv::IsMouseRButtonEnter(), !savedEnter);
  EXPECT_EQ(Tarvo::EnableUndo(!savedUndo), savedUndo);
  EXPECT_EQ(Tarvo::EnableUndo(savedUndo), !savedUndo);

  data.m_commandMessageModify = savedModify;
  data.m_rButtonZoomWindow = savedZoomWindow;
  data.m_mouseWheelScale = savedWheel;
  data.m_disableUndoHotKey = savedHotKey;
  Kv::SetRunStatus(savedStatus);
  Kv::SetMouseRButtonEnter(savedEnter);
}

TEST_F(TarvoInputApiTest, PolarTrackingKeepsEveryOtherSnapBit) {
  afx::test::AppFixture app;  // the kernel's snap setting lives in the application profile
  for (std::int32_t start : {0x0, 0x35, 0x3F, 0x8}) {
    Vars()->SetSysVar(u"AUTOSNAP", start, true);
    Tarvo::SetPoloarTrace(m_control, true);
    std::int32_t value = -1;
    Vars()->GetSysVar(u"AUTOSNAP", value);
    EXPECT_EQ(value, start | 8) << start;
    EXPECT_EQ(Kv::GetAutoOsnap(), start | 8);
    Tarvo::SetPoloarTrace(m_control, false);
    Vars()->GetSysVar(u"AUTOSNAP", value);
    EXPECT_EQ(value, start & ~8) << start;
    EXPECT_EQ(Kv::GetAutoOsnap(), start & ~8);
  }
  Vars()->SetSysVar(u"AUTOSNAP", 0x35, true);
  Tarvo::SetPoloarTrace(nullptr, true);
  std::int32_t value = -1;
  Vars()->GetSysVar(u"AUTOSNAP", value);
  EXPECT_EQ(value, 0x35) << "a null control changes nothing";
}

TEST_F(TarvoInputApiTest, DocumentSwitchesBelongToTheirControl) {
  COcxDlg* other = MakeControl();
  EXPECT_TRUE(Tarvo::SetTranslateKeyMessage(m_control, false)) << "translated at start";
  EXPECT_FALSE(Tarvo::SetTranslateKeyMessage(nullptr, true)) << "null: the current control";
  EXPECT_TRUE(Doc()->IsTranslateKeyMessage());
  Tarvo::SetDisableEditText(m_control, true);
  Tarvo::SetDefaultShowModle(nullptr, true);
  EXPECT_TRUE(Tarvo::IsDisableEditText(nullptr));
  EXPECT_TRUE(Tarvo::IsDefaultShowModle(m_control));
  EXPECT_FALSE(Tarvo::IsDisableEditText(other));
  EXPECT_FALSE(Tarvo::IsDefaultShowModle(other));
  EXPECT_TRUE(Doc(other)->IsUseTmpMessageCycle());
  Tarvo::DisableTmpMessageCycle(other);
  EXPECT_FALSE(Doc(other)->IsUseTmpMessageCycle());
  EXPECT_TRUE(Doc()->IsUseTmpMessageCycle());

  Kv::SetActiveDoc(nullptr);
  EXPECT_TRUE(Tarvo::SetTranslateKeyMessage(nullptr, false)) << "true without a control";
  EXPECT_FALSE(Tarvo::IsDisableEditText(nullptr));
}

TEST_F(TarvoInputApiTest, RunningCommandIsFoundInAnyControlWithItsName) {
  COcxDlg* other = MakeControl();
  CString name;
  EXPECT_EQ(Tarvo::IsRuningCommand(&name), 0);
  KvCommandRunLock running(Doc(other));
  KvCommandRunNameLock named(Doc(other), u"KVTESTCMD");
  EXPECT_EQ(Tarvo::IsRuningCommand(nullptr), 1) << "a null name pointer still answers";
  EXPECT_EQ(Tarvo::IsRuningCommand(&name), 1);
  EXPECT_EQ(name, CString(u"KVTESTCMD"));
}

// A pointer to a control that was freed is refused by every member instead of followed (the sanitizer
// build would report a read of the freed control).
TEST_F(TarvoInputApiTest, AFreedControlIsRefused) {
  COcxDlg* gone = MakeControl();
  ASSERT_TRUE(Tarvo52::Data().m_instances->Free(gone));
  int value = -1;
  EXPECT_EQ(Tarvo::GetCursorPickRect(gone, value), 0);
  EXPECT_EQ(Tarvo::SetCursorCrossLong(gone, 4, true), 0);
  EXPECT_EQ(Tarvo::GetCursor(gone), nullptr);
  EXPECT_FALSE(Tarvo::HasUndo(gone));
  EXPECT_FALSE(Tarvo::IsDisableEditText(gone));
  EXPECT_FALSE(Tarvo::SendStringToExecute(gone, L"REGEN", true, false, false, nullptr, false, false));
  Tarvo::UndoMark(gone);
  Tarvo::SetPoloarTrace(gone, true);
  KcGePoint3d point(1, 2, 3);
  EXPECT_FALSE(Tarvo::GetPreviousInputPoint(gone, point));
  EXPECT_EQ(point, KcGePoint3d(1, 2, 3));
}

//! Counts its draws; `log` (may be null) hears its destruction.
class CountingDrawing : public CTarvoDynamicDrawObject {
 public:
  explicit CountingDrawing(COcxDlg* control, int* draws) : CTarvoDynamicDrawObject(control), m_draws(draws) {}
  int Draw(CDC* /*dc*/) override {
    ++*m_draws;
    return 1;
  }

 private:
  int* m_draws;
};

KvTempDisplayObjectControl* TempObjects(COcxDoc* doc) {
  return KvDisplay::GetTempDisplayObjectControl(doc->DisplayHandle());
}

TEST_F(TarvoInputApiTest, DynamicDrawingsShareTheirDisplayPartWithTheirCopies) {
  int draws = 0;
  auto drawing = std::make_unique<CountingDrawing>(m_control, &draws);
  Tarvo::RegistDynamicDrawObject(drawing.get(), 0);
  EXPECT_EQ(drawing->GetDisplay(), nullptr) << "no display yet: nothing to hook into";

  MakeDisplay();
  KvTempDisplayObjectControl* objects = TempObjects(Doc());
  const int before = objects->GetCount();
  Tarvo::RegistDynamicDrawObject(drawing.get(), 1);
  Tarvo::RegistDynamicDrawObject(drawing.get(), 0);
  ASSERT_EQ(objects->GetCount(), before + 1) << "once";
  EXPECT_EQ(drawing->GetDisplay(), Doc()->DisplayHandle());
  EXPECT_GE(draws, 1) << "the repaint drew it";
  draws = 0;
  objects->DrawAll(nullptr);
  EXPECT_EQ(draws, 1);

  {
    CTarvoDynamicDrawObject copy(*drawing);
    EXPECT_EQ(copy.GetDisplay(), Doc()->DisplayHandle()) << "the copy shares the part";
    Tarvo::RegistDynamicDrawObject(&copy, 0);
    EXPECT_EQ(objects->GetCount(), before + 1);
    objects->DrawAll(nullptr);
    EXPECT_EQ(draws, 2) << "the source still draws";
    Tarvo::UnRegistDynamicDrawObject(&copy, 1);
    EXPECT_EQ(objects->GetCount(), before);
    EXPECT_EQ(drawing->GetDisplay(), nullptr);
    Tarvo::RegistDynamicDrawObject(&copy, 0);
  }
  EXPECT_EQ(objects->GetCount(), before + 1) << "a copy going leaves the drawing shown";
  drawing.reset();
  EXPECT_EQ(objects->GetCount(), before) << "the drawing leaves the view with its hook";
  objects->DrawAll(nullptr);
  EXPECT_EQ(draws, 2);
}

TEST_F(TarvoInputApiTest, ADrawingOutlivingItsDisplayIsLeftAlone) {
  int draws = 0;
  COcxDlg* other = MakeControl();
  MakeDisplay(other);
  auto drawing = std::make_unique<CountingDrawing>(other, &draws);
  Tarvo::RegistDynamicDrawObject(drawing.get(), 0);
  ASSERT_NE(drawing->GetDisplay(), nullptr);
  ASSERT_TRUE(Tarvo52::Data().m_instances->Free(other));
  m_docs.pop_back();  // the document and its displays go
  EXPECT_EQ(drawing->GetDisplay(), nullptr);
  Tarvo::UnRegistDynamicDrawObject(drawing.get(), 1);
  Tarvo::RegistDynamicDrawObject(drawing.get(), 1);
  EXPECT_EQ(drawing->GetDisplay(), nullptr) << "its control is gone";
  drawing.reset();
  EXPECT_EQ(draws, 0);
}

}  // namespace
