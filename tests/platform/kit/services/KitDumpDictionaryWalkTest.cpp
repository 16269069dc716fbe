// The dump's walk through dictionaries: an entry cycle (as a damaged file can leave) is printed once and
// ends, and a chain of nested dictionaries far deeper than any stack reads through.
#include "../db/KitDbTestSupport.h"

#include "kit/OdDbDictionary.h"
#include "kit/testing/KitDump.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

//! Occurrences of `part`, found by a skipping search: a dump of a deep chain is tens of megabytes.
std::size_t count(const std::string& text, const std::string& part) {
  const std::boyer_moore_horspool_searcher searcher(part.begin(), part.end());
  std::size_t n = 0;
  for (auto at = std::search(text.begin(), text.end(), searcher); at != text.end();
       at = std::search(at + static_cast<std::ptrdiff_t>(part.size()), text.end(), searcher))
    ++n;
  return n;
}

using KitDumpWalkTest = KitDbTest;

TEST_F(KitDumpWalkTest, AnEntryCycleIsPrintedOnce) {
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
  OdDbDictionaryPtr a = OdDbDictionary::createObject();
  nod->setAt(u"KV_A", a);
  OdDbDictionaryPtr b = OdDbDictionary::createObject();
  a->setAt(u"KV_B", b);
  b->setAt(u"KV_BACK", a);  // B lists A: the entries go round A -> B -> A
  const std::string dump = kitDump(db.get());
  EXPECT_EQ(count(dump, "entry \"KV_A\""), 1u);
  EXPECT_EQ(count(dump, "entry \"KV_B\""), 1u);
  EXPECT_EQ(count(dump, "entry \"KV_BACK\""), 1u);
  EXPECT_EQ(count(dump, " shown above\n"), 1u) << dump;
}

TEST_F(KitDumpWalkTest, AChainDeeperThanAnyStackIsWalked) {
  constexpr int kDepth = 100000;
  OdDbObjectId parent = db->getNamedObjectsDictionaryId();
  for (int i = 0; i < kDepth; ++i) {
    OdDbDictionaryPtr d = OdDbDictionary::createObject();
    OdDbDictionaryPtr(parent.safeOpenObject(OdDb::kForWrite))->setAt(u"KV_NEXT", d);
    parent = d->objectId();
  }
  const std::string dump = kitDump(db.get());
  EXPECT_EQ(count(dump, "entry \"KV_NEXT\""), static_cast<std::size_t>(kDepth));
  EXPECT_EQ(count(dump, " shown above\n"), 0u);
  // Indentation stops growing: the dump stays linear in the depth.
  EXPECT_LT(dump.size(), static_cast<std::size_t>(kDepth) * 600);
}

}  // namespace
