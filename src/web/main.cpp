// The program on the web page: the practice flow on the browser device,
// run from the page's script, once per practice. The page's script
// (web/page.js) supplies the two ends of the port.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "console/text.h"
#include "drill/drill.h"
#include "kestrel.h"
#include "web/browser.h"

namespace {

// clang-format off
EM_JS(void, pageWrite, (const char* bytes, int size), {
  Module.page.write(HEAPU8.slice(bytes, bytes + size));
});

// Words for the screen reader: what changed, and the whole screen.
EM_JS(void, pageSay, (const char* changed, int changedSize, const char* whole, int wholeSize), {
  Module.page.say(HEAPU8.slice(changed, changed + changedSize), HEAPU8.slice(whole, whole + wholeSize));
});

// How the practice ended, in the practice flow's words ("" when it has
// none: the input closed), for the end notice.
EM_JS(void, pageEnd, (const char* words, int size), {
  Module.page.end(HEAPU8.slice(words, words + size));
});

// Whether the page holds keys not yet read.
EM_JS(int, pageReady, (), { return Module.page.ready() ? 1 : 0; });

// Suspends the program (Asyncify) until the page has a delivery or the
// time is up; copies at most `size` bytes of it to `buffer` and sets
// `more` when the rest of the delivery is still to come.
EM_ASYNC_JS(int, pageRead, (char* buffer, int size, int timeoutMs, int* more), {
  const got = await Module.page.read(size, timeoutMs);
  HEAPU8.set(got.bytes, buffer);
  HEAP32[more >> 2] = got.more ? 1 : 0;
  return got.bytes.length;
});
// clang-format on

class PagePort : public kestrel::Port {
 public:
  void write(std::string_view bytes) override {
    pageWrite(bytes.data(), static_cast<int>(bytes.size()));
  }

  void say(std::string_view changed, std::string_view whole) override {
    pageSay(changed.data(), static_cast<int>(changed.size()), whole.data(),
            static_cast<int>(whole.size()));
  }

  bool ready() override { return pageReady() != 0; }

  std::string wait(int timeoutMs) override {
    // A key in one read; a paste in reads of a growing size, so that a
    // long one takes few.
    std::string got;
    std::size_t size = 4096;
    int more = 0;
    do {
      const std::size_t from = got.size();
      got.resize(from + size);
      const int n =
          pageRead(got.data() + from, static_cast<int>(size), timeoutMs, &more);
      got.resize(from + static_cast<std::size_t>(n));
      size *= 2;
      // The rest of the delivery is there already.
      timeoutMs = -1;
    } while (more);
    return got;
  }
};

}  // namespace

// The compiled catalogue (.mo) of the page's language, `size` bytes at
// `bytes`, for the practices that follow; none (or one that is no
// catalogue) gives English. The page hands it over before each
// practice.
extern "C" EMSCRIPTEN_KEEPALIVE void kestrel_catalogue(const char* bytes,
                                                       int size) {
  static kestrel::Catalogue catalogue;
  kestrel::useCatalogue(nullptr);
  catalogue = size > 0 ? kestrel::Catalogue::fromMo(std::string_view(
                             bytes, static_cast<std::size_t>(size)))
                       : kestrel::Catalogue{};
  if (!catalogue.empty()) kestrel::useCatalogue(&catalogue);
}

// Runs one practice, from the introduction to its end, on a fresh
// Practice, its plain text in `plainCols` columns (the page's room for
// readable ones), in the language of the catalogue handed over last;
// returns when it is over (done, refused, "n", Ctrl-C or the end of
// input).
extern "C" EMSCRIPTEN_KEEPALIVE void kestrel_run(int plainCols) {
  static PagePort port;
  static kestrel::Browser browser(port);
  browser.start(plainCols);
  std::string ending;
  {
    kestrel::PracticeSession session(browser);
    try {
      kestrel::main(session.practice);
    } catch (const kestrel::Interrupted&) {
    } catch (const kestrel::InputClosed&) {
    }
    ending = kestrel::endingWords(session.practice);
  }
  browser.finish();
  pageEnd(ending.data(), static_cast<int>(ending.size()));
}
