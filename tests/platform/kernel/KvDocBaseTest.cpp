// Documents: construction on KvDocBase, the active document, run locks, release of displays, and the
// kernel's shutdown of every live document's displays.
#include "kernel/core/IMessage.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/testkit/KvTestKernel.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#  include <windows.h>
#endif

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using KvDocs = KvTestKernel;

// Records which displays are released and whether the callback object was still there then.
class ReleaseRecorder : public KvSystemEventReactor {
 public:
  void BeginDestoryDispalyHandle(KvDisplay* display) override {
    released.push_back(display);
    // Pushed together with the pointer, so index i in both vectors describes the same release.
    kernelAlive.push_back(Kv::GetIKernel() != nullptr);
  }
  std::vector<KvDisplay*> released;
  std::vector<bool> kernelAlive;
};

class ZoomCounter : public KvDocInteriorEvent {
 public:
  void IntelliRealZoomedEvent() override { ++count; }
  int count = 0;
};

// A document class of its own, as the drawing library's document is one.
class PlanDoc : public KvDocBase {
 public:
  explicit PlanDoc(KvViewBase* view) : KvDocBase(new IMessagePorc(), new IMessagePorc(), view) {}
  KvDynCreate* GetRuntimeClass() const override { return &classPlanDoc; }
  static KvDynCreate classPlanDoc;
};
// The fourth entry points at the base's record, which ties PlanDoc to KvDocBase for IsKindOf;
// GetRuntimeClass hands out this same record.
KvDynCreate PlanDoc::classPlanDoc = {"PlanDoc", sizeof(PlanDoc), nullptr, &KvDocBase::classKvDocBase,
                                     nullptr,   nullptr,         nullptr, nullptr};

TEST_F(KvDocs, DerivedDocumentConstructsOnTheBase) {
  KvViewBase view;
  // Held by a raw pointer so the test can delete it while the view is still alive and then look at
  // the view's back pointer.
  auto* doc = new PlanDoc(&view);
  EXPECT_TRUE(doc->IsKindOf(&KvDocBase::classKvDocBase));
  EXPECT_TRUE(doc->IsKindOf(&PlanDoc::classPlanDoc));
  EXPECT_EQ(view.GetDocBase(), doc);
  EXPECT_EQ(doc->GetView(), &view);
  EXPECT_EQ(doc->GetWaitingProcessor()->GetDoc(), doc);
  EXPECT_EQ(doc->GetRunningProcessor()->GetDoc(), doc);
  EXPECT_EQ(doc->DisplayHandle(), nullptr);  // no display until the table makes one
  EXPECT_TRUE(KvDocBase::IsLiveDoc(doc));

  KvDisplay* display = doc->GetDisplayTable()->CreateRecord(&view, KvDisplay::kModelSpace);
  // Made current explicitly, so the next check does not depend on whether CreateRecord selects
  // what it creates.
  doc->GetDisplayTable()->SetCurDisplayData(display);
  EXPECT_EQ(doc->DisplayHandle(), display);
  EXPECT_EQ(KvDisplay::TraitsView(display)->GetDocBase(), doc);
  delete doc;
  EXPECT_EQ(view.GetDocBase(), nullptr);
}

TEST_F(KvDocs, TestDocumentIsActiveWithAZoomedDisplay) {
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Kv::ActiveDoc(), Doc());
  EXPECT_EQ(ViewData()->GetVxlong(), 800);
  EXPECT_EQ(ViewData()->GetVylong(), 600);
  // The window (0,0)-(100,100) shows whole: its corners are inside the view.
  for (const double x : {0.0, 100.0}) {
    for (const double y : {0.0, 100.0}) {
      // The tolerance absorbs floating-point rounding for corners that land exactly on an edge of
      // the view.
      EXPECT_GE(ViewData()->DxToVx(x, y), -1e-6);
      EXPECT_LE(ViewData()->DxToVx(x, y), 800 + 1e-6);
      EXPECT_GE(ViewData()->DyToVy(x, y), -1e-6);
      EXPECT_LE(ViewData()->DyToVy(x, y), 600 + 1e-6);
    }
  }
  // The height decides the scale: 100 units over 600 pixels need about 0.167 units per pixel,
  // while 100 over 800 would need only 0.125. The larger value fits both ways, and the square then
  // covers 600 of the 800 pixels across.
  EXPECT_NEAR(ViewData()->GetUnitsPerPixel(), 100.0 / 600.0, 1e-12);
}

TEST_F(KvDocs, ActiveDocumentIsClearedWhenDestroyed) {
  KvViewBase view;
  // Declared after its view, so the document is destroyed first even if an assertion ends the test
  // early.
  auto other = std::make_unique<KvTestDoc>(&view);
  Kv::SetActiveDoc(other.get());
  ASSERT_EQ(Kv::ActiveDoc(), other.get());

  // Destroying another document leaves the active one.
  DropTestDocument();
  EXPECT_EQ(Kv::ActiveDoc(), other.get());

  // Kept only as an address. After the reset it dangles, so SetActiveDoc has to reject it without
  // reading through it.
  KvDocBase* gone = other.get();
  other.reset();
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
  // A pointer that is no live document is refused.
  Kv::SetActiveDoc(gone);
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
}

TEST_F(KvDocs, RunLocksNestAndNameTheInnermostCommand) {
  KvTestDoc* doc = Doc();
  EXPECT_FALSE(doc->IsRuningCommand());
  EXPECT_EQ(doc->GetCurrentProcessor(), doc->GetWaitingProcessor());
  {
    // The run lock counts and the name lock names; they are separate objects. At the end of a
    // scope the name lock goes first, being declared last, and then the count drops.
    KvCommandRunLock outer(doc);
    KvCommandRunNameLock outerName(doc, u"LINE");
    EXPECT_TRUE(doc->IsRuningCommand());
    EXPECT_EQ(doc->GetCurrentProcessor(), doc->GetRunningProcessor());
    EXPECT_EQ(doc->GetRuningCommandName(), CString(u"LINE"));
    {
      KvCommandRunLock inner(doc);
      KvCommandRunNameLock innerName(doc, u"ZOOM");
      EXPECT_EQ(doc->GetRunCount(), 2);
      EXPECT_EQ(doc->GetRuningCommandName(), CString(u"ZOOM"));
    }
    // Leaving the inner scope takes the count from 2 to 1 and brings back the outer name, so a
    // name lock must restore the previous name and not just clear it.
    EXPECT_EQ(doc->GetRunCount(), 1);
    EXPECT_EQ(doc->GetRuningCommandName(), CString(u"LINE"));
  }
  EXPECT_FALSE(doc->IsRuningCommand());
  EXPECT_TRUE(doc->GetRuningCommandName().IsEmpty());
}

TEST_F(KvDocs, LocksOutlivingTheirDocumentAreHarmless) {
  // A command that closes its own document leaves its locks to end after the document.
  auto lock = std::make_unique<KvCommandRunLock>(Doc());
  // Held on the heap so that the test, not the scope, decides when each lock ends.
  auto name = std::make_unique<KvCommandRunNameLock>(Doc(), u"CLOSE");
  DropTestDocument();
  lock.reset();  // the sanitizers catch any write into the freed document
  name.reset();
  // A null document must be accepted by the constructor and, at the end of the test, by the
  // destructor too.
  KvCommandRunLock none(nullptr);
}

TEST_F(KvDocs, PickBoxAndGripSizeComeFromTheViewElseTheProcess) {
  Kv::SetCursorRectWidth(5);
  EXPECT_EQ(KvDisplay::GetCursorRectWidth(View()), 5);
  // The document's own pick box now wins over the process value of 5. Without a view there is no
  // document to ask, so the null call below still gives 5.
  Doc()->SetPickBox(11);
  EXPECT_EQ(KvDisplay::GetCursorRectWidth(View()), 11);
  EXPECT_EQ(KvDisplay::GetCursorRectWidth(nullptr), 5);
  Kv::setGripWidth(9);
  EXPECT_EQ(KvDisplay::GripRectWdith(View()), 9);
  View()->SetGripWidth(4);
  EXPECT_EQ(KvDisplay::GripRectWdith(View()), 4);
}

TEST_F(KvDocs, FirstReleaseReleasesEveryDisplay) {
  ReleaseRecorder recorder;
  Kv::SystemEventManager()->RegisterReactor(&recorder);
  // Taken before the release, because DisplayHandle is null afterwards. From then on both pointers
  // serve only as addresses to compare.
  KvDisplay* model = Display();
  KvDisplay* paper = Doc()->GetDisplayTable()->CreateRecord(View(), KvDisplay::kPaperSpace);
  Doc()->FirstRelease();
  Kv::SystemEventManager()->RemoveReactor(&recorder);

  EXPECT_TRUE(Doc()->IsReleasing());
  EXPECT_EQ(Doc()->DisplayHandle(), nullptr);
  // Exactly two entries, with both displays found among them, rules out a display released twice.
  // The order between the two is left open.
  ASSERT_EQ(recorder.released.size(), 2u);
  EXPECT_NE(std::find(recorder.released.begin(), recorder.released.end(), model), recorder.released.end());
  EXPECT_NE(std::find(recorder.released.begin(), recorder.released.end(), paper), recorder.released.end());
}

TEST_F(KvDocs, UnInitKernelReleasesTheDisplaysOfEveryLiveDocument) {
  KvViewBase view;
  // Lives on the stack past UnInitKernel, so its destructor runs with the control core already
  // gone.
  KvTestDoc second(&view);
  KvDisplay* secondDisplay = second.GetDisplayTable()->CreateRecord(&view, KvDisplay::kModelSpace);
  ReleaseRecorder recorder;
  Kv::SystemEventManager()->RegisterReactor(&recorder);
  KvDisplay* first = Display();
  Kv::UnInitKernel();
  Kv::SystemEventManager()->RemoveReactor(&recorder);

  // Must stop the test on failure, since the checks below index both entries. Here the order
  // counts: the fixture's document comes before the one created later.
  ASSERT_EQ(recorder.released.size(), 2u);
  EXPECT_EQ(recorder.released[0], first);
  EXPECT_EQ(recorder.released[1], secondDisplay);
  // Released while the control core could still be asked.
  EXPECT_TRUE(recorder.kernelAlive[0] && recorder.kernelAlive[1]);
  EXPECT_EQ(Kv::GetIKernel(), nullptr);
  EXPECT_EQ(Doc()->DisplayHandle(), nullptr);
  EXPECT_TRUE(KvDocBase::IsLiveDoc(&second));  // documents are their owners' to destroy
}

TEST_F(KvDocs, WindowSizeTellsTheInteriorReactors) {
  ZoomCounter counter;
  Doc()->GetInteriorReactors().RegisterReactor(&counter);
  View()->onWindowSize(640, 480);
  Doc()->FireIntelliRealZoomedEvent();
  // One event comes from the resize and one from the direct call, so 2 means that onWindowSize
  // fired exactly once.
  EXPECT_EQ(counter.count, 2);
  EXPECT_EQ(View()->GetClientWidth(), 640);
  EXPECT_EQ(View()->GetClientHeight(), 480);
}

TEST_F(KvDocs, ControlCallsReachTheControlCoreOrAnswerZero) {
  EXPECT_EQ(KvT::FreeOcx(Doc()), 1);
  EXPECT_EQ(KvT::ClearCurrentSelect(), 1);
  // Shows that the call really arrived at the fake core, and that the 1 above is not just a
  // default answer.
  EXPECT_EQ(FakeKernel()->m_clearSelectionCount, 1);
  Kv::UnInitKernel();
  EXPECT_EQ(KvT::FreeOcx(Doc()), 0);
  EXPECT_EQ(KvT::ClearCurrentSelect(), 0);
}

}  // namespace

namespace {

// A view whose window handle the test chooses.
class WindowedView : public KvViewBase {
 public:
  HWND GetViewWnd() const override { return wnd; }
  HWND wnd = nullptr;
};

TEST_F(KvDocs, MainWindowFallsBackToTheActiveDocumentsView) {
  EXPECT_EQ(Kv::GetMainWnd(), nullptr);  // a headless view has no window
  WindowedView view;
  KvTestDoc doc(&view);
  Kv::SetActiveDoc(&doc);
#if defined(_WIN32)
  // The view gets the child window, so the expected result proves that GetMainWnd climbs to the
  // top-level parent instead of returning the view's own handle.
  HWND top =
      CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExW(0, L"STATIC", L"view", WS_CHILD, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  view.wnd = child;
  EXPECT_EQ(Kv::GetMainWnd(), top);
#else
  // The address of a local gives a unique non-null handle. It names no real window, so it can only
  // be compared.
  int token = 0;
  HWND top = reinterpret_cast<HWND>(&token);
  view.wnd = top;
  EXPECT_EQ(Kv::GetMainWnd(), top);
#endif
  // An arbitrary non-null handle, different from the view's: an explicitly set main window takes
  // precedence over the active document's view.
  HWND set = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
  Kv::SetMainWnd(set);
  EXPECT_EQ(Kv::GetMainWnd(), set);
  // Both sources are cleared, since a null main window alone would bring back the fallback to the
  // active document's view.
  Kv::SetMainWnd(nullptr);
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::GetMainWnd(), nullptr);
#if defined(_WIN32)
  // Destroying the parent also destroys its child window, so the child needs no call of its own.
  DestroyWindow(top);
#endif
}

}  // namespace
