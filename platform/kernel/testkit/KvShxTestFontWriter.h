// KvShxTestFontWriter: writes small compiled shape files for tests, fuzz seeds and benchmarks: text
// fonts, unicode fonts, big fonts with escape ranges, and symbol shape files with named shapes.
// Shape bytes are given without their terminating 0 (the writer adds it).
#pragma once

#include "afx/core/afx.h"

#include <cstdint>
#include <string>
#include <vector>

class KvShxTestFontWriter {
 public:
  enum Kind { kTextFont, kUnicodeFont, kBigFont, kShapeFile };

  explicit KvShxTestFontWriter(Kind kind) : m_kind(kind) {}

  //! The font's name and metrics (shape 0, or the unicode font's definition); a symbol file has none.
  //! `cellWidth` is written for big fonts only.
  void SetFont(const std::string& name, uint8_t above, uint8_t below, uint8_t modes = 0, uint8_t cellWidth = 0);
  //! A big font's lead-byte range (first and last lead byte).
  void AddEscapeRange(uint16_t first, uint16_t last);
  void AddShape(uint16_t number, const std::string& name, const std::vector<uint8_t>& bytes);

  //! The file image.
  std::vector<uint8_t> Bytes() const;
  //! Writes the image; false when the file cannot be written.
  bool Write(const CString& path) const;
  static bool WriteBytes(const CString& path, const std::vector<uint8_t>& bytes);

  //! A text font of two shapes: "A" a square of side 4 (advance 6) and "B" a half circle of radius 2
  //! from (0, 0) over the top to (4, 0) by an octant arc (advance 6); height above 8, below 2.
  static KvShxTestFontWriter TwoShapeFont();

 private:
  struct Shape {
    uint16_t number;
    std::string name;
    std::vector<uint8_t> bytes;
  };
  Kind m_kind;
  bool m_hasFont = false;
  std::string m_name;
  std::vector<uint8_t> m_metrics;
  std::vector<std::pair<uint16_t, uint16_t>> m_escapes;
  std::vector<Shape> m_shapes;
};
