#pragma once
// Readers for the committed skin files, independent of the engine's own decoders: a 24-bit BMP
// reader and an RGBA PNG reader (libpng), both giving top-down RGBA pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace wt::skintest {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

struct Picture {
  int width = 0, height = 0, bits = 0;  // bits per pixel as stored (24 for BMP, 32 for RGBA PNG)
  std::vector<Rgba> pixels;             // top-down
  const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool IsKey(int x, int y) const {
    const Rgba& p = At(x, y);
    return p.r == 255 && p.g == 0 && p.b == 255;
  }
};

// Empty picture (width 0) when the file is missing or malformed; `error` says why.
Picture ReadBmp(const std::string& path, std::string* error = nullptr);
Picture ReadPng(const std::string& path, std::string* error = nullptr);
Picture ReadPngBytes(const std::uint8_t* data, size_t size, std::string* error = nullptr);

std::string SkinPath(const std::string& name);      // skins/dadidu/NAME
std::string ResourcePath(const std::string& name);  // skins/dadidu/resources/NAME

}  // namespace wt::skintest
