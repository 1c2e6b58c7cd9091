/*
 * Collects a frame's triangles and submits them to the renderer in the order they were added, over
 * an optional backdrop. The geometry is recorded twice over: runs join neighbouring additions that
 * share a texture, and calls keep each addition apart with its bounds, fingerprint and the area it
 * hides. Submit draws whole runs, while SubmitWithin uses the calls to redraw only what reaches
 * into given rectangles. Clear starts the next frame.
 */
#include "platform/sdl/geometry_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The old backdrop corners stay in place, so they may be read only while hasBackdrop_ is set.
void GeometryBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  calls_.clear();
  quads_ = 0;
  opaquePixels_ = blendedPixels_ = 0;
  hasBackdrop_ = false;
}

void GeometryBatch::SetBackdrop(const SDL_Vertex (&corners)[4]) {
  std::copy(std::begin(corners), std::end(corners), backdrop_);
  hasBackdrop_ = true;
}

GeometryBatch::Run& GeometryBatch::RunFor(SDL_Texture* texture) {
  // Only the last run may grow, since joining an earlier one would change the drawing order:
  // textures A, B, A make three runs.
  if (runs_.empty() || runs_.back().texture != texture) {
    runs_.push_back({texture, static_cast<int>(vertices_.size()), 0, static_cast<int>(indices_.size()), 0});
  }
  return runs_.back();
}

namespace {

constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

// A fingerprint of raw words: a collision would leave a stale region on screen for a frame, so it
// mixes every bit of each word into all of the result.
class Fingerprint {
 public:
  void Add(uint64_t word) {
    // The multiplication carries low bits upwards, and the shift below brings high bits back down.
    h_ = (h_ ^ word) * 0x9E3779B97F4A7C15ull;
    h_ ^= h_ >> 29;
  }
  template <typename T>
  void AddBytes(const T* data, size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const size_t size = count * sizeof(T);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Add(word);
    }
    // The last 0 to 7 bytes are padded with zeros. Mixing in the size tells such padding from real
    // zero bytes, and also marks where one array ends and the next begins.
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    Add(tail ^ (static_cast<uint64_t>(size) << 56));
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// Sums half the absolute cross product of each triangle, so winding does not matter: a 10 by 4
// quad gives 20 + 20 = 40. Overlaps count twice, and parts outside the window count too.
double CoveredPixels(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  double area = 0;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const SDL_FPoint a = vertices[static_cast<size_t>(indices[t])].position;
    const SDL_FPoint b = vertices[static_cast<size_t>(indices[t + 1])].position;
    const SDL_FPoint c = vertices[static_cast<size_t>(indices[t + 2])].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// Takes the indices as the caller gave them, before they are moved to their place in the run, so
// the same picture has the same fingerprint wherever it lands in the batch. The texture enters by
// its address, not its pixels. The hidden area is left for the caller to fill in.
GeometryBatch::Piece PieceOf(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                             std::span<const int> indices, double covered) {
  float left = vertices.empty() ? 0 : vertices[0].position.x, right = left;
  float top = vertices.empty() ? 0 : vertices[0].position.y, bottom = top;
  for (const SDL_Vertex& v : vertices) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  Fingerprint print;
  print.Add(reinterpret_cast<uintptr_t>(texture));
  print.AddBytes(vertices.data(), vertices.size());
  print.AddBytes(indices.data(), indices.size());
  // A pixel is filled when its centre is inside; one more on each side keeps rounding out of it.
  const int x0 = static_cast<int>(std::floor(left)) - 1, y0 = static_cast<int>(std::floor(top)) - 1;
  // An extent from 10.2 to 19.5 gives 9 to 21, the end being exclusive, so the width is 12.
  const int x1 = static_cast<int>(std::ceil(right)) + 1, y1 = static_cast<int>(std::ceil(bottom)) + 1;
  // Only pictures blend: flat colour is drawn without.
  const double cost = covered * (texture ? GeometryBatch::kBlendedCost : 1.0);
  return {{x0, y0, x1 - x0, y1 - y0}, print.value(), cost};
}

// Rectangles that only share an edge do not meet: one spanning 0 to 10 and one starting at 10 have
// no pixel in common.
bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

namespace {

// The pixels a quad fills whole when it stands upright on its rectangle: those whose centres its two
// triangles, split along the diagonal from the first corner to the third, cannot miss.
SDL_Rect UprightInside(const SDL_Vertex (&c)[4]) {
  const auto x = [&](int i) { return c[i].position.x; };
  const auto y = [&](int i) { return c[i].position.y; };
  // The corners may go round starting with a vertical or a horizontal edge. The comparison is
  // exact, so a quad turned even slightly counts as hiding nothing.
  const bool upright = (x(0) == x(1) && y(1) == y(2) && x(2) == x(3) && y(3) == y(0)) ||
                       (y(0) == y(1) && x(1) == x(2) && y(2) == y(3) && x(3) == x(0));
  if (!upright || x(0) == x(2) || y(0) == y(2)) return {};
  // Rounds inwards, the opposite of the bounds in PieceOf: 10.2 to 19.5 gives 11 to 19. Claiming
  // too little only costs extra drawing, while claiming too much would drop something visible.
  const int left = static_cast<int>(std::ceil(std::min(x(0), x(2))));
  const int right = static_cast<int>(std::floor(std::max(x(0), x(2))));
  const int top = static_cast<int>(std::ceil(std::min(y(0), y(2))));
  const int bottom = static_cast<int>(std::floor(std::max(y(0), y(2))));
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

// For a textured quad the caller says which pixels it covers opaquely, since the batch cannot see
// the texture's alpha. For flat colour that argument is ignored and worked out from the corners.
void GeometryBatch::AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4], SDL_Rect hides) {
  AddTriangles(texture, corners, kQuadIndices, 1);
  // Flat colour is drawn without blending, so it hides whatever it covers.
  if (!texture) hides = UprightInside(corners);
  // AddTriangles has just pushed this call, so it is the last one.
  calls_.back().piece.hides = hides;
}

void GeometryBatch::AddTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                 std::span<const int> indices, int quads) {
  Run& run = RunFor(texture);
  const double covered = CoveredPixels(vertices, indices);
  // Must come before the indices are appended, because the current size is where this call's
  // indices will start.
  calls_.push_back({PieceOf(texture, vertices, indices, covered), static_cast<int>(runs_.size()) - 1,
                    static_cast<int>(indices_.size()), static_cast<int>(indices.size())});
  // Indices count from the run's first vertex, not the batch's, to match the vertex pointer given
  // at submission. A second quad in a run has base 4, so 0, 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6,
  // 7.
  const int base = run.vertexCount;
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices) indices_.push_back(base + i);
  (texture ? blendedPixels_ : opaquePixels_) += covered;
  run.vertexCount += static_cast<int>(vertices.size());
  run.indexCount += static_cast<int>(indices.size());
  quads_ += quads;
}

namespace {

bool SameVertices(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(SDL_Vertex)) == 0);
}

}  // namespace

// Compares cheap figures first and vertex bytes last. The runs' starting offsets need no check, as
// they follow from the counts of the runs before.
bool GeometryBatch::SameAs(const GeometryBatch& other) const {
  if (hasBackdrop_ != other.hasBackdrop_ || runs_.size() != other.runs_.size() || indices_ != other.indices_)
    return false;
  if (hasBackdrop_ && std::memcmp(backdrop_, other.backdrop_, sizeof backdrop_) != 0) return false;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run &a = runs_[i], &b = other.runs_[i];
    if (a.texture != b.texture || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
      return false;
  }
  return SameVertices(vertices_, other.vertices_);
}

// Each texture appears once, in order of first use; null is among them when flat colour was added.
std::vector<SDL_Texture*> GeometryBatch::textures() const {
  std::vector<SDL_Texture*> out;
  for (const Run& run : runs_) {
    if (std::find(out.begin(), out.end(), run.texture) == out.end()) out.push_back(run.texture);
  }
  return out;
}

FrameStats GeometryBatch::Figures() const {
  FrameStats stats;
  stats.quads = quads_;
  stats.runs = (hasBackdrop_ ? 1 : 0) +
               static_cast<int>(std::count_if(runs_.begin(), runs_.end(),
                                              [](const Run& run) { return run.indexCount > 0; }));
  stats.opaquePixels = opaquePixels_;
  stats.blendedPixels = blendedPixels_;
  // Corners 0 and 2 are opposite, so their differences are the width and height of an upright
  // backdrop.
  if (hasBackdrop_) {
    stats.opaquePixels += std::abs((backdrop_[2].position.x - backdrop_[0].position.x) *
                                   (backdrop_[2].position.y - backdrop_[0].position.y));
  }
  return stats;
}

FrameStats GeometryBatch::Submit(SDL_Renderer* renderer) const {
  FrameStats stats = Figures();
  if (hasBackdrop_) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, nullptr, backdrop_, 4, kQuadIndices, 6);
    ++stats.drawCalls;
  }
  for (const Run& run : runs_) {
    if (run.indexCount == 0) continue;
    // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
    // state otherwise, so only untextured runs need it set.
    if (!run.texture) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, run.texture, vertices_.data() + run.firstVertex, run.vertexCount,
                       indices_.data() + run.firstIndex, run.indexCount);
    ++stats.drawCalls;
  }
  return stats;
}

GeometryBatch::Piece GeometryBatch::BackdropPiece() const {
  Piece piece = PieceOf(nullptr, backdrop_, kQuadIndices, CoveredPixels(backdrop_, kQuadIndices));
  piece.hides = UprightInside(backdrop_);
  return piece;
}

// The backdrop goes first and the calls follow in drawing order, which FrameTiles relies on for
// its fingerprints. The backdrop's hidden area stays empty here, as nothing lies beneath it.
std::vector<GeometryBatch::Piece> GeometryBatch::pieces() const {
  std::vector<Piece> out;
  out.reserve(calls_.size() + 1);
  if (hasBackdrop_)
    out.push_back(PieceOf(nullptr, backdrop_, kQuadIndices, CoveredPixels(backdrop_, kQuadIndices)));
  for (const Call& call : calls_) out.push_back(call.piece);
  return out;
}

// Moves vertices so that the offset becomes the origin: with an offset of 100, x = 120 becomes 20.
// The result is either the input itself or the scratch vector's storage, so it holds only until
// either changes.
const SDL_Vertex* GeometryBatch::Shifted(const SDL_Vertex* vertices, int count, SDL_Point offset,
                                         std::vector<SDL_Vertex>& scratch) {
  if (offset.x == 0 && offset.y == 0) return vertices;
  scratch.assign(vertices, vertices + count);
  for (SDL_Vertex& v : scratch) {
    v.position.x -= static_cast<float>(offset.x);
    v.position.y -= static_cast<float>(offset.y);
  }
  return scratch.data();
}

// The rectangles use the same coordinates as the pieces, and the offset is subtracted only for the
// renderer. Although const, it writes to the batch's scratch vectors, so two calls on one batch
// must not overlap in time.
FrameStats GeometryBatch::SubmitWithin(SDL_Renderer* renderer, std::span<const SDL_Rect> rects,
                                       SDL_Point offset) const {
  // Pixel and quad figures describe the whole frame; only the draw calls and redrawn pixels depend
  // on the rectangles.
  FrameStats stats = Figures();
  const Piece backdrop = hasBackdrop_ ? BackdropPiece() : Piece{};
  // Backdrop and runs need separate scratch vectors, since both results are in use throughout the
  // loop.
  const SDL_Vertex* backdropShifted = Shifted(backdrop_, 4, offset, backdropShifted_);
  const SDL_Vertex* vertices =
      Shifted(vertices_.data(), static_cast<int>(vertices_.size()), offset, shifted_);
  for (const SDL_Rect& rect : rects) {
    const SDL_Rect clip{rect.x - offset.x, rect.y - offset.y, rect.w, rect.h};
    SDL_RenderSetClipRect(renderer, &clip);
    // What a later opaque piece hides in all of the rectangle is not drawn again.
    size_t from = calls_.size();
    while (from > 0 && !calls_[from - 1].piece.HidesAllOf(rect)) --from;
    // The search stops just past the topmost hiding call, so one step back includes that call
    // itself. If call 3 of 0 to 4 hides the rectangle, from stops at 4 and becomes 3, and calls 3
    // and 4 are drawn.
    const bool covered = from > 0;
    if (covered) --from;
    if (!covered && !hasBackdrop_) {  // nothing under the frame's first piece but the target's black
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      // Null means the whole target, which the clip narrows to this rectangle.
      SDL_RenderFillRect(renderer, nullptr);
      ++stats.drawCalls;
    }
    if (!covered && hasBackdrop_ && Meets(backdrop.bounds, rect)) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(renderer, nullptr, backdropShifted, 4, kQuadIndices, 6);
      ++stats.drawCalls;
    }
    // Neighbouring calls of one run that reach into the rectangle go as one submission.
    for (size_t i = from; i < calls_.size();) {
      if (!Meets(calls_[i].piece.bounds, rect)) {
        ++i;
        continue;
      }
      const int runIndex = calls_[i].run;
      gathered_.clear();
      for (; i < calls_.size() && calls_[i].run == runIndex; ++i) {
        // Skipping without ending the loop keeps one submission: if calls 2, 3 and 4 share a run
        // and 3 is outside, 2 and 4 still go together.
        if (!Meets(calls_[i].piece.bounds, rect)) continue;
        const auto first = indices_.begin() + calls_[i].firstIndex;
        gathered_.insert(gathered_.end(), first, first + calls_[i].indexCount);
      }
      const Run& run = runs_[static_cast<size_t>(runIndex)];
      if (!run.texture) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      // All of the run's vertices are passed, because the gathered indices still count from its
      // first one; those of skipped calls are simply not referred to.
      SDL_RenderGeometry(renderer, run.texture, vertices + run.firstVertex, run.vertexCount, gathered_.data(),
                         static_cast<int>(gathered_.size()));
      ++stats.drawCalls;
    }
    stats.redrawnPixels += static_cast<double>(rect.w) * rect.h;
  }
  // The clip is renderer state and would otherwise confine whatever is drawn next to the last
  // rectangle.
  SDL_RenderSetClipRect(renderer, nullptr);
  return stats;
}
