// Xrecord: the chain is copied in and out, owned and released, and round-trips through every filer;
// a record with several entries gives the first by name; a damaged archived count stops at the end.
#include "FilerRoundTrip.h"

#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class XrecordTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

//! Group codes and values of a chain, as text, for comparing chains independently of the code.
std::string describe(const resbuf* chain) {
  std::string out;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    out += std::to_string(rb->restype) + ":";
    switch (rb->restype) {
      case 1:
        for (const XCHAR* c = rb->resval.rstring; c && *c; ++c) out += static_cast<char>(*c);
        break;
      case 40:
        out += std::to_string(rb->resval.rreal);
        break;
      case 70:
        out += std::to_string(rb->resval.rint);
        break;
      case 90:
        out += std::to_string(rb->resval.rlong);
        break;
      case 10:
        out += std::to_string(rb->resval.rpoint[0]) + "," + std::to_string(rb->resval.rpoint[1]) + "," +
               std::to_string(rb->resval.rpoint[2]);
        break;
      default:
        break;
    }
    out += ";";
  }
  return out;
}

resbuf* sample() {
  const double p[3] = {1.5, -2.0, 3.25};
  return Kv::kcutBuildList(1, u"tag", 40, 2.5, 70, -7, 90, 123456, 10, p, 0);
}

TEST_F(XrecordTest, RegistersWithItsFileId) {
  EXPECT_EQ(ArxData::current()->classHierarchy()->findByFileId(29), KcDbXrecord::desc());
  EXPECT_EQ(KcDbXrecord::desc()->myParent(), KcDbObject::desc());
}

TEST_F(XrecordTest, ChainIsCopiedInAndOutAndOwned) {
  KcDbXrecord x;
  resbuf* out = reinterpret_cast<resbuf*>(&x);  // must be overwritten
  ASSERT_EQ(x.rbChain(&out), Kcad::eOk);
  EXPECT_EQ(out, nullptr);

  resbuf* mine = Kv::kcutBuildList(1, u"first", 70, 2, 0);
  const std::string before = describe(mine);
  ASSERT_EQ(x.setFromRbChain(*mine), Kcad::eOk);
  mine->rbnext->resval.rint = 99;
  Kv::kcutRelRb(mine);
  ASSERT_EQ(x.rbChain(&out), Kcad::eOk);
  EXPECT_EQ(describe(out), before);
  EXPECT_NE(out, x.GetInnerData()) << "a copy, not the record's own chain";
  Kv::kcutRelRb(out);

  // Handing over a chain releases the one held before (the leak checker sees a lost chain).
  resbuf* reference = sample();
  x.SetInnerData(sample());
  EXPECT_EQ(describe(x.GetInnerData()), describe(reference));
  Kv::kcutRelRb(reference);
  x.SetInnerData(x.GetInnerData());  // the same chain again stays
  EXPECT_NE(x.GetInnerData(), nullptr);
  x.SetInnerData(nullptr);
  EXPECT_EQ(x.GetInnerData(), nullptr);
}

TEST_F(XrecordTest, ChainRoundTripsThroughEveryFiler) {
  KcDbXrecord x;
  resbuf* chain = sample();
  const std::string want = describe(chain);
  x.setFromRbChain(*chain);
  Kv::kcutRelRb(chain);
  kvtest::forEachFilerCopy<KcDbXrecord>(
      x, [&](const KcDbXrecord& copy) { EXPECT_EQ(describe(copy.GetInnerData()), want); });
  KcDbXrecord empty;
  kvtest::forEachFilerCopy<KcDbXrecord>(empty,
                                        [](const KcDbXrecord& copy) { EXPECT_EQ(copy.GetInnerData(), nullptr); });
}

TEST_F(XrecordTest, FirstEntryByNameIsTakenAndDamagedCountsStop) {
  KcDbDwgCopyFiler filer;
  resbuf* a = Kv::kcutBuildList(1, u"from A", 0);
  resbuf* b = Kv::kcutBuildList(1, u"from B", 0);
  KcDbXDataMap map{{CString(u"B"), b}, {CString(u"A"), a}};
  filer.imp()->writeXData(map);
  Kv::kcutRelRb(a);
  Kv::kcutRelRb(b);
  filer.seek(0, 0);
  KcDbXrecord x;
  x.SetInnerData(sample());  // replaced by what is read
  ASSERT_EQ(x.dwgInFields(&filer), Kcad::eOk);
  EXPECT_EQ(describe(x.GetInnerData()), "1:from A;");

  // An archived chain whose count says more than the stream holds.
  CKvDataMemBlockArchive out(64);
  KvDataArchiveFiler writer(&out);
  writer.writeInt32(0x3fffffff);
  writer.writeInt16(1);
  writer.writeUInt8(11);
  writer.writeString(u"only");
  CKvDataMemBlockArchive in(out.buffer(), static_cast<std::size_t>(out.length()));
  KvDataArchiveFiler reader(&in);
  KcDbXrecord y;
  ASSERT_EQ(y.dwgInFields(&reader), Kcad::eOk);
  EXPECT_EQ(describe(y.GetInnerData()), "1:only;");
}

}  // namespace
