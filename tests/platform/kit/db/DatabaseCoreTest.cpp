// Database core: handles as text, adding objects under given handles (collision, reservation, seed),
// forward references, ids of erased objects, objects that outlive their database.
#include "KitDbTestSupport.h"

#include "kit/OdDbDictionary.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbObject.h"

TEST(DbHandleTest, TextFormsRoundTrip) {
  struct Case {
    const char16_t* text;
    OdUInt64 value;
    const char16_t* ascii;
  };
  const Case cases[] = {
      {u"0", 0, u"0"},
      {u"1F", 0x1F, u"1F"},
      {u"1f", 0x1F, u"1F"},
      {u"00A", 0xA, u"A"},
      {u"FFFFFFFFFFFFFFFF", ~0ull, u"FFFFFFFFFFFFFFFF"},
      {u"", 0, u"0"},
      {u"12G", 0, u"0"},
      {u"10000000000000000", 0, u"0"},
      {u" 1", 0, u"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(OdString(c.text).toUtf8().c_str());
    const OdDbHandle handle{OdString(c.text)};
    EXPECT_EQ(handle.value(), c.value);
    EXPECT_EQ(handle.ascii(), OdString(c.ascii));
  }
}

TEST_F(KitDbTest, AddWithHandleRefusesCollisionAndRaisesSeed) {
  const OdDbHandle seed = db->handseed();
  // Every handle below the seed belongs to the default contents.
  for (OdUInt64 h = 1; h < seed.value(); ++h) {
    EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(h)).isValid()) << h;
  }
  OdDbDictionaryPtr taken = OdDbDictionary::createObject();
  EXPECT_EQ(odErrorOf([&] { db->addOdDbObject(taken, OdDbObjectId(), OdDbHandle(1)); }), eHandleInUse);
  EXPECT_TRUE(taken->objectId().isNull()) << "a refused object stays outside the database";
  EXPECT_EQ(db->handseed(), seed);

  // A free handle below the seed is taken as given and leaves the seed alone.
  OdDbDictionaryPtr inside = OdDbDictionary::createObject();
  const OdUInt64 far = seed.value() + 1000;
  OdDbDictionaryPtr beyond = OdDbDictionary::createObject();
  const OdDbObjectId beyondId = db->addOdDbObject(beyond, OdDbObjectId(), OdDbHandle(far));
  EXPECT_EQ(beyondId.getHandle().value(), far);
  EXPECT_EQ(db->handseed().value(), far + 1);
  const OdDbObjectId insideId = db->addOdDbObject(inside, OdDbObjectId(), OdDbHandle(far - 10));
  EXPECT_EQ(insideId.getHandle().value(), far - 10);
  EXPECT_EQ(db->handseed().value(), far + 1);
  EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(far - 10)), insideId);

  // A null handle takes the seed.
  OdDbDictionaryPtr next = OdDbDictionary::createObject();
  EXPECT_EQ(db->addOdDbObject(next).getHandle().value(), far + 1);
  EXPECT_EQ(db->handseed().value(), far + 2);
  // Adding a resident object again is refused.
  EXPECT_EQ(odErrorOf([&] { db->addOdDbObject(next); }), eInvalidInput);
}

TEST_F(KitDbTest, ReservedHandleKeepsSeedPastItAfterErase) {
  // The bridge reserves handles by adding a throw-away object far up, erasing and releasing it.
  const OdUInt64 programNext = 0x4F2;
  const OdDbHandle reserved(programNext + 30);
  {
    OdDbDictionaryPtr marker = OdDbDictionary::createObject();
    const OdDbObjectId id = db->addOdDbObject(marker, OdDbObjectId(), reserved);
    ASSERT_EQ(marker->erase(), eOk);
    EXPECT_TRUE(id.isErased());
  }
  EXPECT_GT(db->handseed().value(), programNext + 30);
  const OdDbObjectId erased = db->getOdDbObjectId(reserved);
  EXPECT_TRUE(erased.isValid()) << "erased objects keep their handle";
  EXPECT_EQ(odErrorOf([&] { erased.safeOpenObject(); }), eWasErased);
  EXPECT_TRUE(erased.openObject().isNull());
  EXPECT_FALSE(erased.safeOpenObject(OdDb::kForRead, true).isNull());
  // The handle stays taken.
  OdDbDictionaryPtr again = OdDbDictionary::createObject();
  EXPECT_EQ(odErrorOf([&] { db->addOdDbObject(again, OdDbObjectId(), reserved); }), eHandleInUse);
  // New objects land above every handle in use.
  EXPECT_GT(db->addOdDbObject(again).getHandle().value(), programNext + 30);
}

TEST_F(KitDbTest, ForwardReferenceIsTakenOverByTheObject) {
  const OdDbHandle later(0x9000);
  EXPECT_TRUE(db->getOdDbObjectId(later).isNull());
  const OdDbObjectId forward = db->getOdDbObjectId(later, true);
  ASSERT_FALSE(forward.isNull());
  EXPECT_FALSE(forward.isValid());
  EXPECT_EQ(odErrorOf([&] { forward.safeOpenObject(); }), eNullObjectPointer);
  EXPECT_EQ(db->handseed().value(), 0x9001u);
  OdDbDictionaryPtr object = OdDbDictionary::createObject();
  EXPECT_EQ(db->addOdDbObject(object, OdDbObjectId(), later), forward);
  EXPECT_TRUE(forward.isValid());
  EXPECT_EQ(forward.safeOpenObject().get(), object.get());
}

TEST_F(KitDbTest, NullIdRefusesToOpen) {
  const OdDbObjectId none;
  EXPECT_EQ(odErrorOf([&] { none.safeOpenObject(); }), eNullObjectId);
  EXPECT_TRUE(none.openObject().isNull());
  EXPECT_FALSE(none.isValid());
  EXPECT_TRUE(none.getHandle().isNull());
}

TEST_F(KitDbTest, ObjectOutlivesItsDatabase) {
  OdDbLayerTableRecordPtr zero = OdDbLayerTableRecord::cast(db->getLayerZeroId().safeOpenObject());
  ASSERT_FALSE(zero.isNull());
  EXPECT_EQ(zero->database(), db.get());
  db.release();
  // The object is detached, not dangling.
  EXPECT_EQ(zero->database(), nullptr);
  EXPECT_TRUE(zero->objectId().isNull());
  EXPECT_EQ(zero->getName(), OdString(u"0"));
}

TEST_F(KitDbTest, ManyObjectsKeepTheirIdsAndHandles) {
  // Crosses several stub chunks and index growths.
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 20000; ++i) {
    OdDbDictionaryPtr object = OdDbDictionary::createObject();
    ids.push_back(db->addOdDbObject(object, OdDbObjectId(), OdDbHandle(0x100000 + 7 * static_cast<OdUInt64>(i))));
  }
  for (int i = 0; i < 20000; i += 997) {
    const OdDbHandle handle(0x100000 + 7 * static_cast<OdUInt64>(i));
    EXPECT_EQ(db->getOdDbObjectId(handle), ids[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ids[static_cast<std::size_t>(i)].getHandle(), handle);
    EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(handle.value() + 1)).isNull());
  }
}

// An object given another handle keeps its id; every other handle still finds its object, however the
// moved handles sat in the index's probe runs (a brute-force check of all of them after each half).
TEST_F(KitDbTest, AnObjectMovedToAFreeHandleKeepsItsIdAndTheOthersTheirs) {
  std::vector<std::pair<OdDbObjectId, OdUInt64>> objects;
  for (OdUInt64 i = 0; i < 3000; ++i) {
    OdDbDictionaryPtr object = OdDbDictionary::createObject();
    const OdUInt64 handle = 0x200000 + 3 * i;
    objects.emplace_back(db->addOdDbObject(object, OdDbObjectId(), OdDbHandle(handle)), handle);
  }
  const auto expectAll = [&] {
    for (const auto& [id, handle] : objects) {
      ASSERT_EQ(id.getHandle().value(), handle);
      ASSERT_EQ(db->getOdDbObjectId(OdDbHandle(handle)), id) << handle;
    }
  };
  // Every other object moves to a handle of its own between the others; its old handle is then free.
  for (std::size_t i = 0; i < objects.size(); i += 2) {
    const OdUInt64 old = objects[i].second;
    db->changeObjectHandle(objects[i].first, OdDbHandle(old + 1));
    objects[i].second = old + 1;
    EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(old)).isNull());
  }
  expectAll();
  // Back again, and one far past the seed raises it.
  for (std::size_t i = 0; i < objects.size(); i += 2) {
    db->changeObjectHandle(objects[i].first, OdDbHandle(objects[i].second - 1));
    objects[i].second -= 1;
  }
  expectAll();
  const OdUInt64 far = db->handseed().value() + 50;
  db->changeObjectHandle(objects[0].first, OdDbHandle(far));
  objects[0].second = far;
  EXPECT_EQ(db->handseed().value(), far + 1);
  expectAll();
  EXPECT_EQ(odErrorOf([&] { db->changeObjectHandle(objects[1].first, OdDbHandle(objects[2].second)); }), eHandleInUse);
  EXPECT_EQ(odErrorOf([&] { db->changeObjectHandle(OdDbObjectId(), OdDbHandle(far + 9)); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { db->changeObjectHandle(objects[1].first, OdDbHandle()); }), eInvalidInput);
  expectAll();
}

TEST(DbDateTest, JulianDaysAndCalendar) {
  OdDbDate date;
  date.setDate(1, 1, 1970);
  EXPECT_EQ(date.julianDay(), 2440588);
  date.setDate(3, 1, 2000);
  EXPECT_EQ(date.julianDay(), 2451605);  // 2000 is a leap year: Feb has 29 days
  date.setTime(13, 45, 30, 250);
  short month, day, year, hour, minute, second, ms;
  date.getDate(month, day, year);
  date.getTime(hour, minute, second, ms);
  EXPECT_EQ(year, 2000);
  EXPECT_EQ(month, 3);
  EXPECT_EQ(day, 1);
  EXPECT_EQ(hour, 13);
  EXPECT_EQ(minute, 45);
  EXPECT_EQ(second, 30);
  EXPECT_EQ(ms, 250);
  const OdDbDate back = OdDbDate::fromJulianFraction(date.julianFraction());
  EXPECT_EQ(back.julianDay(), date.julianDay());
  EXPECT_NEAR(back.msecsPastMidnight(), date.msecsPastMidnight(), 1);
  OdDbDate local = date;
  local.universalToLocal();
  local.localToUniversal();
  EXPECT_EQ(local, date);
}

TEST_F(KitDbTest, EveryObjectIsReachableInHandleOrder) {
  // The default contents use handles 1 … seed − 1 in creation order.
  ASSERT_EQ(db->numObjects(), db->handseed().value() - 1);
  for (std::size_t i = 0; i < db->numObjects(); ++i) {
    const OdDbObjectId id = db->objectIdAt(i);
    EXPECT_EQ(id.getHandle().value(), i + 1);
    EXPECT_EQ(id.database(), db.get());
    EXPECT_EQ(id.safeOpenObject()->objectId(), id);
  }
  EXPECT_TRUE(db->objectIdAt(db->numObjects()).isNull());
}
