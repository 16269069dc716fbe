// The property manager: the groups a selection shows (by class depth, stopping at the first depth
// with two classes), rows merged by key, the class counts and the class filter.
#include "tests/plugins/inspector/InspectorTestKit.h"

#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/CObjectPropertyManager.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"

#include <string>
#include <vector>

namespace {

using inspectortest::InspectorTest;

//! The manager's content in display order: "group: key key ..." per group, "*" marking a merged row,
//! with the member count after it.
std::vector<std::string> Listing(CObjectPropertyManager& manager) {
  std::vector<std::string> out;
  // Goes through the groups by depth, because their indices follow the order in which they were
  // built. For a single line, depth 0 is group index 3 and comes out first.
  for (const auto& [depth, index] : manager.depthGroups) {
    std::string line = std::string(manager.groupNames[index].ToUtf8().GetString()) + ":";
    for (CObjectPropertyData* row : manager.groups[index]) {
      // A merged row is recognised by its type, and the key of its first member stands for all of
      // them. Key 1 merged from two entities prints as "1*2", a row of a single entity as "1".
      if (auto* merged = dynamic_cast<CObjectPropertyDatas*>(row)) {
        line += " " + std::to_string(merged->rows().front()->key) + "*" + std::to_string(merged->rows().size());
      } else {
        line += " " + std::to_string(row->key);
      }
    }
    out.push_back(line);
  }
  return out;
}

// The helpers add plain entities to the fixture's drawing and return their ids. The content hardly
// matters here, since the tests look at classes, groups and row keys.
class ManagerTest : public InspectorTest {
 protected:
  KcDbObjectId Line() { return Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0))); }
  KcDbObjectId Circle() { return Add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0)); }
  KcDbObjectId Text() { return Add(new KcDbText(KcGePoint3d(0, 0, 0), u"t", KcDbObjectId(), 1.0)); }
  KcDbObjectId MText() { return Add(new KcDbMText()); }
  static KcArray<KcDbObjectId> Ids(std::initializer_list<KcDbObjectId> ids) {
    KcArray<KcDbObjectId> out;
    for (const KcDbObjectId& id : ids) out.append(id);
    return out;
  }
  CObjectPropertyManager m_manager;
};

TEST_F(ManagerTest, OneLineShowsItsThreeGroupsByDepthWithRowsByKey) {
  ASSERT_TRUE(m_manager.buildFromSelection(Ids({Line()}), nullptr));
  EXPECT_EQ(Listing(m_manager),
            (std::vector<std::string>{"基本: 0 1 2 3 4 5 6 7", "曲线参数: 0 1", "几何图形: 0 1 2 3 4 5"}));
  // Indices in the order the chain was walked: most derived map first.
  EXPECT_EQ(m_manager.groupNames[1], CString(u"几何图形"));
  EXPECT_EQ(m_manager.groupNames[3], CString(u"基本"));
  // Maps depth to group index. The index runs the other way from the depth: the most derived group
  // has index 1 and depth 2, the base group index 3 and depth 0.
  EXPECT_EQ(m_manager.depthGroups, (std::map<std::int32_t, std::int32_t>{{0, 3}, {1, 2}, {2, 1}}));
  CString name;
  CString description;
  // Group index 3 is the base group, and its second row has key 1, the colour.
  m_manager.groups[3][1]->getNameAndDescription(name, description);
  EXPECT_EQ(name, CString(u"颜色"));
  EXPECT_EQ(description, CString(u"修改对象的颜色"));
}

TEST_F(ManagerTest, MixedSelectionsStopAtTheFirstDepthWithTwoClasses) {
  const KcDbObjectId line = Line();
  const KcDbObjectId circle = Circle();
  const KcDbObjectId text = Text();
  // A line and a circle share depths 0 and 1 and part at depth 2, so two groups remain. A line and
  // a text already part at depth 1 and keep only the base group. Two texts never part and keep
  // both of theirs.
  const struct {
    const char* label;
    KcArray<KcDbObjectId> ids;
    std::vector<std::string> listing;
  } cases[] = {
      {"line and circle", Ids({line, circle}), {"基本: 0*2 1*2 2*2 3*2 4*2 5*2 6*2 7*2", "曲线参数: 0*2 1*2"}},
      {"line and text", Ids({line, text}), {"基本: 0*2 1*2 2*2 3*2 4*2 5*2 6*2 7*2"}},
      {"two texts", Ids({text, Text()}), {"基本: 0*2 1*2 2*2 3*2 4*2 5*2 6*2 7*2", "文字: 0*2 1*2 2*2 3*2 4*2 5*2"}},
      {"an ellipse: a curve without its own provider",
       Ids({Add(new KcDbEllipse())}),
       {"基本: 0 1 2 3 4 5 6 7", "曲线参数: 0 1"}},
  };
  // One manager serves all cases, so each build must also replace the groups of the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(m_manager.buildFromSelection(c.ids, nullptr));
    EXPECT_EQ(Listing(m_manager), c.listing);
  }
  // A merged row answers with its first member and lists every member's id.
  ASSERT_TRUE(m_manager.buildFromSelection(Ids({circle, line}), nullptr));
  // The circle is selected first here, so its name is the one expected; the ids must keep the
  // order of the selection too.
  CObjectPropertyData* name = m_manager.groups[m_manager.depthGroups[0]][0];
  EXPECT_EQ(name->getString(), ProviderNameOf(circle));
  KcArray<KcDbObjectId> ids;
  name->appendObjectIds(ids);
  ASSERT_EQ(ids.length(), 2);
  EXPECT_EQ(ids[0], circle);
  EXPECT_EQ(ids[1], line);
}

TEST_F(ManagerTest, TheFilterTakesExactlyOneClassAndCountsOnlyIt) {
  // The classes are interleaved, so the counts cannot depend on entities of one class standing
  // together.
  const KcArray<KcDbObjectId> ids = Ids({Text(), MText(), Text(), MText(), Text(), Line()});
  ASSERT_TRUE(m_manager.buildFromSelection(ids, KcDbText::desc()));
  EXPECT_EQ(m_manager.classCounts, (std::map<KcRxClass*, std::int32_t>{{KcDbText::desc(), 3}}));
  EXPECT_EQ(Listing(m_manager).size(), 2u);
  // The selection holds a line, which is a curve, so a filter that accepted derived classes would
  // succeed here.
  EXPECT_FALSE(m_manager.buildFromSelection(ids, KcDbCurve::desc())) << "a base class matches nothing";
  // The failed build must also clear the three texts counted by the build before it.
  EXPECT_TRUE(m_manager.classCounts.empty());
  ASSERT_TRUE(m_manager.buildFromSelection(ids, nullptr));
  EXPECT_EQ(m_manager.classCounts,
            (std::map<KcRxClass*, std::int32_t>{{KcDbText::desc(), 3}, {KcDbMText::desc(), 2}, {KcDbLine::desc(), 1}}));
}

TEST_F(ManagerTest, IdsThatDoNotOpenAndClassesWithoutProviderAreSkipped) {
  const KcDbObjectId erased = Line();
  {
    KcDbObjectPointer<KcDbEntity> entity(erased, KcDb::kForWrite);
    ASSERT_EQ(entity->erase(), Kcad::eOk);
  }
  const KcDbObjectId circle = Circle();
  // An erased entity, a null id and the model space itself come before the circle, so the build
  // has to pass over all three and carry on to reach it.
  ASSERT_TRUE(m_manager.buildFromSelection(Ids({erased, KcDbObjectId(), Db().modelSpace(), circle}), nullptr));
  EXPECT_EQ(m_manager.classCounts, (std::map<KcRxClass*, std::int32_t>{{KcDbCircle::desc(), 1}}));
  // Three groups are what a lone circle gives, so the skipped ids did not cut the depth short.
  EXPECT_EQ(Listing(m_manager).size(), 3u);
  EXPECT_FALSE(m_manager.buildFromSelection(KcArray<KcDbObjectId>(), nullptr));
  // An empty selection must not leave the circle's groups behind.
  EXPECT_TRUE(m_manager.depthGroups.empty());
  // Without providers the entities are counted and give no rows.
  withdrawPropertyProviders();
  // The result tells whether there are rows to show, not whether entities were found: it is false
  // although the circle is counted.
  EXPECT_FALSE(m_manager.buildFromSelection(Ids({circle}), nullptr));
  EXPECT_EQ(m_manager.classCounts.size(), 1u);
  // Attaches the providers again, because the fixture's TearDown withdraws them once more. The
  // checks above are EXPECTs, so this line is reached even when one of them fails.
  registerPropertyProviders();
}

}  // namespace
