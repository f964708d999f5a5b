/*
 * Turns world-space triangles into a tiled Detour mesh by way of Recast. Build checks the
 * settings, marks the walkable triangles and fills one Job; worker threads then draw tile numbers
 * from an atomic counter and run BuildTile, writing the results to separate slots. After joining
 * them, the calling thread alone adds the tiles to Detour. A tile's bytes belong to Build until
 * addTile accepts them, and from then on Detour frees them.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace Engine {
namespace {

// Detour's query filter rejects a polygon with no flag set, so a walkable polygon needs at least
// one bit.
constexpr unsigned short kWalkableFlag = 1;
// Detour's own limit for vertices per polygon; dtCreateNavMeshData refuses a larger value.
constexpr int kVertsPerPoly = 6;

// Null data means there is nothing to add. The struct has no destructor, so the buffer must be
// passed to dtFree or handed to Detour.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
};

// The geometry, with each triangle's horizontal bounds, so a tile only
// rasterizes the triangles that reach it.
struct Input {
  const NavGeometry* geometry;
  std::vector<float> triBounds;  // minX, minZ, maxX, maxZ per triangle
  std::vector<unsigned char> areas;
};

// Read-only for the workers. The pointers refer to Build's arguments and locals, which stay alive
// because Build joins the workers before returning.
struct Job {
  const Input* input;
  const NavMeshBuildSettings* settings;
  rcConfig base;  // shared settings; bounds filled per tile
  int tilesX;
  int tilesZ;
};

// Recast objects need their matching rcFree function; with this deleter the early returns in
// BuildTile release whatever was allocated so far.
struct Freer {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Freer>;

// Runs the Recast steps for one tile, from voxels through regions and contours to polygons, and
// packs the result for Detour. An empty tile and a failed step both return empty data, so Build
// carries on without that tile.
TileData BuildTile(const Job& job, int tx, int tz) {
  rcContext ctx(false);
  rcConfig cfg = job.base;
  const float tileWorld = cfg.tileSize * cfg.cs;
  // With 64 cells of 0.3 a tile is 19.2 wide, so tile 2 starts 38.4 past the level's minimum x.
  // The y bounds stay those of the whole level.
  cfg.bmin[0] = job.base.bmin[0] + tx * tileWorld;
  cfg.bmin[2] = job.base.bmin[2] + tz * tileWorld;
  cfg.bmax[0] = cfg.bmin[0] + tileWorld;
  cfg.bmax[2] = cfg.bmin[2] + tileWorld;
  // The border lets the tile see walls just outside it, so the erosion and
  // the edges match the neighbouring tiles.
  const float border = cfg.borderSize * cfg.cs;
  // cfg.width and cfg.height already count the border cells, so the bounds must grow by the same
  // amount to fit the grid.
  cfg.bmin[0] -= border;
  cfg.bmin[2] -= border;
  cfg.bmax[0] += border;
  cfg.bmax[2] += border;

  Owned<rcHeightfield> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  const Input& in = *job.input;
  const float* verts = in.geometry->vertices.data();
  const int nverts = static_cast<int>(in.geometry->VertexCount());
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  const size_t ntris = in.geometry->TriangleCount();
  for (size_t t = 0; t < ntris; ++t) {
    const float* b = &in.triBounds[t * 4];
    if (b[0] > cfg.bmax[0] || b[2] < cfg.bmin[0] || b[1] > cfg.bmax[2] || b[3] < cfg.bmin[2]) continue;
    // The copied indices still refer to the full vertex array, which is why nverts is the count
    // for the whole geometry.
    tris.insert(tris.end(), &in.geometry->triangles[t * 3], &in.geometry->triangles[t * 3] + 3);
    areas.push_back(in.areas[t]);
  }
  if (tris.empty()) return {};
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                            cfg.walkableClimb))
    return {};
  // These filters edit the spans in place and their order matters: the first can make low steps
  // walkable, and the next two only take walkability away.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
  solid.reset();
  // Pulls the walkable area back from walls and ledges by the agent's radius, so path queries can
  // treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return {};

  Owned<rcContourSet> cset(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return {};
  if (cset->nconts == 0) return {};
  Owned<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
  Owned<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) return {};
  // Detour uses 16-bit vertex indices, so a tile with 0xffff or more vertices cannot be stored.
  if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return {};
  for (int i = 0; i < pmesh->npolys; ++i)
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkableFlag;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts of the same names in cfg.
  params.walkableHeight = job.settings->agentHeight;
  params.walkableRadius = job.settings->agentRadius;
  params.walkableClimb = job.settings->maxClimb;
  params.tileX = tx;
  // Detour's second tile coordinate is called y but runs along world z.
  params.tileY = tz;
  params.tileLayer = 0;
  // Recast has already taken the border off the polygon mesh's bounds, whereas cfg's bounds still
  // include it.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  TileData out;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return {};
  return out;
}

// The smallest bit count whose power of two is at least v: 1 gives 0, 5 gives 3 and 8 gives 3.
int Log2Ceil(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

// Recast sizes its grids in int cells. Settings that are each in range can
// still be absurd for a level (a 10 µm cell on a 60 m floor, a tile or an
// agent wider than memory): checked here in double, before any int math.
const char* SizesTooLarge(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
  constexpr double kMaxTileSide = 2048;   // cells along a tile's edge, border included
  constexpr double kMaxTiles = 1 << 14;   // the tile bits of a polygon reference
  constexpr double kMaxHeightCells = 8191;  // Recast's span height limit
  const double border = std::ceil(double(s.agentRadius) / s.cellSize) + 3;
  if (double(s.tileSize) + 2 * border > kMaxTileSide)
    return "a tile is too large for the cell size (tile size plus the agent radius, in cells)";
  Vector3 min, max;
  geometry.Bounds(min, max);
  const double tileWorld = double(s.tileSize) * s.cellSize;
  const double tilesX = std::ceil((double(max.x) - min.x) / tileWorld);
  const double tilesZ = std::ceil((double(max.z) - min.z) / tileWorld);
  // A grid of 128 x 128 tiles is exactly 16384 and still passes.
  if (tilesX * tilesZ > kMaxTiles) return "the level is too large for its cell size (too many tiles)";
  if ((double(max.y) - min.y + s.agentHeight) / s.cellHeight > kMaxHeightCells ||
      std::max(double(s.agentHeight), double(s.maxClimb)) / s.cellHeight > kMaxHeightCells)
    return "the level or the agent is too tall for the cell height";
  return nullptr;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshBuildSettings& s,
                                               std::string* why) {
  auto fail = [why](const char* reason) -> std::unique_ptr<NavMesh> {
    if (why) *why = reason;
    return nullptr;
  };
  if (geometry.Empty()) return fail("no geometry to build from");
  if (s.cellSize <= 0 || s.cellHeight <= 0 || s.agentRadius < 0 || s.agentHeight <= 0 || s.tileSize < 8)
    return fail("the build settings are out of range");

  Input input;
  input.geometry = &geometry;
  const size_t ntris = geometry.TriangleCount();
  input.triBounds.resize(ntris * 4);
  for (size_t t = 0; t < ntris; ++t) {
    float* b = &input.triBounds[t * 4];
    b[0] = b[1] = 1e30f;
    b[2] = b[3] = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const float* v = &geometry.vertices[geometry.triangles[t * 3 + k] * 3];
      b[0] = std::min(b[0], v[0]);
      b[1] = std::min(b[1], v[2]);
      b[2] = std::max(b[2], v[0]);
      b[3] = std::max(b[3], v[2]);
    }
  }
  // rcMarkWalkableTriangles only writes to triangles within the slope limit, so the others must
  // already hold 0, the unwalkable area.
  input.areas.assign(ntris, 0);
  {
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, s.maxSlope, geometry.vertices.data(), static_cast<int>(geometry.VertexCount()),
                            geometry.triangles.data(), static_cast<int>(ntris), input.areas.data());
  }

  // Must stay ahead of the casts below, since converting a float too large for int is undefined.
  if (const char* reason = SizesTooLarge(geometry, s)) return fail(reason);

  Job job;
  job.input = &input;
  job.settings = &s;
  rcConfig& cfg = job.base;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so rounding errs toward more clearance and
  // lower steps: a radius of 0.5 with 0.3 cells becomes 2 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.tileSize = s.tileSize;
  // With a radius of 2 cells the border is 5, and a 64-cell tile gets a 74-cell grid.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  Vector3 min, max;
  geometry.Bounds(min, max);
  cfg.bmin[0] = min.x;
  cfg.bmin[1] = min.y;
  cfg.bmin[2] = min.z;
  cfg.bmax[0] = max.x;
  cfg.bmax[1] = max.y + s.agentHeight;
  cfg.bmax[2] = max.z;
  int gridW = 0, gridH = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridW, &gridH);
  // Rounds up so a partly filled last tile counts: 200 cells in tiles of 64 give 263 / 64 = 4.
  job.tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
  job.tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
  const int tileCount = job.tilesX * job.tilesZ;
  const int tileBits = Log2Ceil(tileCount);
  if (tileBits > 14) return fail("the level is too large for its cell size (too many tiles)");

  std::vector<TileData> tiles(tileCount);
  std::atomic<int> next{0};
  auto worker = [&] {
    // next++ hands a number to one thread only, and tiles already has its full size, so no lock is
    // needed. With 4 tiles along x, number 6 is tile (2, 1).
    for (int i = next++; i < tileCount; i = next++) tiles[i] = BuildTile(job, i % job.tilesX, i / job.tilesX);
  };
  // The calling thread works too, so a setting of 3 starts two extra threads, and 0 or less still
  // leaves one worker.
  const int threads = std::clamp(std::min(s.threads, tileCount), 1, 16);
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();

  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  // Origin and tile size must match what BuildTile offsets from, or Detour would look up positions
  // in the wrong tile.
  params.orig[0] = cfg.bmin[0];
  params.orig[1] = cfg.bmin[1];
  params.orig[2] = cfg.bmin[2];
  params.tileWidth = cfg.tileSize * cfg.cs;
  params.tileHeight = cfg.tileSize * cfg.cs;
  params.maxTiles = 1 << tileBits;
  // Tile and polygon numbers share 22 bits: 5 tiles take 3, leaving 19 for 524288 polygons per
  // tile. The other 10 bits of a 32-bit reference hold the salt that exposes stale references.
  params.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* nav = dtAllocNavMesh();
  if (!nav || dtStatusFailed(nav->init(&params))) {
    dtFreeNavMesh(nav);
    // Detour has taken none of the buffers yet, so they are freed here; dtFree accepts the null
    // ones.
    for (TileData& t : tiles) dtFree(t.data);
    return fail("the navigation mesh could not be set up");
  }
  int added = 0;
  for (TileData& t : tiles) {
    if (!t.data) continue;
    // DT_TILE_FREE_DATA passes ownership to Detour on success only, so a refused tile is freed
    // here and skipped.
    if (dtStatusFailed(nav->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(t.data);
      continue;
    }
    ++added;
  }
  if (added == 0) {
    dtFreeNavMesh(nav);
    return fail("nothing in the geometry is walkable for the agent's radius and height");
  }
  // The NavMesh takes over nav and frees it in its destructor.
  return std::make_unique<NavMesh>(nav, s.agentRadius, s.agentHeight);
}

}  // namespace Engine
