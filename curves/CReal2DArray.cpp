// Row-addressed blocks of doubles.
#include "curves/CReal2DArray.h"

#include <cstdlib>

#include "curves/CGeoStatus.h"

namespace {
// 2^29 doubles of 8 bytes are 4 GiB; a request of this many cells or more is refused without
// trying to allocate.
constexpr int64_t kMaxCells = int64_t{1} << 29;
}

CReal2DArray::CReal2DArray(int32_t rows, int32_t columns, int32_t* status) : m_rows(rows), m_columns(columns) {
  // Widened before multiplying: 50000 x 50000 is 2.5e9, beyond int32_t.
  const int64_t cells = rows > 0 && columns > 0 ? static_cast<int64_t>(rows) * columns : 0;
  const int32_t result = allocate(cells);
  if (result == kGeoOk) {
    // With 3 columns, row 2 starts at offset 6, so cell(2, 1) is element 7.
    for (int32_t i = 0; i < m_rows; ++i) m_rowOffsets[i] = static_cast<ptrdiff_t>(i) * m_columns;
  }
  if (status != nullptr) *status = result;
}

CReal2DArray::CReal2DArray(int32_t rows, int32_t columns, int64_t cells, int32_t* status)
    : m_rows(rows), m_columns(columns) {
  const int32_t result = allocate(cells);
  if (status != nullptr) *status = result;
}

CReal2DArray::~CReal2DArray() {
  std::free(m_rowOffsets);
  std::free(m_data);
}

int32_t CReal2DArray::allocate(int64_t cells) {
  if (m_rows <= 0 || m_columns <= 0 || cells <= 0) {
    m_rows = 0;
    m_columns = 0;
    // An empty shape counts as success, with both pointers null.
    return kGeoOk;
  }
  if (cells < kMaxCells) {
    m_rowOffsets = static_cast<ptrdiff_t*>(std::calloc(static_cast<size_t>(m_rows), sizeof(ptrdiff_t)));
    m_data = static_cast<double*>(std::calloc(static_cast<size_t>(cells), sizeof(double)));
  }
  if (m_rowOffsets != nullptr && m_data != nullptr) return kGeoOk;
  // One allocation may have succeeded alone; nulling the pointers keeps the destructor from
  // freeing it again.
  std::free(m_rowOffsets);
  std::free(m_data);
  m_rowOffsets = nullptr;
  m_data = nullptr;
  m_rows = 0;
  m_columns = 0;
  return kGeoOutOfMemory;
}
