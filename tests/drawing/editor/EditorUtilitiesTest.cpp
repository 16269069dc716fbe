// Editor-side functions against a recording editor: selection sets handed back, drag statuses turned into result codes,
// alerts in and out of server mode, and the summary properties without a bridge.
#include "drawing/editor/KvEditorUtilities.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "afx/core/afxhost.h"
#include "base/KvBaseDll.h"

#include "../ArxTestDoubles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A fake editor for Kv::SSGet and Kv::kcedXformSS. It notes the arguments it receives and answers
// with whatever the test has put in selection and selectionResult.
class RecordingEditor : public IKvEditorServices {
 public:
  int selectionSetGet(const XCHAR* mode, const KcGePoint3d*, const KcGePoint3d*, const resbuf*,
                      std::vector<KcDbObjectId>& members) override {
    // A null mode is noted as empty text, so lastMode can be compared without a null check.
    lastMode = mode ? mode : u"";
    // The assignment replaces the vector's contents, so the appending that the test sees has to
    // come from Kv::SSGet itself.
    members = selection;
    return selectionResult;
  }
  // Notes just the first half of the name and the top left matrix element, enough to show that
  // both arguments arrive. It answers kRtNorm every time, so an error must come from the caller's
  // side.
  int transformSelectionSet(const std::int32_t name[2], const double matrix[4][4]) override {
    lastName = name[0];
    lastMatrix00 = matrix[0][0];
    return KvRb::kRtNorm;
  }

  CString lastMode;
  std::vector<KcDbObjectId> selection;
  int selectionResult = KvRb::kRtNorm;
  std::int32_t lastName = 0;
  double lastMatrix00 = 0;
};

class Keywords : public IKvJigKeywords {
 public:
  // Number 2 is the one keyword with text; every other number gives an empty string.
  CString inputKeyword(int number) const override { return number == 2 ? CString(u"Close") : CString(); }
};

class EditorUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override { Kv::SetEditorServices(&m_editor); }
  // The registration points into the fixture, so it has to end before m_editor is destroyed.
  void TearDown() override { Kv::SetEditorServices(nullptr); }
  RecordingEditor m_editor;
};

}  // namespace

TEST_F(EditorUtilitiesTest, SelectionSetsAndTheirTransformation) {
  KcDbObjectId a;
  a.setFromOldId(0);
  KcArray<KcDbObjectId> ids;
  ids.append(a);  // kept: SSGet appends
  KcDbObjectId b;
  b.setFromOldId(0);
  m_editor.selection = {b, b};
  // The array starts with one id and the editor hands over two, so 1 + 2 = 3 entries are expected.
  EXPECT_EQ(Kv::SSGet(u"X", nullptr, nullptr, nullptr, ids), 1);
  EXPECT_EQ(m_editor.lastMode, CString(u"X"));
  EXPECT_EQ(ids.length(), 3);

  m_editor.selectionResult = KvRb::kRtCancel;
  KcArray<KcDbObjectId> none;
  // The editor still hands over two ids here; the status alone must keep them out of the result.
  EXPECT_EQ(Kv::SSGet(u"", nullptr, nullptr, nullptr, none), 0);
  EXPECT_TRUE(none.isEmpty());
  m_editor.selectionResult = KvRb::kRtNorm;
  m_editor.selection.clear();
  // A normal status with no members also counts as nothing selected.
  EXPECT_EQ(Kv::SSGet(u"", nullptr, nullptr, nullptr, none), 0);

  const std::int32_t name[2] = {42, 0};
  const double matrix[4][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(Kv::kcedXformSS(name, matrix), KvRb::kRtNorm);
  EXPECT_EQ(m_editor.lastName, 42);
  EXPECT_EQ(m_editor.lastMatrix00, 2.0);
  Kv::SetEditorServices(nullptr);
  // With no editor registered the call has nobody to ask and reports an error.
  EXPECT_EQ(Kv::kcedXformSS(name, matrix), KvRb::kRtError);
}

TEST_F(EditorUtilitiesTest, DragStatusToResultCode) {
  KvDocArx doc;
  doc.KcedInitGet(0, u"Open Close", 0, 0);
  CKvKcedInitGet input(&doc);
  Keywords jig;
  // Covers the statuses that need no keyword. The jig has no text for 3, 21 or 99, and these end
  // as errors.
  const struct {
    int status;
    int result;
  } cases[] = {{0, KvRb::kRtNorm},   {-4, KvRb::kRtCancel}, {-1, 5000},          {3, KvRb::kRtError},
               {21, KvRb::kRtError}, {-2, KvRb::kRtError},  {99, KvRb::kRtError}};
  for (const auto& c : cases) {
    EXPECT_EQ(Kv::ProceKcEdJigResult(c.status, &input, &jig), c.result) << c.status;
  }
  // Status 2 matches the jig's one keyword: besides the result code, the text Close must be left
  // in the input.
  EXPECT_EQ(Kv::ProceKcEdJigResult(2, &input, &jig), -5005);
  EXPECT_EQ(input.GetInputString(), CString(u"Close"));
}

namespace {
// Only its address matters: the test checks that this pointer reaches the control interface.
int moveBy(double[3], double[4][4]) { return KvRb::kRtNorm; }
}  // namespace

TEST(EditorUtilities, DragGoesThroughTheControlCore) {
  ArxData* data = ArxData::current();
  IKvArx* const saved = data->controlInterface();
  const std::int32_t name[2] = {41, 42};
  // Starts at values that differ from dragEnd, so an untouched point can be told from a written
  // one.
  double point[3] = {7, 7, 7};

  data->setControlInterface(nullptr);
  EXPECT_EQ(Kv::kcedDragGen(name, u"Where", 3, moveBy, point), KvRb::kRtCancel);
  EXPECT_EQ(point[0], 7);

  kvtest::RecordingArx arx;
  arx.dragEnd[0] = 1.5;
  arx.dragEnd[1] = -2;
  arx.dragEnd[2] = 4;
  data->setControlInterface(&arx);
  for (const int answer : {KvRb::kRtNorm, KvRb::kRtCancel, KvRb::kRtError}) {
    arx.dragAnswer = answer;
    EXPECT_EQ(Kv::kcedDragGen(name, u"Where", 3, moveBy, point), answer);
  }
  // Put back before the ASSERT below, which may leave the test early while arx is about to be
  // destroyed.
  data->setControlInterface(saved);

  ASSERT_EQ(arx.calls, std::vector<std::string>(3, "dragSelection"));
  EXPECT_EQ(arx.lastSelection[0], 41);
  EXPECT_EQ(arx.lastSelection[1], 42);
  EXPECT_EQ(arx.lastPrompt, CString(u"Where"));
  EXPECT_EQ(arx.lastCursor, 3);
  EXPECT_EQ(arx.lastCallback, &moveBy);
  EXPECT_EQ(point[0], 1.5);
  EXPECT_EQ(point[1], -2);
  EXPECT_EQ(point[2], 4);
}

TEST(EditorUtilities, AlertShowsNothingInServerMode) {
  int shown = 0;
  CString text;
  // The handler captures locals by reference, so the saved one must return before they go out of
  // scope.
  const AfxMessageBoxHandler saved = AfxSetMessageBoxHandler([&](const CString& t, UINT, HWND) {
    ++shown;
    text = t;
    return IDOK;
  });
  EXPECT_EQ(Kv::kcedAlert(u"Careful"), 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(text, CString(u"Careful"));
  const bool server = Kv::isServerMode();
  Kv::setServerMode(true);
  EXPECT_EQ(Kv::kcedAlert(u"Quiet"), 1);
  // The answer is still 1 in server mode, but the count stays at 1 because the handler was not
  // called again.
  EXPECT_EQ(shown, 1);
  Kv::setServerMode(server);
  AfxSetMessageBoxHandler(saved);
}

TEST(EditorUtilities, SummaryInformationWithoutABridge) {
  KvSummaryPairs pairs{{u"Author", u"before"}};
  if (IOdbd2::registered()) {
    GTEST_SKIP() << "a bridge is bound";
  }
  EXPECT_FALSE(Kv::oddbGetCustomSummaryInfo(u"x.dwg", pairs));
  // A refused read must leave the caller's pairs as they were.
  EXPECT_EQ(pairs[0].second, CString(u"before"));
  EXPECT_FALSE(Kv::oddbPutCustomSummaryInfo(u"x.dwg", pairs));
  EXPECT_FALSE(Kv::IsMouseMessage());
}
