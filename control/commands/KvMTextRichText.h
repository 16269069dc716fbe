// The rich-edit operations the multi-line text editor's conversions use, over plain format records
// that mirror the fields they need of the rich-edit control's character and paragraph formats. The
// Windows editor implements them on its rich-edit control; tests implement them on a model.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <vector>

//! The rich-edit control's format bits used here (the values of its mask and effect constants).
namespace KvMTextFormatBits {
constexpr uint32_t kBold = 0x00000001;  //!< mask and effect
constexpr uint32_t kItalic = 0x00000002;
constexpr uint32_t kUnderline = 0x00000004;
constexpr uint32_t kStyle = 0x00080000;  //!< mask: sStyle
constexpr uint32_t kCharset = 0x08000000;
constexpr uint32_t kFace = 0x20000000;
constexpr uint32_t kColor = 0x40000000;
constexpr uint32_t kSize = 0x80000000;
constexpr uint32_t kAutoColor = 0x40000000;  //!< effect
constexpr uint32_t kParaStartIndent = 0x00000001;
constexpr uint32_t kParaOffset = 0x00000004;
constexpr uint32_t kParaTabStops = 0x00000010;
constexpr int kMaxTabStops = 32;
}  // namespace KvMTextFormatBits

//! A character format: the fields of CHARFORMAT2W the editor reads and writes.
struct KvMTextCharFormat {
  uint32_t mask = 0;
  uint32_t effects = 0;
  int32_t height = 0;      //!< twips
  uint32_t textColor = 0;  //!< COLORREF
  uint8_t charSet = 0;
  uint8_t pitchAndFamily = 0;
  CString face;
  int16_t style = 0;  //!< bits 0-5 a shape-font number, bit 6 by block, bit 7 by layer
};

//! A paragraph format: indents and tab stops in twips.
struct KvMTextParaFormat {
  uint32_t mask = 0;
  int32_t startIndent = 0;
  int32_t offset = 0;
  std::vector<int32_t> tabs;
};

class TARVO52_API IKvMTextRichText {
 public:
  virtual ~IKvMTextRichText();
  //! Characters of the text (a paragraph end counts as one).
  virtual long TextLength() const = 0;
  //! The character at `pos`; 0 at or past the end.
  virtual char16_t CharAt(long pos) const = 0;
  virtual void SetSel(long start, long end) = 0;
  //! Replaces the selection (not undoable).
  virtual void ReplaceSel(const CString& text) = 0;
  //! Streams Unicode text in over the selection.
  virtual void StreamInSel(const CString& text) = 0;
  //! The selection's format; the mask tells which fields are the same over it.
  virtual uint32_t GetSelFormat(KvMTextCharFormat& format) const = 0;
  virtual bool SetSelFormat(const KvMTextCharFormat& format) = 0;
  virtual uint32_t GetDefaultFormat(KvMTextCharFormat& format) const = 0;
  virtual bool SetDefaultFormat(const KvMTextCharFormat& format) = 0;
  //! The format of the paragraph holding the selection's start.
  virtual void GetParaFormat(KvMTextParaFormat& format) const = 0;
  virtual bool SetParaFormat(const KvMTextParaFormat& format) = 0;
  virtual void SetBackgroundColor(uint32_t color) = 0;
  virtual void LimitText(long characters) = 0;
  //! Adds the selection-change notification to the event mask.
  virtual void NotifySelectionChanges() = 0;
  virtual void EmptyUndoBuffer() = 0;
};
