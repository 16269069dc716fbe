// Drawing-object helpers: coordinate-system conversions against a known user system, external-
// reference block definitions (an existing name, slashes, flags), extended data copied to several
// entities, draw order, and direct object access.
#include "drawing/editor/KvObjectHelpers.h"

#include "tests/drawing/document/ApiDrawingFixture.h"

#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/runtime/KcRxClass.h"

#include "base/KvConstants.h"

#include <cmath>

namespace {

using KvConst::kPi;

using ObjectHelpersTest = ApiDrawingFixture;

bool same(const KcGePoint3d& a, const KcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

}  // namespace

TEST_F(ObjectHelpersTest, UserCoordinateSystemConversions) {
  // No database argument and no active document: the identity.
  const KcGePoint3d p(1, 2, 3);
  EXPECT_TRUE(same(Kv::wcsToUcs(p), p));
  KcGeMatrix3d m;
  Kv::getUcsToWcsMatrix(m);
  EXPECT_TRUE(same(m * p, p));

  // A user system turned a quarter about Z and moved to (10, 0, 0): its x axis is the world's y.
  KcGeMatrix3d ucs = KcGeMatrix3d::kIdentity;
  ucs(0, 0) = 0;
  ucs(0, 1) = -1;
  ucs(1, 0) = 1;
  ucs(1, 1) = 0;
  ucs(0, 3) = 10;
  m_db.GetImp()->SysVar()->setUcsMatrix(ucs);
  // The world point (10, 5, 0) lies 5 along the user x axis.
  EXPECT_TRUE(same(Kv::wcsToUcs(KcGePoint3d(10, 5, 0), &m_db), KcGePoint3d(5, 0, 0)));
  const KcGeVector3d v = Kv::wcsToUcs(KcGeVector3d(0, 1, 0), &m_db);
  EXPECT_NEAR(v.x, 1, 1e-12);
  EXPECT_NEAR(v.y, 0, 1e-12);
  const KcGeVector3d back = Kv::ucsToWcs(v, &m_db);
  EXPECT_NEAR(back.y, 1, 1e-12);
  KcGeMatrix3d toWcs;
  KcGeMatrix3d toUcs;
  Kv::getUcsToWcsMatrix(toWcs, &m_db);
  Kv::getWcsToUcsMatrix(toUcs, &m_db);
  EXPECT_TRUE(same((toWcs * toUcs) * p, p));
  (void)kPi;
}

TEST_F(ObjectHelpersTest, ExternalReferenceBlocks) {
  const KcDbObjectId existing = makeBlock(u"EXISTING");
  CString path = u"a/b/c.dwg";
  EXPECT_EQ(Kv::addNewXRefDefBlock(&m_db, u"EXISTING", path), existing);
  EXPECT_EQ(path, CString(u"a/b/c.dwg"));  // nothing changed for an existing block
  CString empty = u"x.dwg";
  EXPECT_TRUE(Kv::addNewXRefDefBlock(&m_db, u"", empty).isNull());
  EXPECT_TRUE(Kv::addNewXRefDefBlock(nullptr, u"X", empty).isNull());

  const KcDbObjectId id = Kv::addNewXRefDefBlock(&m_db, u"XREF", path);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(path, CString(u"a\\b\\c.dwg"));
  KcDbObjectPointer<KcDbBlockTableRecord> record(id, KcDb::kForRead);
  ASSERT_EQ(record.openStatus(), Kcad::eOk);
  const XCHAR* stored = nullptr;
  record->pathName(stored);
  EXPECT_EQ(CString(stored), CString(u"a\\b\\c.dwg"));
  EXPECT_TRUE(record->isFromExternalReference());
  EXPECT_TRUE(record->isFromOverlayReference());
  // The file does not exist: the record keeps the origin.
  EXPECT_TRUE(same(record->origin(), KcGePoint3d(0, 0, 0)));
}

TEST_F(ObjectHelpersTest, ExtendedDataReachesEveryTarget) {
  KcDbLine source(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  ASSERT_TRUE(source.SetxData(u"APP", u"value", 1000, 0));
  ASSERT_TRUE(source.SetxData(u"OTHER", 42, 1070, 0));
  KcDbLine a;
  KcDbLine b;
  KcArray<KcDbEntity*> targets;
  targets.append(&a);
  targets.append(nullptr);
  targets.append(&b);
  Kv::copEntityxData(&source, targets);
  for (KcDbLine* target : {&a, &b}) {
    CString text;
    EXPECT_EQ(target->GetxData(u"APP", text, 1000, 0), 0);
    EXPECT_EQ(text, CString(u"value"));
    int number = 0;
    EXPECT_EQ(target->GetxData(u"OTHER", number, 1070, 0), 0);
    EXPECT_EQ(number, 42);
  }
  // No data on the source: nothing happens, also with no targets.
  KcDbLine plain;
  KcArray<KcDbEntity*> none;
  Kv::copEntityxData(&plain, none);
  Kv::copEntityxData(&source, none);
}

TEST_F(ObjectHelpersTest, DrawOrderAndDirectAccess) {
  KcDbLine line;
  Kv::SetEnityDrawOrder(&line, 17);
  EXPECT_EQ(Kv::GetEnityDrawOrder(&line), 17);

  const KcDbObjectId id = this->line(0, 0, 1, 1);
  KcDbObject* object = Kv::IdToObject(id);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->objectId(), id);
  EXPECT_EQ(Kv::IdToObject(KcDbObjectId()), nullptr);

  KcDbObject* loose = new KcDbLine();
  Kv::DeleteObejct(loose);
  EXPECT_EQ(loose, nullptr);
  Kv::DeleteObejct(loose);  // a null pointer is accepted

  EXPECT_EQ(Kv::_ClassDictionaryAt(reinterpret_cast<const unsigned short*>(u"KcDbLine")), KcDbLine::desc());
  EXPECT_EQ(Kv::_ClassDictionaryAt(reinterpret_cast<const unsigned short*>(u"kcdbline")), nullptr);
  EXPECT_EQ(Kv::_ClassDictionaryAt(nullptr), nullptr);
  EXPECT_FALSE(Kv::SavePartDwg(&m_db, {id}, u"part.dwg"));
}
