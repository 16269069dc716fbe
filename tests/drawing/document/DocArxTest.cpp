// The library document: its database and model-space display, regeneration into that display, edits
// and layer changes reaching it, and the pending prompt state read once per prompt.
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class DocArxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

std::map<std::int64_t, int> unitsPerEntity(KvDisplay* display) {
  std::vector<SpaceData::stuGraphUnit*> units;
  KvDisplay::GetAllFiledUnits(display, units);
  std::map<std::int64_t, int> out;
  for (const SpaceData::stuGraphUnit* u : units) {
    ++out[u->m_nOldId];
  }
  return out;
}

}  // namespace

TEST_F(DocArxTest, ADocumentShowsItsModelSpaceInItsDisplay) {
  KvDocArx doc;
  KcDbDatabase* db = doc.DataBase();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(KvDocArx::FromDatabase(db), &doc);
  EXPECT_EQ(doc.KcApDoc()->document(), &doc);
  EXPECT_EQ(db->GetDocument(), doc.KcApDoc());
  doc.SetFileName(CString(u"a.dwg"));
  EXPECT_EQ(doc.FileName(), CString(u"a.dwg"));
  EXPECT_TRUE(doc.IsModelSpace());
  EXPECT_EQ(doc.GetCurLayoutBlockTableRecordId(), db->modelSpace());
  KvLayoutViewportComponent* model = doc.GetModelSpaceViewprotComponent();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(doc.GetModelSpaceViewprotComponent(), model);
  EXPECT_EQ(doc.GetViewprotComponent(), model);

  EXPECT_EQ(doc.DisplayHandle(), nullptr);
  ASSERT_TRUE(doc.CreateLayoutDisplay());
  KvDisplay* display = doc.DisplayHandle();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(model->DisplayHandle(), display);
  // A second request makes no second display.
  ASSERT_TRUE(doc.CreateLayoutDisplay());
  EXPECT_EQ(doc.DisplayHandle(), display);

  // Entities appended while the document shows model space draw themselves into its display.
  const KcDbObjectId a =
      kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(9, 0, 0)));
  const KcDbObjectId b =
      kvtest::appendEntity(db->modelSpace(), new KcDbCircle(KcGePoint3d(20, 0, 0), KcGeVector3d(0, 0, 1), 2.0));
  std::map<std::int64_t, int> drawn = unitsPerEntity(display);
  EXPECT_EQ(drawn.size(), 2u);
  // A regeneration rebuilds the same picture.
  ASSERT_TRUE(
      KvBulidSpaceDataOpt::Do(display, doc.GetCurLayoutBlockTableRecordId(), nullptr, false, false, -1.0, false));
  EXPECT_EQ(unitsPerEntity(display), drawn);

  // A colour change of the entities' layer invalidates the picture without regenerating it.
  std::vector<SpaceData::stuGraphUnit*> before;
  KvDisplay::GetAllFiledUnits(display, before);
  KvDisplay::MarkBuffersValid(display);
  {
    KcDbObjectPointer<KcDbLine> line(a, KcDb::kForRead);
    KcDbObjectPointer<KcDbLayerTableRecord> layer(line->layerId(), KcDb::kForWrite);
    KcCmColor c;
    c.setColorIndex(5);
    layer->setColor(c);
  }
  EXPECT_TRUE(KvDisplay::IsBufferStale(display));
  std::vector<SpaceData::stuGraphUnit*> after;
  KvDisplay::GetAllFiledUnits(display, after);
  EXPECT_EQ(after, before);

  // Erasing takes the entity's units out.
  {
    KcDbObjectPointer<KcDbCircle> circle(b, KcDb::kForWrite);
    circle->erase();
  }
  drawn = unitsPerEntity(display);
  EXPECT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn.count(a.asOldId()));
}

// Setting the database up again (before a file is read into it) tells the system-event listeners,
// before the old content goes and after the new default content is there.
TEST_F(DocArxTest, ReinitialisingTheDatabaseTellsTheListeners) {
  struct Recorder : KvSystemEventReactor {
    void DatabaseReInit(KvDocBase* doc) override { seen.push_back({"begin", doc, entities()}); }
    void EndDatabaseReInit(KvDocBase* doc) override { seen.push_back({"end", doc, entities()}); }
    //! The entities of the database's model space.
    int entities() const {
      KcDbObjectPointer<KcDbBlockTableRecord> model(db->modelSpace(), KcDb::kForRead);
      KcDbBlockTableRecordIterator* raw = nullptr;
      if (model.openStatus() != Kcad::eOk || model->newIterator(raw) != Kcad::eOk) {
        return -1;
      }
      std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
      int n = 0;
      for (; !it->done(); it->step()) {
        ++n;
      }
      return n;
    }
    struct Event {
      std::string what;
      KvDocBase* doc;
      int entities;
    };
    std::vector<Event> seen;
    KcDbDatabase* db = nullptr;
  } recorder;
  KvDocArx doc;
  recorder.db = doc.DataBase();
  kvtest::appendEntity(recorder.db->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)));
  Kv::SystemEventManager()->RegisterReactor(&recorder);
  recorder.db->GetImp()->ReInit();
  // A database that no document shows re-initialises silently.
  KcDbDatabase alone;
  alone.GetImp()->ReInit();
  Kv::SystemEventManager()->RemoveReactor(&recorder);
  ASSERT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(recorder.seen[0].what, "begin");
  EXPECT_EQ(recorder.seen[0].doc, &doc);
  EXPECT_EQ(recorder.seen[0].entities, 1);
  EXPECT_EQ(recorder.seen[1].what, "end");
  EXPECT_EQ(recorder.seen[1].doc, &doc);
  EXPECT_EQ(recorder.seen[1].entities, 0);
}

// PICKBOX is the document's pick box (pixels) measured in drawing units in its current view.
TEST_F(DocArxTest, PickBoxIsTheDocumentsPixelsInDrawingUnits) {
  KvDocArx doc;
  KvDabebaseSystemVariable* table = doc.DataBase()->GetImp()->SysVar();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetPickBox(), 0.0);  // no display yet
  ASSERT_TRUE(doc.CreateLayoutDisplay());
  KvViewData* view = KvDisplay::GetViewData(doc.DisplayHandle());
  ASSERT_TRUE(view->SetViewSize(200, 100, true));
  view->ZoomWindowOfAlwaysReCalc(0, 0, 1000, 500, nullptr, 0.0);
  doc.SetPickBox(7);
  // Seven pixels along the view's x axis, mapped to the drawing.
  const double expected = std::abs(view->VxToDx(7.0, 0.0) - view->VxToDx(0.0, 0.0));
  ASSERT_GT(expected, 0.0);
  EXPECT_NEAR(table->GetPickBox(), expected, 1e-9 * expected);
  // A database no document shows has no pick box.
  KcDbDatabase alone;
  EXPECT_EQ(alone.GetImp()->SysVar()->GetPickBox(), 0.0);
}

TEST_F(DocArxTest, ThePromptStateAppliesToOnePrompt) {
  KvDocArx doc;
  EXPECT_EQ(doc.KcedInitGet(0x21, u"Yes No", 7, 8), KvRb::kRtNorm);
  {
    CKvKcedInitGet get(&doc);
    EXPECT_TRUE(get.IsDash());
    EXPECT_EQ(get.GetKcEdJigUserInputControls(), 0);
    EXPECT_EQ(get.IsXorDrag(), 1);
    EXPECT_EQ(get.GetInitKeyWordList(), CString(u"Yes No"));
    EXPECT_EQ(get.GetValue1(), 7);
    EXPECT_EQ(get.GetValue2(), 8);
    get.SetInputString(CString(u"Yes"));
  }
  // The typed text outlives the prompt; the rest is reset.
  {
    CKvKcedInitGet get(&doc);
    EXPECT_EQ(get.IsXorDrag(), 0);
    EXPECT_FALSE(get.IsDash());
    EXPECT_EQ(get.GetInitKeyWordList(), CString());
    EXPECT_EQ(get.GetValue1(), 0);
    // A new prompt reader empties the input string.
    EXPECT_EQ(get.GetInputString(), CString());
  }
  doc.KcedInitGet(0, u"A", 0, 0);
  {
    CKvKcedInitGet get(&doc);
    get.SetInputString(CString(u"A"));
  }
  EXPECT_EQ(doc.KcedGetInput(), CString(u"A"));
  EXPECT_EQ(doc.KcedGetInput(), CString());
  doc.KcedInitGet(0, nullptr, 0, 0);
  EXPECT_EQ(CKvKcedInitGet(&doc).GetInitKeyWordList(), CString());

  struct Case {
    int flags;
    int controls;
    int dyn;
  } cases[] = {{0x0, 0x2, 0},        {0x1, 0x0, 0},           {0x2 | 0x4, 0x62, 0},
               {0x1 | 0x4, 0x40, 0}, {0x400 | 0x800, 0x2, 2}, {0x800 | 0x1000, 0x2, 3},
               {0x1000, 0x2, 4}};
  for (const Case& c : cases) {
    doc.KcedInitGet(c.flags, nullptr, 0, 0);
    CKvKcedInitGet get(&doc);
    EXPECT_EQ(get.GetKcEdJigUserInputControls(), c.controls) << c.flags;
    EXPECT_EQ(get.GetDynInputType(), c.dyn) << c.flags;
  }
  // Without a document: the reset state.
  CKvKcedInitGet none(nullptr);
  EXPECT_EQ(none.IsXorDrag(), 0);
  EXPECT_EQ(none.GetInputString(), CString());
}

namespace {

struct ProgressWatch : CInformationObserver {
  void Update(CInformationFace* face) override {
    shows.push_back(face->IsShowProgressBar());
    positions.push_back(face->GetProgressBarPos());
    ranges.push_back(face->GetProgressBarRange());
    tips.push_back(face->GetTipInfo());
  }
  std::vector<bool> shows;
  std::vector<int> positions;
  std::vector<int> ranges;
  std::vector<CString> tips;
};

}  // namespace

TEST_F(DocArxTest, LongRegenerationsShowTheirProgressInTheDocument) {
  KvDocArx doc;
  KcDbDatabase* db = doc.DataBase();
  ASSERT_TRUE(doc.CreateLayoutDisplay());
  db->GetImp()->SetAutoUpdateGraphics(false);
  for (int i = 0; i < 4999; ++i) {
    kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(i, 0, 0), KcGePoint3d(i, 1, 0)));
  }
  db->GetImp()->SetAutoUpdateGraphics(true);
  ProgressWatch watch;
  doc.GetInformationFace()->Attach(&watch);
  auto regen = [&] {
    return KvBulidSpaceDataOpt::Do(doc.DisplayHandle(), db->modelSpace(), nullptr, false, false, -1.0, false);
  };
  ASSERT_TRUE(regen());
  EXPECT_TRUE(watch.shows.empty());

  // One more: 30 steps of 5000 / 30 = 166 entities; the last 20 entities make no further step.
  db->GetImp()->SetAutoUpdateGraphics(false);
  kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(0, 5, 0), KcGePoint3d(1, 5, 0)));
  db->GetImp()->SetAutoUpdateGraphics(true);
  ASSERT_TRUE(regen());
  ASSERT_EQ(watch.shows.size(), 1u + 30u + 1u);
  EXPECT_TRUE(watch.shows.front());
  EXPECT_EQ(watch.ranges.front(), 30);
  EXPECT_EQ(watch.positions.front(), 0);
  EXPECT_FALSE(watch.tips.front().IsEmpty());
  for (size_t i = 1; i + 1 < watch.positions.size(); ++i) {
    EXPECT_EQ(watch.positions[i], static_cast<int>(i));
  }
  EXPECT_FALSE(watch.shows.back());
  EXPECT_TRUE(watch.tips.back().IsEmpty());
  EXPECT_EQ(KvDisplay::GetFiledCount(doc.DisplayHandle()), 5000);
  doc.GetInformationFace()->Detach(&watch);
}
