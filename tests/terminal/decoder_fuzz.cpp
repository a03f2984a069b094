// Feeds arbitrary bytes to the input decoder. Linked into the decoder test; also usable as a
// libFuzzer target (build with -DQUIB_LIBFUZZER and -fsanitize=fuzzer).
#include <cstddef>
#include <cstdint>

#include "terminal/input_decoder.h"

extern "C" int quibDecoderFuzz(const std::uint8_t* data, std::size_t size) {
  term::InputDecoder d;
  term::InputEvent ev;
  std::uint64_t t = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Some bytes stand for a pause, so that the timeout path is fuzzed too.
    if (data[i] == 0xFF) {
      d.timeout();
      t += 30;
      continue;
    }
    d.feed(data[i], t++);
    while (d.next(ev)) {
      if (ev.kind == term::InputKind::None) return 1;
    }
  }
  d.timeout();
  while (d.next(ev)) {
  }
  return 0;
}

#ifdef QUIB_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quibDecoderFuzz(data, size);
  return 0;
}
#endif
