// Test double: strict formatting for the lifetime of a scope.
#include "afx/test/FormatStrict.h"

namespace afx::test {

FormatStrict::FormatStrict() : m_previous(AfxSetFormatStrict(true)) {}

FormatStrict::~FormatStrict() { AfxSetFormatStrict(m_previous); }

}  // namespace afx::test
