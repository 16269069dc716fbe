// The portable half of the multi-line text editor: its fields (entity colour word, layer and block
// colours, zoom, shape-font tables), the shown size of text heights, the shape-font substitution on
// every face set and read, colours by colour word, loading an entity's content into the rich text
// (codes converted in place) and writing the rich text back as content with codes.
//
// Colour word: the low 24 bits a COLORREF; any of 0xF0000000 set: by layer; else any of 0x0F000000
// set: by block. In the rich text a character keeps the flags in bits 7 (by layer) and 6 (by block)
// of its style, and bits 0-5 the number of the shape font it really uses.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/commands/KvMTextRichText.h"

#include "drawing/runtime/KcCmColor.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <map>

class KcDbMText;

class TARVO52_API KvMTextConverter {
 public:
  static constexpr uint32_t kByLayerBits = 0xF0000000u;
  static constexpr uint32_t kByBlockBits = 0x0F000000u;
  //! Contents of this many characters or more are not loaded.
  static constexpr long kMaxContents = 0x100000;
  //! Twips that stand for one drawing unit at zoom 1 in indents and tab stops.
  static constexpr double kTwipsPerUnit = 456.0;

  explicit KvMTextConverter(IKvMTextRichText& text) : m_text(text) {}

  //! |−197 − trunc(31.5556 × (|zoom × height| − 4.5))| twips.
  static long ShowSize(double zoom, double height);
  long TextHeightToShowHeight(double height) const { return ShowSize(m_zoom, height); }
  void SetZoom(double zoom) { m_zoom = zoom; }
  double Zoom() const { return m_zoom; }

  //! Copies the format, substitutes shape fonts and sets it on the selection (or as default).
  bool SetSelectionCharFormat(const KvMTextCharFormat& format);
  bool SetDefaultCharFormat(const KvMTextCharFormat& format);
  //! The selection's (or default) format with the real shape-font name; the control's mask.
  uint32_t GetSelectionCharFormat(KvMTextCharFormat& format) const;
  uint32_t GetDefaultCharFormat(KvMTextCharFormat& format) const;

  KcCmColor GetTextColor() const;
  void SetTextColor(const KcCmColor& color);

  //! Loads the entity's content: 0 (also when the content is too long and nothing was loaded).
  int InitData(KcDbMText* entity, std::map<long, double>& heights);
  //! The rich text as content with codes; `height` receives the base height.
  CString GetMTextString(const CString& styleFont, const std::map<long, double>& heights, double& height) const;

  //! Colour words.
  static bool IsByLayer(uint32_t word) { return (word & kByLayerBits) != 0; }
  static bool IsByBlock(uint32_t word) { return !IsByLayer(word) && (word & kByBlockBits) != 0; }
  static uint32_t WordOf(const KvMTextCharFormat& format);
  uint32_t EntityColorWord() const { return m_entityColor; }

 private:
  friend class KvMTextLoader;
  friend class KvMTextWriter;

  //! The shape-font substitution of a format about to be set over `currentStyle`.
  void Substitute(KvMTextCharFormat& format, int16_t currentStyle);
  //! The real shape-font name back into a format just read.
  void RestoreFace(KvMTextCharFormat& format) const;
  //! The word's colour and flags on the selection (the style's font number kept).
  void WriteColorWord(uint32_t word);
  //! The entity's colour as a colour word, by layer and by block taking the layer colour.
  uint32_t EntityWord(const KcCmColor& color) const;
  void ConvertCodes(std::map<long, double>& heights);

  IKvMTextRichText& m_text;
  uint32_t m_entityColor = 0x00FFFFFF;
  uint32_t m_background = 0;
  uint32_t m_layerColor = 0x00FFFFFF;
  uint32_t m_blockColor = 0x00FFFFFF;
  double m_zoom = 1.0;
  KcDbMText* m_pEntity = nullptr;
  std::map<CString, uint16_t> m_shapeNumbers;
  std::map<uint16_t, CString> m_shapeNames;
  uint16_t m_shapeCounter = 1;
};
