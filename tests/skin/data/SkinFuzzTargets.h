#pragma once
// The fuzz targets of the skin loader: each takes any bytes and must end in a result or one of
// the loader's errors, never a crash, a hang, an allocation beyond the package cap or a
// sanitizer report. The suite runs them over a short seeded corpus (SkinFuzzCorpus_test.cpp).

#include <cstdint>
#include <memory>
#include <new>
#include <span>

#include "platform/kernel/Error.h"
#include "skin/data/SkinLoader.h"
#include "skin/data/SkinOptions.h"
#include "skin/data/SkinPack.h"

namespace wt::test {

// The options parser and the whole loader behind it, on the images of `package` (if any).
inline void FuzzSkinOptions(std::span<const std::uint8_t> bytes, const TacSkinConvertor* package = nullptr) {
  SkinOptions options = SkinOptions::FromBytes(bytes);
  SkinModel model;
  SkinLoadRequest request;
  request.options = &options;
  request.images.package = package;
  try {
    LoadSkinModel(model, request);
  } catch (const Error&) {
  }
}

// The package reader; what it unpacks goes on through the options target.
inline void FuzzSkinPackage(std::span<const std::uint8_t> bytes) {
  auto convertor = std::make_unique<TacSkinConvertor>();
  convertor->LendSource(bytes);
  try {
    PackageReader(convertor);
  } catch (const Error&) {
    return;
  }
  if (!convertor) return;
  convertor->DetachSource();
  if (convertor->Options) FuzzSkinOptions(*convertor->Options, convertor.get());
}

}  // namespace wt::test
