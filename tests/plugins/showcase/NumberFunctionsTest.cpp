// The numbered-region functions through the registry over number texts made by hand: the number at
// a point (under the pick box, or the nearest box centre within 4 units), region fills made once and
// then recoloured (none for an outline of fewer than three points), labels of one or all numbers of a
// layer, and the outlines of a layer in increasing number; bad packed items answer false and change
// nothing.
#include "tests/plugins/showcase/NumberTextKit.h"
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"

#include "afx/test/DebugCapture.h"
#include "afx/test/MessageBoxScript.h"

#if defined(_WIN32)
#  include "plugins/showcase/win/CInBhDialog.h"

#  include "afx/test/win/ModalScript.h"
#endif

#include <cmath>
#include <functional>

namespace {

class NumberFunctionsTest : public ShowcaseFixture {
 protected:
  KcDbObjectId AddNumber(std::int32_t number, const KcGePoint3d& at, const XCHAR* layer = u"0") {
    return AddNumberWithOutline(number, at, kvtest::TriangleAbout(at), layer);
  }
  KcDbObjectId AddNumberWithOutline(std::int32_t number, const KcGePoint3d& at, const std::vector<KcGePoint3d>& outline,
                                    const XCHAR* layer = u"0") {
    if (CString(layer) != u"0") {
      KvxDbgUtils::addLayer(layer, KcDbObjectId(), nullptr);
    }
    const KcDbObjectId id = Add(kvtest::NewNumberText(number, at, outline));
    KcDbObjectPointer<KcDbEntity> text(id, KcDb::kForWrite);
    EXPECT_EQ(text->setLayer(layer), Kcad::eOk);
    return id;
  }
  static bool CallPacked(const XCHAR* name, const XCHAR* packed, KvResbuf& result) {
    KvResbuf arguments;
    arguments.AddString(packed);
    return Call(name, arguments, result);
  }
  static bool CallPacked(const XCHAR* name, const XCHAR* packed) {
    KvResbuf result;
    const bool answer = CallPacked(name, packed, result);
    EXPECT_EQ(result.GetCount(), 0);
    return answer;
  }
  static int NumberAt(const XCHAR* name, const XCHAR* packed) {
    KvResbuf result;
    if (!CallPacked(name, packed, result)) {
      return -1;
    }
    EXPECT_EQ(result.GetCount(), 1);
    return result.AtLong(0);
  }
  //! The centre of the text's box (what the nearness of GetNumber2 is measured from).
  static KcGePoint3d BoxCentre(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbText> text(id, KcDb::kForRead);
    KcDbExtents box;
    EXPECT_EQ(text->getGeomExtents(box), Kcad::eOk);
    return box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5;
  }
  //! CreateNumber's answer while the script plays the picks.
  bool CreateNumber(const std::function<void(KvScriptedInput&)>& picks) {
    KvScriptedInput input(Doc());
    picks(input);
    input.Install();
    KvResbuf none;
    KvResbuf result;
    const bool answer = Call(u"CreateNumber", none, result);
    input.Uninstall();
    EXPECT_EQ(result.GetCount(), 0);
    return answer;
  }
  static void FourCorners(KvScriptedInput& s) {
    s.Type(u"100,100").Type(u"120,100").Type(u"120,130").Type(u"100,130").Esc();
  }
  bool HasLayer(const XCHAR* name) const {
    KcDbSymbolTablePointer<KcDbLayerTable> layers(&Db(), KcDb::kForRead);
    return layers->has(name);
  }
};

TEST_F(NumberFunctionsTest, TwoPicksOrACancelledNumberWriteNothing) {
  AddNumber(3, {300, 200, 0});
  const std::size_t before = Entities().size();
  EXPECT_FALSE(CreateNumber([](KvScriptedInput& s) { s.Type(u"0,0").Type(u"10,0").Esc(); })) << "two points";
#if defined(_WIN32)
  afx::test::ModalScript dialogs;
  dialogs.expect(CInBhDialog::kTemplate, [](CDialog& dlg) { afx::test::ModalScript::click(dlg, IDCANCEL); });
  EXPECT_FALSE(CreateNumber(FourCorners));
  EXPECT_EQ(dialogs.seen(), (std::vector<UINT>{CInBhDialog::kTemplate})) << "the two points asked for no number";
#else
  EXPECT_FALSE(CreateNumber(FourCorners)) << "no dialogs natively: as cancelled";
#endif
  EXPECT_EQ(Entities().size(), before);
}

#if defined(_WIN32)
TEST_F(NumberFunctionsTest, TheDialogProposesTheNextNumberAndRefusesAUsedOne) {
  AddNumber(3, {300, 200, 0});
  AddNumber(7, {350, 200, 0});
  afx::test::ModalScript dialogs;
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"图上已经该编号", MB_OK, IDOK);
  dialogs.expect(CInBhDialog::kTemplate, [](CDialog& dlg) {
    CString proposal;
    dlg.GetDlgItemText(CInBhDialog::kNumberEdit, proposal);
    EXPECT_EQ(proposal, CString(u"8"));
    afx::test::ModalScript::setText(dlg, CInBhDialog::kNumberEdit, u"7");
    afx::test::ModalScript::click(dlg, IDOK);
    EXPECT_TRUE(dlg.IsWindowHandle()) << "a used number keeps the dialog open";
    afx::test::ModalScript::setText(dlg, CInBhDialog::kNumberEdit, u"12");
    afx::test::ModalScript::click(dlg, IDOK);
  });
  ASSERT_TRUE(CreateNumber(FourCorners));
  EXPECT_EQ(boxes.pending(), 0u);
  const std::vector<KcDbObjectId> texts = EntitiesOf<KcDbText>();
  ASSERT_EQ(texts.size(), 3u);
  KcDbObjectId made;
  for (const KcDbObjectId& id : texts) {
    KcDbObjectPointer<KcDbText> text(id, KcDb::kForRead);
    if (CString(text->_textString()) == u"12") {
      made = id;
    }
  }
  ASSERT_FALSE(made.isNull());
  {
    KcDbObjectPointer<KcDbText> text(made, KcDb::kForRead);
    EXPECT_DOUBLE_EQ(text->height(), 0.8);
    EXPECT_TRUE(kvtest::samePoint(text->alignmentPoint(), {110, 115, 0}));
    KcDbObjectPointer<KcDbLayerTableRecord> layer(text->layerId(), KcDb::kForRead);
    const XCHAR* name = nullptr;
    ASSERT_EQ(layer->getName(name), Kcad::eOk);
    EXPECT_EQ(CString(name), CString(u"BhLayer"));
  }
  EXPECT_EQ(NumberAt(u"GetNumber", u"110,115"), 12);
  KvResbuf arguments;
  arguments.AddString(u"BhLayer");
  KvResbuf outline;
  ASSERT_TRUE(Call(u"GetCoordInfo", arguments, outline));
  const std::vector<double> expected = {12, 4, 100, 100, 120, 100, 120, 130, 100, 130};
  ASSERT_EQ(outline.GetCount(), static_cast<int>(expected.size()));
  for (int i = 2; i < outline.GetCount(); ++i) {
    EXPECT_DOUBLE_EQ(outline.AtDouble(i), expected[static_cast<std::size_t>(i)]) << i;
  }
}
#endif

TEST_F(NumberFunctionsTest, TheNumberAtAPointIsFoundUnderThePickBoxOrWithinFourUnits) {
  const KcDbObjectId five = AddNumber(5, {100, 100, 0});
  AddNumber(6, {200, 100, 0});
  Add(new KcDbText(KcGePoint3d(300, 100, 0), u"9", KcDbObjectId(), 0.8, 0.0));  // no number data
  EXPECT_EQ(NumberAt(u"GetNumber", u"100,100"), 5);
  EXPECT_EQ(NumberAt(u"GetNumber", u"(200, 100)"), 6);
  EXPECT_EQ(NumberAt(u"GetNumber", u"300,100"), -1) << "a plain text";
  EXPECT_EQ(NumberAt(u"GetNumber", u"150,150"), -1);

  const KcGePoint3d c = BoxCentre(five);
  CString within;
  within.Format(u"%.6f,%.6f", c.x + 3.9, c.y);
  CString beyond;
  beyond.Format(u"%.6f,%.6f", c.x, c.y - 4.1);
  EXPECT_EQ(NumberAt(u"GetNumber2", within.GetString()), 5);
  EXPECT_EQ(NumberAt(u"GetNumber2", beyond.GetString()), -1);
  for (const XCHAR* packed : {u"", u"100", u"x,100"}) {
    EXPECT_EQ(NumberAt(u"GetNumber", packed), -1);
    EXPECT_EQ(NumberAt(u"GetNumber2", packed), -1);
  }
}

TEST_F(NumberFunctionsTest, ARegionIsFilledOnceAndThenRecoloured) {
  AddNumber(3, {100, 100, 0});
  AddNumberWithOutline(4, {200, 100, 0}, {{195, 95, 0}, {205, 95, 0}});
  ASSERT_TRUE(CallPacked(u"ModifyColor", u"3,255,0,0"));
  std::vector<KcDbObjectId> fills = EntitiesOf<KcDbHatch>();
  ASSERT_EQ(fills.size(), 1u);
  {
    KcDbObjectPointer<KcDbHatch> fill(fills[0], KcDb::kForRead);
    EXPECT_EQ(CString(fill->patternName()), CString(u"SOLID"));
    EXPECT_EQ(fill->color().red(), 255);
    EXPECT_EQ(fill->color().green(), 0);
    EXPECT_EQ(fill->numLoops(), 1);
    KcDbExtents box;
    ASSERT_EQ(fill->getGeomExtents(box), Kcad::eOk);
    EXPECT_NEAR(box.minPoint().x, 95, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 105, 1e-9);
    KcDbObjectPointer<KcDbLayerTableRecord> layer(fill->layerId(), KcDb::kForRead);
    const XCHAR* name = nullptr;
    ASSERT_EQ(layer->getName(name), Kcad::eOk);
    EXPECT_EQ(CString(name), CString(u"FillBlock"));
  }
  ASSERT_TRUE(CallPacked(u"ModifyColor", u"(3, 0, 128, 0)"));
  fills = EntitiesOf<KcDbHatch>();
  ASSERT_EQ(fills.size(), 1u) << "recoloured, not made again";
  {
    KcDbObjectPointer<KcDbHatch> fill(fills[0], KcDb::kForRead);
    EXPECT_EQ(fill->color().red(), 0);
    EXPECT_EQ(fill->color().green(), 128);
  }
  // Two outline points make no fill; the fill layer is there all the same.
  EXPECT_TRUE(CallPacked(u"ModifyColor", u"4,1,2,3"));
  EXPECT_EQ(EntitiesOf<KcDbHatch>().size(), 1u);
  EXPECT_TRUE(HasLayer(u"FillBlock"));
  EXPECT_FALSE(CallPacked(u"ModifyColor", u"8,1,2,3")) << "no such number";
  EXPECT_FALSE(CallPacked(u"ModifyColor", u"3,1,2")) << "a colour part missing";
  EXPECT_FALSE(CallPacked(u"ModifyColor", u"3,1,2,300"));
}

TEST_F(NumberFunctionsTest, LayerWideCallsFillAndLabelOnlyThatLayer) {
  const KcDbObjectId five = AddNumber(5, {100, 100, 0}, u"Rooms");
  const KcDbObjectId two = AddNumber(2, {200, 100, 0}, u"Rooms");
  const KcDbObjectId other = AddNumber(7, {300, 100, 0});
  ASSERT_TRUE(CallPacked(u"BModifyColor", u"\"Rooms\",0,0,255"));
  EXPECT_EQ(EntitiesOf<KcDbHatch>().size(), 2u);
  ASSERT_TRUE(CallPacked(u"BDimNumber", u"\"Rooms\",\"A\",10,20,30,100"));
  auto labelOf = [](const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbText> text(id, KcDb::kForRead);
    const CString label(text->_textString());
    EXPECT_DOUBLE_EQ(text->height(), label == u"7" ? 0.8 : 0.5) << label.ToUtf8().GetString();
    return label;
  };
  EXPECT_EQ(labelOf(five), CString(u"A-105"));
  EXPECT_EQ(labelOf(two), CString(u"A-102"));
  EXPECT_EQ(labelOf(other), CString(u"7")) << "another layer";
  EXPECT_EQ(NumberAt(u"GetNumber", u"100,100"), 5) << "the number stays";
  ASSERT_TRUE(CallPacked(u"DimNumber", u"7,\"Seven\",1,2,3"));
  EXPECT_EQ(labelOf(other), CString(u"Seven"));
  {
    KcDbObjectPointer<KcDbText> text(other, KcDb::kForRead);
    EXPECT_EQ(text->color().blue(), 3);
  }
  EXPECT_FALSE(CallPacked(u"DimNumber", u"8,\"x\",1,2,3"));
  EXPECT_TRUE(CallPacked(u"BModifyColor", u"\"Empty\",1,2,3")) << "a missing layer is added";
  EXPECT_TRUE(HasLayer(u"Empty"));
  EXPECT_FALSE(CallPacked(u"BDimNumber", u"\"Rooms\",\"A\",10,20,30")) << "no offset";
}

TEST_F(NumberFunctionsTest, OutlinesOfALayerComeInIncreasingNumber) {
  AddNumberWithOutline(2, {200, 100, 0}, {{190, 90, 0}, {210, 90, 0}, {200, 110, 0}, {195, 105, 0}}, u"Rooms");
  AddNumberWithOutline(1, {100, 100, 0}, {{90, 90, 0}, {110, 90, 0}, {100, 110.5, 0}}, u"Rooms");
  AddNumber(3, {300, 100, 0});
  KvResbuf arguments;
  arguments.AddString(u"Rooms");
  KvResbuf result;
  afx::test::DebugCapture capture;
  ASSERT_TRUE(Call(u"GetCoordInfo", arguments, result));
  const std::vector<double> expected = {1, 3, 90, 90, 110, 90, 100, 110.5, 2, 4, 190, 90, 210, 90, 200, 110, 195, 105};
  ASSERT_EQ(result.GetCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < result.GetCount(); ++i) {
    const double value = result.ItemDataType(i) == 1071 ? result.AtLong(i) : result.AtDouble(i);
    EXPECT_DOUBLE_EQ(value, expected[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(result.ItemDataType(0), 1071);
  EXPECT_EQ(result.ItemDataType(2), 1040);
  EXPECT_TRUE(capture.contains(u"CoordData:1;90.000000,90.000000;110.000000,90.000000;100.000000,110.500000;"));
  KvResbuf missing;
  missing.AddString(u"NoSuchLayer");
  KvResbuf none;
  ASSERT_TRUE(Call(u"GetCoordInfo", missing, none));
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_TRUE(HasLayer(u"NoSuchLayer"));
}

}  // namespace
