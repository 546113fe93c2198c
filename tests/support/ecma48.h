// An ECMA-48 terminal (xterm and its kind), written apart from the
// renderer to check it: it reads the bytes such a terminal would and
// keeps the cells, colours and cursor they leave. Anything it does not
// know, a control byte, a sequence cut at the end of what it is fed, or
// a character that is not one of the charset's, throws Ecma48::Fault:
// a test fails on it, the fuzzer stops on it.
#pragma once

#include <locale.h>
#include <wchar.h>

#include <algorithm>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::testing {

class Ecma48 {
 public:
  struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  struct Cell {
    std::string glyph = "#";  // what was there before the program
    int fg = 3, bg = 5;       // -1: the terminal's own colour
    bool bold = true, reverse = true, underline = true;
  };

  // `xenl`: the cursor stays in the last column after writing it until
  // the next character; without, it wraps at once. `bce`: erasing paints
  // the current background. `lfReturns`: a line feed also returns.
  // `utf8`: characters are UTF-8, else one byte each.
  Ecma48(int rows, int cols, bool xenl, bool bce, bool lfReturns, bool utf8)
      : rows_(rows),
        cols_(cols),
        xenl_(xenl),
        bce_(bce),
        lfReturns_(lfReturns),
        utf8_(utf8),
        cells_(rows, std::vector<Cell>(cols)) {}

  void feed(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) i = step(s, i);
  }

  const Cell& at(int row, int col) const { return cells_[row - 1][col - 1]; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int row() const { return row_ + 1; }
  int col() const { return col_ + 1; }
  bool lateWrap() const { return xenl_; }
  bool wrapPending() const { return wrap_; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  bool bold() const { return bold_; }
  bool plain() const { return !bold_ && !reverse_ && !underline_; }
  // Any SGR that sets a colour, the default ones included, was seen.
  bool sawColour() const { return sawColour_; }

 private:
  static unsigned char byte(std::string_view s, size_t i) {
    return static_cast<unsigned char>(s[i]);
  }

  size_t step(std::string_view s, size_t i) {
    const unsigned char b = byte(s, i);
    switch (b) {
      case 0x1b:
        return escape(s, i + 1);
      case '\r':
        col_ = 0;
        wrap_ = false;
        return i + 1;
      case '\n':
        lineFeed();
        if (lfReturns_) col_ = 0;
        return i + 1;
      case '\b':
        if (col_ > 0) --col_;
        wrap_ = false;
        return i + 1;
      case 0x0f:
        // SI, the G0 character set (ASCII): part of vt100's sgr0.
        return i + 1;
      default:
        break;
    }
    if (b < 0x20 || b == 0x7f) {
      throw Fault("control byte " + std::to_string(b));
    }
    return character(s, i);
  }

  // Puts the character that starts at s[i]; returns where the next one
  // starts.
  size_t character(std::string_view s, size_t i) {
    const unsigned char b = byte(s, i);
    if (!utf8_ || b < 0x80) {
      // C1 controls are no characters in a single-byte charset either.
      if (b >= 0x80 && b < 0xa0) {
        throw Fault("C1 control " + std::to_string(b));
      }
      put(std::string(1, static_cast<char>(b)));
      return i + 1;
    }
    const int extra = b >= 0xf0 && b <= 0xf4   ? 3
                      : b >= 0xe0 && b <= 0xef ? 2
                      : b >= 0xc2 && b <= 0xdf ? 1
                                               : -1;
    if (extra < 0 || i + extra >= s.size()) {
      throw Fault("UTF-8 lead byte " + std::to_string(b) + " unfinished");
    }
    for (int k = 1; k <= extra; ++k) {
      if ((byte(s, i + k) & 0xc0) != 0x80) {
        throw Fault("UTF-8 lead byte " + std::to_string(b) + " broken");
      }
    }
    put(std::string(s.substr(i, 1 + extra)));
    return i + 1 + extra;
  }

  // The columns a character takes, as the C library has them in a
  // UTF-8 locale; one byte of another charset takes one.
  int columns(const std::string& glyph) const {
    if (!utf8_ || glyph.size() == 1) return 1;
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    wchar_t wide = 0;
    const locale_t was = uselocale(utf8);
    std::mbstate_t state{};
    std::mbrtowc(&wide, glyph.data(), glyph.size(), &state);
    const int n = wcwidth(wide);
    uselocale(was);
    return n;
  }

  // Cells `first` to `last` of the cursor's row are written or erased:
  // the half of a wide character left over shows what it likes (as
  // before the program: the renderer must not count on it).
  void cut(int first, int last) {
    std::vector<Cell>& row = cells_[row_];
    if (first > 0 && row[first].glyph.empty()) row[first - 1] = Cell{};
    if (last + 1 < cols_ && row[last + 1].glyph.empty()) row[last + 1] = Cell{};
  }

  void put(std::string glyph) {
    if (wrap_) {
      col_ = 0;
      lineFeed();
    }
    // A wide character takes its cell and a continuation ("").
    const int width = columns(glyph);
    if (width < 1 || width > 2) throw Fault("no one or two columns: " + glyph);
    if (col_ + width > cols_) throw Fault("wide in the last column: " + glyph);
    cut(col_, col_ + width - 1);
    cells_[row_][col_] =
        Cell{std::move(glyph), fg_, bg_, bold_, reverse_, underline_};
    if (width == 2) {
      cells_[row_][++col_] = Cell{"", fg_, bg_, bold_, reverse_, underline_};
    }
    if (col_ < cols_ - 1) {
      ++col_;
    } else if (xenl_) {
      wrap_ = true;
    } else {
      col_ = 0;
      lineFeed();
    }
  }

  Cell blank() const {
    return Cell{" ", -1, bce_ ? bg_ : -1, false, false, false};
  }

  void lineFeed() {
    wrap_ = false;
    if (row_ < rows_ - 1) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.push_back(std::vector<Cell>(cols_, blank()));
  }

  size_t escape(std::string_view s, size_t i) {
    if (i >= s.size()) throw Fault("ESC at the end");
    if (s[i] == '(') {
      // Designates the ASCII set.
      if (i + 1 >= s.size() || s[i + 1] != 'B') {
        throw Fault("ESC ( other than ASCII");
      }
      return i + 2;
    }
    if (s[i] != '[') throw Fault(std::string("ESC ") + s[i]);
    ++i;
    const bool priv = i < s.size() && s[i] == '?';
    if (priv) ++i;
    std::vector<int> p;
    int n = -1;  // -1: no digits yet
    for (; i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';'); ++i) {
      if (s[i] == ';') {
        p.push_back(n);
        n = -1;
      } else {
        n = std::min((n < 0 ? 0 : n) * 10 + (s[i] - '0'), 100000);
      }
    }
    p.push_back(n);
    if (i >= s.size()) throw Fault("unfinished CSI");
    const char final = s[i];
    if (priv) {
      // Modes such as the cursor's: nothing the cells show.
      if (final != 'h' && final != 'l') {
        throw Fault(std::string("CSI ? ") + final);
      }
    } else {
      csi(final, p);
    }
    return i + 1;
  }

  static int count(const std::vector<int>& p, size_t k) {
    return k < p.size() && p[k] > 0 ? p[k] : 1;
  }

  void csi(char final, const std::vector<int>& p) {
    if (final == 'm') {
      sgr(p);
      return;  // colours do not move the cursor
    }
    if (!move(final, p) && !erase(final, p)) {
      throw Fault(std::string("CSI ") + final);
    }
    wrap_ = false;
  }

  bool move(char final, const std::vector<int>& p) {
    const int n = count(p, 0);
    auto clampRow = [&](int r) { return std::clamp(r, 1, rows_) - 1; };
    auto clampCol = [&](int c) { return std::clamp(c, 1, cols_) - 1; };
    switch (final) {
      case 'H':
      case 'f':
        if (p.size() > 2) throw Fault("CUP with more than a row and column");
        row_ = clampRow(n);
        col_ = clampCol(count(p, 1));
        return true;
      case 'A':
        row_ = std::max(row_ - n, 0);
        return true;
      case 'B':
        row_ = std::min(row_ + n, rows_ - 1);
        return true;
      case 'C':
        col_ = std::min(col_ + n, cols_ - 1);
        return true;
      case 'D':
        col_ = std::max(col_ - n, 0);
        return true;
      case 'G':
      case '`':
        col_ = clampCol(n);
        return true;
      case 'd':
        row_ = clampRow(n);
        return true;
      default:
        return false;
    }
  }

  bool erase(char final, const std::vector<int>& p) {
    switch (final) {
      case 'J':
        // 2: the whole screen; 0: from the cursor on, which is the whole
        // screen only right after a home, the one place it is used.
        if (p[0] <= 0 && row_ + col_ != 0) throw Fault("ED 0 away from home");
        if (p[0] > 0 && p[0] != 2) throw Fault("ED " + std::to_string(p[0]));
        for (auto& row : cells_) row.assign(cols_, blank());
        return true;
      case 'K':
        if (p[0] > 0) throw Fault("EL " + std::to_string(p[0]));
        cut(col_, cols_ - 1);
        for (int c = col_; c < cols_; ++c) cells_[row_][c] = blank();
        return true;
      case 'X': {
        const int end = std::min(cols_, col_ + count(p, 0));
        cut(col_, end - 1);
        for (int c = col_; c < end; ++c) cells_[row_][c] = blank();
        return true;
      }
      default:
        return false;
    }
  }

  void sgr(const std::vector<int>& p) {
    for (size_t k = 0; k < p.size(); ++k) {
      const int v = p[k] < 0 ? 0 : p[k];
      if ((v >= 30 && v <= 49) || (v >= 90 && v <= 107)) sawColour_ = true;
      if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        (v == 38 ? fg_ : bg_) = p[k + 2];
        k += 2;
      } else if (!attribute(v) && !colour(v)) {
        throw Fault("SGR " + std::to_string(v));
      }
    }
  }

  bool attribute(int v) {
    switch (v) {
      case 0:
        fg_ = bg_ = -1;
        bold_ = reverse_ = underline_ = false;
        return true;
      case 1:
        bold_ = true;
        return true;
      case 4:
        underline_ = true;
        return true;
      case 7:
        reverse_ = true;
        return true;
      default:
        return false;
    }
  }

  bool colour(int v) {
    if (v >= 30 && v <= 37) {
      fg_ = v - 30;
    } else if (v == 39) {
      fg_ = -1;
    } else if (v >= 40 && v <= 47) {
      bg_ = v - 40;
    } else if (v == 49) {
      bg_ = -1;
    } else if (v >= 90 && v <= 97) {
      fg_ = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      bg_ = v - 100 + 8;
    } else {
      return false;
    }
    return true;
  }

  int rows_, cols_;
  bool xenl_, bce_, lfReturns_, utf8_;
  std::vector<std::vector<Cell>> cells_;
  int row_ = 0, col_ = 0;
  bool wrap_ = false;  // the last column was written, the wrap not yet made
  int fg_ = -1, bg_ = -1;
  bool bold_ = false, reverse_ = false, underline_ = false;
  bool sawColour_ = false;
};

}  // namespace kestrel::testing
