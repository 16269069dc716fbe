// The bridge's string holders: texts between program texts and kit strings, and the name an open
// program table record lends out.
#include "dwgbridge/KvReadOpt.h"

#include "drawing/database/KcDbLayerTableRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(BridgeStrings, NamesAndTextsCrossUnchanged) {
  const XCHAR* const texts[] = {u"Walls", u"墙体-外", u""};
  for (const XCHAR* text : texts) {
    KcDbLayerTableRecord record;
    record.setName(text);
    const KvGetString name(record);
    EXPECT_EQ(name.odString(), OdString(text));
    const KvString fromKit(name.odString());
    EXPECT_EQ(fromKit.text(), CString(text));
    EXPECT_EQ(KvString(text).odString(), OdString(text));
  }
  KvGetString unfilled;
  EXPECT_TRUE(unfilled.odString().isEmpty());
  EXPECT_TRUE(KvString(static_cast<const XCHAR*>(nullptr)).text().IsEmpty());
}

}  // namespace
