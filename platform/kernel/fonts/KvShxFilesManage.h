// KvShxFilesManage: the process's shape fonts (text fonts, unicode fonts, big fonts and symbol shape
// files), loaded from the font folders and known by id, with their decoded glyphs cached per font;
// and the kernel's font switches of namespace Kv.
#pragma once

#include "kernel/core/KvKernelExport.h"
#include "kernel/fonts/KvShxGlyph.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <memory>
#include <vector>

class KvShxFilesManageImp;

class KVKERNEL52_API KvShxFilesManage {
 public:
  //! No font.
  enum : long { kInvalidShxId = 0 };
  //! Font kinds answered by GetShxFileFormat.
  enum ShxFileFormat { kUnknownFormat = -1, kTextFont = 0, kUnicodeFont = 1, kBigFont = 2, kShapeFile = 3 };

  KvShxFilesManage();
  ~KvShxFilesManage();
  KvShxFilesManage(const KvShxFilesManage&) = delete;
  KvShxFilesManage& operator=(const KvShxFilesManage&) = delete;

  //! Loads the file or finds it loaded and answers its id. Without fullPath the name is looked for in
  //! the font folder, the extra folders, the search path and its "Shx" folder (".shx" added when the
  //! name has no extension). Not found: with fallback the default text font (default big font when
  //! bigFont) is answered and *msg, when msg is given, gets a malloc'ed message in the system code
  //! page (the caller frees it); without fallback kInvalidShxId. The name joins the failed list.
  long LoadShxFile(PCXSTR name, bool bigFont = false, bool fallback = true, char** msg = nullptr,
                   bool fullPath = false);
  //! The id of a loaded file (any case, extension optional); else loads it without fallback.
  //! kInvalidShxId and *failed = true when it cannot be found.
  long GetIdForShxFileName(PCXSTR name, bool* failed = nullptr);
  //! Loaded or findable.
  bool IsHaveShxFile(PCXSTR name);
  bool GetShxFileFormat(long id, int& fmt);
  //! The kind of the named file (loaded on demand); kUnknownFormat when it cannot be read.
  int GetShxFileFormat2(const CString& name);
  //! Height above and below the baseline and the wide-character cell width ratio (big fonts, else
  //! 1.0); (1, 0, 1) for a font without metrics. False for an unknown id.
  bool GetShxFileParam(long id, double& p1, double& p2, double& p3);
  //! The default font file names ("txt.shx", "hztxt.shx" unless changed).
  PCXSTR GetDefTxtShx();
  PCXSTR GetDefBigTxtShx();
  //! The id of the default text font, loaded on demand (kInvalidShxId when it cannot be).
  long GetDefSamplexTxtShx();
  //! The number of the shape of that name (any case); 0 when none.
  int GetQwmFormSymbolName(long fileId, PCXSTR shapeName);
  //! Bytes of the character at pos in the system code page: 2 for a lead byte followed by a trail
  //! byte, 0 at the terminator, else 1.
  int GetCharCode(const char* pos);
  //! Advance width of 8-bit text (system code page): the sum of the character advances at `size`
  //! times `wf`; double-byte characters from the big font. A text the shape fonts cannot draw is
  //! measured in the substitute outline face, as it is drawn.
  double ComputeShxTextWidth(const char* text, long fontId, long bigId, double size, double wf, bool reserved);
  //! The advance of the text in that outline face (characters it lacks from the platform's fallback
  //! faces), its em `size` tall, times `wf`; 0 without a face.
  double ComputeTrueTypeTextWidth(const char* text, PCXSTR face, bool bold, int charset, int pitchFamily, double size,
                                  double wf);
  //! File names of the loaded fonts; false when none.
  bool GetAllShxFile(std::vector<CString>& names);
  //! Names that could not be loaded; false when none.
  bool GetLoadFailedShxFile(std::vector<CString>& names);
  //! Reads the file again (its id kept when it was loaded); the id, or kInvalidShxId.
  long ReLoadShxFile(PCXSTR name);
  void AddExtShxPath(const CString& folder);
  void ClearExtShxPath();

  // --- Ours: glyph access and cache control.

  //! The strokes of a shape in font units, decoded once per font and cached; null for an unknown id
  //! or a shape the font does not hold.
  const KvShxGlyph* GetGlyph(long id, int shapeNo, bool vertical);
  //! The font's kind (kUnknownFormat for an unknown id).
  int GetFormat(long id);
  //! Drops every decoded glyph (fonts stay loaded).
  void ClearGlyphCaches();
  //! Unloads everything and restores the default settings.
  void Reset();
  //! How many times a font not loaded was looked up by name (in the folders or among the names
  //! remembered as missing) since the last Reset.
  uint64_t GetLookupCount() const;

  KvShxFilesManageImp* Imp() const { return m_imp.get(); }

 private:
  std::unique_ptr<KvShxFilesManageImp> m_imp;
};

namespace Kv {

//! The one manager (usable before Kv::InitKernel and after Kv::UnInitKernel).
KVKERNEL52_API KvShxFilesManage* ShxFilesManager();
//! The folder shape fonts are looked for in first.
KVKERNEL52_API void SetShxFileDir(PCXSTR folder);
KVKERNEL52_API CString GetShxFileDir();
//! The font used in place of a missing text font; true when the file can be loaded.
KVKERNEL52_API bool SetDefaultText(CString name);
//! The font used in place of a missing big font; true when the file can be loaded.
KVKERNEL52_API bool SetDefaultBigText(CString name);
KVKERNEL52_API void SetIsDownLoadFont(bool on);
KVKERNEL52_API bool IsDownLoadFont();
//! The font server's address (empty by default).
KVKERNEL52_API CString ShxWebsiteAddress2();
KVKERNEL52_API void SetShxWebsiteAddress2(CString address);
//! The full path of `name` in the extra font folders; empty when none holds it.
KVKERNEL52_API CString getExtShxPath(CString name);

}  // namespace Kv
