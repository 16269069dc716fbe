// The module as the control core loads it: what message 1 registers (the comment class once, the ten
// commands with their flags, the fourteen functions), what message 2 removes (commands and functions
// only), and comments that still draw once the module is unloaded: the module stays locked and its
// class registered.
#include "tests/plugins/expresstools/ExpressToolsTestKit.h"

#include "plugins/expresstools/KvCommentEntity.h"

#include "drawing/editor/KcEdCommand.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KvRxClassApi.h"

#if defined(_WIN32)
#  include <windows.h>
#endif

#include <map>
#include <memory>
#include <vector>

namespace {

using expresstest::ExpressToolsTest;

bool Refuse(KvResbuf*, KvResbuf*) { return false; }

//! The flags of every command of group "KvExpressTools", by upper-cased global name.
std::map<CString, std::int32_t> GroupCommands() {
  std::map<CString, std::int32_t> out;
  std::unique_ptr<KcEdCommandIterator> walk(Kv::kcedRegCmds()->iterator());
  for (; !walk->done(); walk->next()) {
    if (CString(walk->commandGroup()) == ExpressTools::kCommandGroup) {
      out[walk->command()->globalName()] = walk->command()->commandFlags();
    }
  }
  return out;
}

//! A name registered in any group refuses a second registration.
bool FunctionRegistered(const XCHAR* name) {
  if (Kv::AddCustomFunction(u"KvExpressToolsTest", name, Refuse, 0) == Kcad::eOk) {
    Kv::RemoveCustomFunction(u"KvExpressToolsTest");
    return false;
  }
  return true;
}

const std::vector<CString> kFunctionNames = {
    u"KvET_DrawComment",    u"KvET_DrawComment2",      u"KvET_GetAllComment",     u"KvET_DeleteAllComment",
    u"KvET_DeleteComment",  u"KvET_SetCommentText",    u"KvET_DrawStamp",         u"KvET_GetAllStamp",
    u"KvET_DeleteAllStamp", u"KvET_SaveEncryptionDWG", u"KvET_OpenEncryptionDWG", u"KvET_GetBoundingBox",
    u"KvET_DrawStampEx",    u"KvET_IsHaveBarCode"};

int RegisteredFunctionCount() {
  int count = 0;
  for (const CString& name : kFunctionNames) {
    count += FunctionRegistered(name.GetString()) ? 1 : 0;
  }
  return count;
}

//! A comment made by its class's creation function (the module's, on Windows), added to `db`: the line from its point
//! to its elbow shows in what it draws.
KcDbObjectId AddCommentMadeByClass(KcDbDatabase& db, std::string& drawn) {
  KcRxClass* cls = Kv::ClassDictionaryAt(CString(u"KvCommentEntity"));
  if (cls == nullptr) {
    return {};
  }
  auto* entity = static_cast<KcDbEntity*>(cls->create());
  KcGePoint3d to(30, 40, 0);
  KcArray<int> grip;
  grip.append(1);
  entity->moveGripPointsAt(grip, to - KcGePoint3d::kOrigin);
  const KcDbObjectId id = kvtest::appendEntity(db.modelSpace(), entity);
  drawn = kvtest::drawText(db, id);
  return id;
}

TEST_F(ExpressToolsTest, LoadingRegistersTheClassTheTenCommandsAndTheFourteenFunctions) {
  ASSERT_TRUE(LoadModule());
  std::map<CString, std::int32_t> expected;
  for (const XCHAR* name :
       {u"_KVMEASUREMENTDISTANCE", u"_REVCLOUD", u"KVET_DRAWCOMMENT", u"KVET_DRAWCIRCLECOMMENT", u"KVET_DRAWSTAMP",
        u"KVET_CALEAREA", u"KVET_PENCIL", u"KVET_SIGNNAME", u"KV_CLEARTOUCH", u"KV_SAVETOUCH"}) {
    expected[name] = 1;
  }
  EXPECT_EQ(GroupCommands(), expected);
  int count = 0;
  const ExpressTools::FunctionRow* rows = ExpressTools::Functions(count);
  ASSERT_EQ(count, static_cast<int>(kFunctionNames.size()));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(CString(rows[i].name), kFunctionNames[i]) << "row " << i;
  }
  EXPECT_EQ(RegisteredFunctionCount(), 14);

  KcRxClass* cls = Kv::ClassDictionaryAt(CString(u"KvCommentEntity"));
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(CString(cls->DXF0()), CString(u"CommentEntity"));
  EXPECT_EQ(CString(cls->App()), CString(u"TarvoObj CommentEntity Custom Entity"));
#if defined(_WIN32)
  EXPECT_TRUE(Linker()->isModuleLocked(expresstest::kModuleName)) << "a module with entity classes stays locked";
#endif
  KcRxClass* stampClass = Kv::ClassDictionaryAt(CString(u"KvStampEntity"));
  ASSERT_NE(stampClass, nullptr);
  EXPECT_EQ(CString(stampClass->DXF0()), CString(u"StampEntity"));
  EXPECT_EQ(CString(stampClass->App()), CString(u"TarvoObj StampEntity Custom Entity"));
  KvResbuf* none = nullptr;
  EXPECT_FALSE(Kv::CallCustomFunction(u"KvET_DrawStampEx", none, none)) << "no argument";
}

TEST_F(ExpressToolsTest, UnloadingRemovesCommandsAndFunctionsButCommentsStillDraw) {
  ASSERT_TRUE(LoadModule());
  KcRxClass* cls = Kv::ClassDictionaryAt(CString(u"KvCommentEntity"));
  ASSERT_NE(cls, nullptr);
  UnloadModule();
  EXPECT_TRUE(GroupCommands().empty());
  EXPECT_EQ(RegisteredFunctionCount(), 0);
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(u"KvCommentEntity")), cls) << "the class stays registered";
#if defined(_WIN32)
  EXPECT_NE(::GetModuleHandleW(L"KvExpressTools52.kvx"), nullptr) << "the module's code stays in memory";
#endif
  std::string drawn;
  const KcDbObjectId id = AddCommentMadeByClass(Db(), drawn);
  ASSERT_FALSE(id.isNull());
  EXPECT_NE(drawn.find("Line"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("30"), std::string::npos) << drawn;

  // Loaded again: the class is not registered a second time; commands and functions come back.
  ASSERT_TRUE(LoadModule());
  EXPECT_EQ(Kv::ClassDictionaryAt(CString(u"KvCommentEntity")), cls);
  EXPECT_EQ(GroupCommands().size(), 10u);
  EXPECT_EQ(RegisteredFunctionCount(), 14);
  ASSERT_TRUE(LoadModule()) << "a second message 1 changes nothing";
  EXPECT_EQ(GroupCommands().size(), 10u);
  EXPECT_EQ(RegisteredFunctionCount(), 14);
}

}  // namespace
