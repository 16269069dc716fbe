// A block of doubles addressed by row and column through a per-row offset table, so dense and banded
// storage share one access path.
#pragma once

#include <cstddef>
#include <cstdint>

class CReal2DArray {
 public:
  // rows x columns doubles, row-major, zero-filled. *status (optional) receives kGeoOk, or kGeoOutOfMemory with no
  // storage at all.
  CReal2DArray(int32_t rows, int32_t columns, int32_t* status);
  CReal2DArray(const CReal2DArray&) = delete;
  CReal2DArray& operator=(const CReal2DArray&) = delete;
  ~CReal2DArray();

  int32_t rowCount() const { return m_rows; }
  int32_t columnCount() const { return m_columns; }
  bool hasStorage() const { return m_data != nullptr; }
  // The element of row i, column j (the caller keeps both within the stored part of the row).
  double* cell(int32_t i, int32_t j) const { return m_data + (m_rowOffsets[i] + j); }

 protected:
  // Allocates `cells` zeroed doubles and a row table; the caller sets the offsets. *status as above.
  CReal2DArray(int32_t rows, int32_t columns, int64_t cells, int32_t* status);
  void setRowOffset(int32_t row, ptrdiff_t offset) { m_rowOffsets[row] = offset; }

 private:
  int32_t allocate(int64_t cells);

  int32_t m_rows = 0;
  int32_t m_columns = 0;
  // Offset from the data block to column 0 of each row. Banded rows store only part of their
  // columns, so an offset may name a position before the block; only in-band cells are ever formed.
  ptrdiff_t* m_rowOffsets = nullptr;
  double* m_data = nullptr;
};
