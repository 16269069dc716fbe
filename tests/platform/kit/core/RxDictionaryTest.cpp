// Dictionaries keep insertion order through replacement and removal; variant values read back only as
// the type they hold.
#include "kit/OdRxDictionary.h"

#include "KitTestSupport.h"
#include "kit/OdRxVariantValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tests tell entries apart by comparing the pointers a dictionary returns, not their values.
// One follows the key order through replacing, removing and adding again; the other reads each
// variant once as its own type and once as a wrong one, then clones it. The two kit types serve
// each other: variants are the dictionary's entries, and a dictionary is the object a variant
// holds.
class RxDictionaryTest : public KitRuntimeTest {};

// Collects the keys in the iterator's order; an empty dictionary is done at once and gives an
// empty vector.
std::vector<OdString> keysOf(const OdRxDictionary& dictionary) {
  std::vector<OdString> keys;
  for (OdRxDictionaryIteratorPtr it = dictionary.newIterator(); !it->done(); it->next()) {
    keys.push_back(it->getKey());
  }
  return keys;
}

TEST_F(RxDictionaryTest, OrderSurvivesReplaceAndRemove) {
  OdRxDictionaryPtr dictionary = OdRxDictionary::createObject();
  const OdRxObjectPtr one = OdRxVariantValue::createObject(1);
  const OdRxObjectPtr two = OdRxVariantValue::createObject(2);
  const OdRxObjectPtr three = OdRxVariantValue::createObject(3);
  dictionary->putAt(u"b", one);
  dictionary->putAt(u"a", two);
  dictionary->putAt(u"c", three);
  // putAt returns the value it displaces, and "b" keeps its first place although it was stored
  // last.
  EXPECT_EQ(dictionary->putAt(u"b", three).get(), one.get());  // replaced in place
  EXPECT_EQ(keysOf(*dictionary), (std::vector<OdString>{u"b", u"a", u"c"}));

  // Taken before the removal, so it still stands on "b" when that key is gone from the dictionary.
  OdRxDictionaryIteratorPtr snapshot = dictionary->newIterator();
  EXPECT_EQ(dictionary->remove(u"b").get(), three.get());
  // Entries after the removed one are still found under their own keys.
  EXPECT_EQ(dictionary->getAt(u"a").get(), two.get());
  EXPECT_EQ(dictionary->getAt(u"c").get(), three.get());
  EXPECT_TRUE(dictionary->getAt(u"b").isNull());
  EXPECT_TRUE(dictionary->getAt(u"A").isNull());  // keys are case-sensitive
  EXPECT_EQ(dictionary->numEntries(), 2u);
  EXPECT_EQ(snapshot->getKey(), OdString(u"b"));  // the iterator walks the entries it started with

  // Once removed, a key has lost its place: "b" now goes to the end, unlike the replacement above.
  dictionary->putAt(u"b", one);
  EXPECT_EQ(keysOf(*dictionary), (std::vector<OdString>{u"a", u"c", u"b"}));
  EXPECT_THROW(OdRxDictionary::createObject()->newIterator()->getKey(), OdError);
}

TEST_F(RxDictionaryTest, VariantReadsOnlyItsOwnType) {
  const OdRxObjectPtr object = OdRxDictionary::createObject();
  const OdRxVariantValuePtr values[] = {OdRxVariantValue::createObject(true), OdRxVariantValue::createObject(-7),
                                        OdRxVariantValue::createObject(2.5), OdRxVariantValue::createObject(u"text"),
                                        OdRxVariantValue::createObject(object)};
  // Kept in the order of values[] and of the switch cases below, since one index serves all three.
  const OdRxVariantValue::Type types[] = {OdRxVariantValue::kBool, OdRxVariantValue::kInt32, OdRxVariantValue::kDouble,
                                          OdRxVariantValue::kString, OdRxVariantValue::kRxObject};
  EXPECT_TRUE(values[0]->getBool());
  EXPECT_EQ(values[1]->getInt32(), -7);
  EXPECT_EQ(values[2]->getDouble(), 2.5);
  EXPECT_EQ(values[3]->getString(), OdString(u"text"));
  EXPECT_EQ(values[4]->getRxObject().get(), object.get());
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(values[i]->type(), types[i]);
    // Each value is read as the next type in the list, the last wrapping round to bool. For -7
    // that is getDouble, so even a number isn't converted to another numeric type.
    const int wrong = (i + 1) % 5;
    try {
      switch (wrong) {
        case 0:
          values[i]->getBool();
          break;
        case 1:
          values[i]->getInt32();
          break;
        case 2:
          values[i]->getDouble();
          break;
        case 3:
          values[i]->getString();
          break;
        default:
          values[i]->getRxObject();
          break;
      }
      ADD_FAILURE() << "a read of another type must throw";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eInvalidInput);
    }
    const OdRxObjectPtr copy = values[i]->clone();
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), values[i].get());
    // The clone is another object, so equality here has to come from type and content, not from
    // the address.
    EXPECT_TRUE(values[i]->isEqualTo(copy));
  }
  EXPECT_FALSE(values[1]->isEqualTo(OdRxVariantValue::createObject(7)));
}

}  // namespace
