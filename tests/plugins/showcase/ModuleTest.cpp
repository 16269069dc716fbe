// The module as the control core loads it and the conventions its functions share: what message 1
// registers (86 functions and three commands in table order, the three entity classes once), what
// message 2 removes (the function group and the command group; the classes stay and their entities
// still draw), integer items of either width, ids widened with their sign, packed lists with or
// without parentheses, a missing argument list, and a name nobody registered.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "plugins/showcase/CMyDoubleLine.h"
#include "plugins/showcase/CMyLineTextShowcase.h"
#include "plugins/showcase/CTestRect.h"
#include "plugins/showcase/ShowcaseArguments.h"

#include "control/api/KvStrList.h"

#include "drawing/editor/KcEdCommand.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvRxClassApi.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/test/DebugCapture.h"

#if defined(_WIN32)
#  include "afx/win/afxole.h"

#  include <windows.h>
#endif

#include <algorithm>
#include <map>
#include <memory>

namespace {

class ShowcaseModuleTest : public ShowcaseFixture {};

bool Refuse(KvResbuf*, KvResbuf*) { return false; }

//! A name registered in any group refuses a second registration.
bool FunctionRegistered(const XCHAR* name) {
  if (Kv::AddCustomFunction(u"ShowcaseTest", name, Refuse, 0) == Kcad::eOk) {
    Kv::RemoveCustomFunction(u"ShowcaseTest");
    return false;
  }
  return true;
}

std::vector<CString> FunctionNames() {
  int count = 0;
  const Showcase::Row* rows = Showcase::Rows(count);
  std::vector<CString> names;
  for (int i = 0; i < count; ++i) {
    if (rows[i].function != nullptr) {
      names.emplace_back(rows[i].name);
    }
  }
  return names;
}

int RegisteredFunctionCount() {
  int count = 0;
  for (const CString& name : FunctionNames()) {
    count += FunctionRegistered(name.GetString()) ? 1 : 0;
  }
  return count;
}

//! The flags of every command of group "Showcase", by upper-cased global name.
std::map<CString, std::int32_t> GroupCommands() {
  std::map<CString, std::int32_t> out;
  std::unique_ptr<KcEdCommandIterator> walk(Kv::kcedRegCmds()->iterator());
  for (; !walk->done(); walk->next()) {
    if (CString(walk->commandGroup()) == Showcase::kCommandGroup) {
      out[walk->command()->globalName()] = walk->command()->commandFlags();
    }
  }
  return out;
}

//! Sends the module's entry point a message (Windows: the loaded module's export).
void SendMessage(std::int32_t message) {
#if defined(_WIN32)
  using EntryPoint = std::int32_t (*)(std::int32_t, void*);
  HMODULE module = ::GetModuleHandleW(L"SHOWCASE52.KVX");
  ASSERT_NE(module, nullptr);
  auto entry = reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(::GetProcAddress(module, "kcrxEntryPoint")));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(message, nullptr), 0);
#else
  KcRxAppPacket packet{nullptr, nullptr, 1};
  EXPECT_EQ(Showcase::Entry(message, &packet), 0);
#endif
}

TEST_F(ShowcaseModuleTest, LoadingRegistersTheTableInOrderAndTheThreeClasses) {
  int count = 0;
  const Showcase::Row* rows = Showcase::Rows(count);
  ASSERT_EQ(count, 89);
  EXPECT_EQ(CString(rows[0].name), CString(u"PigGetPath"));
  EXPECT_EQ(CString(rows[29].name), CString(u"Showcase_DrawLineText"));
  EXPECT_EQ(CString(rows[88].name), CString(u"Showcase_SearchRegion"));
  for (int i = 0; i < count; ++i) {
    const bool command = i >= 72 && i <= 74;
    EXPECT_EQ(rows[i].command != nullptr, command) << "row " << i + 1;
    EXPECT_EQ(rows[i].function != nullptr, !command) << "row " << i + 1;
  }
  EXPECT_EQ(FunctionNames().size(), 86u);
  EXPECT_EQ(RegisteredFunctionCount(), 86);
  const std::map<CString, std::int32_t> commands = {
      {u"SHOWCASE_IMPQMCOMMAND", 1}, {u"SHOWCASE_TESTSEARCHPATH", 1}, {u"SHOWCASE_TESTRECT", 1}};
  EXPECT_EQ(GroupCommands(), commands);
  struct Names {
    const XCHAR* name;
    const XCHAR* dxf;
    const XCHAR* app;
  };
  for (const Names& n :
       {Names{u"CMyLineTextShowcase", u"MyLineTextShowcase", u"MyLineTextShowcase MyLineText Custom Entity"},
        Names{u"CMyDoubleLine", u"MyDoubleLine", u"TarvoObj MyDoubleLine Custom Entity"},
        Names{u"CTestRect", u"TestRect", u"TarvoObj TestRect Custom Entity"}}) {
    KcRxClass* cls = Kv::ClassDictionaryAt(CString(n.name));
    ASSERT_NE(cls, nullptr) << CString(n.name).ToUtf8().GetString();
    EXPECT_EQ(CString(cls->DXF0()), CString(n.dxf));
    EXPECT_EQ(CString(cls->App()), CString(n.app));
    EXPECT_EQ(CString(cls->parentClass()->name()), CString(u"KcDbEntity"));
  }
#if defined(_WIN32)
  EXPECT_TRUE(Kv::kcedDynamicLinker()->isModuleLocked(u"Showcase")) << "a module with entity classes stays locked";
#endif
  // A function called without its arguments answers false.
  KvResbuf none;
  KvResbuf result;
  EXPECT_FALSE(Call(u"SearchTable", none, result));
}

#if defined(_WIN32)
TEST_F(ShowcaseModuleTest, TheModuleRegistersTheClientItemClass) {
  CRuntimeClass* cls = CRuntimeClass::FromName("CReadOLE");
  ASSERT_NE(cls, nullptr);
  EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(COleClientItem)));
  HMODULE owner = nullptr;
  ASSERT_TRUE(
      ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(cls), &owner));
  EXPECT_EQ(owner, ::GetModuleHandleW(L"SHOWCASE52.KVX")) << "the module's own record";
  std::unique_ptr<CObject> item(cls->CreateObject());
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsKindOf(RUNTIME_CLASS(COleClientItem)));
}
#endif

TEST_F(ShowcaseModuleTest, ASecondLoadMessageKeepsTheFirstRegistrations) {
  KcRxClass* rect = Kv::ClassDictionaryAt(CString(u"CTestRect"));
  ASSERT_NE(rect, nullptr);
  SendMessage(kLoadModule);
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(u"CTestRect")), rect) << "not registered a second time";
  EXPECT_EQ(RegisteredFunctionCount(), 86);
  KvResbuf arguments;
  arguments.AddPoint({0, 0, 0});
  arguments.AddPoint({5, 5, 0});
  KvResbuf result;
  EXPECT_TRUE(Call(u"Showcase_DrawRect", arguments, result));
  EXPECT_EQ(EntitiesOf<CTestRect>().size(), 1u);
}

TEST_F(ShowcaseModuleTest, UnloadingRemovesFunctionsAndCommandsButTheEntitiesStillDraw) {
  KvResbuf arguments;
  arguments.AddPoint({100, 100, 0});
  arguments.AddPoint({300, 300, 0});
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_DrawRect", arguments, result));
  const KcDbObjectId rect = ResultId(result, 0);
  UnloadModule();
  EXPECT_EQ(RegisteredFunctionCount(), 0);
  EXPECT_TRUE(GroupCommands().empty());
  afx::test::DebugCapture capture;
  KvResbuf again;
  EXPECT_FALSE(Call(u"Showcase_DrawRect", arguments, again));
  EXPECT_TRUE(capture.contains(u"自定义函数:Showcase_DrawRect,不存在....")) << "the registry's debug text";
  EXPECT_EQ(again.GetCount(), 0);
  EXPECT_NE(Kv::ClassDictionaryAt(CString(u"CTestRect")), nullptr) << "the classes stay";
  const std::vector<std::string> lines = kvtest::textLines(kvtest::drawText(Db(), rect), true);
  // The width-2 square, then the dimensions 12 units outside its left and its lower side.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("PlLineFill n=4 (99,99) (99,301) (101,299) (101,101) w=2", 0), 0u) << lines.front();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Line3d (88,103.6,0) (88,296.4,0)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Line3d (103.6,88,0) (296.4,88,0)"), lines.end());
}

TEST_F(ShowcaseModuleTest, ArgumentsFollowTheConventions) {
  // A 16-bit integer item reads like a 32-bit one; a 32-bit id with its top bit set is widened.
  KvResbuf shortItem;
  shortItem.Init(Kv::kcutBuildList(5003, 7, 0));
  EXPECT_EQ(shortItem.AtLong(0), 7);
  KcDbObjectId id;
  KvResbuf wide;
  wide.AddLong(static_cast<std::int32_t>(0x80000001u));
  ASSERT_TRUE(Showcase::ReadIdItem(&wide, 0, id));
  EXPECT_EQ(id.asOldId(), -2147483647LL);
  EXPECT_FALSE(Showcase::ReadIdItem(&wide, 1, id)) << "past the end";
  // An id item (as results carry ids) gives its whole value; an item of another kind none.
  KvResbuf mixed;
  mixed.AddObjectId(0x123456789LL);
  mixed.AddString(u"12");
  ASSERT_TRUE(Showcase::ReadIdItem(&mixed, 0, id));
  EXPECT_EQ(id.asOldId(), 0x123456789LL);
  EXPECT_FALSE(Showcase::ReadIdItem(&mixed, 1, id));
  // A packed list reads the same with parentheses and blanks.
  KvStrList plain(u"1,2,3");
  KvStrList wrapped(u"(1, 2 ,3)");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(wrapped.GetIntAt(i), i + 1);
    EXPECT_EQ(wrapped.GetIntAt(i), plain.GetIntAt(i));
  }
  EXPECT_EQ(wrapped.GetIntAt(3), -999999999) << "missing";
  // No argument list: the function sees an empty one (an empty layer name answers 1).
  KvResbuf result;
  EXPECT_TRUE(Kv::CallCustomFunction(u"Showcase_isUselessLayer", nullptr, &result));
  ASSERT_EQ(result.GetCount(), 1);
  EXPECT_EQ(result.AtLong(0), 1);
  EXPECT_FALSE(Kv::CallCustomFunction(u"Showcase_GetLineTextLen", nullptr, nullptr));
  afx::test::DebugCapture capture;
  EXPECT_FALSE(Kv::CallCustomFunction(u"Showcase_NoSuchFunction", nullptr, nullptr));
  EXPECT_TRUE(capture.contains(u"自定义函数:Showcase_NoSuchFunction,不存在...."));
}

// Work posted as a command while another runs: the posted command runs after the running one, with the
// arguments it was posted with; without a running command nothing is posted.
std::vector<CString>* g_seen = nullptr;
bool g_posted = false;

void EchoCommand() {
  CString line = u"echo";
  for (resbuf* item = Kv::kcedGetArgs(); item != nullptr; item = item->rbnext) {
    CString value;
    if (item->restype == 5005) {
      value = item->resval.rstring;
    } else if (item->restype == 5010) {
      value.Format(u"%d", item->resval.rlong);
    }
    line += u" " + value;
  }
  g_seen->push_back(line);
}

void OuterCommand() {
  g_posted = Showcase::PostWhileCommandRuns(u"ShowcaseTest_Echo", Kv::kcutBuildList(5005, u"hello", 5010, 7, 0));
  g_seen->push_back(u"outer");
}

TEST_F(ShowcaseModuleTest, WorkIsPostedAsACommandOnlyWhileOneRuns) {
  std::vector<CString> seen;
  g_seen = &seen;
  KcEdCommandStack* stack = Kv::kcedRegCmds();
  stack->addCommand(u"ShowcaseTestGroup", u"ShowcaseTest_Echo", u"ShowcaseTest_Echo", 1, EchoCommand);
  stack->addCommand(u"ShowcaseTestGroup", u"ShowcaseTest_Outer", u"ShowcaseTest_Outer", 1, OuterCommand);
  Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"ShowcaseTest_Outer", true, false, false, nullptr);
  EXPECT_TRUE(g_posted);
  EXPECT_EQ(seen, (std::vector<CString>{u"outer", u"echo hello 7"})) << "after the running command, with its arguments";
  seen.clear();
  EXPECT_FALSE(Showcase::PostWhileCommandRuns(u"ShowcaseTest_Echo", Kv::kcutBuildList(5005, u"again", 0)));
  EXPECT_TRUE(seen.empty()) << "no command runs: nothing is posted";
  stack->removeGroup(u"ShowcaseTestGroup");
  g_seen = nullptr;
}

}  // namespace
