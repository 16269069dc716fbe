// Reading a drawing when one allocation fails: the program's global allocator is replaced so that a
// test can make exactly the n-th allocation after arming throw std::bad_alloc. For every place in a
// read of each format (DXF, binary DXF, DWG) the read either still succeeds or fails as the kit's
// OdError(eFileAccessErr); std::bad_alloc never escapes, and the sanitizer build's leak check at exit
// shows that a failed read frees what it had built. The same allocator records the largest block a read
// asks for, so that counts a small file claims are seen to cost no more than the file holds.
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdRxSystemServices.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/testing/KitDump.h"
#include "kit/testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// Allocations counted since arming; the one numbered `g_failAt` (1-based) throws. 0: never.
std::atomic<long> g_count{0};
std::atomic<long> g_failAt{0};
std::atomic<bool> g_armed{false};
// The largest block asked for while armed.
std::atomic<std::size_t> g_largest{0};

void* allocate(std::size_t size) {
  if (g_armed.load(std::memory_order_relaxed)) {
    std::size_t largest = g_largest.load(std::memory_order_relaxed);
    while (size > largest && !g_largest.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
    }
    const long n = g_count.fetch_add(1, std::memory_order_relaxed) + 1;
    if (n == g_failAt.load(std::memory_order_relaxed)) {
      throw std::bad_alloc();
    }
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

//! Counts (failAt 0) or fails the allocations of one call while it runs.
class Armed {
 public:
  explicit Armed(long failAt) {
    g_count = 0;
    g_largest = 0;
    g_failAt = failAt;
    g_armed = true;
  }
  ~Armed() { g_armed = false; }
  Armed(const Armed&) = delete;
  Armed& operator=(const Armed&) = delete;
  long count() const { return g_count; }
  std::size_t largest() const { return g_largest; }
};

class ReadAllocationFailureTest : public ::testing::Test {
 protected:
  void SetUp() override { odrxInitialize(&system); }
  void TearDown() override { odrxUninitialize(); }

  std::string write(OdDb::SaveType type) {
    OdDbDatabasePtr db = KitFixtures::dictionaries(host);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), type, OdDb::vAC1015);
    std::string data(static_cast<std::size_t>(stream->length()), '\0');
    stream->seek(0, OdDb::kSeekFromStart);
    stream->getBytes(data.data(), static_cast<OdUInt32>(data.size()));
    return data;
  }

  //! The outcome of one read with allocation `failAt` failing: "" when it read, else what it threw.
  std::string readFailing(const std::string& data, long failAt, long* allocations = nullptr) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    try {
      Armed armed(failAt);
      OdDbDatabasePtr db = host.readFile(stream.get());
      if (allocations != nullptr) {
        *allocations = armed.count();
      }
      return db.isNull() ? "null database" : "";
    } catch (const OdError& error) {
      return error.code() == eFileAccessErr ? "eFileAccessErr"
                                            : "OdError " + std::to_string(static_cast<int>(error.code()));
    } catch (const std::bad_alloc&) {
      return "std::bad_alloc";
    } catch (...) {
      return "another exception";
    }
  }

  //! Fails each of the read's allocations in turn (every `stride`-th one past the first 500) and
  //! collects the outcomes other than a read or the kit's memory error.
  std::vector<std::string> sweep(const std::string& data) {
    long total = 0;
    EXPECT_EQ(readFailing(data, 0, &total), "");
    EXPECT_GT(total, 100);
    const long stride = total > 4000 ? total / 3000 : 1;
    std::vector<std::string> wrong;
    for (long n = 1; n <= total; n += n < 500 ? 1 : stride) {
      const std::string outcome = readFailing(data, n);
      if (!outcome.empty() && outcome != "eFileAccessErr") {
        wrong.push_back("allocation " + std::to_string(n) + " of " + std::to_string(total) + ": " + outcome);
      }
    }
    return wrong;
  }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

TEST_F(ReadAllocationFailureTest, EveryFailedAllocationOfAReadEndsAsTheKitsError) {
  const struct {
    const char* name;
    OdDb::SaveType type;
  } formats[] = {{"DXF", OdDb::kDxf}, {"binary DXF", OdDb::kDxb}, {"DWG", OdDb::kDwg}};
  for (const auto& format : formats) {
    SCOPED_TRACE(format.name);
    const std::vector<std::string> wrong = sweep(write(format.type));
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong outcomes, the first: " << wrong.front() << " last "
                               << wrong.back();
  }
}

// Counts in a small file that promise millions of items (here a lightweight polyline claiming 16 million
// vertices and giving two) make the read reserve no more than the file's groups can fill: the largest
// block stays that of a read of the same file with an honest count.
TEST_F(ReadAllocationFailureTest, ACountAFileClaimsCostsNoMoreThanTheFileHolds) {
  auto drawing = [](const char* count) {
    return std::string(
               "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n5\n50\n8\n0\n100\nAcDbEntity\n100\n"
               "AcDbPolyline\n90\n") +
           count + "\n70\n0\n10\n0\n20\n0\n10\n1\n20\n1\n0\nENDSEC\n0\nEOF\n";
  };
  auto largestOfRead = [&](const std::string& data) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    Armed armed(0);
    OdDbDatabasePtr db = host.readFile(stream.get());
    EXPECT_FALSE(db.isNull());
    return armed.largest();
  };
  const std::size_t honest = largestOfRead(drawing("2"));
  const std::size_t claimed = largestOfRead(drawing("16777215"));
  EXPECT_LE(claimed, honest) << "a read of " << drawing("16777215").size() << " bytes asked for a block of " << claimed
                             << " bytes";
}

}  // namespace
