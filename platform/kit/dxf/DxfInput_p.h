// The bytes a DXF read goes through: the whole data a caller holds in memory, or a file's stream read
// through a window of blocks, so that a read needs the database's memory plus a bounded buffer rather
// than the whole file.
#pragma once

#include "kit/KitDbExport.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class OdStreamBuf;

namespace kitdxf {

//! Where the bytes of a read come from: `data` held by the caller, or (with `stream`) `length` bytes of
//! the stream from `start` on. A read may go over the bytes more than once (a scan before the read).
struct DxfSource {
  std::string_view data;
  OdStreamBuf* stream = nullptr;
  std::uint64_t start = 0;
  std::uint64_t length = 0;

  DxfSource() = default;
  DxfSource(std::string_view bytes) : data(bytes) {}    // NOLINT: the bytes in memory are a source
  DxfSource(const std::string& bytes) : data(bytes) {}  // NOLINT: as well
  DxfSource(OdStreamBuf* from, std::uint64_t at, std::uint64_t count) : stream(from), start(at), length(count) {}
  std::uint64_t size() const noexcept { return stream ? length : data.size(); }
};

//! The blocks a stream is read in. Most values are a few bytes and all at most 1 MiB, so one block holds
//! many objects; a token that runs past a block's end is carried into the next one.
constexpr std::size_t kDxfReadWindow = std::size_t(1) << 20;

//! The bytes of a source in front of a tokenizer: one block, [begin(), end()), at a time. Memory data
//! is one block of the caller's bytes. A stream is read into blocks of kDxfReadWindow bytes (larger for
//! a token longer than half a block); a block is given back once it lies wholly before the block named
//! by keepFrom(), as the values the reader still looks at are views into the blocks. One spent block is
//! kept for the next one, so that a read touches fresh memory only for its first blocks.
class InputWindow {
 public:
  explicit InputWindow(const DxfSource& source);
  ~InputWindow();
  InputWindow(const InputWindow&) = delete;
  InputWindow& operator=(const InputWindow&) = delete;

  const char* begin() const noexcept { return m_begin; }
  const char* end() const noexcept { return m_end; }
  //! Offset of begin() from the start of the source.
  std::uint64_t offset() const noexcept { return m_offset; }
  //! Number of the current block (1 for the first; 0 before it).
  std::uint64_t block() const noexcept { return m_block; }
  //! No byte of the source lies behind end().
  bool exhausted() const noexcept { return m_next >= m_length; }

  //! Moves on to a new block that starts with the bytes [from, end()) (a token not yet complete) and
  //! goes on with as many of the source's next bytes as it holds; `from` then points to the same byte
  //! in the new block. False, with nothing changed, when the source has no more bytes. Throws what the
  //! stream throws, and std::bad_alloc.
  bool advance(const char*& from);
  //! The bytes still looked at lie in blocks from `block` on; the blocks before it are given back as
  //! the window moves on.
  void keepFrom(std::uint64_t block) noexcept { m_keep = block; }

 private:
  struct Block {
    char* bytes = nullptr;
    std::size_t capacity = 0;
    std::uint64_t number = 0;
  };
  //! A block of at least `capacity` bytes: the spare one when it is large enough.
  Block take(std::size_t capacity);
  void giveBack(Block block) noexcept;
  void read(char* to, std::size_t count);

  DxfSource m_source;
  const char* m_begin = nullptr;
  const char* m_end = nullptr;
  std::uint64_t m_offset = 0;
  std::uint64_t m_next = 0;  //!< offset of the first source byte not yet in a block
  std::uint64_t m_length = 0;
  std::uint64_t m_block = 0;
  std::uint64_t m_keep = 0;
  std::deque<Block> m_live;  //!< blocks still looked at, the current one last
  Block m_spare;
  std::size_t m_window;
  bool m_recycle;
  std::size_t m_held = 0;
  std::size_t m_peak = 0;
};

}  // namespace kitdxf

//! Test hooks of stream reads. A window of `bytes` (0: the standard kDxfReadWindow) also gives every
//! block back to the heap as soon as the read is past it, so that a sanitizer sees any value still used
//! after its bytes went; SIZE_MAX reads the whole file as one block.
KVKITDB_API void odDxfSetReadWindowForTests(std::size_t bytes);
//! The most bytes the blocks of one stream read held at once since the last call (0 after it).
KVKITDB_API std::size_t odDxfTakeReadWindowPeak();
