#pragma once
// How a navigation mesh is built (sizes in metres, angles in degrees).
namespace Engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;    // walls and ledges are kept this far away
  float agentHeight = 2.0f;    // the clearance an agent needs
  float maxClimb = 0.4f;       // steps up to this height are walkable
  float maxSlope = 45.0f;      // steeper triangles are not walkable
  float cellSize = 0.3f;       // horizontal voxel size
  float cellHeight = 0.2f;     // vertical voxel size
  int tileSize = 64;           // tile edge in cells; the mesh is built tile by tile
  int threads = 3;             // tiles are built on up to this many threads
};

}  // namespace Engine
