/*
 * Holds the GLSL text for the whole frame as bodies without a version line, plus the two headers
 * that complete them and a table that pairs vertex with fragment stages. Meshes are drawn as depth
 * from the light, then lit against that depth; sky and particles have their own programs. The
 * bloom prefilter keeps bright colour, the blur spreads it, and the composite joins it with scene
 * colour and depth. Stages meet only by name and location, so an `out`, an `in` or an attribute
 * location must change on both sides at once.
 */
#include "engine/render/detail/GlShaders.h"

namespace engine::gl {

// GLSL wants `#version` before anything but blanks and comments, so a header must be the first
// piece of every source, ahead of the body.
const char* const kGlslHeader = "#version 330 core\n";
// ES fragment shaders have no default precision for `float` or `sampler2DShadow`, so the bodies
// would not compile without these lines. Plain `sampler2D` would default to `lowp`, too coarse for
// the depth reads in the composite.
const char* const kGlslEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

// The `mat4` attribute fills locations 3 to 6, one per column, which is why the colour starts at
// 7. The normal shortcut needs perpendicular, non-zero model columns. With an x scale of 2, c0 is
// (2, 0, 0) and its squared length 4, so the normal's x is multiplied by 2/4 = 0.5, the inverse
// scale. The result isn't unit length; the fragment stage normalizes it.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aParams;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec2 vParams;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix: each column divided by its squared length.
    vec3 c0 = aModel[0].xyz, c1 = aModel[1].xyz, c2 = aModel[2].xyz;
    vNormal = c0 * (aNormal.x / dot(c0, c0)) + c1 * (aNormal.y / dot(c1, c1)) + c2 * (aNormal.z / dot(c2, c2));
    vWorldPos = world.xyz;
    vUv = aUv;
    vColor = aColor;
    vEmission = aEmission.rgb;
    vParams = aParams.xy;
    gl_Position = uViewProj * world;
}
)";

// The shadow lookup starts from a point pushed along the normal by `uShadowBias`, which keeps a
// surface from shadowing itself. Points outside the map or past its far end count as lit. Strength
// sets how much of the shadow applies: fully blocked at strength 0.6 gives mix(1, 0, 0.6) = 0.4.
// The fog factor is the share of surface colour kept: start 10, end 50 and distance 20 give 30/40
// = 0.75, and the 0.001 floor avoids a division by zero when start equals end. Unlit surfaces skip
// lighting but still take fog. Alpha leaves unmultiplied.
const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec2 vParams;  // smoothness, receives shadows
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uShadowColor;
uniform float uShadowStrength;
uniform int uShadowMode;  // 0 none, 1 hard, 2 soft
uniform float uShadowBias;
uniform mediump sampler2DShadow uShadowMap;
uniform mat4 uLightViewProj;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPos;
uniform int uFogMode;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;  // start, end, density
uniform vec3 uFogColor;
uniform int uUnlit;
uniform int uHasTexture;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

float ShadowAt(vec3 worldPos) {
    vec4 ls = uLightViewProj * vec4(worldPos, 1.0);
    vec3 p = ls.xyz / ls.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    if (uShadowMode == 1) return texture(uShadowMap, p);
    // Soft: 3 x 3 taps of the hardware-filtered comparison, 1.5 texels apart.
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5, p.z));
        }
    }
    return sum / 9.0;
}

void main() {
    vec4 albedo = vColor;
    if (uHasTexture != 0) albedo *= texture(uTexture, vUv);
    vec3 color;
    if (uUnlit != 0) {
        color = albedo.rgb + vEmission;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 l = -uLightDir;
        float ndl = max(dot(n, l), 0.0);
        float shadow = 1.0;
        if (uShadowMode != 0 && vParams.y > 0.5 && ndl > 0.0) {
            shadow = ShadowAt(vWorldPos + n * uShadowBias);
            shadow = mix(1.0, shadow, uShadowStrength);
        }
        // Sky-and-ground ambient gives the sides of shapes some modelling.
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        // In shadow the direct light turns into the subtractive shadow colour instead of vanishing.
        vec3 direct = uLightColor * ndl * mix(uShadowColor, vec3(1.0), shadow);
        vec3 v = normalize(uCameraPos - vWorldPos);
        vec3 h = normalize(l + v);
        float smoothness = vParams.x;
        float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, smoothness)) * smoothness * 0.6 * shadow * step(0.0, ndl);
        color = albedo.rgb * (ambient + direct) + uLightColor * specular + vEmission;
    }
    if (uFogMode != 0) {
        float d = length(vWorldPos - uCameraPos);
        float f;
        if (uFogMode == 1) {
            f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
        } else if (uFogMode == 2) {
            f = exp(-uFogParams.z * d);
        } else {
            f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
        }
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, albedo.a);
}
)";

// Uses locations 0 and 3 just as the lit program does, so the same mesh and instance layout serves
// both. `uLightViewProj` must hold the same matrix in both programs, or lookups land on the wrong
// texels.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (aModel * vec4(aPosition, 1.0)); }
)";

// The lit pass compares against depth alone, so the constant colour carries no information.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Vertices 0, 1 and 2 give p = (0,0), (2,0), (0,2), hence clip corners (-1,-1), (3,-1), (-1,3);
// the visible part has `vUv` from 0 to 1. Draws must use three vertices starting at index 0. No
// attributes are read, but a core profile still needs a vertex array bound.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    // One triangle that covers the whole target, from the vertex index alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Turns each pixel into a view ray by unprojecting its far-plane point and subtracting the camera
// position. Exponents below 1 move the colour off the horizon quickly: t = 0.25 is already about
// 47% of the way to `uTop`. The branch on t also keeps the base of `pow` from going negative. The
// triangle sits at mid-range depth, so it must not write depth if the composite is to recognise
// sky pixels by their far value.
const char* const kSkyFragment = R"(
in vec2 vUv;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform int uFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float t = dir.y;
    vec3 c = t >= 0.0 ? mix(uHorizon, uTop, pow(t, 0.55)) : mix(uHorizon, uBottom, pow(-t, 0.45));
    // With fog the horizon melts into the fog colour, so distant ground and sky meet without a seam.
    if (uFog != 0) c = mix(uFogColor, c, smoothstep(0.0, 0.35, abs(t)));
    fragColor = vec4(c, 1.0);
}
)";

// Builds a quad facing the camera from the camera's world-space right and up axes, which must be
// unit length for w to be the true size. With corners at ±0.5 the quad is w wide and `vCorner`
// reaches ±1 at the edges, where the fragment stage has faded to nothing.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    vWorldPos = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Draws a round dot: full alpha up to radius 0.35, zero from radius 1, so the quad's corners
// vanish. Mixing fog colour into an additive particle would add light to the scene, hence the fade
// through alpha instead. Colour isn't premultiplied, so both blend modes must scale the source by
// its alpha.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorldPos;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
uniform int uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, r));
    if (a <= 0.003) discard;
    vec3 c = vColor.rgb;
    if (uFogMode != 0) {
        float d = length(vWorldPos - uCameraPos);
        float f = uFogMode == 1 ? clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0)
                                : exp(-uFogParams.z * d);
        // Additive light fades out in fog; blended particles take the fog colour.
        if (uAdditive != 0) a *= f; else c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, a);
}
)";

// The soft knee avoids a hard cut at the threshold. With threshold 1, brightness 0.85 or less
// gives nothing, 1.0 gives 0.15² / 0.6 = 0.0375, and at 1.15 the curve meets the straight line at
// 0.15. Scaling all channels by one factor keeps the hue, and 1e-4 guards black pixels against
// division by zero.
const char* const kBloomPrefilterFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColor;
void main() {
    // Four taps: the half-size target averages the full-size picture instead of skipping pixels.
    vec3 c = texture(uSource, vUv + uTexel * vec2(-0.5, -0.5)).rgb + texture(uSource, vUv + uTexel * vec2(0.5, -0.5)).rgb +
             texture(uSource, vUv + uTexel * vec2(-0.5, 0.5)).rgb + texture(uSource, vUv + uTexel * vec2(0.5, 0.5)).rgb;
    c *= 0.25;
    float bright = max(c.r, max(c.g, c.b));
    float knee = 0.15;
    float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float contribution = max(soft, bright - uThreshold) / max(bright, 1e-4);
    fragColor = vec4(c * contribution, 1.0);
}
)";

// Blurs along one axis, so a round blur takes two runs with different directions, each reading a
// texture other than its target. An offset of 1.3846 blends texels 1 and 2 at about 62% and 38%,
// which only works if the source is filtered linearly. The weights add up to 1, so overall
// brightness is kept.
const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uDirection;  // one texel along the blur axis
layout(location = 0) out vec4 fragColor;
void main() {
    // Nine-tap Gaussian in five fetches, using linear filtering between texel pairs.
    vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
    c += texture(uSource, vUv + uDirection * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv - uDirection * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv + uDirection * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSource, vUv - uDirection * 3.2307692308).rgb * 0.0702702703;
    fragColor = vec4(c, 1.0);
}
)";

// `LinearDepth` undoes a perspective projection: raw 0 gives the near distance, raw 1 the far one.
// Occlusion ignores samples much nearer than the pixel, so a distant foreground object casts no
// dark halo: at radius 0.5, a sample 0.25 nearer counts half, one 1.5 nearer not at all. Outlines
// compare the depth step with distance: a step of 1 draws fully at distance 5 (0.2) and not at 50
// (0.02). Bloom is added before grading, so exposure scales the glow too. Values are clamped only
// at the end.
const char* const kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform sampler2D uBloomA;
uniform sampler2D uBloomB;
uniform vec2 uTexel;          // one texel of the world target
uniform vec2 uNearFar;
uniform float uProjScale;     // pixels per world unit at distance 1 (occlusion radius)
uniform int uAo;
uniform float uAoIntensity;
uniform float uAoRadius;
uniform int uOutline;
uniform float uOutlineWidth;
uniform float uOutlineOpacity;
uniform vec3 uOutlineColor;
uniform int uBloom;
uniform float uBloomIntensity;
uniform vec3 uBloomTint;
uniform float uBloomScatter;
uniform int uColorAdjust;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uColorFilter;
uniform int uVignette;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform vec3 uVignetteColor;
uniform float uAspect;
layout(location = 0) out vec4 fragColor;

float LinearDepth(vec2 uv) {
    float z = texture(uDepth, uv).r * 2.0 - 1.0;
    return 2.0 * uNearFar.x * uNearFar.y / (uNearFar.y + uNearFar.x - z * (uNearFar.y - uNearFar.x));
}

void main() {
    vec3 c = texture(uScene, vUv).rgb;
    float rawDepth = texture(uDepth, vUv).r;
    bool sky = rawDepth >= 0.99999;
    if (!sky && (uAo != 0 || uOutline != 0)) {
        float d = LinearDepth(vUv);
        if (uAo != 0) {
            // Depth-only occlusion: samples on a rotated spiral that lie nearer than this pixel darken it.
            float radiusPx = clamp(uAoRadius * uProjScale / d, 2.0, 60.0);
            float angle = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
            float occlusion = 0.0;
            for (int i = 0; i < 12; ++i) {
                float t = (float(i) + 0.5) / 12.0;
                float a = angle + float(i) * 2.3999632;
                vec2 offset = vec2(cos(a), sin(a)) * radiusPx * t * uTexel;
                float ds = LinearDepth(vUv + offset);
                float diff = d - ds;
                occlusion += clamp(diff / uAoRadius, 0.0, 1.0) * (1.0 - smoothstep(uAoRadius, uAoRadius * 3.0, diff));
            }
            c *= 1.0 - uAoIntensity * 0.8 * occlusion / 12.0;
        }
        if (uOutline != 0) {
            vec2 o = uTexel * uOutlineWidth;
            float e = 0.0;
            e = max(e, abs(LinearDepth(vUv + vec2(o.x, 0.0)) - d));
            e = max(e, abs(LinearDepth(vUv - vec2(o.x, 0.0)) - d));
            e = max(e, abs(LinearDepth(vUv + vec2(0.0, o.y)) - d));
            e = max(e, abs(LinearDepth(vUv - vec2(0.0, o.y)) - d));
            float edge = smoothstep(0.04, 0.12, e / d);
            c = mix(c, uOutlineColor, edge * uOutlineOpacity);
        }
    }
    if (uBloom != 0) {
        vec3 glow = mix(texture(uBloomA, vUv).rgb, texture(uBloomB, vUv).rgb, uBloomScatter);
        c += glow * uBloomTint * uBloomIntensity;
    }
    if (uColorAdjust != 0) {
        c *= exp2(uExposure);
        c = (c - 0.5) * (1.0 + uContrast / 100.0) + 0.5;
        float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
        c = mix(vec3(luma), c, 1.0 + uSaturation / 100.0);
        c *= uColorFilter;
    }
    if (uVignette != 0) {
        vec2 p = (vUv - 0.5) * vec2(min(uAspect, 1.0), min(1.0 / uAspect, 1.0)) * 2.0;
        float v = smoothstep(1.0 - uVignetteSmoothness, 1.0 + uVignetteSmoothness, length(p) * 0.9) * uVignetteIntensity;
        c = mix(c, uVignetteColor, clamp(v, 0.0, 1.0));
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Rows follow the order of the program handles in `GlRenderer`, so check the code that reads the
// table before reordering. The fixed size rejects an extra row, but a dropped one would leave an
// empty entry without a compile error.
const ProgramSource kPrograms[7] = {
    {"lit", kLitVertex, kLitFragment},
    {"shadow", kShadowVertex, kShadowFragment},
    {"sky", kFullscreenVertex, kSkyFragment},
    {"particle", kParticleVertex, kParticleFragment},
    {"bloom prefilter", kFullscreenVertex, kBloomPrefilterFragment},
    {"blur", kFullscreenVertex, kBlurFragment},
    {"composite", kFullscreenVertex, kCompositeFragment},
};

}  // namespace engine::gl
