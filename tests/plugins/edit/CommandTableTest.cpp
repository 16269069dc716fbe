// The plug-in's registration as the loader drives it: the 42 commands of "KvEditCommands" with their
// flags after the load message, found in any letter case; no row says it is not built; the rectangle
// row's argument; the two custom functions; everything
// gone after the unload message; other messages change nothing; the resource switch pairs its push
// and pop even when the dialog throws.
#include "plugins/edit/KvEditCommandTable.h"
#include "plugins/edit/KvEditResources.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "control/api/TarvoModules.h"
#include "drawing/editor/KcEdCommand.h"
#include "drawing/runtime/KvModuleApi.h"
#include "drawing/runtime/KvResultList.h"

#include "afx/core/afxstate.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr PCXSTR kGroup = u"KvEditCommands";

struct ExpectedRow {
  PCXSTR name;
  std::int32_t flags;
};

// The table in registration order, as the plug-in's interface gives it.
const std::vector<ExpectedRow> kTable = {
    {u"Kv_Offset", 0},
    {u"Kv_Line", 0},
    {u"Kv_Circle", 0},
    {u"Kv_Arc", 0},
    {u"Kv_Chamfer", 0},
    {u"Kv_Fillet", 0},
    {u"Kv_Trim", 0},
    {u"Kv_Join", 0},
    {u"Kv_Break", 0},
    {u"Kv_Array", 0},
    {u"Kv_Extend", 0},
    {u"Kv_Explode", 0},
    {u"Kv_Pline", 0},
    {u"Kv_Polygon2", 0},
    {u"Kv_Polygon", 0},
    {u"Kv_Rectang", 0},
    {u"Kv_Ucs", 0},
    {u"Kv_Plan", 0},
    {u"Kv_Linetype", 0},
    {u"Kv_Hatch", 0},
    {u"Kv_New", 0},
    {u"Kv_Import", 0},
    {u"Kv_Export", 0},
    {u"Kv_Color", 0},
    {u"Kv_LWeight", 0},
    {u"Kv_Style", 0},
    {u"Kv_Dimstyle", 0},
    {u"Kv_Block", 0},
    {u"Kv_Insert", 0},
    {u"Kv_DrawOrder", 0},
    {u"Kv_DrawOrderTop", 0},
    {u"Kv_DrawOrderButtom", 0},
    {u"Kv_DrawOrderTopmost", 0},
    {u"Kv_DrawOrderButtomost", 0},
    {u"Kv_QuickSelect", 0x08000000},
    {u"Kv_FindText", 0},
    {u"Kv_SelectRang", 0},
    {u"Kv_xline", 0},
    {u"Kv_ddptype", 0},
    {u"Kv_List", 0},
    {u"divide", 0},
    {u"measure", 0},
};

// The rows whose commands other parts of the plug-in build; each removes its rows when it lands.
const std::vector<CString> kNotBuilt = {};

bool HasFunction(PCXSTR name) {
  const auto& functions = Kv::kcedRegCmds()->imp()->functions();
  for (const auto& entry : functions) {
    if (entry.second.name == name && entry.second.group == kGroup) {
      return true;
    }
  }
  return false;
}

//! The group's commands in the stack, by global name (upper-cased as the stack keys them).
std::vector<CString> GroupCommands() {
  std::vector<CString> names;
  KcEdCommandIterator* it = Kv::kcedRegCmds()->iterator();
  for (; it != nullptr && !it->done(); it->next()) {
    const KcEdCommand* command = it->command();
    if (command != nullptr && CString(command->groupName()) == kGroup) {
      names.push_back(command->globalName());
    }
  }
  delete it;
  return names;
}

std::vector<double> g_rectangleArguments;
void RecordRectangle(double argument) { g_rectangleArguments.push_back(argument); }

class CommandTableTest : public EditPluginFixture {};

}  // namespace

TEST_F(CommandTableTest, TheTableIsRegisteredWholeInAnyCaseWithItsFlags) {
  ASSERT_EQ(KvEditCommandTable::Rows().size(), kTable.size());
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    const CString name = kTable[i].name;
    EXPECT_EQ(CString(KvEditCommandTable::Rows()[i].name), name) << "row " << i;
    CString upper = name, lower = name;
    upper.MakeUpper();
    lower.MakeLower();
    for (const CString& typed : {name, upper, lower}) {
      const KcEdCommand* command = Kv::kcedRegCmds()->lookupGlobalCmd(typed.GetString());
      ASSERT_NE(command, nullptr) << typed.ToUtf8().GetString();
      EXPECT_EQ(CString(command->groupName()), CString(kGroup));
      EXPECT_EQ(command->commandFlags(), kTable[i].flags) << name.ToUtf8().GetString();
      EXPECT_EQ(CString(command->localName()).CompareNoCase(name), 0);
      EXPECT_NE(command->functionAddr(), nullptr);
    }
  }
  EXPECT_EQ(GroupCommands().size(), kTable.size());
  EXPECT_TRUE(HasFunction(u"KvUserCustom_GetArea"));
  EXPECT_TRUE(HasFunction(u"KvUserCustom_GetAreaFromPoint"));
}

TEST_F(CommandTableTest, RowsOfPartsNotBuiltYetSaySoAndTheOthersDoNot) {
  std::vector<CString> notBuilt;
  for (const KvEditCommandTable::Row& row : KvEditCommandTable::Rows()) {
    if (!row.built) {
      notBuilt.push_back(row.name);
    }
  }
  EXPECT_EQ(notBuilt, kNotBuilt);
  // Every such row, run from its command string, says it is not built and leaves the drawing alone.
  for (const CString& name : kNotBuilt) {
    const int mark = HistoryMark();
    EXPECT_TRUE(Run(name.GetString(), [](KvScriptedInput&) {}));
    EXPECT_NE(PrintedSince(mark).Find(name + u": not built yet"), -1) << name.ToUtf8().GetString();
  }
  EXPECT_TRUE(Entities().empty());
  // A built row does not.
  const int mark = HistoryMark();
  EXPECT_TRUE(Run(u"kv_line", [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_EQ(PrintedSince(mark).Find(u"not built yet"), -1);
}

TEST_F(CommandTableTest, TheRectangleRowPassesARealArgumentElseMinusOne) {
  g_rectangleArguments.clear();
  const KvEditCommandTable::RectangleCommand previous = KvEditCommandTable::SetRectangleCommand(&RecordRectangle);
  resbuf* real = Kv::kcutNewRb(1040);
  real->resval.rreal = 12.5;
  EXPECT_TRUE(Run(
      u"Kv_Rectang", [](KvScriptedInput&) {}, real));
  EXPECT_TRUE(Run(u"KV_RECTANG", [](KvScriptedInput&) {}));
  resbuf* text = Kv::kcutBuildList(5005, u"12.5", 0);
  EXPECT_TRUE(Run(
      u"Kv_Rectang", [](KvScriptedInput&) {}, text));
  resbuf* other = Kv::kcutNewRb(5001);
  other->resval.rreal = 3.0;
  EXPECT_TRUE(Run(
      u"Kv_Rectang", [](KvScriptedInput&) {}, other));
  KvEditCommandTable::SetRectangleCommand(previous);
  EXPECT_EQ(g_rectangleArguments, (std::vector<double>{12.5, -1.0, -1.0, -1.0}));
}

TEST_F(CommandTableTest, UnloadRemovesEveryCommandAndBothFunctionsAndOtherMessagesDoNothing) {
  KcRxAppPacket packet{nullptr, nullptr, 1};
  // A message other than load and unload answers 0 and changes nothing.
  EXPECT_EQ(KvEditModule::Message(3, &packet), 0);
  EXPECT_EQ(KvEditModule::Message(0, &packet), 0);
  EXPECT_EQ(packet.bLocked, 1);
  EXPECT_EQ(GroupCommands().size(), kTable.size());

#if defined(_WIN32)
  // The loader sends the unload message before it frees the module.
  ASSERT_TRUE(Linker()->isModuleLoaded(u"KVEDIT52.KVX"));
  EXPECT_TRUE(Kv::kcrxUnloadModule(u"KVEDIT52.KVX", false));
  EXPECT_FALSE(Linker()->isModuleLoaded(u"KVEDIT52.KVX"));
#else
  EXPECT_EQ(KvEditModule::Message(kUnloadModule, &packet), 0);
#endif
  EXPECT_TRUE(GroupCommands().empty());
  for (const ExpectedRow& row : kTable) {
    EXPECT_EQ(Kv::kcedRegCmds()->lookupGlobalCmd(row.name), nullptr) << CString(row.name).ToUtf8().GetString();
  }
  EXPECT_FALSE(HasFunction(u"KvUserCustom_GetArea"));
  EXPECT_FALSE(HasFunction(u"KvUserCustom_GetAreaFromPoint"));

  // Loading again registers everything again (the fixture's unload then finds it).
#if defined(_WIN32)
  ASSERT_TRUE(TarvoModules::LoadFromControlFolder(u"KvEdit"));
#else
  EXPECT_EQ(KvEditModule::Message(kLoadModule, &packet), 0);
#endif
  EXPECT_EQ(GroupCommands().size(), kTable.size());
  EXPECT_TRUE(HasFunction(u"KvUserCustom_GetArea"));
}

TEST_F(CommandTableTest, TheResourceSwitchPairsEvenWhenTheDialogThrows) {
  const HINSTANCE before = AfxGetResourceHandle();
  HINSTANCE during = nullptr;
  KvEditResources::RunWithResources([&] { during = AfxGetResourceHandle(); });
  EXPECT_EQ(during, KvEditModule::InstanceHandle());
  EXPECT_EQ(AfxGetResourceHandle(), before);
  try {
    KvEditResources::RunWithResources([&] {
      during = nullptr;
      during = AfxGetResourceHandle();
      throw std::runtime_error("the dialog failed");
    });
    ADD_FAILURE() << "the exception went missing";
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(during, KvEditModule::InstanceHandle());
  EXPECT_EQ(AfxGetResourceHandle(), before) << "the pop ran on the way out";
}
