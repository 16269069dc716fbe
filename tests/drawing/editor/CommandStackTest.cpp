// The command stack: commands by global name in any case, re-registration in place, removal by name
// and by group, iteration in key order; custom functions (case-sensitive names, refused
// registrations); the running command's context (argument lists, result list) and the ids the
// current and the previous command appended.
#include "drawing/editor/KcEdCommandStack.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/testkit/KvTestKernel.h"

#include "tests/drawing/TextTestKit.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvtest::narrow;

// The tests in this file never run these two; they serve as distinct addresses to register and
// compare.
void handlerA() {}
void handlerB() {}

// Tests of plain registration use the fixture's own stack and start empty. Custom functions, the
// command context and the result list are shared state, so TearDown clears what the tests leave
// there.
class CommandStackTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }
  void TearDown() override {
    // Takes out both groups the custom function test registers in, even if that test stopped at a
    // failed assertion.
    Kv::RemoveCustomFunction(u"G");
    Kv::RemoveCustomFunction(u"H");
    Kv::kcedSetRetArgs(nullptr);
    KvTestKernel::TearDown();
  }
  KcEdCommandStack m_stack;
};

// Lists the stack as "group:GLOBALNAME" in iteration order, so one comparison checks content,
// group and order together.
std::vector<std::string> keys(const KcEdCommandStack& stack) {
  std::vector<std::string> out;
  KcEdCommandIterator* it = stack.iterator();
  for (; !it->done(); it->next()) {
    out.push_back(narrow(it->commandGroup()) + ":" + narrow(it->command()->globalName()));
  }
  // The iterator handed out belongs to the caller.
  delete it;
  return out;
}

}  // namespace

TEST_F(CommandStackTest, GlobalNamesAreFoundInAnyCaseAndLocalNamesExactly) {
  KcEdCommand* entry = nullptr;
  // Registered in lower case but stored in upper case, which is why the three spellings below find
  // the same entry. The local name keeps its letters.
  EXPECT_EQ(m_stack.addCommand(u"G", u"zoomx", u"Zx", 1, &handlerA, &entry), Kcad::eOk);
  ASSERT_NE(entry, nullptr);
  for (const char16_t* name : {u"zoomx", u"ZOOMX", u"ZoomX"}) {
    EXPECT_EQ(m_stack.lookupGlobalCmd(name), entry) << narrow(name);
  }
  EXPECT_EQ(narrow(entry->globalName()), "ZOOMX");
  EXPECT_EQ(narrow(entry->localName()), "Zx");
  EXPECT_EQ(m_stack.lookupLocalCmd(u"Zx"), entry);
  EXPECT_EQ(m_stack.lookupLocalCmd(u"ZX"), nullptr);  // local names compare exactly
  // The whole name has to match; a leading part of it finds nothing.
  EXPECT_EQ(m_stack.lookupGlobalCmd(u"zoom"), nullptr);
}

TEST_F(CommandStackTest, ASecondRegistrationUpdatesTheEntryInPlace) {
  KcEdCommand* first = nullptr;
  m_stack.addCommand(u"G", u"move2", u"m", 0, &handlerA, &first);
  // Set between the two registrations, so that the check at the end can tell whether the second
  // one resets it.
  first->SetCommandUndef(true);
  CString extra(u"x");
  KcEdCommand* second = nullptr;
  // Differs from the first registration in group, local name, flags, handler and extra data, but
  // names the same command in other letters.
  m_stack.addCommand(u"H", u"MOVE2", u"mv", 0x05000000, &handlerB, &second, &extra);
  EXPECT_EQ(second, first);  // pointers handed out earlier stay valid
  EXPECT_EQ(keys(m_stack), std::vector<std::string>{"H:MOVE2"});
  EXPECT_EQ(first->functionAddr(), &handlerB);
  EXPECT_EQ(first->commandFlags(), 0x05000000);
  EXPECT_EQ(narrow(first->localName()), "mv");
  // The entry holds the address it was given, not a copy, so the object must live for as long as
  // the extra data is read.
  EXPECT_EQ(first->exData(), &extra);
  EXPECT_TRUE(first->commandUndef());  // the one field a registration leaves
}

TEST_F(CommandStackTest, RemovalByNameIgnoresTheGroupAndRemovalByGroupTakesAllOfIt) {
  // On an empty stack the iterator is done at once and command() is null, so a loop has to ask
  // done() before it uses the command.
  KcEdCommandIterator* empty = m_stack.iterator();
  EXPECT_TRUE(empty->done());
  EXPECT_EQ(empty->command(), nullptr);
  EXPECT_EQ(narrow(empty->commandGroup()), "");
  EXPECT_FALSE(empty->next());
  delete empty;

  m_stack.addCommand(u"G", u"c", u"c", 0, &handlerA);
  m_stack.addCommand(u"H", u"b", u"b", 0, &handlerA);
  m_stack.addCommand(u"G", u"a", u"a", 0, &handlerA);
  m_stack.addCommand(u"G", u"d", u"d", 0, &handlerA);
  // Added as c, b, a, d and listed as A, B, C, D: the global name decides the order, not the group
  // or the time of registration.
  EXPECT_EQ(keys(m_stack), (std::vector<std::string>{"G:A", "H:B", "G:C", "G:D"}));
  EXPECT_EQ(m_stack.removeCmd(u"H", u"d"), Kcad::eOk);  // another group's command goes all the same
  // Removing something that is not there also answers eOk, so the status does not tell whether an
  // entry went; the key list does.
  EXPECT_EQ(m_stack.removeCmd(u"G", u"nothere"), Kcad::eOk);
  EXPECT_EQ(m_stack.removeGroup(u"NOGROUP"), Kcad::eOk);
  EXPECT_EQ(keys(m_stack), (std::vector<std::string>{"G:A", "H:B", "G:C"}));
  EXPECT_EQ(m_stack.removeGroup(u"G"), Kcad::eOk);
  EXPECT_EQ(keys(m_stack), std::vector<std::string>{"H:B"});
}

namespace {

std::vector<std::string> g_calls;

// Logs the sizes of both lists before it adds 7 to the result, with -1 standing for a null list.
bool firstFunction(KvResbuf* arguments, KvResbuf* result) {
  g_calls.push_back("first " + std::to_string(arguments ? arguments->GetCount() : -1) + "," +
                    std::to_string(result ? result->GetCount() : -1));
  if (result) {
    result->AddLong(7);
  }
  return true;
}

// Returns false, the same answer as for an unregistered name; the log entry is what tells the two
// apart.
bool secondFunction(KvResbuf*, KvResbuf*) {
  g_calls.push_back("second");
  return false;
}

}  // namespace

TEST_F(CommandStackTest, CustomFunctionsAreRefusedWhenIncompleteOrTaken) {
  g_calls.clear();
  struct Case {
    const char16_t* group;
    const char16_t* name;
    KvCustomFunction function;
    Kcad::ErrorStatus expected;
  };
  // The rows build on each other. "Fn" is taken by the first, so the second is refused even though
  // it names another group, while "fn" in the last row counts as a different name and is accepted.
  const Case cases[] = {
      {u"G", u"Fn", &firstFunction, Kcad::eOk},
      {u"H", u"Fn", &secondFunction, Kcad::eInvalidInput},
      {u"", u"Other", &secondFunction, Kcad::eInvalidInput},
      {nullptr, u"Other", &secondFunction, Kcad::eInvalidInput},
      {u"G", u"", &secondFunction, Kcad::eInvalidInput},
      {u"G", nullptr, &secondFunction, Kcad::eInvalidInput},
      {u"G", u"Other", nullptr, Kcad::eInvalidInput},
      {u"H", u"fn", &secondFunction, Kcad::eOk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kv::AddCustomFunction(c.group, c.name, c.function, 0), c.expected)
        << narrow(c.group) << "/" << narrow(c.name);
  }
  // Names compare case-sensitively; the duplicate left the first entry; null lists become empty ones.
  EXPECT_TRUE(Kv::CallCustomFunction(u"Fn", nullptr, nullptr));
  // This false is the function's own answer, the next one means that nothing was found; g_calls
  // holds a single "second" for the two calls.
  EXPECT_FALSE(Kv::CallCustomFunction(u"fn", nullptr, nullptr));
  EXPECT_FALSE(Kv::CallCustomFunction(u"FN", nullptr, nullptr));  // not registered
  KvResbuf arguments;
  arguments.AddString(u"a");
  KvResbuf result;
  EXPECT_TRUE(Kv::CallCustomFunction(u"Fn", &arguments, &result));
  EXPECT_EQ(result.AtLong(0), 7);
  // The nulls of the first call arrive as empty lists, giving "0,0" and not "-1,-1". The last call
  // passes one argument, and its result list is still empty when it is counted.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first 0,0", "second", "first 1,0"}));

  // A name of another group stays; a null name takes the whole group.
  EXPECT_EQ(Kv::RemoveCustomFunction(u"H", u"Fn"), Kcad::eOk);
  EXPECT_TRUE(Kv::CallCustomFunction(u"Fn", nullptr, nullptr));
  EXPECT_EQ(Kv::RemoveCustomFunction(u"H", nullptr), Kcad::eOk);
  EXPECT_FALSE(Kv::CallCustomFunction(u"fn", nullptr, nullptr));
  EXPECT_TRUE(Kv::CallCustomFunction(u"Fn", nullptr, nullptr));
}

TEST_F(CommandStackTest, TheContextHandsOutDirectArgumentsFirstAndTheResultList) {
  KcEdCommandStackImp* imp = Kv::kcedRegCmds()->imp();
  {
    // The name and the argument list are in force for as long as this object lives; after the
    // block both are gone.
    KcEdCommandStackImpSetCommandParam command(imp, Kv::kcutBuildList(KvRb::kShort, 1, KvRb::kNone), u"cmd");
    EXPECT_EQ(narrow(Kv::kcedGetCommandName().GetString()), "cmd");
    ASSERT_NE(Kv::kcedGetArgs(), nullptr);
    EXPECT_EQ(Kv::kcedGetArgs()->resval.rint, 1);
    {
      // Direct arguments are kept apart from those of the command and are found first, so 2 hides
      // 1 until the list is taken out.
      KcEdCommandStackImpSetCommandFunParam direct(imp, Kv::kcutBuildList(KvRb::kShort, 2, KvRb::kNone));
      EXPECT_EQ(Kv::kcedGetArgs()->resval.rint, 2);
      {
        // A direct call inside a direct call leaves the outer call's list alive.
        KcEdCommandStackImpSetCommandFunParam inner(imp, Kv::kcutBuildList(KvRb::kShort, 3, KvRb::kNone));
        EXPECT_EQ(Kv::kcedGetArgs()->resval.rint, 3);
      }
      EXPECT_EQ(Kv::kcedGetArgs()->resval.rint, 2);
      // Takes the list out of the context and hands it to the caller, who has to release it.
      resbuf* taken = Kv::kcedGetReleaseArgs();
      ASSERT_NE(taken, nullptr);
      EXPECT_EQ(taken->resval.rint, 2);
      Kv::kcutRelRb(taken);
      EXPECT_EQ(Kv::kcedGetArgs()->resval.rint, 1);  // the other field is left alone
    }
  }
  EXPECT_EQ(Kv::kcedGetArgs(), nullptr);
  EXPECT_TRUE(Kv::kcedGetCommandName().IsEmpty());

  Kv::kcedSetRetArgs(Kv::kcutBuildList(KvRb::kShort, 4, KvRb::kNone));
  Kv::kcedSetRetArgs(Kv::kcutBuildList(KvRb::kShort, 5, KvRb::kNone));  // the first is released
  ASSERT_NE(Kv::kcedGetRetArgs(), nullptr);
  EXPECT_EQ(Kv::kcedGetRetArgs()->resval.rint, 5);
  // Ownership passes to the caller here too: the context no longer has a result list, and the
  // release below is up to the test.
  resbuf* result = Kv::kcedGetRetArgsNeedFree();
  EXPECT_EQ(Kv::kcedGetRetArgs(), nullptr);
  Kv::kcutRelRb(result);
}

TEST_F(CommandStackTest, TheLastCommandsIdsOutliveACommandThatAppendedNothing) {
  KcEdCommandStackImp* imp = Kv::kcedRegCmds()->imp();
  // The shared command stack is used here, so ids of earlier tests have to be moved out of the
  // current list before this test counts its own two.
  imp->rollObjectLists();
  imp->rollObjectLists();  // whatever earlier tests appended is now the last command's
  KvDocArx doc;
  const KcDbObjectId space = doc.DataBase()->modelSpace();
  const KcDbObjectId a = kvtest::appendEntity(space, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)));
  const KcDbObjectId b = kvtest::appendEntity(space, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0)));
  KcArray<KcDbObjectId> ids;
  ASSERT_EQ(Kv::kcdbEntitysNewAddCmd(ids), KvRb::kRtNorm);
  ASSERT_EQ(ids.length(), 2);
  EXPECT_EQ(ids[0], a);
  EXPECT_EQ(ids[1], b);

  imp->rollObjectLists();  // a command starts: the two become the last command's
  // The current command has appended nothing yet, which is reported as an error and not as an
  // empty list.
  EXPECT_EQ(Kv::kcdbEntitysNewAddCmd(ids), KvRb::kRtError);
  imp->rollObjectLists();  // a command that appended nothing: the list stays
  {
    // The inner block closes the line again before the ids are read.
    KcDbObjectPointer<KcDbLine> line(a, KcDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Kcad::eOk);
    line->erase(true);
  }
  ASSERT_EQ(Kv::kcdbEntitysLastCmd(ids), KvRb::kRtNorm);
  ASSERT_EQ(ids.length(), 1);  // the erased one is skipped
  EXPECT_EQ(ids[0], b);
  // Filled with 9 beforehand, so that a call which left the name untouched would not pass for a
  // valid id.
  std::int32_t name[2] = {9, 9};
  ASSERT_EQ(Kv::kcdbEntityLast(name), KvRb::kRtNorm);
  // The id comes back in two 32-bit halves, the low one first. Each half goes through an unsigned
  // type, because a negative low half would otherwise be sign-extended and overwrite the high
  // half.
  EXPECT_EQ(static_cast<std::int64_t>(static_cast<std::uint32_t>(name[0]) |
                                      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(name[1])) << 32)),
            b.asOldId());
}

TEST_F(CommandStackTest, TheNewObjectListStopsAfterItsLimit) {
  // A separate object, so the shared stack is not filled up.
  KcEdCommandStackImp imp;
  KcDbObjectId id;
  // The same default id is recorded each time, and repeats still count. Of the limit + 2 calls the
  // last is dropped, leaving limit + 1 entries: the list stops growing only once it is longer than
  // the limit.
  for (std::size_t i = 0; i < KcEdCommandStackImp::kNewObjectLimit + 2; ++i) {
    imp.recordNewObject(id);
  }
  EXPECT_EQ(imp.newObjects().size(), KcEdCommandStackImp::kNewObjectLimit + 1);
  imp.rollObjectLists();
  EXPECT_TRUE(imp.newObjects().empty());
  // The roll moves the list over in full, without applying the limit again.
  EXPECT_EQ(imp.lastCommandObjects().size(), KcEdCommandStackImp::kNewObjectLimit + 1);
}
