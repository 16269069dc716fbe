// The font manager's state and the text layout over its fonts (private to the kernel).
#pragma once

#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/KvShxFont_p.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

//! One loaded font with its decoded glyphs (two caches: horizontal and vertical text).
struct KvShxLoadedFont {
  CString fileName;  // as asked for, with its extension
  CString key;       // the file name in lower case: the name it is found by
  CString path;      // where it was read from
  kvshx::FontData data;
  kvshx::CodeTable cacheIndex[2];
  std::deque<KvShxGlyph> glyphs;

  const KvShxGlyph* Glyph(uint32_t code, bool vertical);
  void ClearCache();
  //! Height above the baseline in font units (1 for a font without metrics).
  double Above() const { return data.hasHeader && data.above > 0 ? data.above : 1.0; }
  double Below() const { return data.hasHeader ? data.below : 0.0; }
};

//! One character placed by the layout: text-space point = (x + gx · sx, y + gy · sy) for a glyph
//! point (gx, gy); glyph null for a character no font holds (it only advances).
struct KvLaidChar {
  const KvShxGlyph* glyph = nullptr;
  double x = 0.0, y = 0.0, sx = 1.0, sy = 1.0;
};

//! A text laid out in text space: baseline on y = 0, the first character at x = 0; the box runs from
//! (0, bottom) to (width, top).
struct KvTextLayout {
  std::vector<KvLaidChar> chars;
  double width = 0.0;
  double bottom = 0.0;
  double top = 0.0;
  //! The lowest the characters reach: the box's bottom or the text font's own descent, if lower.
  double inkBottom = 0.0;
  bool anyBig = false;
};

class KvShxFilesManageImp {
 public:
  KvShxLoadedFont* Font(long id) const {
    return (id >= 1 && static_cast<size_t>(id) <= m_fonts.size()) ? m_fonts[static_cast<size_t>(id) - 1].get()
                                                                  : nullptr;
  }
  long FindLoaded(const CString& key) const;
  //! Reads and registers the file; 0 when it is no readable shape file.
  long LoadPath(const CString& path, const CString& fileName, const CString& key);
  //! The file's path in the font folders, or empty.
  CString Find(const CString& fileName) const;
  void NoteFailed(const CString& name);
  //! Loaded, or found and read; else 0 and the name joins the failed list.
  long Load(const CString& name, bool fullPath);
  long DefaultTextId() { return Load(m_defText, false); }
  long DefaultBigId() { return Load(m_defBigText, false); }

  //! Lays out wide text (horizontal or vertical) with the text font (0 or unknown: the default) and
  //! the big font (0: the default big font, loaded when a double-byte character needs it). False when
  //! no text font can be had.
  bool Layout(const char16_t* text, int n, long fontId, long bigId, double height, double wf, double spacing,
              bool vertical, KvTextLayout& out);
  //! The same for 8-bit text in the system code page.
  bool LayoutBytes(const char* text, int n, long fontId, long bigId, double height, double wf, double spacing,
                   bool vertical, KvTextLayout& out);
  //! The shape fonts can draw the text: its text font or the default one can be had and, when the
  //! text holds double-byte characters of the system code page and that font is no unicode font, its
  //! big font or the default big font too.
  bool CanDraw(const char16_t* text, int n, long fontId, long bigId);
  //! One shape of a font, scaled so that the font's height above the baseline is `height`.
  bool LayoutShape(int shapeNo, long fontId, double height, double wf, KvTextLayout& out);

  std::vector<std::unique_ptr<KvShxLoadedFont>> m_fonts;
  std::vector<CString> m_failed;
  //! File names (as asked for, in lower case) looked for and not found since the folders last changed.
  std::vector<CString> m_missing;
  //! The kernel's search-path version m_missing was gathered under.
  uint32_t m_missingSearchVersion = 0;
  //! Names looked up in the folders or the missing list (a loaded font found by name is not counted).
  uint64_t m_lookups = 0;
  void ForgetMissing(const CString& name) {
    for (size_t i = 0; i < m_missing.size(); ++i) {
      if (m_missing[i] == name) {
        m_missing.erase(m_missing.begin() + static_cast<std::ptrdiff_t>(i));
        Touch();
        return;
      }
    }
  }
  //! Forgets the missing names: the folders changed.
  void FoldersChanged() {
    m_missing.clear();
    Touch();
  }
  //! Notes a change that may let a text laid out in vain be laid out now (see KvShxFontsVersion).
  static void Touch();
  std::vector<CString> m_extPaths;
  CString m_shxDir;
  CString m_defText{u"txt.shx"};
  CString m_defBigText{u"hztxt.shx"};
  bool m_downloadFont = false;
  CString m_website;

 private:
  struct Fonts {
    KvShxLoadedFont* text = nullptr;
    KvShxLoadedFont* big = nullptr;
    long bigId = 0;
    bool bigTried = false;
  };
  bool Resolve(long fontId, long bigId, Fonts& fonts);
  KvShxLoadedFont* BigFont(Fonts& fonts);
  void Finish(double height, bool vertical, double bigBelowRatio, double textBelowRatio, KvTextLayout& out);
};

//! Grows with every change that can turn a failed text layout into a good one: a font loaded or read
//! again, a change of the font folders, the search path or the default fonts. A text whose layout
//! failed is not laid out again until it changes.
uint32_t KvShxFontsVersion();

//! File name with ".shx" added when it has no extension; `base` gets its last component and `key`
//! that in lower case.
CString KvShxFileNameOf(const CString& name, CString* key, CString* base = nullptr);
