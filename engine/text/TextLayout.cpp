/*
 * Turns text into positioned glyph runs in stages: the markup becomes a flat list of styled
 * characters, that list is cut into index ranges, one per line, and two passes over the ranges
 * first measure the lines and then place them. Placing has to come second because alignment needs
 * the widest line and the total height. PreferredSize and BestFitSize run the same full layout and
 * read one value from its result, so their answers agree with what Layout places.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// One character with its style resolved. A newline has a null glyph and no advance but still
// carries font and align, which give an empty line its height and alignment.
struct Item {
  char32_t cp = 0;
  Font* font = nullptr;
  Color color;
  std::optional<TextAlign> align;
  const Glyph* glyph = nullptr;
  float advance = 0;
};

struct LineRange {
  size_t begin = 0, end = 0;  // items, end exclusive
};

std::vector<Item> BuildItems(FontCache& fonts, std::string_view markup, const TextSettings& s) {
  std::vector<RichSpan> spans;
  if (s.richText) {
    spans = RichText::Parse(markup);
  } else {
    spans.emplace_back();
    spans.back().text.assign(markup);
  }
  std::vector<Item> items;
  for (const RichSpan& span : spans) {
    int px = static_cast<int>(std::lround(span.size.Resolve(s.fontSize)));
    Font* font = fonts.Get(s.bold || span.bold ? FontStyle::Bold : FontStyle::Regular, px);
    // One span without a font discards the whole text, not just that span; Layout then sees no
    // items and yields a single empty line if the base font exists.
    if (!font) return {};
    for (char32_t cp : DecodeUtf8(span.text)) {
      if (cp == U'\r') continue;
      if (cp == U'\t') cp = U' ';
      Item item;
      item.cp = cp;
      item.font = font;
      item.color = span.color.value_or(s.color);
      item.align = span.align;
      if (cp != U'\n') {
        item.glyph = &font->GetGlyph(cp);
        item.advance = item.glyph->advance;
      }
      items.push_back(item);
    }
  }
  return items;
}

// Greedy wrapping: break at the last space that fits; a word wider than the line breaks
// between letters. Spaces where a line wraps are dropped; a newline always breaks.
std::vector<LineRange> BreakLines(const std::vector<Item>& items, float maxWidth) {
  std::vector<LineRange> lines;
  size_t start = 0;
  size_t breakAt = std::string::npos;  // first space of the last space run after a word
  float pen = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.cp == U'\n') {
      lines.push_back({start, i});
      start = i + 1;
      pen = 0;
      breakAt = std::string::npos;
      continue;
    }
    // A space does not start a new line even past maxWidth; the overflow is dealt with when the
    // next visible character arrives.
    if (it.cp == U' ') {
      if (i > start && items[i - 1].cp != U' ') breakAt = i;
      pen += it.advance;
      continue;
    }
    // Example: "aa bb" with advances of 10 and maxWidth 45. At the second b the pen is 40 and 50
    // does not fit, so items 0 to 1 become a line, the space is skipped, and the pen is measured
    // again as 10 for the b carried over.
    if (pen + it.advance > maxWidth && i > start) {
      if (breakAt != std::string::npos) {
        lines.push_back({start, breakAt});
        start = breakAt;
        while (start < i && items[start].cp == U' ') ++start;
        breakAt = std::string::npos;
        pen = 0;
        for (size_t k = start; k < i; ++k) pen += items[k].advance;
      }
      // Covers a line with no space to break at, or carried letters that are still too wide.
      // Because of i > start, a glyph wider than maxWidth is still placed instead of leaving an
      // empty line before it.
      if (pen + it.advance > maxWidth && i > start) {
        lines.push_back({start, i});
        start = i;
        pen = 0;
      }
    }
    pen += it.advance;
  }
  // Runs even without items, so there is at least one line; text ending in a newline gets an empty
  // last line.
  lines.push_back({start, items.size()});
  return lines;
}

}  // namespace

TextLayoutResult TextLayout::Layout(FontCache& fonts, std::string_view markup, const TextSettings& settings,
                                    Vector2 box) {
  TextLayoutResult result;
  result.fontSize = settings.fontSize;
  std::vector<Item> items = BuildItems(fonts, markup, settings);
  Font* baseFont =
      fonts.Get(settings.bold ? FontStyle::Bold : FontStyle::Regular, static_cast<int>(std::lround(settings.fontSize)));
  if (!baseFont) {
    result.boxSize = {std::max(box.x, 0.0f), std::max(box.y, 0.0f)};
    return result;
  }
  float maxWidth = settings.wrap && box.x > 0 ? box.x : std::numeric_limits<float>::infinity();
  std::vector<LineRange> ranges = BreakLines(items, maxWidth);

  float y = 0, widest = 0;
  for (size_t li = 0; li < ranges.size(); ++li) {
    LineRange r = ranges[li];
    TextLine line;
    // Trailing spaces count towards the line's height but not its width, so they do not shift
    // centred or right-aligned text.
    size_t contentEnd = r.end;
    while (contentEnd > r.begin && items[contentEnd - 1].cp == U' ') --contentEnd;
    for (size_t k = r.begin; k < r.end; ++k) {
      line.ascent = std::max(line.ascent, items[k].font->ascent());
      line.descent = std::max(line.descent, items[k].font->descent());
      if (k < contentEnd) line.width += items[k].advance;
    }
    if (r.begin == r.end) {
      // An empty line takes the height of the font in force where it is.
      const Font* f = r.begin < items.size() ? items[r.begin].font : baseFont;
      line.ascent = f->ascent();
      line.descent = f->descent();
    }
    line.baseline = std::round(y + line.ascent);
    float height = line.ascent + line.descent;
    // Spacing applies between lines only: two lines of height 20 with lineSpacing 1.5 give 30 + 20
    // = 50. The running y stays unrounded, so rounding the baselines does not add up down the
    // block.
    y += li + 1 < ranges.size() ? height * settings.lineSpacing : height;
    widest = std::max(widest, line.width);
    result.lines.push_back(line);
  }
  result.preferredSize = {widest, y};
  result.boxSize = {box.x > 0 ? box.x : widest, box.y > 0 ? box.y : y};
  result.fits = (box.x <= 0 || widest <= box.x + 0.01f) && (box.y <= 0 || y <= box.y + 0.01f);

  float offsetY = 0;
  // Whole-pixel offsets keep the rounded baselines whole. The offset is negative when the block is
  // taller than the box, so the text then reaches out above it.
  if (settings.verticalAlign == VerticalAlign::Middle) offsetY = std::round((result.boxSize.y - y) / 2);
  if (settings.verticalAlign == VerticalAlign::Bottom) offsetY = std::round(result.boxSize.y - y);

  for (size_t li = 0; li < ranges.size(); ++li) {
    TextLine& line = result.lines[li];
    LineRange r = ranges[li];
    TextAlign align = settings.align;
    // The first item of a line decides its alignment, even if a later span on that line has
    // another.
    if (r.begin < items.size() && items[r.begin].align) align = *items[r.begin].align;
    if (align == TextAlign::Center) line.x = (result.boxSize.x - line.width) / 2;
    if (align == TextAlign::Right) line.x = result.boxSize.x - line.width;
    line.baseline += offsetY;
    float pen = line.x;
    for (size_t k = r.begin; k < r.end; ++k) {
      const Item& it = items[k];
      // Blank glyphs such as spaces only move the pen; missing ones are kept even without a width.
      if (it.glyph && (it.glyph->width > 0 || it.glyph->missing)) {
        if (result.runs.empty() || result.runs.back().font != it.font || !(result.runs.back().color == it.color)) {
          result.runs.push_back({it.font, it.color, {}});
        }
        result.runs.back().glyphs.push_back({it.glyph, pen, line.baseline});
      }
      pen += it.advance;
    }
  }
  return result;
}

Vector2 TextLayout::PreferredSize(FontCache& fonts, std::string_view markup, const TextSettings& settings,
                                  float maxWidth) {
  return Layout(fonts, markup, settings, {maxWidth, 0}).preferredSize;
}

float TextLayout::BestFitSize(FontCache& fonts, std::string_view markup, const TextSettings& settings, Vector2 box,
                              float minSize, float maxSize) {
  int lo = std::max(FontCache::kMinPixelSize, static_cast<int>(std::ceil(minSize)));
  int hi = std::min(FontCache::kMaxPixelSize, static_cast<int>(std::floor(maxSize)));
  if (hi < lo) return static_cast<float>(lo);
  TextSettings s = settings;
  auto fits = [&](int size) {
    s.fontSize = static_cast<float>(size);
    return Layout(fonts, markup, s, box).fits;
  };
  // Text grows with its size, so the sizes that fit are a prefix: binary search their end.
  while (lo < hi) {
    // Rounding up guarantees progress: with lo 13 and hi 14, mid must be 14, or lo = mid would
    // repeat forever. The starting lo is not tested, which is why it comes back when nothing fits.
    int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return static_cast<float>(lo);
}

}  // namespace engine
