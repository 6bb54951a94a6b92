#pragma once
// A byte sink that keeps everything written to it, for the transcoder tests.

#include <string>

#include "convert/TextTranscoder.h"

namespace wt::testing {

class StringSink : public ByteSink {
 public:
  int Write(const char* data, size_t size) override {
    bytes.append(data, size);
    return 0;
  }
  std::string bytes;
};

}  // namespace wt::testing
