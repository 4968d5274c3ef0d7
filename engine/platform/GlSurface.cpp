/*
 * Keeps a list of the addresses of living surfaces, added by the constructor and removed by the
 * destructor, so that IsLive can test a pointer without dereferencing it.
 */
#include "engine/platform/GlSurface.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<const GlSurface*>& LiveSurfaces() {
    static std::vector<const GlSurface*> live;
    return live;
}
}  // namespace

GlSurface::GlSurface() { LiveSurfaces().push_back(this); }

GlSurface::~GlSurface() {
    auto& live = LiveSurfaces();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool GlSurface::IsLive(const GlSurface* surface) {
    const auto& live = LiveSurfaces();
    return std::find(live.begin(), live.end(), surface) != live.end();
}

}  // namespace engine
