// Extension-dictionary copy: records, filters and nested dictionaries arrive with their data, an
// erased record of the same name is revived, a filter already there is kept, other classes are left
// out, and the refusals leave the target without a dictionary.
#include "drawing/editor/KvExtensionDictionaryCopy.h"

#include "tests/drawing/document/ApiDrawingFixture.h"

#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/KvResultList.h"

#include <memory>

namespace {

// Helpers that build and read dictionaries by id. Each opens what it needs through a
// KcDbObjectPointer and lets it close at the end of its scope, so the next helper can open the
// same object again.
class ExtensionDictionaryCopyTest : public ApiDrawingFixture {
 protected:
  //! Opens `id` for write, makes its extension dictionary and returns the dictionary's id.
  KcDbObjectId extensionOf(const KcDbObjectId& id) {
    // Opened for write because creating the dictionary changes the object.
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForWrite);
    EXPECT_EQ(object.openStatus(), Kcad::eOk);
    object->createExtensionDictionary();
    return object->extensionDictionary();
  }

  KcDbObjectId addRecord(const KcDbObjectId& dictionary, const XCHAR* name, const XCHAR* text, int number) {
    KcDbObjectPointer<KcDbDictionary> dict(dictionary, KcDb::kForWrite);
    EXPECT_EQ(dict.openStatus(), Kcad::eOk);
    auto* record = new KcDbXrecord();
    KcDbObjectId id;
    EXPECT_EQ(dict->setAt(name, record, id), Kcad::eOk);
    // The text comes first and the number second; recordAt relies on this order when it reads the
    // chain back.
    resbuf* chain = Kv::kcutBuildList(1, text, 90, number, 5000);
    record->setFromRbChain(*chain);
    Kv::kcutRelRb(chain);
    // The dictionary has taken the record in, so it is closed here and not deleted. Callers go on
    // with the id.
    record->close();
    return id;
  }

  // Does for any class what addRecord does for records. The object is closed on return, so
  // settings such as an inverted filter must be made before the call.
  template <class T>
  KcDbObjectId addObject(const KcDbObjectId& dictionary, const XCHAR* name, T* object) {
    KcDbObjectPointer<KcDbDictionary> dict(dictionary, KcDb::kForWrite);
    KcDbObjectId id;
    EXPECT_EQ(dict->setAt(name, object, id), Kcad::eOk);
    object->close();
    return id;
  }

  //! The text and number of the record reached by the path `names` from `dictionary`, "" and -1
  //! when something on the way is missing.
  std::pair<CString, int> recordAt(KcDbObjectId dictionary, std::initializer_list<const XCHAR*> names) {
    // Each name moves id one level down. For SUB, DEEP the first pass opens the starting
    // dictionary and turns id into that of SUB; the second opens SUB and ends with the id of DEEP.
    KcDbObjectId id = dictionary;
    for (const XCHAR* name : names) {
      KcDbObjectPointer<KcDbDictionary> dict(id, KcDb::kForRead);
      if (dict.openStatus() != Kcad::eOk || dict->getAt(name, id) != Kcad::eOk) {
        return {CString(), -1};
      }
    }
    KcDbObjectPointer<KcDbXrecord> record(id, KcDb::kForRead);
    // An object of another class fails to open as a record and gives the same answer as a missing
    // one.
    if (record.openStatus() != Kcad::eOk) {
      return {CString(), -1};
    }
    resbuf* chain = nullptr;
    record->rbChain(&chain);
    std::pair<CString, int> out{CString(), -1};
    // Both buffers must be there before either is read. The text is copied into a CString because
    // the chain is released below.
    if (chain && chain->rbnext) {
      out = {CString(chain->resval.rstring), chain->rbnext->resval.rlong};
    }
    Kv::kcutRelRb(chain);
    return out;
  }

  //! Copies from `from` to `to` with both open (the target for write).
  bool copy(const KcDbObjectId& from, const KcDbObjectId& to) {
    // Both pointers close when the function returns, so a test can reopen the target straight away
    // to look at the result.
    KcDbObjectPointer<KcDbObject> source(from, KcDb::kForRead);
    KcDbObjectPointer<KcDbObject> target(to, KcDb::kForWrite);
    return Kv::copyExtensionDictionary(source.object(), target.object());
  }

  // The id is null when the object has no extension dictionary; the refusal test depends on that.
  KcDbObjectId extensionIdOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
    return object->extensionDictionary();
  }
};

}  // namespace

TEST_F(ExtensionDictionaryCopyTest, CopiesRecordsFiltersAndNestedDictionaries) {
  const KcDbObjectId source = line(0, 0, 1, 1);
  const KcDbObjectId target = line(2, 2, 3, 3);
  const KcDbObjectId sourceDict = extensionOf(source);
  addRecord(sourceDict, u"R", u"alpha", 1);
  // The nested dictionary is added empty, and its id is then used to put DEEP inside it.
  const KcDbObjectId nested = addObject(sourceDict, u"SUB", new KcDbDictionary());
  addRecord(nested, u"DEEP", u"beta", 2);
  addObject(sourceDict, u"FILTER", new KcDbSpatialFilter());
  // A group is neither record, filter nor dictionary, so it is the entry that must not arrive.
  addObject(sourceDict, u"GROUP", new KcDbGroup());

  ASSERT_TRUE(copy(source, target));
  const KcDbObjectId targetDict = extensionIdOf(target);
  ASSERT_FALSE(targetDict.isNull());
  // The target must own a dictionary of its own; sharing the source's id would also make the
  // record checks below pass.
  ASSERT_NE(targetDict, sourceDict);
  EXPECT_EQ(recordAt(targetDict, {u"R"}), std::make_pair(CString(u"alpha"), 1));
  EXPECT_EQ(recordAt(targetDict, {u"SUB", u"DEEP"}), std::make_pair(CString(u"beta"), 2));
  KcDbObjectPointer<KcDbDictionary> dict(targetDict, KcDb::kForRead);
  KcDbObjectId filterId;
  ASSERT_EQ(dict->getAt(u"FILTER", filterId), Kcad::eOk);
  KcDbObjectPointer<KcDbSpatialFilter> filter(filterId, KcDb::kForRead);
  EXPECT_EQ(filter.openStatus(), Kcad::eOk);
  EXPECT_FALSE(dict->has(u"GROUP"));
  // The source keeps its own entries.
  EXPECT_EQ(recordAt(sourceDict, {u"R"}), std::make_pair(CString(u"alpha"), 1));
}

TEST_F(ExtensionDictionaryCopyTest, MergesIntoExistingEntries) {
  const KcDbObjectId source = line(0, 0, 1, 1);
  const KcDbObjectId target = line(2, 2, 3, 3);
  const KcDbObjectId sourceDict = extensionOf(source);
  addRecord(sourceDict, u"R", u"new", 7);
  const KcDbObjectId sourceSub = addObject(sourceDict, u"SUB", new KcDbDictionary());
  addRecord(sourceSub, u"DEEP", u"deep", 8);
  auto* sourceFilter = new KcDbSpatialFilter();
  // Marks the source's filter. The one in the target keeps its default, so the last check of the
  // test can tell which of the two survived.
  sourceFilter->setFilterInverted(true);
  addObject(sourceDict, u"FILTER", sourceFilter);

  const KcDbObjectId targetDict = extensionOf(target);
  const KcDbObjectId old = addRecord(targetDict, u"R", u"old", 1);
  // KEEP has no counterpart in the source, which shows that the copy merges and does not replace
  // the whole dictionary.
  addRecord(targetDict, u"KEEP", u"keep", 3);
  const KcDbObjectId targetSub = addObject(targetDict, u"SUB", new KcDbDictionary());
  addRecord(targetSub, u"OTHER", u"other", 4);
  const KcDbObjectId targetFilter = addObject(targetDict, u"FILTER", new KcDbSpatialFilter());
  {
    // The inner block closes the record before copy runs, so that the copy can open it.
    KcDbObjectPointer<KcDbXrecord> record(old, KcDb::kForWrite);
    ASSERT_EQ(record->erase(true), Kcad::eOk);
  }
  {
    KcDbObjectPointer<KcDbDictionary> sub(targetSub, KcDb::kForWrite);
    // The nested dictionary is erased with OTHER in it. After the copy both DEEP and OTHER must be
    // reachable through it.
    ASSERT_EQ(sub->erase(true), Kcad::eOk);
  }

  ASSERT_TRUE(copy(source, target));
  // Dictionaries and records are no entities: they are asked themselves.
  for (const KcDbObjectId& id : {old, targetSub}) {
    // The third argument lets an erased object be opened too, so a failed revival shows up in
    // isErased and not as an open error. Asking by the old ids proves that the same objects came
    // back.
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead, true);
    ASSERT_EQ(object.openStatus(), Kcad::eOk);
    EXPECT_FALSE(object->isErased());
  }
  // R held old and 1 before it was erased; the revived record must carry the source's data, not
  // its own former data.
  EXPECT_EQ(recordAt(targetDict, {u"R"}), std::make_pair(CString(u"new"), 7));
  EXPECT_EQ(recordAt(targetDict, {u"KEEP"}), std::make_pair(CString(u"keep"), 3));
  EXPECT_EQ(recordAt(targetDict, {u"SUB", u"DEEP"}), std::make_pair(CString(u"deep"), 8));
  EXPECT_EQ(recordAt(targetDict, {u"SUB", u"OTHER"}), std::make_pair(CString(u"other"), 4));
  KcDbObjectPointer<KcDbSpatialFilter> filter(targetFilter, KcDb::kForRead);
  ASSERT_EQ(filter.openStatus(), Kcad::eOk);
  // True here would mean that the source's inverted filter had replaced the one already in place.
  EXPECT_FALSE(filter->isFilterInverted());
}

TEST_F(ExtensionDictionaryCopyTest, Refusals) {
  const KcDbObjectId source = line(0, 0, 1, 1);
  const KcDbObjectId bare = line(2, 2, 3, 3);
  // The source has something to copy, so the refusals below come from the other argument and not
  // from an empty source.
  addRecord(extensionOf(source), u"R", u"x", 1);
  {
    KcDbObjectPointer<KcDbObject> object(source, KcDb::kForWrite);
    // Source and target are the same object, which is refused even though it has an extension
    // dictionary.
    EXPECT_FALSE(Kv::copyExtensionDictionary(object.object(), object.object()));
    EXPECT_FALSE(Kv::copyExtensionDictionary(object.object(), nullptr));
    EXPECT_FALSE(Kv::copyExtensionDictionary(nullptr, object.object()));
    // A target outside any database.
    std::unique_ptr<KcDbLine> loose(new KcDbLine());
    // The line was never added to a database, so the unique_ptr owns it and deletes it.
    EXPECT_FALSE(Kv::copyExtensionDictionary(object.object(), loose.get()));
  }
  // A source without an extension dictionary: the target gets none.
  const KcDbObjectId plain = line(4, 4, 5, 5);
  EXPECT_FALSE(copy(plain, bare));
  // The refusal must come before a dictionary is created in the target, or an empty one would be
  // left behind.
  EXPECT_TRUE(extensionIdOf(bare).isNull());
}
