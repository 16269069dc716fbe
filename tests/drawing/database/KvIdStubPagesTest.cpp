// Tests of the stub pages: every live stub is known as one, and nothing else is.
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvIdStubPages_p.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {

const void* shifted(const void* p, std::intptr_t by) {
  return reinterpret_cast<const void*>(reinterpret_cast<std::intptr_t>(p) + by);
}

// Enough stubs for many pages, so the page set grows several times while earlier stubs stay known.
TEST(KvIdStubPagesTest, LiveStubsAreKnownAndNothingElseIs) {
  const std::size_t before = KvIdStubPages::liveCount();
  std::vector<KvIdStub*> stubs;
  for (int i = 0; i < 20000; ++i) stubs.push_back(KvIdStubPages::allocate());
  EXPECT_EQ(KvIdStubPages::liveCount(), before + stubs.size());
  std::set<const void*> live(stubs.begin(), stubs.end());
  EXPECT_EQ(live.size(), stubs.size()) << "no slot is handed out twice";
  for (const KvIdStub* stub : stubs) {
    ASSERT_TRUE(KvIdStubPages::isLive(stub));
    // Inside a stub, or straddling two: never a stub address.
    for (std::intptr_t by : {1, 4, 8, 32, -8}) {
      const void* p = shifted(stub, by);
      EXPECT_EQ(KvIdStubPages::isLive(p), live.count(p) != 0);
    }
  }
  // Memory that is not a stub page: the heap, the stack, small numbers, the top of the address space.
  auto heap = std::make_unique<std::uint64_t[]>(64);
  int local = 0;
  for (const void* p :
       {static_cast<const void*>(heap.get()), static_cast<const void*>(&local),
        reinterpret_cast<const void*>(std::uintptr_t{0x40}), reinterpret_cast<const void*>(std::uintptr_t{0x10000}),
        reinterpret_cast<const void*>(~std::uintptr_t{0} & ~std::uintptr_t{63})}) {
    EXPECT_FALSE(KvIdStubPages::isLive(p));
  }
  // A page's first bytes hold its bookkeeping, never a stub.
  const auto page = reinterpret_cast<std::uintptr_t>(stubs.front()) & ~std::uintptr_t{0xFFFF};
  EXPECT_FALSE(KvIdStubPages::isLive(reinterpret_cast<const void*>(page)));

  // Freed stubs are unknown again, the others stay known, and freed slots are reused.
  std::vector<KvIdStub*> freed;
  for (std::size_t i = 0; i < stubs.size(); i += 3) {
    KvIdStubPages::release(stubs[i]);
    freed.push_back(stubs[i]);
    stubs[i] = nullptr;
  }
  for (const KvIdStub* stub : freed) EXPECT_FALSE(KvIdStubPages::isLive(stub));
  for (const KvIdStub* stub : stubs) {
    if (stub) {
      EXPECT_TRUE(KvIdStubPages::isLive(stub));
    }
  }
  KvIdStubPages::release(freed.front());  // a second release of the same stub changes nothing
  EXPECT_EQ(KvIdStubPages::liveCount(), before + stubs.size() - freed.size());
  const std::set<const void*> freedSet(freed.begin(), freed.end());
  KvIdStub* again = KvIdStubPages::allocate();
  EXPECT_TRUE(freedSet.count(again));
  KvIdStubPages::release(again);
  for (KvIdStub* stub : stubs) KvIdStubPages::release(stub);
  EXPECT_EQ(KvIdStubPages::liveCount(), before);
}

}  // namespace
