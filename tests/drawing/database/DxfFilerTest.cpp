// The DXF filer interface: each writeItem overload reaches the operation for its value type, and
// the positioning operations answer their defaults until a filer overrides them.
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDxfFiler.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dxftest {

//! Records which operation each call reached.
class RecordingDxfFiler : public KcDbDxfFiler {
 public:
  // Names in the order the calls arrive. All the logging overrides share this one list, so a test
  // can check both which operation ran and when.
  std::vector<std::string> calls;

  // The status is a constant and the setter below discards its argument, so nothing a test writes
  // can put this filer into a failed state.
  Kcad::ErrorStatus filerStatus() const override { return Kcad::eOk; }
  std::int32_t filerType() const override { return 0; }
  void setFilerStatus(Kcad::ErrorStatus) override {}
  void resetFilerStatus() override {}
  std::int32_t dwgVersion() const override { return 0; }
  Kcad::ErrorStatus writeObjectId(std::int16_t, const KcDbObjectId&) override { return log("id"); }
  Kcad::ErrorStatus writeChar(std::int16_t, XCHAR) override { return log("char"); }
  Kcad::ErrorStatus writeString(std::int16_t, const XCHAR*) override { return log("string"); }
  Kcad::ErrorStatus writeBChunk(std::int16_t, const vds_binary&) override { return log("chunk"); }
  Kcad::ErrorStatus writeKcDbHandle(std::int16_t, const KcDbHandle&) override { return log("handle"); }
  Kcad::ErrorStatus writeInt32(std::int16_t, std::int32_t) override { return log("int32"); }
  Kcad::ErrorStatus writeInt16(std::int16_t, std::int16_t) override { return log("int16"); }
  Kcad::ErrorStatus writeUInt32(std::int16_t, std::uint32_t) override { return log("uint32"); }
  Kcad::ErrorStatus writeUInt16(std::int16_t, std::uint16_t) override { return log("uint16"); }
  Kcad::ErrorStatus writeUInt8(std::int16_t, std::uint8_t) override { return log("uint8"); }
  Kcad::ErrorStatus writeBool(std::int16_t, bool) override { return log("bool"); }
  // No call in the tests below should land here: a plain double passed to writeItem is expected as
  // "double", so an "angle" entry would reveal a misrouted overload.
  Kcad::ErrorStatus writeAngle(std::int16_t, double, int) override { return log("angle"); }
  Kcad::ErrorStatus writeDouble(std::int16_t, double, int) override { return log("double"); }
  Kcad::ErrorStatus writePoint2d(std::int16_t, const KcGePoint2d&, int) override { return log("point2d"); }
  Kcad::ErrorStatus writePoint3d(std::int16_t, const KcGePoint3d&, int) override { return log("point3d"); }
  Kcad::ErrorStatus writeVector2d(std::int16_t, const KcGeVector2d&, int) override { return log("vector2d"); }
  Kcad::ErrorStatus writeVector3d(std::int16_t, const KcGeVector3d&, int) override { return log("vector3d"); }
  Kcad::ErrorStatus writeScale3d(std::int16_t, const KcGeScale3d&, int) override { return log("scale3d"); }
  Kcad::ErrorStatus writeXDataStart() override { return log("xdata"); }
  Kcad::ErrorStatus readResBuf(resbuf*) override { return log("read"); }
  Kcad::ErrorStatus writeResBuf(const resbuf&) override { return log("resbuf"); }
  Kcad::ErrorStatus writeEmbeddedObjectEnd() override { return log("embeddedEnd"); }
  bool includesDefaultValues() const override { return false; }
  Kcad::ErrorStatus writeSubclassData(const XCHAR*) override { return log("subclass"); }

 private:
  // Returns eOk so that an override can record its name and answer success in a single expression.
  Kcad::ErrorStatus log(const char* what) {
    calls.emplace_back(what);
    return Kcad::eOk;
  }
};

}  // namespace dxftest

// The group code plays no part in the choice: 90, 70, 10 and 11 are each used with two value
// types, and only the C++ type of the argument separates the calls.
TEST(DxfFilerTest, OverloadsReachTheOperationOfTheirType) {
  dxftest::RecordingDxfFiler filer;
  // An empty chunk is enough, because the recorder ignores the values it is handed and notes only
  // the operation.
  const vds_binary chunk{0, nullptr};
  resbuf item{};
  filer.writeItem(330, KcDbObjectId::kNull);
  // The cast keeps the argument a character type, distinct from the 16-bit integers that have
  // overloads of their own.
  filer.writeItem(1, XCHAR(u'x'));
  // The literal decays to a character pointer. A pointer also converts to bool, so this entry
  // would read "bool" if the string overload were missing.
  filer.writeItem(1, u"text");
  filer.writeItem(310, chunk);
  filer.writeItem(5, KcDbHandle(0x1F, 0));
  filer.writeItem(90, std::int32_t(1));
  filer.writeItem(70, std::int16_t(1));
  filer.writeItem(90, std::uint32_t(1));
  filer.writeItem(70, std::uint16_t(1));
  filer.writeItem(280, std::uint8_t(1));
  filer.writeItem(290, true);
  // The value with a trailing int must arrive as "double", the twelfth entry.
  filer.writeItem(40, 1.5, 6);
  filer.writeItem(10, KcGePoint2d(), 6);
  filer.writeItem(10, KcGePoint3d(), 6);
  filer.writeItem(11, KcGeVector2d(), 6);
  filer.writeItem(11, KcGeVector3d(), 6);
  filer.writeItem(41, KcGeScale3d(), 6);
  // Reading shares the log with writing, so "read" must come eighteenth, just before the "resbuf"
  // of the last write.
  filer.readItem(&item);
  filer.writeItem(item);
  const std::vector<std::string> expected = {"id",       "char",     "string",  "chunk", "handle", "int32",   "int16",
                                             "uint32",   "uint16",   "uint8",   "bool",  "double", "point2d", "point3d",
                                             "vector2d", "vector3d", "scale3d", "read",  "resbuf"};
  // Comparing whole lists catches a missing, repeated or reordered call as well as a wrong target.
  EXPECT_EQ(filer.calls, expected);

  // The recorder overrides none of the operations from here on, so these answers come from the
  // base class.
  EXPECT_FALSE(filer.atEOF());
  EXPECT_FALSE(filer.atSubclassData(u"KcDbEntity"));
  EXPECT_FALSE(filer.atExtendedData());
  EXPECT_FALSE(filer.atEndOfObject());
  EXPECT_FALSE(filer.atEmbeddedObjectStart());
  EXPECT_EQ(filer.pushBackItem(), Kcad::eNotProvidedByBase);
  // Only the start of an embedded object falls to the base; the recorder does override the
  // matching end operation.
  EXPECT_EQ(filer.writeEmbeddedObjectStart(), Kcad::eNotProvidedByBase);
}

TEST(DxfFilerTest, CastRefusesOtherFilers) {
  ArxBuiltInClasses::registerAll();
  // The start-up table leaves the DXF filer out; plug-ins that use it register it.
  KcDbDxfFiler::rxInit(nullptr, 0, nullptr);
  // A filer of another class, so the cast has a real object to refuse and not just a null pointer.
  KcDbDwgFiler record;
  EXPECT_EQ(KcDbDxfFiler::cast(&record), nullptr);
  EXPECT_EQ(KcDbDxfFiler::cast(nullptr), nullptr);
  dxftest::RecordingDxfFiler filer;
  // The recorder declares no runtime class of its own, so it is recognised through its base, and
  // the cast must hand back the same object.
  EXPECT_EQ(KcDbDxfFiler::cast(&filer), &filer);
}
