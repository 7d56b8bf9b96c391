/*
 * Bakes static colliders into a navigation mesh with Recast and answers path and nearest-point
 * queries on it through Detour. Bake gathers triangles, builds polygons, packs them into a single
 * Detour tile and installs the result as the one state shared by the process. Queries fail while
 * no such state exists. Path queries write into buffers held by that state, so two of them must
 * not run at once. A subsystem registered at the first bake drops the mesh when it is reset.
 */
#include "platform/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"

namespace platform {
namespace {

// Longest polygon corridor a path may have; a longer one is cut off and then handled as a partial
// path.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 512;
// Node pool of the query. A search that uses it up ends early with a partial result.
constexpr int kMaxSearchNodes = 4096;
// Largest grid one bake may rasterise (cells); beyond it the bake fails with a warning instead of
// exhausting memory.
constexpr long long kMaxCells = 4096LL * 4096LL;
// Search boxes are bounded so that infinite or absurd distances stay valid for Detour.
constexpr float kMaxSearch = 1e5f;

// Memory from Recast and Detour must go back through the matching free function, so overloads pick
// it by pointer type.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// The baked mesh, its query object and the buffers every path query reuses.
struct NavState {
  RecastPtr<dtNavMesh> mesh;
  // Declared after the mesh so that it is destroyed first, since the query keeps a plain pointer
  // to the mesh.
  RecastPtr<dtNavMeshQuery> query;
  NavMeshBuildSettings settings;
  // Scratch for CalculatePath, overwritten by each call; results are copied out before it returns.
  dtPolyRef polys[kMaxPathPolys];
  float straight[kMaxCorners * 3];
  unsigned char straightFlags[kMaxCorners];
  dtPolyRef straightRefs[kMaxCorners];
  // Sized at the bake to the mesh's polygons: the search for the reachable point nearest a goal.
  std::vector<dtPolyRef> reach;
  // One flag per polygon index, cleared at the start of each walk.
  std::vector<unsigned char> seen;
};

// A polygon needs at least one included flag and no excluded one. The link walk reads polygons
// directly, so it has to apply the filter itself.
bool Passes(const dtQueryFilter& f, const dtPoly& p) {
  return (p.flags & f.getIncludeFlags()) != 0 && (p.flags & f.getExcludeFlags()) == 0;
}

// Nearest point, by straight distance, over the polygons a box query hands out.
class NearestPolyPoint : public dtPolyQuery {
 public:
  // Both the query and the point are kept by reference or pointer, so they must outlive this
  // object.
  NearestPolyPoint(const dtNavMeshQuery& q, const float* p) : query_(q), p_(p) {}
  // May be called in several batches for one query; the best so far carries over between them.
  void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
    (void)tile;
    (void)polys;
    for (int i = 0; i < count; ++i) Consider(refs[i]);  // the query has applied the filter
  }
  void Consider(dtPolyRef ref) {
    float c[3];
    if (dtStatusFailed(query_.closestPointOnPoly(ref, p_, c, nullptr))) return;
    const float d = dtVdistSqr(c, p_);
    // The first polygon is taken whatever its distance, because best_ means nothing until ref_ is
    // set. On a tie the earlier polygon stays.
    if (ref_ && d >= best_) return;
    ref_ = ref;
    best_ = d;
    dtVcopy(point, c);
  }
  dtPolyRef ref() const { return ref_; }
  float point[3] = {0, 0, 0};

 private:
  const dtNavMeshQuery& query_;
  const float* p_;
  dtPolyRef ref_ = 0;
  float best_ = 0.0f;
};

// The polygon reachable from `start` holding the point nearest `goal`, by a walk over the links.
// Cost: every polygon connected to the start, once.
dtPolyRef NearestReachable(NavState& st, dtPolyRef start, const dtQueryFilter& filter, const float* goal,
                           float* point) {
  const dtNavMesh& mesh = *st.mesh;
  std::fill(st.seen.begin(), st.seen.end(), 0);
  st.reach.clear();
  NearestPolyPoint nearest(*st.query, goal);
  auto visit = [&](dtPolyRef ref) {
    unsigned int salt = 0, tile = 0, index = 0;
    mesh.decodePolyId(ref, salt, tile, index);
    // The bare index identifies a polygon only because the bake makes a single tile; with several
    // tiles equal indices would collide.
    if (index >= st.seen.size() || st.seen[index]) return;
    st.seen[index] = 1;
    st.reach.push_back(ref);
  };
  // The start is not tested against the filter here, as findNearestPoly already matched it with
  // the same one.
  visit(start);
  // The list is both queue and record: visit appends while the loop runs, so it goes by index and
  // reads the size afresh each turn. Polygons come out breadth first.
  for (size_t i = 0; i < st.reach.size(); ++i) {
    const dtPolyRef ref = st.reach[i];
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) continue;
    nearest.Consider(ref);
    for (unsigned int l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
      const dtPolyRef next = tile->links[l].ref;
      const dtMeshTile* nextTile = nullptr;
      const dtPoly* nextPoly = nullptr;
      if (!next || dtStatusFailed(mesh.getTileAndPolyByRef(next, &nextTile, &nextPoly))) continue;
      // Testing the neighbour before entering it makes filtered areas block this walk as they
      // block findPath.
      if (Passes(filter, *nextPoly)) visit(next);
    }
  }
  // If no polygon could be measured this is the origin and the returned ref is 0, so the ref must
  // be checked before the point is used.
  dtVcopy(point, nearest.point);
  return nearest.ref();
}

class NavMeshSubsystem : public Subsystem {
 public:
  void Reset() override { NavMesh::Clear(); }
};

// Returns a reference so that Bake and Clear can replace the pointer itself. The state is owned
// here and freed only by Clear.
NavState*& State() {
  static NavState* state = nullptr;
  return state;
}

// The static initialiser runs once, so repeated bakes register a single subsystem.
void HookIntoEngine() {
  // Kept for the process, like the engine that holds it.
  static NavMeshSubsystem* hook = [] {
    auto* h = new NavMeshSubsystem();
    Engine::Get().AddSubsystem(h);
    return h;
  }();
  (void)hook;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

dtQueryFilter MakeFilter(int areaMask) {
  dtQueryFilter f;
  // Detour flags are 16 bits wide, so a mask of -1 becomes 0xffff. Baked polygons carry flag 1, so
  // a mask of 2 matches nothing.
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

// Half extents of the box in which a path end is matched to the mesh.
void EndExtents(const NavMeshBuildSettings& s, float out[3]) {
  // At least one unit each way, so thin agents still find the mesh: radius 0.25 gives 1, radius
  // 0.8 gives 1.6.
  const float side = std::max(2.0f * s.agentRadius, 1.0f);
  out[0] = out[2] = side;
  out[1] = std::max(s.agentHeight, 1.0f);
}

NavMeshBuildSettings Sanitised(const NavMeshBuildSettings& in) {
  NavMeshBuildSettings s = in;
  // The negated comparisons also catch NaN, which a plain "<= 0" would let through.
  const bool bad = !(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentRadius >= 0.0f) ||
                   !(s.agentHeight > 0.0f) || !(s.agentClimb >= 0.0f) || !(s.agentSlope >= 0.0f);
  if (!bad) return s;
  Debug::LogWarning("NavMesh.Bake: invalid build settings; the defaults are used where a value is invalid");
  const NavMeshBuildSettings d;
  // Each field is replaced on its own, so valid settings survive next to a bad one.
  if (!(s.cellSize > 0.0f)) s.cellSize = d.cellSize;
  if (!(s.cellHeight > 0.0f)) s.cellHeight = d.cellHeight;
  if (!(s.agentRadius >= 0.0f)) s.agentRadius = d.agentRadius;
  if (!(s.agentHeight > 0.0f)) s.agentHeight = d.agentHeight;
  if (!(s.agentClimb >= 0.0f)) s.agentClimb = d.agentClimb;
  if (!(s.agentSlope >= 0.0f)) s.agentSlope = d.agentSlope;
  return s;
}

bool IsStaticGeometry(const Collider& c, const NavMeshBuildSettings& s) {
  if (!c.isActiveAndEnabled() || c.isTrigger) return false;
  // Layer 3 needs bit 3 of the mask: 8 >> 3 = 1. Masking with 31 keeps the shift within the width
  // of the int.
  if (!((s.layerMask >> (c.gameObject().layer & 31)) & 1)) return false;
  if (!s.includeCapsules && dynamic_cast<const CapsuleCollider*>(&c)) return false;
  return c.isStatic();  // a rigidbody or a move by its transform: not level geometry
}

void GatherGeometry(const NavMeshBuildSettings& s, std::vector<float>& verts, std::vector<int>& tris) {
  std::vector<Vector3> points;
  for (Collider* c : Engine::Get().FindObjectsOfType<Collider>()) {
    if (!IsStaticGeometry(*c, s)) continue;
    // Marks where this collider's points and indices begin, so that they can be taken back if it
    // proves broken.
    const size_t firstPoint = points.size(), firstIndex = tris.size();
    c->CollectTriangles(points, tris);
    const bool broken = std::any_of(points.begin() + static_cast<std::ptrdiff_t>(firstPoint), points.end(),
                                    [](const Vector3& p) { return !Finite(p); });
    if (!broken) continue;
    // One collider with a broken transform must not spoil the whole bake.
    Debug::LogWarning("NavMesh.Bake: \"" + c->gameObject().name + "\" has a non-finite transform and is left out");
    points.resize(firstPoint);
    // Both lists are cut together; leftover indices would refer to points that are gone or belong
    // to the next collider.
    tris.resize(firstIndex);
  }
  verts.reserve(points.size() * 3);
  // Recast reads plain x, y, z triples; the point order is kept, so the triangle indices stay
  // valid.
  for (const Vector3& p : points) verts.insert(verts.end(), {p.x, p.y, p.z});
}

// Runs the Recast pipeline over the triangles; the poly mesh and its detail mesh come out.
bool BuildPolyMesh(const NavMeshBuildSettings& s, const std::vector<float>& verts, const std::vector<int>& tris,
                   RecastPtr<rcPolyMesh>& pmesh, RecastPtr<rcPolyMeshDetail>& dmesh) {
  const int nv = static_cast<int>(verts.size() / 3);
  const int nt = static_cast<int>(tris.size() / 3);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  // Kept below vertical, so that a wall can't count as ground.
  cfg.walkableSlopeAngle = std::min(s.agentSlope, 89.0f);
  // Recast wants these in cells. Height and radius round up and climb rounds down, so the agent is
  // never taken as smaller or more able than asked: with a cell height of 0.3, height 2 becomes 7
  // cells and climb 0.5 becomes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // Twelve world units expressed in cells: 48 at a cell size of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Counted in cells, so the ground area grows with the square of the cell size: 64 cells of 0.25
  // cover 4 square units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Widened before multiplying, since 100000 x 100000 cells would overflow an int. The test comes
  // before the heightfield is allocated.
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
    Debug::LogWarning("NavMesh.Bake: the scene is too large for the cell size (" + std::to_string(cfg.width) + " x " +
                      std::to_string(cfg.height) + " cells); nothing was baked");
    return false;
  }
  // False turns off Recast's own logging and timers.
  rcContext ctx(false);
  RecastPtr<rcHeightfield> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  // Zero means not walkable; the marking step below raises only triangles within the slope limit.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *hf, cfg.walkableClimb))
    return false;
  // These filters must run between rasterising and compacting, because the compact field keeps
  // only spans still marked walkable. Low obstacles are admitted first; ledges and spots without
  // headroom are then removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return false;
  // The compact form replaces it, so freeing it now lowers the peak memory of the later steps.
  hf.reset();
  // Pulls the walkable area back from walls and edges by the agent's radius, so that queries can
  // treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  // The region step grows its regions from this distance field, so it must be built first.
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
  RecastPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
  pmesh.reset(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
  dmesh.reset(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return false;
  // Steps can succeed and still leave no walkable polygon, which counts as a failed bake.
  return pmesh->npolys > 0;
}

// Turns the poly mesh into Detour data: walkable polygons get area 0, whose mask bit is 1.
RecastPtr<dtNavMesh> CreateDetourMesh(const NavMeshBuildSettings& s, rcPolyMesh& pmesh, rcPolyMeshDetail& dmesh) {
  for (int i = 0; i < pmesh.npolys; ++i) {
    pmesh.areas[i] = 0;
    pmesh.flags[i] = 1;
  }
  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  // These three are in world units, unlike the cell counts given to Recast.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.cs = s.cellSize;
  params.ch = s.cellHeight;
  // The tree lets box queries skip polygons far from the box instead of testing each one.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Debug::LogWarning("NavMesh.Bake: the mesh is too detailed for one tile (" + std::to_string(pmesh.nverts) +
                      " vertices); nothing was baked");
    return nullptr;
  }
  RecastPtr<dtNavMesh> mesh(dtAllocNavMesh());
  // The flag hands the data to the mesh only if init succeeds; after a failure it still belongs to
  // this function and has to be freed here.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  return mesh;
}

}  // namespace

bool NavMesh::Bake(const NavMeshBuildSettings& settings) {
  HookIntoEngine();
  // The old mesh goes before anything can fail, so a failed bake leaves no mesh rather than an
  // outdated one.
  Clear();
  const NavMeshBuildSettings s = Sanitised(settings);
  std::vector<float> verts;
  std::vector<int> tris;
  GatherGeometry(s, verts, tris);
  if (tris.empty()) return false;
  RecastPtr<rcPolyMesh> pmesh;
  RecastPtr<rcPolyMeshDetail> dmesh;
  if (!BuildPolyMesh(s, verts, tris, pmesh, dmesh)) return false;
  RecastPtr<dtNavMesh> mesh = CreateDetourMesh(s, *pmesh, *dmesh);
  if (!mesh) return false;
  RecastPtr<dtNavMeshQuery> query(dtAllocNavMeshQuery());
  // The query stores the address of the mesh object. Moving the owning pointer into the state
  // later does not move that object, so the address holds.
  if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) return false;
  auto* state = new NavState();
  const int polyCount = pmesh->npolys;
  state->reach.reserve(static_cast<size_t>(polyCount));
  state->seen.assign(static_cast<size_t>(polyCount), 0);
  state->mesh = std::move(mesh);
  state->query = std::move(query);
  state->settings = s;
  // Published last, when every step has succeeded, so queries never meet a half-built state.
  State() = state;
  return true;
}

bool NavMesh::HasMesh() { return State() != nullptr; }

void NavMesh::Clear() {
  delete State();
  // Reset so that a second Clear deletes null, which does nothing, instead of the same state
  // twice.
  State() = nullptr;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  NavState* st = State();
  if (!st || !Finite(from) || !Finite(to)) return false;
  const dtQueryFilter filter = MakeFilter(areaMask);
  float ext[3];
  EndExtents(st->settings, ext);
  dtPolyRef startRef = 0, endRef = 0;
  float startPt[3], endPt[3];
  st->query->findNearestPoly(&from.x, ext, &filter, &startRef, startPt);
  st->query->findNearestPoly(&to.x, ext, &filter, &endRef, endPt);
  // An end with no polygon inside its search box fails outright; a partial path is given only when
  // both ends lie on the mesh.
  if (!startRef || !endRef) return false;
  int npolys = 0;
  dtStatus found = st->query->findPath(startRef, endRef, startPt, endPt, &filter, st->polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(found) || npolys == 0) return false;
  // Partial when the corridor does not end on the goal's polygon, whether the goal is cut off, the
  // nodes ran out or the buffer was too short.
  const bool partial = st->polys[npolys - 1] != endRef || dtStatusDetail(found, DT_PARTIAL_RESULT);
  float target[3] = {endPt[0], endPt[1], endPt[2]};
  if (partial) {
    // The search stops at the polygon whose entry lay nearest the goal, which need not hold the
    // nearest reachable point: that point is found over everything reachable, and the way led there.
    const dtPolyRef best = NearestReachable(*st, startRef, filter, &to.x, target);
    if (!best) return false;
    found = st->query->findPath(startRef, best, startPt, target, &filter, st->polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(found) || npolys == 0) return false;
    // The second search can be cut short too. The end point is then drawn back onto the last
    // polygon held, so that the corners stay inside the corridor.
    if (st->polys[npolys - 1] != best) st->query->closestPointOnPoly(st->polys[npolys - 1], target, target, nullptr);
  }
  int ncorners = 0;
  // Pulls the corridor taut, leaving the start, the turning points and the end.
  const dtStatus straight = st->query->findStraightPath(startPt, target, st->polys, npolys, st->straight,
                                                        st->straightFlags, st->straightRefs, &ncorners, kMaxCorners);
  if (dtStatusFailed(straight) || ncorners == 0) return false;
  path.corners.reserve(static_cast<size_t>(ncorners));
  for (int i = 0; i < ncorners; ++i)
    path.corners.push_back({st->straight[3 * i], st->straight[3 * i + 1], st->straight[3 * i + 2]});
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
  // When nothing is found the hit keeps the asked point, so callers that use it anyway stay put
  // instead of heading for a point at infinity.
  hit = NavMeshHit{point, std::numeric_limits<float>::infinity(), false};
  NavState* st = State();
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
  if (!st || !Finite(point) || !(maxDistance >= 0.0f)) return false;
  // An infinite distance searches a box of 1e5 each way.
  const float r = std::min(maxDistance, kMaxSearch);
  const float ext[3] = {r, r, r};
  const dtQueryFilter filter = MakeFilter(areaMask);
  // Straight distance over every polygon in the box: the query's own nearest favours polygons below.
  NearestPolyPoint nearest(*st->query, &point.x);
  st->query->queryPolygons(&point.x, ext, &filter, &nearest);
  if (!nearest.ref()) return false;
  const Vector3 p{nearest.point[0], nearest.point[1], nearest.point[2]};
  const float d = glm::distance(p, point);
  // The box reaches further at its corners than the radius, up to 3.46 for a distance of 2. As the
  // nearest point was chosen, a failure here means that nothing found lies within range.
  if (d > maxDistance) return false;
  hit = NavMeshHit{p, d, true};
  return true;
}

}  // namespace platform
