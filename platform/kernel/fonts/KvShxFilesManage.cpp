// The shape-font manager: finding, reading and naming font files, the fallback to the default fonts,
// the glyph caches, and the kernel's font switches.
#include "kernel/fonts/KvShxFilesManage.h"

#include "kernel/fonts/KvOutlineText_p.h"
#include "kernel/fonts/KvShxFilesManageImp_p.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"

#include "kernel/core/KvKernelState_p.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxfile.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

//! Starts at 1: a text unit's 0 means it never failed.
std::atomic<uint32_t> g_fontsVersion{1};

bool IsSeparator(XCHAR ch) { return ch == u'\\' || ch == u'/'; }

//! The file's bytes; empty when it cannot be read or is larger than any font.
std::vector<uint8_t> ReadFile(const CString& path) {
  std::vector<uint8_t> bytes;
  FILE* file = afx::wfopen(path, "rb");
  if (!file) {
    return bytes;
  }
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    // Checked before the append, so the buffer never grows past the limit; a file of exactly that
    // size passes. The break still reaches fclose.
    if (bytes.size() + got > kvshx::kMaxFontFile) {
      bytes.clear();
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  std::fclose(file);
  return bytes;
}

//! A malloc'ed copy of the text in the system code page (the caller frees it).
char* MallocMulti(const CString& text) {
  const CStringA bytes = afx::ToMulti(text, Kv::SystemCodePage());
  const size_t n = static_cast<size_t>(bytes.GetLength());
  // One byte more than the text for the terminator. When malloc fails the caller gets null.
  char* out = static_cast<char*>(std::malloc(n + 1));
  if (out) {
    std::memcpy(out, bytes.GetString(), n);
    out[n] = '\0';
  }
  return out;
}

}  // namespace

// Splits off the part after the last separator and adds the extension when it has none.
// "C:\Fonts\Txt" returns "C:\Fonts\Txt.shx" with base "Txt.shx" and key "txt.shx". A name that is
// empty or ends in a separator leaves the key empty, which callers treat as no font name.
CString KvShxFileNameOf(const CString& name, CString* key, CString* base) {
  int start = name.GetLength();
  while (start > 0 && !IsSeparator(name[start - 1])) {
    --start;
  }
  CString last = name.Mid(start);
  CString file = name;
  // The dot is looked for in the last part alone, so a dot in a folder name does not stop the
  // extension from being added.
  if (!last.IsEmpty() && last.Find(u'.') < 0) {
    last += u".shx";
    file += u".shx";
  }
  if (key) {
    *key = last;
    key->MakeLower();
  }
  if (base) {
    *base = last;
  }
  return file;
}

// Moves the version on, so that a text unit which noted the version of its failure can tell that
// the fonts have changed since.
void KvShxFilesManageImp::Touch() { g_fontsVersion.fetch_add(1, std::memory_order_relaxed); }

// Adds the kernel's search path version, because a new search path can make fonts available
// without a call to Touch.
uint32_t KvShxFontsVersion() {
  return g_fontsVersion.load(std::memory_order_relaxed) + kvkernel::State().searchPathVersion;
}

// --- Loaded fonts and their glyph caches.

const KvShxGlyph* KvShxLoadedFont::Glyph(uint32_t code, bool vertical) {
  // Horizontal and vertical forms have an index each but share one glyph list; an index entry is a
  // position in that list.
  kvshx::CodeTable& index = cacheIndex[vertical ? 1 : 0];
  const int32_t at = index.Get(code);
  if (at >= 0) {
    return &glyphs[static_cast<size_t>(at)];
  }
  if (code > 0xFFFF) {
    return nullptr;
  }
  // The glyph is stored and indexed whatever the decoding gave, so a code the font lacks is
  // decoded once too. GetGlyph tells such entries apart by their found flag.
  glyphs.emplace_back();
  kvshx::DecodeGlyph(data, code, vertical, glyphs.back());
  index.Set(code, static_cast<int32_t>(glyphs.size() - 1));
  return &glyphs.back();
}

// Indexes and glyphs must go together: an index left behind would point at positions that no
// longer exist. Glyph pointers handed out earlier die here.
void KvShxLoadedFont::ClearCache() {
  cacheIndex[0].Clear();
  cacheIndex[1].Clear();
  glyphs.clear();
}

// --- The manager's state.

long KvShxFilesManageImp::FindLoaded(const CString& key) const {
  // An id is the font's position plus one, which leaves 0 for "not loaded". Fonts are appended and
  // replaced in place, so ids hold until Reset.
  for (size_t i = 0; i < m_fonts.size(); ++i) {
    if (m_fonts[i]->key == key) {
      return static_cast<long>(i + 1);
    }
  }
  return 0;
}

// Gathers the font folder, the extra folders, the kernel's search path and its Shx subfolder, in
// that order.
CString KvShxFilesManageImp::Find(const CString& fileName) const {
  std::vector<CString> folders;
  folders.push_back(m_shxDir);
  folders.insert(folders.end(), m_extPaths.begin(), m_extPaths.end());
  const CString search = Kv::GetSearchPath();
  folders.push_back(search);
  if (!search.IsEmpty()) {
    // A separator is added unless the path ends in one: "D:\cad" and "D:\cad\" both give
    // "D:\cad\Shx". The empty check above also guards the index of the last character.
    folders.push_back(search + (IsSeparator(search[search.GetLength() - 1]) ? u"Shx" : u"\\Shx"));
  }
  return KvT::GetSearchFilePath(folders, fileName);
}

long KvShxFilesManageImp::LoadPath(const CString& path, const CString& fileName, const CString& key) {
  auto font = std::make_unique<KvShxLoadedFont>();
  // A file that cannot be parsed leaves the list as it was, so no id is spent on it.
  if (!kvshx::ReadFont(ReadFile(path), font->data)) {
    return 0;
  }
  font->fileName = fileName;
  font->key = key;
  font->path = path;
  m_fonts.push_back(std::move(font));
  // Texts that failed for want of this font may now be drawn.
  Touch();
  return static_cast<long>(m_fonts.size());
}

// Keeps the name as it was asked for, in its first spelling; later ones that differ in case alone
// are not added.
void KvShxFilesManageImp::NoteFailed(const CString& name) {
  if (name.IsEmpty()) {
    return;
  }
  for (const CString& failed : m_failed) {
    if (failed.CompareNoCase(name) == 0) {
      return;
    }
  }
  m_failed.push_back(name);
}

// Tries the loaded fonts, then the names known to be missing, then the disk. Loaded fonts are
// matched by file name without folder, so once "a\txt.shx" is loaded, a request for "b\txt.shx"
// gets the same id.
long KvShxFilesManageImp::Load(const CString& name, bool fullPath) {
  CString key, base;
  const CString file = KvShxFileNameOf(name, &key, &base);
  if (key.IsEmpty()) {
    return 0;
  }
  if (const long id = FindLoaded(key)) {
    return id;
  }
  // A name already missing since the folders last changed is not looked for again: texts of a
  // drawing ask for their fonts once per character run. Names are kept whole (a path and a bare
  // name of one file are looked for in different places).
  ++m_lookups;
  CString asked = file;
  asked.MakeLower();
  // The kernel's search path is one of the folders: when it changed, every name may be there now.
  const uint32_t searchVersion = kvkernel::State().searchPathVersion;
  if (searchVersion != m_missingSearchVersion) {
    m_missing.clear();
    m_missingSearchVersion = searchVersion;
  }
  for (const CString& missing : m_missing) {
    if (missing == asked) {
      return 0;
    }
  }
  // A full path is used as it stands, past the folders. Web paths are not opened and end as
  // failures.
  const CString path = fullPath ? file : Find(file);
  if (!path.IsEmpty() && !KvT::IsWebPath(path)) {
    if (const long id = LoadPath(path, base, key)) {
      return id;
    }
  }
  // A failed full path is not noted, since the note stands for a search through the folders.
  if (!fullPath) {
    m_missing.push_back(asked);
  }
  NoteFailed(name);
  return 0;
}

// --- The manager.

KvShxFilesManage::KvShxFilesManage() : m_imp(std::make_unique<KvShxFilesManageImp>()) {}

// Defined here, where KvShxFilesManageImp is a complete type, as unique_ptr needs to delete it.
KvShxFilesManage::~KvShxFilesManage() = default;

// Returns the font's id, or with `fallback` that of the default font for its kind. `msg` is
// written when the default stands in, and left alone otherwise; the caller frees the text.
long KvShxFilesManage::LoadShxFile(PCXSTR name, bool bigFont, bool fallback, char** msg, bool fullPath) {
  const CString asked(name ? name : u"");
  if (const long id = m_imp->Load(asked, fullPath)) {
    return id;
  }
  if (!fallback) {
    return kInvalidShxId;
  }
  const CString& def = bigFont ? m_imp->m_defBigText : m_imp->m_defText;
  // The default is looked for in the folders even when the asked name was a full path.
  const long id = m_imp->Load(def, false);
  if (id != kInvalidShxId && msg) {
    CString text;
    text.Format(Kv::GetLanguageString("ID_KV_SHXREPLACE", u"字体文件%s没有找到,用%s代替").GetString(),
                asked.GetString(), def.GetString());
    *msg = MallocMulti(text);
  }
  return id;
}

// Loads the font if needed, with no fallback to the default.
long KvShxFilesManage::GetIdForShxFileName(PCXSTR name, bool* failed) {
  const long id = m_imp->Load(CString(name ? name : u""), false);
  if (failed) {
    *failed = id == kInvalidShxId;
  }
  return id;
}

// Answers without loading: a file that is found counts, even if it could not be parsed as a font.
bool KvShxFilesManage::IsHaveShxFile(PCXSTR name) {
  CString key;
  const CString file = KvShxFileNameOf(CString(name ? name : u""), &key);
  return !key.IsEmpty() && (m_imp->FindLoaded(key) != 0 || !m_imp->Find(file).IsEmpty());
}

bool KvShxFilesManage::GetShxFileFormat(long id, int& fmt) {
  const KvShxLoadedFont* font = m_imp->Font(id);
  if (!font) {
    return false;
  }
  fmt = font->data.kind;
  return true;
}

int KvShxFilesManage::GetShxFileFormat2(const CString& name) {
  int fmt = kUnknownFormat;
  return GetShxFileFormat(m_imp->Load(name, false), fmt) ? fmt : kUnknownFormat;
}

int KvShxFilesManage::GetFormat(long id) {
  int fmt = kUnknownFormat;
  return GetShxFileFormat(id, fmt) ? fmt : kUnknownFormat;
}

bool KvShxFilesManage::GetShxFileParam(long id, double& p1, double& p2, double& p3) {
  const KvShxLoadedFont* font = m_imp->Font(id);
  if (!font) {
    return false;
  }
  p1 = font->Above();
  p2 = font->Below();
  p3 = 1.0;
  // A big font with a header gives its cell's width relative to its height above the baseline: 16
  // over 8 gives 2. Other fonts keep 1.
  if (font->data.kind == kvshx::kBigFont && font->data.hasHeader && font->data.cellWidth > 0) {
    p3 = font->data.cellWidth / font->Above();
  }
  return true;
}

// The pointer belongs to the manager's string and must not be kept across a change of the default
// or a Reset.
PCXSTR KvShxFilesManage::GetDefTxtShx() { return m_imp->m_defText.GetString(); }

PCXSTR KvShxFilesManage::GetDefBigTxtShx() { return m_imp->m_defBigText.GetString(); }

long KvShxFilesManage::GetDefSamplexTxtShx() { return m_imp->DefaultTextId(); }

int KvShxFilesManage::GetQwmFormSymbolName(long fileId, PCXSTR shapeName) {
  const KvShxLoadedFont* font = m_imp->Font(fileId);
  if (!font || !shapeName || !*shapeName) {
    return 0;
  }
  const CStringA wanted = afx::ToMulti(CString(shapeName), Kv::SystemCodePage());
  for (const kvshx::ShapeEntry& shape : font->data.shapes) {
    // Comparing lengths first avoids building a string for most shapes; the names themselves are
    // compared without regard to case.
    if (static_cast<int>(shape.name.size()) == wanted.GetLength() &&
        CStringA(shape.name.c_str()).CompareNoCase(wanted.GetString()) == 0) {
      return shape.number;
    }
  }
  return 0;
}

// Returns the bytes the character takes, 0 at the end of the text. Under code page 936 the bytes
// B0 A1 give 2. A lead byte right before the terminator counts as 1, so that stepping by the
// result cannot jump over the end.
int KvShxFilesManage::GetCharCode(const char* pos) {
  if (!pos || *pos == '\0') {
    return 0;
  }
  const auto lead = static_cast<BYTE>(pos[0]);
  if (lead >= 0x80 && pos[1] != '\0' && afx::IsLeadByte(Kv::SystemCodePage(), lead)) {
    return 2;
  }
  return 1;
}

double KvShxFilesManage::ComputeShxTextWidth(const char* text, long fontId, long bigId, double size, double wf, bool) {
  if (!text || !*text) {
    return 0.0;
  }
  const CString wide = afx::ToWide(text, -1, Kv::SystemCodePage());
  // A text the shape fonts cannot draw is measured in the substitute face; the default
  // KvOutlineTextFace has no typeface, which selects it.
  if (KvShapeFontsLack(wide, fontId, bigId)) {
    double width = 0.0;
    KvOutlineTextWidth(wide, KvOutlineTextFace(), size, wf, width);
    return width;
  }
  KvTextLayout layout;
  if (!m_imp->LayoutBytes(text, static_cast<int>(std::strlen(text)), fontId, bigId, size, wf, 0.0, false, layout)) {
    return 0.0;
  }
  return layout.width;
}

bool KvShxFilesManage::GetAllShxFile(std::vector<CString>& names) {
  names.clear();
  for (const auto& font : m_imp->m_fonts) {
    // Names come in id order: the first belongs to id 1.
    names.push_back(font->fileName);
  }
  return !names.empty();
}

bool KvShxFilesManage::GetLoadFailedShxFile(std::vector<CString>& names) {
  names = m_imp->m_failed;
  return !names.empty();
}

long KvShxFilesManage::ReLoadShxFile(PCXSTR name) {
  CString key;
  const CString file = KvShxFileNameOf(CString(name ? name : u""), &key);
  const long id = key.IsEmpty() ? 0 : m_imp->FindLoaded(key);
  if (id == kInvalidShxId) {
    CString asked = file;
    asked.MakeLower();
    // Without this, Load would find the name among the missing ones and return before looking at
    // the disk.
    m_imp->ForgetMissing(asked);
    return m_imp->Load(CString(name ? name : u""), false);
  }
  KvShxLoadedFont* font = m_imp->Font(id);
  // The folders are searched anew, so a copy found there wins over the path the font was loaded
  // from.
  CString path = m_imp->Find(file);
  if (path.IsEmpty()) {
    path = font->path;
  }
  kvshx::FontData data;
  if (!kvshx::ReadFont(ReadFile(path), data)) {
    return kInvalidShxId;  // the loaded copy stays in use
  }
  // The cached glyphs were decoded from the old data and must go with it. The font keeps its slot,
  // so ids held by callers stay valid.
  font->ClearCache();
  font->data = std::move(data);
  font->path = path;
  KvShxFilesManageImp::Touch();
  return id;
}

void KvShxFilesManage::AddExtShxPath(const CString& folder) {
  if (!folder.IsEmpty()) {
    m_imp->m_extPaths.push_back(folder);
    m_imp->FoldersChanged();
  }
}

void KvShxFilesManage::ClearExtShxPath() {
  m_imp->m_extPaths.clear();
  KvShxFilesManageImp::Touch();  // a font found there before is still loaded: nothing more to forget
}

const KvShxGlyph* KvShxFilesManage::GetGlyph(long id, int shapeNo, bool vertical) {
  KvShxLoadedFont* font = m_imp->Font(id);
  // The range is checked while the number is still signed; a negative one would turn into a huge
  // code in the cast.
  if (!font || shapeNo < 0 || shapeNo > 0xFFFF) {
    return nullptr;
  }
  const KvShxGlyph* glyph = font->Glyph(static_cast<uint32_t>(shapeNo), vertical);
  return glyph && glyph->found ? glyph : nullptr;
}

void KvShxFilesManage::ClearGlyphCaches() {
  for (const auto& font : m_imp->m_fonts) {
    font->ClearCache();
  }
}

// Drops fonts, folders and defaults at once, so ids and glyph pointers from before must not be
// used again. The version lives outside the replaced state and goes on rising.
void KvShxFilesManage::Reset() {
  m_imp = std::make_unique<KvShxFilesManageImp>();
  KvShxFilesManageImp::Touch();
}

// Counts the requests that no loaded font answered, including those settled by the list of missing
// names.
uint64_t KvShxFilesManage::GetLookupCount() const { return m_imp->m_lookups; }

// --- Switches.

namespace Kv {

// Built on the first call and shared by all callers, so the switches below act on the whole
// process.
KvShxFilesManage* ShxFilesManager() {
  static KvShxFilesManage manager;
  return &manager;
}

void SetShxFileDir(PCXSTR folder) {
  KvShxFilesManageImp* imp = ShxFilesManager()->Imp();
  imp->m_shxDir = CString(folder ? folder : u"");
  imp->FoldersChanged();
}

CString GetShxFileDir() { return ShxFilesManager()->Imp()->m_shxDir; }

// The name becomes the default even when its font cannot be loaded; the result tells whether it
// could.
bool SetDefaultText(CString name) {
  KvShxFilesManageImp* imp = ShxFilesManager()->Imp();
  imp->m_defText = name;
  KvShxFilesManageImp::Touch();
  return imp->Load(name, false) != KvShxFilesManage::kInvalidShxId;
}

bool SetDefaultBigText(CString name) {
  KvShxFilesManageImp* imp = ShxFilesManager()->Imp();
  imp->m_defBigText = name;
  KvShxFilesManageImp::Touch();
  return imp->Load(name, false) != KvShxFilesManage::kInvalidShxId;
}

void SetIsDownLoadFont(bool on) { ShxFilesManager()->Imp()->m_downloadFont = on; }

bool IsDownLoadFont() { return ShxFilesManager()->Imp()->m_downloadFont; }

CString ShxWebsiteAddress2() { return ShxFilesManager()->Imp()->m_website; }

void SetShxWebsiteAddress2(CString address) { ShxFilesManager()->Imp()->m_website = address; }

// Searches the extra folders alone, not the font folder or the kernel's search path, and loads
// nothing.
CString getExtShxPath(CString name) {
  CString key;
  const CString file = KvShxFileNameOf(name, &key);
  if (key.IsEmpty()) {
    return CString();
  }
  return KvT::GetSearchFilePath(ShxFilesManager()->Imp()->m_extPaths, file);
}

}  // namespace Kv
