// System events and reactor lists: order, self-removal during firing, held messages and the
// destroying/sudden-exit states.
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvReactorControl.h"
#include "kernel/core/KvSystemEventCallUpDisplayReactor.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/testkit/KvTestKernel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Named {
  int id;
};

// Each test hands the same string to its recorders, so the order of entries shows the order in
// which the manager called them. The log is held by reference and has to outlive the recorder.
class Recorder : public KvSystemEventReactor {
 public:
  Recorder(std::string name, std::string& log) : m_name(std::move(name)), m_log(log) {}
  void SystemDestroyStarted() override { m_log += m_name + ":destroyStarted "; }
  void SystemDestroyed() override { m_log += m_name + ":destroyed "; }
  // The entry is written before the removals, so a reactor that takes itself out still shows up
  // once. Both removals happen while the manager is still firing this event.
  void DatabaseReInit(KvDocBase*) override {
    m_log += m_name + ":reinit ";
    if (m_removeSelf) {
      Kv::SystemEventManager()->RemoveReactor(this);
    }
    if (m_removeOther != nullptr) {
      Kv::SystemEventManager()->RemoveReactor(m_removeOther);
    }
  }
  // The two flags are written only when the message is held; otherwise they stay as the caller set
  // them. The default of 0 matches neither message sent in these tests.
  int MessageCycleGetGetMessage(KvDocBase*, MSG& msg, bool& dispatch, bool& handled) override {
    m_log += m_name + ":msg ";
    if (msg.message == m_holdMessage) {
      dispatch = false;
      handled = true;
      return 1;
    }
    return 0;
  }

  bool m_removeSelf = false;
  KvSystemEventReactor* m_removeOther = nullptr;
  UINT m_holdMessage = 0;

 private:
  std::string m_name;
  std::string& m_log;
};

}  // namespace

TEST(ReactorControl, RegisterOnceRemoveAllOccurrencesAndReverseOrder) {
  Named a{1}, b{2}, c{3};
  CReactorControl<Named> list;
  list.RegisterReactor(&a);
  list.RegisterReactor(&b);
  // A second registration of the same pointer and a null pointer both leave the list alone, so
  // five calls give three entries.
  list.RegisterReactor(&a);
  list.RegisterReactor(nullptr);
  list.RegisterReactor(&c);
  EXPECT_EQ(list.GetCount(), 3);

  std::vector<int> reverse;
  for (auto it = list.RBegin(); it != list.REnd(); ++it) {
    reverse.push_back((*it)->id);
  }
  // The repeated registration must not move a to a later place: that would give 3, 1, 2 here.
  EXPECT_EQ(reverse, (std::vector<int>{3, 2, 1}));

  // The copy has its own list, so it still counts 3 after a is removed from the source. Removing a
  // twice does no harm: the count drops from 3 to 2 once.
  CReactorControl<Named> copy(list);
  list.RemoveReactor(&a);
  list.RemoveReactor(&a);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(copy.GetCount(), 3);
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
}

using SystemEvents = KvTestKernel;

TEST_F(SystemEvents, ReactorsRemovedDuringFiringAreSkippedAndSelfRemovalIsSafe) {
  std::string log;
  Recorder first("first", log), second("second", log), third("third", log);
  // While first answers, it removes itself and second, which has not had its turn. The walk must
  // then skip second yet still reach third, although two entries ahead of third are gone.
  first.m_removeSelf = true;
  first.m_removeOther = &second;
  KvSystemEventManager* events = Kv::SystemEventManager();
  events->RegisterReactor(&first);
  events->RegisterReactor(&second);
  events->RegisterReactor(&third);

  events->FireDatabaseReInit(nullptr);
  EXPECT_EQ(log, "first:reinit third:reinit ");
  EXPECT_FALSE(events->IsRegistered(&first));
  EXPECT_FALSE(events->IsRegistered(&second));
  events->RemoveReactor(&third);
}

TEST_F(SystemEvents, FirstNonZeroAnswerHoldsTheMessage) {
  std::string log;
  Recorder first("first", log), second("second", log), third("third", log);
  second.m_holdMessage = WM_KEYDOWN;
  KvSystemEventManager* events = Kv::SystemEventManager();
  events->RegisterReactor(&first);
  events->RegisterReactor(&second);
  events->RegisterReactor(&third);

  MSG msg{};
  msg.message = WM_KEYDOWN;
  bool dispatch = false;
  bool handled = true;
  EXPECT_EQ(events->FireMessageCycleGetGetMessage(nullptr, msg, dispatch, handled), 1);
  EXPECT_FALSE(dispatch);
  EXPECT_TRUE(handled);
  // Second answers 1, so third is not asked.
  EXPECT_EQ(log, "first:msg second:msg ");

  log.clear();
  msg.message = WM_MOUSEMOVE;
  // No reactor holds a mouse move, so none writes the flags. They start opposite to the expected
  // result, which shows that the manager itself sets dispatch to true and handled to false.
  dispatch = false;
  handled = true;
  EXPECT_EQ(events->FireMessageCycleGetGetMessage(nullptr, msg, dispatch, handled), 0);
  EXPECT_TRUE(dispatch);
  EXPECT_FALSE(handled);
  EXPECT_EQ(log, "first:msg second:msg third:msg ");
}

TEST_F(SystemEvents, DestroyingAndSuddenExitLastUntilTheNextStart) {
  std::string log;
  Recorder reactor("r", log);
  KvSystemEventManager* events = Kv::SystemEventManager();
  events->RegisterReactor(&reactor);
  EXPECT_FALSE(events->IsSystemDestroying());

  events->FireSystemDestroyStarted();
  EXPECT_TRUE(events->IsSystemDestroying());
  events->FireSystemSuddenExitInMessageCycle();
  EXPECT_TRUE(events->IsSuddenExitApping());
  // The end of the shutdown does not clear the destroying state; only the next start does,
  // together with the sudden-exit state.
  events->FireSystemDestroyed();
  EXPECT_TRUE(events->IsSystemDestroying());
  // The sudden exit leaves no entry because Recorder does not override that event.
  EXPECT_EQ(log, "r:destroyStarted r:destroyed ");

  events->FireSystemInitStartedEvent();
  EXPECT_FALSE(events->IsSystemDestroying());
  EXPECT_FALSE(events->IsSuddenExitApping());
}

TEST_F(SystemEvents, FixtureRestoresReactorListsAfterTheTest) {
  // The previous tests registered reactors on stack objects and the fixture removed what they left;
  // the static reactors of the start-up test are still listed.
  EXPECT_EQ(Kv::SystemEventManager()->GetCount(), 3);
  // This is a separate list on which no test in this file registers anything.
  EXPECT_EQ(Kv::SystemEventCallUpDisplayFunManager()->GetCount(), 0);
}
