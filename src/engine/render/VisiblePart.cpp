#include "engine/render/VisiblePart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Triangles that reach no farther than this past the area are handed over whole: the rasteriser
// clips them itself, exactly as before (SDL draws textured rectangles as copies, sampled from
// their whole texture coordinates); those reaching farther are cut along the area's edges.
constexpr int kSlack = 256;

// The first destination pixel (from the copy's start) whose centre samples texel `k` or a
// later one, for `texels` texels over `pixels` pixels.
int64_t FirstPixelOf(int64_t k, int64_t texels, int64_t pixels) {
  // Smallest p with (p + 0.5) * texels / pixels >= k.
  const int64_t numerator = 2 * k * pixels - texels;
  const int64_t denominator = 2 * texels;
  int64_t p = numerator / denominator;
  if (p * denominator < numerator) ++p;
  return std::max<int64_t>(p, 0);
}

// SDL scales in 16.16 fixed point: destination pixel i of a scaled copy samples the source at
// start + i * step, step = (texels << 16) / pixels truncated. A part of a copy samples alike
// only where its own step and start fall on the whole copy's.
struct Stepping {
  int64_t step;
  int64_t start;
};

Stepping SteppingOf(int64_t texels, int64_t pixels, VisiblePart::Filter filter) {
  const int64_t step = (texels << 16) / pixels;
  return {step, filter == VisiblePart::Filter::Linear ? (step + 1) / 2 - 32768 : step / 2};
}

// One axis of a copy: destination [start, start + length), source [from, from + count). The
// cut is chosen in the order SDL scales (before mirroring), where the whole copy's rounding runs
// from its first pixel.
bool ClipAxis(int& start, int& length, int& from, int& count, bool flip, int areaStart, int areaEnd, VisiblePart::Filter filter) {
  if (length <= 0 || count <= 0) return false;
  const int64_t d0 = start, d1 = static_cast<int64_t>(start) + length;
  if (d1 <= areaStart || d0 >= areaEnd) return false;
  if (d0 >= areaStart && d1 <= areaEnd) return true;
  const int64_t v0 = std::max<int64_t>(d0, areaStart), v1 = std::min<int64_t>(d1, areaEnd);
  if (count == 1) {
    start = static_cast<int>(v0);
    length = static_cast<int>(v1 - v0);
    return true;
  }
  const int64_t n = count, L = length;
  const Stepping whole = SteppingOf(n, L, filter);
  if (whole.step == 0) return true;  // over 65536 pixels a texel: left to the pieces
  // Visible pixels in scaling order, with a pixel more on each cut side.
  int64_t u0 = flip ? d1 - v1 : v0 - d0, u1 = flip ? d1 - v0 : v1 - d0;
  u0 = std::max<int64_t>(u0 - 1, 0);
  u1 = std::min<int64_t>(u1 + 1, L);
  // The first pixel of the part: the one within a window before u0 whose sampling position lies
  // nearest to a texel edge, so the part starts on whole texels where the copy had them.
  constexpr int64_t kWindow = 1024;
  int64_t t0 = u0, k0 = 0, best = INT64_MAX;
  for (int64_t t = u0; t >= std::max<int64_t>(u0 - kWindow, 0); --t) {
    const int64_t offset = t * whole.step;  // the part's own start is the copy's
    const int64_t k = (offset + 32768) >> 16;
    if (k < 0 || k >= n) continue;
    const int64_t miss = std::abs(offset - (k << 16));
    if (miss < best) best = miss, t0 = t, k0 = k;
    if (miss <= 16) break;
  }
  if (t0 == 0) k0 = 0;
  // Texels up to the last one the last pixel reads (and its neighbour when filtered).
  const int64_t last = whole.start + (u1 - 1) * whole.step;
  int64_t kEnd = std::min<int64_t>(std::max<int64_t>(last, 0) / 65536 + 2, n);
  int64_t t1 = u1;
  if (u1 == L) {
    kEnd = n;
  } else {
    // Prefer a length whose step is the copy's own: then no rounding creeps in along the part;
    // else the length nearest to the copy's proportion.
    bool found = false;
    for (int64_t texels = kEnd - k0; texels <= std::min<int64_t>(kEnd - k0 + 64, n - k0); ++texels) {
      const int64_t pixels = (texels << 16) / whole.step;
      if (pixels < u1 - t0 || t0 + pixels > L) continue;
      if (SteppingOf(texels, pixels, filter).step == whole.step) {
        kEnd = k0 + texels;
        t1 = t0 + pixels;
        found = true;
        break;
      }
    }
    if (!found) t1 = std::clamp<int64_t>(t0 + (((kEnd - k0) << 16) + whole.step / 2) / whole.step, u1, L);
  }
  if (kEnd <= k0 || t1 <= t0) return true;
  from += static_cast<int>(k0);
  count = static_cast<int>(kEnd - k0);
  if (count == 1) {
    // A single texel shows the same wherever it is cut.
    start = static_cast<int>(v0);
    length = static_cast<int>(v1 - v0);
    return true;
  }
  start = static_cast<int>(flip ? d1 - t1 : d0 + t0);
  length = static_cast<int>(t1 - t0);
  return true;
}

RenderVertex Between(const RenderVertex& a, const RenderVertex& b, float t) {
  auto channel = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(std::clamp(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t), 0L, 255L));
  };
  RenderVertex v;
  v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
  v.uv = {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t};
  v.color = {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b), channel(a.color.a, b.color.a)};
  return v;
}

// A convex polygon of at most 3 + 4 corners, cut by one edge of the area at a time.
using Polygon = std::vector<RenderVertex>;

void CutBy(const Polygon& in, Polygon& out, int axis, float limit, bool keepBelow) {
  out.clear();
  auto coordinate = [axis](const RenderVertex& v) { return axis == 0 ? v.position.x : v.position.y; };
  auto inside = [&](const RenderVertex& v) { return keepBelow ? coordinate(v) <= limit : coordinate(v) >= limit; };
  for (size_t i = 0; i < in.size(); ++i) {
    const RenderVertex& a = in[i];
    const RenderVertex& b = in[(i + 1) % in.size()];
    const bool aIn = inside(a), bIn = inside(b);
    if (aIn) out.push_back(a);
    if (aIn != bIn) out.push_back(Between(a, b, (limit - coordinate(a)) / (coordinate(b) - coordinate(a))));
  }
}

}  // namespace

bool VisiblePart::ClipCopy(Copy& copy, RectInt area) {
  RectInt& s = copy.source;
  RectInt& d = copy.destination;
  return ClipAxis(d.x, d.width, s.x, s.width, copy.flipX, area.x, area.xMax(), copy.filter) &&
         ClipAxis(d.y, d.height, s.y, s.height, copy.flipY, area.y, area.yMax(), copy.filter);
}

void VisiblePart::ClipCopyInPieces(const Copy& copy, RectInt area, std::vector<Copy>& out) {
  Copy part = copy;
  if (!ClipCopy(part, area)) return;
  // A few texels reaching this far past the area are worth a copy each.
  auto split = [](int texels, int length, int areaLength) { return texels > 1 && texels <= 8 && length > areaLength + 512; };
  const bool splitX = split(part.source.width, part.destination.width, area.width);
  const bool splitY = split(part.source.height, part.destination.height, area.height);
  if (!splitX && !splitY) {
    out.push_back(part);
    return;
  }
  const int columns = splitX ? part.source.width : 1, rows = splitY ? part.source.height : 1;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      Copy piece = part;
      if (splitX) {
        const int64_t a = FirstPixelOf(column, part.source.width, part.destination.width);
        const int64_t b = column + 1 == columns ? part.destination.width : FirstPixelOf(column + 1, part.source.width, part.destination.width);
        piece.destination.x = part.destination.x + static_cast<int>(a);
        piece.destination.width = static_cast<int>(b - a);
        piece.source.x = part.source.x + (part.flipX ? part.source.width - 1 - column : column);
        piece.source.width = 1;
      }
      if (splitY) {
        const int64_t a = FirstPixelOf(row, part.source.height, part.destination.height);
        const int64_t b = row + 1 == rows ? part.destination.height : FirstPixelOf(row + 1, part.source.height, part.destination.height);
        piece.destination.y = part.destination.y + static_cast<int>(a);
        piece.destination.height = static_cast<int>(b - a);
        piece.source.y = part.source.y + (part.flipY ? part.source.height - 1 - row : row);
        piece.source.height = 1;
      }
      if (ClipCopy(piece, area)) out.push_back(piece);
    }
  }
}

bool VisiblePart::Inside(std::span<const RenderVertex> vertices, std::span<const int> indices, RectInt area) {
  const auto x0 = static_cast<float>(area.x - kSlack), x1 = static_cast<float>(area.xMax() + kSlack);
  const auto y0 = static_cast<float>(area.y - kSlack), y1 = static_cast<float>(area.yMax() + kSlack);
  for (int index : indices) {
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) continue;
    const Vector2& p = vertices[static_cast<size_t>(index)].position;
    if (!(p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)) return false;
  }
  return true;
}

void VisiblePart::ClipTriangles(std::span<const RenderVertex> vertices, std::span<const int> indices, RectInt area,
                                std::vector<RenderVertex>& outVertices, std::vector<int>& outIndices) {
  const auto x0 = static_cast<float>(area.x - kSlack), x1 = static_cast<float>(area.xMax() + kSlack);
  const auto y0 = static_cast<float>(area.y - kSlack), y1 = static_cast<float>(area.yMax() + kSlack);
  Polygon polygon, cut;
  polygon.reserve(8);
  cut.reserve(8);
  for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
    std::array<const RenderVertex*, 3> corner{};
    bool valid = true;
    for (size_t k = 0; k < 3; ++k) {
      const int index = indices[i + k];
      if (index < 0 || static_cast<size_t>(index) >= vertices.size()) valid = false;
      else corner[k] = &vertices[static_cast<size_t>(index)];
    }
    if (!valid) continue;
    float minX = corner[0]->position.x, maxX = minX, minY = corner[0]->position.y, maxY = minY;
    for (const RenderVertex* v : corner) {
      minX = std::min(minX, v->position.x), maxX = std::max(maxX, v->position.x);
      minY = std::min(minY, v->position.y), maxY = std::max(maxY, v->position.y);
    }
    if (!(maxX >= static_cast<float>(area.x) && minX <= static_cast<float>(area.xMax()) && maxY >= static_cast<float>(area.y) &&
          minY <= static_cast<float>(area.yMax()))) {
      continue;
    }
    const auto first = static_cast<int>(outVertices.size());
    if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) {
      for (const RenderVertex* v : corner) outVertices.push_back(*v);
      outIndices.insert(outIndices.end(), {first, first + 1, first + 2});
      continue;
    }
    polygon.assign({*corner[0], *corner[1], *corner[2]});
    CutBy(polygon, cut, 0, x0, false);
    CutBy(cut, polygon, 0, x1, true);
    CutBy(polygon, cut, 1, y0, false);
    CutBy(cut, polygon, 1, y1, true);
    if (polygon.size() < 3) continue;
    outVertices.insert(outVertices.end(), polygon.begin(), polygon.end());
    for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) {
      outIndices.insert(outIndices.end(), {first, first + k, first + k + 1});
    }
  }
}

}  // namespace engine
