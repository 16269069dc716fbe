// Picking an entity of a group picks the group's members when PICKSTYLE asks for groups (the drawing
// library's selection asks the control core through IKvArx).
#include "control/api/TarvoIKvArx.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class TarvoGroupsTest : public TarvoTestFixture {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
  void SetUp() override {
    TarvoTestFixture::SetUp();
    m_doc = std::make_unique<KvDocArx>();
    KcDbDatabase* db = m_doc->DataBase();
    for (int i = 0; i < 4; ++i) {
      m_lines.push_back(
          kvtest::appendEntity(db->currentSpaceId(), new KcDbLine(KcGePoint3d(i, 0, 0), KcGePoint3d(i, 1, 0))));
    }
    AddGroup(u"A", {m_lines[0], m_lines[1]});
    AddGroup(u"B", {m_lines[1], m_lines[2]});
  }
  void TearDown() override {
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }
  void AddGroup(const XCHAR* name, const std::vector<KcDbObjectId>& members) {
    KcDbDictionary* groups = nullptr;
    ASSERT_EQ(m_doc->DataBase()->getGroupDictionary(groups, KcDb::kForWrite), Kcad::eOk);
    auto* group = new KcDbGroup(name);
    KcDbObjectId id;
    ASSERT_EQ(groups->setAt(name, group, id), Kcad::eOk);
    for (const KcDbObjectId& member : members) {
      EXPECT_EQ(group->append(member), Kcad::eOk);
    }
    group->close();
    groups->close();
  }
  std::vector<KcDbObjectId> Members(const KcDbObjectId& picked) {
    KcArray<KcDbObjectId> ids;
    EXPECT_FALSE(m_arx.AddGroupMembers(picked, m_doc->DataBase(), ids)) << "the answer is always false";
    std::vector<KcDbObjectId> out;
    for (int i = 0; i < ids.logicalLength(); ++i) {
      out.push_back(ids[i]);
    }
    return Sorted(out);
  }
  static std::vector<KcDbObjectId> Sorted(std::vector<KcDbObjectId> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  void SetPickStyle(int style) {
    ASSERT_TRUE(m_doc->DataBase()->GetImp()->SysVar()->SetSysVar(KvDabebaseSystemVariable::kPICKSTYLE, style));
  }

  std::unique_ptr<KvDocArx> m_doc;
  std::vector<KcDbObjectId> m_lines;
  TarvoIKvArx m_arx;
};

TEST_F(TarvoGroupsTest, EveryGroupOfThePickedEntityAddsItsMembers) {
  SetPickStyle(1);
  EXPECT_EQ(Members(m_lines[0]), Sorted({m_lines[0], m_lines[1]}));
  // In two groups: the members of both.
  EXPECT_EQ(Members(m_lines[1]), Sorted({m_lines[0], m_lines[1], m_lines[1], m_lines[2]}));
  EXPECT_TRUE(Members(m_lines[3]).empty()) << "in no group";
  SetPickStyle(3);
  EXPECT_EQ(Members(m_lines[2]), Sorted({m_lines[1], m_lines[2]}));
}

TEST_F(TarvoGroupsTest, OtherPickStylesLeaveGroupsAlone) {
  for (int style : {0, 2}) {
    SetPickStyle(style);
    EXPECT_TRUE(Members(m_lines[0]).empty()) << style;
  }
  KcArray<KcDbObjectId> ids;
  EXPECT_FALSE(m_arx.AddGroupMembers(m_lines[0], nullptr, ids));
  EXPECT_EQ(ids.logicalLength(), 0);
}

}  // namespace
