// Every edit, drawing and dimension command of "SysCmd" run end to end from its command string: the
// user's input (clicks on the view, typed points, distances and keywords, Enter, Escape) is played by
// the scripted source and, under Windows, posted as window messages to the view window and to a
// command-line window, from where the kernel's own pump takes it. What each command leaves is checked
// against a computation made here from the originals' exact geometry and the given points: moved,
// rotated, scaled and mirrored entities are the transformation applied to the originals, an offset
// curve keeps its distance at every densely sampled point, a drawn arc passes through its three
// points; and one undo brings the drawing back to the same dump, a redo to the command's.
#include "control/commands/CDrawCommand.h"
#include "control/commands/CRotationEntitysJig.h"
#include "control/commands/CScaleEntitysJig.h"
#include "control/commands/KvDimensionCommands.h"
#include "control/commands/KvDrawingCommands.h"
#include "tests/control/commands/CommandsTestKit.h"
#include "tests/control/commands/DrawCommandsTestKit.h"
#include "tests/control/commands/ShapeTestKit.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvUndo.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvSystemEventManager.h"

#include "afx/test/AppFixture.h"
#include "base/KvConstants.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/more-entities/ImageFixtures.h"
#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace {

using cmdtest::AddCircle;
using cmdtest::AddLine;
using shapetest::Mapped;
using shapetest::SameShape;
using shapetest::SameShapes;
using shapetest::Shape;
using shapetest::ShapeOf;

using KvConst::kPi;
using PointMap = std::function<KcGePoint3d(const KcGePoint3d&)>;

PointMap Shift(double dx, double dy) {
  return [=](const KcGePoint3d& p) { return p + KcGeVector3d(dx, dy, 0); };
}
PointMap ScaleAbout(const KcGePoint3d& c, double k) {
  return [=](const KcGePoint3d& p) { return KcGePoint3d(c.x + k * (p.x - c.x), c.y + k * (p.y - c.y), p.z); };
}
PointMap TurnAbout(const KcGePoint3d& c, double angle) {
  return [=](const KcGePoint3d& p) {
    const double x = p.x - c.x, y = p.y - c.y;
    return KcGePoint3d(c.x + std::cos(angle) * x - std::sin(angle) * y, c.y + std::sin(angle) * x + std::cos(angle) * y,
                       p.z);
  };
}
//! Reflection in the line through a and b, from the projection onto it.
PointMap ReflectIn(const KcGePoint3d& a, const KcGePoint3d& b) {
  return [=](const KcGePoint3d& p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    return KcGePoint3d(2 * (a.x + t * dx) - p.x, 2 * (a.y + t * dy) - p.y, p.z);
  };
}

class EndToEndTest;

//! One command run: its string, the user's input, and what it must leave.
struct Case {
  const char* name;
  PCXSTR command;
  std::function<void(KvScriptedInput&, EndToEndTest&)> script;
  std::function<void(EndToEndTest&)> check;
  //! Run before the drawing is dumped (a dimension for the oblique command to change).
  std::function<void(EndToEndTest&)> prepare = nullptr;
  //! The command's argument list, or none.
  std::function<resbuf*()> arguments = nullptr;
};

#if defined(_WIN32)
//! The script whose command-line messages the stand-in command line hands to the document.
KvScriptedInput* g_posted = nullptr;
KvDocBase* g_postedDoc = nullptr;

//! A command line as the control's own edit box is: typed characters edit the command text, Enter
//! and Escape go to the document's editor.
LRESULT CALLBACK CommandLineProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool input = message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR ||
                     message == KvScriptedInput::kClearTextMessage;
  if (g_posted != nullptr && input) {
    g_posted->DeliverTo(g_postedDoc, MSG{wnd, message, wParam, lParam, 0, {0, 0}}, true);
    return 0;
  }
  return DefWindowProcW(wnd, message, wParam, lParam);
}
#endif

//! The script, then the quit message, as the thread's queue hands it out when the program quits (or a
//! hang guard posted it) while a command still asks.
class QuitAfterScript : public KvScriptedInput {
 public:
  using KvScriptedInput::KvScriptedInput;
  bool GetMessage(MSG& msg) override {
    if (KvScriptedInput::GetMessage(msg)) {
      return true;
    }
    msg.message = WM_QUIT;
    return false;
  }
};

class EndToEndTest : public drawtest::DrawCommandsFixture, public ::testing::WithParamInterface<std::tuple<int, bool>> {
 public:
  static constexpr PCXSTR kEditGroup = u"KvEndToEndTest";

  static void SetUpTestSuite() {
    DrawCommandsFixture::SetUpTestSuite();
    KcEdCommandStack* stack = Kv::kcedRegCmds();
    for (const CDrawCommand::Entry& row : CDrawCommand::Commands()) {
      if (!stack->lookupGlobalCmd(row.name)) {
        stack->addCommand(kEditGroup, row.name, row.name, row.flags, row.handler);
      }
    }
  }
  static void TearDownTestSuite() {
    Kv::kcedRegCmds()->removeGroup(kEditGroup);
    DrawCommandsFixture::TearDownTestSuite();
  }

  void SetUp() override {
    DrawCommandsFixture::SetUp();
    line = AddLine(Db(), KcGePoint3d(100, 100, 0), KcGePoint3d(160, 140, 0));
    across = AddLine(Db(), KcGePoint3d(170, 40, 0), KcGePoint3d(230, 40, 0));
    circle = AddCircle(Db(), KcGePoint3d(260, 150, 0), 30.0);
    arc = kvtest::appendEntity(Db()->currentSpaceId(), new KcDbArc(KcGePoint3d(150, 220, 0), 40.0, 0.3, 2.0));
    locked = kvtest::makeLayer(*Db(), u"Locked");
    KcDbObjectPointer<KcDbLayerTableRecord>(locked, KcDb::kForWrite)->setIsLocked(true);
    onLocked = AddLine(Db(), KcGePoint3d(300, 250, 0), KcGePoint3d(350, 270, 0));
    KcDbObjectPointer<KcDbEntity>(onLocked, KcDb::kForWrite)->setLayer(locked);
    Kv::Regen(m_doc.KcApDoc());
    CScaleEntitysJig::SetRememberedFactor(-1.0);
    CRotationEntitysJig::SetRememberedAngle(-10.0);
    m_productTextDialog = KvDrawingCommands::SetTextDialog(&TextDialog);
    m_productObliqueDialog = KvDimensionCommands::SetObliqueDialog(&ObliqueDialog);
    // The view shows one drawing unit a pixel, y upwards: a click on a whole drawing point is that point.
    ASSERT_TRUE(kvtest::samePoint(DrawingAt(100, 100), KcGePoint3d(100, 200, 0), 1e-9));
    ASSERT_TRUE(kvtest::samePoint(DrawingAt(7, 290), KcGePoint3d(7, 10, 0), 1e-9));
#if defined(_WIN32)
    WNDCLASSW cls{};
    cls.lpfnWndProc = CommandLineProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"KvEndToEndCommandLine";
    RegisterClassW(&cls);
    m_commandLine =
        CreateWindowW(L"KvEndToEndCommandLine", L"cmd", 0, 0, 0, 100, 20, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(m_commandLine, nullptr);
#endif
  }
  void TearDown() override {
#if defined(_WIN32)
    DestroyWindow(m_commandLine);
#endif
    if (!m_picture.IsEmpty()) {
      // The displayed picture keeps its file open (GDI+): it goes first.
      if (KvDispalyTable* displays = m_doc.GetDisplayTable()) {
        displays->FreeAllImageData();
      }
      std::error_code ignored;
      std::filesystem::remove(kvtest::FsPath(m_picture), ignored);
    }
    KvDrawingCommands::SetTextDialog(m_productTextDialog);
    KvDimensionCommands::SetObliqueDialog(m_productObliqueDialog);
    Db()->undoController()->SetRecordUndo(false);
    DrawCommandsFixture::TearDown();
  }

  //! Runs `command` while `script` plays: through the scripted source, or (`posted`) posted to the
  //! windows.
  void Play(PCXSTR command, const std::function<void(KvScriptedInput&)>& script, resbuf* arguments) {
    KvScriptedInput input(&m_doc);
    script(input);
    if (!posted) {
      // A command still asking after the script's last input takes this step (and is then broken
      // off as the script has run dry); one that the input ended never sees it.
      bool stillAsking = false;
      input.Call([&stillAsking] { stillAsking = true; });
      input.Install();
      Kv::kcDocManager()->sendStringToExecute(m_doc.KcApDoc(), command, true, false, false, arguments);
      EXPECT_FALSE(stillAsking) << "the scripted input did not end the command";
      return;
    }
    EXPECT_FALSE(PostThenQuit(command, input, arguments)) << "the posted input did not end the command";
  }

  //! Runs `command` while `script` plays and then the quit comes, as when the program quits (or the
  //! hang guard breaks the command off): true when a cycle met it.
  bool PlayThenQuit(PCXSTR command, const std::function<void(KvScriptedInput&)>& script) {
    if (posted) {
      KvScriptedInput input(&m_doc);
      script(input);
      return PostThenQuit(command, input, nullptr);
    }
    QuitAfterScript input(&m_doc);
    script(input);
    input.Install();
    Kv::kcDocManager()->sendStringToExecute(m_doc.KcApDoc(), command, true, false, false);
    const bool met = Kv::SystemEventManager()->IsSuddenExitApping();
    Kv::SystemEventManager()->ResetStates();
    return met;
  }

  // --- What the cases use.  // --- What the cases use.
  using DrawCommandsFixture::Entities;
  using DrawCommandsFixture::ReturnedValue;
  using DrawCommandsFixture::Run;

  //! A click on the pixel that shows the drawing point (x, y), the pointer moved there first.
  static void Click(KvScriptedInput& s, int x, int y) { s.MoveAt(KcGePoint2d(x, y)).ClickAt(KcGePoint2d(x, y)); }
  //! A window around the whole drawing from two typed corners, then Enter on an empty line.
  static void SelectAll(KvScriptedInput& s) { s.Type(u"5,5").Type(u"395,295").Type(u""); }

  std::vector<KcDbObjectId> Originals() const { return {line, across, circle, arc}; }
  //! The model space's entities other than the fixture's.
  std::vector<KcDbObjectId> Added() {
    std::vector<KcDbObjectId> added;
    for (const KcDbObjectId& id : Entities()) {
      if (id != line && id != across && id != circle && id != arc && id != onLocked) {
        added.push_back(id);
      }
    }
    return added;
  }
  //! The originals' shapes as they were before the command, mapped.
  std::vector<Shape> Expected(const PointMap& map, double factor, bool reverses, bool withLocked = false) {
    std::vector<Shape> shapes;
    for (const Shape& shape : m_before) {
      shapes.push_back(Mapped(shape, map, factor, reverses));
    }
    if (withLocked) {
      shapes.push_back(Mapped(m_lockedBefore, map, factor, reverses));
    }
    return shapes;
  }
  //! The originals became their mapped shapes (or stayed, with `copies`, and the copies were added);
  //! the locked layer's entity never changes.
  void ExpectMapped(const PointMap& map, double factor, bool reverses, bool copies) {
    const std::vector<Shape> expected = Expected(map, factor, reverses);
    for (std::size_t i = 0; i < Originals().size(); ++i) {
      EXPECT_TRUE(SameShape(ShapeOf(Originals()[i]), copies ? m_before[i] : expected[i])) << "original " << i;
    }
    EXPECT_TRUE(SameShape(ShapeOf(onLocked), m_lockedBefore)) << "the locked layer's entity stays";
    if (copies) {
      EXPECT_TRUE(SameShapes(Added(), expected));
    } else {
      EXPECT_TRUE(Added().empty());
    }
  }
  void ExpectOriginalsKept() {
    for (std::size_t i = 0; i < Originals().size(); ++i) {
      EXPECT_TRUE(SameShape(ShapeOf(Originals()[i]), m_before[i])) << "original " << i;
    }
    EXPECT_TRUE(SameShape(ShapeOf(onLocked), m_lockedBefore));
  }
  //! The only entity added, opened for read as T.
  template <typename T>
  KcDbObjectPointer<T> OnlyAdded() {
    const std::vector<KcDbObjectId> added = Added();
    EXPECT_EQ(added.size(), 1u);
    return KcDbObjectPointer<T>(added.empty() ? KcDbObjectId() : added.front(), KcDb::kForRead);
  }
  //! The largest distance of the densely sampled curve `id` from the source, less `distance`.
  template <typename Distance>
  double OffsetError(const KcDbObjectId& id, double distance, const Distance& toSource) {
    KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
    EXPECT_EQ(curve.openStatus(), Kcad::eOk);
    if (curve.openStatus() != Kcad::eOk) {
      return 1e300;
    }
    const std::vector<KcGePoint3d> dense = kvtest::denseCurve(*curve.object(), 4000);
    EXPECT_GT(dense.size(), 1000u);
    double worst = 0.0;
    for (const KcGePoint3d& p : dense) {
      worst = std::fmax(worst, std::fabs(toSource(p) - distance));
    }
    return worst;
  }

  //! The dump of the drawing with each entity's defining points (a picture draws nothing here).
  std::vector<std::string> Fingerprint() {
    std::vector<std::string> print = Dump();
    for (const KcDbObjectId& id : Entities()) {
      const Shape shape = ShapeOf(id);
      std::string entry = shape.kind;
      for (const KcGePoint3d& p : shape.points) {
        entry += " " + std::to_string(p.x) + "," + std::to_string(p.y);
      }
      print.push_back(entry + " r" + std::to_string(shape.radius));
    }
    return print;
  }

  void Remember() {
    m_before.clear();
    for (const KcDbObjectId& id : Originals()) {
      m_before.push_back(ShapeOf(id));
    }
    m_lockedBefore = ShapeOf(onLocked);
  }

  static bool TextDialog(KvDrawingCommands::TextParameters& parameters) {
    parameters.text = u"Tarvo";
    parameters.angle = u"90";
    return true;
  }
  static bool ObliqueDialog(CString& text) {
    text = u"60";
    return true;
  }

  //! Whether the entity's highlight is on.
  static bool Highlighted(const KcDbObjectId& id) {
    const KvIdStub* stub = KvIdList::stubOf(id);
    return stub != nullptr && (stub->m_nFlags & KvIdStub::kHighlighted) != 0;
  }

  //! A picture of 40 by 20 at `origin`, on the locked layer when asked; its definition names a
  //! picture file that exists.
  KcDbObjectId AddImage(const KcGePoint3d& origin, bool onLockedLayer = false) {
    if (m_imageDef.isNull()) {
      m_picture = Kv::GetTempPathW() + u"kvendtoend-picture.bmp";
      std::ofstream(kvtest::FsPath(m_picture), std::ios::binary)
          .write(reinterpret_cast<const char*>(kvimages::kBmp4x2), sizeof kvimages::kBmp4x2);
      KcDbObjectPointer<KcDbDictionary> named(Db()->namedObjectsDictionaryId(), KcDb::kForWrite);
      auto* def = new KcDbRasterImageDef();
      def->setSourceFileName(m_picture.GetString());
      EXPECT_EQ(named->setAt(u"KVENDTOEND", def, m_imageDef), Kcad::eOk);
      def->close();
    }
    auto* image = new KcDbRasterImage();
    image->setOrientation(origin, KcGeVector3d(40, 0, 0), KcGeVector3d(0, 20, 0));
    image->setImageDefId(m_imageDef);
    const KcDbObjectId id = kvtest::appendEntity(Db()->currentSpaceId(), image);
    if (onLockedLayer) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->setLayer(locked);
    }
    return id;
  }

  KcDbObjectId line, across, circle, arc, onLocked, locked;
  std::vector<KcDbObjectId> images;
  std::vector<Shape> imagesBefore;
  bool posted = false;
  bool highlightedWhileAsked = false;

 private:
#if defined(_WIN32)
  //! What is left in the queue: input and the quit guard are dropped, the rest (painting) handled.
  static void Drain() {
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (msg.message != WM_QUIT && (msg.message < WM_KEYFIRST || msg.message > WM_MOUSELAST) &&
          msg.message != KvScriptedInput::kClearTextMessage) {
        DispatchMessageW(&msg);
      }
    }
  }
  //! Posts the input's messages to the windows and the quit guard after them, and runs `command`:
  //! true when a cycle met the guard (the input did not end the command).
  bool PostThenQuit(PCXSTR command, KvScriptedInput& input, resbuf* arguments) {
    Drain();
    g_posted = &input;
    g_postedDoc = &m_doc;
    for (const MSG& msg : input.ToMessages(m_doc.ViewArx()->GetSafeHwnd(), m_commandLine)) {
      EXPECT_TRUE(PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam));
    }
    PostQuitMessage(0);  // reached only when the input fails to end the command
    Kv::kcDocManager()->sendStringToExecute(m_doc.KcApDoc(), command, true, false, false, arguments);
    Drain();
    g_posted = nullptr;
    // A cycle that met the guard leaves the kernel exiting until its states are reset.
    const bool met = Kv::SystemEventManager()->IsSuddenExitApping();
    Kv::SystemEventManager()->ResetStates();
    return met;
  }
  HWND m_commandLine = nullptr;
#else
  bool PostThenQuit(PCXSTR, KvScriptedInput&, resbuf*) { return false; }
#endif
  std::vector<Shape> m_before;
  Shape m_lockedBefore;
  KcDbObjectId m_imageDef;
  CString m_picture;
  KvDrawingCommands::TextDialog m_productTextDialog = nullptr;
  KvDimensionCommands::ObliqueDialog m_productObliqueDialog = nullptr;
};

const KcGePoint3d kCentre(200, 150, 0);

const std::vector<Case>& Cases() {
  using T = EndToEndTest;
  using S = KvScriptedInput;
  static const std::vector<Case> cases = {
      // --- Edit commands: the originals mapped by the transformation computed here.
      {"Move", u"_Move",
       [](S& s, T&) {
         T::SelectAll(s);
         T::Click(s, 50, 50);
         s.Type(u"80,20");
       },
       [](T& t) { t.ExpectMapped(Shift(30, -30), 1.0, false, false); }},
      {"CopyTwiceFromOneBasePoint", u"_Copy",
       [](S& s, T&) {
         T::SelectAll(s);
         s.Type(u"0,0");
         T::Click(s, 20, 10);
         s.Type(u"-10,5").Type(u"");  // Enter on an empty line ends the copies and keeps those made
       },
       [](T& t) {
         // The selection takes entities on locked layers where the control lets it (the control
         // started by other tests does); the copy itself filters nothing.
         IKvArx* control = Kv::GetIKvArx();
         const bool locked = control != nullptr && control->IsSelectLockLayer();
         std::vector<Shape> expected = t.Expected(Shift(20, 10), 1.0, false, locked);
         for (const Shape& shape : t.Expected(Shift(-10, 5), 1.0, false, locked)) {
           expected.push_back(shape);
         }
         EXPECT_TRUE(SameShapes(t.Added(), expected));
         t.ExpectOriginalsKept();
       }},
      {"ScaleByATypedFactor", u"_Scale",
       [](S& s, T&) {
         T::SelectAll(s);
         T::Click(s, 200, 150);
         s.Type(u"0.5");
       },
       [](T& t) { t.ExpectMapped(ScaleAbout(kCentre, 0.5), 0.5, false, false); }},
      {"ScaledCopies", u"_Scale",
       [](S& s, T&) {
         T::SelectAll(s);
         s.Type(u"200,150").Type(u"C").Type(u"2");
       },
       [](T& t) { t.ExpectMapped(ScaleAbout(kCentre, 2.0), 2.0, false, true); }},
      {"RotateToTheCursor", u"_Rotation",
       [](S& s, T&) {
         T::SelectAll(s);
         s.Type(u"200,150");
         T::Click(s, 200, 250);
       },
       [](T& t) { t.ExpectMapped(TurnAbout(kCentre, kPi / 2), 1.0, false, false); }},
      {"RotatedCopiesByATypedAngle", u"_Rotation",
       [](S& s, T&) {
         T::SelectAll(s);
         T::Click(s, 100, 50);
         s.Type(u"C").Type(u"-30");
       },
       [](T& t) { t.ExpectMapped(TurnAbout(KcGePoint3d(100, 50, 0), -kPi / 6), 1.0, false, true); }},
      // A host turns a picture by the argument list: the first picture on an unlocked layer only.
      {"RotateTheFirstUnlockedImageAboutAPoint", u"_Rotation",
       [](S& s, T&) {
         T::Click(s, 200, 150);
         s.Type(u"90");
       },
       [](T& t) {
         t.ExpectOriginalsKept();
         int turned = 0;
         for (std::size_t i = 0; i < t.images.size(); ++i) {
           const Shape now = ShapeOf(t.images[i]);
           if (SameShape(now, Mapped(t.imagesBefore[i], TurnAbout(kCentre, kPi / 2), 1.0, false))) {
             ++turned;
             EXPECT_NE(i, 0u) << "the picture on the locked layer stays";
           } else {
             EXPECT_TRUE(SameShape(now, t.imagesBefore[i])) << "picture " << i;
           }
           KcDbObjectPointer<KcDbEntity> picture(t.images[i], KcDb::kForRead);
           EXPECT_EQ(picture->visibility(), KcDb::kVisible) << "shown again after the drag";
         }
         EXPECT_EQ(turned, 1);
       },
       [](T& t) {
         t.images = {t.AddImage(KcGePoint3d(20, 200, 0), true), t.AddImage(KcGePoint3d(300, 20, 0)),
                     t.AddImage(KcGePoint3d(20, 20, 0))};
         for (const KcDbObjectId& id : t.images) {
           t.imagesBefore.push_back(ShapeOf(id));
         }
       },
       [] { return Kv::kcutBuildList(5020, u"IMAGE", 1071, 1, 5000); }},
      {"RotateAnImageAboutItsCentreWithoutAPrompt", u"_Rotation", [](S& s, T&) { s.Type(u"90"); },
       [](T& t) {
         t.ExpectOriginalsKept();
         EXPECT_TRUE(SameShape(ShapeOf(t.images[0]),
                               Mapped(t.imagesBefore[0], TurnAbout(KcGePoint3d(320, 30, 0), kPi / 2), 1.0, false)));
       },
       [](T& t) {
         t.images = {t.AddImage(KcGePoint3d(300, 20, 0))};
         t.imagesBefore = {ShapeOf(t.images[0])};
       },
       [] { return Kv::kcutBuildList(5020, u"IMAGE", 1071, 1, 1071, 1, 5000); }},
      {"MirrorInPlace", u"_Mirror",
       [](S& s, T&) {
         T::SelectAll(s);
         s.Type(u"200,0");
         T::Click(s, 200, 100);
         s.Type(u"Y");
       },
       [](T& t) { t.ExpectMapped(ReflectIn(KcGePoint3d(200, 0, 0), KcGePoint3d(200, 100, 0)), 1.0, true, false); }},
      {"MirroredCopiesByDefault", u"_Mirror",
       [](S& s, T&) {
         T::SelectAll(s);
         T::Click(s, 0, 50);
         s.Type(u"100,150").Type(u"");
       },
       [](T& t) { t.ExpectMapped(ReflectIn(KcGePoint3d(0, 50, 0), KcGePoint3d(100, 150, 0)), 1.0, true, true); }},
      {"EraseLeavesTheLockedLayer", u"_Erase", [](S& s, T&) { T::SelectAll(s); },
       [](T& t) { EXPECT_EQ(t.Entities(), (std::vector<KcDbObjectId>{t.onLocked})); }},
      // --- Offsets: every densely sampled point of the new curve lies at the distance from the source.
      {"OffsetALineByTwoClickedPoints", u"_Offset",
       [](S& s, T& t) {
         T::Click(s, 10, 10);
         T::Click(s, 13, 14);
         T::Click(s, 130, 120);
         s.Call([&t] { t.highlightedWhileAsked = T::Highlighted(t.line); });
         T::Click(s, 100, 200);
       },
       [](T& t) {
         EXPECT_FALSE(T::Highlighted(t.line)) << "the picked line is no longer highlighted";
         if (!t.posted) {
           EXPECT_TRUE(t.highlightedWhileAsked) << "highlighted while the side was asked";
         }
         const std::vector<KcGePoint3d> source = {KcGePoint3d(100, 100, 0), KcGePoint3d(160, 140, 0)};
         const std::vector<KcDbObjectId> added = t.Added();
         ASSERT_EQ(added.size(), 1u);
         EXPECT_LE(t.OffsetError(added[0], 5.0, [&](const KcGePoint3d& p) { return kvtest::distanceToRun(p, source); }),
                   1e-9);
         auto copy = t.OnlyAdded<KcDbLine>();
         ASSERT_EQ(copy.openStatus(), Kcad::eOk);
         // On the side of the point (100, 200): left of the line's direction.
         const KcGeVector3d along = source[1] - source[0];
         const KcGeVector3d aside = copy->startPoint() - source[0];
         EXPECT_GT(along.x * aside.y - along.y * aside.x, 0.0);
       }},
      {"OffsetACircleOutwards", u"_Offset",
       [](S& s, T&) {
         s.Type(u"0,0").Type(u"0,5");
         T::Click(s, 290, 150);
         s.Type(u"320,150");
       },
       [](T& t) {
         const std::vector<KcDbObjectId> added = t.Added();
         ASSERT_EQ(added.size(), 1u);
         const KcGePoint3d c(260, 150, 0);
         EXPECT_LE(t.OffsetError(added[0], 5.0, [&](const KcGePoint3d& p) { return p.distanceTo(c) - 30.0; }), 1e-9);
       }},
      {"OffsetAnArcInwards", u"_Offset",
       [](S& s, T&) {
         s.Type(u"0,0").Type(u"4,3");
         T::Click(s, 172, 254);  // on the arc at about 1 radian
         s.Type(u"150,220");
       },
       [](T& t) {
         const std::vector<KcDbObjectId> added = t.Added();
         ASSERT_EQ(added.size(), 1u);
         const KcGePoint3d c(150, 220, 0);
         EXPECT_LE(t.OffsetError(added[0], 5.0, [&](const KcGePoint3d& p) { return 40.0 - p.distanceTo(c); }), 1e-9);
         auto inner = t.OnlyAdded<KcDbArc>();
         ASSERT_EQ(inner.openStatus(), Kcad::eOk);
         EXPECT_NEAR(inner->startAngle(), 0.3, 1e-9);
         EXPECT_NEAR(inner->endAngle(), 2.0, 1e-9);
       }},
      // --- Curve sampling: the circle picked where its samples start, dropped elsewhere as lines.
      {"SampleACircleIntoLines", u"_SampleCurve",
       [](S& s, T&) {
         T::Click(s, 290, 150);
         T::Click(s, 330, 60);
       },
       [](T& t) {
         const KcGeVector3d moved(40, -90, 0);
         const std::vector<KcDbObjectId> added = t.Added();
         ASSERT_GT(added.size(), 8u);
         for (const KcDbObjectId& id : added) {
           KcDbObjectPointer<KcDbLine> piece(id, KcDb::kForRead);
           ASSERT_EQ(piece.openStatus(), Kcad::eOk);
           EXPECT_NEAR((piece->startPoint() - moved).distanceTo(KcGePoint3d(260, 150, 0)), 30.0, 1e-6);
           EXPECT_NEAR((piece->endPoint() - moved).distanceTo(KcGePoint3d(260, 150, 0)), 30.0, 1e-6);
         }
         EXPECT_TRUE(SameShape(ShapeOf(t.circle), Shape{"circle", {KcGePoint3d(260, 150, 0)}, 30.0}));
       }},
      // --- Drawing commands.
      {"LinesThroughClickedAndTypedPoints", u"_Line",
       [](S& s, T&) {
         T::Click(s, 20, 20);
         s.Type(u"60,40");
         T::Click(s, 20, 80);
         s.Type(u"");
       },
       [](T& t) {
         const KcGePoint3d a(20, 20, 0), b(60, 40, 0), c(20, 80, 0);
         EXPECT_TRUE(SameShapes(t.Added(), {Shape{"line", {a, b}}, Shape{"line", {b, c}}}));
       }},
      {"PointsUntilEscape", u"_DrawPoint",
       [](S& s, T&) {
         T::Click(s, 30, 30);
         s.Type(u"40,50").Esc();
       },
       [](T& t) {
         const std::vector<KcDbObjectId> added = t.Added();
         ASSERT_EQ(added.size(), 2u);
         const KcGePoint3d expected[] = {KcGePoint3d(30, 30, 0), KcGePoint3d(40, 50, 0)};
         for (int i = 0; i < 2; ++i) {
           KcDbObjectPointer<KcDbPoint> point(added[i], KcDb::kForRead);
           ASSERT_EQ(point.openStatus(), Kcad::eOk);
           EXPECT_TRUE(kvtest::samePoint(point->position(), expected[i], 1e-9));
         }
       }},
      {"RectangleOfTwoClickedCorners", u"_DrawRect",
       [](S& s, T&) {
         T::Click(s, 70, 260);
         T::Click(s, 20, 200);
       },
       [](T& t) {
         auto rect = t.OnlyAdded<KcDbPolyline>();
         ASSERT_EQ(rect.openStatus(), Kcad::eOk);
         EXPECT_TRUE(rect->isClosed());
         ASSERT_EQ(rect->numVerts(), 4u);
         const double xs[] = {20, 20, 70, 70}, ys[] = {200, 260, 260, 200};
         for (unsigned i = 0; i < 4; ++i) {
           KcGePoint2d p;
           rect->getPointAt(i, p);
           EXPECT_NEAR(p.x, xs[i], 1e-9);
           EXPECT_NEAR(p.y, ys[i], 1e-9);
         }
       }},
      {"ArcThroughThreeClickedPoints", u"_DrawArc",
       [](S& s, T&) {
         T::Click(s, 20, 20);
         T::Click(s, 40, 60);
         T::Click(s, 80, 30);
       },
       [](T& t) {
         auto drawn = t.OnlyAdded<KcDbArc>();
         ASSERT_EQ(drawn.openStatus(), Kcad::eOk);
         const std::vector<KcGePoint3d> dense =
             kvtest::denseArc(drawn->center(), drawn->radius(), drawn->startAngle(), drawn->endAngle(), 20000);
         for (const KcGePoint3d& p : {KcGePoint3d(20, 20, 0), KcGePoint3d(40, 60, 0), KcGePoint3d(80, 30, 0)}) {
           EXPECT_LE(kvtest::distanceToRun(p, dense), 1e-4) << p.x << "," << p.y;
           EXPECT_NEAR(p.distanceTo(drawn->center()), drawn->radius(), 1e-9);
         }
       }},
      {"CircleOfATypedRadius", u"_DrawCircle",
       [](S& s, T&) {
         T::Click(s, 50, 250);
         s.Type(u"15");
       },
       [](T& t) {
         EXPECT_TRUE(SameShapes(t.Added(), {Shape{"circle", {KcGePoint3d(50, 250, 0)}, 15.0}}));
       }},
      {"CircleToTheCursor", u"_DrawCircle",
       [](S& s, T&) {
         s.Type(u"50,250");
         T::Click(s, 62, 266);
       },
       [](T& t) {
         EXPECT_TRUE(SameShapes(t.Added(), {Shape{"circle", {KcGePoint3d(50, 250, 0)}, 20.0}}));
       }},
      {"TextOfATypedHeight", u"_DrawText", [](S& s, T&) { s.Type(u"30,270").Type(u"2.5"); },
       [](T& t) {
         auto text = t.OnlyAdded<KcDbText>();
         ASSERT_EQ(text.openStatus(), Kcad::eOk);
         EXPECT_TRUE(kvtest::samePoint(text->position(), KcGePoint3d(30, 270, 0)));
         EXPECT_DOUBLE_EQ(text->height(), 2.5);
         EXPECT_NEAR(text->rotation(), kPi / 2, 1e-12);
         EXPECT_EQ(CString(text->textStringConst()), CString(u"Tarvo"));
       }},
      {"SplineThroughClickedPoints", u"_DrawSpline",
       [](S& s, T&) {
         T::Click(s, 20, 20);
         T::Click(s, 60, 80);
         T::Click(s, 100, 30);
         s.Type(u"");
       },
       [](T& t) {
         auto spline = t.OnlyAdded<KcDbSpline>();
         ASSERT_EQ(spline.openStatus(), Kcad::eOk);
         const std::vector<KcGePoint3d> dense = kvtest::denseCurve(*spline.object(), 20000);
         for (const KcGePoint3d& p : {KcGePoint3d(20, 20, 0), KcGePoint3d(60, 80, 0), KcGePoint3d(100, 30, 0)}) {
           EXPECT_LE(kvtest::distanceToRun(p, dense), 1e-3) << p.x << "," << p.y;
         }
       }},
      {"EllipseThroughItsAxisEndsAndTheCursor", u"_DrawEllipse",
       [](S& s, T&) {
         T::Click(s, 20, 150);
         T::Click(s, 80, 150);
         T::Click(s, 50, 168);
       },
       [](T& t) {
         auto ellipse = t.OnlyAdded<KcDbEllipse>();
         ASSERT_EQ(ellipse.openStatus(), Kcad::eOk);
         EXPECT_TRUE(kvtest::samePoint(ellipse->center(), KcGePoint3d(50, 150, 0), 1e-9));
         EXPECT_TRUE(ellipse->majorAxis().isEqualTo(KcGeVector3d(30, 0, 0)));
         EXPECT_NEAR(ellipse->radiusRatio(), 18.0 / 30.0, 1e-12);
         const std::vector<KcGePoint3d> dense = kvtest::denseCurve(*ellipse.object(), 20000);
         for (const KcGePoint3d& p : {KcGePoint3d(20, 150, 0), KcGePoint3d(80, 150, 0), KcGePoint3d(50, 168, 0)}) {
           EXPECT_LE(kvtest::distanceToRun(p, dense), 1e-4) << p.x << "," << p.y;
         }
       }},
      {"EllipseArcFromTheCursorsAngles", u"_DrawEllipseArc",
       [](S& s, T&) {
         T::Click(s, 20, 150);
         T::Click(s, 80, 150);
         T::Click(s, 50, 162);
         T::Click(s, 50, 200);
         s.Type(u"20,150");
       },
       [](T& t) {
         auto ellipse = t.OnlyAdded<KcDbEllipse>();
         ASSERT_EQ(ellipse.openStatus(), Kcad::eOk);
         EXPECT_NEAR(ellipse->radiusRatio(), 12.0 / 30.0, 1e-12);
         EXPECT_NEAR(ellipse->startAngle(), kPi / 2, 1e-12);
         EXPECT_NEAR(ellipse->endAngle(), kPi, 1e-12);
       }},
      // --- Dimension commands: the measured value handed back, computed here.
      {"AlignedDimension", u"_DrawAlignedDimension",
       [](S& s, T&) {
         T::Click(s, 20, 20);
         s.Type(u"50,60");
         T::Click(s, 10, 100);
       },
       [](T& t) {
         EXPECT_NEAR(T::ReturnedValue(), 50.0, 1e-9);
         auto dimension = t.OnlyAdded<KcDbAlignedDimension>();
         ASSERT_EQ(dimension.openStatus(), Kcad::eOk);
         EXPECT_TRUE(kvtest::samePoint(dimension->xLine1Point(), KcGePoint3d(20, 20, 0), 1e-9));
         EXPECT_TRUE(kvtest::samePoint(dimension->xLine2Point(), KcGePoint3d(50, 60, 0), 1e-9));
       }},
      {"RotatedDimensionWithTheTextAbove", u"_DrawRotatedDimension",
       [](S& s, T&) {
         s.Type(u"20,20");
         T::Click(s, 120, 70);
         T::Click(s, 60, 100);
       },
       [](T& t) {
         EXPECT_NEAR(T::ReturnedValue(), 100.0, 1e-9);
         EXPECT_EQ(t.OnlyAdded<KcDbRotatedDimension>().openStatus(), Kcad::eOk);
       }},
      {"RadialDimensionOfTheCircle", u"_DrawRadialDimension",
       [](S& s, T&) {
         T::Click(s, 290, 150);
         T::Click(s, 330, 190);
       },
       [](T& t) {
         EXPECT_NEAR(T::ReturnedValue(), 30.0, 1e-9);
         EXPECT_EQ(t.OnlyAdded<KcDbRadialDimension>().openStatus(), Kcad::eOk);
       }},
      {"DiametricDimensionOfTheArc", u"_DrawDiametricDimension",
       [](S& s, T&) {
         T::Click(s, 172, 254);
         T::Click(s, 120, 290);
       },
       [](T& t) {
         EXPECT_NEAR(T::ReturnedValue(), 80.0, 1e-9);
         EXPECT_EQ(t.OnlyAdded<KcDbDiametricDimension>().openStatus(), Kcad::eOk);
       }},
      {"AngleBetweenTwoLines", u"_Draw2LineAngularDimension",
       [](S& s, T&) {
         T::Click(s, 130, 120);
         T::Click(s, 200, 40);
         T::Click(s, 200, 60);
       },
       [](T& t) {
         // The lines cross at (10, 40); the cursor lies between the horizontal line and the other.
         EXPECT_NEAR(T::ReturnedValue(), std::atan2(40.0, 60.0) * 180.0 / kPi, 1e-9);
         EXPECT_EQ(t.OnlyAdded<KcDb2LineAngularDimension>().openStatus(), Kcad::eOk);
       }},
      {"ObliqueAngleOfADimension", u"_ObliqueDimension", [](S& s, T&) { T::Click(s, 70, 285); },
       [](T& t) {
         auto dimension = t.OnlyAdded<KcDbAlignedDimension>();
         ASSERT_EQ(dimension.openStatus(), Kcad::eOk);
         EXPECT_NEAR(dimension->oblique(), kPi / 3, 1e-12);
       },
       [](T& t) {
         t.Run(u"_DrawAlignedDimension", [](S& s) { s.Type(u"20,270").Type(u"120,270").Type(u"70,285"); });
         ASSERT_EQ(t.Added().size(), 1u);
       }},
  };
  return cases;
}

TEST_P(EndToEndTest, TheCommandLeavesWhatTheInputSaysAndUndoTakesItBack) {
  const Case& c = Cases()[std::get<0>(GetParam())];
  posted = std::get<1>(GetParam());
  afx::test::AppFixture app;  // the text command keeps its height in the profile
  Db()->undoController()->SetRecordUndo(true);
  if (c.prepare) {
    c.prepare(*this);
    Kv::Regen(m_doc.KcApDoc());
  }
  Remember();
  const std::vector<std::string> before = Fingerprint();
  Play(
      c.command, [&](KvScriptedInput& s) { c.script(s, *this); }, c.arguments ? c.arguments() : nullptr);
  c.check(*this);
  EXPECT_NE(Fingerprint(), before) << "the command changed the drawing; the command line says:"
                                   << History().Right(400).ToUtf8().GetString();
  const std::vector<std::string> after = Fingerprint();
  Db()->undoController()->UndoCmd(false);
  EXPECT_EQ(Fingerprint(), before) << "one undo restores the drawing";
  Db()->undoController()->RedoCmd();
  EXPECT_EQ(Fingerprint(), after) << "the redo gives the command's drawing back";
}

//! The break-off by the quit (the parameter's flag: the posted quit guard), then the next commands.
class QuitGuardTest : public EndToEndTest {};

TEST_P(QuitGuardTest, ACommandBrokenOffByTheQuitLeavesTheNextCommandToRun) {
  const bool breakPosted = std::get<1>(GetParam());
  Db()->undoController()->SetRecordUndo(true);
  std::vector<bool> ways = {false};
#if defined(_WIN32)
  ways.push_back(true);
#endif
  for (const bool runPosted : ways) {
    SCOPED_TRACE(std::string("then a ") + (runPosted ? "posted" : "scripted") + " move");
    posted = breakPosted;
    Remember();
    // The move asks for its destination when the quit comes.
    EXPECT_TRUE(PlayThenQuit(u"_Move", [](KvScriptedInput& s) {
      SelectAll(s);
      Click(s, 50, 50);
    }));
    ExpectMapped(Shift(0, 0), 1.0, false, false);
    EXPECT_EQ(Kv::MessageCycleManager()->GetCycleDepth(), 0);

    posted = runPosted;
    Play(
        u"_Move",
        [](KvScriptedInput& s) {
          SelectAll(s);
          Click(s, 50, 50);
          s.Type(u"80,20");
        },
        nullptr);
    ExpectMapped(Shift(30, -30), 1.0, false, false);
    Db()->undoController()->UndoCmd(false);  // the next round selects the same entities
  }
}

std::string BreakOffName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
  return std::get<1>(info.param) ? "PostedGuard" : "Scripted";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
  return std::string(Cases()[std::get<0>(info.param)].name) + (std::get<1>(info.param) ? "_Posted" : "_Scripted");
}

#if defined(_WIN32)
INSTANTIATE_TEST_SUITE_P(Commands, QuitGuardTest, ::testing::Combine(::testing::Values(0), ::testing::Bool()),
                         BreakOffName);
INSTANTIATE_TEST_SUITE_P(Commands, EndToEndTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Cases().size())), ::testing::Bool()),
                         CaseName);
#else
INSTANTIATE_TEST_SUITE_P(Commands, QuitGuardTest, ::testing::Values(std::make_tuple(0, false)), BreakOffName);
INSTANTIATE_TEST_SUITE_P(Commands, EndToEndTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Cases().size())),
                                            ::testing::Values(false)),
                         CaseName);
#endif

}  // namespace
