// The kit entity data that program proxies keep: with the read-content bit 0x40000 a proxy made from a
// kit proxy or a leader holds the kit entity's group chain with the extended data of every application;
// an ordinary full read (Kcad::kReadAll, which lacks the bit) keeps none.
#include "dwgbridge/KvOptDatabase.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/runtime/Resbuf.h"

#include "kit/OdDbLeader.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/testing/KitScriptedEntity.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using converttest::addKit;

class ProxyEntityData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  void SetUp() override {
    for (const char16_t* app : {u"KV_ONE", u"KV_TWO"}) m_kit->newRegApp(app);
  }

  //! Data of KV_ONE (a text) and KV_TWO (a number) on `entity`.
  static void giveXData(OdDbEntity* entity) {
    OdResBufPtr one = OdResBuf::newRb(1001, OdString(u"KV_ONE"));
    one->setNext(OdResBuf::newRb(1000, OdString(u"first")).get());
    OdResBufPtr two = OdResBuf::newRb(1001, OdString(u"KV_TWO"));
    OdResBufPtr number = OdResBuf::newRb(1070);
    number->setInt16(7);
    two->setNext(number.get());
    entity->setXData(one.get());
    entity->setXData(two.get());
  }

  //! The group chains the program proxies of model space keep, one text per proxy ("" for none).
  std::vector<std::string> keptChains(std::int32_t content) {
    m_db = std::make_unique<KcDbDatabase>(true, true);
    std::set<CString> loaded;
    KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    EXPECT_TRUE(transfer.Od2Kc(loaded, content));
    std::vector<std::string> chains;
    for (const KcDbObjectId& id : converttest::modelSpaceEntities(*m_db)) {
      KcDbObjectPointer<KcDbProxyEntity> proxy(id, KcDb::kForRead);
      if (proxy.openStatus() != Kcad::eOk) continue;
      std::string text;
      for (const resbuf* rb = proxy->GetProxyImp()->entGet(); rb; rb = rb->rbnext) {
        text += std::to_string(rb->restype);
        if (rb->restype == 0 || rb->restype == 8 || rb->restype == 1001 || rb->restype == 1000) {
          text += "=" + std::string(OdString(rb->resval.rstring).toUtf8().view());
        } else if (rb->restype == 1070) {
          text += "=" + std::to_string(rb->resval.rint);
        }
        text += " ";
      }
      chains.push_back(text);
    }
    return chains;
  }

  std::unique_ptr<KcDbDatabase> m_db;
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
};

}  // namespace

TEST_F(ProxyEntityData, ProxiesAndLeadersKeepTheKitEntityDataOnlyWhenTheReadAsksForIt) {
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  proxy->setOriginalClass(u"AcDbThing", u"THING", u"App", 0);
  addKit(m_kit.get(), proxy.get());
  giveXData(proxy.get());
  auto leader = OdDbTestScripted<OdDbLeader>::createObject();
  addKit(m_kit.get(), leader.get());
  giveXData(leader.get());

  const std::int32_t keep = KvReadContentBits::kReadAll | KvReadContentBits::kProxyEntityData;
  EXPECT_EQ(keep, 0x15FFFF);
  const std::vector<std::string> kept = keptChains(keep);
  ASSERT_EQ(kept.size(), 2u);
  const std::string xdata = "-3 1001=KV_ONE 1000=first 1001=KV_TWO 1070=7 ";
  int proxies = 0;
  int leaders = 0;
  for (const std::string& chain : kept) {
    SCOPED_TRACE(chain);
    proxies += chain.rfind("0=ACAD_PROXY_ENTITY ", 0) == 0;
    leaders += chain.rfind("0=LEADER ", 0) == 0;
    EXPECT_NE(chain.find(" 8=0 "), std::string::npos);
    ASSERT_GE(chain.size(), xdata.size());
    EXPECT_EQ(chain.substr(chain.size() - xdata.size()), xdata);
  }
  EXPECT_EQ(proxies, 1);
  EXPECT_EQ(leaders, 1);

  EXPECT_EQ(keptChains(KvReadContentBits::kReadAll), std::vector<std::string>(2, ""));
}
