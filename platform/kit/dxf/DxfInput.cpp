// The window of blocks a DXF stream is read through, and its test hooks.
#include "kit/dxf/DxfInput_p.h"

#include "kit/OdStreamBuf.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace {

std::atomic<std::size_t> g_testWindow{0};
std::atomic<std::size_t> g_peak{0};

}  // namespace

void odDxfSetReadWindowForTests(std::size_t bytes) { g_testWindow = bytes; }

std::size_t odDxfTakeReadWindowPeak() { return g_peak.exchange(0); }

namespace kitdxf {

InputWindow::InputWindow(const DxfSource& source)
    : m_source(source),
      m_length(source.size()),
      m_window(g_testWindow ? g_testWindow.load() : kDxfReadWindow),
      m_recycle(g_testWindow == 0) {
  if (!source.stream) {
    // The caller's bytes are the one block.
    m_begin = source.data.data();
    m_end = m_begin + source.data.size();
    m_next = m_length;
    m_block = 1;
  }
}

InputWindow::~InputWindow() {
  for (Block& b : m_live) delete[] b.bytes;
  delete[] m_spare.bytes;
  std::size_t peak = g_peak.load();
  while (m_peak > peak && !g_peak.compare_exchange_weak(peak, m_peak)) {
  }
}

bool InputWindow::advance(const char*& from) {
  if (exhausted()) return false;
  const std::size_t tail = static_cast<std::size_t>(m_end - from);
  const std::uint64_t rest = m_length - m_next;
  // A block holds the window, or twice a long token so that it has room to end; never more than the
  // source still has.
  const std::size_t capacity =
      static_cast<std::size_t>(std::min<std::uint64_t>(std::max(m_window, tail * 2), tail + rest));
  Block b = take(capacity);
  const std::size_t count = capacity - tail;
  try {
    if (tail) std::memcpy(b.bytes, from, tail);
    read(b.bytes + tail, count);
  } catch (...) {
    giveBack(b);
    throw;
  }
  m_offset += static_cast<std::uint64_t>(from - m_begin);
  m_next += count;
  b.number = ++m_block;
  m_live.push_back(b);
  m_begin = b.bytes;
  m_end = b.bytes + tail + count;
  from = b.bytes;
  while (m_live.size() > 1 && m_live.front().number < m_keep) {
    giveBack(m_live.front());
    m_live.pop_front();
  }
  return true;
}

InputWindow::Block InputWindow::take(std::size_t capacity) {
  if (m_spare.bytes && m_spare.capacity >= capacity) {
    Block b = m_spare;
    m_spare = Block();
    return b;
  }
  Block b;
  b.bytes = new char[capacity];  // left uninitialised: the stream fills what is used
  b.capacity = capacity;
  m_held += capacity;
  m_peak = std::max(m_peak, m_held);
  return b;
}

void InputWindow::giveBack(Block block) noexcept {
  if (m_recycle && block.capacity == m_window && !m_spare.bytes) {
    m_spare = block;
    return;
  }
  delete[] block.bytes;
  m_held -= block.capacity;
}

void InputWindow::read(char* to, std::size_t count) {
  OdStreamBuf& stream = *m_source.stream;
  const std::uint64_t at = m_source.start + m_next;
  // A scan of the same stream may have moved it.
  if (stream.tell() != at) stream.seek(static_cast<OdInt64>(at), OdDb::kSeekFromStart);
  std::size_t done = 0;
  while (done < count) {
    const OdUInt32 n = static_cast<OdUInt32>(std::min<std::size_t>(count - done, std::size_t(1) << 30));
    stream.getBytes(to + done, n);
    done += n;
  }
}

}  // namespace kitdxf
