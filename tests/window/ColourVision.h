#pragma once
// Colour measures for readability checks on rendered frames: relative luminance and contrast as the web's
// accessibility guidelines define them, CIELAB distance, and the simulation of dichromatic sight of Machado,
// Oliveira and Fernandes (2009), severity 1, applied to linear RGB.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace colour {

enum class Vision { Normal, Protanopia, Deuteranopia };

inline float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
inline float ToEncoded(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}
inline glm::vec3 ToLinear(glm::vec3 srgb) { return {ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z)}; }
inline glm::vec3 ToEncoded(glm::vec3 linear) { return {ToEncoded(linear.x), ToEncoded(linear.y), ToEncoded(linear.z)}; }

// Relative luminance of a linear RGB colour.
inline float Luminance(glm::vec3 linear) { return 0.2126f * linear.x + 0.7152f * linear.y + 0.0722f * linear.z; }
// Contrast ratio of two luminances, 1 to 21.
inline float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// A linear RGB colour as a dichromat of `vision` sees it.
inline glm::vec3 Simulate(glm::vec3 linear, Vision vision) {
    // Rows of the matrices (glm is column-major, so the products below read them as rows).
    static const glm::mat3 protan = glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f,   //
                                                             0.114503f, 0.786281f, 0.099216f,    //
                                                             -0.003882f, -0.048116f, 1.051998f));
    static const glm::mat3 deutan = glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f,   //
                                                             0.280085f, 0.672501f, 0.047413f,    //
                                                             -0.011820f, 0.042940f, 0.968881f));
    glm::vec3 out = linear;
    if (vision == Vision::Protanopia) out = protan * linear;
    if (vision == Vision::Deuteranopia) out = deutan * linear;
    return glm::clamp(out, glm::vec3(0), glm::vec3(1));
}

// CIELAB (D65) of a linear RGB colour.
inline glm::vec3 Lab(glm::vec3 linear) {
    const glm::vec3 xyz(0.4124f * linear.x + 0.3576f * linear.y + 0.1805f * linear.z,
                        0.2126f * linear.x + 0.7152f * linear.y + 0.0722f * linear.z,
                        0.0193f * linear.x + 0.1192f * linear.y + 0.9505f * linear.z);
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const float fx = f(xyz.x / 0.95047f), fy = f(xyz.y), fz = f(xyz.z / 1.08883f);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}
inline float DeltaE(glm::vec3 linearA, glm::vec3 linearB) { return glm::length(Lab(linearA) - Lab(linearB)); }

}  // namespace colour
