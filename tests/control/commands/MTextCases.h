// Multi-line text contents with what the editor shows after loading them and what it writes back:
// one table for the in-memory rich text and the real rich-edit control.
#pragma once

#include "afx/core/afxstr.h"

#include <vector>

namespace kvtest {

struct MTextCase {
  const char* name;
  const XCHAR* contents;
  //! The text shown, "?" for each character beyond ASCII.
  const char* shown;
  //! The content written back; null: the content itself.
  const XCHAR* written;
  //! The base height written back.
  double base = 2.5;
};

//! Loaded from an entity of height 2.5 coloured by layer, written back with the style font "Tahoma".
inline const std::vector<MTextCase>& MTextCases() {
  static const std::vector<MTextCase> cases = {
      {"doubled backslash", u"AB\\\\CD", "AB\\\\CD", nullptr},
      {"paragraph", u"One\\PTwo", "One\rTwo", nullptr},
      {"height group; the first character sets the base", u"{\\H2x;Big}Small", "BigSmall", u"Big{\\H0.5x;Small}", 5.0},
      {"colour index", u"\\C1;Red", "Red", u"{\\C1;Red}"},
      {"font with bold and character set", u"{\\fArial|b1|c134;Bold}Plain", "BoldPlain",
       u"{\\fArial|b1|i0|c134|p0;Bold}Plain"},
      {"unicode code, encodable", u"\\U+4E2D", "?", u"\u4E2D"},
      {"unicode code, not encodable here", u"\\U+0E01", "?", nullptr},
      {"unicode code too short", u"\\U+12", "\\U+12", nullptr},
      {"unicode code not hexadecimal", u"\\U+12G4", "\\U+12G4", nullptr},
      {"unknown code", u"\\KX", "\\KX", u"\\\\KX"},
      {"stacking code typed as text", u"\\S1^2;", "\\S1^2;", nullptr},
      {"non-breaking space", u"A\\~B", "A B", u"A B"},
      {"escaped braces", u"\\{x\\}", "{x}", nullptr},
      {"underline on and off", u"A\\LB\\lC", "ABC", nullptr},
      {"paragraph indents", u"\\pi1,l2;Text", "Text", nullptr},
      {"paragraph indents and tabs", u"\\pi-0.5,l1.5,t2,4.25;T", "T", nullptr},
      {"multibyte code", u"\\M+182A0", "?", u"\u3042"},
      {"multibyte code of a character set it does not allow", u"{\\fX|c134;\\M+182A0}", "\\M+182A0",
       u"{\\fX|b0|i0|c134|p0;\\M+182A0}"},
      {"bold in the style's own face", u"{\\fTahoma|b1;B}x", "Bx", u"{\\fTahoma|b1|i0|c0|p0;B}x"},
      {"lone backslash at the end", u"A\\", "A\\", u"A\\\\"},
  };
  return cases;
}

}  // namespace kvtest
