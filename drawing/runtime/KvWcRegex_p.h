// A compiled regular expression over UTF-16 text, with the engine limits of Kv::kcutWcMatchEx: built
// once and matched against many texts (the selection filters test every candidate entity).
#pragma once

#include <optional>
#include <regex>
#include <string_view>

namespace Kv {

class KvWcRegex {
 public:
  //! An ECMAScript expression; one that does not parse or passes the caps never matches.
  KvWcRegex(std::u16string_view pattern, bool ignoreCase);

  bool IsValid() const { return m_expression.has_value(); }
  //! Whether the whole text matches.
  bool MatchWhole(std::u16string_view text) const;
  //! Whether the expression matches anywhere in the text.
  bool MatchAnywhere(std::u16string_view text) const;

 private:
  std::optional<std::wregex> m_expression;
};

}  // namespace Kv
