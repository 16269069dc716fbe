// The class tree: registration order and links, refusals, lookups by name and file id, removal of
// subtrees, and protocol extensions. Each test uses its own tree.
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/KcRxObject.h"

#include <gtest/gtest.h>

namespace {

// A creator for tests that need create() to return something. The caller owns the object and
// deletes it.
KcRxObject* makePlainObject() { return new KcRxObject(); }

class ClassTreeTest : public ::testing::Test {
 protected:
  // Registers with fixed version and flag values, so a test names just what it varies. The parent
  // must already be in the tree, otherwise the result is null. The default file id -2 leaves the
  // class findable by name but not by number.
  KcRxClass* add(PCXSTR name, PCXSTR parent, std::int16_t fileId = -2, KcRxCreateFunc creator = nullptr,
                 PCXSTR dxf = nullptr) {
    return tree.registerClass(name, parent, creator, dxf, 500, 201, 0xBFF, nullptr, false, true, fileId);
  }

  ArxClassHierarchy tree;
};

TEST_F(ClassTreeTest, FreshTreeHoldsOnlyTheRootFoundByNameOnly) {
  EXPECT_EQ(tree.count(), 1u);
  KcRxClass* root = tree.findByName(u"KcRxObject");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root, tree.root());
  EXPECT_EQ(root->myParent(), nullptr);
  EXPECT_EQ(root->GetFileId(), -2);
  EXPECT_EQ(root->create(), nullptr);
  // The root itself carries -2, yet looking up -2 finds nothing: that value marks a class without
  // a number and is not a key.
  for (std::int16_t id : {std::int16_t(-2), std::int16_t(0), std::int16_t(1)}) {
    EXPECT_EQ(tree.findByFileId(id), nullptr) << id;
  }
}

TEST_F(ClassTreeTest, FreshDescriptorValues) {
  // 3071 is the same number as the 0xBFF used by add(). The null DXF and application names are
  // expected to read back as empty strings.
  KcRxClass* a = tree.registerClass(u"A", u"KcRxObject", nullptr, nullptr, 500, 201, 3071, nullptr, false, true, -2);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(CString(a->DXF0()).IsEmpty());
  EXPECT_TRUE(CString(a->App()).IsEmpty());
  EXPECT_EQ(a->FileVar(), 500);
  EXPECT_EQ(a->Var(), 201);
  EXPECT_EQ(a->ProxyFlags(), 0xBFF);
  EXPECT_FALSE(a->isUpgrade());
  EXPECT_FALSE(a->isBackgroundEntity());
  EXPECT_TRUE(a->IsSetModifyFlag());
}

TEST_F(ClassTreeTest, ChildrenAreAppendedInRegistrationOrder) {
  KcRxClass* a = add(u"A", u"KcRxObject");
  KcRxClass* b = add(u"B", u"A");
  KcRxClass* c = add(u"C", u"A");
  ASSERT_TRUE(a && b && c);
  // Children form a linked list: the parent points to its first child, and each child points to
  // the next sibling. Here A leads to B, B to C, and C ends the list with null.
  EXPECT_EQ(tree.root()->GetChild(), a);
  EXPECT_EQ(a->GetChild(), b);
  EXPECT_EQ(b->GetSibling(), c);
  EXPECT_EQ(c->GetSibling(), nullptr);
  EXPECT_EQ(c->GetParent(), a);
  EXPECT_EQ(a->myParent(), tree.root());
}

TEST_F(ClassTreeTest, UnknownParentIsRefusedUntilItExists) {
  // A refused registration leaves no trace and is not kept for later. The caller has to repeat it
  // once the parent exists, as the last line does.
  EXPECT_EQ(add(u"B", u"A"), nullptr);
  EXPECT_EQ(tree.findByName(u"B"), nullptr);
  EXPECT_EQ(tree.count(), 1u);
  ASSERT_NE(add(u"A", u"KcRxObject"), nullptr);
  EXPECT_NE(add(u"B", u"A"), nullptr);
}

TEST_F(ClassTreeTest, SecondRegistrationKeepsTheFirstDescriptorUnchanged) {
  KcRxClass* a = add(u"A", u"KcRxObject", 5, makePlainObject, u"FIRST");
  // The class name alone decides that this is a repeat. The existing descriptor comes back, the
  // null creator does not replace the first one, and id 6 is never entered.
  KcRxClass* again = add(u"A", u"KcRxObject", 6, nullptr, u"SECOND");
  EXPECT_EQ(again, a);
  EXPECT_EQ(CString(a->DXF0()), CString(u"FIRST"));
  EXPECT_EQ(a->GetFileId(), 5);
  KcRxObject* made = a->create();
  EXPECT_NE(made, nullptr);
  delete made;
  EXPECT_EQ(tree.findByFileId(6), nullptr);
}

TEST_F(ClassTreeTest, FileIdKeepsTheFirstClassAndNamesAreCaseSensitive) {
  KcRxClass* a = add(u"A", u"KcRxObject", 40);
  // A duplicate file id does not refuse the class: B is registered and found by name, while number
  // 40 goes on answering A.
  KcRxClass* b = add(u"B", u"KcRxObject", 40);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(tree.findByFileId(40), a);
  EXPECT_EQ(tree.findByName(u"a"), nullptr);
  EXPECT_EQ(tree.findByName(u"kcrxobject"), nullptr);
}

TEST_F(ClassTreeTest, RemovingAClassRemovesItsSubtreeAndKeepsSiblingOrder) {
  KcRxClass* a = add(u"A", u"KcRxObject");
  // B is the middle child of the root and has a chain B1, B11 below it, so its removal tests both
  // relinking the siblings and descending more than one level.
  KcRxClass* b = add(u"B", u"KcRxObject", 11);
  KcRxClass* c = add(u"C", u"KcRxObject");
  add(u"B1", u"B", 12);
  add(u"B11", u"B1", 13);
  ASSERT_TRUE(a && b && c);

  EXPECT_TRUE(tree.removeClass(b));
  for (PCXSTR name : {u"B", u"B1", u"B11"}) {
    EXPECT_EQ(tree.findByName(name), nullptr);
  }
  for (std::int16_t id : {std::int16_t(11), std::int16_t(12), std::int16_t(13)}) {
    EXPECT_EQ(tree.findByFileId(id), nullptr) << id;
  }
  EXPECT_EQ(tree.root()->GetChild(), a);
  EXPECT_EQ(a->GetSibling(), c);
  // Six classes with the root, less B, B1 and B11, leaves the root, A and C.
  EXPECT_EQ(tree.count(), 3u);
  // The name is free again.
  EXPECT_NE(add(u"B", u"A"), nullptr);
}

TEST_F(ClassTreeTest, RemovalRefusals) {
  EXPECT_FALSE(tree.removeClass(tree.root()));
  EXPECT_FALSE(tree.removeClass(nullptr));
  ArxClassHierarchy other;
  const KcRxClass* foreign =
      other.registerClass(u"X", u"KcRxObject", nullptr, nullptr, 500, 201, 0xBFF, nullptr, false, true, -2);
  // X belongs to the other tree, and this one holds no class of that name.
  EXPECT_FALSE(tree.removeClass(foreign));
  EXPECT_EQ(tree.count(), 1u);
}

TEST_F(ClassTreeTest, RemovingTheSecondHolderOfAFileIdKeepsTheFirstFindable) {
  KcRxClass* a = add(u"A", u"KcRxObject", 40);
  KcRxClass* b = add(u"B", u"KcRxObject", 40);
  // Removing B must not clear the entry for 40 by number alone, because that entry belongs to A.
  ASSERT_TRUE(tree.removeClass(b));
  EXPECT_EQ(tree.findByFileId(40), a);
}

TEST_F(ClassTreeTest, RemovalFindsACopiedDescriptorByName) {
  KcRxClass* a = add(u"A", u"KcRxObject");
  // The copy has another address than the registered descriptor, so removal has to match by name
  // and not by pointer.
  const KcRxClass copy(*a);
  EXPECT_TRUE(tree.removeClass(&copy));
  EXPECT_EQ(tree.findByName(u"A"), nullptr);
}

TEST_F(ClassTreeTest, ProtocolExtensions) {
  KcRxClass* a = add(u"A", u"KcRxObject");
  KcRxClass* b = add(u"B", u"A");
  KcRxClass* protocol = add(u"P", u"KcRxObject");
  // The extension objects live on the stack, so the tree must not delete them. The delX call on A
  // takes the remaining one out before they go out of scope.
  KcRxObject first;
  KcRxObject second;

  EXPECT_EQ(b->queryX(protocol), nullptr);
  EXPECT_EQ(a->addX(protocol, &first), &first);
  // The return value is the extension in force, not the one passed in, so a caller can tell that
  // its object was not taken.
  EXPECT_EQ(a->addX(protocol, &second), &first);  // the first stays
  EXPECT_EQ(b->queryX(protocol), &first);         // found on the parent
  // Unlike queryX, delX does not climb to the parent: B has no extension of its own, so A's stays
  // in place.
  EXPECT_EQ(b->delX(protocol), nullptr);
  EXPECT_EQ(a->delX(protocol), &first);
  EXPECT_EQ(b->queryX(protocol), nullptr);
}

}  // namespace
