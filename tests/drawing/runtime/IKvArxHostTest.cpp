// A host written to the callback interface's published operation names and forms builds against it:
// every operation is overridden by its name (a renamed or reshaped slot fails to compile here), and the
// library's callers reach the host's answers through the interface.
#include "drawing/runtime/IKvArx.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/runtime/Resbuf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Implements the callback interface with a recording host and drives it through an IKvArx
// reference. Each override passes its own name to note, which appends it to calls and hands back a
// fixed answer; LoadLinetype answers with an id taken from its database argument and
// FireCustomEvent through an output string. The test calls the operations in the order the host
// declares them, checks the answers that come back, and finally compares the recorded names with
// the full list, so a call that reached another operation or was repeated would show up there.
class PublishedHost final : public IKvArx {
 public:
  int ExplodeTextToCurves(KcDbObject*, KcArray<void*>&) override { return note("ExplodeTextToCurves", 1); }
  bool IsSelectLockLayer() override { return note("IsSelectLockLayer", true); }
  KcDbObjectId LoadLinetype(const CString&, const CString&, KcDbDatabase* database, bool) override {
    note("LoadLinetype", 0);
    // The answer depends on the database passed in, so the test also learns that this argument
    // arrived unchanged; a null database gives a null id.
    return database != nullptr ? database->modelSpace() : KcDbObjectId();
  }
  void SetJigPopMenus(KvDocBase*, KcEdJigPopMenuBarCustom*, KcEdJigRightKeyOsmodeSetPopMenu*) override {
    note("SetJigPopMenus", 0);
  }
  int ShowJigPopMenu(KvDocBase*, int, int, double, double, double, CMenu**) override {
    return note("ShowJigPopMenu", 2);
  }
  void ClearJigPopMenus(KvDocBase*) override { note("ClearJigPopMenus", 0); }
  int DragGen(const std::int32_t[2], const XCHAR*, int, KvDragTransformFunc, double[3]) override {
    return note("DragGen", KvRb::kRtNorm);
  }
  bool AddGroupMembers(KcDbObjectId, KcDbDatabase*, KcArray<KcDbObjectId>&) override {
    return note("AddGroupMembers", false);
  }
  bool IsTwinkleEntity(KcDbObjectId, KvDocBase*) override { return note("IsTwinkleEntity", true); }
  int ShowMessageBox(const CString&, unsigned, CWnd*) override { return note("ShowMessageBox", 1); }
  void FireCustomEvent(KvDocBase*, const CString&, resbuf*, CString& out) override {
    note("FireCustomEvent", 0);
    out = u"answered";
  }
  bool IsPanRunning() override { return note("IsPanRunning", false); }
  void ShowCommandLine(KvDocBase*, bool) override { note("ShowCommandLine", 0); }
  bool IsCommandLineShown(KvDocBase*) override { return note("IsCommandLineShown", true); }
  bool IsJigHideCursor(KvDocBase*) override { return note("IsJigHideCursor", true); }
  // The template argument has to be spelled out: from nullptr alone T would be deduced as
  // std::nullptr_t, not as a cursor handle.
  HCURSOR GetCurrentCursor(KvDocBase*) override { return note<HCURSOR>("GetCurrentCursor", nullptr); }
  HCURSOR SetViewCursor(KvDocBase*, HCURSOR) override { return note<HCURSOR>("SetViewCursor", nullptr); }
  bool HideViewCursor(KvDocBase*) override { return note("HideViewCursor", true); }

  // Names in call order. It is public because the test reads it from the host object, not through
  // the interface.
  std::vector<std::string> calls;

 private:
  // Records the name first and returns the answer with its own type, so one helper serves bool,
  // int and handle results. Overrides that return void call it with a dummy 0.
  template <typename T>
  T note(const char* name, T answer) {
    calls.emplace_back(name);
    return answer;
  }
};

TEST(IKvArxHost, AHostWrittenToThePublishedNamesAnswersThroughTheInterface) {
  PublishedHost host;
  // Calls go through the base reference so that they are dispatched virtually, as a caller that
  // knows just the interface would make them.
  IKvArx& arx = host;
  KcDbDatabase db(true, true);
  KcArray<void*> curves;
  KcArray<KcDbObjectId> ids;
  const std::int32_t set[2] = {1, 2};
  double point[3] = {};
  CString answer;
  EXPECT_EQ(arx.ExplodeTextToCurves(nullptr, curves), 1);
  EXPECT_TRUE(arx.IsSelectLockLayer());
  EXPECT_EQ(arx.LoadLinetype(u"DASHED", u"kv.lin", &db, false), db.modelSpace());
  arx.SetJigPopMenus(nullptr, nullptr, nullptr);
  EXPECT_EQ(arx.ShowJigPopMenu(nullptr, 1, 2, 0, 0, 0, nullptr), 2);
  arx.ClearJigPopMenus(nullptr);
  EXPECT_EQ(arx.DragGen(set, u"", 0, nullptr, point), KvRb::kRtNorm);
  EXPECT_FALSE(arx.AddGroupMembers(KcDbObjectId(), &db, ids));
  EXPECT_TRUE(arx.IsTwinkleEntity(KcDbObjectId(), nullptr));
  EXPECT_EQ(arx.ShowMessageBox(u"text", 0, nullptr), 1);
  arx.FireCustomEvent(nullptr, u"Kv_CommandLineString", nullptr, answer);
  EXPECT_EQ(answer, CString(u"answered"));
  EXPECT_FALSE(arx.IsPanRunning());
  arx.ShowCommandLine(nullptr, true);
  EXPECT_TRUE(arx.IsCommandLineShown(nullptr));
  EXPECT_TRUE(arx.IsJigHideCursor(nullptr));
  EXPECT_EQ(arx.GetCurrentCursor(nullptr), nullptr);
  EXPECT_EQ(arx.SetViewCursor(nullptr, nullptr), nullptr);
  EXPECT_TRUE(arx.HideViewCursor(nullptr));
  // Each slot reached the override of its own name, in slot order.
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"ExplodeTextToCurves", "IsSelectLockLayer", "LoadLinetype", "SetJigPopMenus",
                                      "ShowJigPopMenu", "ClearJigPopMenus", "DragGen", "AddGroupMembers",
                                      "IsTwinkleEntity", "ShowMessageBox", "FireCustomEvent", "IsPanRunning",
                                      "ShowCommandLine", "IsCommandLineShown", "IsJigHideCursor", "GetCurrentCursor",
                                      "SetViewCursor", "HideViewCursor"}));
}

}  // namespace
