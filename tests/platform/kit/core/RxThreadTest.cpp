// Releasing the last reference on another thread: the bridge drops drawings on a worker thread. Natively
// this test is also run under ThreadSanitizer, which reports a missing acquire/release on the count.
#include "kit/OdRxObject.h"

#include "kit/OdString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Written by its holders, read by its destructor: a race on the count shows as a race on `payload`.
class Shared : public OdRxObject {
 public:
  Shared(std::atomic<int>* destroyed, std::thread::id* destroyedOn)
      : m_destroyed(destroyed), m_destroyedOn(destroyedOn) {}
  ~Shared() override {
    EXPECT_EQ(payload, 2);
    EXPECT_EQ(text.getLength(), 6);
    *m_destroyedOn = std::this_thread::get_id();
    m_destroyed->fetch_add(1);
  }
  int payload = 0;
  OdString text;

 private:
  std::atomic<int>* m_destroyed;
  std::thread::id* m_destroyedOn;
};

TEST(RxThreadTest, LastReleaseOnAWorkerDeletesThereAfterTheOwnersWrites) {
  std::atomic<int> destroyed{0};
  std::thread::id destroyedOn;
  OdSmartPtr<Shared> object(new Shared(&destroyed, &destroyedOn));
  OdString shared(u"shared");
  object->text = shared;  // the text's buffer is shared with `shared` on this thread
  OdSmartPtr<Shared> forWorker(object);

  std::atomic<bool> ownerDone{false};
  std::thread::id workerId;
  std::thread worker([&] {
    workerId = std::this_thread::get_id();
    while (!ownerDone.load(std::memory_order_relaxed)) {
      std::this_thread::yield();  // relaxed on purpose: only the count may order the accesses
    }
    forWorker.release();
  });
  object->payload = 2;
  object.release();
  ownerDone.store(true, std::memory_order_relaxed);
  worker.join();

  EXPECT_EQ(destroyed.load(), 1);
  EXPECT_EQ(destroyedOn, workerId);
  shared.setAt(0, u'S');  // unshares nothing now: the other copy died on the worker
  EXPECT_EQ(shared, OdString(u"Shared"));
}

TEST(RxThreadTest, ConcurrentReleasesDeleteExactlyOnce) {
  constexpr int kRounds = 200;
  std::atomic<int> destroyed{0};
  for (int round = 0; round < kRounds; ++round) {
    std::thread::id destroyedOn;
    OdSmartPtr<Shared> a(new Shared(&destroyed, &destroyedOn));
    a->payload = 2;
    a->text = OdString(u"ropes!");
    OdSmartPtr<Shared> b(a);
    OdSmartPtr<Shared> c(a);
    std::thread t1([&b] { b.release(); });
    std::thread t2([&c] { c.release(); });
    a.release();
    t1.join();
    t2.join();
  }
  EXPECT_EQ(destroyed.load(), kRounds);
}

}  // namespace
