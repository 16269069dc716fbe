// View records: defaults, the window setters, the previous-view stack, restoring a view, the
// close hook and its event, and the record in the filer.
#include "ViewTestKit.h"

#include "drawing/database/KcDbAbstractViewTableRecordCloseEvent.h"
#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbAbstractViewTableRecordPushGuard.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvViewFilingSwitches.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"

#include <memory>
#include <vector>

namespace {

using vwtest::ViewportTableFixture;

// Two kinds of subject are used below. Tests of plain state work on a record on the stack, while
// tests of opening, closing and undoing a view need one that lives in the table and is reached by
// id.
class ViewRecordTest : public ViewportTableFixture {
 protected:
  //! A viewport record named "V" in the table, closed; the table is closed too.
  KcDbObjectId addView() {
    // The record must be closed before the id is handed out, because callers go on to open it for
    // write themselves. Its previous-view stack is not assumed to be empty at this point, so
    // callers measure a count first and compare against that.
    const KcDbObjectId id = addRecord<KcDbViewportTableRecord>(u"V");
    closeTable();
    return id;
  }
  // Looks at the record's data without opening it, so a check neither pushes a previous view nor
  // causes a close. That also lets a test inspect the record while it is open for write. The
  // result is null for an id that is no view record, so pass only ids of records made here.
  static KcDbAbstractViewTableRecordImp* imp(const KcDbObjectId& id) {
    return KcDbAbstractViewTableRecordImp::LoadedImpOf(id);
  }
};

// Keeps the pointer of each record it is told about, in order. The pointers are not owned and are
// good only as long as the record itself stays in the database.
class RecordingCloseEvent : public IKcDbAbstractViewTableRecordCloseEvent {
 public:
  void OnClose(KcDbObject* record) override { m_closed.push_back(record); }
  std::vector<KcDbObject*> m_closed;
};

//! Installs a close event for the scope.
class InstalledCloseEvent {
 public:
  // The event's address is registered, so this object must stay where it was built. The destructor
  // sets null instead of putting back an earlier event, so two of these must not be nested. Its
  // body runs before m_event is destroyed, which means the registered pointer never outlives its
  // target.
  InstalledCloseEvent() { Kv::SetViewRecordCloseEvent(&m_event); }
  ~InstalledCloseEvent() { Kv::SetViewRecordCloseEvent(nullptr); }
  RecordingCloseEvent m_event;
};

TEST_F(ViewRecordTest, NewRecordDefaults) {
  KcDbViewTableRecord view;
  EXPECT_TRUE(view.centerPoint().isEqualTo(KcGePoint2d(0, 0)));
  EXPECT_EQ(view.height(), 100.0);
  EXPECT_EQ(view.width(), 100.0);
  EXPECT_EQ(view.viewTwist(), 0.0);
  EXPECT_EQ(view.lensLength(), 50.0);
  EXPECT_TRUE(view.viewDirection().isEqualTo(KcGeVector3d(0, 0, 1)));
  // Starts away from the expected zero point, so the check further down proves that getUcs writes
  // its outputs.
  KcGePoint3d origin(9, 9, 9);
  KcGeVector3d xAxis;
  KcGeVector3d yAxis;
  EXPECT_EQ(view.getUcs(origin, xAxis, yAxis), Kcad::eOk);
  EXPECT_TRUE(origin.isEqualTo(KcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(xAxis.isEqualTo(KcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(yAxis.isEqualTo(KcGeVector3d(0, 1, 0)));
  EXPECT_TRUE(view.isDefaultLightingOn());
  EXPECT_EQ(view.defaultLightingType(), 1);
  EXPECT_EQ(view.renderMode(), KcDbAbstractViewTableRecord::k2DOptimized);
  KcCmColor red;
  red.setRGB(255, 0, 0);
  EXPECT_EQ(view.ambientLightColor().color(), red.color());
  // A new record already has recording switched on, but with an empty stack and no window waiting
  // to be pushed to a display.
  EXPECT_TRUE(view.GetViewImp()->IsRecordPrvData());
  EXPECT_EQ(view.GetViewImp()->PrvDataCount(), 0u);
  EXPECT_FALSE(view.GetViewImp()->IsUpDisplay());
}

// Centre, height, width and twist together make up the window, and a change to one of them leaves
// a display update pending. Target, lens length and elevation belong to the view but not to that
// window.
TEST_F(ViewRecordTest, OnlyTheWindowSettersMarkTheDisplay) {
  struct Case {
    const char* what;
    void (*change)(KcDbViewTableRecord&);
    bool marks;
  };
  const Case cases[] = {
      {"centre", [](KcDbViewTableRecord& v) { v.setCenterPoint(KcGePoint2d(1, 2)); }, true},
      {"height", [](KcDbViewTableRecord& v) { v.setHeight(5); }, true},
      {"width", [](KcDbViewTableRecord& v) { v.setWidth(5); }, true},
      {"twist", [](KcDbViewTableRecord& v) { v.setViewTwist(0.5); }, true},
      {"target", [](KcDbViewTableRecord& v) { v.setTarget(KcGePoint3d(1, 1, 1)); }, false},
      {"lens", [](KcDbViewTableRecord& v) { v.setLensLength(10); }, false},
      {"elevation", [](KcDbViewTableRecord& v) { v.setElevation(3); }, false},
  };
  for (const Case& c : cases) {
    // A fresh record for each case, since a mark left by an earlier setter would hide one that
    // fails to set it or spoil a case that expects none.
    KcDbViewTableRecord view;
    c.change(view);
    EXPECT_EQ(view.GetViewImp()->IsUpDisplay(), c.marks) << c.what;
  }
}

TEST_F(ViewRecordTest, PreviousViewStackKeepsTheElevenNewest) {
  KcDbViewTableRecord view;
  KcDbAbstractViewTableRecordImp* data = view.GetViewImp();
  // Twelve pushes go into a stack that holds eleven. The width doubles as a serial number from 0
  // to 11, so after the loop the entry with width 0 has been dropped and the front is 1. The kinds
  // alternate 1, 2, 1, 2, because an unforced push of the kind just stored would be refused.
  for (int i = 0; i < 12; ++i) {
    data->setWidth(i);
    EXPECT_TRUE(data->PushData(static_cast<PrvDisplayDataType>(i % 2 + 1), false)) << i;
  }
  ASSERT_EQ(data->PrvDataCount(), 11u);
  EXPECT_EQ(data->PrvData().front().m_width, 1.0);  // the first pushed is gone
  EXPECT_EQ(data->PrvData().back().m_width, 11.0);

  // Popping hands the entries back newest first, then reports the empty stack.
  KcGePoint2d center;
  double width = 0;
  double height = 0;
  double twist = 0;
  // Eleven pops return widths 11 down to 1 and leave the stack empty, so the twelfth call must
  // return false.
  for (int expected = 11; expected >= 1; --expected) {
    ASSERT_TRUE(data->PopData(center, width, height, twist));
    EXPECT_EQ(width, expected);
  }
  EXPECT_FALSE(data->PopData(center, width, height, twist));
}

// Two pushes of kind 3 follow each other. Without force the second returns false and the count
// stays 1; with force it returns true and the count becomes 2.
TEST_F(ViewRecordTest, SameKindIsStoredOnceUnlessForced) {
  for (const bool force : {false, true}) {
    KcDbViewTableRecord view;
    KcDbAbstractViewTableRecordImp* data = view.GetViewImp();
    EXPECT_TRUE(data->PushData(static_cast<PrvDisplayDataType>(3), force));
    EXPECT_EQ(data->PushData(static_cast<PrvDisplayDataType>(3), force), force);
    EXPECT_EQ(data->PrvDataCount(), force ? 2u : 1u) << "force " << force;
  }
}

TEST_F(ViewRecordTest, RecordingOffAndSaveInProgressPushNothing) {
  const KcDbObjectId id = addView();
  KcDbAbstractViewTableRecordImp::RecordPrvViweData(id, false);
  // Both calls pass force as true, which shows that force overrides the same-kind rule but not a
  // recording switch that is off.
  EXPECT_FALSE(imp(id)->PushData(kPrvDisplayDataOpenForModify, true));
  EXPECT_FALSE(imp(id)->BeginSavePrvData(kPrvDisplayDataOpenForModify, true));
  KcDbAbstractViewTableRecordImp::RecordPrvViweData(id, true);

  // A successful begin holds the record in the saving state until EndSavePrvData. A second begin
  // in between is refused, so saves do not nest and each successful begin needs its own end.
  EXPECT_TRUE(imp(id)->BeginSavePrvData(kPrvDisplayDataOpenForModify, true));
  EXPECT_TRUE(imp(id)->IsSavePrvDataing());
  EXPECT_FALSE(imp(id)->BeginSavePrvData(kPrvDisplayDataOpenForModify, true));
  // Counted after the begin, so that an entry pushed by the begin itself is not mistaken for one
  // pushed by the write open below.
  const std::size_t count = imp(id)->PrvDataCount();
  {
    KcDbObjectPointer<KcDbViewportTableRecord> record(id, KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
  }
  EXPECT_EQ(imp(id)->PrvDataCount(), count);  // the write open inside the save pushed nothing
  imp(id)->EndSavePrvData();
  EXPECT_FALSE(imp(id)->IsSavePrvDataing());
}

// Two write opens in a row add two entries although both are of the same kind, so opening for
// write is not subject to the refusal of repeated kinds.
TEST_F(ViewRecordTest, EachWriteOpenRecordsThePreviousView) {
  const KcDbObjectId id = addView();
  const std::size_t before = imp(id)->PrvDataCount();
  for (int i = 0; i < 2; ++i) {
    KcDbObjectPointer<KcDbViewportTableRecord> record(id, KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
  }
  ASSERT_EQ(imp(id)->PrvDataCount(), before + 2);
  EXPECT_EQ(imp(id)->PrvData().back().m_kind, kPrvDisplayDataOpenForModify);
  {
    KcDbObjectPointer<KcDbViewportTableRecord> record(id, KcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
  }
  EXPECT_EQ(imp(id)->PrvDataCount(), before + 2);  // a read open records nothing
}

// The stack is arranged so that one entry, of kind 7, holds the view (1, 2), 30 x 20, twist 0.25,
// while the record itself has moved on to another centre and width. Restoring must then bring back
// all four values and use up the entry.
TEST_F(ViewRecordTest, PrvViewRestoresTheNewestView) {
  const KcDbObjectId id = addView();
  {
    KcDbObjectPointer<KcDbViewportTableRecord> record(id, KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    record->setCenterPoint(KcGePoint2d(1, 2));
    record->setWidth(30);
    record->setHeight(20);
    record->setViewTwist(0.25);
  }
  // Keep only the entry of the view before the change above... then record the changed view.
  while (imp(id)->PrvDataCount() > 0) {
    KcGePoint2d c;
    double w, h, t;
    imp(id)->PopData(c, w, h, t);
  }
  ASSERT_TRUE(imp(id)->PushData(static_cast<PrvDisplayDataType>(7), false));
  {
    KcDbObjectPointer<KcDbViewportTableRecord> record(id, KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    // The kind 7 entry plus the one this write open has just recorded. The second would be
    // restored first, so it is popped again before PrvView is called.
    EXPECT_EQ(imp(id)->PrvDataCount(), 2u);
    record->setCenterPoint(KcGePoint2d(-5, -5));
    record->setWidth(1);
  }
  KcGePoint2d c;
  double w, h, t;
  imp(id)->PopData(c, w, h, t);  // drop the entry of that write open

  // Installed only now, after the preparing opens have closed, so the single recorded close can
  // come from nothing but the restore.
  InstalledCloseEvent event;
  KcDbAbstractViewTableRecordImp::PrvView(id);
  EXPECT_EQ(imp(id)->PrvDataCount(), 0u);  // the restore's own open pushed nothing
  EXPECT_FALSE(imp(id)->IsSavePrvDataing());
  EXPECT_EQ(event.m_event.m_closed.size(), 1u);  // the restore's close is told like any other
  {
    KcDbObjectPointer<KcDbViewportTableRecord> record(id, KcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    EXPECT_TRUE(record->centerPoint().isEqualTo(KcGePoint2d(1, 2)));
    EXPECT_EQ(record->width(), 30.0);
    EXPECT_EQ(record->height(), 20.0);
    EXPECT_EQ(record->viewTwist(), 0.25);
  }

  // On the now empty stack nothing changes and nothing opens.
  event.m_event.m_closed.clear();
  KcDbAbstractViewTableRecordImp::PrvView(id);
  EXPECT_TRUE(event.m_event.m_closed.empty());
}

// The guard pushes an entry when it is built and takes it back at its end if centre, width, height
// and twist are unchanged. A changed lens length alone therefore leaves no previous view behind.
TEST_F(ViewRecordTest, PushGuardKeepsTheEntryOnlyWhenTheWindowChanged) {
  struct Case {
    const char* what;
    void (*change)(KcDbViewportTableRecord*);
    std::size_t added;
  };
  const Case cases[] = {
      {"nothing", [](KcDbViewportTableRecord*) {}, 0},
      {"lens only", [](KcDbViewportTableRecord* v) { v->setLensLength(1); }, 0},
      {"centre", [](KcDbViewportTableRecord* v) { v->setCenterPoint(KcGePoint2d(3, 3)); }, 1},
      {"width", [](KcDbViewportTableRecord* v) { v->setWidth(1); }, 1},
      {"height", [](KcDbViewportTableRecord* v) { v->setHeight(1); }, 1},
      {"twist", [](KcDbViewportTableRecord* v) { v->setViewTwist(1); }, 1},
  };
  for (const Case& c : cases) {
    const KcDbObjectId id = addRecord<KcDbViewportTableRecord>(nullptr);
    closeTable();
    const std::size_t before = imp(id)->PrvDataCount();
    {
      // Declared before the record pointer, hence destroyed after it: the record is closed first,
      // and the guard ends its save last. With the order reversed the guard would be gone while
      // the record was still open.
      CPushDisplayDataForKcDbAbstractViewTableRecord guard(nullptr, id, static_cast<PrvDisplayDataType>(5), false);
      EXPECT_TRUE(guard.IsActive()) << c.what;
      EXPECT_TRUE(guard.IsPushed()) << c.what;
      EXPECT_TRUE(imp(id)->IsSavePrvDataing());
      // This write open falls inside the guard's save and pushes nothing of its own, which is why
      // a changed window adds one entry and not two.
      KcDbObjectPointer<KcDbViewportTableRecord> record(id, KcDb::kForWrite);
      ASSERT_EQ(record.openStatus(), Kcad::eOk);
      c.change(record.object());
    }
    EXPECT_FALSE(imp(id)->IsSavePrvDataing()) << c.what;
    // Has to be an assertion that stops the test, because back() on an empty stack is undefined.
    ASSERT_EQ(imp(id)->PrvDataCount(), before + c.added) << c.what;
    if (c.added) {
      EXPECT_EQ(imp(id)->PrvData().back().m_kind, 5) << c.what;
      EXPECT_EQ(imp(id)->PrvData().back().m_width, 100.0) << c.what;  // the view before the change
    }
  }
}

TEST_F(ViewRecordTest, PushGuardStaysInactiveWhenItCannotRecord) {
  const KcDbObjectId id = addView();
  KcDbAbstractViewTableRecordImp::RecordPrvViweData(id, false);
  {
    CPushDisplayDataForKcDbAbstractViewTableRecord guard(nullptr, id, kPrvDisplayDataOpenForModify, true);
    EXPECT_FALSE(guard.IsActive());
  }
  // Recording goes back on so that the next guard is refused for its id, and the last pair is
  // judged on nesting alone.
  KcDbAbstractViewTableRecordImp::RecordPrvViweData(id, true);
  {
    CPushDisplayDataForKcDbAbstractViewTableRecord guard(nullptr, m_tableId, kPrvDisplayDataOpenForModify, true);
    EXPECT_FALSE(guard.IsActive());  // not a view record
  }
  // A guard inside another guard's save leaves the outer one in charge.
  CPushDisplayDataForKcDbAbstractViewTableRecord outer(nullptr, id, kPrvDisplayDataOpenForModify, true);
  ASSERT_TRUE(outer.IsActive());
  CPushDisplayDataForKcDbAbstractViewTableRecord inner(nullptr, id, kPrvDisplayDataOpenForModify, true);
  EXPECT_FALSE(inner.IsActive());
}

// The static setter takes width before height, here 8 and 6, and writes straight into the loaded
// record. It therefore pushes no previous view and leaves no display update pending, unlike the
// record's own window setters.
TEST_F(ViewRecordTest, SetDataWritesTheWindowWithoutAnOpen) {
  const KcDbObjectId id = addView();
  KcGePoint2d center(4, 5);
  double twist = 1.5;
  const std::size_t before = imp(id)->PrvDataCount();
  KcDbAbstractViewTableRecordImp::SetData(id, 8, 6, center, &twist);
  EXPECT_EQ(imp(id)->PrvDataCount(), before);
  EXPECT_FALSE(imp(id)->IsUpDisplay());
  EXPECT_TRUE(imp(id)->centerPoint().isEqualTo(center));
  EXPECT_EQ(imp(id)->width(), 8.0);
  EXPECT_EQ(imp(id)->height(), 6.0);
  EXPECT_EQ(imp(id)->viewTwist(), 1.5);
  // A null twist pointer means the twist is left alone, so 1.5 survives while the width and height
  // are overwritten.
  KcDbAbstractViewTableRecordImp::SetData(id, 1, 1, center, nullptr);
  EXPECT_EQ(imp(id)->viewTwist(), 1.5);

  // Ids of no view record are ignored.
  KcDbAbstractViewTableRecordImp::SetData(KcDbObjectId(), 1, 1, center, &twist);
  KcDbAbstractViewTableRecordImp::SetData(m_tableId, 1, 1, center, &twist);
  KcDbAbstractViewTableRecordImp::PrvView(m_tableId);
  EXPECT_EQ(KcDbAbstractViewTableRecordImp::LoadedImpOf(m_tableId), nullptr);
}

// Telling the event requires automatic update to be on and events not to be suspended. The pending
// mark is independent of both: it is set by setWidth and cleared by the close in all three cases.
TEST_F(ViewRecordTest, CloseTellsTheEventOnlyWithAutomaticUpdate) {
  const KcDbObjectId id = addView();
  InstalledCloseEvent event;
  struct Case {
    const char* what;
    bool autoUpdate;
    bool suspended;
    std::size_t told;
  };
  const Case cases[] = {
      {"automatic update", true, false, 1},
      {"events suspended", true, true, 0},
      {"automatic update off", false, false, 0},
  };
  for (const Case& c : cases) {
    event.m_event.m_closed.clear();
    m_db->GetImp()->SetAutoUpdateGraphics(c.autoUpdate);
    {
      // Held by pointer because only one case needs the guard, and declared ahead of the record so
      // that it outlives it. The event would be sent during the record's close, so suspension must
      // still be in force then.
      std::unique_ptr<CTempDisableKcDbAbstractViewTableRecordCloseEvent> off;
      if (c.suspended) {
        off = std::make_unique<CTempDisableKcDbAbstractViewTableRecordCloseEvent>();
      }
      KcDbObjectPointer<KcDbViewportTableRecord> record(id, KcDb::kForWrite);
      ASSERT_EQ(record.openStatus(), Kcad::eOk);
      record->setWidth(42);
      EXPECT_TRUE(imp(id)->IsUpDisplay());
    }
    EXPECT_FALSE(imp(id)->IsUpDisplay()) << c.what;  // the pending update is spent either way
    ASSERT_EQ(event.m_event.m_closed.size(), c.told) << c.what;
    if (c.told) {
      EXPECT_EQ(event.m_event.m_closed[0]->objectId(), id);
    }
  }
  // The last case switched automatic update off on the shared database; it is switched on again
  // before the test ends.
  m_db->GetImp()->SetAutoUpdateGraphics(true);
  EXPECT_FALSE(CTempDisableKcDbAbstractViewTableRecordCloseEvent::IsDisable());
}

// Each guard puts back the state it found instead of a fixed one. The end of the inner guard must
// leave events suspended, as the outer one is still alive; a plain reset to false would fail here.
TEST_F(ViewRecordTest, GuardsRestoreWhatTheyFound) {
  {
    CTempDisableKcDbAbstractViewTableRecordCloseEvent outer;
    {
      CTempDisableKcDbAbstractViewTableRecordCloseEvent inner;
      EXPECT_TRUE(CTempDisableKcDbAbstractViewTableRecordCloseEvent::IsDisable());
    }
    EXPECT_TRUE(CTempDisableKcDbAbstractViewTableRecordCloseEvent::IsDisable());
  }
  EXPECT_FALSE(CTempDisableKcDbAbstractViewTableRecordCloseEvent::IsDisable());

  KcDbViewTableRecord view;
  {
    CNoCheckViewportWhenUpDisplayForKcDbAbstractViewTableRecord guard(view.GetViewImp());
    EXPECT_FALSE(view.GetViewImp()->IsCheckViewport());
  }
  EXPECT_TRUE(view.GetViewImp()->IsCheckViewport());
}

// Assignment copies the view values and the stacked entries but not the owner. Had the owner been
// copied too, the target's data would point at the source record.
TEST_F(ViewRecordTest, CopyKeepsThePreviousViews) {
  KcDbViewTableRecord source;
  KcDbViewTableRecord target;
  source.GetViewImp()->setWidth(12);
  source.GetViewImp()->PushData(static_cast<PrvDisplayDataType>(2), false);
  *target.GetViewImp() = *source.GetViewImp();
  EXPECT_EQ(target.GetViewImp()->width(), 12.0);
  EXPECT_EQ(target.GetViewImp()->PrvDataCount(), 1u);
  EXPECT_EQ(target.GetViewImp()->owner(), &target);
}

//! A view record with every filed value away from its default.
void setEveryViewField(KcDbAbstractViewTableRecord& view) {
  // Values differ from the defaults so that a field skipped in filing shows up, and most differ
  // from each other so that swapped fields do too. Each setter here has its check in
  // expectEveryViewField; change the two together.
  view.setWidth(11);
  view.setHeight(12);
  view.setCenterPoint(KcGePoint2d(13, 14));
  view.setViewTwist(0.5);
  view.setTarget(KcGePoint3d(1, 2, 3));
  view.setViewDirection(KcGeVector3d(0, 1, 0));
  view.setLensLength(35);
  view.setFrontClipDistance(4);
  view.setBackClipDistance(-4);
  view.setPerspectiveEnabled(true);
  view.setFrontClipEnabled(true);
  view.setBackClipEnabled(true);
  view.setFrontClipAtEye(true);
  view.setRenderMode(KcDbAbstractViewTableRecord::kGouraudShaded);
  view.setDefaultLightingOn(false);
  view.setDefaultLightingType(2);
  view.setBrightness(0.25);
  view.setContrast(0.75);
  KcCmColor color;
  color.setRGB(1, 2, 3);
  view.setAmbientLightColor(color);
  // The axes are the standard ones turned a quarter about z, so they stay perpendicular unit
  // vectors and yet differ from the defaults.
  view.setUcs(KcGePoint3d(5, 6, 7), KcGeVector3d(0, 1, 0), KcGeVector3d(-1, 0, 0));
  view.setElevation(9);
}

void expectEveryViewField(const KcDbAbstractViewTableRecord& view) {
  // Doubles are compared exactly, which suits values that are stored and read back without any
  // arithmetic.
  EXPECT_EQ(view.width(), 11.0);
  EXPECT_EQ(view.height(), 12.0);
  EXPECT_TRUE(view.centerPoint().isEqualTo(KcGePoint2d(13, 14)));
  EXPECT_EQ(view.viewTwist(), 0.5);
  EXPECT_TRUE(view.target().isEqualTo(KcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(view.viewDirection().isEqualTo(KcGeVector3d(0, 1, 0)));
  EXPECT_EQ(view.lensLength(), 35.0);
  EXPECT_EQ(view.frontClipDistance(), 4.0);
  EXPECT_EQ(view.backClipDistance(), -4.0);
  EXPECT_TRUE(view.perspectiveEnabled());
  EXPECT_TRUE(view.frontClipEnabled());
  EXPECT_TRUE(view.backClipEnabled());
  EXPECT_TRUE(view.frontClipAtEye());
  EXPECT_EQ(view.renderMode(), KcDbAbstractViewTableRecord::kGouraudShaded);
  EXPECT_FALSE(view.isDefaultLightingOn());
  EXPECT_EQ(view.defaultLightingType(), 2);
  EXPECT_EQ(view.brightness(), 0.25);
  EXPECT_EQ(view.contrast(), 0.75);
  KcCmColor color;
  color.setRGB(1, 2, 3);
  EXPECT_EQ(view.ambientLightColor().color(), color.color());
  KcGePoint3d origin;
  KcGeVector3d xAxis;
  KcGeVector3d yAxis;
  view.getUcs(origin, xAxis, yAxis);
  EXPECT_TRUE(origin.isEqualTo(KcGePoint3d(5, 6, 7)));
  EXPECT_TRUE(xAxis.isEqualTo(KcGeVector3d(0, 1, 0)));
  EXPECT_TRUE(yAxis.isEqualTo(KcGeVector3d(-1, 0, 0)));
  EXPECT_EQ(view.elevation(), 9.0);
}

// Checks both that the values survive the trip and how much is written. A round trip alone would
// not notice an extra item, since writer and reader could agree on it.
TEST_F(ViewRecordTest, NamedViewRecordCarriesNameAndViewData) {
  KcDbViewTableRecord source;
  ASSERT_EQ(source.setName(u"Front"), Kcad::eOk);
  setEveryViewField(source);
  KcDbViewTableRecord target;
  sttest::fileThrough(&source, &target, KcDb::kCopyFiler);
  expectEveryViewField(target);
  EXPECT_TRUE(target.GetViewImp()->IsUpDisplay());  // reading the window marks the display
  CString name;
  target.getNameEx(name);
  EXPECT_EQ(sttest::narrow(name), "Front");

  // The record ends after the view data: 23 items of view data follow the name.
  KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
  // The base class part is written alone through a qualified call, and the difference in position
  // leaves just the view data. The 23 fits setEveryViewField: 21 setters, of which setUcs supplies
  // three values. A newly filed value changes this number.
  KcDbDwgFiler base(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(static_cast<const KcDbSymbolTableRecord&>(source).KcDbSymbolTableRecord::dwgOutFields(&base), Kcad::eOk);
  EXPECT_EQ(filer.tell() - base.tell(), 23);
}

// The undo filer carries view data only while view undo is on; any filer kind but the undo filer
// carries it always. Once a view record met the undo filer the switch no longer moves.
TEST_F(ViewRecordTest, ViewUndoSwitchLeavesViewsOutOfUndoAndFreezesOnceUsed) {
  // The switch has to start off and not yet frozen, here and in the next test. Both end with it
  // frozen, so neither can rely on the other's order.
  EXPECT_FALSE(Kv::IsDisableViewUndo());
  ASSERT_TRUE(Kv::SetDisableViewUndo(true));
  EXPECT_TRUE(Kv::IsDisableViewUndo());
  KcDbViewTableRecord source;
  ASSERT_EQ(source.setName(u"Front"), Kcad::eOk);
  setEveryViewField(source);

  // Other filer kinds neither skip the view data nor freeze the switch.
  KcDbViewTableRecord copied;
  sttest::fileThrough(&source, &copied, KcDb::kCopyFiler);
  expectEveryViewField(copied);
  // Sets the value it already has; what matters is the true result, which shows that the copy
  // filer has not frozen the switch.
  ASSERT_TRUE(Kv::SetDisableViewUndo(true));

  KcDbDwgFiler undo(KcDb::kUndoFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(source.dwgOut(&undo), Kcad::eOk);
  KcDbDwgFiler base(KcDb::kUndoFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(static_cast<const KcDbSymbolTableRecord&>(source).KcDbSymbolTableRecord::dwgOutFields(&base), Kcad::eOk);
  // With view undo off, the record writes exactly as much as its base class part alone.
  EXPECT_EQ(undo.tell(), base.tell());  // nothing of the view

  // Reading an undo image leaves the view as it is.
  KcDbViewTableRecord target;
  // 77 is neither the source's 11 nor the default 100, so both a value read from the filer and a
  // reset to defaults would be noticed.
  target.setWidth(77);
  // Writing left the filer at its end, so it must be rewound before it can be read.
  undo.seek(0, 0);
  ASSERT_EQ(target.dwgIn(&undo), Kcad::eOk);
  EXPECT_EQ(target.width(), 77.0);
  CString name;
  target.getNameEx(name);
  EXPECT_EQ(sttest::narrow(name), "Front");

  // The refused call returns false and leaves the switch as it was. Images written without view
  // data are thus still read without it; a change in between would make the reader expect items
  // that are not there.
  EXPECT_FALSE(Kv::SetDisableViewUndo(false));
  EXPECT_TRUE(Kv::IsDisableViewUndo());
}

TEST_F(ViewRecordTest, WithViewUndoOnTheUndoFilerCarriesTheView) {
  KcDbViewTableRecord source;
  setEveryViewField(source);
  KcDbViewTableRecord target;
  sttest::fileThrough(&source, &target, KcDb::kUndoFiler);
  expectEveryViewField(target);
  // The switch was never set in this test, so filing alone freezes it, at its default as well.
  EXPECT_FALSE(Kv::SetDisableViewUndo(true));  // frozen by the filing above
  EXPECT_FALSE(Kv::IsDisableViewUndo());
}

}  // namespace
