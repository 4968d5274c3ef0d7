#pragma once
// The tweening library: include this one header.
//
// [SECTION] What is here
//   Ease.h             easings (Ease, kDefaultEase = OutQuad) and EvaluateEase
//   Tween.h            Tween handles, Sequence, loops, callbacks
//   TweenManager.h     the per-world pool, generic value tweens (To), KillTweens, sequences
//   TransformTweens.h  position, local position, jump, rotation, scale, punch and shake tweens
//
// [SECTION] Using it
//     using namespace engine;
//     Tween move = TweenPosition(transform(), target, 0.5f).SetEase(Ease::Linear);
//     TweenScale(rocket, 1.0f, 0.25f).From(0.0f).SetEase(Ease::OutBack);        // pops in from zero
//     TweenScale(icon, 1.15f, 0.5f).SetLoops(kInfiniteLoops, LoopType::Yoyo).SetUpdate(true);
//     PunchScale(button, {0.15f, 0.15f, 0}, 0.35f, 1, 1).SetUpdate(true);
//     if (move.IsActive()) move.Kill();                                         // OnKill runs, OnComplete not
//     KillTweens(transform());                                                  // every tween of this object
//
// [SECTION] Adding tweens of a module's own type (images, text, canvas groups, rect transforms, materials)
// Build them on TweenManager::To with the component (an engine Object) as the target. The target makes
// KillTweens(component) reach the tween, and makes the tween die with the component: the getter and setter are
// only called while the target lives, so capturing a raw pointer to it is safe. Write one free function per
// property, named like the transform ones (TweenColor, TweenFade, TweenFillAmount, TweenSize,
// TweenAnchoredPositionX, ...), taking the object first:
//
//     // engine/ui/ImageTweens.h
//     inline Tween TweenFade(Image& image, float endAlpha, float duration) {
//         Image* target = &image;
//         return image.world().tweens().To([target] { return target->color.w; },
//                                          [target](float a) { target->color.w = a; }, endAlpha, duration, target);
//     }
//     // a named colour of a material (Material is an Object; use the world of the renderer that shows it)
//     inline Tween TweenColor(World& world, Material& material, ColorProperty property, Color end, float duration) {
//         Material* m = &material;
//         return world.tweens().To([m, property] { return m->GetColor(property); },
//                                  [m, property](Color c) { m->SetColor(property, c); }, end, duration, m);
//     }
//
// Keep captures small (two pointers or a pointer and an enum) so std::function stores them without allocating.
// Everything else (easing, delay, loops, From, unscaled update, callbacks, sequences) then works unchanged.
// A tween whose callbacks capture a component other than its target should also SetLink(thatComponent).

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
