#pragma once
// GLSL sources of the renderer. Bodies are written for both "#version 330 core" and "#version 300 es"; only
// the header (GlslHeader) differs between desktop and phone builds.

namespace engine::gl {

// Version line and precision statements, prepended to every body: the desktop one in use, and the one a phone
// build swaps in (high precision throughout, since depth is read through samplers in the post passes).
extern const char* const kGlslHeader;
extern const char* const kGlslEsHeader;

// Every program as (name, vertex body, fragment body), for building and for checks of both headers.
struct ProgramSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};
extern const ProgramSource kPrograms[7];

extern const char* const kLitVertex;        // instanced meshes: lighting, shadows, fog
extern const char* const kLitFragment;
extern const char* const kShadowVertex;     // instanced meshes into the light's depth map
extern const char* const kShadowFragment;
extern const char* const kFullscreenVertex; // one triangle covering the target; vUv 0..1
extern const char* const kSkyFragment;      // vertical gradient from the view direction
extern const char* const kParticleVertex;   // instanced camera-facing billboards
extern const char* const kParticleFragment;
extern const char* const kBloomPrefilterFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;  // features, bloom, colour adjustments, vignette; upscales

}  // namespace engine::gl
