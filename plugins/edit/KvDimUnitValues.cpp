// The Primary units page's prefix and suffix, precision rows, separators and zero bits.
#include "plugins/edit/KvDimUnitValues.h"

#include "base/KvTextHelpers.h"

#include <cmath>

namespace KvDimUnitValues {
namespace {

// "0", then a point and one to eight zeros, each with `head` before and `tail` after.
std::vector<CString> DecimalRows(PCXSTR head, PCXSTR tail) {
  std::vector<CString> rows;
  CString digits = u"0";
  for (int places = 0; places <= 8; ++places) {
    rows.push_back(CString(head) + digits + tail);
    // The first step adds the point together with a zero, later ones a zero only: "0", "0.0",
    // "0.00" and so on. The row index therefore equals the number of decimal places, up to 8.
    digits += places == 0 ? u".0" : u"0";
  }
  return rows;
}

// Gives eight rows, the whole number first. With the feet head and the inch tail of unit 4 the
// second row reads 0'-0 1/2".
std::vector<CString> FractionRows(PCXSTR head, PCXSTR tail) {
  std::vector<CString> rows = {CString(head) + u"0" + tail};
  for (PCXSTR fraction : {u" 1/2", u" 1/8", u" 1/16", u" 1/32", u" 1/64", u" 1/128", u" 1/256"}) {
    rows.push_back(CString(head) + u"0" + fraction + tail);
  }
  return rows;
}

}  // namespace

// "R<>mm" splits into "R" and "mm"; the 2 skips the mark itself. Text without a mark is all
// prefix, which matches how JoinDimpost writes a prefix alone.
PostParts SplitDimpost(const CString& dimpost) {
  const int mark = dimpost.Find(u"<>");
  if (mark < 0) {
    return {dimpost, CString()};
  }
  return {dimpost.Left(mark), dimpost.Mid(mark + 2)};
}

// The mark is written only when a suffix needs it. An empty prefix with the suffix "mm" gives
// "<>mm", which splits back into the same two parts.
CString JoinDimpost(const CString& prefix, const CString& suffix) {
  return suffix.IsEmpty() ? prefix : KvT::Format(u"%s<>%s", prefix.GetString(), suffix.GetString());
}

std::vector<CString> LinearPrecisionRows(std::int32_t dimlunit) {
  switch (dimlunit) {
    case 1:
      return DecimalRows(u"", u"E+1");
    case 3:
      return DecimalRows(u"0'-", u"\"");
    case 4:
      return FractionRows(u"0'-", u"\"");
    case 5:
      return FractionRows(u"", u"");
    default:
      return DecimalRows(u"", u"");
  }
}

std::vector<CString> AngularPrecisionRows(std::int32_t dimaunit) {
  switch (dimaunit) {
    case 1:
      // Degrees, minutes and seconds do not grow by one zero at a time, so these nine rows are
      // spelled out.
      return {u"0d",         u"0d0'",        u"0d00'",        u"0d00' 0",      u"0d00' 00",
              u"0d00' 00.0", u"0d00' 00.00", u"0d00' 00.000", u"0d00' 00.0000"};
    case 2:
      return DecimalRows(u"", u"g");
    case 3:
      return DecimalRows(u"", u"r");
    default:
      return DecimalRows(u"", u"");
  }
}

// A negative DIMADEC means that the angles follow the linear precision, so the row shown is
// DIMDEC's.
int AngularPrecisionRow(std::int32_t dimadec, std::int32_t dimdec) { return dimadec < 0 ? dimdec : dimadec; }

// Choosing the row that equals DIMDEC stores -1: row 2 with DIMDEC 2 gives -1, which
// AngularPrecisionRow shows as 2 again. From then on the angular precision moves with DIMDEC.
std::int32_t DimadecForRow(int row, std::int32_t dimdec) { return row == dimdec ? -1 : row; }

// Every character other than comma and point falls into row 2. SeparatorOfRow turns that row into
// 0, so the character itself cannot be had back from the row.
int SeparatorRow(XCHAR dimdsep) {
  if (dimdsep == u',') {
    return 0;
  }
  return dimdsep == u'.' ? 1 : 2;
}

XCHAR SeparatorOfRow(int row) {
  if (row == 0) {
    return u',';
  }
  return row == 1 ? u'.' : XCHAR(0);
}

// The sign carries the layout-only flag and the magnitude the factor, so a value that is already
// negative is not flipped back.
double ScaleFactorValue(double value, bool layoutOnly) { return layoutOnly ? -std::fabs(value) : std::fabs(value); }

// Only the given bit changes: taking 4 out of 12 leaves 8, and adding 4 to 8 gives 12. Setting a
// bit that is already on changes nothing.
std::int32_t WithBit(std::int32_t value, std::int32_t bit, bool on) { return on ? (value | bit) : (value & ~bit); }

}  // namespace KvDimUnitValues
