// KcCmTransparency: the transparency of an entity or layer as one 32-bit word: the alpha value in
// byte 0 (0 transparent, 255 opaque) and the method in byte 3 (by layer, by block, by alpha).
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KVARX52_API KcCmTransparency {
 public:
  enum transparencyMethod : std::uint8_t {
    kByLayer = 0,
    kByBlock = 1,
    kByAlpha = 2,
  };

  //! By layer, alpha 0.
  KcCmTransparency() = default;
  //! By alpha with that alpha.
  explicit KcCmTransparency(std::uint8_t alpha);
  //! As setAlphaPercent.
  explicit KcCmTransparency(double alphaPercent);
  KcCmTransparency(const KcCmTransparency& other) = default;
  KcCmTransparency& operator=(const KcCmTransparency& other) = default;

  bool operator==(const KcCmTransparency& other) const { return m_value == other.m_value; }
  bool operator!=(const KcCmTransparency& other) const { return m_value != other.m_value; }

  //! By alpha with that alpha.
  void setAlpha(std::uint8_t alpha);
  std::uint8_t alpha() const { return static_cast<std::uint8_t>(m_value); }
  //! By alpha; a fraction below 0 (or not a number) gives 0, above 1 gives 255, else the fraction
  //! times 255 truncated.
  void setAlphaPercent(double fraction);
  double alphaPercent() const { return alpha() / 255.0; }

  transparencyMethod method() const { return static_cast<transparencyMethod>(m_value >> 24); }
  //! The word becomes the method with alpha 0.
  void setMethod(transparencyMethod method);
  bool isByAlpha() const { return method() == kByAlpha; }
  bool isByBlock() const { return method() == kByBlock; }
  bool isByLayer() const { return method() == kByLayer; }
  bool isClear() const { return isByAlpha() && alpha() == 0; }
  bool isSolid() const { return isByAlpha() && alpha() == 255; }

  //! The raw word.
  void serializeIn(std::uint32_t value) { m_value = value; }
  std::uint32_t serializeOut() const { return m_value; }

 private:
  std::uint32_t m_value = 0;
};
