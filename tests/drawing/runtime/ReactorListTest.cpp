// Reactor lists as the drawing library's event sources keep them.
#include "kernel/core/KvReactorControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Registers, removes and walks plain listeners in one reactor list, then copies the list and
// clears the original.
struct Listener {
  int id;
};

TEST(ReactorListTest, RegisteredOnceRemovedEverywhereWalkedBothWays) {
  CReactorControl<Listener> list;
  Listener a{1}, b{2}, c{3};
  list.RegisterReactor(&a);
  // The second registration of the same address adds nothing, so the single removal that follows
  // empties the list.
  list.RegisterReactor(&a);
  list.RemoveReactor(&a);
  EXPECT_EQ(list.Begin(), list.End());

  list.RegisterReactor(&a);
  list.RegisterReactor(&b);
  list.RegisterReactor(&c);
  list.RemoveReactor(&b);
  // Removing an absent reactor is harmless: a and c stay in place.
  list.RemoveReactor(&b);
  std::vector<int> forward, backward;
  for (auto it = list.Begin(); it != list.End(); ++it) forward.push_back((*it)->id);
  for (auto it = list.RBegin(); it != list.REnd(); ++it) backward.push_back((*it)->id);
  EXPECT_EQ(forward, (std::vector<int>{1, 3}));
  EXPECT_EQ(backward, (std::vector<int>{3, 1}));

  CReactorControl<Listener> copy(list);
  list.RemoveAll();
  EXPECT_EQ(list.Begin(), list.End());
  // The copy has its own entries, so clearing the original leaves two here.
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(a.id, 1);  // the list never owned its reactors
}

}  // namespace
