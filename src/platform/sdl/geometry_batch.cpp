#include "platform/sdl/geometry_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void GeometryBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  quads_ = 0;
  opaquePixels_ = blendedPixels_ = 0;
  hasBackdrop_ = false;
}

void GeometryBatch::SetBackdrop(const SDL_Vertex (&corners)[4]) {
  std::copy(std::begin(corners), std::end(corners), backdrop_);
  hasBackdrop_ = true;
}

GeometryBatch::Run& GeometryBatch::RunFor(SDL_Texture* texture) {
  if (runs_.empty() || runs_.back().texture != texture) {
    runs_.push_back({texture, static_cast<int>(vertices_.size()), 0, static_cast<int>(indices_.size()), 0});
  }
  return runs_.back();
}

namespace {
constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};
}

void GeometryBatch::AddQuad(SDL_Texture* texture, const SDL_Vertex (&corners)[4]) {
  AddTriangles(texture, corners, kQuadIndices, 1);
}

void GeometryBatch::AddTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                 std::span<const int> indices, int quads) {
  Run& run = RunFor(texture);
  const int base = run.vertexCount;
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices) indices_.push_back(base + i);
  double area = 0;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const SDL_FPoint a = vertices[static_cast<size_t>(indices[t])].position;
    const SDL_FPoint b = vertices[static_cast<size_t>(indices[t + 1])].position;
    const SDL_FPoint c = vertices[static_cast<size_t>(indices[t + 2])].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  (texture ? blendedPixels_ : opaquePixels_) += area;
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

std::vector<SDL_Texture*> GeometryBatch::textures() const {
  std::vector<SDL_Texture*> out;
  for (const Run& run : runs_) {
    if (std::find(out.begin(), out.end(), run.texture) == out.end()) out.push_back(run.texture);
  }
  return out;
}

FrameStats GeometryBatch::Submit(SDL_Renderer* renderer) const {
  FrameStats stats;
  stats.quads = quads_;
  stats.opaquePixels = opaquePixels_;
  stats.blendedPixels = blendedPixels_;
  if (hasBackdrop_) {
    stats.opaquePixels += std::abs((backdrop_[2].position.x - backdrop_[0].position.x) *
                                   (backdrop_[2].position.y - backdrop_[0].position.y));
  }
  const SDL_Texture* previous = nullptr;
  if (hasBackdrop_) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, nullptr, backdrop_, 4, kQuadIndices, 6);
    ++stats.drawCalls;
  }
  for (const Run& run : runs_) {
    if (run.indexCount == 0) continue;
    if (!run.texture) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, run.texture, vertices_.data() + run.firstVertex, run.vertexCount,
                       indices_.data() + run.firstIndex, run.indexCount);
    if (stats.drawCalls > 0 && run.texture != previous) ++stats.textureSwitches;
    previous = run.texture;
    ++stats.drawCalls;
  }
  return stats;
}
