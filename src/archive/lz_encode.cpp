// The packer's LZ stage with optimal parsing. Every item costs one flag bit plus its bytes, so
// the size of an encoding in bits is the sum of its items' costs, and the cheapest encoding is
// a shortest path over the input positions. For each position the match finder gives the
// longest match within each code form's distance range (short 32, medium 1024, long 16384);
// since a form's cost does not depend on length or distance, every length up to that longest
// match is an edge of the same cost. Long matches cover up to 253 lengths each, so their edges
// are kept as ranges in a heap instead of being relaxed one by one.
#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <queue>

#include "archive/packed_picture_encode.h"

namespace tova {

namespace {

enum class Item : uint8_t { Literal, LiteralRun, Short, Medium, Long };

constexpr uint32_t kBitsLiteral = 9;
constexpr uint32_t kBitsShort = 9;
constexpr uint32_t kBitsMedium = 17;
constexpr uint32_t kBitsLong = 25;
constexpr uint32_t LiteralRunBits(size_t n) { return 9 + 8 * static_cast<uint32_t>(n); }

constexpr size_t kShortWindow = 32;
constexpr size_t kMediumWindow = 1024;
constexpr size_t kLongWindow = 16384;
constexpr size_t kShortMax = 4;
constexpr size_t kMediumMax = 18;
constexpr size_t kLongRangeMax = 255;  // lengths 3..255 are g + 3; beyond that only 256, 1024, 4096
constexpr size_t kLongMax = 4096;
constexpr size_t kRunMin = 9;
constexpr size_t kRunMax = 40;

// Byte comparisons below read 4 and 8 bytes at once and count the equal low-order bytes.
static_assert(std::endian::native == std::endian::little);

constexpr int kHashBits = 17;
// The chain search stops once a long match reaches this length: longer ones cost the same and
// the next positions still see them through the carried match.
constexpr size_t kNiceLength = 256;

// Length of the common prefix of data[a..] and data[b..], from `from` up to limit.
size_t MatchLength(const uint8_t* data, size_t a, size_t b, size_t from, size_t limit) {
  size_t k = from;
  while (k + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, data + a + k, 8);
    std::memcpy(&y, data + b + k, 8);
    if (x != y) return k + static_cast<size_t>(__builtin_ctzll(x ^ y) / 8);
    k += 8;
  }
  while (k < limit && data[a + k] == data[b + k]) ++k;
  return k;
}

struct Matches {
  size_t shortLength = 0, shortDistance = 0;
  size_t mediumLength = 0, mediumDistance = 0;
  size_t longLength = 0, longDistance = 0;
};

// Finds the longest matches of each form at successive positions (Find must see every position
// in order). Positions are chained by a hash of their first three bytes.
class MatchFinder {
 public:
  MatchFinder(const uint8_t* data, size_t size, int depth, const std::vector<size_t>& hints)
      : data_(data),
        size_(size),
        depth_(std::max(depth, 1)),
        hints_(hints),
        hintMatches_(hints.size()),
        head_(size_t{1} << kHashBits, -1),
        prev_(size, -1) {}

  Matches Find(size_t i) {
    Matches m;
    const size_t avail = size_ - i;
    FindShort(i, avail, m);
    if (avail >= 3) {
      const size_t limit = std::min(kLongMax, avail);
      CarryLong(i, limit, m);
      TryHints(i, limit, m);
      SearchChain(i, limit, m);
      uint32_t h = Hash(i);
      prev_[i] = head_[h];
      head_[h] = static_cast<int32_t>(i);
    }
    carriedDistance_ = m.longDistance;
    carriedLength_ = m.longLength;
    carriedCapped_ = m.longLength == kLongMax;
    return m;
  }

 private:
  uint32_t Hash(size_t i) const { return (Prefix(i) * 2654435761u) >> (32 - kHashBits); }

  void FindShort(size_t i, size_t avail, Matches& m) const {
    const size_t limit = std::min(kShortMax, avail);
    if (limit < 2) return;
    uint32_t here = 0;
    std::memcpy(&here, data_ + i, limit);
    for (size_t d = 1; d <= kShortWindow && d <= i; ++d) {
      uint32_t there = 0;
      std::memcpy(&there, data_ + i - d, limit);
      uint32_t diff = here ^ there;
      size_t length = diff == 0 ? limit : static_cast<size_t>(__builtin_ctz(diff) / 8);
      if (length > m.shortLength) {
        m.shortLength = length;
        m.shortDistance = d;
        if (length == limit) break;
      }
    }
    if (m.shortLength < 2) m.shortLength = 0;
  }

  // The previous position's long match, one byte further on, is a match here too.
  void CarryLong(size_t i, size_t limit, Matches& m) const {
    if (carriedLength_ < 2 || carriedDistance_ > i) return;
    size_t d = carriedDistance_;
    size_t length = std::min(carriedLength_ - 1, limit);
    if (carriedCapped_) length = MatchLength(data_, i - d, i, length, limit);
    Consider(d, length, m);
  }

  // Distances the caller expects to pay off (for pictures: the pixel before, the rows above).
  // A hint's match at the position before, one byte shorter, is its match here unless it was cut
  // by the limit; reusing it keeps long flat areas linear instead of quadratic.
  void TryHints(size_t i, size_t limit, Matches& m) {
    for (size_t h = 0; h < hints_.size(); ++h) {
      const size_t d = hints_[h];
      if (d == 0 || d > i || d > kLongWindow) continue;
      if (m.longLength >= limit && (d > kMediumWindow || m.mediumLength >= std::min(kMediumMax, limit))) continue;
      HintMatch& last = hintMatches_[h];
      size_t length;
      if (last.position + 1 == i && last.length > 0 && !last.capped) {
        length = std::min(last.length - 1, limit);
      } else {
        size_t known = (last.position + 1 == i && last.length > 0) ? std::min(last.length - 1, limit) : 0;
        length = MatchLength(data_, i - d, i, known, limit);
      }
      last = HintMatch{i, length, length == limit};
      Consider(d, length, m);
    }
  }

  void SearchChain(size_t i, size_t limit, Matches& m) const {
    const size_t mediumLimit = std::min(kMediumMax, limit);
    if (m.longLength >= std::min(kNiceLength, limit) && m.mediumLength == mediumLimit) return;
    const uint32_t prefix = Prefix(i);
    int32_t candidate = head_[Hash(i)];
    for (int step = 0; step < depth_ && candidate >= 0; ++step, candidate = prev_[candidate]) {
      size_t d = i - static_cast<size_t>(candidate);
      if (d > kLongWindow) break;
      if (Prefix(static_cast<size_t>(candidate)) != prefix) continue;  // a hash collision
      bool mediumOpen = d <= kMediumWindow && m.mediumLength < mediumLimit;
      if (!mediumOpen) {
        if (m.longLength >= std::min(kNiceLength, limit)) break;  // long enough; stop looking
        if (m.longLength > 0 && data_[candidate + m.longLength] != data_[i + m.longLength]) continue;
      }
      Consider(d, MatchLength(data_, candidate, i, 3, limit), m);
      if (m.longLength >= std::min(kNiceLength, limit) && m.mediumLength == mediumLimit) break;
    }
  }

  uint32_t Prefix(size_t i) const {
    return static_cast<uint32_t>(data_[i]) | static_cast<uint32_t>(data_[i + 1]) << 8 |
           static_cast<uint32_t>(data_[i + 2]) << 16;
  }

  static void Consider(size_t d, size_t length, Matches& m) {
    if (length < 3) return;
    if (length > m.longLength) {
      m.longLength = length;
      m.longDistance = d;
    }
    if (d <= kMediumWindow && std::min(length, kMediumMax) > m.mediumLength) {
      m.mediumLength = std::min(length, kMediumMax);
      m.mediumDistance = d;
    }
  }

  const uint8_t* data_;
  size_t size_;
  int depth_;
  std::vector<size_t> hints_;
  struct HintMatch {
    size_t position = SIZE_MAX;
    size_t length = 0;
    bool capped = false;
  };
  std::vector<HintMatch> hintMatches_;
  std::vector<int32_t> head_;
  std::vector<int32_t> prev_;
  size_t carriedDistance_ = 0;
  size_t carriedLength_ = 0;
  bool carriedCapped_ = false;
};

// How the cheapest path reaches a position: the last item.
struct Step {
  uint32_t cost = UINT32_MAX;
  uint16_t length = 0;
  uint16_t distance = 0;
  Item item = Item::Literal;
};

// Long-match edges from one position to every position of [start, end].
struct Range {
  uint32_t cost;
  uint32_t end;
  uint32_t origin;
  uint16_t distance;
  bool operator>(const Range& other) const { return cost > other.cost; }
};

int64_t RunKey(const std::vector<Step>& steps, size_t o) { return static_cast<int64_t>(steps[o].cost) - 8 * static_cast<int64_t>(o); }

void Relax(std::vector<Step>& steps, size_t to, uint32_t cost, Item item, size_t length, size_t distance) {
  if (cost < steps[to].cost) {
    steps[to] = Step{cost, static_cast<uint16_t>(length), static_cast<uint16_t>(distance), item};
  }
}

// Writes the items of the cheapest path as groups of a flag byte and eight items.
std::vector<uint8_t> Emit(const uint8_t* data, const std::vector<Step>& steps, size_t size) {
  std::vector<Step> path;
  for (size_t p = size; p > 0; p -= steps[p].length) path.push_back(steps[p]);
  std::reverse(path.begin(), path.end());

  std::vector<uint8_t> out;
  out.reserve(size / 2 + 16);
  size_t flagAt = 0;
  int bit = 8;
  size_t pos = 0;
  for (const Step& s : path) {
    if (bit == 8) {
      flagAt = out.size();
      out.push_back(0);
      bit = 0;
    }
    size_t d = s.distance - 1u;
    switch (s.item) {
      case Item::Literal:
        out.push_back(data[pos]);
        break;
      case Item::LiteralRun:
        out[flagAt] |= static_cast<uint8_t>(0x80 >> bit);
        out.push_back(static_cast<uint8_t>((s.length - kRunMin) << 2 | 3));
        out.insert(out.end(), data + pos, data + pos + s.length);
        break;
      case Item::Short:
        out[flagAt] |= static_cast<uint8_t>(0x80 >> bit);
        out.push_back(static_cast<uint8_t>(d << 2 | (s.length - 2u)));
        break;
      case Item::Medium:
        out[flagAt] |= static_cast<uint8_t>(0x80 >> bit);
        out.push_back(static_cast<uint8_t>(0x80 | d >> 4));
        out.push_back(static_cast<uint8_t>((d & 0x0F) << 4 | (s.length - 3u)));
        break;
      case Item::Long: {
        out[flagAt] |= static_cast<uint8_t>(0x80 >> bit);
        uint8_t g = s.length == 256 ? 0xFD : s.length == 1024 ? 0xFE : s.length == 4096 ? 0xFF
                                                                                          : static_cast<uint8_t>(s.length - 3u);
        out.push_back(static_cast<uint8_t>(0xC0 | d >> 8));
        out.push_back(static_cast<uint8_t>(d & 0xFF));
        out.push_back(g);
        break;
      }
    }
    ++bit;
    pos += s.length;
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeLzStage(const uint8_t* data, size_t size, int searchDepth,
                                   const std::vector<size_t>& hintDistances) {
  std::vector<Step> steps(size + 1);
  steps[0].cost = 0;
  MatchFinder finder(data, size, searchDepth, hintDistances);
  std::priority_queue<Range, std::vector<Range>, std::greater<Range>> ranges;
  // A long range from position p opens at p + 3; at most one opens per position.
  std::deque<size_t> runStarts;
  Range pending[3] = {};
  bool pendingSet[3] = {false, false, false};

  for (size_t p = 0; p <= size; ++p) {
    if (pendingSet[p % 3]) {
      ranges.push(pending[p % 3]);
      pendingSet[p % 3] = false;
    }
    while (!ranges.empty() && ranges.top().end < p) ranges.pop();
    if (!ranges.empty() && ranges.top().cost < steps[p].cost) {
      const Range& r = ranges.top();
      steps[p] = Step{r.cost, static_cast<uint16_t>(p - r.origin), r.distance, Item::Long};
    }
    // A literal run from o to p costs 9 + 8 (p - o) bits: the best start o in [p - 40, p - 9]
    // is the one with the least cost(o) - 8 o, kept as a sliding window minimum.
    if (p >= kRunMin) {
      size_t o = p - kRunMin;
      while (!runStarts.empty() && RunKey(steps, runStarts.back()) >= RunKey(steps, o)) runStarts.pop_back();
      runStarts.push_back(o);
      while (runStarts.front() + kRunMax < p) runStarts.pop_front();
      size_t from = runStarts.front();
      uint32_t runCost = steps[from].cost + LiteralRunBits(p - from);
      if (runCost < steps[p].cost) steps[p] = Step{runCost, static_cast<uint16_t>(p - from), 0, Item::LiteralRun};
    }
    if (p == size) break;

    const uint32_t cost = steps[p].cost;
    Relax(steps, p + 1, cost + kBitsLiteral, Item::Literal, 1, 0);
    Matches m = finder.Find(p);
    for (size_t l = 2; l <= m.shortLength; ++l) Relax(steps, p + l, cost + kBitsShort, Item::Short, l, m.shortDistance);
    for (size_t l = 3; l <= m.mediumLength; ++l) {
      Relax(steps, p + l, cost + kBitsMedium, Item::Medium, l, m.mediumDistance);
    }
    if (m.longLength >= 3) {
      pending[(p + 3) % 3] = Range{cost + kBitsLong, static_cast<uint32_t>(p + std::min(m.longLength, kLongRangeMax)),
                                   static_cast<uint32_t>(p), static_cast<uint16_t>(m.longDistance)};
      pendingSet[(p + 3) % 3] = true;
      for (size_t special : {size_t{256}, size_t{1024}, size_t{4096}}) {
        if (m.longLength >= special) Relax(steps, p + special, cost + kBitsLong, Item::Long, special, m.longDistance);
      }
    }
  }
  return Emit(data, steps, size);
}

}  // namespace tova
