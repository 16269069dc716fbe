// The outline fonts through fontconfig and FreeType: a request becomes a fontconfig pattern (the
// family, "sans-serif" for the substitute face, weight and slant), whose sorted matches form the
// chain; a character comes from the first match whose character set holds it, its outline read
// unscaled and unhinted in font units. A face that lacks the bold or italic asked for is emboldened or
// slanted.
#include "fonts/KvOutlineSource_p.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ while Clang answers through __has_feature. The Clang test is
// nested because a compiler without __has_feature could not parse the call in one joined
// condition.
#  define KV_FONTS_LSAN 1
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define KV_FONTS_LSAN 1
#  endif
#endif
#ifndef KV_FONTS_LSAN
#  define KV_FONTS_LSAN 0
#endif
#if KV_FONTS_LSAN
#  include <sanitizer/lsan_interface.h>
#endif

namespace {

//! Fontconfig's configuration, read once for the process. Its parser loses a few blocks of the
//! configuration files it reads; they are no leak of ours, so the leak checker is not shown them.
bool ConfigReady() {
  // The static keeps a failure as well as a success, so FcInit is not tried again after it fails.
  static const bool ready = [] {
#if KV_FONTS_LSAN
    // Disabling and enabling must stay paired on this thread, so nothing may return between them.
    __lsan_disable();
#endif
    const bool ok = FcInit() == FcTrue;
#if KV_FONTS_LSAN
    __lsan_enable();
#endif
    return ok;
  }();
  return ready;
}

//! Stroke added on each side of an emboldened outline, in ems.
constexpr double kEmboldenShare = 1.0 / 48.0;
//! Slant of a synthesised italic (x moves by this share of y).
constexpr double kSlant = 0.2;

FT_Library Library() {
  // The handle is not released here, so faces closed during static destruction at exit still have
  // a live library under them.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // The pre-increment consumes the low surrogate. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600, which the last branch writes as F0 9F 98 80.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

//! Collects a decomposed outline as contours of cubic pieces, in ems.
struct Collector {
  std::vector<KvOutlineContour>* out;
  double perUnit;
  // End of the last piece added, and so the start of the next; Cubic moves it after storing its
  // points.
  KvOutlinePoint at;

  KvOutlinePoint Point(const FT_Vector* v) const { return {v->x * perUnit, v->y * perUnit}; }
  void Cubic(const KvOutlinePoint& c1, const KvOutlinePoint& c2, const KvOutlinePoint& end) {
    out->back().push_back(c1);
    out->back().push_back(c2);
    out->back().push_back(end);
    at = end;
  }
  // Adds the closing line when the contour does not end on its start. Exact comparison works
  // because equal font units convert to equal doubles. The start is copied, as Line grows the same
  // vector and could leave a reference dangling.
  void Close() {
    if (!out->empty() && out->back().size() > 1) {
      const KvOutlinePoint start = out->back().front();
      if (at.x != start.x || at.y != start.y) {
        Line(start);
      }
    }
  }
  // A line becomes a cubic with its control points at one and two thirds: from x 0 to 0.3 they lie
  // at 0.1 and 0.2.
  void Line(const KvOutlinePoint& p) {
    Cubic({at.x + (p.x - at.x) / 3.0, at.y + (p.y - at.y) / 3.0},
          {at.x + (p.x - at.x) * 2.0 / 3.0, at.y + (p.y - at.y) * 2.0 / 3.0}, p);
  }

  // FreeType calls these four with the Collector as user data, and a nonzero return would stop the
  // decomposition. A new contour first closes the one before it.
  static int MoveTo(const FT_Vector* to, void* user) {
    auto* self = static_cast<Collector*>(user);
    self->Close();
    self->at = self->Point(to);
    self->out->push_back(KvOutlineContour{self->at});
    return 0;
  }
  static int LineTo(const FT_Vector* to, void* user) {
    auto* self = static_cast<Collector*>(user);
    self->Line(self->Point(to));
    return 0;
  }
  static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* self = static_cast<Collector*>(user);
    // Raising a quadratic to a cubic puts each control point two thirds of the way from an end to
    // q. From (0, 0) by q (0.3, 0.6) to (0.6, 0) they are (0.2, 0.4) and (0.4, 0.4).
    const KvOutlinePoint q = self->Point(control), end = self->Point(to), a = self->at;
    self->Cubic({a.x + (q.x - a.x) * 2.0 / 3.0, a.y + (q.y - a.y) * 2.0 / 3.0},
                {end.x + (q.x - end.x) * 2.0 / 3.0, end.y + (q.y - end.y) * 2.0 / 3.0}, end);
    return 0;
  }
  static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* self = static_cast<Collector*>(user);
    self->Cubic(self->Point(c1), self->Point(c2), self->Point(to));
    return 0;
  }
};

//! One match of the chain, its face opened when a character first needs it.
struct Match {
  std::string file;
  int index = 0;
  FcCharSet* chars = nullptr;  // owned by the font set
  bool embolden = false;
  bool slant = false;
  FT_Face face = nullptr;
  // Set before the first attempt, so a file that cannot be used is not opened again for every
  // character.
  bool tried = false;

  // The match owns its face, so it is held by pointer and not copied: two copies would close one
  // face twice.
  ~Match() {
    if (face) {
      FT_Done_Face(face);
    }
  }
  bool Open() {
    if (!tried) {
      tried = true;
      if (!Library() || FT_New_Face(Library(), file.c_str(), index, &face) != 0) {
        face = nullptr;
      } else if (face->units_per_EM == 0 || !FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        face = nullptr;
      }
    }
    return face != nullptr;
  }
};

class FreeTypeSource : public KvOutlineSource {
 public:
  // Takes ownership of the set. The file name is copied, but the character sets stay pointers into
  // it.
  FreeTypeSource(FcFontSet* set, const KvOutlineFaceAsk& ask) : m_set(set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcPattern* font = set->fonts[i];
      FcChar8* file = nullptr;
      if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) {
        continue;
      }
      auto match = std::make_unique<Match>();
      match->file = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(font, FC_INDEX, 0, &match->index);
      FcPatternGetCharSet(font, FC_CHARSET, 0, &match->chars);
      // These defaults stand when the pattern gives no value, so such a face is treated as regular
      // and upright.
      int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(font, FC_SLANT, 0, &slant);
      // A demibold or heavier face passes as bold, and an oblique one as italic, without
      // synthesis.
      match->embolden = ask.bold && weight < FC_WEIGHT_DEMIBOLD;
      match->slant = ask.italic && slant == FC_SLANT_ROMAN;
      m_matches.push_back(std::move(match));
    }
  }
  ~FreeTypeSource() override {
    // The matches go first, so none outlives the set its character set points into.
    m_matches.clear();
    FcFontSetDestroy(m_set);
  }
  FreeTypeSource(const FreeTypeSource&) = delete;
  FreeTypeSource& operator=(const FreeTypeSource&) = delete;

  bool Empty() const { return m_matches.empty(); }

  bool Glyph(char32_t ch, KvOutlineGlyph& out) override {
    for (const auto& match : m_matches) {
      // Testing the character set first avoids opening files that lack the character. A match
      // without a set is opened and asked directly.
      if (match->chars && !FcCharSetHasChar(match->chars, ch)) {
        continue;
      }
      if (match->Open()) {
        const FT_UInt index = FT_Get_Char_Index(match->face, ch);
        // Index 0 is the missing-glyph box; accepting it would hide later matches that hold the
        // character. A failed load also moves on to the next match.
        if (index != 0 && Load(*match, index, out)) {
          return true;
        }
      }
    }
    return false;
  }
  bool MissingGlyph(KvOutlineGlyph& out) override {
    // front() needs at least one match, which KvOpenOutlineSource ensures by turning away an empty
    // source.
    return m_matches.front()->Open() && Load(*m_matches.front(), 0, out);
  }

 private:
  // Needs a match whose Open succeeded. The changes below are made in the face's glyph slot, which
  // the next load refills, so they do not pile up.
  static bool Load(Match& match, FT_UInt index, KvOutlineGlyph& out) {
    FT_Face face = match.face;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      return false;
    }
    const double perUnit = 1.0 / face->units_per_EM;
    FT_Outline& outline = face->glyph->outline;
    double advance = static_cast<double>(face->glyph->metrics.horiAdvance);
    if (match.embolden) {
      // The strength is cut to whole font units: an em of 2048 gives 42, so the outline and the
      // advance both grow by 84. Vertical strength is 0, which keeps heights as they were.
      const auto strength = static_cast<FT_Pos>(face->units_per_EM * kEmboldenShare);
      FT_Outline_EmboldenXY(&outline, 2 * strength, 0);
      advance += 2.0 * static_cast<double>(strength);
    }
    if (match.slant) {
      // The matrix is 16.16 fixed point, 0x10000 being 1. A point 700 units up moves right by
      // about 140, while the baseline and the advance stay put.
      FT_Matrix shear{0x10000, static_cast<FT_Fixed>(kSlant * 0x10000), 0, 0x10000};
      FT_Outline_Transform(&outline, &shear);
    }
    out = KvOutlineGlyph();
    Collector collector{&out.contours, perUnit, {}};
    const FT_Outline_Funcs funcs{
        &Collector::MoveTo, &Collector::LineTo, &Collector::ConicTo, &Collector::CubicTo, 0, 0};
    if (FT_Outline_Decompose(&outline, &funcs, &collector) != 0) {
      return false;
    }
    // MoveTo closes just the contour before it, so the last is closed here. A blank glyph such as
    // a space has no contours and keeps its advance.
    collector.Close();
    out.advance = advance * perUnit;
    return true;
  }

  FcFontSet* m_set;
  std::vector<std::unique_ptr<Match>> m_matches;
};

}  // namespace

std::unique_ptr<KvOutlineSource> KvOpenOutlineSource(const KvOutlineFaceAsk& ask) {
  if (!ConfigReady()) {
    return nullptr;
  }
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) {
    return nullptr;
  }
  const std::string family = ask.family.empty() ? std::string("sans-serif") : Utf8(ask.family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, ask.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, ask.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontSort expects a pattern that has been through both substitutions, configuration rules
  // first and then defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Trimming drops matches that add no characters to those before them. The patterns returned
  // describe the fonts themselves, so their weight and slant show whether synthesis is needed.
  FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  FcPatternDestroy(pattern);
  if (!set) {
    return nullptr;
  }
  auto source = std::make_unique<FreeTypeSource>(set, ask);
  // The source already owns the set, so returning here frees it through the destructor.
  if (source->Empty()) {
    return nullptr;
  }
  return source;
}
